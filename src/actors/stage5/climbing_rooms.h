// The climbing rooms of the fifth stage and what fills them: the rooms' directors, rotating hubs
// with their blades and ropes, the wave flyers and hovering fire spitters, and the pendulum room.
// The names of their vars slots, shared by their files and tests.
#pragma once

// --- rotating hubs ---
// RotatingHub: its entry, turn per frame (degrees), drift, start angle, blades or rope length.
enum HubVar {
    HubEntry = 0,
    HubTurn = 1,
    HubDriftX = 2,
    HubDriftY = 3,
    HubStartAngle = 4,
    HubLoad = 5, // 0..3 blades, or the rope's length when above 3
};
// HubBlade
enum HubBladeVar {
    HubBladeEntry = 0,
    HubBladeCentreX = 2,
    HubBladeCentreY = 3,
    HubBladeOffset = 4,
    HubBladeHalfX = 6,
    HubBladeHalfY = 7
};
// HubRope
enum HubRopeVar {
    HubRopeEntry = 0,
    HubRopeTopX = 2,
    HubRopeTopY = 3,
    HubRopeLine = 5,
    HubRopeLastX = 6,
    HubRopeLastY = 7
};
// HubRowDirector
enum HubRowVar { HubRowClock = 1 };

// --- climbing rooms ---
// ClimbRoomDirector and HubShaftDirector share their follow and flyer slots.
enum ClimbVar {
    ClimbState = 0, // the shaft: 0 shaft, 1 wall
    ClimbClock = 1,
    ClimbCorrection = 4,
    ClimbHoldY = 5,
    ClimbFlyerExtra = 6,
    ClimbSpittersOut = 7,
};
enum ShaftState { ShaftClimbing = 0, ShaftWall = 1 };
// SinkingFloorSegment
enum SinkVar { SinkLine = 6 };
// PlayerPushTrigger
enum PushVar { PushDirection = 0 };

// --- wave flyers and spitters ---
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

// --- pendulum room ---
// PendulumRope: its first entry, clock, angular speed, start angle (degrees, as made).
enum PendulumRopeVar {
    PendulumRopeEntry = 0,
    PendulumRopeClock = 1,
    PendulumRopeStartAngle = 5,
    PendulumRopeSpin = 8
};
// PendulumPlatform
enum PlatformVar { PlatformEntry = 0, PlatformLastX = 2, PlatformLastY = 3, PlatformLine = 6 };
// PendulumRoomDirector; its scratch word is 1 once the spitter is sent.
enum PendulumDirectorVar { PendulumClock = 1 };
