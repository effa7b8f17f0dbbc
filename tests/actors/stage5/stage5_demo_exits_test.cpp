// Stage 5's demo rooms: every exit, walked off, brings the hunter into the room it names standing
// on that room's floor (or, into the clock tower, at its fixed place). Skipped until the demo data
// has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/demo_stage_fixture.h"

namespace {

class Stage5DemoExits : public DemoStageFixture {
  protected:
    Stage5DemoExits() : DemoStageFixture(5, 10) {}
};

TEST_F(Stage5DemoExits, EveryExitLeadsOntoTheNextRoomsFloor) {
    int exits = 0;
    for (uint8_t room = 1; room <= 10; ++room) {
        loadRoom(5, room);
        std::vector<StageObject> found;
        for (int i = 0; i < stageRecord.objectCount; ++i)
            if (stageRecord.objects[i].kind == KindEdgeExit) found.push_back(stageRecord.objects[i]);
        for (const StageObject& o : found) {
            SCOPED_TRACE(testing::Message() << "room " << int(room) << " exit to " << int(o.param));
            ++exits;
            loadRoom(5, room);
            for (StageObject& other : stageRecord.objects)
                other.kind = 0; // the exit alone
            const int roomW = stageRecord.layerWidth[1] * 16, roomH = stageRecord.layerHeight[1] * 16;
            stageRecord.cameraX = static_cast<int16_t>(std::clamp((o.x1 + o.x2) / 2 - 160, 0, roomW - 320));
            stageRecord.cameraY = static_cast<int16_t>(std::clamp((o.y1 + o.y2) / 2 - 120, 0, roomH - 240));
            stageRecord.prevCameraX = stageRecord.cameraX, stageRecord.prevCameraY = stageRecord.cameraY;
            const int16_t x = static_cast<int16_t>(o.x1 - stageRecord.cameraX);
            const int16_t y = static_cast<int16_t>(o.y1 - stageRecord.cameraY);
            spawnActor(o.kind, x, y, static_cast<int16_t>(o.x2 - o.x1), static_cast<int16_t>(o.y2 - o.y1),
                       o.param);
            // The hunter drops onto the floor by the edge, then walks off it.
            const bool right = x > 0;
            ActorRecord* p = player();
            initPlayer(p);
            p->x = static_cast<int16_t>(right ? 280 : 8);
            p->y = static_cast<int16_t>(std::max<int>(y, 0));
            setInput(0);
            stepFrames(40);
            ASSERT_EQ(airClock(*p), 0) << "no floor by the exit";
            setInput(right ? InputRight : InputLeft);
            for (int t = 0; t < 120 && stageRecord.room == room; ++t)
                stepFrame();
            ASSERT_EQ(stageRecord.room, o.param);
            setInput(0);
            stepFrames(60);
            EXPECT_EQ(airClock(*p), 0) << "not standing at " << p->x << "," << p->y;
            EXPECT_GT(p->hitPoints, 0);
            EXPECT_GE(p->y, 0);
            EXPECT_LE(p->y + 48, 240);
            if (room == 9) {
                EXPECT_EQ(p->x, 80);
                EXPECT_EQ(stageRecord.cameraY, 384);
            }
        }
    }
    EXPECT_EQ(exits, 10);
}

// The wheel hall's far exit leaves the hunter where it stands on the screen (its box ends inside the
// screen's right edge), so the hub row, entered with its camera mid-room, scrolls all the way to its
// left end and the way on to the pendulum room can be reached; coming in at the screen's left edge
// would keep the camera 128 pixels short of it.
TEST_F(Stage5DemoExits, TheHubRowIsCrossedLeftwardFromTheWheelHall) {
    loadRoom(5, 6);
    ActorRecord* p = player();
    initPlayer(p);
    stageRecord.cameraX = stageRecord.prevCameraX = 2200;
    p->x = 143; // where the camera holds a walker on the high floor
    p->y = 160;
    setInput(0);
    stepFrames(40);
    setInput(InputRight);
    for (int t = 0; t < 400 && stageRecord.room == 6; ++t)
        stepFrame();
    ASSERT_EQ(stageRecord.room, 7) << "at camera " << stageRecord.cameraX << ", " << p->x << "," << p->y;
    EXPECT_EQ(stageRecord.cameraX, 1344);
    EXPECT_GT(p->x, 272) << "the hunter keeps its place at the screen's right";

    setInput(InputLeft);
    for (int t = 0; t < 1600 && stageRecord.room == 7; ++t) {
        invulnFrames(*p) = 60; // the blades are not what this test is about
        stepFrame();
    }
    EXPECT_EQ(stageRecord.room, 8) << "stuck at camera " << stageRecord.cameraX << ", screen x " << p->x;
}

} // namespace
