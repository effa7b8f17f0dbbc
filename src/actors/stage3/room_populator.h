// The room populator, the chaser dropper and the elevator platform: the names of their slots.
#pragma once

#include "actors/shared/actor_kit.h"

namespace populator {

// RoomPopulator: 1 once its room is furnished.
enum PopulatorVar : int { PopulatorDone = 1 };
// The rooms it furnishes (by number alone, in any stage).
constexpr int kChainRoom = 2;
constexpr int kBlocksRoom = 5;
// The blackboard entry it sets to 1 once the blocks room is furnished, and where the trail chain
// and the walkers keep theirs.
constexpr int kFlagFurnished = 0;
constexpr int kChainEntries = 5;
constexpr int kWalkerEntryA = 16;
constexpr int kWalkerEntryB = 20;

// ChaserDropper: the direction handed to each chaser (as made), its clock, its phase of the cycle.
enum DropperVar : int { DropperDirection = 0, DropperClock = 1, DropperPhase = 4 };
constexpr int kDropperCycle = 140;

// ElevatorPlatform.
enum ElevatorVar : int {
    ElevatorState = 0, // as made: kElevatorBringsTwo to bring two more
    ElevatorClock = 1,
    ElevatorSpeedY = 3,
    ElevatorSegment = 4, // its floor's index in the floors
};
inline constexpr int ElevatorResting = 0, ElevatorMoving = 1, ElevatorBringsTwo = 3;
inline constexpr CellRect kElevatorCell{0, 0, 32, 16};
// Its two ends, in screen y, and the frames it rests at each.
constexpr int kElevatorTop = 48;
constexpr int kElevatorBottom = 192;
constexpr int kElevatorRest = 60;

} // namespace populator
