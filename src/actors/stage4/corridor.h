// The fourth stage's auto-scrolling corridor and the enemies that wait in it: the names of their
// vars slots and of the corridor's blackboard entries, shared by the kinds and their tests.
#pragma once

namespace corridor {

// --- The blackboard ------------------------------------------------------------------------------
// The chain event's phase: 0 running, 1 the head was hit, 2 the head is destroyed, 3 and up the
// frames since the end began.
constexpr int kFlagChainPhase = 4;
// The ten chain points, x then y: x measured in the view that ends at the room's right edge, y on
// the screen. Point 0 is the root; the x of point 0 stays 0 until the event starts.
constexpr int kChainPoints = 10;
constexpr int chainX(int j) {
    return 5 + 2 * j;
}
constexpr int chainY(int j) {
    return 6 + 2 * j;
}
// The phase values the head sends and the frames of the end at which links fall and the gate opens.
constexpr int kPhaseHeadHit = 1;
constexpr int kPhaseHeadDestroyed = 2;
constexpr int kPhaseEndStart = 3;
constexpr int kPhaseGateOpens = 160;
constexpr int kPhaseSongStops = 300;

// --- ScrollCorridorDirector ---------------------------------------------------------------------
enum DirectorVar {
    DirState = 0,
    DirClock = 1,
    DirGrowth = 2,    // the links' growth per frame: negative lengthens, positive shortens
    DirSwayPhase = 6, // radians
    DirGrowthSum = 9, // the growth since the event began
};
constexpr int DirFadeIn = 0;
constexpr int DirScrolling = 1;

// --- BreakableLamp -------------------------------------------------------------------------------
enum LampVar { LampClock = 1, LampItem = 2 };

// --- ChainFlail ---------------------------------------------------------------------------------
enum FlailVar { FlailPoint = 0, FlailClock = 1, FlailMouth = 2, FlailMouthClock = 3, FlailLastHp = 6 };
constexpr int kHeadPoint = 9;

// --- AimedFireball ------------------------------------------------------------------------------
enum FireballVar { FireStepX = 0, FireClock = 1, FireStepY = 2, FireStepsX = 3, FireStepsY = 6 };

// --- ChainRoomGate ------------------------------------------------------------------------------
enum GateVar { GateSpeedY = 3, GateSegment = 4 };

// --- RisingStatue -------------------------------------------------------------------------------
enum StatueVar {
    StatueState = 0,
    StatueClock = 1,
    StatueFall = 3,
    StatueWakeColumn = 4,
    StatueProbeX = 7,
    StatueProbeY = 8,
    StatueScale = 10,
    StatueAngle = 11,
};
constexpr int StatueAsleep = 0;
constexpr int StatueSwelling = 1;
constexpr int StatueFalling = 2;
constexpr int StatueCracking = 3;
constexpr int StatueOpening = 4;

// --- ArmoredWalker ------------------------------------------------------------------------------
enum WalkerVar {
    WalkerState = 0,
    WalkerClock = 1,
    WalkerSpeedX = 2,
    WalkerSpeedY = 3,
    WalkerFirstFacing = 4,
    WalkerLastSpeedY = 5,
    WalkerDyingClock = 6,
    WalkerProbeX = 7,
    WalkerProbeY = 8,
};
constexpr int WalkerWalking = 0;
constexpr int WalkerThrowing = 1;

// --- WalkerThrownBlade --------------------------------------------------------------------------
enum BladeVar { BladeAimY = 0, BladeClock = 1, BladeSpeedX = 2, BladeSpeedY = 3, BladeFacing = 4 };

// --- HoverCaster --------------------------------------------------------------------------------
enum CasterVar {
    CasterState = 0,
    CasterClock = 1,
    CasterSpeedX = 2,
    CasterSpeedY = 3,
    CasterEntry = 4, // its blackboard entry, written -1 when it dies
    CasterTargetX = 6,
    CasterSinking = 7,
    CasterLastHp = 8,
};
constexpr int CasterHovering = 0;
constexpr int CasterCasting = 1;
constexpr int CasterDead = 5;

// --- ChargedBeamBall ----------------------------------------------------------------------------
enum BallVar {
    BallState = 0,
    BallClock = 1,
    BallSpeedX = 2,
    BallSpeedY = 3,
    BallFacingParam = 4, // its creation parameter: the side it was cast toward
    BallLastClass = 4,
    BallEntry = 5
};
constexpr int BallFlying = 0;
constexpr int BallHoming = 1;
constexpr int BallDying = 5;

// --- CeilingRootTrap ----------------------------------------------------------------------------
enum RootVar { RootCopies = 0, RootClock = 1, RootPhase = 4 };

} // namespace corridor
