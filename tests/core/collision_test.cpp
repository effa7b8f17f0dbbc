// Collision probes, segment additions and tile queries.
#include <gtest/gtest.h>

#include <cstring>

#include "core/stage.h"

namespace {

class Collision : public ::testing::Test {
  protected:
    void SetUp() override { std::memset(static_cast<void*>(&stageRecord), 0, sizeof stageRecord); }
    void put(uint8_t set, CollisionSegment s) {
        stageRecord.segments[set][stageRecord.segmentCount[set]++] = s;
    }
};

TEST(SegmentsIntersect, Cases) {
    struct Case {
        int16_t a[4], b[4];
        int hit;
        bool writesOut;
        double x, y;
    };
    const Case cases[] = {
        {{0, 20, 30, 20}, {10, 0, 10, 40}, 1, true, 10, 20},  // vertical probe through a floor
        {{0, 20, 30, 20}, {10, 0, 10, 20}, 1, true, 10, 20},  // end point on the floor
        {{0, 20, 30, 20}, {10, 0, 10, 19}, 0, true, 10, 20},  // one pixel short
        {{0, 20, 30, 20}, {0, 20, 30, 20}, 0, false, 0, 0},   // the same line: parallel
        {{0, 0, 10, 10}, {0, 5, 10, 15}, 0, false, 0, 0},     // parallel slopes
        {{10, 0, 10, 100}, {10, 0, 10, 40}, 0, false, 0, 0},  // both vertical
        {{0, 0, 10, 10}, {0, 10, 10, 0}, 1, true, 5, 5},      // crossing diagonals
        {{0, 0, 10, 10}, {20, 0, 30, -10}, 0, true, 0, 0},    // lines meet outside both
        {{30, 0, 30, 20}, {20, 10, 50, 10}, 1, true, 30, 10}, // A vertical
        {{0, 0, 40, 20}, {20, -5, 20, 5}, 0, true, 20, 10},   // B vertical, beside the crossing
    };
    for (const Case& c : cases) {
        CrossingPoint out{-1, -1};
        EXPECT_EQ(segmentsIntersect(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3], &out),
                  c.hit)
            << c.a[0] << "," << c.a[1] << "-" << c.a[2] << "," << c.a[3] << " vs " << c.b[0] << "," << c.b[1];
        if (!c.writesOut) {
            EXPECT_EQ(out.x, -1);
            EXPECT_EQ(out.y, -1);
        } else if (c.hit) {
            EXPECT_DOUBLE_EQ(out.x, c.x);
            EXPECT_DOUBLE_EQ(out.y, c.y);
        }
    }
}

TEST_F(Collision, ProbesAddTheCameraAndOnlyFindSegmentsAheadOfAForwardProbe) {
    put(SegmentSetSolid, {130, 0, 130, 20, SegmentWall});
    stageRecord.cameraX = 100;
    CrossingPoint out{};
    // Left to right on screen from x 20 to 50 is world 120..150: found.
    EXPECT_EQ(findCrossedSegment(20, 10, 50, 10, SegmentSetSolid, &out), 0);
    EXPECT_DOUBLE_EQ(out.x, 130);
    EXPECT_DOUBLE_EQ(out.y, 10);
    // The same probe right to left: the box test asks for an end at or right of 150 and one at
    // or left of 120, so the wall is not found.
    EXPECT_EQ(findCrossedSegment(50, 10, 20, 10, SegmentSetSolid, &out), 255);
}

TEST_F(Collision, FirstCrossedSegmentInIndexOrder) {
    put(SegmentSetFloor, {0, 50, 100, 50, SegmentFlat});
    put(SegmentSetFloor, {0, 30, 100, 30, SegmentFlat});
    CrossingPoint out{};
    EXPECT_EQ(findCrossedSegment(10, 0, 10, 60, SegmentSetFloor, &out), 0);
    EXPECT_DOUBLE_EQ(out.y, 50);
    EXPECT_EQ(findCrossedSegment(10, 0, 10, 40, SegmentSetFloor, &out), 1);
    EXPECT_EQ(findCrossedSegment(10, 0, 10, 20, SegmentSetFloor, &out), 255);
    EXPECT_EQ(findCrossedSegment(10, 0, 10, 60, 7, &out), 255); // no such set
}

TEST_F(Collision, FindCrossedSetAnswersWithTheFirstSetThatIsCrossed) {
    put(SegmentSetPlatform, {200, 0, 300, 0, SegmentFlat}); // elsewhere
    put(SegmentSetFloor, {0, 20, 30, 20, SegmentFlat});
    put(SegmentSetSolid, {0, 10, 30, 10, SegmentFlat});
    CrossingPoint out{};
    EXPECT_EQ(findCrossedSet(10, 0, 10, 40, &out), SegmentSetFloor);
    EXPECT_DOUBLE_EQ(out.y, 20);
    EXPECT_EQ(findCrossedSet(100, 0, 100, 40, &out), 255);
}

TEST_F(Collision, AddSegmentStoresWorldCoordinatesAtTheCount) {
    stageRecord.cameraX = 320;
    stageRecord.segmentCount[2] = 3;
    addSegment(2, 0, 100, 32, 100, 1);
    EXPECT_EQ(stageRecord.segmentCount[2], 4);
    const CollisionSegment& s = stageRecord.segments[2][3];
    EXPECT_EQ(s.x1, 320);
    EXPECT_EQ(s.y1, 100);
    EXPECT_EQ(s.x2, 352);
    EXPECT_EQ(s.y2, 100);
    EXPECT_EQ(s.value, 1);
}

TEST_F(Collision, AddsBeyondTheFilesLimitDisturbNoOtherSegment) {
    for (int i = 0; i < kMaxSegments; ++i)
        put(SegmentSetFloor, {int16_t(i), 0, int16_t(i), 0, 0});
    addSegment(SegmentSetFloor, 500, 1, 600, 1, 0); // the 72nd
    const int mine = stageRecord.segmentCount[SegmentSetFloor] - 1;
    EXPECT_EQ(mine, 71);
    stageRecord.segments[SegmentSetFloor][mine].y1 = 77; // the owner rewrites its segment
    for (int i = 0; i < kMaxSegments; ++i)
        EXPECT_EQ(stageRecord.segments[SegmentSetFloor][i].x1, i);
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetSolid], 0);
    EXPECT_EQ(stageRecord.segments[SegmentSetSolid][0].y1, 0);

    // Past 255 adds the count stays and the set's last entry takes the overflow.
    while (stageRecord.segmentCount[SegmentSetFloor] < 255)
        addSegment(SegmentSetFloor, 0, 0, 1, 1, 0);
    const CollisionSegment before = stageRecord.segments[SegmentSetFloor][254];
    addSegment(SegmentSetFloor, 9, 9, 9, 9, 0);
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetFloor], 255);
    EXPECT_EQ(stageRecord.segments[SegmentSetFloor][254].x1, before.x1);
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetClimb], 0);
}

TEST(SegmentTouchesRect, Cases) {
    struct Case {
        int16_t seg[4];
        int touches;
    };
    // The rectangle (10, 10)-(20, 20).
    const Case cases[] = {
        {{15, 15, 100, 100}, 1}, // first end inside
        {{10, 20, -5, -5}, 1},   // first end on the corner
        {{0, 15, 30, 15}, 1},    // passes through both sides
        {{0, 0, 30, 30}, 1},     // the diagonal through
        {{15, 0, 15, 30}, 1},    // vertical through the top and bottom edges
        {{0, 0, 5, 30}, 0},      // beside it
        {{50, 15, 15, 15}, 1},   // second end inside, through the right edge
        {{0, 25, 30, 25}, 0},    // below it
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentTouchesRect(c.seg[0], c.seg[1], c.seg[2], c.seg[3], 10, 10, 20, 20), c.touches)
            << c.seg[0] << "," << c.seg[1] << "-" << c.seg[2] << "," << c.seg[3];
}

TEST_F(Collision, LayerScrollIsTheCameraInTwelfths) {
    stageRecord.cameraX = 100;
    stageRecord.cameraY = -25;
    stageRecord.layerScroll[2] = 6;
    stageRecord.layerScroll[3] = 12;
    stageRecord.layerScroll[4] = 0;
    EXPECT_EQ(layerScrollX(2), 50);
    EXPECT_EQ(layerScrollY(2), -12); // truncated toward zero
    EXPECT_EQ(layerScrollX(3), 100);
    EXPECT_EQ(layerScrollX(4), 0);
}

TEST_F(Collision, TileAtReadsTheGridUnderAScreenPoint) {
    // Layer 1: 4 x 3 tiles numbered 1..12 row by row; camera 16 px right, layer scroll 12.
    stageRecord.layerWidth[1] = 4;
    stageRecord.layerHeight[1] = 3;
    stageRecord.layerScroll[1] = 12;
    for (int i = 0; i < 12; ++i)
        stageRecord.tiles[1][i] = static_cast<uint8_t>(i + 1);
    stageRecord.tiles[1][12] = 99; // the byte after the grid is never read
    stageRecord.cameraX = 16;
    struct Case {
        int16_t x, y;
        uint8_t tile;
    };
    const Case cases[] = {
        {0, 0, 2},                                     // world (16, 0)
        {-16, 0, 1},                                   // world (0, 0)
        {-31, 0, 1},                                   // world -15: still column 0
        {-32, 0, 0},                                   // world -16: outside the layer
        {-16, -15, 1},                                 // row 0 from -15 to -1
        {-16, -16, 0},  {-16, -2000, 0}, {47, 47, 12}, // the last tile
        {48, 0, 0},                                    // the right edge
        {0, 48, 0},                                    // the bottom edge
        {-1000, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tileAt(c.x, c.y, 1), c.tile) << c.x << "," << c.y;
    EXPECT_EQ(tileAt(0, 0, 6), 0);
}

} // namespace
