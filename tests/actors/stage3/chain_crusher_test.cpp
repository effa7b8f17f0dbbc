// The chain crusher: its cycle of rest, drop, landing and climb, its floor and its rider, and the
// floor and chain kept true in a room that has scrolled down.
#include "actors/stage3/chain_crusher.h"
#include "actors/stage3/stage3_fixture.h"

using namespace crusher;

namespace {

class Crusher : public Stage3Test {
  protected:
    ActorRecord* crusherAt(int x, int y) { return spawn(KindChainCrusher, x, y, 48, 24); }
    static ActorRecord* chain() { return live(KindCrusherChain).at(0); }
};

TEST_F(Crusher, RestsDropsOntoTheFloorRestsAndClimbsBackOverAndOver) {
    placePlayer(0, 208);
    ActorRecord* c = crusherAt(100, 40);
    EXPECT_EQ(c->damage, 0);
    stepFrame();
    EXPECT_EQ(c->damage, 3);
    EXPECT_EQ(chain()->x, 116);
    stepFrames(31);
    EXPECT_EQ(c->y, 40);
    int frames = 0;
    while (soundCount("quake") == 0 && frames++ < 200)
        stepFrame();
    stepFrame();
    EXPECT_EQ(c->y + 24 - 2, 208); // its bottom on the floor
    EXPECT_EQ(segment(SegmentSetFloor, c->vars[CrusherSegment]).y1, c->y);
    stepFrames(31);
    EXPECT_EQ(c->y, 186);
    stepFrames(146);
    EXPECT_EQ(c->y, 40);
    EXPECT_EQ(c->vars[CrusherState], CrusherResting);
    EXPECT_EQ(c->scratch, 0);
    EXPECT_EQ(soundCount("quake"), 1);
    stepFrames(40);
    EXPECT_GT(c->y, 40); // and down again
}

// The clock keeps counting from the rest into the drop: 31 frames at rest and the block moves on
// the 34th frame of each cycle (the first drop frame falls on a clock that is a multiple of 4).
TEST_F(Crusher, ItsDropStartsOnTheThirdFrameAfterItsRest) {
    placePlayer(0, 208);
    ActorRecord* c = crusherAt(100, 40);
    std::vector<int> firstMoves;
    int restStart = 0; // the frame before the one that starts a rest at home
    bool waiting = true;
    for (int frame = 1, lastY = c->y; frame <= 500 && firstMoves.size() < 2; ++frame) {
        const double state = c->vars[CrusherState];
        stepFrame();
        if (state == CrusherRising && c->vars[CrusherState] == CrusherResting) {
            restStart = frame - 1;
            waiting = true;
        }
        if (waiting && c->y > lastY) {
            firstMoves.push_back(frame - restStart);
            waiting = false;
        }
        lastY = c->y;
    }
    EXPECT_EQ(firstMoves, (std::vector<int>{34, 34}));
}

TEST_F(Crusher, ItsTopCarriesARiderAndItsChainReachesIt) {
    ActorRecord* c = crusherAt(100, 40);
    ActorRecord* p = placePlayer(110, 40);
    stepFrames(36); // dropping at 1 px a frame (this player does not ride on its own)
    EXPECT_EQ(c->vars[CrusherState], CrusherDropping);
    EXPECT_EQ(p->y, c->y - 48);
    EXPECT_EQ(carryY(*p), static_cast<int>(c->vars[CrusherSpeedY]));
    EXPECT_EQ(chain()->y + chain()->height, c->y + 8);
    EXPECT_EQ(chain()->srcY + chain()->height, 208);
}

TEST_F(Crusher, InARoomScrolledDownItsFloorAndChainStayTrueToTheWorld) {
    room(20, {}, {}, {{0, 400, 320, 400, SegmentFlat}}, 30);
    stageRecord.cameraY = stageRecord.prevCameraY = 100;
    placePlayer(0, 200);
    ActorRecord* c = crusherAt(100, 40);
    stepFrame();
    EXPECT_EQ(segment(SegmentSetFloor, c->vars[CrusherSegment]).y1, 140);
    EXPECT_EQ(chain()->height, 40 - 16 + 8);
    for (int i = 0; i < 10; ++i)
        scrollStep(0, 2);
    EXPECT_EQ(c->y, 20);
    EXPECT_EQ(segment(SegmentSetFloor, c->vars[CrusherSegment]).y1, 140);
    EXPECT_EQ(chain()->y + chain()->height, c->y + 8);
}

} // namespace
