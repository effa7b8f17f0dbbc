// The rope mid-boss's slots and states: the boss, its rope, parts, gun and trigger, for their file and their
// tests.
#pragma once

namespace rope_mid_boss {

enum BossState { BossHold = 0, BossMove = 1, BossDefeat = 2 };

enum Creation { CreationNone = 0, CreationParts = 1, CreationRope = 2 };

enum RopeBossVar : int {
    BossStateSlot = 0,
    BossClock = 1,
    BossSpeedY = 3,
    BossTargetY = 4,
    BossCreation = 5,
};

enum RopeVar : int {
    RopeBossYEntry = 0,
    RopeClimbLineEnd = 2,
};

enum PartVar : int {
    PartCellEntry = 0,
    PartFacing = 1, // as created (p1)
    PartBossYEntry = 3,
    PartLastCellX = 4,
    PartSinkClock = 5,
};

enum TriggerVar : int {
    TriggerActed = 0,
};

} // namespace rope_mid_boss
