// The game binary, headless, played as a player would through stage 2's open air: from STAGE 2A
// (room 1) by the rooms' edge exits through rooms 2, 3 and 4 and into room 4's exit. One script,
// found by tests/playthrough/data/find_open_air_run.py; each checkpoint replays it up to a frame
// and looks at where the hunter is and what it has met.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kScript =
    fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data" / "stage2_open_air.txt";

bool demoDataPresent() {
    for (int room = 1; room <= 4; ++room)
        if (!fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2" / ("data" + std::to_string(room))))
            return false;
    return true;
}

// Runs the game from STAGE 2A with the script up to the given poll and returns its state dump.
nlohmann::json playUntil(int frames) {
    const fs::path dir = fs::temp_directory_path() /
                         ("sixfold_open_air_" + std::to_string(::getpid()) + "_" + std::to_string(frames));
    fs::create_directories(dir);
    const std::string command = "cd '" + dir.string() + "' && timeout 280 '" + SIXFOLD_BINARY +
                                "' --headless --start 2:1 --frames " + std::to_string(frames) +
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

int worldX(const nlohmann::json& state) {
    return state["stageRecord"]["cameraX"].get<int>() + state["actors"][0]["x"].get<int>();
}

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"]
      << " at world x " << worldX(state) << ", lives " << state["lives"] << ", hit points "
      << state["actors"][0]["hitPoints"]
      << "; if a room, the hunter or an enemy of the open air changed, find a new script with "
      << "tests/playthrough/data/find_open_air_run.py";
    return s.str();
}

struct Checkpoint {
    int frame;
    int room;
    std::set<std::string> kinds; // kinds in play at that frame
};

void PrintTo(const Checkpoint& c, std::ostream* os) {
    *os << "frame " << c.frame << " room " << c.room;
}

class Stage2OpenAirPlaythrough : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(Stage2OpenAirPlaythrough, HunterIsInTheRoomOfThisStretchAndMeetsItsKinds) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Checkpoint& c = GetParam();
    const nlohmann::json state = playUntil(c.frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << c.frame;
    EXPECT_TRUE(state["messageBoxes"].empty()) << state["messageBoxes"].dump();
    EXPECT_EQ(state["stageRecord"]["stage"], 2) << where(state);
    EXPECT_EQ(state["stageRecord"]["room"], c.room) << where(state);
    EXPECT_EQ(state["lives"], 3) << where(state);
    std::set<std::string> seen;
    for (const auto& a : state["actors"])
        seen.insert(a["kindName"].get<std::string>());
    for (const std::string& kind : c.kinds)
        EXPECT_TRUE(seen.count(kind)) << kind << " not in play; " << where(state);
}

// Frames at which the scripted hunter is in each room, with kinds it meets there.
const Checkpoint kCheckpoints[] = {
    {1, 1, {"CloudLayerSpawner", "ParallaxCloud", "EdgeWalkerTimer"}},
    {450, 1, {"ParallaxCloud", "EdgeWalkerTimer", "GroundWalker", "BarThrustingWalker"}},
    {486, 1, {"BarThrustingWalker", "ThrustBar"}},
    {1200, 1, {"ParallaxCloud", "WingedFlyer", "FireSpitter", "SpitFireball"}},
    {1800, 2, {"BreakableWall", "HiddenSpawner"}},
    {2100, 2, {"CrumblingBlock"}},
    {3400, 3, {"ParallaxCloud", "EmittedFlyer", "StaticProp"}},
    {3800, 3, {"ChaserEmitter", "FloorChaser", "FlyerEmitter", "StaticProp"}},
    {5000, 4, {"ParallaxCloud", "EmergingBrute"}},
};
// The poll after which the hunter has gone through room 4's exit.
constexpr int kEndFrame = 5560;

INSTANTIATE_TEST_SUITE_P(Route, Stage2OpenAirPlaythrough, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<Checkpoint>& point) {
                             return "Frame" + std::to_string(point.param.frame) + "Room" +
                                    std::to_string(point.param.room);
                         });

TEST(Stage2OpenAirPlaythroughEnd, HunterLeavesRoomFourByItsExit) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const nlohmann::json state = playUntil(kEndFrame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed";
    EXPECT_EQ(state["stageRecord"]["stage"], 2);
    EXPECT_EQ(state["stageRecord"]["room"], 5) << where(state);
    EXPECT_EQ(state["lives"], 3) << where(state);
    // Room 4's ground climbs to the walkway's height before its exit, so the hunter comes into
    // room 5 standing on the walkway and not in the air above the deep passage.
    EXPECT_EQ(state["actors"][0]["y"], 80) << where(state);
    EXPECT_EQ(state["actors"][0]["hitPoints"], 9) << where(state);
    // Room 5 is built by the water section's work; until then its file is reported missing.
    for (const auto& box : state["messageBoxes"])
        EXPECT_NE(box["text"].get<std::string>().find("data5"), std::string::npos) << box.dump();
    EXPECT_GT(state["score"].get<int>(), 0) << "nothing was beaten on the way";
}

} // namespace
