// A walk of the recorded run names where play parts from a stretch's trace: with one stretch's
// input altered (as a change to the game would alter its play), the miss names that stretch, the
// first traced poll where play differs and the fields that differ there, and says that the game's
// behaviour changed before it says how to record the stretch again; a stretch that still ends at its
// checkpoint but parts from its trace (here its trace altered) fails too, with --retrace as the way
// to take a meant change in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chain_walk.h"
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

TEST(RecordedRunTrace, AStretchWhoseInputIsAlteredIsNamedAtTheFirstPollItPartsFromItsTrace) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const fs::path dir = fs::temp_directory_path() / ("sixfold_trace_miss_" + std::to_string(::getpid()));
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{dir};
    fs::create_directories(dir / "stage1");
    for (const char* name : {"01_gate.txt", "01_gate.trace", "02_shutters.txt", "02_shutters.trace"})
        fs::copy_file(kStage1 / name, dir / "stage1" / name);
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
    trace.replace(score, trace.find('\n', score) - score, " score 99990");
    std::ofstream(gateTrace) << trace;

    const StretchChain chain{"altered", {dir / "stage1" / "01_gate.txt", shutters}};
    const ChainWalk walk = walkChain(chain, dir);
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        expectEveryStretchHolds(walk);
    }
    std::vector<std::string> told;
    for (int i = 0; i < failures.size(); ++i)
        told.push_back(failures.GetTestPartResult(i).message());
    ASSERT_EQ(told.size(), 2u) << "the gate's miss and the hall's: " << testing::PrintToString(told);

    // The gate plays on to its checkpoint: the score at 1200 alone differs, and the way to take a
    // meant change in is to write its trace again.
    EXPECT_NE(
        told[0].find("stage1/01_gate.txt: the game's behaviour changed by poll 1200 of the stretch (stage 1, "
                     "room 1; poll 1200 of the run; at poll 1140 play still kept to the recording): score "
                     "recorded 99990, played "),
        std::string::npos)
        << told[0];
    EXPECT_NE(
        told[0].find("still ends at its checkpoint; if the change was meant, write its trace again with: "
                     "build/release/tools/route/sixfold_route --retrace " +
                     (dir / "stage1" / "01_gate.txt").string()),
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
}

} // namespace
