// The shuttle platform (its slide, walls and bounds, its rider), the wall spikes' cycle and
// direction, and the spike shaft's set-up with its room clock and its view.
#include "actors/stage3/shuttle_and_spikes.h"
#include "actors/stage3/stage3_fixture.h"

using namespace spikes;

namespace {

class Shuttle : public Stage3Test {};

// The platform is 32 wide and turns about 16 pixels short of a wall. On the left 60 + 16 = 76, and
// one step past it is 75; on the right its edge at 212 + 32 = 244 is 16 short of 260.
TEST_F(Shuttle, SlidesBetweenWallsTwoPixelsInThreeCarryingItsRider) {
    room(20, {}, {{60, 0, 60, 240, SegmentWall}, {260, 0, 260, 240, SegmentWall}});
    placePlayer(0, 208);
    ActorRecord* s = spawn(KindShuttlePlatform, 150, 150, 32, 8);
    int lo = 150, hi = 150;
    // At two pixels in three frames, 400 frames cover about 266 pixels, enough to reach one end
    // from 150 and then cross to the other.
    for (int i = 0; i < 400; ++i) {
        stepFrame();
        lo = std::min<int>(lo, s->x);
        hi = std::max<int>(hi, s->x);
        EXPECT_EQ(segment(SegmentSetFloor, s->vars[ShuttleSegment]).x1, s->x);
    }
    // It turns one step past the probe's reach, or on it when the probe came on a pause frame.
    EXPECT_EQ(lo, 75);
    EXPECT_TRUE(hi == 212 || hi == 213) << hi;
    ActorRecord* p = placePlayer(s->x, 150);
    // The rider's carry is compared with the step the platform holds after this same frame,
    // because its movement has pause frames.
    stepFrame();
    EXPECT_EQ(carryX(*p), static_cast<int>(s->vars[ShuttleStepX]));
}

// This room is given no wall segments, so the turns come from the bounds alone. The camera stands
// at 600, so the spawn at screen x 100 is world x 700, and the limits below are world positions.
TEST_F(Shuttle, InTheLastStagesShaftItAlsoTurnsAtItsBounds) {
    stageRecord.stage = 6;
    room(60);
    stageRecord.cameraX = stageRecord.prevCameraX = 600;
    placePlayer(0, 208);
    ActorRecord* s = spawn(KindShuttlePlatform, 100, 150, 32, 8, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(s->srcX, 56);
    int lo = 700, hi = 700;
    for (int i = 0; i < 400; ++i) {
        stepFrame();
        lo = std::min(lo, 600 + s->x);
        hi = std::max(hi, 600 + s->x);
    }
    EXPECT_EQ(lo, 655);
    EXPECT_TRUE(hi == 752 || hi == 753) << hi;
}

class Spikes : public Stage3Test {
  protected:
    // A spike on a wall tile of layer 1; the room clock counts from 0 before every frame.
    ActorRecord* spikeOn(uint8_t tile, int phase, int delay) {
        room(20);
        // The tile under the point (204, 104), row 6 and column 12, is index 6 * 20 + 12 = 132. It
        // is written before the spawn because the spike's direction is checked before a frame has
        // run.
        stageRecord.tiles[1][(104 / 16) * 20 + 204 / 16] = tile;
        return spawn(KindWallSpikeTrap, 200, 100, 16, 8, phase, delay);
    }
    void tick() {
        stepFrame();
        // No room set-up is spawned in these tests to count the clock, so it is advanced here.
        // Raising it after the frame means that the first tick runs with clock 0.
        flag(kRoomClockEntry) += 1;
    }
};

// With phase 5 and delay 10 the turn starts once the clock passes 15. The width shrinks from 16 to
// 4 over 12 ticks, grows to 132 over the next 32, holds, and returns to 16.
TEST_F(Spikes, ASpikeWindsUpShootsOutHoldsAndWithdrawsOnItsTurnOfTheRoomClock) {
    struct Case {
        uint8_t stage, tile;
        int direction;
    };
    const Case cases[] = {{3, 213, -1}, {3, 244, -1}, {3, 138, 1}, {6, 170, -1}, {6, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stage) << " " << int(c.tile));
        stageRecord.stage = c.stage;
        ActorRecord* s = spikeOn(c.tile, 5, 10);
        // The case before has left the clock past 200, so it goes back to 0 for the new spike.
        flag(kRoomClockEntry) = 0;
        EXPECT_EQ(s->vars[SpikeDirection], c.direction);
        const double seg = s->vars[SpikeSegment];
        for (int i = 0; i <= 15; ++i)
            tick();
        EXPECT_EQ(s->width, 16); // nothing before the clock passes its delay and phase
        tick();
        EXPECT_EQ(s->width, 15);
        for (int i = 0; i < 11; ++i)
            tick();
        EXPECT_EQ(s->width, 4);
        for (int i = 0; i < 32; ++i)
            tick();
        EXPECT_EQ(s->width, 132);
        if (c.direction < 0) {
            // Growing left, the spike keeps its right edge at 216 and moves x to 84. Its floor
            // starts 6 pixels in from the tip, at 90.
            EXPECT_EQ(s->x, 200 + 16 - 132);
            EXPECT_EQ(segment(SegmentSetFloor, seg).x1, s->x + 6);
            EXPECT_EQ(segment(SegmentSetFloor, seg).x2, 208);
            EXPECT_EQ(s->hitX, 0);
        } else {
            EXPECT_EQ(s->x, 200);
            // Growing right, x stays and the picture's source moves instead, to 60. The hit box
            // starts 8 pixels short of the tip at 332, and the floor ends 6 short of it, at 326.
            EXPECT_EQ(s->srcX, 176 + 16 - 132);
            EXPECT_EQ(s->hitX, 132 - 8);
            EXPECT_EQ(segment(SegmentSetFloor, seg).x2, 200 + 10 + 116);
        }
        // The turn has used 1 + 11 + 32 = 44 ticks, so these 156 bring it to 200 with the spike
        // still out. Withdrawing then takes off 116 pixels within 29 ticks.
        for (int i = 0; i < 200 - 44; ++i)
            tick();
        EXPECT_EQ(s->width, 132); // out until its next turn
        for (int i = 0; i < 29; ++i)
            tick();
        EXPECT_EQ(s->width, 16);
        EXPECT_EQ(s->x, 200);
        // The cases share one room without a fresh start, so the old spike is retired before the
        // next is spawned.
        s->layer = LayerDead;
    }
}

class Shaft : public Stage3Test {
  protected:
    void SetUp() override {
        Stage3Test::SetUp();
        room(20, {}, {}, {}, 30);
        stageRecord.room = 8;
    }
};

TEST_F(Shaft, SetsUpFiveSpikesOrFourWithTheHoleShutOnNormalAndCountsTheClock) {
    for (uint8_t d : {DifficultyNormal, DifficultyHard}) {
        SCOPED_TRACE(int(d));
        freshRoom();
        room(20, {}, {}, {}, 30);
        stageRecord.room = 8;
        settings.difficulty = d;
        placePlayer(100, 208);
        // In a room 20 tiles wide, these are columns 17 and 18 of row 16. Normal replaces both,
        // while Hard leaves them as set here.
        stageRecord.tiles[1][337] = 213;
        stageRecord.tiles[1][338] = 214;
        spawn(KindWallSpikeRoomSetup, 0, 0, 16, 16);
        stepFrames(3);
        EXPECT_EQ(count(KindWallSpikeTrap), d == DifficultyNormal ? 4 : 5);
        EXPECT_EQ(count(KindHurtBox), 2);
        EXPECT_EQ(stageRecord.tiles[1][337], d == DifficultyNormal ? 181 : 213);
        EXPECT_EQ(stageRecord.tiles[1][338], d == DifficultyNormal ? 182 : 214);
        EXPECT_EQ(flag(kRoomClockEntry), 3);
    }
    // The same set-up actor in room 7 must make no spikes.
    freshRoom();
    stageRecord.room = 7;
    spawn(KindWallSpikeRoomSetup, 0, 0, 16, 16);
    stepFrames(2);
    EXPECT_EQ(count(KindWallSpikeTrap), 0);
}

TEST_F(Shaft, TheViewNeverScrollsUpComesDownOnlyForALowPlayerAndLocksAtTheBottom) {
    ActorRecord* p = placePlayer(100, 208);
    airClock(*p) = 2;
    stageRecord.cameraY = stageRecord.prevCameraY = 100;
    spawn(KindWallSpikeRoomSetup, 0, 0, 16, 16);
    stepFrame();
    struct Step {
        int playerY, dy, cameraAfter, playerAfter;
    };
    // A refused move leaves the camera at 100 and shifts the player instead: 96 + 150 and 100 +
    // 146 are both world y 246. The first two steps are refused, so the third still starts from
    // 100 and is let through.
    const Step steps[] = {{150, -4, 100, 146}, {80, 4, 100, 84}, {150, 4, 104, 150}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.playerY << " " << s.dy);
        p->y = static_cast<int16_t>(s.playerY);
        scrollStep(0, s.dy);
        EXPECT_EQ(stageRecord.cameraY, s.cameraAfter);
        EXPECT_EQ(p->y, s.playerAfter);
    }
    stageRecord.cameraY = stageRecord.prevCameraY = 233;
    stepFrame();
    EXPECT_EQ(play.scrollLock, 0); // not while the player is in the air
    airClock(*p) = 0;
    stepFrame();
    EXPECT_EQ(play.scrollLock, ScrollLockY);
    // This height had its downward move refused above; with the lock on, the same move goes
    // through.
    p->y = 80;
    scrollStep(0, 4);
    EXPECT_EQ(stageRecord.cameraY, 237); // locked: the set-up leaves a move down alone
}

} // namespace
