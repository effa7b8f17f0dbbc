// The backend choice, start and end, the window operations, input, polling, message boxes and
// the record of what the game asked of its host.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dx.h"
#include "platform/platform_internal.h"
#include "platform/pxtone.h"

namespace plat {

namespace {

// Holds the defaults (SDL backend, data folder ".") until platformConfigure replaces it.
// platformIsHeadless reads it afresh on every call, so a change of backend takes effect at once.
PlatformConfig gConfig;
PlatformEvents gEvents;
WindowSettings gWindowSettings;

// Input: the keys and pad word held now (set by the script, by hand, or read from the devices).
uint8_t gKeys[256] = {};
uint32_t gPadBits = 0;
// While empty, gKeys and gPadBits keep what headlessSetKeys, headlessSetKey and headlessSetPad put
// there; once set, each poll overwrites them.
InputScript gScript;
PollWatcher gPollWatcher; // kept through platformConfigure
// Polls begun so far, which is also the 0-based index of the next poll.
uint64_t gPollCount = 0;
uint64_t gPollLimit = 0;
bool gHeadlessClosed = false;
uint64_t gFlipCount = 0;

// Shared by flip and copy. The clock moves before updateMusic, so a fade or a song's end is judged
// at the time after this frame.
void showFrame() {
    if (!platformIsHeadless()) {
        sdlPresent();
        sdlPumpEvents();
    }
    clockFrameShown();
    updateMusic();
}

} // namespace

WindowSettings& windowSettings() {
    return gWindowSettings;
}
PlatformEvents& events() {
    return gEvents;
}
void logLine(const std::string& text) {
    std::fprintf(stderr, "sixfold: %s\n", text.c_str());
}

} // namespace plat

using namespace plat;

// --- configuration ---------------------------------------------------------------------------------

void platformConfigure(const PlatformConfig& config) {
    // The teardown runs while gConfig still names the old backend, so code that asks
    // platformIsHeadless on the way down gets the answer it was started under.
    audioStop();
    sdlVideoStop();
    dropAllPictures();
    dropAllSounds();
    resetMusic();
    closeAllFiles();
    resetDrawingState();
    resetClock();
    gConfig = config;
    gEvents = PlatformEvents{};
    // This also clears initialised, so dxDxLib_Init has to be called again after a new
    // configuration.
    gWindowSettings = WindowSettings{};
    std::memset(gKeys, 0, sizeof gKeys);
    gPadBits = 0;
    gScript = nullptr;
    gPollCount = 0;
    gPollLimit = 0;
    gHeadlessClosed = false;
    gFlipCount = 0;
    seedRandom(config.seed);
}

const PlatformConfig& platformConfig() {
    return gConfig;
}
bool platformIsHeadless() {
    return gConfig.backend == Backend::Headless;
}

void platformMessageBox(const std::string& text, const std::string& caption) {
    // Recorded first, because the SDL box holds up the caller until the player answers.
    gEvents.messageBoxes.emplace_back(text, caption);
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    if (!platformIsHeadless()) sdlShowMessageBox(text, caption);
}

const PlatformEvents& platformEvents() {
    return gEvents;
}
void platformClearEvents() {
    gEvents = PlatformEvents{};
}
uint64_t platformFlipCount() {
    return gFlipCount;
}

// --- polling and the headless controls ------------------------------------------------------------

void platformBeginPoll() {
    // With a limit of 3, polls 0, 1 and 2 run in full. The fourth call shows the watcher index 3,
    // then throws PollLimitReached{3} before any input is applied, and the count stays at 3.
    if (gPollWatcher) gPollWatcher(gPollCount);
    if (gPollLimit > 0 && gPollCount >= gPollLimit) throw PollLimitReached{gPollCount};
    if (!platformIsHeadless()) sdlPumpEvents();
    if (gScript) {
        // Cleared first, so the script names only what is held in this poll and a key from the
        // previous poll does not stick.
        std::memset(gKeys, 0, sizeof gKeys);
        gPadBits = 0;
        gScript(gPollCount, gKeys, gPadBits);
    }
    // Counted last: inside the watcher and the script, platformPollCount still equals the index
    // they were given.
    ++gPollCount;
}

uint64_t platformPollCount() {
    return gPollCount;
}

void platformSetPollWatcher(PollWatcher watcher) {
    gPollWatcher = std::move(watcher);
}
void headlessSetInputScript(InputScript script) {
    gScript = std::move(script);
}
void headlessSetKeys(const uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i)
        gKeys[i] = keys[i] ? 1 : 0;
}
void headlessSetKey(int keyCode, bool held) {
    if (keyCode >= 0 && keyCode < 256) gKeys[keyCode] = held ? 1 : 0;
}
void headlessSetPad(uint32_t pad) {
    gPadBits = pad;
}
void headlessCloseWindow() {
    gHeadlessClosed = true;
}
// Compared with the total count, not with polls from now on: a limit at or below gPollCount throws
// at the next poll.
void headlessSetPollLimit(uint64_t polls) {
    gPollLimit = polls;
}

// --- start, end, window, screen ---------------------------------------------------------------------

int dxDxLib_Init() {
    // A repeated start succeeds without opening a second window. A failed one leaves initialised
    // false, so it can be tried again.
    if (gWindowSettings.initialised) return 0;
    if (!platformIsHeadless()) {
        if (!sdlVideoStart()) return -1;
        audioStart();
    }
    gWindowSettings.initialised = true;
    return 0;
}

int dxDxLib_End() {
    if (!gWindowSettings.initialised) return 0;
    audioStop();
    sdlVideoStop();
    // Scale and windowed mode are kept for a later start.
    gWindowSettings.initialised = false;
    return 0;
}

int dxProcessMessage() {
    updateMusic();
    if (platformIsHeadless()) return gHeadlessClosed ? -1 : 0;
    sdlPumpEvents();
    return sdlWindowClosed() ? -1 : 0;
}

int dxGetMainWindowHandle() {
    return 1;
}
int dxSetOutApplicationLogValidFlag(int flag) {
    return 0;
}
int dxSetGraphMode(int width, int height, int colourBits, int refreshRate) {
    return 0;
}

int dxChangeWindowMode(int windowed) {
    // Stores the wish before applying it; the SDL side may set the field back, which the return
    // value detects. Headless always gives 0.
    gWindowSettings.windowed = windowed != 0;
    if (!platformIsHeadless()) sdlApplyWindowMode();
    // A refused full screen leaves a window, and says so.
    return gWindowSettings.windowed == (windowed != 0) ? 0 : -1;
}

int dxSetWindowSizeExtendRate(double rate) {
    // Whole-number scales only, so every game pixel stays a square of screen pixels.
    int scale = rate >= 1.5 ? (rate >= 2.5 ? (rate >= 3.5 ? 4 : 3) : 2) : 1;
    // The rate is rounded to the nearest whole scale and held within 1 to 4: 1.4 gives 1, 1.5
    // gives 2, 2.5 gives 3, and 3.5 or more gives 4.
    gWindowSettings.scale = scale;
    if (!platformIsHeadless()) sdlApplyWindowMode();
    return 0;
}

int dxScreenFlip() {
    recordDrawCall("dxScreenFlip", {});
    // Only flips count; dxScreenCopy shows a frame without adding to platformFlipCount.
    ++gFlipCount;
    showFrame();
    return 0;
}

int dxScreenCopy() {
    recordDrawCall("dxScreenCopy", {});
    showFrame();
    return 0;
}

// --- input ------------------------------------------------------------------------------------------

namespace {
// The key states of this moment: the devices (SDL) together with what the script holds.
void currentKeys(uint8_t keys[256]) {
    if (platformIsHeadless()) {
        std::memcpy(keys, gKeys, 256);
        return;
    }
    sdlKeyStates(keys);
    for (int i = 0; i < 256; ++i)
        keys[i] = (keys[i] || gKeys[i]) ? 1 : 0;
}
} // namespace

int dxGetHitKeyStateAll(char* keyStates) {
    if (keyStates == nullptr) return -1;
    uint8_t keys[256];
    currentKeys(keys);
    for (int i = 0; i < 256; ++i)
        keyStates[i] = static_cast<char>(keys[i]);
    return 0;
}

int dxCheckHitKey(int keyCode) {
    if (keyCode < 0 || keyCode > 255) return 0;
    uint8_t keys[256];
    currentKeys(keys);
    return keys[keyCode];
}

int dxGetJoypadInputState(int pad) {
    if (pad != 1) return 0;
    if (platformIsHeadless()) return static_cast<int>(gPadBits);
    // A button counts as held when either the device or the script holds it.
    return static_cast<int>(sdlPadState() | gPadBits);
}

// --- saved states ----------------------------------------------------------------------------------

namespace plat {

namespace {
constexpr size_t kMaxSavedEventText = 4096;
constexpr uint32_t kMaxSavedEvents = 1u << 22;

void saveTexts(ByteWriter& w, const std::vector<std::string>& texts) {
    w.number(static_cast<uint32_t>(texts.size()));
    for (const std::string& t : texts)
        w.text(t);
}

std::vector<std::string> loadTexts(ByteReader& r) {
    std::vector<std::string> texts(r.count(4, kMaxSavedEvents));
    for (std::string& t : texts)
        t = r.text(kMaxSavedEventText);
    return texts;
}
} // namespace

// loadEvents reads in this same order: message boxes as text then caption, then songs, then
// sounds. A change here needs the same change there.
void saveEvents(ByteWriter& w) {
    w.number(static_cast<uint32_t>(gEvents.messageBoxes.size()));
    for (const auto& [text, caption] : gEvents.messageBoxes) {
        w.text(text);
        w.text(caption);
    }
    saveTexts(w, gEvents.songsStarted);
    saveTexts(w, gEvents.soundsPlayed);
}

bool loadEvents(ByteReader& r, bool apply, std::string* reason) {
    // Filled apart from gEvents, so a failed read or a mere check leaves the record in force
    // untouched.
    PlatformEvents events;
    events.messageBoxes.resize(r.count(8, kMaxSavedEvents));
    for (auto& [text, caption] : events.messageBoxes) {
        text = r.text(kMaxSavedEventText);
        caption = r.text(kMaxSavedEventText);
    }
    events.songsStarted = loadTexts(r);
    events.soundsPlayed = loadTexts(r);
    // One check after all the reads covers the whole record. reason must not be null, since it is
    // written without a test.
    if (!r.ok()) {
        *reason = "the record of songs and sounds is cut short";
        return false;
    }
    if (!apply) return true;
    gEvents = std::move(events);
    // Polls count from the moment the state is loaded, and nothing is held until the next poll.
    gPollCount = 0;
    // The script and gPollLimit stay as they were, so a limit now counts polls made after the
    // load.
    std::memset(gKeys, 0, sizeof gKeys);
    gPadBits = 0;
    return true;
}

} // namespace plat
