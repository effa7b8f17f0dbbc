// The front end's scenes. Each blocks, runs its own frames and returns 0 when play is to go on, or
// a non-zero value when the window was closed or Escape held (the caller then ends the program).
#pragma once

#include <cstddef>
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

// A mask is newly pressed when it shares a bit with this poll's input and none with the previous.
bool maskNewlyPressed(uint32_t mask);
// ATTACK or PAUSE newly pressed: how every menu confirms.
bool menuConfirmPressed();

// The key-name table of the keyboard settings screen: one name of at most 10 characters per key
// code, read from data\key.txt (line k names code k).
inline constexpr int kKeyNameLength = 10;
struct KeyNameTable {
    char names[256][kKeyNameLength + 3];
};
void loadKeyNames(KeyNameTable& table);
// Parses the key-name file's bytes: lines end at LF (a CR before it is dropped); a line longer
// than 10 characters keeps its first 10 and drops the rest; lines past the 256th are ignored.
void parseKeyNames(const char* data, size_t size, KeyNameTable& table);

// The button number the game-pad settings screen shows for a pad mask: log2(mask) - 3, truncated.
int32_t padButtonNumber(uint32_t mask);
void drawKeyConfigFigure(uint8_t mode, uint8_t configStep);

// The new-game reset the title makes on every entry.
void newGameReset();

// The title's opening: the art fades in, a bar sweeps across and uncovers the logo. 0 when it ran
// out or ATTACK/PAUSE skipped it; the non-zero end-of-pass poll when the window closed or Escape.
int32_t runTitleIntro(int32_t picture);

// The title menu's states; from 1 up the state also counts the GAME START passes.
enum TitleState : int32_t {
    TitleStateMenu = 0,
    TitleStateStarting = 1,
    TitleStateOptionMenu = -1,
    TitleStateStageSelect = -2,
    TitleStateGamepadSetting = -3,
    TitleStateKeyboardSetting = -4,
};
// Newly pressed ATTACK presses in a row on the DIFFICULTY row that unlock EXPERT.
inline constexpr int kExpertPressCount = 12;

// --- shared by the screens ------------------------------------------------------------------
// The poll that ends every pass of a screen: 0 goes on, -1 window closed or Escape, -2 both.
int32_t endOfPassPoll();
// 60 / divisor as a draw interval in passes, never below 1, so a damaged setting cannot trap.
int drawInterval(int divisor);
