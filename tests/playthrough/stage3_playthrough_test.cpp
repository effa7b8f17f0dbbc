// The game binary, headless, played as a player would through stage 3's rooms on NORMAL along the
// recorded stretches of tests/playthrough/data/stage3/: the gallery from STAGE 3A (room 1) to its
// exit, the ascent (room 3) into the pool boss's room, and from room 6 (the crushers and the
// shuttle) through room 7 (down the chasm of lifts), room 8 (the spike shaft) and the hall (9) into
// the collapse arena (10). Each checkpoint plays the stretches of its chain up to a frame (each
// stretch going on from the saved state the one before ended in) and looks at where the hunter is
// and what it meets there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data";

// A chain of stretches: the first begins at `start`; each plays its own "# frames:" polls.
struct Route {
    const char* name;
    const char* start;
    std::vector<const char*> stretches;
};
const Route kGallery{"gallery", "3:1", {"01_gallery.txt"}};
const Route kAscent{"ascent", "3:3", {"03_ascent.txt"}};
const Route kDepths{
    "depths", "3:6", {"06_crushers.txt", "07_lifts.txt", "08_spike_shaft.txt", "09_hall.txt"}};

fs::path stretchPath(const char* file) {
    return kData / "stage3" / file;
}

// The polls a stretch plays, from its "# frames:" line (0 when it has none).
int stretchFrames(const char* file) {
    std::ifstream f(stretchPath(file));
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("# frames:", 0) == 0) return std::stoi(line.substr(9));
    return 0;
}

bool demoDataPresent() {
    for (int room : {1, 3, 4, 6, 7, 8, 9, 10})
        if (!fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage3" / ("data" + std::to_string(room))))
            return false;
    return true;
}

// Runs the game along the route's stretches up to the given poll of the chain and returns its
// state dump.
nlohmann::json playUntil(const Route& route, int frames) {
    const fs::path dir =
        fs::temp_directory_path() / ("sixfold_stage3_" + std::string(route.name) + "_" +
                                     std::to_string(::getpid()) + "_" + std::to_string(frames));
    fs::create_directories(dir);
    std::string from = std::string("--start ") + route.start + " --seed 1 --difficulty 0";
    int left = frames;
    bool ok = true;
    for (size_t i = 0; ok && i < route.stretches.size(); ++i) {
        const int own = stretchFrames(route.stretches[i]);
        const bool last = left <= own || i + 1 == route.stretches.size();
        const std::string saved = "state" + std::to_string(i);
        const std::string command =
            "cd '" + dir.string() + "' && timeout 280 '" + SIXFOLD_BINARY + "' --headless " + from +
            " --frames " + std::to_string(last ? left : own) + " --input '" +
            stretchPath(route.stretches[i]).string() + "' " +
            (last ? std::string("--dump-state state.json") : "--save-state " + saved) + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (last) break;
        left -= own;
        from = "--load-state " + saved;
    }
    nlohmann::json state;
    if (ok) {
        std::ifstream f(dir / "state.json");
        std::stringstream text;
        text << f.rdbuf();
        state = nlohmann::json::parse(text.str(), nullptr, false);
    }
    fs::remove_all(dir);
    return state;
}

std::string where(const Route& route, const nlohmann::json& state) {
    std::ostringstream s;
    const auto& r = state["stageRecord"];
    s << "stage " << r["stage"] << " room " << r["room"] << " at world ("
      << r["cameraX"].get<int>() + state["actors"][0]["x"].get<int>() << ", "
      << r["cameraY"].get<int>() + state["actors"][0]["y"].get<int>() << "), lives " << state["lives"]
      << ", hit points " << state["actors"][0]["hitPoints"]
      << "; if a room, the hunter or an enemy of stage 3 changed, record the stretch again with the "
      << "command on its \"# record:\" line (route " << route.name << ")";
    return s.str();
}

struct Checkpoint {
    const Route* route;
    int frame;
    int room;
    std::set<std::string> kinds; // kinds in play at that frame
};

void PrintTo(const Checkpoint& c, std::ostream* os) {
    *os << c.route->name << " frame " << c.frame << " room " << c.room;
}

class Stage3Playthrough : public ::testing::TestWithParam<Checkpoint> {};

TEST_P(Stage3Playthrough, HunterIsInTheRoomOfThisStretchAndMeetsItsKinds) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Checkpoint& c = GetParam();
    const nlohmann::json state = playUntil(*c.route, c.frame);
    ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << c.frame;
    EXPECT_EQ(state["stageRecord"]["stage"], 3) << where(*c.route, state);
    EXPECT_EQ(state["stageRecord"]["room"], c.room) << where(*c.route, state);
    EXPECT_EQ(state["lives"], 3) << where(*c.route, state);
    std::set<std::string> seen;
    for (const auto& a : state["actors"])
        seen.insert(a["kindName"].get<std::string>());
    for (const std::string& kind : c.kinds)
        EXPECT_TRUE(seen.count(kind)) << kind << " not in play; " << where(*c.route, state);
}

// Frames at which the scripted hunter is in each room, with kinds it meets there.
const Checkpoint kCheckpoints[] = {
    {&kGallery, 300, 1, {"ItemHolder", "HeavyThrower", "HeavyThrowerShot", "LeapingCrawler"}},
    {&kGallery, 600, 1, {"DroppedWeight", "HomingBlade", "HoppingWalker", "SwingerEmergence"}},
    {&kGallery, 700, 1, {"BladeSwinger", "HomingBlade", "EdgeExit"}},
    // Through room 1's exit into room 2.
    {&kGallery, 852, 2, {}},
    {&kAscent, 300, 3, {"AscentDirector", "TurningWallPanel", "TurningPanelEdge"}},
    {&kAscent, 800, 3, {"AscentElevator", "BlockDebris"}},
    {&kAscent, 1600, 3, {"FallingRopeStrip", "PacingChaser"}},
    {&kAscent, 2170, 3, {"RingBlade", "RoomExit"}},
    // Down through the door into the pool boss's room.
    {&kAscent, 2240, 4, {"PoolBossTrigger", "PoolBoss", "PoolBossGateBar", "PoolBossSidePiece"}},
    {&kDepths, 150, 6, {"ChainCrusher", "CrusherChain"}},
    {&kDepths, 700, 6, {"ChainCrusher", "ShuttlePlatform"}},
    {&kDepths, 1285, 7, {"LiftCar", "LiftMachine", "EdgeExit"}},
    {&kDepths, 1385, 7, {"LiftCar", "LiftMachine", "SecretPassageBlock", "RoomExit"}},
    {&kDepths, 1520, 8, {"WallSpikeRoomSetup", "WallSpikeTrap", "HurtBox"}},
    // Through room 8's exit into the hall (9), past its winged thrower, into the collapse arena (10).
    {&kDepths, 1840, 9, {"MusicFadeTrigger", "WingedThrower"}},
    {&kDepths, 2060, 10, {"CollapseArenaDirector", "TopplingPillar", "BreakableFlame", "CeilingImpaler"}},
};

INSTANTIATE_TEST_SUITE_P(Route, Stage3Playthrough, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<Checkpoint>& point) {
                             return std::string(point.param.route->name) + "Frame" +
                                    std::to_string(point.param.frame) + "Room" +
                                    std::to_string(point.param.room);
                         });

// Each exit of these rooms puts the hunter standing on the next room's floor: not in a wall, not
// below the floor, not falling.
struct Arrival {
    const Route* route;
    int frame, room, feet;
};

TEST(Stage3PlaythroughArrivals, TheHunterArrivesStandingOnTheNextRoomsFloor) {
    if (!demoDataPresent())
        GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << ": build the demo_data target";
    const Arrival arrivals[] = {{&kAscent, 2221, 4, 208}, {&kDepths, 1187, 7, 144}, {&kDepths, 1461, 8, 176}};
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(testing::Message() << "room " << a.room);
        const nlohmann::json state = playUntil(*a.route, a.frame);
        ASSERT_TRUE(state.is_object()) << "the game binary failed at frame " << a.frame;
        EXPECT_EQ(state["stageRecord"]["room"], a.room) << where(*a.route, state);
        const auto& p = state["actors"][0];
        EXPECT_EQ(state["stageRecord"]["cameraY"].get<int>() + p["y"].get<int>() + 48, a.feet)
            << where(*a.route, state);
        EXPECT_EQ(p["vars"][1], 0) << "in the air on arrival; " << where(*a.route, state);
    }
}

} // namespace
