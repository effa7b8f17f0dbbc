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

    ActorRecord* spawn(uint8_t kind, int x, int y, int w, int h, int p0 = 0, int p1 = 0, int p2 = 0,
                       int p3 = 0, int p4 = 0, int p5 = 0) {
        return spawnActor(kind, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                          static_cast<int16_t>(h), p0, p1, p2, p3, p4, p5);
    }

    static std::vector<ActorRecord*> live(uint8_t kind) {
        std::vector<ActorRecord*> out;
        for (int i = 0; i < actorCount; ++i)
            if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead)
                out.push_back(actorTable[i]);
        return out;
    }
    static int count(uint8_t kind) { return static_cast<int>(live(kind).size()); }
    static bool alive(const ActorRecord* a) {
        for (int i = 0; i < actorCount; ++i)
            if (actorTable[i] == a) return a->layer != LayerDead;
        return false;
    }
    static int soundCount(const std::string& name) {
        const auto& played = platformEvents().soundsPlayed;
        return static_cast<int>(std::count(played.begin(), played.end(), "data\\se\\" + name + ".ogg"));
    }
    static bool songStarted(const std::string& path) {
        const auto& songs = platformEvents().songsStarted;
        return std::find(songs.begin(), songs.end(), path) != songs.end();
    }
    static double& flag(int i) { return stageRecord.stageFlagTable[i]; }
};
