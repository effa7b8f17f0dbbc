// Start-up, the outer title/play loop and the in-game frame loop.
#pragma once

#include <cstdint>

// Everything start-up does before the outer loop (settings, screen, platform start, music,
// shared assets, the player). Returns false when the platform could not start.
bool startUpGame();
// The outer loop: title and play alternate until one of them reports an end. Returns the exit code.
int runOuterLoop();
// The same, entering play first when inPlay is set (a room is loaded and its song started).
int runOuterLoopFrom(bool inPlay);
// Shutdown of the platform and the music.
void shutDownGame();
// startUpGame, runOuterLoop, shutDownGame. A failed start shows its message and gives exit code 1.
int startUp();

// Play straight from a room, skipping the title: the new-game reset, the room loaded, the camera
// and the player at its restart point, its song started.
void startPlayAt(uint8_t stage, uint8_t room);

int32_t runGameLoop();

// One frame is 1,000,000/60 microseconds, rounded up to the clock's whole microseconds.
inline constexpr int64_t kFrameMicros = 16667;

// One pass of the in-game loop, for tests: returns false when the loop would end, with the loop's
// result in *result.
struct GameLoopLocals {
    int cursor = 0;            // game-over menu: 0 CONTINUE, 1 END
    int32_t songPosition = 0;  // kept when pausing
    int64_t frameMark = 0;     // microseconds of the previous frame's mark
    int32_t result = 0;
    bool marked = false;  // a frame has been paced; the first pass does not wait
};
bool runGameLoopPass(GameLoopLocals& locals, int32_t* result);

[[noreturn]] void exitProgram();
