// The GAMEPAD SETTING and KEYBOARD SETTING screens: the bindings are asked for one after the
// other, written into the settings at once, and listed beside their labels; a still figure of the
// player acts out the action being asked for.
#include <cmath>
#include <string>

#include "core/arith.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"

namespace {

struct KeyConfigScreen {
    uint8_t mode = KeyConfigGamepad;
    uint8_t configStep = 0;
    uint8_t pressedKey = 0;
    uint8_t prevPressedKey = 0;
    KeyNameTable keyNames;
};

const char* const kButtonLabels[4] = {
    "ATTACK:::::::::::", "JUMP:::::::::::::", "SUB WEAPON:::::::", "PAUSE::::::::::::"};
const char* const kDirectionLabels[4] = {
    "LEFT:::::::::::::", "RIGHT::::::::::::", "DOWN:::::::::::::", "UP:::::::::::::::"};

int rowY(int step) {
    return 88 + 16 * step;
}

// The key bindings in the order the keyboard screen asks for them.
uint8_t* keyBinding(int step) {
    uint8_t* const bindings[8] = {&settings.leftKey,      &settings.rightKey,  &settings.downKey,
                                  &settings.upKey,        &settings.attackKey, &settings.jumpKey,
                                  &settings.subWeaponKey, &settings.pauseKey};
    return bindings[step];
}
uint32_t* padBinding(int step) {
    uint32_t* const bindings[4] = {&settings.attackPadMask, &settings.jumpPadMask, &settings.subWeaponPadMask,
                                   &settings.pausePadMask};
    return bindings[step];
}

// Game-pad capture. Returns true when FINISH is confirmed.
bool capturePad(KeyConfigScreen& s) {
    if (input.inputMask & (InputDown | InputLeft | InputRight | InputUp)) input.inputMask = 0;
    static const char* const prompts[4] = {"PRESS ATTACK BUTTON", "PRESS JUMP BUTTON",
                                           "PRESS SUB WEAPON BUTTON", "PRESS PAUSE BUTTON"};
    if (s.configStep >= 4) {
        drawText("FINISH", 80, 56);
        if (menuConfirmPressed()) {
            playSe(assets.seWeapon);
            return true;
        }
        return false;
    }
    int step = s.configStep;
    drawText(prompts[step], 80, 56);
    if (input.inputMask == 0 || input.prevInputMask != 0) return false;
    for (int earlier = 0; earlier < step; ++earlier)
        if (input.inputMask & *padBinding(earlier)) return false; // a button is bound to one action
    s.configStep += 1;
    playSe(assets.seHeart);
    *padBinding(step) = input.inputMask;
    return false;
}

// Keyboard capture. Returns true when FINISH is confirmed.
bool captureKey(KeyConfigScreen& s) {
    s.pressedKey = firstPressedKey();
    static const char* const prompts[8] = {"PRESS LEFT KEY",       "PRESS RIGHT KEY",  "PRESS DOWN KEY",
                                           "PRESS UP KEY",         "PRESS ATTACK KEY", "PRESS JUMP KEY",
                                           "PRESS SUB WEAPON KEY", "PRESS PAUSE KEY"};
    bool fresh = s.pressedKey != 0 && s.pressedKey != s.prevPressedKey;
    if (s.configStep >= 8) {
        drawText("FINISH", 80, 56);
        if (fresh && (s.pressedKey == settings.attackKey || s.pressedKey == settings.pauseKey)) {
            playSe(assets.seWeapon);
            return true;
        }
        return false;
    }
    int step = s.configStep;
    drawText(prompts[step], 80, 56);
    if (!fresh) return false;
    for (int earlier = 0; earlier < step; ++earlier)
        if (s.pressedKey == *keyBinding(earlier)) return false; // a key is bound to one action
    s.configStep += 1;
    playSe(assets.seHeart);
    *keyBinding(step) = s.pressedKey;
    return false;
}

void drawPadBindings() {
    for (int step = 0; step < 4; ++step)
        drawNumber(padButtonNumber(*padBinding(step)), 2, 234, rowY(step));
}

void drawKeyBindings(const KeyConfigScreen& s) {
    for (int step = 0; step < 8; ++step)
        drawText(std::string(s.keyNames.names[*keyBinding(step)]), 234, rowY(step));
}

} // namespace

int32_t padButtonNumber(uint32_t mask) {
    double m = static_cast<double>(mask);
    double a = m > 0.0 ? std::log(m) : 0.0;
    return toI32(a / std::log(2.0) - 3.0);
}

// The still figure beside the prompt, by the action being asked for.
void drawKeyConfigFigure(uint8_t mode, uint8_t configStep) {
    int n = static_cast<int>(configStep) - 4 * static_cast<int>(mode);
    const int player = assets.playerPicture;
    const int weapons = assets.weaponsPicture;
    switch (n) {
    case -4:
        dxDrawRectGraph(40, 96, 168, 0, 32, 48, player, 1, 1);
        break; // LEFT: walking, mirrored
    case -3:
        dxDrawRectGraph(40, 96, 168, 0, 32, 48, player, 1, 0);
        break; // RIGHT: walking
    case -2:
        dxDrawRectGraph(40, 96, 0, 48, 32, 48, player, 1, 0);
        break; // DOWN: crouching
    case -1:
        dxDrawRectGraph(40, 94, 168, 192, 32, 50, player, 1, 0);
        break; // UP: climbing
    case 0:    // ATTACK: the lash, then the strike over it
        dxDrawRectGraph(25, 96, 32, 0, 32, 48, weapons, 1, 0);
        dxDrawRectGraph(40, 96, 96, 0, 32, 48, player, 1, 0);
        break;
    case 1:
        dxDrawRectGraph(40, 96, 0, 96, 32, 48, player, 1, 0);
        break; // JUMP: airborne
    case 2:    // SUB WEAPON: the returning weapon, then the throw's last cell
        dxDrawRectGraph(72, 100, 24, 168, 24, 24, weapons, 1, 0);
        dxDrawRectGraph(40, 96, 128, 0, 40, 48, player, 1, 0);
        break;
    case 3:
        dxDrawRectGraph(40, 96, 0, 0, 32, 48, player, 1, 0);
        break; // PAUSE: standing
    default:
        break; // FINISH: no figure
    }
}

int32_t runKeyConfig(uint8_t mode) {
    KeyConfigScreen s;
    s.mode = mode;
    loadKeyNames(s.keyNames);
    s.pressedKey = firstPressedKey();
    s.prevPressedKey = s.pressedKey;

    int32_t quitResult = 0;
    while (quitResult == 0) {
        readInput(static_cast<uint8_t>(mode + 1));
        dxClearDrawScreen();
        if (mode == KeyConfigKeyboard) {
            drawText("=KEYBOARD SETTING=", 97, 24);
            for (int i = 0; i < 4; ++i)
                drawText(kDirectionLabels[i], 115, rowY(i));
        } else {
            drawText("=GAMEPAD SETTING=", 100, 24);
        }
        for (int i = 0; i < 4; ++i)
            drawText(kButtonLabels[i], 115, rowY(i) + 64 * (mode == KeyConfigKeyboard));

        if (mode == KeyConfigKeyboard) {
            if (captureKey(s)) return 0;
            drawKeyBindings(s);
            s.prevPressedKey = s.pressedKey;
        } else {
            if (capturePad(s)) return 0;
            drawPadBindings();
        }

        dxSetDrawBlendMode(1, 172);
        dxDrawBox(234, 80 + 16 * s.configStep, 320, 240, 0, 1);
        dxSetDrawBlendMode(0, 0);
        dxDrawRectGraph(56, 56, 96, 292, 16, 8, assets.playerPicture, 1, 0);
        drawKeyConfigFigure(mode, s.configStep);
        dxScreenFlip();
        quitResult = dxProcessMessage() - dxCheckHitKey(DxKeyEscape);
    }
    return quitResult;
}
