// The game binary, headless, played as a player would from STAGE 2B: the water section (room 5),
// the rope mid-boss's shaft (room 6) and the water hall (room 7), up to its exit into the flooded
// room (room 8). Each checkpoint replays the one script up to a frame and looks at where the
// hunter is and what the rooms have done.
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

const fs::path kScript =
    fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data" / "stage2_water_rooms5to7.txt";

bool demoDataPresent() {
    const fs::path stage2 = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2";
    return fs::exists(stage2 / "data5") && fs::exists(stage2 / "data6") && fs::exists(stage2 / "data7");
}

// Runs the game from STAGE 2B's room with the script up to the given poll; the state dump.
nlohmann::json playUntil(int frames) {
    const fs::path dir = fs::temp_directory_path() /
                         ("sixfold_water_" + std::to_string(::getpid()) + "_" + std::to_string(frames));
    fs::create_directories(dir);
    const std::string command = "cd '" + dir.string() + "' && timeout 280 '" + SIXFOLD_BINARY +
                                "' --headless --start 2:5 --frames " + std::to_string(frames) +
                                " --seed 1 --difficulty 0 --input '" + kScript.string() +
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

struct Checkpoint {
    int frame;
    int room;
    const char* what;
};

const Checkpoint kCheckpoints[] = {
    {400, 5, "the walkway, carriers dropping"},
    {1000, 5, "the lower hall, the camera down"},
    {1800, 6, "the rope boss's shaft"},
    {2700, 6, "the rope boss beaten"},
    {3300, 6, "the top of the rope"},
    {4300, 7, "the water hall, by the wheel"},
    {5700, 7, "the water hall, the water released"},
};

void PrintTo(const Checkpoint& c, std::ostream* os) {
    *os << "frame " << c.frame << " " << c.what;
}

class Stage2WaterPlaythrough : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(Stage2WaterPlaythrough, HunterIsInTheRoomOfThisStretchOfTheRoute) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Checkpoint& c = GetParam();
    const nlohmann::json state = playUntil(c.frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << c.frame;
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();
    EXPECT_EQ(state["stageRecord"]["stage"], 2) << where(state);
    EXPECT_EQ(state["stageRecord"]["room"], c.room) << c.what << ": " << where(state);
    EXPECT_EQ(state["lives"], 3) << c.what << ": " << where(state);
    EXPECT_EQ(state["gameFlowRequest"], 0);
    const nlohmann::json& sounds = state["soundsPlayed"];
    switch (c.frame) {
    case 400:
        EXPECT_GE(liveKind(state, "DropCarrier"), 1) << "no carrier from the top edge";
        break;
    case 1000:
        EXPECT_EQ(state["stageRecord"]["cameraY"], 192) << "the camera is not down in the lower hall";
        break;
    case 2700:
        EXPECT_GE(state["score"].get<int>(), 500) << "the rope boss's points";
        EXPECT_EQ(liveKind(state, "RopeMidBossGun"), 0);
        EXPECT_EQ(state["scrollLock"], 0) << "the camera still held after the boss";
        break;
    case 4300:
        EXPECT_TRUE(has(state["songsStarted"], "bgm\\5.ptcop")) << "the hall's song";
        EXPECT_TRUE(has(sounds, "data\\se\\pane.ogg")) << "no window broke";
        EXPECT_EQ(liveKind(state, "RotatingWheel"), 1);
        break;
    case 5700:
        EXPECT_EQ(state["stageRecord"]["stageFlagTable"][0], 1) << "the water was not released";
        EXPECT_TRUE(has(sounds, "data\\se\\stream.ogg"));
        break;
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Route, Stage2WaterPlaythrough, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<Checkpoint>& point) {
                             return "Frame" + std::to_string(point.param.frame) + "Room" +
                                    std::to_string(point.param.room);
                         });

TEST(Stage2WaterPlaythroughEnd, HallsExitLeadsIntoTheFloodedRoom) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil(5840);
    ASSERT_TRUE(state.is_object()) << "the game binary failed";
    EXPECT_EQ(state["stageRecord"]["stage"], 2);
    EXPECT_EQ(state["stageRecord"]["room"], 8) << where(state);
    // Until the flooded room's data is built, loading it reports the missing file.
    for (const auto& box : state["messageBoxes"])
        EXPECT_NE(box["text"].get<std::string>().find("data8"), std::string::npos) << box.dump();
}

} // namespace
