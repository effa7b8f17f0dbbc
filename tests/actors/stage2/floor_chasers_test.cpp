// Floor chasers and their opening: the opening's cycle, landing and direction, slopes, walls,
// sinking when destroyed, and a full actor table.
#include "actors/stage2/floor_chasers.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

using namespace floor_chasers;

// Steps the opening and the chaser frame by frame on the stage fixture, then reads position,
// speed, sprite cell and sounds from the actor record and the counters. The opening's tests time
// its cycle and releases; the chaser's tests spawn a chaser directly, so they do not depend on the
// opening. Where other ground is needed, it is laid before the actor is spawned.
class Chasers : public Stage2Test {};

TEST_F(Chasers, OpeningWaitsForThePlayerThenReleasesEverySeventyOneFrames) {
    player()->x = 50;
    ActorRecord* e = spawn(KindChaserEmitter, 200, 180, 21, 32);
    stepFrames(50);
    EXPECT_EQ(count(KindFloorChaser), 0);
    EXPECT_EQ(e->width, 21); // shown while it waits
    player()->x = 225;
    std::vector<int> releases;
    std::vector<std::pair<int, int>> cells;
    for (int t = 1; t <= 200; ++t) {
        const int before = count(KindFloorChaser);
        stepFrame();
        if (count(KindFloorChaser) > before) releases.push_back(t);
        // One whole cycle is sampled, frames 71 to 141. Width 1 is how the opening hides, recorded
        // as -1 because its source column does not matter then.
        if (t >= 71 && t < 71 + 71) cells.push_back({e->width == 1 ? -1 : e->srcX, e->srcY});
    }
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_EQ(releases[0], 21); // the frame it starts counts as the first: 50 .. 70
    EXPECT_EQ(releases[1] - releases[0], 71);
    EXPECT_EQ(releases[2] - releases[1], 71);
    ActorRecord* c = live(KindFloorChaser)[0];
    EXPECT_EQ(c->vars[ChaserSpeedX], 1); // sent running right
    // Over one cycle (frames 0..70 of the opening): hidden, then three cells.
    for (int k = 0; k < 71; ++k) {
        // The first release, at frame 21, is cycle frame 70, so frame 71 is cycle frame 49. With k
        // = 21 this gives 70, which is frame 92, the second release. While hidden, the wanted row
        // is copied from the sample, so the row goes unchecked.
        const int cycle = (k + 49) % 71;
        const std::pair<int, int> want = cycle < 55   ? std::pair{-1, cells[k].second}
                                         : cycle < 60 ? std::pair{128, 32}
                                         : cycle < 65 ? std::pair{149, 32}
                                                      : std::pair{149, 0};
        EXPECT_EQ(cells[k], want) << "cycle frame " << cycle;
    }
}

// 300 frames span more than four cycles of 71, so the opening meets several refused releases and
// has to outlive them.
TEST_F(Chasers, OpeningLivesWithAFullTable) {
    player()->x = 300;
    ActorRecord* e = spawn(KindChaserEmitter, 200, 180, 21, 32, 1);
    crowdTable();
    stepFrames(300);
    EXPECT_TRUE(alive(e));
    EXPECT_EQ(count(KindFloorChaser), 0);
}

TEST_F(Chasers, ChaserDropsWithAThudAndRunsAtThePlayerInTheOpenAir) {
    struct Case {
        int stage, playerX, direction, speed;
    };
    // In stage 2 it runs at the player (standing still while level with it); elsewhere it takes
    // the direction it was sent with.
    for (const Case c : {Case{2, 40, -1, -1}, Case{2, 200, 1, 1}, Case{2, 96, 1, 0}, Case{3, 200, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " player " << c.playerX);
        // Sounds add up across cases, so the log is emptied to let the count of one thud apply to
        // this chaser alone.
        platformClearEvents();
        stageRecord.stage = static_cast<uint8_t>(c.stage);
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* ch = spawn(KindFloorChaser, 100, 120, 24, 24, 0, 0, 0, 0, 0, c.direction);
        stepFrames(60);
        // The floor is at 208 and the chaser is 24 high, so it falls from 120 and rests at 184.
        EXPECT_EQ(ch->y, 208 - 24);
        EXPECT_EQ(ch->vars[ChaserSpeedX], c.speed);
        EXPECT_EQ(soundCount("quake"), 1);
        ch->layer = LayerDead;
    }
}

TEST_F(Chasers, OnASlopeItSitsAtTheFirstEndsHeight) {
    // The slope runs from height 160 at x 80 to 200 at x 240. Following the line at x 150 would
    // give about 177, yet the chaser is expected to stand on 160.
    room(20, {}, {}, {{80, 160, 240, 200, SegmentSlopeDown}});
    player()->x = 300;
    ActorRecord* ch = spawn(KindFloorChaser, 150, 100, 24, 24, 1);
    stepFrames(40);
    EXPECT_EQ(ch->y, 160 - 24);
}

TEST_F(Chasers, AWallTurnsItBack) {
    room(20, {}, {{200, 150, 200, 208, SegmentWall}});
    ActorRecord* ch = spawn(KindFloorChaser, 150, 184, 24, 24, 1);
    int maxRight = 0;
    for (int i = 0; i < 60; ++i) {
        stepFrame();
        // The right edge of the hit box is tracked, not the sprite's, and the limit of 202 lets it
        // overlap the wall at 200 by two pixels.
        maxRight = std::max(maxRight, ch->x + ch->hitX + ch->hitW);
    }
    EXPECT_EQ(ch->vars[ChaserSpeedX], -1);
    EXPECT_EQ(ch->facing, FacingLeft);
    EXPECT_LE(maxRight, 202);
}

TEST_F(Chasers, DestroyedItSinksIntoTheGroundForTwentyPoints) {
    ActorRecord* ch = spawn(KindFloorChaser, 150, 184, 24, 24, 1);
    stepFrames(5);
    ch->hitPoints = 0;
    const int y = ch->y;
    int frames = 0;
    // The bound of 40 ends the loop if the chaser fails to die. Sinking takes 24 frames for 24
    // pixels, its own height at one pixel a frame.
    while (alive(ch) && frames < 40) {
        stepFrame();
        ++frames;
        EXPECT_EQ(ch->drawMode, DrawModeStretched);
    }
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(ch->y, y + 24);
    EXPECT_EQ(status.score, 20);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_GE(count(KindDestroyBurst), 1);
}

TEST_F(Chasers, ItLeavesBelowTheScreen) {
    room(20, {}, {}, {}, 15);
    // Both ends of the floor move to 400, so it stays level and no longer catches the chaser at
    // 208.
    stageRecord.segments[SegmentSetFloor][0].y1 = stageRecord.segments[SegmentSetFloor][0].y2 = 400;
    ActorRecord* ch = spawn(KindFloorChaser, 150, 100, 24, 24, 1);
    stepFrames(200);
    EXPECT_FALSE(alive(ch));
}

} // namespace
