// Backend choice and the host services that are not drawing: message boxes, the settings file,
// process exit, and the headless backend's controls used by the game binary's test mode and by
// the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class Backend { Sdl, Headless };

struct PlatformConfig {
    Backend backend = Backend::Sdl;
    std::string dataDir = "."; // folder holding data/ and bgm/
    uint32_t seed = 1;         // seed of dxGetRand
};

// Chooses the backend and the data folder; call before dxDxLib_Init. Calling it again (tests)
// drops every picture, sound, song, open file and recorded event of the previous configuration.
void platformConfigure(const PlatformConfig& config);
const PlatformConfig& platformConfig();
bool platformIsHeadless();
// Reseeds dxGetRand without touching anything else.
void platformSetSeed(uint32_t seed);

// Resolves a game path ("data\\Stage1\\MAP.png") to a real path under the data folder, matching
// each component's letter case against what exists. Returns the best guess when nothing matches.
std::string platformResolvePath(const std::string& gamePath);

// A message box with text and caption (UTF-8). The SDL backend shows it and waits for the player;
// the headless backend records it and prints it to stderr.
void platformMessageBox(const std::string& text, const std::string& caption);

// The settings file in the working directory, read whole (at most maxBytes) and written whole.
// read returns the bytes read, or -1 when the file cannot be opened. write goes to a temporary
// file renamed over the old one, so a failed or interrupted save never leaves a short file;
// it returns false on failure (and logs the reason to stderr).
int platformReadSettingsFile(const char* fileName, uint8_t* buffer, int maxBytes);
bool platformWriteSettingsFile(const char* fileName, const uint8_t* data, int size);
// Writes a file whole in the same way (a temporary file beside it, PATH.tmp, renamed over it), so
// a failed write keeps what was there; false on failure, with the reason logged to stderr.
bool platformReplaceFile(const std::string& path, std::string_view bytes);

// True for a key code (DirectInput numbering) that some key of the keyboard gives.
bool platformKeyCodeExists(int code);

// Waits until dxGetNowHiPerformanceCount reaches the given microsecond: the SDL backend sleeps
// (never spinning a core), the headless backend moves its virtual clock there at once. For the
// game's frame pacing in place of a busy wait.
void platformWaitUntil(int64_t micros);

// --- saved states --------------------------------------------------------------------------------
// What the platform holds of a game in play, for resuming it exactly: the clock and the random
// numbers, the drawing state, the back buffer and every picture (by its file, or its pixels when
// made in memory), the sound effects' and the song's state, and the record of events. Loading
// puts it in force after start-up (pictures and songs open from the data folder), and polls count
// from there. Check reads the bytes only. Both give false and the reason for bytes that are
// damaged or do not fit. Loading gives in *clockShift how far the clock in force is from the
// saved one (0 headless, where the saved clock is put back; the real clock goes on from now), so
// that other saved readings of the clock can be moved with it, as the song's and the sounds' are.
std::string platformSaveState();
bool platformCheckState(std::string_view bytes, std::string* reason);
bool platformLoadState(std::string_view bytes, std::string* reason, int64_t* clockShift = nullptr);

// --- polling -----------------------------------------------------------------------------------
// The game calls this once at the start of every input poll (every screen polls once per pass).
// The headless backend advances its scripted input to the next poll and, once the configured
// number of polls has been made, throws PollLimitReached.
void platformBeginPoll();
uint64_t platformPollCount(); // polls begun so far

struct PollLimitReached {
    uint64_t polls;
};

// --- headless controls ---------------------------------------------------------------------------
// Scripted input: called at the start of every poll with the 0-based poll index; it fills the
// 256 key states (DirectInput codes) and the pad word held during that poll.
using InputScript = std::function<void(uint64_t poll, uint8_t keys[256], uint32_t& pad)>;
void headlessSetInputScript(InputScript script);
// Directly set what is held from now on (tests that step passes by hand).
void headlessSetKeys(const uint8_t keys[256]);
void headlessSetKey(int keyCode, bool held);
void headlessSetPad(uint32_t pad);
void headlessCloseWindow(); // dxProcessMessage returns -1 from now on
// After this many polls platformBeginPoll throws PollLimitReached; 0 means no limit.
void headlessSetPollLimit(uint64_t polls);
// A poll watcher looks at the game at the start of every poll, given the poll's 0-based index,
// before the poll limit is checked and the scripted input applied: at poll N it sees the game as a
// run limited to N polls ends it. It stays through platformConfigure; an empty function ends it.
using PollWatcher = std::function<void(uint64_t poll)>;
void platformSetPollWatcher(PollWatcher watcher);

// A picture made from width x height pixels of 0xAARRGGBB (alpha 0 is see-through), as if it had
// been loaded from a PNG; -1 for an empty or oversized picture. For tests and tools.
int platformCreatePicture(int width, int height, const uint32_t* pixels);

// The back buffer as 320x240 0xRRGGBB pixels, and a PNG of it.
const std::vector<uint32_t>& platformFramebuffer();
bool platformSaveFramebufferPng(const std::string& path);
uint64_t platformFlipCount();

// The drawing calls as the game made them, for tests that check what was drawn where and in
// which order. Off by default; switching it on starts an empty record. Recorded: every dxDraw*
// call, dxSetDrawBlendMode, dxSetDrawBright, dxSetDrawArea, dxClearDrawScreen, dxScreenFlip and
// dxScreenCopy, each with its arguments in order (handles, flags and colours as numbers).
struct DrawCall {
    std::string name; // the operation's name, e.g. "dxDrawRectGraph"
    std::vector<double> args;
    std::string owner; // who drew it (see platformSetDrawOwner); empty for the scene's own drawing
};
void platformRecordDrawCalls(bool on);
const std::vector<DrawCall>& platformDrawCalls();
void platformClearDrawCalls();

// Names whoever draws next, in the game's words (the renderer names each actor by its kind and
// state); every call recorded or watched carries the name until it is named again. Empty ends it.
void platformSetDrawOwner(std::string owner);
// True while a record or a watcher wants owners named, so that their descriptions are built only
// then.
bool platformDrawOwnersWanted();
// A watcher sees each drawing call made while an owner is named, as it is made, and nothing is
// kept: a long run can check every actor's drawing. It stays through platformConfigure; an empty
// function ends it.
using DrawWatcher = std::function<void(const DrawCall&)>;
void platformSetDrawWatcher(DrawWatcher watcher);

// A loaded picture as the drawing reads it: its game path as loaded ("" for pictures made in
// memory), size, pixels (0xAARRGGBB, row by row) and the colour key (0xRRGGBB) in force.
struct PictureView {
    std::string path;
    int width = 0, height = 0;
    const uint32_t* pixels = nullptr;
    uint32_t transColour = 0;
};
// False for 0, -1, unknown and deleted handles.
bool platformPictureView(int handle, PictureView* out);

// What the game asked of its host, in order (headless and SDL alike).
struct PlatformEvents {
    std::vector<std::pair<std::string, std::string>> messageBoxes; // text, caption
    std::vector<std::string> songsStarted; // the game path of each song started (pxtone_Tune_Start)
    std::vector<std::string> soundsPlayed; // the game path of each sound effect played
};
const PlatformEvents& platformEvents();
void platformClearEvents();

// The headless music state, for tests.
struct MusicState {
    std::string loadedPath; // game path of the loaded song, empty when none
    bool playing = false;
    bool looping = true;
    int64_t position = 0; // sample frames
    int64_t length = 0;   // sample frames of the loaded song (0 when unknown or none)
    int fadeRemainingMs = 0;
    bool mixerPlaying = false; // SDL with an audio device: the mixer is sounding a song
};
MusicState platformMusicState();
