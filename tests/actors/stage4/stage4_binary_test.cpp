// The fourth stage in the game binary on the demo data: every room loads without a complaint, and
// STAGE 4A and 4B start the hunter standing on their room's floor.
#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"

namespace {

TEST(Stage4Binary, EveryRoomLoadsWithoutAnErrorMessage) {
    if (!demoHas("data/stage4/data9")) GTEST_SKIP() << "no stage 4 demo rooms";
    for (int room = 1; room <= 9; ++room) {
        const GameRun run = runGame("--start 4:" + std::to_string(room) + " --frames 30");
        const std::string printed = run.out + run.err;
        EXPECT_EQ(run.exitCode, 0) << room << "\n" << printed;
        EXPECT_EQ(printed.find("ERROR"), std::string::npos) << room << "\n" << printed;
        EXPECT_EQ(printed.find("cannot"), std::string::npos) << room << "\n" << printed;
        EXPECT_TRUE(run.state["messageBoxes"].empty()) << room;
    }
}

TEST(Stage4Binary, TheStageSelectsTwoEntriesStartOnTheirRoomsFloors) {
    if (!demoHas("data/stage4/data9")) GTEST_SKIP() << "no stage 4 demo rooms";
    struct Case {
        int room, playerX;
    };
    for (const Case c : {Case{1, 32}, Case{6, 16}}) {
        SCOPED_TRACE(c.room);
        const GameRun run = runGame("--start 4:" + std::to_string(c.room) + " --frames 90");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.state["stageRecord"]["stage"], 4);
        EXPECT_EQ(run.state["stageRecord"]["room"], c.room);
        const auto& p = run.state["actors"][0];
        EXPECT_EQ(p["x"], c.playerX);
        EXPECT_EQ(p["y"], c.room == 1 ? 96 : 160) << "standing on the ledge or the floor";
    }
}

} // namespace
