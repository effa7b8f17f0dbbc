// The title screen: the new-game reset, the intro, the menu with GAME START, STAGE SELECT and
// OPTION, the option menu and key settings screens run inside its passes, and the hidden EXPERT
// unlock.
#include <cstring>

#include "core/actor.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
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
void spawnFadeIn() { spawnActor(KindFadeIn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0); }

}  // namespace

int32_t endOfPassPoll() { return dxProcessMessage() - dxCheckHitKey(DxKeyEscape); }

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

int32_t runTitle() {
    newGameReset();
    int32_t titlePicture = dxLoadGraph(kTitlePicturePath, 0);
    int32_t result = runTitleIntro(titlePicture);

    int32_t titleState = TitleStateMenu;
    int8_t menuCursor = 0;
    const int8_t menuRowCount = settings.routeProgress >= 2 ? 3 : 2;
    int8_t optionRow = 0;
    int8_t expertPressRun = 0;
    const char* const rows[3] = {"GAME START", menuRowCount == 3 ? "STAGE SELECT" : "OPTION", "OPTION"};

    while (result == 0) {
        readInput(0);

        if (titleState == TitleStateMenu) {
            if (maskNewlyPressed(InputUp)) {
                menuCursor = static_cast<int8_t>(menuCursor + menuRowCount - 1);
                playSe(assets.seShock);
            } else if (maskNewlyPressed(InputDown)) {
                menuCursor = static_cast<int8_t>(menuCursor + 1);
                playSe(assets.seShock);
            }
        }
        menuCursor = static_cast<int8_t>(menuCursor % menuRowCount);

        if (titleState == TitleStateMenu && menuConfirmPressed()) {
            const char* const row = rows[menuCursor];
            if (std::strcmp(row, "GAME START") == 0) {
                titleState = TitleStateStarting;
                playSe(assets.seStart);
            } else if (std::strcmp(row, "STAGE SELECT") == 0) {
                titleState = TitleStateStageSelect;
                playSe(assets.seWeapon);
            } else {
                titleState = TitleStateOptionMenu;
                optionRow = 0;
                playSe(assets.seWeapon);
            }
        }

        dxClearDrawScreen();
        if (titleState >= TitleStateStarting) titleState += 1;

        drawTitleCells(titlePicture);
        // GAME START blinks during the countdown: shown while the count mod 8 is 0 to 3.
        if (!(titleState > 0 && titleState % 8 >= 4)) drawText(rows[0], kMenuX, kMenuTopY);
        drawText(rows[1], kMenuX, kMenuTopY + kMenuRowStep);
        if (menuRowCount == 3) drawText(rows[2], kMenuX, kMenuTopY + 2 * kMenuRowStep);

        if (titleState > kStartingLastPass) {
            // GAME START: what is on the screen (without the blinking row and the cursor) fades out
            // and stage 1 begins at its first room.
            fadeToBlack(16);
            loadRoom(1, 1);
            status.lifeDisplayTicks = 300;
            settings.fullRun = 1;
            spawnFadeIn();
            dxDeleteGraph(titlePicture);
            return 0;
        } else if (titleState == TitleStateOptionMenu) {
            optionRow = static_cast<int8_t>(runOptionsMenu(static_cast<uint8_t>(optionRow)));
            if (optionRow == 0) {
                // The hidden EXPERT unlock counts only changes of the input while something is held.
                if (input.inputMask != input.prevInputMask && input.inputMask != 0 && settings.expertUnlocked == 0) {
                    if (maskNewlyPressed(settings.attackPadMask)) {
                        expertPressRun = static_cast<int8_t>(expertPressRun + 1);
                    } else {
                        expertPressRun = 0;
                    }
                    if (expertPressRun == kExpertPressCount) {
                        settings.expertUnlocked = 1;
                        settings.difficulty = DifficultyExpert;
                        playSe(assets.se1up);
                    }
                }
            } else {
                expertPressRun = 0;
                const bool confirm = menuConfirmPressed();
                if (optionRow == 3 && confirm) {
                    playSe(assets.seWeapon);
                    applyScreenMode(0);
                    if (titlePicture != 0) dxDeleteGraph(titlePicture);
                    titlePicture = dxLoadGraph(kTitlePicturePath, 0);
                } else if (optionRow == 6 && confirm) {
                    playSe(assets.seWeapon);
                    titleState = TitleStateGamepadSetting;
                    optionRow = 0;
                } else if (optionRow == 7 && confirm) {
                    playSe(assets.seWeapon);
                    titleState = TitleStateKeyboardSetting;
                    optionRow = 0;
                } else if (optionRow == -1) {
                    titleState = TitleStateMenu;
                }
            }
        } else if (titleState == TitleStateGamepadSetting || titleState == TitleStateKeyboardSetting) {
            const bool gamepad = titleState == TitleStateGamepadSetting;
            const int32_t settingResult = runKeyConfig(gamepad ? KeyConfigGamepad : KeyConfigKeyboard);
            if (settingResult != 0) {
                dxDeleteGraph(titlePicture);
                return settingResult;
            }
            // Back to the option menu on the row that opened the screen.
            titleState = TitleStateOptionMenu;
            optionRow = gamepad ? 6 : 7;
        } else if (titleState == TitleStateStageSelect) {
            fadeToBlack(32);
            result = runStageSelect();
            // The FadeIn is left behind whatever the stage select gave.
            spawnFadeIn();
            dxDeleteGraph(titlePicture);
            return result;
        }

        if (titleState >= 0) {
            dxDrawRectGraph(kCursorX, kMenuTopY + kMenuRowStep * menuCursor, 96, 292, 16, 8, assets.playerPicture, 1,
                            0);
        }
        dxScreenFlip();
        result = endOfPassPoll();
    }
    dxDeleteGraph(titlePicture);
    return result;
}
