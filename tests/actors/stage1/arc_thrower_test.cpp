// The arc thrower and its spinning shot.
#include "actors/stage1/arc_thrower.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace arc_thrower;

class ArcThrower : public Stage1Test {};

TEST_F(ArcThrower, WallAtItsKneesMakesItBackOffFacingThePlayer) {
    // The player is far to the left; a solid wall crosses the knee line just ahead on the right.
    player()->x = 0;
    buildRoom(40, 15, {}, {{212, 100, 212, 208, 1}});
    ActorRecord* t = spawn(KindArcThrower, 200, 160, 24, 48);
    ASSERT_EQ(t->facing, FacingLeft);
    t->facing = FacingRight;
    t->vars[ThrowerSpeedX] = 1;
    step();
    EXPECT_EQ(t->vars[ThrowerStateSlot], ThrowerBackOff);
    EXPECT_EQ(t->facing, FacingLeft); // it faces the player, far away as it is
}

TEST_F(ArcThrower, ShotLeavesOnThrowFrame12AheadWhenFacingRight) {
    struct Case {
        int playerX;
        Facing facing;
    };
    for (const Case c : {Case{200, FacingRight}, Case{60, FacingLeft}}) {
        SCOPED_TRACE(c.facing);
        freshRoom();
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* t = spawn(KindArcThrower, 140, 160, 24, 48);
        // Backing off; frame 20 of the cycle starts the throw.
        step();
        ASSERT_EQ(t->vars[ThrowerStateSlot], ThrowerBackOff);
        while (whole(t->vars[ThrowerStateSlot]) != ThrowerThrow)
            step();
        int frame = 0;
        while (count(KindArcThrowerShot) == 0 && frame < 30) {
            step();
            ++frame;
        }
        EXPECT_EQ(frame, 13); // throw frames 0..12
        auto shots = live(KindArcThrowerShot);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(t->facing, c.facing);
        // Its first step is straight up: 4 px.
        const int across = shots[0]->x - t->x;
        if (c.facing == FacingRight)
            EXPECT_EQ(across, 12);
        else
            EXPECT_EQ(across, 0);
        EXPECT_EQ(shots[0]->y, t->y - 4);
    }
}

TEST_F(ArcThrower, BackingOffTheLedgeItHopsDownAndLandsOnTheFloorBelow) {
    // An upper floor from x 150 on, a lower one at y 230 left of it; the player close on the right.
    RoomDescription room;
    for (RoomLayer& l : room.layers)
        l.width = 40, l.height = 15;
    room.segments[1] = {{150, 208, 640, 208, 0}, {0, 230, 150, 230, 0}};
    installRoom(room);
    player()->x = 230;
    ActorRecord* t = spawn(KindArcThrower, 160, 160, 24, 48);
    bool hopped = false;
    for (int i = 0; i < 200 && !(hopped && whole(t->vars[ThrowerStateSlot]) == ThrowerWalk); ++i) {
        step();
        if (whole(t->vars[ThrowerStateSlot]) == ThrowerHop) {
            hopped = true;
            EXPECT_EQ(t->vars[ThrowerHopSide], 1); // off the ledge, still backing away
        }
    }
    ASSERT_TRUE(hopped);
    ASSERT_EQ(t->vars[ThrowerStateSlot], ThrowerWalk);
    step();
    EXPECT_EQ(t->y + 48, 230); // the landing step sets its feet on the floor
    EXPECT_LT(t->x + 12, 150);
}

TEST_F(ArcThrower, DestroyedThrowerBreaksIntoSixBurstsAndTenPieces) {
    for (int width : {24, 8}) { // a room object narrower than the scatter width must not trap
        SCOPED_TRACE(width);
        freshRoom();
        player()->x = 0;
        ActorRecord* t = spawn(KindArcThrower, 200, 160, width, 48);
        step();
        t->hitPoints = 0;
        step();
        EXPECT_FALSE(alive(t));
        EXPECT_EQ(count(KindDestroyBurst), 6);
        EXPECT_EQ(count(KindBreakPiece), 10);
        EXPECT_EQ(status.score, 80);
        EXPECT_EQ(soundCount("destroy"), 1);
    }
}

TEST_F(ArcThrower, ShotArcsDownAndGivesTenPointsWhenStruck) {
    ActorRecord* s = spawn(KindArcThrowerShot, 100, 100, 12, 12, 0, 0, 1, -4);
    int lowest = 100, highest = 100;
    for (int i = 0; i < 40; ++i) {
        step();
        highest = std::min<int>(highest, s->y);
        lowest = std::max<int>(lowest, s->y);
    }
    EXPECT_LT(highest, 100); // it rose first
    EXPECT_GT(lowest, 100);  // and then fell below where it started
    EXPECT_LT(s->x, 100 - 40 * 3 / 2 + 5);
    s->hitPoints = 0;
    step();
    EXPECT_FALSE(alive(s));
    EXPECT_EQ(status.score, 10);
    EXPECT_EQ(count(KindDestroyBurst), 1);
}

} // namespace
