// The final boss's wisp and core: the wisp setting the core down, the parts the core spawns, its
// phases in order with the gauge, the attacks each phase sends and the harder settings' extras,
// the joints of the arms, and the death from the defeat to the boss-clear orb and the ending room.
#include <cmath>
#include <utility>

#include "actors/shared/boss_clear.h"
#include "actors/stage6/final_boss_fixture.h"
#include "core/io.h"

using namespace final_boss;

namespace {

class FinalBossCore : public FinalBossTest {};

TEST_F(FinalBossCore, TheWispBlinksGlidesToItsPointSetsTheCoreDownAndLeavesWhenTheBodyShows) {
    ActorRecord* w = spawn(KindSummoningWisp, 154, 144, 12, 6, 0, 0, 154, 64);
    stepFrames(2);
    EXPECT_EQ(w->layer, LayerTrigger);
    stepFrame();
    EXPECT_EQ(w->layer, LayerScenery); // frame 2 of four shows it
    stepFrames(158);
    EXPECT_EQ(w->vars[WispState], WispGliding);
    stepFrames(80);
    EXPECT_EQ(w->x, 154);
    EXPECT_EQ(w->y, 144 - 40); // half way
    EXPECT_EQ(count(KindFinalBossCore), 0);
    stepFrames(84);
    EXPECT_EQ(w->y, 64);
    ASSERT_EQ(count(KindFinalBossCore), 1);
    EXPECT_EQ(flag(kEntryAnchorX), 160); // the circle's cue that the boss is in place
    EXPECT_EQ(count(KindFinalBossBody), 1);
    flag(kEntryFight) = FightCircleClosed;
    stepFrames(50);
    EXPECT_TRUE(alive(w));
    stepFrame(); // the body is fully shown after 51 frames and says so
    EXPECT_EQ(flag(kEntryFight), FightOn);
    stepFrame();
    EXPECT_FALSE(alive(w));
}

TEST_F(FinalBossCore, ItsFirstFrameSpawnsTheTenPartsTheTwoBoxesAndFiveInertBoxesOffScreen) {
    ActorRecord* c = core(false);
    for (uint8_t k :
         {KindFinalBossBody, KindFinalBossRearPart, KindFinalBossHeadPart, KindFinalBossFrontPart})
        EXPECT_EQ(count(k), 1) << int(k);
    for (uint8_t k :
         {KindFinalBossLimbOuter, KindFinalBossLimbInner, KindFinalBossLimbTip, KindFinalBossHurtbox})
        EXPECT_EQ(count(k), 2) << int(k);
    std::vector<ActorRecord*> boxes = live(KindHurtBox);
    ASSERT_EQ(boxes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(boxes[i]->x, 400);
        EXPECT_EQ(boxes[i]->hitH, i + 1);
        EXPECT_EQ(boxes[i]->damage, 0);
    }
    EXPECT_EQ(phaseOf(c), PhaseHover);
    EXPECT_EQ(flag(kEntryAnchorY), 64);
    EXPECT_EQ(status.bossHp, kBossHitPoints);
    EXPECT_EQ(status.bossMaxHp, kBossHitPoints);
    // Nothing counts until the body has faded in.
    stepFrames(100);
    EXPECT_EQ(c->vars[CoreClock], 1);
    EXPECT_EQ(flag(kEntryAnchorX), 160);
    EXPECT_EQ(count(KindFinalBossFireOrb), 0);
}

// The whole cycle: the hover, the glide, the arms spread, eight jumps of the jumping form with the
// beam volley at the top of the fifth, and back to the hover; the gauge comes in meanwhile.
TEST_F(FinalBossCore, ItsPhasesRunInOrderThroughEightJumpsAndBackToTheHover) {
    ActorRecord* c = core();
    std::vector<int> phases{phaseOf(c)}, jumps;
    int frames = 0;
    while (frames < 6000 && !(phases.size() > 2 && phases.back() == PhaseHover)) {
        stepFrame(), ++frames;
        if (phaseOf(c) != phases.back()) {
            phases.push_back(phaseOf(c));
            if (phaseOf(c) == PhaseAir) jumps.push_back(whole(c->vars[CoreJump]));
        }
        if (frames == 40) {
            EXPECT_EQ(status.bossGaugeY, 8); // from -32, one a frame
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 4, 6, 4, 5, 4, 5, 4, 1}));
    EXPECT_EQ(jumps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(flag(kEntryAnchorY), 64);
    EXPECT_EQ(pose(), PoseUnfolding);
    EXPECT_EQ(c->facing, 0);
    EXPECT_EQ(status.bossHp, kBossHitPoints);
}

TEST_F(FinalBossCore, TheHoverUnfoldsOnItsFramesFiresThreeScatterOrbsAndGlidesAtFrame500) {
    ActorRecord* c = core();
    std::vector<std::pair<int, int>> poses, orbs;
    for (int t = 1; phaseOf(c) == PhaseHover && t < 600; ++t) {
        const int before = whole(pose()), orbsBefore = count(KindFinalBossFireOrb);
        stepFrame();
        if (whole(pose()) != before) poses.emplace_back(t, whole(pose()));
        if (count(KindFinalBossFireOrb) > orbsBefore) orbs.emplace_back(t, count(KindFinalBossFireOrb));
        EXPECT_GE(flag(kEntryAnchorX), 63);
        EXPECT_LE(flag(kEntryAnchorX), 257);
    }
    EXPECT_EQ(poses, (std::vector<std::pair<int, int>>{
                         {24, PoseUnfolding}, {27, PoseWingsOpen}, {30, PoseArmsOut}}));
    EXPECT_EQ(orbs, (std::vector<std::pair<int, int>>{{80, 1}, {240, 1}, {400, 1}}));
    EXPECT_EQ(phaseOf(c), PhaseGlide);
    EXPECT_EQ(c->vars[CoreClock], 1);
    EXPECT_EQ(std::abs(c->vars[CoreGlideStep]), 0.5);
    // The right arm folds back to a stub while it hovers.
    EXPECT_EQ(flag(kEntryArmForm[ArmRight]), ArmStub);
    EXPECT_NEAR(flag(kEntryUpperArmAngle[ArmRight]), kPi / 6, 1e-9);
}

// The aimed triple comes four times on NORMAL and five on the harder settings; on NORMAL both
// chains end at frame 492, on the harder ones one arm (at random) then the other at 550.
TEST_F(FinalBossCore, TheArmsSpreadPhaseBySetting) {
    struct Case {
        uint8_t difficulty;
        int aimed;
        bool oneArmFirst;
    };
    for (Case k :
         {Case{DifficultyNormal, 4, false}, Case{DifficultyHard, 5, true}, Case{DifficultyExpert, 5, true}}) {
        SCOPED_TRACE(int(k.difficulty));
        settings.difficulty = k.difficulty;
        ActorRecord* c = core();
        runToPhase(c, PhaseArmsSpread);
        int aimed = 0, flameOrbs = 0;
        for (int t = 1; t <= 491; ++t) {
            stepFrame();
            for (ActorRecord* o : live(KindFinalBossFireOrb))
                if (o->vars[OrbClock] == 21)
                    ++(whole(o->vars[OrbVariant]) == OrbAimedTriple ? aimed : flameOrbs);
            if (t == 30) {
                EXPECT_EQ(pose(), PoseArmsOut);
                EXPECT_GT(count(KindChainLightning), 2); // both chains hang
            }
        }
        EXPECT_EQ(aimed, k.aimed);
        EXPECT_EQ(flameOrbs, 1);
        stepFrame(); // frame 492
        const int signal = whole(flag(kEntryFight));
        if (k.oneArmFirst) {
            EXPECT_TRUE(signal == FightLeftArmFolds || signal == FightRightArmFolds);
            stepFrame();
            const int arm = signal == FightLeftArmFolds ? kLinkRightArm : kLinkLeftArm;
            for (ActorRecord* l : live(KindChainLightning))
                EXPECT_EQ(l->vars[LinkArm], arm); // the other chain hangs on
            stepFrames(57);
            EXPECT_EQ(flag(kEntryFight), FightBothArmsFold);
        } else {
            EXPECT_EQ(signal, FightBothArmsFold);
        }
        stepFrame();
        EXPECT_EQ(count(KindChainLightning), 0);
        clearActorTable();
        spawn(KindPlayer, 40, 160, 32, 48);
        for (double& f : stageRecord.stageFlagTable)
            f = 0;
    }
}

TEST_F(FinalBossCore, TheJointsHangFromTheShouldersOfThePose) {
    core();
    struct Case {
        int pose;
        double upper, fore, hand;
        int shoulderX, shoulderY;
    };
    for (Case k : {Case{PoseArmsOut, 90, 90, 90, 24, 11}, Case{PoseStanding, 0, 180, 270, 16, 20}}) {
        flag(kEntryPose) = k.pose;
        flag(kEntryUpperArmAngle[ArmRight]) = k.upper * kDegree;
        flag(kEntryForearmAngle[ArmRight]) = k.fore * kDegree;
        flag(kEntryHandAngle[ArmRight]) = k.hand * kDegree;
        const double x = flag(kEntryAnchorX), y = flag(kEntryAnchorY);
        stepFrame();
        const double sx = x + k.shoulderX, sy = y + k.shoulderY;
        const double ex = sx + 20 * std::sin(k.upper * kDegree), ey = sy + 20 * std::cos(k.upper * kDegree);
        const double wx = ex + 24 * std::sin(k.fore * kDegree), wy = ey + 24 * std::cos(k.fore * kDegree);
        EXPECT_NEAR(flag(kEntryElbow[ArmRight]), ex, 1e-6);
        EXPECT_NEAR(flag(kEntryElbow[ArmRight] + 1), ey, 1e-6);
        EXPECT_NEAR(flag(kEntryWrist[ArmRight]), wx, 1e-6);
        EXPECT_NEAR(flag(kEntryWrist[ArmRight] + 1), wy, 1e-6);
        EXPECT_NEAR(flag(kEntryClaw[ArmRight]), wx + 32 * std::sin(k.hand * kDegree), 1e-6);
        EXPECT_NEAR(flag(kEntryClaw[ArmRight] + 1), wy + 32 * std::cos(k.hand * kDegree), 1e-6);
    }
}

// The hit target writes the gauge after the core has run, so the core sees the defeat the next
// frame. Beaten in the jumping form it turns back into the winged form, is thrown aside, trembles
// and bursts, dissolves into the light and leaves the orb; in the frame it dies the blackboard is
// cleared.
TEST_F(FinalBossCore, FromTheDefeatInTheJumpingFormToTheOrb) {
    ActorRecord* c = core();
    runToPhase(c, PhaseGround, 4000);
    player()->x = 200;
    ActorRecord* target = hitTarget();
    ASSERT_NE(target, nullptr);
    stepFrames(3);
    ASSERT_EQ(target->layer, LayerEnemy);
    const int orbs = count(KindFinalBossFireOrb);
    target->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(phaseOf(c), PhaseGround);
    EXPECT_EQ(status.bossHp, 0);
    platformClearEvents();
    stepFrame();
    EXPECT_EQ(phaseOf(c), PhaseDefeated);
    EXPECT_EQ(flag(kEntryFight), FightDefeated);
    EXPECT_EQ(pose(), PoseWingsOpen);
    EXPECT_EQ(c->facing, 0);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(platformEvents().songsStarted.size(), 0u);
    EXPECT_LE(count(KindFinalBossFireOrb), orbs);
    const double x0 = flag(kEntryAnchorX);
    stepFrames(6);
    EXPECT_EQ(pose(), PoseArmsOut);
    EXPECT_EQ(count(KindFinalBossFireOrb), 0);
    EXPECT_EQ(runToPhase(c, PhaseTrembling), 5); // thrown 6, 5.5, .. 0.5 away from the hunter
    EXPECT_NEAR(flag(kEntryAnchorX), std::max(48.0, x0 - 39), 1e-9);
    EXPECT_EQ(runToPhase(c, PhaseDissolve), 470);
    EXPECT_EQ(count(KindConvergingLightFlash), 1);
    EXPECT_EQ(flag(kEntryFight), FightDissolve);
    EXPECT_EQ(count(KindFinalBossRearPart) + count(KindFinalBossLimbTip), 0);
    EXPECT_EQ(runToPhase(c, PhaseFinalBurst), 256);
    EXPECT_NEAR(flag(kEntryAnchorX), 160, 1e-6);
    EXPECT_NEAR(flag(kEntryAnchorY), -8, 1e-6);
    EXPECT_EQ(count(KindFinalBossBody) + count(KindFinalBossHeadPart), 0);
    int frames = 0;
    while (alive(c) && frames < 400)
        stepFrame(), ++frames;
    EXPECT_EQ(frames, 124 + 4 * 40); // the rays from frame 124, one every fourth frame, 40 of them
    for (double f : stageRecord.stageFlagTable)
        EXPECT_EQ(f, 0);
    ASSERT_GE(count(KindBossClearOrb), 1); // the orb and its sparks
    ActorRecord* orb = live(KindBossClearOrb)[0];
    EXPECT_EQ(orb->vars[boss_clear::OrbCentreX], 152);
    EXPECT_EQ(orb->vars[boss_clear::OrbCentreY], 64);
    EXPECT_EQ(orb->vars[boss_clear::OrbMain], 1);
}

// The death's debris with the table full: the puffs beyond it are refused, and the orb, which the
// fight cannot go on without, waits for room rather than being lost with the core.
TEST_F(FinalBossCore, AFullTableDuringTheDebrisHoldsTheOrbBackUntilThereIsRoom) {
    ActorRecord* c = core();
    hitTarget()->hitPoints = 0;
    runToPhase(c, PhaseFinalBurst, 1000);
    for (int t = 0; t < 400; ++t)
        crowdTable(), stepFrame();
    ASSERT_TRUE(alive(c));
    EXPECT_EQ(count(KindBossClearOrb), 0);
    EXPECT_EQ(c->vars[CoreGlideStep], 40); // the rays are done; the orb is due
    for (ActorRecord* a : live(KindStaticProp))
        a->layer = LayerDead;
    stepFrames(5);
    EXPECT_FALSE(alive(c));
    EXPECT_GE(count(KindBossClearOrb), 1);
}

} // namespace
