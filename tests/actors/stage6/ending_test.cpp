// The ending room: the director's clock with the rumble, the building breaking up and sinking, the
// pieces and crumbs, the veil and the song, and the credits asked for at the end.
#include "actors/stage6/ending.h"

#include "actors/stage6/stage6_fixture.h"
#include "platform/pxtone.h"

using namespace ending;

namespace {

class Ending : public Stage6Test {
  protected:
    void SetUp() override {
        Stage6Test::SetUp();
        writeOgg(dataDir / "bgm" / "ending.ogg", 22050, 22050);
        stageRecord.stage = 7;
        player()->x = -100;
    }
    ActorRecord* director() { return spawn(KindEndingDirector, 0, 0, 16, 16); }
    void runToClock(int t) {
        while (flag(kEntryClock) < t)
            stepFrame();
    }
};

TEST_F(Ending, ItsTimelineRunsFromTheRumbleToTheCreditsRequest) {
    ActorRecord* d = director();
    EXPECT_EQ(input.inputEnabled, 0);
    stepFrame();
    EXPECT_EQ(count(KindEndingCollapseScene), 1);
    ASSERT_EQ(count(KindHurtBox), 1);
    const ActorRecord* figure = live(KindHurtBox)[0];
    EXPECT_EQ(figure->layer, LayerFront);
    EXPECT_EQ(figure->srcX, kForegroundFigure.x);
    runToClock(360);
    EXPECT_EQ(d->vars[DirectorRumble], 60); // grown by one every sixth frame
    EXPECT_EQ(count(KindEndingCollapsePiece), 5);
    runToClock(721);
    EXPECT_EQ(d->vars[DirectorRumble], 0);
    runToClock(1100);
    EXPECT_EQ(count(KindEndingDarkOverlay), 0);
    EXPECT_FALSE(songStarted("bgm\\ending.ptcop"));
    const int quakes = soundCount("quake");
    EXPECT_EQ(quakes, 1100 / 6 + 1);
    stepFrame();
    EXPECT_EQ(count(KindEndingDarkOverlay), 1);
    EXPECT_TRUE(songStarted("bgm\\ending.ptcop"));
    EXPECT_FALSE(play.songLooping);
    runToClock(1333);
    EXPECT_EQ(play.sceneRequest, SceneRequestNone);
    EXPECT_EQ(input.inputEnabled, 0);
    stepFrame();
    EXPECT_EQ(play.sceneRequest, SceneRequestEnding);
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_FALSE(alive(d));
    EXPECT_EQ(soundCount("quake"), quakes); // silent after the veil
    EXPECT_EQ(render.tileLayerAlpha[5], 1);
}

TEST_F(Ending, TheBuildingBreaksSinksBelowTheGroundLineAndSheddingCrumbsIsGone) {
    director();
    runToClock(359);
    ActorRecord* b = live(KindEndingCollapseScene).at(0);
    EXPECT_EQ(b->srcY, 0);
    EXPECT_EQ(count(KindEndingCollapseDebris), 0); // no crumbs before the break
    stepFrame();
    EXPECT_EQ(b->srcY, kRuin.y);
    EXPECT_EQ(b->y, 68 + 44);
    EXPECT_EQ(b->y + b->height, kGroundLine);
    int frames = 0, most = 0;
    while (alive(b) && frames < 1000) {
        stepFrame(), ++frames;
        if (alive(b)) {
            EXPECT_LE(b->y + b->height, kGroundLine);
        }
        most = std::max(most, count(KindEndingCollapseDebris));
    }
    EXPECT_NEAR(frames, 640, 1); // 64 pixels at a tenth of a pixel a frame
    EXPECT_GT(most, 0);
    stepFrames(60);
    EXPECT_EQ(count(KindEndingCollapseDebris), 0);
}

// Each piece sinks with the building until its moment, thunders, turns while it stays within a
// quarter turn either way, slides down to the ground line and thunders again there.
TEST_F(Ending, ThePiecesFallAfterTheirDelaysWithAThunderEach) {
    ActorRecord* p = spawn(KindEndingCollapsePiece, 100, 100, 18, 52, 0, 0, 96, 72, 0, 10);
    EXPECT_EQ(p->x, 109);
    EXPECT_EQ(p->y, 126);
    stepFrames(10);
    EXPECT_NEAR(p->vars[PieceRestY], 126 + 1, 1e-9); // a tenth of a pixel a frame
    EXPECT_EQ(soundCount("thunder"), 0);
    stepFrame();
    EXPECT_EQ(soundCount("thunder"), 1);
    int frames = 0;
    while (p->y < kGroundLine && frames < 1000)
        stepFrame(), ++frames;
    EXPECT_EQ(soundCount("thunder"), 2);
    EXPECT_NEAR(p->vars[VarAngle], -0.004363323130555556 * frames, 1e-9);
    // A piece turned past a quarter turn stops turning but still falls.
    ActorRecord* q = spawn(KindEndingCollapsePiece, 100, 20, 20, 48, 0, 0, 96, 128, 0, 0);
    q->vars[VarAngle] = 1.6;
    stepFrames(20);
    EXPECT_EQ(q->vars[VarAngle], 1.6);
    EXPECT_GT(q->y, 44);
}

TEST_F(Ending, TheVeilDarkensOverAHundredAndTwentySevenFrames) {
    ActorRecord* v = spawn(KindEndingDarkOverlay, 0, 0, 320, 240);
    stepFrames(126);
    EXPECT_EQ(v->vars[VeilAlpha], 253);
    EXPECT_EQ(render.tileLayerAlpha[5], 0);
    stepFrame();
    EXPECT_EQ(v->vars[VeilAlpha], 255);
    stepFrame();
    EXPECT_EQ(render.tileLayerAlpha[5], 1);
}

} // namespace
