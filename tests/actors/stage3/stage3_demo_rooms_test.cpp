// Stage 3's demo rooms as the hunter meets them: the lifts of room 7 set him down on the cave floor
// however he boards them, the extra life of its niche stays in the niche, and the pool room's way on
// is the panel pair at its far end. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "actors/stage3/pool_boss.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCaveFloor = 464; // room 7's floor under the chasm and along the tunnel

// A walk right from room 7's start with one jump: off the ledge onto the first lift, or past it.
// Whichever poll the jump comes at, the ride ends with the hunter standing on the cave floor.
TEST(Stage3LiftRoom, EveryJumpOntoTheLiftsEndsOnTheCaveFloor) {
    if (!demoHas("data/stage3/data7")) GTEST_SKIP() << "no stage 3 demo rooms";
    for (int jump : {34, 40, 46, 52, 58}) {
        SCOPED_TRACE(jump);
        const std::string script = "0-300 RIGHT\n" + std::to_string(jump) + " JUMP+RIGHT\n";
        const GameRun run = runGame("--start 3:7 --frames 170", script);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto& sr = run.state["stageRecord"];
        const auto& p = run.state["actors"][0];
        EXPECT_EQ(run.state["lives"], 3);
        EXPECT_EQ(sr["room"], 7);
        EXPECT_EQ(sr["stageFlagTable"][2], 1) << "the first lift was ridden";
        EXPECT_EQ(p["hitPoints"], 16);
        EXPECT_EQ(p["y"].get<int>() + 48 + sr["cameraY"].get<int>(), kCaveFloor);
    }
}

class Stage3DemoRooms : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage3";
        if (!fs::exists(demo / "data7")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage3", fs::copy_options::recursive);
    }

    // The room with only the object of the given kind spawned, the camera at (cameraX, cameraY).
    ActorRecord* alone(uint8_t room, uint8_t kind, int cameraX, int cameraY) {
        loadRoom(3, room);
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(cameraX);
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(cameraY);
        ActorRecord* found = nullptr;
        for (int i = 0; i < stageRecord.objectCount; ++i) {
            StageObject& o = stageRecord.objects[i];
            if (o.kind == kind && found == nullptr)
                found = spawnActor(o.kind, static_cast<int16_t>(o.x1 - cameraX),
                                   static_cast<int16_t>(o.y1 - cameraY), static_cast<int16_t>(o.x2 - o.x1),
                                   static_cast<int16_t>(o.y2 - o.y1), o.param);
            o.kind = 0;
        }
        initPlayer(player());
        setInput(0);
        return found;
    }

    static ActorRecord* placeHunter(int worldX, int worldFeet) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(worldX - stageRecord.cameraX);
        p->y = static_cast<int16_t>(worldFeet - 48 - stageRecord.cameraY);
        return p;
    }
};

// The block's extra life drops onto the niche's own floor, not down by the door.
TEST_F(Stage3DemoRooms, TheLiftRoomsExtraLifeRestsInItsNiche) {
    ActorRecord* block = alone(7, KindSecretPassageBlock, 280, 160);
    ASSERT_NE(block, nullptr);
    placeHunter(380, 304); // on the walkway before the niche
    block->hitPoints = 0;
    stepFrames(120);
    ActorRecord* life = nullptr;
    for (int i = 1; i < actorCount; ++i)
        if (actorTable[i]->kind == KindItemPickup && actorTable[i]->layer != LayerDead) life = actorTable[i];
    ASSERT_NE(life, nullptr);
    const int left = stageRecord.cameraX + life->x, bottom = stageRecord.cameraY + life->y + life->height;
    EXPECT_GE(left + life->width, 432);
    EXPECT_LE(left, 464);
    // At rest on the niche's floor at 304 (its picture sinks a little into it), far above the door's.
    EXPECT_GE(bottom, 304);
    EXPECT_LT(bottom, 304 + 8);
    const int16_t y = life->y;
    stepFrames(60);
    EXPECT_EQ(life->y, y);
}

// The panel pair closes the walkway's end: walking right during the fight the hunter stops within
// the shut panels, and once they have turned he is taken on from there.
TEST_F(Stage3DemoRooms, ThePoolRoomEndsAtItsPanelsAndTheHunterGoesOnThroughThem) {
    loadRoom(3, 4);
    const int roomW = stageRecord.layerWidth[1] * 16;
    int panelsLeft = 0;
    for (int i = 0; i < stageRecord.objectCount; ++i)
        if (stageRecord.objects[i].kind == KindTurningWallPanel) panelsLeft = stageRecord.objects[i].x1;
    const int panelsRight = panelsLeft + 2 * 26; // the placed panel and its partner
    EXPECT_GT(panelsRight, poolboss::kTriggerWorldX);
    EXPECT_LE(panelsLeft, poolboss::kTriggerWorldX);
    ActorRecord* trigger = alone(4, KindPoolBossTrigger, roomW - 320, 0);
    ASSERT_NE(trigger, nullptr);
    trigger->vars[poolboss::TriggerBossMade] = 1;
    ActorRecord* p = placeHunter(roomW - 200, 208);
    stepFrames(30);
    setInput(InputRight);
    stepFrames(150);
    ASSERT_EQ(stageRecord.room, 4);
    const int hitLeft = stageRecord.cameraX + p->x + p->hitX;
    EXPECT_LE(hitLeft + p->hitW, panelsRight) << "walked past the shut panels";
    EXPECT_GT(hitLeft, panelsLeft);
    flag(poolboss::kFlagProgress) = poolboss::kProgressPanelsTurned;
    stepFrames(2);
    EXPECT_EQ(stageRecord.room, poolboss::kNextRoom);
}

} // namespace
