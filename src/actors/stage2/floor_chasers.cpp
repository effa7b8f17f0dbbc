// Floor chasers and the opening that sends them: small runners that drop onto a floor with a thud,
// run along it and turn at walls, and sink into the ground when destroyed. The opening starts once
// the player has passed it and then releases a chaser every 71 frames, for as long as it lives.
#include "actors/stage2/floor_chasers.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace floor_chasers;

namespace {

constexpr int kEmitterPeriod = 71;

constexpr int kChaserScore = 20;
constexpr int kChaserHeight = 24;

void sink(ActorRecord* a) {
    a->vars[ChaserSpeedX] = a->vars[ChaserSpeedY] = 0;
    a->layer = LayerScenery;
    a->drawMode = DrawModeStretched;
    if (a->vars[VarDrawH] <= 1) a->layer = LayerDead;
    if (a->vars[VarDrawH] == kChaserHeight) rewardDefeat(kChaserScore);
    if (whole(a->vars[VarDrawH]) % 4 == 0) spawnBurst(a->x + a->hitX - 8 + dxGetRand(a->hitW), a->y - 4);
    a->vars[VarDrawH] -= 1;
    a->y = wrap16(a->y + 1);
}

// The direction a chaser takes on its first floor: at the player in the open air, else the one
// it was sent with.
double landingDirection(const ActorRecord* a) {
    if (stageRecord.stage == 2) return signOf(player()->x + 4 - a->x);
    return a->vars[ChaserDirection];
}

void runOnFloor(ActorRecord* a) {
    const int probeX = a->vars[ChaserSpeedX] > 0 ? a->x + 10 : a->x + 15;
    const SegmentHit floor = probeAhead(probeX, a->y + 20, probeX, a->y + 26, ProbeFloors);
    if (floor) {
        a->scratch = floor.index;
        a->vars[ChaserProbeX] = floor.at.x;
        a->vars[ChaserProbeY] = floor.at.y;
        if (a->vars[ChaserSpeedX] == 0) a->vars[ChaserSpeedX] = landingDirection(a);
        // It stands at the height of the segment's first end, slope or not.
        a->y = wrap16(floor.segment().y1 - kChaserHeight - stageRecord.cameraY);
        a->vars[ChaserSpeedY] = 0;
    }
    const SegmentHit wall = probeAhead(a->x + a->hitX, a->y, a->x + a->hitX + a->hitW, a->y, ProbeSolids);
    if (wall && wall.segment().value == SegmentWall) a->vars[ChaserSpeedX] = -a->vars[ChaserSpeedX];
}

} // namespace

// --- ChaserEmitter ---------------------------------------------------------------------------

void initChaserEmitter(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 128, 32);
    a->vars[EmitterCycle] = 50;
}

void updateChaserEmitter(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[EmitterState] == 0 && player()->x > a->x + 24) a->vars[EmitterState] = 1;
    if (a->vars[EmitterState] != 1) return;
    const int t = whole(a->vars[EmitterCycle]);
    if (t < 55) {
        a->width = a->height = 1; // hidden
    } else if (t == 55) {
        a->width = 21;
        a->height = 32;
        setCell(a, 128, 32);
    } else if (t == 60) {
        a->srcX = wrap16(a->srcX + 21);
    } else if (t == 65) {
        a->srcY = 0;
    } else if (t == 70 && a->layer != LayerDead) {
        spawnActor(KindFloorChaser, a->x, wrap16(a->y + 4), 24, 24, 1);
    }
    a->vars[EmitterCycle] = (t + 1) % kEmitterPeriod;
}

// --- FloorChaser -----------------------------------------------------------------------------

void initFloorChaser(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 192,
                .cellY = 96,
                .hit = {2, 2, 20, 20},
                .hitPoints = 1,
                .damage = 3});
    a->vars[ChaserSpeedX] = a->vars[ChaserSpeedX0];
    a->vars[ChaserSpeedX0] = 0;
    a->vars[VarDrawW] = 24;
    a->vars[VarDrawH] = 24;
}

void updateFloorChaser(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[ChaserSpeedX]), toI16(a->vars[ChaserSpeedY]));
    if (a->hitPoints <= 0) {
        if (a->layer != LayerDead) sink(a);
        return;
    }
    if (a->y > 256) a->layer = LayerDead;
    fallStep(a->vars[ChaserSpeedY], whole(a->vars[ChaserClock]), 4, 1, 8);
    runOnFloor(a);
    const int cell = 192 + 24 * loopCell(whole(a->vars[ChaserClock]), 8, 8);
    setCell(a, cell >= 288 ? cell - 96 : cell, cell >= 288 ? 120 : 96);
    if (a->vars[ChaserLastSpeedY] > 0 && a->vars[ChaserSpeedY] == 0 && a->x + a->width > 0 &&
        a->x < kScreenW && a->layer != LayerDead)
        playSe(assets.seQuake); // the thud of its landing
    a->facing = a->vars[ChaserSpeedX] > 0 ? FacingRight : FacingLeft;
    a->vars[ChaserLastSpeedY] = a->vars[ChaserSpeedY];
    a->vars[ChaserClock] += 1;
}
