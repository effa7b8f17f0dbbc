// The game started headless on the demo data: every stage 1 room, the plain rooms of stages 2
// and 7, and the title load without a complaint about a missing file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct GameRun {
    int status;
    std::string output;
};

GameRun runGame(const std::string& args) {
    const std::string cmd = std::string(SIXFOLD_BINARY) + " --headless --data " + SIXFOLD_DEMO_DIR + " " + args + " 2>&1";
    GameRun run{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) run.output += buf.data();
    run.status = pclose(p);
    return run;
}

// A missing or damaged file shows as an "ERROR" message box or a "cannot load" line.
bool complains(const std::string& out) {
    return out.find("ERROR") != std::string::npos || out.find("cannot") != std::string::npos;
}

}  // namespace

TEST(DemoGame, EveryRoomLoadsWithoutAnErrorMessage) {
    for (const char* start : {"1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7", "1:8", "2:1", "2:2", "2:3", "2:4", "7:1"}) {
        GameRun run = runGame(std::string("--start ") + start + " --frames 30");
        EXPECT_EQ(run.status, 0) << start << "\n" << run.output;
        EXPECT_FALSE(complains(run.output)) << start << "\n" << run.output;
    }
}

TEST(DemoGame, TitleLoadsWithoutAnErrorMessage) {
    GameRun run = runGame("--frames 120");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(complains(run.output)) << run.output;
}
