// The swoopers of the collapsing corridor. Most cross the far background as small black shapes and
// leave; seven attackers dive toward the hunter, growing and brightening, sweep low in front of
// everything, rise and settle into the play plane where they can be struck, and once the floor has
// gone queue for two hover places from which they drop a growing fireball that looses an aimed
// fireball. Every kill counts on the blackboard; the corridor's director waits for seven.
#include <algorithm>
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/collapsing_floor.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kSwooperScore = 500;
constexpr int kQueueDraws = 64; // draws of a queue place before the free places are searched in order

// These seven places in the order of making become attackers. The number later serves as a
// blackboard entry too, after joinQueue has turned 1 into 6 and 4 into 8, which makes the seven
// run from 6 to 12.
bool isAttackerNumber(int n) {
    return n == 1 || n == 4 || n == 7 || n == 9 || n == 10 || n == 11 || n == 12;
}

void setRow(ActorRecord* a, int row) {
    // The size has to change with the row, since the three rows hold cells of different sizes.
    a->srcY = toI16(row);
    if (row == 0) a->width = 76, a->height = 58;
    if (row == 58) a->width = 108, a->height = 35;
    if (row == 93) a->width = 50, a->height = 55;
}

void hitboxByRow(ActorRecord* a) {
    // Offsets the shifts of wingStep, so the hitbox hardly moves as the wings beat: for a row 0
    // position y it starts at y + 2, in row 58 at y + 13 - 10 and in row 93 at y + 23 - 20.
    a->hitY = a->srcY == 58 ? -10 : a->srcY == 93 ? -20 : 2;
}

// The wing step k of a swooper in the plane: each step changes the cell from one row to the next.
void wingStep(ActorRecord* a, int k) {
    // The test on the present row lets this be called every frame yet act once per step. A swooper
    // whose row doesn't fit waits for the step that does, and the four shifts add up to 0 over a
    // full beat.
    const int row = a->srcY;
    if (k == 0 && row == 0) setRow(a, 58), a->y = wrap16(a->y + 13);
    if (k == 1 && row == 58) setRow(a, 93), a->y = wrap16(a->y + 10);
    if (k == 2 && row == 93) setRow(a, 58), a->y = wrap16(a->y - 10);
    if (k == 3 && row == 58) setRow(a, 0), a->y = wrap16(a->y - 13);
}

// A speed eases toward the bounds: between 0 and cap it grows by 1, between -cap and 0 it falls.
void swing(double& speed, double cap) {
    // A speed of exactly 0 stays 0, and one at or past the cap is left alone.
    if (speed > 0 && speed < cap)
        speed += 1;
    else if (speed < 0 && speed > -cap)
        speed -= 1;
}

// Gives back what the swooper holds on the blackboard, counts the kill and starts the dying state.
// Clearing the entry of its number also makes a fireball it is still growing vanish, and clearing
// its hover place lets a waiting swooper take it.
void defeated(ActorRecord* a) {
    if (whole(a->vars[SwooperState]) == SwooperHover && readFlag(kFlagCollapsePhase) >= 2) {
        writeFlag(a->vars[SwooperNumber], 0);
        if (a->vars[SwooperTargetX] == kHoverNearX) writeFlag(kFlagHoverNear, 0);
        if (a->vars[SwooperTargetX] == kHoverFarX) writeFlag(kFlagHoverFar, 0);
    }
    if (a->vars[SwooperQueue] != 0) writeFlag(10 + a->vars[SwooperQueue], 0);
    // updateWaveSwooper calls this only for states below SwooperDying, so the reward and the count
    // come once.
    a->vars[SwooperState] = SwooperDying;
    rewardDefeat(kSwooperScore);
    writeFlag(kFlagSwoopersDowned, readFlag(kFlagSwoopersDowned) + 1);
    a->vars[SwooperSpeedX] = a->vars[SwooperSpeedY] = 0;
    // Takes back roughly the shift of the wing row, as the dying swooper is shown in row 0.
    if (a->srcY == 58) a->y = wrap16(a->y - 11);
    if (a->srcY == 93) a->y = wrap16(a->y - 21);
    setRow(a, 0);
    a->vars[SwooperClock] = 0;
}

void background(ActorRecord* a) {
    const int t = whole(a->vars[SwooperClock]);
    // The six steps show 80, 96, 112, 128, 112, 96, six frames each. Cell 128 is drawn 11 lower,
    // and the memo of the last cell makes that shift happen once on entering and once on leaving
    // it.
    int cell = 80 + 16 * ((t / 6) % 6);
    if (cell == 144) cell = 112;
    if (cell == 160) cell = 96;
    if (cell != a->vars[SwooperCellMemo]) {
        if (cell == 128) a->y = wrap16(a->y + 11);
        if (cell == 112 && a->vars[SwooperCellMemo] == 128) a->y = wrap16(a->y - 11);
    }
    a->srcX = toI16(cell);
    a->vars[SwooperCellMemo] = cell;
    if ((a->x > 336 || a->x + a->width < -16) && !isDead(a)) {
        if (readFlag(kFlagCollapsePhase) != 1) {
            a->layer = LayerDead;
        } else {
            // In phase 1 a swooper that has left is parked instead of removed; this test runs
            // again each frame and removes it when the phase changes.
            a->vars[SwooperSpeedX] = 0;
            a->layer = LayerTrigger;
        }
    }
    // Outside phase 1 an attacker loses its number and crosses like the rest.
    if (readFlag(kFlagCollapsePhase) != 1) a->vars[SwooperNumber] = 0;
    if (a->vars[SwooperNumber] > 0 && cell == 96 && a->x < 192) {
        // From here on x and y are the middle of the picture, no longer its corner, as the rotated
        // drawing needs; 8 is half the small cell's width.
        a->x = wrap16(a->x + 8);
        a->y = wrap16(a->y + 16);
        a->vars[SwooperState] = SwooperDive;
        a->vars[SwooperSpeedX] = -4;
        a->vars[SwooperCellMemo] = 0;
        a->drawMode = DrawModeRotated;
        a->vars[SwooperScale] = 0.25;
        a->vars[SwooperAngle] = 0;
        a->srcX = 0;
        setRow(a, 0);
    }
}

void dive(ActorRecord* a) {
    // scratch marks the cry as played; sweep clears it, because steerInPlane uses it as a counter.
    if (a->y > 144 && a->scratch == 0) {
        playSe(assets.seGbat);
        a->scratch = 1;
    }
    if (whole(a->vars[SwooperClock]) % 3 == 0 && a->vars[SwooperSpeedY] < 6) a->vars[SwooperSpeedY] += 1;
    // Growth follows the falling speed: at the full speed of 6 it is 0.05 a frame.
    if (a->y > 80 && a->vars[SwooperScale] < 1) a->vars[SwooperScale] += a->vars[SwooperSpeedY] / 120;
    if (a->y > 208) {
        a->vars[SwooperState] = SwooperSweep;
        a->vars[SwooperSpeedX] = -3;
    }
}

void sweep(ActorRecord* a) {
    // The fall is first braked by 1 a frame; after that it climbs ever faster and grows past full
    // size until it is back at 144.
    if (a->vars[SwooperSpeedY] > 0) {
        a->vars[SwooperSpeedY] -= 1;
    } else if (a->y > 144) {
        if (whole(a->vars[SwooperClock]) % 2 == 0) {
            a->vars[SwooperSpeedY] -= 1;
            if (!isDead(a)) a->layer = LayerOverlay;
            a->vars[SwooperScale] += 0.05;
        }
    } else {
        a->vars[SwooperState] = SwooperSettle;
        a->vars[SwooperSpeedX] = -3;
        a->scratch = 0;
        // Row and shift match the first step of wingStep, so the wing beat can go on from here.
        setRow(a, 58);
        a->y = wrap16(a->y + 13);
    }
}

void settle(ActorRecord* a) {
    if (a->vars[SwooperScale] > 1) a->vars[SwooperScale] -= 0.1;
    // Steps of 0.1 may land below 1; setting exactly 1 is what lets the next test compare for
    // equality.
    if (a->vars[SwooperScale] < 1) a->vars[SwooperScale] = 1;
    if (a->vars[SwooperScale] == 1 && !isDead(a)) {
        a->vars[SwooperSpeedY] = -2;
        a->layer = LayerEnemy;
        a->vars[SwooperState] = SwooperPlane;
        a->vars[SwooperClock] = 2;
    } else if (whole(a->vars[SwooperClock]) % 3 == 0 && a->vars[SwooperSpeedY] < 0) {
        a->vars[SwooperSpeedY] += 1;
    }
}

// A queue place among the free places from 16 + kills up to 22. The draw is repeated a bounded
// number of times; then the places are searched in order, and with none free it takes none.
int drawQueuePlace() {
    const int downed = whole(readFlag(kFlagSwoopersDowned));
    for (int i = 0; i < kQueueDraws; ++i) {
        // dxGetRand includes its upper bound, so two kills give 18 to 22. The maximum keeps the
        // bound from going negative after more than six kills.
        const int q = downed + kFlagQueueFirst + dxGetRand(std::max(0, 6 - downed));
        if (flagValid(q) && readFlag(q) == 0) return q;
    }
    for (int q = downed + kFlagQueueFirst; q <= kFlagQueueLast; ++q)
        if (readFlag(q) == 0) return q;
    return 0;
}

void joinQueue(ActorRecord* a) {
    if (a->vars[SwooperNumber] == 1) a->vars[SwooperNumber] = 6;
    if (a->vars[SwooperNumber] == 4) a->vars[SwooperNumber] = 8;
    const int q = drawQueuePlace();
    // The queue slot stays 0, so the next steering step in phase 2 tries again.
    if (q == 0) return;
    writeFlag(q, a->vars[SwooperNumber]);
    // Places 16 to 22 are kept as 6 to 12; defeated adds the 10 back to free the entry.
    a->vars[SwooperQueue] = q - 10;
    // Marks this swooper as alive for the fireballs it will drop.
    writeFlag(a->vars[SwooperNumber], 1);
}

void takeHoverPlace(ActorRecord* a) {
    if (readFlag(kFlagHoverNear) == 0) {
        a->vars[SwooperTargetX] = kHoverNearX;
        writeFlag(kFlagHoverNear, 1);
    } else if (readFlag(kFlagHoverFar) == 0) {
        a->vars[SwooperTargetX] = kHoverFarX;
        writeFlag(kFlagHoverFar, 1);
    } else { // both taken: it waits for a later turn
        do
            a->vars[SwooperQueue] += 1;
        while (readFlag(10 + a->vars[SwooperQueue]) != 0);
        return;
    }
    a->vars[SwooperState] = SwooperHover;
    // From now on this slot holds the height to hover at, 108 to 132, and no longer a speed.
    a->vars[SwooperMaxSpeed] = 108 + dxGetRand(24);
}

void steerInPlane(ActorRecord* a) {
    double& vx = a->vars[SwooperSpeedX];
    double& vy = a->vars[SwooperSpeedY];
    // The height band starts as 64 to 112 and moves up as scratch grows, to 32 to 48 at 64. Inside
    // it swing keeps the present motion going, so the swooper bobs between the edges.
    if (a->y < 64 - a->scratch / 2 && vy < 4)
        vy += 1;
    else if (a->y > 112 - a->scratch && vy > -4)
        vy -= 1;
    else
        swing(vy, 4);

    const double phase = readFlag(kFlagCollapsePhase);
    if (phase != 2) {
        if (vy == 0) a->vars[SwooperTargetX] = 272;
    } else {
        if (a->vars[SwooperQueue] == 0) joinQueue(a);
        a->scratch = std::min(a->scratch + 1, 64);
        if (a->scratch > 48) a->vars[SwooperMaxSpeed] = 3;
        // In phase 2 the memo counts frames. Number 6 heads for x = 40 after 20 frames, number 12
        // for x = 280 after 80, so they spread out one after another.
        if (a->vars[SwooperCellMemo] > 10 * (a->vars[SwooperNumber] - 4))
            a->vars[SwooperTargetX] = 40 * (a->vars[SwooperNumber] - 5);
        // With no kills, queue values 6 and 7 pass and 8 doesn't, so two may hover at once; each
        // kill lets the next one through.
        if (2 + readFlag(kFlagSwoopersDowned) > a->vars[SwooperQueue] - 6 && a->vars[SwooperCellMemo] > 120) {
            takeHoverPlace(a);
            // The speed slot now holds a height, which must not be used as the cap below.
            if (whole(a->vars[SwooperState]) == SwooperHover) return;
        }
    }
    if (a->x > 240 && phase < 2) a->vars[SwooperMaxSpeed] = 4;
    const double cap = a->vars[SwooperMaxSpeed];
    if (a->x < a->vars[SwooperTargetX] && vx < cap)
        vx += 1;
    else if (a->x > a->vars[SwooperTargetX] + 16 && vx > -cap)
        vx -= 1;
    else
        swing(vx, cap);
}

void inPlane(ActorRecord* a) {
    const int t = whole(a->vars[SwooperClock]);
    if (t % 4 == 0) steerInPlane(a);
    if (readFlag(kFlagCollapsePhase) == 2) a->vars[SwooperCellMemo] += 1;
    // Brings the speed down gradually when the cap has been lowered under it.
    if (a->vars[SwooperSpeedX] > a->vars[SwooperMaxSpeed]) a->vars[SwooperSpeedX] -= 1;
    wingStep(a, (t / 6) % 4);
}

void hover(ActorRecord* a) {
    const int t = whole(a->vars[SwooperClock]);
    double& vx = a->vars[SwooperSpeedX];
    double& vy = a->vars[SwooperSpeedY];
    // The hover place is a room position, so the camera is added; in the plane the target was
    // compared with the screen x.
    const double offset = stageRecord.cameraX + a->x - a->vars[SwooperTargetX];
    const bool atPlace = std::abs(offset) <= 16;
    if (t % 4 == 0) {
        if (atPlace) {
            if (vx > 0)
                vx -= 1;
            else if (vx < 0)
                vx += 1;
        } else if (offset < 0) {
            if (vx < 4) vx += 1;
        } else if (vx > -4) {
            vx -= 1;
        }
        // It sinks at up to 3 a frame and brakes to a stop once it has reached its height.
        if (a->y < a->vars[SwooperMaxSpeed] && vy < 3)
            vy += 1;
        else if ((a->y >= a->vars[SwooperMaxSpeed] && vy > 0) || vy > 3)
            vy -= 1;
    }
    const int k = (t / 4) % 4;
    wingStep(a, k);
    // Once every 144 frames, and only when it hangs still at its place. Frame 142 falls in wing
    // step 3, since 142 / 4 = 35 and 35 % 4 = 3. The number passed last is the entry the fireball
    // watches.
    if (k == 3 && t % 144 == 142 && !isDead(a) && atPlace && vx == 0 && vy == 0)
        spawnActor(KindWaveSwooperFireball, wrap16(a->x + stageRecord.cameraX - stageRecord.prevCameraX),
                   wrap16(a->y + 14), 14, 14, 0, 0, 0, 0, 0, whole(a->vars[SwooperNumber]));
}

void dying(ActorRecord* a) {
    if (isDead(a)) return;
    const int t = whole(a->vars[SwooperClock]);
    if (t == 30) {
        a->layer = LayerTrigger;
        a->vars[SwooperState] = SwooperGone;
        constexpr int kBursts[11][2] = {{-16, 8},  {0, 8},     {-24, -8}, {-8, -8},   {8, -8}, {-32, -16},
                                        {16, -16}, {-36, -32}, {20, -32}, {-24, -24}, {8, -24}};
        for (const auto& b : kBursts)
            spawnBurst(a->x + b[0], a->y + b[1]);
        return;
    }
    // For 30 frames it flickers, two frames in each layer, with a burst at a random point of its
    // body every fourth frame.
    a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    if (t % 4 == 0) {
        const int bx = a->x - a->width / 2 + dxGetRand(a->width) - 8;
        const int by = a->y - a->height / 2 + dxGetRand(a->height) - 8;
        spawnBurst(bx, by);
    }
}

} // namespace

// --- WaveSwooper ---------------------------------------------------------------------------------

void initWaveSwooper(ActorRecord* a) {
    setBody(a, {.layer = LayerAboveTile3,
                .picture = stageRecord.stagePicture,
                .cellX = 80,
                .cellY = 0,
                .hit = {-13, 2, 26, 19},
                .hitPoints = 10,
                .damage = 4});
    a->facing = FacingLeft;
    a->vars[SwooperSpeedX] = -2;
    a->tintR = a->tintG = a->tintB = 0;
    const double made = readFlag(kFlagSwoopersMade) + 1;
    writeFlag(kFlagSwoopersMade, made);
    // The others keep the number they were spawned with.
    if (isAttackerNumber(whole(made))) a->vars[SwooperNumber] = made;
    a->vars[SwooperTargetX] = 48;
    a->vars[SwooperMaxSpeed] = 6;
}

void updateWaveSwooper(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[SwooperSpeedX]), toI16(a->vars[SwooperSpeedY]));
    // Tested before the switch, so the dying state already runs in the frame of the last hit,
    // starting at clock 0.
    if (a->hitPoints <= 0 && whole(a->vars[SwooperState]) < SwooperDying && !isDead(a)) defeated(a);
    switch (whole(a->vars[SwooperState])) {
    case SwooperBackground:
        background(a);
        break;
    case SwooperDive:
        dive(a);
        break;
    case SwooperSweep:
        sweep(a);
        break;
    case SwooperSettle:
        settle(a);
        break;
    case SwooperPlane:
        inPlane(a);
        break;
    case SwooperHover:
        hover(a);
        break;
    case SwooperDying:
        dying(a);
        break;
    default:
        break;
    }
    // Set after the state has run, because that may have changed the row.
    hitboxByRow(a);
    // Brightness follows size: a scale of 0.25 gives about 63, and 1 or more gives the full 255.
    a->vars[SwooperTint] = std::min(255.0, 255 * a->vars[SwooperScale]);
    a->tintR = a->tintG = a->tintB = static_cast<uint8_t>(whole(a->vars[SwooperTint]));
    a->vars[SwooperClock] += 1;
}

// --- WaveSwooperFireball -------------------------------------------------------------------------

void initWaveSwooperFireball(ActorRecord* a) {
    a->layer = LayerEffect;
    a->drawMode = DrawModeRotated;
    a->vars[SwooperFireballScale] = 0.025;
    a->vars[VarAngle] = 0;
    a->picture = assets.commonPicture;
    setCell(a, 82, 48);
}

void updateWaveSwooperFireball(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // joinQueue sets this entry and defeated clears it when the swooper is beaten while hovering.
    if (readFlag(a->vars[SwooperFireballOwner]) == 0) {
        a->layer = LayerDead; // its swooper has gone
    } else if (a->vars[SwooperFireballScale] >= 1 && !isDead(a)) {
        playSe(assets.seFire);
        // x and y are the middle of the growing ball; the new one is placed by its corner, half of
        // 14 up and left.
        spawnActor(KindAimedFireball, wrap16(a->x - 7), wrap16(a->y - 7), 14, 14);
        a->layer = LayerDead;
    } else {
        a->srcY = toI16(48 + 14 * ((whole(a->vars[SwooperFireballClock]) / 6) % 2));
        // At this rate it takes about 40 frames to reach full size and be let loose.
        a->vars[SwooperFireballScale] += 0.025;
    }
    a->vars[SwooperFireballClock] += 1;
}
