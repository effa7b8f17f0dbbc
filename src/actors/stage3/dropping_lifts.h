// The dropping lifts, a machine and the car hanging on it: the names of their vars slots.
#pragma once

namespace lifts {

// LiftCar: state (0 waiting, 1 dropping), clock, fall speed, its height index h, its floor segment
// in set 1 and the frames since it began to drop.
enum CarVar {
    CarState = 0,
    CarHeightParam = 0,
    CarClock = 1,
    CarSpeedY = 3,
    CarHeight = 4,
    CarSegment = 5,
    CarDropClock = 6
};
inline constexpr int CarWaiting = 0, CarDropping = 1;

// LiftMachine: clock, 1 once its car exists, fall speed, h, frames of dropping.
enum MachineVar {
    MachineHeightParam = 0,
    MachineClock = 1,
    MachineCarMade = 2,
    MachineSpeedY = 3,
    MachineHeight = 4,
    MachineDropClock = 6,
};

// The world heights the lifts wait at, by h: the car's top and the machine's.
inline constexpr int kCarTops[3] = {224, 144, 80};
inline constexpr int kMachineTops[3] = {256, 176, 112};

} // namespace lifts
