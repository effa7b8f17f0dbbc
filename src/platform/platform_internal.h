// What the parts of the platform layer share between themselves: the back buffer and the
// drawing state, the picture store, the virtual clock and the hooks into the SDL window.
// Nothing outside src/platform/ includes this file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/platform.h"

namespace plat {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
// Whole sample frames of a song are counted at its own rate; microseconds on the clock.
inline constexpr int64_t kMicrosPerSecond = 1000000;

// --- pictures --------------------------------------------------------------------------------
// A picture is 0xAARRGGBB per pixel. The alpha of a PNG is honoured; pictures made by the game
// or copied from the screen are opaque.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Some pixel is neither fully opaque nor fully clear: such a picture takes the careful path
    // when drawn. Screen copies into a picture only ever write opaque pixels, so the mark, set
    // when the picture is stored, stays true to it.
    bool partialAlpha = false;
    std::string path; // the game path it was loaded from; empty when made in memory
};
// The picture of a handle, or nullptr for 0, -1, unknown and deleted handles.
Picture* findPicture(int handle);
// Marks a picture that has pixels neither fully opaque nor fully clear.
void markPartialAlpha(Picture& picture);
// Stores a picture under a fresh handle (handles are never reused within a run).
int addPicture(Picture picture);
void dropAllPictures();
// The largest picture the layer accepts, in pixels per side; bigger files are refused.
inline constexpr int kMaxPictureSide = 8192;

// --- back buffer and drawing state -------------------------------------------------------------
// The back buffer, 320x240 pixels of 0x00RRGGBB.
std::vector<uint32_t>& backBuffer();
void resetDrawingState();

// Adds a call to the drawing record when it is on.
void recordDrawCall(const char* name, std::initializer_list<double> args);

// --- clock -------------------------------------------------------------------------------------
void resetClock();
// Seeds the game's random numbers (the start configuration's seed).
void seedRandom(uint32_t seed);
// A flip or a screen copy has been shown: the headless clock moves on by one frame (1/60 s),
// the SDL backend waits for the next 1/60 s mark.
void clockFrameShown();
int64_t nowMicros();

// --- SDL backend -------------------------------------------------------------------------------
bool sdlVideoStart(); // opens the window; false when that fails
void sdlVideoStop();
void sdlPresent();    // shows the back buffer
void sdlPumpEvents(); // reads window, keyboard and pad events
bool sdlWindowClosed();
void sdlApplyWindowMode();
void sdlKeyStates(uint8_t keys[256]);
uint32_t sdlPadState();
void sdlShowMessageBox(const std::string& text, const std::string& caption);

// --- sound and music ---------------------------------------------------------------------------
void audioStart(); // opens the audio device (SDL backend); sound stays silent when that fails
void audioStop();
void dropAllSounds();
void resetMusic();
// Brings the song's state up to the present moment (a non-looping end, the end of a fade).
void updateMusic();

// --- files -------------------------------------------------------------------------------------
void closeAllFiles();

// --- shared state of the layer -----------------------------------------------------------------
struct WindowSettings {
    bool windowed = true;
    int scale = 1; // whole-number window scale
    bool initialised = false;
};
WindowSettings& windowSettings();
PlatformEvents& events();
// A message for the player's log (stderr), prefixed by the layer's name.
void logLine(const std::string& text);

// --- saved states ------------------------------------------------------------------------------
// Each part of the layer writes its own state, and reads it back: the read checks the bytes and,
// with apply set, puts them in force. False, with the reason, when they are damaged or do not fit
// this game's data. Shift moves saved clock readings onto the clock in force (the real one).
void saveClock(ByteWriter& w);
bool loadClock(ByteReader& r, bool apply, int64_t* savedMicros, std::string* reason);
void saveDrawing(ByteWriter& w);
bool loadDrawing(ByteReader& r, bool apply, std::string* reason);
void saveSound(ByteWriter& w);
bool loadSound(ByteReader& r, bool apply, int64_t shift, std::string* reason);
void saveEvents(ByteWriter& w);
bool loadEvents(ByteReader& r, bool apply, std::string* reason);

} // namespace plat
