// The player itself walking out of a room through an edge, and jumping over and walking into
// a door.
#include <gtest/gtest.h>

#include <string>

#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

class ExitsWithPlayer : public GameFixture {
  protected:
    void writeRoom(int stage, int room, int16_t widthTiles) {
        std::string dir = "data\\stage" + std::to_string(stage) + "\\";
        writeDataFile(dir + "data" + std::to_string(room), writeRoomFile(makeFloorRoom(widthTiles, 15, 208)));
        writeDataFile(dir + "map.dat", writeTileAnimationFile({}));
    }
    // Walks with the given input until the room changes, at most a few seconds.
    int walkUntilRoomChanges(uint32_t inputMask) {
        uint8_t room = stageRecord.room;
        setInput(inputMask);
        int frames = 0;
        while (stageRecord.room == room && frames < 400) {
            stepFrame();
            ++frames;
        }
        setInput(0);
        return frames;
    }
};

TEST_F(ExitsWithPlayer, WalkingOffTheRightEdgeEntersTheNextRoomFromTheLeft) {
    writeRoom(1, 3, 20);
    writeRoom(1, 2, 110);
    loadRoom(1, 3);
    stepFrames(5);
    spawnActor(KindEdgeExit, 304, 0, 32, 240, 2);
    walkUntilRoomChanges(InputRight);
    EXPECT_EQ(stageRecord.room, 2);
    EXPECT_EQ(player()->x, 16);
    EXPECT_EQ(stageRecord.cameraX, 1344);
    stepFrames(10); // it walks on in the new room, on its floor
    EXPECT_EQ(player()->y, 160);
    EXPECT_EQ(stageRecord.cameraX, 1344);
}

TEST_F(ExitsWithPlayer, ADoorIsTakenWalkingButNotInMidJump) {
    writeRoom(2, 1, 20);
    writeRoom(2, 3, 20);
    loadRoom(2, 1);
    stepFrames(5);
    spawnActor(KindRoomExit, 200, 100, 4, 108, 3);
    // A running jump carries the player through the door's box without taking it.
    player()->x = 160;
    stepFrame();
    setInput(InputRight | InputJumpDefault);
    int frames = 0, airborne = 0;
    do {
        stepFrame();
        ++frames;
        airborne += player()->srcY == 96;
        ASSERT_EQ(stageRecord.room, 1) << "taken in the air at x " << player()->x;
    } while ((airborne == 0 || player()->srcY == 96) && frames < 100);
    setInput(0);
    stepFrames(10);
    ASSERT_EQ(stageRecord.room, 1);
    ASSERT_GT(player()->x + 9, 204); // landed beyond the door
    // Walking back into it takes it.
    walkUntilRoomChanges(InputLeft);
    EXPECT_EQ(stageRecord.room, 3);
}

} // namespace
