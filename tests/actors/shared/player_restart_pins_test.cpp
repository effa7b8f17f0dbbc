// The end of a life in a room whose restart camera is not at the origin, and the crouching hit box
// held through a crouching swing.
#include <gtest/gtest.h>

#include <string>

#include "actors/shared/player.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "support/game_fixture.h"

namespace {

class PlayerRestart : public GameFixture {
  protected:
    ActorRecord& p() { return *player(); }

    // Stage 1 on disk: rooms 1 to 3 of 40 x 30 tiles restarting in room 2 with the camera at
    // (160, 64) and the player on screen at (40, 150), standing on a floor at world y 262; the
    // continue room is 2 and each room's song is its number + 10. The dying song lasts 2 s.
    void writeStageOne() {
        TileAnimationDescription map;
        map.continueRoom = 2;
        writeDataFile("data\\stage1\\map.dat", writeTileAnimationFile(map));
        for (int room = 1; room <= 3; ++room) {
            RoomDescription r = makeFloorRoom(40, 30, 262);
            r.restartRoom = 2;
            r.restartCameraX = 160;
            r.restartCameraY = 64;
            r.restartPlayerX = 40;
            r.restartPlayerY = 150;
            r.bgmNumber = static_cast<uint8_t>(10 + room);
            writeDataFile("data\\stage1\\data" + std::to_string(room), writeRoomFile(r));
        }
        std::filesystem::create_directories(dataDir / "bgm");
        writeOgg(dataDir / "bgm" / "out.ogg", 2 * 22050, 22050);
    }
};

TEST_F(PlayerRestart, TheEndOfALifeStopsTheSongFadesAndPutsBothCamerasAtTheRestartCamera) {
    struct Case {
        const char* name;
        uint8_t lives;
        int fadeSteps;
        uint8_t livesAfter;
        uint8_t flowRequest;
        const char* song;
    };
    const Case cases[] = {
        {"a life lost", 2, 16, 1, GameFlowNone, "bgm\\12.ptcop"},
        {"game over", 0, 64, 3, GameFlowGameOverMenu, "bgm\\gameover.ptcop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStageOne();
        loadRoom(1, 3);
        stageRecord.cameraX = stageRecord.prevCameraX = 300; // the camera where the player died
        stageRecord.cameraY = stageRecord.prevCameraY = 200;
        status.lives = c.lives;
        status.bossGaugeY = 8; // a boss gauge on show
        status.bossHp = 40;
        play.gameFlowRequest = GameFlowNone;
        p().y = 241;
        stepFrames(120);
        ASSERT_TRUE(platformMusicState().playing) << "the dying song";

        // The fade's drawing is watched: the song must be silent before the screen darkens.
        int fadeDraws = 0;
        bool songAtFade = false;
        platformSetDrawWatcher([&](const DrawCall&) {
            if (fadeDraws++ == 0) songAtFade = platformMusicState().playing;
        });
        platformSetDrawOwner("the end of a life");
        const uint64_t flips = platformFlipCount();
        stepFrame(); // deathClock 121
        platformSetDrawOwner("");
        platformSetDrawWatcher(nullptr);

        ASSERT_GT(fadeDraws, 0);
        EXPECT_FALSE(songAtFade);
        EXPECT_EQ(platformFlipCount() - flips, uint64_t(c.fadeSteps + 1)); // one flip a fade step
        EXPECT_EQ(stageRecord.room, 2);
        EXPECT_EQ(stageRecord.cameraX, 160);
        EXPECT_EQ(stageRecord.cameraY, 64);
        EXPECT_EQ(stageRecord.prevCameraX, 160);
        EXPECT_EQ(stageRecord.prevCameraY, 64);
        EXPECT_EQ(status.bossGaugeY, -32);
        EXPECT_EQ(status.bossHp, 0);
        EXPECT_EQ(status.lives, c.livesAfter);
        EXPECT_EQ(play.gameFlowRequest, c.flowRequest);
        EXPECT_EQ(platformEvents().songsStarted.back(), c.song);

        // Play goes on from the restart point: the player stands where it was put and the camera
        // stays where the room asked.
        stepFrames(10);
        EXPECT_EQ(playerState(p()), PlayerStateStanding);
        EXPECT_EQ(p().x, 40);
        EXPECT_EQ(p().y, 150);
        EXPECT_EQ(stageRecord.cameraX, 160);
        EXPECT_EQ(stageRecord.cameraY, 64);
    }
}

// A swing started crouching keeps the crouch cell and the low hit box until it ends, whatever
// DOWN does; a swing started standing stays standing though DOWN is pressed during it.
TEST_F(PlayerRestart, ASwingKeepsThePostureItStartedIn) {
    struct Case {
        const char* name;
        uint32_t atPress, duringSwing;
        int swingHitY, swingHitH, swingRow;
        int afterHitY, afterHitH, afterRow;
    };
    const Case cases[] = {
        {"crouching swing, DOWN let go", InputDown, 0, 20, 22, 48, 8, 34, 0},
        {"standing swing, DOWN pressed", 0, InputDown, 8, 34, 0, 20, 22, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setInput(c.atPress);
        stepFrames(2);
        setInput(c.atPress | InputAttackDefault);
        stepFrame();
        ASSERT_EQ(attackClock(p()), 1);
        setInput(c.duringSwing);
        int frames = 0;
        while (attackClock(p()) > 0) {
            ASSERT_EQ(p().hitY, c.swingHitY) << "attackClock " << attackClock(p());
            ASSERT_EQ(p().hitH, c.swingHitH) << "attackClock " << attackClock(p());
            ASSERT_EQ(p().srcY, c.swingRow) << "attackClock " << attackClock(p());
            ASSERT_LT(++frames, 40) << "the swing never ended";
            stepFrame();
        }
        EXPECT_EQ(frames, 21);            // attackClock 1 to 21
        EXPECT_EQ(p().hitY, c.swingHitY); // the frame that ended the swing still held the posture
        EXPECT_EQ(p().srcY, c.swingRow);
        stepFrame();
        EXPECT_EQ(p().hitY, c.afterHitY);
        EXPECT_EQ(p().hitH, c.afterHitH);
        EXPECT_EQ(p().srcY, c.afterRow);
        EXPECT_EQ(p().srcX, 0);
        setInput(0);
        stepFrames(2);
    }
}

} // namespace
