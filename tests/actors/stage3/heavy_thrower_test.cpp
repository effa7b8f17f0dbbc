// The heavy thrower: its walk and its ledges, the throw and the weapon's way out and back, the
// hit pause, its defeat, and its place in the last stage's seventh room.
#include "actors/shared/effects.h"
#include "actors/stage3/heavy_thrower.h"
#include "actors/stage3/stage3_fixture.h"

using namespace thrower;

namespace {

// Steps a spawned thrower, or its weapon alone, frame by frame and checks positions, sprite cells,
// score and sounds. Thrower and weapon are linked through one stage flag, numbered by the first
// spawn parameter. While alive the thrower keeps its x there for the weapon to come back to, and
// once beaten it leaves kThrowerGone instead. Cases that share a test call freshRoom before they
// set difficulty and spawn, as hit points depend on the difficulty at spawn.
constexpr int kEntry = 5;

class HeavyThrower : public Stage3Test {
  protected:
    // The y of 208 - 51 puts the feet of the 51-pixel-tall figure on the floor at 208.
    ActorRecord* thrower(int x) { return spawn(KindHeavyThrower, x, 208 - 51, 30, 51, kEntry); }
};

TEST_F(HeavyThrower, WalksAwayFromANearPlayerAndTowardAFarOneTwoPixelsInThree) {
    struct Case {
        int playerX;
        uint8_t difficulty;
        int moved; // over 31 frames, the first step of +1 included
    };
    // From x 150, a player at 200 is near (50 px) and those at 300 and 10 are far (150 and 140
    // px). The first step goes toward the player either way; the other 30 frames give 20 px, or 30
    // on EXPERT.
    const Case cases[] = {{200, DifficultyNormal, 1 - 20},
                          {300, DifficultyNormal, 1 + 20},
                          {200, DifficultyExpert, 1 - 30},
                          {10, DifficultyHard, -1 - 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << " " << int(c.difficulty));
        freshRoom();
        settings.difficulty = c.difficulty;
        placePlayer(c.playerX, 208);
        ActorRecord* t = thrower(150);
        stepFrames(31);
        EXPECT_EQ(t->x, 150 + c.moved);
        EXPECT_EQ(flag(kEntry), t->x);
    }
}

TEST_F(HeavyThrower, TurnsBackAtALedgeOfItsWay) {
    // The drop below the walkway's edge is a wall line crossing the level just under its feet.
    room(20, {}, {{175, 208, 175, 260, SegmentWall}});
    placePlayer(300, 208);
    ActorRecord* t = thrower(150);
    stepFrames(31);
    // With the player at 300 it would otherwise end at 150 + 1 + 20, as in the walking test; the
    // ledge reverses all but the first step.
    EXPECT_EQ(t->x, 150 + 1 - 20);
}

TEST_F(HeavyThrower, ThrowsAtFrame108AndItsWeaponComesBackToItsHand) {
    placePlayer(300, 208);
    ActorRecord* t = thrower(150);
    stepFrames(108);
    EXPECT_EQ(t->srcX, 180); // walking, clock 107
    stepFrame();
    EXPECT_EQ(t->vars[ThrowerState], ThrowerThrowing);
    EXPECT_EQ(t->srcX, 120); // the throw starts on the walk's first cell
    stepFrames(16);
    auto shots = live(KindHeavyThrowerShot);
    ASSERT_EQ(shots.size(), 1u);
    ActorRecord* s = shots[0];
    // The test doesn't fix the height of the throw, so the checks below follow whichever came: a
    // high weapon turns downward, a low one upward.
    const bool high = t->vars[ThrowerThrowHeight] == 60;
    EXPECT_EQ(s->vars[ShotTurn], high ? 1 : -1);
    EXPECT_EQ(s->vars[ShotDirection], 1);
    EXPECT_EQ(t->srcX, high ? 210 : 241);
    EXPECT_EQ(t->width, 31);
    const int startY = s->y;
    // The bound ends the loop if the weapon is never caught; the record's fields are still read
    // after its removal.
    for (int i = 0; i < 400 && alive(s); ++i)
        stepFrame();
    ASSERT_FALSE(alive(s));
    // Caught: it ends in its thrower's hand, not off the screen, after its 24-pixel turn.
    EXPECT_EQ(s->y, startY + (high ? 24 : -24));
    EXPECT_EQ(flag(kEntry), t->x);
    EXPECT_GT(s->x, t->x);
    EXPECT_LE(s->x, t->x + 10);
}

TEST_F(HeavyThrower, AReturningWeaponIsCaughtOnlyInItsThrowersReach) {
    struct Case {
        double catcher;
        bool caught;
    };
    // No thrower is spawned here: the flag alone stands for it, at x 100 or gone.
    for (const Case c : {Case{100, true}, Case{kThrowerGone, false}}) {
        SCOPED_TRACE(c.catcher);
        freshRoom();
        placePlayer(0, 208);
        flag(kEntry) = c.catcher;
        ActorRecord* s = spawn(KindHeavyThrowerShot, 100, 100, 20, 20, kEntry, 0, 0, 0, 1, 1);
        int removedAt = 0;
        for (int i = 0; i < 400 && alive(s); ++i) {
            stepFrame();
            // Taken after each step, so it ends as the weapon's x on the frame it was removed.
            removedAt = s->x;
        }
        EXPECT_FALSE(alive(s));
        if (c.caught) {
            EXPECT_GT(removedAt, 100);
            EXPECT_LE(removedAt, 110);
        } else {
            // Uncaught, it flies on until its whole 20-pixel width is past the left edge.
            EXPECT_LT(removedAt + 20, 0);
        }
    }
}

TEST_F(HeavyThrower, AHitPausesItExceptOnExpert) {
    for (uint8_t d : {DifficultyNormal, DifficultyExpert}) {
        SCOPED_TRACE(int(d));
        freshRoom();
        settings.difficulty = d;
        placePlayer(300, 208);
        ActorRecord* t = thrower(150);
        stepFrames(3);
        strike(t);
        stepFrames(2);
        EXPECT_EQ(t->hitPoints, (d == DifficultyNormal ? 22 : 28) - 1);
        // Measured once the blow has landed, so the nine frames that follow fall within the pause.
        const int x = t->x;
        stepFrames(9);
        if (d == DifficultyExpert) {
            EXPECT_NE(t->x, x);
        } else {
            EXPECT_EQ(t->x, x);
        }
    }
}

TEST_F(HeavyThrower, BeatenItBlinksAndFallsApartIntoFivePiecesAfterFifteenFrames) {
    placePlayer(300, 208);
    ActorRecord* t = thrower(150);
    stepFrame();
    // Emptying the hit points directly skips the hit itself; the next update finds them at 0 and
    // starts the defeat.
    t->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(status.score, kThrowerScore);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(t->srcX, 120);
    stepFrames(14);
    EXPECT_TRUE(alive(t));
    EXPECT_EQ(count(KindBodyPartDebris), 0);
    stepFrame();
    EXPECT_FALSE(alive(t));
    auto pieces = live(KindBodyPartDebris);
    ASSERT_EQ(pieces.size(), 5u);
    for (ActorRecord* p : pieces)
        EXPECT_EQ(p->vars[effects::PartLine], 208); // they come to rest on its floor
    EXPECT_EQ(flag(kEntry), kThrowerGone);
    // The score was given on the defeat frame and must not be given again when the body falls
    // apart.
    EXPECT_EQ(status.score, kThrowerScore);
}

TEST_F(HeavyThrower, InTheLastStagesSeventhRoomItStartsTwoScreensDownOnNormalOnly) {
    struct Case {
        uint8_t stage, room, difficulty;
        int y, hitPoints;
    };
    // The second and third cases each change one condition of the first, difficulty or stage, and
    // either is enough to keep the spawn y of 100.
    const Case cases[] = {{6, 7, DifficultyNormal, 480, 22},
                          {6, 7, DifficultyHard, 100, 28},
                          {3, 7, DifficultyNormal, 100, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stage) << " " << int(c.difficulty));
        stageRecord.stage = c.stage;
        stageRecord.room = c.room;
        settings.difficulty = c.difficulty;
        ActorRecord* t = spawn(KindHeavyThrower, 100, 100, 30, 51, kEntry);
        // Checked with no frame stepped, so both values must already be set by the spawn.
        EXPECT_EQ(t->y, c.y);
        EXPECT_EQ(t->hitPoints, c.hitPoints);
    }
}

} // namespace
