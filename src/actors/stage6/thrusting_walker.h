// The thrusting walker's slots.
#pragma once

enum ThrustWalkerVar {
    ThrustState = 0,
    ThrustClock = 1,
    ThrustSpeedX = 2,
    ThrustWakeColumn = 4,
    ThrustSpearStart = 7,
    ThrustTurned = 8, // 1 once a turn has flipped the facing
};
enum ThrustStateValue {
    ThrustDormant = 0,
    ThrustRising = 1,
    ThrustWalking = 2,
    ThrustTurning = 3,
    ThrustPausing = 4,
    ThrustDead = 8,
};
