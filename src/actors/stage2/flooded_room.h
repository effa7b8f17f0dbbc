// The flooded room's slots: its director, floating platforms, leapers and drawbridge, for their file and
// their tests.
#pragma once

namespace flooded_room {

// --- FloodDirector's private slots
enum FloodDirectorVar {
    DirClock = 1,
    DirRest = 2,
    DirStep = 3,
    DirTravel = 4,
    DirTop = 5,
    DirLeaperX = 6,
    DirPhase = 7,
    DirLastFoot = 9,
};

// --- FloatingPlatform's private slots
enum FloatingPlatformVar { PlatSegment = 5, PlatRidden = 6 };

// --- FloodLeaper's private slots
enum FloodLeaperVar {
    LeapState = 0,
    LeapClock = 1,
    LeapSpeedX = 2,
    LeapSpeedY = 3,
    LeapSegment = 7,
    LeapLastDepth = 8,
    LeapCrossX = 10,
    LeapCrossY = 11,
};

// --- DrawbridgePiece's private slots
enum DrawbridgeVar {
    BridgeCalled = 4,
    BridgeHomeX = 5,
    BridgeHomeY = 6,
    BridgeTurnedX = 7,
    BridgeTurnedY = 8,
    BridgeAngle = 9,
    BridgeScale = 10,
    BridgeDrawAngle = 11,
};

} // namespace flooded_room
