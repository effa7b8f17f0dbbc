// The front end's scenes. Each blocks, runs its own frames and returns 0 when play is to go on, or
// a non-zero value when the window was closed or Escape held (the caller then ends the program).
#pragma once

#include <cstdint>

int32_t runTitle();
int32_t runRouteMap();
int32_t runEndingCredits();
// One frame of the option menu, drawn over the title: takes the cursor row and returns the new
// row, or -1 after EXIT. The title scene runs it every frame while the menu is open.
int32_t runOptionsMenu(uint8_t optionRow);
// The GAMEPAD SETTING (mode 0) and KEYBOARD SETTING (mode 1) screens; 0 after FINISH, non-zero
// when the window was closed or Escape held.
enum KeyConfigMode : uint8_t { KeyConfigGamepad = 0, KeyConfigKeyboard = 1 };
int32_t runKeyConfig(uint8_t mode);
int32_t runStageSelect();

// The new-game reset the title makes on every entry.
void newGameReset();
