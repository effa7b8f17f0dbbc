// The shuttle platform, the wall spikes and the spike shaft's set-up: the names of their vars
// slots and the blackboard entry of the room clock.
#pragma once

namespace spikes {

// ShuttlePlatform: clock, this frame's x step, its floor segment, the bounds flag of the last
// stage's shaft (p5), the crossing and segment its wall probe found (-1: none). `scratch` is its
// direction (-1 left, 1 right).
enum ShuttleVar {
    ShuttleClock = 1,
    ShuttleStepX = 2,
    ShuttleSegment = 4,
    ShuttleBounded = 5,
    ShuttleProbeX = 6,
    ShuttleProbeY = 7,
    ShuttleFound = 8,
};

// WallSpikeTrap: state, its delay b, its phase a, its direction (-1 out to the left, 1 to the
// right), its floor segment and its step.
enum SpikeVar {
    SpikeState = 0,
    SpikePhaseParam = 0, // at creation: the phase a
    SpikeDelay = 1,
    SpikePhase = 4,
    SpikeDirection = 5,
    SpikeSegment = 6,
    SpikeStep = 7,
};
inline constexpr int SpikeStill = 0, SpikeExtending = 1, SpikeWithdrawing = 2, SpikeWindingUp = 3;

// WallSpikeRoomSetup: 1 once its room has been set up.
enum SetupVar { SetupDone = 4 };

// The room clock every spike of the room keys its cycle on.
inline constexpr int kRoomClockEntry = 0;
inline constexpr int kSpikeCycle = 200;
// The camera height at which the shaft's view locks once the player is on the ground.
inline constexpr int kShaftLockY = 233;

} // namespace spikes
