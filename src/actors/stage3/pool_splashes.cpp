// The pool boss's splashes: a drop it lets fall into the pool opens on the surface into a ripple
// that crawls after the player and now and then shoots up as a harmful geyser, or into a wide
// splash out of which a leaper rises. The leaper walks on the surface, turns to the player and
// spits shots that trail drops. Once the boss is beaten, ripples fade and leapers sink away.
#include "actors/stage3/pool_splashes.h"

#include "actors/kind_table.h"
#include "actors/shared/player.h"
#include "actors/stage3/pool_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace poolsplash;

namespace {

constexpr int kRippleCellX = 112;
constexpr int kGeyserCellX = 208;
constexpr int kGeyserCellY = 128;
// A ripple turns into a geyser only between these screen x (its x and its right end).
constexpr int kGeyserLeft = 20;
constexpr int kGeyserRight = 284;
// Sprays stop adding drops while this many actors live.
constexpr int kSprayTableLimit = 80;
// The drop cells of sprays and shot trails.
constexpr int kDropCellX = 112;

bool bossBeaten() {
    return readFlag(poolboss::kFlagProgress) > 0;
}

int clockOf(const ActorRecord* a, int slot) {
    return whole(a->vars[slot]);
}

// A ripple's crawl: toward the player.
double towardPlayer(const ActorRecord* a) {
    return a->x > player()->x + 8 ? -1 : 1;
}

void dropFalls(ActorRecord* a) {
    if (clockOf(a, SplashClock) % 3 == 1 && a->vars[SplashSpeedY] < 6) a->vars[SplashSpeedY] += 1;
    if (a->y + a->vars[SplashDrawH] < kSurfaceBottom) return;
    setCell(a, kRippleCellX, 0);
    a->width = 16;
    a->height = 3;
    a->vars[SplashDrawW] = 4;
    a->vars[SplashDrawH] = 4;
    a->x = wrap16(a->x - 1);
    a->y = kSurfaceY;
    a->vars[SplashState] = SplashOpening;
    a->vars[SplashSpeedX] = 0;
    a->vars[SplashSpeedY] = 0;
}

// The splash opens one step a frame to its full size: a ripple's 16x3, or a leaper's wide 40x2
// splash, which releases the leaper and goes 31 frames later.
void opening(ActorRecord* a) {
    const bool ripple = a->vars[SplashType] == kSplashTypeRipple;
    const double targetW = ripple ? a->width : 40;
    const double targetH = ripple ? a->height : 2;
    if (a->vars[SplashDrawH] > targetH) {
        a->vars[SplashDrawH] -= 1;
        a->y = wrap16(a->y + 1);
    }
    if (a->vars[SplashDrawW] < targetW) {
        a->vars[SplashDrawW] += 2;
        a->x = wrap16(a->x - 1);
    }
    if (a->vars[SplashDrawW] != targetW || a->vars[SplashDrawH] != targetH) return;
    if (ripple) {
        a->vars[SplashState] = SplashRipple;
        a->vars[SplashClock] = 0;
        a->vars[SplashSpeedX] = towardPlayer(a);
        return;
    }
    const int side = a->x + 4 > player()->x ? FacingLeft : FacingRight;
    if (a->vars[SplashReleased] == 0 && a->layer != LayerDead) {
        spawnActor(KindPoolBossLeaper, a->x, a->y, 40, 32, 0, 0, 0, 0, 0, side);
        a->vars[SplashReleased] = 1;
    } else {
        a->vars[SplashReleased] += 1;
    }
    if (a->vars[SplashReleased] == 32) a->layer = LayerDead;
}

// The ripple bobs a pixel every 6 frames; every 78 frames from its 39th it shoots up as a geyser
// where it stands well inside the pool, or else turns toward the player.
void ripple(ActorRecord* a) {
    const int t = clockOf(a, SplashClock);
    if (t % 6 != 3) {
        if (bossBeaten()) {
            a->vars[SplashState] = SplashFading;
            a->vars[SplashSpeedX] = 0;
        }
        return;
    }
    if (a->vars[SplashDrawH] == 3) {
        a->vars[SplashDrawH] = 4;
        a->y = wrap16(a->y - 1);
    } else {
        a->vars[SplashDrawH] = 3;
        a->y = wrap16(a->y + 1);
    }
    if (t % 39 != 0) return;
    if (a->x > kGeyserLeft && a->x + 16 < kGeyserRight) {
        a->vars[SplashState] = SplashGeyser;
        a->vars[SplashClock] = 0;
        a->vars[SplashGeyserSpeed] = 8;
    } else {
        a->vars[SplashSpeedX] = towardPlayer(a);
    }
}

// After 20 frames the geyser's top climbs 36 px and comes back within 17 frames, its foot on the
// surface, a hazard while it moves; at its 60th frame the ripple crawls on, or fades after its
// fifth geyser.
void geyser(ActorRecord* a) {
    a->vars[SplashSpeedX] = 0;
    if (a->vars[SplashClock] <= 20) return;
    if (a->vars[SplashGeyserSpeed] >= -8) {
        a->y = wrap16(a->y - whole(a->vars[SplashGeyserSpeed]));
        a->vars[SplashDrawH] += a->vars[SplashGeyserSpeed];
        a->vars[SplashGeyserSpeed] -= 1;
        setCell(a, kGeyserCellX, kGeyserCellY);
        a->height = 24;
        setHitbox(a, 3, a->hitY, 10, whole(a->vars[SplashDrawH] - 4));
        if (a->layer != LayerDead) a->layer = LayerHazard;
        return;
    }
    if (a->layer != LayerDead) a->layer = LayerEffect;
    setCell(a, kRippleCellX, 0);
    a->height = 3;
    if (a->vars[SplashClock] < 60) return;
    if (a->vars[SplashGeysers] < kMoreGeysers) {
        a->vars[SplashState] = SplashRipple;
        a->vars[SplashGeysers] += 1;
        a->vars[SplashSpeedX] = towardPlayer(a);
    } else {
        a->vars[SplashState] = SplashFading;
    }
}

// It shrinks every 6 frames, first in width down to twice its height, then in both.
void fading(ActorRecord* a) {
    if (clockOf(a, SplashClock) % 6 != 0) return;
    a->vars[SplashDrawW] -= 2;
    a->x = wrap16(a->x + 1);
    if (a->vars[SplashDrawW] + 2 > 2 * a->vars[SplashDrawH]) return;
    a->vars[SplashDrawH] -= 1;
    a->y = wrap16(a->y + 1);
    if (a->vars[SplashDrawW] <= 2) a->layer = LayerDead;
}

// The spray of a sinking leaper: two drops a frame for 32 frames, while the table has room.
void spray(ActorRecord* a) {
    if (actorCount < kSprayTableLimit && a->layer != LayerDead) {
        for (int upward = 0; upward <= 1; ++upward) {
            const int x = a->x + dxGetRand(26);
            const int cellY = 4 + 6 * dxGetRand(1);
            spawnActor(KindSplashDrop, wrap16(x), wrap16(a->y - 3), 6, 6, 5, kDropCellX, 0, upward, cellY,
                       220);
        }
    }
    if (a->vars[SplashClock] == 32) a->layer = LayerDead;
}

// --- The leaper --------------------------------------------------------------------------------

void faceThePlayer(ActorRecord* a) {
    a->facing = a->x + 4 > player()->x ? FacingLeft : FacingRight;
}

// Its first dying frame scores (unless the boss's defeat killed it), shows the dying cell and
// leaves a spray; then it blinks and sinks ever faster, its lower part cut away.
void dying(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int t = clockOf(a, LeaperDyingClock);
    if (t == 0) {
        if (!bossBeaten()) {
            playSe(assets.seDestroy);
            status.score += kLeaperScore;
        }
        setCell(a, 224, 384);
        if (a->width == 40 && a->height == 40) {
            a->width = 32;
            a->height = 48;
            a->y = wrap16(a->y - 8);
            if (a->facing == FacingLeft) a->x = wrap16(a->x + 8);
        }
        spawnActor(KindPoolBossSplash, a->x, wrap16(a->y + 46), 32, 2, SplashSpray, 0, 0, 0, a->facing);
    } else if (a->height <= 0) {
        a->layer = LayerDead;
    } else if (a->layer != LayerDead) {
        a->layer = t % 3 == 0 ? LayerTrigger : LayerScenery;
        if (t == 4) a->srcX = wrap16(a->srcX - 32);
        a->y = wrap16(a->y + t / 7);
        a->height = wrap16(a->height - t / 7);
    }
    a->vars[LeaperDyingClock] += 1;
}

void rising(ActorRecord* a) {
    a->vars[LeaperDrawH] += 1;
    a->y = wrap16(a->y - 1);
    a->layer = a->vars[LeaperDrawH] < 30 ? LayerScenery : LayerEnemy;
    if (a->vars[LeaperDrawH] != 32) return;
    a->height = 40;
    a->vars[LeaperDrawH] = 40;
    a->y = wrap16(a->y - 8);
    a->vars[LeaperState] = LeaperWalking;
    a->vars[LeaperClock] = 220;
    faceThePlayer(a);
    setCell(a, 80, 384);
    a->drawMode = DrawModeSprite;
}

// It walks 2 px in 3 frames, turns to the player every 90 frames and spits every 300.
void walking(ActorRecord* a) {
    const int t = clockOf(a, LeaperClock);
    a->vars[LeaperSpeedX] = t % 3 == 0 ? 0 : facingSign(a);
    if (t % 90 == 0) {
        faceThePlayer(a);
    } else if (t % 300 == 0) {
        a->vars[LeaperState] = LeaperSpitting;
        a->vars[LeaperSpeedX] = 0;
        a->vars[LeaperClock] = 0;
    }
    const int cell = 40 * loopCell(clockOf(a, LeaperClock), 14, 4);
    a->srcX = static_cast<int16_t>(cell == 120 ? 40 : cell);
}

// The spit: it draws back, rears up 8 px taller, and spits a shot sideways while it is on screen.
void spitting(ActorRecord* a) {
    const bool left = a->facing == FacingLeft;
    switch (clockOf(a, LeaperClock)) {
    case 2:
        a->srcX = 80;
        break;
    case 10:
        a->srcX = 40;
        break;
    case 18:
        a->srcX = 160, a->width = 32, a->height = 48, a->y = wrap16(a->y - 8);
        if (left) a->x = wrap16(a->x + 8);
        break;
    case 36:
        a->srcX = 120, a->width = 40, a->height = 40, a->y = wrap16(a->y + 8);
        if (left) a->x = wrap16(a->x - 8);
        if (a->x + a->width > -10 && a->x < 330) {
            a->vars[LeaperShotX] = left ? a->x - 4 : a->x + 20;
            playSe(assets.seSplash);
            spawnActor(KindPoolBossLeaperShot, toI16(a->vars[LeaperShotX]), wrap16(a->y + 29), 24, 11,
                       a->facing, 0, 4 - 8 * a->facing);
        }
        break;
    case 46:
        a->srcX = 80;
        a->vars[LeaperState] = LeaperWalking;
        a->vars[LeaperClock] = 0;
        break;
    default:
        break;
    }
}

} // namespace

// --- PoolBossSplash --------------------------------------------------------------------------------

void initPoolBossSplash(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->damage = 3;
    if (a->vars[SplashState] < SplashSpray) {
        a->drawMode = DrawModeStretched;
        setCell(a, 96, 24);
        a->vars[SplashDrawW] = a->width;
        a->vars[SplashDrawH] = a->height;
    } else {
        setCell(a, 192, 430);
        a->facing = toI16(a->vars[SplashFacing]);
    }
}

void updatePoolBossSplash(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, toI16(a->vars[SplashSpeedX]), toI16(a->vars[SplashSpeedY]));
    switch (whole(a->vars[SplashState])) {
    case SplashDrop:
        dropFalls(a);
        break;
    case SplashOpening:
        opening(a);
        break;
    case SplashRipple:
        ripple(a);
        break;
    case SplashGeyser:
        geyser(a);
        break;
    case SplashFading:
        fading(a);
        break;
    case SplashSpray:
        spray(a);
        break;
    default:
        break;
    }
    a->vars[SplashClock] += 1;
}

// --- PoolBossLeaper --------------------------------------------------------------------------------

void initPoolBossLeaper(ActorRecord* a) {
    a->facing = toI16(a->vars[LeaperFacing]);
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = static_cast<int16_t>(a->facing == FacingLeft ? 224 : 184),
                .cellY = 352,
                .hit = {0, 8, 16, 32},
                .hitPoints = kLeaperHitPoints,
                .damage = 3});
    a->drawMode = DrawModeStretched;
    a->vars[LeaperDrawW] = a->width;
    a->vars[LeaperDrawH] = 2;
}

void updatePoolBossLeaper(ActorRecord* a) {
    if (removedThisPass(a)) return;
    if (a->hitPoints <= 0 || bossBeaten()) {
        dying(a);
        return;
    }
    // Struck, it freezes: for the strike's whole swing, for most of another weapon's cooldown.
    if (a->hitFlag == 1 || a->hitTimer > 5 || a->layer == LayerDead) {
        moveActorScrolled(a, 0, 0);
        return;
    }
    moveActorScrolled(a, toI16(a->vars[LeaperSpeedX]), 0);
    switch (whole(a->vars[LeaperState])) {
    case LeaperRising:
        rising(a);
        break;
    case LeaperWalking:
        walking(a);
        break;
    case LeaperSpitting:
        spitting(a);
        break;
    default:
        break;
    }
    a->hitX = a->facing == FacingRight ? 16 : 8;
    a->vars[LeaperClock] += 1;
}

// --- PoolBossLeaperShot ----------------------------------------------------------------------------

void initPoolBossLeaperShot(ActorRecord* a) {
    setBody(a, {.layer = LayerHazard,
                .picture = stageRecord.stagePicture,
                .cellX = 104,
                .hit = {8, 3, 8, 8},
                .hitPoints = 1,
                .damage = 2});
    a->facing = toI16(a->vars[ShotFacing]);
}

// It flies sideways, flickering between two cells, and leaves a drop behind on every frame.
void updatePoolBossLeaperShot(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, toI16(a->vars[ShotSpeedX]), 0);
    if (a->x + a->width < -16 || a->x > 336) {
        a->layer = LayerDead;
        return;
    }
    a->srcY = static_cast<int16_t>(24 + 11 * loopCell(clockOf(a, ShotClock), 4, 2));
    const int cellY = 4 + 6 * dxGetRand(1);
    spawnActor(KindSplashDrop, wrap16(a->x + a->hitX + 1), wrap16(a->y + a->hitY + 1), 6, 6, 5, kDropCellX, 0,
               0, cellY, 218);
    a->vars[ShotClock] += 1;
}
