// When an attacking swooper leaves the play plane for a hover place: once the floor has gone, more
// than 120 frames on, when its queue place is among the two next after the kills; the near place
// first, the far one if the near is taken, and with both taken it waits for a later turn.
#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/stage6_fixture.h"

namespace {

class WaveSwooperHoverTurn : public Stage6Test {
  protected:
    static void clearFlags() {
        for (double& f : stageRecord.stageFlagTable)
            f = 0;
    }
    // Attacker n in the play plane, waiting at queue place q, `sinceFloorGone` frames after the
    // floor went; its next update is a steering frame.
    ActorRecord* queued(int n, int q, int sinceFloorGone) {
        ActorRecord* s = placeSwooperInThePlane(n, 100, 90);
        s->vars[SwooperSpeedY] = 0;
        s->vars[SwooperQueue] = q - 10;
        s->vars[SwooperCellMemo] = sinceFloorGone;
        s->vars[SwooperClock] = 4;
        flag(q) = n;
        flag(n) = 1;
        return s;
    }
};

TEST_F(WaveSwooperHoverTurn, ItsTurnComesWithItsQueuePlaceAfterTheKillsAndPast120Frames) {
    struct Case {
        int kills, place, since;
        bool turn;
    };
    const Case cases[] = {
        {0, 16, 121, true},  {0, 17, 121, true},  {0, 18, 121, false}, // the two places after no kills
        {2, 19, 121, true},  {2, 20, 121, false},                      // and after two
        {0, 16, 120, false}, {0, 16, 200, true},                       // not before frame 121
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.kills << " kills, place " << c.place << ", " << c.since << " frames");
        clearFlags();
        flag(kFlagCollapsePhase) = 2;
        flag(kFlagSwoopersDowned) = c.kills;
        ActorRecord* s = queued(9, c.place, c.since);
        stepFrame();
        EXPECT_EQ(s->vars[SwooperState], c.turn ? SwooperHover : SwooperPlane);
        EXPECT_EQ(flag(kFlagHoverNear), c.turn ? 1 : 0);
        if (c.turn) {
            EXPECT_EQ(s->vars[SwooperTargetX], kHoverNearX);
            EXPECT_GE(s->vars[SwooperMaxSpeed], 108); // its hover height
            EXPECT_LE(s->vars[SwooperMaxSpeed], 132);
        }
        s->layer = LayerDead;
    }
}

TEST_F(WaveSwooperHoverTurn, ItTakesTheNearPlaceThenTheFarOneAndWithBothTakenWaitsALaterTurn) {
    struct Case {
        int nearTaken, farTaken;
        int state, targetX, queue; // queue: its place minus 10 afterwards
    };
    const Case cases[] = {{0, 0, SwooperHover, kHoverNearX, 6},
                          {1, 0, SwooperHover, kHoverFarX, 6},
                          {0, 1, SwooperHover, kHoverNearX, 6},
                          {1, 1, SwooperPlane, -1, 8}}; // place 17 is held by another: on to 18
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nearTaken << c.farTaken);
        clearFlags();
        flag(kFlagCollapsePhase) = 2;
        flag(kFlagHoverNear) = c.nearTaken;
        flag(kFlagHoverFar) = c.farTaken;
        flag(17) = 11;
        ActorRecord* s = queued(9, 16, 121);
        stepFrame();
        EXPECT_EQ(s->vars[SwooperState], c.state);
        if (c.targetX > 0) {
            EXPECT_EQ(s->vars[SwooperTargetX], c.targetX);
        }
        EXPECT_EQ(s->vars[SwooperQueue], c.queue);
        EXPECT_EQ(flag(kFlagHoverNear), 1);
        EXPECT_EQ(flag(kFlagHoverFar), c.nearTaken || c.farTaken ? 1 : 0);
        s->layer = LayerDead;
    }
}

} // namespace
