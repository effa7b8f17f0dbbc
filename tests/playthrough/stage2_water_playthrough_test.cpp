// The game binary, headless, played as a player would from STAGE 2B: the water section (room 5),
// the rope mid-boss's shaft (room 6) and the water hall (room 7), up to its exit into the flooded
// room (room 8). Each room is a stretch of its own, played from its start by its own script, so
// that one room's changes leave the others' scripts alone; each checkpoint replays a script up to
// a frame and looks at where the hunter is and what the room has done.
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

const fs::path kScripts = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data";

bool demoDataPresent() {
    return demoHas("data/stage2/data5") && demoHas("data/stage2/data6") && demoHas("data/stage2/data7");
}

// Runs the game from the start of a room of stage 2 with that room's script up to the given poll;
// the state dump (null when the binary failed).
nlohmann::json playUntil(int room, int frames) {
    std::ifstream file(kScripts / ("stage2_water_room" + std::to_string(room) + ".txt"));
    std::stringstream script;
    script << file.rdbuf();
    const GameRun run = runGame("--start 2:" + std::to_string(room) + " --frames " + std::to_string(frames) +
                                    " --seed 1 --difficulty 0",
                                script.str(), GameRunOptions{.timeoutSeconds = 280});
    return run.exitCode == 0 ? run.state : nlohmann::json{};
}

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"] << " camera "
      << state["stageRecord"]["cameraX"] << "," << state["stageRecord"]["cameraY"] << ", lives "
      << state["lives"] << ", hit points " << state["actors"][0]["hitPoints"]
      << "; if a room, the hunter or an enemy changed, find a new script by running the game headless";
    return s.str();
}

bool has(const nlohmann::json& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

int liveKind(const nlohmann::json& state, const std::string& kind) {
    int n = 0;
    for (const auto& a : state["actors"])
        if (a["kindName"] == kind && a["layer"] != 15) ++n;
    return n;
}

enum Sight { Plain, Carriers, LowerHall, BossBeaten, RopeTop, OnTheWheel, HallWindows, WaterReleased };

struct Checkpoint {
    int start; // the room the stretch starts in
    int frame;
    int room; // the room the hunter is in then
    Sight sight;
    const char* what;
};

const Checkpoint kCheckpoints[] = {
    {5, 400, 5, Carriers, "the walkway, carriers dropping"},
    {5, 1000, 5, LowerHall, "the lower hall, the camera down"},
    {5, 1900, 6, Plain, "out of the water section"},
    {6, 900, 6, BossBeaten, "the rope boss beaten"},
    {6, 1500, 6, RopeTop, "the top of the rope"},
    {6, 1700, 7, Plain, "out of the shaft"},
    {7, 840, 7, OnTheWheel, "the water hall, riding the wheel"},
    {7, 1000, 7, HallWindows, "the water hall, past the wheel"},
    {7, 2300, 7, WaterReleased, "the water hall, the water released"},
};

void PrintTo(const Checkpoint& c, std::ostream* os) {
    *os << "room " << c.start << " frame " << c.frame << " " << c.what;
}

class Stage2WaterPlaythrough : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(Stage2WaterPlaythrough, HunterIsInTheRoomOfThisStretchOfTheRoute) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Checkpoint& c = GetParam();
    const nlohmann::json state = playUntil(c.start, c.frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << c.frame;
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();
    EXPECT_EQ(state["stageRecord"]["stage"], 2) << where(state);
    EXPECT_EQ(state["stageRecord"]["room"], c.room) << c.what << ": " << where(state);
    EXPECT_EQ(state["lives"], 3) << c.what << ": " << where(state);
    EXPECT_EQ(state["gameFlowRequest"], 0);
    const nlohmann::json& sounds = state["soundsPlayed"];
    switch (c.sight) {
    case Carriers:
        EXPECT_GE(liveKind(state, "DropCarrier"), 1) << "no carrier from the top edge";
        break;
    case LowerHall:
        EXPECT_EQ(state["stageRecord"]["cameraY"], 192) << "the camera is not down in the lower hall";
        break;
    case BossBeaten:
        EXPECT_GE(state["score"].get<int>(), 500) << "the rope boss's points";
        EXPECT_EQ(liveKind(state, "RopeMidBoss"), 0);
        EXPECT_EQ(liveKind(state, "RopeMidBossGun"), 0);
        EXPECT_EQ(state["scrollLock"], 0) << "the camera still held after the boss";
        EXPECT_EQ(liveKind(state, "RopeMidBossRope"), 1) << "the rope stays";
        break;
    case RopeTop:
        EXPECT_LT(state["stageRecord"]["cameraY"].get<int>(), 32) << "not up the rope";
        break;
    case OnTheWheel:
        EXPECT_LT(state["actors"][0]["y"].get<int>() + 48, 200) << "not up on the wheel's rim";
        EXPECT_EQ(state["actors"][0]["vars"][1], 0) << "not standing on the rim";
        break;
    case HallWindows:
        EXPECT_TRUE(has(state["songsStarted"], "bgm\\5.ptcop")) << "the hall's song";
        EXPECT_TRUE(has(sounds, "data\\se\\pane.ogg")) << "no window broke";
        EXPECT_EQ(liveKind(state, "RotatingWheel"), 1);
        break;
    case WaterReleased:
        EXPECT_EQ(state["stageRecord"]["stageFlagTable"][0], 1) << "the water was not released";
        EXPECT_TRUE(has(sounds, "data\\se\\stream.ogg"));
        break;
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Route, Stage2WaterPlaythrough, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<Checkpoint>& point) {
                             return "Room" + std::to_string(point.param.start) + "Frame" +
                                    std::to_string(point.param.frame);
                         });

TEST(Stage2WaterPlaythroughEnd, HallsExitLeadsIntoTheFloodedRoom) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil(7, 2480);
    ASSERT_TRUE(state.is_object()) << "the game binary failed";
    EXPECT_EQ(state["stageRecord"]["stage"], 2);
    EXPECT_EQ(state["stageRecord"]["room"], 8) << where(state);
    // Until the flooded room's data is built, loading it reports the missing file.
    for (const auto& box : state["messageBoxes"])
        EXPECT_NE(box["text"].get<std::string>().find("data8"), std::string::npos) << box.dump();
}

} // namespace
