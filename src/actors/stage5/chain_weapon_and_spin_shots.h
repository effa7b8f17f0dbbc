// The chain boss's weapon and spin shots: the names of their vars slots and patterns.
#pragma once

#include "actors/stage5/chain_boss.h"

// ChainBossWeapon
enum WeaponVar {
    WeaponDebris = 0, // creation parameter: 1 for a falling piece
    WeaponClock = 1,
    WeaponSpin = 2, // angular speed of the swing
    WeaponFall = 3, // fall speed once the boss is down
    WeaponEdgeAX = 4,
    WeaponDebrisFacing = 4, // creation parameter of a piece
    WeaponSwingY = 5,       // vertical speed of the swing (0 while winding up)
    WeaponDebrisAngle = 5,  // creation parameter of a piece, degrees
    WeaponEdgeAY = 6,
    WeaponRising = 7,
    WeaponEdgeBX = 8,
    WeaponEdgeBY = 9,
};
// ChainBossSpinShot
enum ShotVar {
    ShotPattern = 0,
    ShotA = 1, // by pattern: direction, start x, clock
    ShotB = 2, // by pattern: strike clock, radius, sweep run, speed, wheel centre x
    ShotC = 3, // start y, wheel centre y
    ShotRadius = 4,
    ShotLength = 5,
    ShotAngleParam = 5, // creation parameter, degrees
    ShotTurn = 6,       // orbit angle, blink clock, wheel radius
    ShotPointX = 7,
    ShotPointY = 8,
};
enum ShotPatternValue {
    PatternThrow = 0,
    PatternEncircle = 1,
    PatternStrike = 2,
    PatternOrbit = 3,
    PatternSweep = 4,
    PatternGather = 5,
    PatternFly = 6,
    PatternWheel = 7,
};
