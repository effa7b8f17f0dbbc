// Headless rooms for the pool boss, the panels and the ascent of stage 3: the game fixture's room
// and loop, a player that stands where the test puts it (its own behaviour switched off), stage 3's
// pictures and sounds.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

class PoolAscentTest : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer();
        GameFixture::SetUp();
        loadSoundHandles();
        assets.commonPicture = 1001;
        stageRecord.stagePicture = 1002;
        stageRecord.stage = 3;
        stageRecord.room = 4;
        ActorRecord* p = player();
        p->layer = LayerPlayer;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        platformClearEvents();
    }

    // A room of the given size in tiles, every tile of layer 1 set to 1, a floor at world y 208,
    // the camera at the origin; the stage's room number set to `number`.
    void room(int number, int widthTiles, int heightTiles = 15) {
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        for (uint8_t& t : r.layers[1].tiles)
            t = 1;
        useRoom(r);
        stageRecord.stage = 3;
        stageRecord.room = static_cast<uint8_t>(number);
    }

    // Every actor but the player goes, in one frame of the game's own pass.
    void clearRoom() {
        for (int i = 1; i < actorCount; ++i)
            actorTable[i]->layer = LayerDead;
        stepFrame();
    }

    static ActorRecord* firstOf(uint8_t kind) {
        std::vector<ActorRecord*> all = live(kind);
        return all.empty() ? nullptr : all.front();
    }
};
