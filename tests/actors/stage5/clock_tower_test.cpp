// The clock tower: the director's scroll and the boss placed once, the hand, the anchor with its
// chain and climb line, and the break at the boss's slam.
#include "actors/stage5/stage5_fixture.h"

namespace {

class Stage5Tower : public Stage5Test {
  protected:
    void tower(int cameraY) {
        room(kClockTowerRoom, 20, 40);
        stageRecord.cameraY = static_cast<int16_t>(cameraY);
        stageRecord.animatedTiles[0] = {40, 2, 8};
    }
};

TEST_F(Stage5Tower, DirectorHangsTheHandAndAnchorAndScrollsUpPastFeetAt208) {
    tower(384);
    status.lives = 3;
    placePlayer(80, 160, -1);
    ActorRecord* d = spawn(KindClockTowerDirector, 0, 0, 16, 16);
    EXPECT_EQ(stageRecord.animatedTiles[0].base, 0);
    stepFrame();
    ASSERT_EQ(count(KindClockHand), 1);
    EXPECT_NEAR(first(KindClockHand)->vars[VarAngle], 90 * kPi / 180, 1e-12);
    EXPECT_EQ(first(KindClockChainAnchor)->y, 90 - 384);
    EXPECT_EQ(stageRecord.cameraY, 384); // feet at world 592: no scroll
    status.lives = 1;
    placePlayer(80, 208 - 384 - 48 + 10, -1); // feet at world 218
    stepFrame();
    EXPECT_EQ(stageRecord.cameraY, 384);
    placePlayer(80, 208 - 384 - 48, -1); // feet at world 208
    stepFrame();
    EXPECT_EQ(stageRecord.cameraY, 378);
    EXPECT_EQ(play.scrollLock, ScrollLockY);
    while (stageRecord.cameraY > 0)
        stepFrame();
    EXPECT_NEAR(first(KindClockHand)->vars[VarAngle], 90 * kPi / 180, 1e-12); // the lives it came with
    EXPECT_EQ(count(KindChainBoss), 1);
    EXPECT_EQ(count(KindChainBossWeapon), 1);
    (void)d;
}

TEST_F(Stage5Tower, BossIsPlacedOnceEvenWhenTheBladeWritesZeroIntoTheSharedEntry) {
    tower(0);
    InertKind boss(KindChainBoss);
    spawn(KindClockTowerDirector, 0, 0, 16, 16);
    stepFrame();
    ASSERT_EQ(count(KindChainBoss), 1);
    EXPECT_EQ(first(KindChainBoss)->y, -64);
    EXPECT_EQ(flag(kFlagBossPlaced), 1);
    flag(kFlagBladeX) = 0; // a blade at the left wall
    stepFrames(3);
    EXPECT_EQ(count(KindChainBoss), 1);
}

TEST_F(Stage5Tower, AnchorHangsTheChainAndBreaksAtTheSlam) {
    tower(384);
    ActorRecord* a = spawn(KindClockChainAnchor, 153, 90 - 384, 72, 27);
    const int lines = stageRecord.segmentCount[SegmentSetClimb];
    stepFrame();
    ASSERT_EQ(stageRecord.segmentCount[SegmentSetClimb], lines + 1);
    const CollisionSegment& line = stageRecord.segments[SegmentSetClimb][lines];
    EXPECT_EQ(line.x1, 199);
    EXPECT_EQ(line.y1, 106);
    EXPECT_EQ(line.y2, 90 + 27 + 408);
    EXPECT_EQ(count(KindFallingChain), 1);
    ActorRecord* chain = first(KindFallingChain);
    scrollStep(0, -384);
    EXPECT_EQ(chain->y, 117); // held at its world place as the camera moves
    flag(kFlagBossCellY) = kPoseSlamRow;
    stepFrame();
    EXPECT_EQ(a->srcX, 200);
    EXPECT_EQ(a->height, 15);
    EXPECT_EQ(a->y, 90 + 12);
    EXPECT_EQ(count(KindBlockDebris), 3);
    EXPECT_EQ(line.x1, 480);
    EXPECT_EQ(line.x2, 480);
    const int before = count(KindBlockDebris);
    stepFrames(3);
    EXPECT_EQ(count(KindBlockDebris), before); // it breaks once
    int frames = 0;
    while (alive(chain) && frames < 200)
        stepFrame(), ++frames;
    EXPECT_FALSE(alive(chain));
    flag(kFlagBossCellY) = kPoseStruckRow;
    stepFrame();
    EXPECT_EQ(a->layer, LayerAboveTile2);
}

} // namespace
