// Every stage's recorded run, played as the game binary plays it: the stretches of each folder under
// tests/playthrough/data/ one after the other, each from the state the one before saved, each
// ending at its checkpoint with no error shown. A stretch that misses is named with the command that records
// it again; the chain goes on from where it ended, so one run names every stretch a change has broken.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "stretch.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRuns = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data";

std::string quoted(const std::string& arg) {
    return "'" + arg + "'";
}

class StretchChains : public ::testing::TestWithParam<StretchChain> {};

TEST_P(StretchChains, EachStretchEndsAtItsCheckpoint) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const fs::path dir =
        fs::temp_directory_path() / ("sixfold_chain_" + GetParam().name + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{dir};
    const std::string stopped = forEachStretch(GetParam(), dir, [&](const Stretch& s, const auto& arguments) {
        SCOPED_TRACE(s.file.filename().string());
        const std::string file = s.file.string();
        if (!s.checkpoint) {
            ADD_FAILURE() << file << ": no checkpoint; record it with the route finder";
            return false;
        }
        std::string args;
        for (const std::string& a : arguments)
            args += quoted(a) + " ";
        const GameRun run = runGame(args, "", {.dir = dir, .timeoutSeconds = 280});
        if (run.exitCode != 0) {
            ADD_FAILURE() << file << ": the run failed: " << run.err;
            return false;
        }
        EXPECT_TRUE(run.state["messageBoxes"].empty()) << file << ": " << run.state["messageBoxes"].dump();
        std::string why;
        EXPECT_TRUE(meetsCheckpoint(*s.checkpoint, run.state, &why))
            << file << " ends at " << why << "; record it again with: " << s.record;
        return true;
    });
    EXPECT_EQ(stopped, "");
}

INSTANTIATE_TEST_SUITE_P(RecordedRuns, StretchChains, ::testing::ValuesIn(stretchChains(kRuns)),
                         [](const ::testing::TestParamInfo<StretchChain>& chain) {
                             return chain.param.name;
                         });

} // namespace
