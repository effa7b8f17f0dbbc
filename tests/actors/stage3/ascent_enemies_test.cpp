// The ascent's enemies: the pacing chaser's rise, swing and poses and its one-hit defeat; the ring
// blade's own line test by difficulty, its fall when struck, and a blade at the ring's centre.
#include <algorithm>
#include <cmath>

#include "actors/stage3/ascent.h"
#include "actors/stage3/pool_ascent_fixture.h"

using namespace ascent;

namespace {

// Each test spawns an enemy, steps the game a frame at a time and checks the actor's fields, then
// the score, sounds and bursts it leaves. The fixture fixes the player at 150,100 on the screen,
// and the swing limits and ring centres below are worked out from that place. Blades take their
// circle from the stage flags, not from their spawn point. Defeat is brought about by writing zero
// hit points, so no weapon is involved.
class AscentEnemyTest : public PoolAscentTest {
  protected:
    void SetUp() override {
        PoolAscentTest::SetUp();
        stage3Room(3, 40, 30);
        player()->x = 150;
        player()->y = 100;
    }
};

TEST_F(AscentEnemyTest, AChaserRisesOnThreeFramesOfFiveAndSwingsPastThePlayer56PxEitherSide) {
    ActorRecord* c = spawn(KindPacingChaser, 150, 248, 21, 45, 22);
    stepFrame();
    EXPECT_EQ(c->layer, LayerEnemy);
    EXPECT_EQ(c->vars[ChaserSpeedY], -1) << "from below it rises";
    int rightmost = -1000, leftmost = 1000, rises = 0;
    for (int f = 1; f < 240 && alive(c); ++f) {
        const int y = c->y;
        stepFrame();
        if (c->y < y) ++rises;
        if (f < 16) { // no change of pose yet, which shifts it
            // The remainder of f by 5 runs 1, 2, 3, 4, 0, and the even ones rise: frames 2, 4 and
            // 5, then 7, 9 and 10.
            EXPECT_EQ(c->y < y, (f % 5) % 2 == 0) << f;
        }
        EXPECT_LE(std::abs(whole(c->vars[ChaserSpeedX])), 3);
        rightmost = std::max<int>(rightmost, c->x);
        // The right edge is tracked here and the left edge above, so the whole body must clear the
        // player's middle, 166, by 56 px on both sides.
        leftmost = std::min<int>(leftmost, c->x + c->width);
        if (std::abs(whole(c->vars[ChaserSpeedX])) == 3) {
            EXPECT_EQ(c->width, 37);
        }
    }
    EXPECT_GT(rightmost, 166 + 56);
    EXPECT_LT(leftmost, 166 - 56);
    // Three frames in five would give about 143 rises in 239; the lower bound leaves room for pose
    // changes, which also move y.
    EXPECT_GT(rises, 100);
}

TEST_F(AscentEnemyTest, AChaserStruckOnceBlinksAwayInTwelveFramesFor60Points) {
    ActorRecord* c = spawn(KindPacingChaser, 150, 150, 21, 45, 22);
    stepFrame();
    c->hitPoints = 0;
    int frames = 0;
    while (alive(c) && frames < 30) {
        stepFrame();
        ++frames;
    }
    // The step that removes the chaser is counted too; the cap of 30 makes a chaser that stays
    // fail here instead of looping forever.
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(status.score, kChaserScore);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_GT(count(KindDestroyBurst), 0);
}

class RingBladeTest : public AscentEnemyTest {
  protected:
    // A ring whose centre lies 40 px below the player's middle: a blade starting at angle 0 stands
    // upright across the player.
    ActorRecord* bladeOnPlayer() {
        flag(kFlagRingX) = 166;
        flag(kFlagRingY) = 165;
        flag(kFlagRingRadius) = 40;
        return spawn(KindRingBlade, 160, -80, 9, 40, 0, 0, 0, 0, 0, 10);
    }
};

TEST_F(RingBladeTest, ABladeHurtsByItsOwnLineTestTwoThreeOrSixAndNeverThroughAnInvulnerablePlayer) {
    struct Case {
        uint8_t difficulty;
        double invuln;
        int hitPoints;
    };
    const std::vector<Case> cases = {{DifficultyNormal, 0, 14},
                                     {DifficultyHard, 0, 13},
                                     {DifficultyExpert, 0, 10},
                                     {DifficultyExpert, 5, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.difficulty) * 10 + int(c.invuln));
        settings.difficulty = c.difficulty;
        player()->hitPoints = 16;
        invulnFrames(*player()) = c.invuln;
        ActorRecord* b = bladeOnPlayer();
        stepFrames(2); // the second frame's combat would hurt by contact, were it not harmless
        EXPECT_EQ(player()->hitPoints, c.hitPoints);
        EXPECT_EQ(invulnFrames(*player()), c.invuln > 0 ? c.invuln : 120);
        // The room is not cleared between cases, so this blade is retired before the next one is
        // spawned.
        b->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(RingBladeTest, AStruckBladeScoresOnceTumblesDownAndNoLongerHurts) {
    ActorRecord* b = bladeOnPlayer();
    // Keeps the intact blade from cutting during its first frame, which would spoil the final
    // check for 16 hit points.
    invulnFrames(*player()) = 50;
    stepFrame();
    b->hitPoints = 0;
    // The protection is lifted before the fall, so an unhurt player proves that the blade itself
    // has become harmless.
    invulnFrames(*player()) = 0;
    int frames = 0;
    while (alive(b) && frames++ < 200)
        stepFrame();
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(status.score, kBladeScore);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(player()->hitPoints, 16) << "falling through the player, it hurts no more";
    EXPECT_GT(count(KindDestroyBurst), 0);
}

TEST_F(RingBladeTest, ABladeCreatedBeforeTheRingHasARadiusCirclesAtTheCentre) {
    flag(kFlagRingX) = 100;
    flag(kFlagRingY) = 50;
    ActorRecord* b = spawn(KindRingBlade, 160, -80, 9, 40, 0, 0, 0, 0, 90, 10);
    stepFrames(3);
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(b->y, 50);
    // At radius 0 the blade and the centre coincide and give no direction, a case where an angle
    // could come out as NaN.
    EXPECT_FALSE(std::isnan(b->vars[BladeDrawAngle]));
}

} // namespace
