// The pendulum room: its ropes, platforms and director, the names of their vars slots.
#pragma once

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
