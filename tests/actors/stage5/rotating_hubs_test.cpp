// Rotating hubs: what they publish, their blades' edge, their ropes' climb line and carry, and
// the hub row.
#include <cmath>
#include <cstdlib>

#include "actors/stage5/stage5_fixture.h"

namespace {

class Stage5Hubs : public Stage5Test {};

TEST_F(Stage5Hubs, PublishItsAngleAndCentreAndHangItsLoad) {
    struct Case {
        int load;
        std::vector<double> offsets; // blade offsets; empty with a rope
        bool rope;
    };
    const Case cases[] = {{0, {}, false},
                          {1, {240}, false},
                          {2, {120, 240}, false},
                          {3, {0, 120, 240}, false},
                          {144, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        clearActorTable();
        spawn(KindPlayer, 0, 0, 32, 48);
        ActorRecord* hub = spawn(KindRotatingHub, 100, 120, 70, 70, 6, 358, 0, 0, 90, c.load);
        stepFrame();
        std::vector<double> offsets;
        for (ActorRecord* b : live(KindHubBlade))
            offsets.push_back(b->vars[HubBladeOffset]);
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(count(KindHubRope), c.rope ? 1 : 0);
        if (c.rope) {
            EXPECT_EQ(first(KindHubRope)->height, 144);
            EXPECT_EQ(hub->layer, LayerAboveTile2);
            EXPECT_EQ(hub->srcX, 140);
        }
        // A turn of 358 degrees wraps to look like -2 degrees a frame.
        EXPECT_NEAR(flag(6), 90 * kPi / 180 + 358 * kPi / 180 - kTwoPi, 1e-9);
        EXPECT_EQ(flag(7), 100);
        EXPECT_EQ(flag(8), 120);
    }
}

TEST_F(Stage5Hubs, StillHubWithoutLoadNeitherTurnsNorHangsAnything) {
    ActorRecord* hub = spawn(KindRotatingHub, 100, 120, 70, 70, 3, 0, 0, 0, 45, 0);
    stepFrames(10);
    EXPECT_EQ(count(KindHubBlade) + count(KindHubRope), 0);
    EXPECT_DOUBLE_EQ(hub->vars[VarAngle], 45 * kPi / 180);
}

TEST_F(Stage5Hubs, BladeCutsThroughItsEdgeOnly) {
    // One blade sits at 240 degrees on the hub; a hub turned to 120 brings it straight below the
    // centre: its edge is the line x 100, y 108..172.
    struct Case {
        int playerX;
        bool hurt;
    };
    const Case cases[] = {{80, true}, {95, false}}; // hitbox 89..103 crosses it; 104..118 only the drawing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        clearActorTable();
        spawn(KindPlayer, c.playerX, 100, 32, 48);
        player()->hitPoints = 16, player()->hitX = 9, player()->hitY = 8, player()->hitW = 14,
        player()->hitH = 34;
        spawn(KindRotatingHub, 100, 100, 70, 70, 0, 0, 0, 0, 120, 1);
        stepFrames(2);
        ActorRecord* blade = first(KindHubBlade);
        ASSERT_NE(blade, nullptr);
        EXPECT_EQ(blade->x, 100);
        EXPECT_NEAR(blade->y, 140, 1);
        EXPECT_EQ(player()->hitPoints, c.hurt ? 12 : 16);
    }
}

TEST_F(Stage5Hubs, RopeIsOutOfReachJustAfterTakeOffAndCarriesItsClimber) {
    room(1, 20, 15);
    spawn(KindRotatingHub, 100, 60, 70, 70, 0, 2, 0, 0, 0, 144);
    placePlayer(200, 160, 0);
    stepFrames(2);
    const int line = stageRecord.segmentCount[SegmentSetClimb] - 1;
    const CollisionSegment& s = stageRecord.segments[SegmentSetClimb][line];
    EXPECT_EQ(s.x1, -32);
    airClock(*player()) = 4;
    stepFrame();
    EXPECT_EQ(s.x1, -32);
    airClock(*player()) = 5;
    stepFrame();
    ActorRecord* rope = first(KindHubRope);
    EXPECT_EQ(s.x1, rope->x + 3);
    EXPECT_EQ(s.y1, rope->y);
    EXPECT_EQ(s.y2, rope->y + 144);
    // A climber on the rope moves with its top as the hub turns.
    airClock(*player()) = -1;
    placePlayer(rope->x + 3 - 16, rope->y + 40, -1);
    int swayX = 0;
    for (int i = 0; i < 30; ++i) {
        const CarryFrame c = carryFrame(rope);
        EXPECT_EQ(c.playerDx, c.carrierDx);
        EXPECT_EQ(c.playerDy, c.carrierDy);
        swayX += std::abs(c.carrierDx);
    }
    EXPECT_GT(swayX, 0); // the rope did swing its climber
}

TEST_F(Stage5Hubs, RowPlacesNineHubsOnNormalAndTenAbove) {
    for (int difficulty : {0, 1, 2}) {
        SCOPED_TRACE(difficulty);
        clearActorTable();
        spawn(KindPlayer, 0, 0, 32, 48);
        for (double& f : stageRecord.stageFlagTable)
            f = 0;
        settings.difficulty = static_cast<uint8_t>(difficulty);
        stageRecord.cameraX = 400;
        spawn(KindHubRowDirector, 0, 0, 16, 16);
        stepFrame();
        std::vector<ActorRecord*> hubs = live(KindRotatingHub);
        ASSERT_EQ(hubs.size(), difficulty == 0 ? 9u : 10u);
        EXPECT_EQ(hubs[0]->x, 2816 - 2296 - 400);
        EXPECT_EQ(hubs[0]->y, 136);
        ActorRecord* fast = hubs[difficulty == 0 ? 5 : 6]; // the hub at world x 1624
        EXPECT_EQ(fast->vars[HubTurn], difficulty == 2 ? 4 : 2);
        ActorRecord* light = hubs[difficulty == 0 ? 6 : 7]; // world x 2200
        EXPECT_EQ(light->vars[HubLoad], difficulty == 0 ? 2 : 3);
        EXPECT_EQ(count(KindHurtBox), 0);
        stepFrame();
        EXPECT_EQ(count(KindHurtBox), 2);
        stepFrames(3);
        EXPECT_EQ(count(KindRotatingHub), difficulty == 0 ? 9 : 10);
    }
}

} // namespace
