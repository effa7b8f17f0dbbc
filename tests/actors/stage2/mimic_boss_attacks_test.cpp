// The mimic boss's lash, its throw pose and its copies of the player's sub-weapons, driven by
// the blackboard entries the boss writes (its place and swing cell) set here by hand.
#include "actors/stage2/flooded_room_fixture.h"
#include "actors/stage2/mimic_boss.h"

namespace {

using namespace mimic;

// Tests the boss's attacks without a boss: the fixture writes flag entries 8 to 11 and the lash,
// pose and copies react to them on the next step. The swing cell drives an attack's life, with 32,
// 64 and 96 leading up to the strike cell 128, and 168 ending it. At the strike the pose spawns a
// sub-weapon actor, which takes on the kind the player holds. A copy reports itself through entry
// 12, apart from the player's own in-flight counter.
class MimicAttacksTest : public FloodedRoomTest {
  protected:
    void SetUp() override {
        FloodedRoomTest::SetUp();
        // The cell starts at 32, short of the strike, so an attack spawned by a test does not
        // strike before the test asks for it.
        player()->x = -200; // out of reach
        swing(100, 80, 32);
    }
    // The boss at (x, y) showing swing cell srcX on the given row.
    static void swing(int x, int y, int cellX, int row = 0) {
        flag(8) = x;
        flag(9) = y;
        flag(10) = cellX;
        flag(11) = row;
    }
};

TEST_F(MimicAttacksTest, TheLashFollowsTheSwingCellByCellAndHurtsOnlyOnTheStrikeCell) {
    struct Cell {
        int bossCell, lashCell, w, h, dy, xRight, xLeft;
    };
    // The left positions mirror the right ones about the boss's 32-pixel body, so xLeft = 232 -
    // xRight - w. For the strike cell that is 232 - 132 - 58 = 42. The source columns are packed
    // edge to edge: 0, 8, 32 and 64 are running sums of the widths.
    const Cell cells[] = {
        {32, 0, 8, 24, 21, 102, 122},
        {64, 8, 24, 26, 13, 90, 118},
        {96, 32, 32, 48, 0, 85, 115},
        {128, 64, 58, 8, 12, 132, 42},
    };
    for (int facing : {FacingRight, FacingLeft}) {
        ActorRecord* lash = spawn(KindMimicBossLash, 100, 80, 1, 1, 0, 0, 0, 0, 0, facing);
        EXPECT_EQ(lash->damage, 2);
        for (const Cell& c : cells) {
            SCOPED_TRACE(c.bossCell + facing);
            swing(100, 80, c.bossCell);
            stepFrame();
            EXPECT_EQ(lash->srcX, c.lashCell);
            EXPECT_EQ(lash->srcY, 192);
            EXPECT_EQ(lash->width, c.w);
            EXPECT_EQ(lash->height, c.h);
            EXPECT_EQ(lash->y, 80 + c.dy);
            EXPECT_EQ(lash->x, facing == FacingRight ? c.xRight : c.xLeft);
            EXPECT_EQ(lash->layer, c.bossCell == 128 ? LayerHazard : LayerEffect);
        }
        // At the strike the hit box is 16 wider than the sprite, with 14 of that toward the boss
        // and 2 past the tip. Facing right the sprite covers 132 to 190 and the box 118 to 192;
        // facing left the sprite covers 42 to 100 and the box 40 to 114.
        EXPECT_EQ(lash->hitX, facing == FacingRight ? -14 : -2);
        EXPECT_EQ(lash->hitW, 58 + 16);
        EXPECT_EQ(lash->hitH, 8);
        swing(100, 80, 168);
        stepFrame();
        EXPECT_FALSE(alive(lash)) << "gone once the swing ends";
    }
    // The sound log runs on across both facings, so a total of 2 means one swish and one shock per
    // lash.
    EXPECT_EQ(soundCount("swish"), 2);
    EXPECT_EQ(soundCount("shock"), 2);
}

TEST_F(MimicAttacksTest, TheLashAndThePoseDrop12WhenTheBossCrouchesAndTheLashHurtsMoreOnHard) {
    // Set before the spawn, because the lash has its damage as soon as it is created.
    settings.difficulty = 1;
    ActorRecord* lash = spawn(KindMimicBossLash, 100, 80, 1, 1);
    ActorRecord* pose = spawn(KindMimicBossThrowPose, 100, 80, 8, 8);
    EXPECT_EQ(lash->damage, 3);
    swing(100, 80, 128, 48);
    stepFrame();
    // The first 12 is the strike cell's own offset and the second the crouch, giving 104. The pose
    // gets the same sum from its standing offset of 12.
    EXPECT_EQ(lash->y, 80 + 12 + 12);
    EXPECT_EQ(pose->y, 80 + 12 + 12);
}

TEST_F(MimicAttacksTest, ThePoseWaitsHiddenForTheStrikeCellThrowsOnceAndGoesWithTheSwing) {
    status.heldSubWeapon = HeldSubWeaponStraight;
    ActorRecord* pose = spawn(KindMimicBossThrowPose, 100, 80, 8, 8, 0, 0, 0, 0, 0, FacingLeft);
    for (int cell : {32, 64, 96}) {
        swing(100, 80, cell);
        stepFrame();
        EXPECT_EQ(pose->layer, LayerTrigger);
    }
    swing(100, 80, 128);
    // Three steps on the strike cell, not one, show that holding the cell does not repeat the
    // throw.
    stepFrames(3);
    EXPECT_EQ(pose->layer, LayerEffect);
    // Facing left, the pose sits against the boss's left edge, one pose width (8) out. Facing
    // right it would sit at 100 + 32.
    EXPECT_EQ(pose->x, 100 - 8);
    EXPECT_EQ(pose->y, 92);
    EXPECT_EQ(count(KindSubWeaponStraight), 1) << "thrown once";
    swing(100, 80, 168);
    stepFrame();
    EXPECT_FALSE(alive(pose));
}

// The copy takes the sub-weapon the player holds at the moment of the throw and from then on
// flies as that kind, with the copy mark, counted on the boss's side.
TEST_F(MimicAttacksTest, EachHeldSubWeaponIsAnsweredWithItsCopy) {
    struct Case {
        uint8_t held;
        uint8_t kind;
        int x, y, w, h; // from the pose at (100 + 32, 92) facing right, after its first step
        int srcX, srcY, damage, hitPoints;
    };
    // Where a position is written as a sum, the first number is the starting place and the second
    // the first step of flight. The arc copy, for example, starts at (122, 82) and moves by (2,
    // -8) to reach (124, 74).
    const Case cases[] = {
        {HeldSubWeaponStraight, KindSubWeaponStraight, 136 + 6, 94, 20, 4, 240, 40, 2, 1},
        {HeldSubWeaponReturning, KindSubWeaponReturning, 116 + 3, 84, 24, 24, 240, 64, 3, 1},
        {HeldSubWeaponArc, KindSubWeaponArc, 122 + 2, 82 - 8, 20, 20, 240, 44, 3, 99},
        {HeldSubWeaponFlask, KindMimicBossSubWeapon, 116 + 12, 88 - 3, 8, 8, 240, 88, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.held));
        status.heldSubWeapon = c.held;
        // Zeroed here and checked again after the flight, so a copy that used up the player's own
        // in-flight allowance would fail the case.
        status.subWeaponInFlight = 0;
        ActorRecord* pose = spawn(KindMimicBossThrowPose, 100, 80, 8, 8);
        swing(100, 80, 128);
        const int before = actorCount;
        stepFrame(); // thrown, and its first step already flown as the kind it became
        ASSERT_EQ(actorCount, before + 1);
        // New actors are appended, so the last entry is the one the pose has just thrown.
        ActorRecord* copy = actorTable[actorCount - 1];
        EXPECT_EQ(copy->kind, c.kind);
        // The flask keeps the boss's own kind and needs no mark. The other three run as the
        // player's kinds, and the mark tells them from the player's own.
        EXPECT_EQ(copy->vars[kCopyMarkVar], c.kind == KindMimicBossSubWeapon ? 0 : 1) << "the copy mark";
        EXPECT_EQ(copy->width, c.w);
        EXPECT_EQ(copy->height, c.h);
        EXPECT_EQ(copy->x, c.x);
        EXPECT_EQ(copy->y, c.y);
        EXPECT_EQ(copy->srcX, c.srcX);
        EXPECT_EQ(copy->srcY, c.srcY);
        EXPECT_EQ(copy->damage, c.damage);
        EXPECT_EQ(copy->hitPoints, c.hitPoints);
        EXPECT_EQ(copy->layer, LayerHazard);
        EXPECT_EQ(copy->picture, stageRecord.stagePicture);
        // Its next update runs the kind it became, which counts it into entry 12.
        flag(12) = 0;
        stepFrame();
        EXPECT_EQ(flag(12), 1);
        EXPECT_EQ(status.subWeaponInFlight, 0);
        EXPECT_GT(copy->x, c.x) << "flying right";
        copy->layer = LayerDead;
        pose->layer = LayerDead;
        // The extra step ends the swing and clears the dead records. Left in the table, they could
        // be removed during the next case's throw and upset its count of before + 1.
        swing(100, 80, 168);
        stepFrame();
    }
    status.heldSubWeapon = HeldSubWeaponNone;
    spawn(KindMimicBossThrowPose, 100, 80, 8, 8);
    swing(100, 80, 128);
    const int before = actorCount;
    stepFrame();
    EXPECT_EQ(actorCount, before) << "nothing held, nothing thrown";
}

TEST_F(MimicAttacksTest, TheFlaskCopyBreaksIntoAFlameCopyOnTheBridgeLevel) {
    status.heldSubWeapon = HeldSubWeaponFlask;
    ActorRecord* flask = spawn(KindMimicBossSubWeapon, 116, 88, 8, 8, FacingLeft);
    // Spawned at 116 facing left, the flask begins 32 further right and then flies left at 12 a
    // frame.
    EXPECT_EQ(flask->x, 148);
    EXPECT_EQ(flask->vars[FlaskSpeedX], -12);
    int frames = 0;
    while (alive(flask) && frames < 100) {
        stepFrame();
        ++frames;
    }
    ASSERT_EQ(count(KindSubWeaponFlame), 1);
    const ActorRecord* flame = live(KindSubWeaponFlame)[0];
    // The flask's record is still readable after its death, and its last x places the flame. The
    // flame's bottom edge rests on the bridge level, 128.
    EXPECT_EQ(flame->x, flask->x - 4);
    EXPECT_EQ(flame->y + flame->height, 128);
    EXPECT_EQ(flame->vars[kCopyMarkVar], 1);
    EXPECT_EQ(flame->srcY, 222);
    EXPECT_EQ(soundCount("hwater"), 1);
    stepFrames(20);
    // After 20 steps the flame's clock is at 19: 19 / 3 = 6 and 6 % 3 = 0, so cell 96 is expected.
    EXPECT_EQ(flame->srcX, 96 + 16 * ((19 / 3) % 3)) << "its burning cells lie at 96, 112 and 128";
}

TEST_F(MimicAttacksTest, AFlaskCopyBelowTheScreenIsLost) {
    status.heldSubWeapon = HeldSubWeaponFlask;
    ActorRecord* flask = spawn(KindMimicBossSubWeapon, 116, 249, 8, 8);
    stepFrame();
    EXPECT_FALSE(alive(flask));
    EXPECT_EQ(count(KindSubWeaponFlame), 0);
}

TEST_F(MimicAttacksTest, AReturningCopyComesBackToTheBoss) {
    status.heldSubWeapon = HeldSubWeaponReturning;
    // No boss is spawned, so the place in entries 8 and 9 is what the copy returns to.
    swing(100, 80, 128);
    ActorRecord* copy = spawn(KindMimicBossSubWeapon, 116, 84, 24, 24);
    int frames = 0;
    while (alive(copy) && frames < 400) {
        stepFrame();
        ++frames;
    }
    EXPECT_FALSE(alive(copy));
    // The variable slots are shared between kinds: in a returning copy this one holds the
    // turned-back mark, not a speed.
    EXPECT_EQ(copy->vars[FlaskSpeedY], 1) << "it had turned back";
}

TEST_F(MimicAttacksTest, WithTheTableFullTheThrowIsLostAndNothingBreaks) {
    status.heldSubWeapon = HeldSubWeaponArc;
    // The pose is created before the fillers, while the table still has room for it.
    ActorRecord* pose = spawn(KindMimicBossThrowPose, 100, 80, 8, 8);
    constexpr uint8_t kFiller = 250;
    registerKind(kFiller, nullptr, nullptr);
    while (actorCount < kActorTableSize)
        spawn(kFiller, 0, 0, 1, 1)->layer = LayerScenery;
    swing(100, 80, 128);
    stepFrame();
    // The throw is marked as made even though the spawn was refused, so the pose does not try
    // again on later frames.
    EXPECT_EQ(pose->vars[PoseThrown], 1) << "the throw was made";
    EXPECT_EQ(count(KindSubWeaponArc), 0);
    EXPECT_EQ(count(KindMimicBossSubWeapon), 0);
    EXPECT_EQ(actorCount, kActorTableSize);
}

} // namespace
