// setting.dat: 31 bytes of settings, key bindings and route progress, in the working directory.
#pragma once

#include <cstdint>

struct GameSettings;

inline constexpr int kSettingsFileSize = 31;
inline constexpr const char* kSettingsFileName = "setting.dat";

// Reads setting.dat over the values in force; a missing file keeps them. Values out of range
// fall back to their defaults.
void loadSettings();
// Writes setting.dat (through a temporary file); a failure is silent to the player.
void saveSettings();
// This run plays at a difficulty of its own (--difficulty, or a resumed state's) that setting.dat
// does not take: the file keeps the player's own difficulty until the player chooses one in the
// game (the option menu's difficulty row, the title's EXPERT unlock; see keepDifficultyChosen).
void setRunDifficulty(uint8_t difficulty);
// The player chose the difficulty in force: setting.dat keeps it from now on.
void keepDifficultyChosen();
// A run resumed from a saved state: the state's settings are in force (it plays on exactly); the
// player's own (as read from setting.dat before) come back, but for the state's difficulty, for
// this run only, and its fullRun. Route progress is the further of the two, so it only rises.
void keepPlayersSettings(const GameSettings& own);
// The 31 bytes of the file for the settings in force, and the reverse (tests, tools).
void encodeSettings(uint8_t out[kSettingsFileSize]);
void decodeSettings(const uint8_t* bytes, int size);
