// The giant's rocks and the impaler: a rock waits, drips pebbles, falls and bursts on its line; a
// rock still waiting when the boss is beaten vanishes; the boulder rides the hand, flies left and
// bursts into three shards; the impaler falls onto the shoulder and marks the giant impaled.
#include "actors/stage3/giant_rocks.h"
#include "actors/stage3/jointed_giant.h"
#include "actors/stage3/stage3_fixture.h"

using namespace rocks;

namespace {

class GiantRocks : public Stage3Test {
  protected:
    static ActorRecord* rock(int x, int delay) {
        // At y -22 with a height of 22 the rock waits just above the screen; the last argument,
        // 224, is the line it bursts on.
        return spawn(KindJointedGiantRockfall, x, -22, 24, 22, delay, 0, 0, 0, 224);
    }
};

TEST_F(GiantRocks, ARockDripsPebblesThenFallsAndBurstsOnTheLine) {
    status.bossHp = 50;
    registerKind(KindSplashDrop, nullptr, nullptr); // its chips counted as made
    ActorRecord* r = rock(100, 60);
    stepFrames(20);
    // Pebbles are of the same kind as the rock, so a count of 1 means that none has dripped yet,
    // and the later 1 + 6 is the rock and at least six pebbles.
    EXPECT_EQ(count(KindJointedGiantRockfall), 1);
    stepFrames(40);
    EXPECT_GE(count(KindJointedGiantRockfall), 1 + 6);
    // While it waits it is on the trigger layer; it becomes a hazard only once its delay of 60 has
    // run out.
    EXPECT_EQ(r->layer, LayerTrigger);
    stepFrames(2);
    EXPECT_EQ(r->layer, LayerHazard);
    int frames = 0;
    while (alive(r) && frames < 200) {
        stepFrame();
        ++frames;
        if (alive(r)) {
            // The rock falls in whole steps and may overshoot the line, but while it lives it must
            // stay less than 8 pixels below it.
            EXPECT_LT(r->y + r->hitY + r->hitH - 3, 224 + 8);
        }
    }
    EXPECT_FALSE(alive(r));
    EXPECT_EQ(soundCount("quake"), 1);
    EXPECT_EQ(count(KindSplashDrop), 4);
}

TEST_F(GiantRocks, ARockWhoseDelayEndsAfterTheDefeatNeverFalls) {
    status.bossHp = 0;
    ActorRecord* r = rock(100, 50);
    // One frame more than the delay of 50, so the moment of falling has come and the rock has
    // vanished instead, without a quake.
    stepFrames(51);
    EXPECT_FALSE(alive(r));
    EXPECT_EQ(soundCount("quake"), 0);
    // Its pebbles fall all the same.
    bool pebbleFell = false;
    for (ActorRecord* p : live(KindJointedGiantRockfall))
        pebbleFell = pebbleFell || p->layer == LayerEffect;
    EXPECT_TRUE(pebbleFell);
}

TEST_F(GiantRocks, NoPebblesDripFromACrowdedTable) {
    status.bossHp = 50;
    rock(100, 44);
    crowdTable(24);
    stepFrames(44);
    // The one left is the rock itself, still waiting out its delay.
    EXPECT_EQ(count(KindJointedGiantRockfall), 1);
}

TEST_F(GiantRocks, TheBoulderRidesTheHandFliesLeftAndBurstsIntoThreeShards) {
    using namespace giant;
    status.bossHp = 50;
    // The hand at 150 is to the right of the elbow at 140, so the boulder is still held and jumps
    // from x 0 to the hand on its first frame.
    flag(jointX(JointFrontHand)) = 150, flag(jointY(JointFrontHand)) = 120;
    flag(jointX(JointFrontElbow)) = 140;
    ActorRecord* b = spawn(KindJointedGiantRock, 0, 0, 28, 26);
    stepFrame();
    EXPECT_EQ(b->x, 150);
    EXPECT_EQ(b->vars[BoulderGuard], -1);
    flag(kFlagPhase) = PhaseFollowThrough;
    // At 130 the hand is left of the elbow at 140; together with the follow-through phase this
    // releases the boulder.
    flag(jointX(JointFrontHand)) = 130; // the hand has passed its elbow
    stepFrame();
    EXPECT_EQ(b->vars[BoulderState], BoulderThrown);
    for (int i = 0; i < 40 && alive(b); ++i)
        stepFrame();
    EXPECT_FALSE(alive(b));
    ASSERT_EQ(count(KindJointedGiantRockShard), 3);
    EXPECT_EQ(soundCount("break"), 1);
}

TEST_F(GiantRocks, AHeldBoulderDropsWhenTheBossIsBeaten) {
    status.bossHp = 0;
    ActorRecord* b = spawn(KindJointedGiantRock, 0, 0, 28, 26);
    stepFrame();
    EXPECT_EQ(b->vars[BoulderState], BoulderDropped);
    // A dropped boulder goes without bursting: it is removed within these frames and leaves no
    // shards, unlike a thrown one.
    stepFrames(120);
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(count(KindJointedGiantRockShard), 0);
}

TEST_F(GiantRocks, TheImpalerFallsOnTheShoulderAndMarksTheGiantImpaled) {
    using namespace giant;
    ActorRecord* i = spawn(KindCeilingImpaler, 1680 - 1600, 16, 64, 144);
    flag(kFlagPhase) = PhaseLastLanding;
    // During the last landing the impaler only hangs there; the phase set next is what lets it
    // fall.
    stepFrames(5);
    EXPECT_EQ(i->layer, LayerAboveTile2);
    flag(kFlagPhase) = PhaseAwaitImpaler;
    flag(jointX(JointShoulder)) = 180, flag(jointY(JointShoulder)) = 150;
    flag(jointX(JointHip)) = 181, flag(jointY(JointHip)) = 190;
    for (int n = 0; n < 40 && flag(kFlagPhase) != PhaseImpaled; ++n)
        stepFrame();
    EXPECT_EQ(flag(kFlagPhase), PhaseImpaled);
    // It was created at x 80 and has taken the shoulder's x of 180; one frame later its y is the
    // shoulder's 150 too, and it is drawn rotated.
    EXPECT_EQ(i->x, 180);
    EXPECT_EQ(soundCount("destroy"), 1);
    stepFrame();
    EXPECT_EQ(i->y, 150);
    EXPECT_EQ(i->drawMode, DrawModeRotated);
}

} // namespace
