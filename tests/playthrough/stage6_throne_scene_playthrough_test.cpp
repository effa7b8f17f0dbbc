// The game binary, headless, on the demo data from STAGE 6B: the hunter walks down from the throne
// room's entrance, up its stairs and along the hall; the scene takes the controls at the hall's
// end, the camera pans to the throne, the tile picture is swapped, the figure melts while its song
// starts, and once its drops have gone the controls come back and the throne boss appears.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

std::string script() {
    std::ifstream f(fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data" /
                    "stage6_throne_scene.txt");
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

int countKind(const nlohmann::json& state, int kind) {
    int n = 0;
    for (const auto& a : state["actors"])
        n += a["kind"].get<int>() == kind ? 1 : 0;
    return n;
}

TEST(Stage6ThroneScene, FromTheEntranceTheSceneRunsToTheThroneBoss) {
    if (!fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage6" / "data8")) GTEST_SKIP() << "no demo data";
    // In the pan: the controls are gone and the camera slides to the throne.
    const GameRun pan = runGame("--start 6:8 --frames 760 --seed 1 --difficulty 0", script());
    ASSERT_FALSE(pan.state.is_null()) << pan.err;
    EXPECT_EQ(pan.state["inputEnabled"], 0);
    EXPECT_EQ(pan.state["stageRecord"]["cameraY"], 0);
    EXPECT_LT(pan.state["stageRecord"]["cameraX"].get<int>(), 128);
    // In the fight: the boss song started, the controls back, the boss and its swarm in play.
    const GameRun fight = runGame("--start 6:8 --frames 1700 --seed 1 --difficulty 0", script());
    ASSERT_FALSE(fight.state.is_null()) << fight.err;
    EXPECT_EQ(fight.state["inputEnabled"], 1);
    EXPECT_EQ(fight.state["stageRecord"]["cameraX"], 0);
    EXPECT_EQ(fight.state["stageRecord"]["stageFlagTable"][0], 2);
    EXPECT_EQ(countKind(fight.state, 233), 1);
    EXPECT_EQ(countKind(fight.state, 234), 32);
    EXPECT_EQ(fight.state["bossHp"], 96);
    bool vespern = false;
    for (const auto& s : fight.state["songsStarted"])
        vespern = vespern || s.get<std::string>() == "bgm\\vespern.ptcop";
    EXPECT_TRUE(vespern);
    EXPECT_TRUE(fight.state["messageBoxes"].empty()) << fight.state["messageBoxes"].dump();
    EXPECT_GT(fight.state["actors"][0]["hitPoints"].get<int>(), 0);
}

} // namespace
