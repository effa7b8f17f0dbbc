// Headless rooms for the fourth stage's kinds: the stage fixture's room and loop with a player that
// stands where the test puts it, a room with climb lines, and running until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/stage_fixture.h"

class Stage4Test : public StageFixture {
  protected:
    Stage4Test() : StageFixture(4) {}
    void SetUp() override {
        standPlayer();
        StageFixture::SetUp();
    }
    // A fresh room within a test is set up as the fixture's first one.
    void freshRoom() override {
        StageFixture::freshRoom();
        loadSoundHandles();
        assets.commonPicture = kCommonPicture;
        stageRecord.stagePicture = kStagePicture;
        stageRecord.stage = 4;
        stageRecord.room = 1;
        ActorRecord* p = player();
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        platformClearEvents();
    }

    // A room of the given size in tiles with a floor (set 1) at world y 208 across it, plus extra
    // solids (set 2) and climb lines (set 3); the camera at the origin.
    void stageRoom(int widthTiles, std::vector<CollisionSegment> solids = {},
                   std::vector<RoomDescription::ClimbLine> climbs = {}, int heightTiles = 15) {
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        r.segments[2] = std::move(solids);
        r.climbLines = std::move(climbs);
        useRoom(r);
    }

    // Runs frames until `done` holds, at most `limit`; returns the frames run.
    template <typename Done> int runUntil(Done done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            stepFrame();
            ++frames;
        }
        return frames;
    }
};
