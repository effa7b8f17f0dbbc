// The leaping crawler (its crawl, backing off, hop back and leap, landings and defeat) and the
// hopping walker (its wait, jumps and landings, the eager phase, the tumble and its defeat).
#include "actors/stage3/crawler_and_hopper.h"
#include "actors/stage3/stage3_fixture.h"

using namespace crawler;

namespace {

class Crawler : public Stage3Test {
  protected:
    // The default y of 186 plus the height of 22 puts its underside at 208, the floor line of the
    // crawling test.
    ActorRecord* crawlerAt(int x, int y = 186) { return spawn(KindLeapingCrawler, x, y, 44, 22); }
};

TEST_F(Crawler, CrawlsTwoPixelsInThreeAndTurnsAtAWallOrALedge) {
    struct Case {
        const char* what;
        std::vector<CollisionSegment> floors, solids;
        int turnX;
    };
    // The crawler is 44 wide, so turning at 124 puts its right edge at 168, eight pixels beyond
    // the ledge's end at 160; turning at 143 puts it at 187, seven beyond the wall at 180.
    const Case cases[] = {
        {"ledge", {{0, 208, 160, 208, SegmentFlat}}, {}, 124},
        {"wall", {{0, 208, 320, 208, SegmentFlat}}, {{180, 150, 180, 208, SegmentWall}}, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        room(20, {}, c.solids, c.floors, 15, false);
        // The player is kept 100 pixels off, because one standing near makes the crawler back away
        // instead of crawling on.
        placePlayer(0, 208);
        ActorRecord* a = crawlerAt(100);
        int furthest = 0;
        // At two pixels in three frames, 90 frames are worth 60 pixels. The turns lie 24 and 43
        // pixels from the start, so both runs last beyond the turn and end with the crawler
        // heading back left.
        for (int i = 0; i < 90; ++i) {
            stepFrame();
            furthest = std::max<int>(furthest, a->x);
        }
        EXPECT_EQ(furthest, c.turnX);
        EXPECT_EQ(a->facing, FacingLeft);
        EXPECT_LT(a->x, c.turnX);
    }
}

TEST_F(Crawler, BacksOffFromANearPlayerAndLeapsAtHimWhenHeTurnsAway) {
    struct Case {
        int16_t playerFacing;
        int leapFrame;
    };
    // The player stands to the crawler's left, so FacingLeft is the case with his back turned: the
    // leap comes on frame 28. While he faces it, it holds off until frame 57.
    for (const Case c : {Case{FacingLeft, 28}, Case{FacingRight, 57}}) {
        SCOPED_TRACE(c.playerFacing);
        freshRoom();
        ActorRecord* p = placePlayer(100, 208);
        p->facing = c.playerFacing;
        ActorRecord* a = crawlerAt(150);
        stepFrame();
        EXPECT_EQ(a->vars[CrawlerState], CrawlerBackingOff);
        // The count starts at 1 because the frame that began the backing off is already spent;
        // leapFrame is measured from the spawn.
        int frame = 1;
        while (a->vars[CrawlerState] != CrawlerAirborne && frame < 100) {
            stepFrame();
            ++frame;
        }
        EXPECT_EQ(frame, c.leapFrame);
        EXPECT_EQ(a->vars[CrawlerSpeedX], -2); // at the player
        EXPECT_EQ(a->vars[CrawlerSpeedY], -5);
        EXPECT_EQ(a->srcX, 276);
        EXPECT_EQ(a->srcY, 210);
        EXPECT_GT(a->x, 150); // it had backed away first
    }
}

TEST_F(Crawler, AnyLossOfHitPointsMakesItHopBackThenLeap) {
    placePlayer(0, 208);
    ActorRecord* a = crawlerAt(150);
    stepFrames(3);
    // No hit is staged: the crawler has to notice by itself, on its next update, that its hit
    // points have dropped.
    a->hitPoints = 7; // from any weapon
    stepFrame();
    EXPECT_EQ(a->vars[CrawlerState], CrawlerAirborne);
    EXPECT_EQ(a->srcX, 232);
    EXPECT_EQ(a->height, 26);
    EXPECT_EQ(a->vars[CrawlerSpeedX], 2); // away from the player on its left
    int frames = 0;
    // The limit of 60 frames ends the wait if it never lands, and the state check that follows
    // then fails.
    while (a->vars[CrawlerState] == CrawlerAirborne && frames++ < 60)
        stepFrame();
    EXPECT_EQ(a->vars[CrawlerState], CrawlerAboutToLeap);
    // Six frames cover the pause and the start of the next leap. Its y is still 186 there, so the
    // leap has begun but not yet lifted it, and its speed has changed sign: 2 was away from the
    // player, -2 is toward him.
    stepFrames(6);
    EXPECT_EQ(a->y, 186); // it landed back on its floor
    EXPECT_EQ(a->vars[CrawlerState], CrawlerAirborne);
    EXPECT_EQ(a->vars[CrawlerSpeedX], -2);
}

TEST_F(Crawler, LandsOnlyOnFlatSegmentsOfPlatformsAndFloors) {
    struct Case {
        uint8_t set, value;
        bool lands;
    };
    const Case cases[] = {{SegmentSetPlatform, SegmentFlat, true},
                          {SegmentSetFloor, SegmentFlat, true},
                          {SegmentSetFloor, SegmentSlopeUp, false},
                          {SegmentSetSolid, SegmentFlat, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.set) << " " << int(c.value));
        std::vector<CollisionSegment> sets[3];
        sets[c.set].push_back({0, 150, 320, 150, c.value});
        // The room takes its segments as platforms, solids, floors, so the sets go in as 0, 2, 1
        // and not in the order of their numbers.
        room(20, sets[0], sets[2], sets[1], 15, false);
        placePlayer(0, 100);
        ActorRecord* a = crawlerAt(150, 100);
        // Starting in the air skips the crawl, so the segment at 150 is met only by falling onto
        // it from y 100.
        a->vars[CrawlerState] = CrawlerAirborne;
        for (int i = 0; i < 80 && alive(a); ++i)
            stepFrame();
        // A crawler that the segment does not stop must have fallen out and been removed within
        // the 80 frames; one that lands rests with its top at 150 - 22 = 128.
        EXPECT_EQ(alive(a), c.lands);
        if (c.lands) {
            EXPECT_EQ(a->y, 150 - 22);
        }
    }
}

TEST_F(Crawler, BeatenItScoresOnceAndIsGoneTwelveFramesLater) {
    placePlayer(0, 208);
    ActorRecord* a = crawlerAt(150);
    stepFrame();
    a->hitPoints = 0;
    // The first of these frames is the one that finds the hit points at zero; twelve later, on the
    // thirteenth, it is gone.
    stepFrames(12);
    EXPECT_TRUE(alive(a));
    stepFrame();
    EXPECT_FALSE(alive(a));
    // Its hit points stayed at zero for many frames, so an exact match shows that the score was
    // added once.
    EXPECT_EQ(status.score, kCrawlerScore);
    EXPECT_EQ(soundCount("destroy"), 1);
}

class Hopper : public Stage3Test {
  protected:
    // The default y of 160 plus the height of 48 puts its feet at 208.
    ActorRecord* hopperAt(int x, int phase = 88, int y = 160) {
        return spawn(KindHoppingWalker, x, y, 32, 48, phase);
    }
};

TEST_F(Hopper, WaitsUntilInReachThenJumpsAtThePlayerAndLandsOnItsFloor) {
    placePlayer(20, 208);
    // This one is 280 pixels from the player and must go on waiting as scenery; the other, 230
    // away, is in reach and becomes an enemy.
    ActorRecord* far = hopperAt(300);
    ActorRecord* h = hopperAt(250);
    stepFrames(34);
    EXPECT_EQ(far->vars[HopperState], HopperWaiting);
    EXPECT_EQ(far->layer, LayerScenery);
    EXPECT_EQ(h->layer, LayerEnemy);
    EXPECT_EQ(h->vars[HopperState], HopperStanding);
    // The first jump comes on frame 35, a much longer stand than the one before later jumps, which
    // is checked at the end.
    stepFrame();
    EXPECT_EQ(h->vars[HopperState], HopperJumping);
    EXPECT_EQ(h->vars[HopperSpeedY], -6);
    EXPECT_LT(h->vars[HopperSpeedX], 0); // toward the player
    int frames = 0;
    while (h->vars[HopperState] == HopperJumping && frames++ < 60)
        stepFrame();
    EXPECT_EQ(h->vars[HopperState], HopperStanding);
    EXPECT_EQ(h->vars[HopperSpeedX], 0);
    stepFrame();
    EXPECT_EQ(h->y, 160);
    EXPECT_LT(h->x, 250);
    stepFrames(3);
    EXPECT_EQ(h->vars[HopperState], HopperStanding);
    stepFrame();
    EXPECT_EQ(h->vars[HopperState], HopperJumping); // four frames stood between later jumps
}

TEST_F(Hopper, LandsOnlyOnFloorsOfSetOneThatAreFlatOrHurt) {
    struct Case {
        uint8_t set, value;
        bool lands;
    };
    const Case cases[] = {{SegmentSetFloor, SegmentFlat, true},
                          {SegmentSetFloor, SegmentDamage, true},
                          {SegmentSetFloor, SegmentSlopeDown, false},
                          {SegmentSetPlatform, SegmentFlat, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.set) << " " << int(c.value));
        std::vector<CollisionSegment> sets[3];
        sets[c.set].push_back({0, 150, 320, 150, c.value});
        room(20, sets[0], sets[2], sets[1], 15, false);
        placePlayer(200, 100);
        // It starts level with the player, so distance does not keep it waiting. Its feet are at
        // 60 + 48 = 108, above the segment at 150, which it must come down on or fall through to
        // its removal.
        ActorRecord* h = hopperAt(200, 88, 60);
        for (int i = 0; i < 200 && alive(h); ++i)
            stepFrame();
        EXPECT_EQ(alive(h), c.lands);
    }
}

// A jump that takes it below the screen's bottom ends it, rising or falling; standing there does not.
TEST_F(Hopper, AJumpBelowTheScreensBottomRemovesItRisingOrFalling) {
    struct Case {
        int state, speedY, y;
        bool removed;
    };
    // The limit applies to y after the move and is passed above 240: 244 - 3 = 241 and 238 + 3 =
    // 241 are removed, 243 - 3 = 240 is not. The standing one at 241 stays, since only a jump is
    // tested against it.
    const Case cases[] = {{HopperJumping, -3, 244, true},
                          {HopperJumping, 3, 238, true},
                          {HopperJumping, -3, 243, false},
                          {HopperStanding, 0, 241, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.speedY << " " << c.y);
        room(20, {}, {}, {}, 15, false);
        placePlayer(200, 100);
        ActorRecord* h = hopperAt(100, 88, c.y);
        h->layer = LayerEnemy;
        h->vars[HopperState] = c.state;
        h->vars[HopperSpeedY] = c.speedY;
        h->vars[HopperClock] = 2; // no pull this frame
        stepFrame();
        // Comparing for equality checks both directions: the two cases that must survive fail if
        // the hopper is marked dead.
        EXPECT_EQ(h->layer == LayerDead, c.removed);
    }
}

TEST_F(Hopper, TheEagerPhaseIsAbsentOnNormalAndStartsAtOnceOtherwise) {
    ActorRecord* absent = hopperAt(300, kHopperEagerPhase);
    // No frame has run yet, so it is its creation that refuses this phase. The difficulty has to
    // be raised before the second spawn for that reason.
    EXPECT_FALSE(alive(absent));
    settings.difficulty = DifficultyHard;
    ActorRecord* h = hopperAt(300, kHopperEagerPhase);
    stepFrame();
    EXPECT_EQ(h->vars[HopperState], HopperStanding);
    EXPECT_EQ(h->layer, LayerEnemy);
}

TEST_F(Hopper, TumblesThroughTheCellsOfItsPhase) {
    struct Case {
        int phase, cellX, cellY;
        int16_t facing;
    };
    // A cell can serve two phases by being mirrored: 88 and 216 both show the cell at 88, 120,
    // facing right and left, as 248 and 312 do with the one at 88, 168.
    const Case cases[] = {{88, 88, 120, FacingRight},  {152, 152, 120, FacingRight},
                          {184, 120, 120, FacingLeft}, {216, 88, 120, FacingLeft},
                          {248, 88, 168, FacingRight}, {280, 120, 168, FacingRight},
                          {312, 88, 168, FacingLeft}};
    settings.difficulty = DifficultyHard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        ActorRecord* h = hopperAt(300, c.phase);
        // Phase, state and clock are written by hand after the spawn, and only this actor is run,
        // once, so the cell depends on nothing but the phase.
        h->vars[HopperPhase] = c.phase;
        h->vars[HopperState] = HopperWaiting;
        h->vars[HopperClock] = 1; // a frame without a step of the tumble
        runActor(h, ActorModeUpdate);
        EXPECT_EQ(h->srcX, c.cellX);
        EXPECT_EQ(h->srcY, c.cellY);
        EXPECT_EQ(h->facing, c.facing);
        h->layer = LayerDead;
    }
}

TEST_F(Hopper, BeatenItSinksInTwoStepsAndIsGoneAtTheEighthFrame) {
    placePlayer(20, 208);
    ActorRecord* h = hopperAt(250);
    stepFrames(5);
    h->hitPoints = 0;
    stepFrame();
    // The height goes from 48 to 32 on the frame that finds it beaten, which also scores, and to
    // 16 by four frames later.
    EXPECT_EQ(h->height, 32);
    EXPECT_EQ(status.score, kHopperScore);
    stepFrames(4);
    EXPECT_EQ(h->height, 16);
    stepFrames(3);
    EXPECT_TRUE(alive(h));
    // This is the ninth frame with no hit points, the eighth after the one that noticed the
    // defeat.
    stepFrame();
    EXPECT_FALSE(alive(h));
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(count(KindDestroyBurst), 6);
}

} // namespace
