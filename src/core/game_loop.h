// The in-game frame loop, and the scenes it hands over to.
#pragma once

#include <cstdint>
#include <string>

#include "core/frame_pace.h"

// The scenes the play loop runs when an actor asks for them. Each blocks, runs its own frames and
// returns 0 when play is to go on, non-zero when the program is to end. The game fills them in at
// start; a scene left null ends at once and play goes on.
struct SceneHooks {
    int32_t (*routeMap)() = nullptr;
    int32_t (*endingCredits)() = nullptr;
};
extern SceneHooks sceneHooks;

// The room's song: its number is a byte every reader takes as signed.
std::string roomSongPath();

struct GameLoopLocals;
// Runs play until it ends: 1 when it goes back to the title, 0 when the program is to end. A saved
// state's loop goes on from where it stopped (resume), a fresh one otherwise.
int32_t runGameLoop(const GameLoopLocals* resume = nullptr);

// One pass of the in-game loop, for tests: returns false when the loop would end, with the loop's
// result in *result.
struct GameLoopLocals {
    int cursor = 0;           // game-over menu: 0 CONTINUE, 1 END
    int32_t songPosition = 0; // kept when pausing
    FramePace pace;
    int32_t result = 0;
};
bool runGameLoopPass(GameLoopLocals& locals, int32_t* result);

// When the last run of play stopped at the start of a pass (the poll limit reached there, or the
// window closed), the loop's own state at that moment: the place a saved state resumes from. Null
// when play stopped anywhere else (inside a scene, a fade or a menu's own frames) or is running.
const GameLoopLocals* playStoppedAtPassStart();
// True while a pass of play is making its poll, before anything of the pass has changed.
bool playAtPassStart();
