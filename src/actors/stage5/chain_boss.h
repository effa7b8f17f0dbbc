// The chain boss of the fifth stage, fought twice: in the rope shaft (room 9) as a first form that
// cannot be hurt, and in the clock tower (room 10) for real. Its parts talk through the room's
// blackboard; these are the entries and the poses they read, shared by the boss's files and tests.
#pragma once

#include <cstdint>

// The rooms of the two fights.
inline constexpr int kRopeShaftRoom = 9;
inline constexpr int kClockTowerRoom = 10;

// --- Room 9: the first form publishes its state and place ----------------------------------------
inline constexpr int kFlagFormState = 0; // 0..7; 0 before the form exists
inline constexpr int kFlagFormX = 2;
inline constexpr int kFlagFormY = 3;

// The first form's states.
enum FirstFormState : int {
    FormRising = 0,
    FormAiming = 1,
    FormMoving = 2,
    FormSlamming = 3,
    FormVolley = 4,
    FormThrow = 5,
    FormVolleyThrow = 6,
    FormLeaving = 7,
};

// --- Room 10: the boss publishes its pose, place and facing --------------------------------------
inline constexpr int kFlagBossCellY = 0;
inline constexpr int kFlagBossCellX = 1;
inline constexpr int kFlagBossX = 2;
inline constexpr int kFlagBossY = 3;
inline constexpr int kFlagBossPlaced = 4; // the tower's director: 1 once the boss is placed
inline constexpr int kFlagBladeX = 4;     // ... and later the thrown blade's x
inline constexpr int kFlagBladeY = 5;     // -100 once the boss has caught it
inline constexpr int kFlagBossFacing = 6;
inline constexpr int kFlagWeaponY = 7;

inline constexpr double kBladeCaught = -100;

// The boss's poses as other parts read them: its cell row, or its cell column in the swing.
inline constexpr int kPoseHoverRow = 288;
inline constexpr int kPoseSlamRow = 176;
inline constexpr int kPoseStruckRow = 192;
inline constexpr int kPoseCollapseRow = 258;
inline constexpr int kPoseFallenRow = 324;
inline constexpr int kPoseSwingColumn = 384;

// True while the boss's row tells it is struck down or collapsing.
inline bool bossDying(double row) {
    return row == kPoseStruckRow || row == kPoseCollapseRow || row == kPoseFallenRow;
}

// --- The slots of the boss's kinds, by file ----------------------------------------------------

// --- chain boss first encounter ---
// ChainBossClimbDirector
enum ShaftDirectorVar { ShaftDirClock = 1, ShaftDirMusic = 2, ShaftDirBossGone = 3 };
// ChainBossFirstForm
enum FirstFormVar {
    FormState = 0,
    FormClock = 1,
    FormSpeedX = 2,
    FormSpeedY = 3,
    FormTargetX = 4,
    FormStartX = 5,
    FormStartY = 6,
    FormCutsLeft = 7,
    FormLastColumn = 8,
};
// ChainBossEyeGlint, ChainBossDimmer
enum GlintVar { GlintClock = 1 };
enum DimmerVar { DimmerClock = 1, DimmerRed = 2 };

// --- chain weapon and spin shots ---
// ChainBossWeapon
enum WeaponVar {
    WeaponDebris = 0, // creation parameter: 1 for a falling piece
    WeaponClock = 1,
    WeaponSpin = 2, // angular speed of the swing
    WeaponFall = 3, // fall speed once the boss is down
    WeaponEdgeAX = 4,
    WeaponDebrisFacing = 4, // creation parameter of a piece
    WeaponSwingY = 5,       // vertical speed of the swing (0 while winding up)
    WeaponDebrisAngle = 5,  // creation parameter of a piece, degrees
    WeaponEdgeAY = 6,
    WeaponRising = 7,
    WeaponEdgeBX = 8,
    WeaponEdgeBY = 9,
};
// ChainBossSpinShot
enum ShotVar {
    ShotPattern = 0,
    ShotA = 1, // by pattern: direction, start x, clock
    ShotB = 2, // by pattern: strike clock, radius, sweep run, speed, wheel centre x
    ShotC = 3, // start y, wheel centre y
    ShotRadius = 4,
    ShotLength = 5,
    ShotAngleParam = 5, // creation parameter, degrees
    ShotTurn = 6,       // orbit angle, blink clock, wheel radius
    ShotPointX = 7,
    ShotPointY = 8,
};
enum ShotPatternValue {
    PatternThrow = 0,
    PatternEncircle = 1,
    PatternStrike = 2,
    PatternOrbit = 3,
    PatternSweep = 4,
    PatternGather = 5,
    PatternFly = 6,
    PatternWheel = 7,
};

// --- clock tower ---
// ClockTowerDirector: its clock; its own mark that the boss was placed (entry 4 is the blade's x
// later on, and a blade at x 0 must not bring a second boss).
enum TowerVar { TowerClock = 1, TowerBossPlaced = 2 };
// ClockChainAnchor
enum AnchorVar { AnchorClock = 1, AnchorLine = 5, AnchorBroken = 6 };
// FallingChain
enum ChainVar { ChainClock = 1, ChainFall = 3, ChainWorldY = 4, ChainFalling = 6 };
// ClockHand: the angle it was made with, in degrees.
enum HandVar { HandAngleParam = 5 };

// --- chain boss ---
enum BossVar {
    BossState = 0,
    BossClock = 1,
    BossSpeedX = 2,
    BossSpeedY = 3,
    BossSide = 4,       // the side of the next attack
    BossTurnX = 5,      // the hover's turning point, 240 or 24
    BossShedding = 6,   // 1 while it sheds gathering shots
    BossDelay = 7,      // hover frames before the next attack
    BossSwungLow = 8,   // 1 once the swung weapon has passed y 160
    BossBraked = 10,    // 1 once it has braked at the start of the swing
    BossHopperBias = 11 // weight against the hopper attack
};
enum BossStateValue {
    BossDropping = 0,
    BossEntranceSlam = 1,
    BossHovering = 2,
    BossToFloor = 3,
    BossBladeThrow = 4,
    BossChase = 5,
    BossSwing = 6,
    BossToFarSide = 7,
    BossRelease = 8,
    BossStruckDown = 10,
};

// --- chain boss blade hoppers remains ---
// ChainBossBlade
enum BladeVar { BladeClock = 1, BladeSpeedX = 2, BladeSpeedY = 3, BladeFacing = 5, BladeRebounded = 6 };
// ChainBossHopper
enum HopperVar {
    HopperState = 0,
    HopperClock = 1,
    HopperSpeedX = 2,
    HopperSpeedY = 3,
    HopperFacing = 5,
    HopperJump = 6
};
enum HopperStateValue { HopperHatching = 0, HopperFalling = 1, HopperHopping = 2 };
// ChainBossRemains: its layer, delay (then its clock), side, fall speed and cell as made.
enum RemainsVar {
    RemainsLayer = 0,
    RemainsClock = 1,
    RemainsSide = 2,
    RemainsFall = 3,
    RemainsCellX = 4,
    RemainsCellY = 5
};
enum RemainsStateValue { RemainsWaiting = 0, RemainsFalling = 1, RemainsResting = 2 };
