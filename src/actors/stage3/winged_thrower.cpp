// The winged thrower: perched, or bursting from a window of the collapse arena, it rises, hovers
// and throws a fan of three shots, swoops at the player with growing speed, brakes, pauses and
// climbs away to start over. It counts itself on the arena's blackboard while it lives.
#include "actors/stage3/winged_thrower.h"

#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/collapse_arena.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace winged;

namespace {

// The centre is taken from the hitbox, not the picture. The cells differ in size and shift x and y
// as the wings beat, and the hitbox barely moves with them.
int centreX(const ActorRecord* a) {
    return a->x + a->hitX + a->hitW / 2;
}
int centreY(const ActorRecord* a) {
    return a->y + a->hitY + a->hitH / 2;
}
void faceThePlayer(ActorRecord* a) {
    a->facing = centreX(a) > player()->x + 16 ? FacingLeft : FacingRight;
}
// Aims its swoop at (x, y): three steps each way, the first vertical one out of the combat slot.
void aimAt(ActorRecord* a, int x, int y) {
    // setAimSteps fills slots 6 to 11 in one go, so its first vertical step lands in slot 9, the
    // combat slot. That step is copied out before the slot is cleared; swooping reads it back from
    // WingedFirstStepY.
    setAimSteps(wrap16(centreX(a)), wrap16(centreY(a)), wrap16(x), wrap16(y), 1.5, &a->vars[WingedStepX]);
    a->vars[WingedFirstStepY] = a->vars[WingedStepY];
    a->vars[WingedStepY] = 0;
}
void aimAtPlayer(ActorRecord* a, int offset = 0) {
    aimAt(a, player()->x + 16 + offset, player()->y + 24);
}
int clockOf(const ActorRecord* a) {
    return whole(a->vars[WingedClock]);
}
void setWings(ActorRecord* a, const CellRect& cell) {
    setCell(a, cell);
    a->width = cell.w, a->height = cell.h;
}

void perched(ActorRecord* a) {
    // It stays perched while it is unhurt and still at x 256 or beyond; a lost hit point or
    // scrolling left of 256 wakes it.
    if (a->hitPoints >= kWingedHitPoints && a->x >= 256) return;
    a->vars[WingedSpeedX] = 2, a->vars[WingedSpeedY] = -2;
    a->vars[WingedFlapping] = 1;
    a->vars[WingedState] = WingedRising;
    // flap runs later in this same update and finds the clock at 0, so the wings go up on the very
    // frame it takes off.
    a->vars[WingedClock] = 0;
    a->y = wrap16(a->y - 6);
    playSe(assets.seWing);
}

void rising(ActorRecord* a) {
    // From -2, the vertical speed gains 1 every sixth frame, so a climb above y 48 slows, turns
    // into a fall and ends when y is back at 48 or more.
    if (clockOf(a) % 6 == 0 && a->y < 80) {
        a->vars[WingedSpeedY] += 1;
    } else if (a->y >= 48) {
        a->vars[WingedSpeedX] = a->vars[WingedSpeedY] = 0;
        a->vars[WingedClock] = 0;
        // With its right side past 312 it swoops at once. Elsewhere a draw from 0 to 3 makes it
        // swoop one time in four and hover otherwise.
        if (a->x + a->width > 312 || dxGetRand(3) == 0) {
            a->vars[WingedState] = WingedSwooping;
            aimAtPlayer(a);
        } else {
            a->vars[WingedState] = WingedHovering;
        }
    }
}

void throwFan(ActorRecord* a) {
    setWings(a, kWingsDown);
    const bool left = a->facing == FacingLeft;
    // The throwing cell is 42 px wide against 33 for wings up, so facing left x moves by the 9 px
    // difference and the right edge stays put.
    if (left) a->x = wrap16(a->x - 9);
    // This takes back the 20 px by which flap raised the picture for the wings-up cell.
    a->y = wrap16(a->y + 20);
    playSe(assets.seCross);
    if (a->layer == LayerDead) return;
    struct Shot {
        CellRect cell;
        int leftDx, rightDx, aimX, aimY;
    };
    // The aim pairs 173:100, 20:20 and 100:173 slope about 30, 45 and 60 degrees downward; x is
    // negated when facing left. rightDx is counted back from the right edge, leftDx forward from
    // the left one.
    static constexpr Shot kFan[3] = {
        {kShotFlat, 1, 13, 173, 100}, {kShotMiddle, 3, 15, 20, 20}, {kShotSteep, 8, 20, 100, 173}};
    for (const Shot& s : kFan) {
        const int x = left ? a->x + s.leftDx : a->x + a->width - s.rightDx;
        spawnActor(KindAimedShot, wrap16(x), wrap16(a->y + 18), s.cell.w, s.cell.h, left ? -s.aimX : s.aimX,
                   s.aimY, 0, 0, 0, s.cell.x);
    }
}

void hovering(ActorRecord* a) {
    const int c = clockOf(a);
    // The beat raises the wings at frame 32, so from frame 33 they are held up and it keeps
    // turning to the player. The throw at 50 changes the cell, which makes this test fail and
    // fixes the facing until 58.
    if (c > 20 && c < 58 && a->srcY == kWingsUp.y) {
        a->vars[WingedFlapping] = 0;
        faceThePlayer(a);
        if (c == 50) throwFan(a);
    }
    if (c >= 58) {
        a->vars[WingedFlapping] = 1;
        a->vars[WingedClock] = 0;
        a->vars[WingedState] = WingedSwooping;
        faceThePlayer(a);
        aimAtPlayer(a);
        if (a->facing == FacingLeft) a->x = wrap16(a->x + 9);
    }
}

void swooping(ActorRecord* a) {
    double& sx = a->vars[WingedSpeedX];
    double& sy = a->vars[WingedSpeedY];
    // The limit is a speed of 6, compared as squares. Speed grows with the clock, taking the three
    // aim steps in turn: a step of 2 gives 2 px a frame at frame 16 and 4 at frame 32.
    if (sx * sx + sy * sy < 36 && a->y + a->hitY <= 170) {
        const int c = clockOf(a);
        const int t = c % 3;
        sx = a->vars[WingedStepX + t] * c / 16;
        sy = (t == 0 ? a->vars[WingedFirstStepY] : a->vars[WingedStepY + t]) * c / 16;
    } else {
        a->vars[WingedState] = WingedBraking;
    }
}

void braking(ActorRecord* a) {
    double& sx = a->vars[WingedSpeedX];
    double& sy = a->vars[WingedSpeedY];
    // Too low, it is pulled upward by 1 every fourth frame. Otherwise it loses a twentieth of its
    // speed each frame, about 35 frames from 6 to below 1. It then waits for level wings, because
    // flap's first shift after a clock reset starts from that cell.
    if (a->y + a->hitY > 170) {
        if (clockOf(a) % 4 == 0) sy -= 1;
    } else if (sx * sx + sy * sy >= 1) {
        sx = sx * 19 / 20;
        sy = sy * 19 / 20;
    } else if (a->srcY == kWingsLevel.y) {
        a->vars[WingedClock] = 0;
        a->vars[WingedState] = WingedPausing;
        faceThePlayer(a);
    }
}

void pausing(ActorRecord* a) {
    // The choice falls on frame 30 alone. The wings went level at frame 28, so resetting the clock
    // here also keeps flap's shifts balanced.
    if (clockOf(a) != 30) return;
    if (a->y + a->hitY > 144) {
        a->vars[WingedState] = WingedReturning;
        a->vars[WingedSpeedY] = -2;
        faceThePlayer(a);
    } else if (a->x + a->width < 0) {
        a->vars[WingedState] = WingedReturning;
        a->vars[WingedSpeedY] = -1;
        faceThePlayer(a);
    } else if (dxGetRand(1) == 0) {
        a->vars[WingedClock] = 0;
        a->vars[WingedState] = WingedSwooping;
        faceThePlayer(a);
        aimAtPlayer(a);
    } else {
        a->vars[WingedClock] = 0;
        a->vars[WingedState] = WingedHovering;
    }
}

void returning(ActorRecord* a) {
    if (clockOf(a) % 6 != 0) return;
    double& sx = a->vars[WingedSpeedX];
    double& sy = a->vars[WingedSpeedY];
    const int mark = player()->x + 16 + a->scratch;
    // Every sixth frame it gains 1 px a frame toward its facing while climbing. At 4 it levels
    // off, flies on past the mark, then sheds 1 at a time until it can pause. If it is still too
    // low, pausing sends it back here.
    if (std::abs(sx) < 4 && sy < 0) {
        sx -= 2 * a->facing - 1;
    } else if (std::abs(sx) >= 4 && sy < 0) {
        sy = 0;
    } else if (sy == 0) {
        if (a->facing == FacingLeft && centreX(a) <= mark && sx < 0) {
            sx += 1;
        } else if (a->facing == FacingRight && centreX(a) >= mark && sx > 0) {
            sx -= 1;
        } else if (std::abs(sx) < 1 && a->srcY == kWingsLevel.y) {
            a->vars[WingedState] = WingedPausing;
            a->vars[WingedClock] = 0;
            faceThePlayer(a);
        }
    }
}

void scatter(ActorRecord* a) {
    const int bx = whole(a->x + a->hitX + a->hitW / 2.0 - 4);
    const int by = whole(a->y + a->hitY + a->hitH / 2.0 - 2);
    const int dirs[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
    for (int i = 0; i < 8; ++i) {
        // The random numbers go into variables first because C++ leaves the order of evaluating
        // call arguments open. The four flatter directions get the shorter counts.
        const int frames = i < 4 ? 10 + dxGetRand(20) : 8 + dxGetRand(18);
        const int cell = dxGetRand(3);
        spawnActor(KindScatterBit, wrap16(bx), wrap16(by), 8, 4, 262, 0, dirs[i][0], dirs[i][1], frames,
                   cell);
    }
}

void dying(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    // scratch is 0 on the first frame only, so the score and the scatter come once. Bursts follow
    // at 3, 6, 9 and 12, and at 12 it is removed.
    if (a->scratch == 0) {
        a->scratch = 1;
        status.score += kWingedScore;
        playSe(assets.seDestroy);
        scatter(a);
    }
    a->layer = a->scratch % 4 < 2 ? LayerTrigger : LayerScenery;
    if (a->scratch % 3 == 0) {
        const int bx = a->x + dxGetRand(a->width) - 8;
        spawnBurst(bx, a->y + dxGetRand(a->height) - 8);
    }
    if (a->scratch == 12) a->layer = LayerDead;
    a->scratch += 1;
}

void flap(ActorRecord* a) {
    if (a->vars[WingedFlapping] != 1) return;
    const bool left = a->facing == FacingLeft;
    // The vertical shifts of one beat, -20, +20, -1 and +1, add up to zero, as do the 9 px
    // sideways shifts while it keeps facing left. A change to one needs the matching change in its
    // partner and in fitHitbox.
    switch (clockOf(a) % 16) {
    case 0:
        setWings(a, kWingsUp), a->y = wrap16(a->y - 20);
        break;
    case 4:
        setWings(a, kWingsLevel), a->y = wrap16(a->y + 20);
        break;
    case 8:
        setWings(a, kWingsDown), a->y = wrap16(a->y - 1);
        if (left) a->x = wrap16(a->x - 9);
        break;
    case 12:
        setWings(a, kWingsLevel), a->y = wrap16(a->y + 1);
        if (left) a->x = wrap16(a->x + 9);
        break;
    default:
        break;
    }
}

// The offsets undo flap's shifts: facing left with wings down, x is 9 less and hitX 12 instead of
// 3. The rest cell matches no case and keeps the hitbox set at creation.
void fitHitbox(ActorRecord* a) {
    const bool left = a->facing == FacingLeft;
    switch (a->srcY) {
    case kWingsUp.y:
        a->hitX = left ? 3 : 6, a->hitY = 23;
        break;
    case kWingsLevel.y:
        a->hitX = left ? 3 : 6, a->hitY = 2;
        break;
    case kWingsDown.y:
        a->hitX = left ? 12 : 6, a->hitY = 2;
        break;
    default:
        break;
    }
}

} // namespace

void initWingedThrower(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = kWingsRest.x,
                .cellY = kWingsRest.y,
                .hit = {3, 2, 24, 16},
                .hitPoints = kWingedHitPoints,
                .damage = 3});
    if (play.scrollLock == ScrollLockY) a->scratch = 64;
    faceThePlayer(a);
    // Paired with the decrement in updateWingedThrower, which the dying state keeps from running
    // twice.
    writeFlag(arena::kFlagThrowers, readFlag(arena::kFlagThrowers) + 1);
}

void updateWingedThrower(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, toI16(a->vars[WingedSpeedX]), toI16(a->vars[WingedSpeedY]));
    if (a->hitPoints <= 0 && a->vars[WingedState] != WingedDying) {
        a->vars[WingedState] = WingedDying;
        a->vars[WingedSpeedX] = a->vars[WingedSpeedY] = 0;
        a->vars[WingedFlapping] = 0;
        // scratch may still hold the aim offset. Left at 64, it would skip the score in dying and
        // never meet the 12 that ends the break-up.
        a->scratch = 0;
        writeFlag(arena::kFlagThrowers, readFlag(arena::kFlagThrowers) - 1);
    }
    switch (whole(a->vars[WingedState])) {
    case WingedPerched:
        perched(a);
        break;
    case WingedRising:
        rising(a);
        break;
    case WingedHovering:
        hovering(a);
        break;
    case WingedSwooping:
        swooping(a);
        break;
    case WingedBraking:
        braking(a);
        break;
    case WingedPausing:
        pausing(a);
        break;
    case WingedReturning:
        returning(a);
        break;
    case WingedLaunched:
        // Nothing on the way from here through swooping to braking starts the wings, so a launched
        // one needs WingedFlapping set at creation; braking waits for a level cell that only a
        // beat brings.
        a->vars[WingedState] = WingedSwooping;
        aimAtPlayer(a, a->scratch);
        break;
    default:
        dying(a);
        break;
    }
    flap(a);
    fitHitbox(a);
    a->vars[WingedClock] += 1;
}
