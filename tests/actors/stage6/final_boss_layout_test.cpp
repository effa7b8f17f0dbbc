// The final boss's jumping form laid out by its facing: where its hit target sits, on which side
// the ground fire's orb hangs and where its fireballs go, which wall the fourth jump makes for, and
// the turn at the top of a jump when the hunter is behind it.
#include <cmath>

#include "actors/stage6/final_boss_fixture.h"

using namespace final_boss;

namespace {

class FinalBossLayout : public FinalBossTest {
  protected:
    // The core with its parts, put into `phase` at the frame `clock` of it (the frame the step
    // sees), facing `facing` with the anchor at (x, y).
    ActorRecord* coreIn(int phase, int clock, int facing, double x, double y) {
        ActorRecord* c = core();
        c->vars[CorePhase] = phase;
        c->vars[CoreClock] = clock;
        c->facing = static_cast<uint8_t>(facing);
        flag(kEntryFacing) = facing;
        flag(kEntryAnchorX) = x;
        flag(kEntryAnchorY) = y;
        return c;
    }
    static void hunterCentreAt(int x) { player()->x = static_cast<int16_t>(x - 16); }
};

TEST_F(FinalBossLayout, TheHitTargetSitsOnTheSideItFacesInEveryJumpingPose) {
    // Facing left (0) it lies 26 px left of the anchor; facing right (1), 10 px right of it.
    core();
    ActorRecord* target = hitTarget();
    for (int pose : {PoseCrouch, PoseStretch, PoseLanding, PoseStanding}) {
        for (int facing : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "pose " << pose << ", facing " << facing);
            ActorRecord* c = live(KindFinalBossCore).at(0);
            c->vars[CorePhase] = PhaseGround; // a frame of the ground phase that changes nothing
            c->vars[CoreClock] = 60;
            c->facing = static_cast<uint8_t>(facing);
            flag(kEntryAnchorX) = 150, flag(kEntryAnchorY) = 120;
            flag(kEntryPose) = pose;
            stepFrame();
            EXPECT_EQ(target->layer, LayerEnemy);
            EXPECT_EQ(target->x, facing == 0 ? 150 - 26 : 150 + 10);
            EXPECT_EQ(target->y, 112);
            EXPECT_EQ(target->hitW, 16);
        }
    }
}

TEST_F(FinalBossLayout, TheGroundFireHangsInFrontOfTheMouthAndItsFireballsGoThatWay) {
    for (int facing : {0, 1}) {
        SCOPED_TRACE(facing);
        reset();
        coreIn(PhaseGround, 40, facing, 150, 120);
        flag(kEntryPose) = PoseStanding;
        stepFrame();
        ASSERT_EQ(count(KindFinalBossFireOrb), 1);
        ActorRecord* orb = live(KindFinalBossFireOrb).at(0);
        const int orbX = orb->x, orbY = orb->y;
        EXPECT_EQ(orbX, facing == 0 ? 150 - 27 : 150 + 20);
        EXPECT_EQ(orbY, 128);
        stepFrames(25); // it blinks from 20 to 40 and fires
        EXPECT_FALSE(alive(orb));
        stepFrames(20);
        std::vector<ActorRecord*> balls = live(KindTargetPointFireball);
        ASSERT_EQ(balls.size(), 3u);
        for (ActorRecord* b : balls) {
            EXPECT_GT(b->y, orbY + 10); // down toward the floor
            if (facing == 0) {
                EXPECT_LT(b->x, orbX - 8); // and off the side it faces
            } else {
                EXPECT_GT(b->x, orbX + 7 + 8);
            }
        }
    }
}

TEST_F(FinalBossLayout, TheFourthJumpMakesForTheWallItFacesFromWhereverItStands) {
    // Facing left it aims at x 48, facing right at 272, a 64th of the way each frame; either way
    // it is set to turn at the top of that jump.
    struct Case {
        int facing;
        double x;
        double speed;
    };
    for (const Case c : {Case{0, 200, (48 - 200) / 64.0}, Case{0, 30, (48 - 30) / 64.0},
                         Case{1, 100, (272 - 100) / 64.0}, Case{1, 290, (272 - 290) / 64.0}}) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " at " << c.x);
        reset();
        ActorRecord* k = coreIn(PhaseGround, 100, c.facing, c.x, 128);
        k->vars[CoreJump] = 3;
        flag(kEntryPose) = PoseStanding;
        stepFrame();
        EXPECT_EQ(phaseOf(k), PhaseAir);
        EXPECT_EQ(k->vars[CoreJump], 4);
        EXPECT_DOUBLE_EQ(k->vars[CoreSpeedX], c.speed);
        EXPECT_EQ(k->vars[CoreTurn], TurnAtTop);
    }
}

TEST_F(FinalBossLayout, AtTheTopOfAJumpItTurnsRoundWhenTheHunterIsBehindIt) {
    // The anchor at x 160; "behind" reaches 24 px past the anchor toward the way it faces.
    struct Case {
        const char* name;
        int facing, hunterCentre, jump, turn;
        bool turns;
    };
    const Case cases[] = {
        {"facing right, hunter at 184", 1, 184, 2, TurnChoose, true},
        {"facing right, hunter at 185", 1, 185, 2, TurnChoose, false},
        {"facing left, hunter at 137", 0, 137, 3, TurnChoose, true},
        {"facing left, hunter at 136", 0, 136, 3, TurnChoose, false},
        {"the fourth jump turns whatever", 1, 300, 4, TurnAtTop, true},
        {"never at the top of the fifth", 1, 20, 5, TurnChoose, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        ActorRecord* k = coreIn(PhaseAir, 30, c.facing, 160, 60);
        k->vars[CoreJump] = c.jump;
        k->vars[CoreTurn] = c.turn;
        k->vars[CoreSpeedX] = 0;
        k->vars[CoreSpeedY] = -0.1; // the last rising frame of the jump
        flag(kEntryPose) = PoseStretch;
        hunterCentreAt(c.hunterCentre);
        stepFrame();
        EXPECT_EQ(pose(), c.turns ? PoseUnfolding : PoseStretch);
        if (c.jump == 5) {
            stepFrame();
            EXPECT_EQ(phaseOf(k), PhaseBeams);
        } else {
            for (int t = 0; t < 20 && pose() != double{PoseCrouch} && phaseOf(k) == PhaseAir; ++t)
                stepFrame();
            if (c.turns) {
                EXPECT_EQ(pose(), PoseCrouch);
            }
        }
        EXPECT_EQ(k->facing, c.turns ? 1 - c.facing : c.facing);
        EXPECT_EQ(flag(kEntryFacing), k->facing);
    }
}

} // namespace
