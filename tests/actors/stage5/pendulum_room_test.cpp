// The pendulum room: the ropes' swing, the platforms that follow them and carry the player, and
// the director.
#include <algorithm>
#include <cmath>

#include "actors/stage5/stage5_fixture.h"

namespace {

// Steps the pendulum actors frame by frame and checks what they leave in shared stage state. A
// rope writes its bob point into two consecutive stage flags, starting at the index given after
// its size when spawned, and a platform takes its position from such a pair. The platform test
// sets the flags by hand, so it needs no rope.
class Stage5Pendulum : public Stage5Test {};

TEST_F(Stage5Pendulum, RopeSwingsAtConstantAmplitudeWithThePullEveryFourthFrame) {
    // The closing 56 is the swing's amplitude in degrees.
    ActorRecord* rope = spawn(KindPendulumRope, 160, 0, 6, 144, 1, 0, 0, 0, 0, 56);
    EXPECT_EQ(rope->y, -4);
    EXPECT_EQ(rope->height, 288);
    EXPECT_EQ(rope->srcY, 32);
    // Both start beyond the swing's range in radians, so the first angle replaces them.
    double high = -10, low = 10;
    for (int t = 0; t < 2000; ++t) {
        const double spin = rope->vars[PendulumRopeSpin];
        stepFrame();
        // The angular speed changes only on frames 0, 4, 8, ... and by pi / 1260.
        if (t % 4 == 0)
            EXPECT_NEAR(std::fabs(rope->vars[PendulumRopeSpin] - spin), 0.002493327503174603, 1e-15);
        else
            EXPECT_EQ(rope->vars[PendulumRopeSpin], spin);
        high = std::max(high, rope->vars[VarAngle]);
        low = std::min(low, rope->vars[VarAngle]);
    }
    EXPECT_NEAR(high, 56 * kPi / 180, 0.02);
    EXPECT_NEAR(low, -56 * kPi / 180, 0.02);
}

TEST_F(Stage5Pendulum, RopePublishesItsBobPoint152PixelsBelowThePivot) {
    spawn(KindPendulumRope, 160, 0, 6, 144, 3, 0, 0, 0, 0, 0);
    stepFrame();
    EXPECT_NEAR(flag(3), 160, 1e-6);
    EXPECT_NEAR(flag(4), -4 + 152, 1e-6);
}

TEST_F(Stage5Pendulum, PlatformHoldsAStandingPlayerAndCarriesItSideways) {
    room(4, 100, 15);
    stageRecord.cameraX = 500;
    ActorRecord* plat = spawn(KindPendulumPlatform, -500, 0, 40, 40, 1);
    // The platform's floor line is the newest entry once it has spawned.
    const int line = stageRecord.segmentCount[SegmentSetFloor] - 1;
    flag(1) = 100, flag(2) = 150;
    stepFrame();
    const CollisionSegment& s = stageRecord.segments[SegmentSetFloor][line];
    EXPECT_EQ(plat->x, 100);
    // Floor lines use world coordinates, actors screen ones: 500 + 100 - 18 = 582.
    EXPECT_EQ(s.x1, 500 + 100 - 18);
    EXPECT_EQ(s.y1, 150 - 12);
    // Centred on the platform (84 + 16 = 100), feet 3 pixels below the line at 138.
    placePlayer(84, 150 - 12 - 48 + 3, 0);
    // The fraction is dropped, so 103.7 moves the platform 3 pixels, not 4, and the later 110
    // gives 7.
    flag(1) = 103.7, flag(2) = 151;
    const CarryFrame carried = carryFrame(plat);
    EXPECT_EQ(carried.carrierDx, 3);
    EXPECT_EQ(carried.playerDx, 3);
    EXPECT_EQ(player()->y, 151 - 12 - 48);
    // A player in the air is not carried.
    airClock(*player()) = 2;
    flag(1) = 110;
    const CarryFrame jumped = carryFrame(plat);
    EXPECT_EQ(jumped.carrierDx, 7);
    EXPECT_EQ(jumped.playerDx, 0);
}

TEST_F(Stage5Pendulum, DirectorHangsTwoPairsAndSendsOneSpitterLeftOf1440) {
    for (int difficulty : {0, 2}) {
        SCOPED_TRACE(difficulty);
        clearActorTable();
        spawn(KindPlayer, 200, 160, 32, 48);
        room(4, 150, 15);
        settings.difficulty = static_cast<uint8_t>(difficulty);
        stageRecord.cameraX = 1600;
        spawn(KindPendulumRoomDirector, 0, 0, 16, 16);
        stepFrame();
        EXPECT_EQ(count(KindPendulumRope), 2);
        EXPECT_EQ(count(KindPendulumPlatform), 2);
        EXPECT_EQ(live(KindPendulumRope)[0]->x, 672 - 1600);
        EXPECT_EQ(count(KindBladeSwinger), difficulty == 2 ? 1 : 0);
        stepFrames(5);
        EXPECT_EQ(count(KindHoverFireSpitter), 0);
        // 1600 - 161 = 1439, just past the threshold.
        scrollStep(-161);
        stepFrames(5);
        EXPECT_EQ(count(KindHoverFireSpitter), 1);
        // Further scrolling, to 1339, must not send a second one.
        scrollStep(-100);
        stepFrames(5);
        EXPECT_EQ(count(KindHoverFireSpitter), 1);
    }
}

} // namespace
