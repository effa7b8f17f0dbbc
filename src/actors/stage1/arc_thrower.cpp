// The arc thrower: it walks toward the player, backs away once the player is close, throws a
// spinning shot in an arc every 40 frames while backing off, and hops over walls and ledges.
#include "actors/stage1/arc_thrower.h"

#include <algorithm>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace arc_thrower;

namespace {

constexpr int kThrowerScore = 80;
constexpr int kShotScore = 10;

// Looks below the middle of the 24 px body, from 1 px above to 1 px below the foot line at y + 48.
bool anyFloorUnder(const ActorRecord* a) {
    return floorUnder(a->x + 12, a->y + 47, a->y + 49);
}

// A level probe along y that meets solids only, so one-way floors don't count as walls.
bool wallAcross(int16_t x1, int16_t y, int16_t x2) {
    return static_cast<bool>(probeAhead(x1, y, x2, y, ProbeSolids));
}

// True while the player's centre is less than 80 px from the thrower's centre at x + 12. With the
// thrower at 100, that is a centre from 33 to 191.
bool playerClose(const ActorRecord* a) {
    int px = player()->x + 16;
    return px > a->x - 68 && px < a->x + 92;
}

// Scores the kill, scatters effects and removes the thrower. The bursts are spread over three
// bands of 9 px, two in each, so they cover the body's height instead of clumping.
void breakApart(ActorRecord* a) {
    a->vars[ThrowerSpeedX] = 0;
    a->vars[ThrowerSpeedY] = 0;
    rewardDefeat(kThrowerScore);
    for (int twice = 0; twice < 2; ++twice) {
        for (int band = 0; band < 3; ++band) {
            int bx = a->x - 8 + dxGetRand(24);
            int by = a->y + 9 * band + dxGetRand(9);
            spawnBurst(bx, by);
        }
    }
    spawnActor(KindBreakPiece, a->x - 6 * a->facing + 11, a->y + 6, 12, 12, a->facing, 0, 0, 0, 44, 120);
    // A room object narrower than 18 px has no room to scatter pieces across: they start at its x.
    const int spread = std::max(0, a->width - 18);
    // At the normal width of 24 the spread is 6, so pieces start from x - 3 to x + 3; during a
    // throw the width may be 28 and the spread 10.
    for (int i = 0; i < 9; ++i) {
        int px = a->x + dxGetRand(spread) - 3;
        int py = a->y + dxGetRand(28) + 8;
        int facing = dxGetRand(1);
        int srcY = 120 + 12 * dxGetRand(1);
        spawnActor(KindBreakPiece, px, py, 12, 12, facing, 0, 0, 0, 32, srcY);
    }
    a->layer = LayerDead;
}

// The direction is relative to backing away: 1 keeps going backward, -1 goes toward the side it
// faces. hopAcross turns it into a speed on each update, so only the upward speed is set here.
void hop(ActorRecord* a, double direction) {
    a->vars[ThrowerStateSlot] = ThrowerHop;
    a->vars[ThrowerSpeedY] = -4;
    a->srcX = 120;
    a->vars[ThrowerHopSide] = direction;
}

} // namespace

void initArcThrower(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 120,
                .hit = {0, 8, a->width, 38},
                .hitPoints = 1,
                .damage = 2});
    a->vars[ThrowerSpeedX] = facePlayer(a, 12, 16);
}

namespace {

// Clearing the vertical speed matters after a hop: hopAcross leaves the last few pixels to the
// ground in it, the next move uses them up, and without this line the thrower would keep sinking.
void walk(ActorRecord* a, int t) {
    a->vars[ThrowerSpeedY] = 0;
    if (!anyFloorUnder(a)) turnAround(a, a->vars[ThrowerSpeedX]);
    a->srcX = static_cast<int16_t>(120 + 24 * pingPongCell(t, 12, 3));
    if (wallAcross(a->x + 4, a->y + 40, a->x + 16) || playerClose(a)) {
        a->vars[ThrowerStateSlot] = ThrowerBackOff;
        a->vars[ThrowerThrowClock] = 0;
        // Only the turn is wanted here, so the returned speed is dropped; backOff sets its own
        // from the facing.
        facePlayer(a, 12, 16);
    }
}

// Checks in order of urgency: wall, ledge, throw, then return to walking. The clock is the
// thrower's own running one, not restarted per state, which spaces the throws. A throw chosen at t
// = 20 ends at 43, walk sees the player close at 44, and backing off reaches the next throw at 60.
void backOff(ActorRecord* a, int t) {
    // One and two pixels alternately, away from the side it faces.
    double step = (t % 2) + 1;
    a->vars[ThrowerSpeedX] = -step * facingSign(a);
    a->srcX = static_cast<int16_t>(120 + 24 * loopCell(t, 10, 2));
    // Probes the 4 px strip at the rear edge: the right one when facing left, the left one when
    // facing right.
    bool wallBehind = a->facing == FacingLeft ? wallAcross(a->x + 20, a->y + 20, a->x + 24)
                                              : wallAcross(a->x, a->y + 20, a->x + 4);
    if (wallBehind) {
        hop(a, -1); // over the wall, toward the side it faces
    } else if (!anyFloorUnder(a)) {
        hop(a, 1); // off the ledge, still backing away
    } else if (t % 40 == 20) {
        a->vars[ThrowerStateSlot] = ThrowerThrow;
        a->vars[ThrowerThrowClock] = 0;
    } else if (t % 40 == 30 && !playerClose(a)) {
        a->vars[ThrowerStateSlot] = ThrowerWalk;
        // The speed still points backward here; flipping it makes the walk start toward the side
        // it faces.
        a->vars[ThrowerSpeedX] = -a->vars[ThrowerSpeedX];
    }
}

// Plays the throw by its own clock, which backOff zeroes beforehand. The x shifts line up cells of
// differing shape; over the whole throw they add up to 1 px toward the side it faces.
void throwShot(ActorRecord* a) {
    a->vars[ThrowerSpeedX] = 0;
    const bool left = a->facing == FacingLeft;
    switch (whole(a->vars[ThrowerThrowClock])) {
    case 0:
        a->srcX = 192;
        break;
    case 6:
        a->x += left ? 5 : -5;
        a->srcX = 216;
        break;
    case 12:
        a->x += left ? -8 : 8;
        a->srcX = 240;
        a->width = 28;
        // The cell is 4 px wider, so x moves 2 px left to keep the centre. Clock 22 restores both.
        a->x -= 2;
        // The shot starts at the thrower's x facing left and 12 px further right facing right. The
        // facing travels in the shot's horizontal speed slot, and -4 is its upward start speed.
        if (a->layer != LayerDead)
            spawnActor(KindArcThrowerShot, a->x + 12 * ((a->facing + 1) % 2), a->y, 12, 12, 0, 0, a->facing,
                       -4);
        break;
    case 22:
        a->x += left ? 2 : -2;
        a->srcX = 120;
        a->width = 24;
        a->x += 2;
        a->vars[ThrowerStateSlot] = ThrowerWalk;
        a->vars[ThrowerSpeedX] = facePlayer(a, 12, 16);
        break;
    default:
        break;
    }
    a->vars[ThrowerThrowClock] += 1;
}

// Moves 1 and 2 px alternately while falling, and probes the coming step of the foot point against
// one segment set at a time.
void hopAcross(ActorRecord* a, int t) {
    const double sign = -facingSign(a);
    a->vars[ThrowerSpeedX] = ((t % 2) + 1) * sign * a->vars[ThrowerHopSide];
    fallStep(a->vars[ThrowerSpeedY], t, 4, 1, 6);
    // It lands only on a flat segment, and only while falling.
    for (a->scratch = SegmentSetPlatform; a->scratch <= SegmentSetSolid; ++a->scratch) {
        const int16_t fx = a->x + 12, fy = a->y + 48;
        const SegmentHit landing = probeAhead(fx, fy, fx + whole(a->vars[ThrowerSpeedX]),
                                              fy + whole(a->vars[ThrowerSpeedY]), 1 << a->scratch);
        // Overwritten for each set, so after the loop it holds the result of the last set, with -1
        // for no crossing.
        a->vars[ThrowerLanding] = landing ? landing.index : -1;
        if (a->vars[ThrowerSpeedY] >= 0 && landing && landing.segment().value == SegmentFlat) {
            // Shortens the fall to end on the surface: with the foot at 148, the camera at 0 and
            // the segment at 150, the speed becomes 2. The next update's move covers it, and walk
            // then clears it.
            a->vars[ThrowerSpeedY] = landing.at.y - (stageRecord.cameraY + fy);
            a->vars[ThrowerStateSlot] = ThrowerWalk;
            a->vars[ThrowerSpeedX] = facePlayer(a, 12, 16);
        }
    }
}

} // namespace

// The move comes first and uses the speeds chosen on the previous pass; the state function then
// picks those for the next one. A defeated thrower breaks apart instead of running its state.
void updateArcThrower(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[ThrowerSpeedX]), toI16(a->vars[ThrowerSpeedY]));
    const int t = whole(a->vars[ThrowerClock]);

    if (a->hitPoints <= 0) {
        breakApart(a);
    } else {
        switch (whole(a->vars[ThrowerStateSlot])) {
        case ThrowerWalk:
            walk(a, t);
            break;
        case ThrowerBackOff:
            backOff(a, t);
            break;
        case ThrowerThrow:
            throwShot(a);
            break;
        case ThrowerHop:
            hopAcross(a, t);
            break;
        default:
            break;
        }
    }

    a->vars[ThrowerClock] += 1;
    // Set again after the state has run because a throw changes the width: the hitbox is 16 px
    // wide at 24 and 20 px at 28.
    a->hitX = 4;
    a->hitW = a->width - 8;
}

// --- ArcThrowerShot ----------------------------------------------------------------------------

void initArcThrowerShot(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 32,
                .cellY = 120,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
    // The spawn passes the facing in the speed slot, so it must be saved before that slot is
    // cleared. Left there, it would be taken as a speed on the first move.
    a->vars[ShotDirection] = a->vars[ShotSpeedX]; // direction: 0 right, 1 left
    a->facing = toI16(a->vars[ShotSpeedX]);
    a->vars[ShotSpeedX] = 0;
}

// The speed is worked out after the move, so the first update moves the shot only vertically. A
// shot that has been hit no longer flies and just follows the scroll.
void updateArcThrowerShot(ActorRecord* a) {
    if (a->hitPoints > 0)
        moveActorScrolled(a, toI16(a->vars[ShotSpeedX]), toI16(a->vars[ShotSpeedY]));
    else
        moveActorScrolled(a, 0, 0);
    const int t = whole(a->vars[ShotClock]);
    a->vars[ShotSpeedX] = (t % 2) + 1;
    if (a->vars[ShotDirection] != 0) a->vars[ShotSpeedX] = -a->vars[ShotSpeedX];
    fallStep(a->vars[ShotSpeedY], t, 4, 1, 6);

    // It spins: mirrored every four frames, the next cell every eight.
    int spin = (t % 8) % 4;
    if (spin == 0) a->facing = static_cast<int16_t>((a->facing + 1) % 2);
    if (spin == 2) {
        a->srcY += 12;
        // Two cells alternate: 120, 132, and back to 120 when 144 is reached.
        if (a->srcY >= 144) a->srcY = 120;
    }

    // The view test comes first, so a shot that has left the view is removed without going through
    // the scoring call.
    if (outsideView(a, 16)) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0) {
        defeatSilently(a, kShotScore, a->x, a->y);
    }
    a->vars[ShotClock] += 1;
}
