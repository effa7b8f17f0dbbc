// The winged flyer: waking, taking off, the wing beat, diving and turning, the stun and its defeat.
#include "actors/stage2/stage2_fixture.h"
#include "actors/stage2/winged_flyer.h"

namespace {

using namespace winged_flyer;

class Winged : public Stage2Test {
  protected:
    ActorRecord* perchedAt(int x, int y = 100) { return spawn(KindWingedFlyer, x, y, 17, 34); }
};

TEST_F(Winged, HitPointsGrowWithTheDifficultyAndAnyHitWakesIt) {
    for (int d : {0, 1, 2}) {
        settings.difficulty = static_cast<uint8_t>(d);
        ActorRecord* f = perchedAt(250);
        EXPECT_EQ(f->hitPoints, 6 + d);
        stepFrames(10);
        EXPECT_EQ(f->vars[FlyerState], FlyerPerched); // x 250: not near enough
        weapon(250, 100, 17, 34, 1);
        stepFrames(2);
        EXPECT_EQ(f->hitPoints, 5 + d);
        stepFrames(20); // the stun passes, then it wakes
        EXPECT_GE(f->vars[FlyerState], FlyerTakingOff);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

TEST_F(Winged, TakesOffWithinReachAndItsWingsKeepTheBodyInPlace) {
    ActorRecord* f = perchedAt(175);
    stepFrame();
    EXPECT_EQ(f->vars[FlyerState], FlyerTakingOff);
    EXPECT_EQ(f->srcY, 104);
    stepFrames(16);
    EXPECT_EQ(f->vars[FlyerState], FlyerClimbing);
    EXPECT_EQ(soundCount("wing"), 1);
    EXPECT_EQ(f->vars[FlyerSpeedX], 3);
    // Over a whole beat the cells' shifts cancel: the body moves by its speed alone.
    for (int beat = 0; beat < 3; ++beat) {
        const int x = f->x;
        double moved = 0;
        for (int i = 0; i < 12; ++i) {
            moved += f->vars[FlyerSpeedX];
            stepFrame();
        }
        EXPECT_EQ(f->x - x, moved);
    }
    // The hitbox follows the body in each cell.
    struct Cell {
        int srcY, width, hitX;
    };
    for (int i = 0; i < 12; ++i) {
        stepFrame();
        const int phase = whole(f->vars[FlyerWingPhase]);
        if (phase % 4 != 0) continue;
        const Cell want = phase == 0 ? Cell{144, 39, 13} : phase == 4 ? Cell{176, 69, 28} : Cell{208, 35, 11};
        EXPECT_EQ(f->srcY, want.srcY);
        EXPECT_EQ(f->width, want.width);
        EXPECT_EQ(f->hitX, want.hitX);
    }
}

TEST_F(Winged, ItsWingsBeatFromTheFrameItTakesOff) {
    ActorRecord* f = perchedAt(175);
    stepFrames(16); // woken on the first frame, then 15 frames of taking off
    ASSERT_EQ(f->vars[FlyerState], FlyerTakingOff);
    const int x = f->x;
    stepFrame(); // the 16th: it takes off, and the first wing cell shifts it and sets its flying box
    EXPECT_EQ(f->vars[FlyerState], FlyerClimbing);
    EXPECT_EQ(f->x, x - 2);
    EXPECT_EQ(f->srcY, 144);
    EXPECT_EQ(f->hitX, 13);
    EXPECT_EQ(f->hitY, 7);
    EXPECT_EQ(f->hitW, 13);
    EXPECT_EQ(f->hitH, 21);
}

TEST_F(Winged, ClimbsToTheTopHoversAndDivesAtThePlayer) {
    player()->x = 40;
    player()->y = 160;
    ActorRecord* f = perchedAt(150);
    std::vector<int> states;
    for (int frame = 0; frame < 400; ++frame) {
        stepFrame();
        if (states.empty() || states.back() != f->vars[FlyerState])
            states.push_back(whole(f->vars[FlyerState]));
        if (whole(f->vars[FlyerState]) == FlyerDiving) break;
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(f->vars[FlyerSpeedX], -2); // the player is on its left
    EXPECT_EQ(f->vars[FlyerSpeedY], 2);
}

TEST_F(Winged, ATurnFromADiveSlowsThroughZeroAndClimbsAtThreeTheOtherWay) {
    player()->x = 40;
    player()->y = 180;
    ActorRecord* f = perchedAt(100, 60);
    f->vars[FlyerState] = FlyerDiving, f->vars[FlyerClock] = 1, f->vars[FlyerSpeedX] = 2,
    f->vars[FlyerSpeedY] = 2; // diving right, away from the player
    f->srcX = 192, f->srcY = 144, f->width = 39, f->height = 32;
    std::vector<double> speeds;
    for (int frame = 0; frame < 60 && whole(f->vars[FlyerState]) != FlyerClimbing; ++frame) {
        stepFrame();
        if (speeds.empty() || speeds.back() != f->vars[FlyerSpeedX]) speeds.push_back(f->vars[FlyerSpeedX]);
    }
    EXPECT_EQ(speeds, (std::vector<double>{2, 1, 0, -1, -2, -3}));
    EXPECT_EQ(f->vars[FlyerState], FlyerClimbing);
}

TEST_F(Winged, ADiveBelowThePlayerClimbsEvenWhenItWouldTurn) {
    player()->x = 40;
    player()->y = 100;
    ActorRecord* f = perchedAt(100, 180); // below y 170 and below the player
    f->vars[FlyerState] = FlyerDiving, f->vars[FlyerClock] = 1, f->vars[FlyerSpeedX] = 2,
    f->vars[FlyerSpeedY] = 2;
    f->srcX = 192, f->srcY = 144, f->width = 39, f->height = 32;
    stepFrame();
    EXPECT_EQ(f->vars[FlyerState], FlyerClimbing);
}

TEST_F(Winged, AStunHoldsItsWingBeat) {
    ActorRecord* f = perchedAt(100);
    stepFrames(30);
    const double clock = f->vars[FlyerClock];
    const int x = f->x, y = f->y;
    f->hitTimer = 10;
    stepFrames(4);
    EXPECT_EQ(f->vars[FlyerClock], clock);
    EXPECT_EQ(f->x, x);
    EXPECT_EQ(f->y, y);
}

TEST_F(Winged, DefeatScoresTwoHundredWithBurstsAndFeathers) {
    ActorRecord* f = perchedAt(100);
    stepFrames(30);
    f->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(status.score, 200);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(count(KindDestroyBurst), 2);
    auto bits = live(KindScatterBit);
    ASSERT_EQ(bits.size(), 8u);
    for (ActorRecord* b : bits)
        EXPECT_EQ(b->srcY, 192);
}

} // namespace
