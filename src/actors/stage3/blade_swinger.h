// The blade swinger, its emergence from the ground and the blades it swings: the names of their
// vars slots.
#pragma once

namespace swinger {

// BladeSwinger: state, clock (50 at creation), its room parameter s.
enum SwingerVar { SwingerState = 0, SwingerParam = 0, SwingerClock = 1, SwingerKind = 4 };
inline constexpr int SwingerWaiting = 0, SwingerSwinging = 1;

// SwingerEmergence: state (0 hidden, 1 rising), clock, its trigger g and the cell step.
enum EmergenceVar {
    EmergeState = 0,
    EmergeTriggerParam = 0,
    EmergeClock = 1,
    EmergeTrigger = 4,
    EmergeCellStep = 5
};
// The trigger that leaves an emergence out on NORMAL.
inline constexpr int kEmergeNormalAbsent = 103;

// SwungBladeSegment: speed and form (0 level right, 1 level left, 2 down-right, 3 down-left).
enum BladeSegmentVar { SegmentSpeedX = 2, SegmentSpeedY = 3, SegmentForm = 5 };
inline constexpr int FormLevelRight = 0, FormLevelLeft = 1, FormDownRight = 2, FormDownLeft = 3;

// The stance cells of row 296: level (player at its height or above) and low (player below).
inline constexpr int kLevelStanceX = 160;
inline constexpr int kLowStanceX = 0;
inline constexpr int kSwingerScore = 80;

} // namespace swinger
