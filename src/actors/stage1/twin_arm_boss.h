// The twin-arm boss's parts' slots and states, for their file and their tests.
#pragma once

namespace twin_arm_boss {

enum ControllerState { ControllerPan = 0, ControllerBuild = 1, ControllerWait = 2 };

enum ArmState {
    ArmDescend = 0,
    ArmSettle = 1,
    ArmSwing = 2,
    ArmWind = 3,
    ArmRise = 4,
    ArmSlam = 5,
    ArmFallApart = 7
};

enum ClawState { ClawIdle = 0, ClawSlam = 1 };

enum CoreState { CoreOpening = 0, CoreClosing = 1, CoreOpen = 2, CoreDestroyed = 3 };

// TwinArmBossController: its state and clock.
enum ControllerVar { ControllerStateSlot = 0, ControllerClock = 1 };

// TwinArmBossArm: its state, clock, vertical speed, the y it descends to, which arm it is (0 and 2
// the upper arms, 1 and 3 the forearms hanging from them; 0 and 1 on the left), the frames of a
// half swing; its scale and angle are drawn from VarScale and VarAngle.
enum ArmVar {
    ArmStateSlot = 0,
    ArmClock = 1,
    ArmSpeedY = 3,
    ArmRestY = 4,
    ArmNumber = 5,
    ArmSwingFrames = 6
};

// TwinArmBossClaw: its state, clock, vertical speed and the forearm it hangs from (1 or 3).
enum ClawVar { ClawStateSlot = 0, ClawClock = 1, ClawSpeedY = 3, ClawForearm = 5 };

// TwinArmBossCore: its state and its hit points last frame.
enum CoreVar { CoreStateSlot = 0, CoreLastHitPoints = 8 };

// TwinArmBossFloorSpike: rising (0) or sinking (1), the claw's clock when it was sent, its facing.
enum SpikeVar { SpikeSinking = 0, SpikeSentAt = 1, SpikeFacing = 2 };

} // namespace twin_arm_boss
