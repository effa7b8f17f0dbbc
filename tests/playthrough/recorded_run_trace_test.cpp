// A walk of the recorded run names where play parts from a stretch's trace: with one stretch's
// input altered (as a change to the game would alter its play), the miss names that stretch, the
// first traced poll where play differs and the fields that differ there, and says that the game's
// behaviour changed before it says how to record the stretch again; the stretch after it says it
// started from a different state, not that its own play changed; a stretch that still ends at its
// checkpoint but parts from its trace (here its trace altered) fails too, with --retrace --accept as
// the way to take a meant change in. A change to a foe the player never meets is named by the
// actor that differs first and its room; and a stretch that ends with other hit points than its
// checkpoint holds misses it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chain_walk.h"
#include "core/actor.h"
#include "core/kind_table.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStage1 = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data" / "stage1";

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Stage 1's first stretches copied into a folder of the test's own, gone when the test ends.
struct CopiedRun {
    fs::path dir;
    explicit CopiedRun(const std::vector<std::string>& stems)
        : dir(fs::temp_directory_path() / ("sixfold_trace_miss_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "stage1");
        for (const std::string& stem : stems) {
            fs::copy_file(kStage1 / (stem + ".txt"), dir / "stage1" / (stem + ".txt"));
            fs::copy_file(kStage1 / (stem + ".trace"), dir / "stage1" / (stem + ".trace"));
            chain.files.push_back(dir / "stage1" / (stem + ".txt"));
        }
    }
    ~CopiedRun() { fs::remove_all(dir); }
    fs::path file(const std::string& name) const { return dir / "stage1" / name; }
    StretchChain chain{"copied", {}};
};

// The failures the checks of a walk report, in order, without failing the test.
std::vector<std::string> failuresOf(const ChainWalk& walk) {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        expectEveryStretchHolds(walk);
    }
    std::vector<std::string> told;
    for (int i = 0; i < failures.size(); ++i) {
        std::string message = failures.GetTestPartResult(i).message();
        // What ADD_FAILURE says is put after its own first line.
        if (message.rfind("Failed\n", 0) == 0) message.erase(0, 7);
        told.push_back(message);
    }
    return told;
}

TEST(RecordedRunTrace, AStretchWhoseInputIsAlteredIsNamedAtTheFirstPollItPartsFromItsTrace) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const CopiedRun run({"01_gate", "02_shutters", "03_below"});
    const fs::path dir = run.dir;
    // In the hall of shutters the hunter turns back for the 40 polls from 400 where he walked on.
    const fs::path shutters = dir / "stage1" / "02_shutters.txt";
    std::string text = readAll(shutters);
    const size_t line = text.find("\n400-439 RIGHT\n");
    ASSERT_NE(line, std::string::npos) << "the stretch's script has changed: pick another line to alter";
    text.replace(line, 14, "\n400-439 LEFT\n");
    std::ofstream(shutters) << text;
    // And the gate's trace has a score at poll 1200 that play never gives: as a change no checkpoint
    // sees (the gate still ends at its own) would show.
    const fs::path gateTrace = dir / "stage1" / "01_gate.trace";
    std::string trace = readAll(gateTrace);
    const size_t sample = trace.find("\n1200 room ");
    ASSERT_NE(sample, std::string::npos);
    const size_t score = trace.find(" score ", sample);
    trace.replace(score, trace.find(" |", score) - score, " score 99990");
    std::ofstream(gateTrace) << trace;

    const std::vector<std::string> told = failuresOf(walkChain(run.chain, dir));
    ASSERT_EQ(told.size(), 3u) << "the gate's miss, the hall's and the cellar's: "
                               << testing::PrintToString(told);

    // The gate plays on to its checkpoint: the score at 1200 alone differs, and the way to take a
    // meant change in is to write its trace again.
    EXPECT_NE(
        told[0].find("stage1/01_gate.txt: the game's behaviour changed by poll 1200 of the stretch (stage 1, "
                     "room 1; poll 1200 of the run; at poll 1140 play still kept to the recording): score "
                     "recorded 99990, played "),
        std::string::npos)
        << told[0];
    EXPECT_NE(
        told[0].find("still ends at its checkpoint; if the change was meant, record over its trace with: "
                     "build/release/tools/route/sixfold_route --retrace " +
                     (dir / "stage1" / "01_gate.txt").string() + " --accept"),
        std::string::npos)
        << told[0];

    // The first miss is the trace's: at poll 420, the first sampled after the turn, the hunter
    // stands elsewhere than recorded; at 360 he was still where the recording had him.
    const std::string& first = told[1];
    SCOPED_TRACE(first);
    EXPECT_NE(
        first.find("stage1/02_shutters.txt: the game's behaviour changed by poll 420 of the stretch (stage "
                   "1, room 2; poll "),
        std::string::npos);
    EXPECT_NE(first.find("at poll 360 play still kept to the recording"), std::string::npos);
    EXPECT_NE(first.find("x recorded "), std::string::npos);
    const size_t changed = first.find("behaviour changed"), again = first.find("if the change was meant");
    ASSERT_NE(again, std::string::npos);
    EXPECT_LT(changed, again) << "how to record again is said before what changed";
    // The turn costs the stretch its checkpoint, so the remedy is to find it again.
    EXPECT_NE(first.find("record it again with: build/release/tools/route/sixfold_route "
                         "tests/playthrough/data/stage1/02_shutters.txt"),
              std::string::npos);

    // The stretch after it starts elsewhere than recorded: the knock-on is told as such, first.
    EXPECT_EQ(
        told[2].rfind("stage1/03_below.txt: started from a different state: an earlier stretch changed (at "
                      "its first poll, poll ",
                      0),
        0u)
        << told[2];
    EXPECT_EQ(told[2].find("behaviour changed"), std::string::npos) << told[2];
}

// The arm of the kind changed below, as the registry has it.
ActorStep gRealUpdate = nullptr;

// A foe the hunter never meets, changed as a change to its kind would change it: the leapers of
// the gate, once up, fly a pixel further every pass. The walk fails at the first sample where one
// stands elsewhere, in the gate's room, naming that actor by its kind's registered name, with
// nothing of the hunter's own differing there; the stretch still ends at its checkpoint.
TEST(RecordedRunTrace, AChangeToAFoeThatNeverTouchesThePlayerIsNamedByTheActorAndItsRoom) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const CopiedRun run({"01_gate"});
    const std::vector<std::string> told = failuresOf(walkChain(run.chain, run.dir, [] {
        gRealUpdate = kindTable[KindLeaper].update;
        kindTable[KindLeaper].update = [](ActorRecord* a) {
            gRealUpdate(a);
            a->x = static_cast<int16_t>(a->x + 1);
        };
    }));
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    const std::string& miss = told[0];
    const std::string changed = "stage1/01_gate.txt: the game's behaviour changed by poll ";
    ASSERT_EQ(miss.rfind(changed, 0), 0u) << miss;
    const size_t room = miss.find(" of the stretch (stage 1, room 1; poll ");
    EXPECT_NE(room, std::string::npos) << miss;
    const size_t what = miss.find("): actor ");
    ASSERT_NE(what, std::string::npos) << miss;
    const std::string differs = miss.substr(what + 3, miss.find(". ", what) - what - 3);
    EXPECT_NE(differs.find(" (kind 45, Leaper) recorded at "), std::string::npos) << miss;
    EXPECT_EQ(differs.find("; "), std::string::npos) << "the hunter differs too: " << miss;
    EXPECT_NE(miss.find("The stretch still ends at its checkpoint"), std::string::npos) << miss;
}

// The checkpoint holds the hit points the stretch ends with: the gate, whose hunter ends it with
// 12, given a checkpoint of 7, misses it, though its place and its trace are as recorded.
TEST(RecordedRunTrace, AStretchThatEndsWithOtherHitPointsThanItsCheckpointHoldsMissesIt) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const CopiedRun run({"01_gate"});
    std::string text = readAll(run.file("01_gate.txt"));
    const size_t hp = text.find(" hp 12\n", text.find("# checkpoint: "));
    ASSERT_NE(hp, std::string::npos) << "the gate no longer ends with 12 hit points";
    text.replace(hp, 6, " hp 7");
    std::ofstream(run.file("01_gate.txt")) << text;

    const std::vector<std::string> told = failuresOf(walkChain(run.chain, run.dir));
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_NE(told[0].find("stage1/01_gate.txt ends at stage 1 room 2 x 16 y 160 lives 3 hp 12, where the "
                           "checkpoint is stage 1 room 2 x -8..40 y 136..184 lives 3 hp 7"),
              std::string::npos)
        << told[0];
    EXPECT_NE(told[0].find("not with its hit points"), std::string::npos) << told[0];
}

} // namespace
