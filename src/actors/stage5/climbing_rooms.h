// The climbing rooms of the fifth stage: their directors, the sinking floor and the push zone, the
// names of their vars slots and states.
#pragma once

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
