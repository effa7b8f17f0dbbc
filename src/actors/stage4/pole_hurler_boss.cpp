// The fourth stage's boss: a squat beast that hops, leaps and stomps about the arena floor (its top
// at screen y 209), with a rider on its back whose jointed arm holds a long pole. The body runs the
// state machine, hurts on contact and publishes its pose; the torso takes the blows, carries the 96
// hit points and places the arm's joints; two arm segments are drawn between the joints. Each time
// the hit points fall to a threshold (72, 54, 36, 18) the boss walks at the player, hurls its pole,
// leaps to a spare pole at the arena's edge, tears it out, turns and sweeps it round. At 0 it falls,
// crumbles while the music fades, and leaves the boss-clear orb.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage4/pole_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace pole_boss;

namespace {

constexpr int kScore = 3000;
// With a first threshold of 72 the steps give 72, 54, 36, 18 and then 0. The last can't trigger,
// because the test in the update also needs hit points above 0.
constexpr int kThresholdStep = 18;

// The arm's three angles (upper arm, forearm, pole), read from the blackboard and written back.
struct ArmPose {
    // Angles are in radians and kept as for a boss facing right; torsoJoints mirrors upper and
    // fore as a full turn minus the angle when it faces left. At 0 a segment hangs straight down
    // from its joint.
    double upper, fore, pole;
};
constexpr double kRestUpper = 17 * kPi / 9;
constexpr double kRestFore = 4 * kPi / 9;

// The pole lies a quarter turn from the mirrored forearm. At the rest forearm of 80 degrees this
// gives 90 + 280 = 370 degrees, so results above a full turn are normal and the tests on the pole
// angle must allow for them.
double followingPole(double fore) {
    return kPi / 2 + (kTwoPi - fore);
}
// Exactly half a turn less than followingPole for the same forearm: the same line with the pole's
// ends swapped, used for the throw and the stomp's downswing.
double trailingPole(double fore) {
    return (kTwoPi - fore) - kPi / 2;
}
void armAtRest(ArmPose& arm) {
    arm.upper = kRestUpper;
    arm.fore = kRestFore;
    arm.pole = followingPole(kRestFore);
}

int clockOf(const ActorRecord* a) {
    return whole(a->vars[BodyClock]);
}
// y is the top of the picture, so this has to follow a change of height or the feet leave the
// floor. A crouch of height 46 puts y at 163.
void standOnFloor(ActorRecord* a) {
    a->y = wrap16(kFloorY - a->height);
}
// The update adds 1 to the clock after the state has run. A state entered from another state with
// clock 0 therefore sees 1 on its first step, which is why the states do their setup at t == 1.
void setState(ActorRecord* a, int state, int clock = 0) {
    a->vars[BodyState] = state;
    a->vars[BodyClock] = clock;
}

// --- Poses ------------------------------------------------------------------------------------

void crouchPose(ActorRecord* a, bool shift = true) {
    // The poses change height but leave y alone, so callers on the ground follow them with
    // standOnFloor. Passing false for shift keeps x where it is, for callers that have already
    // lined the body up.
    setCell(a, 0, 384);
    a->height = 46;
    if (shift) a->x = wrap16(a->x - 8 * facingSign(a));
}
void risePose(ActorRecord* a) {
    setCell(a, 80, 384);
    a->height = 59;
}
void stretchPose(ActorRecord* a) {
    setCell(a, 160, 384);
    a->height = 69;
    a->x = wrap16(a->x + 14 * facingSign(a));
}
void standPose(ActorRecord* a) {
    setCell(a, 0, 326);
    a->height = 58;
}
// The walking cycle 0, 80, 160, 240, 160, 80, faster as the boss walks faster.
void walkingFrames(ActorRecord* a) {
    // A frame is held for 8 steps at speed 1 and 4 steps at speed 2. Speeds under 1 truncate to 0
    // and are treated as 1, which avoids dividing by zero.
    const int speed = std::abs(whole(a->vars[BodySpeedX]));
    const int hold = a->vars[BodySpeedX] == 0 ? 8 : 8 / std::max(speed, 1);
    int cell = 80 * loopCell(clockOf(a), std::max(hold, 1), 6);
    // The second half of the cycle reuses the cells backwards: 320 becomes 160 and 400 becomes 80.
    if (cell == 320 || cell == 400) cell = 480 - cell;
    a->srcX = wrap16(cell);
    a->srcY = 326;
}
void standingRow(ActorRecord* a) {
    a->srcY = 326;
    a->height = 58;
    standOnFloor(a);
    a->vars[BodySpeedY] = 0;
}

// --- States --------------------------------------------------------------------------------------

void waiting(ActorRecord* a, ArmPose& arm) {
    if (readFlag(kFlagArena) != kArenaFight) return;
    // The running clock is carried over instead of restarted. For this first drop airborne uses it
    // just for its every-third-step gravity, so its value doesn't matter.
    setState(a, BodyAirborne, whole(a->vars[BodyClock]));
    a->vars[BodyAfterLanding] = BodyDeciding;
    a->vars[BodyMarker] = 3;
    a->x = 24;
    a->vars[BodySpeedX] = -2;
    a->vars[BodySpeedY] = 10;
    armAtRest(arm);
}

// Shared by the opening drop, the hop and both kinds of leap. The caller sets the speeds and
// BodyAfterLanding, and that variable decides which state follows.
void airborne(ActorRecord* a, ArmPose& arm) {
    double& vy = a->vars[BodySpeedY];
    // The update moves the body before running its state, so this looks one move ahead and lands
    // now if the next move would pass the floor.
    if (a->y + a->height + vy > kFloorY) {
        playSe(assets.seQuake);
        // The landing crouch is skipped after the short hop, whose marker is 20, and when the boss
        // moves backwards at speed 2 (-2 facing right, 2 facing left).
        if (a->vars[BodyMarker] != 20 && a->vars[BodySpeedX] != 4 * a->facing - 2) crouchPose(a);
        standOnFloor(a);
        vy = 0;
        // The horizontal speed is left as it is, so the walk after a short hop carries on at the
        // hop's speed. Deciding, stomp and toPole clear it themselves.
        setState(a, whole(a->vars[BodyAfterLanding]));
        return;
    }
    if (a->y + a->height >= kFloorY) return;
    if (a->vars[BodyAfterLanding] == BodyStomp) {
        // On the way up the arm lifts by 6 degrees a step, the upper arm towards 480 and the
        // forearm towards 200. Once the fall is faster than 2 it swings down, 5 and 9 degrees a
        // step, until the forearm reaches 100.
        if (vy < 0) {
            if (arm.upper < kTwoPi + 2 * kPi / 3) arm.upper += kPi / 30;
            if (arm.fore < 10 * kPi / 9) arm.fore += kPi / 30;
            if (clockOf(a) < 60) arm.pole += kPi / 60;
        } else if (vy > 2 && arm.fore > 10 * kPi / 18) {
            arm.upper -= kPi / 36;
            arm.fore -= kPi / 20;
            arm.pole = trailingPole(arm.fore);
        }
    }
    if (a->srcX == 0 && a->srcY == 384 && vy > 0) standPose(a);
    if (clockOf(a) % 3 == 0) vy += 1;
}

// The turn runs on a fixed timetable: rise at 8, stretch at 11, narrow pose from 14, facing
// flipped at 20, wide again at 28, standing at 36, next state at 40. Entering with a later clock
// skips the earlier poses.
void turning(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    const bool right = a->facing == FacingRight;
    if (t == 8) risePose(a);
    if (t == 11) stretchPose(a);
    if (t == 14) {
        setCell(a, 240, 384);
        a->height = 72;
        a->width = 48;
        // The picture shrinks from 80 to 48 wide, and 5 + 27 is that difference of 32, so the two
        // offsets mirror one another. The step at 28 takes the offset back using the new facing.
        a->x = wrap16(a->x + (right ? 5 : 27));
    }
    if (t == 20) {
        a->facing = static_cast<int16_t>((a->facing + 1) % 2);
        a->x = wrap16(a->x + 16 * facingSign(a));
    }
    if (t == 28) {
        a->srcX = 160;
        a->height = 69;
        a->width = 80;
        a->x = wrap16(a->x - (right ? 5 : 27));
    }
    if (t == 36) standPose(a);
    standOnFloor(a);
    armAtRest(arm);
    // A height of 72 identifies the narrow turning pose, the one pose in which the pole isn't held
    // at its rest angle.
    if (a->height == 72) arm.pole = kTurnPoleAngle;
    if (t != 40) return;
    const double seq = a->vars[BodySequence];
    if (seq == kSeqHurlAfterTurn) {
        // The hurl resumes at step 41, past the throw and past the step that picks a spare pole,
        // so the pole already chosen is kept and the boss goes straight to its leap.
        setState(a, BodyHurl, 40);
        a->vars[BodySequence] = kSeqHurling;
    } else if (seq == kSeqSweeping) {
        setState(a, BodySweep);
    } else {
        setState(a, BodyDeciding);
    }
}

void walking(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    const ActorRecord* p = player();
    double& vx = a->vars[BodySpeedX];
    // Marker 20 means this is the run-out after a short hop. That walk is left to finish, and the
    // fast one starts from the next decision.
    if (t == 1 && a->vars[BodySequence] == kSeqCrossed && a->vars[BodyMarker] != 20) {
        // A threshold was crossed: a fast walk at the player.
        a->vars[BodySequence] = kSeqHurling;
        a->vars[BodyMarker] = 40;
        // The body's centre is x + 40 and the player's x + 16, so subtracting 24 compares centres.
        vx = p->x - a->x - 24 <= 0 ? -2 : 2;
    }
    standingRow(a);
    walkingFrames(a);
    if (t == a->vars[BodyMarker]) {
        // A run-out or a walk within a hurl sequence goes back to deciding. Otherwise a boss at or
        // past the middle in the direction it faces leaps, and elsewhere it hops or leaps at
        // random, which relies on BodyLongLeap being BodyShortHop + 1.
        if (a->vars[BodyMarker] == 20 || a->vars[BodySequence] >= 1)
            setState(a, BodyDeciding);
        else if ((a->facing == FacingRight && a->x + 60 > 160) ||
                 (a->facing == FacingLeft && a->x + 20 < 160))
            setState(a, BodyLongLeap);
        else
            setState(a, BodyShortHop + dxGetRand(1));
        if (arm.pole > kTwoPi) arm.pole -= kTwoPi;
    } else if (status.bossHp < a->vars[BodyLastHp] && std::fabs(vx) < 2) {
        // Struck during a slow walk: it backs off quickly.
        setState(a, BodyWalking);
        // It retreats at 2 for 34 steps, and that speed keeps further blows from restarting the
        // retreat. If the same blow crossed a threshold, step 1 turns this walk into the fast one
        // at the player.
        a->vars[BodyMarker] = 34;
        vx = a->facing == FacingRight ? -2 : 2;
    }
    // The arm eases up to its rest angles by 2.5 degrees a step. After a short hop it keeps the
    // pose it landed in.
    if (a->vars[BodyMarker] != 20) {
        if (arm.upper < kTwoPi - kPi / 9) arm.upper += kPi / 72;
        if (arm.fore < 4 * kPi / 9) arm.fore += kPi / 72;
        arm.pole = followingPole(arm.fore);
    }
    // The next move may not carry the body's centre off the screen. The walk then marks time on
    // the spot until its clock reaches the marker.
    if (a->x + 40 + vx < 0 || a->x + 40 + vx > kScreenW) vx = 0;
}

void deciding(ActorRecord* a) {
    // Cleared on each step, so speeds and markers from the last action can't leak into the next.
    // The boss stands still until step 6.
    a->vars[BodySpeedX] = a->vars[BodySpeedY] = 0;
    a->vars[BodyAfterLanding] = a->vars[BodyMarker] = 0;
    if (clockOf(a) != 6) return;
    const ActorRecord* p = player();
    const int centre = a->x + 40, playerCentre = p->x + 16;
    const bool right = a->facing == FacingRight;
    // It faces the player before doing anything else. Turning comes back to this state unless it
    // was started for a hurl or a sweep.
    if ((right && centre > playerCentre) || (!right && centre < playerCentre)) {
        setState(a, BodyTurning);
        return;
    }
    // Walking is the default and is replaced below for a hurl. For the slow walk, facing right at
    // x 60 with the player at x 260, the centre is 100 and the gap 176, so it advances; with the
    // player at 180 the gap is 96 and it backs away.
    setState(a, BodyWalking);
    a->vars[BodyMarker] = 45;
    const double seq = a->vars[BodySequence];
    if (seq == kSeqCrossed) return; // the fast walk begins at the walk's first step
    if (seq == kSeqHurling) {
        setState(a, BodyWindUp);
        return;
    }
    // A slow walk: away when past the middle or close to the player, toward the player otherwise.
    if (right)
        a->vars[BodySpeedX] = (centre > 160 || p->x - a->x - 24 < 120) ? -1 : 1;
    else
        a->vars[BodySpeedX] = (centre < 160 || a->x - p->x + 24 < 120) ? 1 : -1;
}

void shortHop(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    if (arm.upper > kTwoPi - kPi / 6) arm.upper -= kPi / 72;
    if (arm.fore > kPi / 4) arm.fore -= kPi / 72;
    // The pole turns by 7.5 degrees a step up to 465, which is 105 degrees past a full turn.
    if (arm.pole < 10.5 * kPi / 18 + kTwoPi) arm.pole += kPi / 24;
    if (t == 1 || t == 35) {
        if (t == 1) crouchPose(a);
        if (t == 35) risePose(a);
        standOnFloor(a);
        a->vars[BodySpeedX] = a->vars[BodySpeedY] = 0;
    }
    if (t == 38) {
        stretchPose(a);
        standOnFloor(a);
        setState(a, BodyAirborne);
        a->vars[BodyAfterLanding] = BodyWalking;
        // This 20 is the length of the walk after landing and also a mark: it suppresses the
        // landing crouch and stops the walk from resetting the arm.
        a->vars[BodyMarker] = 20;
        // Forward at 2: facing right is 0 and gives 2, facing left is 1 and gives -2.
        a->vars[BodySpeedX] = 2 - 4 * a->facing;
        a->vars[BodySpeedY] = -4;
    }
}

void longLeap(ActorRecord* a) {
    const int t = clockOf(a);
    if (t == 1 || t == 30) {
        if (t == 1) crouchPose(a);
        if (t == 30) risePose(a);
        standOnFloor(a);
        a->vars[BodySpeedX] = a->vars[BodySpeedY] = 0;
    }
    if (t != 33) return;
    stretchPose(a);
    standOnFloor(a);
    setState(a, BodyAirborne);
    a->vars[BodyAfterLanding] = BodyStomp;
    a->vars[BodySpeedY] = -8;
    // A start of -8 with gravity of 1 every third step comes back down after about 50 moves, so
    // dividing the distance between centres by 50 aims the landing at the player. Below 1, or
    // pointing backwards, it becomes a forward speed of 1.
    double vx = (player()->x - a->x - 24) / 50;
    // It never leaps backwards.
    if (std::fabs(vx) < 1 || (a->facing == FacingRight && vx < 0) || (a->facing == FacingLeft && vx > 0))
        vx = 1 - 2 * a->facing;
    a->vars[BodySpeedX] = vx;
}

void stomp(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    a->vars[BodySpeedX] = a->vars[BodySpeedY] = 0;
    a->vars[BodyAfterLanding] = a->vars[BodyMarker] = 0;
    // The boss stays in its landing crouch with the pole held at this angle until step 30, then
    // pulls it free.
    if (t == 1) arm.pole = kPi;
    if (t >= 30 && t <= 53) {
        if (t == 30) {
            risePose(a);
            playSe(assets.seRoot);
        }
        if (t == 36) stretchPose(a);
        // The upper arm gains 4 degrees a step and the forearm 8, so their difference closes by 4
        // until it is down to 260.
        if (arm.upper - arm.fore > 26 * kPi / 18) {
            arm.upper += kPi / 45;
            arm.fore += 2 * kPi / 45;
        }
        if (arm.pole > (kTwoPi - arm.fore) - 3 * kPi / 2) arm.pole -= kPi / 12;
    } else if (t > 53) {
        if (arm.upper > kTwoPi - kPi / 9) arm.upper -= kPi / 18;
        // The forearm's angle ends the stomp, not the clock: it falls by 10 degrees a step until
        // it is at or below 80.
        if (arm.fore > 4 * kPi / 9) {
            arm.fore -= kPi / 18;
        } else {
            setState(a, BodyDeciding);
            standPose(a);
        }
        arm.pole = followingPole(arm.fore);
    }
    standOnFloor(a);
}

void windUp(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    if (t == 1) crouchPose(a);
    if (t == 12) risePose(a);
    if (t == 16) stretchPose(a);
    if (arm.upper < 3 * kPi) arm.upper += kPi / 24;
    if (arm.fore < kPi + kPi / 4) arm.fore += kPi / 24;
    // The wind-up ends when the pole has turned back to the trailing line. That target moves away
    // while the forearm lifts; from the rest pose the pole needs about 22 steps of 15 degrees, so
    // the poses at 12 and 16 are reached first.
    if (arm.pole > trailingPole(arm.fore))
        arm.pole -= kPi / 12;
    else
        setState(a, BodyHurl);
    standOnFloor(a);
}

// The first free spare pole, searched from the side the boss faces.
int chooseSparePole(const ActorRecord* a) {
    const int order[2][4] = {{24, 23, 22, 21}, {21, 22, 23, 24}};
    const int* row = order[a->facing == FacingRight ? 0 : 1];
    for (int k = 0; k < 3; ++k)
        if (readFlag(row[k]) == 0) return row[k];
    return row[3];
}

void hurl(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    if (t < 16) {
        // The draw-back slows as it goes: 7.2 degrees at step 1, 3.6 at step 2, 2.4 at step 3. It
        // divides by the clock, so this state must not be entered in a way that lets it see 0.
        arm.fore += kPi / (25 * t);
        arm.pole = trailingPole(arm.fore);
        if (t == 14) {
            standPose(a);
            standOnFloor(a);
            playSe(assets.seThrow);
        }
    } else if (t < 40) {
        // The throw itself: the upper arm whips down by 20 degrees a step and the forearm by 36
        // until the forearm is at or below 90.
        if (arm.fore > kPi / 2) {
            arm.upper -= kPi / 9;
            arm.fore -= kPi / 5;
            arm.pole = trailingPole(arm.fore);
        }
    } else if (t == 40) {
        // Chosen once, before the leap, because toPole, reach and collapse all read this variable
        // later.
        a->vars[BodySparePole] = chooseSparePole(a);
    } else {
        if (arm.upper > kTwoPi - kPi / 9) arm.upper -= kPi / 36;
        if (arm.fore < kPi / 3) arm.fore += kPi / 36;
        if (t == 41) crouchPose(a);
        if (t == 60) risePose(a);
        if (t == 41 || t == 60) standOnFloor(a);
        if (t == 63) {
            stretchPose(a);
            standOnFloor(a);
            setState(a, BodyAirborne);
            a->vars[BodyAfterLanding] = BodyToPole;
            a->vars[BodySpeedY] = -8;
            // The leap takes about 50 moves, so this speed carries the body towards x 256 on the
            // right or -16 on the left, close to the edge where the spare poles stand.
            a->vars[BodySpeedX] = a->facing == FacingRight ? (256 - a->x) / 50 : (-a->x - 16) / 50;
        }
    }
}

int signOf(int v) {
    return (v > 0) - (v < 0);
}

// After a short rest the boss shuffles one pixel a step until its front edge meets the chosen
// pole's line. For pole 24 with the right edge at 312 the speed is -1 until the edge reaches 308;
// speed 0 then means it has arrived.
void toPole(ActorRecord* a) {
    a->vars[BodySpeedX] = 0;
    const int t = clockOf(a);
    const int pole = whole(a->vars[BodySparePole]);
    bool turn = false;
    if (t > 6) {
        const int right = a->x + a->width;
        if (a->facing == FacingRight && pole == 23)
            a->vars[BodySpeedX] = signOf(284 - right);
        else if (a->facing == FacingRight && pole == 24)
            a->vars[BodySpeedX] = signOf(308 - right);
        else if (a->facing == FacingLeft && pole == 21)
            a->vars[BodySpeedX] = signOf(12 - a->x);
        else if (a->facing == FacingLeft && pole == 22)
            a->vars[BodySpeedX] = signOf(36 - a->x);
        else
            turn = true;
    }
    standingRow(a);
    if (a->vars[BodySpeedX] != 0) walkingFrames(a);
    if (turn) {
        // The pole is behind it: turn, then leap again.
        setState(a, BodyTurning);
        // This value makes the turn lead back into the second half of the hurl, which leaps
        // towards the other edge.
        a->vars[BodySequence] = kSeqHurlAfterTurn;
    } else if (t > 6 && a->vars[BodySpeedX] == 0) {
        setState(a, BodyReach);
    }
}

// The hand's x comes from the blackboard, where the torso puts it. The lines are the ones toPole
// aligned the body to, and passing one counts as reaching it.
bool handAtPole(int pole) {
    const double hand = readFlag(kFlagHandX);
    switch (pole) {
    case 21:
        return hand <= 12;
    case 22:
        return hand <= 36;
    case 23:
        return hand >= 284;
    default:
        return hand >= 308;
    }
}

void reach(ActorRecord* a, ArmPose& arm) {
    if (clockOf(a) == 1) {
        // No shift here, because toPole has just lined the body up with the pole.
        crouchPose(a, false);
        standOnFloor(a);
        return;
    }
    if (a->layer == LayerDead) return;
    // With the forearm level and the pole upright in angle terms, only the upper arm moves, 6
    // degrees a step, until the hand crosses the pole's line.
    arm.fore = kPi / 2;
    arm.pole = 0;
    const int pole = whole(a->vars[BodySparePole]);
    if (handAtPole(pole)) {
        setState(a, BodyTearOut);
        // This entry marks the pole as held; collapse reads it again to choose how the boss lies.
        writeFlag(pole, kPoleHeld);
    } else {
        arm.upper += kPi / 30;
    }
}

void tearOut(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    if (t == 8) {
        risePose(a);
        playSe(assets.seRoot);
    }
    if (t == 11) stretchPose(a);
    if (t >= 9 && t <= 14) {
        // Six steps of 9 degrees pull the arm up; the forearm goes from 90 to 144.
        if (arm.upper < kTwoPi + 2 * kPi / 3) arm.upper += kPi / 20;
        if (arm.fore < 5 * kPi / 6) arm.fore += kPi / 20;
    } else if (t > 14) {
        if (arm.upper > kTwoPi - kPi / 9) {
            arm.upper -= kPi / 36;
        } else {
            a->vars[BodySequence] = kSeqSweeping;
            setState(a, BodyTurning, 13); // a turn that starts at its fourth pose
        }
        if (arm.fore > 4 * kPi / 9) arm.fore -= kPi / 36;
        // The pole keeps the angle it was grasped at until the forearm has come below 90 degrees,
        // then follows it.
        if (arm.fore < kPi / 2) arm.pole = followingPole(arm.fore);
    }
    standOnFloor(a);
}

void sweep(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    double& vx = a->vars[BodySpeedX];
    if (t < 27) {
        // Steps 1 to 26 add up to 351 degrees, almost a full circle.
        arm.pole -= kPi * t / 180; // one degree more each frame
        if (a->facing == FacingRight && a->x > 0)
            vx = -1;
        else if (a->facing == FacingLeft && a->x + a->width < kScreenW)
            vx = 1;
    }
    standingRow(a);
    if (vx != 0) walkingFrames(a);
    if (t == 27) {
        // This lets the update test the thresholds again. One passed during the sequence is
        // noticed from here on.
        a->vars[BodySequence] = kSeqNone;
        setState(a, BodyDeciding);
    }
}

// --- Defeat ----------------------------------------------------------------------------------------

void crumbleBurst(const ActorRecord* a) {
    const int by = a->y - 40 + dxGetRand(a->height); // y drawn first
    const int bx = a->x - 8 + dxGetRand(a->width);
    spawnBurst(bx, by, 0, LayerEffect);
}
// One pixel left and one back within four steps, so a full cycle leaves x unchanged.
void tremble(ActorRecord* a) {
    const int t = clockOf(a) % 4;
    if (t == 0) a->x = wrap16(a->x - 1);
    if (t == 2) a->x = wrap16(a->x + 1);
}

void defeatedArm(ArmPose& arm) {
    // The upper arm drifts towards 340 degrees by 6 a step from either side and then jitters about
    // it. The forearm settles near 80, with a band of one step below it in which it rests.
    if (arm.upper > kPi && arm.upper < kTwoPi - kPi / 9)
        arm.upper += kPi / 30;
    else if (arm.upper >= kTwoPi - kPi / 9 || (arm.upper > -kPi / 9 && arm.upper < kPi))
        arm.upper -= kPi / 30;
    if (arm.fore > 4 * kPi / 9)
        arm.fore -= kPi / 30;
    else if (arm.fore < 4 * kPi / 9 - kPi / 30)
        arm.fore += kPi / 30;
    arm.pole = followingPole(arm.fore);
}

void defeatedOnFloor(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    a->vars[BodySpeedX] = a->vars[BodySpeedY] = 0;
    if (t == 1) {
        // Takes back the shift that the stretched or narrow pose had added, so the crouch starts
        // from the body's unshifted place. The width is restored too, as defeat can come in the
        // 48-wide pose.
        if (a->srcY == 384 && a->srcX == 160) a->x = wrap16(a->x - 14 * facingSign(a));
        if (a->srcY == 384 && a->srcX == 240) a->x = wrap16(a->x - 16);
        crouchPose(a, false);
        a->width = 80;
    }
    if (t == 12) risePose(a);
    if (t == 15) {
        stretchPose(a);
        pxtone_Tune_Fadeout(1000);
    }
    if (t >= 23 && t <= 139) {
        if (t % 4 == 0 && a->layer != LayerDead) crumbleBurst(a);
        if (t % 8 == 0) playSe(assets.seDestroy);
        // The gauge slides up off the screen. The torso raises its y only while hit points remain,
        // so the two don't work against each other.
        if (status.bossGaugeY > -32) status.bossGaugeY -= 1;
    }
    // The song is released once the fade has had its second, or sooner if the player presses pause
    // after step 30.
    if (t == 80 || (t > 30 && newlyPressed(settings.pausePadMask))) stopAndReleaseSong();
    if (t > 100) tremble(a);
    if (t == 142) {
        setState(a, BodyCollapse);
        a->srcX = 80;
        a->height = 59;
        a->x = wrap16(a->x - 14 * facingSign(a));
    }
    defeatedArm(arm);
    standOnFloor(a);
}

void defeated(ActorRecord* a, ArmPose& arm) {
    // The body stops doing damage and taking touches. The layer test keeps an already dead actor
    // from being brought back.
    if (a->layer != LayerDead) {
        a->layer = LayerEnemy;
        a->damage = DamageNone;
        a->vars[VarTouch] = -1;
    }
    if (a->y + a->height <= kFloorY - 1) {
        // It falls from wherever it was before crumbling.
        standPose(a);
        a->width = 80;
        if (clockOf(a) % 3 == 0) a->vars[BodySpeedY] += 1;
        if (a->y + a->height + a->vars[BodySpeedY] > kFloorY) {
            standOnFloor(a);
            playSe(assets.seQuake);
            // The update makes this 1, so the sequence on the floor begins at its setup step
            // however long the fall took.
            a->vars[BodyClock] = 0;
        }
        return;
    }
    defeatedOnFloor(a, arm);
}

bool trembling(int t) {
    return (t >= 22 && t <= 29) || (t >= 50 && t <= 57) || (t >= 78 && t <= 99) || (t >= 108 && t <= 159);
}

void collapse(ActorRecord* a, ArmPose& arm) {
    const int t = clockOf(a);
    if (t < 10) {
        // Nine steps fling the arm round, the upper arm by 162 degrees in total and the forearm by
        // 108.
        arm.upper += kPi / 10;
        arm.fore += kPi / 15;
        arm.pole = followingPole(arm.fore);
        if (t % 3 == 0 && a->layer != LayerDead) crumbleBurst(a);
    }
    if (t == 16) {
        stretchPose(a);
        // The fling can leave angles above a full turn. They are folded back so that the lowering
        // from step 160 measures the forearm against 90 degrees correctly.
        for (double* angle : {&arm.upper, &arm.fore, &arm.pole})
            if (*angle > kTwoPi) *angle -= kTwoPi;
    }
    if (trembling(t)) tremble(a);
    if (t >= 160) {
        if (arm.fore > kPi / 2) {
            arm.upper -= kPi / 16;
            arm.fore -= kPi / 24;
            arm.pole = followingPole(arm.fore);
        } else {
            arm.pole = 0;
        }
    }
    if (t == 160) {
        a->srcX = 80;
        a->height = 59;
        a->x = wrap16(a->x - 14 * facingSign(a));
    }
    if (t == 166) a->srcX = 0, a->height = 46;
    if (t == 172) {
        // The torso reads this state to pick its picture and to place the hand. If no spare pole
        // was ever chosen the variable is 0, and entry 0 is the arena's, which holds 2 in the
        // fight and so doesn't count as held.
        setState(a, readFlag(a->vars[BodySparePole]) == kPoleHeld ? BodyLyingHolding : BodyLying);
        setCell(a, 0, 432);
        a->height = 41;
        playSe(assets.seQuake);
        arm.pole = 0;
    }
    standOnFloor(a);
}

void lying(ActorRecord* a) {
    const int t = clockOf(a);
    if (t > 30 && t % 3 == 0 && a->layer != LayerDead) {
        // x is drawn before y here, the reverse of crumbleBurst, so swapping the two lines changes
        // which random number goes where.
        const int bx = a->x - 8 + dxGetRand(a->width);
        const int by = a->y - 8 + dxGetRand(a->height);
        spawnBurst(bx, by, 0, LayerEffect);
    }
    // From step 111 the layer alternates in pairs of steps, which makes the body flicker until it
    // goes at 220.
    if (t > 110 && a->layer != LayerDead) a->layer = t % 4 < 2 ? LayerEnemy : LayerTrigger;
    if (t == 220) {
        a->layer = LayerTrigger;
        setState(a, BodyGone);
    }
}

void gone(ActorRecord* a) {
    // The orb is spawned on this single step, and the body is marked dead first.
    if (clockOf(a) == 40 && a->layer != LayerDead) {
        a->layer = LayerDead;
        spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 64, 0, 0, 0, 1);
    }
}

// The state is read once, so a change made inside a state takes effect on the next update.
void runState(ActorRecord* a, ArmPose& arm) {
    switch (whole(a->vars[BodyState])) {
    case BodyWaiting:
        waiting(a, arm);
        break;
    case BodyAirborne:
        airborne(a, arm);
        break;
    case BodyTurning:
        turning(a, arm);
        break;
    case BodyWalking:
        walking(a, arm);
        break;
    case BodyDeciding:
        deciding(a);
        break;
    case BodyShortHop:
        shortHop(a, arm);
        break;
    case BodyLongLeap:
        longLeap(a);
        break;
    case BodyStomp:
        stomp(a, arm);
        break;
    case BodyWindUp:
        windUp(a, arm);
        break;
    case BodyHurl:
        hurl(a, arm);
        break;
    case BodyToPole:
        toPole(a);
        break;
    case BodyReach:
        reach(a, arm);
        break;
    case BodyTearOut:
        tearOut(a, arm);
        break;
    case BodySweep:
        sweep(a, arm);
        break;
    case BodyDefeated:
        defeated(a, arm);
        break;
    case BodyCollapse:
        collapse(a, arm);
        break;
    case BodyLyingHolding:
    case BodyLying:
        lying(a);
        break;
    default:
        gone(a);
        break;
    }
}

// --- What the body publishes during the fight -------------------------------------------------------

struct Box {
    int xRight, xLeft, y, w, h; // x for facing 0 / facing 1
};
// Box A (tested by the body itself) and box B (its hitbox, for combat), by the cell shown.
void boxesFor(const ActorRecord* a, Box* boxA, Box* boxB) {
    // The row has to be tested first, since cells 0, 80, 160 and 240 occur in the standing row as
    // well as in the crouching one.
    if (a->srcY == 326) {
        *boxA = {10, 40, 2, 30, 50};
        *boxB = {40, 10, 2, 30, 50};
    } else if (a->srcX == 0) {
        *boxA = {10, 40, 2, 30, 42};
        *boxB = {40, 10, 2, 30, 42};
    } else if (a->srcX == 80) {
        *boxA = {12, 44, 16, 24, 40};
        *boxB = {32, 8, 16, 40, 26};
    } else if (a->srcX == 160) {
        *boxA = {10, 46, 16, 24, 50};
        *boxB = {32, 2, 14, 46, 20};
    } else {
        *boxA = {2, 22, 16, 24, 54};
        *boxB = {16, 4, 8, 28, 24};
    }
}

void torsoPlace(const ActorRecord* a) {
    const bool right = a->facing == FacingRight;
    // The left offsets mirror the right ones: body width less right offset less torso width. The
    // standing pose gives 80 - 52 - 20 = 8, and the narrow one 48 - 18 - 27 = 3. Changing a width
    // or an offset means changing its partner.
    int pose = 0, dxRight = 52, dxLeft = 8, dy = -34;
    if (a->srcY == 432) {
        pose = 3, dxRight = 56, dxLeft = -5, dy = -25;
    } else if (a->srcY != 326 && (a->srcX == 80 || a->srcX == 160)) {
        pose = 1, dxRight = 32, dxLeft = 24, dy = -35;
    } else if (a->srcY != 326 && a->srcX == 240) {
        pose = 2, dxRight = 18, dxLeft = 3, dy = -33;
    }
    writeFlag(kFlagTorsoX, a->x + (right ? dxRight : dxLeft));
    writeFlag(kFlagTorsoY, a->y + dy);
    writeFlag(kFlagTorsoPose, pose);
}

void publish(ActorRecord* a) {
    writeFlag(kFlagBodyState, a->vars[BodyState]);
    writeFlag(kFlagFacing, a->facing);
    Box boxA{}, boxB{};
    boxesFor(a, &boxA, &boxB);
    const bool right = a->facing == FacingRight;
    ActorRecord* p = player();
    const int16_t ax = wrap16(a->x + (right ? boxA.xRight : boxA.xLeft)), ay = wrap16(a->y + boxA.y);
    const int16_t px = wrap16(p->x + p->hitX), py = wrap16(p->y + p->hitY);
    // Contact is tested here by hand with box A, while box B is stored below as the actor's own
    // hitbox. A beaten boss does no harm.
    if (status.bossHp > 0 && invulnFrames(*p) <= 0 &&
        rectsOverlap(ax, ay, wrap16(ax + boxA.w), wrap16(ay + boxA.h), px, py, wrap16(px + p->hitW),
                     wrap16(py + p->hitH)))
        hurtPlayer(a->damage * difficultyFactor());
    a->hitX = wrap16(right ? boxB.xRight : boxB.xLeft);
    a->hitY = wrap16(boxB.y), a->hitW = wrap16(boxB.w), a->hitH = wrap16(boxB.h);
    torsoPlace(a);
    // Stored last, so a blow taken since shows up as a drop on the body's next step, where it
    // starts the retreat or the defeat.
    a->vars[BodyLastHp] = status.bossHp;
}

} // namespace

// --- PoleHurlerBoss --------------------------------------------------------------------------------

void initPoleHurlerBoss(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->facing = FacingLeft;
    a->damage = settings.difficulty == DifficultyNormal ? 3 : 4;
    setCell(a, 0, 326);
    a->vars[BodyLastHp] = kBossHitPoints;
    a->vars[BodyThreshold] = 72;
}

void updatePoleHurlerBoss(ActorRecord* a) {
    // The move uses the speeds set on the previous step, which is what the look-ahead in airborne
    // counts on.
    moveActorScrolled(a, toI16(a->vars[BodySpeedX]), toI16(a->vars[BodySpeedY]));
    const bool fight = readFlag(kFlagArena) >= kArenaFight;
    if (fight) {
        const int hp = status.bossHp;
        // One threshold is consumed per sequence. A blow from 80 to 50 passes both 72 and 54, but
        // 54 is taken up after the sequence for 72 has ended.
        if (hp > 0 && hp <= a->vars[BodyThreshold] && a->vars[BodySequence] == kSeqNone) {
            a->vars[BodyThreshold] -= kThresholdStep;
            a->vars[BodySequence] = kSeqCrossed;
        } else if (hp <= 0 && hp < a->vars[BodyLastHp] && a->vars[BodyState] < BodyDefeated) {
            setState(a, BodyDefeated);
            rewardDefeat(kScore);
        }
    }
    // The states work on this copy, and it must be written back after they run, because the torso
    // computes the joints from the blackboard.
    ArmPose arm{readFlag(kFlagUpperArm), readFlag(kFlagForearm), readFlag(kFlagPoleAngle)};
    runState(a, arm);
    writeFlag(kFlagUpperArm, arm.upper);
    writeFlag(kFlagForearm, arm.fore);
    writeFlag(kFlagPoleAngle, arm.pole);
    a->vars[BodyClock] += 1;
    if (fight) publish(a);
}

// --- PoleHurlerBossTorso ---------------------------------------------------------------------------

namespace {

struct TorsoPose {
    int cellX, w, h, hitRight, hitLeft, hitH;
};
// For poses 0 to 2. Pose 3, lying, has its own picture and size in the torso's update.
constexpr TorsoPose kTorsoPoses[] = {
    {248, 20, 42, 5, 3, 34}, {268, 24, 35, 5, 3, 32}, {292, 27, 37, 7, 8, 32}};

// Builds the arm as a chain: the shoulder from the torso, the elbow 12 pixels from the shoulder,
// the hand 15 from the elbow. The results go to the blackboard for the arm segments and the reach.
void torsoJoints(ActorRecord* a, int pose, double bodyState) {
    const bool right = a->facing == FacingRight;
    const bool holding = bodyState == BodyLyingHolding;
    const int side = right ? 1 : -1;
    // x measured from the torso's side the arm hangs on.
    auto fromSide = [&](int d) { return right ? a->x + d : a->x + a->width - d; };
    // The old values are read first because some poses set just one coordinate; the other keeps
    // what it had.
    double ax = readFlag(kFlagShoulderX), ay = readFlag(kFlagShoulderY);
    if (pose == 2 || (pose == 3 && holding)) {
        ax = kHiddenJoint;
    } else if (pose == 3) {
        ax = fromSide(14);
    } else {
        ax = fromSide(11);
        ay = a->y + 19;
    }
    if (pose == 3) ay = a->y + 15;
    double bx = readFlag(kFlagElbowX), by = readFlag(kFlagElbowY);
    const double upper = readFlag(kFlagUpperArm), fore = readFlag(kFlagForearm);
    if (pose == 2 || (pose == 3 && holding))
        bx = kHiddenJoint;
    else
        rotatePoint(ax, ay + 12, ax, ay, right ? upper : kTwoPi - upper, &bx, &by);
    double cx = 0, cy = 0;
    if (pose == 2) {
        // The arm isn't drawn in this pose, but the hand still gets a fixed place because it is
        // the held pole's centre.
        cx = fromSide(19), cy = a->y + 25;
    } else if (pose == 3 && holding) {
        cx = fromSide(27), cy = a->y + 18;
    } else {
        rotatePoint(bx, by + 15, bx, by, right ? fore : kTwoPi - fore, &cx, &cy);
    }
    (void)side;
    writeFlag(kFlagShoulderX, ax);
    writeFlag(kFlagShoulderY, ay);
    writeFlag(kFlagElbowX, bx);
    writeFlag(kFlagElbowY, by);
    writeFlag(kFlagHandX, cx);
    writeFlag(kFlagHandY, cy);
}

void torsoEnd(ActorRecord* a) {
    const int t = whole(a->vars[TorsoClock]);
    if (t > 110 && a->layer != LayerDead) a->layer = t % 4 < 2 ? LayerEnemy : LayerTrigger;
    // This has to follow the flicker, which would otherwise put the torso back on a live layer at
    // 220.
    if (t == 220) a->layer = LayerDead;
    if (t > 30 && t % 4 == 0 && a->layer != LayerDead) {
        const int bx = a->x - 8 + dxGetRand(a->width);
        const int by = a->y - 8 + dxGetRand(a->height);
        spawnBurst(bx, by, 0, LayerEffect);
    }
    // This clock runs only from the time the body lies down, so it keeps step with the body's own
    // lying state.
    a->vars[TorsoClock] += 1;
}

} // namespace

void initPoleHurlerBossTorso(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->srcY = 128;
    a->damage = 4;
    // The blows count against the torso's hit points. The update copies them to the shared status,
    // which is where the body reads them.
    a->hitPoints = kBossHitPoints;
    status.bossMaxHp = kBossHitPoints;
}

void updatePoleHurlerBossTorso(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // The body publishes its place and pose only in the fight, so earlier entries mean nothing
    // here.
    if (readFlag(kFlagArena) < kArenaFight) return;
    const double body = readFlag(kFlagBodyState);
    a->facing = static_cast<int16_t>(whole(readFlag(kFlagFacing)));
    a->x = toI16(readFlag(kFlagTorsoX));
    a->y = toI16(readFlag(kFlagTorsoY));
    if (body == BodyDefeated && a->layer != LayerDead) {
        a->layer = LayerEnemy;
        a->damage = DamageNone;
        a->vars[VarTouch] = -1;
    }
    const int pose = whole(readFlag(kFlagTorsoPose));
    if (pose >= 0 && pose < 3) {
        const TorsoPose& p = kTorsoPoses[pose];
        setCell(a, p.cellX, 128);
        a->width = wrap16(p.w), a->height = wrap16(p.h);
        setHitbox(a, a->facing == FacingRight ? p.hitRight : p.hitLeft, 3, 12, p.hitH);
    } else {
        setCell(a, body == BodyLyingHolding ? 80 : 112, 447);
        a->width = 29, a->height = 33;
    }
    if (body >= BodyLyingHolding) torsoEnd(a);
    // Once the body is gone the joints, the gauge and the shared hit points are left as they are.
    if (body < BodyGone) {
        torsoJoints(a, pose, body);
        if (status.bossGaugeY < 8 && status.bossHp > 0) status.bossGaugeY += 1;
        status.bossHp = a->hitPoints;
    }
}

// --- PoleHurlerBossArm -----------------------------------------------------------------------------

void initPoleHurlerBossArm(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    // The cell arrives in this variable from the spawn and is cleared once used.
    setCell(a, toI16(a->vars[ArmCell]), 104);
    a->vars[ArmScale] = 1;
    a->vars[ArmAngle] = 0;
    a->vars[ArmCell] = 0;
}

void updatePoleHurlerBossArm(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (readFlag(kFlagArena) < kArenaFight) return;
    a->facing = static_cast<int16_t>(whole(readFlag(kFlagFacing)));
    // These variables hold blackboard entry numbers, not coordinates, so the same code draws the
    // upper arm or the forearm depending on which joints it was given.
    const double x1 = readFlag(a->vars[ArmFirstX]), y1 = readFlag(a->vars[ArmFirstY]);
    const double x2 = readFlag(a->vars[ArmSecondX]), y2 = readFlag(a->vars[ArmSecondY]);
    if (a->layer != LayerDead) a->layer = x1 == kHiddenJoint ? LayerTrigger : LayerScenery;
    // Drawn at the middle of its two joints, turned along them.
    a->x = toI16((x2 - x1) / 2 + x1);
    a->y = toI16((y2 - y1) / 2 + y1);
    // The arctangent covers half a circle, so half a turn is added when the second joint lies to
    // the right. Level to the right gives -90 + 180 = 90 degrees, level to the left -90. Joints
    // with equal x get 0, which avoids the division.
    double angle = x2 != x1 ? std::atan((y2 - y1) / (x2 - x1)) - kPi / 2 : 0;
    if (x1 - x2 < 0) angle += kPi;
    a->vars[ArmAngle] = angle;
    // Placed after the layer choice above, so that a lying boss ends with its arm removed.
    if (readFlag(kFlagBodyState) >= BodyLyingHolding) a->layer = LayerDead;
}
