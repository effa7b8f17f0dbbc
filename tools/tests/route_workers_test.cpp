// The route finder's workers: candidates shared among several workers, each sent only the places its
// share starts from, come out exactly as when one worker plays them all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Three steps from stage 1's first room, two places kept and three moves from each, every candidate
// traced: with four workers the second step's six candidates split 1, 2, 1 and 2, so a share starts
// at the second place, whose candidates must still go on from that place.
TEST(RouteWorkers, CandidatesSharedAmongWorkersComeOutAsFromOne) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const fs::path dir =
        fs::temp_directory_path() / ("sixfold_route_workers_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto trace = [&](int jobs) {
        const fs::path err = dir / ("jobs" + std::to_string(jobs) + ".txt");
        const std::string finder =
            std::string(SIXFOLD_ROUTE) + " --jobs " + std::to_string(jobs) +
            " --beam 2 --segment 80 --max-frames 240 --trace --start 1:1 --goal 'room 1:2'"
            " --moves MNJ --out '" +
            (dir / "out.txt").string() + "' 2> '" + err.string() + "'";
        EXPECT_NE(std::system(finder.c_str()), 0); // not there in three steps
        return readText(err);
    };
    const std::string one = trace(1);
    EXPECT_NE(one.find("    2  .."), std::string::npos) << one; // the third step was played
    EXPECT_EQ(trace(4), one);
    fs::remove_all(dir);
}

} // namespace
