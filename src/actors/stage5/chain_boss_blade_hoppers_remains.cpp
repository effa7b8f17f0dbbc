// What the chain boss sends out and leaves behind in the clock tower: the spinning blade it throws
// along the floor, which rebounds once from the far wall and comes back to it; the small hoppers
// that hatch beside it, drop to the floor and hop toward the player; and the remains it breaks
// into when struck down, whose last piece, the head, leaves the boss-clear orb.
#include "actors/stage5/chain_boss_blade_hoppers_remains.h"
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kFloorLine = 208;
constexpr int16_t kHeadRow = 268;

void burstAtCentre(ActorRecord* a) {
    spawnBurst(whole(a->x + a->width / 2.0 - 8), whole(a->y + a->height / 2.0 - 8));
}

// --- Hopper states ---

void hatching(ActorRecord* a) {
    if (!isDead(a)) a->layer = LayerEffect;
    // Five steps of 16 lead from 384 to 464. The first comes at clock 0, so hatching ends at clock
    // 12.
    if (whole(a->vars[HopperClock]) % 3 == 0) a->srcX = wrap16(a->srcX + 16);
    if (a->srcX == 464) {
        a->vars[HopperState] = HopperFalling;
        setCell(a, 368, 415);
    }
}

void falling(ActorRecord* a) {
    if (!isDead(a)) a->layer = LayerHazard;
    double& vy = a->vars[HopperSpeedY];
    if (whole(a->vars[HopperClock]) % 4 == 1 && vy < 8) vy += 1;
    // Looks one move ahead, since the speed set here is applied at the start of the next update,
    // and puts the hopper exactly on the floor.
    if (a->y + a->height + vy >= kFloorLine) {
        vy = 0;
        a->y = wrap16(kFloorLine - a->height);
        a->vars[HopperState] = HopperHopping;
        // Chosen once, on landing. The hopper keeps this direction even if the player jumps over
        // it, until it leaves the screen.
        a->facing = a->x + 8 < player()->x + 16 ? FacingLeft : FacingRight;
    }
}

void hopping(ActorRecord* a) {
    double& vy = a->vars[HopperSpeedY];
    a->vars[HopperSpeedX] = a->facing == FacingRight ? -1 : 1;
    // Relies on landings being exact: with the bottom at 206 and a speed of 3, the speed is cut to
    // 2, the bottom reaches 208, and the next frame starts a new hop.
    if (a->y + a->height >= kFloorLine) {
        vy = -a->vars[HopperJump];
    } else {
        if (whole(a->vars[HopperClock]) % 4 == 1) vy += 1;
        // The next move ends on the floor rather than past it.
        if (a->y + a->height + whole(vy) > kFloorLine) vy = kFloorLine - (a->y + a->height);
    }
    if (whole(a->vars[HopperClock]) % 4 == 0) a->srcX = wrap16(a->srcX + 16 == 464 ? 368 : a->srcX + 16);
}

// --- Remains states ---

void waiting(ActorRecord* a) {
    // The clock counts down here, so a delay of 20 starts the fall on the 21st update. A piece
    // started at -1 never gets there; it is the one in column 368, removed when the boss begins to
    // collapse.
    double& t = a->vars[RemainsClock];
    if (t == 0) a->scratch = RemainsFalling;
    t -= 1;
    if (a->srcX == 368 && readFlag(kFlagBossCellY) == kPoseCollapseRow) a->layer = LayerDead;
}

void fallingPiece(ActorRecord* a) {
    // Pieces sink 3 pixels into the floor line. The head, known by its row, comes to rest there,
    // while the others burst.
    if (a->y + a->height - 3 >= kFloorLine) {
        a->y = wrap16(kFloorLine - a->height + 3);
        if (a->srcY == kHeadRow) {
            a->scratch = RemainsResting;
            a->vars[RemainsFall] = 0;
            a->vars[RemainsClock] = 0;
        } else if (!isDead(a)) {
            burstAtCentre(a);
            a->layer = LayerDead;
        }
    }
    // The state is tested again because the head may have come to rest just above, and a further
    // fall step would give it speed again.
    if (a->scratch == RemainsFalling) fallStep(a->vars[RemainsFall], whole(a->vars[RemainsClock]), 4, 0, 6);
    a->vars[RemainsClock] += 1;
}

void resting(ActorRecord* a) {
    const int t = whole(a->vars[RemainsClock]);
    // Flickers in pairs of frames, then bursts at 90 and stays on the trigger layer for 60 frames
    // before the orb appears.
    if (t >= 31 && t <= 89 && !isDead(a)) a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    if (t == 90 && !isDead(a)) {
        burstAtCentre(a);
        a->layer = LayerTrigger;
    }
    if (t == 150 && !isDead(a)) {
        a->layer = LayerDead;
        spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 64, 0, 0, 0, 1);
    }
    a->vars[RemainsClock] += 1;
}

} // namespace

// --- ChainBossBlade ------------------------------------------------------------------------------

void initChainBossBlade(ActorRecord* a) {
    // The hitbox reaches equally far to both sides of x and y, so the blade's position is its
    // centre, not its top left corner as with the boss.
    setBody(a, {.layer = LayerHazard,
                .picture = stageRecord.stagePicture,
                .cellX = 368,
                .cellY = 0,
                .hit = {-42, -10, 84, 20},
                .hitPoints = 1,
                .damage = 4});
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    // Keeps the direction of the throw for the blade's whole life, even after the rebound; the
    // catch test depends on that.
    a->facing = toI16(a->vars[BladeFacing]);
    a->vars[BladeSpeedX] = a->facing == FacingRight ? -8 : 8;
}

void updateChainBossBlade(ActorRecord* a) {
    // A caught blade must not write its y again, or it would wipe out the caught mark the boss is
    // waiting for.
    if (isDead(a)) return;
    double& vx = a->vars[BladeSpeedX];
    a->x = wrap16(a->x + whole(vx));
    a->y = wrap16(a->y + whole(a->vars[BladeSpeedY]));
    // The flag allows a single rebound, at x 24 or 296, and the blade returns a little slower: 8
    // becomes -7.
    if (a->vars[BladeRebounded] == 0 && ((vx < 0 && a->x - 32 <= -8) || (vx > 0 && a->x + 32 >= 328))) {
        vx = 7 * (-vx) / 8;
        a->vars[BladeRebounded] = 1;
    }
    if (a->y >= 232) {
        a->y = 232;
        vx = a->vars[BladeSpeedY] = 0;
    }
    // Four cells, shown upright and then turned by half a circle, make eight steps of two frames.
    // At clock 10 the value is 160, so the cell at 32 is drawn turned.
    const int cell = 32 * ((whole(a->vars[BladeClock]) / 2) % 8);
    a->srcY = toI16(cell >= 128 ? cell - 128 : cell);
    a->vars[VarAngle] = cell >= 128 ? kPi : 0;
    writeFlag(kFlagBladeX, a->x);
    writeFlag(kFlagBladeY, a->y);
    const double bossX = readFlag(kFlagBossX);
    // The blade starts on the far side of this point, so it is not caught as it leaves: thrown to
    // the right it begins at the boss's old x + 48, while the shifted boss puts the point at x +
    // 13.
    if ((a->facing == FacingLeft && a->x <= bossX + 32) || (a->facing == FacingRight && a->x >= bossX + 32)) {
        // Must follow the ordinary write of y above, which it replaces with the mark.
        writeFlag(kFlagBladeY, kBladeCaught);
        a->layer = LayerDead;
    }
    if (whole(a->vars[BladeClock]) % 15 == 0) playSe(assets.seThrow);
    // The boss's thrown pose drops no weapon of its own, so a blade in flight turns into the
    // falling weapon where it is. One caught in this frame is already dead and leaves none.
    if (readFlag(kFlagBossCellY) == kPoseStruckRow && !isDead(a)) {
        a->layer = LayerDead;
        spawnActor(KindChainBossWeapon, a->x, a->y, 104, 72, 1, 0, 0, 0, a->facing,
                   a->facing == FacingRight ? 315 : 45);
    }
    a->vars[BladeClock] += 1;
}

// --- ChainBossHopper -----------------------------------------------------------------------------

void initChainBossHopper(ActorRecord* a) {
    setBody(a, {.layer = LayerHazard,
                .picture = stageRecord.stagePicture,
                .cellX = 384,
                .cellY = 398,
                .hit = {3, 2, 10, 13},
                .hitPoints = 1,
                .damage = 4});
    a->facing = toI16(a->vars[HopperFacing]);
    // Either 3 or 6, drawn once, so a hopper makes low or high hops for its whole life.
    a->vars[HopperJump] = dxGetRand(1) * 3 + 3;
}

void updateChainBossHopper(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[HopperSpeedX]), toI16(a->vars[HopperSpeedY]));
    // Returning here keeps the state handlers from putting the dead hopper back on a live layer.
    if (readFlag(kFlagBossCellY) == kPoseStruckRow) {
        if (!isDead(a)) {
            a->layer = LayerDead;
            spawnBurst(a->x, a->y - 2);
        }
        return;
    }
    switch (whole(a->vars[HopperState])) {
    case HopperHatching:
        hatching(a);
        break;
    case HopperFalling:
        falling(a);
        break;
    case HopperHopping:
        hopping(a);
        break;
    default:
        break;
    }
    // Waits until the whole body is past the screen's edge.
    if (a->x > kScreenW || a->x + a->width < 0) a->layer = LayerDead;
    a->vars[HopperClock] += 1;
}

// --- ChainBossRemains ----------------------------------------------------------------------------

void initChainBossRemains(ActorRecord* a) {
    // One kind serves all the pieces: the layer, side and cell come from the values the boss
    // passes when spawning them.
    a->layer = toU8(a->vars[RemainsLayer]);
    a->picture = stageRecord.stagePicture;
    a->facing = toI16(a->vars[RemainsSide]);
    setCell(a, toI16(a->vars[RemainsCellX]), toI16(a->vars[RemainsCellY]));
}

void updateChainBossRemains(ActorRecord* a) {
    // Sideways speed is 0, so pieces drop straight down from where the boss placed them.
    moveActorScrolled(a, 0, toI16(a->vars[RemainsFall]));
    switch (a->scratch) {
    case RemainsWaiting:
        waiting(a);
        break;
    case RemainsFalling:
        fallingPiece(a);
        break;
    case RemainsResting:
        resting(a);
        break;
    default:
        break;
    }
}
