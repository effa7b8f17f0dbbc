// The reassembling walker: it turns at walls and edges, collapses when struck and rises again,
// comes apart over a lower floor into six pieces that land, count themselves and rebuild it, and
// comes apart again after it was rebuilt.
#include "actors/stage3/reassembling_walker.h"
#include "actors/stage3/stage3_fixture.h"

using namespace reassembling;

namespace {

constexpr int kEntry = 16;

class ReassemblingWalker : public Stage3Test {
  protected:
    // An upper ledge (floor) at world y 100 from x 40 to 260, the fixture's floor at 208 below.
    void ledgeRoom() { room(40, {}, {}, {{40, 100, 260, 100, SegmentFlat}}); }
    static ActorRecord* walker(int x, int y) {
        return spawn(KindReassemblingWalker, x, y, kWalkerW, kWalkerH, kEntry);
    }
};

TEST_F(ReassemblingWalker, PacesItsLedgeTurningAtItsEdge) {
    ledgeRoom();
    placePlayer(10, 100); // level with it: it never comes apart
    ActorRecord* w = walker(60, 100 - kWalkerH);
    int lowest = w->x, highest = w->x;
    for (int i = 0; i < 1500; ++i) {
        stepFrame();
        lowest = std::min<int>(lowest, w->x);
        highest = std::max<int>(highest, w->x);
        ASSERT_EQ(w->vars[WalkerState], WalkerWalking);
    }
    // Out to the ledge's right edge and back past its start to its left edge.
    EXPECT_LE(highest + w->hitX + w->hitW, 260 + 1);
    EXPECT_GE(highest + w->hitX + w->hitW, 260 - 2);
    EXPECT_GE(lowest + w->hitX, 40 - 1);
    EXPECT_LT(lowest, 60);
}

TEST_F(ReassemblingWalker, StruckItCollapsesForAHundredFramesAndRisesUnhittable) {
    placePlayer(10, 208);
    ActorRecord* w = walker(150, 208 - kWalkerH);
    stepFrame();
    w->hitPoints = 0;
    const int score = status.score;
    stepFrame();
    EXPECT_EQ(w->vars[WalkerState], WalkerCollapsed);
    EXPECT_EQ(w->layer, LayerScenery);
    EXPECT_EQ(status.score, score + kWalkerScore);
    stepFrames(101);
    EXPECT_EQ(w->vars[WalkerState], WalkerRising);
    bool rose = false;
    for (int i = 0; i < 120 && w->vars[WalkerState] == WalkerRising; ++i) {
        stepFrame();
        rose = rose || w->layer == LayerHazard;
    }
    EXPECT_TRUE(rose);
    EXPECT_EQ(w->vars[WalkerState], WalkerWalking);
    EXPECT_EQ(w->hitPoints, 1);
    stepFrame();
    EXPECT_EQ(w->layer, LayerEnemy);
}

// It comes apart above the player, its pieces land on the floor below and rebuild it there; the
// rebuilt walker, taken up again, comes apart again and returns again (its count starts afresh).
TEST_F(ReassemblingWalker, ComesApartOverALowerFloorAndIsRebuiltThereAgainAndAgain) {
    ledgeRoom();
    stageRecord.cameraY = 0;
    placePlayer(20, 208);
    walker(120, 100 - kWalkerH);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        int frames = 0;
        while (count(KindReassemblingWalkerPiece) == 0 && frames++ < 400)
            stepFrame();
        ASSERT_GT(count(KindReassemblingWalkerPiece), 0);
        frames = 0;
        while (count(KindReassemblingWalker) == 0 || count(KindReassemblingWalkerPiece) > 0) {
            ASSERT_LT(frames++, 600);
            stepFrame();
        }
        EXPECT_EQ(flag(kEntry), kRebuilt);
        ActorRecord* rebuilt = live(KindReassemblingWalker)[0];
        EXPECT_EQ(rebuilt->y + kWalkerH, 208); // on the floor below, from its last piece
        // Back up on the ledge for the next round.
        stepFrames(80);
        rebuilt->x = 120;
        rebuilt->y = 100 - kWalkerH;
        rebuilt->vars[WalkerClock] = 0;
    }
}

TEST_F(ReassemblingWalker, APieceLandsOnTheFloorsWorldHeightWhateverTheCamera) {
    stageRecord.cameraY = 240;
    ActorRecord* p = spawn(KindReassemblingWalkerPiece, 100, 20, 9, 10, kEntry, 0, 0, 0, 240 + 150);
    for (int i = 0; i < 200 && flag(kEntry) == 0; ++i)
        stepFrame();
    EXPECT_EQ(flag(kEntry), 1);
    EXPECT_EQ(p->y + p->height, 150);
}

} // namespace
