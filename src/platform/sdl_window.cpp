// The SDL backend's window, keyboard and game pad.
//
// The back buffer is shown nearest-neighbour at a whole number scale: scale 1 or 2 in a window,
// and in full screen the largest whole scale that fits, with black borders around it, so the
// picture keeps its shape and its pixels stay square.
//
// How it reaches the screen depends on the machine. With a graphics card, the picture goes to
// SDL's accelerated renderer as a 320x240 texture and the card scales it. Without one, OpenGL is
// drawn by a software rasteriser, which costs many times more than the game itself (19% of a
// core at scale 2 against the game's 1%): there the picture is scaled by hand straight into the
// window's own pixels, which the display takes as they are (X11's shared-memory images), and
// only the rows that changed since the last frame are written and sent. SDL_RENDER_DRIVER, when
// set, asks for SDL's renderer of that name instead.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/key_table.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr; // the renderer path; nullptr on the window-pixels path
SDL_Texture* gTexture = nullptr;
SDL_GameController* gPad = nullptr;
bool gClosed = false;
// The window-pixels path: the whole window is drawn (borders included) and sent on the next
// frame after it was opened, resized, uncovered or switched between window and full screen.
bool gRedrawAll = true;
SDL_Surface* gFrame = nullptr; // the back buffer as a surface, for displays of other formats

// True when OpenGL is drawn by a graphics card; false for the software rasterisers and where
// there is no OpenGL at all. Asked of a hidden window of its own, before the game's opens.
bool openGlOnAGraphicsCard() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) return false;
    bool card = false;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
        if (name != nullptr) {
            const std::string renderer = reinterpret_cast<const char*>(name);
            card = true;
            for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"})
                if (renderer.find(software) != std::string::npos) card = false;
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return card;
}

bool startRenderer() {
    // Frames are paced by the platform clock, not by the display's refresh.
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED);
    if (gRenderer == nullptr) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
    if (gRenderer == nullptr) return false;
    SDL_RenderSetLogicalSize(gRenderer, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(gRenderer, SDL_TRUE);
    gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                 kScreenHeight);
    return gTexture != nullptr;
}

// One row of the back buffer widened by a whole number (fixed scales unroll and vectorise).
template <int Scale> void widenRow(uint32_t* to, const uint32_t* from) {
    if constexpr (Scale % 2 == 0) {
        // A 64-bit word holds one source pixel twice (the row need not lie on an 8-byte boundary).
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint64_t pair = from[x] * 0x100000001ull;
            for (int k = 0; k < Scale / 2; ++k)
                std::memcpy(to + (x * (Scale / 2) + k) * 2, &pair, sizeof pair);
        }
    } else {
        for (int x = 0; x < kScreenWidth; ++x)
            for (int k = 0; k < Scale; ++k)
                to[x * Scale + k] = from[x];
    }
}

void widenRow(uint32_t* to, const uint32_t* from, int scale) {
    switch (scale) {
    case 1:
        std::memcpy(to, from, kScreenWidth * sizeof(uint32_t));
        break;
    case 2:
        widenRow<2>(to, from);
        break;
    case 3:
        widenRow<3>(to, from);
        break;
    case 4:
        widenRow<4>(to, from);
        break;
    default:
        for (int x = 0; x < kScreenWidth; ++x)
            for (int k = 0; k < scale; ++k)
                *to++ = from[x];
    }
}

// The rows of the back buffer as they were last sent to the window, so that a frame rewrites and
// sends only the rows that changed (a room with the camera at rest changes few). Empty when the
// window's pixels must all be drawn again.
std::vector<uint32_t> gShown;

// Scales the rows of the back buffer that differ from the ones shown by a whole number into
// 32-bit pixels with red, green and blue where the back buffer has them (each row widened once,
// then copied down the scale's rows). Returns the first and one past the last changed row.
std::pair<int, int> scaleChangedRows(uint8_t* pixels, int pitch, int scale) {
    const std::vector<uint32_t>& back = backBuffer();
    const bool all = gShown.size() != back.size();
    if (all) gShown.assign(back.size(), 0);
    const size_t rowBytes = static_cast<size_t>(kScreenWidth) * scale * sizeof(uint32_t);
    int first = kScreenHeight, last = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint32_t* from = back.data() + static_cast<size_t>(y) * kScreenWidth;
        uint32_t* shown = gShown.data() + static_cast<size_t>(y) * kScreenWidth;
        if (!all && std::memcmp(from, shown, kScreenWidth * sizeof(uint32_t)) == 0) continue;
        std::memcpy(shown, from, kScreenWidth * sizeof(uint32_t));
        uint8_t* row = pixels + static_cast<size_t>(y) * scale * pitch;
        widenRow(reinterpret_cast<uint32_t*>(row), from, scale);
        for (int k = 1; k < scale; ++k)
            std::memcpy(row + static_cast<size_t>(k) * pitch, row, rowBytes);
        first = std::min(first, y);
        last = y + 1;
    }
    return {first, last};
}

void presentToWindowPixels() {
    SDL_Surface* surface = SDL_GetWindowSurface(gWindow);
    if (surface == nullptr) return;
    const int scale = std::max(1, std::min(surface->w / kScreenWidth, surface->h / kScreenHeight));
    SDL_Rect picture{(surface->w - kScreenWidth * scale) / 2, (surface->h - kScreenHeight * scale) / 2,
                     kScreenWidth * scale, kScreenHeight * scale};
    static SDL_Surface* lastSurface = nullptr;
    static int lastW = 0, lastH = 0;
    if (surface != lastSurface || surface->w != lastW || surface->h != lastH) gRedrawAll = true;
    lastSurface = surface;
    lastW = surface->w;
    lastH = surface->h;
    const bool redraw = gRedrawAll;
    if (redraw) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        gShown.clear();
    }
    const SDL_PixelFormat* f = surface->format;
    const bool sameLayout =
        f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
    SDL_Rect changed = picture;
    if (sameLayout && picture.x >= 0 && picture.y >= 0) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        const auto [first, last] = scaleChangedRows(static_cast<uint8_t*>(surface->pixels) +
                                                        picture.y * surface->pitch + picture.x * 4,
                                                    surface->pitch, scale);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (first >= last && !redraw) return; // nothing changed
        changed.y = picture.y + first * scale;
        changed.h = std::max(0, last - first) * scale;
    } else {
        if (gFrame == nullptr)
            gFrame = SDL_CreateRGBSurfaceWithFormatFrom(backBuffer().data(), kScreenWidth, kScreenHeight, 32,
                                                        kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
        if (gFrame == nullptr) return;
        SDL_BlitScaled(gFrame, nullptr, surface, &picture);
    }
    // Only the picture changes from frame to frame; the borders stay as they were drawn.
    if (redraw ? SDL_UpdateWindowSurface(gWindow) == 0
               : SDL_UpdateWindowSurfaceRects(gWindow, &changed, 1) == 0)
        gRedrawAll = false;
}

void openFirstPad() {
    if (gPad != nullptr) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        gPad = SDL_GameControllerOpen(i);
        if (gPad != nullptr) return;
    }
}

Uint32 fullScreenFlag() {
    return windowSettings().windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The window's size: the game's picture at the window scale, or in full screen the whole desktop
// (asked for outright, so that it holds also where no window manager resizes the window).
void windowSize(int& w, int& h) {
    w = kScreenWidth * windowSettings().scale;
    h = kScreenHeight * windowSettings().scale;
    SDL_DisplayMode mode;
    if (!windowSettings().windowed && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
}

// False when SDL has started a display that shows nothing ("offscreen", "dummy") without being
// asked for it by name.
bool invisibleDisplayAllowed() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr) return false;
    std::string name = current;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER); // the hint, or else the environment
    return asked != nullptr && std::string(asked).find(name) != std::string::npos;
}

} // namespace

bool sdlVideoStart() {
    if (gWindow != nullptr) return true;
    gClosed = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logLine(std::string("cannot start the display: ") + SDL_GetError());
        return false;
    }
    // Where there is no display SDL falls back to a display that shows nothing: the game would
    // run unseen, with no window to close and no key to press. Only a display asked for by name
    // (SDL_VIDEODRIVER) may be one of those; otherwise the start fails as it would without one.
    if (!invisibleDisplayAllowed()) {
        logLine(std::string("cannot start the display: no screen to show the window on (SDL chose \"") +
                SDL_GetCurrentVideoDriver() + "\")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logLine(std::string("no game pads: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const char* askedRenderer = std::getenv("SDL_RENDER_DRIVER");
    const bool useRenderer = (askedRenderer != nullptr && *askedRenderer != 0) || openGlOnAGraphicsCard();
    int w = 0, h = 0;
    windowSize(w, h);
    gWindow =
        SDL_CreateWindow("sixfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, fullScreenFlag());
    if (gWindow == nullptr && !windowSettings().windowed) {
        // Full screen refused: a window instead.
        windowSettings().windowed = true;
        windowSize(w, h);
        gWindow = SDL_CreateWindow("sixfold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    }
    if (gWindow == nullptr) {
        logLine(std::string("cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    gRedrawAll = true;
    bool drawing = false;
    if (useRenderer) {
        drawing = startRenderer();
    } else {
        // The window's pixels go to the display as they are, not through OpenGL (which SDL would
        // otherwise use for them, drawn here by the software rasteriser).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        drawing = SDL_GetWindowSurface(gWindow) != nullptr;
    }
    if (!drawing) {
        logLine(std::string("cannot draw into the window: ") + SDL_GetError());
        sdlVideoStop();
        return false;
    }
    SDL_ShowCursor(windowSettings().windowed ? SDL_ENABLE : SDL_DISABLE);
    openFirstPad();
    return true;
}

void sdlVideoStop() {
    if (gPad != nullptr) SDL_GameControllerClose(gPad);
    if (gTexture != nullptr) SDL_DestroyTexture(gTexture);
    if (gRenderer != nullptr) SDL_DestroyRenderer(gRenderer);
    if (gFrame != nullptr) SDL_FreeSurface(gFrame);
    gFrame = nullptr;
    gShown.clear();
    bool hadWindow = gWindow != nullptr;
    if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
    gPad = nullptr;
    gTexture = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    if (hadWindow) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void sdlPresent() {
    if (gWindow == nullptr) return;
    if (gRenderer == nullptr) {
        presentToWindowPixels();
        return;
    }
    SDL_UpdateTexture(gTexture, nullptr, backBuffer().data(), kScreenWidth * 4);
    SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
    SDL_RenderPresent(gRenderer);
}

void sdlPumpEvents() {
    if (gWindow == nullptr) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            gClosed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) gClosed = true;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
                gRedrawAll = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openFirstPad();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gPad != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gPad)) == e.cdevice.which) {
                SDL_GameControllerClose(gPad);
                gPad = nullptr;
                openFirstPad();
            }
            break;
        default:
            break;
        }
    }
}

bool sdlWindowClosed() {
    return gClosed;
}

void sdlApplyWindowMode() {
    if (gWindow == nullptr) return;
    // Size and place the window first (a full-screen window ignores both), then switch.
    int w = 0, h = 0;
    windowSize(w, h);
    SDL_SetWindowFullscreen(gWindow, 0);
    SDL_SetWindowSize(gWindow, w, h);
    SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (!windowSettings().windowed && SDL_SetWindowFullscreen(gWindow, fullScreenFlag()) != 0) {
        logLine(std::string("cannot change the screen mode: ") + SDL_GetError());
        windowSettings().windowed = true;
        windowSize(w, h);
        SDL_SetWindowSize(gWindow, w, h);
        SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowCursor(windowSettings().windowed ? SDL_ENABLE : SDL_DISABLE);
    gRedrawAll = true;
}

void sdlKeyStates(uint8_t keys[256]) {
    if (gWindow == nullptr) {
        for (int i = 0; i < 256; ++i)
            keys[i] = 0;
        return;
    }
    SDL_PumpEvents();
    int count = 0;
    const Uint8* states = SDL_GetKeyboardState(&count);
    keyStatesFromScancodes(states, count, keys);
}

uint32_t sdlPadState() {
    if (gPad == nullptr) return 0;
    SDL_GameControllerUpdate();
    auto held = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gPad, b) != 0; };
    const int dead = 16000;
    int ax = SDL_GameControllerGetAxis(gPad, SDL_CONTROLLER_AXIS_LEFTX);
    int ay = SDL_GameControllerGetAxis(gPad, SDL_CONTROLLER_AXIS_LEFTY);
    uint32_t bits = 0;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ay > dead) bits |= 1;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || ax < -dead) bits |= 2;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || ax > dead) bits |= 4;
    if (held(SDL_CONTROLLER_BUTTON_DPAD_UP) || ay < -dead) bits |= 8;
    // The buttons in the order a DirectInput pad numbers them, from bit 16 upward.
    const SDL_GameControllerButton order[] = {
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_GUIDE,
    };
    int bit = 0;
    for (SDL_GameControllerButton b : order) {
        if (held(b)) bits |= 16u << bit;
        ++bit;
    }
    // The triggers count as the next two buttons.
    if (SDL_GameControllerGetAxis(gPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > dead) bits |= 16u << bit;
    ++bit;
    if (SDL_GameControllerGetAxis(gPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > dead) bits |= 16u << bit;
    return bits;
}

void sdlShowMessageBox(const std::string& text, const std::string& caption) {
    if (SDL_ShowSimpleMessageBox(0, caption.c_str(), text.c_str(), gWindow) != 0)
        logLine(std::string("cannot show a message box: ") + SDL_GetError());
}

} // namespace plat
