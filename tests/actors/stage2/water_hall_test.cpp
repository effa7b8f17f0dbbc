// The water hall's director (song, splash, flyers, the water's release) and the rotating wheel.
#include "actors/stage2/water_fixture.h"

#include "actors/stage2/water_hall.h"
#include "actors/stage2/window_arm.h"
#include <cmath>

namespace {

using namespace water_hall;

// The hall is far wider than the screen, so the tests set the camera themselves. An actor's x is a
// screen position, and its world position is that x plus the camera's.
class WaterHall : public WaterTest {
  protected:
    // A hall 250 tiles long with water in the front layer along rows 13 and 14, columns 0..199.
    void SetUp() override {
        // The base set-up comes first because `freshRoom` empties `room`. The water is then
        // written into that description and reaches the stage only through `reinstall`.
        WaterTest::SetUp();
        freshRoom(250, 15, 7);
        for (int row : {13, 14})
            for (int col = 0; col < 200; ++col)
                room.layers[0].tiles[static_cast<size_t>(row * 250 + col)] = 124;
        reinstall();
    }
    // The player stays at screen x 32 and the camera moves instead: world x 900 puts the camera at
    // 868. The previous camera position is set too, so the jump does not look like a scroll.
    void placePlayerAtWorldX(int wx) {
        stageRecord.cameraX = static_cast<int16_t>(wx - 32);
        stageRecord.prevCameraX = stageRecord.cameraX;
        player()->x = 32;
    }
};

// No frame is stepped here: the song and the layer's alpha must be set by creating the director.
TEST_F(WaterHall, DirectorStartsTheHallSongAndDrawsTheFrontLayerTranslucent) {
    spawn(KindWaterHallDirector, 0, 208, 1, 1);
    EXPECT_TRUE(songStarted("bgm\\5.ptcop"));
    EXPECT_EQ(render.tileLayerAlpha[0], 96);
}

TEST_F(WaterHall, ReleaseSweepsTheWaterRowOnceTheCameraPassesItsPointAndReversesTheFlag) {
    stageRecord.cameraX = 2096;
    ActorRecord* d = spawn(KindWaterHallDirector, -2096, 208, 1, 1); // at world x 0
    player()->y = 100;
    step(20);
    // At camera x 2096 nothing moves yet; one pixel further starts the release. Moving the
    // director back by that pixel keeps it at world x 0, from where the sweep begins.
    EXPECT_EQ(d->x, -2096) << "waits";
    EXPECT_EQ(tile(0, 13 * 250), 124);
    stageRecord.cameraX = 2097;
    d->x -= 1; // the camera's step
    step();
    EXPECT_EQ(d->vars[HallRelease], 1);
    EXPECT_EQ(d->vars[HallSweepStep], 16);
    int frames = 0, slowedAt = -1;
    // The sweep covers 16 px a frame until it comes on screen and 8 px after that. Over 200
    // columns of 16 px this takes fewer than 300 frames, so the limit of 1000 is reached only if
    // it fails to end.
    while (d->vars[HallRelease] == 1 && frames++ < 1000) {
        step();
        if (slowedAt < 0 && d->vars[HallSweepStep] == 8) {
            // Going from world x 0 in steps of 16, the first position past the camera's left edge
            // at 2097 is 2112, inside the 32 px allowed below.
            slowedAt = stageRecord.cameraX + d->x;
            EXPECT_EQ(flag(0), 1);
        }
    }
    EXPECT_EQ(d->vars[HallRelease], 2) << "the sweep ends at the first empty cell";
    EXPECT_GT(slowedAt, 2097) << "it slows once on screen";
    EXPECT_LT(slowedAt, 2097 + 32);
    EXPECT_EQ(soundCount("stream"), 1);
    // Both water rows must have changed in each column, including those passed at the faster step.
    // Column 200 was empty from the start and stays so.
    for (int col = 0; col < 200; ++col) {
        ASSERT_EQ(tile(0, 13 * 250 + col), 140) << col;
        ASSERT_EQ(tile(0, 14 * 250 + col), 140) << col;
    }
    EXPECT_EQ(tile(0, 13 * 250 + 200), 0);
    const int16_t x = d->x;
    // The camera stands still, so the screen x grows by the sweep's own 8 px a frame, 40 px in
    // all.
    step(5);
    EXPECT_EQ(d->x, x + 5 * 8) << "it travels on, its work done";
}

TEST_F(WaterHall, PlayerSplashesWhenItsFeetReachTheSurface) {
    spawn(KindWaterHallDirector, 0, 0, 1, 1);
    ActorRecord& p = *player();
    p.y = 150; // feet (y + 46) at 196
    // The director has to have seen the feet above the water before they go in, since the splash
    // comes from the crossing. The three frames spent in the water afterwards add none.
    step(2);
    p.y = 165; // 211
    step();
    EXPECT_EQ(soundCount("splash"), 1);
    EXPECT_GE(count(KindSplashDrop), 1);
    step(3);
    EXPECT_EQ(soundCount("splash"), 1);
}

TEST_F(WaterHall, SweepPassingThroughThePlayerMakesNoExtraSplash) {
    ActorRecord& p = *player();
    p.y = 165; // feet in the water
    // The director's box over the player, as when its sweep passes: combat signals the touch.
    spawn(KindWaterHallDirector, p.x + 16, p.y + 20, 1, 1);
    step(6);
    EXPECT_EQ(soundCount("splash"), 1) << "only the first frame, when the feet were not yet known";
}

TEST_F(WaterHall, EdgeFlyersComeInTheHallsStretchesMoreOnHardAndExpert) {
    struct Case {
        int difficulty, worldX;
        bool flyer;
    };
    // World x 900 and 1500 have flyers on NORMAL, while 2000 and 3000 are tried on HARD. 1200 lies
    // in a gap between stretches, and 864 is still outside the first one.
    const Case cases[] = {
        {DifficultyNormal, 900, true},   {DifficultyNormal, 1500, true}, {DifficultyNormal, 1200, false},
        {DifficultyNormal, 2000, false}, {DifficultyHard, 2000, true},   {DifficultyHard, 3000, true},
        {DifficultyExpert, 1200, false}, {DifficultyHard, 864, false},
    };
    // Each case gets a fresh room and a new director, so its count of frames starts again and no
    // flyer is left from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " at " << c.worldX);
        freshRoom(250, 15, 7);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        spawn(KindWaterHallDirector, 0, 0, 1, 1);
        placePlayerAtWorldX(c.worldX);
        // This puts the feet at 146, well above the water at 208, so the player makes no splash.
        player()->y = 100;
        // The first flyer is due on frame 26: 25 frames must show none, and the next one brings
        // it.
        step(25);
        EXPECT_EQ(count(KindEdgeFlyer), 0);
        step();
        EXPECT_EQ(count(KindEdgeFlyer), c.flyer ? 1 : 0);
        step(259);
        EXPECT_EQ(count(KindEdgeFlyer) > 0, c.flyer) << "every 260 frames";
    }
}

TEST_F(WaterHall, ExpertPlacesOneExtraWindowAtWorldX2924) {
    for (int difficulty : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
        freshRoom(250, 15, 7);
        settings.difficulty = static_cast<uint8_t>(difficulty);
        // With the camera at 100, the window's screen x has to be 2824. A director that took the
        // world position for a screen position would pass at camera 0 but fail here.
        stageRecord.cameraX = 100;
        stageRecord.prevCameraX = 100;
        spawn(KindWaterHallDirector, -100, 0, 1, 1);
        // Three frames rather than one, to show that the window is placed once and not again in
        // each frame.
        step(3);
        const auto windows = live(KindPaneBreaker);
        ASSERT_EQ(windows.size(), difficulty == DifficultyExpert ? 1u : 0u);
        if (windows.empty()) continue;
        EXPECT_EQ(windows[0]->x + stageRecord.cameraX, 2924);
        EXPECT_EQ(windows[0]->y, 96);
        EXPECT_EQ(windows[0]->vars[window_arm::ArmBaseEntry], 21);
    }
}

// --- The wheel ---------------------------------------------------------------------------------

class Wheel : public WaterTest {
  protected:
    void SetUp() override {
        WaterTest::SetUp();
        freshRoom(40, 15, 7);
    }
    // A stage 2 wheel whose centre ends at (151, 111).
    ActorRecord* wheel(int param = 0) {
        // The wheel is 102 px square and is spawned by its corner. Its first frame moves x and y
        // to the centre, 51 px on: (100, 60) becomes (151, 111).
        ActorRecord* w = spawn(KindRotatingWheel, 100, 60, 102, 102, param);
        step();
        return w;
    }
    // The wheel keeps the index of its own platform segment. With no rider the segment is parked
    // at y 240 or lower, below the screen, where no feet can meet it.
    const CollisionSegment& platform(ActorRecord* w) {
        return stageRecord.segments[SegmentSetPlatform][static_cast<int>(w->vars[WheelSegment])];
    }
    // The player's foot centre at screen (fx, fy).
    static void feetAt(int fx, int fy) {
        // The foot centre lies 16 px right of and 48 px below the player's origin, so feet at
        // (151, 68) put the player at (135, 20).
        player()->x = static_cast<int16_t>(fx - 16);
        player()->y = static_cast<int16_t>(fy - 48);
    }
};

TEST_F(Wheel, SecondStageWheelIsCentredTurnsAndParksItsPlatform) {
    ActorRecord* w = wheel();
    EXPECT_EQ(w->x, 151);
    EXPECT_EQ(w->y, 111);
    EXPECT_EQ(w->layer, LayerScenery);
    EXPECT_EQ(w->srcX, 192);
    EXPECT_EQ(w->srcY, 96);
    EXPECT_EQ(w->drawMode, DrawModeRotated);
    EXPECT_EQ(w->vars[WheelRimRadius], 48);
    EXPECT_DOUBLE_EQ(w->vars[WheelDrawAngle], kDegree);
    EXPECT_GE(platform(w).y1, 240) << "parked out of reach";
}

TEST_F(Wheel, FeetComingIntoTheRimFromAboveLandAndTheRimCarriesThePlayer) {
    ActorRecord* w = wheel();
    ActorRecord& p = *player();
    // A nonzero air clock means the player is in the air, which landing requires. Landing also
    // compares two frames, so the feet are first shown outside the rim and then inside it: 68 is
    // 43 px above the centre, within the radius of 48.
    airClock(p) = 3;
    feetAt(151, 50); // 61 px above the centre: outside
    step();
    feetAt(151, 68); // inside the rim
    step();
    EXPECT_EQ(p.y + 48, 111 - 48) << "put on the rim's top";
    EXPECT_EQ(platform(w).y1, 63);
    // The platform is just 2 px wide and moves with the player's foot centre, so it has to be set
    // again in each frame of the ride.
    EXPECT_EQ(platform(w).x1, p.x + 14);
    EXPECT_EQ(platform(w).x2, p.x + 16);
    EXPECT_EQ(carryX(p), 1) << "the top of a clockwise wheel moves right";
    airClock(p) = 0; // it stands on the platform
    // Cleared so that the 1 expected below has to come from the next frame and not from the
    // landing.
    carryX(p) = 0;
    feetAt(141, 63);
    step();
    // At 10 px from the centre the rim is 46 px high (the root of 2204, cut to a whole number), so
    // the feet belong at 65. The two 48s cancel out.
    const int expected = 111 - static_cast<int>(std::sqrt(48.0 * 48 - 10.0 * 10.0)) - 48 + 48;
    EXPECT_NEAR(p.y + 48, expected, 1) << "it follows the rim's height";
    EXPECT_EQ(carryX(p), 1);
    // The water's release turns the second stage's wheel the other way.
    flag(0) = 1;
    step();
    EXPECT_DOUBLE_EQ(w->vars[WheelTurn], 6.265732015477779);
    EXPECT_EQ(carryX(p), -1);
    // A jump ends the ride.
    airClock(p) = 2;
    // A nonzero air clock without a new entry from above lets go of the player, and the platform
    // is parked again.
    step();
    EXPECT_GE(platform(w).y1, 240);
}

TEST_F(Wheel, FeetComingInFromBelowNeverLand) {
    ActorRecord* w = wheel();
    airClock(*player()) = 3;
    // The feet go from 59 px below the centre to 39 px, which does bring them inside the rim, but
    // from the wrong side. The player's y must stay as the test set it.
    feetAt(151, 170);
    step();
    feetAt(151, 150);
    step();
    EXPECT_EQ(player()->y, 150 - 48);
    EXPECT_GE(platform(w).y1, 240);
}

TEST_F(Wheel, WalkingPastTheRimsReachPutsTheFeetAtTheCentreThenDrops) {
    ActorRecord* w = wheel();
    ActorRecord& p = *player();
    airClock(p) = 3;
    feetAt(151, 50);
    step();
    feetAt(151, 68);
    step();
    airClock(p) = 0;
    // The rim's height here would be the root of 48² - 50², which is -196. It counts as 0, so the
    // feet drop to the centre's height for one frame before the platform is parked.
    feetAt(151 + 50, 63); // 50 px out: beyond the rim's horizontal reach
    step();
    EXPECT_EQ(p.y + 48, 111) << "the root of a negative is 0";
    step();
    EXPECT_GE(platform(w).y1, 240) << "parked: the player falls";
}

TEST_F(Wheel, OtherStagesChooseTheLookByParameterAndDifficulty) {
    struct Case {
        int difficulty, param;
        int srcX;
        double turn;
    };
    // Parameters 1 and 3 ask for the wheel with the gap, at source x 102, which NORMAL refuses.
    // Parameters 2 and 3 choose the other turn, on any of the difficulties tried.
    const Case cases[] = {
        {DifficultyNormal, 0, 0, kDegree},
        {DifficultyNormal, 1, 0, kDegree}, // NORMAL never has the gap
        {DifficultyHard, 1, 102, kDegree},
        {DifficultyExpert, 3, 102, 6.265732015477779},
        {DifficultyNormal, 3, 0, 6.265732015477779},
        {DifficultyHard, 2, 0, 6.265732015477779},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " param " << c.param);
        freshRoom(40, 15, 3);
        stageRecord.stage = 5;
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        ActorRecord* w = spawn(KindRotatingWheel, 100, 100, 102, 102, c.param);
        // Look, radius and turn are read before the first step, so they must be settled when the
        // wheel is created.
        EXPECT_EQ(w->srcX, c.srcX);
        EXPECT_EQ(w->srcY, 0);
        EXPECT_EQ(w->vars[WheelRimRadius], 45);
        EXPECT_DOUBLE_EQ(w->vars[WheelTurn], c.turn);
        step();
        EXPECT_EQ(w->x, 100) << "not moved to a centre";
        flag(0) = 1;
        step();
        EXPECT_DOUBLE_EQ(w->vars[WheelTurn], c.turn) << "the release flag is the second stage's only";
    }
}

TEST_F(Wheel, OneScreenRoomsLiftTheirWheelsAndTiltTheOneAtX176InRoom3) {
    freshRoom(20, 15, 3);
    stageRecord.stage = 5;
    ActorRecord* a = spawn(KindRotatingWheel, 176, 40, 102, 102, 0);
    ActorRecord* b = spawn(KindRotatingWheel, 60, 40, 102, 102, 0);
    step();
    // Both wheels are lifted by 51 px, half their size, and the one at x 176 by 72 more: -83
    // against -11. Its angle is the tilt plus one frame's turn.
    EXPECT_EQ(a->y, 40 - 72 - 51);
    EXPECT_DOUBLE_EQ(a->vars[WheelDrawAngle], 0.0981747704375 + kDegree);
    EXPECT_EQ(b->y, 40 - 51);
}

TEST_F(Wheel, FeetOverTheGapDoNotLand) {
    freshRoom(40, 15, 3);
    stageRecord.stage = 5;
    settings.difficulty = DifficultyHard;
    for (double gapAngle : {0.0, kPi}) {
        SCOPED_TRACE(gapAngle);
        // Outside stage 2 the position given is already the centre, so this wheel turns about
        // (151, 111) with a radius of 45. Feet at 70 are 41 px above it, inside the rim.
        ActorRecord* w = spawn(KindRotatingWheel, 151, 111, 102, 102, 1);
        ActorRecord& p = *player();
        airClock(p) = 3;
        feetAt(151, 50);
        w->vars[WheelDrawAngle] = gapAngle;
        step();
        feetAt(151, 70);
        step();
        // The gap at the top (angle 0) lets the feet through; turned away, the rim holds them.
        EXPECT_EQ(w->scratch, gapAngle == 0.0 ? 1 : 0);
        // Held feet are lifted to the rim's top at 66, which is 111 - 45; feet over the gap stay
        // at 70.
        EXPECT_EQ(p.y + 48 < 70, gapAngle != 0.0);
        // The wheel is removed before the next angle is tried, so that the second pass meets only
        // its own wheel.
        w->layer = LayerDead;
        step();
    }
}

} // namespace
