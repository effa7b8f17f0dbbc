// The thrusting walker: a heavy spearman that crouches as scenery until it comes into play, stands
// up, walks to and fro with its spear held out and turns round toward the hunter in a short
// animation. Its spear hurts through a line test of its own, apart from combat; a hit stops it in
// its tracks, and it falls apart into pieces when beaten.
#include "actors/stage6/thrusting_walker.h"

#include <initializer_list>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kWalkerScore = 100;
constexpr int kSpearReach = 50;
constexpr int kSleepColumn = 200; // a wake column this far out never wakes it

// The cells by their x: the crouch, rising or turning, half-turned, and the three spear cells.
constexpr int16_t kCrouchX = kWalkerCrouch.x, kRiseX = kWalkerRise.x, kHalfX = kWalkerHalf.x,
                  kSpearX = kWalkerSpear.x;
constexpr const CellRect& kRise = kWalkerRise;
constexpr const CellRect& kHalf = kWalkerHalf;
constexpr const CellRect& kSpear = kWalkerSpear;

bool facingLeft(const ActorRecord* a) {
    return a->facing == FacingLeft;
}

// Enters a pose, moving by (dx, dy) as it does, for facing right or left; nothing when it shows
// the pose already.
void enter(ActorRecord* a, const CellRect& pose, int dy, int dxRight, int dxLeft) {
    if (a->srcX == pose.x && a->srcY == pose.y) return;
    setCell(a, pose);
    a->width = pose.w, a->height = pose.h;
    a->y = wrap16(a->y + dy);
    a->x = wrap16(a->x + (facingLeft(a) ? dxLeft : dxRight));
}

void walkWithEdgeCheck(ActorRecord* a) {
    const int probeY = a->y + a->height + 3;
    const int right = a->x + a->hitX + a->hitW, left = a->x + a->hitX;
    const double vx = a->vars[ThrustSpeedX];
    // Only a wall stops it, and only when no platform or floor is crossed first.
    const bool blocked = (vx > 0 && probeAhead(right, probeY, right + 4, probeY).set == SegmentSetSolid) ||
                         (vx < 0 && probeAhead(left - 4, probeY, left, probeY).set == SegmentSetSolid);
    const bool restFrame = settings.difficulty == DifficultyNormal && whole(a->vars[ThrustClock]) % 4 == 3;
    if (blocked || restFrame)
        moveActorScrolled(a, 0, 0);
    else
        moveActorScrolled(a, toI16(vx), 0);
}

void breakApart(ActorRecord* a) {
    const bool left = facingLeft(a);
    const int bottom = stageRecord.cameraY + a->y + a->height;
    // Where each piece starts, facing right (x + n) and facing left (x + width - n), and its speed.
    struct Place {
        int dxRight, dxLeftFromRight, dy, speed;
    };
    constexpr Place kPlaces[6] = {{26, 37, 2, -1}, {15, 39, 13, 0}, {19, 34, 21, 0},
                                  {18, 37, 29, 0}, {11, 40, 37, 0}, {0, 0, 18, 0}};
    for (int i = 0; i < 6; ++i) {
        const Place& k = kPlaces[i];
        const CellRect& cell = kWalkerPieces[i];
        int x = left ? a->x + a->width - k.dxLeftFromRight : a->x + k.dxRight;
        if (i == 5) x = a->x; // the spear spans the body both ways
        spawnActor(KindBodyPartDebris, wrap16(x), wrap16(a->y + k.dy), cell.w, cell.h, bottom, a->facing, 0,
                   k.speed, cell.x, cell.y);
    }
    a->layer = LayerDead;
}

void defeated(ActorRecord* a) {
    rewardDefeat(kWalkerScore);
    const bool left = facingLeft(a);
    if (a->srcX == kCrouchX) a->y = wrap16(a->y + 23), a->x = wrap16(a->x - (left ? 33 : 14));
    if (a->srcX == kRiseX) a->y = wrap16(a->y + 18), a->x = wrap16(a->x - (left ? 21 : 15));
    if (a->srcX == kHalfX) a->y = wrap16(a->y + 2), a->x = wrap16(a->x - (left ? 7 : 14));
    setCell(a, kSpear);
    a->width = kSpear.w, a->height = kSpear.h;
    a->vars[ThrustState] = ThrustDead;
    a->vars[ThrustClock] = 0;
    for (int delay : {0, -8, -16, -24}) {
        const int bx = a->x + a->hitX + dxGetRand(a->hitW) - 8;
        const int by = a->y + a->hitY + dxGetRand(40) - 8;
        spawnBurst(bx, by, delay);
    }
}

void dormant(ActorRecord* a) {
    if (a->x + 14 > 16 * a->vars[ThrustWakeColumn] && a->vars[ThrustWakeColumn] < kSleepColumn &&
        !isDead(a)) {
        a->vars[ThrustState] = ThrustRising;
        a->vars[ThrustClock] = 0;
        a->layer = LayerEnemy;
        a->facing = a->x + 14 >= player()->x + 16 ? FacingLeft : FacingRight;
    }
}

void rising(ActorRecord* a) {
    switch (whole(a->vars[ThrustClock])) {
    case 4:
        enter(a, kRise, 5, 2, -13);
        break;
    case 10:
        enter(a, kHalf, 16, -1, -14);
        break;
    case 16:
        enter(a, kSpear, 2, -14, -7);
        break;
    case 22:
        a->vars[ThrustClock] = 0;
        a->vars[ThrustState] = ThrustWalking;
        break;
    default:
        break;
    }
}

void walking(ActorRecord* a) {
    const int t = whole(a->vars[ThrustClock]);
    if (t == 50) {
        a->vars[ThrustState] = ThrustPausing;
        a->vars[ThrustClock] = 0;
        return;
    }
    if (t % 12 == 0 && a->vars[ThrustSpeedX] != 0) a->srcY = toI16(a->srcY + (t < 36 ? -52 : 52));
    a->srcX = kSpearX;
    a->vars[ThrustSpeedX] = 1 - 2 * a->facing;
}

void turning(ActorRecord* a) {
    switch (whole(a->vars[ThrustClock])) {
    case 4:
        enter(a, kHalf, -2, 14, 7);
        break;
    case 8:
        enter(a, kRise, -16, 1, 14);
        break;
    case 12:
        if (a->vars[ThrustTurned] == 0) {
            a->facing = facingLeft(a) ? FacingRight : FacingLeft;
            a->vars[ThrustTurned] = 1;
            a->x = wrap16(a->x + (facingLeft(a) ? -12 : 12));
        }
        break;
    case 16:
        enter(a, kHalf, 16, -1, -14);
        break;
    case 20:
        enter(a, kSpear, 2, -14, -7);
        break;
    case 24:
        a->vars[ThrustClock] = 0;
        a->vars[ThrustState] = ThrustWalking;
        break;
    default:
        break;
    }
}

void pausing(ActorRecord* a) {
    a->vars[ThrustSpeedX] = 0;
    a->vars[ThrustTurned] = 0;
    if (whole(a->vars[ThrustClock]) != 8) return;
    a->vars[ThrustClock] = 0;
    const int centre = a->x + a->hitX + a->hitW / 2;
    const int playerCentre = player()->x + 16;
    const bool behind =
        (centre <= playerCentre && facingLeft(a)) || (centre > playerCentre && !facingLeft(a));
    a->vars[ThrustState] = behind ? ThrustTurning : ThrustWalking;
}

void setHitboxByCell(ActorRecord* a) {
    const bool left = facingLeft(a);
    switch (a->srcX) {
    case kCrouchX:
        a->hitX = 6, a->hitY = 27;
        break;
    case kRiseX:
        a->hitX = left ? 17 : 6, a->hitY = 22;
        break;
    case kHalfX:
        a->hitX = left ? 31 : 7, a->hitY = 6;
        break;
    case kSpearX:
        a->hitX = left ? 38 : 21, a->hitY = 4;
        break;
    default:
        break;
    }
}

// The spear hurts whenever a spear cell shows, through its own line test.
void spear(ActorRecord* a) {
    a->vars[ThrustSpearStart] = facingLeft(a) ? 5 : 20;
    ActorRecord* p = player();
    if (invulnFrames(*p) > 0 || a->width != kSpear.w || a->hitPoints <= 0) return;
    const int x1 = a->x + whole(a->vars[ThrustSpearStart]), y = a->y + 29;
    const int left = p->x + p->hitX, top = p->y + p->hitY;
    if (segmentTouchesRect(wrap16(x1), wrap16(y), wrap16(x1 + kSpearReach), wrap16(y), wrap16(left),
                           wrap16(top), wrap16(left + p->hitW), wrap16(top + p->hitH))) {
        const int d = settings.difficulty;
        p->hitPoints = wrap16(p->hitPoints - a->damage * (d - (d * d) % 3 + 1));
        invulnFrames(*p) = 120;
    }
}

} // namespace

void initThrustingWalker(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = kWalkerCrouch.x,
                .cellY = kWalkerCrouch.y,
                .hit = {6, 27, 16, 44},
                .hitPoints = 8,
                .damage = 3});
    a->vars[ThrustWakeColumn] = a->vars[ThrustState];
    a->vars[ThrustState] = ThrustDormant;
}

void updateThrustingWalker(ActorRecord* a) {
    walkWithEdgeCheck(a);
    if (a->hitPoints <= 0 && whole(a->vars[ThrustState]) != ThrustDead && !isDead(a)) defeated(a);
    switch (whole(a->vars[ThrustState])) {
    case ThrustDormant:
        dormant(a);
        break;
    case ThrustRising:
        rising(a);
        break;
    case ThrustWalking:
        walking(a);
        break;
    case ThrustTurning:
        turning(a);
        break;
    case ThrustPausing:
        pausing(a);
        break;
    case ThrustDead:
        if (!isDead(a)) breakApart(a);
        break;
    default:
        break;
    }
    setHitboxByCell(a);
    spear(a);
    if ((a->hitFlag == 1 || a->hitTimer > 7) && a->hitPoints > 0)
        a->vars[ThrustSpeedX] = 0;
    else
        a->vars[ThrustClock] += 1;
}
