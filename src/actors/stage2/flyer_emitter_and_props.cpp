// Small pieces of the open air's rooms: an opening that blinks in warning and releases a small
// flyer across the screen (or, once, a special flyer that settles near the left edge and, beaten,
// changes the room's props through entry 5), the props themselves, and a timer that sends ground
// walkers in from the right edge while the camera is within two stretches of a room.
#include "actors/stage2/flyer_emitter_and_props.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/state.h"

using namespace flyer_emitter;

namespace {

constexpr int kFlyerScore = 20;
constexpr int kPropEntry = 5;

void strikeDown(ActorRecord* a) {
    spawnBurst(a->x + 2, a->y);
    spawnBurst(a->x + 18, a->y);
    rewardDefeat(kFlyerScore);
    a->layer = LayerDead;
}

bool struck(const ActorRecord* a) {
    return a->hitPoints <= 0 && a->layer != LayerDead;
}

void springing(ActorRecord* a) {
    setCell(a, 52, a->vars[FlyerClock] < 6 ? 176 : 160);
    a->width = 28, a->height = 16;
    setHitbox(a, 2, 2, 24, 12);
    if (a->vars[FlyerClock] == 12) {
        a->vars[FlyerState] = FlyerFlying;
        a->vars[FlyerClock] = 0;
        a->x = wrap16(a->x - 4);
        a->vars[FlyerSpeedX] = 2 * facingSign(a);
    }
    if (struck(a)) {
        spawnBurst(a->x + 6, a->y);
        rewardDefeat(kFlyerScore);
        a->layer = LayerDead;
    }
}

void flying(ActorRecord* a) {
    const int cellX = 80 + 36 * loopCell(whole(a->vars[FlyerClock]), 3, 2);
    const int16_t row = cellX == 80 ? 164 : 174;
    setCell(a, cellX, row);
    a->width = 36;
    a->height = cellX == 80 ? 27 : 17;
    setHitbox(a, 4, a->height - 17, 28, 16);
    if (row != a->vars[FlyerRow]) { // the body keeps its place as the wings change
        a->y = wrap16(a->y + (row == 164 ? -10 : 10));
        a->vars[FlyerRow] = row;
    }
    if (a->x + a->width < 0 || a->x > kScreenW) {
        a->layer = LayerDead;
    } else if (struck(a)) {
        strikeDown(a);
    } else if (a->vars[FlyerSpecial] == 1 && a->x < 56) {
        a->vars[FlyerSpeedX] = 0;
        a->vars[FlyerClock] = 0;
        a->vars[FlyerState] = FlyerSettled;
    }
}

void settled(ActorRecord* a) {
    a->hitH = 13;
    if (a->srcX == 80) { // the frame it settles
        setCell(a, 116, 171);
        a->height = 21;
        a->y = wrap16(a->y + 7);
    }
    const int t = whole(a->vars[FlyerClock]);
    setCell(a, t % 120 < 10 || t % 170 > 160 ? 116 : 152, 171);
    if (struck(a)) {
        strikeDown(a);
        writeFlag(kPropEntry, 1);
    }
}

} // namespace

// --- FlyerEmitter ----------------------------------------------------------------------------

void initFlyerEmitter(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, 32, 107);
    a->vars[EmitterCycle] = 60;
}

void updateFlyerEmitter(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    const int c = whole(a->vars[EmitterCycle]) % 160;
    if ((c > 100 && c < 125) || (c > 135 && c < 150)) {
        a->layer = LayerScenery; // open, in two spells
    } else if (a->vars[EmitterKind] == 0) {
        a->layer = LayerTrigger;
        if (c == 150) {
            if (player()->x + 16 < a->x + 3)
                spawnActor(KindEmittedFlyer, wrap16(a->x - 13), wrap16(a->y - 6), 28, 16, 0, 0, 0, 0, 0,
                           FacingLeft);
            else
                spawnActor(KindEmittedFlyer, wrap16(a->x - 9), wrap16(a->y - 6), 28, 16, 0, 0, 0, 0, 0,
                           FacingRight);
        }
    } else if (c == 150) {
        // Its one flyer: with the actor table full it stays and tries again a cycle later.
        const ActorRecord* f = spawnActor(KindEmittedFlyer, wrap16(a->x - 13), wrap16(a->y - 6), 28, 16, 0, 0,
                                          0, 1, 0, FacingLeft);
        if (!spawnRefused(f)) a->layer = LayerDead;
    }
    a->vars[EmitterCycle] += 1;
}

// --- EmittedFlyer ----------------------------------------------------------------------------

void initEmittedFlyer(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
    a->facing = toI16(a->vars[FlyerFacing]);
    a->vars[FlyerState] = FlyerSpringing;
}

void updateEmittedFlyer(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[FlyerSpeedX]), 0);
    switch (whole(a->vars[FlyerState])) {
    case FlyerSpringing:
        springing(a);
        break;
    case FlyerFlying:
        flying(a);
        break;
    case FlyerSettled:
        settled(a);
        break;
    default:
        break;
    }
    a->vars[FlyerClock] += 1;
}

// --- StaticProp ------------------------------------------------------------------------------

void initStaticProp(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    setCell(a, 192, 0);
    setHitbox(a, -100, -100, 1, 1);
}

void updateStaticProp(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (readFlag(kPropEntry) == 1) a->srcY = 48;
}

// --- EdgeWalkerTimer -------------------------------------------------------------------------

void initEdgeWalkerTimer(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateEdgeWalkerTimer(ActorRecord* a) {
    const int phase = whole(a->vars[TimerClock]) % 240;
    const int cx = stageRecord.cameraX;
    const bool inStretch = (cx > 80 && cx < 618) || (cx > 1820 && cx < 2102);
    if ((phase == 80 || phase == 120 || phase == 160) && inStretch)
        spawnActor(KindGroundWalker, 320, 180, 24, 44);
    a->vars[TimerClock] += 1;
}
