// Headless rooms for the second stage's water kinds: the actor fixture in a room of stage 2 of any
// size (its tile layers kept in `room`, so that a test can lay water or climb lines and install it
// again), with a player that stands where the test puts it and every sound effect logged by name.
#pragma once

#include <vector>

#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

class WaterTest : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer();
        GameFixture::SetUp();
    }

    void freshRoom() override { freshRoom(40, 15); }
    // Everything back to an empty room of the given size in tiles, stage 2 room `roomNumber`, the
    // player standing at (32, 160), the camera at the origin.
    void freshRoom(int widthTiles, int heightTiles, int roomNumber = 5) {
        GameFixture::freshRoom();
        loadSoundHandles();
        assets.commonPicture = 1001;
        room = RoomDescription{};
        for (RoomLayer& layer : room.layers) {
            layer.width = static_cast<int16_t>(widthTiles);
            layer.height = static_cast<int16_t>(heightTiles);
            layer.tiles.assign(static_cast<size_t>(widthTiles * heightTiles), 0);
        }
        useRoom(room);
        ActorRecord* p = player();
        p->hitPoints = 16;
        p->hitX = 9;
        p->hitW = 14;
        p->hitY = 8;
        p->hitH = 34;
        stageRecord.stage = 2;
        stageRecord.room = static_cast<uint8_t>(roomNumber);
        stageRecord.stagePicture = 1002;
        platformClearEvents();
    }

    // Installs `room` again after a test changed it (tiles, segments, climb lines).
    void reinstall() {
        const uint8_t stage = stageRecord.stage, number = stageRecord.room;
        useRoom(room);
        stageRecord.stage = stage;
        stageRecord.room = number;
        stageRecord.stagePicture = 1002;
    }

    void step(int frames = 1) { stepFrames(frames); }

    // Fills the actor table with idle actors up to `left` free slots; returns them, so that a test
    // can free some.
    static std::vector<ActorRecord*> fillTable(int left = 0) {
        std::vector<ActorRecord*> fillers;
        while (actorCount < kActorTableSize - left) {
            ActorRecord* a = spawnActor(kIdleKind, 0, 0, 1, 1);
            a->layer = LayerTrigger;
            fillers.push_back(a);
        }
        return fillers;
    }
    static uint8_t& tile(int layer, int index) { return stageRecord.tiles[layer][index]; }

    RoomDescription room;
};
