// The demo data's first stage: every item holder placed in its rooms breaks at a hit and drops an
// item that comes to rest on something. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

// Breaks every item holder listed for the demo's stage 1, one at a time, and follows the item it
// drops until it rests. SetUp copies the demo stage into the test's data folder, where loadRoom
// reads it. For each holder the room is loaded afresh, its object list is blanked, and the holder
// is spawned by hand with a weapon on top of it. The actors are killed at the end of a pass so
// that the next holder starts without them.
constexpr uint8_t kTestWeapon = 9; // a player's weapon that hits for 1
void initTestWeapon(ActorRecord* a) {
    a->layer = LayerPlayerAttack;
    a->damage = 1;
}

class DemoHolders : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer(); // a player out of the way
        registerKind(kTestWeapon, initTestWeapon, nullptr);
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage1";
        if (!fs::exists(demo / "data1")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage1", fs::copy_options::recursive);
    }
};

TEST_F(DemoHolders, EveryHolderOfStageOneDropsAnItemThatComesToRest) {
    int holders = 0;
    // Stops at the first missing number, so rooms must be numbered from 1 without gaps to be
    // checked.
    for (uint8_t room = 1; fs::exists(dataDir / "data" / "stage1" / ("data" + std::to_string(room)));
         ++room) {
        loadRoom(1, room);
        std::vector<StageObject> found;
        // Copied out first, because the loop below reloads the room and zeroes the kinds in
        // stageRecord.objects.
        for (int i = 0; i < stageRecord.objectCount; ++i)
            if (stageRecord.objects[i].kind == KindStageItemHolder ||
                stageRecord.objects[i].kind == KindItemHolder)
                found.push_back(stageRecord.objects[i]);
        for (const StageObject& o : found) {
            SCOPED_TRACE(testing::Message() << "room " << int(room) << " holder at " << o.x1 << "," << o.y1);
            ++holders;
            EXPECT_LE(o.param, 10) << "not an item";
            loadRoom(1, room);
            for (StageObject& other : stageRecord.objects)
                other.kind = 0;
            // Puts the holder at screen 152,112 over its own piece of floor: for x1 = 560 the
            // camera goes to 408, and 408 + 152 = 560.
            stageRecord.cameraX = static_cast<int16_t>(o.x1 - 152);
            stageRecord.cameraY = static_cast<int16_t>(o.y1 - 112);
            player()->x = -400;
            ActorRecord* holder = spawnActor(o.kind, 152, 112, static_cast<int16_t>(o.x2 - o.x1),
                                             static_cast<int16_t>(o.y2 - o.y1), o.param);
            spawnActor(kTestWeapon, 150, 114, 8, 8);
            stepFrames(2);
            ASSERT_EQ(holder->layer, LayerDead);
            ActorRecord* item = nullptr;
            for (int i = 1; i < actorCount; ++i)
                if (actorTable[i]->kind == KindItemPickup) item = actorTable[i];
            ASSERT_NE(item, nullptr);
            stepFrames(120);
            const int16_t restY = item->y;
            stepFrames(20);
            // An unchanged y after 20 more frames means rest; the next check rules out a stop
            // below the screen.
            EXPECT_EQ(item->y, restY) << "the item is still falling";
            EXPECT_LT(item->y, 240);
            for (int i = 1; i < actorCount; ++i)
                actorTable[i]->layer = LayerDead;
            stepFrame();
        }
    }
    // Without this, rooms with no holders would pass unchecked.
    EXPECT_GT(holders, 0);
}

} // namespace
