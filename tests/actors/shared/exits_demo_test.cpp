// The demo data's first stage: every door and edge exit placed in its rooms takes the player to
// the room it names, coming in on the screen. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class DemoExits : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer(); // a player that stands where the test puts it
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage1";
        if (!fs::exists(demo / "data1")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage1", fs::copy_options::recursive);
    }
};

TEST_F(DemoExits, EveryExitOfStageOneLeadsToItsRoom) {
    int exits = 0;
    for (uint8_t room = 1; fs::exists(dataDir / "data" / "stage1" / ("data" + std::to_string(room)));
         ++room) {
        loadRoom(1, room);
        std::vector<StageObject> found;
        for (int i = 0; i < stageRecord.objectCount; ++i)
            if (stageRecord.objects[i].kind == KindRoomExit || stageRecord.objects[i].kind == KindEdgeExit)
                found.push_back(stageRecord.objects[i]);
        for (const StageObject& o : found) {
            SCOPED_TRACE(testing::Message() << "room " << int(room) << " exit to " << int(o.param));
            ++exits;
            loadRoom(1, room);
            for (StageObject& other : stageRecord.objects)
                other.kind = 0; // the exit alone
            // The camera as far towards the exit as the room allows.
            const int roomW = stageRecord.layerWidth[1] * 16, roomH = stageRecord.layerHeight[1] * 16;
            stageRecord.cameraX = static_cast<int16_t>(std::clamp((o.x1 + o.x2) / 2 - 160, 0, roomW - 320));
            stageRecord.cameraY = static_cast<int16_t>(std::clamp((o.y1 + o.y2) / 2 - 120, 0, roomH - 240));
            const int16_t x = static_cast<int16_t>(o.x1 - stageRecord.cameraX);
            const int16_t y = static_cast<int16_t>(o.y1 - stageRecord.cameraY);
            const int16_t w = static_cast<int16_t>(o.x2 - o.x1), h = static_cast<int16_t>(o.y2 - o.y1);
            spawnActor(o.kind, x, y, w, h, o.param);

            // The player on the exit, standing, and for an edge exit past the edge it sticks out of.
            ActorRecord* p = player();
            p->srcY = 0;
            airClock(*p) = 0;
            p->x = static_cast<int16_t>(x + w / 2 - 16);
            p->y = static_cast<int16_t>(std::clamp(y + h / 2 - 24, -47, 239));
            if (o.kind == KindEdgeExit) {
                if (x + w > 320)
                    p->x = 300;
                else if (x < 0)
                    p->x = -10;
                else
                    airClock(*p) = -5; // a vertical exit is taken climbing
            }
            stepFrames(2);
            EXPECT_EQ(stageRecord.room, o.param);
            EXPECT_GE(p->x, 0);
            EXPECT_LE(p->x + 32, 320);
            stepFrame();
        }
    }
    EXPECT_GT(exits, 0);
}

} // namespace
