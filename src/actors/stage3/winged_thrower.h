// The winged thrower: the names of its slots, states and wing cells.
#pragma once

#include "actors/shared/actor_kit.h"

namespace winged {

// `scratch` holds the aim offset (64 in a room whose camera is held level) and, once beaten, the
// clock of its break-up.
enum WingedVar : int {
    WingedState = 0,
    WingedClock = 1,
    WingedSpeedX = 2,
    WingedSpeedY = 3,
    WingedFlapping = 4,   // 1 while the wings beat
    WingedFirstStepY = 5, // the first vertical aim step (moved out of the combat slot)
    WingedStepX = 6,      // three horizontal aim steps, 6..8
    WingedStepY = 9,      // the second and third vertical steps in 10 and 11 (9 is cleared)
};
inline constexpr int WingedPerched = 0, WingedRising = 1, WingedHovering = 2, WingedSwooping = 3,
                     WingedBraking = 4, WingedPausing = 5, WingedReturning = 6, WingedLaunched = 7,
                     WingedDying = 8;
// The wing cells, all at x 256: at rest, wings up, level, down (also the throwing pose).
inline constexpr CellRect kWingsRest{256, 112, 33, 28};
inline constexpr CellRect kWingsUp{256, 135, 33, 49};
inline constexpr CellRect kWingsLevel{256, 184, 33, 28};
inline constexpr CellRect kWingsDown{256, 212, 42, 30};
// The three shots of its fan, in the stage picture's row 192.
inline constexpr CellRect kShotFlat{172, 192, 14, 7};
inline constexpr CellRect kShotMiddle{160, 192, 12, 12};
inline constexpr CellRect kShotSteep{153, 192, 7, 14};

constexpr int kWingedHitPoints = 6;
constexpr int kWingedScore = 120;

} // namespace winged
