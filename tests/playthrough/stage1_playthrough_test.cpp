// The game binary, headless, played as a player would: from the title (the intro skipped, GAME
// START) through stage 1 by the way its exits lead (1, 2, through the door into 3, back into 2
// beyond its wall, 4 to 8), the twin-arm boss beaten, its item taken, the tally and the route
// map, and stage 2 begun at its first room. The route is played in stretches, each by its own
// scripted hunter: the first from the title, the others from a room's start; each checkpoint
// replays a script up to a frame and looks at where the hunter is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(SIXFOLD_SOURCE_DIR) / "tests";

bool demoDataPresent() {
    return fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage1" / "data8") &&
           fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2" / "data1");
}

// Runs the game with a script up to the given poll and returns its state dump; from the title
// unless a room to start in is given.
nlohmann::json playUntil(const std::string& script, const std::string& start, int frames) {
    const GameRun run =
        runGame((start.empty() ? "" : "--start " + start + " ") + "--frames " + std::to_string(frames) +
                    " --seed 1 --difficulty 0 --input '" + (kTests / script).string() + "'",
                "", {.timeoutSeconds = 280});
    return run.exitCode == 0 ? run.state : nlohmann::json();
}

int worldX(const nlohmann::json& state) {
    return state["stageRecord"]["cameraX"].get<int>() + state["actors"][0]["x"].get<int>();
}

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"]
      << " at world x " << worldX(state) << ", lives " << state["lives"] << ", hit points "
      << state["actors"][0]["hitPoints"]
      << "; if a room, the hunter or an enemy of stage 1 changed, find a new script with "
      << "tests/playthrough/data/find_playthrough.py";
    return s.str();
}

struct Checkpoint {
    const char* script;
    const char* start; // empty: from the title
    int frame;
    int room;
    bool beyondWall; // room 2 only: past the wall that only the way through room 3 gets by
    const char* what;
};

// Frames at which the scripted hunter is in the middle of each room on its way.
const Checkpoint kCheckpoints[] = {
    {"playthrough/data/stage1_from_title.txt", "", 1001, 1, false, "the gate"},
    {"playthrough/data/stage1_from_title.txt", "", 2241, 2, false, "the hall of shutters"},
    {"playthrough/data/stage1_from_title.txt", "", 3241, 3, false, "below the hall"},
    {"playthrough/data/stage1_from_title.txt", "", 3961, 2, true, "the hall beyond its wall"},
    {"playthrough/data/stage1_from_title.txt", "", 5921, 4, false, "the hatchery"},
    {"playthrough/data/stage1_room4to5.txt", "1:4", 2000, 4, false, "the ledge above the quake"},
    {"playthrough/data/stage1_room4to5.txt", "1:4", 2600, 5, false, "the lower hall, after the quake"},
    {"playthrough/data/stage1_rooms5to6.txt", "1:5", 561, 5, false, "the lower hall"},
    {"playthrough/data/stage1_rooms5to6.txt", "1:5", 1081, 6, false, "the gallery"},
    {"playthrough/data/stage1_rooms6to8.txt", "1:6", 481, 6, false, "the gallery"},
    {"playthrough/data/stage1_rooms6to8.txt", "1:6", 1321, 7, false, "the spiders' hall"},
    {"playthrough/data/stage1_rooms6to8.txt", "1:6", 2420, 8, false, "the twin-arm boss's hall"},
};

void PrintTo(const Checkpoint& c, std::ostream* os) {
    *os << c.script << " " << (c.start[0] != 0 ? c.start : "from the title") << " frame " << c.frame;
}

class Stage1Playthrough : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(Stage1Playthrough, HunterIsInTheRoomOfThisStretchOfTheRoute) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Checkpoint& c = GetParam();
    const nlohmann::json state = playUntil(c.script, c.start, c.frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << c.frame;
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();
    EXPECT_EQ(state["stageRecord"]["stage"], 1) << where(state);
    EXPECT_EQ(state["stageRecord"]["room"], c.room) << c.what << ": " << where(state);
    if (c.room == 2) {
        EXPECT_EQ(worldX(state) > 84 * 16, c.beyondWall) << c.what << ": " << where(state);
    }
    EXPECT_EQ(state["lives"], 3) << where(state);
    EXPECT_EQ(state["gameFlowRequest"], 0);
    if (c.room == 8) {
        EXPECT_GT(state["bossHp"].get<int>(), 0) << "the twin-arm boss shows no gauge";
        EXPECT_LE(state["bossHp"].get<int>(), state["bossMaxHp"].get<int>());
    }
}

INSTANTIATE_TEST_SUITE_P(Route, Stage1Playthrough, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<Checkpoint>& point) {
                             return std::string(point.param.start[0] != 0 ? "Stretch" : "FromTitle") +
                                    "Frame" + std::to_string(point.param.frame) + "Room" +
                                    std::to_string(point.param.room);
                         });

TEST(Stage1PlaythroughEnd, BossBeatenRouteMapShownAndStage2Begun) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    // The fight, from the start of the boss's hall, is the twin-arm boss's own scripted run.
    const nlohmann::json state = playUntil("actors/stage1/data/boss_run.txt", "1:8", 4000);
    ASSERT_TRUE(state.is_object()) << "the game binary failed";
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();

    const std::vector<std::string> songs = state["songsStarted"];
    auto position = [&](const std::string& song) {
        return std::find(songs.begin(), songs.end(), song) - songs.begin();
    };
    const long count = static_cast<long>(songs.size());
    const long hall = position("bgm\\2.ptcop"), boss = position("bgm\\boss.ptcop"),
               clear = position("bgm\\clear.ptcop"), map = position("bgm\\map.ptcop");
    ASSERT_LT(boss, count) << "the twin-arm boss never appeared: " << where(state);
    ASSERT_LT(clear, count) << "the boss was not beaten or its item not taken: " << where(state);
    ASSERT_LT(map, count) << "the route map was not shown: " << where(state);
    EXPECT_EQ(hall, 0) << "play did not begin in the boss's hall";
    EXPECT_LT(hall, boss);
    EXPECT_LT(boss, clear);
    EXPECT_LT(clear, map);

    EXPECT_EQ(state["stageRecord"]["stage"], 2);
    EXPECT_EQ(state["stageRecord"]["room"], 1);
    EXPECT_EQ(state["sceneRequest"], 0) << "the route map request was left standing";
    EXPECT_EQ(state["bossHp"], 0);
    EXPECT_EQ(state["lives"], 3);
    EXPECT_EQ(state["gameFlowRequest"], 0);
    EXPECT_EQ(state["inputEnabled"], 1) << "stage 2 began with the hunter's input held";
}

} // namespace

namespace {

// Set pieces seen on the way, a player's view of their placing in the demo rooms.
TEST(Stage1SetPieces, TheChainsShutterIsSeenToStopTheRetractingColumn) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil("playthrough/data/stage1_room2_walk.txt", "1:2", 800);
    ASSERT_TRUE(state.is_object()) << "the game binary failed";
    EXPECT_EQ(state["stageRecord"]["stageFlagTable"][5], 1)
        << "the chain's shutter has not closed: " << where(state);
    int columns = 0;
    for (const auto& a : state["actors"]) {
        if (a["kind"] != 50) continue;
        ++columns;
        EXPECT_EQ(a["vars"][0], 2) << "the column has not stopped";
        // Stopped part-way: it had begun to sink, and some of it is still there to see.
        EXPECT_GT(a["height"].get<int>(), 16);
        EXPECT_LT(a["height"].get<int>(), 56);
    }
    EXPECT_EQ(columns, 1);
}

TEST(Stage1SetPieces, TheQuakesSweepRaisesItsFirstRootsNearTheView) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    // 20 frames into the sweep: a root every 16 px of the front, not a backlog off screen.
    const nlohmann::json state = playUntil("playthrough/data/stage1_room4to5.txt", "1:4", 975);
    ASSERT_TRUE(state.is_object()) << "the game binary failed";
    const nlohmann::json* quake = nullptr;
    for (const auto& a : state["actors"])
        if (a["kind"] == 61) quake = &a;
    ASSERT_NE(quake, nullptr);
    ASSERT_EQ((*quake)["vars"][0], 2) << "the sweep has not begun: " << where(state);
    ASSERT_LE((*quake)["vars"][1].get<int>(), 200) << "the sweep began long before: " << where(state);
    const std::vector<std::string> sounds = state["soundsPlayed"];
    EXPECT_LE(std::count(sounds.begin(), sounds.end(), "data\\se\\root.ogg"), 3);
    // The next root is due within 64 px of the view's left edge.
    EXPECT_GE((*quake)["vars"][4].get<int>() - state["stageRecord"]["cameraX"].get<int>(), -64);
}

} // namespace
