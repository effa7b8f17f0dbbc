// The wave swoopers: which of them attack, the dive into the play plane, the queue for the hover
// places once the floor has gone, the fireball they drop, and their defeat.
#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/stage6_fixture.h"

namespace {

// Each test writes the shared stage flags by hand, puts an actor in play, steps frames and then
// reads the actor's vars, the flags and the counts of sounds and actors. The collapse phase is 1
// while the floor falls and 2 once it has gone, and it decides whether a swooper dives, waits,
// leaves or queues. A queue place's flag holds the number of the attacker in it, while the flag at
// that attacker's own number is 1 as long as it lives. The swooper itself stores its place minus
// 10, so flag 18 pairs with a stored 8.
class WaveSwooper : public Stage6Test {
  protected:
    ActorRecord* swooper(int y = 45) { return spawn(KindWaveSwooper, 320, y, 16, 23); }
    // A swooper already in the play plane with attacker number n.
    ActorRecord* inPlane(int n, int x, int y) { return placeSwooperInThePlane(n, x, y); }
};

TEST_F(WaveSwooper, TheFirstFourthSeventhAndNinthToTwelfthAreAttackers) {
    flag(kFlagCollapsePhase) = 1;
    std::vector<int> attackers;
    // The number is read straight after the spawn, with no frame stepped between. Swoopers that
    // don't attack still add to the made count, hence 14 made for seven attackers.
    for (int i = 1; i <= 14; ++i)
        if (swooper()->vars[SwooperNumber] > 0) attackers.push_back(i);
    EXPECT_EQ(attackers, (std::vector<int>{1, 4, 7, 9, 10, 11, 12}));
    EXPECT_EQ(flag(kFlagSwoopersMade), 14);
}

TEST_F(WaveSwooper, AnAttackerDivesSweepsLowAndSettlesIntoThePlayPlane) {
    flag(kFlagCollapsePhase) = 1;
    ActorRecord* s = swooper();
    std::vector<int> states;
    int frames = 0;
    while (whole(s->vars[SwooperState]) != SwooperPlane && frames < 400) {
        stepFrame(), ++frames;
        // Only changes are recorded, so the list shows that no state is skipped or entered twice.
        if (states.empty() || states.back() != s->vars[SwooperState])
            states.push_back(whole(s->vars[SwooperState]));
        // Out of play until it has settled, and as bright as it is large.
        if (whole(s->vars[SwooperState]) != SwooperPlane) {
            EXPECT_NE(s->layer, LayerEnemy);
        }
        // A scale of 0.2 gives a tint of 51, and a scale above 1 stays at 255.
        EXPECT_EQ(s->tintR, std::min(255, whole(255 * s->vars[SwooperScale])));
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(s->layer, LayerEnemy);
    EXPECT_EQ(s->vars[SwooperScale], 1);
    EXPECT_EQ(s->tintR, 255);
    EXPECT_EQ(soundCount("gbat"), 1);
}

TEST_F(WaveSwooper, AnAttackerStillInTheBackgroundWhenTheFloorGoesFliesOffAndDies) {
    flag(kFlagCollapsePhase) = 2;
    ActorRecord* s = swooper();
    int frames = 0;
    while (alive(s) && frames < 400) {
        stepFrame(), ++frames;
        EXPECT_EQ(s->vars[SwooperState], SwooperBackground);
    }
    EXPECT_FALSE(alive(s));
}

TEST_F(WaveSwooper, ABackgroundSwooperOffScreenWaitsHiddenWhileTheFloorCollapses) {
    flag(kFlagCollapsePhase) = 1;
    swooper(); // the first: an attacker
    // The second one made is not an attacker, so it never dives and ends up waiting on the trigger
    // layer.
    ActorRecord* s = swooper();
    int frames = 0;
    while (s->layer != LayerTrigger && frames < 400)
        stepFrame(), ++frames;
    EXPECT_EQ(s->vars[SwooperSpeedX], 0);
    EXPECT_TRUE(alive(s));
    flag(kFlagCollapsePhase) = 2;
    stepFrame();
    EXPECT_FALSE(alive(s));
}

TEST_F(WaveSwooper, ADefeatCountsAKillFreesItsPlacesAndBurstsApartAfterThirtyFrames) {
    flag(kFlagCollapsePhase) = 2;
    ActorRecord* s = inPlane(9, 100, 110);
    s->vars[SwooperState] = SwooperHover;
    s->vars[SwooperTargetX] = kHoverNearX;
    // Place 18, matching the flag below. The defeat has to clear the place, the attacker's own
    // flag and the hover place, or later swoopers would find them taken.
    s->vars[SwooperQueue] = 8;
    flag(18) = 9;
    flag(9) = 1;
    flag(kFlagHoverNear) = 1;
    s->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(status.score, 500);
    EXPECT_EQ(flag(kFlagSwoopersDowned), 1);
    EXPECT_EQ(flag(kFlagHoverNear), 0);
    EXPECT_EQ(flag(18), 0);
    EXPECT_EQ(flag(9), 0);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(s->vars[SwooperState], SwooperDying);
    stepFrames(29);
    EXPECT_EQ(s->vars[SwooperState], SwooperDying);
    // Counted just before the last step, so that only the bursts of the final break-up make up the
    // 11.
    const int before = count(KindDestroyBurst);
    stepFrame();
    EXPECT_EQ(s->vars[SwooperState], SwooperGone);
    EXPECT_EQ(s->layer, LayerTrigger);
    EXPECT_EQ(count(KindDestroyBurst), before + 11);
    EXPECT_EQ(flag(kFlagSwoopersDowned), 1); // counted once
}

TEST_F(WaveSwooper, OnceTheFloorIsGoneItTakesAFreeQueuePlaceAndRenumbers) {
    flag(kFlagCollapsePhase) = 2;
    flag(kFlagSwoopersDowned) = 3;
    // Of places 19 to 22 only 21 is left free, so the draw can end nowhere else, and the stored
    // place is 21 - 10 = 11.
    for (int q = 19; q <= 22; ++q)
        if (q != 21) flag(q) = 99;
    ActorRecord* s = inPlane(4, 100, 90);
    s->vars[SwooperClock] = 4; // its next update is a steering frame
    stepFrame();
    EXPECT_EQ(s->vars[SwooperNumber], 8);
    EXPECT_EQ(flag(21), 8);
    EXPECT_EQ(s->vars[SwooperQueue], 11);
    EXPECT_EQ(flag(8), 1);
}

TEST_F(WaveSwooper, TheQueueDrawEndsWhenNoPlaceIsFree) {
    flag(kFlagCollapsePhase) = 2;
    for (int q = kFlagQueueFirst; q <= kFlagQueueLast; ++q)
        flag(q) = 99;
    ActorRecord* s = inPlane(7, 100, 90);
    s->vars[SwooperClock] = 4;
    // With every place taken, a draw that repeated until it found a free one would hang here. The
    // swooper stays unqueued at 0 instead.
    stepFrames(5);
    EXPECT_EQ(s->vars[SwooperQueue], 0);
    EXPECT_EQ(s->vars[SwooperState], SwooperPlane);
}

TEST_F(WaveSwooper, AtItsHoverPlaceItDropsAFireballThatLoosesAnAimedFireball) {
    flag(kFlagCollapsePhase) = 2;
    placeCamera(400, 0);
    // With the camera at 400, this screen position puts the swooper right at its hover target.
    ActorRecord* s = inPlane(10, kHoverNearX - 400, 110);
    s->vars[SwooperState] = SwooperHover;
    s->vars[SwooperTargetX] = kHoverNearX;
    s->vars[SwooperMaxSpeed] = 110;
    s->vars[SwooperSpeedY] = 0;
    s->vars[SwooperClock] = 142;
    s->srcY = 58, s->width = 108, s->height = 35;
    flag(10) = 1;
    stepFrame();
    ASSERT_EQ(count(KindWaveSwooperFireball), 1);
    ActorRecord* f = live(KindWaveSwooperFireball)[0];
    EXPECT_EQ(f->vars[SwooperFireballOwner], 10);
    EXPECT_EQ(f->y, s->y + 14);
    int frames = 0;
    while (alive(f) && frames < 60)
        stepFrame(), ++frames;
    EXPECT_NEAR(frames, 40, 1); // it grows by 0.025 a frame to full size
    EXPECT_EQ(count(KindAimedFireball), 1);
    EXPECT_EQ(soundCount("fire"), 1);
}

TEST_F(WaveSwooper, ItsFireballVanishesWithoutFiringOnceTheSwooperIsGone) {
    flag(10) = 1;
    ActorRecord* f = spawn(KindWaveSwooperFireball, 100, 100, 14, 14, 0, 0, 0, 0, 0, 10);
    // Ten frames is well short of the 40 or so the fireball needs to grow, so its end comes from
    // the cleared owner flag.
    stepFrames(10);
    flag(10) = 0;
    stepFrame();
    EXPECT_FALSE(alive(f));
    // Runs past the frame at which it would have fired, so the count of 0 isn't merely early.
    stepFrames(40);
    EXPECT_EQ(count(KindAimedFireball), 0);
}

} // namespace
