// The chain boss's weapon and its spinning shots, in both of its fights.
//
// The weapon hangs from the boss and follows it through the blackboard; it hides while the boss's
// own pose shows the chain. In the clock tower it becomes a rotating blade in the boss's swing,
// which hurts through its edge only, and it falls away when the boss is struck down. A copy made
// with parameter 1 is only that: a piece of debris falling off the screen.
//
// A spin shot flies one of eight patterns: the horizontal throw that encircles the player and
// strikes from beside it (0, 1, 2), the volley that orbits the boss and sweeps the rows (3, 4),
// the gathering shot that grows in and flies at the player (5, 6), and the wheel a room may place
// (7). It is harmless until a pattern puts it among the enemies; then one hit destroys it.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/chain_weapon_and_spin_shots.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

// Twelve degrees an update, so a shot turning at this rate comes full circle in 30 updates.
constexpr double kSpinStep = kPi / 15;

// --- The weapon ---

void fallAway(ActorRecord* a) {
    // Serves both the loose debris copy and the boss's own weapon once the boss is dying. The
    // speed rises by one every fourth update, after the move, so from a zero clock and speed the
    // drops run 0, 1, 1, 1, 1, 2 and so on.
    if (a->layer == LayerDead) return;
    if (a->y > 300) a->layer = LayerDead;
    a->y = wrap16(a->y + whole(a->vars[WeaponFall]));
    if (whole(a->vars[WeaponClock]) % 4 == 0) a->vars[WeaponFall] += 1;
    a->vars[WeaponClock] += 1;
}

void followFirstForm(ActorRecord* a) {
    const int state = whole(readFlag(kFlagFormState));
    const double fx = readFlag(kFlagFormX), fy = readFlag(kFlagFormY);
    if (state == FormRising || state == FormLeaving) {
        // The form's x shifts by 8 between its rising or leaving pose (140) and its hovering pose
        // (132). Holding x at 104, which is 132 - 28, keeps the weapon from jumping sideways when
        // the pose changes.
        a->x = 104;
        a->y = toI16(fy - 15);
        a->width = 88;
    } else if (state == FormSlamming) {
        a->layer = LayerTrigger; // the slam poses draw the chain themselves
    } else {
        a->layer = LayerAboveTile2;
        a->x = toI16(fx - 28);
        a->y = toI16(fy - 15);
        a->width = state == FormThrow || state == FormVolleyThrow ? 48 : 88;
    }
}

void hang(ActorRecord* a) {
    a->layer = LayerEffect;
    a->y = toI16(readFlag(kFlagBossY) - 15);
    // Rotated drawing marks that a swing has taken place. Undoing it here restores the hanging
    // cell and zeroes the swing's speed, spin and phase, and without that the next swing would
    // resume in the old phase instead of winding up.
    if (a->drawMode == DrawModeRotated) {
        a->drawMode = DrawModeSprite;
        a->vars[VarAngle] = 0;
        a->srcX = 8;
        a->width = 88;
        a->vars[WeaponSwingY] = a->vars[WeaponSpin] = a->vars[WeaponRising] = 0;
    }
    if (readFlag(kFlagBossFacing) == 0) {
        a->x = toI16(readFlag(kFlagBossX) - 28);
        a->facing = FacingRight;
    } else {
        a->x = toI16(readFlag(kFlagBossX) - 4);
        a->facing = FacingLeft;
    }
}

// The swing's three phases: the wind-up lifts the blade to the top, the fall brings it down to
// y 172 and the rise takes it back up, its spin following each.
void swingPhases(ActorRecord* a, bool right) {
    double& vy = a->vars[WeaponSwingY];
    double& spin = a->vars[WeaponSpin];
    constexpr double step = kPi / 180;
    // A vertical speed of exactly zero means the wind-up. The blade climbs 2 an update until y is
    // below 48, and the first 0.2 added there ends this phase for good. Meanwhile the spin builds
    // by one degree an update to about 6.
    if (vy == 0) {
        a->y = wrap16(a->y - 2);
        if (a->y < 48) vy += 0.2;
        if (right && spin < kPi / 30) spin += step;
        if (!right && spin > -kPi / 30) spin -= step;
    } else if (a->vars[WeaponRising] == 0) {
        a->y = wrap16(a->y + whole(vy));
        // The fall gains 0.2 an update up to about 3 and keeps that speed until y reaches 172,
        // then brakes by the same step. The update in which the speed is used up starts the rise.
        if (vy < 3 && a->y < 172) {
            vy += 0.2;
        } else if (a->y >= 172 && vy > 0) {
            vy -= 0.2;
            if (vy <= 0) a->vars[WeaponRising] = 1;
        }
        // The spin reverses during the fall, going from about 6 degrees one way to about 36 the
        // other, which takes some 42 updates at one degree each.
        if (right && spin > -kPi / 5) spin -= step;
        if (!right && spin < 0.6283185308) spin += step;
    } else {
        a->y = wrap16(a->y + whole(vy));
        if (vy > -3) vy -= 0.2;
    }
}

void swing(ActorRecord* a) {
    // The hanging cell shows that this is the first update of a swing. From here on x and y are
    // the pivot that the blade turns about, no longer a top left corner, hence the 36 added to y
    // here and the 52, half of the width 104, added to x below.
    if (a->srcX == 8) {
        a->drawMode = DrawModeRotated;
        a->vars[VarScale] = 1;
        a->vars[VarAngle] = 0;
        a->srcX = 136;
        a->width = 104;
        a->y = wrap16(a->y + 36);
    }
    const bool right = a->facing == FacingRight;
    swingPhases(a, right);
    a->x = toI16(52 + readFlag(kFlagBossX) - (right ? 28 : 4));
    a->vars[VarAngle] += a->vars[WeaponSpin];
    // The angle is in radians, so a multiple of 6 comes up about once per turn of 6.28. The spin
    // must also exceed 9 degrees an update, which keeps the wind-up, at about 6, silent.
    if (whole(a->vars[VarAngle]) % 6 == 0 && std::fabs(a->vars[WeaponSpin]) > kPi / 20)
        playSe(assets.seThrow);
    // The blade's edge runs from (35, -28) to (49, 0) relative to the pivot, mirrored in x when
    // facing right. Both ends are turned with the picture, and only this line is tested against
    // the player's hit box.
    const int s = right ? -1 : 1;
    const double turn = kTwoPi - a->vars[VarAngle];
    rotatePoint(a->x + 35 * s, a->y - 28, a->x, a->y, turn, &a->vars[WeaponEdgeAX], &a->vars[WeaponEdgeAY]);
    rotatePoint(a->x + 49 * s, a->y, a->x, a->y, turn, &a->vars[WeaponEdgeBX], &a->vars[WeaponEdgeBY]);
    ActorRecord& p = *player();
    if (invulnFrames(p) <= 0 &&
        segmentTouchesRect(toI16(a->vars[WeaponEdgeAX]), toI16(a->vars[WeaponEdgeAY]),
                           toI16(a->vars[WeaponEdgeBX]), toI16(a->vars[WeaponEdgeBY]), wrap16(p.x + p.hitX),
                           wrap16(p.y + p.hitY), wrap16(p.x + p.hitX + p.hitW),
                           wrap16(p.y + p.hitY + p.hitH)))
        hurtPlayer(a->damage);
}

void followBoss(ActorRecord* a) {
    const double row = readFlag(kFlagBossCellY);
    // The dying boss is checked before any pose. A weapon that is hanging switches to the blade
    // cell and falls, one caught in mid-swing falls as it is, and one hidden by the boss's pose is
    // removed at once, so it does not drop out of nowhere.
    if (bossDying(row)) {
        if (a->layer == LayerEffect && a->srcX == 8) a->srcX = 136;
        if (a->layer == LayerTrigger) a->layer = LayerDead;
        fallAway(a);
        return;
    }
    // The boss's cell on the blackboard selects the behaviour: the hover row hangs the weapon, the
    // swing column swings it, and other poses hide it. It is hang that makes it visible again.
    if (row == kPoseHoverRow)
        hang(a);
    else if (readFlag(kFlagBossCellX) == kPoseSwingColumn)
        swing(a);
    else
        a->layer = LayerTrigger;
    if (!isDead(a)) writeFlag(kFlagWeaponY, a->y);
}

// --- The spin shots ---

double playerCX() {
    return thePlayer().x + 16;
}
double playerCY() {
    return thePlayer().y + 24;
}

void spin(ActorRecord* a) {
    // Adding a full turn less one step equals turning back by one step, but keeps the angle
    // growing instead of going negative.
    a->vars[VarAngle] += a->facing == FacingLeft ? kSpinStep : kTwoPi - kSpinStep;
}

void becomeHarmful(ActorRecord* a) {
    a->tintR = a->tintG = a->tintB = 255;
    a->layer = LayerEnemy;
}

void throwOut(ActorRecord* a) {
    // The shot is harmless on its way out. Thrown from x 160 at 12 an update, it passes either
    // side limit after 15 updates and only then joins the enemies. The dead check matters because
    // a dead shot can still reach its pattern, and becomeHarmful would bring it back.
    a->x = wrap16(a->x + whole(a->vars[ShotA] * 12));
    a->vars[VarAngle] += kSpinStep;
    if ((a->x > 336 || a->x < -16) && !isDead(a)) {
        a->vars[ShotPattern] = PatternEncircle;
        becomeHarmful(a);
    }
}

void encircle(ActorRecord* a) {
    a->vars[ShotTurn] += kPi / 36;
    a->vars[VarAngle] += kSpinStep;
    const double px = playerCX(), py = playerCY();
    rotatePoint(px, py - a->vars[ShotRadius], px, py, a->vars[ShotTurn], &a->vars[ShotPointX],
                &a->vars[ShotPointY]);
    // The circle closes from 300 by 3 an update and stops at 36 after 88 updates. After that ShotB
    // counts the wait, while ShotA keeps noting which side of the player the shot is on.
    if (a->vars[ShotRadius] > 38) {
        a->vars[ShotRadius] -= 3;
    } else {
        a->vars[ShotA] = a->x < px ? -1 : 1;
        // The strike begins only after the wait and when the shot is within 2 of the player's
        // middle height, so it leaves the circle from directly beside the player.
        if (a->vars[ShotB] > 90 && thePlayer().y + 22 < a->y && a->y < thePlayer().y + 26) {
            a->vars[ShotPattern] = PatternStrike;
            a->vars[ShotB] = 0;
        }
        a->vars[ShotB] += 1;
    }
    a->x = toI16(a->vars[ShotPointX]);
    a->y = toI16(a->vars[ShotPointY]);
}

void strike(ActorRecord* a) {
    // For about 30 updates the shot sticks to the player's side, 38 away, and follows every move.
    // Then its height is frozen and it crosses at 8 an update towards the player and out past the
    // other side, so leaving that row avoids it.
    if (a->vars[ShotB] < 30) {
        a->x = toI16(a->vars[ShotA] * 38 + playerCX());
        a->y = toI16(playerCY());
    } else if (!isDead(a)) {
        a->x = wrap16(a->x + whole(a->vars[ShotA] * -8));
        if (a->x > 336 || a->x < -16) a->layer = LayerDead;
    }
    a->vars[VarAngle] += kPi / 6;
    a->vars[ShotB] += 1;
}

void orbit(ActorRecord* a) {
    a->vars[VarAngle] += kSpinStep;
    const double bx = readFlag(kFlagFormX) + 28, by = readFlag(kFlagFormY) + 24;
    // The angle is fixed at creation, so the shot stands on a spoke around the form's centre.
    // ShotB is its distance: it grows by 3 to 66, waits for the form's throw, then grows by 12 and
    // passes 240 after 15 more updates.
    rotatePoint(bx, by - a->vars[ShotB], bx, by, a->vars[ShotAngleParam] * kPi / 180, &a->vars[ShotPointX],
                &a->vars[ShotPointY]);
    if (a->vars[ShotB] < 64) {
        a->vars[ShotB] += 3;
    } else if (whole(readFlag(kFlagFormState)) >= FormVolleyThrow) {
        a->vars[ShotB] += 12;
        if (a->vars[ShotB] > 240 && !isDead(a)) {
            a->vars[ShotPattern] = PatternSweep;
            a->vars[ShotB] = 0;
            becomeHarmful(a);
        }
    }
    a->x = toI16(a->vars[ShotPointX]);
    a->y = toI16(a->vars[ShotPointY]);
}

void sweep(ActorRecord* a) {
    struct Row {
        int angle, y, start, sign; // x = start + sign * run
        bool left;
    };
    // The angles are those the volley hands out. Starts lie 40 further out for each pair, so at
    // 1.5 an update the pairs enter about 27 updates apart, from the bottom rows (216 and 248) to
    // the top ones (24 and 56).
    static const Row kRows[8] = {{144, 216, 352, -1, true}, {216, 248, -32, 1, false},
                                 {108, 152, 392, -1, true}, {252, 184, -72, 1, false},
                                 {72, 88, 432, -1, true},   {288, 120, -112, 1, false},
                                 {36, 24, 472, -1, true},   {324, 56, -152, 1, false}};
    const double run = a->vars[ShotB];
    for (const Row& r : kRows)
        if (a->vars[ShotAngleParam] == r.angle) {
            a->y = toI16(r.y);
            a->vars[ShotPointX] = r.start + r.sign * run;
            if (r.left) a->facing = FacingRight;
        }
    a->vars[ShotB] += 1.5;
    a->x = toI16(a->vars[ShotPointX]);
    spin(a);
    // Facing is opposite to travel here: shots moving left face right. Each is tested only against
    // its far side, since a start such as -152 already lies beyond the near one.
    if ((a->x > 352 && a->facing == FacingLeft) || (a->x < -32 && a->facing == FacingRight))
        a->layer = LayerDead;
}

void gather(ActorRecord* a) {
    // Brightening from 104 by 2 takes 75 updates, and full tint is the launch signal. The scale
    // needs only about 60, so the shot is full size before it flies.
    if (a->tintR < 254) {
        a->tintR += 2, a->tintG += 2, a->tintB += 2;
        if (a->tintR >= 254) a->tintR = a->tintG = a->tintB = 255;
    }
    if (a->vars[VarScale] < 1) a->vars[VarScale] += 1.0 / 60;
    if (!isDead(a)) a->layer = whole(a->vars[ShotTurn]) % 4 < 2 ? LayerEffect : LayerTrigger;
    if (a->tintR == 255 && !isDead(a)) {
        a->vars[ShotPattern] = PatternFly;
        a->vars[ShotA] = a->x;
        a->vars[ShotC] = a->y;
        a->layer = LayerEnemy;
        // The aim is taken once, at launch. ShotPointX and ShotPointY hold the velocity from now
        // on, the unit direction times the speed in ShotB. A shot exactly on its target skips the
        // division by zero.
        const double dx = thePlayer().x + 16 - a->x, dy = thePlayer().y + 16 - a->y;
        a->vars[ShotLength] = std::pow(dx * dx + dy * dy, 0.5);
        if (a->vars[ShotLength] != 0) {
            a->vars[ShotPointX] = dx / a->vars[ShotLength] * a->vars[ShotB];
            a->vars[ShotPointY] = dy / a->vars[ShotLength] * a->vars[ShotB];
        }
    }
    a->vars[ShotTurn] += 1;
    spin(a);
}

void fly(ActorRecord* a) {
    // The position is summed in fractions and only then rounded into x and y, so slow or slanted
    // flight does not drift off its line.
    a->vars[ShotA] += a->vars[ShotPointX];
    a->vars[ShotC] += a->vars[ShotPointY];
    a->x = toI16(a->vars[ShotA]);
    a->y = toI16(a->vars[ShotC]);
    a->vars[VarTouch] = 0;
    if (a->x > 336 || a->x < -16 || a->y > 256 || a->y < -16) a->layer = LayerDead;
    spin(a);
}

void wheel(ActorRecord* a) {
    if (isDead(a)) return;
    const double t = a->vars[ShotA];
    // The starting place is kept as the hub, because x and y are overwritten with the rim position
    // below. The radius grows by 1 to 48, the shot stays harmless through clock 30, and it circles
    // at 3 degrees an update, or 120 updates a turn.
    if (t == 0) {
        a->vars[ShotB] = a->x;
        a->vars[ShotC] = a->y;
    }
    if (a->vars[ShotTurn] < 48) a->vars[ShotTurn] += 1;
    a->tintR = a->tintG = a->tintB = 255;
    a->layer = t > 30 ? LayerEnemy : LayerScenery;
    const double cx = a->vars[ShotB], cy = a->vars[ShotC];
    rotatePoint(cx, cy - a->vars[ShotTurn], cx, cy, kPi * t / 60 + kPi * a->vars[ShotAngleParam] / 180,
                &a->vars[ShotPointX], &a->vars[ShotPointY]);
    spin(a);
    a->x = toI16(a->vars[ShotPointX]);
    a->y = toI16(a->vars[ShotPointY]);
    a->vars[ShotA] += 1;
}

} // namespace

// --- ChainBossWeapon -----------------------------------------------------------------------------

void initChainBossWeapon(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
    setCell(a, 8, 352);
    a->damage = settings.difficulty == DifficultyExpert ? 8 : 4;
    if (a->vars[WeaponDebris] == 1) {
        a->drawMode = DrawModeRotated;
        a->vars[VarScale] = 1;
        a->srcX = 136;
        a->width = 104;
        a->layer = LayerEffect;
        a->facing = toI16(a->vars[WeaponDebrisFacing]);
        a->vars[VarAngle] = a->vars[WeaponDebrisAngle] * kDegree;
        // These two slots double as an edge coordinate and the swing speed, so the creation
        // parameters are cleared once they have been read.
        a->vars[WeaponDebrisAngle] = 0;
        a->vars[WeaponDebrisFacing] = 0;
    }
}

void updateChainBossWeapon(ActorRecord* a) {
    if (a->vars[WeaponDebris] == 1) {
        fallAway(a);
        return;
    }
    if (isDead(a)) return;
    // The room decides whose blackboard entries are followed: the first form's in the rope shaft,
    // the boss's own in the clock tower.
    if (stageRecord.room == kRopeShaftRoom)
        followFirstForm(a);
    else if (stageRecord.room == kClockTowerRoom)
        followBoss(a);
}

// --- ChainBossSpinShot ---------------------------------------------------------------------------

void initChainBossSpinShot(ActorRecord* a) {
    setBody(a, {.layer = LayerAboveTile4,
                .picture = stageRecord.stagePicture,
                .cellX = 28,
                .cellY = 240,
                .hit = {-7, -7, 14, 14},
                .hitPoints = 1,
                .damage = 3});
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    a->vars[ShotRadius] = 300;
    a->facing = a->vars[ShotB] > 0 && a->x > player()->x + 16 ? FacingRight : FacingLeft;
    a->tintR = a->tintG = a->tintB = 128;
    if (whole(a->vars[ShotPattern]) == PatternGather) {
        a->vars[VarScale] = 0;
        // The added 1 keeps the random divisor from being zero.
        a->vars[VarAngle] = kPi / (dxGetRand(9) + 1);
        a->layer = LayerScenery;
        a->tintR = a->tintG = a->tintB = 104;
    }
    // The pair thrown left and right starts half a turn apart, so the two shots close in from
    // opposite sides of the player.
    if (a->vars[ShotA] == -1) a->vars[ShotTurn] = kPi;
}

void updateChainBossSpinShot(ActorRecord* a) {
    // A struck boss clears its shots too: they burst, while a shot with no hit points left goes
    // through defeatSilently.
    if ((a->hitPoints <= 0 || readFlag(kFlagBossCellY) == kPoseStruckRow) && !isDead(a)) {
        if (a->hitPoints <= 0)
            defeatSilently(a, 10, a->x - 8, a->y - 8);
        else
            spawnBurst(a->x - 8, a->y - 8), a->layer = LayerDead;
        return;
    }
    switch (whole(a->vars[ShotPattern])) {
    case PatternThrow:
        throwOut(a);
        break;
    case PatternEncircle:
        encircle(a);
        break;
    case PatternStrike:
        strike(a);
        break;
    case PatternOrbit:
        orbit(a);
        break;
    case PatternSweep:
        sweep(a);
        break;
    case PatternGather:
        gather(a);
        break;
    case PatternFly:
        fly(a);
        break;
    case PatternWheel:
        wheel(a);
        break;
    default:
        break;
    }
}
