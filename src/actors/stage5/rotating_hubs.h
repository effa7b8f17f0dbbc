// Rotating hubs, their blades and ropes, and the hub row: the names of their vars slots.
#pragma once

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
