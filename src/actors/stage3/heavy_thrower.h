// The heavy thrower and its returning weapon: the names of their vars slots.
#pragma once

namespace thrower {

// HeavyThrower: state, clock, this frame's x step, walking direction, its blackboard entry, the
// throw's height (0 low, 60 high; also the cell offset), frames since its defeat, ledge probe.
enum ThrowerVar {
    ThrowerState = 0,
    ThrowerEntryParam = 0, // at creation: the blackboard entry named by the room
    ThrowerClock = 1,
    ThrowerStepX = 2,
    ThrowerDirection = 3,
    ThrowerEntry = 4,
    ThrowerThrowHeight = 5,
    ThrowerDefeatClock = 6,
    ThrowerProbeX = 10,
    ThrowerProbeY = 11,
};
inline constexpr int ThrowerWalking = 0, ThrowerThrowing = 1;

// HeavyThrowerShot: state, clock, speed, the vertical turn (1 high, -1 low), the direction (1
// right, -1 left) and the thrower's entry.
enum ShotVar {
    ShotState = 0,
    ShotEntryParam = 0, // at creation
    ShotClock = 1,
    ShotSpeedX = 2,
    ShotSpeedY = 3,
    ShotTurn = 4,
    ShotDirection = 5,
    ShotEntry = 6,
};
inline constexpr int ShotOut = 0, ShotTurning = 1, ShotBack = 2;

// What the entry holds once the thrower is beaten: an x no shot ever reaches.
inline constexpr double kThrowerGone = 3000;
inline constexpr int kThrowerScore = 350;
inline constexpr int kThrowerShotScore = 10;

} // namespace thrower
