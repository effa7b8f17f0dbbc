// Headless rooms for the second stage's kinds: the game fixture's room and loop, a player that
// stands where the test puts it (its own behaviour switched off), stage 2's pictures and sounds,
// and small helpers to find actors and count what was played.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

class Stage2Test : public GameFixture {
  protected:
    void SetUp() override {
        // The player and its straight shot are puppets: the tests place them by hand.
        registerKind(KindPlayer, nullptr, nullptr);
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
        GameFixture::SetUp();
        for (int i = 0; i < kSoundEffectCount; ++i)
            *soundEffectHandle(i) =
                dxLoadSoundMem((std::string("data\\se\\") + kSoundEffectFiles[i] + ".ogg").c_str());
        assets.commonPicture = 1001;
        stageRecord.stagePicture = 1002;
        stageRecord.stage = 2;
        stageRecord.room = 1;
        ActorRecord* p = player();
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        platformClearEvents();
    }

    // A room of the given size in tiles with a floor (set 1) at world y 208 across it, plus extra
    // platforms (set 0) and solids (set 2); the camera at the origin, the table but the player empty.
    void room(int widthTiles, std::vector<CollisionSegment> platforms = {},
              std::vector<CollisionSegment> solids = {}, std::vector<CollisionSegment> floors = {},
              int heightTiles = 15) {
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        r.segments[0] = std::move(platforms);
        for (const CollisionSegment& s : floors)
            r.segments[1].push_back(s);
        r.segments[2] = std::move(solids);
        useRoom(r);
    }

    // A weapon of the player's (layer 1) that stands still where it is put.
    ActorRecord* weapon(int x, int y, int w, int h, int damage) {
        ActorRecord* a = spawn(KindSubWeaponStraight, x, y, w, h);
        a->layer = LayerPlayerAttack;
        a->damage = static_cast<int8_t>(damage);
        a->hitPoints = 99;
        return a;
    }

    // Moves the camera by (dx, dy) before the next frame's pass, as the player's update would.
    void scrollFrame(int dx, int dy = 0) {
        input.prevInputMask = input.inputMask;
        resolveCombat();
        removeDeadActors();
        stageRecord.prevCameraX = stageRecord.cameraX;
        stageRecord.prevCameraY = stageRecord.cameraY;
        stageRecord.cameraX = static_cast<int16_t>(stageRecord.cameraX + dx);
        stageRecord.cameraY = static_cast<int16_t>(stageRecord.cameraY + dy);
        updateActors();
    }

    // Fills the actor table with inert scenery up to its last free slot but `free`.
    static void crowdTable(int free = 0) {
        while (actorCount < kActorTableSize - free)
            spawnActor(KindStaticProp, 0, 0, 1, 1);
    }
};
