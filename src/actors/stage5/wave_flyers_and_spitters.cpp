// The common flyers of the fifth stage. The wave flyer crosses the screen in a wave and falls to
// one hit. The hovering fire spitter glides to a point beside the player, brakes, backs off a
// little and fires a three-way spread, again and again; a hit knocks it back. Two invisible
// spawners keep them coming; a spitter counts itself on its side's blackboard entry while it lives.
#include <cmath>
#include <cstdlib>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/wave_flyers_and_spitters.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kFlyerScore = 30;
constexpr int kSpitterScore = 140;
constexpr int kLeftCount = 0;
constexpr int kRightCount = 1;

// The flyer's vertical step for the next frame: a half speed alternates between its two whole
// neighbours, the larger on even frames.
double flyerStep(double speed, int clock) {
    const double whole_ = std::trunc(speed);
    if (speed == whole_) return speed;
    const double away = speed > 0 ? whole_ + 1 : whole_ - 1;
    return clock % 2 == 0 ? away : whole_;
}

// Moves a speed one step toward 0.
void towardZero(double& v) {
    if (v > 0)
        v -= 1;
    else if (v < 0)
        v += 1;
}

// --- Spitter states ---

// After a volley or a knock-back, on waking and when it has braked too far out to fire, the spitter aims
// afresh: its clock is set one short of 0, so the pass's count brings the aiming state's first frame to 0,
// the frame it takes a new aim on. (Left running it would start aiming at some other count and glide on the
// old steps times that count, two of which by then may hold the firing offsets: it would fly off at tens of
// pixels a frame, or stop, and never fire again.)
void startAiming(ActorRecord* a) {
    a->vars[SpitterState] = SpitterAiming;
    a->vars[SpitterClock] = -1;
}

void aim(ActorRecord* a) {
    ActorRecord& p = thePlayer();
    const int px = p.x + 16;
    if (whole(a->vars[SpitterClock]) % 30 == 0) {
        const int tx = a->facing == FacingRight ? px - 96 : px + 96;
        setAimSteps(wrap16(a->x + 20), wrap16(a->y + 28), toI16(tx), p.y, 1.5, &a->vars[SpitterStepX0]);
        a->vars[SpitterClock] = a->vars[SpitterClock] == 0 ? 20 : 0;
        a->vars[SpitterStepY0] = a->vars[VarTouch];
        a->vars[VarTouch] = 0;
    }
    a->vars[SpitterState] = SpitterGliding;
}

// The stretch of the screen its centre brakes to a volley in.
bool inFiringBand(const ActorRecord* a) {
    const int cx = a->x + 20;
    return cx >= 60 && cx <= 260;
}

bool facesTheHunter(const ActorRecord* a) {
    const bool hunterRight = thePlayer().x + 16 > a->x + 20;
    return hunterRight == (a->facing == FacingRight);
}

// Drifts toward the middle of the screen at a pixel and a half a frame, level.
void driftIn(ActorRecord* a) {
    a->vars[SpitterSpeedX] = a->x + 20 < kScreenW / 2 ? 1.5 : -1.5;
    a->vars[SpitterSpeedY] = 0;
}

// Past its aim point, too slow to move on and outside the band it fires in, a spitter would hang
// there for good: the hunter has gone past it, or stands where the aim point lies off the screen.
// It turns to face the hunter and aims anew; facing the hunter already, it drifts in toward the
// band, to brake and fire there.
bool stranded(ActorRecord* a, bool shortOfAim) {
    const double vx = a->vars[SpitterSpeedX], vy = a->vars[SpitterSpeedY];
    return !shortOfAim && vx * vx + vy * vy < 1 && !inFiringBand(a);
}

void comeBack(ActorRecord* a) {
    if (!facesTheHunter(a)) {
        a->facing = a->facing == FacingRight ? FacingLeft : FacingRight;
        startAiming(a);
        return;
    }
    driftIn(a);
}

void glide(ActorRecord* a) {
    double& vx = a->vars[SpitterSpeedX];
    double& vy = a->vars[SpitterSpeedY];
    const int px = thePlayer().x + 16;
    const bool shortOfAim = a->facing == FacingRight ? a->x + 20 < px - 96 : a->x + 20 > px + 96;
    if (stranded(a, shortOfAim)) {
        comeBack(a);
        return;
    }
    if (vx * vx + vy * vy < 16 && shortOfAim) {
        const double t = a->vars[SpitterClock];
        const int k = whole(t) % 3;
        const double xs[3] = {a->vars[SpitterStepX0], a->vars[SpitterStepX1], a->vars[SpitterStepX2]};
        const double ys[3] = {a->vars[SpitterStepY0], a->vars[SpitterStepY1], a->vars[SpitterStepY2]};
        vx = t * xs[k] / 16;
        vy = t * ys[k] / 16;
        return;
    }
    const bool onScreen = a->x < 240 && a->x + a->width > 0;
    if (onScreen || std::fabs(vy) > std::fabs(vx)) a->vars[SpitterState] = SpitterBraking;
}

// The drift it backs off with before it fires: away from the player sideways and toward its level.
void startFiring(ActorRecord* a) {
    ActorRecord& p = thePlayer();
    const int cx = a->x + 20, cy = a->y + 28;
    a->vars[SpitterState] = SpitterFiring;
    a->vars[SpitterClock] = 0;
    a->vars[SpitterOffsetX] = a->x - 20 - p.x + 16;
    a->vars[SpitterOffsetY] = a->y - 28 - p.y + 24;
    const bool wide = std::fabs(a->vars[SpitterOffsetX]) > std::fabs(a->vars[SpitterOffsetY]);
    double side = wide ? 2 : 1;
    const double down = wide ? 1 : 2;
    if (cx < p.x + 16) side = -side;
    const bool cornered = (a->facing == FacingLeft && cx > 240) || (a->facing == FacingRight && cx < 48);
    if (p.facing == a->facing && cornered) side = -side;
    a->vars[SpitterSpeedX] = side;
    a->vars[SpitterSpeedY] = cy < p.y + 24 ? down : -down;
}

void brake(ActorRecord* a) {
    double& vx = a->vars[SpitterSpeedX];
    double& vy = a->vars[SpitterSpeedY];
    if (vx * vx + vy * vy >= 1) {
        vx = vx * 19 / 20;
        vy = vy * 19 / 20;
        return;
    }
    // Braked short of the band it fires in, it aims anew; facing the hunter within 80 pixels of the
    // band it drifts into it and brakes again. (An aim point a few pixels inside the band would
    // leave its glide too slow sideways to move it at all: it would rise and fall past the hunter's
    // level for good.)
    const int cx = a->x + 20;
    if (inFiringBand(a))
        startFiring(a);
    else if (facesTheHunter(a) && cx >= -20 && cx <= 340)
        driftIn(a);
    else
        startAiming(a);
}

void fire(ActorRecord* a) {
    a->srcY = 232;
    const int t = whole(a->vars[SpitterClock]);
    if (t == 25) a->vars[SpitterSpeedX] = a->vars[SpitterSpeedY] = 0;
    if (t != 40) return;
    if (!isDead(a)) {
        const bool left = a->facing == FacingLeft;
        const int16_t x = wrap16(left ? a->x : a->x + 28), y = wrap16(a->y + 16);
        const int dx = left ? -20 : 20;
        const int dys[3] = {-20, 0, 20};
        const int cells[3] = {192, 168, 216};
        for (int i = 0; i < 3; ++i)
            spawnActor(KindAimedShot, x, y, 12, 10, dx, dys[i], 0, 0, 0, cells[i]);
    }
    startAiming(a);
}

void recoil(ActorRecord* a) {
    const int t = whole(a->vars[SpitterClock]);
    if (t == 0) {
        a->srcY = 176;
        a->vars[SpitterSpeedY] = 0;
        a->vars[SpitterSpeedX] = a->facing == FacingRight ? -5 : 5;
    }
    if (t % 6 != 2) return;
    towardZero(a->vars[SpitterSpeedX]);
    if (a->vars[SpitterSpeedX] == 0) {
        startAiming(a);
        a->vars[SpitterSpeedY] = 0;
    }
}

void dying(ActorRecord* a) {
    if (isDead(a)) return;
    const int t = whole(a->vars[SpitterClock]);
    if (t == 0) {
        playSe(assets.seDestroy);
        a->vars[SpitterSpeedY] = 0;
        setCell(a, 48, 232);
        status.score += kSpitterScore;
        a->vars[SpitterSpeedX] = a->facing == FacingRight ? -4 : 4;
    }
    a->layer = t % 4 < 2 ? LayerTrigger : LayerScenery;
    if (t % 4 == 2) towardZero(a->vars[SpitterSpeedX]);
    if (a->vars[SpitterSpeedX] != 0) return;
    if (t % 3 == 2) {
        const int bx = dxGetRand(a->width) - 8 + a->x;
        const int by = dxGetRand(a->height) - 8 + a->y;
        spawnBurst(bx, by);
    } else if (t > 30) {
        a->layer = LayerDead;
    }
}

// Hidden until it is right of the screen. One taken with the rest when a life is lost stays gone.
void waiting(ActorRecord* a) {
    if (isDead(a)) return;
    a->layer = LayerTrigger;
    a->vars[SpitterSpeedX] = a->vars[SpitterSpeedY] = 0;
    if (a->x > kScreenW) {
        a->facing = FacingLeft;
        a->layer = LayerEnemy;
        startAiming(a); // its clock ran on while it waited: it too aims on waking
    }
}

} // namespace

// --- WaveFlyer -----------------------------------------------------------------------------------

void initWaveFlyer(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 228,
                .cellY = 78,
                .hit = {3, 4, 13, 15},
                .hitPoints = 1,
                .damage = 3});
    const bool fromLeft = a->x < 160;
    a->vars[FlyerSpeedX] = fromLeft ? 2 : -2;
    a->facing = fromLeft ? FacingRight : FacingLeft;
    a->vars[FlyerCentreY] = stageRecord.cameraY + a->y + 4;
}

void updateWaveFlyer(ActorRecord* a) {
    const int t = whole(a->vars[FlyerClock]);
    const int dx = whole(a->vars[FlyerSpeedX]);
    moveActorScrolled(a, toI16(t % 2 == 0 ? dx : dx / 2), toI16(a->vars[FlyerStepY]));
    const int worldY = stageRecord.cameraY + a->y;
    double& vy = a->vars[FlyerSpeedY];
    if (t % 6 == 0) {
        if (whole(a->vars[FlyerPhase]) == FlyerRising) {
            if (vy > -2) vy -= 0.5;
            if (worldY < a->vars[FlyerCentreY] - 24) a->vars[FlyerPhase] = FlyerSinking;
        } else {
            if (vy < 2) vy += 0.5;
            if (worldY > a->vars[FlyerCentreY] + 24) a->vars[FlyerPhase] = FlyerRising;
        }
    }
    a->srcY = toI16(78 + 21 * loopCell(t, 12, 2));
    if (a->hitPoints <= 0 && !isDead(a)) defeat(a, kFlyerScore, a->x + 2, a->y - 5);
    a->vars[FlyerStepY] = flyerStep(vy, t);
    if (a->x > kScreenW || a->x + a->width < 0) a->layer = LayerDead;
    a->vars[FlyerClock] += 1;
}

// --- HoverFireSpitter ----------------------------------------------------------------------------

void initHoverFireSpitter(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 48,
                .cellY = 176,
                .hit = {0, 12, 16, 36},
                .hitPoints = 10,
                .damage = 3});
    a->facing = thePlayer().x + 16 > a->x + 20 ? FacingRight : FacingLeft;
    const double side = a->vars[SpitterSide];
    writeFlag(side, readFlag(side) + 1);
}

void updateHoverFireSpitter(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[SpitterSpeedX]), toI16(a->vars[SpitterSpeedY]));
    const int state = whole(a->vars[SpitterState]);
    if (a->hitPoints <= 0 && !isDead(a) && state != SpitterDying) {
        a->vars[SpitterState] = SpitterDying;
        a->vars[SpitterClock] = 0;
        const double side = a->vars[SpitterSide];
        writeFlag(side, readFlag(side) - 1);
    } else if (a->hitPoints < a->scratch && !isDead(a) && state != SpitterDying) {
        a->vars[SpitterState] = SpitterRecoil;
        a->vars[SpitterClock] = 0;
    }
    switch (whole(a->vars[SpitterState])) {
    case SpitterWaiting:
        waiting(a);
        break;
    case SpitterAiming:
        aim(a);
        break;
    case SpitterGliding:
        glide(a);
        break;
    case SpitterBraking:
        brake(a);
        break;
    case SpitterFiring:
        fire(a);
        break;
    case SpitterRecoil:
        recoil(a);
        break;
    case SpitterDying:
        dying(a);
        break;
    default:
        break;
    }
    if (whole(a->vars[SpitterState]) < SpitterDying) {
        const int x = 48 + 40 * loopCell(whole(a->vars[SpitterClock]), 4, 4);
        a->srcX = toI16(x == 168 ? 88 : x);
    }
    a->hitX = a->facing == FacingRight ? 16 : 8;
    a->scratch = a->hitPoints;
    a->vars[SpitterClock] += 1;
}

// --- WaveFlyerSpawner ----------------------------------------------------------------------------

void initWaveFlyerSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->vars[SpawnerExtra] = settings.difficulty == DifficultyNormal ? 120 : 0;
}

void updateWaveFlyerSpawner(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int extra = whole(a->vars[SpawnerExtra]);
    if (!isDead(a) && whole(a->vars[SpawnerClock]) % (extra + 120) == extra + 60)
        spawnActor(KindWaveFlyer, thePlayer().x + 16 <= 152 ? 320 : -19, 144, 19, 21);
    a->vars[SpawnerClock] += 1;
}

// --- HoverFireSpitterSpawner ---------------------------------------------------------------------

void initHoverFireSpitterSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateHoverFireSpitterSpawner(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int t = whole(a->vars[SpawnerClock]);
    if (!isDead(a) && stageRecord.cameraX > 200) {
        if (readFlag(kLeftCount) < 2 && (t % 240 == 0 || t % 180 == 70))
            spawnActor(KindHoverFireSpitter, -40, toI16(dxGetRand(80) + 48), 40, 56);
        if (settings.difficulty >= DifficultyHard && readFlag(kRightCount) < 1 && t % 405 == 180)
            spawnActor(KindHoverFireSpitter, 320, toI16(dxGetRand(80) + 48), 40, 56, 0, 0, 0, 0, kRightCount);
    }
    a->vars[SpawnerClock] += 1;
}
