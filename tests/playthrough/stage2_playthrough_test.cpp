// The game binary, headless, played as a player would from STAGE 2A in one process: the open air
// (rooms 1 to 4), room 4's exit onto the water section's walkway (room 5), its lower hall and its
// exit down into the rope mid-boss's shaft (room 6), the rope boss beaten and its rope climbed, the
// water hall (room 7) and its exit onto the flooded room's causeway (room 8). Unlike the stretch tests, which
// start every room at its restart point, this run carries the hunter's lives, hit points and hearts and the
// random numbers from room to room, and comes into each room where the exit before it puts it.
// The script is the stretch scripts joined at the frames where the exits fire, with the rope boss's
// fight found anew from the state the run arrives in (it costs a life). Each checkpoint replays it up to a
// frame and looks at where the hunter is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data" / "stage2_run.txt";

bool demoDataPresent() {
    for (int room = 1; room <= 8; ++room)
        if (!demoHas("data/stage2/data" + std::to_string(room))) return false;
    return true;
}

nlohmann::json playUntil(int frames) {
    std::ifstream file(kScript);
    std::stringstream script;
    script << file.rdbuf();
    const GameRun run = runGame("--start 2:1 --frames " + std::to_string(frames) + " --seed 1 --difficulty 0",
                                script.str(), GameRunOptions{.timeoutSeconds = 280});
    return run.exitCode == 0 ? run.state : nlohmann::json{};
}

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"] << " camera "
      << state["stageRecord"]["cameraX"] << "," << state["stageRecord"]["cameraY"] << " player "
      << state["actors"][0]["x"] << "," << state["actors"][0]["y"] << ", lives " << state["lives"]
      << ", hit points " << state["actors"][0]["hitPoints"]
      << "; if a room, the hunter or an enemy changed, join the stretch scripts anew by running the game "
         "headless";
    return s.str();
}

struct Checkpoint {
    int frame;
    int room;
    int lives;
    int cameraY; // -1: not checked
    int playerY; // -1: not checked
    const char* what;
};

void PrintTo(const Checkpoint& c, std::ostream* os) {
    *os << "frame " << c.frame << " " << c.what;
}

const Checkpoint kCheckpoints[] = {
    {1800, 2, 3, -1, -1, "the second room of the open air"},
    {3800, 3, 3, -1, -1, "the chasers' room"},
    {5000, 4, 3, -1, -1, "the brutes' yard"},
    {5530, 4, 3, -1, 80, "up the climb at the yard's end"},
    {5560, 5, 3, 0, 80, "onto the walkway, not into the deep passage"},
    {6500, 5, 3, 192, -1, "down in the lower hall"},
    {7098, 6, 3, 592, 176, "at the bottom of the rope boss's shaft"},
    {9080, 6, 2, 592, -1, "the rope boss beaten, a life lost to it"},
    {9740, 6, 2, 0, -1, "at the top of the rope"},
    {10700, 7, 2, -1, -1, "the water hall, at the wheel"},
    {12345, 8, 2, 0, 128, "onto the flooded room's causeway, not into the water under it"},
};

class Stage2Playthrough : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(Stage2Playthrough, HunterGoesOnFromRoomToRoomInOneRun) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Checkpoint& c = GetParam();
    const nlohmann::json state = playUntil(c.frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << c.frame;
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();
    EXPECT_EQ(state["stageRecord"]["stage"], 2) << where(state);
    EXPECT_EQ(state["stageRecord"]["room"], c.room) << c.what << ": " << where(state);
    EXPECT_EQ(state["lives"], c.lives) << c.what << ": " << where(state);
    EXPECT_GT(state["actors"][0]["hitPoints"].get<int>(), 0) << c.what << ": " << where(state);
    if (c.cameraY >= 0) {
        EXPECT_EQ(state["stageRecord"]["cameraY"], c.cameraY) << c.what << ": " << where(state);
    }
    if (c.room == 6 && c.lives < 3) {
        EXPECT_GE(state["score"].get<int>(), 500) << "the rope boss's points";
        for (const auto& actor : state["actors"])
            EXPECT_NE(actor["kindName"], "RopeMidBoss") << c.what << ": " << where(state);
    }
    if (c.playerY >= 0) {
        EXPECT_EQ(state["actors"][0]["y"], c.playerY) << c.what << ": " << where(state);
    }
}

// The same run on through the flooded hall: the mimic boss beaten (a second life lost to it), the
// stage-clear item, the tally that loads stage 3, and the route map playing.
TEST(Stage2PlaythroughEnd, TheMimicBossIsBeatenAndTheRouteMapFollows) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil(22000);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame 22000";
    EXPECT_LE(state["bossHp"].get<int>(), 0) << where(state);
    EXPECT_EQ(state["lives"], 1) << where(state);
    const auto& songs = state["songsStarted"];
    for (const char* song : {"bgm\\boss.ptcop", "bgm\\clear.ptcop", "bgm\\map.ptcop"})
        EXPECT_NE(std::find(songs.begin(), songs.end(), song), songs.end()) << song << ": " << songs.dump();
    EXPECT_EQ(state["sceneRequest"], 1) << "the route map is showing";
    EXPECT_EQ(state["stageRecord"]["stage"], 3) << "the tally loads the next stage before the map";
}

INSTANTIATE_TEST_SUITE_P(Route, Stage2Playthrough, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<Checkpoint>& point) {
                             return "Frame" + std::to_string(point.param.frame) + "Room" +
                                    std::to_string(point.param.room);
                         });

} // namespace
