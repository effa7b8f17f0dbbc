// The collapse arena's director and props: the set-up, the camera lock, the ambush's pacing by the
// throwers alive, the cut-in (the wall, the debris's stop at a crowded table, the giant built),
// the fight's camera, the lightning's fade, the toppling pillar and the breakable flame.
#include <vector>

#include "actors/stage3/arena_fixture.h"
#include "actors/stage3/winged_thrower.h"
#include "core/state.h"

using namespace arena;

namespace {

using ArenaDirector = ArenaTest;

// The song, the vertical scroll lock and the dimmed layer 5 are checked before any frame is
// stepped, so they must come from the director's creation; the props are read after its first
// update.
TEST_F(ArenaDirector, LaysOutItsPropsInOrderAndStartsItsSongDimmed) {
    arenaRoom();
    spawn(KindCollapseArenaDirector, 40, 40, 16, 16);
    EXPECT_TRUE(songStarted("bgm\\7.ptcop"));
    EXPECT_EQ(play.scrollLock, ScrollLockY);
    EXPECT_EQ(render.tileLayerAlpha[5], kDimAlpha);
    stepFrame();
    std::vector<int> kinds;
    // The comparison starts at the third entry of the table and is sensitive to order: the same
    // props created in another sequence fail here.
    for (int i = 2; i < actorCount; ++i)
        kinds.push_back(actorTable[i]->kind);
    const std::vector<int> expected = {KindHurtBox,        KindCeilingImpaler, KindTumblingDebris,
                                       KindBreakableFlame, KindTumblingDebris, KindBreakableFlame,
                                       KindTopplingPillar, KindTopplingPillar, KindHurtBox};
    EXPECT_EQ(kinds, expected);
}

TEST_F(ArenaDirector, LocksTheCameraAtTheFarEndOncePastIt) {
    arenaRoom();
    ActorRecord* d = spawn(KindCollapseArenaDirector, 0, 0, 16, 16);
    stageRecord.cameraX = 2300;
    // With the camera at 2300, screen x 196 is world x 2496, where the director still waits; one
    // pixel more, 2497, makes it lock the camera and begin the ambush.
    placePlayer(196, 224);
    stepFrames(2);
    EXPECT_EQ(d->vars[DirectorState], DirectorAwaitEnd);
    player()->x = 197;
    stepFrame();
    EXPECT_EQ(d->vars[DirectorState], DirectorAmbush);
    EXPECT_EQ(stageRecord.cameraX, kLockCameraX);
    EXPECT_EQ(play.scrollLock, ScrollLockBoth);
}

TEST_F(ArenaDirector, TheAmbushOpensWindowsOnItsScheduleAndWaitsOnTwoLiveThrowers) {
    ActorRecord* d = directorAtFarEnd();
    d->vars[DirectorState] = DirectorAmbush;
    // A thrower with its own handlers would change kFlagThrowers and upset the values this test
    // writes, so the kind is registered without them.
    registerKind(KindWingedThrower, nullptr, nullptr); // counted by hand here
    // A breaker turns into a thrower, so counting both kinds keeps one window at one, whichever
    // stage it has reached.
    const auto windows = [] { return count(KindWindowBreaker) + count(KindWingedThrower); };
    stepFrames(41);
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(d->vars[DirectorLightning], 0);
    flag(kFlagThrowers) = 2; // two alive: the clock stops
    stepFrames(100);
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(d->vars[DirectorAmbushClock], 41);
    // With one alive the clock runs again from 41 and reaches 101, by which time the second window
    // has opened.
    flag(kFlagThrowers) = 1;
    stepFrames(60);
    EXPECT_EQ(windows(), 2);
    // Past 150 the clock runs only while none lives.
    stepFrames(60);
    // Unheld, the clock would read 41 + 60 + 60 = 161; it stays at 150 because one thrower still
    // lives.
    EXPECT_EQ(d->vars[DirectorAmbushClock], 150);
    flag(kFlagThrowers) = 0;
    player()->x = 200; // in the right half: the cut-in waits
    stepFrames(40);
    EXPECT_EQ(d->vars[DirectorState], DirectorAmbush);
    player()->x = 100;
    stepFrame();
    EXPECT_EQ(d->vars[DirectorState], DirectorCutIn);
}

TEST_F(ArenaDirector, AWindowBreaksIntoAThrowerThatCountsItself) {
    directorAtFarEnd();
    ActorRecord* w = spawn(KindWindowBreaker, 56, 200, 1, 1, 20);
    stepFrame();
    EXPECT_EQ(soundCount("pane"), 1);
    EXPECT_EQ(w->layer, LayerScenery);
    EXPECT_EQ(count(KindBlockDebris), 9);
    // One frame and nine more make ten: by then the breaker is gone and a single thrower stands in
    // for it. The test never writes kFlagThrowers, so the 1 read below comes from the actors
    // themselves.
    stepFrames(9);
    EXPECT_FALSE(alive(w));
    ASSERT_EQ(count(KindWingedThrower), 1);
    EXPECT_EQ(flag(kFlagThrowers), 1);
    EXPECT_EQ(live(KindWingedThrower)[0]->vars[winged::WingedState], winged::WingedSwooping);
}

TEST_F(ArenaDirector, TheWallFallsAtFrameFiveAndItsDebrisStopsAtACrowdedTable) {
    ActorRecord* d = cutInAt(0);
    crowdTable(50);
    stepFrames(6);
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(soundCount("crash"), 1);
    // A tile's index is its row times kArenaRow plus its column, so this is row 11, column 157 of
    // layer 2.
    EXPECT_EQ(stageRecord.tiles[2][11 * kArenaRow + 157], 137);
    EXPECT_EQ(stageRecord.tiles[2][12 * kArenaRow + 160], 188);
    EXPECT_EQ(stageRecord.tiles[5][3 * kArenaRow + 160], 253);
    EXPECT_EQ(actorCount, 122); // the backdrop, then debris up to 122 actors
    EXPECT_EQ(d->vars[DirectorState], DirectorCutIn);
}

TEST_F(ArenaDirector, TheGiantIsBuiltAtFrame550AndTheFightStartsAt700) {
    ActorRecord* d = cutInAt(550);
    stepFrame();
    EXPECT_EQ(count(KindJointedGiant), 1);
    EXPECT_EQ(count(KindJointedGiantSegment), 11);
    // 550 + 150 = 700. The director's clock then reads 1 and not 701, since the fight counts its
    // frames afresh.
    stepFrames(150);
    EXPECT_EQ(d->vars[DirectorState], DirectorFight);
    EXPECT_EQ(d->vars[DirectorClock], 1);
}

TEST_F(ArenaDirector, LightningFlashesTheFarLayerAndFadesItIn17FramesWithThunder) {
    ActorRecord* d = directorAtFarEnd();
    d->vars[DirectorClock] = 140;
    stepFrame();
    EXPECT_EQ(render.tileLayerAlpha[5], 255);
    EXPECT_EQ(render.tileLayerAlpha[3], 1);
    // Layer 5 flares to 255 at once, while layer 3 starts at 1 and needs three more frames to
    // reach 255.
    stepFrames(3);
    EXPECT_EQ(render.tileLayerAlpha[3], 255);
    // This makes 1 + 3 + 13 = 17 frames. Layer 5 has lost 160 in the 16 since its peak, 10 a frame
    // on average, and stands at 95; the next frame puts it back to kDimAlpha and brings the
    // thunder.
    stepFrames(13);
    EXPECT_EQ(render.tileLayerAlpha[5], 95);
    EXPECT_EQ(soundCount("thunder"), 0);
    stepFrame();
    EXPECT_EQ(render.tileLayerAlpha[5], kDimAlpha);
    EXPECT_EQ(soundCount("thunder"), 1);
}

TEST_F(ArenaDirector, TheUpperPillarTopplesOntoLine226AndBecomesTwoFloors) {
    arenaRoom();
    stageRecord.cameraY = 480;
    ActorRecord* upper = spawn(KindTopplingPillar, 200, 118, kUpperPillar.w, kUpperPillar.h, 0, 0,
                               kUpperPillar.x, kUpperPillar.y);
    ActorRecord* lower = spawn(KindTopplingPillar, 100, 150, kLowerPillar.w, kLowerPillar.h, 0, 0,
                               kLowerPillar.x, kLowerPillar.y);
    const int floors = stageRecord.segmentCount[SegmentSetFloor];
    // The limit of 300 frames makes a pillar that never lies down fail at the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 300 && upper->vars[PillarAngle] != kPillarLying; ++i)
        stepFrame();
    ASSERT_EQ(upper->vars[PillarAngle], kPillarLying);
    EXPECT_NEAR(upper->vars[PillarCornerY], kPillarLine, 1e-9);
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetFloor], floors + 2);
    // The count taken before the fall is also the index of the first floor added by it.
    const CollisionSegment& top = stageRecord.segments[SegmentSetFloor][floors];
    // Segments are kept in world coordinates and actors in screen ones, hence the camera's 480.
    EXPECT_EQ(top.y1, 480 + upper->y - 18);
    // The lower pillar stays upright, but has come down from 150 to 184 by the time the upper one
    // lies flat.
    EXPECT_EQ(lower->vars[PillarAngle], 0);
    EXPECT_EQ(lower->y, 184);
}

TEST_F(ArenaDirector, AStruckFlameLeavesHeartsAndOneLeftAloneCrumblesAtTheRockShower) {
    ActorRecord* struck = spawn(KindBreakableFlame, 100, 100, 18, 14);
    ActorRecord* left = spawn(KindBreakableFlame, 200, 100, 18, 14);
    // Zero hit points stand in for the blow. Only this flame may go; the other must survive the
    // same frame, until the giant's phase changes.
    struck->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(struck));
    ASSERT_EQ(count(KindItemPickup), 1);
    EXPECT_EQ(live(KindItemPickup)[0]->x, 101);
    EXPECT_TRUE(alive(left));
    flag(giant::kFlagPhase) = giant::PhaseLanding;
    stepFrame();
    EXPECT_FALSE(alive(left));
    // The count is still the one pickup of the struck flame: crumbling leaves none.
    EXPECT_EQ(count(KindItemPickup), 1);
    EXPECT_GE(count(KindSplashDrop), 3);
}

} // namespace
