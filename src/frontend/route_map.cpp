// The route map between two stages: the stage about to begin blinks on the map with a marker, a
// row of six cells fades in, and the screen hands over to the new stage's first room with its
// song and a FadeIn.
#include "core/actor.h"
#include "core/frame_pace.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

constexpr int32_t kLeavingPass = 360;
constexpr int kRowCellCount = 6;
constexpr int kRowX[kRowCellCount] = {126, 135, 146, 158, 170, 182};
constexpr int kRowY = 113;

struct Box {
    int x1, y1, x2, y2;
};
struct StageHighlight {
    int boxCount;
    Box boxes[2];
    int16_t markerX, markerY;
};
// Stages 1 to 6; the fourth lights two boxes, the second drawn after the first.
constexpr StageHighlight kHighlights[6] = {
    {1, {{41, 43, 114, 121}, {}}, 76, 116},    {1, {{34, 126, 122, 196}, {}}, 119, 159},
    {1, {{128, 144, 215, 168}, {}}, 212, 159}, {2, {{188, 180, 226, 207}, {224, 169, 287, 207}}, 284, 167},
    {1, {{252, 90, 291, 172}, {}}, 248, 80},   {1, {{190, 55, 251, 89}, {}}, 182, 49},
};

} // namespace

int32_t runRouteMap() {
    const int32_t mapPicture = dxLoadGraph("data\\routemap.png", 0);
    int32_t passCount = 0;
    bool leaving = false;
    int16_t fadeAlpha = 255;
    int16_t markerX = 0, markerY = 0, markerCellY = 0;
    int32_t cellAlpha[kRowCellCount] = {};
    FramePace pace;
    int32_t result = 0;
    const uint8_t stage = stageRecord.stage;
    const StageHighlight* highlight = (stage >= 1 && stage <= 6) ? &kHighlights[stage - 1] : nullptr;

    playBgm("bgm\\map.ptcop");

    while (result == 0) {
        readInput(0);
        if (menuConfirmPressed() || passCount >= kLeavingPass) leaving = true;

        dxClearDrawScreen();
        dxDrawBox(16, 16, 304, 224, dxGetColor(104, 33, 0), 1);

        // The highlight blinks 8 passes on, 8 off once the opening fade is over; the leaving pass
        // always shows it.
        if (leaving || (fadeAlpha == 0 && passCount % 16 < 8)) {
            if (highlight != nullptr) {
                for (int b = 0; b < highlight->boxCount; ++b) {
                    const Box& box = highlight->boxes[b];
                    dxDrawBox(box.x1, box.y1, box.x2, box.y2, dxGetColor(172, 33, 0), 1);
                }
                markerX = highlight->markerX;
                markerY = highlight->markerY;
            }
            markerCellY = 0;
        } else if (fadeAlpha == 0) {
            markerCellY = 24;
        }

        dxDrawGraph(0, 0, mapPicture, 1);
        if (markerX > 0) dxDrawRectGraph(markerX, markerY, 320, markerCellY, 12, 17, mapPicture, 1, 0);

        for (int j = 0; j < kRowCellCount; ++j) {
            if (leaving) {
                cellAlpha[j] = 255;
            } else if (cellAlpha[j] < 255 && passCount > 120 + 10 * j) {
                cellAlpha[j] += 15;
            }
        }
        for (int j = 0; j < kRowCellCount; ++j) {
            // The last cell is the stage's own.
            const int srcX = j < 5 ? 16 * j : 64 + 16 * stage;
            dxSetDrawBlendMode(1, cellAlpha[j]);
            dxDrawRectGraph(kRowX[j], kRowY, srcX, 240, 16, 16, mapPicture, 1, 0);
        }
        dxSetDrawBlendMode(0, 0);

        if (fadeAlpha > 0 && !leaving) {
            dxSetDrawBlendMode(1, fadeAlpha);
            dxDrawBox(0, 0, 320, 240, dxGetColor(0, 0, 0), 1);
            dxSetDrawBlendMode(0, 0);
            fadeAlpha = static_cast<int16_t>(fadeAlpha - 5);
        }

        // The leaving pass is drawn but never shown: the fade to black starts from it.
        if (leaving) break;

        passCount += 1;
        dxScreenFlip();
        result = endOfPassPoll();
        paceFrame(pace);
    }

    if (result == 0) {
        pxtone_Tune_Fadeout(1000);
        fadeToBlack(64);
        input.inputEnabled = 1;
        pxtone_Tune_SetLoop(1);
        play.songLooping = true;
        // The room's song number is a signed byte, as everywhere else it is read.
        playBgm(bgmPath(static_cast<int8_t>(stageRecord.bgmNumber)));
        spawnActor(KindFadeIn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0);
    }
    dxDeleteGraph(mapPicture);
    return result;
}
