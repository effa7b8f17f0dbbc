// The collapsing corridor: the director's warning, break, collapse, the floor dropping away and
// the late floor pieces; the waves of swoopers; the crumbling wall columns and the falling slabs.
#include "actors/stage6/collapsing_floor.h"

#include "actors/stage6/stage6_fixture.h"

namespace {

constexpr int kFloorTile = 5;

class CollapsingFloor : public Stage6Test {
  protected:
    // A corridor 200 tiles wide: floor tiles in rows 9 to 14, the corridor's floor (segment 0)
    // and the floor beyond it (segment 1) at y 144.
    void corridor() {
        RoomDescription r =
            roomOf(200, 15, {{0, 144, 3200, 144, SegmentFlat}, {0, 144, 672, 144, SegmentFlat}});
        for (int row = 9; row < 15; ++row)
            for (int c = 0; c < 200; ++c)
                r.layers[1].tiles[row * 200 + c] = kFloorTile;
        useRoom(r);
    }
    ActorRecord* director(int screenX) { return spawn(KindCollapsingFloorEvent, screenX, 0, 16, 240); }
    static std::vector<ActorRecord*> rubbleOf(int cellX) {
        std::vector<ActorRecord*> out;
        for (ActorRecord* d : live(KindBlockDebris))
            if (d->srcX == cellX) out.push_back(d);
        return out;
    }
};

TEST_F(CollapsingFloor, WarnsThirtyFramesThenBreaksTheFloorOpenAtItsOwnColumn) {
    corridor();
    placeCamera(2700, 0);
    ActorRecord* d = director(2912 - 2700);
    player()->x = 100;
    stepFrames(30);
    EXPECT_EQ(flag(kFlagCollapsePhase), 0);
    EXPECT_EQ(count(KindBlockDebris), 7); // a rubble piece every fourth warning frame
    EXPECT_EQ(soundCount("break"), 0);
    stepFrame();
    EXPECT_EQ(flag(kFlagCollapsePhase), 1);
    EXPECT_EQ(soundCount("break"), 1);
    for (int row = 9; row <= 11; ++row)
        EXPECT_EQ(tile(1, 182, row), 0);
    EXPECT_EQ(tile(1, 183, 9), 178);
    EXPECT_EQ(tile(1, 183, 10), 194);
    EXPECT_EQ(tile(1, 183, 11), 210);
    // The block's three pieces burst at world x 2912.
    ASSERT_EQ(rubbleOf(142).size(), 1u);
    EXPECT_EQ(rubbleOf(142)[0]->x, 2912 - 2700 - 7);
    EXPECT_EQ(d->x, 2912 - 2700 - 16);
}

TEST_F(CollapsingFloor, NeitherWarnsNorBreaksWhileTheHunterIsNotPastIt) {
    corridor();
    placeCamera(2700, 0);
    director(212);
    player()->x = 230;
    stepFrames(60);
    EXPECT_EQ(count(KindBlockDebris), 0);
    player()->x = 212 - 64; // left of it, but not more than 64 pixels
    stepFrames(60);
    EXPECT_EQ(flag(kFlagCollapsePhase), 0);
}

TEST_F(CollapsingFloor, EatsTheFloorLeftwardAtOneAndAHalfPixelsAFrameAndSkipsEmptyColumns) {
    corridor();
    placeCamera(2700, 0);
    // Columns already open just left of the first break: each break closes the column to its left
    // with a broken edge, so only these, reached before any break, stay open.
    for (int c = 179; c <= 181; ++c)
        tile(1, c, 9) = 0;
    ActorRecord* d = director(212);
    player()->x = 100;
    stepFrames(31);
    platformClearEvents();
    const int startWorld = 2700 + d->x;
    stepFrames(400);
    const int eaten = startWorld - (2700 + d->x);
    EXPECT_NEAR(eaten, 600, 2); // 1 and 2 in turn
    // Every column reached is open; all but the open ones quaked and moved the floor's end to 24
    // pixels left of the director.
    const int column = (2700 + d->x) / 16;
    int broken = 0;
    for (int c = column; c <= 181; ++c) {
        EXPECT_EQ(tile(1, c, 9), 0) << c;
        broken += c < 179;
    }
    EXPECT_EQ(soundCount("quake"), broken);
    EXPECT_EQ(tile(1, column - 1, 9), 177);
    EXPECT_EQ(tile(1, column - 1, 11), 209);
    EXPECT_EQ((stageRecord.segments[1][0].x2 + 24) / 16, column);
}

TEST_F(CollapsingFloor, AtWorldX784TheFloorDropsAwayUnderTheBigSlab) {
    corridor();
    placeCamera(600, 0);
    ActorRecord* d = director(200); // world x 800, already collapsing
    d->vars[CollapseClock] = 1;
    d->vars[CollapseWarnings] = 30;
    flag(kFlagCollapsePhase) = 1;
    player()->x = 20;
    int frames = 0;
    while (flag(kFlagCollapsePhase) < 2 && frames < 40)
        stepFrame(), ++frames;
    ASSERT_EQ(flag(kFlagCollapsePhase), 2);
    EXPECT_LE(600 + d->x, 784);
    EXPECT_GT(600 + d->x, 784 - 2);
    EXPECT_EQ(stageRecord.segments[1][0].y1, -16);
    EXPECT_EQ(stageRecord.segments[1][0].y2, -16);
    for (int c = 42; c <= 48; ++c)
        EXPECT_EQ(tile(1, c, 10), 0);
    EXPECT_EQ(tile(1, 44, 13), 0);
    EXPECT_EQ(tile(1, 43, 13), kFloorTile);
    ASSERT_EQ(count(KindFallingSlabPlatform), 1);
    ActorRecord* slab = live(KindFallingSlabPlatform)[0];
    EXPECT_EQ(slab->x, 676 - 600);
    EXPECT_EQ(slab->srcX, 0);
    EXPECT_EQ(slab->srcY, 160);
    // No more swoopers once the floor has gone.
    d->vars[CollapseWaveClock] = 50;
    stepFrame();
    EXPECT_EQ(count(KindWaveSwooper), 0);
}

// Five floor pieces fall at kill-clock 217, 273, 329, 385 and 441, at columns 28 to 12, each
// cutting the floor beyond the corridor back.
TEST_F(CollapsingFloor, AfterSevenKillsFiveLateFloorPiecesFallOneAfterAnother) {
    corridor();
    placeCamera(0, 0);
    ActorRecord* d = director(700);
    d->vars[CollapseClock] = 900;
    d->vars[CollapseWarnings] = 30;
    flag(kFlagCollapsePhase) = 2;
    flag(kFlagSwoopersDowned) = 7;
    player()->x = 20;
    std::vector<std::pair<int, int>> pieces; // kill clock, column
    std::vector<int> floorEnds;
    for (int frame = 0; frame < 500; ++frame) {
        const double clock = flag(kFlagSwoopersDowned);
        const int before = count(KindFallingSlabPlatform);
        stepFrame();
        if (count(KindFallingSlabPlatform) > before) {
            ActorRecord* piece = live(KindFallingSlabPlatform).back();
            EXPECT_EQ(piece->srcY, 43);
            pieces.emplace_back(static_cast<int>(clock), (piece->x + 4) / 16);
            floorEnds.push_back(stageRecord.segments[1][1].x2);
        }
    }
    const std::vector<std::pair<int, int>> want = {{217, 28}, {273, 24}, {329, 20}, {385, 16}, {441, 12}};
    EXPECT_EQ(pieces, want);
    EXPECT_EQ(floorEnds, (std::vector<int>{440, 376, 312, 248, 184}));
    for (int c = 12; c < 32; ++c)
        EXPECT_EQ(tile(1, c, 9), 0) << c;
    EXPECT_EQ(tile(1, 11, 9), 177);
}

TEST_F(CollapsingFloor, SwoopersComeInWavesOnlyWhileTheFloorCollapses) {
    corridor();
    placeCamera(2700, 0);
    director(212);
    player()->x = 100;
    stepFrames(80);
    EXPECT_EQ(count(KindWaveSwooper), 0); // waiting and warning send none
    stepFrame();                          // the wave clock starts at the break (frame 31): 50 frames on
    ASSERT_EQ(count(KindWaveSwooper), 1);
    EXPECT_EQ(live(KindWaveSwooper)[0]->y, 45);
    stepFrames(20);
    ASSERT_EQ(count(KindWaveSwooper), 2);
    EXPECT_EQ(live(KindWaveSwooper)[1]->y, 95);
}

class CrumblingColumn : public CollapsingFloor {};

TEST_F(CrumblingColumn, BreaksAWallOpenFromTheBottomUpAndStopsAtItsFoot) {
    useRoom(roomOf(40, 15));
    for (int c = 7; c <= 10; ++c) {
        for (int row = 12; row <= 14; ++row)
            tile(1, c, row) = 56;
        tile(1, c, 11) = 40;
    }
    ActorRecord* col = spawn(KindCrumblingTileColumn, 160, 232, 16, 8, 1);
    stepFrames(10);
    EXPECT_EQ(count(KindBlockDebris), 8); // rubble at its 7th frame, the shards of its first crack
    stepFrames(10);
    EXPECT_EQ(tile(1, 10, 14), 0); // cracked, then gone
    EXPECT_EQ(tile(1, 10, 13), 56);
    stepFrames(10);
    EXPECT_EQ(col->y, 232 - 16);
    stepFrames(200);
    for (int c = 7; c <= 10; ++c) {
        for (int row = 12; row <= 14; ++row)
            EXPECT_EQ(tile(1, c, row), 0);
        EXPECT_EQ(tile(1, c, 11), 33);
    }
    EXPECT_EQ(col->vars[CrumbleActive], 0);
    EXPECT_EQ(col->y, 184);
}

TEST_F(CrumblingColumn, NeverReadsOrWritesOutsideTheLayer) {
    useRoom(roomOf(40, 15));
    tile(1, 1, 0) = 56;  // at the top left: its row runs off the layer's left edge
    tile(1, 39, 14) = 7; // the tile before row 15 and after row 0's left edge
    ActorRecord* col = spawn(KindCrumblingTileColumn, 16, 0, 16, 8, 1);
    stepFrames(40);
    EXPECT_EQ(tile(1, 1, 0), 0);
    EXPECT_EQ(tile(1, 0, 0), 0);
    EXPECT_EQ(tile(1, 39, 14), 7);
    // The empty column climbs off the top of the layer and stops there.
    EXPECT_EQ(col->vars[CrumbleActive], 0);
    EXPECT_EQ(col->y, 184);
}

TEST_F(CrumblingColumn, WaitingItRidesTheLeftEdgeAndWakesOnAFootTile) {
    useRoom(roomOf(200, 15));
    placeCamera(1000, 0);
    tile(1, (1000 + 8) / 16 - 4, 0) = 40;
    ActorRecord* col = spawn(KindCrumblingTileColumn, 100, 0, 16, 8, 0);
    stepFrame();
    EXPECT_EQ(col->x, 8);
    EXPECT_EQ(col->vars[CrumbleActive], 0);
    for (int i = 0; i < 64 && col->vars[CrumbleActive] == 0; ++i)
        scrollStep(-1);
    EXPECT_EQ(col->vars[CrumbleActive], 1);
    EXPECT_EQ(col->y, 232);
    EXPECT_EQ((stageRecord.cameraX + col->x) / 16, (1000 + 8) / 16 - 4);
}

class FallingSlab : public CollapsingFloor {};

TEST_F(FallingSlab, ARoomPlacedSlabHangsUntilTheKillClockPasses258) {
    useRoom(roomOf(40, 15));
    ActorRecord* slab = spawn(KindFallingSlabPlatform, 100, 120, 64, 40);
    ASSERT_EQ(stageRecord.segmentCount[1], 2);
    EXPECT_EQ(stageRecord.segments[1][1].y1, 127);
    EXPECT_EQ(slab->srcX, 160);
    flag(kFlagSwoopersDowned) = 258;
    stepFrames(60);
    EXPECT_EQ(slab->y, 120);
    flag(kFlagSwoopersDowned) = 259;
    stepFrames(60);
    EXPECT_GT(slab->y, 120);
    EXPECT_EQ(stageRecord.segments[1][1].y1, slab->y + 7);
}

TEST_F(FallingSlab, EachSlabTakesOnlyItsOwnFloorAwayWhenItFallsOut) {
    useRoom(roomOf(40, 15));
    ActorRecord* piece = spawn(KindFallingSlabPlatform, 40, 144, 56, 37, 0, 0, 0, 0, 108, 43);
    ActorRecord* other = spawn(KindFallingSlabPlatform, 200, 144, 56, 37, 0, 0, 0, 0, 108, 43);
    other->vars[SlabClock] = 9; // a frame behind: it misses the first speed-up
    EXPECT_EQ(stageRecord.segments[1][1].x1, 44);
    EXPECT_EQ(stageRecord.segments[1][1].x2, 92);
    int frames = 0;
    while (alive(piece) && frames < 400)
        stepFrame(), ++frames;
    ASSERT_FALSE(alive(piece));
    EXPECT_EQ(stageRecord.segments[1][1].y1, -100);
    EXPECT_EQ(stageRecord.segments[1][0].y1, 208);
    EXPECT_TRUE(alive(other));
    EXPECT_EQ(stageRecord.segments[1][2].y1, other->y);
}

TEST_F(FallingSlab, CarriesTheStandingHunterDown) {
    useRoom(roomOf(40, 15));
    ActorRecord* slab = spawn(KindFallingSlabPlatform, 40, 144, 104, 96, 0, 0, 0, 0, 0, 160);
    ActorRecord* p = player();
    p->x = 60, p->y = 96;
    airClock(*p) = 0;
    stepFrames(30);
    EXPECT_GT(slab->y, 144);
    EXPECT_EQ(p->y, slab->y - 48);
    EXPECT_EQ(carryY(*p), static_cast<int>(slab->vars[SlabSpeedY]));
    airClock(*p) = 3; // jumping: not carried
    const int y = p->y;
    stepFrames(5);
    EXPECT_EQ(p->y, y);
}

} // namespace
