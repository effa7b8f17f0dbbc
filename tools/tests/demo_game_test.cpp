// The game started headless on the demo data: every stage 1 room, the plain rooms of stages 2
// and 7, and the title load without a complaint about a missing file.
#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"

namespace {

// A missing or damaged file shows as an "ERROR" message box or a "cannot load" line.
bool complains(const std::string& out) {
    return out.find("ERROR") != std::string::npos || out.find("cannot") != std::string::npos;
}

// What the run printed, for the message of a failure.
std::string printed(const GameRun& run) {
    return run.out + run.err;
}

} // namespace

TEST(DemoGame, EveryRoomLoadsWithoutAnErrorMessage) {
    for (const char* start :
         {"1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7", "1:8", "2:1", "2:2", "2:3", "2:4", "7:1"}) {
        const GameRun run = runGame(std::string("--start ") + start + " --frames 30");
        EXPECT_EQ(run.exitCode, 0) << start << "\n" << printed(run);
        EXPECT_FALSE(complains(printed(run))) << start << "\n" << printed(run);
        EXPECT_TRUE(run.state["messageBoxes"].empty()) << start << "\n" << run.state["messageBoxes"];
    }
}

TEST(DemoGame, TitleLoadsWithoutAnErrorMessage) {
    const GameRun run = runGame("--frames 120");
    EXPECT_EQ(run.exitCode, 0) << printed(run);
    EXPECT_FALSE(complains(printed(run))) << printed(run);
    EXPECT_TRUE(run.state["messageBoxes"].empty()) << run.state["messageBoxes"];
}
