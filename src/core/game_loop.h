// Start-up, the outer title/play loop and the in-game frame loop.
#pragma once

#include <cstdint>

// Everything start-up does before the outer loop (settings, screen, platform start, music,
// shared assets, the player). Returns false when the platform could not start.
bool startUpGame();
// The outer loop: title and play alternate until one of them reports an end. Returns the exit code.
int runOuterLoop();
// Shutdown of the platform and the music.
void shutDownGame();
// startUpGame, runOuterLoop, shutDownGame.
int startUp();

int32_t runGameLoop();

// One pass of the in-game loop, for tests: returns false when the loop would end, with the loop's
// result in *result.
struct GameLoopLocals {
    int cursor = 0;           // game-over menu: 0 CONTINUE, 1 END
    int32_t songPosition = 0;  // kept when pausing
    int64_t frameMark = 0;     // microseconds of the previous frame's mark
    int32_t result = 0;
};
bool runGameLoopPass(GameLoopLocals& locals, int32_t* result);

[[noreturn]] void exitProgram();
