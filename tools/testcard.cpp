// sixfold_testcard: a test card of every drawing operation of the platform layer, in a real window
// or headless. Escape or closing the window ends it.
//
//   sixfold_testcard [--headless] [--frames N] [--dump FILE.png] [--scale 1|2] [--fullscreen] [--data DIR]
//
// The arrow keys move the white marker and game-pad bits light the row of small boxes at the
// bottom; 1 and 2 choose a window at that scale and F full screen; while P is held the card is
// not drawn anew and the picture left in the back buffer is shown again with dxScreenCopy (as a
// paused game shows its last frame); Z plays data\se\start.ogg and X starts or stops
// bgm\map.ptcop when --data names a data folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/arith.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

namespace {

struct Options {
    bool headless = false;
    long frames = 0; // 0: until Escape or the window is closed
    std::string dump;
    int scale = 2;
    bool fullScreen = false;
    std::string dataDir;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullScreen = true;
        } else if (a == "--frames" || a == "--dump" || a == "--scale" || a == "--data") {
            const char* v = value();
            if (v == nullptr) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                return false;
            }
            if (a == "--frames") o.frames = std::strtol(v, nullptr, 10);
            if (a == "--dump") o.dump = v;
            if (a == "--scale") o.scale = std::atoi(v) >= 2 ? 2 : 1;
            if (a == "--data") o.dataDir = v;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

// A 32x32 sprite on the colour key: a red arrow pointing right with a yellow tip, a green block
// in its top-left corner (to show mirroring and turning) and a white frame.
int makeSprite() {
    std::vector<uint32_t> px(32 * 32, 0xFF0000FFu);
    auto set = [&](int x, int y, uint32_t c) { px[static_cast<size_t>(y) * 32 + x] = 0xFF000000u | c; };
    for (int i = 0; i < 32; ++i) {
        set(i, 0, 0xFFFFFF);
        set(i, 31, 0xFFFFFF);
        set(0, i, 0xFFFFFF);
        set(31, i, 0xFFFFFF);
    }
    for (int y = 13; y < 19; ++y)
        for (int x = 4; x < 20; ++x)
            set(x, y, 0xE02020);
    for (int x = 20; x < 28; ++x)
        for (int y = 16 - (28 - x); y < 16 + (28 - x); ++y)
            set(x, y, 0xFFD000);
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x)
            set(x, y, 0x20C020);
    return platformCreatePicture(32, 32, px.data());
}

// A 16x16 colour ramp.
int makeRamp() {
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[static_cast<size_t>(y) * 16 + x] = 0xFF000000u | (static_cast<uint32_t>(x * 17) << 16) |
                                                  (static_cast<uint32_t>(y * 17) << 8) | 0x60;
    return platformCreatePicture(16, 16, px.data());
}

void drawCard(long frame, int sprite, int ramp, int dataPicture, int markerX, int markerY) {
    const unsigned white = dxGetColor(255, 255, 255), grey = dxGetColor(64, 64, 64);
    dxSetDrawArea(0, 0, 320, 240);
    dxClearDrawScreen();
    // Background: a checker of 16x16 ramps, so alpha and the colour key show against something.
    for (int y = 0; y < 240; y += 16)
        for (int x = 0; x < 320; x += 16)
            if (((x + y) / 16) % 2 == 0) dxDrawGraph(x, y, ramp, 0);

    // Row 1: whole picture without and with the colour key; a cell, mirrored; a stretch.
    dxDrawGraph(4, 4, sprite, 0);
    dxDrawGraph(40, 4, sprite, 1);
    dxDrawRectGraph(76, 4, 0, 0, 32, 32, sprite, 1, 0);
    dxDrawRectGraph(112, 4, 0, 0, 32, 32, sprite, 1, 1);
    dxDrawRectExtendGraph(148, 4, 212, 36, 0, 0, 32, 32, sprite, 1);
    // Rotations: a quarter turn (clockwise on screen), a mirrored half turn, and a turning one.
    dxDrawRectRotaGraph(236, 20, 0, 0, 32, 32, 1.0, kPi / 2, sprite, 1, 0);
    dxDrawRectRotaGraph(272, 20, 0, 0, 32, 32, 1.0, kPi, sprite, 1, 1);
    dxDrawRectRotaGraph(300, 60, 0, 0, 32, 32, 0.75, frame * kPi / 90, sprite, 1, 0);

    // Row 2: boxes and circles, filled and outlined; lines.
    dxDrawBox(4, 44, 36, 76, dxGetColor(40, 80, 200), 1);
    dxDrawBox(40, 44, 72, 76, white, 0);
    dxDrawCircle(92, 60, 15, dxGetColor(200, 60, 200), 1);
    dxDrawCircle(128, 60, 15, white, 0);
    for (int i = 0; i < 5; ++i)
        dxDrawLine(148, 44 + i * 8, 212, 76 - i * 8, dxGetColor(255, 255 - i * 40, i * 60));

    // Row 3: alpha blending at three strengths over a white bar; brightness.
    dxDrawBox(4, 84, 136, 116, white, 1);
    for (int i = 0; i < 3; ++i) {
        dxSetDrawBlendMode(1, 64 + i * 80);
        dxDrawBox(8 + i * 44, 88, 44 + i * 44, 112, dxGetColor(200, 0, 0), 1);
        dxDrawCircle(26 + i * 44, 100, 8, dxGetColor(0, 0, 0), 1);
    }
    dxSetDrawBlendMode(0, 0);
    const int tints[3][3] = {{255, 128, 128}, {128, 255, 128}, {96, 96, 255}};
    for (int i = 0; i < 3; ++i) {
        dxSetDrawBright(tints[i][0], tints[i][1], tints[i][2]);
        dxDrawGraph(148 + i * 36, 84, sprite, 1);
    }
    dxSetDrawBright(255, 255, 255);

    // Row 4: the drawing area clips a circle and a sprite to a 64x40 window (right and bottom
    // exclusive), outlined in grey outside it.
    dxDrawBox(3, 123, 69, 165, grey, 0);
    dxSetDrawArea(4, 124, 68, 164);
    dxDrawCircle(36 + (frame % 60) - 30, 144, 24, dxGetColor(0, 200, 120), 1);
    dxDrawGraph(44, 140, sprite, 1);
    dxSetDrawArea(0, 0, 320, 240);

    // A picture from the data folder, if one was given.
    if (dataPicture > 0) dxDrawRectGraph(80, 124, 0, 0, 64, 64, dataPicture, 1, 0);

    // A copy of the screen so far, drawn small: dxGetDrawScreenGraph sees what was never flipped.
    int copy = dxMakeGraph(320, 240);
    dxGetDrawScreenGraph(0, 0, 320, 240, copy);
    dxDrawRectExtendGraph(160, 124, 240, 184, 0, 0, 320, 240, copy, 0);
    dxDeleteGraph(copy);
    dxDrawBox(159, 123, 241, 185, white, 0);

    // Input: the marker follows the arrow keys; pad bits light the boxes along the bottom.
    dxDrawBox(markerX, markerY, markerX + 6, markerY + 6, white, 1);
    int pad = dxGetJoypadInputState(1);
    for (int bit = 0; bit < 20; ++bit) {
        unsigned c = (pad >> bit) & 1 ? dxGetColor(255, 220, 0) : grey;
        dxDrawBox(4 + bit * 15, 228, 16 + bit * 15, 236, c, 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    PlatformConfig config;
    config.backend = o.headless ? Backend::Headless : Backend::Sdl;
    if (!o.dataDir.empty()) config.dataDir = o.dataDir;
    platformConfigure(config);
    dxSetGraphMode(320, 240, 16, -1);
    dxChangeWindowMode(o.fullScreen ? 0 : 1);
    dxSetWindowSizeExtendRate(o.scale);
    if (dxDxLib_Init() != 0) {
        std::fprintf(stderr, "the display could not be started\n");
        return 1;
    }
    pxtone_Ready(dxGetMainWindowHandle(), 1, 44100, 16, 0.1f, 1, nullptr);
    dxSetTransColor(0, 0, 255);
    int sprite = makeSprite();
    int ramp = makeRamp();
    int dataPicture = o.dataDir.empty() ? -1 : dxLoadGraph("data\\common.png");
    int startSound = o.dataDir.empty() ? -1 : dxLoadSoundMem("data\\se\\start.ogg");
    bool songLoaded = false;

    int markerX = 300, markerY = 200;
    char keys[256] = {}, prevKeys[256] = {};
    for (long frame = 0; o.frames == 0 || frame < o.frames; ++frame) {
        if (dxProcessMessage() != 0) break;
        platformBeginPoll();
        std::memcpy(prevKeys, keys, sizeof keys);
        dxGetHitKeyStateAll(keys);
        if (keys[DxKeyEscape]) break;
        if (keys[DxKeyLeft]) markerX -= 2;
        if (keys[DxKeyRight]) markerX += 2;
        if (keys[DxKeyUp]) markerY -= 2;
        if (keys[DxKeyDown]) markerY += 2;
        // 1 and 2: a window at that scale; F: full screen (as the option menu's SCREEN SIZE).
        const int kKey1 = 0x02, kKey2 = 0x03, kKeyF = 0x21;
        if (keys[kKey1] && !prevKeys[kKey1]) {
            dxChangeWindowMode(1);
            dxSetWindowSizeExtendRate(1.0);
        }
        if (keys[kKey2] && !prevKeys[kKey2]) {
            dxChangeWindowMode(1);
            dxSetWindowSizeExtendRate(2.0);
        }
        if (keys[kKeyF] && !prevKeys[kKeyF]) dxChangeWindowMode(0);
        if (keys[DxKeyZ] && !prevKeys[DxKeyZ] && startSound > 0) {
            dxStopSoundMem(startSound);
            dxPlaySoundMem(startSound, 1, 1);
        }
        if (keys[DxKeyX] && !prevKeys[DxKeyX] && !o.dataDir.empty()) {
            if (!songLoaded) songLoaded = pxtone_Tune_Load(nullptr, nullptr, "bgm\\map.ptcop") == 1;
            if (pxtone_Tune_IsStreaming())
                pxtone_Tune_Stop();
            else
                pxtone_Tune_Start(0, 0);
        }
        const int kKeyP = 0x19;
        if (keys[kKeyP]) {
            dxScreenCopy();
            continue;
        }
        drawCard(frame, sprite, ramp, dataPicture, markerX, markerY);
        dxScreenFlip();
    }
    int status = 0;
    if (!o.dump.empty() && !platformSaveFramebufferPng(o.dump)) status = 1;
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    pxtone_Release();
    dxDxLib_End();
    return status;
}
