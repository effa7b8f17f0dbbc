// The winged flyer's slots and states, for its file and its tests.
#pragma once

namespace winged_flyer {

// WingedFlyer: its state, clock, speeds, wing phase (the clock mod 12) and the turn's step.
enum FlyerVar {
    FlyerState = 0,
    FlyerClock = 1,
    FlyerSpeedX = 2,
    FlyerSpeedY = 3,
    FlyerWingPhase = 4,
    FlyerTurnStep = 6
};
enum FlyerStateValue {
    FlyerPerched = 0,
    FlyerTakingOff = 1,
    FlyerClimbing = 2,
    FlyerDiving = 3,
    FlyerHovering = 4,
    FlyerTurning = 5,
};

} // namespace winged_flyer
