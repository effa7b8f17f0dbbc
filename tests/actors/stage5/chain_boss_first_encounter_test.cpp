// The chain boss's first encounter in the rope shaft: the director's camera and music, the first
// form's aim, rope cuts, series and volley, the glint and the red backdrop.
#include <algorithm>

#include "actors/stage5/stage5_fixture.h"
#include "core/io.h"
#include "platform/platform_fixture.h"

namespace {

class Stage5FirstEncounter : public Stage5Test {
  protected:
    // The shaft: 20 tiles wide, 180 tall (2880 pixels), the six ropes as climb lines 1 to 6 (line 0
    // is the shaft's lowest rope, under the cuts).
    void SetUp() override {
        Stage5Test::SetUp();
        writeOgg(dataDir / "bgm" / "11.ogg", 22050, 22050); // the climbing song
    }
    void shaft(int cameraY) {
        std::vector<RoomDescription::ClimbLine> lines = {{160, 2600, 2860}};
        for (int c = 1; c <= 6; ++c)
            lines.push_back({static_cast<int16_t>(48 * c - 8), 160, 2576});
        room(kRopeShaftRoom, 20, 180, lines);
        stageRecord.cameraY = static_cast<int16_t>(cameraY);
    }
    // A first form already hovering, aiming at frame `clock`.
    ActorRecord* form(int state, int clock, int x = 132, int y = 64) {
        ActorRecord* f = spawn(KindChainBossFirstForm, x, y, 56, 64);
        f->vars[FormState] = state;
        f->vars[FormClock] = clock;
        f->vars[FormSpeedY] = 0;
        f->srcX = 8, f->srcY = 288;
        return f;
    }
};

TEST_F(Stage5FirstEncounter, DirectorCreepsUpFadesTheSongAndBringsTheFormAt150) {
    shaft(2033);
    placePlayer(150, 150);
    playBgm("bgm\\11.ptcop");
    spawn(KindChainBossClimbDirector, 0, 0, 16, 16);
    int formAt = -1, releasedAt = -1;
    for (int t = 0; t < 220; ++t) {
        stepFrame();
        if (t == 0) {
            EXPECT_EQ(stageRecord.cameraY, 2032);
            EXPECT_GT(platformMusicState().fadeRemainingMs, 0);
        }
        if (formAt < 0 && count(KindChainBossFirstForm) == 1) formAt = t;
        if (releasedAt < 0 && platformMusicState().loadedPath.empty()) releasedAt = t;
    }
    EXPECT_EQ(formAt, 149);
    EXPECT_EQ(releasedAt, 209);
    EXPECT_EQ(count(KindChainBossWeapon), 1);
    EXPECT_EQ(count(KindHurtBox), 3);
    EXPECT_EQ(stageRecord.cameraY, 2033 - 110); // one pixel every second frame
    // In the top 180 pixels of the room the camera goes up four a frame.
    placePlayer(150, 100 - stageRecord.cameraY); // world y 100
    const int before = stageRecord.cameraY;
    stepFrame();
    EXPECT_EQ(stageRecord.cameraY, before - 4);
}

TEST_F(Stage5FirstEncounter, PauseDuringTheFadeReleasesTheSongAtOnce) {
    shaft(2000);
    placePlayer(150, 150);
    playBgm("bgm\\11.ptcop");
    spawn(KindChainBossClimbDirector, 0, 0, 16, 16);
    stepFrames(30);
    EXPECT_FALSE(platformMusicState().loadedPath.empty());
    setInput(InputPauseDefault);
    stepFrame();
    EXPECT_TRUE(platformMusicState().loadedPath.empty());
}

TEST_F(Stage5FirstEncounter, AimsAtTheRopeColumnAtOrAheadOfThePlayer) {
    struct Case {
        int playerX, facing, lastColumn, cutsLeft;
        int targetX, targetY;
    };
    const Case cases[] = {
        {120, FacingRight, 0, 3, 108, 20}, // standing on column 3 (x 136)
        {0, FacingRight, 0, 3, 12, 20},    // clamped to the first column
        {290, FacingLeft, 0, 3, 252, 20},  // clamped to the last
        {150, FacingRight, 0, 3, 156, 20}, // ahead, to the right
        {150, FacingLeft, 0, 3, 108, 20},  // ahead, to the left
        {120, FacingRight, 3, 3, 132, 64}, // the column cut last: the centre
        {0, FacingRight, 2, 3, 132, 64},   // after column 2, column 1 too
        {290, FacingLeft, 5, 3, 132, 64},  // after column 5, column 6 too
        {150, FacingRight, 0, 0, 132, 64}, // the series is over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << " last " << c.lastColumn);
        clearActorTable();
        spawn(KindPlayer, c.playerX, 160, 32, 48);
        player()->hitPoints = 16;
        player()->facing = static_cast<int16_t>(c.facing);
        shaft(1500);
        ActorRecord* f = form(1, 40);
        f->vars[FormLastColumn] = c.lastColumn;
        f->vars[FormCutsLeft] = c.cutsLeft;
        f->vars[FormTargetX] = 1; // aimed before: no song, no backdrop
        stepFrame();
        EXPECT_EQ(f->vars[FormState], 2);
        EXPECT_EQ(f->vars[FormTargetX], c.targetX);
        EXPECT_EQ(f->scratch, c.targetY);
        EXPECT_EQ(count(KindChainBossDimmer), 0);
    }
}

TEST_F(Stage5FirstEncounter, OnlyTheFirstAimStartsTheBossSongAndTheBackdrop) {
    shaft(1500);
    ActorRecord* f = form(1, 40);
    stepFrame();
    EXPECT_TRUE(songStarted("bgm\\12.ptcop"));
    EXPECT_EQ(count(KindChainBossDimmer), 1);
    platformClearEvents();
    f->vars[FormState] = 1, f->vars[FormClock] = 40;
    stepFrame();
    EXPECT_FALSE(songStarted("bgm\\12.ptcop"));
    EXPECT_EQ(count(KindChainBossDimmer), 1);
}

TEST_F(Stage5FirstEncounter, SlamCutsTheRopeBelowItAndShortensItsClimbLine) {
    shaft(1000);
    // Slamming above column 3 (x 136): the target x is 108, the form 19 further left.
    ActorRecord* f = form(3, 15, 89, 4);
    f->width = 96;
    f->vars[FormTargetX] = 108;
    {
        InertKind boxes(KindHurtBox);
        InertKind debris(KindBlockDebris);
        stepFrame();
        // Row R = (1000 + 36 + 40) / 16 = 67 under the chain, tile column (89 + 48) / 16 = 8.
        for (int k = 0; k < 15; ++k)
            EXPECT_EQ(stageRecord.tiles[1][(67 + k) * 20 + 8], 0);
        EXPECT_EQ(stageRecord.tiles[1][66 * 20 + 8], 1);
        EXPECT_EQ(stageRecord.tiles[1][67 * 20 + 9], 1);
        EXPECT_EQ(stageRecord.segments[SegmentSetClimb][3].y2, 67 * 16);
        EXPECT_EQ(stageRecord.segments[SegmentSetClimb][2].y2, 2576);
        ASSERT_EQ(count(KindBlockDebris), 1);
        EXPECT_EQ(first(KindBlockDebris)->height, 2576 - 67 * 16);
        ASSERT_EQ(count(KindHurtBox), 1);
        EXPECT_EQ(first(KindHurtBox)->vars[kHurtBoxDamage], 4);
    }
    EXPECT_EQ(soundCount("chain"), 1);
    stepFrames(11);
    EXPECT_EQ(f->vars[FormState], 1);
    EXPECT_EQ(f->vars[FormClock], 31);
    EXPECT_EQ(f->vars[FormLastColumn], 3);
    EXPECT_EQ(f->vars[FormCutsLeft], 2);
}

TEST_F(Stage5FirstEncounter, LowInTheShaftTheCentreThrowsTwoShotsAndStartsANewSeries) {
    shaft(1500);
    ActorRecord* f = form(4, 8);
    stepFrame();
    EXPECT_EQ(f->vars[FormState], 5);
    std::vector<ActorRecord*> shots = live(KindChainBossSpinShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->vars[ShotA], -1);
    EXPECT_EQ(shots[1]->vars[ShotA], 1);
    stepFrames(20);
    EXPECT_EQ(f->vars[FormState], 1);
    EXPECT_GE(f->vars[FormCutsLeft], 1);
    EXPECT_LE(f->vars[FormCutsLeft], 3);
    EXPECT_EQ(f->vars[FormClock], -129); // a pause of 170 frames to the next aim on NORMAL
}

TEST_F(Stage5FirstEncounter, HighInTheShaftTheVolleyOrbitsThenTheFormLeaves) {
    shaft(400);
    ActorRecord* f = form(4, 0);
    stepFrames(33);
    std::vector<int> angles;
    for (ActorRecord* s : live(KindChainBossSpinShot)) {
        EXPECT_EQ(s->vars[ShotPattern], 3);
        angles.push_back(static_cast<int>(s->vars[ShotAngleParam]));
    }
    EXPECT_EQ(angles, (std::vector<int>{144, 216, 108, 252, 72, 288, 36, 324}));
    EXPECT_EQ(count(KindChainBossEyeGlint), 1);
    stepFrames(48);
    EXPECT_EQ(f->vars[FormState], 6);
    EXPECT_EQ(count(KindChainBossEyeGlint), 0);
    stepFrames(21);
    EXPECT_EQ(f->vars[FormState], 7);
    int frames = 0;
    while (alive(f) && frames < 600)
        stepFrame(), ++frames;
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(f->srcY, 352); // it flies off in its rising pose
}

// Leaving, the form sinks at 3 a frame from frame 240, then speeds upward by one every fifth frame
// the whole way out: from y 64 it is gone after 302 frames, at 9 a frame.
TEST_F(Stage5FirstEncounter, TheLeavingFormKeepsSpeedingUpUntilItIsOffTheScreen) {
    shaft(200);
    ActorRecord* f = form(7, 0, 132, 64);
    int frames = 0;
    while (alive(f) && frames < 600)
        stepFrame(), ++frames;
    EXPECT_EQ(frames, 302);
    EXPECT_EQ(f->vars[FormSpeedY], -9);
    EXPECT_EQ(f->srcY, 352);
}

TEST_F(Stage5FirstEncounter, BackdropGlowsRedOnAHundredSixtyFrameCycleAndGoesWithTheForm) {
    ActorRecord* d = spawn(KindChainBossDimmer, -16, -16, 2, 2);
    int top = 0;
    for (int t = 0; t < 160; ++t) {
        stepFrame();
        top = std::max<int>(top, d->tintR);
    }
    EXPECT_EQ(top, 41);
    EXPECT_EQ(d->tintR, 1);
    EXPECT_EQ(d->tintG, 0);
    // Once the form leaves, the backdrop goes when its glow is down to 1.
    stepFrames(20);
    flag(0) = 7;
    stepFrame();
    EXPECT_TRUE(alive(d));
    int frames = 1;
    while (alive(d) && frames < 200)
        stepFrame(), ++frames;
    EXPECT_EQ(d->tintR, 1);
    EXPECT_EQ(frames, 101); // from frame 20 of its cycle to frame 120, where it is down to 1
}

} // namespace

// The view's top edge holds the hunter in the shaft: a climber above it is set back to screen y -4,
// and so is a hunter who jumped off a rope, whose rise ends there, so that he never goes out of the
// top of the view where the spin shots fly (the shaft's own account holds only the climber). A
// hunter below the edge is left alone.
TEST_F(Stage5FirstEncounter, TheViewsTopEdgeHoldsTheHunterClimbingAndJumpingOffARope) {
    struct Case {
        const char* what;
        int y;
        double air, speedY;
        int heldY;
        double heldSpeedY;
    };
    for (const Case& c :
         {Case{"climbing", -9, -5, -1, -4, -1}, Case{"rising off a rope", -12, 6, -5, -4, 0},
          Case{"falling", -12, 20, 3, -4, 3}, Case{"rising below the edge", 10, 6, -5, 10, -5}}) {
        SCOPED_TRACE(c.what);
        shaft(1500);
        spawn(KindChainBossClimbDirector, 0, 0, 16, 16);
        stepFrame();
        placePlayer(120, c.y, c.air);
        speedY(*player()) = c.speedY;
        stepFrame();
        EXPECT_EQ(player()->y, c.heldY);
        EXPECT_EQ(speedY(*player()), c.heldSpeedY);
    }
}
