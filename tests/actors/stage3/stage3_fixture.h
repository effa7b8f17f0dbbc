// Headless rooms for the third stage's kinds: the stage fixture on stage 3, with a player that
// stands where the test puts it (its own behaviour switched off). freshRoom() gives the whole
// stage set-up again, so a table of cases can start each case afresh.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "support/stage_fixture.h"

class Stage3Test : public StageFixture {
  protected:
    Stage3Test() : StageFixture(3) {}

    void SetUp() override {
        registerKind(KindPlayer, nullptr, nullptr);
        StageFixture::SetUp();
    }

    // The fixture's room in stage 3 room 1, the sounds logged, the player at (32, 160) with its hit
    // points and hit box.
    void freshRoom() override {
        GameFixture::freshRoom();
        loadSoundHandles();
        assets.commonPicture = kCommonPicture;
        stageRecord.stagePicture = kStagePicture;
        stageRecord.stage = 3;
        stageRecord.room = 1;
        ActorRecord* p = player();
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        platformClearEvents();
    }

    // The stage fixture's room, or one without its floor at y 208.
    void room(int widthTiles, std::vector<CollisionSegment> platforms = {},
              std::vector<CollisionSegment> solids = {}, std::vector<CollisionSegment> floors = {},
              int heightTiles = 15, bool floor = true) {
        if (floor) {
            StageFixture::room(widthTiles, std::move(platforms), std::move(solids), std::move(floors),
                               heightTiles);
            return;
        }
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        r.segments[SegmentSetFloor] = std::move(floors);
        r.segments[SegmentSetPlatform] = std::move(platforms);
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
        return GameFixture::weapon(kIdleKind, target->x + target->hitX, target->y + target->hitY,
                                   target->hitW, target->hitH, damage);
    }

    static CollisionSegment& segment(uint8_t set, double index) {
        return stageRecord.segments[set][static_cast<int>(index)];
    }
};
