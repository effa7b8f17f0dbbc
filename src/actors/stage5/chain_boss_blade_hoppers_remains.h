// The chain boss's blade, hoppers and remains: the names of their vars slots and states.
#pragma once

#include "actors/stage5/chain_boss.h"

// ChainBossBlade
enum BladeVar { BladeClock = 1, BladeSpeedX = 2, BladeSpeedY = 3, BladeFacing = 5, BladeRebounded = 6 };
// ChainBossHopper
enum HopperVar {
    HopperState = 0,
    HopperClock = 1,
    HopperSpeedX = 2,
    HopperSpeedY = 3,
    HopperFacing = 5,
    HopperJump = 6
};
enum HopperStateValue { HopperHatching = 0, HopperFalling = 1, HopperHopping = 2 };
// ChainBossRemains: its layer, delay (then its clock), side, fall speed and cell as made.
enum RemainsVar {
    RemainsLayer = 0,
    RemainsClock = 1,
    RemainsSide = 2,
    RemainsFall = 3,
    RemainsCellX = 4,
    RemainsCellY = 5
};
enum RemainsStateValue { RemainsWaiting = 0, RemainsFalling = 1, RemainsResting = 2 };
