// Every recorded run that does not begin at the title (a stage whose run does not join the stage
// before yet), walked once as the game plays it: its stretches joined and played in one process
// from the first one's start, each ending at its checkpoint, at a pass of play, with no message box
// shown and no faulty cell drawn, and the looks into its rooms seeing what they expect. A stretch
// that misses is named with the command that records it again; the run goes on from where it
// ended, so one walk names every stretch a change has broken. The run from the title is walked the
// same way by the whole-game test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chain_walk.h"
#include "run_looks.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRuns = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data";

std::vector<StretchChain> chainsNotFromTheTitle() {
    std::vector<StretchChain> chains = recordedChains();
    const StretchChain* fromTitle = recordedChainFromTheTitle();
    std::erase_if(chains, [&](const StretchChain& c) { return fromTitle && c.name == fromTitle->name; });
    return chains;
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
    expectEveryStretchHolds(walkChain(GetParam(), dir));
}

// Once every stage's run joins the run from the title, no chain is left here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StretchChains);
INSTANTIATE_TEST_SUITE_P(RecordedRuns, StretchChains, ::testing::ValuesIn(chainsNotFromTheTitle()),
                         [](const ::testing::TestParamInfo<StretchChain>& chain) {
                             return chain.param.name;
                         });

// Each look names a stretch of its stage's recorded run, so none is left behind unmade when a
// stretch is renamed or recorded anew under another name.
TEST(RecordedRunLooks, EachLookNamesAStretchOfItsStage) {
    for (const StretchLook& look : stretchLooks()) {
        const fs::path file = kRuns / ("stage" + std::to_string(look.stage)) / look.stretch;
        EXPECT_TRUE(fs::exists(file)) << file << ": a stretch looked into is no longer in the folder";
    }
}

// Each room look names a room of the demo data, so none waits for a room that is gone.
TEST(RecordedRunLooks, EachRoomLookNamesADemoRoom) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    for (const RoomLook& look : roomLooks())
        EXPECT_TRUE(demoHas("data/stage" + std::to_string(look.stage) + "/data" + std::to_string(look.room)))
            << look.stage << ":" << look.room << ": " << look.what;
}

} // namespace
