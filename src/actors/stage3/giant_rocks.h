// The jointed giant's rocks and the ceiling impaler: the names of their slots, states and cells.
#pragma once

#include "actors/shared/actor_kit.h"

namespace rocks {

// JointedGiantRockfall (a rock, or a pebble when 16 wide or less).
enum RockfallVar : int {
    RockfallState = 0,
    RockfallDelayParam = 0, // as made
    RockfallClock = 1,
    RockfallSpeedY = 3,
    RockfallLine = 4, // the screen y of the floor line
    RockfallDelay = 6,
    RockfallLayer = 7, // the layer it falls on
    RockfallGravityPhase = 8,
};
inline constexpr int RockfallWaiting = 0, RockfallFalling = 1;
inline constexpr CellRect kRockCell{256, 307, 24, 22};
// The pebble's four cells: x 106 or 113, y 48 or 55.
inline constexpr CellRect kPebbleCell{106, 48, 6, 6};
constexpr int kPebbleStep = 7;
// No pebble drips while the table holds more actors than this.
constexpr int kPebbleCrowd = 100;

// JointedGiantRock (the boulder it throws).
enum BoulderVar : int {
    BoulderState = 0,
    BoulderClock = 1,
    BoulderSpeedX = 2,
    BoulderSpeedY = 3,
    BoulderGuard = VarTouch, // -1: weapons pass through it
};
inline constexpr int BoulderHeld = 0, BoulderThrown = 1, BoulderDropped = 2;
inline constexpr CellRect kBoulderCell{280, 310, 28, 26};

// JointedGiantRockShard.
enum ShardVar : int { ShardClock = 1, ShardSpeedX = 2, ShardSpeedY = 3 };
inline constexpr CellRect kShardCell{256, 336, 14, 14};

// CeilingImpaler.
enum ImpalerVar : int {
    ImpalerState = 0,
    ImpalerSpeedY = 3,
    ImpalerLastY = 4,
    ImpalerLean = 6,
    ImpalerAngle = VarAngle,
};
inline constexpr int ImpalerHanging = 0, ImpalerFalling = 1, ImpalerStuck = 2, ImpalerSinking = 3;
inline constexpr CellRect kImpalerCell{0, 224, 64, 144};

} // namespace rocks
