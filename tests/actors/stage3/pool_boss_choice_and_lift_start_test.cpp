// Two moves of the pool room and the ascent that a player feels at once: the pool boss, resting in
// the air, drops onto a player below it and charges one to its right; an ascent elevator sets off
// at half speed for its first second.
#include <algorithm>
#include <vector>

#include "actors/stage3/ascent.h"
#include "actors/stage3/pool_ascent_fixture.h"
#include "actors/stage3/pool_boss.h"

namespace {

class PoolBossChoice : public PoolAscentTest {
  protected:
    void SetUp() override {
        PoolAscentTest::SetUp();
        stage3Room(4, 110);
    }
};

TEST_F(PoolBossChoice, RestingInTheAirItDropsOnAPlayerLeftOfItsCentreAndChargesOneRightOfIt) {
    // The player's centre at x 116; the boss rests at y 40 with 40 frames of its rest gone, so it
    // chooses on the second frame.
    struct Case {
        int bossX;
        int chosen;
    };
    const Case cases[] = {{200, poolboss::PhaseDropping},
                          {77, poolboss::PhaseDropping}, // its centre 117, one past the player's
                          {76, poolboss::PhaseCharging}, // its centre on the player's
                          {20, poolboss::PhaseCharging}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bossX);
        freshRoom();
        stage3Room(4, 110);
        player()->x = 100;
        player()->y = 150;
        invulnFrames(*player()) = 1000;
        flag(poolboss::kFlagFightBegun) = 1;
        ActorRecord* b = spawn(KindPoolBoss, c.bossX, 40, 80, 80);
        b->vars[poolboss::BossPhase] = poolboss::PhaseResting;
        b->vars[poolboss::BossClock] = 40;
        b->vars[poolboss::BossWaitClock] = 20; // long past the wait: no gate bar
        b->layer = LayerEnemy;
        stepFrame();
        EXPECT_EQ(b->vars[poolboss::BossPhase], poolboss::PhaseResting);
        stepFrame();
        EXPECT_EQ(b->vars[poolboss::BossPhase], c.chosen);
        // Dropping, it falls below y 80 in place; charging, it rushes right at its height.
        int lowest = b->y, rightmost = b->x;
        for (int f = 0; f < 50; ++f) {
            stepFrame();
            lowest = std::max<int>(lowest, b->y);
            rightmost = std::max<int>(rightmost, b->x);
        }
        if (c.chosen == poolboss::PhaseDropping) {
            EXPECT_GT(lowest, 80);
            EXPECT_EQ(rightmost, c.bossX);
        } else {
            EXPECT_EQ(lowest, 40);
            EXPECT_GT(rightmost, c.bossX + 40);
        }
    }
}

class LiftStart : public PoolAscentTest {
  protected:
    void SetUp() override {
        PoolAscentTest::SetUp();
        stage3Room(3, 116, 39);
    }
};

TEST_F(LiftStart, AnElevatorMovesOnEveryOtherFrameForItsFirstSecondThenOnEveryFrame) {
    // Each variant at the foot of its run, the ascent under way; the player far off, not riding.
    struct Case {
        int variant, bottom, direction;
    };
    for (const Case c : {Case{ascent::kVariantFirst, 480, -1}, Case{ascent::kVariantStarter, 572, -1}}) {
        SCOPED_TRACE(c.variant);
        freshRoom();
        stage3Room(3, 116, 39);
        player()->x = 300, player()->y = 0;
        flag(ascent::kFlagStep) = ascent::kStepStarted;
        ActorRecord* lift = spawn(KindAscentElevator, 100, c.bottom, 86, 32, c.variant);
        stepFrame(); // it starts
        std::vector<int> steps;
        for (int f = 0; f < 80; ++f) {
            const int y = lift->y;
            stepFrame();
            steps.push_back((lift->y - y) * c.direction);
        }
        int firstSecond = 0;
        for (int f = 0; f < 60; ++f) {
            firstSecond += steps[f];
            EXPECT_LE(steps[f], 1) << f;
            if (f > 0) {
                EXPECT_LE(steps[f] + steps[f - 1], 1) << "two moves in a row at " << f;
            }
        }
        EXPECT_GE(firstSecond, 29);
        EXPECT_LE(firstSecond, 31);
        for (int f = 62; f < 80; ++f)
            EXPECT_EQ(steps[f], 1) << f;
    }
}

} // namespace
