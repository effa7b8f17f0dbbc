// Wave flyers, hovering fire spitters and their spawners: the names of their vars slots and states.
#pragma once

// WaveFlyer
enum FlyerVar {
    FlyerPhase = 0,
    FlyerClock = 1,
    FlyerSpeedX = 2,
    FlyerStepY = 3,
    FlyerCentreY = 4,
    FlyerSpeedY = 6
};
enum FlyerPhaseValue { FlyerRising = 0, FlyerSinking = 1 };
// HoverFireSpitter: the aim's x steps in 6..8 and y steps in 5, 10, 11 (9 stays clear for combat).
enum SpitterVar {
    SpitterState = 0,
    SpitterClock = 1,
    SpitterSpeedX = 2,
    SpitterSpeedY = 3,
    SpitterSide = 4, // the blackboard entry that counts the spitters of its side
    SpitterStepY0 = 5,
    SpitterStepX0 = 6,
    SpitterStepX1 = 7,
    SpitterStepX2 = 8,
    SpitterOffsetX = 7, // the offset to the player when it fires
    SpitterOffsetY = 8,
    SpitterStepY1 = 10,
    SpitterStepY2 = 11,
};
// The spitter's hit points of the previous frame are kept in its scratch word.
enum SpitterStateValue {
    SpitterWaiting = -1,
    SpitterAiming = 0,
    SpitterGliding = 1,
    SpitterBraking = 2,
    SpitterFiring = 3,
    SpitterRecoil = 4,
    SpitterDying = 5,
};
// The spawners
enum SpawnerVar { SpawnerClock = 1, SpawnerExtra = 2 };
