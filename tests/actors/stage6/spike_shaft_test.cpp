// The spike shaft: its set-up by difficulty, the room clock, the camera's creep and climb, and the
// song's fade near the way out.
#include "actors/stage6/spike_shaft.h"

#include "actors/stage3/shuttle_and_spikes.h"
#include "actors/stage6/stage6_fixture.h"
#include "platform/pxtone.h"

namespace {

// Every test starts in room 7, 60 by 30 tiles of 16 pixels, so 960 by 480, with the camera at y
// 240 on the lower half. The hunter's position is relative to the view: his world y is the
// camera's y plus his own.
class SpikeShaft : public Stage6Test {
  protected:
    void SetUp() override {
        Stage6Test::SetUp();
        stageRecord.room = 7;
        // Layer 1 is filled with 9 so that a tile cleared to 0 stands out from an untouched one.
        useRoom(roomOf(60, 30, {}, {}, 9));
        placeCamera(0, 240);
    }
    // The spawn itself locks scrolling and rewrites tiles, before any frame is stepped, so room,
    // camera and difficulty must be set first.
    ActorRecord* director() { return spawn(KindWallSpikeShaftDirector, 0, 0, 16, 16); }
};

TEST_F(SpikeShaft, SetsUpTwelveSpikesTheShuttleAndTheBoxesByDifficulty) {
    struct Case {
        uint8_t difficulty;
        int boxY;
        uint8_t openingTile;
    };
    for (Case c :
         {Case{DifficultyNormal, 528, 0}, Case{DifficultyHard, 128, 9}, Case{DifficultyExpert, 128, 9}}) {
        SCOPED_TRACE(c.difficulty);
        settings.difficulty = c.difficulty;
        // The normal case leaves zeros in layer 1, so each case needs a freshly filled room.
        useRoom(roomOf(60, 30, {}, {}, 9));
        placeCamera(0, 240);
        flag(kFlagShaftClock) = 0;
        director();
        EXPECT_EQ(play.scrollLock, ScrollLockY);
        // With 60 tiles to a row, 1398 is row 23, column 18 (23 * 60 + 18), and 1462 is row 24,
        // column 22; 1403, in row 23, column 23, keeps its 9 at every difficulty.
        EXPECT_EQ(stageRecord.tiles[1][1398], c.openingTile);
        EXPECT_EQ(stageRecord.tiles[1][1462], c.openingTile);
        EXPECT_EQ(stageRecord.tiles[1][1403], 9);
        stepFrame();
        EXPECT_EQ(count(KindWallSpikeTrap), 12);
        ASSERT_EQ(count(KindShuttlePlatform), 1);
        EXPECT_EQ(live(KindShuttlePlatform)[0]->vars[spikes::ShuttleBounded], 1);
        std::vector<ActorRecord*> boxes = live(KindHurtBox);
        ASSERT_EQ(boxes.size(), 4u);
        EXPECT_EQ(boxes[0]->x, 624);
        EXPECT_EQ(boxes[0]->y, c.boxY);
        EXPECT_EQ(flag(kFlagShaftClock), 1);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
        platformClearEvents();
    }
}

TEST_F(SpikeShaft, TheCameraCreepsFrom608To640OnceTheHuntersScrollingHasBroughtItThere) {
    director();
    stepFrame();
    placeCamera(600, 240);
    stepFrames(5);
    EXPECT_EQ(stageRecord.cameraX, 600);
    EXPECT_EQ(play.scrollLock, ScrollLockY);
    // From 608 the view moves 32 pixels while the hunter's x drops from 200 to 168, which keeps
    // him at world x 808.
    placeCamera(608, 240);
    player()->x = 200;
    stepFrames(50);
    EXPECT_EQ(stageRecord.cameraX, 640);
    EXPECT_EQ(player()->x, 200 - 32);
    EXPECT_EQ(play.scrollLock, ScrollLockX);
}

TEST_F(SpikeShaft, StandingHighInTheShaftTakesTheCameraUpToTheTop) {
    ActorRecord* d = director();
    stepFrame();
    placeCamera(640, 100);
    player()->y = 60; // world y 160: not yet
    airClock(*player()) = 0;
    stepFrame();
    EXPECT_EQ(d->vars[ShaftState], ShaftClimb);
    player()->y = 50; // world y 150
    stepFrame();
    EXPECT_EQ(d->vars[ShaftState], ShaftTop);
    EXPECT_EQ(play.scrollLock, ScrollLockY);
    stepFrames(30);
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_EQ(player()->y, 150); // the hunter keeps its place in the world
}

TEST_F(SpikeShaft, TheSongFadesOnceNearTheWayOutAndStopsAfter150Frames) {
    playBgm("bgm\\7.ptcop");
    ActorRecord* d = director();
    // Setting the state by hand skips the creep and the climb.
    d->vars[ShaftState] = ShaftTop;
    placeCamera(200, 0);
    stepFrames(10);
    EXPECT_EQ(platformMusicState().fadeRemainingMs, 0);
    placeCamera(160, 0);
    stepFrame();
    EXPECT_GT(platformMusicState().fadeRemainingMs, 0);
    stepFrames(150);
    EXPECT_TRUE(platformMusicState().loadedPath.empty());
    // Back past the line later: no second fade.
    playBgm("bgm\\7.ptcop");
    placeCamera(300, 0);
    stepFrames(3);
    placeCamera(100, 0);
    stepFrames(3);
    EXPECT_EQ(platformMusicState().fadeRemainingMs, 0);
}

TEST_F(SpikeShaft, PausingDuringTheFadeLetsTheSongGoAtOnce) {
    playBgm("bgm\\7.ptcop");
    ActorRecord* d = director();
    d->vars[ShaftState] = ShaftTop;
    placeCamera(100, 0);
    stepFrames(3);
    // The song must still be loaded three frames into the fade, or the last check would pass
    // without the pause having done anything.
    EXPECT_FALSE(platformMusicState().loadedPath.empty());
    setInput(InputPauseDefault);
    stepFrame();
    EXPECT_TRUE(platformMusicState().loadedPath.empty());
}

} // namespace
