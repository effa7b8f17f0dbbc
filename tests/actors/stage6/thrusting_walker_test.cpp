// The thrusting walker: waking at its column, rising, the spear's own line test, its pace by
// difficulty, the edge probe, turning toward the hunter, the stun and its defeat.
#include "actors/stage6/thrusting_walker.h"

#include "actors/stage6/stage6_fixture.h"

namespace {

class ThrustingWalker : public Stage6Test {
  protected:
    // A crouching walker whose feet are on the floor at y 208.
    ActorRecord* walker(int x, int wakeColumn = 0) {
        return spawn(KindThrustingWalker, x, 133, 28, 75, wakeColumn);
    }
    void standUp(ActorRecord* w) {
        for (int i = 0; i < 40 && whole(w->vars[ThrustState]) != ThrustWalking; ++i)
            stepFrame();
    }
};

TEST_F(ThrustingWalker, WakesOnceItsScreenXPassesItsWakeColumn) {
    struct Case {
        int x, column;
        bool wakes;
    };
    for (Case c : {Case{150, 10, true}, Case{140, 10, false}, Case{300, 199, false}, Case{300, 200, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.column);
        ActorRecord* w = walker(c.x, c.column);
        player()->x = 0;
        stepFrame();
        EXPECT_EQ(w->layer, c.wakes ? LayerEnemy : LayerScenery);
        EXPECT_EQ(w->vars[ThrustState], c.wakes ? ThrustRising : ThrustDormant);
        w->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(ThrustingWalker, RisesToItsFeetAndItsSpearHurtsOnlyFromTheSpearCell) {
    ActorRecord* w = walker(150);
    ActorRecord* p = player();
    p->x = 120, p->y = 160;
    int hurtFrame = -1, spearFrame = -1;
    for (int frame = 1; frame <= 30 && hurtFrame < 0; ++frame) {
        stepFrame();
        if (w->width == 75 && spearFrame < 0) spearFrame = frame;
        if (p->hitPoints < 16) hurtFrame = frame;
    }
    EXPECT_EQ(w->facing, FacingLeft);
    EXPECT_EQ(w->y + w->height, 208);
    ASSERT_GT(spearFrame, 0);
    EXPECT_EQ(hurtFrame, spearFrame);
    EXPECT_EQ(p->hitPoints, 16 - 3);
    EXPECT_EQ(invulnFrames(*p), 120);
}

TEST_F(ThrustingWalker, WalksThreeFramesInFourOnNormalAndEveryFrameOtherwise) {
    for (uint8_t d : {DifficultyNormal, DifficultyHard}) {
        SCOPED_TRACE(static_cast<int>(d));
        settings.difficulty = d;
        ActorRecord* w = walker(40);
        player()->x = 300;
        standUp(w);
        stepFrame(); // its first step is taken on the next frame
        const int x = w->x;
        stepFrames(40);
        EXPECT_EQ(w->x - x, d == DifficultyNormal ? 30 : 40);
        w->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(ThrustingWalker, StandsStillWhereItsProbeBelowTheFeetMeetsASolid) {
    // A step down at x 150: a short upright solid just under the floor line.
    useRoom(roomOf(20, 15, {}, {{150, 209, 150, 216, SegmentWall}}));
    ActorRecord* w = walker(90);
    player()->x = 300;
    standUp(w);
    stepFrames(120);
    const int front = w->x + w->hitX + w->hitW;
    EXPECT_LE(front, 150);
    EXPECT_GE(front, 146);
}

TEST_F(ThrustingWalker, AfterItsPauseItTurnsOnlyWhenTheHunterIsBehindIt) {
    ActorRecord* w = walker(100);
    player()->x = 250;
    standUp(w);
    EXPECT_EQ(w->facing, FacingRight);
    stepFrames(50 + 9);
    EXPECT_EQ(w->vars[ThrustState], ThrustWalking); // the hunter is ahead
    player()->x = 0;
    stepFrames(50 + 9);
    EXPECT_EQ(w->vars[ThrustState], ThrustTurning);
    stepFrames(24);
    EXPECT_EQ(w->facing, FacingLeft);
    EXPECT_EQ(w->vars[ThrustState], ThrustWalking);
    EXPECT_EQ(w->width, 75);
}

TEST_F(ThrustingWalker, AHitHoldsItsClockAndItsStep) {
    ActorRecord* w = walker(40);
    player()->x = 300;
    standUp(w);
    stepFrames(3);
    w->hitTimer = 12;
    const int x = w->x;
    const double clock = w->vars[ThrustClock];
    stepFrames(4);
    EXPECT_EQ(w->vars[ThrustClock], clock);
    EXPECT_LE(w->x, x + 1); // at most the step decided before the stun
}

TEST_F(ThrustingWalker, BeatenItFallsApartForAHundredPoints) {
    ActorRecord* w = walker(100);
    player()->x = 300;
    standUp(w);
    w->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(w));
    EXPECT_EQ(status.score, 100);
    EXPECT_EQ(count(KindBodyPartDebris), 6);
    EXPECT_EQ(count(KindDestroyBurst), 4);
    EXPECT_EQ(soundCount("destroy"), 1);
}

} // namespace
