// setting.dat: settings, key bindings and route progress, 31 bytes in a fixed order.
#include "core/settings.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

void put32(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
           static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

// A pad binding as the game-pad settings screen stores it: one button bit or more, never a
// direction and never none.
bool padMaskStorable(uint32_t mask) {
    return mask != 0 && (mask & (InputDown | InputLeft | InputRight | InputUp)) == 0;
}

// A key binding as the keyboard settings screen stores it: a key the keyboard has. Escape is
// never stored: pressing it there leaves the screen and the game before anything is saved.
bool keyStorable(uint8_t key) {
    return key != DxKeyEscape && platformKeyCodeExists(key);
}

// A value that the option menu and the settings screens could never have stored (a damaged or
// foreign file) gives way to its default; every value they can store is kept.
void fallBackOutOfRange(GameSettings& s) {
    const GameSettings defaults;
    if (s.routeProgress > kRouteStepCount) s.routeProgress = defaults.routeProgress;
    if (s.bgmQuality > BgmQualityHigh) s.bgmQuality = defaults.bgmQuality;
    if (s.soundEffects > 1) s.soundEffects = defaults.soundEffects;
    if (s.frameSkip != FrameSkipOn && s.frameSkip != FrameSkipOff) s.frameSkip = defaults.frameSkip;
    if (s.screenSize > ScreenSizeFull) s.screenSize = defaults.screenSize;
    if (s.difficulty > DifficultyExpert) s.difficulty = defaults.difficulty;
    if (s.expertUnlocked > 1) s.expertUnlocked = defaults.expertUnlocked;
    for (auto [mask, fallback] : {std::pair{&s.jumpPadMask, defaults.jumpPadMask},
                                  {&s.attackPadMask, defaults.attackPadMask},
                                  {&s.subWeaponPadMask, defaults.subWeaponPadMask},
                                  {&s.pausePadMask, defaults.pausePadMask}})
        if (!padMaskStorable(*mask)) *mask = fallback;
    for (auto [key, fallback] : {std::pair{&s.leftKey, defaults.leftKey},
                                 {&s.rightKey, defaults.rightKey},
                                 {&s.upKey, defaults.upKey},
                                 {&s.downKey, defaults.downKey},
                                 {&s.jumpKey, defaults.jumpKey},
                                 {&s.attackKey, defaults.attackKey},
                                 {&s.subWeaponKey, defaults.subWeaponKey},
                                 {&s.pauseKey, defaults.pauseKey}})
        if (!keyStorable(*key)) *key = fallback;
}

// The player's own difficulty while this run plays another one; none when the run plays the
// player's.
std::optional<uint8_t> gPlayersDifficulty;

} // namespace

void setRunDifficulty(uint8_t difficulty) {
    if (!gPlayersDifficulty) gPlayersDifficulty = settings.difficulty;
    settings.difficulty = difficulty;
}

void keepDifficultyChosen() {
    gPlayersDifficulty.reset();
}

void keepPlayersSettings(const GameSettings& own) {
    const GameSettings resumed = settings;
    settings = own;
    settings.routeProgress = std::max(own.routeProgress, resumed.routeProgress);
    settings.fullRun = resumed.fullRun;
    setRunDifficulty(resumed.difficulty);
}

void encodeSettings(uint8_t out[kSettingsFileSize]) {
    const GameSettings& s = settings;
    out[0] = s.routeProgress;
    out[1] = s.bgmQuality;
    out[2] = s.soundEffects;
    out[3] = s.frameSkip;
    out[4] = s.screenSize;
    out[5] = s.difficulty;
    out[6] = s.expertUnlocked;
    put32(out + 7, s.jumpPadMask);
    put32(out + 11, s.attackPadMask);
    put32(out + 15, s.subWeaponPadMask);
    put32(out + 19, s.pausePadMask);
    out[23] = s.leftKey;
    out[24] = s.rightKey;
    out[25] = s.upKey;
    out[26] = s.downKey;
    out[27] = s.jumpKey;
    out[28] = s.attackKey;
    out[29] = s.subWeaponKey;
    out[30] = s.pauseKey;
}

void decodeSettings(const uint8_t* bytes, int size) {
    // Byte by byte over the values in force: a short file replaces only what it holds, down to
    // the low bytes of a mask it cuts in two.
    uint8_t b[kSettingsFileSize];
    encodeSettings(b);
    for (int i = 0; i < size && i < kSettingsFileSize; ++i)
        b[i] = bytes[i];
    GameSettings& s = settings;
    s.routeProgress = b[0];
    s.bgmQuality = b[1];
    s.soundEffects = b[2];
    s.frameSkip = b[3];
    s.screenSize = b[4];
    s.difficulty = b[5];
    s.expertUnlocked = b[6];
    s.jumpPadMask = get32(b + 7);
    s.attackPadMask = get32(b + 11);
    s.subWeaponPadMask = get32(b + 15);
    s.pausePadMask = get32(b + 19);
    s.leftKey = b[23];
    s.rightKey = b[24];
    s.upKey = b[25];
    s.downKey = b[26];
    s.jumpKey = b[27];
    s.attackKey = b[28];
    s.subWeaponKey = b[29];
    s.pauseKey = b[30];
    fallBackOutOfRange(s);
    keepDifficultyChosen(); // the file's difficulty is the player's
}

void loadSettings() {
    uint8_t bytes[kSettingsFileSize];
    const int got = platformReadSettingsFile(kSettingsFileName, bytes, kSettingsFileSize);
    if (got < 0) return; // no file: the values in force stay
    decodeSettings(bytes, got);
}

void saveSettings() {
    uint8_t bytes[kSettingsFileSize];
    encodeSettings(bytes);
    if (gPlayersDifficulty) bytes[5] = *gPlayersDifficulty;
    // The platform writes a temporary file and renames it over the old one; a failure is logged
    // there and stays silent to the player.
    if (!platformWriteSettingsFile(kSettingsFileName, bytes, kSettingsFileSize))
        std::fprintf(stderr, "%s was not saved\n", kSettingsFileName);
}
