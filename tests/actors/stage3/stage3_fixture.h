// Headless rooms for the third stage's kinds: the game fixture's room and loop, a player that
// stands where the test puts it (its own behaviour switched off), the stage's pictures and sounds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

class Stage3Test : public GameFixture {
  protected:
    void SetUp() override {
        registerKind(KindPlayer, nullptr, nullptr);
        GameFixture::SetUp();
    }

    // The fixture's room in stage 3 room 1, the sounds logged, the player on the ground at
    // (32, 160) with its hit points and hitbox.
    void freshRoom() override {
        GameFixture::freshRoom();
        loadSoundHandles();
        assets.commonPicture = 1001;
        stageRecord.stagePicture = 1002;
        stageRecord.stage = 3;
        stageRecord.room = 1;
        ActorRecord* p = player();
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        platformClearEvents();
    }

    // A room of the given size in tiles with a floor (set 1) at world y 208 across it, plus extra
    // platforms (set 0), floors (set 1) and solids (set 2); the camera at the origin.
    void room(int widthTiles, std::vector<CollisionSegment> platforms = {},
              std::vector<CollisionSegment> solids = {}, std::vector<CollisionSegment> floors = {},
              int heightTiles = 15, bool floor = true) {
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        if (!floor) r.segments[SegmentSetFloor].clear();
        r.segments[SegmentSetPlatform] = std::move(platforms);
        for (const CollisionSegment& s : floors)
            r.segments[SegmentSetFloor].push_back(s);
        r.segments[SegmentSetSolid] = std::move(solids);
        useRoom(r);
    }

    // The player with its feet at screen y `feet`, its left edge at screen x `x`, on the ground.
    static ActorRecord* placePlayer(int x, int feet) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(x);
        p->y = static_cast<int16_t>(feet - 48);
        airClock(*p) = 0;
        return p;
    }

    // A weapon of the player's that strikes whatever it overlaps on the next frame.
    static ActorRecord* strike(const ActorRecord* target, int damage = 1) {
        return weapon(kIdleKind, target->x + target->hitX, target->y + target->hitY, target->hitW,
                      target->hitH, damage);
    }

    static CollisionSegment& segment(uint8_t set, double index) {
        return stageRecord.segments[set][static_cast<int>(index)];
    }
};
