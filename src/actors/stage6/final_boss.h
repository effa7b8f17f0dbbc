// The final boss: the summoning wisp, the core that runs the fight, the parts that draw it, its
// attacks and its death. The core writes a small skeleton into the room's blackboard every frame
// (the anchor, a pose, the two arms' forms, a facing and the six joint angles, and from them the
// joint points of the two three-segment arms); every part and attack reads it from there.
#pragma once

#include "actors/shared/actor_kit.h"

namespace final_boss {

// --- The blackboard of the fight ------------------------------------------------------------------
// The core: its pose, the forms of the two arms and its facing.
inline constexpr int kEntryPose = 0;
inline constexpr int kEntryArmForm[2] = {1, 2}; // left arm, right arm
inline constexpr int kEntryFacing = 3;
// The anchor: the point of the boss every part is placed from, in screen pixels.
inline constexpr int kEntryAnchorX = 4, kEntryAnchorY = 5;
// The joints, x then y in the next entry, for the left and the right arm.
inline constexpr int kEntryElbow[2] = {6, 8};
inline constexpr int kEntryWrist[2] = {10, 12};
inline constexpr int kEntryClaw[2] = {14, 16};
// The joint angles (radians, 0 down, a quarter turn right), left and right.
inline constexpr int kEntryUpperArmAngle[2] = {18, 19};
inline constexpr int kEntryForearmAngle[2] = {20, 21};
inline constexpr int kEntryHandAngle[2] = {22, 23};
// The dissolving body's scale and turn.
inline constexpr int kEntryDissolveScale = 27, kEntryDissolveAngle = 28;
// The signal of the fight, one of FightSignal.
inline constexpr int kEntryFight = 29;
inline constexpr int kEntryCount = 31;

// Reading and writing the skeleton.
inline double entry(int e) {
    return readFlag(e);
}
inline void setEntry(int e, double v) {
    writeFlag(e, v);
}
inline void addEntry(int e, double dv) {
    writeFlag(e, readFlag(e) + dv);
}
inline int poseNow() {
    return whole(readFlag(kEntryPose));
}
inline int fightSignal() {
    return whole(readFlag(kEntryFight));
}

enum FightSignal {
    FightBefore = 0,
    FightCircleClosed = 1, // the body fades in
    FightOn = 2,           // the body is shown; the wisp leaves
    FightLeftArmFolds = 3,
    FightRightArmFolds = 4,
    FightBothArmsFold = 5,
    FightDefeated = 8, // orbs, beams and lightning vanish
    FightDissolve = 9, // rear, front and arms vanish; body and head turn and shrink
    FightFinalBurst = 11,
};

// The poses: 0 to 3 the winged form, 4 to 7 the jumping form.
enum Pose {
    PoseFolded = 0,
    PoseUnfolding = 1,
    PoseWingsOpen = 2,
    PoseArmsOut = 3, // the winged form that can be hit
    PoseCrouch = 4,
    PoseStretch = 5,
    PoseLanding = 6,
    PoseStanding = 7,
};
inline constexpr int kFirstJumpingPose = PoseCrouch;

// The forms of an arm.
enum ArmForm { ArmStub = 0, ArmHalfOpen = 1, ArmClosedClaw = 2, ArmOpenClaw = 3 };

// The arms' joints: the shoulders' offsets from the anchor by form, and the segments' lengths.
inline constexpr int kWingedShoulderX = 24, kWingedShoulderY = 11;
inline constexpr int kJumpingShoulderX = 16, kJumpingShoulderY = 20;
inline constexpr double kUpperArmLength = 20, kForearmLength = 24, kHandLength = 32;

// The floor line of the fight.
inline constexpr int kFloorLine = 208;
inline constexpr int kBossHitPoints = 144;

// --- SummoningWisp --------------------------------------------------------------------------------
enum WispVar : int {
    WispState = 0,
    WispClock = 1,
    WispTargetX = 2,
    WispTargetY = 3,
    WispStartX = 4,
    WispStartY = 5,
    WispStepX = 6,
    WispStepY = 7
};
enum WispStateValue { WispBlinking = 0, WispGliding = 1 };

// --- FinalBossCore --------------------------------------------------------------------------------
enum CoreVar : int {
    CorePhase = 0,
    CoreClock = 1,
    CoreSpeedX = 2,
    CoreSpeedY = 3,    // in the glides: 1 once braking has begun
    CoreGlideStep = 4, // the glides' acceleration; the jumping form's turn marker
    CoreJump = 5,      // the jump number 1 to 8; in the death phases the turning direction
    CoreBeamsLeft = 7,
};
inline constexpr int CoreBraking = CoreSpeedY;
inline constexpr int CoreTurn = CoreGlideStep;
inline constexpr int CoreSpin = CoreJump;
enum CorePhaseValue {
    PhaseSpawn = 0,
    PhaseHover = 1,
    PhaseGlide = 2,
    PhaseArmsSpread = 3,
    PhaseAir = 4,
    PhaseGround = 5,
    PhaseBeams = 6,
    PhaseDefeated = 8,
    PhaseTrembling = 9,
    PhaseDissolve = 10,
    PhaseFinalBurst = 11,
};
// The jumping form's turn marker.
enum TurnValue { TurnChoose = 0, TurnAtTop = 1, TurnDone = 2 };

// --- The parts ------------------------------------------------------------------------------------
// FinalBossHurtbox: its role.
enum HurtboxVar : int { HurtboxRole = 0 };
enum HurtboxRoleValue { HurtboxTarget = 0, HurtboxContact = 1 };
// The arm segments are spawned with p4 = 0 (left) or 1 (right), which becomes their facing.
enum ArmSide { ArmLeft = 0, ArmRight = 1 };
enum SegmentVar : int { SegmentSide = 4 };

// --- The attacks ----------------------------------------------------------------------------------
enum OrbVar : int { OrbVariant = 0, OrbClock = 1, OrbAimOffset = 6 };
enum OrbVariantValue { OrbScatter = 0, OrbAimedTriple = 1, OrbFlameColumn = 2, OrbGroundTriple = 3 };
enum LinkVar : int { LinkNumber = 0, LinkClock = 1, LinkArm = 4, LinkGrown = 6 };
inline constexpr int kLinkLeftArm = 0, kLinkRightArm = 2; // LinkArm: the entry offset of its arm
enum FlameVar : int { FlameSpread = 0, FlameClock = 1, FlameOnFloor = 4, FlameDone = 6 };
enum BeamVar : int {
    BeamRole = 0, // 0 the emitter, 1 to 11 a segment's delay, kBeamHead the head
    BeamClock = 1,
    BeamNumber = 2, // the head: its aim's unit x
    BeamSpeedY = 3, // the head: its aim's unit y
    BeamExactX = 6,
    BeamSpare = 4, // cleared when a segment becomes the head
    BeamSign = 7,  // the head: its exact y
};
inline constexpr int BeamAimX = BeamNumber, BeamAimY = BeamSpeedY, BeamExactY = BeamSign;
inline constexpr int kBeamEmitter = 0, kBeamHead = 100;

// --- The death ------------------------------------------------------------------------------------
enum FlashVar : int {
    FlashState = 0,
    FlashClock = 1,
    FlashRadius = 7,
    FlashAlpha = 8,
    FlashColour = 10,
    FlashFill = 11
};
enum FlashStateValue { FlashContracting = 0, FlashWhiteScreen = 1 };
enum DebrisVar : int { DebrisClock = 1, DebrisLoops = 4 };

// --- Cells of the stage picture ---------------------------------------------------------------------
inline constexpr CellRect kWisp{56, 128, 12, 6};
// The body by pose.
inline constexpr CellRect kBodyFolded{0, 336, 88, 152};
inline constexpr CellRect kBodyUnfolding{88, 336, 88, 152};
inline constexpr CellRect kBodyWingsOpen{176, 336, 104, 152};
inline constexpr CellRect kBodyArmsOut{272, 160, 240, 160};
inline constexpr CellRect kBodyCrouch{0, 488, 128, 144};
inline constexpr CellRect kBodyStretch{128, 488, 104, 144};
// The rear part by pose.
inline constexpr CellRect kRearWingsOpen{280, 336, 128, 136};
inline constexpr CellRect kRearCrouch{344, 336, 64, 136};
inline constexpr CellRect kRearStretch{232, 488, 32, 136};
// The head by pose.
inline constexpr CellRect kHeadWinged{384, 0, 64, 64};
inline constexpr CellRect kHeadBeaten{304, 480, 64, 64};
inline constexpr CellRect kHeadDissolving{383, 480, 98, 160};
inline constexpr CellRect kHeadJumping{448, 0, 64, 81};
// The front part by pose.
inline constexpr CellRect kFrontWingsOpen{354, 88, 50, 56};
inline constexpr CellRect kFrontArmsOut{304, 88, 50, 56};
inline constexpr CellRect kFrontJumping{464, 88, 48, 72};
inline constexpr CellRect kFrontLanded{408, 88, 56, 43};
inline constexpr CellRect kFrontLandedRight{432, 416, 56, 43}; // drawn stretched, never mirrored
// The arms.
inline constexpr CellRect kUpperArm{424, 320, 16, 36};
inline constexpr CellRect kForearm{408, 320, 16, 32};
inline constexpr CellRect kHalfOpenHand{440, 352, 29, 24};
inline constexpr CellRect kArmStub{408, 352, 20, 24};
inline constexpr CellRect kClawClosed{440, 320, 32, 32};
inline constexpr CellRect kClawOpen{472, 320, 32, 32};
// The two boxes.
inline constexpr CellRect kHurtboxCell{272, 256, 24, 20};
// The attacks.
inline constexpr CellRect kOrb{80, 128, 10, 4};
inline constexpr CellRect kOrbFlame{80, 132, 10, 4};
inline constexpr CellRect kOrbGround{68, 128, 7, 7};
inline constexpr CellRect kLinkTop{408, 384, 16, 16};   // and the one to its right
inline constexpr CellRect kLinkLower{408, 400, 16, 32}; // and the one 16 below
inline constexpr CellRect kFlame{440, 376, 16, 32};     // four side by side
inline constexpr CellRect kBeamSegment{280, 498, 11, 11};
inline constexpr CellRect kBeamHeadCell{272, 496, 27, 16}; // seven down the strip
// The death.
inline constexpr CellRect kDebris{496, 400, 16, 16}; // down the strip to 544

} // namespace final_boss
