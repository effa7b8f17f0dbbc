// The emerging brute's slots and states, for its file and its tests.
#pragma once

namespace emerging_brute {

enum BruteVar {
    BruteState = 0,
    BruteParam = 0, // its reach in tiles, as created; then the state
    BruteClock = 1,
    BruteSpeedX = 2,
    BruteSpeedY = 3,
    BruteReach = 4,
    BruteCarriedState = 5,
    BruteBounced = 6,
    BruteDefeatClock = 8,
    BruteProbeX = 10,
    BruteProbeY = 11,
};

enum BruteStateValue { BruteWaiting = 0, BruteEmerging = 1, BruteHopping = 2, BruteLanded = 3 };

} // namespace emerging_brute
