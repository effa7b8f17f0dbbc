// The trail chain: it sleeps until it nears the view, the head steers and lays its trail, a hit
// turns it away for two steerings, the links follow their own points, and the death's timeline.
#include <cmath>

#include "actors/shared/effects.h"
#include "actors/stage3/stage3_fixture.h"
#include "actors/stage3/trail_chain.h"

using namespace chain;

namespace {

constexpr int kBase = 5;

class TrailChain : public Stage3Test {
  protected:
    ActorRecord* build(int x, int y) {
        ActorRecord* h = spawn(KindTrailChainHead, x, y, 16, 19, kBase);
        for (int i = 1; i <= kTrailPoints; ++i)
            spawn(KindTrailChainLink, x, y, 22, 18, kBase, i, 0, 0, 0, i % 2);
        return h;
    }
    static int clock() { return static_cast<int>(flag(clockEntry(kBase))); }
};

TEST_F(TrailChain, SleepsLeftOfTheViewAndWakesPastMinus200) {
    ActorRecord* h = build(-300, 120);
    stepFrames(5);
    EXPECT_EQ(clock(), 0);
    EXPECT_EQ(h->vars[HeadMood], kHeadAsleep);
    scrollFrame(-101);
    EXPECT_EQ(h->vars[HeadMood], kHeadAwake);
    EXPECT_EQ(clock(), 1);
}

TEST_F(TrailChain, TheHeadSteersThirtyDegreesAtATimeAndLaysItsTrail) {
    placePlayer(280, 208);
    ActorRecord* h = build(100, 100);
    stepFrames(12);
    EXPECT_EQ(h->x, 100); // still for its first twelve ticks
    stepFrame();
    EXPECT_NEAR(h->vars[HeadAngle], kTurn30, 1e-9); // toward the player, on its right
    EXPECT_NEAR(flag(pointXEntry(kBase, 1)), 100 + 20 * std::sin(kTurn30), 1e-6);
    stepFrames(12);
    EXPECT_NEAR(flag(pointXEntry(kBase, 2)), 100 + 20 * std::sin(kTurn30), 1e-6);
    EXPECT_GT(h->x, 100);
}

TEST_F(TrailChain, AStruckHeadVeersNinetyDegreesAndSkipsTwoSteerings) {
    placePlayer(280, 208);
    ActorRecord* h = build(100, 100);
    stepFrames(13);
    const double before = h->vars[HeadAngle];
    h->hitPoints = 20;
    stepFrames(12);
    EXPECT_EQ(h->vars[HeadMood], 4);
    const double veer = std::fmod(before - h->vars[HeadAngle] + 4 * kPi, 2 * kPi);
    EXPECT_TRUE(std::abs(veer - kTurn90) < 1e-6 || std::abs(veer - kTurn270) < 1e-6) << veer;
    const double veered = h->vars[HeadAngle];
    stepFrames(24);
    EXPECT_EQ(h->vars[HeadAngle], veered);
    EXPECT_EQ(h->vars[HeadMood], kHeadAwake);
    stepFrames(12);
    EXPECT_NE(h->vars[HeadAngle], veered);
}

TEST_F(TrailChain, ALinkStartsAfterTwelveTicksAPlaceAndWriggles) {
    placePlayer(280, 208);
    build(100, 100);
    ActorRecord* third = live(KindTrailChainLink)[2];
    stepFrames(36);
    EXPECT_EQ(third->x, 100);
    const int facing = third->facing;
    stepFrames(4);
    EXPECT_NE(third->facing, facing);
    stepFrames(16);
    EXPECT_NE(third->x, 100);
    EXPECT_EQ(third->layer, LayerHazard);
}

TEST_F(TrailChain, TheHeadDiesThenBurstsAtMinus40AndTheLinksOneByOne) {
    placePlayer(280, 208);
    ActorRecord* h = build(100, 100);
    stepFrames(100);
    h->hitPoints = 0;
    const int score = status.score;
    stepFrame();
    EXPECT_EQ(status.score, score + kHeadScore);
    EXPECT_EQ(clock(), -2);
    auto links = live(KindTrailChainLink);
    stepFrames(39); // the clock reaches -40: the head bursts
    EXPECT_EQ(h->layer, LayerTrigger);
    EXPECT_EQ(soundCount("destroy"), 2);
    // Its burst is placed by its base point, 8 px up and left of the head's centre.
    auto bursts = live(KindDestroyBurst);
    ASSERT_FALSE(bursts.empty());
    EXPECT_EQ(bursts.back()->vars[effects::BurstBaseX], h->x - 8);
    EXPECT_EQ(bursts.back()->vars[effects::BurstBaseY], h->y - 8);
    // The links go one by one, six frames apart (the first five frames on: it reads the clock the
    // head has already moved on).
    int frame = 0;
    for (int i = 1; i <= kTrailPoints; ++i) {
        int waited = 0;
        while (alive(links[i - 1]) && waited < 10) {
            stepFrame();
            ++waited;
        }
        EXPECT_EQ(waited, i == 1 ? 5 : 6) << i;
        frame += waited;
    }
    EXPECT_EQ(soundCount("destroy"), 2 + kTrailPoints);
    // The head goes once the clock has passed -100.
    while (alive(h) && frame < 200) {
        stepFrame();
        ++frame;
    }
    EXPECT_EQ(clock(), -102);
}

TEST_F(TrailChain, TheTrailKeepsWorldXAndScreenY) {
    placePlayer(280, 208);
    build(100, 100);
    stepFrames(13);
    const double x = flag(pointXEntry(kBase, 1)), y = flag(pointYEntry(kBase, 1));
    scrollFrame(30, 20);
    EXPECT_EQ(flag(pointXEntry(kBase, 2)), 0); // not yet shifted
    EXPECT_EQ(flag(pointXEntry(kBase, 1)), x);
    EXPECT_EQ(flag(pointYEntry(kBase, 1)), y);
}

} // namespace
