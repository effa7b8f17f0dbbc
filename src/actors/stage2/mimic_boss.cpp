// The second stage's boss: a copy of the player. It walks, crouches and swings like the player,
// strikes with a lash and throws copies of the player's own sub-weapon, on two levels: the bridge
// level (standing at y 80 on a platform line at 128) and the water level (y 194, below the
// surface, where the water shows it as the player's upside-down picture). Six knock-backs take it
// down to the water; at the end it sinks, drains the water and leaves the boss-clear orb.
#include "actors/stage2/mimic_boss.h"
#include "actors/kind_table.h"

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace mimic;

namespace {

constexpr int kHitPoints = 80;
constexpr int kScore = 2000;
constexpr int kBridgeY = 80;
constexpr int kPlatformLine = 128;
constexpr int kWaterY = 194;
constexpr int kDrainedLine = 241;
constexpr int kOrbLine = 200;

int clockOf(const ActorRecord* a) {
    return whole(a->vars[MimicClock]);
}

// 2 px on even frames and 1 on odd ones.
int alternating(const ActorRecord* a) {
    return clockOf(a) % 2 == 0 ? 2 : 1;
}
// State handlers write rows 0, 48 and 96, and publish() later lifts them by 240, so srcY can hold
// either form within an update. This gives the player's row for both: 288 and 48 both read as 48.
int rowOf(const ActorRecord* a) {
    return a->srcY >= kRowRaise ? a->srcY - kRowRaise : a->srcY;
}
bool showsHurtCell(const ActorRecord* a) {
    return a->srcX == 168 && rowOf(a) == 48;
}

// The cells run 168, 200, 232, then 200 again. The fourth step would be 264, which publish() takes
// out of LayerEnemy, so it must not be shown while walking.
void walkCells(ActorRecord* a) {
    const int cell = 168 + 32 * loopCell(clockOf(a), 10, 4);
    setCell(a, cell == 264 ? 200 : cell, 0);
}

void facePlayerNow(ActorRecord* a) {
    a->facing = player()->x < a->x ? FacingLeft : FacingRight;
}

// A throw needs the player's sub-weapon and no copy of it in flight.
bool canThrow() {
    return readFlag(kFlagCopies) <= 0 && status.heldSubWeapon != HeldSubWeaponNone;
}

// Compares the hit points with those kept from the last update, so several hits between two
// updates count as one loss. A fall from 75 to 70 crosses 12 * 6 = 72: the boss is knocked back
// and the next threshold becomes 60.
void takeDamage(ActorRecord* a) {
    const int hp = a->hitPoints;
    const double last = a->vars[MimicLastHp];
    if (hp < last && hp > 0) {
        // The next threshold is 12 times the thresholds left; two crossed at once count as one,
        // and the one tested next is then already passed.
        const double threshold = 12 * a->vars[MimicThresholds];
        if (hp < threshold && last >= threshold) {
            a->vars[MimicSpeedY] = -4;
            a->vars[MimicClock] = 0;
            a->vars[MimicState] = StateKnockBack;
            a->vars[MimicThresholds] -= 1;
        }
        a->vars[MimicLastHp] = hp;
    } else if (hp < last && hp <= 0) {
        setCell(a, 168, 48);
        a->vars[MimicState] = StateDefeat;
        // Storing the value makes the next comparison equal, so the reward and the end of the
        // music are not repeated.
        a->vars[MimicLastHp] = hp;
        a->vars[MimicClock] = a->vars[MimicSpeedX] = a->vars[MimicSpeedY] = 0;
        rewardDefeat(kScore);
        pxtone_Tune_Stop();
        pxtone_Tune_Release();
    }
}

// Clock 0 to 29 adds 4 per update, 120 in all, and 30 to 59 takes the same away. The 0 written at
// clock 60 ends the shift whatever the sum has come to.
void intro(ActorRecord* a) {
    const int clock = clockOf(a);
    if (clock <= 29)
        writeFlag(kFlagWaterShift, readFlag(kFlagWaterShift) + 4);
    else if (clock <= 59)
        writeFlag(kFlagWaterShift, readFlag(kFlagWaterShift) - 4);
    if (clock == 60) {
        writeFlag(kFlagMirrorImage, 1);
        playBgm("bgm\\boss.ptcop");
        a->vars[MimicState] = StateWalkIn;
        writeFlag(kFlagWaterShift, 0);
    }
}

// The gauge slides in one pixel per update once the boss is past x 64. Input is enabled when it
// passes x 176 and jumps.
void walkIn(ActorRecord* a) {
    a->vars[MimicSpeedX] = alternating(a);
    if (status.bossGaugeY < 8 && a->x > 64) status.bossGaugeY += 1;
    walkCells(a);
    if (a->x > 176) {
        a->vars[MimicSpeedY] = -10;
        a->vars[MimicClock] = 0;
        a->vars[MimicState] = StateJumpUp;
        input.inputEnabled = 1;
        setCell(a, 168, 96);
    }
}

void jumpUp(ActorRecord* a) {
    a->vars[MimicSpeedX] = alternating(a) * facingSign(a);
    // The speed test lets the boss rise through the platform line and land on it only when
    // falling.
    if (a->y + a->height > kPlatformLine && a->vars[MimicSpeedY] > 0) {
        a->y = kBridgeY;
        a->vars[MimicSpeedY] = 0;
        a->vars[MimicClock] = 0;
        a->vars[MimicState] = a->vars[MimicNextState];
        // A hop leaves the ground again at once, so it needs a fresh upward speed in place of the
        // 0 just written.
        if (a->vars[MimicNextState] == StateHop) {
            a->vars[MimicSpeedY] = -6;
        } else {
            // This makes a swing that follows the landing a throw. If the next state is a walk,
            // walk() sets the lash mode itself before it attacks.
            a->vars[MimicAttackMode] = AttackThrow;
            a->srcY = 0;
        }
        facePlayerNow(a);
    } else if (clockOf(a) % 3 == 1) {
        a->vars[MimicSpeedY] += 1;
    }
}

// The boss does not turn while walking, so a player who has got behind it also starts the swing.
// Facing left at x 200, it strikes once the player's x is above 120.
void walk(ActorRecord* a) {
    a->vars[MimicSpeedX] = alternating(a) * facingSign(a);
    walkCells(a);
    const int px = player()->x;
    if ((a->facing == FacingLeft && px > a->x - 80) ||
        (a->facing == FacingRight && px < a->x + a->width + 48)) {
        a->vars[MimicClock] = 0;
        a->vars[MimicState] = StateAttack;
        a->vars[MimicAttackMode] = AttackLash;
    }
}

// Clock 0 to 9 shows cell 0, 10 to 15 cell 32, 16 to 18 cell 64, 19 to 21 cell 96 and 22 to 31 the
// strike cell. The lash and the throw pose read these cells from the blackboard, so the timing
// here also times them.
void swingCell(ActorRecord* a) {
    const int clock = clockOf(a);
    if (clock < 10) {
        a->srcX = 0;
        // It crouches when the player does.
        if (clock == 5 && player()->srcY == 48 && a->y == kBridgeY && a->vars[MimicAttackMode] == AttackLash)
            a->srcY = kCrouchRow;
    } else if (clock < 16) {
        a->srcX = 32;
    } else if (clock < 19) {
        a->srcX = 64;
    } else if (clock < 22) {
        a->srcX = 96;
    } else if (clock < 32) {
        a->srcX = kStrikeCellX;
    }
}

// At the end of a swing: after a throw it drops to the water; else it walks, throws or hops.
void decideAfterSwing(ActorRecord* a) {
    facePlayerNow(a);
    if (a->vars[MimicAttackMode] == AttackThrow) {
        a->vars[MimicSpeedY] = -6;
        a->vars[MimicState] = StateDrop;
    } else if (a->vars[MimicAttackMode] == AttackLanded) {
        // Draws 3 (walk) or 4 (attack), so a swing that ended in a landing is not followed
        // directly by another hop.
        int next = 3 + dxGetRand(1);
        a->vars[MimicAttackMode] = AttackLash;
        if (next == StateAttack && !canThrow()) next = StateWalk;
        if (next == StateAttack) {
            a->vars[MimicAttackMode] = AttackThrow;
            a->vars[MimicClock] = 0;
        }
        a->vars[MimicState] = next;
    } else {
        // Draws 3 (walk), 4 (attack) or 5 (hop); an attack that cannot throw becomes a hop.
        int next = 3 + dxGetRand(2);
        a->vars[MimicAttackMode] = AttackLash;
        if (next == StateAttack && !canThrow()) next = StateHop;
        if (next == StateAttack) {
            a->vars[MimicAttackMode] = AttackThrow;
            a->vars[MimicClock] = 0;
            setCell(a, 0, 0);
        } else if (next == StateHop) {
            a->vars[MimicSpeedY] = -6;
            a->vars[MimicClock] = 0;
            a->srcX = 0;
        }
        a->vars[MimicState] = next;
    }
}

// Serves both the standing swing and the one begun in mid-hop. Above y 80 the boss drifts forward
// and gravity adds 1 every third update; on the bridge it stands still.
void attack(ActorRecord* a) {
    a->vars[MimicSpeedX] = a->y < kBridgeY ? alternating(a) * facingSign(a) : 0;
    swingCell(a);
    // Each outcome leaves this state or sets the clock back to 0, so one swing is decided once, at
    // clock 32.
    if (clockOf(a) >= 32 && clockOf(a) <= 39) decideAfterSwing(a);
    if (clockOf(a) == 12 && !showsHurtCell(a)) {
        if (a->vars[MimicAttackMode] == AttackLash) {
            spawnActor(KindMimicBossLash, a->x, a->y, 1, 1, 0, 0, 0, 0, 0, a->facing);
        } else if (a->vars[MimicAttackMode] == AttackThrow) {
            // Shortens the throw's wind-up: the next update sees clock 17 and goes from cell 32
            // straight to cell 64. The jump also carries the clock past 12, so one pose is spawned
            // per swing.
            a->vars[MimicClock] = 16;
            spawnActor(KindMimicBossThrowPose, a->x, a->y, 8, 8, 0, 0, 0, 0, 0, a->facing);
        }
    }
    if (a->y + a->height > kPlatformLine && a->vars[MimicSpeedY] > 0) {
        a->y = kBridgeY;
        a->vars[MimicSpeedY] = 0;
        a->srcY = 0;
        // Tells decideAfterSwing() that this swing came down from the air.
        a->vars[MimicAttackMode] = AttackLanded;
    } else if (clockOf(a) % 3 == 1 && a->y < kBridgeY) {
        a->vars[MimicSpeedY] += 1;
    }
}

// Starting at speed -6 and clock 1, the speed becomes -5, -4 and -3 at clocks 1, 4 and 7, and the
// swing then begins while the boss is still rising.
void hop(ActorRecord* a) {
    a->srcY = 96;
    a->vars[MimicSpeedX] = alternating(a) * facingSign(a);
    if (clockOf(a) % 3 == 1) a->vars[MimicSpeedY] += 1;
    if (a->vars[MimicSpeedY] == -3) {
        // The lash is struck in the air.
        a->vars[MimicState] = StateAttack;
        a->vars[MimicClock] = 0;
    }
}

// Shared end of the drop and the knock-back: the boss is set exactly on the water level, turned to
// the player and left walking there.
void reachWater(ActorRecord* a) {
    if (a->y < kWaterY) return;
    facePlayerNow(a);
    a->y = kWaterY;
    a->vars[MimicState] = StateWalkUnder;
    a->vars[MimicSpeedY] = 0;
}

void drop(ActorRecord* a) {
    setCell(a, 0, 96);
    a->vars[MimicSpeedX] = 0;
    if (clockOf(a) % 3 == 0) a->vars[MimicSpeedY] += 1;
    reachWater(a);
}

// Moves the boss away from where it faces, and down past the bridge because the platform line is
// not tested here. The hurt cell is no swing cell, so a lash or throw pose in progress ends when
// it reads it.
void knockBack(ActorRecord* a) {
    setCell(a, 168, 48);
    a->vars[MimicSpeedX] = (clockOf(a) % 2 == 0 ? 2 : 1) * -facingSign(a);
    if (clockOf(a) % 3 == 1) a->vars[MimicSpeedY] += 1;
    reachWater(a);
}

void walkUnderWater(ActorRecord* a) {
    a->vars[MimicSpeedX] = alternating(a) * facingSign(a);
    const int px = player()->x;
    if ((a->facing == FacingLeft && px > a->x - 32) || (a->facing == FacingRight && px < a->x + a->width)) {
        a->vars[MimicClock] = 0;
        a->vars[MimicState] = StateJumpUp;
        // With 1 added every third update, -10 carries the boss up 10 + 3 * (9 + ... + 1) = 145
        // px, from y 194 to 49, high enough to come down on the bridge at 80.
        a->vars[MimicSpeedY] = -10;
        a->vars[MimicAttackMode] = AttackLash;
        // Draws 4 (attack) or 5 (hop) for the landing; an attack that cannot throw becomes a walk.
        int next = 4 + dxGetRand(1);
        if (next == StateAttack && !canThrow()) next = StateWalk;
        a->vars[MimicNextState] = next;
        setCell(a, 168, 96);
    } else {
        walkCells(a);
    }
}

// The flashing cell is shown for 2 updates in 5, then 2 in 4, then 2 in 3, and from clock 120
// without a break.
bool flashes(int clock) {
    if (clock <= 59) return clock % 5 < 2;
    if (clock <= 89) return clock % 4 < 2;
    if (clock <= 119) return clock % 3 < 2;
    return true;
}

void defeatSequence(ActorRecord* a) {
    const int clock = clockOf(a);
    if (status.bossGaugeY > -32 && clock > 30) status.bossGaugeY -= 1;
    if (clock <= 30) {
        setCell(a, 168, 48);
    } else if (clock < 140) {
        if (flashes(clock))
            setCell(a, 264, 96);
        else
            setCell(a, 168, 48);
    } else {
        // It sinks: drops rise at its feet while its picture shortens.
        if (a->layer != LayerDead) {
            const int dropX = a->x + 4 + dxGetRand(18);
            const int32_t row = 64 + 6 * dxGetRand(1);
            spawnActor(KindSplashDrop, wrap16(dropX), wrap16(a->y + a->height - 3), 6, 6, 5, 0, 0, 0, row,
                       224);
        }
        if (clock % 3 == 1) a->height = wrap16(a->height - 1);
        if (clock % 6 == 1) playSe(assets.seRoot);
        // The height falls by one at a time, so it cannot skip 3.
        if (a->height == 3) {
            a->vars[MimicState] = StateDrain;
            // The update adds 1 after the handler, so the drain starts at clock 0.
            a->vars[MimicClock] = -1;
            playSe(assets.seStream);
        }
    }
}

void drain(ActorRecord* a) {
    if (render.waterLine < kDrainedLine) render.waterLine = wrap16(render.waterLine + 1);
    // The line moves one pixel per update, so it equals this value in a single update and one orb
    // appears.
    if (render.waterLine == kOrbLine) spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 34, 0, 0, 0, 1);
    if (render.waterLine == kDrainedLine) a->layer = LayerDead;
}

// The state is read once, so a state set by a handler first runs in the next update.
void runState(ActorRecord* a) {
    switch (whole(a->vars[MimicState])) {
    case StateIntro:
        intro(a);
        break;
    case StateWalkIn:
        walkIn(a);
        break;
    case StateJumpUp:
        jumpUp(a);
        break;
    case StateWalk:
        walk(a);
        break;
    case StateAttack:
        attack(a);
        break;
    case StateHop:
        hop(a);
        break;
    case StateDrop:
        drop(a);
        break;
    case StateKnockBack:
        knockBack(a);
        break;
    case StateWalkUnder:
        walkUnderWater(a);
        break;
    case StateDefeat:
        defeatSequence(a);
        break;
    case StateDrain:
        drain(a);
        break;
    default:
        break;
    }
}

// The hitbox, layer, gauge, raised row and the blackboard, at the end of every update.
void publish(ActorRecord* a) {
    // Keeps the hitbox, not the picture, on screen: with hitX 8, an x of -9 becomes -7, which puts
    // the hitbox's left edge at 1.
    if (a->x + a->hitX < 0)
        a->x = wrap16(1 - a->hitX);
    else if (a->x + a->hitX + a->hitW > kScreenW)
        a->x = wrap16(kScreenW - a->hitW - a->hitX - 1);
    // A row of 48 written in this update (not yet raised) lowers the hitbox.
    if (a->srcY == kCrouchRow)
        setHitbox(a, a->hitX, 22, a->hitW, 22);
    else
        setHitbox(a, a->hitX, 6, a->hitW, 38);
    if (a->layer != LayerDead) a->layer = showsHurtCell(a) || a->srcX >= 264 ? LayerEffect : LayerEnemy;
    status.bossHp = a->hitPoints;
    // The test keeps a row that no handler rewrote from being raised twice. It must follow the
    // hitbox choice, which looks for the unraised 48, and precede the blackboard writes, which
    // subtract 240.
    if (a->srcY < kRowRaise) a->srcY = wrap16(a->srcY + kRowRaise);

    writeFlag(kFlagImageX, a->x + 16);
    writeFlag(kFlagImageY, a->y + 24);
    writeFlag(kFlagImageCellX, a->srcX);
    writeFlag(kFlagImageRow, a->srcY - kRowRaise);
    writeFlag(kFlagImageFacing, a->facing);
    writeFlag(kFlagBossX, a->x);
    writeFlag(kFlagBossY, a->y);
    writeFlag(kFlagSwingX, a->srcX);
    writeFlag(kFlagSwingRow, a->srcY - kRowRaise);
    // Cleared after the states have read it; each copy in flight then adds 1 in its own update,
    // ready for the boss's next one.
    writeFlag(kFlagCopies, 0);
}

} // namespace

void initMimicBoss(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .hit = {8, 0, 16, a->height},
                .hitPoints = kHitPoints,
                .damage = 3});
    a->vars[MimicThresholds] = 6;
    status.bossMaxHp = kHitPoints;
    // Must match the starting hit points: from a lower value the first hits would not register as
    // a loss.
    a->vars[MimicLastHp] = kHitPoints;
    // Used by the jump that ends the walk-in, before any choice has been drawn.
    a->vars[MimicNextState] = StateWalk;
    // The bridge level: a platform line across the whole screen.
    addSegment(SegmentSetPlatform, -16, kPlatformLine, 336, kPlatformLine, 0);
}

// Movement uses the speeds set in the previous update. Damage comes before the state, so a
// knock-back or defeat is handled in the same update at clock 0, while a state entered from a
// handler that resets the clock begins at 1. Publishing comes last so that the blackboard shows
// the final position and cell.
void updateMimicBoss(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[MimicSpeedX]), toI16(a->vars[MimicSpeedY]));
    takeDamage(a);
    runState(a);
    a->vars[MimicClock] += 1;
    publish(a);
}
