// The throne boss and its swarm: slots, states and the blackboard entries of the fight.
#pragma once

#include "actors/shared/actor_kit.h"

// ThroneBoss.
enum ThroneBossVar {
    BossState = 0,
    BossClock = 1,
    BossPoint = 6,
    BossTwoSwarms = 7,
    BossDecoyPoint = 8,
    BossGatherings = 11
};
enum ThroneBossStateValue {
    BossWaiting = 0,
    BossMaterializing = 1,
    BossRaisingHand = 2,
    BossCasting = 3,
    BossVanishing = 4,
    BossDying = 5,
    BossLastVanish = 6,
};

// RingSwarmMember.
enum SwarmVar {
    SwarmStartMode = 1,
    SwarmClock = 1,
    SwarmCentreX = 2,
    SwarmCentreY = 3,
    SwarmIndex = 4,
    SwarmRadius = 5,
    SwarmAngle = 6,
    SwarmCellBase = 10,
    SwarmModeEntry = 11
};
// ThroneBossHandSpark.
enum SparkVar { SparkLowering = 0, SparkClock = 1, SparkSignalled = 4, SparkFacing = 5, SparkStep = 6 };
// TargetPointFireball.
enum TargetFireballVar {
    FireballIgniting = 0,
    FireballClock = 1,
    FireballTargetX = 2,
    FireballTargetY = 3,
    FireballSpeed = 4,
    FireballTurn = 5,
    FireballVelX = 2,
    FireballVelY = 3,
    FireballExactX = 6,
    FireballExactY = 7
};
// BlackoutCircleTransition.
enum BlackoutVar { BlackoutState = 0, BlackoutClock = 1, BlackoutColour = 10, BlackoutFilled = 11 };
enum BlackoutStateValue { BlackoutGrowing = 0, BlackoutLoading = 1, BlackoutShrinking = 2 };

// The fight's blackboard.
inline constexpr int kFlagSwarmRadius = 21;    // the radius the swarms are to reach
inline constexpr double kSwarmArrived = -9999; // swarm 1 has reached it
inline constexpr int kFlagSwarm1X = 22, kFlagSwarm1Y = 23, kFlagSwarm1Mode = 24;
inline constexpr int kFlagHandSparkDone = 25;
inline constexpr int kFlagSwarm2X = 26, kFlagSwarm2Y = 27, kFlagSwarm2Mode = 28;
// In the final boss's room, set by the final boss once it is in place, and by the circle once it
// has opened again.
inline constexpr int kFlagFinalBossPlaced = 4;
inline constexpr int kFlagFightSignal = 29;

// Swarm modes.
enum SwarmMode {
    SwarmGathering = 0,
    SwarmGatheringHurts = 1,
    SwarmSpreading = 5,
    SwarmSpreadingStill = 7,
    SwarmHidden = 8
};

inline constexpr int kBossMaxHp = 96;
inline constexpr int kTwoSwarmHp = 36; // at or below this on HARD and EXPERT the decoy swarm joins
// The seven points the boss gathers at, in screen pixels.
inline constexpr int kBossPoints[7][2] = {{16, 56},   {40, 160},  {96, 112}, {160, 160},
                                          {224, 112}, {280, 160}, {304, 56}};

inline constexpr const char* kFinalRoomTilePicture = "data\\stage6\\map2d.png";

// The boss's poses and the cells of its swarm, spark and fireballs.
inline constexpr CellRect kBossGathering{352, 0, 32, 32};
inline constexpr CellRect kBossRisingLow{352, 32, 32, 48};
inline constexpr CellRect kBossRisingHigh{320, 24, 32, 64};
inline constexpr CellRect kBossStanding{0, 256, 32, 80};
inline constexpr CellRect kBossHandUp{32, 256, 32, 80};
inline constexpr CellRect kBossCasting{64, 256, 38, 80};
inline constexpr CellRect kBossCastingWide{102, 256, 62, 80};
inline constexpr CellRect kSwarmCell{192, 320, 26, 14};       // six side by side
inline constexpr CellRect kHandSpark{56, 115, 9, 13};         // three side by side
inline constexpr CellRect kCastFireball{96, 120, 16, 32};     // two side by side
inline constexpr CellRect kFireballIgniting{50, 136, 14, 16}; // three side by side
