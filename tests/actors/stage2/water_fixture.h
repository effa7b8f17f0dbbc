// Headless rooms for the second stage's water kinds: a room built in memory (any size, with its
// tile layers and climb lines), a player that stands where the test puts it (its own behaviour
// switched off), and running frames in the loop's order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

class WaterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The player and its weapons are puppets here: the tests place them by hand.
        for (int k : {KindPlayer, KindLashStrike, KindSubWeaponStraight}) {
            savedKinds[k] = kindTable[k];
            kindTable[k] = ActorBehaviour{};
        }
        freshRoom(40, 15);
    }

    void TearDown() override {
        resetGameState();
        for (int k : {KindPlayer, KindLashStrike, KindSubWeaponStraight})
            kindTable[k] = savedKinds[k];
    }

    // Everything back to a room of the given size in tiles, stage 2 room `roomNumber`, the player
    // standing at (32, 160), the camera at the origin.
    void freshRoom(int widthTiles, int heightTiles, int roomNumber = 5) {
        PlatformConfig config;
        config.backend = Backend::Headless;
        platformConfigure(config);
        resetGameState();
        for (int i = 0; i < kSoundEffectCount; ++i)
            *soundEffectHandle(i) =
                dxLoadSoundMem((std::string("data\\se\\") + kSoundEffectFiles[i] + ".ogg").c_str());
        assets.commonPicture = 1001;
        room = RoomDescription{};
        for (RoomLayer& layer : room.layers) {
            layer.width = static_cast<int16_t>(widthTiles);
            layer.height = static_cast<int16_t>(heightTiles);
            layer.tiles.assign(static_cast<size_t>(widthTiles * heightTiles), 0);
        }
        installRoom(room);
        ActorRecord* p = spawnActor(KindPlayer, 32, 160, 32, 48);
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
        installRoom(room);
        stageRecord.stage = stage;
        stageRecord.room = number;
        stageRecord.stagePicture = 1002;
    }

    // One running frame in the loop's order: combat, removal, the camera remembered, the pass.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            resolveCombat();
            removeDeadActors();
            stageRecord.prevCameraX = stageRecord.cameraX;
            stageRecord.prevCameraY = stageRecord.cameraY;
            updateActors();
        }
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
        return static_cast<int>(
            std::count(played.begin(), played.end(), std::string("data\\se\\") + name + ".ogg"));
    }
    static bool songStarted(const std::string& path) {
        const auto& songs = platformEvents().songsStarted;
        return std::find(songs.begin(), songs.end(), path) != songs.end();
    }
    static double& flag(int i) { return stageRecord.stageFlagTable[i]; }
    // Fills the actor table with inert actors (a kind without behaviour, out of combat) up to `left`
    // free slots; returns them, so that a test can free some.
    static std::vector<ActorRecord*> fillTable(int left = 0) {
        std::vector<ActorRecord*> fillers;
        while (actorCount < kActorTableSize - left) {
            ActorRecord* a = spawnActor(kInertKind, 0, 0, 1, 1);
            a->layer = LayerTrigger;
            fillers.push_back(a);
        }
        return fillers;
    }
    static constexpr uint8_t kInertKind = 255; // no kind of the game
    static uint8_t& tile(int layer, int index) { return stageRecord.tiles[layer][index]; }

    RoomDescription room;
    ActorBehaviour savedKinds[8]{};
};
