// The opening walkers, their rising form and spawner, and the entrance gate.
#include "actors/stage1/ground_walkers.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace ground_walkers;

class GroundWalkers : public Stage1Test {};

TEST_F(GroundWalkers, TurnsAtSolidWallsAndLedgesOnly) {
    struct Case {
        const char* what;
        std::vector<CollisionSegment> platforms, solids;
        bool floor;
        bool turns;
    };
    // The walker faces right at x 100 (player far right); its head line is y 160 + 10.
    const Case cases[] = {
        {"open floor", {}, {}, true, false},
        {"solid wall across the head line", {}, {{120, 100, 120, 208, 1}}, true, true},
        {"platform across the head line", {{120, 150, 120, 190, 0}}, {}, true, false},
        {"no floor under its middle", {}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshRoom();
        buildRoom(40, 15, c.platforms, c.solids, c.floor);
        // Placed before the spawn, because the walker's facing is already settled when spawn
        // returns.
        player()->x = 280;
        ActorRecord* w = spawn(KindGroundWalker, 100, 164, 24, 44);
        ASSERT_EQ(w->facing, FacingRight);
        step();
        EXPECT_EQ(w->facing, c.turns ? FacingLeft : FacingRight);
        // The speed has to change sign in the same step as the facing, or the walker would slide
        // backwards.
        EXPECT_EQ(w->vars[WalkerSpeedX], c.turns ? -1 : 1);
    }
}

TEST_F(GroundWalkers, DestroyedWalkerBlinksBurstsAndScoresOnce) {
    player()->x = 280;
    ActorRecord* w = spawn(KindGroundWalker, 100, 164, 24, 44);
    step();
    w->hitPoints = 0;
    std::vector<int> burstFrames;
    // Thirteen steps, 0 to 12, are the whole death: a burst every third frame, with the walker
    // removed in the last.
    for (int frame = 0; frame < 13 && alive(w); ++frame) {
        int before = count(KindDestroyBurst);
        step();
        if (count(KindDestroyBurst) > before) burstFrames.push_back(frame);
        if (alive(w)) {
            // While it blinks, the dying walker is on one of these two layers and never back on
            // the enemy layer.
            EXPECT_TRUE(w->layer == LayerTrigger || w->layer == LayerScenery);
        }
    }
    EXPECT_EQ(burstFrames, (std::vector<int>{0, 3, 6, 9, 12})); // the last frame still bursts
    EXPECT_FALSE(alive(w));
    // Its hit points stay at 0 for all 13 steps; scoring in each would give 260 instead of 20.
    EXPECT_EQ(status.score, 20);
    EXPECT_EQ(soundCount("destroy"), 1);
}

TEST_F(GroundWalkers, RiseBecomesWalkerOnItsFootLineAfter52Frames) {
    ActorRecord* r = spawn(KindGroundWalkerRise, 150, 208, 24, 1);
    // After 51 steps it is still rising, with its bottom held at 208 while it grows. The 52nd step
    // swaps it for the walker, leaving no frame with both or neither.
    step(51);
    EXPECT_TRUE(alive(r));
    EXPECT_EQ(r->y + r->height, 208);
    EXPECT_EQ(count(KindGroundWalker), 0);
    step();
    EXPECT_FALSE(alive(r));
    auto walkers = live(KindGroundWalker);
    ASSERT_EQ(walkers.size(), 1u);
    EXPECT_EQ(walkers[0]->y + walkers[0]->height, 208);
}

TEST_F(GroundWalkers, SpawnerKeepsAwayFromThePlayer) {
    player()->x = 140;
    spawn(KindGroundWalkerSpawner, 0, 208, 24, 1, 0);
    int rises = 0;
    // One rise every 120 frames makes 30 in this time, so the spawner must find a place at each
    // try.
    for (int frame = 0; frame < 120 * 30; ++frame) {
        step();
        for (ActorRecord* r : live(KindGroundWalkerRise)) {
            if (r->vars[RiseClock] != 1) continue; // only the one made this frame
            ++rises;
            // With the player at 140 the barred stretch runs from 72 to 232; the two ends
            // themselves are allowed.
            EXPECT_FALSE(r->x > 140 - 68 && r->x < 140 + 92) << "rose at " << r->x;
        }
        // Rises and walkers are cleared every frame, so that no rise lives its 52 frames to become
        // a walker and each try meets the same empty room.
        for (ActorRecord* r : live(KindGroundWalkerRise))
            r->layer = LayerDead;
        for (ActorRecord* w : live(KindGroundWalker))
            w->layer = LayerDead;
    }
    EXPECT_EQ(rises, 30);
}

TEST_F(GroundWalkers, SpawnerSkipsWhenNoPlaceQualifies) {
    // Only screen x 280..296 lies beyond the world limit, and the player stands right there.
    stageRecord.cameraX = 1030;
    // Set equal to cameraX, so that the jump to 1030 is not taken for a scroll.
    stageRecord.prevCameraX = 1030;
    // The barred stretch is now 182 to 342, which covers all of 280 to 296. The 280 is the limit
    // 1310 less the camera's 1030.
    player()->x = 250;
    spawn(KindGroundWalkerSpawner, 0, 208, 24, 1, 1310);
    step(20);
    EXPECT_EQ(count(KindGroundWalkerRise), 0);
    // 120 frames later, with the player gone left, it tries again and succeeds.
    player()->x = 0;
    // A player at 0 bars only -68 to 92, so the places from 280 on are free again.
    step(120);
    auto rises = live(KindGroundWalkerRise);
    ASSERT_EQ(rises.size(), 1u);
    // Rises keep screen positions; adding the camera gives the world x that the limit applies to.
    EXPECT_GE(rises[0]->x + 1030, 1310);
}

TEST_F(GroundWalkers, GateClosesBehindThePlayerAndStartsTheWalkers) {
    ActorRecord* g = spawn(KindEntranceGate, 40, 128, 49, 80);
    player()->x = 100; // not yet past x + width + 16 = 105
    step(3);
    EXPECT_EQ(g->vars[GateStateSlot], GateOpen);
    EXPECT_EQ(input.inputEnabled, 1);

    // One pixel past 40 + 49 + 16 = 105. The same step starts the folding and takes control from
    // the player.
    player()->x = 106;
    step();
    EXPECT_EQ(g->vars[GateStateSlot], GateFolding);
    EXPECT_EQ(input.inputEnabled, 0);

    // The count before folding is also the index at which the new wall will be added.
    const uint8_t solidsBefore = stageRecord.segmentCount[SegmentSetSolid];
    while (whole(g->vars[GateStateSlot]) == GateFolding)
        step();
    // The wall lies 8 px left of the folded door, from its top to its bottom.
    ASSERT_EQ(stageRecord.segmentCount[SegmentSetSolid], solidsBefore + 1);
    const CollisionSegment& wall = stageRecord.segments[SegmentSetSolid][solidsBefore];
    EXPECT_EQ(wall.x1, g->x - 8);
    EXPECT_EQ(wall.x2, g->x - 8);
    EXPECT_EQ(wall.y1, 128);
    // The gate's top at 128 plus its height of 80 gives 208.
    EXPECT_EQ(wall.y2, 208);
    EXPECT_EQ(g->width, 16);

    while (whole(g->vars[GateStateSlot]) == GateClosing)
        step();
    EXPECT_EQ(soundCount("close"), 1);
    // Control stays off for 40 more frames after the gate has closed and returns on the 41st.
    step(40);
    EXPECT_EQ(input.inputEnabled, 0);
    step();
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_TRUE(songStarted("bgm\\2.ptcop"));
    auto rises = live(KindGroundWalkerRise);
    ASSERT_EQ(rises.size(), 1u);
    EXPECT_EQ(rises[0]->x, g->x + 192);
    auto spawners = live(KindGroundWalkerSpawner);
    // Both spawners must exist before they are indexed below.
    ASSERT_EQ(spawners.size(), 2u);
    EXPECT_EQ(spawners[0]->vars[SpawnerLimitX], 1312);
    // Clocks set 80 apart, such as 0 and 80, read 1 and 81 after one step, which add up to 82.
    // Checking the sum leaves open which of the two is ahead.
    EXPECT_EQ(spawners[0]->vars[SpawnerClock] + spawners[1]->vars[SpawnerClock],
              80 + 2); // staggered by 80, both stepped once
}

} // namespace
