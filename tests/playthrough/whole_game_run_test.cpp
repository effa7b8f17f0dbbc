// The recorded run from the title's GAME START, its stretches joined into one --input script and
// played in one process as anyone watching it in a window plays it: it ends where the chain's last
// stretch ends, the chain from the title reaches at least as far as the stages' runs join today, and
// on the way each stretch ends at its checkpoint, at a pass of play, with no message box shown and no
// faulty cell drawn, and the looks into its rooms see what they expect (a stretch that misses is
// named with the command that records it again).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chain_walk.h"
#include "core/state.h"
#include "stretch.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

// The stage the run from the title reaches: every stage's run joins it, through the ending (stage
// 7) and the credits back to the title.
constexpr int kRunFromTheTitleReaches = 7;

// The chain from the title, or none (the test then says so).
std::vector<StretchChain> chainsFromTheTitle() {
    const StretchChain* chain = recordedChainFromTheTitle();
    return {chain ? *chain : StretchChain{"none", {}}};
}

class WholeGameRun : public ::testing::TestWithParam<StretchChain> {};

TEST_P(WholeGameRun, TheJoinedRunPlaysInOneProcessFromTheTitleToWhereItsChainEnds) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const StretchChain& chain = GetParam();
    ASSERT_FALSE(chain.files.empty()) << "no recorded run begins at the title";
    std::string error;
    std::optional<Stretch> whole = joinStretches(chain.files, &error);
    ASSERT_TRUE(whole) << error;
    const std::string last =
        chain.files.back().parent_path().filename().string() + "/" + chain.files.back().filename().string();
    RecordProperty("reaches", last + ": " + formatCheckpoint(*whole->checkpoint));
    EXPECT_GE(whole->checkpoint->stage, kRunFromTheTitleReaches)
        << "the run from the title joins no further than " << last;

    const fs::path dir = fs::temp_directory_path() / ("sixfold_whole_game_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() { fs::remove_all(dir); }
    } cleanup{dir};
    // The last stretch's checkpoint is the whole run's.
    const ChainWalk walk = walkChain(chain, dir);
    expectEveryStretchHolds(walk);
    // Once the run reaches the credits, it ends where the game goes back to the title after them.
    if (whole->goal == "credits" && !walk.stretches.empty()) {
        const auto end = walk.states.find(walk.stretches.back().end);
        ASSERT_NE(end, walk.states.end()) << "no state at the run's end";
        EXPECT_EQ(end->second["gameFlowRequest"], GameFlowTitle)
            << "after the credits the game is not back at the title";
    }
}

INSTANTIATE_TEST_SUITE_P(RecordedRuns, WholeGameRun, ::testing::ValuesIn(chainsFromTheTitle()),
                         [](const ::testing::TestParamInfo<StretchChain>& chain) {
                             return chain.param.name;
                         });

} // namespace
