// The reassembling walker: a walker that cannot be destroyed. Struck, it collapses into a heap and
// rises again; when the player is well below it and a floor lies under it, it comes apart into six
// pieces that fall to that floor, count their landings on the blackboard and, once all six are
// down, rebuild it there.
#include "actors/stage3/reassembling_walker.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"

using namespace reassembling;

namespace {

// Runs the walker as a four-state machine and lets its pieces fall on their own. Each update moves
// the actor by the speed chosen the frame before, calls the routine for its state, then adds one
// to the clock, so a state entered with clock 0 first sees 1. The floor probe made while walking
// leaves the landing height in the cross slots, and coming apart hands it to the pieces. The
// pieces share one blackboard entry: each adds one on landing, the last spawns the new walker when
// the count is full, and a negative value retires them.
int clockOf(const ActorRecord* a) {
    return whole(a->vars[WalkerClock]);
}
void faceThePlayer(ActorRecord* a) {
    a->facing = player()->x + 4 < a->x ? FacingLeft : FacingRight;
}
// With the walker at y 100 the player's y must be 49 to 99. The distance across does not matter.
bool chasing(const ActorRecord* a) {
    const int py = player()->y;
    return settings.difficulty == DifficultyExpert && py > a->y - 52 && py < a->y;
}

uint8_t crossedSet(ActorRecord* a, int x1, int y1, int x2, int y2) {
    CrossingPoint c{a->vars[WalkerCrossX], a->vars[WalkerCrossY]};
    const uint8_t set = findCrossedSet(wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), &c);
    a->vars[WalkerCrossX] = c.x, a->vars[WalkerCrossY] = c.y;
    return set;
}
bool floorCrossed(ActorRecord* a, int x, int y1, int y2) {
    CrossingPoint c{a->vars[WalkerCrossX], a->vars[WalkerCrossY]};
    const uint8_t found =
        findCrossedSegment(wrap16(x), wrap16(y1), wrap16(x), wrap16(y2), SegmentSetFloor, &c);
    a->vars[WalkerCrossX] = c.x, a->vars[WalkerCrossY] = c.y;
    // 255 means no segment was found, so index 0 is a real floor.
    return found != 255;
}

// Turns at a wall at knee height ahead, or where no floor lies under its leading edge.
bool turnsAround(ActorRecord* a) {
    const bool left = a->facing == FacingLeft;
    const int knee = a->y + 40;
    // Both wall probes start at the middle, x + 12, and run to the edges of the hit box, x + 6 and
    // x + 18.
    const uint8_t behind = crossedSet(a, a->x + a->hitX, knee, a->x + 12, knee);
    const uint8_t ahead = crossedSet(a, a->x + 12, knee, a->x + a->hitX + a->hitW, knee);
    const int feet = a->y + a->height;
    const bool floorLeft = floorCrossed(a, a->x + a->hitX, feet - 1, feet + 1);
    const bool floorRight = floorCrossed(a, a->x + a->hitX + a->hitW, feet - 1, feet + 1);
    return (left && behind == SegmentSetSolid) || (!left && ahead == SegmentSetSolid) ||
           (left && !floorLeft) || (!left && !floorRight);
}

void walking(ActorRecord* a) {
    const int c = clockOf(a);
    const bool chase = chasing(a);
    // Facing 0 gives +1 and facing 1 gives -1; outside a chase it moves one pixel every third
    // frame.
    a->vars[WalkerSpeedX] = (c % 3 == 0 || chase) ? -(2 * a->facing - 1) : 0;
    // The fourth step would give 72, the heap's first cell, so it becomes 24: the walk runs 0, 24,
    // 48, 24.
    int cellX = 24 * ((c / (chase ? 10 : 24)) % 4);
    if (cellX == 72) cellX = 24;
    a->srcX = wrap16(cellX);
    // A dead record must stop here, or the next line would put it back among the enemies.
    if (a->layer == LayerDead) return;
    a->layer = LayerEnemy;
    if (a->hitPoints <= 0) {
        a->vars[WalkerState] = WalkerCollapsed;
        a->vars[WalkerClock] = 0;
        a->vars[WalkerSpeedX] = 0;
        a->layer = LayerScenery;
        rewardDefeat(kWalkerScore);
        return;
    }
    if (turnsAround(a)) {
        a->facing = a->facing == FacingLeft ? FacingRight : FacingLeft;
        return;
    }
    const int feet = a->y + a->height;
    // This must stay the last probe before coming apart, because its crossing is the pieces'
    // landing height. It starts 48 px under the feet, so every piece begins above its floor.
    const bool floorBelow = floorCrossed(a, a->x + 12, feet + 48, feet + 192);
    // The first piece sets no cell, so the walker must already show cell 0 when its row changes.
    if (a->x < 380 && a->srcX == 0 && feet < player()->y - 24 && floorBelow) {
        a->vars[WalkerState] = WalkerComingApart;
        a->vars[WalkerClock] = 0;
        a->vars[WalkerSpeedX] = 0;
        a->layer = LayerScenery;
        // A walker rebuilt before finds its counter at the rebuilt mark: start the count afresh,
        // or its pieces would go at once and it would never return.
        writeFlag(a->vars[WalkerEntry], 0);
    }
}

void collapsed(ActorRecord* a) {
    const int c = clockOf(a);
    // Clock 1 to 4 shows cell 72; each even frame from 6 moves one cell on, reaching 216 at 16.
    if (c < 5) {
        a->srcX = kHeapFirst;
    } else if (c % 2 == 0 && a->srcX < kHeapLast) {
        a->srcX = wrap16(a->srcX + 24);
    }
    if (c > 100) {
        a->vars[WalkerState] = WalkerRising;
        a->vars[WalkerClock] = 0;
    }
}

void rising(ActorRecord* a) {
    const int c = clockOf(a);
    if (c < 40) {
        a->srcX = (c / 2) % 2 == 0 ? kHeapLast : kHeapLast - 1;
        return;
    }
    if (c % 3 == 0 && a->srcX > kHeapFirst) {
        // Shaking can end on 215, which is put back to 216 so the cells stay multiples of 24: 192
        // at clock 42, down to 72 at 57.
        const int from = a->srcX == kHeapLast - 1 ? kHeapLast : a->srcX;
        a->srcX = wrap16(from - 24);
    }
    if (a->srcX > kHeapFirst) return;
    if (a->layer != LayerDead) a->layer = LayerHazard;
    // The first time the clock reads 48 the heap is still in cell 144 and has returned above.
    // Sending the clock back from 61 to 40 brings 48 round again, and then it stands up.
    if (c > 60) a->vars[WalkerClock] = 40;
    if (c == 48) {
        a->vars[WalkerState] = WalkerWalking;
        a->vars[WalkerClock] = 0;
        a->hitPoints = 1;
        a->srcX = 0;
        faceThePlayer(a);
    }
}

void comingApart(ActorRecord* a) {
    const int c = clockOf(a);
    for (int n = 0; n < kPieceCount; ++n) {
        const PieceSpec& p = kPieces[n];
        if (c != p.frame) continue;
        if (n == 0) a->srcY = kWalkerApartRow;
        if (p.walkerCellX >= 0) a->srcX = wrap16(p.walkerCellX);
        const int dx = a->facing == FacingLeft ? p.leftX : p.rightX;
        // The values after the size fill the piece's slots from 0: entry, clock, number, speed,
        // landing height, facing.
        spawnActor(KindReassemblingWalkerPiece, wrap16(a->x + dx), wrap16(a->y + p.dy), p.cell.w, p.cell.h,
                   whole(a->vars[WalkerEntry]), 0, n, 0, whole(a->vars[WalkerCrossY]), a->facing);
        if (n == kPieceCount - 1) a->layer = LayerDead;
    }
}

} // namespace

// --- ReassemblingWalker ------------------------------------------------------------------------

void initReassemblingWalker(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 0,
                .cellY = kWalkerRow,
                .hit = {6, 6, 12, 38},
                .hitPoints = 1,
                .damage = 3});
    a->facing = a->x > 160 ? FacingLeft : FacingRight;
    // The entry arrives in the slot that also holds the state, so it must be copied before the
    // state is written.
    a->vars[WalkerEntry] = a->vars[WalkerEntryParam];
    a->vars[WalkerState] = WalkerWalking;
    if (a->vars[WalkerRises] != 0) {
        a->layer = LayerScenery;
        a->srcX = kHeapLast;
        faceThePlayer(a);
        a->vars[WalkerState] = WalkerRising;
        // Clock 40 skips the shaking and starts at the unfolding.
        a->vars[WalkerClock] = 40;
    }
}

void updateReassemblingWalker(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, toI16(a->vars[WalkerSpeedX]), 0);
    switch (whole(a->vars[WalkerState])) {
    case WalkerWalking:
        walking(a);
        break;
    case WalkerCollapsed:
        collapsed(a);
        break;
    case WalkerRising:
        rising(a);
        break;
    default:
        comingApart(a);
        break;
    }
    a->vars[WalkerClock] += 1;
}

// --- ReassemblingWalkerPiece -------------------------------------------------------------------

void initReassemblingWalkerPiece(ActorRecord* a) {
    const int n = whole(a->vars[PieceNumber]);
    const CellRect cell = kPieces[n >= 0 && n < kPieceCount ? n : 0].cell;
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = cell.x,
                .cellY = cell.y,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1});
    a->facing = static_cast<int16_t>(whole(a->vars[PieceFacingParam]));
}

void updateReassemblingWalkerPiece(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, toI16(a->vars[PieceSpeedY]));
    const double entry = a->vars[PieceEntry];
    // One chosen piece does the rebuilding, so six landings make one walker.
    if (a->vars[PieceNumber] == kPieceCount - 1 && readFlag(entry) == kPieceCount) {
        writeFlag(entry, kRebuilt);
        // This takes back the last piece's own offset, 4 or 3 across and 35 down. As that piece is
        // 11 high, 35 + 11 = 46 puts the walker's feet on the floor.
        spawnActor(KindReassemblingWalker, wrap16(a->x - 4 + a->facing), wrap16(a->y - 35), kWalkerW,
                   kWalkerH, whole(entry), 0, 0, 0, 0, 1);
    }
    // The floor's height is a world y: the piece's feet are compared in the world too.
    double& speed = a->vars[PieceSpeedY];
    const double feet = stageRecord.cameraY + a->y + a->height;
    // Looking one step ahead stops a piece from sinking into the floor; its speed grows by 1 every
    // fourth frame, up to 6.
    if (feet + speed < a->vars[PieceLanding]) {
        if (whole(a->vars[PieceClock]) % 4 == 0 && speed < 6) speed += 1;
    } else if (speed > 0) {
        a->y = toI16(a->vars[PieceLanding] - a->height - stageRecord.cameraY);
        speed = 0;
        writeFlag(entry, readFlag(entry) + 1);
    }
    // Read after the rebuild above, so the last piece goes in that same update.
    if (readFlag(entry) < 0) a->layer = LayerDead;
    a->vars[PieceClock] += 1;
}
