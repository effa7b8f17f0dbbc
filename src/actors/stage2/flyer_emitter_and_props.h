// The flyer emitter's, its flyers' and the edge walker timer's slots and states, for their file and their
// tests.
#pragma once

namespace flyer_emitter {

enum EmitterVar { EmitterKind = 0, EmitterCycle = 1 };

enum FlyerVar {
    FlyerState = 0,
    FlyerClock = 1,
    FlyerSpeedX = 2,
    FlyerSpecial = 3,
    FlyerRow = 4,
    FlyerFacing = 5
};

enum FlyerStateValue { FlyerSpringing = 0, FlyerFlying = 1, FlyerSettled = 2 };

enum TimerVar { TimerClock = 1 };

} // namespace flyer_emitter
