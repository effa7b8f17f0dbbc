// The close of the final fight: a white disc of light that contracts onto the dissolving boss and
// then becomes a white screen that fades away, and the small puffs of the final burst and its four
// rays.
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/final_boss.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace final_boss;

// --- ConvergingLightFlash ----------------------------------------------------------------------------

void initConvergingLightFlash(ActorRecord* a) {
    a->layer = LayerScenery;
    a->drawMode = DrawModeCircle;
    a->vars[FlashAlpha] = 1;
    a->vars[FlashColour] = dxGetColor(255, 255, 255);
    a->vars[FlashFill] = 1;
    a->vars[FlashRadius] = a->width;
}

void updateConvergingLightFlash(ActorRecord* a) {
    if (whole(a->vars[FlashState]) == FlashContracting) {
        a->x = toI16(entry(kEntryAnchorX));
        a->y = toI16(entry(kEntryAnchorY) + 56);
        if (whole(a->vars[FlashClock]) % 5 == 1) a->vars[FlashAlpha] += 1;
        a->vars[FlashRadius] *= 0.986;
        a->width = toI16(a->vars[FlashRadius]);
        if (fightSignal() == FightFinalBurst && a->layer != LayerDead) {
            a->layer = LayerFront;
            a->vars[FlashState] = FlashWhiteScreen;
            a->width = 320;
            a->vars[FlashAlpha] = 255;
        }
    } else if (a->vars[FlashAlpha] - 2 < 1) {
        a->layer = LayerDead; // never drawn below alpha 1
    } else {
        a->vars[FlashAlpha] -= 2;
    }
    a->vars[FlashClock] += 1;
}

// --- FinalBossDebris ---------------------------------------------------------------------------------
// One pass down its strip of cells, or five loops over two of them first.

namespace {
constexpr int kDebrisLoopTop = 464, kDebrisLoopEnd = 496, kDebrisEnd = 560;
}

void initFinalBossDebris(ActorRecord* a) {
    a->layer = LayerAboveTile5;
    a->picture = stageRecord.stagePicture;
    setCell(a, kDebris);
}

void updateFinalBossDebris(ActorRecord* a) {
    if (whole(a->vars[DebrisClock]) % 3 == 0) a->srcY += 16;
    if (a->srcY == kDebrisLoopEnd && a->vars[DebrisLoops] < 5) {
        a->srcY = kDebrisLoopTop;
        a->vars[DebrisLoops] += 1;
    } else if (a->srcY == kDebrisEnd) {
        a->layer = LayerDead;
    }
    a->vars[DebrisClock] += 1;
}
