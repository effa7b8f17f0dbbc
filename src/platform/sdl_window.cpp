// The SDL backend's window, keyboard and game pad.
//
// The back buffer is handed to SDL as a 320x240 texture and shown nearest-neighbour at a whole
// number scale: scale 1 or 2 in a window, and in full screen the largest whole scale that fits,
// with black borders around it, so the picture keeps its shape and its pixels stay square.
#include <SDL.h>

#include <cstdio>

#include "platform/key_table.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
SDL_GameController* gPad = nullptr;
bool gClosed = false;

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
    // Frames are paced by the platform clock, not by the display's refresh.
    gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED);
    if (gRenderer == nullptr) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
    if (gRenderer != nullptr) {
        SDL_RenderSetLogicalSize(gRenderer, kScreenWidth, kScreenHeight);
        SDL_RenderSetIntegerScale(gRenderer, SDL_TRUE);
        gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenWidth, kScreenHeight);
    }
    if (gRenderer == nullptr || gTexture == nullptr) {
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
    bool hadWindow = gWindow != nullptr;
    if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
    gPad = nullptr;
    gTexture = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    if (hadWindow) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void sdlPresent() {
    if (gRenderer == nullptr) return;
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
