// The shutter set piece: shutters and their flags, the retracting scenery, the shell and the
// eight-way chaser it hatches.
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage1/shutters_and_shell.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace shutters_and_shell;

class Shutters : public Stage1Test {
  protected:
    void SetUp() override {
        Stage1Test::SetUp();
        RoomDescription room; // a floor at y 224 for the shell
        for (RoomLayer& l : room.layers)
            l.width = 60, l.height = 15;
        room.segments[1].push_back({0, 224, 960, 224, 0});
        installRoom(room);
    }
};

TEST_F(Shutters, ShutterDropsLeavesItsDoorAndRaisesItsFlag) {
    ActorRecord* s = spawn(KindClosingShutter, 300, 40, 32, 16, 2);
    // Shell pieces waiting on the same flag: left edge, middle, right edge (world x 400..433).
    ActorRecord* left = spawn(KindFallingShellPiece, 400, 150, 11, 20, 2);
    ActorRecord* middle = spawn(KindFallingShellPiece, 411, 150, 11, 20, 2);
    ActorRecord* right = spawn(KindFallingShellPiece, 421, 150, 11, 20, 2);
    ASSERT_EQ(left->srcX, 0);
    ASSERT_EQ(middle->srcX, 11);
    ASSERT_EQ(right->srcX, 22);

    step(5);
    EXPECT_EQ(s->vars[ShutterStateSlot], 0); // x + 16 = 316: still open
    EXPECT_EQ(count(KindShutterPiece), 0);

    // The player walks right at 4 px a frame, scrolling the room, until the shutter's x + 16
    // reaches 272; the door piece stays where the shutter stood.
    speedX(*player()) = 4;
    while (s->vars[ShutterStateSlot] == 0 && stageRecord.cameraX < 100)
        scrollStep(4);
    EXPECT_EQ(s->vars[ShutterStateSlot], 1);
    EXPECT_EQ(s->x, 256);
    auto pieces = live(KindShutterPiece);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->x, s->x);
    EXPECT_EQ(pieces[0]->y, 40);
    EXPECT_EQ(pieces[0]->width, 32);
    EXPECT_EQ(pieces[0]->height, 16);

    speedX(*player()) = 0;
    int frames = 0;
    while (flag(2) == 0 && frames < 200) {
        EXPECT_EQ(middle->y, 150); // the shell waits for the flag
        step();
        ++frames;
    }
    EXPECT_EQ(flag(2), 1);
    EXPECT_GE(s->y + s->height, 184);
    EXPECT_EQ(soundCount("close"), 1);

    // The shell falls, lands on y 224, and the middle piece hatches a chaser.
    frames = 0;
    while (count(KindEightWayChaser) == 0 && frames < 200) {
        step();
        ++frames;
    }
    ASSERT_EQ(count(KindEightWayChaser), 1);
    EXPECT_FALSE(alive(middle));
    EXPECT_TRUE(alive(left));
    step(45);
    EXPECT_FALSE(alive(left)); // the edge pieces blink away after 40 frames
    EXPECT_FALSE(alive(right));
}

TEST_F(Shutters, ExtendingShutterAddsAClimbLineAndStopsTheScenery) {
    ActorRecord* scenery = spawn(KindRetractingScenery, 200, 40, 32, 200, 0);
    ActorRecord* s = spawn(KindClosingShutter, 200, 40, 32, 16, 5);
    const uint8_t climbsBefore = stageRecord.segmentCount[SegmentSetClimb];
    int frames = 0;
    while (flag(5) == 0 && frames < 400) {
        step();
        ++frames;
    }
    ASSERT_EQ(flag(5), 1);
    EXPECT_EQ(s->y, 34); // it extends in place: its top moved up by 6 and stays
    EXPECT_EQ(count(KindShutterPiece), 0);
    ASSERT_EQ(stageRecord.segmentCount[SegmentSetClimb], climbsBefore + 1);
    const CollisionSegment& line = stageRecord.segments[SegmentSetClimb][climbsBefore];
    EXPECT_EQ(line.x1, 216);
    EXPECT_EQ(line.x2, 216);
    EXPECT_EQ(line.y1, 74);
    EXPECT_EQ(line.y2, 168);

    step();
    const int16_t height = scenery->height;
    EXPECT_LT(height, 200);
    EXPECT_GT(height, 0);
    step(30);
    EXPECT_EQ(scenery->height, height); // stopped as it was
}

TEST_F(Shutters, SceneryWithoutItsFlagShrinksToNothingAndNoFurther) {
    ActorRecord* scenery = spawn(KindRetractingScenery, 200, 40, 32, 120, 0);
    step(3000);
    EXPECT_EQ(scenery->height, 0);
    EXPECT_EQ(scenery->srcY, 96 + 120);
}

TEST_F(Shutters, ShutterNamingAnEntryBeyondTheTableStillCloses) {
    ActorRecord* s = spawn(KindClosingShutter, 200, 40, 32, 16, 200);
    int frames = 0;
    while (s->vars[ShutterStateSlot] != 2 && frames < 400) {
        step();
        ++frames;
    }
    EXPECT_EQ(s->vars[ShutterStateSlot], 2);
    for (double f : stageRecord.stageFlagTable)
        EXPECT_EQ(f, 0);
}

class Chaser : public Stage1Test {};

TEST_F(Chaser, GrowsWhileRisingAndOnlyThenCanBeHit) {
    ActorRecord* c = spawn(KindEightWayChaser, 150, 150, 20, 20);
    ActorRecord* lash = weapon(KindLashStrike, 140, 100, 60, 80, 1);
    int frames = 0;
    while (c->layer == LayerScenery && frames < 100) {
        EXPECT_EQ(c->hitPoints, 10); // out of reach of the lash while it grows
        step();
        ++frames;
    }
    EXPECT_EQ(c->layer, LayerEnemy);
    EXPECT_EQ(c->vars[VarDrawW], 20);
    EXPECT_LT(c->y, 150); // it rose
    lash->x = c->x - 10;
    lash->y = c->y - 10;
    player()->srcX = 128;
    step(2);
    EXPECT_EQ(c->hitPoints, 9);
}

TEST_F(Chaser, HitChaserRecoilsAwayFromThePlayerThenChoosesAgain) {
    player()->x = 40;
    ActorRecord* c = spawn(KindEightWayChaser, 150, 150, 20, 20);
    while (c->layer == LayerScenery)
        step();
    const int16_t startX = c->x, startY = c->y;
    c->hitPoints = 8;
    int frames = 0;
    step();
    EXPECT_EQ(c->vars[ChaserStateSlot], ChaserRecoil);
    while (whole(c->vars[ChaserStateSlot]) == ChaserRecoil && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 15);        // 16 frames of recoil in all
    EXPECT_GT(c->x, startX + 20); // away from the player on its left
    EXPECT_LT(c->y, startY - 30); // rising 3 px a frame
}

TEST_F(Chaser, ChoosesOneOfEightDirectionsTowardThePlayer) {
    struct Case {
        int playerX, playerY;
        double vx, vy;
    };
    // The chaser stands at (150, 100).
    const Case cases[] = {
        {40, 110, -1, 0.5},  // left, a little below: mostly across
        {120, 180, -0.5, 1}, // left, well below: mostly down
        {40, 60, -1, -0.5},  // left and above
        {250, 250, 0.5, 1},  // right, well below
        {250, 110, 1, 0.5},  // right, a little below
        {250, 60, 1, -0.5},  // right, a little above
        {160, 0, 0.5, -1},   // right, well above
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.playerX << "," << k.playerY);
        freshRoom();
        player()->x = static_cast<int16_t>(k.playerX);
        player()->y = static_cast<int16_t>(k.playerY);
        ActorRecord* c = spawn(KindEightWayChaser, 150, 100, 20, 20);
        c->vars[ChaserStateSlot] = ChaserChoose;
        c->vars[ChaserLastHitPoints] = 10;
        c->vars[VarDrawW] = c->vars[VarDrawH] = 20;
        c->vars[ChaserClock] = 20;
        step();
        EXPECT_EQ(c->vars[ChaserStateSlot], ChaserMove);
        EXPECT_EQ(c->vars[ChaserDirX], k.vx);
        EXPECT_EQ(c->vars[ChaserDirY], k.vy);
    }
}

TEST_F(Chaser, DestroyedChaserFallsOffScreenWithHundredPoints) {
    ActorRecord* c = spawn(KindEightWayChaser, 150, 150, 20, 20);
    while (c->layer == LayerScenery)
        step();
    step(5);
    c->hitPoints = 0;
    int frames = 0;
    while (alive(c) && frames < 300) {
        step();
        ++frames;
        if (alive(c)) {
            EXPECT_EQ(c->layer, LayerScenery);
        }
    }
    EXPECT_FALSE(alive(c));
    EXPECT_EQ(status.score, 100);
    EXPECT_EQ(soundCount("destroy"), 1);
}

} // namespace
