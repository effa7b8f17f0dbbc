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
    std::string before; // the state the stretch before ended in
    for (const fs::path& file : GetParam().files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const std::optional<Stretch> s = readStretch(file, &error);
        ASSERT_TRUE(s) << error;
        ASSERT_TRUE(s->checkpoint) << file.string() << ": no checkpoint; record it with the route finder";
        ASSERT_TRUE(!s->start.empty() || !before.empty())
            << file.string() << ": nothing before it to go on from";

        const std::string after = (dir / (file.stem().string() + ".state")).string();
        std::string args;
        for (const std::string& a : stretchArguments(*s, before, after))
            args += quoted(a) + " ";
        const GameRun run = runGame(args, "", {.dir = dir, .timeoutSeconds = 280});
        ASSERT_EQ(run.exitCode, 0) << file.string() << ": the run failed: " << run.err;

        EXPECT_TRUE(run.state["messageBoxes"].empty())
            << file.string() << ": " << run.state["messageBoxes"].dump();
        std::string why;
        EXPECT_TRUE(meetsCheckpoint(*s->checkpoint, run.state, &why))
            << file.string() << " ends at " << why << "; record it again with: " << s->record;
        ASSERT_TRUE(fs::exists(after)) << file.string() << ": no state saved at its end: " << run.err;
        before = after;
    }
}

INSTANTIATE_TEST_SUITE_P(RecordedRuns, StretchChains, ::testing::ValuesIn(stretchChains(kRuns)),
                         [](const ::testing::TestParamInfo<StretchChain>& chain) {
                             return chain.param.name;
                         });

} // namespace
