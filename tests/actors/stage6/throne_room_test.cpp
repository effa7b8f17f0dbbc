// The throne room's scene: the song on entry, the walk-in and the pan with the picture swap, the
// dimming and the set scene, the melting figure and its drops with their mirror images, the
// brightening that starts the fight, and the props.
#include "actors/stage6/throne_room.h"

#include "actors/stage6/stage6_fixture.h"
#include "actors/stage6/throne_boss.h"
#include "platform/pxtone.h"

namespace {

class ThroneRoom : public Stage6Test {
  protected:
    void SetUp() override {
        Stage6Test::SetUp();
        stageRecord.room = 8;
        useRoom(roomOf(64, 30, {}, {}, 3));
        for (int i = 0; i < 64; ++i)
            stageRecord.tiles[5][i] = 7, stageRecord.tiles[3][i] = 8;
        stageRecord.tilePicture = dxLoadGraph("data\\stage6\\none.png");
    }
    void withThronePicture() {
        writePngFile(dataDir / "data" / "stage6" / "map2b.png", 256, 256,
                     std::vector<uint32_t>(256 * 256, 0x808080));
    }
    ActorRecord* director() { return spawn(KindThroneRoomDirector, 100, 100, 16, 16); }
    // Runs frames until the test holds or the frames run out; the frames it took.
    template <typename Done> int runUntil(Done done, int most = 2000) {
        int frames = 0;
        while (!done() && frames < most)
            stepFrame(), ++frames;
        return frames;
    }
};

TEST_F(ThroneRoom, KeepsAStreamingSongOrStartsItsOwn) {
    director();
    EXPECT_EQ(songsStartedCount("bgm\\14.ptcop"), 1);
    playBgm("bgm\\7.ptcop");
    platformClearEvents();
    director();
    EXPECT_TRUE(platformEvents().songsStarted.empty());
}

TEST_F(ThroneRoom, AtTheLeftEndTheControlsGoTheSongFadesAndThePanSwapsThePicture) {
    withThronePicture();
    playBgm("bgm\\14.ptcop");
    ActorRecord* d = director();
    placeCamera(132, 10);
    player()->y = 100;
    for (int i = 0; i < 4; ++i)
        scrollStep(-1);
    EXPECT_EQ(d->vars[ThronePhase], ThronePan);
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(play.scrollLock, ScrollLockBoth);
    EXPECT_EQ(platformMusicState().fadeRemainingMs, 3000);
    EXPECT_EQ(stageRecord.cameraY, 2); // the camera came up 2 a frame, the hunter kept its place
    EXPECT_EQ(player()->y, 108);
    stepFrames(59);
    EXPECT_EQ(stageRecord.tiles[5][0], 7);
    stepFrame();
    PictureView view;
    ASSERT_TRUE(platformPictureView(stageRecord.tilePicture, &view));
    EXPECT_EQ(view.path, "data\\stage6\\map2b.png");
    EXPECT_EQ(stageRecord.tiles[5][19], 0);
    EXPECT_EQ(stageRecord.tiles[5][20], 7);
    EXPECT_EQ(stageRecord.tiles[3][6], 8);
    EXPECT_EQ(stageRecord.tiles[3][7], 0);
    EXPECT_EQ(stageRecord.tiles[3][12], 0);
    EXPECT_EQ(stageRecord.tiles[3][13], 8);
    const int x = player()->x;
    // The pan: the camera slides to the edge with the hunter kept in place, then 90 frames pass.
    const int frames = runUntil([&] { return whole(flag(kFlagScene)) == SceneSet; });
    EXPECT_EQ(frames, 128 + 91);
    EXPECT_EQ(stageRecord.cameraX, 0);
    EXPECT_EQ(player()->x, x + 128);
    EXPECT_EQ(d->vars[ThronePhase], ThroneDim);
}

TEST_F(ThroneRoom, AFailedPictureShowsTheMessageAndTheSceneGoesOn) {
    ActorRecord* d = director();
    d->vars[ThronePhase] = ThronePan;
    placeCamera(0, 0);
    stepFrames(61);
    ASSERT_EQ(platformEvents().messageBoxes.size(), 1u);
    EXPECT_EQ(platformEvents().messageBoxes[0].first, "ERROR:\ndata\\stage6\\map2b.png");
    EXPECT_EQ(platformEvents().messageBoxes[0].second, "エラー");
    EXPECT_EQ(stageRecord.tilePicture, -1);
    runUntil([&] { return whole(d->vars[ThronePhase]) == ThroneScene; });
    EXPECT_EQ(d->vars[ThronePhase], ThroneScene);
}

// Already at the edge when the pan begins, the swap still comes at the pan's 60th frame, and the
// 90 frames at the edge count from the swap's strip of 20 cleared cells.
TEST_F(ThroneRoom, WithTheCameraAlreadyAtTheEdgeThePictureIsStillSwapped) {
    withThronePicture();
    ActorRecord* d = director();
    d->vars[ThronePhase] = ThronePan;
    placeCamera(0, 0);
    const int frames = runUntil([&] { return whole(flag(kFlagScene)) == SceneSet; });
    EXPECT_EQ(frames, 61 + 71);
    PictureView view;
    ASSERT_TRUE(platformPictureView(stageRecord.tilePicture, &view));
    EXPECT_EQ(view.path, "data\\stage6\\map2b.png");
}

TEST_F(ThroneRoom, TheSceneRunsFromTheDimmingToTheThroneBoss) {
    ActorRecord* d = director();
    spawn(KindThroneRoomProp, 40, 100, 26, 24);
    d->vars[ThronePhase] = ThroneDim;
    flag(kFlagScene) = SceneSet;
    input.inputEnabled = 0;
    // Five steps of 51 on every sixth frame: black after 25 frames.
    stepFrames(24);
    EXPECT_EQ(render.tileTint1.r, 51);
    EXPECT_EQ(count(KindRingSwarmMember), 0);
    stepFrame();
    EXPECT_EQ(render.tileTint23.b, 0);
    EXPECT_EQ(count(KindRingSwarmMember), 32);
    EXPECT_EQ(count(KindThroneRoomBackdrop), 1);
    ASSERT_EQ(count(KindMeltingFigure), 1);
    EXPECT_EQ(flag(kFlagSwarm1Mode), SwarmHidden);
    EXPECT_EQ(flag(kFlagSwarm2X), 96);
    // the props ran down as the scene began (by kind: the freed record may hold a new actor now)
    EXPECT_EQ(count(KindThroneRoomProp), 0);
    stepFrames(50);
    EXPECT_EQ(render.tileTint1.r, 100); // 2 a frame while the phase's clock is below 51
    // The figure melts; the boss song starts at its frame 136.
    runUntil([&] { return songsStartedCount("bgm\\vespern.ptcop") == 1; });
    EXPECT_EQ(live(KindMeltingFigure)[0]->srcX, 222);
    EXPECT_EQ(live(KindMeltingFigure)[0]->vars[FigureClock], 137);
    // Ten drops and their ten mirror images; the fight may start when the slot-7 drop has gone.
    int most = 0;
    runUntil([&] {
        most = std::max(most, count(KindFlowingDroplet));
        return whole(flag(kFlagScene)) == SceneDropsGone;
    });
    EXPECT_GE(most, 18); // the ten drops and most of their images at once
    EXPECT_EQ(input.inputEnabled, 0);
    stepFrame();
    EXPECT_EQ(input.inputEnabled, 1);
    runUntil([&] { return whole(d->vars[ThronePhase]) == ThroneFight; });
    EXPECT_EQ(render.tileTint1.r, 210);
    EXPECT_EQ(status.bossHp, 96);
    stepFrames(19);
    EXPECT_EQ(count(KindThroneBoss), 0);
    stepFrame();
    EXPECT_EQ(count(KindThroneBoss), 1);
    EXPECT_EQ(status.bossMaxHp, 96);
    EXPECT_GT(status.bossGaugeY, -32);
}

TEST_F(ThroneRoom, ADropsMirrorImageLiesBelowTheFloorLineAndFadesInWellBelowIt) {
    ActorRecord* drop = spawn(KindFlowingDroplet, 150, 170, 10, 6, 0, 0, 0, 0, 3);
    stepFrame();
    ASSERT_EQ(count(KindFlowingDroplet), 2);
    ActorRecord* image = live(KindFlowingDroplet)[1];
    EXPECT_EQ(image->drawMode, DrawModeStretched);
    stepFrame();
    EXPECT_EQ(flag(3), drop->y);
    EXPECT_EQ(flag(4), drop->x);
    bool faded = false;
    while (alive(image)) {
        EXPECT_GE(image->y, kMirrorFloorY - image->height - 1);
        if (image->tintR > 0) {
            EXPECT_GT(image->y, 192);
            faded = true;
        }
        stepFrame();
    }
    EXPECT_TRUE(faded);
}

TEST_F(ThroneRoom, TheCloseRemovesTheDirectorAndTheBackdrop) {
    ActorRecord* d = director();
    ActorRecord* backdrop = spawn(KindThroneRoomBackdrop, 124, 128, 72, 80);
    stepFrame();
    flag(kFlagScene) = SceneClosing;
    stepFrame();
    EXPECT_FALSE(alive(d));
    EXPECT_FALSE(alive(backdrop));
}

} // namespace
