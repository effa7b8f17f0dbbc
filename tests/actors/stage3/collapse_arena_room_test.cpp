// The collapse arena's demo room as the hunter sees it: the windows stand in the wall before the
// throwers smash them, everything the windows, the fallen wall and the broken floor write into the
// tile layers is drawn, the wall's backdrop shows through the breach, and the lower hall's floor
// front lands on the screen. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/collapse_arena.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "support/game_fixture.h"
#include "support/room_checks.h"

namespace {

namespace fs = std::filesystem;
using namespace arena;

constexpr int kFarEnd = 2352; // the camera once locked at the arena's far end

class CollapseArenaRoom : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage3";
        if (!fs::exists(demo / "data10")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage3", fs::copy_options::recursive);
        loadRoom(3, 10);
        for (int i = 0; i < stageRecord.objectCount; ++i)
            stageRecord.objects[i].kind = 0; // the director is made by each test
        stageRecord.cameraX = stageRecord.prevCameraX = kFarEnd;
        initPlayer(player());
        setInput(0);
    }

    // The tiles of a layer under a screen rectangle that are written but show nothing.
    static std::string undrawnUnder(int layer, int x, int y, int w, int h) {
        std::string faults;
        for (int sy = y; sy < y + h; sy += 16)
            for (int sx = x; sx < x + w; sx += 16) {
                const uint8_t t = tileAt(int16_t(sx), int16_t(sy), layer);
                if (t != 0 && !tileDrawn(t))
                    faults += " layer " + std::to_string(layer) + " tile " + std::to_string(t) + " at (" +
                              std::to_string(sx) + "," + std::to_string(sy) + ")";
            }
        return faults;
    }
};

// The ambush's three windows, where the director opens them (screen points at the far end).
constexpr int kWindows[3][2] = {{56, 200}, {104, 104}, {184, 40}};

TEST_F(CollapseArenaRoom, TheThrowersWindowsStandInTheWallAndShowTheirBreaking) {
    for (const auto& w : kWindows) {
        SCOPED_TRACE(std::to_string(w[0]) + "," + std::to_string(w[1]));
        for (int layer : {3, 4}) {
            const uint8_t t = tileAt(int16_t(w[0]), int16_t(w[1]), layer);
            EXPECT_NE(t, 0) << "no window in layer " << layer << " before it breaks";
            EXPECT_TRUE(tileDrawn(t)) << "layer " << layer << " tile " << int(t);
        }
        // Nothing nearer than the window hides it.
        EXPECT_EQ(tileAt(int16_t(w[0]), int16_t(w[1]), 2), 0);
        spawn(KindWindowBreaker, w[0], w[1], 1, 1, 20);
    }
    stepFrame();
    for (const auto& w : kWindows)
        for (int layer : {3, 4}) // the window's 2x2 tiles, from the one under its point
            EXPECT_EQ(undrawnUnder(layer, w[0], w[1], 32, 32), "");
}

TEST_F(CollapseArenaRoom, TheFallenWallIsDrawnAndItsBackdropShowsThroughTheBreach) {
    ActorRecord* d = spawn(KindCollapseArenaDirector, 0, 0, 16, 16, 0);
    stepFrame(); // the props laid out
    d->vars[DirectorState] = DirectorCutIn;
    d->vars[DirectorClock] = 0;
    stepFrames(6); // the wall falls at the cut-in's fifth frame
    ASSERT_EQ(stageRecord.tiles[2][11 * kArenaRow + 157], 137);
    const int breachX = 157 * 16 - kFarEnd;
    for (int layer : {2, 3, 5})
        EXPECT_EQ(undrawnUnder(layer, breachX, 0, 8 * 16, 13 * 16), "");
    const ActorRecord* backdrop = nullptr;
    for (int i = 1; i < actorCount; ++i)
        if (actorTable[i]->kind == KindHurtBox && actorTable[i]->srcX == kWallBackdrop.x &&
            actorTable[i]->srcY == kWallBackdrop.y)
            backdrop = actorTable[i];
    ASSERT_NE(backdrop, nullptr);
    EXPECT_LT(hiddenShare(*backdrop), kHiddenTooMuch) << "the breach's tiles hide the wall's backdrop";
}

// When the giant has brought the upper floor down and the camera has reached the lower hall, it
// lays tile 105 at row 1, columns 113-132 of layer 0 (rows of 167): the room's layer 0 holds that
// row, and it shows along the foot of the screen, the lower hall's floor front.
TEST_F(CollapseArenaRoom, TheLowerHallsFloorFrontLandsOnTheScreenWhenTheFloorBreaks) {
    stageRecord.cameraX = stageRecord.prevCameraX = 1552;
    stageRecord.cameraY = stageRecord.prevCameraY = 480;
    for (int column = 113; column <= 132; ++column)
        rewriteTileAt(0, 1 * kArenaRow + column, 105);
    for (int x = 0; x < 320; x += 16) {
        EXPECT_EQ(tileAt(int16_t(x), 224, 0), 105) << "screen x " << x;
        EXPECT_EQ(tileAt(int16_t(x), 208, 0), 0) << "screen x " << x;
    }
    EXPECT_TRUE(tileDrawn(105));
}

} // namespace
