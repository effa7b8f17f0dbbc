// The pool boss's splashes, leapers and their shots: the names of their private slots and states.
#pragma once

#include "actors/shared/actor_kit.h"

namespace poolsplash {

// --- PoolBossSplash ------------------------------------------------------------------------------
enum SplashVar {
    SplashState = 0,
    SplashClock = 1,
    SplashSpeedX = 2,
    SplashSpeedY = 3,
    SplashFacing = 4, // a spray's facing, from its creation
    SplashType = 5,   // 0 a ripple; 1 or 2 a leaper
    SplashGeyserSpeed = 6,
    SplashGeysers = 7,
    SplashReleased = 8, // frames since the leaper was released
    SplashDrawW = VarDrawW,
    SplashDrawH = VarDrawH,
};
// The splash's states.
constexpr int SplashDrop = 0;
constexpr int SplashOpening = 1;
constexpr int SplashRipple = 2;
constexpr int SplashGeyser = 3;
constexpr int SplashFading = 4;
constexpr int SplashSpray = 5;
constexpr int kSplashTypeRipple = 0;
// A ripple shoots up as a geyser at most this many times after the first.
constexpr int kMoreGeysers = 4;
// The pool's surface (screen y of a ripple).
constexpr int kSurfaceY = 220;
constexpr int kSurfaceBottom = 224;

// --- PoolBossLeaper -------------------------------------------------------------------------------
enum LeaperVar {
    LeaperState = 0,
    LeaperClock = 1,
    LeaperSpeedX = 2,
    LeaperFacing = 5, // from its creation: 1 left, 0 right
    LeaperShotX = 6,
    LeaperDyingClock = 8,
    LeaperDrawW = VarDrawW,
    LeaperDrawH = VarDrawH,
};
// The leaper's states.
constexpr int LeaperRising = 0;
constexpr int LeaperWalking = 1;
constexpr int LeaperSpitting = 2;
constexpr int kLeaperHitPoints = 10;
constexpr int kLeaperScore = 100;

// --- PoolBossLeaperShot ---------------------------------------------------------------------------
enum LeaperShotVar { ShotFacing = 0, ShotClock = 1, ShotSpeedX = 2 };

} // namespace poolsplash
