// The ending credits: ten lines scroll up and out at the top, the closing picture fades in, and
// after a full run on HARD or EXPERT a closing message is typed out below it. After 2800 passes
// ATTACK or PAUSE fades out and play returns to the title.
#include <cstring>

#include "core/arith.h"
#include "core/frame_pace.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/render.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"

namespace {

struct CreditLine {
    const char* text;
    int offset;
};
constexpr CreditLine kCreditLines[10] = {
    {"OSKERVAIL", 0},
    {"TRIBUTE TO", 48},
    {"MIRVALTE VESPERN ? TORRENSGALE SERIES", 64},
    {"SPECIAL THANKS TO", 112},
    {"THE PEOPLE IN", 128},
    {"<MIRVALTE VESPERN CLONE ? PARODY GAMES>", 144},
    {"THREAD IN ZENTROVE DOUJIN GAME BOARD", 160},
    {"AND", 208},
    {"THANK YOU VERY MUCH FOR PLAYING", 224},
    {"2025 2026 THE SIXFOLD MAKERS", 272},
};

constexpr double kScrollStart = 256.0;
constexpr double kScrollStep = 0.22;
constexpr int32_t kLeaveAfterPass = 2800;
constexpr int32_t kMessageAfterPass = 2880;
constexpr int32_t kPassesPerLetter = 12;
constexpr const char* kClosingMessage = "SEE YOU AGAIN 100 YEARS LATER:::";
constexpr int kMessageX = 48;
constexpr int kMessageY = 141;

// Each line centred on the 320-pixel screen in 7-pixel cells.
int centredX(const char* text) {
    return (320 - 7 * static_cast<int>(std::strlen(text))) / 2;
}

// The unrounded y of the last line, added up gap by gap.
double lastLineY(double scrollY) {
    return scrollY + 48 + 16 + 48 + 16 + 16 + 16 + 48 + 16 + 48;
}

} // namespace

int32_t runEndingCredits() {
    double scrollY = kScrollStart;
    int32_t passCount = 0;
    int16_t closingAlpha = 0;
    FramePace pace;
    int32_t result = 0;
    // The credits draw half as often as play: every second pass, every fourth with frame skip.
    const int drawEvery = drawInterval(settings.frameSkip / 2);

    while (result == 0) {
        readInput(0);
        if (passCount > kLeaveAfterPass && menuConfirmPressed()) {
            fadeToBlack(64);
            return 0;
        }

        const bool scrolling = lastLineY(scrollY) > -40;
        if (passCount % drawEvery == 0) {
            dxClearDrawScreen();
            if (scrolling) {
                const int top = toI32(scrollY);
                for (const CreditLine& line : kCreditLines)
                    drawText(line.text, centredX(line.text), top + line.offset);
            } else {
                dxSetDrawBlendMode(1, closingAlpha);
                dxDrawRectGraph(122, 106, 208, 272, 76, 11, assets.playerPicture, 1, 0);
                dxSetDrawBlendMode(0, 0);
                if (passCount > kMessageAfterPass && settings.fullRun == 1 &&
                    settings.difficulty >= DifficultyHard) {
                    drawText(kClosingMessage, kMessageX, kMessageY);
                    // A black box hides the letters not typed yet.
                    const int typed = (passCount - kMessageAfterPass) / kPassesPerLetter;
                    const int maskLeft = kMessageX + 7 * typed;
                    if (maskLeft < 320) dxDrawBox(maskLeft, kMessageY, 320, 150, dxGetColor(0, 0, 0), 1);
                }
            }
            dxScreenFlip();
        }

        if (scrolling) {
            scrollY -= kScrollStep;
        } else if (closingAlpha < 255) {
            closingAlpha = static_cast<int16_t>(closingAlpha + 3);
        }
        passCount += 1;
        result = endOfPassPoll();
        paceFrame(pace);
    }
    return result;
}
