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

// Runs play until it ends: 1 when it goes back to the title, 0 when the program is to end.
int32_t runGameLoop();

// One pass of the in-game loop, for tests: returns false when the loop would end, with the loop's
// result in *result.
struct GameLoopLocals {
    int cursor = 0;           // game-over menu: 0 CONTINUE, 1 END
    int32_t songPosition = 0; // kept when pausing
    FramePace pace;
    int32_t result = 0;
};
bool runGameLoopPass(GameLoopLocals& locals, int32_t* result);
