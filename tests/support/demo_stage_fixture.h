// A stage's demo rooms as the hunter meets them: the stage's rooms, as the demo data builds them,
// copied into the fixture's data folder (a test is skipped until the demo data has been built), a
// room entered with its camera and the real hunter on its screen, and his walks and jumps there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

class DemoStageFixture : public GameFixture {
  protected:
    // The stage whose rooms are copied, and a room whose file shows they have been built.
    DemoStageFixture(int stage, int builtRoom) : stage_(stage), builtRoom_(builtRoom) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        GameFixture::SetUp();
        const std::string folder = "stage" + std::to_string(stage_);
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / folder;
        if (!fs::exists(demo / ("data" + std::to_string(builtRoom_))))
            GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / folder, fs::copy_options::recursive);
    }

    // The room as an edge exit brings the hunter in: its camera, the hunter at (x, y) on the
    // screen, standing there for 30 frames.
    ActorRecord* enter(uint8_t room, int cameraX, int cameraY, int x, int y) {
        clearRoomActors();
        loadRoom(static_cast<uint8_t>(stage_), room);
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(cameraX);
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(cameraY);
        ActorRecord* p = player();
        initPlayer(p);
        p->x = static_cast<int16_t>(x);
        p->y = static_cast<int16_t>(y);
        setInput(0);
        stepFrames(30);
        return p;
    }

    // The hunter's left edge and his feet, in the world.
    static int worldX() { return stageRecord.cameraX + player()->x; }
    static int feetY() { return stageRecord.cameraY + player()->y + 48; }
    static bool standing() { return airClock(*player()) == 0; }

    // Steps until done() or the frames run out; false if they ran out.
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int t = 0; t < frames; ++t) {
            if (done()) return true;
            stepFrame();
        }
        return done();
    }

    // Walks to world x (the hunter's left edge) along the floor he stands on.
    bool walkTo(int x) {
        const bool right = worldX() < x;
        setInput(right ? InputRight : InputLeft);
        const bool ok = stepUntil([&] { return right ? worldX() >= x : worldX() <= x; }, 600);
        setInput(0);
        stepFrame();
        return ok;
    }

    // A jump held to its landing; true if it lands standing at world height floorY.
    bool jumpOnto(uint32_t way, int floorY) {
        setInput(way | InputJumpDefault);
        stepFrames(2);
        setInput(way);
        const bool landed = stepUntil(standing, 120);
        setInput(0);
        stepFrame();
        return landed && feetY() == floorY;
    }

    // The highest his top comes on the screen (its least y) in a jump that way (0: straight up),
    // held for 50 frames, and then he lands.
    int highestInAJump(uint32_t way) {
        setInput(way | InputJumpDefault);
        int highest = player()->y;
        for (int t = 0; t < 50; ++t) {
            stepFrame();
            if (t == 1) setInput(way);
            highest = std::min<int>(highest, player()->y);
        }
        setInput(0);
        stepFrames(20);
        return highest;
    }

  private:
    int stage_, builtRoom_;
};
