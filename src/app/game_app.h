// The game as a program: the kinds and scenes wired into the core, start-up, the outer loop that
// alternates the title and play, and shutdown.
#pragma once

#include <cstdint>

// Fills the core's dispatch table with every kind and its scene hooks with the front end's
// route map and credits. Called once before anything runs.
void installGame();

// Everything start-up does before the outer loop (settings, screen, platform start, music,
// shared assets, the player). Returns false when the platform could not start.
bool startUpGame();
// Play straight from a room, skipping the title: the new-game reset, the room loaded, the camera
// and the player at its restart point, its song started.
void startPlayAt(uint8_t stage, uint8_t room);
struct GameLoopLocals;
// The outer loop: title and play alternate until one of them reports an end, entering play first
// when inPlay is set (a room is loaded and its song started), with the play loop's state of a saved
// state when resume is given. Returns the exit code.
int runOuterLoopFrom(bool inPlay, const GameLoopLocals* resume = nullptr);
// Shutdown of the platform and the music.
void shutDownGame();
