// The drop carrier's and its line's slots and states, for their file and their tests.
#pragma once

namespace drop_carrier {

enum CarrierState { CarrierDescend = 0, CarrierClimb = 1 };

// DropCarrier: the blackboard entry it shares with its line, its clock, its state, its vertical
// speed and whether its line has been hung.
enum CarrierVar {
    CarrierFlag = 0,
    CarrierClock = 1,
    CarrierStateSlot = 2,
    CarrierSpeedY = 3,
    CarrierLineHung = 4
};

// DropCarrierLine: the carrier's blackboard entry, its clock and how much it grows a frame.
enum LineVar { LineFlag = 0, LineClock = 1, LineGrowth = 3 };

} // namespace drop_carrier
