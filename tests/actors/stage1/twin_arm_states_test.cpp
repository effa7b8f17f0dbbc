// The twin-arm boss's arms, one state at a time: the swing handing over to the wind with the side's
// next move drawn, the wind choosing between swinging again and rising, the rise's wait and the
// slam that shakes the floor.
#include <cmath>

#include "actors/shared/actor_kit.h"
#include "actors/stage1/stage1_fixture.h"
#include "actors/stage1/twin_arm_boss.h"

namespace {

using namespace twin_arm_boss;

constexpr double kPi = 3.141592654;
constexpr double kDegree = kPi / 180;

class TwinArmStates : public Stage1Test {
  protected:
    // An arm of the given index (0 left upper, 1 left forearm, 2 right upper, 3 right forearm)
    // already in a state, its blackboard entries left to the test.
    ActorRecord* arm(int index, int state, int x = 90, int y = 80) {
        ActorRecord* a = spawn(KindTwinArmBossArm, x, y, 14, 128, 0, 0, 0, 0, index % 2 ? 128 : 80, index);
        a->vars[ArmStateSlot] = state;
        a->vars[ArmClock] = 0;
        return a;
    }
    static int state(const ActorRecord* a) { return static_cast<int>(a->vars[ArmStateSlot]); }
    static double& angle(ActorRecord* a) { return a->vars[VarAngle]; }
    // The first seed whose first draw of dxGetRand(1) is the given value.
    static uint32_t seedDrawing(int value) {
        for (uint32_t seed = 1;; ++seed) {
            platformSetSeed(seed);
            if (dxGetRand(1) == value) return seed;
        }
    }
};

TEST_F(TwinArmStates, SwingWindsOnceTheFarEndPassesItsMarkAndDrawsTheSidesNextMove) {
    struct Case {
        int index;
        double farEndX; // entry 0 (left) or 2 (right), as the previous frame left it
        int next;       // what the side's draw gives
        int state;
    };
    const Case cases[] = {
        {0, 113, 1, ArmWind}, {0, 113, 0, ArmWind}, {0, 112, 1, ArmSwing}, {1, 113, 1, ArmWind},
        {2, 207, 1, ArmWind}, {2, 207, 0, ArmWind}, {2, 208, 1, ArmSwing}, {3, 207, 0, ArmWind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "arm " << c.index << " far end " << c.farEndX << " draw " << c.next);
        freshRoom();
        const bool left = c.index < 2;
        ActorRecord* a = arm(c.index, ArmSwing, left ? 90 : 231);
        flag(left ? 0 : 2) = c.farEndX;
        flag(left ? 10 : 11) = 7; // no move chosen yet
        platformSetSeed(seedDrawing(c.next));
        step();
        EXPECT_EQ(state(a), c.state);
        EXPECT_EQ(flag(left ? 10 : 11), c.state == ArmWind ? c.next : 7);
        EXPECT_EQ(flag(left ? 11 : 10), 0); // the other side's move is its own
    }
}

TEST_F(TwinArmStates, WindSwingsAgainOrRisesAsTheSidesMoveSays) {
    struct Case {
        int index;
        int next;                  // entry 10 (left) or 11 (right)
        double forearmX, forearmY; // entries 1 and 5 (left) or 3 and 7 (right)
        int state;
    };
    const Case cases[] = {
        // The left forearm's far end swung back past x 6: swing again, when that was the move.
        {0, 0, 5, 150, ArmSwing},
        {1, 0, 5, 150, ArmSwing},
        {0, 0, 6, 150, ArmWind},
        {0, 1, 5, 150, ArmWind},
        // Its far end raised above y 100: rise, when that was the move.
        {0, 1, 50, 99, ArmRise},
        {1, 1, 50, 99, ArmRise},
        {0, 1, 50, 100, ArmWind},
        {0, 0, 50, 99, ArmWind},
        // The right side mirrors it at x 314.
        {2, 0, 314, 150, ArmSwing},
        {3, 0, 314, 150, ArmSwing},
        {2, 0, 313, 150, ArmWind},
        {2, 1, 250, 99, ArmRise},
        {3, 1, 250, 100, ArmWind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arm " << c.index << " move " << c.next << " forearm end ("
                                        << c.forearmX << ", " << c.forearmY << ")");
        freshRoom();
        const bool left = c.index < 2;
        ActorRecord* a = arm(c.index, ArmWind, left ? 90 : 231);
        // Each arm writes its own far end after its turn, so both read the entries set here.
        flag(left ? 1 : 3) = c.forearmX;
        flag(left ? 5 : 7) = c.forearmY;
        flag(left ? 10 : 11) = c.next;
        step();
        EXPECT_EQ(state(a), c.state);
    }
}

// The rise turns the upper arm until its far end is up (y 96 or above), then waits 40 frames and
// slams on the next.
TEST_F(TwinArmStates, RiseWaitsFortyFramesWithTheUpperEndUpThenSlams) {
    for (int index : {0, 1, 2, 3}) {
        SCOPED_TRACE(index);
        freshRoom();
        const bool left = index < 2;
        ActorRecord* a = arm(index, ArmRise, left ? 90 : 231, 60);
        // The side's upper end starts low: 60 + 56 below the upper arm's pivot.
        flag(left ? 4 : 6) = 116;
        const double turn = left ? 2 * kDegree : -2 * kDegree;
        int lastTurn = -1, slamAt = -1;
        for (int frame = 1; frame <= 200 && slamAt < 0; ++frame) {
            const double before = angle(a);
            // An arm that is not the side's upper arm sees the upper end as that arm leaves it:
            // here it comes up after 10 frames.
            if (index % 2 == 1 && frame == 11) flag(left ? 4 : 6) = 90;
            step();
            if (std::abs(std::remainder(angle(a) - before - turn, 2 * kPi)) < 1e-9) lastTurn = frame;
            if (state(a) == ArmSlam) slamAt = frame;
        }
        ASSERT_GT(lastTurn, 0) << "the arm never turned";
        EXPECT_EQ(slamAt - lastTurn, 41);
        EXPECT_EQ(a->vars[ArmClock], 1); // the slam counts its frames from 0
    }
}

TEST_F(TwinArmStates, SlamWindsUpDropsToTheBottomShakesTheFloorOnceAndWindsWhenTheClawIsDone) {
    struct Case {
        int index;
        double start;  // the angle the rise left
        double windUp; // where the 15 frames of wind-up take it, away from pi
        int snapFrame; // 15 frames of wind-up, the drops of 9 degrees, then the snap to 0
    };
    const Case cases[] = {
        {0, 90 * kDegree, 105 * kDegree, 15 + 11 + 1},
        {2, 270 * kDegree, 255 * kDegree, 15 + 11 + 1},
        {1, 110 * kDegree, 125 * kDegree, 15 + 13 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        freshRoom();
        const bool left = c.index < 2;
        const int slamEntry = left ? 8 : 9, moveEntry = left ? 10 : 11;
        ActorRecord* a = arm(c.index, ArmSlam, left ? 90 : 231, 20);
        angle(a) = c.start;
        step();
        EXPECT_EQ(flag(slamEntry), 1); // the side's claw is told to slam
        EXPECT_EQ(flag(left ? 9 : 8), 0);
        step(14);
        EXPECT_NEAR(angle(a), c.windUp, 1e-9);
        // Then 9 degrees a frame towards the bottom, snapping to it within 9 degrees of it.
        int frames = 15;
        while (angle(a) != 0 && frames < 60) {
            const double before = angle(a);
            step();
            ++frames;
            if (angle(a) != 0) {
                EXPECT_NEAR(std::abs(std::remainder(angle(a) - before, 2 * kPi)), 9 * kDegree, 1e-9);
            }
        }
        EXPECT_EQ(frames, c.snapFrame);
        EXPECT_EQ(soundCount("quake"), 1);
        step(30); // held at the bottom, silent
        EXPECT_EQ(angle(a), 0);
        EXPECT_EQ(soundCount("quake"), 1);
        EXPECT_EQ(state(a), ArmSlam);

        // The claw reports its slam done: the arm winds and the side draws its next move.
        flag(moveEntry) = 7;
        flag(slamEntry) = 2;
        step();
        EXPECT_EQ(state(a), ArmWind);
        EXPECT_EQ(flag(slamEntry), 0);
        EXPECT_TRUE(flag(moveEntry) == 0 || flag(moveEntry) == 1);
    }
}

} // namespace
