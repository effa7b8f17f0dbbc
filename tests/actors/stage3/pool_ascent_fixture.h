// Headless rooms for the pool boss, the panels and the ascent of stage 3: the stage fixture with a
// player that stands where the test puts it (its own behaviour switched off), and rooms of the
// size and number these set pieces need.
#pragma once

#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "support/stage_fixture.h"

class PoolAscentTest : public StageFixture {
  protected:
    PoolAscentTest() : StageFixture(3) {}

    void SetUp() override {
        standPlayer();
        StageFixture::SetUp();
        stageRecord.room = 4;
    }

    // A room of the given size in tiles, every tile of layer 1 set to 1, a floor at world y 208,
    // the camera at the origin; the stage's room number set to `number`.
    void stage3Room(int number, int widthTiles, int heightTiles = 15) {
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
