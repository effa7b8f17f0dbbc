// The jointed giant of the collapse arena: a figure of fourteen joints kept on the room's
// blackboard, its body (which moves the joints by the turns of its phase), its eleven segments
// (which hang between two joints each, the head among them), and the names its phases, its rocks,
// the impaler and the arena's director share.
#pragma once

#include "actors/shared/actor_kit.h"

namespace giant {

// --- Blackboard entries ----------------------------------------------------------------------
// Joint n (1..14) keeps its screen x in entry 2n-1 and its screen y in entry 2n.
constexpr int jointX(int n) {
    return 2 * n - 1;
}
constexpr int jointY(int n) {
    return 2 * n;
}
enum Joint : int {
    JointShoulder = 1,
    JointHip = 2, // the root: no turn moves it
    JointNeck = 3,
    JointCrown = 4,
    JointFrontElbow = 5,
    JointFrontHand = 6,
    JointBackElbow = 7,
    JointBackHand = 8,
    JointFrontKnee = 9,
    JointFrontAnkle = 10,
    JointFrontToe = 11,
    JointBackKnee = 12,
    JointBackAnkle = 13,
    JointBackToe = 14,
};
constexpr int kJointCount = 14;
// The giant's phase (below), written by the body every frame while it lives; the impaler writes
// kPhaseImpaled into it when it strikes.
constexpr int kFlagPhase = 30;
// The shoulder's screen x, which the arena's director watches while it pans after the giant.
constexpr int kFlagShoulderX = jointX(JointShoulder);

// --- The phases ------------------------------------------------------------------------------
inline constexpr int PhaseFolded = 0, PhaseUnfolding = 1, PhaseWaking = 2, PhaseStepLeft = 3, PhaseBrace = 4,
                     PhaseLeap = 5, PhaseLanding = 6, PhaseFloorBreaks = 7, PhaseRecover = 8,
                     PhaseStepRight = 9, PhaseChoose = 10, PhaseWindUp = 11, PhaseThrow = 12,
                     PhaseFollowThrough = 13, PhaseArmsUp = 14, PhaseSag = 15, PhaseLastLanding = 16,
                     PhaseAwaitImpaler = 17, PhaseImpaled = 18, PhaseDarkening = 19, PhaseSinking = 20;

// --- JointedGiant (the body) -----------------------------------------------------------------
// `hitPoints` is the swing counter of a step (the leg selector of a leap), `hitFlag` the steps
// left in a direction, `damage` the walking direction, `scratch` the stance toe of a step (the
// leap's height step, a remembered ankle y), the tint its fade.
enum BodyVar : int {
    BodyPhase = 0,
    BodyClock = 1,
    BodyPointX = 2, // the point the body is drawn at (screen, turned with the shoulder)
    BodyPointY = 3,
    BodyHold = 4,     // a remembered x or x offset of the held toe; kUpperWalk on the upper floor
    BodyArmsUp = 5,   // phase 14: 1 once the back arm is up
    BodyOldNeckX = 6, // the neck before this frame's turn
    BodyTurnX = 7,    // the output of each turn
    BodyTurnY = 8,
    BodyOldNeckY = 9,
    BodyAngle = VarAngle,
};
// The value of BodyHold on the upper floor's walk and in the death leap: drift 2 px left a frame.
constexpr double kUpperWalk = -2;
// Walking directions kept in `damage`.
constexpr int kWalkLeft = 0, kWalkRight = 1;
// The tint that marks the last leap of the death sequence (the death pose needs full 255).
constexpr uint8_t kDeathLeapTint = 254;
// The floor line of both levels, in screen y.
constexpr double kFloorLine = 222;

// --- JointedGiantSegment ---------------------------------------------------------------------
enum SegmentVar : int {
    SegmentHeadState = 0,  // the head only: HeadGuarded, HeadOpen, HeadDefeated
    SegmentLayerParam = 0, // as made: its layer
    SegmentClock = 1,
    SegmentFirstX = 2, // the blackboard entries of its two joints
    SegmentFirstY = 3,
    SegmentSecondX = 4,
    SegmentSecondY = 5,
    SegmentInsetW = 7,
    SegmentInsetH = 8,
    SegmentGuard = VarTouch, // -1: weapons pass through the head
    SegmentAngle = VarAngle,
};
inline constexpr int HeadGuarded = 0, HeadOpen = 1, HeadDefeated = 2;
constexpr int kGiantHitPoints = 116;
constexpr int kHeadScore = 3000;
constexpr int kSegmentDamage = 4;
// The head opens once the camera has gone below this y (the lower level).
constexpr int kHeadOpensBelow = 472;

// --- Cells -----------------------------------------------------------------------------------
inline constexpr CellRect kBodyCell{304, 0, 43, 77};
inline constexpr CellRect kBackUpperArm{323, 186, 19, 39};
inline constexpr CellRect kBackForearm{326, 225, 28, 59};
inline constexpr CellRect kBackFoot{308, 288, 52, 19};
inline constexpr CellRect kBackThigh{329, 80, 25, 50};
inline constexpr CellRect kBackShin{325, 130, 21, 56};
inline constexpr CellRect kFrontFoot{256, 288, 52, 19};
inline constexpr CellRect kFrontThigh{304, 80, 25, 50};
inline constexpr CellRect kFrontShin{304, 130, 21, 56};
inline constexpr CellRect kFrontUpperArm{304, 186, 19, 39};
inline constexpr CellRect kFrontForearm{304, 225, 28, 59};
inline constexpr CellRect kHeadCell{256, 248, 26, 36};

// Where the director builds the body (screen), and the orb it leaves.
constexpr int kBodyX = 228, kBodyY = 10;
constexpr int kOrbX = 136, kOrbY = 64;

// --- The phase step --------------------------------------------------------------------------
// What a phase asks of the skeleton in one frame: twelve limb turns T0..T11 (radians,
// counter-clockwise as seen) and a shift of the whole figure.
struct Turns {
    double t[12] = {};
    double dx = 0, dy = 0;
};
// The phase step of the body: reads the skeleton and fills this frame's turns and shift.
void phaseStep(ActorRecord* body, Turns& turns);

// Builds the giant: the seven segments behind the body, the body, and the four in front of it
// (the front shin and arm on the hazard layer, the head last), in that table order.
void buildGiant();

} // namespace giant
