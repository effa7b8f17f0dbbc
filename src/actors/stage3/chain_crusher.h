// The chain crusher and its chain: the names of their vars slots.
#pragma once

namespace crusher {

// ChainCrusher: state, frames in the state, its resting height (world y), fall speed, its floor
// segment in set 1, the crossing and segment its drop probe found (-1: none). `scratch` tells which
// way it goes next: 1 after a landing (up), 0 after rising (down).
enum CrusherVar {
    CrusherState = 0,
    CrusherClock = 1,
    CrusherRestY = 2,
    CrusherSpeedY = 3,
    CrusherSegment = 4,
    CrusherProbeX = 5,
    CrusherProbeY = 6,
    CrusherFound = 7,
};
inline constexpr int CrusherResting = 0, CrusherDropping = 1, CrusherRising = 2;

// CrusherChain: the block's floor segment.
enum ChainVar { ChainSegment = 4 };

} // namespace crusher
