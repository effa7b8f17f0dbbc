// Room exits: doors and screen edges that load the next room, with a player that stands still
// where the test puts it, in rooms written to the test's data folder.
#include <gtest/gtest.h>

#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "platform/pxtone.h"
#include "support/game_fixture.h"

namespace {

class Exits : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer(); // a player that stands still
        GameFixture::SetUp();
        player()->hitPoints = 16;
    }
    // Writes room `room` of `stage` (40 x 15 tiles, a floor at world y 208, one filler object
    // in view) and the stage's tile-animation file.
    void writeRoom(int stage, int room) {
        RoomDescription r = makeFloorRoom(40, 15, 208);
        r.restartPlayerX = 64;
        r.objects.push_back({kIdleKind, 7, 100, 100, 116, 116});
        std::string dir = "data\\stage" + std::to_string(stage) + "\\";
        writeDataFile(dir + "data" + std::to_string(room), writeRoomFile(r));
        writeDataFile(dir + "map.dat", writeTileAnimationFile({}));
    }
    void enterRoom(int stage, int room) {
        writeRoom(stage, room);
        loadRoom(static_cast<uint8_t>(stage), static_cast<uint8_t>(room));
    }
    // The room change has happened: the new room's objects are not yet spawned, every old actor
    // is dead and one fade-in runs.
    void expectFreshRoom(int stage, int room) {
        EXPECT_EQ(stageRecord.stage, stage);
        EXPECT_EQ(stageRecord.room, room);
        EXPECT_EQ(live(KindFadeIn).size(), 1u);
        EXPECT_EQ(live(kIdleKind).size(), 0u);
        EXPECT_EQ(attackClock(*player()), 0); // the swing is cut off
    }
};

TEST_F(Exits, ADoorLoadsItsRoomOnlyWhenThePlayerIsNotInAnAirborneCell) {
    enterRoom(1, 1);
    writeRoom(1, 2);
    spawnActor(kIdleKind, 10, 10, 8, 8)->layer = LayerScenery;
    ActorRecord* door = spawnActor(KindRoomExit, 200, 160, 32, 48, 2);
    player()->x = 190;
    player()->y = 160;
    player()->srcY = 96; // jumping
    attackClock(*player()) = 9;
    player()->facing = FacingLeft;
    stepFrames(10);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(door->vars[VarTouch], 0); // the touch is cleared every frame

    player()->srcY = 0; // landed
    stepFrame();
    expectFreshRoom(1, 2);
    EXPECT_EQ(player()->x, 190); // the player keeps its place and everything else
    EXPECT_EQ(player()->y, 160);
    EXPECT_EQ(player()->facing, FacingLeft);
    EXPECT_EQ(player()->hitPoints, 16);
    EXPECT_EQ(stageRecord.cameraX, 0);
    stepFrame();
    EXPECT_EQ(live(kIdleKind).size(), 1u); // the new room's object came into view
}

TEST_F(Exits, OfTwoExitsTouchedInOneFrameOnlyTheFirstIsTaken) {
    enterRoom(1, 3);
    writeRoom(1, 2);
    writeRoom(1, 4);
    spawnActor(KindEdgeExit, 300, 100, 40, 140, 2);
    spawnActor(KindRoomExit, 280, 150, 40, 58, 4);
    player()->x = 289;
    player()->y = 150;
    player()->srcY = 0;
    stepFrames(2);
    expectFreshRoom(1, 2);
    EXPECT_EQ(player()->x, 16);
}

TEST_F(Exits, ADoorPlacesThePlayerByStage) {
    struct Case {
        int stage;
        int x, y, cameraX;
    };
    const Case cases[] = {{3, 16, 176, 0}, {6, 272, 160, 1920}, {2, 190, 160, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        enterRoom(c.stage, 1);
        writeRoom(c.stage, 4);
        spawnActor(KindRoomExit, 200, 160, 32, 48, 4);
        player()->x = 190;
        player()->y = 160;
        player()->srcY = 0;
        stepFrames(2);
        expectFreshRoom(c.stage, 4);
        EXPECT_EQ(player()->x, c.x);
        EXPECT_EQ(player()->y, c.y);
        EXPECT_EQ(stageRecord.cameraX, c.cameraX);
        EXPECT_EQ(stageRecord.cameraY, 0);
        stepFrame();
    }
}

TEST_F(Exits, TheEdgeExitCameraTable) {
    struct Case {
        uint8_t stage, room, target;
        EdgeExitCamera camera;
    };
    const Case cases[] = {
        {1, 3, 2, {1344, 0, false}},  {2, 5, 6, {0, 592, false}},  {4, 8, 9, {0, 0, true}},
        {5, 7, 6, {2496, 0, false}},  {5, 7, 8, {1728, 0, false}}, {5, 9, 10, {0, 384, true}},
        {6, 7, 8, {832, 192, false}}, {2, 7, 8, {0, 0, false}}, // a row the table lacks
    };
    for (const Case& c : cases) {
        EdgeExitCamera got = edgeExitCamera(c.stage, c.room, c.target);
        EXPECT_EQ(got.cameraX, c.camera.cameraX) << int(c.stage) << "-" << int(c.room);
        EXPECT_EQ(got.cameraY, c.camera.cameraY) << int(c.stage) << "-" << int(c.room);
        EXPECT_EQ(got.fixedPlacement, c.camera.fixedPlacement) << int(c.stage) << "-" << int(c.room);
    }
}

TEST_F(Exits, AnEdgeExitFiresWhenThePlayerCrossesTheEdgeAndBringsItInOpposite) {
    enterRoom(1, 3);
    writeRoom(1, 2);
    spawnActor(KindEdgeExit, 300, 100, 40, 140, 2); // sticks out of the right edge
    player()->x = 280;
    player()->y = 150;
    player()->srcY = 0;
    stepFrames(5); // touching but still on screen
    EXPECT_EQ(stageRecord.room, 3);
    player()->x = 289; // its right edge at 321
    stepFrame();
    expectFreshRoom(1, 2);
    EXPECT_EQ(player()->x, 16);
    EXPECT_EQ(player()->y, 150);
    EXPECT_EQ(stageRecord.cameraX, 1344);
    EXPECT_EQ(stageRecord.cameraY, 0);
}

TEST_F(Exits, AVerticalEdgeExitFiresOnlyForAClimbingPlayerWhoLetsGo) {
    enterRoom(2, 5);
    writeRoom(2, 6);
    spawnActor(KindEdgeExit, 100, 230, 60, 40, 6); // sticks out of the bottom
    player()->x = 110;
    player()->y = 200; // its box reaches 248
    player()->srcY = 0;
    airClock(*player()) = 3; // airborne
    stepFrames(3);
    EXPECT_EQ(stageRecord.room, 5);
    airClock(*player()) = -5; // on a climb line
    player()->srcY = 192;
    stepFrame();
    expectFreshRoom(2, 6);
    EXPECT_EQ(player()->y, 0);
    EXPECT_EQ(player()->x, 110);
    EXPECT_EQ(airClock(*player()), 0); // it let go
    EXPECT_EQ(stageRecord.cameraY, 592);
}

TEST_F(Exits, AFixedPlacementKeepsTheClimberOnItsLine) {
    struct Case {
        int stage, room, target, x, y, cameraY;
    };
    for (const Case& c : {Case{5, 9, 10, 80, 160, 384}, Case{4, 8, 9, 56, 120, 0}}) {
        SCOPED_TRACE(c.stage);
        enterRoom(c.stage, c.room);
        writeRoom(c.stage, c.target);
        spawnActor(KindEdgeExit, 100, -20, 60, 40, c.target); // sticks out of the top
        player()->x = 110;
        player()->y = -20;
        player()->srcY = 192;
        airClock(*player()) = -5;
        stepFrames(2);
        expectFreshRoom(c.stage, c.target);
        EXPECT_EQ(player()->x, c.x);
        EXPECT_EQ(player()->y, c.y);
        EXPECT_EQ(airClock(*player()), -5);
        EXPECT_EQ(stageRecord.cameraY, c.cameraY);
        stepFrame();
    }
}

TEST_F(Exits, SomeEdgeExitsFadeOrStopTheSong) {
    struct Case {
        int stage, room, target;
        bool songGoesOn;
    };
    const Case cases[] = {
        {2, 7, 8, false},  {4, 6, 7, false}, {5, 8, 9, false}, // faded out over 267 ms
        {3, 9, 10, false}, {4, 7, 8, false},                   // stopped
        {1, 3, 2, true},   {2, 5, 6, true},
    };
    writeOgg(dataDir / "bgm" / "1.ogg", 22050 * 10, 22050);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << "-" << c.room);
        enterRoom(c.stage, c.room);
        writeRoom(c.stage, c.target);
        pxtone_Tune_SetLoop(1);
        playBgm("bgm\\1.ptcop");
        ASSERT_EQ(pxtone_Tune_IsStreaming(), 1);
        spawnActor(KindEdgeExit, 300, 100, 40, 140, c.target);
        player()->x = 289;
        player()->y = 150;
        player()->srcY = 0;
        stepFrames(2); // the fade to black takes longer than the song's fade
        expectFreshRoom(c.stage, c.target);
        EXPECT_EQ(pxtone_Tune_IsStreaming() == 1, c.songGoesOn);
        stepFrame();
    }
}

} // namespace
