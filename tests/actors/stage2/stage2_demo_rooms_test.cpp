// Stage 2's demo rooms as its kinds meet them: the water section's flood leaves no dry column.
// Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class Stage2DemoRooms : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer();
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2";
        if (!fs::exists(demo / "data5")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage2", fs::copy_options::recursive);
    }
    // The room alone: its objects do not come.
    void loadBareRoom(uint8_t room) {
        loadRoom(2, room);
        for (StageObject& o : stageRecord.objects)
            o.kind = 0;
    }
};

TEST_F(Stage2DemoRooms, TheWaterSectionsFloodLeavesNoColumnDry) {
    loadBareRoom(5);
    constexpr int kWater = 124, kRows[] = {23, 24};
    const int width = stageRecord.layerWidth[0];
    ASSERT_EQ(width, 80);
    // Before the dam breaks the water stands right of it, from column 50 (the front the blackboard
    // names once the wall sets its entry to 1) to the room's right wall.
    for (int row : kRows)
        for (int c = 50; c < width - 1; ++c)
            EXPECT_EQ(stageRecord.tiles[0][row * width + c], kWater) << "row " << row << " column " << c;
    spawn(KindWaterSectionDirector, 0, 0, 1, 1);
    flag(0) = 1;
    stepFrames(160);
    ASSERT_EQ(flag(0), 51);
    for (int row : kRows)
        for (int c = 0; c < width - 1; ++c)
            EXPECT_EQ(stageRecord.tiles[0][row * width + c], kWater) << "row " << row << " column " << c;
}

} // namespace
