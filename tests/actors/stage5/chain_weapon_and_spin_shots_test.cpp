// The chain boss's weapon in both rooms and the spin shots' patterns.
#include <algorithm>
#include <cmath>

#include "actors/stage5/stage5_fixture.h"

namespace {

// Runs the weapon and the spin shots without spawning a boss: the tests write the shared flag
// entries by hand, then step frames and read where the actor went. The weapon takes its place,
// visibility and swing from those entries and writes its own height back. A shot starts in the
// pattern given as its first parameter and moves on by position, by clock or by a change in the
// entries. Tests that wait for such a change cap the loop, so a missed one fails instead of
// hanging.
class Stage5Weapon : public Stage5Test {};

TEST_F(Stage5Weapon, InTheShaftItFollowsTheFirstFormByItsState) {
    room(kRopeShaftRoom, 20, 15);
    struct Case {
        int state;
        int layer, x, y, width;
    };
    // With the form at (100, 100) the weapon hangs 15 above it, at y 85, and either 4 to the right
    // (104) or 28 to the left (72), depending on the state. State 3 hides it, so the zeros in that
    // row are never compared.
    const Case cases[] = {{0, LayerAboveTile2, 104, 85, 88}, {1, LayerAboveTile2, 72, 85, 88},
                          {3, LayerTrigger, 0, 0, 0},        {5, LayerAboveTile2, 72, 85, 48},
                          {6, LayerAboveTile2, 72, 85, 48},  {7, LayerAboveTile2, 104, 85, 88}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ActorRecord* w = spawn(KindChainBossWeapon, 0, 256, 88, 72);
        flag(0) = c.state, flag(2) = 100, flag(3) = 100;
        stepFrame();
        EXPECT_EQ(w->layer, c.layer);
        if (c.layer != LayerTrigger) {
            EXPECT_EQ(w->x, c.x);
            EXPECT_EQ(w->y, c.y);
            EXPECT_EQ(w->width, c.width);
        }
        w->layer = LayerDead;
    }
}

TEST_F(Stage5Weapon, InTheTowerItHangsByTheBossesFacingAndFallsWhenTheBossIsDown) {
    room(kClockTowerRoom, 20, 15);
    ActorRecord* w = spawn(KindChainBossWeapon, 0, -100, 88, 72);
    flag(kFlagBossCellY) = kPoseHoverRow, flag(kFlagBossX) = 100, flag(kFlagBossY) = 60,
    flag(kFlagBossFacing) = 1;
    stepFrame();
    EXPECT_EQ(w->layer, LayerEffect);
    // The offset follows the facing: 100 - 4 is 96 when facing right, and 100 - 28 is 72 when
    // facing left. The height is 60 - 15 either way.
    EXPECT_EQ(w->x, 96);
    EXPECT_EQ(w->y, 45);
    EXPECT_EQ(w->facing, 1);
    EXPECT_EQ(flag(kFlagWeaponY), 45);
    flag(kFlagBossFacing) = 0;
    stepFrame();
    EXPECT_EQ(w->x, 72);
    flag(kFlagBossCellY) = 80; // a pose that draws the chain itself
    stepFrame();
    EXPECT_EQ(w->layer, LayerTrigger);
    flag(kFlagBossCellY) = kPoseHoverRow;
    // The weapon has to be visible again before the boss is struck down, because a hidden one is
    // removed at once instead of falling.
    stepFrame();
    flag(kFlagBossCellY) = kPoseStruckRow;
    stepFrame();
    EXPECT_EQ(w->srcX, 136);
    int frames = 1;
    while (alive(w) && frames < 200)
        stepFrame(), ++frames;
    EXPECT_FALSE(alive(w));
    EXPECT_GT(w->y, 300);
    // A hidden weapon just goes.
    ActorRecord* hidden = spawn(KindChainBossWeapon, 0, -100, 88, 72);
    hidden->layer = LayerTrigger;
    stepFrame();
    EXPECT_FALSE(alive(hidden));
}

TEST_F(Stage5Weapon, SwungBladeHurtsThroughItsEdgeOnly) {
    room(kClockTowerRoom, 20, 15);
    ActorRecord* w = spawn(KindChainBossWeapon, 0, -100, 88, 72);
    flag(kFlagBossCellY) = kPoseHoverRow, flag(kFlagBossX) = 100, flag(kFlagBossY) = 40,
    flag(kFlagBossFacing) = 0;
    // One hanging frame comes first, so that the change of pose on the next frame is what starts
    // the swing.
    stepFrame();
    flag(kFlagBossCellY) = 128, flag(kFlagBossCellX) = kPoseSwingColumn;
    placePlayer(250, 0);
    stepFrame();
    EXPECT_EQ(w->drawMode, DrawModeRotated);
    EXPECT_EQ(w->width, 104);
    EXPECT_EQ(w->x, 124);
    EXPECT_EQ(player()->hitPoints, 16); // far from the edge
    // Across the edge of this frame: the next frame's edge has turned by only two degrees.
    const double ex = (w->vars[WeaponEdgeAX] + w->vars[WeaponEdgeBX]) / 2,
                 ey = (w->vars[WeaponEdgeAY] + w->vars[WeaponEdgeBY]) / 2;
    placePlayer(static_cast<int>(ex) - 16, static_cast<int>(ey) - 24);
    stepFrame();
    EXPECT_EQ(player()->hitPoints, 12);
    EXPECT_EQ(invulnFrames(*player()), 120);
    // Wind-up, fall to y 172 and rise.
    int lowest = 0;
    for (int t = 0; t < 200 && w->vars[WeaponRising] == 0; ++t) {
        stepFrame();
        // Screen y grows downward, so the largest value is the lowest point reached.
        lowest = std::max<int>(lowest, w->y);
    }
    EXPECT_EQ(w->vars[WeaponRising], 1);
    EXPECT_GE(lowest, 172);
    EXPECT_LT(lowest, 200); // it brakes from y 172 on, overshooting a little
}

class Stage5Shots : public Stage5Test {};

TEST_F(Stage5Shots, ThrownShotEncirclesThePlayerAndStrikesWhenLevel) {
    room(kRopeShaftRoom, 20, 15);
    placePlayer(144, 100);
    ActorRecord* s = spawn(KindChainBossSpinShot, 300, 50, 20, 20, 0, 1);
    EXPECT_EQ(s->layer, LayerAboveTile4);
    stepFrames(4);
    EXPECT_EQ(s->vars[ShotPattern], 1); // off the screen: now it encircles, harmful
    EXPECT_EQ(s->layer, LayerEnemy);
    EXPECT_EQ(s->tintR, 255);
    int frames = 0;
    while (s->vars[ShotPattern] == 1 && frames < 400) {
        // Read before the step, since the step may change it. Once it is down to 38 or less, the
        // shot must sit exactly 36 from the player's centre at (160, 124), except on the frame
        // that ends the pattern.
        const double radius = s->vars[ShotRadius];
        stepFrame(), ++frames;
        if (radius <= 38 && s->vars[ShotPattern] == 1) {
            const double r = std::hypot(s->vars[ShotPointX] - 160, s->vars[ShotPointY] - 124);
            EXPECT_NEAR(r, 36, 1e-6);
        }
    }
    EXPECT_EQ(s->vars[ShotPattern], 2);
    EXPECT_GT(frames, 90 + 88);
    // Held beside the player for 30 frames, then through it.
    stepFrames(29);
    EXPECT_EQ(s->y, 124);
    // The shot may stop on either side of the player, so distances are compared without their
    // sign.
    EXPECT_EQ(std::abs(s->x - 160), 38);
    const int x = s->x;
    stepFrame();
    EXPECT_EQ(std::abs(s->x - x), 8);
}

TEST_F(Stage5Shots, VolleyShotOrbitsUntilTheThrowThenSweepsItsRow) {
    struct Case {
        int angle, row, direction;
    };
    // Angles below 180 sweep left and those above sweep right. The rows lie 32 apart from 24 to
    // 248, and going down them the direction alternates.
    const Case cases[] = {{144, 216, -1}, {216, 248, 1}, {108, 152, -1}, {252, 184, 1},
                          {72, 88, -1},   {288, 120, 1}, {36, 24, -1},   {324, 56, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        clearActorTable();
        spawn(KindPlayer, 0, 0, 32, 48);
        room(kRopeShaftRoom, 20, 15);
        // A form at (132, 64) has its centre 28 and 24 further on, at (160, 88), which is the
        // point the shot orbits.
        flag(0) = 4, flag(2) = 132, flag(3) = 64;
        ActorRecord* s = spawn(KindChainBossSpinShot, 160, 88, 20, 20, 3, 0, 0, 0, 0, c.angle);
        // A long wait in state 4 shows that the orbit does not end by itself; only the change to
        // state 6 below releases the shot.
        stepFrames(300);
        EXPECT_EQ(s->vars[ShotPattern], 3);
        EXPECT_EQ(s->vars[ShotB], 66);
        EXPECT_NEAR(std::hypot(s->vars[ShotPointX] - 160, s->vars[ShotPointY] - 88), 66, 1e-6);
        flag(0) = 6;
        int frames = 0;
        while (s->vars[ShotPattern] == 3 && frames < 100)
            stepFrame(), ++frames;
        EXPECT_EQ(s->vars[ShotPattern], 4);
        EXPECT_EQ(s->layer, LayerEnemy);
        stepFrame();
        EXPECT_EQ(s->y, c.row);
        const int x = s->x;
        stepFrames(2);
        EXPECT_EQ((s->x - x) * c.direction > 0, true);
    }
}

TEST_F(Stage5Shots, GatheringShotGrowsInForSeventyFiveFramesThenFliesAtThePlayer) {
    room(kClockTowerRoom, 20, 15);
    placePlayer(40, 150);
    ActorRecord* s = spawn(KindChainBossSpinShot, 200, 100, 20, 20, 5, 0, 1, 2);
    EXPECT_EQ(s->tintR, 104);
    EXPECT_EQ(s->vars[VarScale], 0);
    stepFrames(74);
    EXPECT_EQ(s->vars[ShotPattern], 5);
    EXPECT_NE(s->layer, LayerEnemy);
    stepFrame();
    EXPECT_EQ(s->vars[ShotPattern], 6);
    EXPECT_EQ(s->tintR, 255);
    EXPECT_EQ(s->layer, LayerEnemy);
    // The aim point is 16 right of and 16 below the player's corner, (56, 166), which gives the
    // vector (-144, 66). In this pattern the point slots hold a direction of length 1, not a
    // position as they do while orbiting.
    const double dx = 56 - 200, dy = 166 - 100, len = std::hypot(dx, dy);
    EXPECT_NEAR(s->vars[ShotPointX], dx / len, 1e-12);
    EXPECT_NEAR(s->vars[ShotPointY], dy / len, 1e-12);
    // A shot right on its aim point keeps still.
    ActorRecord* still = spawn(KindChainBossSpinShot, 56, 166, 20, 20, 5, 0, 1, 2);
    stepFrames(80);
    EXPECT_EQ(still->vars[ShotPattern], 6);
    EXPECT_EQ(still->x, 56);
    EXPECT_EQ(still->y, 166);
}

TEST_F(Stage5Shots, StruckShotScoresTenAndTheBossesFallTakesEveryShotWithoutScore) {
    room(kClockTowerRoom, 20, 15);
    ActorRecord* a = spawn(KindChainBossSpinShot, 100, 100, 20, 20, 7);
    ActorRecord* b = spawn(KindChainBossSpinShot, 200, 100, 20, 20, 7);
    stepFrame();
    a->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(a));
    EXPECT_EQ(status.score, 10);
    // The second shot still has its hit points, so it is the struck pose alone that removes it: it
    // bursts like the first but leaves the score at 10.
    flag(kFlagBossCellY) = kPoseStruckRow;
    stepFrame();
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(status.score, 10);
    EXPECT_EQ(count(KindDestroyBurst), 2);
}

TEST_F(Stage5Shots, WheelShotCirclesItsPlaceAndTurnsHarmfulAfterThirtyFrames) {
    ActorRecord* s = spawn(KindChainBossSpinShot, 100, 100, 20, 20, 7, 0, 0, 0, 0, 90);
    // The shot is still harmless after step 31 and turns harmful on step 32.
    stepFrames(31);
    EXPECT_EQ(s->layer, LayerScenery);
    stepFrame();
    EXPECT_EQ(s->layer, LayerEnemy);
    stepFrames(40);
    // By step 72 the shot is 48 from (100, 100), the place it was spawned at, which stays the
    // centre of its circle.
    EXPECT_NEAR(std::hypot(s->vars[ShotPointX] - 100, s->vars[ShotPointY] - 100), 48, 1e-6);
}

} // namespace
