// The open-air rooms of the demo stage 2 (rooms 1 to 4) give the player the walkers, chasers,
// brutes and spitters to meet in each of their ways: a walker turning at a wall and hopping down a
// ledge, a chaser turning at a wall and running over a slope, a brute released at once and brutes
// that keep to the steps, a spitter facing right. The player stands where each test puts it.
// Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "actors/stage2/bar_thrusting_walker.h"
#include "actors/stage2/emerging_brute.h"
#include "actors/stage2/fire_spitter.h"
#include "actors/stage2/floor_chasers.h"
#include "stage2_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace bar_walker;
using namespace emerging_brute;
using namespace fire_spitter;
using namespace floor_chasers;

class OpenAirRoomsDemo : public Stage2Test {
  protected:
    // Room R of the demo stage with the camera at world (cameraX, 0) and the player standing on the
    // ground at world x playerX, every other actor gone; the room's objects in view come in on the
    // first frame.
    bool enter(int room, int cameraX, int playerX, int playerFeetY = 224) {
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage2";
        if (!fs::exists(demo / "data4")) return false;
        if (!fs::exists(dataDir / "data" / "stage2")) {
            fs::create_directories(dataDir / "data");
            fs::copy(demo, dataDir / "data" / "stage2", fs::copy_options::recursive);
        }
        for (int i = 1; i < actorCount; ++i)
            actorTable[i]->layer = LayerDead;
        removeDeadActors();
        for (LayerList& list : layerLists)
            list.count = 0;
        loadRoom(2, static_cast<uint8_t>(room));
        stageRecord.cameraX = static_cast<int16_t>(cameraX);
        stageRecord.cameraY = 0;
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(playerX - cameraX);
        p->y = static_cast<int16_t>(playerFeetY - 48);
        return true;
    }
    static int worldX(const ActorRecord* a) { return stageRecord.cameraX + a->x; }
    static ActorRecord* first(uint8_t kind) {
        auto all = live(kind);
        return all.empty() ? nullptr : all.front();
    }
};

#define ENTER_OR_SKIP(...)                                                                                   \
    if (!enter(__VA_ARGS__)) GTEST_SKIP() << "no demo rooms at " << SIXFOLD_DEMO_DIR

TEST_F(OpenAirRoomsDemo, TheRoadsFirstWalkerTurnsAtTheStoneBlock) {
    ENTER_OR_SKIP(1, 300, 380);
    stepFrame();
    ActorRecord* walker = first(KindBarThrustingWalker);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->facing, FacingLeft);
    int turnedAt = -1;
    for (int frame = 0; frame < 120 && turnedAt < 0; ++frame) {
        stepFrame();
        if (walker->facing == FacingRight) turnedAt = worldX(walker);
    }
    ASSERT_GE(turnedAt, 0) << "the walker never turned";
    EXPECT_EQ(walker->vars[WalkerState], WalkerWalk);
    EXPECT_EQ(walker->vars[WalkerSpeedX], 1);
    // The block's right wall stands at 544; the walker's head probe reaches 4 px into its cell.
    EXPECT_NEAR(turnedAt + 4, 544, 2);
}

TEST_F(OpenAirRoomsDemo, TheRoadsSecondWalkerHopsDownFromTheRaisedStretch) {
    ENTER_OR_SKIP(1, 1000, 1100);
    stepFrame();
    ActorRecord* walker = first(KindBarThrustingWalker);
    ASSERT_NE(walker, nullptr);
    ASSERT_EQ(walker->y + 42, 192) << "the walker starts on the raised stretch";
    bool fell = false;
    for (int frame = 0; frame < 200; ++frame) {
        stepFrame();
        fell = fell || int(walker->vars[WalkerState]) == WalkerFall;
        if (fell && int(walker->vars[WalkerState]) == WalkerWalk) break;
    }
    stepFrame(); // the landing step
    ASSERT_TRUE(fell) << "the walker never stepped off the ledge";
    EXPECT_EQ(walker->vars[WalkerState], WalkerWalk);
    EXPECT_EQ(walker->y + 42, 224) << "it lands on the road below";
    EXPECT_LT(worldX(walker) + 12, 1216);
}

TEST_F(OpenAirRoomsDemo, TheTerracesChasersTurnAtTheBlockAndRunOverTheRamp) {
    // The second opening runs at once; its chasers run at the player, beyond the block.
    ENTER_OR_SKIP(3, 900, 910);
    bool turned = false;
    for (int frame = 0; frame < 400 && !turned; ++frame) {
        stepFrame();
        ActorRecord* c = first(KindFloorChaser);
        turned = c != nullptr && c->vars[ChaserSpeedX] > 0 && worldX(c) > 960;
    }
    EXPECT_TRUE(turned) << "no chaser turned at the block's wall at 960";

    // The first opening, on the terrace, starts once the player has passed it; its chasers run
    // right and over the ramp down, at the height of the ramp's upper end, then on the ground.
    ENTER_OR_SKIP(3, 300, 600);
    bool onRamp = false, belowRamp = false;
    for (int frame = 0; frame < 400 && !belowRamp; ++frame) {
        stepFrame();
        ActorRecord* c = first(KindFloorChaser);
        if (c == nullptr) continue;
        const int footX = worldX(c) + 10;
        if (c->vars[ChaserSpeedY] == 0 && footX > 480 && footX < 512 && c->y + 24 == 192) onRamp = true;
        if (onRamp && footX > 520 && c->vars[ChaserSpeedY] == 0 && c->y + 24 == 224) belowRamp = true;
    }
    EXPECT_TRUE(onRamp) << "no chaser stood on the ramp";
    EXPECT_TRUE(belowRamp) << "no chaser ran on beyond it";
}

TEST_F(OpenAirRoomsDemo, TheCausewaysBruteComesOutAtOnceAndItsSpitterFacesRight) {
    ENTER_OR_SKIP(2, 1450, 1540);
    stepFrame();
    ActorRecord* wall = nullptr;
    for (ActorRecord* w : live(KindBreakableWall))
        if (worldX(w) == 1600) wall = w;
    ASSERT_NE(wall, nullptr);
    wall->hitPoints = 0; // struck
    ActorRecord* brute = nullptr;
    for (int frame = 0; frame < 20 && brute == nullptr; ++frame) {
        stepFrame();
        brute = first(KindEmergingBrute);
    }
    ASSERT_NE(brute, nullptr) << "the wall hid no brute";
    stepFrames(2);
    // The player stands 60 px short of it, and it comes out all the same, toward the player.
    EXPECT_EQ(brute->vars[BruteReach], -8 * 16);
    EXPECT_EQ(brute->vars[BruteState], BruteEmerging);
    EXPECT_EQ(brute->facing, FacingLeft);

    ENTER_OR_SKIP(2, 1700, 1760);
    stepFrame();
    ActorRecord* spitter = first(KindFireSpitter);
    ASSERT_NE(spitter, nullptr);
    EXPECT_EQ(spitter->facing, FacingRight);
    stepFrames(100);
    EXPECT_EQ(spitter->vars[SpitterState], SpitterLeft) << "it turns on the player to its left";
    ASSERT_EQ(count(KindSpitFireball), 1);
    EXPECT_LT(first(KindSpitFireball)->vars[FireballSpeedX], 0);
}

// Brutes land only on level floors: one dropped over the yard, either step or the walkway, with the
// player at the top, lands on the floor under its feet and hops on from floor to floor (bouncing
// off the steps' faces) until it is up on the walkway or ten seconds have passed.
TEST_F(OpenAirRoomsDemo, TheYardsBrutesLandOnEveryStepAndStay) {
    const struct { int feetX, floorY; } drops[] = {{700, 224}, {770, 192}, {802, 160}, {840, 128}};
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.feetX);
        ENTER_OR_SKIP(4, 640, 900, 128);
        ActorRecord* brute = spawn(KindEmergingBrute, drop.feetX - 8 - 640, 0, 32, 42, -8);
        brute->vars[BruteState] = BruteHopping;
        brute->hitX = 8, brute->hitY = 14, brute->hitW = 16, brute->hitH = 26;
        std::vector<int> landings;
        for (int frame = 0; frame < 600 && (landings.empty() || landings.back() != 128); ++frame) {
            stepFrame();
            ASSERT_TRUE(alive(brute)) << "lost at frame " << frame;
            // The frame after a landing: its foot probe, 3 px above its bottom, stands on the floor.
            if (int(brute->vars[BruteState]) == BruteLanded && brute->vars[BruteClock] == 2)
                landings.push_back(brute->y + brute->height - 3);
        }
        ASSERT_FALSE(landings.empty());
        EXPECT_EQ(landings.front(), drop.floorY);
        for (int feet : landings)
            EXPECT_TRUE(feet == 224 || feet == 192 || feet == 160 || feet == 128) << "landed at " << feet;
    }
}

} // namespace
