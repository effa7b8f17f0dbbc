// The final boss's summoning wisp and its core. The wisp blinks, glides to the boss's place and
// sets down the core: an unseen controller that spawns the boss's parts, runs the fight's cycle of
// phases (hovering with scatter orbs, a glide over the hunter, arms spread with chain lightning,
// then the jumping form with its hops, a leap, a beam volley and a leap at the hunter, and back to
// the hover), writes the skeleton every part draws itself from, and plays the death: thrown aside,
// trembling and bursting, dissolving into the light, the final burst and the boss-clear orb.
#include <cstdint>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage6/final_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace final_boss;

namespace {

// Thresholds of the joint angles.
constexpr double kFoldedUpper = 2 * kPi - kPi / 6;    // 330 degrees
// The left arm's thresholds suppose angles counted from 0 up to 360 degrees, as the winged form
// sets them. The jumping form writes negative ones (-45 for 315), which must be replaced before
// foldLeftArm() can compare them.
constexpr double kStubUpper = 2 * kPi - kPi / 3.6;    // 310 degrees
constexpr double kDroppedForearm = 2 * kPi - kPi / 2; // 270 degrees
constexpr double kFoldedUpperRight = kPi / 6;         // 30 degrees
constexpr double kStubUpperRight = kPi / 3.6;         // 50 degrees
constexpr double kHalfUpperRight = kPi / 2.25;        // 80 degrees

int clockOf(const ActorRecord* a) {
    return whole(a->vars[CoreClock]);
}
double playerCentre() {
    return player()->x + 16;
}
void setPose(int pose) {
    setEntry(kEntryPose, pose);
}
// The core's update adds 1 after the phase has run, so a phase entered from another one first sees
// t = 1. Only the defeat, entered before the phase switch, sees t = 0.
void enterPhase(ActorRecord* a, CorePhaseValue phase) {
    a->vars[CorePhase] = phase;
    a->vars[CoreClock] = 0;
}
// The glides' speed-up toward the hunter: +0.5 when the anchor lies left of the hunter, else -0.5.
double towardPlayer() {
    return entry(kEntryAnchorX) < playerCentre() ? 0.5 : -0.5;
}
// (400, 2) is only a parking place; the orb sets its own from the anchor. It fires at clock 40, so
// a start clock of 20 leaves it 20 frames of blinking.
void spawnOrb(OrbVariantValue variant, int w, int h, int startClock) {
    spawnActor(KindFinalBossFireOrb, 400, 2, wrap16(w), wrap16(h), variant, startClock);
}

// --- Procedures shared by several phases -----------------------------------------------------------

void foldLeftArm() {
    // The upper arm climbs by 3 degrees a frame to 330, e.g. 35 steps from 225, while the forearm
    // and hand turn half as fast again. The form is chosen after the step, and the stub wins over
    // the half-open hand.
    if (entry(kEntryUpperArmAngle[ArmLeft]) < kFoldedUpper) {
        addEntry(kEntryUpperArmAngle[ArmLeft], 3 * kDegree);
        addEntry(kEntryForearmAngle[ArmLeft], 4.5 * kDegree);
        addEntry(kEntryHandAngle[ArmLeft], 4.5 * kDegree);
        if (entry(kEntryUpperArmAngle[ArmLeft]) >= kStubUpper) {
            setEntry(kEntryArmForm[ArmLeft], ArmStub);
        } else if (entry(kEntryForearmAngle[ArmLeft]) > kDroppedForearm) {
            setEntry(kEntryArmForm[ArmLeft], ArmHalfOpen);
        }
    }
}
void foldRightArm() {
    // The mirror of the left arm, counting down to 30 degrees, except that the half-open form
    // depends here on the upper arm (below 90) and not on the forearm.
    if (entry(kEntryUpperArmAngle[ArmRight]) > kFoldedUpperRight) {
        addEntry(kEntryUpperArmAngle[ArmRight], -3 * kDegree);
        addEntry(kEntryForearmAngle[ArmRight], -4.5 * kDegree);
        addEntry(kEntryHandAngle[ArmRight], -4.5 * kDegree);
        if (entry(kEntryUpperArmAngle[ArmRight]) <= kStubUpperRight) {
            setEntry(kEntryArmForm[ArmRight], ArmStub);
        } else if (entry(kEntryUpperArmAngle[ArmRight]) < kPi / 2) {
            setEntry(kEntryArmForm[ArmRight], ArmHalfOpen);
        }
    }
}

// One frame of a glide over the hunter between the limits lo and hi: speeding up toward the hunter
// to below 4 pixels a frame, then, once past the hunter or a limit, braking to a stop. True when
// one of its three cases applied.
bool glideOverPlayer(ActorRecord* a, double lo, double hi) {
    const double x = entry(kEntryAnchorX), p = playerCentre();
    double& speed = a->vars[CoreSpeedX];
    // Moving left with the hunter already to the right, or beyond the left limit, it brakes. The
    // speed is a multiple of 0.5, so it meets 0 exactly, and there neither braking case applies
    // any more.
    if ((x < p || x < lo) && speed < 0) {
        speed += 0.5;
        a->vars[CoreBraking] = 1;
    } else if ((x > p || x > hi) && speed > 0) {
        speed -= 0.5;
        a->vars[CoreBraking] = 1;
    } else if (speed * speed < 16 && a->vars[CoreBraking] == 0) {
        // The test still passes at 3.5, so the top speed is 4. Nothing here clears the braking
        // mark: callers must zero it before a new glide, or the glide never speeds up.
        speed += a->vars[CoreGlideStep];
    } else {
        // Reached at full speed as well as after the stop, so a caller has to look at the speed
        // and the braking mark to tell the two apart.
        return false;
    }
    return true;
}

// The joints of both arms from the anchor, the pose and the six angles.
void jointChain() {
    const double x = entry(kEntryAnchorX), y = entry(kEntryAnchorY);
    const bool winged = poseNow() <= PoseArmsOut;
    const double offX = winged ? kWingedShoulderX : kJumpingShoulderX;
    const double offY = winged ? kWingedShoulderY : kJumpingShoulderY;
    for (int side : {ArmLeft, ArmRight}) {
        const double sx = side == ArmLeft ? x - offX : x + offX, sy = y + offY;
        double ex = 0, ey = 0, wx = 0, wy = 0, cx = 0, cy = 0;
        // Each segment starts straight down from its joint and is turned by its own angle,
        // measured from the vertical and not from the segment above. In the winged form with the
        // anchor at (160, 64) and the left arm at 270 degrees, the shoulder is (136, 75), the
        // elbow (116, 75), the wrist (92, 75) and the claw (60, 75).
        rotatePoint(sx, sy + kUpperArmLength, sx, sy, entry(kEntryUpperArmAngle[side]), &ex, &ey);
        rotatePoint(ex, ey + kForearmLength, ex, ey, entry(kEntryForearmAngle[side]), &wx, &wy);
        rotatePoint(wx, wy + kHandLength, wx, wy, entry(kEntryHandAngle[side]), &cx, &cy);
        setEntry(kEntryElbow[side], ex), setEntry(kEntryElbow[side] + 1, ey);
        setEntry(kEntryWrist[side], wx), setEntry(kEntryWrist[side] + 1, wy);
        setEntry(kEntryClaw[side], cx), setEntry(kEntryClaw[side] + 1, cy);
    }
}

// --- The phases -------------------------------------------------------------------------------------

void spawnParts(ActorRecord* a) {
    spawnActor(KindFinalBossBody, 0, 0, 88, 152);
    spawnActor(KindFinalBossRearPart, 0, 0, 128, 136);
    spawnActor(KindFinalBossHeadPart, 0, 0, 64, 64);
    spawnActor(KindFinalBossFrontPart, 0, 0, 50, 56);
    for (int side : {ArmLeft, ArmRight})
        spawnActor(KindFinalBossLimbOuter, 0, 0, 16, 36, 0, 0, 0, 0, side);
    for (int side : {ArmLeft, ArmRight})
        spawnActor(KindFinalBossLimbInner, 0, 0, 16, 32, 0, 0, 0, 0, side);
    for (int side : {ArmLeft, ArmRight})
        spawnActor(KindFinalBossLimbTip, 0, 0, 32, 32, 0, 0, 0, 0, side);
    spawnActor(KindFinalBossHurtbox, 0, 0, 24, 20, HurtboxContact);
    spawnActor(KindFinalBossHurtbox, 0, 0, 24, 20, HurtboxTarget);
    // Five inert boxes outside the screen.
    for (int i = 0; i < 5; ++i)
        spawnActor(KindHurtBox, 400, wrap16(i), 1, wrap16(i + 1));
    enterPhase(a, PhaseHover);
    setEntry(kEntryAnchorX, 160);
    setEntry(kEntryAnchorY, 64);
    // dxGetRand(1) gives 0 or 1, so the drift starts as -1 or 1 and never as 0.
    a->vars[CoreSpeedX] = 2 * dxGetRand(1) - 1;
    a->vars[CoreSpeedY] = -1;
}

void hover(ActorRecord* a) {
    // The clock is held back until the signal reaches FightOn. Later hovers begin with that signal
    // already set, so they run straight through.
    if (fightSignal() < FightOn) {
        a->vars[CoreClock] = 0;
        return;
    }
    const int t = clockOf(a);
    if (t == 6) {
        setPose(PoseFolded);
    } else if (t == 24) {
        setPose(PoseUnfolding);
        playSe(assets.seDWing);
    } else if (t == 27) {
        setPose(PoseWingsOpen);
        setEntry(kEntryArmForm[ArmLeft], ArmStub);
        setEntry(kEntryUpperArmAngle[ArmLeft], 330 * kDegree);
    } else if (t == 30) {
        setPose(PoseArmsOut);
        setEntry(kEntryArmForm[ArmRight], ArmClosedClaw);
        for (int e : {kEntryUpperArmAngle[ArmRight], kEntryForearmAngle[ArmRight], kEntryHandAngle[ArmRight]})
            setEntry(e, 90 * kDegree);
    } else if (t > 50) {
        // A quarter pixel a frame. Meanwhile the right arm folds from 90 degrees: half open after
        // 4 steps (78), a stub after 14 (48), at rest after about 20 (30).
        addEntry(kEntryAnchorX, a->vars[CoreSpeedX] / 4);
        if (entry(kEntryUpperArmAngle[ArmRight]) > kFoldedUpperRight)
            addEntry(kEntryUpperArmAngle[ArmRight], -3 * kDegree);
        if (entry(kEntryUpperArmAngle[ArmRight]) <= kStubUpperRight) {
            setEntry(kEntryArmForm[ArmRight], ArmStub);
        } else if (entry(kEntryUpperArmAngle[ArmRight]) < kHalfUpperRight) {
            setEntry(kEntryArmForm[ArmRight], ArmHalfOpen);
        }
    }
    if (entry(kEntryAnchorX) < 64) {
        a->vars[CoreSpeedX] = 1;
    } else if (entry(kEntryAnchorX) > 256) {
        a->vars[CoreSpeedX] = -1;
    }
    // A spring around y = 64: every third frame the speed changes by 0.1 toward that line and is
    // then applied. Starting at -1, the boss rises about 5.5 pixels before it turns back.
    if (t % 3 == 0) {
        if (entry(kEntryAnchorY) > 64) a->vars[CoreSpeedY] -= 0.1;
        if (entry(kEntryAnchorY) < 64) a->vars[CoreSpeedY] += 0.1;
        addEntry(kEntryAnchorY, a->vars[CoreSpeedY]);
    }
    // The remainder is 80 at t = 80, 240 and 400, so a full hover sends three scatter orbs.
    if (t > 60 && t < 480 && t % 160 == 80 && !isDead(a)) {
        spawnOrb(OrbScatter, 10, 4, 0);
    } else if (t == 500) {
        enterPhase(a, PhaseGlide);
        // CoreSpeedY shares its slot with the braking mark. If the bob's last speed stayed in it,
        // the glide would not speed up.
        a->vars[CoreSpeedX] = a->vars[CoreSpeedY] = 0;
        a->vars[CoreSpeedX] = towardPlayer();
        a->vars[CoreGlideStep] = a->vars[CoreSpeedX];
    }
}

void glide(ActorRecord* a) {
    glideOverPlayer(a, 108, 212);
    const int t = clockOf(a);
    if (t == 12) {
        setPose(PoseWingsOpen);
    } else if (t == 20) {
        setPose(PoseUnfolding);
    } else if (t == 28) {
        setPose(PoseFolded);
    } else if (t > 28 && poseNow() == PoseFolded && a->vars[CoreSpeedX] == 0) {
        enterPhase(a, PhaseArmsSpread);
        // The braking mark has to go back to 0, because the arms phase subtracts its rise from the
        // same slot at t = 600.
        a->vars[CoreSpeedY] = a->vars[CoreGlideStep] = 0;
    }
    addEntry(kEntryAnchorX, a->vars[CoreSpeedX]);
}

// Arms spread, frames 64 to 390: the aimed triples, the forearms turning up, the drift.
void armsSpreadDrift(ActorRecord* a, int t) {
    // A square leaves 0 or 1 when divided by 3, so the bound is 300 for a difficulty value
    // divisible by 3 and 360 for any other. Orbs come at t = 100, 160, 220 and 280, and with the
    // longer bound at 340 too.
    const int bound = 300 + 60 * (whole(powSafe(settings.difficulty, 2)) % 3);
    if (t % 60 == 40 && t < bound && !isDead(a)) spawnOrb(OrbAimedTriple, 10, 4, 20);
    // From t = 265 the forearms turn one degree a frame, from level to straight up in about 90
    // frames. Only the right one is tested, since the left mirrors it.
    if (t > 264 && entry(kEntryForearmAngle[ArmRight]) < kPi) {
        for (int e : {kEntryForearmAngle[ArmLeft], kEntryHandAngle[ArmLeft]})
            addEntry(e, -kDegree);
        for (int e : {kEntryForearmAngle[ArmRight], kEntryHandAngle[ArmRight]})
            addEntry(e, kDegree);
    }
    addEntry(kEntryAnchorX, a->vars[CoreSpeedX] / 4);
    if (entry(kEntryAnchorX) < 90) {
        a->vars[CoreSpeedX] = 1;
    } else if (entry(kEntryAnchorX) > 230) {
        a->vars[CoreSpeedX] = -1;
    }
}

// Arms spread, frames 391 to 599: the arms rise, the flame-column orb, the arms fold.
void armsSpreadFold(ActorRecord* a, int t) {
    // The upper arms climb from 90 to 135 degrees in about 45 frames, the forearms by about 37 in
    // the same time. The limit t < 470 keeps this branch from swallowing the cues below it.
    if (entry(kEntryUpperArmAngle[ArmRight]) < 3 * kPi / 4 && t < 470) {
        addEntry(kEntryUpperArmAngle[ArmLeft], -kDegree);
        addEntry(kEntryUpperArmAngle[ArmRight], kDegree);
        for (int e : {kEntryForearmAngle[ArmLeft], kEntryHandAngle[ArmLeft]})
            addEntry(e, -kPi / 220);
        for (int e : {kEntryForearmAngle[ArmRight], kEntryHandAngle[ArmRight]})
            addEntry(e, kPi / 220);
    } else if (t == 470 && !isDead(a)) {
        spawnOrb(OrbFlameColumn, 10, 4, 0);
    } else if (t == 492) {
        // On normal both arms fold at once. Otherwise one arm, drawn at random (signal 3 or 4),
        // folds first, and the other keeps its lightning until t = 550.
        setEntry(kEntryFight, settings.difficulty == DifficultyNormal ? FightBothArmsFold
                                                                      : FightLeftArmFolds + dxGetRand(1));
    } else if (t > 492) {
        const int signal = fightSignal();
        if (signal == FightLeftArmFolds || signal == FightBothArmsFold) foldLeftArm();
        if (signal == FightRightArmFolds || signal == FightBothArmsFold) foldRightArm();
        // The second arm then has the frames 551 to 599 to fold, enough for its 35 steps of 3
        // degrees before the pose changes at 600.
        if (t == 550) setEntry(kEntryFight, FightBothArmsFold);
    }
}

void armsSpreadOut(ActorRecord* a) {
    setPose(PoseArmsOut);
    setEntry(kEntryArmForm[ArmLeft], ArmClosedClaw);
    setEntry(kEntryArmForm[ArmRight], ArmClosedClaw);
    for (int e : {kEntryUpperArmAngle[ArmLeft], kEntryForearmAngle[ArmLeft], kEntryHandAngle[ArmLeft]})
        setEntry(e, 270 * kDegree);
    for (int e : {kEntryUpperArmAngle[ArmRight], kEntryForearmAngle[ArmRight], kEntryHandAngle[ArmRight]})
        setEntry(e, 90 * kDegree);
    // The links start off the screen and take their place from the joints in their own update; the
    // last argument picks the arm whose entries they read.
    spawnActor(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkLeftArm);
    spawnActor(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkRightArm);
    a->vars[CoreSpeedX] = entry(kEntryAnchorX) < 160 ? 1 : -1;
}

void enterJumpingForm(ActorRecord* a) {
    enterPhase(a, PhaseAir);
    // CoreTurn shares the glide step's slot and must be cleared to read as TurnChoose. With no
    // upward speed, jump 1 is a plain drop from where the glide ended.
    a->vars[CoreSpeedY] = a->vars[CoreTurn] = 0;
    a->vars[CoreJump] = 1;
    // The angles lie in entry order: upper arms, forearms, hands, each left then right. The loop
    // counts on these six entries being consecutive.
    const double angles[6] = {-15, 15, -45, 45, -45, 45};
    for (int i = 0; i < 6; ++i)
        setEntry(kEntryUpperArmAngle[ArmLeft] + i, angles[i] * kDegree);
    setEntry(kEntryArmForm[ArmLeft], ArmHalfOpen);
    setEntry(kEntryArmForm[ArmRight], ArmHalfOpen);
}

void armsSpread(ActorRecord* a) {
    const int t = clockOf(a);
    if (t == 20) {
        setPose(PoseUnfolding);
        playSe(assets.seDWing);
    } else if (t == 22) {
        setPose(PoseWingsOpen);
    } else if (t == 24 && !isDead(a)) {
        armsSpreadOut(a);
    } else if (t > 64 && t < 390) {
        armsSpreadDrift(a, t);
    } else if (t > 390 && t < 600) {
        armsSpreadFold(a, t);
    } else if (t == 600) {
        setPose(PoseWingsOpen);
        // The rise is applied from t = 601 to 604 and cancelled at 605 before that frame's move,
        // which makes 16 pixels in all.
        a->vars[CoreSpeedY] -= 4;
    } else if (t == 605) {
        setPose(PoseUnfolding);
        if (a->vars[CoreSpeedY] < 0) a->vars[CoreSpeedY] += 4;
    } else if (t == 610) {
        setPose(PoseFolded);
        // Left at FightBothArmsFold, the signal would make the next round's lightning vanish as
        // soon as it appeared.
        setEntry(kEntryFight, FightOn);
        a->vars[CoreSpeedX] = a->vars[CoreSpeedY] = 0;
        a->vars[CoreGlideStep] = towardPlayer();
    } else if (t > 630) {
        if (!glideOverPlayer(a, 32, 288) && poseNow() == PoseFolded && a->vars[CoreSpeedX] == 0 &&
            a->vars[CoreBraking] == 1)
            enterJumpingForm(a);
    }
    // The clock is read again because entering the jumping form has just set it to 0, which skips
    // both moves in that frame.
    const int now = clockOf(a);
    if (now > 630) {
        addEntry(kEntryAnchorX, a->vars[CoreSpeedX]);
    } else if (now > 600) {
        addEntry(kEntryAnchorY, a->vars[CoreSpeedY]);
    }
}

// The jumping form's pose in the air, and its turns.
void airPose(ActorRecord* a) {
    // On the way down the pose follows the speed: unfolding above 0, crouch above 1, stretch above
    // 2, then standing once the anchor passes y = 96 (96 + 112 = 208, the floor line).
    const int pose = poseNow();
    const double speedY = a->vars[CoreSpeedY], x = entry(kEntryAnchorX), p = playerCentre();
    if (pose == PoseFolded && speedY > 0 && a->vars[CoreJump] < 8) {
        setPose(PoseUnfolding);
    } else if (pose == PoseUnfolding && speedY > 1) {
        setPose(PoseCrouch);
        // Going into the crouch is the only place in this function where the facing changes.
        // TurnChoose faces the hunter, TurnAtTop flips the facing once, and TurnDone leaves it
        // alone.
        if (whole(a->vars[CoreTurn]) == TurnChoose) {
            a->facing = x > p ? 0 : 1;
        } else if (whole(a->vars[CoreTurn]) == TurnAtTop) {
            a->facing = a->facing == 0 ? 1 : 0;
            a->vars[CoreTurn] = TurnDone;
        }
    } else if (pose == PoseCrouch && speedY > 2) {
        setPose(PoseStretch);
    } else if (pose == PoseStretch && entry(kEntryAnchorY) + 112 > kFloorLine && speedY > 0) {
        setPose(PoseStanding);
    } else if (speedY > -1 && speedY < 0 && pose == PoseStretch && a->vars[CoreJump] != 5) {
        // The boss turns unless the hunter is well ahead: facing left at x = 160, it counts a
        // hunter whose centre is right of 136 as behind.
        const bool behind = (a->facing == 1 && x + 24 >= p) || (a->facing == 0 && x - 24 < p);
        if (behind || whole(a->vars[CoreTurn]) == TurnAtTop) {
            setPose(PoseUnfolding);
            a->vars[CoreTurn] = TurnAtTop;
        }
    }
}

void inAir(ActorRecord* a) {
    addEntry(kEntryAnchorY, a->vars[CoreSpeedY]);
    addEntry(kEntryAnchorX, a->vars[CoreSpeedX]);
    airPose(a);
    // After the volley the arms come down by 6 degrees a frame until the left upper arm is back at
    // about -15; the right one mirrors it. The claws become half-open hands once the forearms have
    // come back past 90 degrees.
    if (a->vars[CoreJump] == 6 && entry(kEntryUpperArmAngle[ArmLeft]) < -kPi / 12) {
        addEntry(kEntryUpperArmAngle[ArmLeft], 6 * kDegree);
        addEntry(kEntryForearmAngle[ArmLeft], 6 * kDegree);
        addEntry(kEntryUpperArmAngle[ArmRight], -6 * kDegree);
        addEntry(kEntryForearmAngle[ArmRight], -6 * kDegree);
        if (entry(kEntryForearmAngle[ArmLeft]) > -kPi / 2) {
            setEntry(kEntryArmForm[ArmLeft], ArmHalfOpen);
            setEntry(kEntryArmForm[ArmRight], ArmHalfOpen);
        }
    }
    const double speedY = a->vars[CoreSpeedY], y = entry(kEntryAnchorY);
    // The order of the tests matters: jump 5 has to stop at its peak and jump 8 at the hover's
    // height before landing and gravity are considered.
    if (a->vars[CoreJump] == 5 && speedY >= 0) {
        setEntry(kEntryForearmAngle[ArmLeft], -90 * kDegree),
            setEntry(kEntryHandAngle[ArmLeft], -90 * kDegree);
        setEntry(kEntryForearmAngle[ArmRight], 90 * kDegree),
            setEntry(kEntryHandAngle[ArmRight], 90 * kDegree);
        a->vars[CoreSpeedX] = a->vars[CoreTurn] = 0;
        enterPhase(a, PhaseBeams);
        a->vars[CoreBeamsLeft] = 4;
    } else if (a->vars[CoreJump] == 8 && y <= 64) {
        setPose(PoseUnfolding);
        a->facing = 0;
        setEntry(kEntryAnchorY, 64);
        a->vars[CoreSpeedX] = 2 * dxGetRand(1) - 1;
        enterPhase(a, PhaseHover);
        a->vars[CoreSpeedY] = -1;
        a->vars[CoreTurn] = 0;
        a->vars[CoreJump] = 1;
    } else if (y + 88 >= kFloorLine && speedY > 0) {
        // Landing puts the anchor 8 pixels below the standing height of 120, where 120 + 88 = 208
        // meets the floor line; onGround() lifts it back at t = 20.
        setEntry(kEntryAnchorY, 128);
        a->vars[CoreSpeedY] = 0;
        playSe(assets.seQuake);
        setEntry(kEntryUpperArmAngle[ArmLeft], 10 * kDegree);
        setEntry(kEntryUpperArmAngle[ArmRight], -10 * kDegree);
        enterPhase(a, PhaseGround);
        setPose(PoseLanding);
    } else if (y + 88 < kFloorLine) {
        // With this gravity a hop that starts at -7 climbs 126 pixels and is back at the floor
        // after about 71 frames.
        a->vars[CoreSpeedY] += 0.2;
    }
}

// The next jump from the ground, by its number.
void jumpAgain(ActorRecord* a) {
    // Jumps 2 to 5, 7 and 8 start here. Jump 1 is the drop into this form and jump 6 the drop
    // after the beams, so neither has a case below.
    a->vars[CoreJump] += 1;
    setEntry(kEntryUpperArmAngle[ArmLeft], -15 * kDegree);
    setEntry(kEntryUpperArmAngle[ArmRight], 15 * kDegree);
    setEntry(kEntryAnchorY, 120);
    setPose(PoseStretch);
    enterPhase(a, PhaseAir);
    a->vars[CoreSpeedY] = -7;
    const double x = entry(kEntryAnchorX);
    switch (whole(a->vars[CoreJump])) {
    case 2:
    case 3:
        a->vars[CoreSpeedX] = a->facing == 0 ? -1 : 1;
        break;
    case 4:
        // The preset marker makes the boss turn at the top wherever the hunter is. The speed would
        // cover the way to x = 48 or 272, on the side it faces, in 64 frames: from 176 to 48 is -2
        // a frame.
        a->vars[CoreTurn] = TurnAtTop;
        a->vars[CoreSpeedX] = a->facing == 0 ? (48 - x) / 64 : (272 - x) / 64;
        break;
    case 5:
        a->vars[CoreSpeedX] = 0;
        a->vars[CoreSpeedY] = -5;
        break;
    case 7:
        // The gap to the hunter is measured once, at take-off, and spread over 60 frames. The
        // flight lasts about 71, so the leap carries somewhat past a hunter who stands still.
        a->vars[CoreSpeedX] = (playerCentre() - x) / 60;
        break;
    case 8:
        a->vars[CoreSpeedX] = 0;
        a->vars[CoreTurn] = TurnAtTop;
        a->vars[CoreSpeedY] = -5;
        break;
    default:
        break;
    }
}

void onGround(ActorRecord* a) {
    const int t = clockOf(a);
    if (t == 20) {
        setEntry(kEntryAnchorY, 120);
        setPose(PoseStanding);
    } else if (t == 40) {
        // Started at clock 20, the orb fires 20 frames later, well before the leap at t = 100.
        spawnOrb(OrbGroundTriple, 7, 7, 20);
    } else if (t == 80) {
        setEntry(kEntryAnchorY, 128);
    } else if (t == 100) {
        jumpAgain(a);
    }
}

void beamVolley(ActorRecord* a) {
    const int t = clockOf(a);
    // The arms rise first, 13 steps of 6 degrees from -15 to -93. The beams follow at t = 30, 60,
    // 90 and 120, and t = 180 ends the volley.
    if (entry(kEntryUpperArmAngle[ArmLeft]) > -kPi / 2) {
        setEntry(kEntryArmForm[ArmLeft], ArmOpenClaw);
        setEntry(kEntryArmForm[ArmRight], ArmOpenClaw);
        addEntry(kEntryUpperArmAngle[ArmLeft], -6 * kDegree);
        addEntry(kEntryUpperArmAngle[ArmRight], 6 * kDegree);
        addEntry(kEntryForearmAngle[ArmLeft], -5 * kDegree);
        addEntry(kEntryForearmAngle[ArmRight], 5 * kDegree);
    } else if (t % 30 == 0 && a->vars[CoreBeamsLeft] > 0) {
        if (!isDead(a)) {
            // The numbers run 4, 3, 2, 1, so each beam arcs less far sideways than the one before.
            // The sign sends it to the side the boss faces.
            const int n = whole(a->vars[CoreBeamsLeft]);
            if (a->facing == 0) {
                spawnActor(KindSegmentedBeam, toI16(entry(kEntryClaw[ArmLeft]) + 1),
                           toI16(entry(kEntryClaw[ArmLeft] + 1) - 5), 11, 11, kBeamEmitter, 0, -n);
            } else {
                spawnActor(KindSegmentedBeam, toI16(entry(kEntryClaw[ArmRight]) - 12),
                           toI16(entry(kEntryClaw[ArmRight] + 1) - 5), 11, 11, kBeamEmitter, 0, n);
            }
        }
        a->vars[CoreBeamsLeft] -= 1;
    } else if (t % 180 == 0) {
        enterPhase(a, PhaseAir);
        a->vars[CoreSpeedY] = a->vars[CoreTurn] = 0;
        a->vars[CoreJump] = 6;
    }
}

// --- The death ------------------------------------------------------------------------------------

void checkDefeat(ActorRecord* a) {
    const int phase = whole(a->vars[CorePhase]);
    // The phase range lets the defeat begin only once, and not before the parts have been spawned.
    if (status.bossHp > 0 || phase <= PhaseSpawn || phase >= PhaseDefeated || isDead(a)) return;
    enterPhase(a, PhaseDefeated);
    a->vars[CoreSpeedY] = a->vars[CoreGlideStep] = a->vars[CoreJump] = 0;
    a->vars[CoreSpeedX] = entry(kEntryAnchorX) < playerCentre() ? -6 : 6;
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    playSe(assets.seDestroy);
    setEntry(kEntryFight, FightDefeated);
}

void thrownAside(ActorRecord* a) {
    const int t = clockOf(a);
    // The jumping form is turned into the winged one on the very frame of the defeat. Its negative
    // arm angles give way to 330 and 30 degrees, the ends of the two folds called below.
    if (poseNow() >= kFirstJumpingPose && t == 0) {
        setPose(PoseWingsOpen);
        a->facing = 0;
        setEntry(kEntryUpperArmAngle[ArmLeft], 330 * kDegree);
        setEntry(kEntryArmForm[ArmLeft], ArmStub);
        setEntry(kEntryUpperArmAngle[ArmRight], 30 * kDegree);
        setEntry(kEntryArmForm[ArmRight], ArmStub);
    } else if (poseNow() == PoseWingsOpen && t == 6) {
        setPose(PoseArmsOut);
    }
    foldLeftArm();
    foldRightArm();
    double x = entry(kEntryAnchorX) + a->vars[CoreSpeedX];
    setEntry(kEntryAnchorX, x < 48 ? 48 : x > 272 ? 272 : x);
    double& speed = a->vars[CoreSpeedX];
    // From 6 the speed loses 0.5 a frame, so the body slides 39 pixels in 12 frames unless the
    // limits 48 and 272 hold it. The last half pixel is set to exactly 0.
    if (speed > 0.5) {
        speed -= 0.5;
    } else if (speed < -0.5) {
        speed += 0.5;
    } else {
        speed = 0;
        enterPhase(a, PhaseTrembling);
    }
}

// A burst somewhere over the dying boss.
void burstOverBoss() {
    const int32_t x = whole(entry(kEntryAnchorX) - 120 + dxGetRand(224));
    const int32_t y = whole(entry(kEntryAnchorY) - 32 + dxGetRand(128));
    spawnBurst(x, y);
}

void trembling(ActorRecord* a) {
    const int t = clockOf(a);
    // After 60 still frames the body shakes, three frames to the right and three to the left, and
    // creeps up toward y = 80. The bursts join in after t = 100.
    if (t <= 60) return;
    if (entry(kEntryAnchorY) > 80) addEntry(kEntryAnchorY, -0.15);
    addEntry(kEntryAnchorX, t % 6 < 3 ? 1 : -1);
    if (t <= 100 || isDead(a)) return;
    if (t % 8 == 0 && t < 356) playSe(assets.seDestroy);
    burstOverBoss();
    if (t != 470) return;
    playSe(assets.seDestroy);
    // The dissolve moves on its frames 1 to 255, so a 255th of the way per frame brings the anchor
    // to (160, -8) just as it ends.
    a->vars[CoreSpeedX] = (160 - entry(kEntryAnchorX)) / 255;
    a->vars[CoreSpeedY] = (-8 - entry(kEntryAnchorY)) / 255;
    spawnActor(KindConvergingLightFlash, toI16(entry(kEntryAnchorX)), toI16(entry(kEntryAnchorY) + 56), 320,
               0);
    a->vars[CoreSpin] = entry(kEntryAnchorX) < 160 ? 1 : -1;
    setEntry(kEntryFight, FightDissolve);
    // Scale and angle are set in the same update as the signal, so a part that reacts to it does
    // not find old values.
    setEntry(kEntryDissolveScale, 1);
    setEntry(kEntryDissolveAngle, 0);
    enterPhase(a, PhaseDissolve);
    playSe(assets.seConverge);
    for (a->scratch = 0; a->scratch <= 48; ++a->scratch)
        burstOverBoss();
}

void dissolve(ActorRecord* a) {
    const int t = clockOf(a);
    if (t < 256) {
        addEntry(kEntryAnchorX, a->vars[CoreSpeedX]);
        addEntry(kEntryAnchorY, a->vars[CoreSpeedY]);
        // Over 255 frames the scale falls to about 0.08, and half a degree a frame turns the body
        // by 127.5 degrees in all.
        setEntry(kEntryDissolveScale, entry(kEntryDissolveScale) * 0.99);
        addEntry(kEntryDissolveAngle, kPi * a->vars[CoreSpin] / 360);
    }
    if (t == 256) {
        setEntry(kEntryFight, FightFinalBurst);
        enterPhase(a, PhaseFinalBurst);
        // The final burst counts its ray frames in this slot, so it must start at 0.
        a->vars[CoreGlideStep] = 0;
        playSe(assets.seBurst);
    }
}

void spawnDebris(double x, double y, int loops) {
    spawnActor(KindFinalBossDebris, toI16(x), toI16(y), 16, 16, 0, 0, 0, 0, loops);
}

void finalBurst(ActorRecord* a) {
    const int t = clockOf(a);
    const double x = entry(kEntryAnchorX), y = entry(kEntryAnchorY);
    // Up to t = 150, debris comes every third frame from a random point between x - 20 and x + 4
    // and between y + 36 and y + 60.
    if (t <= 150 && t % 3 == 0 && !isDead(a)) {
        const double px = x + 4 - dxGetRand(24);
        const double py = y + 60 - dxGetRand(24);
        spawnDebris(px, py, 6);
    }
    if (t <= 120 || t % 4 != 0 || isDead(a)) return;
    double& ray = a->vars[CoreGlideStep]; // counts the ray frames
    // From t = 124 the rays grow by 8 pixels every fourth frame. The lower one runs for 12 steps
    // and the other three for 6, a cross with a long foot: at step 5 the side arms are 40 pixels
    // out, at step 11 the foot is at y + 144.
    if (ray < 12) {
        spawnDebris(x - 8, y + 56 + 8 * ray, 0);
        if (ray < 6) {
            spawnDebris(x - 8 - 8 * ray, y + 48, 0);
            spawnDebris(x - 8 + 8 * ray, y + 48, 0);
            spawnDebris(x - 8, y + 48 - 8 * ray, 0);
        }
    } else if (ray == 40) {
        // The orb leads on to the ending: with the table full it waits for room, and the core
        // with it, rather than being lost.
        if (spawnRefused(spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 64, 0, 0, 0, 1))) return;
        a->layer = LayerDead;
    }
    // A refused orb returns before this line, so the count stays at 40 and the orb is tried again
    // four frames later. With room in the table it comes at t = 124 + 4 * 40 = 284.
    ray += 1;
}

} // namespace

// --- SummoningWisp ----------------------------------------------------------------------------------

void initSummoningWisp(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, kWisp);
    a->vars[WispStartX] = a->x;
    a->vars[WispStartY] = a->y;
}

void updateSummoningWisp(ActorRecord* a) {
    const int t = whole(a->vars[WispClock]);
    if (whole(a->vars[WispState]) == WispBlinking) {
        // Two frames on each layer; t = 79 leaves the wisp on LayerScenery, where it rests until
        // the glide.
        if (t < 80) a->layer = t % 4 >= 2 ? LayerScenery : LayerTrigger;
        if (t == 160) {
            a->layer = LayerScenery;
            // A 160th of the way per frame: a target 80 pixels off gives a step of 0.5.
            a->vars[WispStepX] = (a->vars[WispTargetX] - a->vars[WispStartX]) / 160;
            a->vars[WispStepY] = (a->vars[WispTargetY] - a->vars[WispStartY]) / 160;
            a->vars[WispClock] = 0;
            a->vars[WispState] = WispGliding;
        }
    } else {
        if (t < 160) {
            // Worked out from the start each time and not added up, so rounding to whole pixels
            // does not pile up.
            a->x = toI16(a->vars[WispStartX] + t * a->vars[WispStepX]);
            a->y = toI16(a->vars[WispStartY] + t * a->vars[WispStepY]);
        } else if (t == 164) {
            // The glide's last step is 159 of 160, so the wisp is put exactly on its target before
            // the core appears.
            a->x = toI16(a->vars[WispTargetX]);
            a->y = toI16(a->vars[WispTargetY]);
            spawnActor(KindFinalBossCore, 0, 0, 1, 1);
        }
        if (fightSignal() == FightOn) a->layer = LayerDead;
    }
    a->vars[WispClock] += 1;
}

// --- FinalBossCore -----------------------------------------------------------------------------------

void initFinalBossCore(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateFinalBossCore(ActorRecord* a) {
    // Tested before the phase switch, so a boss out of hit points does not take another step of
    // its fight.
    checkDefeat(a);
    switch (whole(a->vars[CorePhase])) {
    case PhaseSpawn:
        spawnParts(a);
        break;
    case PhaseHover:
        hover(a);
        break;
    case PhaseGlide:
        glide(a);
        break;
    case PhaseArmsSpread:
        armsSpread(a);
        break;
    case PhaseAir:
        inAir(a);
        break;
    case PhaseGround:
        onGround(a);
        break;
    case PhaseBeams:
        beamVolley(a);
        break;
    case PhaseDefeated:
        thrownAside(a);
        break;
    case PhaseTrembling:
        trembling(a);
        break;
    case PhaseDissolve:
        dissolve(a);
        break;
    case PhaseFinalBurst:
        finalBurst(a);
        break;
    default:
        break;
    }
    // Run after the phase so that the joints match this frame's anchor, pose and angles; the parts
    // and attacks read the result.
    jointChain();
    setEntry(kEntryFacing, a->facing);
    if (isDead(a)) {
        // This has to follow jointChain() and the facing, which would otherwise write the skeleton
        // back. Entries 0 to 30 return to 0, and the fight signal with them.
        for (int e = 0; e < kEntryCount; ++e)
            setEntry(e, 0);
    }
    a->vars[CoreClock] += 1;
}
