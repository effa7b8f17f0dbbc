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
