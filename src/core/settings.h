// setting.dat: 31 bytes of settings, key bindings and route progress, in the working directory.
#pragma once

#include <cstdint>

inline constexpr int kSettingsFileSize = 31;
inline constexpr const char* kSettingsFileName = "setting.dat";

// Reads setting.dat over the values in force; a missing file keeps them. Values out of range
// fall back to their defaults.
void loadSettings();
// Writes setting.dat (through a temporary file); a failure is silent to the player.
void saveSettings();
// The 31 bytes of the file for the settings in force, and the reverse (tests, tools).
void encodeSettings(uint8_t out[kSettingsFileSize]);
void decodeSettings(const uint8_t* bytes, int size);
