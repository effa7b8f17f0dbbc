// The OPTION MENU: one frame at a time, drawn over the title picture by the title scene, which
// keeps the cursor row between frames.
#include "core/hud.h"
#include "core/io.h"
#include "core/settings.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

constexpr int kRowExit = 9;

int rowY(int row) {
    return 56 + 16 * row;
}

// The menu reads every setting as a signed byte, so a damaged 255 is -1 and steps back into range.
int asSigned(uint8_t v) {
    return static_cast<int8_t>(v);
}

// Length of the DIFFICULTY cycle: NORMAL and HARD, plus EXPERT once it is unlocked. A damaged
// unlock flag counts as locked, so the cycle never loses its divisor.
int difficultyCycle() {
    int unlocked = asSigned(settings.expertUnlocked);
    return 2 + ((unlocked == 1) ? 1 : 0);
}
int expertStep() {
    return difficultyCycle() - 2;
}

const char* difficultyText(uint8_t v) {
    switch (v) {
    case 0:
        return "NORMAL";
    case 1:
        return "::HARD";
    case 2:
        return "EXPERT";
    default:
        return nullptr;
    }
}
const char* bgmQualityText(uint8_t v) {
    switch (v) {
    case 0:
        return ":OFF";
    case 1:
        return ":LOW";
    case 2:
        return "HIGH";
    default:
        return nullptr;
    }
}
const char* screenSizeText(uint8_t v) {
    switch (v) {
    case 0:
        return "320;240";
    case 1:
        return "640;480";
    case 2:
        return ":::FULL";
    default:
        return nullptr;
    }
}

void drawValue(const char* text, int x, int y) {
    if (text) drawText(text, x, y);
}

void drawMenu() {
    dxSetDrawBlendMode(1, 224);
    dxDrawBox(0, 0, 320, 240, 0, 1);
    dxSetDrawBlendMode(0, 0);
    drawText("=OPTION MENU=", 114, 24);
    drawText("DIFFICULTY::::::", 80, rowY(0));
    drawValue(difficultyText(settings.difficulty), 192, rowY(0));
    drawText("BGM QUALITY:::::::", 80, rowY(1));
    drawValue(bgmQualityText(settings.bgmQuality), 206, rowY(1));
    drawText("SOUND EFFECT::::::", 80, rowY(2));
    drawText(settings.soundEffects == 1 ? "::ON" : ":OFF", 206, rowY(2));
    drawText("SCREEN SIZE::::", 80, rowY(3));
    drawValue(screenSizeText(settings.screenSize), 185, rowY(3));
    drawText("FRAME SKIP:::::::::", 80, rowY(4));
    drawText(settings.frameSkip == FrameSkipOff ? "OFF" : ":ON", 213, rowY(4));
    drawText("GAMEPAD SETTING", 80, rowY(6));
    drawText("KEYBOARD SETTING", 80, rowY(7));
    drawText("EXIT", 80, rowY(kRowExit));
}

// Steps the setting of a row. RIGHT is applied before LEFT when both are pressed; the two
// toggles change once.
void changeSetting(int row, bool right, bool left) {
    auto step = [](uint8_t& field, int add, int cycle) {
        field = static_cast<uint8_t>((asSigned(field) + add) % cycle);
        playSe(assets.seHeart);
    };
    switch (row) {
    case 0:
        if (right) step(settings.difficulty, 1, difficultyCycle());
        if (left) step(settings.difficulty, 1 + expertStep(), difficultyCycle());
        if (right || left) keepDifficultyChosen(); // the player's own choice, saved on EXIT
        break;
    case 1:
        if (right) step(settings.bgmQuality, 1, 3);
        if (left) step(settings.bgmQuality, 2, 3);
        break;
    case 2:
        if (right || left) step(settings.soundEffects, 1, 2); // the sound follows the new value
        break;
    case 3:
        if (right) step(settings.screenSize, 1, 3);
        if (left) step(settings.screenSize, 2, 3);
        break;
    case 4:
        if (right || left) {
            settings.frameSkip = settings.frameSkip == FrameSkipOff ? FrameSkipOn : FrameSkipOff;
            playSe(assets.seHeart);
        }
        break;
    default:
        break;
    }
}

} // namespace

bool maskNewlyPressed(uint32_t mask) {
    return (input.inputMask & mask) != 0 && (input.prevInputMask & mask) == 0;
}

bool menuConfirmPressed() {
    return maskNewlyPressed(settings.attackPadMask) || maskNewlyPressed(settings.pausePadMask);
}

int32_t runOptionsMenu(uint8_t optionRow) {
    int row = static_cast<int8_t>(optionRow);
    drawMenu();
    changeSetting(row, maskNewlyPressed(InputRight), maskNewlyPressed(InputLeft));

    if (row == kRowExit && menuConfirmPressed()) {
        saveSettings();
        pxtone_Reset(play.mainWindow, 1, settings.bgmQuality == BgmQualityLow ? 22050 : 44100, 16, 0.1f, 1,
                     nullptr);
        playSe(assets.seWeapon);
        return -1;
    }

    if (maskNewlyPressed(InputUp)) {
        row = (row + 9) % 10;
        if (row == 5) row = 4;
        if (row == 8) row = 7;
        playSe(assets.seShock);
    } else if (maskNewlyPressed(InputDown)) {
        row = (row + 1) % 10;
        if (row == 5) row = 6;
        if (row == 8) row = 9;
        playSe(assets.seShock);
    }
    dxDrawRectGraph(56, rowY(row), 96, 292, 16, 8, assets.playerPicture, 1, 0);
    return row;
}
