// The opening of the first stage: the gate that closes behind the player, and the ground walkers
// that rise out of the floor around it and walk until a wall or a ledge turns them.
#include "actors/stage1/ground_walkers.h"

#include <algorithm>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace ground_walkers;

namespace {

constexpr int kWalkerScore = 20;
constexpr int kSpawnPeriod = 120;
constexpr int kSpawnRange = 296;
// A walker never rises within this many pixels left or right of the player.
constexpr int kKeepAwayLeft = 68;
constexpr int kKeepAwayRight = 92;

} // namespace

// --- GroundWalker ----------------------------------------------------------------------------

void initGroundWalker(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .w = 24,
                .h = 44,
                .hit = {4, 4, 16, 38},
                .hitPoints = 1,
                .damage = 2});
    a->vars[WalkerSpeedX] = facePlayer(a, 12, 16);
}

void updateGroundWalker(ActorRecord* a) {
    if (outsideViewX(a, 16)) a->layer = LayerDead; // walked off screen

    // Walk cells 48, 72, 96, 72, twelve frames each.
    a->srcX = static_cast<int16_t>(48 + 24 * pingPongCell(whole(a->vars[WalkerClock]), 12, 3));
    a->vars[WalkerClock] += 1;

    moveActorScrolled(a, toI16(a->vars[WalkerSpeedX]), 0);

    // A solid wall across the head line, or no floor under the middle of the feet, turns it.
    const SegmentHit head = probeAhead(a->x, a->y + 10, a->x + a->width, a->y + 10);
    const bool floor = floorUnder(a->x + 12, a->y + a->height - 1, a->y + a->height + 1);
    if (head.set == SegmentSetSolid || !floor) turnAround(a, a->vars[WalkerSpeedX]);

    if (a->hitPoints <= 0) {
        a->vars[WalkerSpeedX] = 0;
        blinkApart(a, a->vars[WalkerBreakClock], kWalkerScore, 12, [a] {
            int bx = a->x - 8 + dxGetRand(24);
            int by = a->y + dxGetRand(28);
            spawnBurst(bx, by);
        });
    }
}

// --- GroundWalkerRise ------------------------------------------------------------------------

void initGroundWalkerRise(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = assets.commonPicture;
    a->width = 24;
    a->vars[RiseFootY] = a->y; // the foot line it grows up from
    facePlayer(a, 12, 16);
}

void updateGroundWalkerRise(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[RiseClock] += 1;
    int t = whole(a->vars[RiseClock]);
    auto cell = [a](int16_t sx, int16_t sy, int16_t h) {
        setCell(a, sx, sy);
        a->height = h;
    };
    if (t <= 12) {
        cell(0, 0, toI16(2 * a->vars[RiseClock]));
    } else if (t <= 24) {
        a->height = 24;
    } else if (t <= 33) {
        cell(24, 0, 16);
    } else if (t <= 39) {
        cell(0, 24, 20);
    } else if (t <= 45) {
        cell(24, 16, 28);
    } else if (t <= 51) {
        cell(96, 0, 36);
    } else if (a->layer != LayerDead) {
        spawnActor(KindGroundWalker, a->x, toI16(a->vars[RiseFootY] - 44), 24, 44);
        a->layer = LayerDead;
    }
    a->y = toI16(a->vars[RiseFootY] - a->height);
}

// --- GroundWalkerSpawner ---------------------------------------------------------------------

void initGroundWalkerSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateGroundWalkerSpawner(ActorRecord* a) {
    a->vars[SpawnerClock] += 1;
    moveActorScrolled(a, 0, 0);
    if (whole(a->vars[SpawnerClock]) % kSpawnPeriod != 20) return;
    const int cameraX = stageRecord.cameraX;
    if (!(cameraX + kSpawnRange > a->vars[SpawnerLimitX]) || a->layer == LayerDead) return;

    const int px = player()->x;
    auto qualifies = [&](int sx) {
        return sx + cameraX >= a->vars[SpawnerLimitX] &&
               !(sx > px - kKeepAwayLeft && sx < px + kKeepAwayRight);
    };
    // When no place on screen qualifies, this walker is skipped rather than searched for ever.
    bool any = false;
    for (int sx = 0; sx <= kSpawnRange && !any; ++sx)
        any = qualifies(sx);
    if (!any) return;
    do {
        a->vars[SpawnerPickX] = dxGetRand(kSpawnRange);
    } while (!qualifies(whole(a->vars[SpawnerPickX])));
    spawnActor(KindGroundWalkerRise, toI16(a->vars[SpawnerPickX]), a->y, 24, 1);
}

// --- EntranceGate ----------------------------------------------------------------------------

namespace {
constexpr int kWalkerLimitX = 1312;
} // namespace

void initEntranceGate(ActorRecord* a) {
    a->layer = LayerFront;
    a->picture = stageRecord.stagePicture;
    setCell(a, 16, 0);
    a->width = 49;
    a->height = 80;
    a->drawMode = DrawModeStretched;
}

void updateEntranceGate(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[GateStateSlot])) {
    case GateOpen:
        a->vars[VarDrawW] = a->width;
        a->vars[VarDrawH] = a->height;
        if (player()->x > a->x + a->width + 16) {
            pxtone_Tune_Fadeout(500);
            input.inputEnabled = 0;
            a->vars[GateStateSlot] = GateFolding;
        }
        break;
    case GateFolding:
        a->vars[VarDrawW] -= 2;
        if (a->vars[VarDrawW] <= 1) {
            a->x -= 16;
            setCell(a, 0, 0);
            a->width = 16;
            // The closed door is a wall: no way back.
            addSegment(SegmentSetSolid, a->x - 8, a->y, a->x - 8, a->y + a->height, SegmentWall);
            a->vars[GateStateSlot] = GateClosing;
        }
        break;
    case GateClosing:
        a->vars[VarDrawW] += 2;
        a->x -= 2;
        if (a->vars[VarDrawW] >= 16) {
            playSe(assets.seClose);
            a->vars[GateStateSlot] = GateWaiting;
        }
        break;
    case GateWaiting:
        if (whole(a->vars[GateClock]) == 40) {
            input.inputEnabled = 1;
            playBgm("bgm\\2.ptcop");
            spawnActor(KindGroundWalkerRise, a->x + 192, 208, 24, 1);
            spawnActor(KindGroundWalkerSpawner, a->x, 208, 24, 1, kWalkerLimitX);
            spawnActor(KindGroundWalkerSpawner, a->x, 208, 24, 1, kWalkerLimitX, 80);
            a->vars[GateStateSlot] = GateClosed;
        }
        a->vars[GateClock] += 1;
        break;
    default:
        break;
    }
}
