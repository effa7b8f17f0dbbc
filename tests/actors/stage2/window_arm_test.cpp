// The window arm: the window breaking, the arm growing and swinging, the claw, the head's defeat.
#include "actors/shared/effects.h"
#include "actors/stage2/water_fixture.h"
#include "actors/stage2/window_arm.h"

namespace {

using namespace window_arm;

class WindowArm : public WaterTest {
  protected:
    void SetUp() override {
        WaterTest::SetUp();
        freshRoom(60, 15, 7);
        player()->x = 20;
        player()->y = 160;
    }
    // A window at screen (x, 96) with base entry b, broken at once when x < 288.
    ActorRecord* window(int x, int b) { return spawn(KindPaneBreaker, x, 96, 24, 16, b); }
    // Steps until the head and the link swing.
    void untilSwinging() {
        for (int i = 0; i < 40 && count(KindRotatingSegmentLink) == 0; ++i)
            step();
        step(10);
    }
};

TEST_F(WindowArm, WindowBreaksOnlyLeftOfScreenX288) {
    ActorRecord* w = window(300, 10);
    step(3);
    EXPECT_EQ(w->layer, LayerTrigger);
    EXPECT_EQ(count(KindRotatingSegmentHead), 0);
    w->x = 280; // the camera has brought it to screen x 280
    step();
    EXPECT_EQ(w->layer, LayerHazard);
    EXPECT_EQ(soundCount("pane"), 1);
    ASSERT_EQ(count(KindRotatingSegmentHead), 1);
    EXPECT_EQ(live(KindRotatingSegmentHead)[0]->vars[ArmBaseEntry], 10);
    // The pane at the window's centre, screen (289, 105), is broken in layer 1.
    EXPECT_EQ(tile(1, (105 / 16) * 60 + 289 / 16), 145);
    int shards = 0;
    for (ActorRecord* s : live(KindSplashDrop))
        shards += s->vars[effects::PieceCellY] == 240 ? 1 : 0;
    EXPECT_EQ(shards, 4);
}

TEST_F(WindowArm, HeadGrowsTwelveFramesThenTheLinkEightAndTheHeadsHitboxStaysLevel) {
    window(200, 10);
    step();
    ActorRecord* head = live(KindRotatingSegmentHead).at(0);
    int headFrames = 0;
    while (head->vars[ArmStateSlot] == 0) {
        step();
        ++headFrames;
    }
    EXPECT_EQ(headFrames, 12) << "12 frames of growing, counting the one it was made in";
    EXPECT_EQ(head->width, 72);
    ActorRecord* link = live(KindRotatingSegmentLink).at(0);
    int linkFrames = 0;
    while (link->vars[ArmStateSlot] == 0) {
        step();
        ++linkFrames;
    }
    EXPECT_EQ(linkFrames, 8);
    EXPECT_EQ(link->width, 48);
    EXPECT_EQ(link->drawMode, DrawModeRotated);
    double minAngle = 10, maxAngle = -10;
    for (int t = 0; t < 120; ++t) {
        step();
        const double a = head->vars[ArmAngle] > kPi ? head->vars[ArmAngle] - kTwoPi : head->vars[ArmAngle];
        minAngle = std::min(minAngle, a);
        maxAngle = std::max(maxAngle, a);
        ASSERT_EQ(head->hitX, -50);
        ASSERT_EQ(head->hitY, -4);
        ASSERT_EQ(head->hitW, 64);
        ASSERT_EQ(head->hitH, 10);
        // The head hangs at the link's far end; the claw at the head's.
        EXPECT_EQ(head->x, static_cast<int>(flag(12)) - stageRecord.cameraX);
    }
    EXPECT_NEAR(maxAngle - minAngle, 20 * kDegree, 2 * kDegree) << "a 20-degree swing";
}

TEST_F(WindowArm, ClawHurtsThePlayerFromTheBreakOnAlsoWhileTheArmGrows) {
    ActorRecord* w = window(200, 10);
    step(3);
    ASSERT_EQ(live(KindRotatingSegmentHead).at(0)->vars[ArmStateSlot], 0) << "still growing";
    ActorRecord& p = *player();
    p.x = static_cast<int16_t>(w->x - 6);
    p.y = static_cast<int16_t>(w->y - 10);
    step();
    EXPECT_EQ(p.hitPoints, 16 - 3);
}

TEST_F(WindowArm, DestroyedHeadPaysSwingsDownAndBurstsWithTheLinkAndTheClaw) {
    ActorRecord* w = window(200, 10);
    untilSwinging();
    ActorRecord* head = live(KindRotatingSegmentHead).at(0);
    ActorRecord* link = live(KindRotatingSegmentLink).at(0);
    head->hitPoints = 0;
    step();
    EXPECT_EQ(status.score, 180);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(flag(14), 2);
    int headGone = -1, linkGone = -1, clawGone = -1;
    for (int t = 1; t < 80; ++t) {
        step();
        if (headGone < 0 && head->layer == LayerDead) {
            headGone = t;
            EXPECT_GE(head->vars[ArmAngle], kPi / 2);
            EXPECT_LE(head->vars[ArmAngle], 3 * kPi / 2);
        }
        if (linkGone < 0 && link->layer == LayerDead) {
            linkGone = t;
            EXPECT_GE(link->vars[ArmAngle], kPi / 2);
            EXPECT_LE(link->vars[ArmAngle], 3 * kPi / 2);
        }
        if (clawGone < 0 && w->layer == LayerDead) clawGone = t;
        if (headGone >= 0 && linkGone >= 0 && clawGone >= 0) break;
    }
    // The head turns down by three degrees a frame, the link by a full turn less three: each
    // needs some 30 frames from its swing to hang down.
    EXPECT_GT(headGone, 20);
    EXPECT_LT(headGone, 40);
    EXPECT_GT(linkGone, 20);
    EXPECT_LT(linkGone, 40);
    // It reads the head's state a frame later, then blinks 28 frames.
    EXPECT_EQ(clawGone, 30);
    EXPECT_EQ(status.score, 180);
}

TEST_F(WindowArm, TwoWindowsFiveEntriesApartKeepTheirOwnArms) {
    ActorRecord* a = window(100, 10);
    ActorRecord* b = window(200, 15);
    untilSwinging();
    step(30);
    auto heads = live(KindRotatingSegmentHead);
    ASSERT_EQ(heads.size(), 2u);
    // The same arm 100 px apart: each head and each claw at its own arm's end.
    EXPECT_EQ(heads[1]->x - heads[0]->x, 100);
    EXPECT_EQ(heads[1]->y, heads[0]->y);
    EXPECT_EQ(b->x - a->x, 100);
    EXPECT_EQ(b->y, a->y);
    heads[0]->hitPoints = 0;
    step(60);
    EXPECT_EQ(count(KindRotatingSegmentHead), 1);
    EXPECT_EQ(flag(19), 1) << "the other arm swings on";
}

TEST_F(WindowArm, BaseEntryNearTheTablesEndWritesNothingPastIt) {
    const int32_t shake = stageRecord.shakeOffset;
    const int8_t continueRoom = stageRecord.continueRoom;
    window(200, 28);
    untilSwinging();
    step(30);
    EXPECT_EQ(stageRecord.shakeOffset, shake);
    EXPECT_EQ(stageRecord.continueRoom, continueRoom);
    EXPECT_NE(flag(28), 0) << "the entries inside the table are used";
}

TEST_F(WindowArm, FullTableHoldsTheWindowAndTheLinkUntilThereIsRoom) {
    ActorRecord* w = window(200, 10);
    std::vector<ActorRecord*> fillers = fillTable();
    step(3);
    EXPECT_EQ(w->layer, LayerTrigger) << "the window holds";
    EXPECT_EQ(soundCount("pane"), 0);
    // Room for the head only: it grows, and waits for room for its link.
    fillers[0]->layer = LayerDead;
    step(2);
    ASSERT_EQ(count(KindRotatingSegmentHead), 1);
    EXPECT_EQ(w->layer, LayerHazard);
    ActorRecord* head = live(KindRotatingSegmentHead)[0];
    step(20);
    EXPECT_EQ(head->vars[ArmStateSlot], 0) << "grown, but no link yet";
    EXPECT_LT(head->width, 72);
    for (int i = 1; i < 6; ++i)
        fillers[static_cast<size_t>(i)]->layer = LayerDead;
    step(2);
    EXPECT_EQ(count(KindRotatingSegmentLink), 1);
    EXPECT_EQ(head->vars[ArmStateSlot], 1);
    EXPECT_EQ(head->width, 72);
}

} // namespace
