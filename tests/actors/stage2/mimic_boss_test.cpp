// The mimic boss: the intro and walk-in with the gauge, the fight's states, the knock-back
// thresholds, the defeat, the drain and the orb, and what it tells the reflection and its attacks.
#include <set>

#include "actors/shared/boss_clear.h"
#include "actors/stage2/flooded_room_fixture.h"
#include "actors/stage2/mimic_boss.h"

namespace {

using namespace mimic;

// Runs the boss through its state variable: 0 and 1 are the intro and walk-in, 2 the jump, 3 to 9
// the fight and 10 the defeat. Tests either play from the start or write a state, hit points or
// speeds into the record and step from there. Results are read from the record, from the status
// and water line, and from the flag entries the boss publishes for its reflection and attacks.
// Entry 12 runs the other way, bringing the number of flying copies back to the boss.
class MimicBossTest : public FloodedRoomTest {
  protected:
    void SetUp() override {
        FloodedRoomTest::SetUp();
        render.waterLine = 161;
        player()->x = 20;
        player()->y = 80;
    }
    // At y 194 the boss stands at water level, the height it drops back to after a throw.
    ActorRecord* boss(int x = 20) { return spawn(KindMimicBoss, x, 194, 32, 48); }
    // A boss already standing on the bridge level, in the given state.
    ActorRecord* bossOnBridge(int x, int state) {
        ActorRecord* b = boss(x);
        // The boss is 48 high, so y 80 puts its feet on the bridge level at 128. Writing the state
        // afterwards skips the intro.
        b->y = 80;
        b->vars[MimicState] = state;
        return b;
    }
    static int state(const ActorRecord* b) { return static_cast<int>(b->vars[MimicState]); }
};

TEST_F(MimicBossTest, TheIntroTintsTheWaterThenTheMirrorImageAndTheSongBegin) {
    ActorRecord* b = boss();
    EXPECT_EQ(status.bossMaxHp, 80);
    // The boss adds the bridge platform when it is created, which makes it the last segment in the
    // set.
    const int platform = stageRecord.segmentCount[SegmentSetPlatform] - 1;
    EXPECT_EQ(stageRecord.segments[SegmentSetPlatform][platform].y1, 128)
        << "the bridge level across the screen";
    stepFrames(30);
    // The tint stands at 120 after 30 frames and is back at 0 after 60. The next frame starts the
    // mirror image, the song and state 1 together.
    EXPECT_EQ(flag(7), 120);
    EXPECT_EQ(flag(0), 0);
    stepFrames(30);
    EXPECT_EQ(flag(7), 0);
    stepFrame();
    EXPECT_EQ(flag(0), 1);
    EXPECT_EQ(state(b), 1);
    EXPECT_TRUE(songStarted("bgm\\boss.ptcop"));
}

TEST_F(MimicBossTest, TheWalkInRaisesTheGaugeFromX64AndGivesTheControlsBack) {
    input.inputEnabled = 0;
    ActorRecord* b = boss();
    b->vars[MimicState] = 1;
    int gaugeSteps = 0;
    while (state(b) == 1) {
        const int before = status.bossGaugeY;
        stepFrame();
        if (status.bossGaugeY != before) {
            EXPECT_GT(b->x, 64);
            ++gaugeSteps;
        }
        // The controls must come back on the very frame the walk-in ends, neither earlier nor
        // later.
        EXPECT_EQ(input.inputEnabled, state(b) == 1 ? 0 : 1);
    }
    EXPECT_EQ(status.bossGaugeY, 8);
    // The gauge rests hidden at -32, so 40 steps of one pixel bring it to 8.
    EXPECT_EQ(gaugeSteps, 40);
    EXPECT_GT(b->x, 176);
    EXPECT_EQ(state(b), 2);
    EXPECT_EQ(b->vars[MimicSpeedY], -10);
    // It lands on the bridge level and, the first time, walks toward the player.
    while (state(b) == 2)
        stepFrame();
    EXPECT_EQ(b->y, 80);
    EXPECT_EQ(state(b), 3);
    // The fixture puts the player at x 20, left of the landing place, hence the turn to the left.
    EXPECT_EQ(b->facing, FacingLeft);
    EXPECT_EQ(status.bossHp, 80);
}

TEST_F(MimicBossTest, KnockBacksComeAtEachThresholdOnlyAndADoubleCrossingEndsThem) {
    struct Case {
        const char* name;
        std::vector<int> hits; // damage dealt before each update
        std::vector<bool> knockBacks;
    };
    // The hits show thresholds at multiples of 12, from 72 down to 12, passed when the hit points
    // fall below one. In the first case 80 - 8 = 72 does nothing and 71 knocks back, then 59, 47,
    // 35, 23 and 11 follow. In the second, 80 - 21 = 59 passes 72 and 60 at once: that hit still
    // knocks back, but 47, 35 and 23 do not.
    const std::vector<Case> cases = {
        {"one threshold at a time", {8, 1, 12, 12, 12, 12, 12}, {false, true, true, true, true, true, true}},
        {"two at once, then none", {21, 12, 12, 12}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActorRecord* b = bossOnBridge(150, 9);
        b->hitPoints = 80;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            // A knock-back changes both the state and the layer, so they are put back before the
            // next hit to judge each one from the same footing.
            b->vars[MimicState] = 9;
            b->layer = LayerEnemy;
            b->hitPoints = static_cast<int16_t>(b->hitPoints - c.hits[i]);
            const double left = b->vars[MimicThresholds];
            stepFrame();
            // A knock-back uses up one threshold, and that drop is how the test recognises it.
            const bool knockedBack = b->vars[MimicThresholds] == left - 1;
            EXPECT_EQ(knockedBack, c.knockBacks[i]) << i;
            if (knockedBack) {
                EXPECT_EQ(b->srcX, 168);
            }
            EXPECT_EQ(status.bossHp, b->hitPoints);
        }
        b->layer = LayerDead;
    }
}

TEST_F(MimicBossTest, ADefeatOnAThresholdFrameIsTheDefeat) {
    ActorRecord* b = bossOnBridge(150, 3);
    b->hitPoints = 12;
    // Going from 12 to 0 passes the last threshold and empties the hit points in one frame, so
    // both outcomes are due and the defeat must win.
    b->vars[MimicLastHp] = 12;
    b->vars[MimicThresholds] = 1;
    b->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(state(b), 10);
    EXPECT_EQ(status.score, 2000);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(b->layer, LayerEffect) << "the hurt cell takes no hits";
    EXPECT_EQ(b->hitY, 22);
}

TEST_F(MimicBossTest, DefeatedItFlashesSinksDrainsTheWaterAndLeavesOneOrb) {
    ActorRecord* b = bossOnBridge(150, 3);
    b->hitPoints = 0;
    int frames = 0, orbs = 0, flashFrames = 0;
    while (alive(b) && frames < 1000) {
        stepFrame();
        ++frames;
        if (b->srcX == 264) ++flashFrames;
        // Recounted each frame, so after the loop it holds the number of main orbs on the frame
        // the boss went away.
        orbs = 0;
        for (const ActorRecord* o : live(KindBossClearOrb))
            orbs += o->scratch == 1; // the main one
    }
    EXPECT_FALSE(alive(b));
    // The water sinks from 161 to 241, and the boss stays alive until that is done.
    EXPECT_EQ(render.waterLine, 241);
    EXPECT_EQ(orbs, 1);
    EXPECT_GT(flashFrames, 20);
    EXPECT_GE(soundCount("root"), 1);
    EXPECT_EQ(soundCount("stream"), 1);
    EXPECT_EQ(status.bossGaugeY, -32);
    const ActorRecord* orb = live(KindBossClearOrb)[0];
    EXPECT_EQ(orb->scratch, 1);
    EXPECT_EQ(orb->vars[boss_clear::OrbCentreX], 152);
    EXPECT_EQ(orb->vars[boss_clear::OrbCentreY], 34);
}

// Under the player it jumps to the bridge level; what it does there is drawn at random, but a
// throw is never chosen without a sub-weapon held or while a copy flies.
TEST_F(MimicBossTest, ItChoosesAThrowOnlyWhenThePlayerHoldsASubWeaponAndNoCopyFlies) {
    struct Case {
        uint8_t held;
        double copies;
        // The possible values of the next state: 3 and 5 without a throw, while 4, the throw,
        // takes the place of 3 when one is allowed.
        std::set<int> next;
    };
    for (const Case& c : {Case{HeldSubWeaponNone, 0, {3, 5}}, Case{HeldSubWeaponStraight, 1, {3, 5}},
                          Case{HeldSubWeaponStraight, 0, {4, 5}}}) {
        SCOPED_TRACE(c.held * 10 + c.copies);
        status.heldSubWeapon = c.held;
        std::set<int> seen;
        // The comparison is between whole sets, so it fails on a forbidden choice and also if a
        // permitted one does not turn up. Forty draws make a missing choice unlikely.
        for (int i = 0; i < 40; ++i) {
            ActorRecord* b = boss(30);
            b->vars[MimicState] = 9;
            b->facing = FacingLeft;
            flag(12) = c.copies; // read in the boss's own update
            stepFrame();
            EXPECT_EQ(state(b), 2);
            seen.insert(static_cast<int>(b->vars[MimicNextState]));
            b->layer = LayerDead;
            // This step removes the dead boss, so the next round starts with a single one.
            stepFrame();
        }
        EXPECT_EQ(seen, c.next);
    }
}

TEST_F(MimicBossTest, LandingForAThrowItSwingsAndPosesOnTheSwingsFirstCell) {
    status.heldSubWeapon = HeldSubWeaponArc;
    ActorRecord* b = boss(150);
    // With a speed of 8 it would reach 83, past its standing height of 80, so the landing comes on
    // the first step.
    b->y = 75; // falling onto the bridge level
    b->vars[MimicState] = 2;
    b->vars[MimicSpeedY] = 8;
    b->vars[MimicNextState] = 4;
    stepFrame();
    ASSERT_EQ(state(b), 4);
    EXPECT_EQ(b->vars[MimicAttackMode], 1);
    stepFrames(12);
    EXPECT_EQ(count(KindMimicBossThrowPose), 1);
    EXPECT_EQ(count(KindMimicBossLash), 0);
    // The clock is not a plain count of frames: 12 steps after the landing it already reads 17
    // because of the skip.
    EXPECT_EQ(b->vars[MimicClock], 17) << "it skips ahead to the swing's second cell";
    stepFrames(30);
    EXPECT_EQ(state(b), 7) << "after a throw it drops to the water";
    while (state(b) == 7)
        stepFrame();
    EXPECT_EQ(b->y, 194);
    EXPECT_EQ(state(b), 9);
}

TEST_F(MimicBossTest, ItCrouchesWithThePlayerOnTheFifthFrameOfItsSwing) {
    player()->srcY = 48;
    ActorRecord* b = bossOnBridge(100, 4);
    stepFrames(5);
    EXPECT_EQ(b->srcY, 240);
    stepFrame();
    // The stage picture's boss rows start at 240, so the crouch is 240 + 48. Five steps still show
    // the standing row, and the sixth takes over the player's.
    EXPECT_EQ(b->srcY, 288);
    EXPECT_EQ(b->hitY, 22) << "the first crouching frame only";
    stepFrame();
    EXPECT_EQ(b->hitY, 6);
    EXPECT_EQ(flag(11), 48);
    stepFrames(6);
    // This is the thirteenth step of the swing. The attack mode was left alone, so a lash comes
    // out, not a throw pose.
    EXPECT_EQ(count(KindMimicBossLash), 1);
}

TEST_F(MimicBossTest, ItNeverLeavesTheScreen) {
    for (int facing : {FacingLeft, FacingRight}) {
        // Each start is close to the edge the boss faces, so a step or jump onward would carry it
        // out. The limits apply to the hit box, not the wider sprite.
        ActorRecord* b = boss(facing == FacingLeft ? 4 : 290);
        b->vars[MimicState] = 9;
        b->facing = static_cast<int16_t>(facing);
        player()->x = 150;
        for (int i = 0; i < 40; ++i) {
            stepFrame();
            EXPECT_GE(b->x + b->hitX, 0);
            EXPECT_LE(b->x + b->hitX + b->hitW, 320);
        }
        b->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(MimicBossTest, ItTellsTheReflectionAndItsAttacksWhereItIsAndWhatItShows) {
    ActorRecord* b = bossOnBridge(100, 4);
    b->facing = FacingLeft;
    stepFrames(13);
    // Entries 2 and 3 hold the middle of the 32 by 48 body, while 8 and 9 hold its top left
    // corner.
    EXPECT_EQ(flag(2), b->x + 16);
    EXPECT_EQ(flag(3), b->y + 24);
    EXPECT_EQ(flag(4), 32);
    // The row is published relative to the boss's first row, so it reads 0 while the record's own
    // source row is 240.
    EXPECT_EQ(flag(5), 0);
    EXPECT_EQ(flag(6), FacingLeft);
    EXPECT_EQ(flag(8), b->x);
    EXPECT_EQ(flag(9), b->y);
    EXPECT_EQ(flag(10), 32);
    EXPECT_EQ(b->srcX, 32);
    EXPECT_EQ(b->srcY, 240) << "drawn from the stage picture's rows 240 and below";
}

// A copy standing before the boss in the table adds before the boss's clear and is not seen.
TEST_F(MimicBossTest, ACopyEarlierInTheTableThanTheBossIsNotCounted) {
    status.heldSubWeapon = HeldSubWeaponStraight;
    // Spawned before the boss so that it takes an earlier place in the table and updates first.
    ActorRecord* early = spawn(KindMimicBossSubWeapon, 100, 60, 20, 4);
    ASSERT_EQ(early->kind, KindSubWeaponStraight);
    early->vars[CopySpeedX] = 0; // hovering
    ActorRecord* b = boss(100);
    stepFrame();
    EXPECT_EQ(flag(12), 0) << "cleared by the boss after the early copy counted";
    ActorRecord* late = spawn(KindMimicBossSubWeapon, 100, 60, 20, 4);
    late->vars[CopySpeedX] = 0;
    // In this step the early copy counts itself, the boss clears the entry, and the late copy adds
    // 1, leaving 1 although two copies fly.
    stepFrame();
    EXPECT_EQ(flag(12), 1) << "only the copy after the boss";
    (void)b;
}

} // namespace
