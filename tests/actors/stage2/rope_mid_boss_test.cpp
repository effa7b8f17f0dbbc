// The rope mid-boss: its creation, the moves to random heights, the gun's volley, the defeat.
#include "actors/shared/effects.h"
#include "actors/stage2/rope_mid_boss.h"
#include "actors/stage2/water_fixture.h"

namespace {

using namespace rope_mid_boss;

// The room is 20 tiles wide and 40 high. The fight is started through the trigger, as in play, and
// the boss is then followed frame by frame through its state slot: 1 while it moves, 0 while it
// holds.
class RopeMidBoss : public WaterTest {
  protected:
    void SetUp() override {
        WaterTest::SetUp();
        freshRoom(20, 40, 6);
        // The rope's climb line hangs from above the screen to its top edge.
        room.climbLines.push_back({160, -200, 0});
        // The climb line has so far been added to `room` alone. This second install carries it
        // into the stage record, where the defeat test reads it back as the first climb segment.
        reinstall();
        player()->x = 20; // out of the gun's and the shots' way
    }
    // One frame is enough for the trigger to act. `at(0)` throws when no boss was made, so a
    // failed start ends the test there.
    ActorRecord* startFight() {
        spawn(KindRopeMidBossTrigger, 100, 100, 16, 16);
        step();
        return live(KindRopeMidBoss).at(0);
    }
    // Counts the shots whose clock reads 1, which marks a volley in the frame it leaves. It has to
    // be asked after each single step, since a longer step could pass over that frame.
    static int shotsMade() {
        int made = 0;
        for (ActorRecord* s : live(KindAimedShot))
            made += s->vars[effects::AimClock] == 1 ? 1 : 0;
        return made;
    }
};

TEST_F(RopeMidBoss, TriggerMakesTheBossOnceWithItsPartsGunAndLaterItsRope) {
    ActorRecord* trigger = spawn(KindRopeMidBossTrigger, 100, 100, 16, 16);
    step();
    ASSERT_EQ(count(KindRopeMidBoss), 1);
    ActorRecord* boss = live(KindRopeMidBoss)[0];
    EXPECT_EQ(boss->x, 146);
    EXPECT_EQ(boss->y, -120);
    EXPECT_EQ(boss->hitPoints, 32);
    EXPECT_EQ(boss->hitX, -5);
    EXPECT_EQ(boss->hitW, 38);
    EXPECT_EQ(play.scrollLock, ScrollLockY);
    auto parts = live(KindRopeMidBossPart);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->facing, FacingLeft);
    EXPECT_EQ(parts[1]->facing, FacingRight);
    EXPECT_EQ(count(KindRopeMidBossGun), 1);
    EXPECT_EQ(count(KindRopeMidBossTrigger), 2) << "a second trigger that never acts";
    EXPECT_EQ(count(KindRopeMidBossRope), 0);
    // The rope hangs from y 0 and its height equals the boss's y, so it can come only after the
    // boss, which starts at -120, has descended to the screen. The same wait shows that the second
    // trigger makes no second boss.
    step(130);
    EXPECT_EQ(count(KindRopeMidBoss), 1);
    EXPECT_EQ(count(KindRopeMidBossRope), 1);
    ActorRecord* rope = live(KindRopeMidBossRope)[0];
    EXPECT_EQ(rope->x, boss->x + 12);
    EXPECT_EQ(rope->y, 0);
    EXPECT_EQ(rope->height, boss->y) << "reaching down to the boss";
    (void)trigger;
}

TEST_F(RopeMidBoss, FirstStopAt24OvershootsBy1AndFiresAFullVolley) {
    ActorRecord* boss = startFight();
    ActorRecord* gun = live(KindRopeMidBossGun)[0];
    while (boss->vars[BossStateSlot] != 0)
        step();
    EXPECT_EQ(boss->y, 24);
    step();
    EXPECT_EQ(boss->y, 25) << "the step of the arrival frame is still taken";
    step();
    EXPECT_EQ(boss->y, 25);
    std::vector<int> cells;
    int volleyFrame = -1;
    // Two frames have gone by since the stop, so counting from 2 keeps `volleyFrame` relative to
    // it.
    for (int t = 2; t < 60; ++t) {
        step();
        // The gun's pictures lie 16 px apart from source x 80, so 80 gives cell 0 and 128 gives
        // cell 3. A cell held for several frames is noted once.
        const int cell = (gun->srcX - 80) / 16;
        if (cells.empty() || cells.back() != cell) cells.push_back(cell);
        if (shotsMade() > 0) {
            EXPECT_EQ(volleyFrame, -1);
            volleyFrame = t;
            EXPECT_EQ(shotsMade(), 3);
        }
    }
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(gun->y, boss->y + 48);
    // The three shots leave on the cell-3 frame: one straight down, two to the sides.
    ASSERT_GE(volleyFrame, 0);
    // The shots are compared in the order `live` returns them, so the one going straight down must
    // come first.
    auto shots = live(KindAimedShot);
    ASSERT_EQ(shots.size(), 3u);
    std::vector<std::pair<int, int>> directions;
    for (ActorRecord* s : shots)
        directions.emplace_back(static_cast<int>(s->vars[effects::AimX]),
                                static_cast<int>(s->vars[effects::AimY]));
    EXPECT_EQ(directions, (std::vector<std::pair<int, int>>{{0, 50}, {-20, 20}, {20, 20}}));
    EXPECT_EQ(shots[0]->width, 8);
    EXPECT_EQ(shots[0]->height, 19);
    EXPECT_EQ(soundCount("beam"), 3);
}

TEST_F(RopeMidBoss, NewTargetsLieIn16To136AwayFromItAndLowStopsSkipTheVolley) {
    ActorRecord* boss = startFight();
    int holds = 0, lowStops = 0;
    double lastState = boss->vars[BossStateSlot];
    int stopY = 0;
    for (int t = 0; t < 20000 && lowStops < 3; ++t) {
        // The height before the step is kept because the new target is judged against the place
        // the boss leaves, not the one it has after moving.
        const int16_t y = boss->y;
        step();
        const double state = boss->vars[BossStateSlot];
        if (lastState == 0 && state == 1) {
            const int target = static_cast<int>(boss->vars[BossTargetY]);
            EXPECT_GE(target, 16);
            EXPECT_LE(target, 136);
            // The target must be at least 24 px away. From y 60, targets 37 to 83 fail, while 36
            // and 84 pass.
            EXPECT_FALSE(y + 24 > target && y - 24 < target) << y << " -> " << target;
        }
        if (lastState == 1 && state == 0) {
            ++holds;
            // Taken on the arrival frame, before the extra pixel of overshoot. A later volley is
            // judged by this height, so a stop at exactly 72 already counts as low.
            stopY = boss->y;
            if (stopY >= 72) ++lowStops;
        }
        // A volley only after a stop above screen y 72.
        if (shotsMade() > 0) {
            EXPECT_LT(stopY, 72);
        }
        lastState = state;
    }
    EXPECT_EQ(lowStops, 3);
    EXPECT_GT(holds, 3);
}

TEST_F(RopeMidBoss, DefeatUnlocksTheCameraPaysOnceSinksAndLengthensTheRope) {
    ActorRecord* boss = startFight();
    // The rope has to exist before the defeat, because the rest of the test compares its height
    // with the climb line.
    while (count(KindRopeMidBossRope) == 0)
        step();
    ActorRecord* rope = live(KindRopeMidBossRope)[0];
    ASSERT_EQ(rope->vars[RopeClimbLineEnd], 0);
    // Zero hit points stand in for the last hit; the boss answers it in the next frame.
    boss->hitPoints = 0;
    step();
    EXPECT_EQ(play.scrollLock, 0);
    EXPECT_EQ(status.score, 500);
    EXPECT_EQ(soundCount("destroy"), 1);
    EXPECT_EQ(flag(2), -1);
    EXPECT_EQ(flag(3), -1);
    EXPECT_NE(boss->layer, LayerEnemy) << "harmless while it sinks";
    ASSERT_EQ(count(KindRopeMidBossPart), 2);
    int frames = 0;
    while (alive(boss) && frames++ < 400) {
        step();
        // The line stops growing at 144 although the rope goes on to 152, so the two are compared
        // only below that height.
        if (rope->height < 144) {
            EXPECT_EQ(stageRecord.segments[SegmentSetClimb][0].y2, rope->height)
                << "the climb line grows with it";
        }
        // Parts and gun are removed once past their own depth, so those still live after a step
        // must lie within it.
        for (ActorRecord* part : live(KindRopeMidBossPart))
            EXPECT_LE(part->y, 134);
        for (ActorRecord* g : live(KindRopeMidBossGun))
            EXPECT_LE(g->y, 194);
    }
    EXPECT_GT(boss->y, 146);
    EXPECT_EQ(status.score, 500) << "paid once";
    EXPECT_EQ(soundCount("destroy"), 2);
    EXPECT_EQ(count(KindRopeMidBossPart), 0);
    EXPECT_GE(count(KindDestroyBurst), 8);
    // The gun hangs 48 px below the boss, so its limit of 194 matches the boss's 146. The extra
    // frames let it finish sinking and the rope reach its full height.
    step(50);
    EXPECT_EQ(count(KindRopeMidBossGun), 0) << "gone below y 194";
    EXPECT_TRUE(alive(rope)) << "the rope stays";
    EXPECT_EQ(rope->height, 152);
    EXPECT_EQ(stageRecord.segments[SegmentSetClimb][0].y2, 144) << "the last height before the rope is whole";
}

TEST_F(RopeMidBoss, FullTablePutsOffTheBossAndItsRopeNeverDropsThem) {
    spawn(KindRopeMidBossTrigger, 100, 100, 16, 16);
    // The table is filled after the trigger has its slot, so the trigger is present and only what
    // it tries to make is refused.
    std::vector<ActorRecord*> fillers = fillTable();
    step(3);
    EXPECT_EQ(count(KindRopeMidBoss), 0);
    // Room for the boss alone: it comes, and its parts are refused.
    fillers.back()->layer = LayerDead;
    step(2);
    ASSERT_EQ(count(KindRopeMidBoss), 1);
    ActorRecord* boss = live(KindRopeMidBoss)[0];
    // Long enough for the boss to come on screen, where its rope is due. With the table still full
    // the rope has to wait, and the boss goes on without it.
    step(150);
    EXPECT_GT(boss->y, 0);
    EXPECT_EQ(count(KindRopeMidBossRope), 0) << "no room yet";
    // These are the first three fillers; the last one already gave its slot to the boss.
    for (int i = 0; i < 3; ++i)
        fillers[static_cast<size_t>(i)]->layer = LayerDead;
    step(2);
    EXPECT_EQ(count(KindRopeMidBossRope), 1) << "the rope, the way on, comes once there is room";
    EXPECT_EQ(count(KindRopeMidBoss), 1);
}

} // namespace
