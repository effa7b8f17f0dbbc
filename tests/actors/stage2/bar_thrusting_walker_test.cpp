// The bar-thrusting walker and its bar: the thrust and the shared entry, backing away, the stun,
// ledges, and its defeat.
#include "actors/stage2/bar_thrusting_walker.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

using namespace bar_walker;

class BarWalker : public Stage2Test {
  protected:
    // A walker standing on the floor (feet at y 208) at screen x, with entry `entry`.
    ActorRecord* walker(int x, int entry = 3) { return spawn(KindBarThrustingWalker, x, 166, 24, 44, entry); }
};

TEST_F(BarWalker, ThrustsABarThatHurtsForTwelveFramesAndLeavesOneUpdateAfterTheEntryClears) {
    player()->x = 200;
    ActorRecord* w = walker(150);
    EXPECT_EQ(w->facing, FacingRight);
    int thrustStart = -1;
    for (int frame = 0; frame < 40 && thrustStart < 0; ++frame) {
        stepFrame();
        if (w->vars[WalkerState] == 2) thrustStart = frame;
    }
    ASSERT_GE(thrustStart, 0);
    EXPECT_EQ(w->srcX, 208); // its first thrust cell shows at once
    EXPECT_EQ(w->vars[WalkerThrusts], 1);
    std::vector<int> barFrames;
    for (int t = 1; t <= 30; ++t) {
        stepFrame();
        if (count(KindThrustBar) == 1) barFrames.push_back(t);
        if (t == 12) {
            ASSERT_EQ(count(KindThrustBar), 1);
            ActorRecord* bar = live(KindThrustBar)[0];
            EXPECT_EQ(bar->layer, LayerHazard);
            EXPECT_EQ(bar->damage, 3);
            EXPECT_EQ(bar->x, w->x + 24);
            EXPECT_EQ(bar->y, w->y + 12);
            EXPECT_EQ(flag(3), 1);
        }
    }
    ASSERT_FALSE(barFrames.empty());
    EXPECT_EQ(barFrames.front(), 12);
    EXPECT_EQ(barFrames.back(), 24); // filed dead on frame 25's update, gone before 26
    EXPECT_EQ(flag(3), 0);
}

TEST_F(BarWalker, BacksAwayAfterAThrustAndWalksAtThePlayerAfterTheSecond) {
    player()->x = 200;
    ActorRecord* w = walker(150);
    std::vector<double> afterThrust;
    double prevState = 0;
    for (int frame = 0; frame < 200 && afterThrust.size() < 2; ++frame) {
        stepFrame();
        if (prevState == 2 && w->vars[WalkerState] == 0) afterThrust.push_back(w->vars[WalkerSpeedX]);
        prevState = w->vars[WalkerState];
        // Near for the first thrust, then far away: only a retreat thrusts.
        if (!afterThrust.empty()) player()->x = static_cast<int16_t>(w->x + 200);
    }
    ASSERT_EQ(afterThrust.size(), 2u);
    EXPECT_EQ(afterThrust[0], -1); // facing the player on its right, backing away
    EXPECT_EQ(afterThrust[1], 1);  // after the second thrust, at the player
    EXPECT_EQ(w->facing, FacingRight);
    // Walking at a far player it no longer thrusts.
    for (int frame = 0; frame < 120; ++frame) {
        player()->x = static_cast<int16_t>(w->x + 200);
        stepFrame();
        EXPECT_EQ(w->vars[WalkerState], 0);
    }
}

TEST_F(BarWalker, AStunFreezesItsStepAndItsClock) {
    player()->x = 300;
    ActorRecord* w = walker(100);
    stepFrames(3);
    const int x = w->x;
    const double clock = w->vars[WalkerClock];
    w->hitTimer = 12;
    stepFrames(6); // hitTimer 12 .. 7 is above 5
    EXPECT_EQ(w->x, x);
    EXPECT_EQ(w->vars[WalkerClock], clock);
    stepFrames(3);
    EXPECT_NE(w->x, x);
}

TEST_F(BarWalker, HopsDownALedgeAndLandsFacingThePlayer) {
    // A ledge at y 160 from 0 to 140 over the floor at 208.
    room(20, {}, {}, {{0, 160, 140, 160, SegmentFlat}});
    player()->x = 20;
    ActorRecord* w = spawn(KindBarThrustingWalker, 100, 118, 24, 44, 3);
    w->facing = FacingRight;
    w->vars[WalkerSpeedX] = 1;
    int frames = 0;
    while (w->vars[WalkerState] != 3 && frames < 100)
        stepFrame(), ++frames;
    ASSERT_EQ(w->vars[WalkerState], 3);
    EXPECT_EQ(w->vars[WalkerThrusts], 0);
    while (w->vars[WalkerState] == 3 && frames < 300)
        stepFrame(), ++frames;
    EXPECT_EQ(w->vars[WalkerState], 0);
    stepFrame();
    EXPECT_EQ(w->y + 42, 208);
    EXPECT_EQ(w->facing, FacingLeft);
}

TEST_F(BarWalker, WalkersSharingAnEntryWithdrawEachOthersBars) {
    player()->x = 160;
    ActorRecord* a = walker(100, 4);
    ActorRecord* b = walker(120, 4);
    b->vars[WalkerClock] = 6; // six frames behind: it thrusts while the other still holds its bar out
    int withBoth = 0;
    for (int frame = 0; frame < 40; ++frame) {
        stepFrame();
        if (count(KindThrustBar) == 2) ++withBoth;
    }
    (void)a;
    // The second bar comes out 6 frames after the first and goes when the first walker pulls back.
    EXPECT_EQ(withBoth, 7);
}

TEST_F(BarWalker, DefeatClearsTheEntryScoresAndBreaksIntoPieces) {
    for (int width : {24, 10}) { // a narrow walker still scatters its pieces
        SCOPED_TRACE(width);
        status.score = 0;
        flag(3) = 1;
        ActorRecord* w = spawn(KindBarThrustingWalker, 100, 164, width, 44, 3);
        w->hitPoints = 0;
        stepFrame();
        EXPECT_FALSE(alive(w));
        EXPECT_EQ(flag(3), 0);
        EXPECT_EQ(status.score, 150);
        EXPECT_EQ(count(KindDestroyBurst), 6);
        EXPECT_EQ(count(KindBreakPiece), 11);
        for (ActorRecord* p : live(KindBreakPiece))
            EXPECT_GE(p->x, 100 - 3);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

TEST_F(BarWalker, AnEntryBeyondTheBlackboardIsNeverWritten) {
    player()->x = 160;
    ActorRecord* w = walker(120, 200);
    double before[kStageFlagCount];
    std::copy(std::begin(stageRecord.stageFlagTable), std::end(stageRecord.stageFlagTable), before);
    int bars = 0;
    for (int frame = 0; frame < 60; ++frame) {
        stepFrame();
        bars = std::max(bars, count(KindThrustBar));
    }
    EXPECT_EQ(bars, 1); // it thrusts; the bar reads 0 and is gone after a frame
    w->hitPoints = 0;
    stepFrame();
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(stageRecord.stageFlagTable)));
}

} // namespace
