// The window arm's slots and states: the pane breaker, the arm's head and links, for their file and their
// tests.
#pragma once

namespace window_arm {

enum ArmState { ArmGrowing = 0, ArmSwinging = 1, ArmDestroyed = 2 };

enum ArmVar : int {
    ArmStateSlot = 0,
    ArmEntryParam = 0, // the pane breaker's blackboard entry as created (p0), kept in ArmBaseEntry
    PaneSpeedX = 2,    // the pane breaker's speed
    PaneSpeedY = 3,
    ArmClock = 1,
    ArmBaseEntry = 4,
    ArmAngle = 11,
};

} // namespace window_arm
