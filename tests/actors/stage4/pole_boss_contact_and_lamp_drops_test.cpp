// What the player meets in stage 4 besides the fight's script: the pole boss's own touch, which it
// tests itself through a box that follows its pose and facing, by difficulty; and what a broken
// lamp leaves behind.
#include "actors/stage4/corridor.h"
#include "actors/stage4/pole_boss.h"
#include "actors/stage4/stage4_fixture.h"

namespace {

class PoleBossTouch : public Stage4Test {
  protected:
    // The arena as the entrance leaves it, the fight begun (as the fight's own tests set it up).
    void arena() {
        stageRoom(284);
        stageRecord.stage = 4;
        stageRecord.room = 9;
        spawn(KindPoleHurlerBossDirector, 0, 0, 16, 16);
        stepFrame();
        scrollStep(4544 - 320);
        player()->x = 170;
        player()->y = 160;
        runUntil([] { return flag(pole_boss::kFlagArena) == pole_boss::kArenaEntrance; }, 200);
        spawn(KindPoleHurlerBossEntrance, 4370 - stageRecord.cameraX, 90, 32, 56);
        runUntil([] { return flag(pole_boss::kFlagArena) == pole_boss::kArenaFight; }, 200);
        body = live(KindPoleHurlerBoss).at(0);
        invulnFrames(*player()) = 1000;
        // Down on the floor and deciding.
        runUntil([&] { return body->vars[pole_boss::BodyState] == pole_boss::BodyDeciding; }, 300);
    }

    // The body held for a frame in the pose of cell (cellX, cellY), facing `facing`, at screen x 120,
    // standing on the floor: mid-turn, between two of the turn's poses, it keeps the pose it is given.
    // Last frame's boxes are moved out of the way of the combat pass.
    void holdPose(int cellX, int cellY, int height, int facing) {
        body->vars[pole_boss::BodyState] = pole_boss::BodyTurning;
        body->vars[pole_boss::BodyClock] = 22;
        body->srcX = static_cast<int16_t>(cellX);
        body->srcY = static_cast<int16_t>(cellY);
        body->width = 80;
        body->height = static_cast<int16_t>(height);
        body->facing = static_cast<int16_t>(facing);
        body->x = 120;
        body->y = static_cast<int16_t>(pole_boss::kFloorY - height);
        body->vars[pole_boss::BodySpeedX] = body->vars[pole_boss::BodySpeedY] = 0;
        body->hitY = -500;
        for (ActorRecord* t : live(KindPoleHurlerBossTorso))
            t->hitY = -500;
    }

    // The player's hit box shrunk to 2x2 at screen (x, y), unhurt and not invulnerable.
    static void probeAt(int x, int y) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(x), p->y = static_cast<int16_t>(y);
        p->hitX = p->hitY = 0;
        p->hitW = p->hitH = 2;
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
    }

    ActorRecord* body = nullptr;
};

TEST_F(PoleBossTouch, ItsOwnTouchFollowsItsPoseAndFacingInsideTheBoxOnly) {
    // The touching box, by pose: its x for facing 0 / 1, its y, width and height.
    struct Pose {
        const char* name;
        int cellX, cellY, height;
        int xLeft, xRight, y, w, h;
    };
    const Pose poses[] = {{"standing", 0, 326, 58, 10, 40, 2, 30, 50},
                          {"crouching", 0, 384, 46, 10, 40, 2, 30, 42},
                          {"rising", 80, 384, 59, 12, 44, 16, 24, 40},
                          {"stretching", 160, 384, 69, 10, 46, 16, 24, 50},
                          {"turning", 240, 384, 72, 2, 22, 16, 24, 54}};
    arena();
    for (const Pose& pose : poses) {
        for (int facing : {0, 1}) {
            // The box's lower outer corner (away from the body's other box), probed inside it, just
            // outside its outer side and just below it.
            const int top = pole_boss::kFloorY - pose.height + pose.y;
            const int left = 120 + (facing == 1 ? pose.xRight : pose.xLeft);
            const int cornerX = facing == 1 ? left + pose.w - 3 : left + 1;
            const int outsideX = facing == 1 ? left + pose.w + 1 : left - 3;
            struct Probe {
                const char* where;
                int x, y;
                bool hurt;
            };
            const Probe probes[] = {{"inside", cornerX, top + pose.h - 3, true},
                                    {"beside", outsideX, top + pose.h - 3, false},
                                    {"below", cornerX, top + pose.h + 1, false}};
            for (const Probe& pr : probes) {
                SCOPED_TRACE(testing::Message() << pose.name << ", facing " << facing << ", " << pr.where);
                holdPose(pose.cellX, pose.cellY, pose.height, facing);
                probeAt(pr.x, pr.y);
                stepFrame();
                EXPECT_EQ(player()->hitPoints, pr.hurt ? 16 - 3 : 16);
                EXPECT_EQ(invulnFrames(*player()), pr.hurt ? 120 : 0);
            }
        }
    }
}

TEST_F(PoleBossTouch, ItsOwnTouchCostsThreeOnNormalFourOnHardAndEightOnExpert) {
    struct Case {
        uint8_t difficulty;
        int cost;
    };
    for (const Case c : {Case{DifficultyNormal, 3}, Case{DifficultyHard, 4}, Case{DifficultyExpert, 8}}) {
        SCOPED_TRACE(int(c.difficulty));
        freshRoom();
        settings.difficulty = c.difficulty;
        arena();
        holdPose(0, 326, 58, 0);
        probeAt(120 + 11, pole_boss::kFloorY - 58 + 2 + 47);
        stepFrame();
        EXPECT_EQ(player()->hitPoints, 16 - c.cost);
    }
}

// --- The corridor's lamps ----------------------------------------------------------------------

class Lamps : public Stage4Test {};

TEST_F(Lamps, ABrokenLampLeavesTheItemItsParameterNamesWhereItHung) {
    for (int item :
         {ItemHeart, ItemHeartsPlus5, ItemLashUpgrade, ItemSubWeaponStraight, ItemSubWeaponFlask}) {
        SCOPED_TRACE(item);
        freshRoom();
        stageRoom(20);
        ActorRecord* lamp = spawn(KindBreakableLamp, 104, 96, 16, 16, 0, 0, item);
        stepFrame();
        EXPECT_EQ(count(KindItemPickup), 0);
        lamp->hitPoints = 0;
        stepFrame();
        EXPECT_FALSE(alive(lamp));
        ASSERT_EQ(count(KindItemPickup), 1);
        const ActorRecord* drop = live(KindItemPickup)[0];
        EXPECT_EQ(drop->vars[ItemTypeSlot], item);
        EXPECT_EQ(drop->x, 104);
        EXPECT_EQ(soundCount("destroy"), 1);
        EXPECT_EQ(count(KindDestroyBurst), 1);
    }
}

} // namespace
