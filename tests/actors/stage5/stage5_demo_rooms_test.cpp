// Stage 5's demo rooms as the hunter meets them: the hub shaft's cracked wall sets itself on the
// way up to the door, and once it has, the top platform keeps him from dropping back down the
// shaft out of the still view; the stone roof over the wheel hall's high walk keeps a jump there in
// view; the clock tower's stone sides stop him at the floor's ends. Played with the real hunter. Skipped
// until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/demo_stage_fixture.h"

namespace {

class Stage5DemoRooms : public DemoStageFixture {
  protected:
    Stage5DemoRooms() : DemoStageFixture(5, 10) {}

    // The hub shaft from its foot (where its director comes in), then the hunter set on its top
    // floor right of the cracked wall, where the climb brings him.
    void hubShaftTop() {
        enter(5, 0, 960, 272, 160);
        ASSERT_EQ(live(KindHubShaftDirector).size(), 1u);
        stageRecord.cameraY = stageRecord.prevCameraY = 64;
        player()->x = 200;
        player()->y = 96;
        stepFrames(20);
        ASSERT_TRUE(standing());
        ASSERT_EQ(feetY(), 208);
    }
};

// Up the step and the ledge to the door, the view comes to the shaft's top and the cracked wall sets
// itself for the lash; back down and one blow leaves the extra life.
TEST_F(Stage5DemoRooms, HubShaftsWallSetsItselfOnTheWayUpToTheDoor) {
    hubShaftTop();
    ActorRecord* wall = live(KindHubShaftDirector).at(0);
    ASSERT_TRUE(jumpOnto(InputRight, 176)) << "the step";
    ASSERT_TRUE(jumpOnto(InputRight, 144)) << "the ledge by the door";
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_EQ(wall->layer, LayerBreakable);
    // Back down to the wall and a blow at it.
    ASSERT_TRUE(walkTo(170));
    ASSERT_TRUE(stepUntil([] { return standing() && feetY() == 208; }, 120));
    const int lives = status.lives;
    setInput(InputAttackDefault);
    stepFrames(2);
    setInput(0);
    stepFrames(30);
    setInput(InputLeft);
    stepFrames(40);
    setInput(0);
    EXPECT_EQ(status.lives, lives + 1);
}

// Once the wall has set itself the view stands still at the shaft's top: walking back off along the
// top platform, the hunter stops at the shaft's wall, standing in view.
TEST_F(Stage5DemoRooms, HubShaftsTopPlatformLeavesNoDropOnceTheWallHasSet) {
    hubShaftTop();
    ASSERT_TRUE(jumpOnto(InputRight, 176));
    ASSERT_TRUE(jumpOnto(InputRight, 144));
    ASSERT_EQ(live(KindHubShaftDirector).at(0)->layer, LayerBreakable);
    ASSERT_TRUE(walkTo(200));
    ASSERT_TRUE(stepUntil([] { return standing() && feetY() == 208; }, 120));
    ASSERT_TRUE(jumpOnto(InputLeft, 160)) << "onto the top platform";
    setInput(InputLeft);
    for (int t = 0; t < 240; ++t) {
        stepFrame();
        ASSERT_TRUE(standing()) << "at x " << worldX();
        ASSERT_GE(player()->y, 0);
    }
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_LT(worldX(), 40);
}

// The wheel hall's high walk runs under its stone roof at the room's top: a jump there meets the
// roof and the hunter stays in view.
TEST_F(Stage5DemoRooms, AJumpOnTheWheelHallsHighWalkStaysInTheView) {
    for (int x : {200, 400, 600}) {
        SCOPED_TRACE("x " + std::to_string(x));
        enter(6, 0, 0, x, 16);
        ASSERT_TRUE(standing());
        ASSERT_EQ(feetY(), 64);
        for (uint32_t way : {0u, uint32_t{InputLeft}, uint32_t{InputRight}})
            EXPECT_GE(highestInAJump(way), 0) << "way " << way;
    }
}

// The clock tower's floor runs between its stone sides: walking (and jumping) to either end, the
// hunter is stopped there, standing on the floor in the view.
TEST_F(Stage5DemoRooms, TheClockTowersSidesStopTheHunterAtTheFloorsEnds) {
    for (uint32_t way : {uint32_t{InputLeft}, uint32_t{InputRight}}) {
        SCOPED_TRACE("way " + std::to_string(way));
        enter(10, 0, 384, 144, 160);
        ASSERT_TRUE(standing());
        const int hp = player()->hitPoints;
        int leftmost = 320, rightmost = 0, lowest = 0;
        for (int t = 0; t < 300; ++t) {
            setInput(t % 60 < 2 ? way | InputJumpDefault : way);
            stepFrame();
            leftmost = std::min<int>(leftmost, player()->x + player()->hitX);
            rightmost = std::max<int>(rightmost, player()->x + player()->hitX + player()->hitW);
            lowest = std::max(lowest, feetY());
        }
        setInput(0);
        stepFrames(60);
        EXPECT_GE(leftmost, 16);
        EXPECT_LE(rightmost, 304);
        EXPECT_EQ(lowest, 592) << "he never drops below the floor";
        EXPECT_EQ(player()->hitPoints, hp);
        EXPECT_TRUE(standing());
    }
}

} // namespace
