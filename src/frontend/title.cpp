// The title screen: the new-game reset, the intro, the menu with GAME START, STAGE SELECT and
// OPTION, the option menu and key settings screens run inside its passes, and the hidden EXPERT
// unlock.
#include <cstring>

#include "core/actor.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

constexpr const char* kTitlePicturePath = "data\\title.png";
constexpr int kMenuX = 125;
constexpr int kMenuTopY = 176;
constexpr int kMenuRowStep = 16;
constexpr int kCursorX = 101;
// The countdown ends in the pass in which titleState reaches this value.
constexpr int32_t kStartingLastPass = 180;

void drawTitleCells(int32_t titlePicture) {
    dxDrawRectGraph(44, 28, 0, 0, 120, 128, titlePicture, 1, 0);
    dxDrawRectGraph(132, 68, 120, 0, 144, 96, titlePicture, 1, 0);
}

// The FadeIn that brings the first frames of play up from black.
void spawnFadeIn() {
    spawnActor(KindFadeIn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0);
}

} // namespace

int32_t endOfPassPoll() {
    return dxProcessMessage() - dxCheckHitKey(DxKeyEscape);
}

int drawInterval(int divisor) {
    if (divisor <= 0) return 1;
    const int interval = 60 / divisor;
    return interval > 0 ? interval : 1;
}

void newGameReset() {
    dxSetDrawArea(0, 0, 320, 240);
    dxSetDrawBright(255, 255, 255);
    status.lashLevel = 1;
    status.heldSubWeapon = 0;
    play.pauseState = PauseStateRunning;
    status.score = 0;
    status.lives = 3;
    status.livesAtLastHud = 3;
    status.lifeDisplayTicks = 0;
    status.hearts = 5;
    play.scrollLock = 0;
    status.bossGaugeY = -32;
    status.bossHp = 0;
    input.inputMask = 0;
    input.prevInputMask = 0;
    play.frameCounter = 0;
    input.inputEnabled = 1;
    settings.fullRun = 0;
    pxtone_Tune_SetLoop(1);
    play.songLooping = true;
    if (actorCount > 0 && actorTable[0] != nullptr) {
        actorTable[0]->x = 32;
        actorTable[0]->y = 160;
        actorTable[0]->facing = FacingRight;
    }
}

namespace {

// The title menu between passes.
struct TitleMenu {
    int32_t picture = 0;
    int32_t state = TitleStateMenu;
    int8_t cursor = 0;
    int8_t rowCount = 2;
    int8_t optionRow = 0;
    int8_t expertPressRun = 0;
    const char* rows[3] = {};
};

TitleMenu openTitleMenu(int32_t picture) {
    TitleMenu t;
    t.picture = picture;
    t.rowCount = settings.routeProgress >= 2 ? 3 : 2;
    t.rows[0] = "GAME START";
    t.rows[1] = t.rowCount == 3 ? "STAGE SELECT" : "OPTION";
    t.rows[2] = "OPTION";
    return t;
}

// The menu itself: UP and DOWN move the cursor round the rows, ATTACK or PAUSE picks one.
void menuPass(TitleMenu& t) {
    if (t.state == TitleStateMenu) {
        if (maskNewlyPressed(InputUp)) {
            t.cursor = static_cast<int8_t>(t.cursor + t.rowCount - 1);
            playSe(assets.seShock);
        } else if (maskNewlyPressed(InputDown)) {
            t.cursor = static_cast<int8_t>(t.cursor + 1);
            playSe(assets.seShock);
        }
    }
    t.cursor = static_cast<int8_t>(t.cursor % t.rowCount);

    if (t.state == TitleStateMenu && menuConfirmPressed()) {
        const char* const row = t.rows[t.cursor];
        if (std::strcmp(row, "GAME START") == 0) {
            t.state = TitleStateStarting;
            playSe(assets.seStart);
        } else if (std::strcmp(row, "STAGE SELECT") == 0) {
            t.state = TitleStateStageSelect;
            playSe(assets.seWeapon);
        } else {
            t.state = TitleStateOptionMenu;
            t.optionRow = 0;
            playSe(assets.seWeapon);
        }
    }
}

void drawTitleMenu(const TitleMenu& t) {
    drawTitleCells(t.picture);
    // GAME START blinks during the countdown: shown while the count mod 8 is 0 to 3.
    if (!(t.state > 0 && t.state % 8 >= 4)) drawText(t.rows[0], kMenuX, kMenuTopY);
    drawText(t.rows[1], kMenuX, kMenuTopY + kMenuRowStep);
    if (t.rowCount == 3) drawText(t.rows[2], kMenuX, kMenuTopY + 2 * kMenuRowStep);
}

// GAME START: what is on the screen (without the blinking row and the cursor) fades out and
// stage 1 begins at its first room.
int32_t startGame(TitleMenu& t) {
    fadeToBlack(16);
    loadRoom(1, 1);
    status.lifeDisplayTicks = 300;
    settings.fullRun = 1;
    spawnFadeIn();
    dxDeleteGraph(t.picture);
    return 0;
}

// The hidden EXPERT unlock counts only changes of the input while something is held.
void countExpertPresses(TitleMenu& t) {
    if (input.inputMask == input.prevInputMask || input.inputMask == 0 || settings.expertUnlocked != 0)
        return;
    if (maskNewlyPressed(settings.attackPadMask)) {
        t.expertPressRun = static_cast<int8_t>(t.expertPressRun + 1);
    } else {
        t.expertPressRun = 0;
    }
    if (t.expertPressRun == kExpertPressCount) {
        settings.expertUnlocked = 1;
        settings.difficulty = DifficultyExpert;
        keepDifficultyChosen();
        playSe(assets.se1up);
    }
}

// One frame of the option menu over the title, and what its rows open.
void optionMenuPass(TitleMenu& t) {
    t.optionRow = static_cast<int8_t>(runOptionsMenu(static_cast<uint8_t>(t.optionRow)));
    if (t.optionRow == 0) {
        countExpertPresses(t);
        return;
    }
    t.expertPressRun = 0;
    const bool confirm = menuConfirmPressed();
    if (t.optionRow == 3 && confirm) {
        playSe(assets.seWeapon);
        applyScreenMode(0);
        if (t.picture != 0) dxDeleteGraph(t.picture);
        t.picture = dxLoadGraph(kTitlePicturePath, 0);
    } else if (t.optionRow == 6 && confirm) {
        playSe(assets.seWeapon);
        t.state = TitleStateGamepadSetting;
        t.optionRow = 0;
    } else if (t.optionRow == 7 && confirm) {
        playSe(assets.seWeapon);
        t.state = TitleStateKeyboardSetting;
        t.optionRow = 0;
    } else if (t.optionRow == -1) {
        t.state = TitleStateMenu;
    }
}

// The game-pad or keyboard settings screen; back to the option menu on the row that opened it.
// Non-zero when the program is to end.
int32_t keySettingPass(TitleMenu& t) {
    const bool gamepad = t.state == TitleStateGamepadSetting;
    const int32_t settingResult = runKeyConfig(gamepad ? KeyConfigGamepad : KeyConfigKeyboard);
    if (settingResult != 0) return settingResult;
    t.state = TitleStateOptionMenu;
    t.optionRow = gamepad ? 6 : 7;
    return 0;
}

int32_t enterStageSelect(TitleMenu& t) {
    fadeToBlack(32);
    const int32_t result = runStageSelect();
    // The FadeIn is left behind whatever the stage select gave.
    spawnFadeIn();
    dxDeleteGraph(t.picture);
    return result;
}

} // namespace

int32_t runTitle() {
    newGameReset();
    TitleMenu t = openTitleMenu(dxLoadGraph(kTitlePicturePath, 0));
    int32_t result = runTitleIntro(t.picture);

    while (result == 0) {
        readInput(0);
        menuPass(t);

        dxClearDrawScreen();
        if (t.state >= TitleStateStarting) t.state += 1;
        drawTitleMenu(t);

        if (t.state > kStartingLastPass) {
            return startGame(t);
        } else if (t.state == TitleStateOptionMenu) {
            optionMenuPass(t);
        } else if (t.state == TitleStateGamepadSetting || t.state == TitleStateKeyboardSetting) {
            const int32_t settingResult = keySettingPass(t);
            if (settingResult != 0) {
                dxDeleteGraph(t.picture);
                return settingResult;
            }
        } else if (t.state == TitleStateStageSelect) {
            return enterStageSelect(t);
        }

        if (t.state >= 0) {
            dxDrawRectGraph(kCursorX, kMenuTopY + kMenuRowStep * t.cursor, 96, 292, 16, 8,
                            assets.playerPicture, 1, 0);
        }
        dxScreenFlip();
        result = endOfPassPoll();
    }
    dxDeleteGraph(t.picture);
    return result;
}
