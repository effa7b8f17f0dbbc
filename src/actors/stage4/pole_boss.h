// The last room of the fourth stage: the approach with its carrier birds and field of poles, the
// arena, and the pole-hurling boss. The blackboard entries through which its kinds talk and the
// names of their vars slots, shared by the kinds and their tests.
#pragma once

#include "core/arith.h"

namespace pole_boss {

// --- The blackboard ------------------------------------------------------------------------------
// 0 the approach, 1 the entrance under way, 2 the fight.
constexpr int kFlagArena = 0;
constexpr double kArenaApproach = 0;
constexpr double kArenaEntrance = 1;
constexpr double kArenaFight = 2;
// The approach's two carry slots: busy flag, then the hanging point's x and y.
constexpr int kFlagSlotA = 10;
constexpr int kFlagSlotB = 13;
// The fight (the entrance clears 7 to 20 before it begins).
constexpr int kFlagBodyState = 7;
constexpr int kFlagFacing = 8;
constexpr int kFlagTorsoX = 9;
constexpr int kFlagTorsoY = 10;
constexpr int kFlagTorsoPose = 11;
constexpr int kFlagShoulderX = 12; // -100: hidden
constexpr int kFlagShoulderY = 13;
constexpr int kFlagElbowX = 14;
constexpr int kFlagElbowY = 15;
constexpr int kFlagHandX = 16; // the held pole's centre
constexpr int kFlagHandY = 17;
constexpr int kFlagUpperArm = 18;
constexpr int kFlagForearm = 19;
constexpr int kFlagPoleAngle = 20;
// The four spare poles: 0 free, 1 held, 2 hurled.
constexpr int kFirstSparePole = 21;
constexpr int kLastSparePole = 24;
constexpr double kPoleHeld = 1;
constexpr double kPoleHurled = 2;
constexpr double kHiddenJoint = -100;

constexpr int kBossHitPoints = 96;
constexpr int kFloorY = 209;
// The pole angle of the boss's 48-wide turning pose.
constexpr double kTurnPoleAngle = kPi / 18;

// --- PoleHurlerBossDirector ---------------------------------------------------------------------
enum DirectorVar { ArenaState = 0, ArenaClock = 1, ArenaSideDraw = 4, ArenaSetUp = 5 };
constexpr int ArenaApproaching = 0;
constexpr int ArenaLocked = 1;
constexpr int ArenaAfter = 2;

// --- CarrierBird --------------------------------------------------------------------------------
enum BirdVar {
    BirdState = 0,
    BirdClock = 1,
    BirdSpeedX = 2,
    BirdSpeedY = 3,
    BirdFromBehind = 4,
    BirdSlot = 5
};
constexpr int BirdFlying = 0;
constexpr int BirdDying = 5;

// --- PoleHurlerBossEntrance ---------------------------------------------------------------------
enum EntranceVar { EntranceClock = 1, EntranceSpeedX = 2, EntranceSpeedY = 3 };

// --- ArenaPole ----------------------------------------------------------------------------------
enum PoleVar {
    PoleNumber = 0, // 0, or its spare pole entry 21..24
    PoleCell = 1,
    PoleDepthX = 2, // a background pole's world x; later the flight's x speed
    PoleSpeedX = 2,
    PoleSpeedY = 3,
    PoleTilt = 4,
    PoleStanding = 5,
    PoleOffsetX = 6,
    PoleOffsetY = 7,
    PoleAim = 8,
    PoleScale = 10,
    PoleAngle = 11,
};

// --- ArenaPoleHead ------------------------------------------------------------------------------
enum HeadVar {
    HeadPole = 0, // its pole's entry; -1 once flung
    HeadClock = 1,
    HeadSpeedX = 2,
    HeadSpeedY = 3,
    HeadOffsetX = 4,
    HeadOffsetY = 5,
    HeadLastFacing = 6,
    HeadDepthX = 7,
    HeadDeathClock = 8,
    HeadScale = 10,
    HeadAngle = 11,
};

// --- PoleHurlerBoss (the body) ------------------------------------------------------------------
enum BodyVar {
    BodyState = 0,
    BodyClock = 1,
    BodySpeedX = 2,
    BodySpeedY = 3,
    BodyAfterLanding = 4,
    BodyMarker = 5, // a walk's length or the hop's marker (3, 20, 34, 40, 45)
    BodyThreshold = 6,
    BodyLastHp = 8,
    BodySequence = 10, // 0 none, 1 threshold crossed, 2 hurling, 2.5 hurling after a turn, 3 sweeping
    BodySparePole = 11,
};
constexpr int BodyWaiting = 0;
constexpr int BodyAirborne = 1;
constexpr int BodyTurning = 2;
constexpr int BodyWalking = 3;
constexpr int BodyDeciding = 4;
constexpr int BodyShortHop = 5;
constexpr int BodyLongLeap = 6;
constexpr int BodyStomp = 7;
constexpr int BodyWindUp = 8;
constexpr int BodyHurl = 9;
constexpr int BodyToPole = 10;
constexpr int BodyReach = 11;
constexpr int BodyTearOut = 12;
constexpr int BodySweep = 13;
constexpr int BodyDefeated = 14;
constexpr int BodyCollapse = 15;
constexpr int BodyLyingHolding = 16;
constexpr int BodyLying = 17;
constexpr int BodyGone = 18;
constexpr double kSeqNone = 0;
constexpr double kSeqCrossed = 1;
constexpr double kSeqHurling = 2;
constexpr double kSeqHurlAfterTurn = 2.5;
constexpr double kSeqSweeping = 3;

// --- PoleHurlerBossTorso ------------------------------------------------------------------------
enum TorsoVar { TorsoClock = 1 };

// --- PoleHurlerBossArm --------------------------------------------------------------------------
enum ArmVar {
    ArmCell = 1,
    ArmFirstX = 2,
    ArmFirstY = 3,
    ArmSecondX = 4,
    ArmSecondY = 5,
    ArmScale = 10,
    ArmAngle = 11
};

} // namespace pole_boss
