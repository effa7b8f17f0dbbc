// The jointed giant's rocks: rocks that wait above the view (dripping pebbles), fall and burst on
// the floor line; the boulder it holds and hurls left, which bursts into shards at the view's
// edge; and the long spike that hangs in the arena from the start and falls onto the beaten
// giant's shoulder.
#include "actors/stage3/giant_rocks.h"

#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage3/jointed_giant.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace rocks;

namespace {

// The width given at creation is what tells a rock from a pebble; both run through the same
// states.
bool isRock(const ActorRecord* a) {
    return a->width > 16;
}

// One drop starts at each corner of the hit box, the far ones 6 px in, their own size, to stay
// inside it. For a rock at x 100 the left drops start at 103 and the right ones at 100 + 3 + 18 -
// 6 = 115. The floor line is kept as a screen height, so the camera is added for the drops.
void splinter(ActorRecord* a) {
    const int line = whole(stageRecord.cameraY + a->vars[RockfallLine]);
    const int left = a->x + a->hitX, top = a->y + a->hitY;
    const int right = a->x + a->hitX + a->hitW - 6, bottom = a->y + a->hitY + a->hitH - 6;
    const int up1 = -dxGetRand(2);
    spawnActor(KindSplashDrop, wrap16(left), wrap16(top), 6, 6, 5, 106, up1, 2, 48, line);
    const int up2 = -dxGetRand(2);
    spawnActor(KindSplashDrop, wrap16(right), wrap16(top), 6, 6, 5, 106, up2, 2, 55, line);
    const int down1 = dxGetRand(2);
    spawnActor(KindSplashDrop, wrap16(left), wrap16(bottom), 6, 6, 5, 113, down1, 2, 48, line);
    const int down2 = dxGetRand(2);
    spawnActor(KindSplashDrop, wrap16(right), wrap16(bottom), 6, 6, 5, 113, down2, 2, 55, line);
}

void rockfallWaiting(ActorRecord* a) {
    a->vars[RockfallSpeedY] = 0;
    const int c = whole(a->vars[RockfallClock]);
    const int delay = whole(a->vars[RockfallDelay]);
    if (c == delay) {
        // A rock that falls due after the giant's defeat is removed, while a pebble still drops.
        if (status.bossHp > 0 || !isRock(a)) {
            a->vars[RockfallState] = RockfallFalling;
        } else {
            a->layer = LayerDead;
        }
    } else if (c % 6 == 2 && c >= delay - 40 && c < delay && a->layer != LayerDead &&
               actorCount <= kPebbleCrowd) {
        // Pebbles drip every sixth frame of the last 40 before the fall: a delay of 60 gives
        // clocks 20, 26 and so on to 56, seven at most. A pebble is made with delay 0, so it falls
        // on its first update and drips none itself. The offset of up to 18 keeps its 6 px within
        // the rock's 24.
        const int x = a->x + dxGetRand(18);
        spawnActor(KindJointedGiantRockfall, wrap16(x), a->y, 6, 6, 0, 0, 0, 0, 224);
    }
}

void rockfallFalling(ActorRecord* a) {
    // The layer is written afresh below, so a removed actor has to leave before that.
    if (a->layer == LayerDead) return;
    a->layer = static_cast<uint8_t>(whole(a->vars[RockfallLayer]));
    const int bottom = a->y + a->hitY + a->hitH;
    // It goes once its hit box reaches 3 px past the line: for a line at 224, when the bottom is
    // at 227 or lower. A pebble vanishes without drops or sound.
    if (bottom - 3 >= a->vars[RockfallLine]) {
        if (isRock(a)) {
            splinter(a);
            playSe(assets.seQuake);
        }
        a->layer = LayerDead;
    }
    // The random phase, 1 to 4, picks which frame in five speeds the fall up, so rocks let go
    // together can fall out of step. The clock runs on from the wait and is not restarted.
    if (whole(a->vars[RockfallClock]) % 5 == a->vars[RockfallGravityPhase] && a->vars[RockfallSpeedY] < 8)
        a->vars[RockfallSpeedY] += 1;
}

} // namespace

// --- JointedGiantRockfall ----------------------------------------------------------------------

void initJointedGiantRockfall(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    a->damage = 3;
    // The delay arrives in slot 0, which is also the state, so it is copied before the state is
    // written.
    a->vars[RockfallDelay] = a->vars[RockfallDelayParam];
    a->vars[RockfallState] = RockfallWaiting;
    if (isRock(a)) {
        setCell(a, kRockCell);
        setHitbox(a, 3, 3, 18, 16);
        a->vars[RockfallLayer] = LayerHazard;
    } else {
        const int cellX = kPebbleCell.x + kPebbleStep * dxGetRand(1);
        const int cellY = kPebbleCell.y + kPebbleStep * dxGetRand(1);
        setCell(a, cellX, cellY);
        a->vars[RockfallLayer] = LayerEffect;
    }
    a->vars[RockfallGravityPhase] = 1 + dxGetRand(3);
}

void updateJointedGiantRockfall(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, toI16(a->vars[RockfallSpeedY]));
    if (a->vars[RockfallState] == RockfallWaiting) {
        rockfallWaiting(a);
    } else {
        rockfallFalling(a);
    }
    a->vars[RockfallClock] += 1;
}

// --- JointedGiantRock --------------------------------------------------------------------------

void initJointedGiantRock(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = kBoulderCell.x,
                .cellY = kBoulderCell.y,
                .hit = {-11, -10, 22, 20},
                .hitPoints = 1,
                .damage = 4});
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    a->vars[BoulderGuard] = -1;
    a->vars[BoulderSpeedX] = -9;
}

void updateJointedGiantRock(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    using namespace giant;
    switch (whole(a->vars[BoulderState])) {
    case BoulderHeld:
        // While held, it takes the hand joint's position as the giant publishes it, without a move
        // of its own. Its clock stands still here, so the fall starts counting from 0 on release.
        a->x = toI16(readFlag(jointX(JointFrontHand)));
        a->y = toI16(readFlag(jointY(JointFrontHand)));
        // Tested before the throw, so a beaten giant lets the boulder drop even during the
        // follow-through.
        if (status.bossHp <= 0) {
            a->vars[BoulderState] = BoulderDropped;
        } else if (readFlag(kFlagPhase) == PhaseFollowThrough &&
                   readFlag(jointX(JointFrontHand)) < readFlag(jointX(JointFrontElbow))) {
            // Released when the hand has swung to the left of the elbow.
            a->vars[BoulderState] = BoulderThrown;
        }
        break;
    case BoulderThrown:
        moveActorScrolled(a, -9, toI16(a->vars[BoulderSpeedY]));
        fallStep(a->vars[BoulderSpeedY], whole(a->vars[BoulderClock]), 4, 3, kNoFallCap);
        if (a->x - 10 <= 0) {
            // The shards start at the left edge, 18, 12 and 6 px above the boulder's y, and fly
            // right at 3 px a frame with y speeds of -6, -2 and 2, which fans them out.
            for (int k = 0; k < 3; ++k)
                spawnActor(KindJointedGiantRockShard, 0, wrap16(a->y - 18 + 6 * k), kShardCell.w,
                           kShardCell.h, 0, 0, 3, -6 + 4 * k);
            a->layer = LayerDead;
            playSe(assets.seBreak);
        }
        a->vars[BoulderClock] += 1;
        break;
    // BoulderDropped: straight down and off the screen, without shards.
    default:
        moveActorScrolled(a, 0, toI16(a->vars[BoulderSpeedY]));
        fallStep(a->vars[BoulderSpeedY], whole(a->vars[BoulderClock]), 4, 3, kNoFallCap);
        if (a->y > kScreenH) a->layer = LayerDead;
        a->vars[BoulderClock] += 1;
        break;
    }
}

// --- JointedGiantRockShard ---------------------------------------------------------------------

void initJointedGiantRockShard(ActorRecord* a) {
    setBody(a, {.layer = LayerHazard,
                .picture = stageRecord.stagePicture,
                .cellX = kShardCell.x,
                .cellY = kShardCell.y,
                .hit = {2, 2, 10, 10},
                .hitPoints = 1,
                .damage = 3});
    a->vars[ShardClock] = 0;
}

void updateJointedGiantRockShard(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    // Both speeds come from the spawning call, so the init must leave slots 2 and 3 alone.
    moveActorScrolled(a, toI16(a->vars[ShardSpeedX]), toI16(a->vars[ShardSpeedY]));
    fallStep(a->vars[ShardSpeedY], whole(a->vars[ShardClock]), 3, 1, kNoFallCap);
    if (a->y > kScreenH) a->layer = LayerDead;
    a->vars[ShardClock] += 1;
}

// --- CeilingImpaler ----------------------------------------------------------------------------

void initCeilingImpaler(ActorRecord* a) {
    setBody(a, {.layer = LayerAboveTile2,
                .picture = stageRecord.stagePicture,
                .cellX = kImpalerCell.x,
                .cellY = kImpalerCell.y,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1});
    a->vars[VarScale] = 1;
    a->vars[ImpalerAngle] = 0;
}

// The spike and the giant take turns through kFlagPhase: PhaseAwaitImpaler releases the spike, the
// spike answers with PhaseImpaled on reaching the shoulder, and PhaseSinking lets it go down.
// Until the awaited phase appears it stays in its state.
void updateCeilingImpaler(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    using namespace giant;
    moveActorScrolled(a, 0, toI16(a->vars[ImpalerSpeedY]));
    const double shoulderX = readFlag(jointX(JointShoulder)), shoulderY = readFlag(jointY(JointShoulder));
    switch (whole(a->vars[ImpalerState])) {
    case ImpalerHanging:
        if (readFlag(kFlagPhase) == PhaseAwaitImpaler) {
            a->layer = LayerScenery;
            a->drawMode = DrawModeRotated;
            a->vars[ImpalerState] = ImpalerFalling;
            a->vars[ImpalerSpeedY] = 12;
        }
        break;
    case ImpalerFalling:
        // The x follows the shoulder on every falling frame, so the spike strikes it even if the
        // joint moves.
        a->x = toI16(shoulderX);
        if (a->y >= shoulderY) {
            a->vars[ImpalerState] = ImpalerStuck;
            a->vars[ImpalerSpeedY] = 0;
            writeFlag(kFlagPhase, PhaseImpaled);
        } else if (a->y + 72 > shoulderY && a->vars[ImpalerLastY] + 72 <= shoulderY) {
            // Sounds as the point 72 px below y, half the cell's height, passes the shoulder. With
            // the shoulder at 150, a step from y 70 to 82 takes that point from 142 to 154 and
            // triggers it; ImpalerLastY keeps it from repeating on the next frame.
            playSe(assets.seDestroy);
        }
        a->vars[ImpalerLastY] = a->y;
        break;
    case ImpalerStuck: {
        const double hipX = readFlag(jointX(JointHip)), hipY = readFlag(jointY(JointHip));
        // The lean is the angle of the shoulder-hip line from the vertical, 0 when the hip is
        // straight below. The drawing angle then comes to about 7.505, more than a full turn,
        // which the sinking state has to bring back into range.
        a->vars[ImpalerLean] = std::atan((hipX - shoulderX) / (hipY - shoulderY));
        a->vars[ImpalerAngle] = 2 * kPi - a->vars[ImpalerLean] + kPi / 2 - 0.34906585044444444;
        a->x = toI16(shoulderX);
        a->y = toI16(shoulderY);
        if (readFlag(kFlagPhase) == PhaseSinking) a->vars[ImpalerState] = ImpalerSinking;
        break;
    }
    default:
        // The full turn comes off before the comparison below, or the spike would unwind through
        // it. A lean of -0.5 gives 8.005, then 1.722, and the steps of kPi / 140 reach the limit
        // in 20 frames.
        if (a->vars[ImpalerAngle] >= 2 * kPi) a->vars[ImpalerAngle] -= 2 * kPi;
        // Sinks 3 px a frame until y is 208 or more.
        if (a->y + 16 < 224) a->y = wrap16(a->y + 3);
        if (a->vars[ImpalerAngle] > 1.2762720156875) a->vars[ImpalerAngle] -= kPi / 140;
        break;
    }
}
