// Stage 3's demo rooms: every door and edge exit, walked into, brings the hunter into the room it
// names, standing on that room's floor on the screen; so does the pool boss's room once its boss is
// beaten and the panels have turned. An exit whose room is not in the demo data
// yet is passed over until the stage's last room is in; from then on it fails. Skipped until the
// demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "actors/stage3/pool_boss.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRooms = 10;

class Stage3DemoExits : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage3";
        if (!fs::exists(demo / "data1")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage3", fs::copy_options::recursive);
    }

    bool roomIn(int room) const {
        return fs::exists(dataDir / "data" / "stage3" / ("data" + std::to_string(room)));
    }

    // The room with the exit alone in it (the actors of the rooms tried before cleared away) and the
    // camera as far towards the exit as the room allows; the exit spawned and the hunter set up
    // afresh.
    ActorRecord* exitAlone(uint8_t room, const StageObject& o) {
        clearRoomActors();
        loadRoom(3, room);
        for (StageObject& other : stageRecord.objects)
            other.kind = 0;
        const int roomW = stageRecord.layerWidth[1] * 16, roomH = stageRecord.layerHeight[1] * 16;
        stageRecord.cameraX = static_cast<int16_t>(std::clamp((o.x1 + o.x2) / 2 - 160, 0, roomW - 320));
        stageRecord.cameraY = static_cast<int16_t>(std::clamp((o.y1 + o.y2) / 2 - 120, 0, roomH - 240));
        stageRecord.prevCameraX = stageRecord.cameraX, stageRecord.prevCameraY = stageRecord.cameraY;
        ActorRecord* exit =
            spawnActor(o.kind, static_cast<int16_t>(o.x1 - stageRecord.cameraX),
                       static_cast<int16_t>(o.y1 - stageRecord.cameraY), static_cast<int16_t>(o.x2 - o.x1),
                       static_cast<int16_t>(o.y2 - o.y1), o.param);
        initPlayer(player());
        setInput(0);
        return exit;
    }

    // The hunter dropped by the edge of the screen the exit sticks out of, then walking off it.
    void walkOffTheEdge(const ActorRecord& exit, uint8_t room) {
        const bool right = exit.x > 0;
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(right ? 280 : 8);
        p->y = static_cast<int16_t>(std::max<int>(exit.y, 0));
        stepFrames(40);
        ASSERT_EQ(airClock(*p), 0) << "no floor by the exit";
        setInput(right ? InputRight : InputLeft);
        for (int t = 0; t < 120 && stageRecord.room == room; ++t)
            stepFrame();
    }

    // The hunter walks into a door from the floor beside it. A door with no floor under its top is
    // one the hunter is carried into (the ascent's last elevator): a stand-in floor 8 pixels into
    // the door carries it there.
    void walkIntoTheDoor(const ActorRecord& door, uint8_t room) {
        ActorRecord* p = player();
        const int16_t mid = static_cast<int16_t>(door.x + door.width / 2);
        if (!floorUnder(mid, door.y, static_cast<int16_t>(door.y + door.height))) {
            const int16_t top = static_cast<int16_t>(door.y + 8);
            addSegment(SegmentSetFloor, static_cast<int16_t>(door.x - 64), top,
                       static_cast<int16_t>(door.x + door.width), top, SegmentFlat);
        }
        const bool fromLeft = door.x >= 48;
        p->x = static_cast<int16_t>(fromLeft ? door.x - 40 : door.x + door.width + 8);
        p->y = static_cast<int16_t>(std::max<int>(door.y - 48, -40));
        stepFrames(40);
        ASSERT_EQ(airClock(*p), 0) << "no floor by the door";
        setInput(fromLeft ? InputRight : InputLeft);
        for (int t = 0; t < 120 && stageRecord.room == room; ++t)
            stepFrame();
    }

    // Past the pool boss: the panels have turned, and the hunter walks on through them from the
    // room's right end.
    void walkThroughTheOpenedPanels(ActorRecord& trigger, uint8_t room) {
        trigger.vars[poolboss::TriggerBossMade] = 1;
        flag(poolboss::kFlagProgress) = poolboss::kProgressPanelsTurned;
        stageRecord.cameraX = stageRecord.prevCameraX =
            static_cast<int16_t>(stageRecord.layerWidth[1] * 16 - 320);
        ActorRecord* p = player();
        p->x = 120;
        p->y = 0;
        stepFrames(40);
        ASSERT_EQ(airClock(*p), 0) << "no floor before the panels";
        setInput(InputRight);
        for (int t = 0; t < 180 && stageRecord.room == room; ++t)
            stepFrame();
    }
};

// A way out of a room: an exit object, or the pool boss's trigger, and the room it leads to.
struct WayOut {
    StageObject object;
    uint8_t target;
};

TEST_F(Stage3DemoExits, EveryExitLeadsOntoTheNextRoomsFloor) {
    bool stageComplete = true;
    for (int room = 1; room <= kRooms; ++room)
        stageComplete = stageComplete && roomIn(room);
    int exits = 0;
    for (uint8_t room = 1; room <= kRooms; ++room) {
        if (!roomIn(room)) continue;
        loadRoom(3, room);
        std::vector<WayOut> found;
        for (int i = 0; i < stageRecord.objectCount; ++i) {
            const StageObject& o = stageRecord.objects[i];
            if (o.kind == KindEdgeExit || o.kind == KindRoomExit)
                found.push_back({o, static_cast<uint8_t>(o.param)});
            else if (o.kind == KindPoolBossTrigger)
                found.push_back({o, poolboss::kNextRoom});
        }
        // The last room ends the stage with its boss.
        if (room < kRooms) {
            EXPECT_FALSE(found.empty()) << "room " << int(room) << " has no way out";
        }
        for (const auto& [o, target] : found) {
            SCOPED_TRACE(testing::Message() << "room " << int(room) << " way out to " << int(target));
            if (!roomIn(target)) {
                EXPECT_FALSE(stageComplete) << "the room it leads to is not in the demo data";
                continue;
            }
            ++exits;
            ActorRecord* exit = exitAlone(room, o);
            if (o.kind == KindEdgeExit)
                walkOffTheEdge(*exit, room);
            else if (o.kind == KindRoomExit)
                walkIntoTheDoor(*exit, room);
            else
                walkThroughTheOpenedPanels(*exit, room);
            ASSERT_EQ(stageRecord.room, target) << "the way out did not take the hunter on";
            ActorRecord* p = player();
            setInput(0);
            stepFrames(60);
            EXPECT_EQ(airClock(*p), 0) << "not standing at " << p->x << "," << p->y;
            EXPECT_GT(p->hitPoints, 0);
            EXPECT_GE(p->x, 0);
            EXPECT_LE(p->x + 32, 320);
            EXPECT_GE(p->y, 0);
            EXPECT_LE(p->y + 48, 240);
        }
    }
    EXPECT_GE(exits, 4);
}

} // namespace
