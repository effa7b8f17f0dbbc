// The water hall's slots: its director and the rotating wheel, for their file and their tests.
#pragma once

namespace water_hall {

// WaterHallDirector
enum Release { ReleaseWaiting = 0, ReleaseSweeping = 1, ReleaseDone = 2 };

enum HallDirectorVar : int {
    HallRelease = 1,
    HallSweepStep = 2,
    HallTileHere = 4,
    HallPlayerWorldX = 5,
    HallClock = 6,
    // The player's foot y of the previous frame. Kept out of slot 9 (VarTouch), where combat signals a touch
    // of the director's box: the sweep passes the player, and a touch would read as feet above the water.
    HallLastFeetY = 7,
    HallExpertWindowPlaced = 8,
};

enum WheelVar : int {
    WheelLook = 0, // as created (p0): its look and turn in the later stages, then its turn
    WheelTurn = 0,
    WheelOffsetX = 2,
    WheelOffsetY = 3,
    WheelFootDistance = 4,
    WheelLastFootDistance = 5,
    WheelSegment = 6,
    WheelFootAngle = 7,
    WheelRimRadius = 8,
    WheelDrawAngle = 11,
};

} // namespace water_hall
