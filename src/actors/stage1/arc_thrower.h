// The arc thrower's and its shot's slots and states, for their file and their tests.
#pragma once

namespace arc_thrower {

enum ThrowerState { ThrowerWalk = 0, ThrowerBackOff = 1, ThrowerThrow = 2, ThrowerHop = 3 };

// ArcThrower: its state, clock, speeds, the clock of a throw, the side of a hop (-1 toward the
// side it faces) and the segment its last landing probe found (-1 none).
enum ThrowerVar {
    ThrowerStateSlot = 0,
    ThrowerClock = 1,
    ThrowerSpeedX = 2,
    ThrowerSpeedY = 3,
    ThrowerThrowClock = 4,
    ThrowerHopSide = 6,
    ThrowerLanding = 7,
};

// ArcThrowerShot: its clock, speeds and direction (0 right, 1 left).
enum ShotVar { ShotClock = 1, ShotSpeedX = 2, ShotSpeedY = 3, ShotDirection = 6 };

} // namespace arc_thrower
