// The game binary, headless, plays the twin-arm boss's hall with a scripted hunter: the boss is
// beaten, the stage-clear item taken, and the route map shown before stage 2 begins.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

TEST(BossRun, ScriptedHunterBeatsTheTwinArmBossAndReachesTheRouteMap) {
    if (!demoHas("data/stage1/data8"))
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR
                     << ": build the demo_data target to run the boss";
    const fs::path script = fs::path(SIXFOLD_SOURCE_DIR) / "tests/actors/stage1/data/boss_run.txt";
    // The script only fits one exact run, so start, seed and difficulty are fixed with it; a
    // different seed could put the boss where the scripted hunter does not strike. The run is
    // bounded twice, by 4000 frames and by 600 seconds.
    const GameRun run =
        runGame("--start 1:8 --frames 4000 --seed 1 --difficulty 0 --input '" + script.string() + "'", "",
                {.timeoutSeconds = 600});
    // Stops on a failed run, so the state below is read only after a clean exit.
    ASSERT_EQ(run.exitCode, 0) << "the game binary failed: " << run.err;
    const nlohmann::json& state = run.state;

    std::vector<std::string> songs = state["songsStarted"];
    // Gives the index of a song's first start, or songs.size() if it never started, since
    // std::find then returns end().
    auto position = [&](const std::string& song) {
        return std::find(songs.begin(), songs.end(), song) - songs.begin();
    };
    const auto boss = position("bgm\\boss.ptcop"), clear = position("bgm\\clear.ptcop"),
               map = position("bgm\\map.ptcop");
    // An index below songs.size() means that the song did start. A failure stops the test here,
    // before the order is compared.
    ASSERT_LT(boss, static_cast<long>(songs.size())) << "the boss never appeared";
    ASSERT_LT(clear, static_cast<long>(songs.size()))
        << "the boss was not beaten or its item not taken (boss hit points " << state["bossHp"] << ", lives "
        << state["lives"] << "); if the hall, the hunter or the boss changed, find a new "
        << "script with tests/actors/stage1/data/find_boss_run.py";
    EXPECT_LT(boss, clear);
    EXPECT_LT(clear, map) << "the route map was not shown";
    // The script has to win without losing a life.
    EXPECT_EQ(state["lives"], 3);
    EXPECT_GE(state["score"].get<int>(), 1500);
    EXPECT_EQ(state["stageRecord"]["stage"], 2);
    EXPECT_EQ(state["stageRecord"]["room"], 1);
}

} // namespace
