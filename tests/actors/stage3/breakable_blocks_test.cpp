// The breakable wall block and the secret passage block: their segments, debris and tile
// rewrites, the extra life, and the front layer redrawn once the player climbs above its line.
#include "actors/shared/effects.h"
#include "actors/stage3/breakable_blocks.h"
#include "actors/stage3/stage3_fixture.h"

using namespace blocks;

namespace {

class Blocks : public Stage3Test {};

TEST_F(Blocks, WallBlockTakesAllItsSegmentsAwayWhenStruckEvenTheFirstOfASet) {
    // In a room with no walls or floors of its own, the block's segments are the first of their
    // sets; they go out of reach as well, or an invisible wall would stay behind.
    struct Case {
        bool roomSegments;
        int look;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.roomSegments);
        freshRoom();
        room(20, {},
             c.roomSegments ? std::vector<CollisionSegment>{{300, 0, 300, 208, SegmentWall}}
                            : std::vector<CollisionSegment>{},
             {}, 15, c.roomSegments);
        ActorRecord* b = spawn(KindBreakableWallBlock, 100, 172, 32, 36, c.look);
        EXPECT_EQ(b->srcX, 64 + 32 * c.look);
        const double walls[2] = {b->vars[WallBlockLeftWall], b->vars[WallBlockRightWall]};
        const double top = b->vars[WallBlockTop];
        EXPECT_EQ(walls[0], c.roomSegments ? 1 : 0);
        EXPECT_EQ(segment(SegmentSetSolid, walls[1]).x1, 127);
        EXPECT_EQ(segment(SegmentSetFloor, top).y1, 172);
        stepFrame();
        strike(b);
        stepFrames(2);
        EXPECT_FALSE(alive(b));
        for (double w : walls) {
            EXPECT_EQ(segment(SegmentSetSolid, w).y1, -136);
            EXPECT_EQ(segment(SegmentSetSolid, w).y2, -100);
        }
        EXPECT_EQ(segment(SegmentSetFloor, top).y2, -136);
        EXPECT_EQ(soundCount("break"), 1);
        auto debris = live(KindBlockDebris);
        ASSERT_EQ(debris.size(), 11u);
        for (ActorRecord* d : debris) {
            EXPECT_GE(d->vars[effects::BlockCellX], c.look ? 96 : 64);
            EXPECT_LT(d->vars[effects::BlockCellX], c.look ? 128 : 96);
            EXPECT_EQ(d->vars[effects::BlockLine], 208); // they come to rest at its foot
        }
    }
}

class SecretBlock : public Stage3Test {
  protected:
    void SetUp() override {
        Stage3Test::SetUp();
        // A room 40 tiles wide: the block stands in column 27, rows 16 to 18.
        room(40, {}, {{432, 256, 432, 304, SegmentWall}, {600, 0, 600, 400, SegmentWall}},
             {{0, 304, 640, 304, SegmentFlat}}, 30);
        stageRecord.cameraY = 100;
        stageRecord.prevCameraY = 100;
        for (int cell : {667, 707, 747, 668, 708, 748})
            stageRecord.tiles[2][cell] = 50;
    }
    // The player standing on the block's floor, below the front layer's line.
    void playerBelowTheLine() { placePlayer(300, 304 - 100); }
};

TEST_F(SecretBlock, StruckItCrumblesOnceOpensTheNicheAndDropsAnExtraLife) {
    playerBelowTheLine();
    ActorRecord* b = spawn(KindSecretPassageBlock, 432 - 0, 256 - 100, 16, 48);
    stepFrame();
    strike(b);
    stepFrames(2);
    EXPECT_EQ(b->layer, LayerTrigger);
    EXPECT_EQ(soundCount("break"), 1);
    EXPECT_EQ(count(KindSplashDrop), 12);
    auto items = live(KindItemPickup);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->x, 430);
    const struct {
        int cell, tile;
    } tiles[] = {{667, 0}, {707, 0}, {747, 0}, {668, 71}, {708, 87}, {748, 71}};
    for (const auto& t : tiles)
        EXPECT_EQ(stageRecord.tiles[2][t.cell], t.tile) << t.cell;
    EXPECT_EQ(segment(SegmentSetSolid, 0).x1, 448);
    EXPECT_EQ(segment(SegmentSetSolid, 0).x2, 448);
    EXPECT_EQ(segment(SegmentSetSolid, 1).x1, 600);
    // Later strikes find it out of reach.
    strike(b);
    stepFrames(3);
    EXPECT_EQ(soundCount("break"), 1);
    EXPECT_EQ(segment(SegmentSetSolid, 0).x1, 448);
    EXPECT_EQ(count(KindItemPickup), 1);
}

TEST_F(SecretBlock, RedrawsTheFrontRowsOnceThePlayerClimbsAboveTheLineBrokenOrNot) {
    playerBelowTheLine();
    ActorRecord* b = spawn(KindSecretPassageBlock, 432, 156, 16, 48);
    stepFrames(3);
    EXPECT_EQ(stageRecord.tiles[0][705], 0);
    EXPECT_EQ(play.scrollLock, 0);
    player()->y = static_cast<int16_t>(kSecretFrontLine - 100 - 48 - 1);
    stepFrame();
    EXPECT_EQ(play.scrollLock, ScrollLockX);
    const struct {
        int cell, tile;
    } tiles[] = {{680, 16},  {704, 16},  {705, 85}, {706, 0},   {713, 86}, {715, 16}, {716, 85}, {720, 32},
                 {745, 101}, {746, 102}, {747, 0},  {753, 101}, {755, 32}, {758, 7},  {759, 102}};
    for (const auto& t : tiles)
        EXPECT_EQ(stageRecord.tiles[0][t.cell], t.tile) << t.cell;
    EXPECT_EQ(b->layer, LayerBreakable);
    // Only once.
    stageRecord.tiles[0][705] = 3;
    play.scrollLock = 0;
    stepFrame();
    EXPECT_EQ(stageRecord.tiles[0][705], 3);
    EXPECT_EQ(play.scrollLock, 0);
}

} // namespace
