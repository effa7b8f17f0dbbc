// Two breakable kinds that weapons strike (the breakable layer). The wall block stands for a solid
// block with walls on both sides and a floor on top; struck, it takes them away and bursts into
// pieces. The secret passage block hides an extra life: struck, it crumbles, redraws a few tiles
// and moves the wall behind it a tile to the right, opening a niche. Once the player climbs above
// a fixed height, the same block redraws two rows of the front layer and locks the sideways scroll.
#include "actors/stage3/breakable_blocks.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace blocks;

namespace {

constexpr int16_t kWallBlockCellX = 64;
constexpr int kWallBlockW = 32, kWallBlockH = 36;
constexpr int kWallBlockPieces = 11;

double addBlockSegment(uint8_t set, int x1, int y1, int x2, int y2, uint8_t value) {
    addSegment(set, wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), value);
    return stageRecord.segmentCount[set] - 1;
}

// Moves a segment the block added out of reach above the room. Every index the block holds is its
// own, the first of a set included: a wall left standing after its block is gone would be an
// invisible wall.
void liftOutOfReach(uint8_t set, double index, int y1, int y2) {
    if (index < 0 || index >= stageRecord.segmentCount[set]) return;
    CollisionSegment& s = stageRecord.segments[set][whole(index)];
    s.y1 = wrap16(y1);
    s.y2 = wrap16(y2);
}

void scatterWallBlock(ActorRecord* a) {
    struct Piece {
        int16_t x, y, w, h;
    };
    static constexpr Piece kLooks[2][4] = {
        {{64, 36, 14, 4}, {64, 40, 7, 7}, {78, 36, 8, 14}, {87, 36, 8, 13}},
        {{96, 36, 10, 10}, {106, 36, 11, 8}, {117, 36, 10, 10}, {96, 46, 8, 9}}};
    const int look = a->vars[WallBlockLook] == 1 ? 1 : 0;
    const int rest = stageRecord.cameraY + a->y + kWallBlockH;
    for (int i = 0; i < kWallBlockPieces; ++i) {
        const Piece& p = kLooks[look][dxGetRand(3)];
        const int px = a->x + dxGetRand(kWallBlockW - p.w);
        const int py = a->y + dxGetRand(kWallBlockH - p.h);
        const int jump = -dxGetRand(2);
        spawnActor(KindBlockDebris, wrap16(px), wrap16(py), p.w, p.h, p.x, 0, 0, jump, p.y, rest);
    }
}

} // namespace

// --- BreakableWallBlock ------------------------------------------------------------------------

void initBreakableWallBlock(ActorRecord* a) {
    a->layer = LayerBreakable;
    a->picture = stageRecord.stagePicture;
    a->srcX = toI16(32 * a->vars[WallBlockLook] + kWallBlockCellX);
    a->srcY = 0;
    a->hitPoints = 1;
    a->hitX = 12, a->hitY = 4, a->hitW = 8, a->hitH = 28;
    const int x = a->x, y = a->y;
    a->vars[WallBlockLeftWall] = addBlockSegment(SegmentSetSolid, x + 5, y, x + 5, y + 36, SegmentWall);
    a->vars[WallBlockRightWall] = addBlockSegment(SegmentSetSolid, x + 27, y, x + 27, y + 36, SegmentWall);
    a->vars[WallBlockTop] = addBlockSegment(SegmentSetFloor, x + 5, y, x + 27, y, SegmentFlat);
}

void updateBreakableWallBlock(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->hitPoints > 0 || a->layer == LayerDead) return;
    liftOutOfReach(SegmentSetSolid, a->vars[WallBlockLeftWall], -136, -100);
    liftOutOfReach(SegmentSetSolid, a->vars[WallBlockRightWall], -136, -100);
    liftOutOfReach(SegmentSetFloor, a->vars[WallBlockTop], -136, -136);
    a->layer = LayerDead;
    playSe(assets.seBreak);
    scatterWallBlock(a);
}

// --- SecretPassageBlock ------------------------------------------------------------------------

namespace {

constexpr int16_t kSecretCellX = 208, kSecretCellY = 0;
constexpr int kChipLine = 304;

// The tiles the crumbled block leaves: the column it stood in cleared, the next one given its edge.
struct TileWrite {
    int index;
    uint8_t tile;
};
constexpr TileWrite kOpenedTiles[] = {{667, 0}, {707, 0}, {747, 0}, {668, 71}, {708, 87}, {748, 71}};

void crumble(ActorRecord* a) {
    a->layer = LayerTrigger; // it stays, unseen, to watch the player's height
    playSe(assets.seBreak);
    for (int i = 0; i < 3; ++i) {
        struct Chip {
            int dx, dy, cellX, cellY, sign;
        };
        const Chip chips[4] = {
            {-8, -8, 106, 48, -1}, {-8, -1, 106, 55, -1}, {-1, -8, 113, 48, 1}, {-1, -1, 113, 55, 1}};
        for (const Chip& c : chips) {
            const int speed = c.sign * dxGetRand(2);
            spawnActor(KindSplashDrop, wrap16(a->x + c.dx), wrap16(a->y + c.dy + 16 * i), 6, 6, 5, c.cellX,
                       speed, 1, c.cellY, kChipLine);
        }
    }
    for (const TileWrite& w : kOpenedTiles)
        rewriteTileAt(2, w.index, w.tile);
    if (stageRecord.segmentCount[SegmentSetSolid] > 0) {
        CollisionSegment& wall = stageRecord.segments[SegmentSetSolid][0];
        wall.x1 = wrap16(wall.x1 + 16);
        wall.x2 = wrap16(wall.x2 + 16);
    }
    spawnActor(KindItemPickup, wrap16(a->x - 2), a->y, 16, 16, ItemExtraLife);
}

// Rows 17 and 18 of the front layer, redrawn once the player has climbed above the line.
uint8_t frontTile(int index) {
    switch (index) {
    case 705:
    case 716:
        return 85;
    case 713:
        return 86;
    case 745:
    case 753:
    case 756:
        return 101;
    case 746:
    case 757:
    case 759:
        return 102;
    case 758:
        return 7;
    default:
        break;
    }
    if ((index >= 680 && index <= 704) || index == 714 || index == 715) return 16;
    if ((index >= 720 && index <= 744) || index == 754 || index == 755) return 32;
    return 0; // left as it is
}

void redrawFront() {
    for (int index = 680; index <= 759; ++index) {
        const uint8_t t = frontTile(index);
        if (t != 0) rewriteTileAt(0, index, t);
    }
}

} // namespace

void initSecretPassageBlock(ActorRecord* a) {
    a->layer = LayerBreakable;
    a->picture = stageRecord.stagePicture;
    a->srcX = kSecretCellX;
    a->srcY = kSecretCellY;
    a->hitPoints = 1;
}

void updateSecretPassageBlock(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->hitPoints <= 0 && a->layer == LayerBreakable) crumble(a);
    const ActorRecord& p = *player();
    if (a->vars[SecretFrontRedrawn] == 0 && stageRecord.cameraY + p.y + 48 < kSecretFrontLine) {
        a->vars[SecretFrontRedrawn] = 1;
        play.scrollLock = ScrollLockX;
        redrawFront();
    }
}
