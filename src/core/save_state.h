// A saved state of play: everything a run in play needs to go on exactly where it stopped, for the
// tests and the route finder (not a player's save). The play loop's own state at the start of a
// pass, every global play keeps, the actor table and the platform's state (clock, random numbers,
// song, sounds, pictures and the back buffer) go into one versioned file.
//
// The globals are listed by name in save_state.cpp, one line each: any new global state play
// keeps must be added there, or resuming from a saved state will not be exact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct GameLoopLocals;

// The format's version: a state file of any other version is refused.
inline constexpr uint32_t kStateFormatVersion = 1;

// The state of play now, with the play loop's own state, as the bytes of a state file.
std::string savePlayState(const GameLoopLocals& loop);
// A state file's header (its mark, the version, the body's length and checksum) put before a body
// of fields: for tools that build states of their own, and the fuzzer.
std::string sealPlayStateBody(std::string_view body);
// Reads a state file's bytes without changing anything: false, with the reason ("truncated",
// "damaged", "format version 3, this game reads 1", ...), when it cannot be resumed.
bool checkPlayState(std::string_view bytes, std::string* reason);
// Puts a state file in force over a game that has started up, and gives the play loop's state to
// resume with. False, with the reason, when the bytes cannot be resumed (a picture or song of the
// state missing from the data folder); nothing is promised of the game's state then.
bool loadPlayState(std::string_view bytes, GameLoopLocals* loop, std::string* reason);
