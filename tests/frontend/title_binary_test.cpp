// The game binary on the demo data, headless: from the intro through GAME START into stage 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

TEST(TitleBinaryTest, GameStartPlaysStageOneOnTheDemoData) {
    if (!fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "title.png")) GTEST_SKIP() << "no demo data";
    const fs::path dir = fs::temp_directory_path() / ("sixfold_title_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // ATTACK skips the intro on poll 0 and confirms GAME START on poll 2; the countdown ends on
    // poll 181, and play runs from poll 182.
    const GameRun run = runGame("--frames 240", "0 ATTACK\n2 ATTACK\n", {.dir = dir});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json& state = run.state;
    EXPECT_EQ(state["stageRecord"]["stage"], 1);
    EXPECT_EQ(state["stageRecord"]["room"], 1);
    EXPECT_EQ(state["fullRun"], 1);
    EXPECT_EQ(state["routeProgress"], 1);
    EXPECT_EQ(state["lives"], 3);
    EXPECT_GT(state["frameCounter"].get<int>(), 40); // play has been running
    EXPECT_LE(state["lifeDisplayTicks"].get<int>(), 300);
    // The room's song was started when play began.
    const std::string song =
        "bgm\\" + std::to_string(state["stageRecord"]["bgmNumber"].get<int>()) + ".ptcop";
    const auto& songs = state["songsStarted"];
    EXPECT_NE(std::find(songs.begin(), songs.end(), song), songs.end());
    if (fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage1" / "data1")) {
        EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"];
    }
    EXPECT_TRUE(fs::exists(dir / "setting.dat")); // the route advanced to its first step
    fs::remove_all(dir);
}

} // namespace
