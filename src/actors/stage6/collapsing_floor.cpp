// The collapsing corridor. The director waits until the hunter has run past it, breaks the floor
// open and eats it column by column toward the left, shortening the corridor's floor segment,
// throwing rubble and sending swoopers in from the right; at world x 784 the rest of the floor
// drops away under a big slab, and once seven swoopers are down five more floor pieces fall one
// after another. Crumbling columns break a wall of tiles open from the bottom up; slabs fall with
// a floor on their top and carry the hunter down with them.
//
// The corridor's floor is segment 0 of the floor set and the floor beyond it segment 1; the floor
// tiles are rows 9 to 11 of tile layer 1. Every tile the set piece reads or writes is checked
// against the layer: a column or row outside it reads as no tile and is never written.
#include "actors/stage6/collapsing_floor.h"

#include <initializer_list>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kFloorRow = 9;     // the top row of the corridor's floor tiles
constexpr int kRubbleLine = 256; // world y where rubble stops and blinks out
constexpr uint8_t kNoTile = 255; // a tile outside the layer

// The corridor's tiles: a broken edge facing right (the first break) and facing left.
constexpr uint8_t kEdgeRight[3] = {178, 194, 210};
constexpr uint8_t kEdgeLeft[3] = {177, 193, 209};

// Tiles of a crumbling wall.
constexpr uint8_t kCrumbleBase = 40;   // the foot of a wall that is about to crumble
constexpr uint8_t kCrumbleBroken = 33; // the foot once broken
constexpr uint8_t kCrumbleWall = 56;   // a whole wall tile
constexpr uint8_t kCrumbleCracked = 72;

uint8_t tileOf(int column, int row) {
    const int w = stageRecord.layerWidth[1], h = stageRecord.layerHeight[1];
    if (column < 0 || row < 0 || column >= w || row >= h) return kNoTile;
    return stageRecord.tiles[1][row * w + column];
}

void setTile(int column, int row, uint8_t tile) {
    const int w = stageRecord.layerWidth[1], h = stageRecord.layerHeight[1];
    if (column < 0 || row < 0 || column >= w || row >= h) return;
    rewriteTileAt(1, row * w + column, tile);
}

void setFloorColumn(int column, const uint8_t tiles[3]) {
    for (int r = 0; r < 3; ++r)
        setTile(column, kFloorRow + r, tiles[r]);
}

void clearFloorColumn(int column, int fromRow = kFloorRow, int rows = 3) {
    for (int r = 0; r < rows; ++r)
        setTile(column, fromRow + r, 0);
}

// Rubble of the stage picture: a chunk of size w x h from cell (cellX, cellY) falling at `speed`.
void rubble(int x, int y, int w, int h, int cellX, int cellY, int speed) {
    spawnActor(KindBlockDebris, wrap16(x), wrap16(y), toI16(w), toI16(h), cellX, 0, 0, speed, cellY,
               kRubbleLine);
}

void smallRubble(int x, int y) {
    const int cellX = 112 + 8 * dxGetRand(1);
    rubble(x, y, 8, 8, cellX, 32, dxGetRand(2));
}

// The three pieces of a floor block bursting at screen x b.
void blockBurst(int b) {
    rubble(b - 7, 144, 18, 13, 142, 23, 0);
    rubble(b - 7, 154, 16, 9, 112, 23, 1);
    rubble(b - 4, 166, 14, 15, 128, 23, 2);
}

// --- the director's steps ---------------------------------------------------------------------

void breakOpen(ActorRecord* a) {
    a->vars[CollapseClock] = 1;
    playSe(assets.seBreak);
    const int column = worldXOf(a) / 16;
    a->vars[CollapseTile] = kFloorRow * stageRecord.layerWidth[1] + column;
    clearFloorColumn(column);
    setFloorColumn(column + 1, kEdgeRight);
    blockBurst(kCollapseFirstBreakX - stageRecord.cameraX);
    a->x = wrap16(a->x - 16);
    writeFlag(kFlagCollapsePhase, 1);
    a->vars[CollapseWaveClock] = 0;
}

void collapseStep(ActorRecord* a) {
    const int t = whole(a->vars[CollapseClock]);
    a->vars[CollapseStep] = t % 2 == 0 ? -1 : -2;
    const int column = worldXOf(a) / 16;
    const uint8_t top = tileOf(column, kFloorRow);
    if (top != 0 && top != kNoTile) {
        clearFloorColumn(column);
        setFloorColumn(column - 1, kEdgeLeft);
        if (CollisionSegment* s = floorSegmentAt(0)) s->x2 = wrap16(worldXOf(a) - 24);
        const int sx = column * 16 - stageRecord.cameraX;
        blockBurst(sx);
        for (int dx : {4, 6, 8}) {
            const int y = 144 + dxGetRand(28);
            rubble(sx - dx, y, 8, 8, 112 + 8 * dxGetRand(1), 32, dxGetRand(2));
        }
        playSe(assets.seQuake);
    }
    if (t % 13 == 6 || t % 7 == 3 || t % 5 == 0) smallRubble(a->x - 16 - dxGetRand(6 * (t % 13) + 32), 176);
    a->vars[CollapseClock] += 1;
}

void floorGone() {
    writeFlag(kFlagCollapsePhase, 2);
    if (CollisionSegment* s = floorSegmentAt(0)) s->y1 = s->y2 = -16;
    for (int c = 42; c <= 48; ++c)
        clearFloorColumn(c);
    for (int c = 44; c <= 47; ++c)
        clearFloorColumn(c, 12);
    spawnActor(KindFallingSlabPlatform, wrap16(676 - stageRecord.cameraX), 146, 104, 96, 0, 0, 0, 0, 0, 160);
}

void latePieces(ActorRecord* a) {
    const double downed = readFlag(kFlagSwoopersDowned);
    const int t = whole(downed);
    const int cx = stageRecord.cameraX;
    if (downed == 14 * a->vars[CollapseLatePiece] + 217) {
        const int c = 28 - whole(a->vars[CollapseLatePiece]);
        spawnActor(KindFallingSlabPlatform, wrap16(16 * c - cx - 4), 144, 56, 37, 0, 0, 0, 0, 108, 43);
        playSe(assets.seBreak);
        for (int k = 0; k < 4; ++k)
            clearFloorColumn(c + k);
        setFloorColumn(c - 1, kEdgeLeft);
        blockBurst(16 * c - cx - 2);
        if (CollisionSegment* s = floorSegmentAt(1)) s->x2 = wrap16(16 * c - 8);
        a->vars[CollapseLatePiece] += 4;
        if (a->vars[CollapseLatePiece] > 16) a->vars[CollapseLatePiece] = 0;
    } else if (downed > 30 && downed < 217) {
        if ((downed > 120 && t % 7 == 3) || t % 13 == 6 || (downed > 180 && t % 5 == 0))
            smallRubble(432 + dxGetRand(64) - cx, 176);
    } else if (a->vars[CollapseLatePiece] > 0) {
        if (t % 7 == 3 || t % 13 == 6)
            smallRubble(whole(432 + dxGetRand(64) - 16 * a->vars[CollapseLatePiece] - cx), 176);
    }
    if (downed > 204 && downed < 217 && t % 4 == 0) playSe(assets.seQuake);
    writeFlag(kFlagSwoopersDowned, downed + 1);
}

// A swooper on one of the lanes, one at every wave-clock value 50 mod 130 and 70 mod 210.
void sendWave(ActorRecord* a) {
    const int t = whole(a->vars[CollapseWaveClock]);
    if ((t % 130 == 50 || t % 210 == 70) && readFlag(kFlagCollapsePhase) == 1 && !isDead(a)) {
        const int made = whole(readFlag(kFlagSwoopersMade));
        int lane;
        if (made == 3 || made == 6 || made == 8 || made == 9 || made == 10 || made == 11) {
            do
                lane = dxGetRand(7);
            while (lane == 3 || lane == 4);
        } else {
            lane = dxGetRand(15) - 3;
        }
        if (made == 0) lane = 1;
        if (made == 1) lane = 11;
        spawnActor(KindWaveSwooper, 320, wrap16(40 + 5 * lane), 16, 23);
    }
    a->vars[CollapseWaveClock] += 1;
}

} // namespace

// --- CollapsingFloorEvent ------------------------------------------------------------------------

void initCollapsingFloorEvent(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateCollapsingFloorEvent(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[CollapseStep]), 0);
    const ActorRecord* p = player();
    const bool live = !isDead(a);
    if (a->vars[CollapseWarnings] < 30 && p->x < a->x && live) {
        a->vars[CollapseWarnings] += 1;
        if (whole(a->vars[CollapseWarnings]) % 4 == 0) smallRubble(a->x - dxGetRand(32), 176);
    } else if (p->x + 64 < a->x && a->vars[CollapseClock] == 0 && live) {
        breakOpen(a);
    } else if (a->vars[CollapseClock] > 0 && worldXOf(a) > kCollapseFloorGoneX && p->hitPoints > 0 && live) {
        collapseStep(a);
    } else if (worldXOf(a) <= kCollapseFloorGoneX && readFlag(kFlagCollapsePhase) < 2 && live &&
               p->hitPoints > 0) {
        floorGone();
    } else if (readFlag(kFlagSwoopersDowned) >= 7 && live) {
        latePieces(a);
    }
    sendWave(a);
}

// --- CrumblingTileColumn -------------------------------------------------------------------------

void initCrumblingTileColumn(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateCrumblingTileColumn(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int cx = stageRecord.cameraX;
    const int row = a->y / 16, column = (cx + a->x) / 16;
    uint8_t t = tileOf(column, row);
    a->vars[CrumbleTile] = row * stageRecord.layerWidth[1] + column;
    if (a->vars[CrumbleActive] == 1) {
        const int clock = whole(a->vars[CrumbleClock]);
        const int sx = column * 16 - cx;
        if (clock % 10 == 9) {
            if (t == kCrumbleBase || t == kCrumbleWall || t == kCrumbleCracked) {
                const int y = t == kCrumbleCracked ? a->y - 8 : a->y;
                const auto shard = [y](int x, bool wide) {
                    if (wide) {
                        const int cellY = 23 + 14 * dxGetRand(1);
                        rubble(x, y, 17, 14, 80, cellY, dxGetRand(2));
                    } else {
                        const int cellY = 23 + 9 * dxGetRand(1);
                        rubble(x, y, 11, 9, 97, cellY, dxGetRand(2));
                    }
                };
                shard(sx + 1, false);
                shard(sx - 16, true);
                shard(sx - 33, true);
                shard(sx - 43, false);
            }
            if (t == 0) {
                a->y = wrap16(a->y - 16);
            } else if (t == kCrumbleBase) {
                for (int k = 0; k < 4; ++k)
                    setTile(column - k, row, kCrumbleBroken);
            } else if (t == kCrumbleWall) {
                for (int k = 0; k < 4; ++k)
                    setTile(column - k, row, static_cast<uint8_t>(kCrumbleCracked - k));
            } else if (t == kCrumbleCracked) {
                for (int k = 0; k < 4; ++k)
                    setTile(column - k, row, 0);
            } else { // any other tile, or none: it stops
                a->vars[CrumbleActive] = 0;
                a->y = 184;
            }
        } else if (clock % 7 == 6) {
            for (int dx : {4, -12, -28, -44})
                smallRubble(sx + dx, a->y - 8);
        }
        a->vars[CrumbleClock] += 1;
    } else if (a->vars[CrumbleActive] == 0) {
        if (cx > kCollapseFloorGoneX && cx < stageRecord.layerWidth[1] * 16 - 1040) {
            a->x = 8;
            t = tileOf((cx + a->x) / 16, row);
        }
        if (t == kCrumbleBase) {
            a->vars[CrumbleActive] = 1;
            a->vars[CrumbleClock] = 0;
            a->y = 232;
        }
    }
}

// --- FallingSlabPlatform -------------------------------------------------------------------------

void initFallingSlabPlatform(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcX = toI16(a->vars[SlabCellX]);
    a->srcY = toI16(a->vars[SlabCellY]);
    const int shift = stageRecord.cameraX - stageRecord.prevCameraX;
    if (a->vars[SlabCellY] == 0) { // placed in the room
        a->srcX = 160;
        a->vars[SlabInset] = 0;
        a->vars[SlabTopDepth] = 7;
        addSegment(SegmentSetFloor, wrap16(a->x - shift), wrap16(a->y + 7), wrap16(a->x + a->width - shift),
                   wrap16(a->y + 7), SegmentFlat);
    } else {
        a->vars[SlabInset] = 4;
        a->vars[SlabTopDepth] = 0;
        addSegment(SegmentSetFloor, wrap16(a->x + 4 - shift), a->y, wrap16(a->x + a->width - 4 - shift), a->y,
                   SegmentFlat);
    }
    a->vars[SlabSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateFallingSlabPlatform(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, toI16(a->vars[SlabSpeedY]));
    CollisionSegment* own = floorSegmentAt(whole(a->vars[SlabSegment]));
    if (own != nullptr) own->y1 = own->y2 = toI16(a->vars[SlabTopDepth] + stageRecord.cameraY + a->y);
    const int clock = whole(a->vars[SlabClock]);
    if (clock % 20 == 8) {
        if (a->srcY == 0) {
            if (readFlag(kFlagSwoopersDowned) > 258 && a->vars[SlabSpeedY] < 1) a->vars[SlabSpeedY] += 1;
        } else if (a->srcY == 43) {
            if (a->vars[SlabSpeedY] < 1) a->vars[SlabSpeedY] += 1;
        } else if (a->srcY == 160) {
            if (a->vars[SlabSpeedY] < 4) a->vars[SlabSpeedY] += 1;
        }
    }
    ActorRecord* p = player();
    const int inset = whole(a->vars[SlabInset]), depth = whole(a->vars[SlabTopDepth]);
    if (airClock(*p) == 0 &&
        rectsOverlap(p->x, wrap16(p->y + 30), wrap16(p->x + 32), wrap16(p->y + 54), wrap16(a->x + inset),
                     wrap16(a->y + depth - 2), wrap16(a->x + a->width - inset), wrap16(a->y + depth + 6))) {
        p->y = wrap16(a->y + depth - 48);
        carryY(*p) = whole(a->vars[SlabSpeedY]);
    }
    if (a->y > 288) {
        a->layer = LayerDead;
        if (own != nullptr) own->y1 = own->y2 = -100;
    }
    a->vars[SlabClock] += 1;
}
