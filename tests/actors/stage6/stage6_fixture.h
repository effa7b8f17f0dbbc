// Headless rooms for the sixth stage's kinds: the stage fixture on stage 6 with a player that
// stands where the test puts it, the songs the stage's set pieces play, and a room builder with a
// tile layer 1 the set pieces can rewrite.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage6/collapsing_floor.h"
#include "core/actor.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/media.h"
#include "support/stage_fixture.h"

class Stage6Test : public StageFixture {
  protected:
    Stage6Test() : StageFixture(6) {}

    void SetUp() override {
        standPlayer();
        StageFixture::SetUp();
        // The songs the stage's set pieces start, fade and stop, in the fixture's own game folder.
        for (const char* song : {"7", "14", "vespern", "vespern2"})
            writeOgg(dataDir / "bgm" / (std::string(song) + ".ogg"), 22050, 22050);
    }

    // A room of the given size in tiles, every layer that size; tile layer 1 filled with `fill`;
    // the floor set as given (the floor at y 208 across the room when none is), the camera at the
    // origin.
    RoomDescription roomOf(int widthTiles, int heightTiles, std::vector<CollisionSegment> floors = {},
                           std::vector<CollisionSegment> solids = {}, uint8_t fill = 0) {
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        for (RoomLayer& l : r.layers)
            l.tiles.assign(static_cast<size_t>(widthTiles * heightTiles), 0);
        r.layers[1].tiles.assign(static_cast<size_t>(widthTiles * heightTiles), fill);
        if (!floors.empty()) r.segments[1] = std::move(floors);
        r.segments[2] = std::move(solids);
        return r;
    }

    // A wave swooper come into the play plane at (x, y) as attacker n: full size with its wings up,
    // drawn turned, on the foes' layer, not moving.
    static ActorRecord* placeSwooperInThePlane(int n, int x, int y) {
        ActorRecord* s = spawn(KindWaveSwooper, x, y, 16, 23);
        s->vars[SwooperNumber] = n;
        s->vars[SwooperState] = SwooperPlane;
        s->vars[SwooperSpeedX] = 0;
        s->vars[SwooperScale] = 1;
        s->drawMode = DrawModeRotated;
        s->layer = LayerEnemy;
        s->srcX = kSwooperWingsUp.x, s->srcY = kSwooperWingsUp.y;
        s->width = kSwooperWingsUp.w, s->height = kSwooperWingsUp.h;
        return s;
    }

    static uint8_t& tile(int layer, int column, int row) {
        return stageRecord.tiles[layer][row * stageRecord.layerWidth[layer] + column];
    }

    static void placeCamera(int x, int y) {
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(x);
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(y);
    }

    static int songsStartedCount(const std::string& path) {
        int n = 0;
        for (const std::string& s : platformEvents().songsStarted)
            n += s == path ? 1 : 0;
        return n;
    }
};
