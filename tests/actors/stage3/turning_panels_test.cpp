// The turning wall panels: the pair, the room-3 turn every 140 frames with its hurting edge and
// quake, the pool boss room's one turn that opens the way, removal by the ascent, and entries out
// of the blackboard.
#include "actors/stage3/turning_panels.h"

#include <map>

#include "actors/stage3/pool_ascent_fixture.h"
#include "actors/stage3/pool_boss.h"

using namespace panels;

namespace {

// Each test builds a small stage 3 room, lets pair() place a panel, then counts frames by hand
// against the turn's timetable. The panel publishes its x and width in two blackboard entries and
// its partner uses the next two. pair() has already run one update, so later frame counts start
// from there.
class TurningPanelTest : public PoolAscentTest {
  protected:
    static int turn(const ActorRecord* a) { return whole(a->vars[PanelTurn]); }
    // The room's panel (facing right) and the partner it makes beside it.
    std::pair<ActorRecord*, ActorRecord*> pair(int x, int entry) {
        ActorRecord* a =
            spawn(KindTurningWallPanel, x, 100, kPanelWidth, kPanelHeight, entry, 0, FacingRight);
        // The partner is made during the panel's own update, so one frame has to pass before it
        // can be found. That frame is the panel's first, and later totals must include it.
        stepFrame();
        return {a, live(KindTurningWallPanel).back()};
    }
};

TEST_F(TurningPanelTest, APanelMakesItsPartnerFacingTheOtherWayAndPublishesBoth) {
    stage3Room(3, 40);
    auto [a, b] = pair(100, 21);
    // Without a partner, back() would return the panel itself, so this stops the test before it
    // compares a panel with itself.
    ASSERT_NE(a, b);
    EXPECT_EQ(b->x, 126);
    EXPECT_EQ(b->facing, FacingLeft);
    EXPECT_EQ(b->srcX, kFaceLeftX);
    // The second pair of entries follows the first: 21 + 2 = 23 holds the partner's x, 24 its
    // width.
    EXPECT_EQ(b->vars[PanelEntry], 23);
    EXPECT_EQ(flag(21), 100);
    EXPECT_EQ(flag(22), 26);
    EXPECT_EQ(flag(23), 126);
    EXPECT_EQ(flag(24), 26);
    EXPECT_EQ(count(KindTurningWallPanel), 2) << "the partner makes no partner";
}

TEST_F(TurningPanelTest,
       InRoomThreeEveryPanelTurnsEvery140FramesInA55FrameTurnWithAnEdgeThatHurtsUntilWidth13) {
    stage3Room(3, 40);
    auto [a, b] = pair(100, 21);
    (void)b;
    // One update in pair() and these 39 make 40, the last frame of rest.
    stepFrames(39);
    EXPECT_EQ(turn(a), PanelStill);
    EXPECT_EQ(count(KindTurningPanelEdge), 0);
    stepFrame();
    EXPECT_EQ(turn(a), PanelNarrowFast) << "its 41st update";
    ASSERT_EQ(count(KindTurningPanelEdge), 2);
    ActorRecord* edge = live(KindTurningPanelEdge).front();
    EXPECT_EQ(edge->layer, LayerHazard);
    std::map<int, int> framesIn;
    int hazardUntilWidth = -1;
    for (int i = 0; i < 55; ++i) {
        stepFrame();
        framesIn[turn(a)] += 1;
        // The -1 guard keeps only the first width seen once the edge has stopped hurting; later
        // frames must not overwrite it.
        if (edge->layer == LayerScenery && hazardUntilWidth < 0)
            hazardUntilWidth = whole(a->vars[PanelDrawW]);
    }
    EXPECT_EQ(turn(a), PanelStill) << "55 frames from start to still";
    // The loop's 55 frames are 8 + 5 + 15 + 26 = 54 turning and one still. With the start frame
    // before the loop, the turn itself also takes 55.
    EXPECT_EQ(framesIn[PanelNarrowFast], 8); // the start frame was the ninth
    EXPECT_EQ(framesIn[PanelWidenFast], 5);
    EXPECT_EQ(framesIn[PanelNarrowSlow], 15);
    EXPECT_EQ(framesIn[PanelWidenSlow], 26);
    EXPECT_EQ(hazardUntilWidth, 13);
    EXPECT_EQ(a->vars[PanelDrawW], kPanelWidth);
    EXPECT_EQ(a->x, 100) << "back in its place";
    stepFrame();
    EXPECT_EQ(count(KindTurningPanelEdge), 0) << "edges go once the panels are back at full width";
    EXPECT_EQ(soundCount("quake"), 2);
    // 55 in the loop, one for the edges to go and these 84 make 140 since the start frame.
    stepFrames(84);
    EXPECT_EQ(turn(a), PanelNarrowFast) << "140 frames after the last turn began";
}

TEST_F(TurningPanelTest, TheQuakeSoundsOnlyForAPanelNearTheView) {
    struct Case {
        int x;
        int quakes;
    };
    // The partner stands 26 px to the right, so each case tests two positions. The pair from -60
    // has its partner at -34, and the one from 352 has it at 378; a single quake there means the
    // limit falls between the two.
    for (const Case& c : {Case{-60, 1}, Case{300, 2}, Case{352, 1}, Case{420, 0}}) {
        SCOPED_TRACE(c.x);
        stage3Room(3, 60);
        platformClearEvents();
        pair(c.x, 21);
        stepFrames(60);
        EXPECT_EQ(soundCount("quake"), c.quakes);
        clearRoom();
    }
}

TEST_F(TurningPanelTest, InThePoolBossRoomOnlyThePartnerTurnsOnceAfterTheBossHasGoneAndOpensTheWay) {
    stage3Room(4, 40);
    auto [a, b] = pair(100, 6);
    stepFrames(300);
    EXPECT_EQ(turn(a), PanelStill);
    EXPECT_EQ(turn(b), PanelStill) << "no turn while the boss lives";
    flag(poolboss::kFlagProgress) = poolboss::kProgressSinking;
    stepFrames(5);
    EXPECT_EQ(turn(b), PanelStill);
    flag(poolboss::kFlagProgress) = poolboss::kProgressGone;
    int frames = 0;
    // The count rises only when another step is needed, so it equals the steps taken when the flag
    // changes. If the flag never changes, the loop gives up after 100 steps.
    while (flag(poolboss::kFlagProgress) != poolboss::kProgressPanelsTurned && frames++ < 100)
        stepFrame();
    EXPECT_EQ(frames, 1 + 26 + 15) << "narrowing 1 px a frame, widening to 15";
    EXPECT_EQ(b->srcX, kFaceRightX);
    EXPECT_EQ(b->vars[PanelDrawW], 15);
    const ActorRecord* edge = firstOf(KindTurningPanelEdge);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->layer, LayerScenery) << "harmless outside room 3";
    // Longer than room 3's 140-frame period, so a repeating turn would show here.
    stepFrames(200);
    EXPECT_EQ(b->vars[PanelDrawW], 15) << "it stays open";
    EXPECT_EQ(turn(a), PanelStill);
    EXPECT_EQ(a->vars[PanelDrawW], kPanelWidth);
    EXPECT_EQ(flag(poolboss::kFlagProgress), poolboss::kProgressPanelsTurned);
}

TEST_F(TurningPanelTest, TheAscentsFirstStepRemovesPanelsAndEdges) {
    stage3Room(3, 40);
    pair(100, 21);
    stepFrames(45);
    ASSERT_EQ(count(KindTurningPanelEdge), 2);
    flag(kFlagAscentStep) = 1;
    stepFrame();
    EXPECT_EQ(count(KindTurningWallPanel), 0);
    EXPECT_EQ(count(KindTurningPanelEdge), 0);
}

TEST_F(TurningPanelTest, APairPlacedAtTheBlackboardsEndWritesNothingPastIt) {
    stage3Room(3, 40);
    // Known values in two other stage fields, so that a stray write into them would show.
    stageRecord.shakeOffset = 0;
    stageRecord.continueRoom = 7;
    // The panel takes entries 29 and 30, which leaves 31 and 32 for its partner.
    pair(100, 29);
    EXPECT_EQ(flag(29), 100);
    EXPECT_EQ(flag(30), 26);
    // Long enough to include the turn, during which widths and positions change and would be
    // published again.
    stepFrames(60);
    EXPECT_EQ(stageRecord.shakeOffset, 0);
    EXPECT_EQ(stageRecord.continueRoom, 7);
    EXPECT_EQ(count(KindTurningPanelEdge), 2) << "its partner turns with entries it cannot publish";
}

} // namespace
