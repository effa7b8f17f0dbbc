// The final boss's beam hurting by the setting, its chain lightning ending as the boss is beaten
// in the arms-spread phase, and its body and head turning and shrinking as they dissolve.
#include <algorithm>
#include <cmath>

#include "actors/stage6/final_boss_fixture.h"

using namespace final_boss;

namespace {

class FinalBossEnd : public FinalBossTest {};

TEST_F(FinalBossEnd, ABeamSegmentHurtsByThreeOnNormalAndFourOnHardTimesTheSettingsFactor) {
    struct Case {
        uint8_t difficulty;
        int loss;
    };
    for (const Case c : {Case{DifficultyNormal, 3}, Case{DifficultyHard, 4}, Case{DifficultyExpert, 8}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        reset();
        settings.difficulty = c.difficulty;
        flag(kEntryFight) = FightOn;
        invulnFrames(*player()) = 1000;
        ActorRecord* s = spawn(KindSegmentedBeam, 100, 100, 11, 11, 1, 0, 1);
        stepFrames(3); // past its delay: on the hazard layer, moving
        ASSERT_EQ(s->layer, LayerHazard);
        // The hunter across the segment's path for the next frame.
        player()->x = static_cast<int16_t>(s->x - 16), player()->y = static_cast<int16_t>(s->y - 16);
        invulnFrames(*player()) = 0;
        stepFrame();
        EXPECT_EQ(player()->hitPoints, 16 - c.loss);
    }
}

TEST_F(FinalBossEnd, TheChainLightningEndsWithItsArmsFoldOrTheBossBeaten) {
    struct Case {
        int signal;
        int left, right; // links of each chain left
    };
    for (const Case c : {Case{FightOn, 5, 5}, Case{FightLeftArmFolds, 0, 5}, Case{FightRightArmFolds, 5, 0},
                         Case{FightBothArmsFold, 0, 0}, Case{FightDefeated, 0, 0}}) {
        SCOPED_TRACE(c.signal);
        reset();
        flag(kEntryFight) = FightOn;
        for (int arm : {ArmLeft, ArmRight}) {
            flag(kEntryWrist[arm]) = 100 + 120 * arm, flag(kEntryWrist[arm] + 1) = 70;
            flag(kEntryClaw[arm]) = 100 + 120 * arm, flag(kEntryClaw[arm] + 1) = 102;
        }
        spawn(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkLeftArm);
        spawn(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkRightArm);
        stepFrames(30);
        ASSERT_EQ(count(KindChainLightning), 10);
        flag(kEntryFight) = c.signal;
        stepFrames(3);
        int left = 0, right = 0;
        for (ActorRecord* l : live(KindChainLightning))
            (l->vars[LinkArm] == kLinkLeftArm ? left : right) += 1;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST_F(FinalBossEnd, BeatenWhileItsArmsAreSpreadItsLightningGoesAtOnce) {
    // The boss in its arms-spread phase, both chains down to the floor, struck down by a weapon on
    // its hit target.
    ActorRecord* c = core();
    c->vars[CorePhase] = PhaseArmsSpread;
    c->vars[CoreClock] = 20;
    stepFrames(40);
    ASSERT_EQ(pose(), PoseArmsOut);
    ASSERT_GT(count(KindChainLightning), 6);
    ActorRecord* target = hitTarget();
    ASSERT_EQ(target->layer, LayerEnemy);
    target->hitPoints = 4;
    ActorRecord* w = GameFixture::weapon(kIdleKind, target->x, target->y, 8, 8, 10);
    int frames = 0;
    while (phaseOf(c) != PhaseDefeated && frames < 10)
        stepFrame(), ++frames;
    ASSERT_EQ(phaseOf(c), PhaseDefeated);
    EXPECT_EQ(flag(kEntryFight), FightDefeated);
    w->layer = LayerDead;
    stepFrame();
    EXPECT_EQ(count(KindChainLightning), 0);
    stepFrames(60); // and none grows again
    EXPECT_EQ(count(KindChainLightning), 0);
}

TEST_F(FinalBossEnd, TheBodyAndHeadTurnBySideOfTheCentreShrinkAndDarkenAsTheyDissolve) {
    // From the anchor's x when the trembling ends: left of the centre they turn one way, right of
    // it the other, half a degree a frame, shrinking by 1 % a frame, placed at the drifting anchor.
    struct Case {
        double x;
        double turn; // per frame
    };
    for (const Case k : {Case{100, kPi / 360}, Case{220, -kPi / 360}}) {
        SCOPED_TRACE(k.x);
        reset();
        ActorRecord* c = core();
        c->vars[CorePhase] = PhaseTrembling;
        c->vars[CoreClock] = 470;
        flag(kEntryPose) = PoseArmsOut;
        flag(kEntryAnchorX) = k.x;
        flag(kEntryAnchorY) = 80;
        ActorRecord* body = live(KindFinalBossBody).at(0);
        ActorRecord* head = live(KindFinalBossHeadPart).at(0);
        for (ActorRecord* part : {body, head})
            part->tintR = part->tintG = part->tintB = 255;
        stepFrame();
        ASSERT_EQ(phaseOf(c), PhaseDissolve);
        EXPECT_EQ(body->tintR, 254); // darkening from the dissolve's first frame
        for (int n = 1; n <= 200; ++n) {
            stepFrame();
            if (n % 50 != 0) continue;
            SCOPED_TRACE(n);
            for (ActorRecord* part : {body, head}) {
                EXPECT_EQ(part->drawMode, DrawModeRotated);
                EXPECT_NEAR(part->vars[VarScale], std::pow(0.99, n), 1e-9);
                EXPECT_NEAR(part->vars[VarAngle], k.turn * n, 1e-9);
                EXPECT_EQ(part->x, static_cast<int>(flag(kEntryAnchorX)));
                EXPECT_EQ(part->y, static_cast<int>(flag(kEntryAnchorY) + 56));
            }
            for (ActorRecord* part : {body, head})
                EXPECT_EQ(part->tintB, std::max(0, 254 - n));
        }
        EXPECT_EQ(head->width, 98);
        EXPECT_EQ(head->height, 160);
        EXPECT_EQ(runToPhase(c, PhaseFinalBurst), 56);
        EXPECT_FALSE(alive(body));
        EXPECT_FALSE(alive(head));
    }
}

} // namespace
