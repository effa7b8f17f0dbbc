// The thrusting walker's slots.
#pragma once

#include "actors/shared/actor_kit.h"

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

// The walker's cells; the spear cells are three, 52 apart upward from kWalkerSpear.
inline constexpr CellRect kWalkerCrouch{180, 39, 28, 75};
inline constexpr CellRect kWalkerRise{208, 44, 39, 70};
inline constexpr CellRect kWalkerHalf{247, 60, 54, 54};
inline constexpr CellRect kWalkerSpear{192, 218, 75, 52};
// Its pieces when beaten, in common.png.
inline constexpr CellRect kWalkerPieces[6] = {{130, 128, 11, 13}, {89, 88, 24, 12},   {113, 88, 15, 14},
                                              {82, 128, 19, 10},  {101, 128, 29, 15}, {82, 114, 75, 14}};
