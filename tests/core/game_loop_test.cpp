// The in-game loop, stepped one pass at a time: pause, the game-over menu, F2, frame skip, the
// scene requests and pacing.
#include "core/game_loop.h"

#include <cstdlib>
#include <filesystem>

#include "core/hud.h"
#include "core/kinds.h"
#include "core/state.h"
#include "game_loop_fixture.h"
#include "platform/pxtone.h"

namespace {

using namespace playtest;

class GameLoopTest : public PlayTest {
  protected:
    bool pass() { return runGameLoopPass(locals_, &result_); }
    // Holds a key for one pass, then lets it go for the next.
    bool tap(int key) {
        headlessSetKey(key, true);
        const bool goesOn = pass();
        headlessSetKey(key, false);
        return goesOn;
    }
    // A song of the demo data under the room's song number, so that its position can be followed.
    void provideSong(int number) {
        const std::filesystem::path demo = std::filesystem::path(SIXFOLD_DEMO_DIR) / "bgm" / "1.ogg";
        ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
        std::filesystem::create_directories(dataDir_ / "bgm");
        std::filesystem::copy_file(demo, dataDir_ / "bgm" / (std::to_string(number) + ".ogg"));
    }

    GameLoopLocals locals_;
    int32_t result_ = -7;
};

TEST_F(GameLoopTest, PauseFreezesPlayAndResumesTheSongWhereItStopped) {
    provideSong(1);
    stageRecord.bgmNumber = 1;
    playBgm(bgmPath(1));
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(pass());
    ASSERT_TRUE(platformMusicState().playing);

    const uint64_t flips = platformFlipCount();
    ASSERT_TRUE(tap(DxKeySpace));
    EXPECT_EQ(play.pauseState, PauseStatePaused);
    EXPECT_EQ(play.frameCounter, 30) << "the pausing frame is not counted";
    EXPECT_EQ(platformFlipCount(), flips) << "the pausing frame is not flipped";
    EXPECT_FALSE(platformMusicState().playing);
    const int32_t kept = locals_.songPosition;
    EXPECT_GT(kept, 0);

    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(pass());
    EXPECT_EQ(play.frameCounter, 30);
    EXPECT_EQ(pixel(37, 9), glyphColour('P')) << "the paused HUD shows the lives";

    ASSERT_TRUE(tap(DxKeySpace));
    EXPECT_EQ(play.pauseState, PauseStateRunning);
    EXPECT_TRUE(platformMusicState().playing);
    EXPECT_EQ(platformMusicState().position, kept);
    EXPECT_EQ(timesPlayed("pause"), 2);
    ASSERT_TRUE(pass());
    EXPECT_EQ(play.frameCounter, 31);
}

TEST_F(GameLoopTest, FrameSkipDrawsEveryOtherRunningPass) {
    struct Case {
        uint8_t frameSkip;
        uint64_t flipsInSix;
    };
    for (const Case c : {Case{FrameSkipOff, 6}, Case{FrameSkipOn, 3}}) {
        settings.frameSkip = c.frameSkip;
        play.frameCounter = 0;
        const uint64_t before = platformFlipCount();
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(pass());
        EXPECT_EQ(platformFlipCount() - before, c.flipsInSix) << "frame skip " << int(c.frameSkip);
    }
}

TEST_F(GameLoopTest, ThePausingFrameIsDrawnEvenWhenFrameSkipWouldSkipIt) {
    settings.frameSkip = FrameSkipOn;
    play.frameCounter = 1;
    paint(LayerEnemy, 100, 100, 10, 10, 0x00FF00);
    ASSERT_TRUE(tap(DxKeySpace));
    EXPECT_EQ(pixel(105, 105), 0x00FF00u);
    EXPECT_NE(pixel(37, 12), kScoreLabel) << "no HUD on the pausing frame";
}

TEST_F(GameLoopTest, F2WhilePausedReturnsToTheTitleWithTheOtherActorsMarkedDead) {
    playBgm(bgmPath(1));
    paint(LayerEnemy, 10, 10, 5, 5, 0x00FF00);
    paint(LayerEffect, 20, 10, 5, 5, 0x00FF00);
    ASSERT_TRUE(pass());
    ASSERT_TRUE(tap(DxKeySpace));
    ASSERT_EQ(play.pauseState, PauseStatePaused);
    const int initsBefore = playerInits;

    EXPECT_FALSE(tap(DxKeyF2));
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(play.gameFlowRequest, GameFlowNone);
    EXPECT_EQ(playerInits, initsBefore + 1) << "the player starts afresh";
    ASSERT_EQ(actorCount, 3);
    EXPECT_EQ(player()->layer, LayerPlayer);
    EXPECT_EQ(actorTable[1]->layer, LayerDead);
    EXPECT_EQ(actorTable[2]->layer, LayerDead);
    for (const LayerList& l : layerLists)
        EXPECT_EQ(l.count, 0);
    EXPECT_EQ(platformMusicState().loadedPath, "");
}

TEST_F(GameLoopTest, GameOverMenuMovesItsCursorAndContinuesInTheRoom) {
    stageRecord.bgmNumber = 4;
    play.gameFlowRequest = GameFlowGameOverMenu;
    const int frameBefore = play.frameCounter;
    ASSERT_TRUE(pass());
    EXPECT_EQ(pixel(110, 50), kBanner);
    EXPECT_EQ(pixel(45, 186), iconColour(3)) << "cursor on CONTINUE";
    EXPECT_EQ(pixel(66 + 3, 188), glyphColour('C'));

    ASSERT_TRUE(tap(DxKeyRight));
    ASSERT_TRUE(pass());
    EXPECT_EQ(pixel(45 + 132, 186), iconColour(3)) << "cursor on END";
    EXPECT_EQ(pixel(45, 186), 0u);
    ASSERT_TRUE(tap(DxKeyLeft));
    EXPECT_EQ(timesPlayed("shock"), 2);
    EXPECT_EQ(play.frameCounter, frameBefore) << "the menu counts no frames";

    pxtone_Tune_SetLoop(0);
    const uint64_t flips = platformFlipCount();
    const uint8_t count = actorCount;
    ASSERT_TRUE(tap(DxKeyZ));
    EXPECT_EQ(play.gameFlowRequest, GameFlowNone);
    EXPECT_EQ(platformFlipCount() - flips, 1u + 65u) << "the menu, then a fade of 64 steps";
    ASSERT_EQ(actorCount, count + 1);
    EXPECT_EQ(actorTable[actorCount - 1]->kind, KindFadeIn);
    ASSERT_FALSE(platformEvents().songsStarted.empty());
    EXPECT_EQ(platformEvents().songsStarted.back(), "bgm\\4.ptcop");
    EXPECT_TRUE(platformMusicState().looping);
    EXPECT_EQ(timesPlayed("weapon"), 1);
    ASSERT_TRUE(pass());
    EXPECT_EQ(play.frameCounter, frameBefore + 1) << "play runs again";
}

TEST_F(GameLoopTest, GameOverMenuEndReturnsToTheTitleOnTheNextPass) {
    play.gameFlowRequest = GameFlowGameOverMenu;
    ASSERT_TRUE(tap(DxKeyLeft)); // either way moves to the other entry
    ASSERT_TRUE(tap(DxKeySpace));
    EXPECT_EQ(play.gameFlowRequest, GameFlowTitle);
    EXPECT_EQ(platformEvents().songsStarted.size(), 0u);
    EXPECT_FALSE(pass());
    EXPECT_EQ(result_, 1);
}

TEST_F(GameLoopTest, AFrameThatAsksForTheMenuIsDrawnButNotShown) {
    paint(LayerEnemy, 200, 200, 10, 10, 0x00FF00);
    onScriptUpdate = [](ActorRecord*) { play.gameFlowRequest = GameFlowGameOverMenu; };
    spawnActor(kScriptKind, 0, 0, 1, 1);
    const uint64_t flips = platformFlipCount();
    ASSERT_TRUE(pass());
    EXPECT_EQ(pixel(205, 205), 0x00FF00u);
    EXPECT_EQ(platformFlipCount(), flips);
    EXPECT_EQ(play.frameCounter, 1);
}

TEST_F(GameLoopTest, TheHudIsDrawnBelowTheEndingRoomOnly) {
    for (uint8_t stage : {1, 6, 7}) {
        stageRecord.stage = stage;
        ASSERT_TRUE(pass());
        EXPECT_EQ(pixel(37, 12) == kScoreLabel, stage < 7) << "stage " << int(stage);
    }
}

TEST_F(GameLoopTest, PacingWaitsOneFrameFromTheLastMarkButNotOnTheFirstPass) {
    settings.frameSkip = FrameSkipOn; // odd frames draw nothing, so no flip moves the clock
    play.frameCounter = 1;
    const int64_t start = dxGetNowHiPerformanceCount(0);
    ASSERT_TRUE(pass());
    EXPECT_LT(locals_.pace.mark - start, 10) << "the first pass does not wait";

    // Late in a long run the deadline is still exact to the microsecond.
    const int64_t late = int64_t{1} << 40;
    locals_.pace.mark = late;
    play.frameCounter = 1;
    ASSERT_TRUE(pass());
    EXPECT_EQ(locals_.pace.mark, late + kFrameMicros);

    // A frame that overran its deadline is not made up: the next one counts from when it ended.
    locals_.pace.mark = dxGetNowHiPerformanceCount(0) - 5 * kFrameMicros;
    play.frameCounter = 1;
    const int64_t before = dxGetNowHiPerformanceCount(0);
    ASSERT_TRUE(pass());
    EXPECT_GE(locals_.pace.mark, before);
}

// On the real clock the wait sleeps and wakes a little late; the frames must still keep a
// rhythm of exactly one frame apart, not one frame plus every wake-up's delay.
TEST(GameLoopRealClock, FramesKeepTheirRhythmThoughTheWaitWakesLate) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    PlatformConfig config;
    config.backend = Backend::Sdl;
    config.dataDir = std::filesystem::temp_directory_path().string();
    platformConfigure(config);
    resetGameState();
    if (dxDxLib_Init() != 0) GTEST_SKIP() << "no off-screen display in this SDL";

    GameLoopLocals locals;
    int32_t result = 0;
    ASSERT_TRUE(runGameLoopPass(locals, &result));
    int onTheBeat = 0;
    const int passes = 30;
    for (int i = 0; i < passes; ++i) {
        const int64_t deadline = locals.pace.mark + kFrameMicros;
        ASSERT_TRUE(runGameLoopPass(locals, &result));
        onTheBeat += locals.pace.mark == deadline;
    }
    dxDxLib_End();
    resetGameState();
    // A busy machine may wake a wait a whole frame late, or hold a pass past its deadline, and
    // such a pass starts the rhythm afresh, as often as the machine is busy; with the mark taken
    // from the wake-up instead of the deadline, no pass would land on the beat to the microsecond.
    EXPECT_GE(onTheBeat, 3);
}

TEST_F(GameLoopTest, EscapeOrAClosedWindowEndsTheLoop) {
    headlessSetKey(DxKeyEscape, true);
    EXPECT_FALSE(pass());
    EXPECT_EQ(result_, 0);
    headlessSetKey(DxKeyEscape, false);
    headlessCloseWindow();
    EXPECT_FALSE(pass());
    EXPECT_EQ(result_, 0);
}

// The scenes are stand-ins here: each counts its runs and gives what the test sets.
struct SceneStub {
    static inline int runs = 0;
    static inline int32_t gives = 0;
    static int32_t scene() {
        ++runs;
        return gives;
    }
};

class GameLoopSceneTest : public GameLoopTest {
  protected:
    void SetUp() override {
        GameLoopTest::SetUp();
        saved_ = sceneHooks;
        SceneStub::runs = 0;
        SceneStub::gives = 0;
    }
    void TearDown() override {
        sceneHooks = saved_;
        GameLoopTest::TearDown();
    }
    // An actor that asks for the scene on the first frame only.
    void requestOnce(uint8_t scene) {
        ActorRecord* requester = spawnActor(kScriptKind, 0, 0, 1, 1);
        onScriptUpdate = [requester, scene](ActorRecord* a) {
            if (a == requester && play.frameCounter == 0) play.sceneRequest = scene;
        };
    }
    SceneHooks saved_;
};

TEST_F(GameLoopSceneTest, ASceneThatEndsTheProgramLeavesItsRequestSet) {
    sceneHooks.routeMap = SceneStub::scene;
    SceneStub::gives = -1;
    requestOnce(SceneRequestRouteMap);
    EXPECT_FALSE(pass());
    EXPECT_EQ(result_, 0);
    EXPECT_EQ(SceneStub::runs, 1);
    EXPECT_EQ(play.sceneRequest, SceneRequestRouteMap);
}

TEST_F(GameLoopSceneTest, AfterTheCreditsTheNextPassReturnsToTheTitle) {
    sceneHooks.endingCredits = SceneStub::scene;
    ActorRecord* director = spawnActor(kScriptKind, 0, 0, 1, 1);
    requestOnce(SceneRequestEnding);
    ASSERT_TRUE(pass());
    EXPECT_EQ(SceneStub::runs, 1);
    EXPECT_EQ(play.sceneRequest, SceneRequestNone);
    EXPECT_EQ(play.gameFlowRequest, GameFlowTitle);
    EXPECT_FALSE(pass());
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(player()->layer, LayerPlayer);
    EXPECT_EQ(director->layer, LayerDead);
}

TEST_F(GameLoopSceneTest, TheRouteMapRunsInPlaceOfDrawingAndItsRequestIsCleared) {
    sceneHooks.routeMap = SceneStub::scene;
    requestOnce(SceneRequestRouteMap);
    const uint64_t flips = platformFlipCount();
    ASSERT_TRUE(pass());
    EXPECT_EQ(SceneStub::runs, 1);
    EXPECT_EQ(platformFlipCount(), flips) << "the play picture is not drawn in that frame";
    EXPECT_EQ(play.sceneRequest, SceneRequestNone);
    EXPECT_EQ(play.frameCounter, 1);
    ASSERT_TRUE(pass());
    EXPECT_EQ(SceneStub::runs, 1);
    EXPECT_EQ(platformFlipCount(), flips + 1);
}

TEST_F(GameLoopSceneTest, ASceneTheGameHasNotInstalledEndsAtOnce) {
    sceneHooks = SceneHooks{};
    for (const uint8_t scene : {SceneRequestRouteMap, SceneRequestEnding}) {
        SCOPED_TRACE(int(scene));
        play.frameCounter = 0;
        play.gameFlowRequest = GameFlowNone;
        requestOnce(scene);
        ASSERT_TRUE(pass());
        EXPECT_EQ(play.sceneRequest, SceneRequestNone);
    }
}

} // namespace
