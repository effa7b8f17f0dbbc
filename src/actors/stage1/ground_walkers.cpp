// The opening of the first stage: the gate that closes behind the player, and the ground walkers
// that rise out of the floor around it and walk until a wall or a ledge turns them.
#include <algorithm>

#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace stage1;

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
    a->layer = LayerEnemy;
    a->picture = assets.commonPicture;
    a->hitPoints = 1;
    a->damage = 2;
    a->srcY = 0;
    a->width = 24;
    a->height = 44;
    a->hitX = 4;
    a->hitY = 4;
    a->hitW = 16;
    a->hitH = 38;
    a->vars[2] = facePlayer(a, 12, 16);
}

void updateGroundWalker(ActorRecord* a) {
    if (a->x + 24 < -16 || a->x > 336) a->layer = LayerDead; // walked off screen

    // Walk cells 48, 72, 96, 72, twelve frames each.
    int cell = 48 + 24 * ((whole(a->vars[1]) / 12) % 4);
    a->srcX = static_cast<int16_t>(cell == 120 ? 72 : cell);
    a->vars[1] += 1;

    moveActorScrolled(a, toI16(a->vars[2]), 0);

    // A solid wall across the head line, or no floor under the middle of the feet, turns it.
    CrossingPoint out{};
    uint8_t head = findCrossedSet(a->x, a->y + 10, a->x + a->width, a->y + 10, &out);
    bool floor = floorUnder(a->x + 12, a->y + a->height - 1, a->y + a->height + 1);
    if (head == SegmentSetSolid || !floor) turnAround(a, a->vars[2]);

    if (a->hitPoints <= 0) {
        a->vars[2] = 0;
        if (a->vars[3] == 0) {
            status.score += kWalkerScore;
            playSe(assets.seDestroy);
        }
        if (whole(a->vars[3]) >= 12) a->layer = LayerDead;
        if (a->layer != LayerDead) {
            // It blinks out of combat and breaks up in bursts.
            a->layer = (whole(a->vars[3]) % 4 < 2) ? LayerTrigger : LayerScenery;
            if (whole(a->vars[3]) % 3 == 0) {
                int bx = a->x - 8 + dxGetRand(24);
                int by = a->y + dxGetRand(28);
                spawnBurst(bx, by);
            }
        }
        a->vars[3] += 1;
    }
}

// --- GroundWalkerRise ------------------------------------------------------------------------

void initGroundWalkerRise(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = assets.commonPicture;
    a->width = 24;
    a->vars[3] = a->y; // the foot line it grows up from
    facePlayer(a, 12, 16);
}

void updateGroundWalkerRise(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[1] += 1;
    int t = whole(a->vars[1]);
    auto cell = [a](int16_t sx, int16_t sy, int16_t h) {
        a->srcX = sx;
        a->srcY = sy;
        a->height = h;
    };
    if (t <= 12) {
        cell(0, 0, toI16(2 * a->vars[1]));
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
        spawnActor(KindGroundWalker, a->x, toI16(a->vars[3] - 44), 24, 44);
        a->layer = LayerDead;
    }
    a->y = toI16(a->vars[3] - a->height);
}

// --- GroundWalkerSpawner ---------------------------------------------------------------------

void initGroundWalkerSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateGroundWalkerSpawner(ActorRecord* a) {
    a->vars[1] += 1;
    moveActorScrolled(a, 0, 0);
    if (whole(a->vars[1]) % kSpawnPeriod != 20) return;
    const int cameraX = stageRecord.cameraX;
    if (!(cameraX + kSpawnRange > a->vars[0]) || a->layer == LayerDead) return;

    const int px = player()->x;
    auto qualifies = [&](int sx) {
        return sx + cameraX >= a->vars[0] && !(sx > px - kKeepAwayLeft && sx < px + kKeepAwayRight);
    };
    // When no place on screen qualifies, this walker is skipped rather than searched for ever.
    bool any = false;
    for (int sx = 0; sx <= kSpawnRange && !any; ++sx)
        any = qualifies(sx);
    if (!any) return;
    do {
        a->vars[2] = dxGetRand(kSpawnRange);
    } while (!qualifies(whole(a->vars[2])));
    spawnActor(KindGroundWalkerRise, toI16(a->vars[2]), a->y, 24, 1);
}

// --- EntranceGate ----------------------------------------------------------------------------

namespace {
enum GateState { GateOpen = 0, GateFolding = 1, GateClosing = 2, GateWaiting = 3, GateClosed = 4 };
constexpr int kWalkerLimitX = 1312;
} // namespace

void initEntranceGate(ActorRecord* a) {
    a->layer = LayerFront;
    a->picture = stageRecord.stagePicture;
    a->srcX = 16;
    a->srcY = 0;
    a->width = 49;
    a->height = 80;
    a->drawMode = DrawModeStretched;
}

void updateEntranceGate(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[0])) {
    case GateOpen:
        a->vars[10] = a->width;
        a->vars[11] = a->height;
        if (player()->x > a->x + a->width + 16) {
            pxtone_Tune_Fadeout(500);
            input.inputEnabled = 0;
            a->vars[0] = GateFolding;
        }
        break;
    case GateFolding:
        a->vars[10] -= 2;
        if (a->vars[10] <= 1) {
            a->x -= 16;
            a->srcX = 0;
            a->srcY = 0;
            a->width = 16;
            // The closed door is a wall: no way back.
            addSegment(SegmentSetSolid, a->x - 8, a->y, a->x - 8, a->y + a->height, SegmentWall);
            a->vars[0] = GateClosing;
        }
        break;
    case GateClosing:
        a->vars[10] += 2;
        a->x -= 2;
        if (a->vars[10] >= 16) {
            playSe(assets.seClose);
            a->vars[0] = GateWaiting;
        }
        break;
    case GateWaiting:
        if (whole(a->vars[2]) == 40) {
            input.inputEnabled = 1;
            playBgm("bgm\\2.ptcop");
            spawnActor(KindGroundWalkerRise, a->x + 192, 208, 24, 1);
            spawnActor(KindGroundWalkerSpawner, a->x, 208, 24, 1, kWalkerLimitX);
            spawnActor(KindGroundWalkerSpawner, a->x, 208, 24, 1, kWalkerLimitX, 80);
            a->vars[0] = GateClosed;
        }
        a->vars[2] += 1;
        break;
    default:
        break;
    }
}
