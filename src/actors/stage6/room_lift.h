// The room lift's slots.
#pragma once

#include "actors/shared/actor_kit.h"

enum RoomLiftVar {
    LiftVariant = 0,
    LiftClock = 1,
    LiftSpeedX = 2,
    LiftSpeedY = 3,
    LiftSegment = 4,
    LiftMoving = 5
};
// The variants, by the room parameter: even ones are platforms with a floor on top, odd ones
// blocks; 0 and 1 move up and down, 2 and 3 sideways.
enum RoomLiftVariant {
    LiftPlatformVertical = 0,
    LiftBlockVertical = 1,
    LiftPlatformSideways = 2,
    LiftBlockSideways = 3
};

inline constexpr CellRect kLiftPlatform{128, 120, 32, 32};
inline constexpr CellRect kLiftBlock{160, 120, 32, 32};
