// The water section's flood on the demo room 2:5: once the wall breaks, the water the flood writes
// column by column meets the water the room holds, so no column of the flooded rows stays dry.
// Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/shared/actor_kit.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class WaterSectionDemo : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer();
        GameFixture::SetUp();
    }
};

TEST_F(WaterSectionDemo, TheFloodLeavesNoColumnOfItsRowsDry) {
    const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2";
    if (!fs::exists(demo / "data5")) GTEST_SKIP() << "no demo rooms at " << demo;
    fs::create_directories(dataDir / "data");
    fs::copy(demo, dataDir / "data" / "stage2", fs::copy_options::recursive);
    loadRoom(2, 5);
    const int width = stageRecord.layerWidth[0];
    constexpr uint8_t kWater = 124;
    // The water the room holds before the flood: the rows the flood writes, from their last column
    // of water leftward to the first dry one.
    for (int row : {23, 24}) {
        int last = width - 1;
        while (last > 0 && stageRecord.tiles[0][row * width + last] != kWater)
            --last;
        ASSERT_GT(last, 0) << "row " << row << " holds no water";
    }
    writeFlag(0, 1); // the wall is broken
    for (int frame = 0; frame < 200 && readFlag(0) < 51; ++frame)
        stepFrame();
    ASSERT_EQ(readFlag(0), 51) << "the flood did not run its course";
    for (int row : {23, 24}) {
        int last = width - 1;
        while (stageRecord.tiles[0][row * width + last] != kWater)
            --last;
        for (int column = 0; column <= last; ++column)
            EXPECT_EQ(stageRecord.tiles[0][row * width + column], kWater)
                << "row " << row << " column " << column;
    }
}

} // namespace
