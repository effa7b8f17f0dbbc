// The front end's scenes. Each blocks, runs its own frames and returns 0 when play is to go on, or
// a non-zero value when the window was closed or Escape held (the caller then ends the program).
#pragma once

#include <cstdint>

int32_t runTitle();
int32_t runRouteMap();
int32_t runEndingCredits();
int32_t runOptionsMenu();
int32_t runStageSelect();

// The new-game reset the title makes on every entry.
void newGameReset();
