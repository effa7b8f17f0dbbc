// The floor chasers' and their emitter's slots, for their file and their tests.
#pragma once

namespace floor_chasers {

enum EmitterVar { EmitterState = 0, EmitterCycle = 1 };

enum ChaserVar {
    ChaserSpeedX0 = 0,
    ChaserClock = 1,
    ChaserSpeedX = 2,
    ChaserSpeedY = 3,
    ChaserLastSpeedY = 4,
    ChaserDirection = 5,
    ChaserProbeX = 7,
    ChaserProbeY = 8,
};

} // namespace floor_chasers
