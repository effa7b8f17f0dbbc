// The water reflection with the mimic boss in the room: the player's own picture shown at the
// boss's place under the surface, and a drained room (the water line below the screen) drawing
// no water and cutting nothing off.
#include "actors/stage2/mimic_boss.h"
#include "core/game_loop_fixture.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/state.h"

namespace {

using namespace mimic;

using namespace playtest;

using WaterReflectionTest = PlayTest;

TEST_F(WaterReflectionTest, UnderTheSurfaceTheBossShowsAsThePlayersPictureAtItsOwnPlace) {
    render.waterLine = 161;
    assets.playerPicture = makePlainPicture(320, 240, 0xFFFFFF);
    ActorRecord* boss = spawnActor(KindMimicBoss, 200, 194, 32, 48);
    boss->vars[MimicState] = 9; // walking under the water, away from the player
    boss->facing = FacingLeft;
    player()->x = 10;
    for (int i = 0; i < 2; ++i) {
        resolveCombat();
        removeDeadActors();
        updateActors();
    }
    const double* flags = stageRecord.stageFlagTable;
    ASSERT_EQ(flags[0], 0) << "the intro has not shown the image yet";
    stageRecord.stageFlagTable[0] = 1;
    updateActors();

    dxClearDrawScreen();
    drawReflection(render.waterLine);
    const int cx = static_cast<int>(flags[2]), cy = static_cast<int>(flags[3]);
    EXPECT_EQ(cx, boss->x + 16);
    EXPECT_EQ(cy, 194 + 24);
    const uint32_t water = pixel(20, 230);
    EXPECT_NE(pixel(cx, cy), water) << "the player's picture at the boss's centre";
    EXPECT_EQ(pixel(cx, 161 - 1), 0u) << "nothing above the surface";
}

TEST_F(WaterReflectionTest, ADrainedRoomDrawsNoWaterAndCutsNothingOff) {
    stageRecord.stageFlagTable[0] = 1;
    stageRecord.stageFlagTable[2] = 160;
    stageRecord.stageFlagTable[3] = 220;
    paint(LayerEnemy, 100, 200, 16, 40, 0x00FF00);
    updateActors();
    dxClearDrawScreen();
    drawReflection(241);
    EXPECT_EQ(pixel(160, 220), 0u) << "no image and no water below the screen's last row";
    EXPECT_EQ(pixel(20, 239), 0u);
    drawScene();
    EXPECT_EQ(pixel(108, 239), 0x00FF00u) << "the scene reaches the bottom row";
}

} // namespace
