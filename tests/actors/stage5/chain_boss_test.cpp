// The chain boss in the clock tower: its entrance, gauge, attack choice, the attacks' waits and
// releases, and the strike-down by the pose it was in, to the remains and the orb.
#include "actors/stage5/stage5_fixture.h"
#include "platform/pxtone.h"

namespace {

// Checks the boss by running real frames and reading back its record, the shared flag entries, the
// status block and the sound log. One test plays the entrance through; the others start from
// hoveringBoss, which skips it, and then overwrite state, source cell and size to put the boss in
// the pose they need. Poses are identified by source cell as well as by state, so a test that
// changes one without the other would be checking a mixture the boss does not show in play.
class Stage5Boss : public Stage5Test {
  protected:
    void SetUp() override {
        Stage5Test::SetUp();
        room(kClockTowerRoom, 20, 40);
    }
    // A boss hovering at (x, y), its gauge in place.
    ActorRecord* hoveringBoss(int x, int y) {
        ActorRecord* b = spawn(KindChainBoss, x, y, 56, 64);
        // State 2 is where the entrance ends and 8 is the gauge's resting height, so the two must
        // be set together: a hovering boss whose gauge is not in yet still takes no damage.
        b->vars[BossState] = 2;
        b->vars[BossSpeedY] = 0;
        status.bossGaugeY = 8;
        return b;
    }
};

TEST_F(Stage5Boss, DropsInSlamsAndHoversOnlyHittableOnceItsGaugeIsIn) {
    placePlayer(40, 160);
    ActorRecord* b = spawn(KindChainBoss, 164, -64, 56, 64);
    EXPECT_EQ(status.bossMaxHp, 108);
    int slamAt = -1, t = 0;
    // The cap of 200 frames turns a boss that never reaches its hover into a failed assertion
    // instead of an endless loop.
    for (; t < 200 && b->vars[BossState] < 2; ++t) {
        stepFrame();
        if (slamAt < 0 && flag(kFlagBossCellY) == kPoseSlamRow) slamAt = t;
    }
    ASSERT_EQ(b->vars[BossState], 2);
    ASSERT_GE(slamAt, 0);
    EXPECT_TRUE(songStarted("bgm\\boss.ptcop"));
    EXPECT_EQ(soundCount("chain"), 1);
    EXPECT_EQ(b->x, 164);
    EXPECT_EQ(b->srcY, kPoseHoverRow);
    EXPECT_EQ(b->layer, LayerAboveTile2);
    // Not hurt before the gauge is in.
    weapon(0, 0, 320, 240, 5);
    // After 30 frames the boss is still at 108 and outside LayerEnemy. Another 20 bring the gauge
    // to 8 and the layer to LayerEnemy, and only then does the weapon spawned above cost it hit
    // points.
    stepFrames(30);
    EXPECT_EQ(b->hitPoints, 108);
    EXPECT_EQ(b->layer, LayerAboveTile2);
    stepFrames(20);
    EXPECT_EQ(status.bossGaugeY, 8);
    EXPECT_EQ(b->layer, LayerEnemy);
    stepFrames(25);
    EXPECT_LT(b->hitPoints, 108);
    EXPECT_EQ(status.bossHp, b->hitPoints);
}

TEST_F(Stage5Boss, AttacksOnlyWithItsCentreBetween96And224) {
    struct Case {
        int x;
        bool attacks;
    };
    // The boss is 56 wide, so its centre is x + 28. The cases straddle both limits: 68 gives 96
    // and 196 gives 224, which do not attack, while 69 gives 97 and 195 gives 223, which do. Both
    // limits are therefore exclusive.
    for (const Case& c :
         {Case{20, false}, Case{68, false}, Case{69, true}, Case{195, true}, Case{196, false}}) {
        SCOPED_TRACE(c.x);
        clearActorTable();
        spawn(KindPlayer, 40, 160, 32, 48);
        ActorRecord* b = hoveringBoss(c.x, 48);
        // The clock is well past the delay, so position alone decides whether the boss leaves
        // state 2.
        b->vars[BossClock] = 600;
        b->vars[BossDelay] = 300;
        b->vars[BossTurnX] = c.x; // no acceleration this frame
        b->vars[BossSpeedX] = 0;
        stepFrame();
        EXPECT_EQ(b->vars[BossState] != 2, c.attacks);
    }
}

TEST_F(Stage5Boss, BladeThrowWaitsForTheBladeToComeBack) {
    placePlayer(40, 160);
    ActorRecord* b = hoveringBoss(200, 150);
    b->vars[BossState] = 4;
    b->facing = 0;
    b->srcX = 256, b->srcY = 304, b->width = 80, b->height = 65;
    stepFrames(31);
    ASSERT_EQ(count(KindChainBossBlade), 1);
    // The throw moves the boss to the cell directly below: 304 plus the height of 65 is 369.
    EXPECT_EQ(b->srcY, 369);
    {
        // With the blade's own update switched off, the shared entry keeps what the test writes,
        // so the boss's wait can be held open and ended at will.
        InertKind blade(KindChainBossBlade);
        flag(kFlagBladeY) = 200;
        stepFrames(300);
        EXPECT_EQ(b->vars[BossState], 4);
        EXPECT_EQ(b->srcY, 369);
        flag(kFlagBladeY) = kBladeCaught;
        stepFrame();
    }
    EXPECT_EQ(b->vars[BossState], 5);
    EXPECT_EQ(b->vars[BossSpeedX], 1.4);
}

TEST_F(Stage5Boss, ReleasePoseSendsThreeHoppersThenHoversAgain) {
    placePlayer(40, 160);
    ActorRecord* b = hoveringBoss(100, 50);
    b->vars[BossState] = 8;
    b->facing = 1;
    b->srcX = 336, b->srcY = 320, b->width = 50, b->height = 95;
    std::vector<int> at;
    // Frames count from 0, so the first hopper comes on the eleventh step and the others 70 frames
    // apart. The loop runs on past the third to see the boss return to its hover with a new delay
    // drawn between 300 and 540.
    for (int t = 0; t < 221; ++t) {
        const int before = count(KindChainBossHopper);
        stepFrame();
        if (count(KindChainBossHopper) > before) at.push_back(t);
    }
    EXPECT_EQ(at, (std::vector<int>{10, 80, 150}));
    EXPECT_EQ(b->vars[BossState], 2);
    EXPECT_EQ(b->srcY, kPoseHoverRow);
    EXPECT_GE(b->vars[BossDelay], 300);
    EXPECT_LE(b->vars[BossDelay], 540);
}

TEST_F(Stage5Boss, StrikeDownPlacesThePoseAndDropsTheWeaponTheOldPoseHeld) {
    struct Case {
        const char* pose;
        int srcX, srcY, w, h;
        int playerX;
        int dx, dy;
        bool copy;
        int copyDx, copyDy, copyAngle;
    };
    // Offsets are from the boss's place at (100, 50). In the first wind-up row the boss lands at
    // (128, 66), and the dropped weapon appears at (151, 77) turned to 135. A player at 250 makes
    // the boss face right, which changes the offsets of the same pose. Poses without a copy leave
    // their last three values unused.
    const Case cases[] = {
        {"hovering", 8, 288, 56, 64, 0, 4, 0, false, 0, 0, 0},
        {"hovering", 8, 288, 56, 64, 250, 3, 0, false, 0, 0, 0},
        {"wind-up", 256, 0, 104, 80, 0, 28, 16, true, 51, 27, 135},
        {"wind-up", 256, 0, 104, 80, 250, 35, 16, true, 54, 27, 225},
        {"throw ready", 256, 304, 80, 65, 250, 9, 0, true, 36, 28, 0},
        {"release", 336, 320, 50, 95, 0, 9, 26, true, 44, 49, 45},
        {"swing", 384, 128, 80, 64, 250, 23, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pose << " player " << c.playerX);
        clearActorTable();
        spawn(KindPlayer, c.playerX, 160, 32, 48);
        platformClearEvents();
        ActorRecord* b = hoveringBoss(100, 50);
        b->srcX = static_cast<int16_t>(c.srcX), b->srcY = static_cast<int16_t>(c.srcY);
        b->width = static_cast<int16_t>(c.w), b->height = static_cast<int16_t>(c.h);
        b->vars[BossState] = 5; // any state below 10
        b->hitPoints = 0;
        status.score = 0;
        // The dropped weapon must not run its own update, or it could move before its starting
        // place and angle are read.
        InertKind weapons(KindChainBossWeapon);
        stepFrame();
        EXPECT_EQ(b->vars[BossState], 10);
        EXPECT_EQ(status.score, 4000);
        EXPECT_EQ(b->srcX, 368);
        EXPECT_EQ(b->srcY, 192);
        EXPECT_EQ(b->layer, LayerEffect);
        const int facing = c.playerX > 100 ? 1 : 0;
        EXPECT_EQ(b->facing, facing);
        // The knock-back of 4 away from the player has moved it already in the next frame only.
        EXPECT_EQ(b->x, 100 + c.dx);
        EXPECT_EQ(b->y, 50 + c.dy);
        // The knock-back points away from the player: facing right gives -4, facing left gives 4.
        EXPECT_EQ(b->vars[BossSpeedX], facing ? -4 : 4);
        ASSERT_EQ(count(KindChainBossWeapon), c.copy ? 1 : 0);
        if (c.copy) {
            ActorRecord* w = first(KindChainBossWeapon);
            EXPECT_EQ(w->x, 100 + c.copyDx);
            EXPECT_EQ(w->y, 50 + c.copyDy);
            EXPECT_EQ(w->vars[WeaponDebris], 1);
            EXPECT_EQ(w->vars[WeaponDebrisAngle], c.copyAngle);
        }
        EXPECT_EQ(soundCount("destroy"), 1);
        EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    }
}

TEST_F(Stage5Boss, StruckDownItBreaksIntoRemainsAndTheHeadLeavesTheOrb) {
    placePlayer(40, 160);
    ActorRecord* b = hoveringBoss(130, 60);
    b->hitPoints = 0;
    int remainsAt = -1, goneAt = -1, orbAt = -1;
    // Ends at the first orb; the cap only stops a run in which none appears. Each moment is
    // recorded once, on the first frame it is seen.
    for (int t = 0; t < 900 && orbAt < 0; ++t) {
        stepFrame();
        if (remainsAt < 0 && count(KindChainBossRemains) > 0) remainsAt = t;
        if (goneAt < 0 && !alive(b)) goneAt = t;
        if (count(KindBossClearOrb) > 0) orbAt = t;
        if (t == 200) {
            EXPECT_EQ(status.bossGaugeY, -32);
        }
    }
    EXPECT_EQ(remainsAt, 190);
    EXPECT_EQ(goneAt, 454);
    ASSERT_GE(orbAt, 454);
    ActorRecord* orb = first(KindBossClearOrb);
    EXPECT_EQ(orb->vars[BossState], 152);
    EXPECT_EQ(orb->vars[BossClock], 64);
    EXPECT_EQ(count(KindChainBossRemains), 0);
}

} // namespace
