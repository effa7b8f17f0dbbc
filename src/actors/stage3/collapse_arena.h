// The collapse arena: its director (the props, the camera lock, the ambush by winged throwers
// bursting from windows, the cut-in in which the wall at the far end falls and the jointed giant
// is built, the fight's camera, the lightning) and its props: the window breaker, the tumbling
// debris, the toppling pillars and the breakable flames. The names of their slots and cells.
#pragma once

#include "actors/shared/actor_kit.h"

namespace arena {

// --- Blackboard entries ----------------------------------------------------------------------
// The number of winged throwers alive (each counts itself in and out).
constexpr int kFlagThrowers = 0;

// --- CollapseArenaDirector -------------------------------------------------------------------
enum DirectorVar : int {
    DirectorState = 0,
    DirectorClock = 1,       // counts every frame; cleared entering the cut-in and the fight
    DirectorLightning = 4,   // 1: the lightning flashes
    DirectorAmbushClock = 5, // the ambush's clock; in the fight, the camera's drop speed
    DirectorDropSpeed = 5,
};
inline constexpr int DirectorSetUp = 0, DirectorAwaitEnd = 1, DirectorAmbush = 2, DirectorCutIn = 3,
                     DirectorFight = 4;
// The player's world x past which the camera locks at the far end, and where it locks.
constexpr int kLockPastX = 2496;
constexpr int kLockCameraX = 2352;
// The far background's dimmed alpha, and the lightning's.
constexpr uint8_t kDimAlpha = 85;
// The cut-in's frames.
constexpr int kCutInCollapse = 5;
constexpr int kCutInGiant = 550;
constexpr int kCutInEnd = 700;
// Where the camera stops going down when the floor breaks, and its left stop in the pan.
constexpr int kLowerCameraY = 480;
constexpr int kPanStopX = 1552;
// The arena's tile rows are this many tiles long.
constexpr int kArenaRow = 167;

// --- WindowBreaker ---------------------------------------------------------------------------
enum WindowVar : int {
    WindowState = 0,
    WindowReachParam = 0, // as made: the reach in tiles
    WindowClock = 1,
    WindowReach = 4, // it breaks when its screen x is below WindowReach tiles
    WindowShardX = 6,
    WindowShardY = 7,
};
inline constexpr int WindowClosed = 0, WindowOpening = 1;
inline constexpr CellRect kWindowBreaking{208, 152, 33, 17};
inline constexpr CellRect kWindowOpen{208, 169, 33, 17};
inline constexpr CellRect kStaticSprite{152, 168, 24, 24};
inline constexpr CellRect kWallBackdrop{184, 224, 66, 128};

// --- TumblingDebris ----------------------------------------------------------------------------
enum TumbleVar : int {
    TumbleState = 0,
    TumbleLineParam = 1, // as made: the landing line, the cell, the facing
    TumbleCellXParam = 2,
    TumbleCellYParam = 3,
    TumbleFacingParam = 5,
    TumbleClock = 1,
    TumbleSpeedX = 2,
    TumbleSpeedY = 3,
    TumbleTurn = 4,
    TumbleGravityPhase = 6,
    TumbleLine = 7, // the world y it lands on
    TumbleAngle = VarAngle,
};
inline constexpr int TumbleResting = 0, TumbleFalling = 1, TumbleLanded = 2;
inline constexpr CellRect kDebrisSlab{256, 0, 48, 112};
inline constexpr CellRect kFloorSlab{64, 365, 40, 19};

// --- TopplingPillar ----------------------------------------------------------------------------
enum PillarVar : int {
    PillarState = 0,
    PillarCellXParam = 2, // as made: its cell
    PillarCellYParam = 3,
    PillarClock = 1,
    PillarSpeedX = 2,
    PillarSpeedY = 3,
    PillarCorrection = 4,
    PillarCornerX = 5, // the bottom corner, turned
    PillarCornerY = 6,
    PillarBaseX = 7, // the corner before the turn
    PillarBaseY = 8,
    PillarRestY = 9,
    PillarAngle = VarAngle,
};
inline constexpr int PillarStanding = 0, PillarTipping = 1, PillarRolling = 2;
inline constexpr CellRect kUpperPillar{320, 352, 40, 72};
inline constexpr CellRect kLowerPillar{272, 352, 48, 80};
// The pillar lying on its side.
constexpr double kPillarLying = 4.712388981;
// The screen line its corner lands on.
constexpr double kPillarLine = 226;

// --- BreakableFlame ----------------------------------------------------------------------------
enum FlameVar : int { FlameClock = 1, FlameDropLine = 4 };
inline constexpr CellRect kFlameA{64, 32, 18, 14};
inline constexpr CellRect kFlameB{82, 32, 18, 14};

// The cells of the wall's collapse debris: x 64 or 84, y 234 + 20k (k 0..5).
constexpr int kCollapseDebrisX = 64, kCollapseDebrisY = 234;

} // namespace arena
