// The actor kit's own rules where no kind's tests pin them: the cell cycles at their edges, the
// fall step's cap, the blackboard refusing entries outside it, the widened view, the three-burst
// cluster, facing on a tie, the probe for a floor or wall ahead and a kind's body in one call.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/effects.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

using namespace effects;

// One animation clock and the cell expected from each cycle. The clock divided by hold gives the
// step: clock 36 with hold 12 is step 3.
struct CellCase {
    int clock, hold, count, loop, pingPong;
};

// With three cells the loop runs 0, 1, 2 and starts over, while the ping-pong runs 0, 1, 2, 1
// without repeating its end cells. Step 3 (clock 36) therefore gives 0 and 1, and step 4 (clock
// 48) gives 1 and 0. With four cells the ping-pong repeats after six steps, so clock 24 at hold 4
// is back at 0. A count of 1 has nowhere to turn and must stay on cell 0.
TEST(ActorKit, CellCyclesLoopAndTurnBackAtTheirEnds) {
    const CellCase cases[] = {
        {0, 12, 3, 0, 0},  {11, 12, 3, 0, 0}, {12, 12, 3, 1, 1}, {24, 12, 3, 2, 2}, {36, 12, 3, 0, 1},
        {48, 12, 3, 1, 0}, {4, 4, 4, 1, 1},   {12, 4, 4, 3, 3},  {16, 4, 4, 0, 2},  {20, 4, 4, 1, 1},
        {24, 4, 4, 2, 0},  {10, 10, 2, 1, 1}, {20, 10, 2, 0, 0}, {99, 1, 1, 0, 0},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << " hold " << c.hold << " count " << c.count);
        EXPECT_EQ(loopCell(c.clock, c.hold, c.count), c.loop);
        EXPECT_EQ(pingPongCell(c.clock, c.hold, c.count), c.pingPong);
    }
}

// A speed before the step, the frame it is taken on, and the speed expected afterwards.
struct FallCase {
    double speed;
    int clock;
    double after;
};

TEST(ActorKit, TheFallStepGrowsOnItsPhaseUpToTheCapAndLeavesAFasterSpeedAlone) {
    // Every fourth frame from frame 1, up to 6.
    const FallCase cases[] = {{0, 1, 1}, {0, 2, 0}, {-4, 5, -3}, {5, 9, 6}, {6, 9, 6}, {8, 9, 8}};
    for (const FallCase& c : cases) {
        double speed = c.speed;
        // Growth comes only when the clock leaves remainder 1 on division by 4: frame 5 turns -4
        // into -3, frame 2 changes nothing. The cap limits the growth, not the speed, so 8 stays 8
        // instead of being pulled down to 6.
        fallStep(speed, c.clock, 4, 1, 6);
        EXPECT_EQ(speed, c.after) << "speed " << c.speed << " on frame " << c.clock;
    }
    double uncapped = 1000;
    fallStep(uncapped, 5, 4, 1, kNoFallCap);
    EXPECT_EQ(uncapped, 1001);
}

// The tests from here on use the stage record, the actor table or the player, which the fixture
// sets up; the two above are plain arithmetic.
class ActorKitInRoom : public GameFixture {};

TEST_F(ActorKitInRoom, TheBlackboardNeverReachesPastItsEntries) {
    // Filling with 7 makes a stray write of 99 visible and tells a refused read, which gives 0,
    // from a read of a real entry.
    for (double& entry : stageRecord.stageFlagTable)
        entry = 7;
    // The range has to be tested on the double itself. Truncated first, -0.5 would become the
    // valid entry 0, and NaN, infinity or 1e12 have no defined conversion to int.
    const double outside[] = {-1,
                              -0.5,
                              kStageFlagCount,
                              kStageFlagCount + 0.5,
                              1e12,
                              -1e12,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double entry : outside) {
        SCOPED_TRACE(entry);
        EXPECT_FALSE(flagValid(entry));
        EXPECT_EQ(readFlag(entry), 0.0);
        writeFlag(entry, 99);
    }
    for (double entry : stageRecord.stageFlagTable)
        EXPECT_EQ(entry, 7);
    // Inside, a fractional entry names the entry it truncates to.
    writeFlag(kStageFlagCount - 0.5, 3);
    EXPECT_EQ(stageRecord.stageFlagTable[kStageFlagCount - 1], 3);
    EXPECT_EQ(readFlag(0.9), 7);
}

TEST_F(ActorKitInRoom, TheViewWidensByItsMarginOnEverySide) {
    ActorRecord* a = spawnActor(KindDestroyBurst, 0, 0, 12, 12);
    struct Place {
        int16_t x, y;
        bool outside, outsideBy16;
    };
    // The actor is 12 by 12 and the view 320 by 240. At x -12 it just touches the left edge and
    // still counts as inside; -13 is outside. A margin of 16 moves that limit to -28, so -29 is
    // the first x outside both.
    const Place places[] = {
        {-12, 100, false, false}, {-13, 100, true, false}, {-29, 100, true, true},
        {320, 100, false, false}, {321, 100, true, false}, {337, 100, true, true},
        {100, 240, false, false}, {100, 241, true, false}, {100, 257, true, true},
        {100, -12, false, false}, {100, -13, true, false}, {100, -29, true, true},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        a->x = p.x;
        a->y = p.y;
        EXPECT_EQ(outsideView(a), p.outside);
        EXPECT_EQ(outsideView(a, 16), p.outsideBy16);
    }
}

TEST_F(ActorKitInRoom, ABurstTrioIsOneBurstAtOnceAndTwoLaterInTheSquareAboveLeft) {
    for (int trial = 0; trial < 20; ++trial) {
        // Bursts left from the previous trial would be counted again, so the table is emptied, and
        // the player is spawned anew before the trio.
        clearActorTable();
        spawnActor(KindPlayer, 32, 160, 32, 48);
        spawnBurstTrio(100, 60);
        std::vector<ActorRecord*> bursts;
        for (int i = 0; i < actorCount; ++i)
            if (actorTable[i]->kind == KindDestroyBurst) bursts.push_back(actorTable[i]);
        // This must stop the test on failure, because bursts[0] to bursts[2] are indexed below.
        ASSERT_EQ(bursts.size(), 3u);
        EXPECT_EQ(bursts[0]->vars[BurstCounter], 0);
        EXPECT_EQ(bursts[0]->vars[BurstBaseX], 100);
        EXPECT_EQ(bursts[0]->vars[BurstBaseY], 60);
        for (int k : {1, 2}) {
            // The later two start below zero, at -5 and -10, which staggers them behind the first.
            EXPECT_EQ(bursts[k]->vars[BurstCounter], -5 * k);
            EXPECT_GE(bursts[k]->vars[BurstBaseX], 92);
            EXPECT_LE(bursts[k]->vars[BurstBaseX], 108);
            EXPECT_GE(bursts[k]->vars[BurstBaseY], 52);
            EXPECT_LE(bursts[k]->vars[BurstBaseY], 68);
        }
    }
}

TEST_F(ActorKitInRoom, FacingThePlayerOnATieFacesLeft) {
    ActorRecord* a = spawnActor(KindDestroyBurst, 0, 100, 16, 16);
    player()->x = 100;
    a->x = 100;
    // Equal offsets cancel out, leaving 100 against 100, a tie that goes left. One pixel less, at
    // 99, puts the player to the right.
    EXPECT_EQ(facePlayer(a, 16, 16), -1);
    EXPECT_EQ(a->facing, FacingLeft);
    a->x = 99;
    EXPECT_EQ(facePlayer(a, 16, 16), 1);
    EXPECT_EQ(a->facing, FacingRight);
}

TEST_F(ActorKitInRoom, TileRewritesStayInsideTheirLayer) {
    // The fixture's room is 20 x 15 tiles; layer 2 scrolls at half the camera's speed.
    stageRecord.layerScroll[2] = 6;
    stageRecord.cameraX = 64;
    rewriteTileUnder(2, 10, 20, 7); // world (10 + 32, 20): column 2, row 1
    EXPECT_EQ(stageRecord.tiles[2][1 * 20 + 2], 7);
    rewriteTileAt(1, 299, 9);
    EXPECT_EQ(stageRecord.tiles[1][299], 9);
    // The layer's 300 tiles end at index 299, so this byte belongs to something else and is only
    // compared with itself. Row 240 / 16 = 15 would also begin here, at 15 * 20 = 300.
    const uint8_t past = stageRecord.tiles[1][300];
    rewriteTileAt(1, 300, 9); // one past the layer
    rewriteTileAt(1, -1, 9);
    rewriteTileAt(6, 0, 9);         // no such layer
    rewriteTileUnder(1, -40, 0, 9); // left of the layer
    rewriteTileUnder(1, 0, 240, 9); // below it
    EXPECT_EQ(stageRecord.tiles[1][300], past);
    EXPECT_EQ(stageRecord.tiles[1][0], 0);
}

// The line's ends are screen positions, but the expected crossing point is in world coordinates.
struct ProbeCase {
    const char* what;
    int x1, y1, x2, y2;
    uint8_t sets;
    uint8_t set, index; // 255: nothing crossed
    double atX, atY;
};

TEST_F(ActorKitInRoom, TheProbeFindsTheFirstSetItLooksInThenTheFirstSegmentOfIt) {
    // World: a platform at y 150 and a solid wall at x 200 crossing it, a second solid beyond, and
    // the fixture's floor at y 208; the camera at (64, 8), so screen = world - camera.
    buildRoom(40, 15, {{100, 150, 300, 150, SegmentFlat}},
              {{250, 100, 250, 200, SegmentWall}, {200, 100, 200, 200, SegmentWall}});
    stageRecord.cameraX = 64;
    stageRecord.cameraY = 8;
    // The first line runs in the world from (184, 138) to (184, 158) and meets the platform at y
    // 150. The third runs from x 184 to 264 and crosses the wall at 200 first, yet the one at 250
    // is expected because it is entry 0 of its set: table order decides, not distance.
    const ProbeCase cases[] = {
        {"an upright line through the platform", 120, 130, 120, 150, ProbeAnySet, 0, 0, 184, 150},
        {"the same line, solids only", 120, 130, 120, 150, ProbeSolids, 255, 255, 0, 0},
        {"a level line across both walls: the first in table order", 120, 112, 200, 112, ProbeAnySet, 2, 0,
         250, 120},
        {"a foot's fall onto the floor", 20, 190, 20, 210, ProbeAnySet, SegmentSetFloor, 0, 84, 208},
        {"the same fall, platforms only", 20, 190, 20, 210, ProbePlatforms, 255, 255, 0, 0},
        {"a level line short of the walls", 100, 112, 130, 112, ProbeSolids, 255, 255, 0, 0},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SegmentHit hit = probeAhead(c.x1, c.y1, c.x2, c.y2, c.sets);
        EXPECT_EQ(hit.set, c.set);
        EXPECT_EQ(hit.index, c.index);
        EXPECT_EQ(static_cast<bool>(hit), c.index != 255);
        // A miss has no point or segment to compare; its zeros in the table are only fillers.
        if (!hit) continue;
        EXPECT_DOUBLE_EQ(hit.at.x, c.atX);
        EXPECT_DOUBLE_EQ(hit.at.y, c.atY);
        // Comparing addresses shows that the hit refers to the stage's own segment, not to a copy.
        EXPECT_EQ(&hit.segment(), &stageRecord.segments[c.set][c.index]);
    }
}

TEST_F(ActorKitInRoom, ABodyInOneCallKeepsTheSpawnedSizeUnlessGivenOne) {
    ActorRecord* a = spawnActor(KindDestroyBurst, 0, 100, 16, 24);
    setBody(a, {.layer = LayerEnemy,
                .picture = 7,
                .cellX = 48,
                .cellY = 144,
                .hit = {10, 8, 28, 36},
                .hitPoints = 22,
                .damage = 3});
    EXPECT_EQ(a->layer, LayerEnemy);
    EXPECT_EQ(a->picture, 7);
    EXPECT_EQ(a->srcX, 48);
    EXPECT_EQ(a->srcY, 144);
    EXPECT_EQ(a->width, 16);
    EXPECT_EQ(a->height, 24);
    EXPECT_EQ(a->hitX + a->hitY + a->hitW + a->hitH, 10 + 8 + 28 + 36);
    EXPECT_EQ(a->hitPoints, 22);
    EXPECT_EQ(a->damage, 3);
    // Members not named here take their defaults, and setBody writes those too: the hit box and
    // damage from the first call go back to 0. Only the size is treated differently, keeping the
    // actor's own when none is given.
    setBody(a, {.layer = LayerScenery, .w = 40, .h = 12});
    EXPECT_EQ(a->width, 40);
    EXPECT_EQ(a->height, 12);
    EXPECT_EQ(a->hitW, 0);
    EXPECT_EQ(a->damage, 0);
}

// facePlayer turns the actor and returns -1 for left or 1 for right; facingSign has to use the
// same signs.
TEST_F(ActorKitInRoom, TheFacingSignIsTheSignFacingThePlayerReturns) {
    ActorRecord* a = spawnActor(KindDestroyBurst, 0, 100, 16, 16);
    for (int x : {40, 100, 160}) {
        a->x = static_cast<int16_t>(x);
        EXPECT_EQ(facingSign(a), facePlayer(a, 0, 0)) << x;
    }
}

} // namespace
