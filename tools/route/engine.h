// The game run in this process, headless, from saved states: the route finder's way to play a few
// moves from any point without replaying the stage from its start. Its runs are the game binary's
// runs: the same start-up, the same play loop, the same saved states (a state saved here resumes
// in the binary with --load-state, exactly).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"

// Starts the game headless on a data folder (installGame and start-up); once per process.
bool engineStartUp(const std::string& dataDir);

// The state of a new game begun at a room (as --start S:R with the seed and difficulty given),
// before its first poll.
std::string engineStateAtRoom(uint8_t stage, uint8_t room, uint32_t seed, uint8_t difficulty);
// The state after playing a script from the title for some polls (as the binary without --start);
// nullopt when the run is not in play by then.
std::optional<std::string> engineStateFromTitle(const std::vector<ScriptRange>& script, uint64_t polls,
                                                uint32_t seed, uint8_t difficulty);

// Looked at once at the start of every poll (poll counted from the run's start), before anything of
// that pass happens; inPlay tells a pass of play from the polls of a scene or menu. Returning
// true ends the run there.
using EngineWatch = std::function<bool(uint64_t poll, bool inPlay)>;

struct EngineRun {
    uint64_t polls = 0;               // polls made
    bool stopped = false;             // the watch ended it
    std::optional<std::string> state; // the state it ended in, when that is at the start of a pass of play
};

// Puts the game in a saved state without playing a poll of it; false when it would not load.
bool engineLoad(const std::string& state);

// Plays a script from a saved state for at most the given polls.
EngineRun enginePlay(const std::string& state, const std::vector<ScriptRange>& script, uint64_t polls,
                     const EngineWatch& watch = nullptr);
