// The actor kit's routines that are not small enough to live in its header.
#include "actors/shared/actor_kit.h"

#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

// Shared actor routines that read and change the global stage record and status: flags, floor
// segments, bursts, defeats, collision probes and tile edits. Flag entries arrive as doubles, and
// both accessors test them here first, so a bad entry reads as 0 and a write to it is dropped. The
// defeat routines add score, spawn a burst and mark the actor with LayerDead.
bool flagValid(double entry) {
    return entry >= 0.0 && entry < kStageFlagCount;
}

double readFlag(double entry) {
    return flagValid(entry) ? stageRecord.stageFlagTable[whole(entry)] : 0.0;
}

void writeFlag(double entry, double value) {
    if (flagValid(entry)) stageRecord.stageFlagTable[whole(entry)] = value;
}

void stopAndReleaseSong() {
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
}

// The pointer leads into the stage record itself, so a write through it changes the live floor.
CollisionSegment* floorSegmentAt(double index) {
    if (index < 0 || index >= stageRecord.segmentCount[SegmentSetFloor]) return nullptr;
    return &stageRecord.segments[SegmentSetFloor][whole(index)];
}

// The position travels in the spawn's variables, after the delay; the actor's own x and y start at
// 0.
ActorRecord* spawnBurst(int32_t x, int32_t y, int32_t delay, int32_t layer) {
    return spawnActor(KindDestroyBurst, 0, 0, 1, 1, delay, x, y, 0, 0, layer);
}

void spawnBurstTrio(int32_t x, int32_t y) {
    spawnBurst(x, y);
    for (int32_t delay : {-5, -10}) {
        // dxGetRand(16) gives 0 to 16, so x = 100 lands between 92 and 108.
        const int32_t bx = x - 8 + dxGetRand(16);
        const int32_t by = y - 8 + dxGetRand(16);
        spawnBurst(bx, by, delay);
    }
}

void rewardDefeat(int32_t points) {
    status.score += points;
    playSe(assets.seDestroy);
}

void defeat(ActorRecord* a, int32_t points, int32_t burstX, int32_t burstY) {
    rewardDefeat(points);
    spawnBurst(burstX, burstY);
    a->layer = LayerDead;
}

// Adds the score directly because rewardDefeat would also play the sound.
void defeatSilently(ActorRecord* a, int32_t points, int32_t burstX, int32_t burstY) {
    status.score += points;
    spawnBurst(burstX, burstY);
    a->layer = LayerDead;
}

// Compares two offset points; a tie turns the actor left and returns -1.
int facePlayer(ActorRecord* a, int mine, int theirs) {
    if (a->x + mine < player()->x + theirs) {
        a->facing = FacingRight;
        return 1;
    }
    a->facing = FacingLeft;
    return -1;
}

void turnAround(ActorRecord* a, double& speedX) {
    a->facing = static_cast<int16_t>((a->facing + 1) % 2);
    speedX = -speedX;
}

bool outsideView(const ActorRecord* a) {
    return outsideView(a, 0);
}

// A box just touching the margin still counts as inside: with width 32 and margin 0, x = -32 is in
// view and -33 is not.
bool outsideView(const ActorRecord* a, int margin) {
    return a->x + a->width < -margin || a->x > kScreenW + margin || a->y > kScreenH + margin ||
           a->y + a->height < -margin;
}

bool outsideViewX(const ActorRecord* a, int margin) {
    return a->x + a->width < -margin || a->x > kScreenW + margin;
}

// Bit n of sets admits set n. The lowest-numbered set that is crossed wins, even if a later one is
// crossed nearer the start.
SegmentHit probeAhead(int x1, int y1, int x2, int y2, uint8_t sets, CrossingPoint from) {
    SegmentHit hit;
    hit.at = from;
    for (uint8_t set = SegmentSetPlatform; set <= SegmentSetSolid; ++set) {
        if ((sets & (1 << set)) == 0) continue;
        const uint8_t index =
            findCrossedSegment(wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), set, &hit.at);
        if (index == 255) continue;
        hit.set = set;
        hit.index = index;
        return hit;
    }
    return hit;
}

void setBody(ActorRecord* a, const Body& body) {
    a->layer = body.layer;
    a->picture = body.picture;
    setCell(a, body.cellX, body.cellY);
    // A size of 0 keeps the width or height the actor already has.
    if (body.w != 0) a->width = body.w;
    if (body.h != 0) a->height = body.h;
    setHitbox(a, body.hit.x, body.hit.y, body.hit.w, body.hit.h);
    a->hitPoints = body.hitPoints;
    a->damage = body.damage;
}

bool floorUnder(int16_t x, int16_t yFrom, int16_t yTo, CrossingPoint* out) {
    CrossingPoint scratch{};
    CrossingPoint* where = out ? out : &scratch;
    for (uint8_t set = SegmentSetPlatform; set <= SegmentSetSolid; ++set)
        if (findCrossedSegment(x, yFrom, x, yTo, set, where) != 255) return true;
    return false;
}

// Subtracts the camera's last move: from 100 to 104, an x of 50 becomes 46.
void followCamera(double& x, double& y) {
    x -= stageRecord.cameraX - stageRecord.prevCameraX;
    y -= stageRecord.cameraY - stageRecord.prevCameraY;
}

void rewriteTileAt(int layer, int index, uint8_t tile) {
    if (layer < 0 || layer >= kTileLayerCount) return;
    const int size = stageRecord.layerWidth[layer] * stageRecord.layerHeight[layer];
    if (index < 0 || index >= size || index > kMaxLayerTiles) return;
    stageRecord.tiles[layer][index] = tile;
}

void rewriteTileUnder(int layer, int x, int y, uint8_t tile) {
    if (layer < 0 || layer >= kTileLayerCount) return;
    const int wx = x + layerScrollX(layer);
    const int wy = y + layerScrollY(layer);
    // Negatives must go before the division, which rounds toward zero and would put -5 in column
    // 0.
    if (wx < 0 || wy < 0 || wx >= stageRecord.layerWidth[layer] * 16 ||
        wy >= stageRecord.layerHeight[layer] * 16)
        return;
    // In a layer 20 tiles wide, wx = 37 and wy = 18 give 1 * 20 + 2 = 22.
    rewriteTileAt(layer, (wy / 16) * stageRecord.layerWidth[layer] + wx / 16, tile);
}
