// The chain crusher: a heavy block on a chain that rests, drops until it lands on a floor, rests
// again and winds back up to where it started, over and over, on its own clock. Its body hurts;
// its top is a floor the player can ride. The chain hangs from near the top of the screen to the
// block.
//
// The block keeps its floor, and the chain reads it, in world terms: its floor's height is the
// block's top in the world and the chain reaches the block's top on the screen, so both stay true
// in a room that scrolls up and down.
#include "actors/stage3/chain_crusher.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"

using namespace crusher;

namespace {

constexpr int16_t kCrusherCellX = 64, kCrusherCellY = 0;
constexpr int16_t kChainCellX = 240, kChainBottom = 208;
constexpr int kChainTop = 16;
constexpr int kRestFrames = 30;

void restState(ActorRecord* a, int next) {
    a->vars[CrusherState] = next;
    a->vars[CrusherClock] = 0;
}

void dropping(ActorRecord* a) {
    double& vy = a->vars[CrusherSpeedY];
    if (whole(a->vars[CrusherClock]) % 4 == 0 && vy < 6) vy += 1;
    const int bottom = a->y + a->height - 2;
    CrossingPoint c{};
    const uint8_t found = findCrossedSegment(wrap16(a->x + 24), wrap16(bottom), wrap16(a->x + 24),
                                             toI16(bottom + vy), SegmentSetFloor, &c);
    a->vars[CrusherFound] = found == 255 ? -1 : found;
    if (found == 255) return;
    a->vars[CrusherProbeX] = c.x, a->vars[CrusherProbeY] = c.y;
    if (vy < 0 || stageRecord.segments[SegmentSetFloor][found].value != SegmentFlat) return;
    vy = c.y - (stageRecord.cameraY + bottom); // the next move sets its bottom on the floor
    if (a->x + a->width > 0 && a->x < kScreenW) playSe(assets.seQuake);
    restState(a, CrusherResting);
    a->scratch = 1;
}

void carryRider(ActorRecord* a) {
    ActorRecord& p = *player();
    const int left = a->x + a->hitX;
    if (airClock(p) != 0 ||
        !rectsOverlap(wrap16(left), wrap16(a->y - 2), wrap16(left + a->hitW), a->y, wrap16(p.x + p.hitX),
                      wrap16(p.y + 30), wrap16(p.x + p.hitX + p.hitW), wrap16(p.y + 48)))
        return;
    p.y = wrap16(a->y - 48);
    carryY(p) = whole(a->vars[CrusherSpeedY]);
}

} // namespace

// --- ChainCrusher ------------------------------------------------------------------------------

void initChainCrusher(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->srcX = kCrusherCellX, a->srcY = kCrusherCellY;
    a->hitX = 2, a->hitY = 10, a->hitW = 44, a->hitH = 12;
    a->damage = 0;
    a->vars[CrusherRestY] = stageRecord.cameraY + a->y;
    addSegment(SegmentSetFloor, wrap16(a->x + 2), a->y, wrap16(a->x + 46), a->y, SegmentFlat);
    a->vars[CrusherSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateChainCrusher(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, toI16(a->vars[CrusherSpeedY]));
    if (a->damage == 0 && a->layer != LayerDead) {
        a->damage = settings.difficulty == DifficultyNormal ? 3 : 6;
        const int dx = stageRecord.cameraX - stageRecord.prevCameraX;
        spawnActor(KindCrusherChain, wrap16(a->x + 16 + dx), kChainTop, 16, 48, 0, 0, 0, 0,
                   whole(a->vars[CrusherSegment]));
    }
    switch (whole(a->vars[CrusherState])) {
    case CrusherResting:
        a->vars[CrusherSpeedY] = 0;
        // The clock keeps counting through the change: a drop starts on a fourth frame at once.
        if (a->vars[CrusherClock] > kRestFrames)
            a->vars[CrusherState] = a->scratch == 1 ? CrusherRising : CrusherDropping;
        break;
    case CrusherDropping:
        dropping(a);
        break;
    case CrusherRising:
        a->vars[CrusherSpeedY] = -1;
        if (stageRecord.cameraY + a->y <= a->vars[CrusherRestY]) {
            restState(a, CrusherResting);
            a->scratch = 0;
        }
        break;
    default:
        break;
    }
    a->vars[CrusherClock] += 1;
    if (a->layer == LayerDead) return;
    if (CollisionSegment* top = floorSegmentAt(a->vars[CrusherSegment]))
        top->y1 = top->y2 = wrap16(stageRecord.cameraY + a->y);
    carryRider(a);
}

// --- CrusherChain ------------------------------------------------------------------------------

void initCrusherChain(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
    a->srcX = kChainCellX;
}

void updateCrusherChain(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    // The cell's bottom stays at the strip's bottom row: the chain grows and shrinks at its top end
    // in the picture while its own top stays put.
    if (const CollisionSegment* top = floorSegmentAt(a->vars[ChainSegment]))
        a->height = wrap16(top->y1 - stageRecord.cameraY - a->y + 8);
    a->srcY = wrap16(kChainBottom - a->height);
}
