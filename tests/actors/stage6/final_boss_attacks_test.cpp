// The final boss's attacks and death effects: the four fire orbs, the chain lightning, the flames
// spreading along the floor, the segmented beam and its head, the converging light and the puffs.
#include <algorithm>

#include "actors/stage6/final_boss_fixture.h"
#include "actors/stage6/throne_boss.h"

using namespace final_boss;

namespace {

class FinalBossAttacks : public FinalBossTest {
  protected:
    void SetUp() override {
        FinalBossTest::SetUp();
        flag(kEntryAnchorX) = 160;
        flag(kEntryAnchorY) = 64;
        flag(kEntryFight) = FightOn;
    }
};

TEST_F(FinalBossAttacks, TheOrbsBlinkRideWithTheAnchorAndFireTheirVolleys) {
    struct Case {
        int variant, startClock, fireballs, firstShotFrame;
    };
    for (Case k :
         {Case{OrbScatter, 0, 9, 41}, Case{OrbAimedTriple, 20, 3, 21}, Case{OrbGroundTriple, 20, 3, 21}}) {
        SCOPED_TRACE(k.variant);
        ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 10, 4, k.variant, k.startClock);
        stepFrame();
        const int16_t x0 = o->x;
        flag(kEntryAnchorX) = 100;
        stepFrame();
        if (k.variant == OrbGroundTriple) {
            EXPECT_EQ(o->x, x0); // set down before the mouth, it stays
        } else {
            EXPECT_EQ(o->x, 95);
            EXPECT_EQ(o->y, 78);
        }
        EXPECT_EQ(o->layer, (k.startClock + 1) % 4 < 2 ? LayerScenery : LayerTrigger);
        int frames = 2, first = 0;
        while (alive(o) && frames < 100) {
            stepFrame(), ++frames;
            if (first == 0 && count(KindTargetPointFireball) > 0) first = frames;
        }
        EXPECT_EQ(first, k.firstShotFrame);
        EXPECT_EQ(count(KindTargetPointFireball), k.fireballs);
        for (ActorRecord* f : live(KindTargetPointFireball))
            f->layer = LayerDead;
        flag(kEntryAnchorX) = 160;
        stepFrame();
    }
    // The flame-column orb drops the column; the boss's defeat takes any orb away.
    ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 10, 4, OrbFlameColumn);
    stepFrames(42);
    EXPECT_FALSE(alive(o));
    EXPECT_EQ(count(KindSpreadingFlameColumn), 1);
    o = spawn(KindFinalBossFireOrb, 400, 2, 10, 4, OrbScatter);
    stepFrame();
    flag(kEntryFight) = FightDefeated;
    stepFrame();
    EXPECT_FALSE(alive(o));
}

// The chain grows a link every two frames down to the floor line, never with a link at or below
// it, the last link cut to end on it; it sways with the hand and ends when its arm folds.
TEST_F(FinalBossAttacks, TheChainLightningHangsFromTheHandDownToTheFloorLine) {
    flag(kEntryWrist[ArmLeft]) = 100, flag(kEntryWrist[ArmLeft] + 1) = 70;
    flag(kEntryClaw[ArmLeft]) = 100, flag(kEntryClaw[ArmLeft] + 1) = 102;
    flag(kEntryWrist[ArmRight]) = 220, flag(kEntryWrist[ArmRight] + 1) = 70;
    flag(kEntryClaw[ArmRight]) = 220, flag(kEntryClaw[ArmRight] + 1) = 102;
    spawn(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkLeftArm);
    spawn(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkRightArm);
    stepFrames(30);
    std::vector<ActorRecord*> links = live(KindChainLightning);
    ASSERT_EQ(links.size(), 2u * 5);
    int bottom = 0;
    for (ActorRecord* l : links) {
        EXPECT_LT(l->y, kFloorLine);
        bottom = std::max(bottom, l->y + l->height);
        if (l->vars[LinkArm] == kLinkLeftArm) {
            EXPECT_EQ(l->x, 92);
        }
    }
    EXPECT_EQ(bottom, kFloorLine);
    flag(kEntryWrist[ArmLeft]) = 110;
    flag(kEntryClaw[ArmLeft]) = 110;
    stepFrame();
    for (ActorRecord* l : live(KindChainLightning))
        if (l->vars[LinkArm] == kLinkLeftArm) {
            EXPECT_EQ(l->x, 102);
        }
    flag(kEntryFight) = FightLeftArmFolds;
    stepFrame();
    for (ActorRecord* l : live(KindChainLightning))
        EXPECT_EQ(l->vars[LinkArm], kLinkRightArm);
    EXPECT_EQ(count(KindChainLightning), 5);
}

// The column falls onto the floor line and lights a flame each way; each flame lights the next 16
// pixels on while it lies inside the screen, so they run to both edges and die down again.
TEST_F(FinalBossAttacks, TheFlameColumnSpreadsAlongTheFloorToBothEdges) {
    ActorRecord* column = spawn(KindSpreadingFlameColumn, 152, 40, 16, 32);
    int mostLeft = 400, mostRight = -400, frames = 0;
    while (count(KindSpreadingFlameColumn) > 0 && frames < 1000) {
        stepFrame(), ++frames;
        for (ActorRecord* f : live(KindSpreadingFlameColumn)) {
            if (f == column) {
                EXPECT_LE(f->y + f->height, kFloorLine);
                continue;
            }
            EXPECT_EQ(f->y, 184);
            mostLeft = std::min<int>(mostLeft, f->x);
            mostRight = std::max<int>(mostRight, f->x);
        }
    }
    EXPECT_EQ(mostLeft, 152 - 16 * 10); // -8: the flame at x 8 still lights one beyond the edge
    EXPECT_EQ(mostRight, 312);          // the flame at 296 lights 312, which lies past 304
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(soundCount("flame"), 1);
}

// The six segments arc down and back up one behind the other; the first to come back above y 56
// becomes the head, the rest are removed there; the head opens, aims once at frame 60 and flies.
TEST_F(FinalBossAttacks, TheBeamArcsBackUpAndItsHeadAimsOnceAtTheHunter) {
    ActorRecord* emitter = spawn(KindSegmentedBeam, 100, 80, 11, 11, kBeamEmitter, 0, 3);
    stepFrames(30);
    EXPECT_EQ(count(KindSegmentedBeam), 1);
    stepFrame();
    EXPECT_FALSE(alive(emitter));
    EXPECT_EQ(count(KindSegmentedBeam), 6);
    EXPECT_EQ(soundCount("beam"), 1);
    ActorRecord* head = live(KindSegmentedBeam)[0];
    int frames = 0;
    while (head->vars[BeamRole] != kBeamHead && frames < 200)
        stepFrame(), ++frames;
    ASSERT_EQ(head->vars[BeamRole], kBeamHead);
    EXPECT_GT(head->x, 100 + 40); // it has travelled right, by (3 - 0.5) / 1.6 a frame
    stepFrames(20);
    EXPECT_EQ(count(KindSegmentedBeam), 1); // the others were removed on coming back up
    EXPECT_EQ(head->srcY, kBeamHeadCell.y + 80);
    player()->x = static_cast<int16_t>(head->x - 2);
    player()->y = 200;
    stepFrames(39);
    const int16_t x0 = head->x, y0 = head->y;
    EXPECT_EQ(head->vars[BeamClock], 60);
    stepFrame();
    player()->x = 300; // the aim is not taken again
    stepFrames(10);
    EXPECT_LE(std::abs(head->x - x0), 1);
    EXPECT_NEAR(head->y - y0, 33, 1);
    while (alive(head) && frames < 400)
        stepFrame(), ++frames;
    EXPECT_FALSE(alive(head));
}

TEST_F(FinalBossAttacks, TheLightContractsOntoTheBossThenTurnsWhiteAndFadesAway) {
    ActorRecord* flash = spawn(KindConvergingLightFlash, 160, 120, 320, 0);
    for (int t = 0; t < 257; ++t)
        stepFrame();
    EXPECT_EQ(flash->vars[FlashAlpha], 53);
    EXPECT_EQ(flash->width, 8);
    EXPECT_EQ(flash->layer, LayerScenery);
    flag(kEntryFight) = FightFinalBurst;
    stepFrame();
    EXPECT_EQ(flash->layer, LayerFront);
    EXPECT_EQ(flash->width, 320);
    EXPECT_EQ(flash->vars[FlashAlpha], 255);
    int frames = 0;
    double lowest = 255;
    while (alive(flash) && frames < 300) {
        stepFrame(), ++frames;
        if (alive(flash)) lowest = std::min(lowest, flash->vars[FlashAlpha]);
    }
    EXPECT_EQ(frames, 128);
    EXPECT_EQ(lowest, 1);
}

TEST_F(FinalBossAttacks, ThePuffsRunDownTheirStripOnceOrLoopFirst) {
    for (auto [loops, frames] : {std::pair{6, 28}, std::pair{0, 28 + 5 * 6}}) {
        ActorRecord* d = spawn(KindFinalBossDebris, 100, 100, 16, 16, 0, 0, 0, 0, loops);
        int n = 0, shown496 = 0;
        while (alive(d) && n < 200) {
            stepFrame(), ++n;
            if (alive(d)) {
                EXPECT_LT(d->srcY, 560);
                shown496 += d->srcY == 496 ? 1 : 0;
                if (loops == 0 && d->vars[DebrisLoops] < 5) {
                    EXPECT_NE(d->srcY, 496);
                }
            }
        }
        EXPECT_EQ(n, frames) << loops;
        EXPECT_GT(shown496, 0);
    }
}

} // namespace
