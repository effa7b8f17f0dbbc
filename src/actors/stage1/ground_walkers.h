// The ground walkers', their rise's and spawner's and the entrance gate's slots and states, for
// their file and their tests.
#pragma once

namespace ground_walkers {

// GroundWalker: its clock, walking speed and the clock of its breaking apart.
enum WalkerVar { WalkerClock = 1, WalkerSpeedX = 2, WalkerBreakClock = 3 };

// GroundWalkerRise: its clock and the foot line it grows up from.
enum RiseVar { RiseClock = 1, RiseFootY = 3 };

// GroundWalkerSpawner: the world x left of which no walker rises, its clock, the x last drawn.
enum SpawnerVar { SpawnerLimitX = 0, SpawnerClock = 1, SpawnerPickX = 2 };

// EntranceGate: its state and the clock of its wait once closed.
enum GateVar { GateStateSlot = 0, GateClock = 2 };

enum GateState { GateOpen = 0, GateFolding = 1, GateClosing = 2, GateWaiting = 3, GateClosed = 4 };

} // namespace ground_walkers
