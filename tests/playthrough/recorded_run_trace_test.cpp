// A walk of the recorded run names where play parts from a stretch's trace: with one stretch's
// input altered (as a change to the game would alter its play), the miss names that stretch, the
// first traced poll where play differs and the fields that differ there, and says that the game's
// behaviour changed before it says how to record the stretch again; the stretch before it, played
// as recorded, raises nothing.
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
    ASSERT_FALSE(told.empty()) << "the altered stretch was not caught";
    for (const std::string& t : told)
        EXPECT_EQ(t.find("01_gate.txt"), std::string::npos)
            << "the stretch played as recorded was named: " << t;

    // The first miss is the trace's: at poll 420, the first sampled after the turn, the hunter
    // stands elsewhere than recorded; at 360 he was still where the recording had him.
    const std::string& first = told.front();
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
