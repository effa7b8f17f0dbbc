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
    std::string saveStateFile; // at exit, the state of play to resume from
    std::string loadStateFile; // play goes on from this saved state
    bool help = false;         // --help: print the flags and exit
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
// A script as text that parseInputScript reads back the same: one line per range.
std::string formatInputScript(const std::vector<ScriptRange>& ranges);
// The part of a script from a poll on, with its polls counted from there (a run resumed from a
// state saved at that poll plays it).
std::vector<ScriptRange> inputScriptFrom(const std::vector<ScriptRange>& ranges, uint64_t poll);
// The key code an input stands for right now.
uint8_t scriptInputKey(ScriptInput in);
// Fills the key states held at one poll.
void applyInputScript(const std::vector<ScriptRange>& ranges, uint64_t poll, uint8_t keys[256]);
// A script played poll by poll, as the game makes its polls (in rising order): only the ranges
// begun and not yet over are looked at, so each poll of a long script (a whole game's run) costs
// what is held then, not every line. A poll asked out of order looks at every range.
class InputScriptCursor {
  public:
    explicit InputScriptCursor(std::vector<ScriptRange> ranges);
    // Fills the key states held at the poll, as applyInputScript does.
    void apply(uint64_t poll, uint8_t keys[256]);

  private:
    std::vector<ScriptRange> ranges_; // by first poll
    size_t next_ = 0;                 // the first range not begun at the last poll asked
    std::vector<ScriptRange> begun_;  // begun by then, and not over before it
    uint64_t lastPoll_ = 0;
};

// The game state as JSON: settings, player status, flow, the stage record, every actor, and the
// message boxes, songs and sound effects of the run.
nlohmann::json dumpState();

// Runs the game binary. Returns the process exit code.
int runGameBinary(int argc, const char* const* argv, const char* defaultDataDir);
