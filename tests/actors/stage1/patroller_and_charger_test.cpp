// The segment patroller and the wide charger.
#include "actors/stage1/patroller_and_charger.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace patroller_and_charger;

class Patroller : public Stage1Test {
  protected:
    void SetUp() override {
        Stage1Test::SetUp();
        // Platform 0: a slope down to the right, from (100, 150) to (200, 200).
        buildRoom(40, 15, {{100, 150, 200, 200, 3}});
    }
};

TEST_F(Patroller, CrawlsBetweenItsSegmentEndsAndFreezesWhileHit) {
    player()->x = 0;
    ActorRecord* p = spawn(KindSegmentPatroller, 150, 150, 28, 28, 0);
    int minX = 1000, maxX = -1000;
    for (int i = 0; i < 400; ++i) {
        step();
        minX = std::min<int>(minX, p->x);
        maxX = std::max<int>(maxX, p->x + p->width);
        EXPECT_EQ(p->x - 150, p->y - 150); // half a pixel a frame on each axis, along the slope
    }
    EXPECT_EQ(minX, 99);  // turns once its x is past the left end
    EXPECT_EQ(maxX, 201); // and once its right edge is past the right end

    const int16_t x = p->x, y = p->y;
    p->hitTimer = 10;
    step(5);
    EXPECT_EQ(p->x, x);
    EXPECT_EQ(p->y, y);
}

TEST_F(Patroller, CurlsWhenPassedThenRollsAndFallsPastTheEnd) {
    player()->x = 0;
    ActorRecord* p = spawn(KindSegmentPatroller, 150, 150, 28, 28, 0);
    step(3);
    player()->x = 150 + 28 + 41 + 2; // more than 40 px right of its right edge
    step();
    ASSERT_EQ(p->vars[PatrollerStateSlot], PatrolCurl);
    step(); // the last crawling step
    const int16_t x = p->x;
    int frames = 1;
    while (whole(p->vars[PatrollerStateSlot]) == PatrolCurl) {
        EXPECT_EQ(p->x, x);
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 31);
    step();
    EXPECT_EQ(p->width, 24);
    EXPECT_EQ(p->damage, 3);
    step(20);
    EXPECT_EQ(p->vars[PatrollerSpeedX], 3); // top speed on both axes
    EXPECT_GE(p->vars[PatrollerSpeedY], 3);
    int fallFrames = 0;
    while (alive(p) && fallFrames < 200) {
        step();
        ++fallFrames;
    }
    EXPECT_FALSE(alive(p)); // it rolled off the end and fell out of the room
}

TEST_F(Patroller, DestroyedPatrollerScoresOnceAndGoesAfter12Frames) {
    ActorRecord* p = spawn(KindSegmentPatroller, 150, 150, 28, 28, 0);
    step();
    p->hitPoints = 0;
    step(12);
    EXPECT_TRUE(alive(p));
    step();
    EXPECT_FALSE(alive(p));
    EXPECT_EQ(status.score, 100);
    EXPECT_EQ(count(KindDestroyBurst), 5); // at 0, 3, 6, 9 and 12
}

TEST_F(Patroller, SegmentIndexBeyondTheRoomIsHarmless) {
    player()->x = 0;
    for (int index : {5, 70, 255}) {
        ActorRecord* p = spawn(KindSegmentPatroller, 150, 150, 28, 28, index);
        step(50);
        EXPECT_TRUE(alive(p));
        p->layer = LayerDead;
        step();
    }
}

class Charger : public Stage1Test {};

TEST_F(Charger, LeapsInLandsTurnsAndLeapsOnceMoreWhenThePlayerIsNear) {
    player()->x = 40;
    ActorRecord* c = spawn(KindWideCharger, 250, 180, 40, 16, 1); // facing left, on the right
    step(3);
    EXPECT_EQ(c->vars[ChargerStateSlot], ChargerWait);
    player()->x = 200; // x + 16 = 216 > 250 - 48
    step();
    ASSERT_EQ(c->vars[ChargerStateSlot], ChargerLeap);
    EXPECT_EQ(c->width, 62);
    while (whole(c->vars[ChargerStateSlot]) == ChargerLeap)
        step();
    EXPECT_EQ(c->y + c->height - 2 >= 208, true);
    EXPECT_EQ(c->facing, FacingRight); // the first landing turns it round
    step();
    EXPECT_EQ(c->y, 180);
    // The player is still within 40 px: it leaps a second time, without turning again.
    EXPECT_EQ(c->vars[ChargerStateSlot], ChargerLeap);
    EXPECT_EQ(c->vars[ChargerHasLeapt], 1);
    while (whole(c->vars[ChargerStateSlot]) == ChargerLeap)
        step();
    EXPECT_EQ(c->facing, FacingRight);
    int frames = 0;
    while (alive(c) && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_FALSE(alive(c));
    EXPECT_GT(c->x, 336);
}

TEST_F(Charger, GroundLineFollowsTheStage) {
    for (int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        freshRoom();
        stageRecord.stage = static_cast<uint8_t>(stage);
        player()->x = 0;
        ActorRecord* c = spawn(KindWideCharger, 250, 150, 40, 16, 1);
        player()->x = 200;
        step();
        while (whole(c->vars[ChargerStateSlot]) == ChargerLeap)
            step();
        step();
        EXPECT_EQ(c->y, 8 * stage + 172);
    }
}

TEST_F(Charger, DestroyedChargerScoresEighty) {
    ActorRecord* c = spawn(KindWideCharger, 250, 180, 40, 16, 1);
    step();
    c->hitPoints = 0;
    step(13);
    EXPECT_FALSE(alive(c));
    EXPECT_EQ(status.score, 80);
    EXPECT_EQ(soundCount("destroy"), 1);
}

} // namespace
