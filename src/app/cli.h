// The game binary's command line, its scripted input and the state dump it writes at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CommandLine {
    std::string dataDir; // empty: the demo data built with the project
    bool headless = false;
    bool start = false; // --start S:R given
    uint8_t startStage = 1, startRoom = 1;
    uint64_t frames = 0; // 0: no limit
    std::string inputFile;
    std::optional<uint32_t> seed;
    std::optional<uint8_t> difficulty;
    std::string dumpStateFile;
    std::string dumpFrameFile;
    bool help = false; // --help: print the flags and exit
};

// What --help prints: every flag with its meaning.
extern const char* const kCommandLineHelp;

// Parses argv; on a bad or unknown flag returns false with a message in *error. --help (or -h)
// stops the parse there.
bool parseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error);

// Why DIR cannot be the game folder, in one line ("DIR: no data folder here"); empty when it holds
// a data folder (in any letter case, as the game's paths are resolved).
std::string gameFolderProblem(const std::string& dir);

// The inputs a script line can hold. The player's inputs stand for the keys bound to them when
// the poll is made, so rebinding in the option menu is honoured.
enum ScriptInput : uint8_t {
    ScriptLeft,
    ScriptRight,
    ScriptUp,
    ScriptDown,
    ScriptJump,
    ScriptAttack,
    ScriptSub,
    ScriptPause,
    ScriptEscape,
    ScriptF2,
    ScriptInputCount,
};

struct ScriptRange {
    uint64_t first, last; // polls, 0-based, inclusive
    uint16_t inputs;      // one bit per ScriptInput
};

// Parses a script ("A[-B] NAME[+NAME...]" per line, '#' starts a comment). A malformed line gives
// nullopt and "<fileName>:<line>: <reason>" in *error.
std::optional<std::vector<ScriptRange>> parseInputScript(const std::string& text, const std::string& fileName,
                                                         std::string* error);
// The key code an input stands for right now.
uint8_t scriptInputKey(ScriptInput in);
// Fills the key states held at one poll.
void applyInputScript(const std::vector<ScriptRange>& ranges, uint64_t poll, uint8_t keys[256]);

// The game state as JSON: settings, player status, flow, the stage record, every actor, and the
// message boxes, songs and sound effects of the run.
nlohmann::json dumpState();

// Runs the game binary. Returns the process exit code.
int runGameBinary(int argc, const char* const* argv, const char* defaultDataDir);
