// Stage 3's recorded run (tests/playthrough/data/stage3/), played as the chain test plays it, one
// stretch after the other from the state the one before ended in, and looked at where the chain
// test does not look: the kinds the hunter meets in each room along the way, and the rooms he
// comes into standing on the floor. The chain test already checks where each stretch ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "stretch.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStage3 = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data" / "stage3";

// A look at the game a number of polls into a stretch: the room it must be in and kinds in play.
struct Probe {
    int frame, room;
    std::set<std::string> kinds;
};
// An arrival: a number of polls into a stretch (just past the exit it ends at), the hunter's feet
// must be on the floor at this world height, and he not in the air.
struct Arrival {
    int frame, room, feet;
};
struct Look {
    const char* stretch;
    std::vector<Probe> probes;
    std::vector<Arrival> arrivals;
};

// clang-format off
const Look kLooks[] = {
    {"01_gallery.txt",
     {{330, 1, {"ItemHolder", "HeavyThrower", "HeavyThrowerShot", "LeapingCrawler"}},
      {630, 1, {"DroppedWeight", "HomingBlade", "HoppingWalker", "SwingerEmergence"}},
      {750, 1, {"BladeSwinger", "HomingBlade", "EdgeExit"}}},
     {{863, 2, 208}}},
    {"02a_chain_floor.txt", {{779, 2, {"RoomPopulator", "ElevatorPlatform", "TrailChainHead", "TrailChainLink"}}}, {}},
    {"03a_ascent_corridor.txt",
     {{141, 3, {"AscentDirector", "TurningWallPanel", "TurningPanelEdge"}}, {752, 3, {"AscentElevator", "BlockDebris"}}},
     {}},
    {"03f_ascent_walkway.txt", {{99, 3, {"FallingRopeStrip", "PacingChaser"}}}, {}},
    {"03g_ascent_top.txt", {{400, 3, {"RingBlade"}}}, {}},
    {"03i_ascent_door.txt", {}, {{44, 4, 208}}},
    {"04_pool_boss.txt",
     {{19, 4, {"PoolBossTrigger", "PoolBoss", "PoolBossGateBar", "PoolBossSidePiece"}},
      {1740, 4, {"PoolBoss", "PoolBossSplash", "PoolBossLeaper", "PoolBossLeaperShot", "SplashDrop"}}}, {}},
    {"04b_pool_gate.txt", {{150, 4, {"TurningWallPanel"}}}, {}},
    {"05_caves.txt", {{650, 5, {"RoomPopulator", "BreakableWallBlock", "ChaserDropper", "FloorChaser"}}}, {{2088, 6, 208}}},
    {"06_crushers.txt", {{150, 6, {"ChainCrusher", "CrusherChain"}}, {700, 6, {"ChainCrusher", "ShuttlePlatform"}}},
     {{1215, 7, 144}}},
    {"07_lifts.txt",
     {{100, 7, {"LiftCar", "LiftMachine", "EdgeExit"}},
      {200, 7, {"LiftCar", "LiftMachine", "SecretPassageBlock", "RoomExit"}}},
     {{276, 8, 176}}},
    {"08_spike_shaft.txt", {{61, 8, {"WallSpikeRoomSetup", "WallSpikeTrap", "HurtBox"}}}, {}},
    {"09_hall.txt", {{200, 9, {"MusicFadeTrigger", "WingedThrower"}}}, {{398, 10, 224}}},
    {"91_arena_run.txt", {{24, 10, {"CollapseArenaDirector", "TopplingPillar", "BreakableFlame", "CeilingImpaler"}}}, {}},
    {"92_ambush.txt", {{116, 10, {"WingedThrower", "WindowBreaker", "TumblingDebris"}}}, {}},
    {"93_giant_walks.txt", {{1620, 10, {"JointedGiant", "JointedGiantSegment"}}}, {}},
    {"94_giant.txt", {{2500, 10, {"JointedGiant", "JointedGiantRock", "JointedGiantRockfall"}}}, {}},
    {"95_clear.txt", {{1152, 10, {"BossClearOrb"}}, {1248, 10, {"StageClearTally"}}}, {}},
};
// clang-format on

const Look* lookAt(const fs::path& file) {
    for (const Look& look : kLooks)
        if (file.filename() == look.stretch) return &look;
    return nullptr;
}

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"]
      << " at world (" << worldX(state) << ", " << worldY(state) << "), lives " << state["lives"];
    return s.str();
}

// Plays the stretch from the state before it for `frames` polls and hands back the state dump.
nlohmann::json playInto(Stretch s, const std::string& before, const fs::path& dir, int frames) {
    s.frames = static_cast<uint64_t>(frames);
    std::string args;
    for (const std::string& a : stretchArguments(s, before, (dir / "look.state").string()))
        args += "'" + a + "' ";
    const GameRun run = runGame(args, "", {.dir = dir, .timeoutSeconds = 280});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.state;
}

TEST(Stage3Playthrough, TheRunMeetsEachRoomsKindsAndComesIntoRoomsStandingOnTheirFloors) {
    if (!demoHas("data/stage3/data10")) GTEST_SKIP() << "no demo data";
    const fs::path dir = fs::temp_directory_path() / ("sixfold_stage3_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{dir};

    // Stage 3's run goes on from the state the stages before it ended in: those are played first.
    std::string before;
    const std::vector<fs::path> files = stretchFiles(kStage3);
    ASSERT_FALSE(files.empty());
    const std::optional<std::vector<fs::path>> earlier = stretchesBefore(files.front());
    ASSERT_TRUE(earlier) << files.front() << " is in no chain";
    if (!earlier->empty()) {
        const std::string stopped =
            forEachStretch({"before", *earlier}, dir, [&](const Stretch&, const auto& arguments) {
                std::string args;
                for (const std::string& a : arguments)
                    args += "'" + a + "' ";
                const GameRun run = runGame(args, "", {.dir = dir, .timeoutSeconds = 280});
                EXPECT_EQ(run.exitCode, 0) << run.err;
                return run.exitCode == 0;
            });
        ASSERT_EQ(stopped, "");
        const fs::path& last = earlier->back();
        before =
            (dir / (last.parent_path().filename().string() + "_" + last.stem().string() + ".state")).string();
    }
    size_t looked = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const std::optional<Stretch> s = readStretch(file, &error);
        ASSERT_TRUE(s) << error;
        if (const Look* look = lookAt(file)) {
            ++looked;
            for (const Probe& p : look->probes) {
                SCOPED_TRACE(testing::Message() << "poll " << p.frame);
                const nlohmann::json state = playInto(*s, before, dir, p.frame);
                ASSERT_TRUE(state.is_object());
                EXPECT_EQ(state["stageRecord"]["stage"], 3) << where(state);
                EXPECT_EQ(state["stageRecord"]["room"], p.room) << where(state);
                std::set<std::string> seen;
                for (const auto& a : state["actors"])
                    seen.insert(a["kindName"].get<std::string>());
                for (const std::string& kind : p.kinds)
                    EXPECT_TRUE(seen.count(kind)) << kind << " not in play; " << where(state);
            }
            for (const Arrival& a : look->arrivals) {
                SCOPED_TRACE(testing::Message() << "arrival at poll " << a.frame);
                const nlohmann::json state = playInto(*s, before, dir, a.frame);
                ASSERT_TRUE(state.is_object());
                EXPECT_EQ(state["stageRecord"]["room"], a.room) << where(state);
                EXPECT_EQ(worldY(state) + 48, a.feet) << where(state);
                EXPECT_EQ(state["actors"][0]["vars"][1], 0) << "in the air on arrival; " << where(state);
            }
        }
        // On to the end of the stretch, for the next to go on from.
        const std::string after = (dir / (file.stem().string() + ".state")).string();
        std::string args;
        for (const std::string& a : stretchArguments(*s, before, after))
            args += "'" + a + "' ";
        const GameRun run = runGame(args, "", {.dir = dir, .timeoutSeconds = 280});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        before = after;
    }
    EXPECT_EQ(looked, std::size(kLooks)) << "a stretch the test looks into is no longer in the folder";
}

} // namespace
