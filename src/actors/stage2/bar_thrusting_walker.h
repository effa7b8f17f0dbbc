// The bar-thrusting walker's and its bar's slots and states, for their file and their tests.
#pragma once

namespace bar_walker {

enum WalkerVar {
    WalkerState = 0,
    WalkerClock = 1,
    WalkerSpeedX = 2,
    WalkerSpeedY = 3,
    WalkerThrusts = 4,
    WalkerEntry = 5,
    WalkerParam = 0,
    WalkerProbeX = 10,
    WalkerProbeY = 11,
};

enum WalkerStateValue { WalkerWalk = 0, WalkerThrust = 2, WalkerFall = 3 };

enum BarVar { BarFacing = 4, BarEntry = 5, BarGoneFrames = 6 };

} // namespace bar_walker
