// The whole stage clear with the player itself: the boss's orb spirals in, the stage-clear item
// falls to the floor, the player walks to it and takes it, the controls go dead, the tally counts
// the hearts, and the next stage's first room is loaded with the route map requested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

class StageClearWithPlayer : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        stageRecord.stage = 1;
        stageRecord.room = 5;
        RoomDescription next = makeFloorRoom(40, 15, 208);
        next.restartPlayerX = 40;
        next.restartPlayerY = 160;
        writeDataFile("data\\stage2\\data1", writeRoomFile(next));
        writeDataFile("data\\stage2\\map.dat", writeTileAnimationFile({}));
    }
    int liveOfKind(uint8_t kind) {
        int n = 0;
        for (int i = 1; i < actorCount; ++i)
            n += actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead;
        return n;
    }
};

TEST_F(StageClearWithPlayer, FromTheOrbToTheRouteMapRequest) {
    status.hearts = 2;
    int32_t score = status.score;
    stepFrames(5); // the player settles on the floor
    spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 64, 0, 0, 0, 1);
    stepFrames(151);
    ASSERT_EQ(liveOfKind(KindItemPickup), 1);

    // Walk right until the item is taken; the controls then go dead.
    setInput(InputRight);
    int frames = 0;
    while (liveOfKind(KindStageClearTally) == 0 && frames < 300) {
        stepFrame();
        ++frames;
    }
    ASSERT_EQ(liveOfKind(KindStageClearTally), 1);
    EXPECT_EQ(liveOfKind(KindItemPickup), 0);
    EXPECT_EQ(input.inputEnabled, 0);
    int16_t stoppedAt = player()->x;
    stepFrames(30);
    EXPECT_EQ(player()->x, stoppedAt); // still holding RIGHT, but it no longer walks

    frames = 0;
    while (play.sceneRequest == SceneRequestNone && frames < 1000) {
        stepFrame();
        ++frames;
    }
    EXPECT_EQ(play.sceneRequest, SceneRequestRouteMap);
    EXPECT_EQ(status.score, score + 200);
    EXPECT_EQ(stageRecord.stage, 2);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(player()->x, 40);
    EXPECT_EQ(player()->y, 160);
    EXPECT_EQ(status.hearts, 5);
    EXPECT_EQ(input.inputEnabled, 1);
}

} // namespace
