// Three pieces of the fourth stage that stand alone: an item pendulum hanging at the foot of the
// room's first climb line, which starts its song when none plays, swings and shakes out a heart at
// each blow (five at most) and breaks into pieces and an extra life when its hit points are gone; a
// boulder that waits until the view has moved far enough, shakes, and then drops and shatters on
// the floor below or rolls right, bouncing off walls, until it breaks at the room's left end; and
// an animated strip that carries a player climbing in front of it up or down.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "actors/stage4/standalone_pieces.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace standalone;

namespace {

constexpr int kPendulumHitPoints = 82;
constexpr int kMostHearts = 5;
constexpr int kDebrisLine = 208;

void spawnDebris(int x, int y, int w, int h, int cellX, int speedX, int speedY, int cellY, int line) {
    spawnActor(KindBlockDebris, wrap16(x), wrap16(y), wrap16(w), wrap16(h), cellX, 0, speedX, speedY, cellY,
               line);
}

void pendulumBreaks(ActorRecord* a) {
    playSe(assets.seBreak);
    a->layer = LayerDead;
    spawnActor(KindItemPickup, wrap16(a->x - 8), wrap16(a->y + 5), 16, 16, ItemExtraLife);
    struct Piece {
        int dx, dy, w, h, cellX, speedX;
    };
    constexpr Piece kPieces[] = {{-8, -4, 3, 11, 242, -1},
                                 {-6, -3, 12, 5, 245, 0},
                                 {5, -4, 3, 11, 257, 1},
                                 {-8, 7, 11, 14, 260, -1},
                                 {1, 7, 9, 14, 271, 1}};
    for (const Piece& p : kPieces)
        spawnDebris(a->x + p.dx, a->y + p.dy, p.w, p.h, p.cellX, p.speedX, dxGetRand(2), 112, kDebrisLine);
}

void pendulumSwinging(ActorRecord* a) {
    if (a->layer == LayerBreakable) a->layer = LayerScenery; // no blows count while it swings
    double& speed = a->vars[PendulumSwingSpeed];
    double& angle = a->vars[PendulumAngle];
    const double last = a->vars[PendulumLastAngle];
    if (angle > 0) speed -= 1;
    if (angle < 0) speed += 1;
    angle += kPi * speed / 45;
    if ((angle >= 0 && last < 0) || (angle <= 0 && last > 0)) {
        // Through the vertical: the next half swing is weaker.
        angle = 0;
        a->vars[PendulumStrength] -= 3;
        if (a->vars[PendulumStrength] <= 0) {
            a->vars[PendulumState] = PendulumHanging;
            if (a->layer != LayerDead) a->layer = LayerBreakable;
        } else {
            speed = last < 0 ? a->vars[PendulumStrength] : -a->vars[PendulumStrength];
        }
    }
    a->vars[PendulumLastAngle] = angle;
}

} // namespace

void initItemPendulum(ActorRecord* a) {
    setBody(a, {.layer = LayerBreakable,
                .picture = stageRecord.stagePicture,
                .cellX = 227,
                .cellY = 136,
                .hit = {-6, 7, 12, 12},
                .hitPoints = kPendulumHitPoints});
    a->drawMode = DrawModeRotated;
    a->vars[PendulumScale] = 1;
    a->vars[PendulumAngle] = 0;
    // It hangs at the foot of climb line 0, the line's world place taken as its screen place.
    const CollisionSegment& line = stageRecord.segments[SegmentSetClimb][0];
    a->x = line.x1;
    a->y = wrap16(line.y2 + 3);
    a->vars[PendulumLastHp] = kPendulumHitPoints;
    if (pxtone_Tune_IsStreaming() == 0) playBgm("bgm\\8.ptcop");
}

void updateItemPendulum(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[PendulumState] == PendulumHanging) {
        if (a->hitPoints < a->vars[PendulumLastHp]) {
            a->vars[PendulumState] = PendulumSwinging;
            a->vars[PendulumStrength] = 6;
            a->vars[PendulumSwingSpeed] = a->x < player()->x + 16 ? 6 : -6; // away from the player
            if (a->vars[PendulumHearts] < kMostHearts) {
                spawnActor(KindItemPickup, wrap16(a->x - 8), wrap16(a->y + 5), 16, 16, ItemHeart);
                a->vars[PendulumHearts] += 1;
            }
        }
    } else {
        pendulumSwinging(a);
    }
    a->vars[PendulumLastHp] = a->hitPoints;
    if (a->hitPoints <= 0 && a->layer != LayerDead) pendulumBreaks(a);
}

// --- RollingBoulder --------------------------------------------------------------------------------

namespace {

constexpr int kBoulderLine = 320;

// One piece of the broken boulder, its random numbers drawn from the last parameter back to the
// first, then y before x.
void boulderPiece(int x, int y, int w, int h, int cellX, int speedX, int cellY) {
    const int fall = -dxGetRand(2);
    spawnDebris(x, y, w, h, cellX, speedX, fall, cellY, kBoulderLine);
}

void boulderChips(const ActorRecord* a, int push) {
    for (int k = 0; k < 4; ++k) {
        {
            const int fall = -dxGetRand(2);
            const int speedX = dxGetRand(4) - 2 - push;
            const int cellX = 233 + 7 * dxGetRand(1);
            const int y = a->y - 13 + dxGetRand(32);
            const int x = a->x - 19 + dxGetRand(32);
            spawnDebris(x, y, 7, 10, cellX, speedX, fall, 34, kBoulderLine);
        }
        {
            const int cellY = 56 + 8 * dxGetRand(1);
            const int fall = -dxGetRand(2);
            const int speedX = dxGetRand(4) - 2 - push;
            const int y = a->y - 12 + dxGetRand(32);
            const int x = a->x - 21 + dxGetRand(32);
            spawnDebris(x, y, 10, 8, 240, speedX, fall, cellY, kBoulderLine);
        }
    }
}

void boulderShatters(ActorRecord* a) {
    playSe(assets.seBreak);
    a->layer = LayerDead;
    const int v = whole(a->vars[BoulderPush]);
    const int x = a->x, y = a->y;
    boulderPiece(x - 35, y - 19, 17, 39, 210, -2 - v, 80);
    boulderPiece(x + 18, y - 19, 17, 39, 210, 2 - v, 119);
    boulderPiece(x - 19, y - 35, 39, 17, 217, -v, 0);
    boulderPiece(x - 19, y + 18, 39, 17, 217, -v, 17);
    boulderPiece(x - 23, y - 16, 14, 12, 225, -1 - v, 44);
    boulderPiece(x + 10, y - 16, 14, 12, 239, 1 - v, 44);
    boulderPiece(x - 4, y + 11, 8, 15, 217, -v, 34);
    boulderPiece(x - 11, y - 11, 22, 22, 217, -v, 56);
    if (a->srcX == 70) {
        boulderPiece(x - 4, y - 13, 8, 9, 225, -v, 34);
        boulderChips(a, v);
    }
}

void boulderRolling(ActorRecord* a) {
    double& vx = a->vars[BoulderSpeedX];
    double& vy = a->vars[BoulderSpeedY];
    const bool alive = a->layer != LayerDead;
    const SegmentHit floor = probeAhead(a->x, a->y + 32, a->x, a->y + 32 + whole(vy));
    if (floor.set == SegmentSetFloor && alive) {
        if (vy > 0) playSe(assets.seQuake);
        vy = 0;
        a->y = toI16(floor.at.y - 32);
    } else if (whole(a->vars[BoulderClock]) % 4 == 0) {
        vy += 1;
    }
    if (vx > 0 && probeAhead(a->x + 25, a->y, a->x + 25 + whole(vx), a->y).set == SegmentSetSolid && alive) {
        vx = -vx;
        playSe(assets.seQuake);
    } else if (stageRecord.cameraX + a->x - 20 < 16) {
        a->vars[BoulderPush] = 4; // it breaks against the room's left end
    }
    a->vars[BoulderAngle] += vx > 0 ? kPi / 30 : -kPi / 30;
}

} // namespace

void initRollingBoulder(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = static_cast<int16_t>((a->y == 104 || a->y == 24) ? 70 : 0),
                .cellY = 102,
                .hit = {-24, -24, 48, 48},
                .hitPoints = 1,
                .damage = 4});
    a->drawMode = DrawModeRotated;
    a->vars[BoulderScale] = 1;
    a->vars[BoulderAngle] = 0;
    a->vars[BoulderStart] = a->vars[BoulderState]; // the room parameter
    a->vars[BoulderState] = BoulderWaiting;
    if (a->vars[BoulderStart] == 255) player()->facing = FacingLeft;
    a->x = wrap16(a->x - 35);
    if (player()->x < a->x) a->layer = LayerDead; // the player is left of it: never placed
    a->vars[BoulderPush] = -1;
}

void updateRollingBoulder(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[BoulderSpeedX]), toI16(a->vars[BoulderSpeedY]));
    const int t = whole(a->vars[BoulderClock]);
    const double start = a->vars[BoulderStart];
    switch (whole(a->vars[BoulderState])) {
    case BoulderWaiting:
        if (a->x > start && start < 200) {
            a->vars[BoulderState] = BoulderShaking;
            a->vars[BoulderClock] = 0;
        }
        break;
    case BoulderShaking:
        if (t % 4 == 0) a->y = wrap16(a->y - 2);
        if (t % 4 == 2) a->y = wrap16(a->y + 2);
        if (t == 40 && a->layer != LayerDead) {
            if (a->y > 32) {
                a->vars[BoulderState] = BoulderDropping;
            } else {
                a->vars[BoulderState] = BoulderRolling;
                a->vars[BoulderSpeedX] = 4;
            }
            a->vars[BoulderClock] = 0;
            a->vars[BoulderSpeedY] = -1;
            a->layer = LayerHazard;
        }
        break;
    case BoulderDropping: {
        const int bottom = a->y + 25;
        if (probeAhead(a->x, bottom - whole(a->vars[BoulderSpeedY]), a->x, bottom, ProbeFloors) &&
            a->layer != LayerDead)
            a->vars[BoulderPush] = 0; // it shatters on the floor
        else if (t % 4 == 0)
            a->vars[BoulderSpeedY] += 1;
        break;
    }
    default:
        boulderRolling(a);
        break;
    }
    if (a->vars[BoulderPush] >= 0 && a->layer != LayerDead) boulderShatters(a);
    a->vars[BoulderClock] += 1;
}

// --- ClimbConveyor ---------------------------------------------------------------------------------

void initClimbConveyor(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 248, 96);
    a->vars[ConveyorUp] = a->vars[ConveyorParam]; // the room parameter
    a->vars[ConveyorParam] = 0;
}

void updateClimbConveyor(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int t = whole(a->vars[ConveyorClock]) % 16;
    const bool up = a->vars[ConveyorUp] == 1;
    a->srcY = wrap16(up ? 80 + t : 96 - t);
    ActorRecord* p = player();
    const int16_t left = wrap16(p->x + p->hitX), top = wrap16(p->y + p->hitY);
    if (airClock(*p) < 0 &&
        rectsOverlap(a->x, wrap16(a->y + 40), wrap16(a->x + a->width), wrap16(a->y + a->height + 2), left,
                     top, wrap16(left + p->hitW), wrap16(top + p->hitH)))
        carryY(*p) = up ? -1 : 1;
    a->vars[ConveyorClock] += 1;
}
