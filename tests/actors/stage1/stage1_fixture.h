// Headless rooms for the first stage's kinds: a room built in memory, a player that stands where
// the test puts it (its own behaviour switched off), and running frames in the loop's order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

// Switches a kind's behaviour off for the life of the guard, so that its creation parameters stay
// readable in its record.
struct InertKind {
    explicit InertKind(uint8_t k) : kind(k), saved(kindTable[k]) { kindTable[k] = ActorBehaviour{}; }
    ~InertKind() { kindTable[kind] = saved; }
    uint8_t kind;
    ActorBehaviour saved;
};

class Stage1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        // The player and its weapons are puppets here: the tests place them by hand.
        for (int k : {KindPlayer, KindLashStrike, KindSubWeaponStraight}) {
            savedKinds[k] = kindTable[k];
            kindTable[k] = ActorBehaviour{};
        }
        freshRoom();
    }

    // Everything back to a 40x15-tile room with a floor at y 208, the player at (32, 160).
    void freshRoom() {
        PlatformConfig config;
        config.backend = Backend::Headless;
        platformConfigure(config);
        resetGameState();
        for (int i = 0; i < kSoundEffectCount; ++i)
            *soundEffectHandle(i) =
                dxLoadSoundMem((std::string("data\\se\\") + kSoundEffectFiles[i] + ".ogg").c_str());
        assets.commonPicture = 1001;
        buildRoom(40, 15);
        ActorRecord* p = spawnActor(KindPlayer, 32, 160, 32, 48);
        p->hitPoints = 16;
        p->hitX = 9;
        p->hitW = 14;
        p->hitY = 8;
        p->hitH = 34;
        stageRecord.stage = 1;
        stageRecord.room = 1;
        stageRecord.stagePicture = 1002;
        platformClearEvents();
    }

    void TearDown() override {
        resetGameState();
        for (int k : {KindPlayer, KindLashStrike, KindSubWeaponStraight})
            kindTable[k] = savedKinds[k];
    }

    // A room of the given size in tiles with a floor (set 1) at screen y 208 across it, plus any
    // extra segments; the camera at the origin.
    void buildRoom(int widthTiles, int heightTiles, std::vector<CollisionSegment> platforms = {},
                   std::vector<CollisionSegment> solids = {}, bool floor = true) {
        RoomDescription room;
        for (RoomLayer& layer : room.layers) {
            layer.width = static_cast<int16_t>(widthTiles);
            layer.height = static_cast<int16_t>(heightTiles);
        }
        room.segments[0] = std::move(platforms);
        if (floor) room.segments[1].push_back({0, 208, static_cast<int16_t>(widthTiles * 16), 208, 0});
        room.segments[2] = std::move(solids);
        installRoom(room);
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

    // One frame in which the player scrolls the camera by (dx, dy) at the start of the pass, as
    // its own update does, so that every other actor sees the scroll.
    void scrollStep(int dx, int dy = 0) {
        resolveCombat();
        removeDeadActors();
        stageRecord.prevCameraX = stageRecord.cameraX;
        stageRecord.prevCameraY = stageRecord.cameraY;
        stageRecord.cameraX = static_cast<int16_t>(stageRecord.cameraX + dx);
        stageRecord.cameraY = static_cast<int16_t>(stageRecord.cameraY + dy);
        updateActors();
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

    // A weapon of the player's (layer 1) that stands still where it is put.
    ActorRecord* weapon(uint8_t kind, int x, int y, int w, int h, int damage) {
        ActorRecord* a = spawn(kind, x, y, w, h);
        a->layer = LayerPlayerAttack;
        a->damage = static_cast<int8_t>(damage);
        a->hitPoints = 99;
        return a;
    }

    ActorBehaviour savedKinds[8]{};
};
