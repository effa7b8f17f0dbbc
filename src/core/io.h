// Input, sound effects, songs and the shared pictures, on top of the platform layer.
#pragma once

#include <cstdint>
#include <string>

// One poll of pad and keyboard: mode 1 pad only, 2 keyboard only, anything else both.
void readInput(uint8_t mode);
// True when the bits of mask are set now and were clear at the previous poll.
bool newlyPressed(uint32_t mask);
uint8_t firstPressedKey();

void playSe(int32_t handle);
void playBgm(const std::string& path);
// "bgm\<n>.ptcop" for a room's song number.
std::string bgmPath(int number);
int32_t loadSound(const char* path);
int32_t loadGraph(const char* path);
// loadGraph that shows "ERROR:\n<path>" with the caption "エラー" when the picture cannot be loaded.
int32_t loadGraphOrReport(const char* path);
// The message box for a data file that is missing or damaged.
void reportFileError(const char* path);
void applyScreenMode(uint8_t startingUp);
// Loads the 37 sound effects and the three shared pictures (start-up).
void loadSharedAssets();
