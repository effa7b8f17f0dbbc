// The ascent set piece: the first elevator starting the ascent, the crumbling floor, the ropes cut
// behind the player, the view's climb to the top with its chasers, the ride through the blade
// ring, the camera held and brought down, and the camera set in the middle of the actor pass.
#include "actors/stage3/ascent.h"

#include <cmath>

#include "actors/stage3/pool_ascent_fixture.h"

using namespace ascent;

namespace {

class AscentTest : public PoolAscentTest {
  protected:
    void SetUp() override {
        PoolAscentTest::SetUp();
        // The ascent room: 116 x 39 tiles, its floor row 38 (world y 608) as floor segment 0, the
        // seven ropes as climb lines 0 to 6.
        RoomDescription r = makeFloorRoom(kRoomWidthTiles, 39, 608);
        for (uint8_t& t : r.layers[1].tiles)
            t = 1;
        for (int k = 0; k < kRopeCount; ++k)
            r.climbLines.push_back({static_cast<int16_t>(1048 + 80 * k), 16, 400});
        useRoom(r);
        stageRecord.stage = 3;
        stageRecord.room = 3;
    }
    void camera(int x, int y) {
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(x);
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(y);
    }
    uint8_t tile(int row, int column) { return stageRecord.tiles[1][kRoomWidthTiles * row + column]; }
    CollisionSegment& floorSegment() { return stageRecord.segments[SegmentSetFloor][0]; }
    ActorRecord* elevator(int x, int y, int variant) {
        return spawn(KindAscentElevator, x, y, 86, 32, variant);
    }
    int playerWorldY() { return stageRecord.cameraY + player()->y; }
};

TEST_F(AscentTest, TheFirstElevatorInViewStartsTheAscentAndTheFloorCrumblesATileEveryFiveFrames) {
    camera(960, 384);
    player()->x = 100, player()->y = 176;
    spawn(KindAscentDirector, 0, 0, 16, 16);
    for (int e = 1; e <= 15; ++e)
        flag(e) = 5;
    elevator(250, 180, kVariantStarter);
    stepFrame();
    EXPECT_EQ(flag(kFlagStep), kStepStarted) << "in view, it starts the ascent at once";
    for (int e = 1; e <= 15; ++e)
        EXPECT_EQ(flag(e), 0) << e;
    EXPECT_EQ(play.scrollLock, ScrollLockY) << "the director held the view until then";
    std::vector<int> ends;
    int frames = 0;
    while (tile(kFloorRow, kFloorLastColumn) != 0 && frames++ < 400) {
        stepFrame();
        if (frames % 5 == 1) ends.push_back(floorSegment().x1);
    }
    EXPECT_EQ(frames, 34 * 5 + 1) << "columns 60 to 94, one every 5 frames";
    EXPECT_EQ(ends.front(), 976);
    EXPECT_EQ(ends[1], 992);
    EXPECT_EQ(floorSegment().x1, 2000) << "the floor is gone";
    EXPECT_EQ(floorSegment().x2, 2001);
    for (int col = kFloorFirstColumn; col <= kFloorLastColumn; ++col)
        EXPECT_EQ(tile(kFloorRow, col), 0) << col;
    EXPECT_EQ(tile(kFloorRow, 59), 1);
    EXPECT_EQ(soundCount("quake"), 33);
    EXPECT_GT(count(KindBlockDebris), 0);
    stepFrames(10);
    EXPECT_EQ(tile(kFloorRow, 95), 1) << "it stops by itself";
}

TEST_F(AscentTest, RopesBehindAPlayerAlongTheTopFallInOrderOnePerFrame) {
    camera(960, 0);
    player()->x = 100, player()->y = 100;
    ActorRecord* dir = spawn(KindAscentDirector, 0, 0, 16, 16);
    flag(kFlagStep) = kStepRope0;
    std::vector<int> cutAt, strips;
    for (int i = 0; i < 160; ++i) {
        const double before = dir->vars[DirRopesCut];
        scrollStep(4);
        if (dir->vars[DirRopesCut] > before) {
            cutAt.push_back(stageRecord.cameraX + player()->x);
            const ActorRecord* strip = live(KindFallingRopeStrip).back();
            strips.push_back(strip->height);
            // Made in the middle of the pass at the rope's place, it then follows this frame's scroll.
            const int scrolled = stageRecord.cameraX - stageRecord.prevCameraX;
            EXPECT_EQ(stageRecord.cameraX + strip->x + scrolled, 6 + 16 * (65 + 5 * (int(cutAt.size()) - 1)));
        }
    }
    const std::vector<int> expected = {1076, 1156, 1236, 1316, 1396, 1476, 1556};
    EXPECT_EQ(cutAt, expected) << "32 px past each rope, world x 1040 + 80k";
    EXPECT_EQ(strips, (std::vector<int>{224, 128, 128, 64, 128, 64, 128})) << "each rope falls whole";
    for (int k = 0; k < kRopeCount; ++k) {
        EXPECT_EQ(stageRecord.segments[SegmentSetClimb][k].x1, 0) << k;
        EXPECT_EQ(stageRecord.segments[SegmentSetClimb][k].x2, 0) << k;
    }
    for (int row = 11; row <= 24; ++row)
        EXPECT_EQ(tile(row, 65), 0) << row;
    EXPECT_EQ(tile(10, 65), 1);
    EXPECT_EQ(tile(5, 80), 1) << "rope 3 spans rows 1 to 4";
    EXPECT_EQ(tile(4, 80), 0);
}

TEST_F(AscentTest, NoRopeFallsBehindAPlayerBelowTheTopWalkway) {
    camera(1200, 0);
    player()->x = 100, player()->y = 224 - 0; // world y 224: not above it
    ActorRecord* dir = spawn(KindAscentDirector, 0, 0, 16, 16);
    flag(kFlagStep) = kStepRope0;
    stepFrames(5);
    EXPECT_EQ(dir->vars[DirRopesCut], 0);
    player()->y = 223;
    stepFrames(3);
    EXPECT_EQ(dir->vars[DirRopesCut], 3) << "one a frame";
}

TEST_F(AscentTest, OnTheSecondRopeTheViewClimbsToTheTopAndChasersComeByDifficulty) {
    struct Case {
        uint8_t difficulty;
        int period;
    };
    for (const Case& c :
         {Case{DifficultyNormal, 420}, Case{DifficultyHard, 240}, Case{DifficultyExpert, 180}}) {
        SCOPED_TRACE(c.period);
        settings.difficulty = c.difficulty;
        camera(960, 384);
        player()->x = 100, player()->y = 100;
        airClock(*player()) = -1;
        climbSegment(*player()) = 1;
        spawn(KindAscentDirector, 0, 0, 16, 16);
        flag(kFlagStep) = kStepBoarded;
        const int worldY = playerWorldY();
        stepFrame();
        EXPECT_EQ(flag(kFlagStep), kStepRope1);
        EXPECT_EQ(stageRecord.cameraY, 380);
        EXPECT_TRUE(play.scrollLock & ScrollLockY);
        stepFrames(c.period + 39);
        EXPECT_EQ(stageRecord.cameraY, 0);
        EXPECT_EQ(playerWorldY(), worldY) << "the player stays in its world place";
        EXPECT_EQ(count(KindPacingChaser), 0);
        stepFrame();
        EXPECT_EQ(count(KindPacingChaser), 1) << "on step-4 frame " << c.period + 40;
        clearRoom();
        for (double& f : stageRecord.stageFlagTable)
            f = 0;
    }
}

TEST_F(AscentTest, BoardingTheLastElevatorSendsTheRingWhichClosesInSlowsBelow399AndFliesOff) {
    camera(1500, 200);
    spawn(KindAscentDirector, 0, 0, 16, 16);
    flag(kFlagStep) = kStepRope1 - 1;
    ActorRecord* lift = elevator(150, 100, kVariantLast);
    player()->x = 160, player()->y = 52;
    stepFrame();
    EXPECT_EQ(flag(kFlagStep), kStepLastRide);
    EXPECT_EQ(flag(kFlagRingRadius), 198) << "200 on boarding, closing 2 px a frame";
    EXPECT_EQ(player()->y, lift->y - 48);
    stepFrame();
    EXPECT_EQ(flag(kFlagStep), kStepRingSent);
    std::vector<ActorRecord*> blades = live(KindRingBlade);
    ASSERT_EQ(blades.size(), 8u);
    int frames = 0;
    while (stageRecord.cameraY + lift->y <= 399 && frames++ < 400) {
        stepFrame();
        player()->y = static_cast<int16_t>(lift->y - 48);
        for (const ActorRecord* b : blades) {
            const double r = std::hypot(b->x - flag(kFlagRingX), b->y - flag(kFlagRingY));
            EXPECT_NEAR(r, flag(kFlagRingRadius), 1.5);
        }
    }
    EXPECT_EQ(flag(kFlagRingRadius), 70) << "the ring closed to 70 and stayed";
    frames = 0;
    while (flag(kFlagRingSlowDown) < kRingSendOff && frames++ < 100)
        stepFrame();
    EXPECT_EQ(flag(kFlagRingSlowDown), kRingSendOff) << "3 a frame below world y 399, up to 150";
    stepFrame();
    EXPECT_EQ(flag(kFlagRingSlowDown), kRingSendOff);
    for (const ActorRecord* b : blades)
        EXPECT_EQ(b->vars[BladeState], BladeLeaving);
    stepFrames(200);
    EXPECT_EQ(count(KindRingBlade), 0) << "they flew off";
}

TEST_F(AscentTest, AnElevatorCarriesThePlayerAndFallsAwayOnceLeftBehind) {
    camera(1100, 300);
    ActorRecord* lift = elevator(150, 150, kVariantFirst);
    player()->x = 160, player()->y = 104;
    flag(kFlagStep) = kStepStarted;
    stepFrame();
    EXPECT_EQ(flag(kFlagStep), kStepBoarded);
    EXPECT_EQ(player()->y, lift->y - 48);
    stepFrames(70);
    EXPECT_EQ(player()->y, lift->y - 48) << "it rides";
    EXPECT_EQ(carryY(*player()), lift->vars[LiftSpeedY]);
    player()->x = 150 - 49; // more than 48 px left of it
    player()->y = 0;
    stepFrame();
    EXPECT_EQ(lift->vars[LiftState], LiftFalling);
    const int segment = whole(lift->vars[LiftSegment]);
    int frames = 0;
    while (stageRecord.segments[SegmentSetFloor][segment].y1 != -100 && frames++ < 300)
        stepFrame();
    EXPECT_GT(stageRecord.cameraY + lift->y, 640);
    EXPECT_EQ(stageRecord.segments[SegmentSetFloor][segment].y2, -100) << "out of reach";
}

TEST_F(AscentTest, AtTheEndTheCameraComesDownTo384WithThePlayerKeptInPlace) {
    camera(1500, 300);
    spawn(KindAscentDirector, 0, 0, 16, 16);
    flag(kFlagStep) = kStepRingSent;
    player()->x = 210, player()->y = 240;
    stepFrame();
    EXPECT_EQ(stageRecord.cameraY, 300) << "world x 1710, world y 540: not yet";
    player()->y = 245;
    stepFrame();
    EXPECT_EQ(stageRecord.cameraY, kEndCameraY);
    EXPECT_EQ(player()->y, 245 - 84);
}

// The director holds the view at x 960 in the middle of the actor pass: an actor that updated
// before it this frame has already followed the player's scroll and is left 4 px off in the
// world; one after it follows the held camera and stays.
TEST_F(AscentTest, TheHeldCameraDisplacesOnlyTheActorsBeforeTheDirectorInTheTable) {
    camera(960, 384);
    player()->x = 100, player()->y = 100;
    flag(kFlagStep) = kStepBoarded;
    ActorRecord* before = elevator(200, 150, kVariantLast);
    spawn(KindAscentDirector, 0, 0, 16, 16);
    ActorRecord* after = elevator(300, 150, kVariantLast);
    stepFrame();
    scrollStep(4); // the player walks right 4 px: the camera moves with it before the pass
    EXPECT_EQ(stageRecord.cameraX, 960) << "held";
    EXPECT_EQ(player()->x, 104) << "kept in its world place";
    EXPECT_EQ(before->x, 196) << "displaced";
    EXPECT_EQ(after->x, 300);
}

// Coming back into the left part with the view left of 960, the player is not thrown to the right
// when the view is brought to 960: it stays on the elevator it stands on.
TEST_F(AscentTest, TheViewBroughtToTheHoldKeepsThePlayerInItsWorldPlace) {
    camera(880, 384);
    player()->x = 190, player()->y = 100; // world x 1070, left of the hold's edge
    flag(kFlagStep) = kStepBoarded;
    spawn(KindAscentDirector, 0, 0, 16, 16);
    stepFrame();
    EXPECT_EQ(stageRecord.cameraX, 960);
    EXPECT_EQ(stageRecord.cameraX + player()->x, 1070);
}

} // namespace
