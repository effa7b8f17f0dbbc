// The chain boss's blade, hoppers and remains.
#include "actors/stage5/stage5_fixture.h"

namespace {

// The boss itself is not spawned in these tests: each writes the flags that its parts read, such
// as its x and its pose row, then steps frames and reads the answer from the part's vars, layer
// and survival. The poses set here stay in force until a test writes others.
class Stage5BossParts : public Stage5Test {
  protected:
    void SetUp() override {
        Stage5Test::SetUp();
        room(kClockTowerRoom, 20, 15);
    }
};

TEST_F(Stage5BossParts, BladeReboundsOnceFromTheFarWallAndIsCaughtByTheBoss) {
    struct Case {
        int facing, startX, reboundAt;
    };
    // Moving right it turns where x reaches 296; moving left where it reaches 24.
    for (const Case& c : {Case{1, 200, 296}, Case{0, 120, 24}}) {
        SCOPED_TRACE(c.facing);
        clearActorTable();
        spawn(KindPlayer, 0, 0, 32, 48);
        // The boss stands back from the wall the blade flies at, so the blade can only reach him
        // after turning: for facing 1 it goes from 200 right to 296, then left toward 100.
        flag(kFlagBossX) = c.facing == 1 ? 100 : 150;
        flag(kFlagBladeY) = 0;
        ActorRecord* b = spawn(KindChainBossBlade, c.startX, 200, 96, 32, 0, 0, 0, 0, 0, c.facing);
        int turnedAt = -1;
        for (int t = 0; t < 100 && alive(b); ++t) {
            stepFrame();
            // Caught on the first frame that shows the rebound, since x moves on afterwards; the
            // sign of the speed must already be reversed by then.
            if (turnedAt < 0 && b->vars[BladeRebounded] == 1) {
                turnedAt = b->x;
                EXPECT_EQ(b->vars[BladeSpeedX], c.facing == 1 ? -7 : 7);
            }
        }
        EXPECT_EQ(turnedAt, c.reboundAt);
        EXPECT_FALSE(alive(b));
        EXPECT_EQ(flag(kFlagBladeY), kBladeCaught);
        EXPECT_GT(soundCount("throw"), 0);
    }
}

TEST_F(Stage5BossParts, BladeFallsAsDebrisWhenTheBossIsStruckDown) {
    ActorRecord* b = spawn(KindChainBossBlade, 150, 200, 96, 32, 0, 0, 0, 0, 0, 0);
    // Past the right end of the 320 pixel room, so that the blade cannot end by being caught and
    // its going must come from the struck pose.
    flag(kFlagBossX) = 500;
    stepFrame();
    flag(kFlagBossCellY) = kPoseStruckRow;
    InertKind weapons(KindChainBossWeapon);
    stepFrame();
    EXPECT_FALSE(alive(b));
    ASSERT_EQ(count(KindChainBossWeapon), 1);
    EXPECT_EQ(first(KindChainBossWeapon)->vars[WeaponDebrisAngle], 315);
}

TEST_F(Stage5BossParts, HopperHatchesFallsToTheFloorLineAndHopsTowardThePlayer) {
    placePlayer(20, 160);
    ActorRecord* h = spawn(KindChainBossHopper, 200, 40, 16, 17, 0, 0, 0, 0, 0, 1);
    stepFrame();
    EXPECT_EQ(h->layer, LayerEffect);
    int frames = 0;
    while (h->vars[HopperState] == 0 && frames < 100)
        stepFrame(), ++frames;
    // Leaving state 0 does not yet make it harmful: the layer changes one frame later, hence the
    // extra step.
    EXPECT_EQ(h->layer, LayerEffect);
    stepFrame();
    EXPECT_EQ(h->layer, LayerHazard);
    while (h->vars[HopperState] == 1 && frames < 300)
        stepFrame(), ++frames;
    EXPECT_EQ(h->y + h->height, 208); // the floor is a fixed line: the room here has no tiles under it
    EXPECT_EQ(h->facing, 0);          // toward the player, at the left
    const int jump = static_cast<int>(h->vars[HopperJump]);
    EXPECT_TRUE(jump == 3 || jump == 6);
    // Screen y grows downward, so the lowest point is the largest value. A jump of 3 must lift the
    // feet above 205, one of 6 above 202.
    int lowest = 0, highest = 999;
    const int x = h->x;
    for (int t = 0; t < 120; ++t) {
        stepFrame();
        lowest = std::max<int>(lowest, h->y + h->height);
        highest = std::min<int>(highest, h->y + h->height);
    }
    EXPECT_EQ(lowest, 208);
    EXPECT_LT(highest, 208 - jump);
    EXPECT_EQ(h->x, x - 119); // a pixel a frame from its first hop on
    flag(kFlagBossCellY) = kPoseStruckRow;
    stepFrame();
    EXPECT_FALSE(alive(h));
    EXPECT_EQ(count(KindDestroyBurst), 1);
}

TEST_F(Stage5BossParts, OnlyTheUpperPieceGoesAtTheCollapseAndTheHeadLeavesTheOrb) {
    ActorRecord* upper = spawn(KindChainBossRemains, 100, 100, 14, 24, 9, -1, 0, 0, 368, 258);
    ActorRecord* other = spawn(KindChainBossRemains, 120, 100, 8, 8, 12, -1, 0, 0, 401, 258);
    stepFrames(5);
    flag(kFlagBossCellY) = kPoseCollapseRow;
    stepFrame();
    EXPECT_FALSE(alive(upper));
    EXPECT_TRUE(alive(other));
    ActorRecord* piece = spawn(KindChainBossRemains, 140, 100, 10, 4, 10, 5, 0, 0, 401, 266);
    ActorRecord* head = spawn(KindChainBossRemains, 160, 100, 10, 11, 11, 0, 0, -4, 384, 268);
    int frames = 0;
    while (alive(piece) && frames < 200)
        stepFrame(), ++frames;
    // Counted on the very frame the piece goes.
    EXPECT_EQ(count(KindDestroyBurst), 1); // the small piece burst on the floor
    while (head->scratch != 2 && frames < 300)
        stepFrame(), ++frames;
    // The head rests sunk 3 pixels into the floor line: 11 high, it stops at y 200.
    EXPECT_EQ(head->y + head->height - 3, 208);
    // The orb comes on the 150th frame after the head settles, so frame 149 must still show none.
    stepFrames(149);
    EXPECT_EQ(count(KindBossClearOrb), 0);
    stepFrame();
    EXPECT_FALSE(alive(head));
    ASSERT_GE(count(KindBossClearOrb), 1); // the orb and its sparks
    EXPECT_EQ(first(KindBossClearOrb)->vars[kOrbParamItem], 1);
}

} // namespace
