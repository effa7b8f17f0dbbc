// The fire spitter: a large rooted enemy that, once every 311 frames, turns its attention to the
// player's side, shakes in warning, opens its mouth on that side and spits two fireballs that fly
// straight and can be struck down. Beaten, it falls apart into four pieces.
#include "actors/stage2/fire_spitter.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"

using namespace fire_spitter;

namespace {

// The clock counts 0 to 310 and wraps, so the branch at 310 in spitting runs on the last frame of
// a cycle.
constexpr int kSpitterCycle = 311;
constexpr int kSpitterScore = 220;
constexpr int kFireballScore = 10;

// The cell row of the side it spits toward: its front row on its facing side, its back row on the
// other.
int16_t spitRow(const ActorRecord* a, int state) {
    const int f = a->facing;
    // With f = 0 the right side uses row 144 and the left row 192; with f = 1 the two swap.
    return static_cast<int16_t>(state == SpitterRight ? 144 + 48 * f : 144 + 48 * ((f + 1) % 2));
}

// The mouth height follows the same choice as spitRow: with f = 0 a right shot starts 10 px below
// the actor's top, a left one 26. lift adds this frame's vertical camera change.
void spit(ActorRecord* a, int state) {
    const int f = a->facing;
    const int lift = stageRecord.cameraY - stageRecord.prevCameraY;
    if (state == SpitterRight)
        spawnActor(KindSpitFireball, wrap16(a->x + 32), wrap16(a->y + 10 + 16 * f + lift), 11, 8, 0);
    else
        spawnActor(KindSpitFireball, wrap16(a->x + 5), wrap16(a->y + 10 + 16 * ((f + 1) % 2) + lift), 11, 8,
                   1);
}

// Entered with the clock at 201, the frame after the idle state picks a side. Each step tests an
// exact clock value, so the clock must advance by one a frame.
void spitting(ActorRecord* a, int state) {
    const int t = whole(a->vars[SpitterCycle]);
    const int16_t row = spitRow(a, state);
    if (t < 240) { // the warning shake
        setCell(a, t % 4 < 2 ? 48 : 0, t % 4 < 2 ? row : 144);
    } else if (t == 240) {
        // The row set here stays through the later steps, which change only srcX.
        setCell(a, 96, row);
    } else if (t == 246) {
        a->srcX = 144;
    } else if (t == 256 || t == 290) {
        spit(a, state);
    } else if (t == 304) {
        a->srcX = 96;
    } else if (t == 310) {
        a->vars[SpitterState] = SpitterIdle;
        setCell(a, 0, 144);
    }
}

void fallApart(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    rewardDefeat(kSpitterScore);
    // The floor line is handed over in world coordinates, while the pieces' own places are screen
    // ones.
    const int bottom = stageRecord.cameraY + a->y + a->height;
    struct Part {
        int dx, dy, w, h, side, cellX;
    };
    const int f = a->facing;
    const int w = a->width;
    const Part right[4] = {
        {18, 4, 8, 17, f, 280}, {18, 20, 16, 28, f, 288}, {24, 3, 16, 28, 0, 304}, {8, 19, 16, 28, 1, 304}};
    // The right-hand layout mirrored: each dx becomes w - dx - piece width, as 18 with width 8
    // gives w - 26. The literal 8 and 24 fit that rule only for a body 48 wide.
    const Part left[4] = {{w - 26, 4, 8, 17, f, 280},
                          {w - 34, 20, 16, 28, f, 288},
                          {8, 3, 16, 28, 1, 304},
                          {24, 19, 16, 28, 0, 304}};
    for (const Part& p : a->facing == FacingLeft ? left : right)
        spawnActor(KindBodyPartDebris, wrap16(a->x + p.dx), wrap16(a->y + p.dy), wrap16(p.w), wrap16(p.h),
                   bottom, p.side, 0, 0, p.cellX, 42);
    a->layer = LayerDead;
}

} // namespace

// --- FireSpitter -----------------------------------------------------------------------------

void initFireSpitter(ActorRecord* a) {
    // Adding the camera gives a world x, so the test matches one placement wherever the view
    // stands.
    if (stageRecord.stage == 4 && stageRecord.room == 5 && stageRecord.cameraX + a->x == 1296 &&
        settings.difficulty == DifficultyNormal) {
        a->layer = LayerDead;
        return;
    }
    setBody(a, {.layer = LayerEnemy,
                .picture = assets.commonPicture,
                .cellX = 0,
                .cellY = 144,
                .hit = {10, 8, 28, 36},
                .hitPoints = 22,
                .damage = 3});
    // Facing and state share slot 0, so the facing must be read out before the state overwrites
    // it.
    a->facing = toI16(a->vars[SpitterFacing]);
    // Starting at 170 brings the first choice of side 30 frames after the first update, and the
    // first shot at 256.
    a->vars[SpitterCycle] = 170;
    a->vars[SpitterState] = SpitterIdle;
}

void updateFireSpitter(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // Set ahead of the switch, so a beaten spitter falls apart instead of finishing its spit.
    if (a->hitPoints <= 0) a->vars[SpitterState] = SpitterDestroyed;
    const int state = whole(a->vars[SpitterState]);
    switch (state) {
    case SpitterIdle:
        // The side is picked once and held until 310, even if the player crosses over meanwhile.
        if (a->vars[SpitterCycle] == 200)
            a->vars[SpitterState] = player()->x - 8 > a->x ? SpitterRight : SpitterLeft;
        break;
    case SpitterRight:
    case SpitterLeft:
        spitting(a, state);
        break;
    case SpitterDestroyed:
        fallApart(a);
        break;
    default:
        break;
    }
    a->vars[SpitterCycle] = (whole(a->vars[SpitterCycle]) + 1) % kSpitterCycle;
}

// --- SpitFireball ----------------------------------------------------------------------------

void initSpitFireball(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 170,
                .cellY = 136,
                .hit = {0, -1, a->width, 9},
                .hitPoints = 1,
                .damage = 2});
    // The sound plays only for a fireball starting on or near the screen.
    if (a->x < 336 && a->x + a->width > -16 && a->y < 256 && a->y + a->height > -16) playSe(assets.seFire);
    a->facing = toI16(a->vars[FireballFacing]);
    a->vars[FireballSpeedX] = 2 * facingSign(a);
}

void updateSpitFireball(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[FireballSpeedX]), 0);
    // Leaving the view is tested first, so a fireball struck in that same frame gives no score.
    if (a->x < -16 || a->x > 328) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        defeatSilently(a, kFireballScore, a->x - 3, a->y - 8);
    }
    // Cells lie 11 px apart, the width spit gives the fireball: index 1 reads from 181.
    a->srcX = static_cast<int16_t>(170 + 11 * loopCell(whole(a->vars[FireballClock]), 6, 2));
    a->vars[FireballClock] += 1;
}
