// The clock tower: its director, anchor, hand and falling chain, the names of their vars slots.
#pragma once

#include "actors/stage5/chain_boss.h"

// ClockTowerDirector: its clock; its own mark that the boss was placed (entry 4 is the blade's x
// later on, and a blade at x 0 must not bring a second boss).
enum TowerVar { TowerClock = 1, TowerBossPlaced = 2 };
// ClockChainAnchor
enum AnchorVar { AnchorClock = 1, AnchorLine = 5, AnchorBroken = 6 };
// FallingChain
enum ChainVar { ChainClock = 1, ChainFall = 3, ChainWorldY = 4, ChainFalling = 6 };
// ClockHand: the angle it was made with, in degrees.
enum HandVar { HandAngleParam = 5 };
