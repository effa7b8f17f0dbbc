// The segment patroller's and the wide charger's slots and states, for their file and their tests.
#pragma once

namespace patroller_and_charger {

enum PatrollerState { PatrolUpLeft = 0, PatrolDownRight = 1, PatrolCurl = 2, PatrolRoll = 3 };

enum ChargerState { ChargerWait = 0, ChargerLeap = 1, ChargerRun = 2 };

// SegmentPatroller: the platform segment it patrols, its clock, speeds, state and the clock of
// its breaking apart.
enum PatrollerVar {
    PatrollerSegment = 0,
    PatrollerClock = 1,
    PatrollerSpeedX = 2,
    PatrollerSpeedY = 3,
    PatrollerStateSlot = 5,
    PatrollerBreakClock = 6,
};

// WideCharger: its state, clock, speeds, whether it has leapt at the player, the clock of its
// breaking apart.
enum ChargerVar {
    ChargerStateSlot = 0,
    ChargerClock = 1,
    ChargerSpeedX = 2,
    ChargerSpeedY = 3,
    ChargerHasLeapt = 4,
    ChargerBreakClock = 6,
};

} // namespace patroller_and_charger
