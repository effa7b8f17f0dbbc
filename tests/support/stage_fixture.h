// StageFixture: the game fixture on one stage, for the actor tests of that stage's kinds.
//
// The stage record says the stage (room 1), every sound effect has its handle (so what is played is
// logged by file name), and the common and stage pictures are stand-in handles: the kinds draw from
// them as from the real pictures, and the tests read their cells. The player is placed at (32, 160),
// 32 x 48 with its usual hit box and 16 hit points. A stage's fixture is one line:
//
//     class Stage3Test : public StageFixture {
//       protected:
//         Stage3Test() : StageFixture(3) {}
//     };
//
// and it may switch kinds off before SetUp (standPlayer(), registerKind) as any game fixture.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/actor.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

class StageFixture : public GameFixture {
  protected:
    // The stand-in handles of common.png and the stage's graphics.png.
    static constexpr int kCommonPicture = 1001;
    static constexpr int kStagePicture = 1002;

    explicit StageFixture(int stage) : stage_(stage) {}

    void SetUp() override {
        GameFixture::SetUp();
        loadSoundHandles();
        assets.commonPicture = kCommonPicture;
        stageRecord.stagePicture = kStagePicture;
        stageRecord.stage = static_cast<uint8_t>(stage_);
        stageRecord.room = 1;
        ActorRecord* p = player();
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        platformClearEvents();
    }

    // A room of the given size in tiles with a floor (set 1) at world y 208 across it, plus extra
    // platforms (set 0), solids (set 2) and floors (set 1); the camera at the origin, the table but
    // the player empty.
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

    // A weapon of the player's (layer 1, the straight sub-weapon's kind) that stands still where it
    // is put. The stage's fixture switches that kind off (registerKind) when it uses this.
    static ActorRecord* weapon(int x, int y, int w, int h, int damage) {
        return GameFixture::weapon(KindSubWeaponStraight, x, y, w, h, damage);
    }

    // Moves the camera by (dx, dy) before the next frame's pass, as the player's update would.
    void scrollFrame(int dx, int dy = 0) {
        input.prevInputMask = input.inputMask;
        scrollStep(dx, dy);
    }

    // Fills the actor table with inert scenery up to its last free slot but `free`.
    static void crowdTable(int free = 0) {
        while (actorCount < kActorTableSize - free)
            spawnActor(KindStaticProp, 0, 0, 1, 1);
    }

  private:
    int stage_;
};
