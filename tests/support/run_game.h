// The game binary run headless from a test: one call that writes the scripted input, runs the
// binary in a folder of its own and hands back its exit code, what it printed and its state dump.
//
//     const GameRun run = runGame("--start 1:1 --frames 120", "0-99 RIGHT\n100 JUMP\n");
//     ASSERT_EQ(run.exitCode, 0) << run.err;
//     EXPECT_EQ(run.state["stageRecord"]["room"], 1);
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

struct GameRun {
    int exitCode = -1;    // -1: killed, timed out or not started
    nlohmann::json state; // the --dump-state document; null when none was written
    std::string out, err; // what the binary printed
};

struct GameRunOptions {
    // The working folder (where setting.dat is read and written, and files named in the arguments
    // lie). Empty: a fresh temporary folder, removed after the run.
    std::filesystem::path dir{};
    // The game folder for --data; empty: the demo data built with the project.
    std::string dataDir{};
    // Environment settings put before the command ("SDL_VIDEODRIVER=none", "env -u DISPLAY").
    std::string env{};
    int timeoutSeconds = 120;
    bool headless = true;
};

// Runs `sixfold [--headless] --data DIR --dump-state state.json [--input input.txt] ARGS` in the
// working folder; a non-empty script is written there as input.txt. ARGS come last, so they may
// add any flag (or a bad one).
GameRun runGame(const std::string& args, const std::string& script = "", const GameRunOptions& options = {});

// Whether the demo data has the given game file ("data/stage1/data8"), for tests that skip
// without it.
bool demoHas(const std::string& relative);
