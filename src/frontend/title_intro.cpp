// The title intro: the title art fades in, a bar sweeps across from the left and uncovers the logo
// behind its right end as a two-row strip, which then shrinks to one row and opens to full height.
#include "core/frame_pace.h"
#include "core/io.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"

namespace {

constexpr int32_t kLogoFullWidth = 144;
constexpr int32_t kLogoFullHeight = 70;
constexpr int32_t kLogoX = 132;
constexpr int32_t kLogoY = 87;
constexpr int32_t kBarWidth = 96;

} // namespace

int32_t runTitleIntro(int32_t picture) {
    int32_t quitResult = 0;
    int32_t introFrame = 0;
    int32_t barX = -kBarWidth;
    int32_t logoWidth = 0;
    int32_t logoHeight = 2;
    int32_t heightStep = -1;
    FramePace pace;
    // Frame skip draws every second frame; the logic and the pacing run on every frame.
    const int drawEvery = drawInterval(settings.frameSkip);

    for (;;) {
        if (quitResult != 0) return quitResult;
        readInput(0);
        // JUMP, SUB WEAPON and the directions do not end the intro.
        if (maskNewlyPressed(settings.attackPadMask) || maskNewlyPressed(settings.pausePadMask) ||
            logoHeight == kLogoFullHeight) {
            return quitResult;
        }

        if (introFrame % drawEvery == 0) {
            dxClearDrawScreen();
            if (introFrame < 64) dxSetDrawBlendMode(1, 4 * introFrame);
            dxDrawRectGraph(44, 28, 0, 0, 120, 128, picture, 1, 0);
            dxSetDrawBlendMode(0, 0);
            // The logo shows up to the bar's right end once that end has reached its left edge.
            if (barX + kBarWidth >= kLogoX) {
                logoWidth = barX + kBarWidth - kLogoX;
                if (logoWidth > kLogoFullWidth) logoWidth = kLogoFullWidth;
                dxDrawRectExtendGraph(kLogoX, kLogoY, kLogoX + logoWidth, kLogoY + logoHeight, 120, 19,
                                      logoWidth, kLogoFullHeight, picture, 1);
            }
            if (introFrame > 32) dxDrawRectGraph(barX, 84, 128, 96, kBarWidth, 5, picture, 1, 0);
            dxScreenFlip();
        }

        if (introFrame > 32) barX += 32;
        if (logoWidth == kLogoFullWidth) {
            if (logoHeight < kLogoFullHeight) {
                logoHeight += heightStep;
            } else {
                logoHeight = kLogoFullHeight;
            }
            if (introFrame % 8 == 2 && heightStep < 2) heightStep += 1;
        }
        introFrame += 1;
        quitResult = endOfPassPoll();
        paceFrame(pace);
    }
}
