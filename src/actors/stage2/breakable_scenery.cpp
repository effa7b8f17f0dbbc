// Scenery that gives way: blocks that crack under the player's weight and fall apart (and come back
// once out of sight), wall blocks that weapons break together with the floors and walls they stand
// for, and the hidden spawners under breakable floors that release what the floor hid.
#include "actors/stage2/breakable_scenery.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace breakable_scenery;

namespace {

// The water section's flood: its progress is entry 0; the wall block at world (768, 368) starts it,
// and the flood breaks the wall blocks of that row as its front passes them.
constexpr int kFloodEntry = 0;
constexpr int kFloodRowY = 368;
constexpr int kFloodTriggerX = 768;

bool offScreen(const ActorRecord* a) {
    return a->x + a->width < -16 || a->x > kScreenW + 16;
}

// A segment of this room, or none when the index is out of the set.
CollisionSegment* segmentAt(uint8_t set, double index) {
    if (index < 0 || index >= kSegmentCapacity) return nullptr;
    return &stageRecord.segments[set][whole(index)];
}

void placeSegment(CollisionSegment* s, int y1, int y2) {
    if (!s) return;
    s->y1 = wrap16(y1);
    s->y2 = wrap16(y2);
}

} // namespace

// --- CrumblingBlock --------------------------------------------------------------------------

namespace {
constexpr int16_t kBlockCellY = 48;
constexpr int16_t kBlockBrokenY = 112;
constexpr int kBlockExpertLimitX = 2112;

void breakBlock(ActorRecord* a) {
    struct Piece {
        int dx, dy, srcX, speedX;
    };
    const Piece pieces[6] = {{0, 0, 0, -1},  {8, 0, 8, -1}, {16, 0, 16, 1},
                             {24, 0, 24, 1}, {8, 8, 16, 0}, {16, 8, 0, 0}};
    for (const Piece& p : pieces) {
        const int fall = dxGetRand(2);
        spawnActor(KindBlockDebris, wrap16(a->x + p.dx), wrap16(a->y + p.dy), 8, 8, p.srcX, 0, p.speedX, fall,
                   40, whole(a->vars[BlockDebrisLine]));
    }
    playSe(assets.seBreak);
}
} // namespace

void initCrumblingBlock(ActorRecord* a) {
    if (stageRecord.stage == 2 && stageRecord.room == 2 && stageRecord.cameraX + a->x > kBlockExpertLimitX &&
        settings.difficulty == DifficultyExpert) {
        a->layer = LayerDead;
        return;
    }
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 0, kBlockCellY);
    addSegment(SegmentSetFloor, a->x, a->y, wrap16(a->x + 32), a->y, SegmentFlat);
    a->vars[BlockStartY] = a->y;
    a->vars[BlockSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateCrumblingBlock(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    CollisionSegment* floor = segmentAt(SegmentSetFloor, a->vars[BlockSegment]);
    ActorRecord& p = *player();
    // Stood on: the floor's height (a world height) is compared with the player's feet on screen.
    const bool over = p.x + p.hitX + p.hitW > a->x && p.x + p.hitX < a->x + a->width;
    if (floor && airClock(p) == 0 && floor->y1 == p.y + 48 && over) {
        const int stood = whole(a->vars[BlockStoodFrames]);
        if (stood % 10 == 0) {
            a->srcY = wrap16(a->srcY + 16);
            if (a->srcY < kBlockBrokenY) playSe(assets.seCrack);
        }
        if (stood % 8 == 0) a->y = wrap16(a->y + 1);
        if (stood % 8 == 4) a->y = wrap16(a->y - 1);
        a->vars[BlockStoodFrames] += 1;
    }
    if (a->srcY == kBlockBrokenY) {
        if (a->layer == LayerDead) return;
        if (a->vars[BlockStoodFrames] > 0) breakBlock(a);
        a->layer = LayerTrigger;
        a->vars[BlockStoodFrames] = 0;
        placeSegment(floor, -100, -100);
        if (offScreen(a)) { // it comes back once out of sight
            a->y = toI16(a->vars[BlockStartY]);
            a->srcY = kBlockCellY;
            placeSegment(floor, a->y, a->y);
            a->layer = LayerScenery;
        }
    } else if (offScreen(a)) { // out of sight, the cracks heal
        a->vars[BlockStoodFrames] = 0;
        a->srcY = kBlockCellY;
    }
}

// --- BreakableWall ---------------------------------------------------------------------------

namespace {

// Adds a segment and returns its index.
double addWallSegment(uint8_t set, int x1, int y1, int x2, int y2, uint8_t value) {
    addSegment(set, wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), value);
    return stageRecord.segmentCount[set] - 1;
}

void scatterWall(ActorRecord* a) {
    struct Piece {
        int dx, dy, w, h, srcX, srcY;
    };
    const Piece pieces[8] = {{0, 0, 11, 11, 32, 72},   {11, 0, 12, 11, 43, 72}, {23, 0, 9, 8, 55, 72},
                             {0, 11, 11, 11, 32, 83},  {23, 5, 9, 16, 55, 80},  {0, 22, 12, 10, 43, 84},
                             {12, 22, 13, 11, 32, 94}, {22, 22, 10, 10, 45, 95}};
    const int line = whole(a->vars[WallDebrisDepth]) + stageRecord.cameraY + a->y;
    for (const Piece& p : pieces) {
        const int fall = -dxGetRand(2);
        spawnActor(KindBlockDebris, wrap16(a->x + p.dx), wrap16(a->y + p.dy), wrap16(p.w), wrap16(p.h),
                   p.srcX, 0, 0, fall, p.srcY, line);
    }
}
} // namespace

void initBreakableWall(ActorRecord* a) {
    setBody(a, {.layer = LayerBreakable,
                .picture = stageRecord.stagePicture,
                .cellX = 32,
                .cellY = 40,
                .hit = {7, 4, 18, 24},
                .hitPoints = 1});
    const int bits = whole(a->vars[WallBits]);
    a->scratch = bits;
    const int x = a->x, y = a->y;
    a->vars[WallLeft] = a->vars[WallRight] = a->vars[WallTop] = a->vars[WallBottom] = -1;
    if (bits & WallBitLeft) a->vars[WallLeft] = addWallSegment(SegmentSetSolid, x, y, x, y + 32, SegmentWall);
    if (bits & WallBitRight)
        a->vars[WallRight] = addWallSegment(SegmentSetSolid, x + 32, y, x + 32, y + 32, SegmentWall);
    if (bits & WallBitTop) a->vars[WallTop] = addWallSegment(SegmentSetFloor, x, y, x + 32, y, SegmentFlat);
    if (bits & WallBitBottom)
        a->vars[WallBottom] = addWallSegment(SegmentSetSolid, x, y + 32, x + 32, y + 32, SegmentFlat);
    a->vars[WallDebrisDepth] = (bits & 64) ? 160 : (bits & 32) ? 96 : (bits & 16) ? 64 : 32;
}

void updateBreakableWall(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int worldX = stageRecord.cameraX + a->x;
    const int worldY = stageRecord.cameraY + a->y;
    // The flood front breaks the blocks of its row as it passes them (in whatever room).
    if (worldY == kFloodRowY && 16 * (51 - readFlag(kFloodEntry)) < worldX + 24) a->hitPoints = 0;
    if (a->hitPoints > 0 || a->layer == LayerDead) return;

    placeSegment(segmentAt(SegmentSetSolid, a->vars[WallLeft]), -132, -100);
    placeSegment(segmentAt(SegmentSetSolid, a->vars[WallRight]), -132, -100);
    placeSegment(segmentAt(SegmentSetFloor, a->vars[WallTop]), -132, -132);
    placeSegment(segmentAt(SegmentSetSolid, a->vars[WallBottom]), -100, -100);
    a->layer = LayerDead;
    playSe(assets.seBreak);
    scatterWall(a);
    if (worldX == kFloodTriggerX && worldY == kFloodRowY) {
        writeFlag(kFloodEntry, 1);
        playSe(assets.seStream);
    }
}

// --- HiddenSpawner ---------------------------------------------------------------------------

namespace {
constexpr int kAssistPeriod = 300;
constexpr int kAssistActorLimit = 40;

bool wantsAssistingFlyer(double clock) {
    const bool unarmed = status.heldSubWeapon == 0 || status.heldSubWeapon == 4 || status.hearts == 0;
    return clock > kAssistPeriod && unarmed && readFlag(kFloodEntry) == 0 && actorCount < kAssistActorLimit &&
           whole(clock) % kAssistPeriod == 0;
}
} // namespace

void initHiddenSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
    const SegmentHit above = probeAhead(a->x, a->y - 32, a->x, a->y, ProbeFloors);
    a->scratch = above ? above.index : 0;
}

void updateHiddenSpawner(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (stageRecord.segments[SegmentSetFloor][a->scratch & 0xFF].y1 >= 0 || a->layer == LayerDead) return;
    // What it hid; with the actor table full it keeps it and tries again the next frame.
    auto release = [a](const ActorRecord* out) {
        if (!spawnRefused(out)) a->layer = LayerDead;
    };
    const int contents = whole(a->vars[HiddenContents]);
    if (contents == HiddenBrute) {
        if (a->vars[HiddenClock] > 8)
            release(spawnActor(KindEmergingBrute, a->x, a->y, 1, 1, stageRecord.room == 4 ? 0 : -8));
    } else if (contents > HiddenLastItem) {
        release(spawnActor(toU8(contents), a->x, wrap16(a->y - 64), 24, 24));
    } else if (contents == HiddenFlyerItem) {
        // The item, then from time to time a flyer that carries another to a player who lacks one.
        if (a->vars[HiddenClock] == 0) {
            if (spawnRefused(spawnActor(KindItemPickup, a->x, a->y, 16, 16, HiddenFlyerItem))) return;
        } else if (wantsAssistingFlyer(a->vars[HiddenClock]))
            spawnActor(KindEdgeFlyer, -32, wrap16(a->y + 16), 18, 18, 0, 0, 0, 0, 0, 1);
    } else {
        release(spawnActor(KindItemPickup, a->x, a->y, 16, 16, contents));
    }
    a->vars[HiddenClock] += 1;
}
