// The end of a stage: the boss-clear orb, the stage-clear item and the tally, through to the next
// stage's first room and the route-map request, with a player that stands still where the test
// puts it. No clear song is in the data folder, so the song counts as ended at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/shared/items.h"
#include "core/actor.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "support/game_fixture.h"

namespace {

class BossClear : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer(); // a player that stands still
        GameFixture::SetUp();
        player()->hitPoints = 5;
        player()->x = -200;
        stageRecord.stage = 1;
        stageRecord.room = 5;
    }
    // Room 1 of a stage, with its restart point.
    void writeFirstRoom(int stage, int16_t cameraX, int16_t playerX, int16_t playerY) {
        RoomDescription r = makeFloorRoom(60, 15, 208);
        r.restartCameraX = cameraX;
        r.restartPlayerX = playerX;
        r.restartPlayerY = playerY;
        std::string dir = "data\\stage" + std::to_string(stage) + "\\";
        writeDataFile(dir + "data1", writeRoomFile(r));
        writeDataFile(dir + "map.dat", writeTileAnimationFile({}));
    }
    ActorRecord* spawnOrb() { return spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 64, 0, 0, 0, 1); }
};

TEST_F(BossClear, FourSparksSpiralInOver150FramesAndTheMainOneLeavesTheItem) {
    ActorRecord* orb = spawnOrb();
    stepFrame();
    std::vector<ActorRecord*> sparks = live(KindBossClearOrb);
    ASSERT_EQ(sparks.size(), 4u);
    // A quarter turn apart at radius 150 around (152, 64).
    EXPECT_EQ(orb->x, 302);
    EXPECT_EQ(orb->y, 64);
    EXPECT_NEAR(sparks[1]->x, 2, 1);
    EXPECT_NEAR(sparks[1]->y, 64, 1);
    EXPECT_NEAR(sparks[2]->x, 152, 1);
    EXPECT_NEAR(sparks[2]->y, -86, 1);
    EXPECT_NEAR(sparks[3]->x, 152, 1);
    EXPECT_NEAR(sparks[3]->y, 214, 1);

    stepFrames(75); // radius 75, turned 76 thirteenths of a half turn
    double angle = 75 * 0.2416609733846154;
    EXPECT_NEAR(orb->x, 152 + 75 * std::cos(angle), 1);
    EXPECT_NEAR(orb->y, 64 - 75 * std::sin(angle), 1);

    stepFrames(74);
    EXPECT_EQ(live(KindBossClearOrb).size(), 4u);
    EXPECT_TRUE(live(KindItemPickup).empty());
    stepFrame(); // the 151st update
    EXPECT_TRUE(live(KindBossClearOrb).empty());
    std::vector<ActorRecord*> items = live(KindItemPickup);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->vars[ItemTypeSlot], ItemStageClearOrb);
    EXPECT_EQ(items[0]->x, 152);
}

TEST_F(BossClear, TheCentreIsAFixedScreenPoint) {
    ActorRecord* orb = spawnOrb();
    stepFrames(149);
    stageRecord.cameraX += 40;
    stepFrames(2);
    ASSERT_EQ(live(KindItemPickup).size(), 1u);
    EXPECT_EQ(live(KindItemPickup)[0]->x, 152);
    EXPECT_EQ(orb->layer, LayerDead);
}

TEST_F(BossClear, FromTheOrbToTheRouteMapRequest) {
    writeFirstRoom(2, 320, 48, 112);
    status.hearts = 3;
    status.score = 1000;
    spawnOrb();
    stepFrames(151 + 60); // the item has fallen onto the floor
    std::vector<ActorRecord*> items = live(KindItemPickup);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->y + 13, 208);
    stepFrames(600);
    EXPECT_EQ(items[0]->layer, LayerPickup); // it waits for the player

    player()->x = 140;
    player()->y = 160;
    stepFrame();
    EXPECT_EQ(items[0]->layer, LayerDead);
    EXPECT_EQ(player()->hitPoints, 21);
    EXPECT_EQ(input.inputEnabled, 0);
    ASSERT_EQ(live(KindStageClearTally).size(), 1u);
    ActorRecord* tally = live(KindStageClearTally)[0];

    // 200 frames' pause, then a heart every 5 frames for 100 points each.
    std::vector<int> heartFrames;
    int frame = 0; // the tally's updates so far (it has had one)
    while (play.sceneRequest == SceneRequestNone && frame < 1000) {
        int8_t before = status.hearts;
        stepFrame();
        ++frame;
        if (status.hearts < before) heartFrames.push_back(frame);
    }
    EXPECT_EQ(heartFrames, (std::vector<int>{205, 210, 215}));
    // Then 90 frames more, the song having ended.
    EXPECT_EQ(frame, 306);
    EXPECT_EQ(play.sceneRequest, SceneRequestRouteMap);
    EXPECT_EQ(status.score, 1300);
    EXPECT_EQ(tally->layer, LayerDead);

    EXPECT_EQ(stageRecord.stage, 2);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(stageRecord.cameraX, 320);
    EXPECT_EQ(stageRecord.prevCameraX, 320);
    EXPECT_EQ(player()->x, 48);
    EXPECT_EQ(player()->y, 112);
    EXPECT_EQ(player()->facing, FacingRight);
    EXPECT_EQ(status.hearts, 5);
    EXPECT_EQ(status.lifeDisplayTicks, 300);
    EXPECT_EQ(input.inputEnabled, 1);
}

TEST_F(BossClear, WithNoHeartsTheTallyMovesOnAfter90Frames) {
    struct Case {
        uint8_t stage;
        int16_t facing;
    };
    for (const Case& c : {Case{1, FacingRight}, Case{4, FacingLeft}, Case{5, FacingLeft}}) {
        SCOPED_TRACE(int(c.stage));
        stageRecord.stage = c.stage;
        writeFirstRoom(c.stage + 1, 0, 200, 100);
        status.hearts = 0;
        play.sceneRequest = SceneRequestNone;
        player()->facing = FacingLeft - c.facing;
        spawnActor(KindStageClearTally, 0, 0, 16, 16);
        stepFrames(90);
        EXPECT_EQ(play.sceneRequest, SceneRequestNone);
        stepFrame();
        EXPECT_EQ(play.sceneRequest, SceneRequestRouteMap);
        EXPECT_EQ(stageRecord.stage, c.stage + 1);
        EXPECT_EQ(player()->facing, c.facing);
        stepFrame();
    }
}

TEST_F(BossClear, TheTallyWaitsForTheClearSongToEnd) {
    // A clear song of 300 frames (at 60 frames a second), started when the item is taken.
    writeOgg(dataDir / "bgm" / "clear.ogg", 22050 * 5, 22050);
    writeFirstRoom(2, 0, 32, 160);
    status.hearts = 0;
    player()->x = 140;
    player()->y = 160;
    spawnActor(KindItemPickup, 152, 180, 16, 16, ItemStageClearOrb);
    int frames = 0;
    while (play.sceneRequest == SceneRequestNone && frames < 1000) {
        stepFrame();
        dxScreenFlip(); // the song plays on with the frames
        ++frames;
    }
    // Taken on the second frame, the song ends 300 frames later.
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 303);
    EXPECT_EQ(stageRecord.stage, 2);
}

TEST_F(BossClear, AfterTheLastStageTheTallyLoadsTheEndingRoom) {
    writeFirstRoom(7, 0, 32, 160);
    stageRecord.stage = 6;
    stageRecord.room = 9;
    status.hearts = 1;
    spawnActor(KindStageClearTally, 0, 0, 16, 16);
    stepFrames(400);
    EXPECT_EQ(stageRecord.stage, 7);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(play.sceneRequest, SceneRequestNone);
    EXPECT_EQ(status.hearts, 0); // not refilled
    std::vector<ActorRecord*> fades = live(KindFadeIn);
    EXPECT_EQ(fades.size(), 1u);
    EXPECT_TRUE(live(KindStageClearTally).empty());
}

TEST_F(BossClear, FromTheOrbInTheLastStageToTheEndingRoom) {
    writeFirstRoom(7, 0, 32, 160);
    writeOgg(dataDir / "data" / "se" / "heart.ogg", 2205, 22050);
    assets.seHeart = loadSound("data\\se\\heart.ogg");
    stageRecord.stage = 6;
    stageRecord.room = 9;
    status.hearts = 2;
    status.score = 1000;
    spawnOrb();
    stepFrames(151 + 60);
    ASSERT_EQ(live(KindItemPickup).size(), 1u);
    ActorRecord* item = live(KindItemPickup)[0];
    EXPECT_EQ(item->y + 13, 208);

    platformClearEvents();
    player()->x = 140;
    player()->y = 160;
    stepFrame();
    EXPECT_EQ(item->layer, LayerDead);
    ASSERT_FALSE(platformEvents().songsStarted.empty());
    EXPECT_EQ(platformEvents().songsStarted.back(), "bgm\\all_clear.ptcop");
    EXPECT_EQ(input.inputEnabled, 0);

    int frames = 0;
    while (stageRecord.stage == 6 && frames < 1000) {
        stepFrame();
        ++frames;
    }
    // The two hearts are counted, silently after the last stage, then 90 frames more.
    EXPECT_EQ(frames, 301);
    EXPECT_EQ(status.score, 1200);
    EXPECT_TRUE(platformEvents().soundsPlayed.empty());
    EXPECT_EQ(stageRecord.stage, 7);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(play.sceneRequest, SceneRequestNone); // no route map before the ending
    EXPECT_EQ(status.hearts, 0);
    EXPECT_EQ(live(KindFadeIn).size(), 1u);
    EXPECT_EQ(input.inputEnabled, 1);
}

TEST_F(BossClear, AStageClearItemWithNoFloorBelowWrapsRoundAndLandsFromAbove) {
    // The only floor lies above the item: it falls, its screen position wraps at 16 bits, and it
    // comes down onto that floor from above.
    useRoom(makeFloorRoom(20, 15, 48));
    ActorRecord* item = spawnActor(KindItemPickup, 152, 64, 16, 16, ItemStageClearOrb);
    bool wrapped = false;
    int frames = 0;
    while (!(wrapped && item->y + 13 == 48) && frames < 3000) {
        int16_t before = item->y;
        stepFrame();
        ++frames;
        if (item->y < before - 1000) wrapped = true;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(item->y + 13, 48);
    stepFrames(30);
    EXPECT_EQ(item->y + 13, 48);
    EXPECT_EQ(item->layer, LayerPickup); // it never expires
}

} // namespace

namespace {

class BossClearInAFullTable : public BossClear {
  protected:
    void SetUp() override { BossClear::SetUp(); }
    void fillTable() {
        while (actorCount < kActorTableSize)
            spawnActor(kIdleKind, 0, 0, 1, 1)->layer = LayerScenery;
    }
    void freeOneSlot() {
        for (int i = actorCount - 1; i > 0; --i)
            if (actorTable[i]->kind == kIdleKind) {
                actorTable[i]->layer = LayerDead;
                return;
            }
    }
};

TEST_F(BossClearInAFullTable, TheOrbWaitsForASlotToLeaveTheItem) {
    while (actorCount < kActorTableSize - 1)
        spawnActor(kIdleKind, 0, 0, 1, 1)->layer = LayerScenery;
    ActorRecord* orb = spawnOrb(); // the last slot: its three sparks are refused
    stepFrames(151 + 10);
    EXPECT_EQ(orb->layer, LayerOverlay);
    EXPECT_TRUE(live(KindItemPickup).empty());
    freeOneSlot();
    stepFrame(); // the slot is freed at the start of the frame
    ASSERT_EQ(live(KindItemPickup).size(), 1u);
    EXPECT_EQ(live(KindItemPickup)[0]->x, 152);
    EXPECT_EQ(orb->layer, LayerDead);
}

TEST_F(BossClearInAFullTable, TheStageClearItemIsTakenOnlyWhenTheTallyCanStart) {
    player()->x = 140;
    player()->y = 160;
    ActorRecord* item = spawnActor(KindItemPickup, 152, 180, 16, 16, ItemStageClearOrb);
    fillTable();
    stepFrames(5);
    EXPECT_EQ(item->layer, LayerPickup);
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_EQ(player()->hitPoints, 5);
    freeOneSlot();
    stepFrame();
    EXPECT_EQ(item->layer, LayerDead);
    EXPECT_EQ(live(KindStageClearTally).size(), 1u);
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(player()->hitPoints, 21);
}

} // namespace
