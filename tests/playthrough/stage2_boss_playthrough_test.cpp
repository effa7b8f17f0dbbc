// The game binary, headless, played as a player would from STAGE 2C: across the flooded hall
// (stage 2 room 8) and its breaches, up onto the pier, the drawbridge down, the mimic boss beaten,
// the stage-clear item taken, the tally and the route map, and then stage 3's first room.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(SIXFOLD_SOURCE_DIR) / "tests";
constexpr const char* kScript = "playthrough/data/stage2_boss_run.txt";
// Polls of the script: across the second breach; in the fight; stage 3 begun after the route map;
// and on, a while later, in stage 3's first room.
constexpr int kHallFrame = 1500;
constexpr int kFightFrame = 3400;
constexpr int kEndFrame = 5640;
constexpr int kStage3Frame = 6300;

bool demoDataPresent() {
    return fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2" / "data8");
}

// Runs the game from STAGE 2C with the script up to the given poll; the state dump, or null when
// the binary did not end normally.
nlohmann::json playUntil(int frames) {
    const fs::path dir = fs::temp_directory_path() /
                         ("sixfold_stage2_boss_" + std::to_string(::getpid()) + "_" + std::to_string(frames));
    fs::create_directories(dir);
    const std::string command = "cd '" + dir.string() + "' && timeout 280 '" + SIXFOLD_BINARY +
                                "' --headless --start 2:8 --frames " + std::to_string(frames) +
                                " --seed 1 --difficulty 0 --input '" + (kTests / kScript).string() +
                                "' --dump-state state.json >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    nlohmann::json state;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream f(dir / "state.json");
        std::stringstream text;
        text << f.rdbuf();
        state = nlohmann::json::parse(text.str(), nullptr, false);
    }
    fs::remove_all(dir);
    return state;
}

int worldX(const nlohmann::json& state) {
    return state["stageRecord"]["cameraX"].get<int>() + state["actors"][0]["x"].get<int>();
}

bool hasActor(const nlohmann::json& state, const std::string& kind) {
    for (const auto& a : state["actors"])
        if (a["kindName"] == kind) return true;
    return false;
}

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"]
      << " at world x " << worldX(state) << ", lives " << state["lives"] << ", hit points "
      << state["actors"][0]["hitPoints"] << ", boss " << state["bossHp"]
      << "; if the flooded hall, the hunter, the leapers or the mimic boss changed, "
      << "find a new script with tests/playthrough/data/find_stage2_boss_run.py";
    return s.str();
}

TEST(Stage2BossPlaythrough, TheHunterCrossesTheFloodedHallAndMeetsTheMimicBoss) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json hall = playUntil(kHallFrame);
    ASSERT_TRUE(hall.is_object()) << "the game binary failed";
    EXPECT_TRUE(hall["messageBoxes"].empty()) << hall["messageBoxes"].dump();
    EXPECT_EQ(hall["stageRecord"]["room"], 8) << where(hall);
    EXPECT_GT(worldX(hall), 16 * 98) << "past the second breach: " << where(hall);
    EXPECT_TRUE(hasActor(hall, "FloodLeaper")) << "fish-men leap out of the water";
    EXPECT_GT(hall["waterLine"].get<int>(), 0) << "the water is up";
    EXPECT_TRUE(hasActor(hall, "FloodDirector"));
    EXPECT_EQ(hall["lives"], 3) << where(hall);

    const nlohmann::json fight = playUntil(kFightFrame);
    ASSERT_TRUE(fight.is_object()) << "the game binary failed";
    EXPECT_TRUE(hasActor(fight, "MimicBoss")) << where(fight);
    EXPECT_EQ(fight["waterLine"], 161) << "the water settled for the fight";
    EXPECT_EQ(fight["stageRecord"]["cameraX"], (220 - 20) * 16) << "the camera panned to the hall's end";
    EXPECT_FALSE(hasActor(fight, "FloodDirector")) << "its work ends with the bridge down";
    EXPECT_EQ(fight["inputEnabled"], 1) << "the boss gave the controls back";
    EXPECT_GT(fight["bossHp"].get<int>(), 0);
    EXPECT_LE(fight["bossHp"].get<int>(), 80);
    EXPECT_EQ(fight["stageRecord"]["stageFlagTable"][0], 1)
        << "the water shows the boss as the hunter's image";
    EXPECT_EQ(fight["lives"], 3) << where(fight);
}

TEST(Stage2BossPlaythrough, TheBossBeatenTheStageIsClearedAndTheRouteMapLeadsOn) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil(kEndFrame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed or crashed";

    const std::vector<std::string> songs = state["songsStarted"];
    auto position = [&](const std::string& song) {
        return std::find(songs.begin(), songs.end(), song) - songs.begin();
    };
    const long count = static_cast<long>(songs.size());
    const long hall = position("bgm\\5.ptcop"), boss = position("bgm\\boss.ptcop"),
               clear = position("bgm\\clear.ptcop"), map = position("bgm\\map.ptcop");
    ASSERT_LT(boss, count) << "the mimic boss never appeared: " << where(state);
    ASSERT_LT(clear, count) << "the boss was not beaten or its item not taken: " << where(state);
    ASSERT_LT(map, count) << "the route map was not shown: " << where(state);
    EXPECT_EQ(hall, 0) << "play did not begin in the flooded hall";
    EXPECT_LT(hall, boss);
    EXPECT_LT(boss, clear);
    EXPECT_LT(clear, map);

    // Stage 3's first room loads from the demo data: no file is missing.
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();
    EXPECT_EQ(state["stageRecord"]["stage"], 3);
    EXPECT_EQ(state["stageRecord"]["room"], 1);
    EXPECT_EQ(state["sceneRequest"], 0) << "the route map request was left standing";
    EXPECT_LE(state["bossHp"].get<int>(), 0) << "the gauge keeps the last blow's overkill";
    EXPECT_EQ(state["waterLine"], 0) << "the new room has no water";
    EXPECT_EQ(state["lives"], 3);
    EXPECT_EQ(state["gameFlowRequest"], 0);
}

// After the route map the hunter stands on the floor of stage 3's first room, its song playing,
// while the script waits. Nothing breaks on the way.
TEST(Stage2BossPlaythrough, PlayGoesOnIntoStage3sFirstRoom) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil(kStage3Frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed or crashed";
    EXPECT_EQ(state["stageRecord"]["stage"], 3);
    EXPECT_EQ(state["stageRecord"]["room"], 1);
    const std::vector<std::string> songs = state["songsStarted"];
    EXPECT_EQ(songs.back(), "bgm\\6.ptcop");
    EXPECT_EQ(state["actors"][0]["y"].get<int>() + 48, 208) << "not standing on the room's floor";
    EXPECT_EQ(state["lives"], 3);
}

} // namespace
