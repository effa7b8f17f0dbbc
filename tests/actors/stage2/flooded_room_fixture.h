// Headless rooms for the flooded room and the mimic boss: the game fixture with the player as a
// puppet that stands where the test puts it, the stage picture and sounds in place, and helpers
// to find actors, count sounds and read the blackboard.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/shared/player.h"
#include "actors/shared/weapons.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "platform/pxtone.h"
#include "support/game_fixture.h"

class FloodedRoomTest : public GameFixture {
  protected:
    static inline const std::vector<std::string> kSounds = {"splash", "bridge", "destroy", "quake", "root",
                                                            "stream", "swish",  "shock",   "hwater"};

    void SetUp() override {
        registerKind(KindPlayer, nullptr, nullptr);
        GameFixture::SetUp();
        // The sounds these kinds make.
        for (int i = 0; i < kSoundEffectCount; ++i) {
            const std::string name = kSoundEffectFiles[i];
            if (std::find(kSounds.begin(), kSounds.end(), name) == kSounds.end()) continue;
            writeOgg(dataDir / "data" / "se" / (name + ".ogg"), 441, 22050);
            *soundEffectHandle(i) = dxLoadSoundMem(("data\\se\\" + name + ".ogg").c_str());
        }
        stageRecord.stage = 2;
        stageRecord.room = 8;
        stageRecord.stagePicture = 1002;
        assets.playerPicture = 1003;
        buildRoom(40);
        ActorRecord* p = player();
        p->hitPoints = 16;
        p->x = 32;
        p->y = 80;
        p->width = 32;
        p->height = 48;
        p->hitX = 9;
        p->hitW = 14;
        p->hitY = 8;
        p->hitH = 34;
        platformClearEvents();
    }

    // A room of 15 rows, widthTiles wide, with floors (set 1) given in screen pixels.
    void buildRoom(int widthTiles, std::vector<CollisionSegment> floors = {{0, 128, 640, 128, 0}}) {
        RoomDescription room;
        for (RoomLayer& layer : room.layers) {
            layer.width = static_cast<int16_t>(widthTiles);
            layer.height = 15;
        }
        room.segments[1] = std::move(floors);
        useRoom(room);
    }
};
