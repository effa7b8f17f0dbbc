// The pool boss of stage 3's fourth room and what it shares with its gate bar, its side piece, its
// trigger, the splashes and leapers of its pool, and the room's turning wall panels: the
// blackboard entries through which they talk and the names of their private slots.
#pragma once

#include "actors/shared/actor_kit.h"

namespace poolboss {

// --- Blackboard entries ----------------------------------------------------------------------
// 1 once the gate bar has sunk: the fight has begun.
constexpr int kFlagFightBegun = 0;
// The boss's drawn width, turn stage and screen place, for its side piece.
constexpr int kFlagBossWidth = 1;
constexpr int kFlagBossTurnStage = 2;
constexpr int kFlagBossX = 3;
constexpr int kFlagBossY = 4;
// How far the fight has come (kProgress...).
constexpr int kFlagProgress = 5;
constexpr int kProgressFighting = 0;
constexpr int kProgressSinking = 1;      // beaten, no longer turning, sinking away
constexpr int kProgressGone = 2;         // the boss has vanished: the room's panels turn
constexpr int kProgressPanelsTurned = 4; // the way on is open

// --- PoolBoss --------------------------------------------------------------------------------
enum PoolBossVar {
    BossPhase = 0,
    BossClock = 1, // the fight clock, counting while the fight has begun
    BossSpeedX = 2,
    BossSpeedY = 3,
    BossTurnStage = 4, // 0 narrowing, 1 widening
    BossTurning = 5,   // 0 still; 1 or 2 turning (and in a leap its direction: 1 right, 2 left)
    BossSplashSent = 6,
    BossWaitClock = 7, // frames counted before the fight begins
    BossTurnsAfterDefeat = 8,
    BossDrawW = VarDrawW,
    BossDrawH = VarDrawH,
};
// The boss's phases.
constexpr int PhaseWaiting = 0;
constexpr int PhaseBobbing = 1;
constexpr int PhaseLeaping = 2;
constexpr int PhaseResting = 3;
constexpr int PhaseDropping = 4;
constexpr int PhaseCharging = 5;
constexpr int PhaseDefeated = 6;
constexpr int PhaseSinking = 7;
// The leap directions kept in BossTurning.
constexpr int kLeapRight = 1;
constexpr int kLeapLeft = 2;

constexpr int kBossHitPoints = 92;
constexpr int kBossScore = 1800;
constexpr int kBossSize = 80;
// The two faces of the boss in the stage picture (x 104): its first face and the other.
constexpr int kFaceFirstY = 224;
constexpr int kFaceOtherY = 304;
// Where the trigger creates the boss on the screen.
constexpr int kBossScreenX = 591;
constexpr int kBossScreenY = 80;

// --- PoolBossGateBar ---------------------------------------------------------------------------
enum GateBarVar { BarState = 0, BarClock = 1, BarStep = 4 };
constexpr int kBarWaiting = 0;
constexpr int kBarSinking = 1;
// The bar signals the fight on exactly this frame of its sinking.
constexpr int kBarSignalFrame = 120;

// --- PoolBossSidePiece ---------------------------------------------------------------------------
enum SidePieceVar { SideDrawW = VarDrawW, SideDrawH = VarDrawH };

// --- PoolBossTrigger -----------------------------------------------------------------------------
enum PoolBossTriggerVar { TriggerBossMade = 0 };
// The player's world hitbox left beyond which the trigger takes it on into room 5.
constexpr int kTriggerWorldX = 1648;
constexpr int kNextRoom = 5;
constexpr int kNextRoomCameraY = 240;

// --- MusicFadeTrigger ------------------------------------------------------------------------------
enum MusicFadeVar { MusicFadeClock = 1 };
constexpr int kMusicFadeAt = 30;
constexpr int kMusicStopAt = 150;
constexpr int kMusicFadeMs = 2000;

} // namespace poolboss
