// The fourth stage's pieces that stand alone: the item pendulum, the rolling boulder and the climb
// conveyor. The names of their vars slots, shared by the kinds and their tests.
#pragma once

namespace standalone {

// --- ItemPendulum -------------------------------------------------------------------------------
enum PendulumVar {
    PendulumState = 0,
    PendulumLastHp = 4,
    PendulumSwingSpeed = 5, // in steps of pi/45 a frame
    PendulumLastAngle = 6,
    PendulumStrength = 7, // 6, then 3, then 0
    PendulumHearts = 8,
    PendulumScale = 10,
    PendulumAngle = 11,
};
constexpr int PendulumHanging = 0;
constexpr int PendulumSwinging = 1;

// --- RollingBoulder -----------------------------------------------------------------------------
enum BoulderVar {
    BoulderState = 0,
    BoulderClock = 1,
    BoulderSpeedX = 2,
    BoulderSpeedY = 3,
    BoulderStart = 4, // the screen x past which it starts (200 and more: never)
    BoulderPush = 6,  // -1 while whole, else the sideways push given to its pieces
    BoulderScale = 10,
    BoulderAngle = 11,
};
constexpr int BoulderWaiting = 0;
constexpr int BoulderShaking = 1;
constexpr int BoulderDropping = 2;
constexpr int BoulderRolling = 3;

// --- ClimbConveyor ------------------------------------------------------------------------------
enum ConveyorVar { ConveyorParam = 0, ConveyorClock = 1, ConveyorUp = 4 };

} // namespace standalone
