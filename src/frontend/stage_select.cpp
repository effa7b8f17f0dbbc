// STAGE SELECT: the route map with the stretches covered so far, a cursor over the starting points
// reached, and a hidden sequence of ten inputs that opens every starting point at once.
#include "frontend/stage_select.h"
#include "core/actor.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/render.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

// clang-format off
const StageSelectEntry stageSelectEntries[kStageSelectEntryCount] = {
    {"STAGE 1A", 1, 1,  32, 160,    0,   0,  37,  24, 0},
    {"STAGE 1B", 1, 5,  16,  32,    0,   0,  97,  43, 0},
    {"STAGE 2A", 2, 1,  32, 160,    0,   0,  76, 102, 0},
    {"STAGE 2B", 2, 5,  32,  48,    0,   0,  35, 118, 0},
    {"STAGE 2C", 2, 8,  32, 128,    0,   0,  35, 155, 0},
    {"STAGE 3A", 3, 1,  32, 160,    0,   0, 119, 146, 0},
    {"STAGE 3B", 3, 5,  32, 176,    0, 240, 162, 146, 0},
    {"STAGE 4A", 4, 1,  32,  96,    0,   0, 198, 160, 0},
    {"STAGE 4B", 4, 6,  16, 160,    0,   0, 219, 176, 0},
    {"STAGE 5A", 5, 1, 272, 160,  960,   0, 282, 146, 1},
    {"STAGE 5B", 5, 6,  16, 160,    0,   0, 248, 103, 0},
    {"STAGE 6A", 6, 1, 256,  96, 3648,   0, 246,  68, 1},
    {"STAGE 6B", 6, 8, 256, 143,  832, 240, 196,  46, 1},
};

// The stretches of the route, drawn in red behind the map once covered: box n when routeProgress > n.
const RouteBox routeBoxes[13] = {
    { 32,  32, 101,  85}, { 64,  64, 118, 121}, { 40, 126,  84, 152}, { 32, 136,  41, 178},
    { 40, 160, 123, 191}, {126, 166, 175, 175}, {160, 128, 224, 168}, {176, 168, 226, 198},
    {224, 173, 300, 208}, {240, 125, 300, 175}, {252,  86, 288, 128}, {203,  66, 257,  90},
    {176,  48, 205,  69},
};
// clang-format on

namespace {

struct MarkerPlace {
    int x, y;
};
// The marker's place for each stage's group of entries.
MarkerPlace markerFor(int cursor) {
    // One place per stage, in stage order; these are the same coordinates the route map uses for
    // its marker.
    static const MarkerPlace byStage[6] = {{76, 116},  {119, 159}, {212, 159},
                                           {284, 167}, {248, 80},  {182, 49}};
    // Stages count from 1, so the index is one less: cursor 3 is STAGE 2B, stage 2, which reads
    // element 1 and gives 119, 159.
    return byStage[stageSelectEntries[cursor].stage - 1];
}

} // namespace

// The hidden sequence: up, up, down, down, left, right, left, right, SUB WEAPON, JUMP. No step
// before the last is ATTACK or PAUSE, which would confirm an entry.
uint32_t unlockSequenceInput(int step) {
    switch (step) {
    case 0:
    case 1:
        return InputUp;
    case 2:
    case 3:
        return InputDown;
    case 4:
    case 6:
        return InputLeft;
    case 5:
    case 7:
        return InputRight;
    case 8:
        return settings.subWeaponPadMask;
    // Step 9, the last; the caller keeps its step between 0 and 9.
    default:
        return settings.jumpPadMask;
    }
}

// Returns 0 once an entry is confirmed and its room loaded, non-zero when the program is to end.
// The map picture is freed on both ways out.
int32_t runStageSelect() {
    int cursor = 0;
    int unlockStep = 0;
    int32_t selectFrames = 0;
    int32_t result = 0;
    int routeMapPicture = dxLoadGraph("data\\routemap.png");
    playBgm("bgm\\select.ptcop");

    while (result == 0) {
        readInput(0);
        // Read as a signed byte, so 255 becomes -1: no box lights up and the cursor stays on the
        // first entry.
        const int progress = static_cast<int8_t>(settings.routeProgress);

        // The hidden sequence counts a pass whose input changed to something held.
        if (input.inputMask != input.prevInputMask && input.inputMask != 0 && progress < 14) {
            // Letting go of everything is skipped above and costs nothing, but rolling from one
            // button to the next does: releasing the first while the second is held is a change
            // with nothing newly pressed, so it counts as a miss.
            bool matched = maskNewlyPressed(unlockSequenceInput(unlockStep));
            if (unlockStep < 9) {
                // A miss is not tried again as step 0: after a third UP in a row, both opening UPs
                // are needed afresh.
                unlockStep = matched ? unlockStep + 1 : 0;
            } else {
                unlockStep = 0;
                if (matched) {
                    playSe(assets.se1up);
                    // One more than the 13 entries, because box 13 lights only above 13. It also
                    // shuts the sequence off, which runs only below 14.
                    settings.routeProgress = 14;
                    saveSettings();
                }
            }
        }
        // Read again so that an unlock in this pass already counts for the cursor and the boxes
        // below.
        const int reached = static_cast<int8_t>(settings.routeProgress);

        if (maskNewlyPressed(InputLeft)) {
            if (cursor > 0) {
                cursor -= 1;
                playSe(assets.seShock);
            }
        } else if (maskNewlyPressed(InputRight)) {
            // With 3 reached the cursor stops at 2. The second limit matters at 14, where the
            // first alone would let the cursor run to 13, past the last entry.
            if (cursor < reached - 1 && cursor < kStageSelectEntryCount - 1) {
                cursor += 1;
                playSe(assets.seShock);
            }
        }

        dxClearDrawScreen();
        dxDrawBox(16, 16, 304, 224, dxGetColor(104, 33, 0), 1);
        for (int n = 1; n <= 13; ++n) {
            const RouteBox& b = routeBoxes[n - 1];
            if (reached > n) dxDrawBox(b.x1, b.y1, b.x2, b.y2, dxGetColor(172, 33, 0), 1);
        }
        dxDrawGraph(0, 0, routeMapPicture, 1);
        MarkerPlace marker = markerFor(cursor);
        dxDrawRectGraph(marker.x, marker.y, 320, 0, 12, 17, routeMapPicture, 1, 0);
        drawText("STAGE SELECT", 117, 24);
        const StageSelectEntry& entry = stageSelectEntries[cursor];
        // Half transparent for frames 0 to 3 of every eight, opaque for 4 to 7.
        if (selectFrames % 8 < 4) dxSetDrawBlendMode(1, 128);
        dxDrawRectGraph(entry.cellX, entry.cellY, 320, 48, 14, 24, routeMapPicture, 1, entry.cellMirrored);
        dxSetDrawBlendMode(0, 0);
        drawText(entry.label, 132, 208);

        // Tested after the drawing, so the fade starts from this pass's finished picture.
        if (menuConfirmPressed()) {
            playSe(assets.seWeapon);
            pxtone_Tune_Fadeout(500);
            fadeToBlack(32);
            loadRoom(static_cast<uint8_t>(entry.stage), static_cast<uint8_t>(entry.room));
            status.lifeDisplayTicks = 300;
            // Only a start from STAGE 1A sets this; the title's reset cleared it, so later
            // starting points leave it at 0.
            if (entry.stage == 1 && entry.room == 1) settings.fullRun = 1;
            stageRecord.cameraX = entry.cameraX;
            // Previous and current camera are set alike, so the jump to the entry's view doesn't
            // read as camera movement.
            stageRecord.prevCameraX = entry.cameraX;
            stageRecord.cameraY = entry.cameraY;
            stageRecord.prevCameraY = entry.cameraY;
            ActorRecord* p = player();
            if (p) {
                p->x = entry.playerX;
                p->y = entry.playerY;
                // Entries that start right of x 160 face left, such as STAGE 5A at 272; those at
                // 16 or 32 face right.
                p->facing = entry.playerX > 160 ? FacingLeft : FacingRight;
            }
            dxDeleteGraph(routeMapPicture);
            return 0;
        }

        selectFrames += 1;
        dxScreenFlip();
        result = dxProcessMessage() - dxCheckHitKey(DxKeyEscape);
    }
    dxDeleteGraph(routeMapPicture);
    return result;
}
