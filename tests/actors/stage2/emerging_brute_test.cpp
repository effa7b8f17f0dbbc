// The emerging brute: waiting, emerging, hopping with its landings, wall bounces and ceilings, its
// defeat, and the fourth stage's carried brute.
#include <cstdlib>

#include "actors/stage2/emerging_brute.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

using namespace emerging_brute;

// Follows the emerging brute through its state number: 0 waits, 1 emerges, 2 hops, 3 lands. The
// hopping tests give it parameter -8 and a player standing to its right, which sets it off at
// once, and then run it to its first hop before they start measuring. Rooms with walls or a
// ceiling show how segments turn or stop a hop. The last test instead places brutes in stage 4,
// where flags written by the test carry their held state and position.
class Brute : public Stage2Test {
  protected:
    // Runs until the brute hops, returns the frames taken.
    int untilHopping(ActorRecord* b) {
        int frames = 0;
        // A brute that never hops ends the loop at 200 frames instead of hanging the run.
        while (b->vars[BruteState] != 2 && frames < 200) {
            stepFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Brute, WaitsUntilThePlayerPassesItsReach) {
    struct Case {
        int p0, reach;
    };
    // Tiles right of its x + 12; above 100 a negative count (100 - p0).
    for (const Case c : {Case{0, 0}, Case{2, 32}, Case{-8, -128}, Case{103, -48}}) {
        SCOPED_TRACE(c.p0);
        ActorRecord* b = spawn(KindEmergingBrute, 160, 180, 1, 1, c.p0);
        // A tile is 16 px: 2 gives 32, and 103 gives (100 - 103) * 16 = -48.
        EXPECT_EQ(b->vars[BruteReach], c.reach);
        player()->x = static_cast<int16_t>(160 + 12 + c.reach);
        // Exactly on the line is not past it: with reach 32 the player waits at x 204 and sets it
        // off at 205.
        stepFrames(3);
        EXPECT_EQ(b->vars[BruteState], 0);
        EXPECT_EQ(b->layer, LayerScenery);
        player()->x += 1;
        stepFrame();
        EXPECT_EQ(b->vars[BruteState], 1);
        EXPECT_EQ(b->width, 24);
        EXPECT_EQ(b->facing, c.reach >= 0 ? FacingRight : FacingLeft);
        b->layer = LayerDead;
        player()->x = 32;
    }
}

TEST_F(Brute, GrowsOutOfTheGroundAndTakesHitsFromItsThirtySecondFrame) {
    player()->x = 250;
    ActorRecord* b = spawn(KindEmergingBrute, 160, 186, 1, 1, -8);
    // Its first emerging frame is the one in which the player is seen past it.
    std::vector<int> cells;
    std::vector<int> layers;
    for (int t = 0; t < 56; ++t) {
        stepFrame();
        cells.push_back(b->srcX);
        layers.push_back(b->layer);
    }
    for (int t = 0; t < 56; ++t) {
        // Two cells alternate unevenly, for 8 frames, 24, 8 and 16, and from index 32 the layer
        // lets it be hit.
        const int want = t < 8 ? 152 : t < 32 ? 176 : t < 40 ? 152 : 176;
        EXPECT_EQ(cells[t], want) << "frame " << t;
        EXPECT_EQ(layers[t], t < 32 ? LayerScenery : LayerEnemy) << "frame " << t;
    }
    stepFrame(); // frame 56: it rises as a hopping brute
    EXPECT_EQ(b->vars[BruteState], 2);
    EXPECT_EQ(b->width, 32);
    EXPECT_EQ(b->height, 42);
    EXPECT_EQ(b->srcY, 70);
}

TEST_F(Brute, LandsExactlyOnTheFloorAndHopsFastWhenLowAndSlowWhenHigh) {
    room(20, {}, {{2, 0, 2, 208, SegmentWall}, {318, 0, 318, 208, SegmentWall}}); // kept in view
    player()->x = 250;
    ActorRecord* b = spawn(KindEmergingBrute, 100, 186, 1, 1, -8);
    untilHopping(b);
    int landings = 0;
    for (int frame = 0; frame < 2000 && landings < 12; ++frame) {
        const int before = whole(b->vars[BruteState]);
        stepFrame();
        if (before == 2 && b->vars[BruteState] == 3) {
            ++landings;
            stepFrame(); // the landing step puts its feet on the floor
            // The feet are 3 px above the record's lower edge, so that edge is at 211 here.
            EXPECT_EQ(b->y + b->height - 3, 208);
        }
        if (before == 3 && b->vars[BruteState] == 2) {
            const double up = b->vars[BruteSpeedY], across = std::abs(b->vars[BruteSpeedX]);
            EXPECT_GE(up, -8);
            EXPECT_LE(up, -3);
            // A start of -5 goes 2 px across a frame, one of -7 only 1.
            EXPECT_EQ(across, up > -6 ? 2 : 1);
        }
    }
    EXPECT_EQ(landings, 12);
}

TEST_F(Brute, BouncesOffOneWallAHopAndNeverPassesIt) {
    room(20, {}, {{150, 100, 150, 208, SegmentWall}});
    player()->x = 300;
    ActorRecord* b = spawn(KindEmergingBrute, 100, 186, 1, 1, -8);
    untilHopping(b);
    int bounces = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const double before = b->vars[BruteSpeedX];
        const double bouncedBefore = b->vars[BruteBounced];
        stepFrame();
        // The flag allows one reversal a hop; without it a brute still touching the wall could
        // turn back into it.
        if (b->vars[BruteState] == 2 && bouncedBefore == 0 && b->vars[BruteBounced] == 1) {
            ++bounces;
            EXPECT_EQ(b->vars[BruteSpeedX], -before);
        }
        EXPECT_LT(b->x + b->hitX, 150); // its feet never get past the wall
    }
    EXPECT_GE(bounces, 3);
}

TEST_F(Brute, ACeilingStopsItsRise) {
    room(20, {},
         {{0, 160, 320, 160, SegmentFlat}, {2, 0, 2, 208, SegmentWall}, {318, 0, 318, 208, SegmentWall}});
    player()->x = 300;
    ActorRecord* b = spawn(KindEmergingBrute, 100, 186, 1, 1, -8);
    untilHopping(b);
    int highest = 1000;
    for (int frame = 0; frame < 400; ++frame) {
        stepFrame();
        highest = std::min(highest, b->y + b->hitY);
    }
    // The hitbox may pass the line by 8 px at most, the fastest rise, which gives 152; the next
    // bound proves it came near the ceiling.
    EXPECT_GE(highest, 160 - 8);
    EXPECT_LT(highest, 175);
}

TEST_F(Brute, DefeatScoresSixtyBlinksAndBreaksUpInBursts) {
    player()->x = 250;
    ActorRecord* b = spawn(KindEmergingBrute, 100, 186, 1, 1, -8);
    untilHopping(b);
    b->hitPoints = 0;
    int frames = 0;
    while (alive(b) && frames < 30) {
        stepFrame();
        ++frames;
        EXPECT_NE(b->layer, LayerEnemy);
    }
    EXPECT_EQ(frames, 13);
    // The points are paid once, not on each of the 13 frames.
    EXPECT_EQ(status.score, 60);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(count(KindDestroyBurst), 5); // at 0, 3, 6, 9 and 12
}

TEST_F(Brute, CarriedBruteFollowsItsPairAndDropsWhenReleasedOrFreesThePairWhenStruck) {
    stageRecord.stage = 4;
    // The last spawn parameter picks the flags: 6 reads 13 to 15, 5 reads 10 to 12, as held, x and
    // y.
    flag(13) = 1, flag(14) = 200, flag(15) = 40;
    ActorRecord* b = spawn(KindEmergingBrute, 200, 40, 32, 42, 0, 0, 0, 0, 0, 6);
    stepFrame();
    EXPECT_EQ(b->layer, LayerBreakable);
    flag(14) = 190, flag(15) = 41;
    stepFrame();
    EXPECT_EQ(b->x, 190);
    EXPECT_EQ(b->y, 41);
    // A jump of 2 px or more: it stays where it was and drops.
    flag(14) = 150, flag(15) = 60;
    stepFrame();
    EXPECT_EQ(b->x, 190);
    EXPECT_EQ(b->y, 41);
    EXPECT_EQ(b->vars[BruteState], 2);
    EXPECT_EQ(b->layer, LayerEnemy);
    // Dropping leaves the held flag set; below, a strike clears it.
    EXPECT_EQ(flag(13), 1);

    ActorRecord* held = spawn(KindEmergingBrute, 100, 40, 32, 42, 0, 0, 0, 0, 0, 5);
    flag(10) = 1, flag(11) = 100, flag(12) = 40;
    stepFrame();
    held->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(flag(10), 0);
    EXPECT_EQ(status.score, 60);
}

} // namespace
