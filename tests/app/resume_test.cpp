// Resuming from a saved state: N polls saved with --save-state, then --load-state and M polls of the
// script's later part, end in the same state dump and the same last frame as N + M polls in one
// run; a state file that cannot be resumed is refused before anything starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "actors/stage3/ascent.h"
#include "app/cli.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/save_state.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/byte_stream.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct ResumePoint {
    const char* what;
    const char* start;  // --start of the first run
    const char* script; // under tests/, or the script itself when it holds a newline
    int saveAt;         // polls before the state is saved
    int goOn;           // polls after it
    const char* name;
};

void PrintTo(const ResumePoint& p, std::ostream* os) {
    *os << p.what;
}

const ResumePoint kPoints[] = {
    {"stage 1's gate, walking and striking among walkers", "1:1",
     "0-99 RIGHT\n40-54 JUMP\n44 ATTACK\n150-300 RIGHT\n", 120, 180, "Stage1Room1"},
    {"across a room change: stage 1's gate into the shutters' hall", "1:1", "0-3000 RIGHT\n", 1660, 60,
     "AcrossARoomChange"},
    {"during the fade into the shutters' hall", "1:1", "0-3000 RIGHT\n", 1680, 30, "DuringAFade"},
    {"paused, and the song's place kept until it goes on", "1:1", "0-40 RIGHT\n60 PAUSE\n130 PAUSE\n", 100,
     90, "WhilePaused"},
    {"mid-fight with the twin-arm boss", "1:8", "actors/stage1/data/boss_run.txt", 1200, 200, "TwinArmBoss"},
    {"during stage 1's tally, on through the route map into stage 2", "1:8",
     "actors/stage1/data/boss_run.txt", 3400, 400, "TallyAndRouteMap"},
    {"stage 2's castle road", "2:1", "playthrough/data/stage2/01_road.txt", 300, 200, "Stage2Room1"},
    {"a life lost on the castle road, and the room begun again", "2:1", "0-3000 RIGHT\n", 1200, 150,
     "ALostLife"},
    {"mid-fight with the rope mid-boss", "2:6", "app/data/rope_boss_fight.txt", 300, 200, "RopeMidBoss"},
    {"mid-fight with the mimic boss over the flooded hall", "2:8", "app/data/mimic_boss_fight.txt", 3500, 300,
     "MimicBoss"},
    {"stage 3's gallery, among the throwers and crawlers", "3:1", "0-600 RIGHT\n100-114 JUMP\n104 ATTACK\n",
     300, 200, "Stage3Gallery"},
    {"in the fight with the pool boss", "3:4", "0-3000 RIGHT\n", 900, 200, "PoolBoss"},
    {"stage 4's pole field, among its carriers", "4:9", "0-3000 RIGHT\n", 900, 200, "Stage4PoleField"},
    {"stage 5's windy gallery", "5:1", "0-600 LEFT\n200 ATTACK\n", 300, 200, "Stage5Gallery"},
    {"stage 6's collapsing corridor", "6:1", "0-600 LEFT\n", 300, 200, "Stage6Corridor"},
    {"mid-fight with the throne boss", "6:8", "0-3000 LEFT\n", 2300, 200, "ThroneBoss"},
};

std::string scriptText(const ResumePoint& p) {
    if (std::string(p.script).find('\n') != std::string::npos) return p.script;
    return readFile(fs::path(SIXFOLD_SOURCE_DIR) / "tests" / p.script);
}

class Resume : public ::testing::TestWithParam<ResumePoint> {
  protected:
    void SetUp() override {
        if (!demoHas("data/stage2/data8")) GTEST_SKIP() << "no demo data: build the demo_data target";
        dir_ =
            fs::temp_directory_path() / ("sixfold-resume-" + std::string(GetParam().name) + "-" +
                                         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_P(Resume, SavedAndResumedRunEndsAsTheRunInOneGoes) {
    const ResumePoint& p = GetParam();
    const std::string script = scriptText(p);
    std::string error;
    const auto ranges = parseInputScript(script, p.script, &error);
    ASSERT_TRUE(ranges) << error;
    const std::string later = formatInputScript(inputScriptFrom(*ranges, p.saveAt));
    const std::string common = std::string("--seed 1 --difficulty 0 --start ") + p.start;
    const GameRunOptions in{.dir = dir_, .timeoutSeconds = 280};

    const GameRun whole = runGame(
        common + " --frames " + std::to_string(p.saveAt + p.goOn) + " --dump-frame whole.png", script, in);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const GameRun first =
        runGame(common + " --frames " + std::to_string(p.saveAt) + " --save-state saved.state", script, in);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const GameRun resumed =
        runGame("--load-state saved.state --frames " + std::to_string(p.goOn) + " --dump-frame resumed.png",
                later.empty() ? "# nothing held\n" : later, in);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err;

    // The first half ended where the point says, not in some other scene.
    EXPECT_NE(first.state, whole.state) << "the run stood still";
    EXPECT_EQ(resumed.state, whole.state) << "resumed:\n"
                                          << resumed.state.dump().substr(0, 2000) << "\nin one run:\n"
                                          << whole.state.dump().substr(0, 2000);
    EXPECT_TRUE(readFile(dir_ / "resumed.png") == readFile(dir_ / "whole.png")) << "the last frames differ";
}

INSTANTIATE_TEST_SUITE_P(PlacesThatMatter, Resume, ::testing::ValuesIn(kPoints),
                         [](const ::testing::TestParamInfo<ResumePoint>& point) { return point.param.name; });

// A state file that cannot be resumed gives "FILE: reason" and exit 2 before anything starts (no
// state dump is written).
class BadStateFile : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data: build the demo_data target";
        dir_ = fs::temp_directory_path() /
               ("sixfold-badstate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_F(BadStateFile, IsRefusedWithItsNameAndReasonBeforeAnythingStarts) {
    const GameRun saving = runGame("--start 1:1 --frames 30 --save-state good.state", "", {.dir = dir_});
    ASSERT_EQ(saving.exitCode, 0) << saving.err;
    const std::string good = readFile(dir_ / "good.state");
    ASSERT_GT(good.size(), 1000u);

    std::string otherVersion = good;
    otherVersion[14] = static_cast<char>(kStateFormatVersion + 1); // the version follows the file's mark
    std::string damaged = good;
    damaged[good.size() / 2] = static_cast<char>(damaged[good.size() / 2] ^ 0x40);
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string(200, '\0');

    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", "empty file"},
        {"truncated", good.substr(0, good.size() - 100), "truncated"},
        {"cut in its header", good.substr(0, 20), "truncated in its header"},
        {"damaged", damaged, "damaged"},
        {"foreign", png, "not a sixfold state file"},
        {"another version", otherVersion, "format version " + std::to_string(kStateFormatVersion + 1)},
    };
    for (const Case& c : cases) {
        writeFile(dir_ / "bad.state", c.bytes);
        const GameRun run = runGame("--load-state bad.state --frames 5", "", {.dir = dir_});
        EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("bad.state: " + c.reason), std::string::npos) << c.what << ": " << run.err;
        EXPECT_TRUE(run.state.is_null()) << c.what << ": the game started";
    }
    const GameRun missing = runGame("--load-state nothing-here.state --frames 5", "", {.dir = dir_});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("nothing-here.state: "), std::string::npos) << missing.err;
}

TEST_F(BadStateFile, SavingWherePlayIsNotRunningSaysSoAndExits2) {
    // The title's first polls: play has not begun.
    const GameRun title = runGame("--frames 20 --save-state title.state", "", {.dir = dir_});
    EXPECT_EQ(title.exitCode, 2);
    EXPECT_NE(title.err.find("title.state: not saved: the run did not end in play"), std::string::npos)
        << title.err;
    EXPECT_FALSE(fs::exists(dir_ / "title.state"));
    // Inside the route map's own frames, after stage 1's tally.
    const std::string boss = readFile(fs::path(SIXFOLD_SOURCE_DIR) / "tests/actors/stage1/data/boss_run.txt");
    const GameRun map = runGame("--start 1:8 --seed 1 --difficulty 0 --frames 3600 --save-state map.state",
                                boss, {.dir = dir_, .timeoutSeconds = 280});
    ASSERT_EQ(map.state["sceneRequest"], 1) << "the run was meant to end on the route map";
    EXPECT_EQ(map.exitCode, 2);
    EXPECT_FALSE(fs::exists(dir_ / "map.state"));
}

// Where a state cannot be saved is told before play starts, not after the whole run; a folder
// given to load from is named as one.
TEST_F(BadStateFile, PlacesThatCannotTakeOrGiveAStateAreRefusedBeforePlay) {
    fs::create_directories(dir_ / "a-folder");
    struct Case {
        const char* flags;
        const char* told;
    };
    const Case cases[] = {
        {"--start 1:1 --save-state a-folder", "a-folder: is a folder"},
        {"--start 1:1 --save-state no-such-folder/x.state", "no-such-folder/x.state: cannot be written"},
        {"--load-state a-folder", "a-folder: is a folder"},
    };
    for (const Case& c : cases) {
        const GameRun run = runGame(std::string("--frames 5 ") + c.flags, "", {.dir = dir_});
        EXPECT_EQ(run.exitCode, 2) << c.flags;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << c.flags << ": " << run.err;
        EXPECT_TRUE(run.state.is_null()) << c.flags << ": play started";
    }
    EXPECT_FALSE(fs::exists(dir_ / "no-such-folder"));
    EXPECT_TRUE(fs::is_empty(dir_ / "a-folder"));
}

// A save that cannot finish (here a file size limit; a full disk alike) keeps the state that was
// there, and says so.
TEST_F(BadStateFile, AFailedSaveKeepsTheStateThatWasThere) {
    const GameRun first = runGame("--start 1:1 --frames 30 --save-state kept.state", "", {.dir = dir_});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string kept = readFile(dir_ / "kept.state");
    ASSERT_GT(kept.size(), 100'000u);
    // ulimit -f counts blocks of 1024 bytes: room for the script, the dump and the output, not
    // for a whole state.
    const GameRun cut =
        runGame("--start 1:2 --frames 30 --save-state kept.state", "",
                {.dir = dir_, .env = "ulimit -f " + std::to_string(kept.size() / 2048) + " &&"});
    EXPECT_EQ(cut.exitCode, 2) << cut.err;
    // One line, "FILE: reason", as every file the game cannot use is told.
    EXPECT_EQ(cut.err.rfind("sixfold: kept.state: cannot be written (", 0), 0u) << cut.err;
    EXPECT_EQ(std::count(cut.err.begin(), cut.err.end(), '\n'), 1) << cut.err;
    EXPECT_TRUE(readFile(dir_ / "kept.state") == kept) << "the old state was lost";
    EXPECT_FALSE(fs::exists(dir_ / "kept.state.tmp"));
}

// A run resumed from a state keeps the player's setting.dat: options, bindings and difficulty as
// the player left them, route progress only rising, though the state was saved with others.
TEST_F(BadStateFile, AResumedRunKeepsThePlayersSettingsFile) {
    // Saved in stage 1's second room with no setting.dat: every setting at its default.
    const GameRun first = runGame("--start 1:2 --frames 20 --save-state s.state", "", {.dir = dir_});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.state["routeProgress"], 0);
    fs::remove(dir_ / "setting.dat");
    // The resumed run goes back to the title (F2) and starts a game, which reaches the route's
    // first step (stage 1's gate) and saves setting.dat.
    const std::string script = "0 F2\n2 ATTACK\n4 ATTACK\n";
    for (uint8_t progress : {0, 13}) {
        std::string own(kSettingsFileSize, '\0');
        own[0] = static_cast<char>(progress);
        own[1] = 2;                                                                       // BGM quality HIGH
        own[2] = 1;                                                                       // sound effects on
        own[3] = 60;                                                                      // no frame skip
        own[4] = 1;                                                                       // window at scale 2
        own[5] = 1;                                                                       // HARD
        own[6] = 1;                                                                       // EXPERT unlocked
        own[7] = 0x20, own[11] = 0x10, own[15] = 0x40, own[19] = static_cast<char>(0x80); // pad buttons
        const char keys[] = {'\xCB', '\xCD', '\xC8', '\xD0', 0x1E /* jump on A */, 0x2C, 0x2E, 0x39};
        own.replace(23, 8, keys, 8);
        writeFile(dir_ / "setting.dat", own);

        const GameRun run = runGame("--load-state s.state --frames 300", script, {.dir = dir_});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_EQ(run.state["stageRecord"]["room"], 1) << "the game was meant to start again at the gate";
        std::string expected = own;
        expected[0] = static_cast<char>(progress == 0 ? 1 : 13);
        const std::string file = readFile(dir_ / "setting.dat");
        EXPECT_TRUE(file == expected) << "progress " << int{progress} << ": setting.dat now holds route "
                                      << int{file.at(0)} << ", difficulty " << int{file.at(5)} << ", EXPERT "
                                      << int{file.at(6)} << ", jump key " << int{uint8_t(file.at(27))};
    }
}

// A state file's fields by name, to be changed and sealed again with a checksum that holds: a
// crafted state as a tool could write one.
class CraftedState {
  public:
    explicit CraftedState(const std::string& file) {
        constexpr size_t kHeader = 14 + 4 + 8 + 8; // the mark, the version, the length, the checksum
        ByteReader r(std::string_view(file).substr(kHeader));
        while (r.ok() && !r.atEnd()) {
            const std::string name = r.text(64);
            const auto size = r.number<uint64_t>();
            names_.push_back(name);
            fields_[name] = std::string(r.block(static_cast<size_t>(size)));
        }
    }
    // A plain record of play, changed in place.
    template <typename T> void edit(const char* name, const std::function<void(T&)>& change) {
        auto record = std::make_unique<T>();
        std::string& bytes = fields_.at(name);
        std::memcpy(static_cast<void*>(record.get()), bytes.data(), sizeof(T));
        change(*record);
        std::memcpy(bytes.data(), static_cast<const void*>(record.get()), sizeof(T));
    }
    // Every actor of the table, changed in place.
    void editActors(const std::function<void(ActorRecord&)>& change) {
        std::string& bytes = fields_.at("actors");
        for (size_t at = 0; at < bytes.size(); at += sizeof(ActorRecord)) {
            ActorRecord a;
            std::memcpy(static_cast<void*>(&a), bytes.data() + at, sizeof a);
            change(a);
            std::memcpy(bytes.data() + at, static_cast<const void*>(&a), sizeof a);
        }
    }
    std::string sealed() const {
        ByteWriter body;
        for (const std::string& name : names_) {
            body.text(name);
            body.number(static_cast<uint64_t>(fields_.at(name).size()));
            body.block(fields_.at(name).data(), fields_.at(name).size());
        }
        return sealPlayStateBody(body.bytes());
    }

  private:
    std::vector<std::string> names_;
    std::map<std::string, std::string> fields_;
};

// A crafted state whose checksum holds is refused when it holds what play never does, or else
// plays on without a fault (the sanitizers of the dev build report any). The ascent director's
// cut-rope count indexes its table of ropes; the rest overflow the 32-bit sums kinds, the game
// loop, the score and the drawing make.
TEST_F(BadStateFile, CraftedValuesAreRefusedOrPlaySafely) {
    // Stage 3's ascent, the director in the table, and stage 2's road with its foes.
    const GameRun ascent = runGame("--start 3:3 --frames 30 --save-state ascent.state", "", {.dir = dir_});
    ASSERT_EQ(ascent.exitCode, 0) << ascent.err;
    const GameRun road =
        runGame("--start 2:1 --frames 200 --save-state road.state", "0-199 RIGHT\n", {.dir = dir_});
    ASSERT_EQ(road.exitCode, 0) << road.err;

    // The hunter on the ascent's top walkway, past the place where the first rope is cut.
    auto onTheWalkway = [](double ropesCut) {
        return [ropesCut](CraftedState& s) {
            s.edit<StageRecord>("stageRecord", [](StageRecord& st) {
                st.cameraX = st.prevCameraX = 960;
                st.cameraY = st.prevCameraY = 0;
            });
            s.editActors([ropesCut](ActorRecord& a) {
                if (a.kind == KindPlayer) a.x = 180, a.y = 40;
                if (a.kind == KindAscentDirector) a.vars[ascent::DirRopesCut] = ropesCut;
            });
        };
    };
    auto everyFoeSlot = [](double v) {
        return [v](CraftedState& s) {
            s.editActors([v](ActorRecord& a) {
                if (a.kind != KindPlayer)
                    for (double& slot : a.vars)
                        slot = v;
            });
        };
    };
    struct Case {
        const char* what;
        const char* base;
        std::function<void(CraftedState&)> craft;
        const char* refusal; // null: the state plays
    };
    const Case cases[] = {
        {"a cut-rope count of -1", "ascent.state", onTheWalkway(-1), nullptr},
        {"a cut-rope count of -1e6", "ascent.state", onTheWalkway(-1e6), nullptr},
        {"a cut-rope count of 7", "ascent.state", onTheWalkway(7), nullptr},
        {"foes' slots of 2^31", "road.state", everyFoeSlot(2147483648.0), "holds a value play never reaches"},
        {"foes' slots of -2^31", "road.state", everyFoeSlot(-2147483648.0),
         "holds a value play never reaches"},
        {"foes' slots of 1e9", "road.state", everyFoeSlot(1e9), "holds a value play never reaches"},
        {"an actor's counter at its top", "road.state",
         [](CraftedState& s) { s.editActors([](ActorRecord& a) { a.scratch = INT32_MAX; }); },
         "counters hold values play never reaches"},
        {"a frame counter at its top", "road.state",
         [](CraftedState& s) { s.edit<PlayState>("play", [](PlayState& p) { p.frameCounter = INT32_MAX; }); },
         "frame counter"},
        {"a negative frame counter", "road.state",
         [](CraftedState& s) { s.edit<PlayState>("play", [](PlayState& p) { p.frameCounter = -5; }); },
         "frame counter"},
        {"a score at its top", "road.state",
         [](CraftedState& s) {
             s.edit<PlayerStatus>("status", [](PlayerStatus& p) { p.score = INT32_MAX; });
         },
         "score"},
        {"a shake at its top", "road.state",
         [](CraftedState& s) {
             s.edit<StageRecord>("stageRecord", [](StageRecord& st) { st.shakeOffset = INT32_MAX; });
         },
         "shake"},
        {"a stage flag of NaN", "road.state",
         [](CraftedState& s) {
             s.edit<StageRecord>("stageRecord", [](StageRecord& st) { st.stageFlagTable[3] = std::nan(""); });
         },
         "stage flag"},
        {"a stage flag of infinity", "road.state",
         [](CraftedState& s) {
             s.edit<StageRecord>("stageRecord", [](StageRecord& st) {
                 st.stageFlagTable[0] = -std::numeric_limits<double>::infinity();
             });
         },
         "stage flag"},
    };
    for (const Case& c : cases) {
        CraftedState state(readFile(dir_ / c.base));
        c.craft(state);
        writeFile(dir_ / "crafted.state", state.sealed());
        const GameRun run = runGame("--load-state crafted.state --frames 60", "", {.dir = dir_});
        if (c.refusal != nullptr) {
            EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.err;
            EXPECT_NE(run.err.find(std::string("crafted.state: ")), std::string::npos)
                << c.what << ": " << run.err;
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << c.what << ": " << run.err;
        } else {
            EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
            EXPECT_EQ(run.err, "") << c.what;
        }
    }
}

TEST(StateFlags, LoadStateTakesNoStartOrDifficulty) {
    for (const char* extra : {"--start 1:1", "--difficulty 1"}) {
        const GameRun run = runGame(std::string("--load-state x.state ") + extra);
        EXPECT_EQ(run.exitCode, 2) << extra;
        EXPECT_NE(run.err.find("--load-state"), std::string::npos) << run.err;
    }
}

// An empty file name is a bad flag, told in one line before anything starts: taken as no flag, a
// long run would end without the state it was run for.
TEST(StateFlags, AnEmptyStateFileNameIsABadFlag) {
    for (const char* flags : {"--start 1:1 --frames 5 --save-state ''", "--frames 5 --load-state ''"}) {
        const GameRun run = runGame(flags);
        EXPECT_EQ(run.exitCode, 2) << flags;
        EXPECT_NE(run.err.find("wants a file name"), std::string::npos) << flags << ": " << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << flags << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << flags << ": " << run.err;
        EXPECT_TRUE(run.state.is_null()) << flags << ": play started";
    }
}

// --difficulty is this run's: the route step the run reaches saves setting.dat with the player's
// difficulty, and EXPERT stays locked.
TEST(StateFlags, DifficultyIsThisRunsOnly) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data: build the demo_data target";
    const fs::path dir = fs::temp_directory_path() / ("sixfold-difficulty-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const GameRun run = runGame("--start 1:1 --difficulty 2 --frames 5", "", {.dir = dir});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.state["difficulty"], 2);
    const std::string file = readFile(dir / "setting.dat");
    fs::remove_all(dir);
    ASSERT_EQ(file.size(), size_t{kSettingsFileSize}) << "the gate is the route's first step";
    EXPECT_EQ(file[0], 1);
    EXPECT_EQ(file[5], 0) << "NORMAL, as the player left it";
    EXPECT_EQ(file[6], 0) << "EXPERT still locked";
}

} // namespace
