// The flyer opening and its flyers, the special flyer and the props it changes, and the edge
// walker timer.
#include "actors/stage2/flyer_emitter_and_props.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

using namespace flyer_emitter;

// Checks pieces that work through the shared flag entries and the actor table: an opening spawns
// flyers, a special flyer raises entry 5 when beaten, and static props change their picture row in
// answer. Releases are found by comparing actor counts before and after a step. The walker timer
// is tested apart from these, with the camera position as its input.
class OpenAirPieces : public Stage2Test {};

TEST_F(OpenAirPieces, OpeningBlinksAndReleasesAFlyerTowardThePlayerEveryHundredSixtyFrames) {
    player()->x = 40;
    ActorRecord* e = spawn(KindFlyerEmitter, 200, 100, 16, 16);
    std::vector<int> releases;
    int shown = 0;
    for (int t = 1; t <= 420; ++t) {
        if (t == 200) player()->x = 280; // the next one goes the other way
        const int before = static_cast<int>(live(KindEmittedFlyer).size());
        stepFrame();
        if (e->layer == LayerScenery) ++shown;
        if (static_cast<int>(live(KindEmittedFlyer).size()) > before) {
            releases.push_back(t);
            // The last live flyer is taken as the one just released. It is read on its release
            // frame, when its x still shows the offset from the opening: 187 going left, 191 going
            // right.
            ActorRecord* f = live(KindEmittedFlyer).back();
            EXPECT_EQ(f->facing, t < 200 ? FacingLeft : FacingRight);
            EXPECT_EQ(f->x, t < 200 ? 200 - 13 : 200 - 9);
        }
    }
    EXPECT_EQ(releases, (std::vector<int>{91, 251, 411}));
    // Frame 420 is frame 100 of the third cycle (2 * 160 + 100). Three full sets of blinks are
    // counted by then, so both spells must end within the first 100 frames of a cycle.
    EXPECT_EQ(shown, 3 * (24 + 14)); // two spells a cycle, 24 and 14 frames long
    EXPECT_TRUE(alive(e));
}

TEST_F(OpenAirPieces, FlyerSpringsOutThenFliesStraightKeepingItsBodyInPlace) {
    ActorRecord* f = spawn(KindEmittedFlyer, 200, 100, 28, 16, 0, 0, 0, 0, 0, FacingLeft);
    // The spring lasts 12 frames in state 0, and the thirteenth step switches to flight.
    stepFrames(12);
    EXPECT_EQ(f->vars[FlyerState], 0);
    EXPECT_EQ(f->srcY, 160);
    stepFrame();
    EXPECT_EQ(f->vars[FlyerState], 1);
    // The body: y + hitY stays put as the wing rows change.
    int body = -1000;
    for (int i = 0; i < 30; ++i) {
        stepFrame();
        // The baseline is taken on the first step after the switch, so any shift made by the
        // spring itself is left out.
        if (body == -1000) body = f->y + f->height;
        EXPECT_EQ(f->y + f->height, body);
    }
    EXPECT_EQ(f->vars[FlyerSpeedX], -2);
    int frames = 0;
    while (alive(f) && frames < 200)
        stepFrame(), ++frames;
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(status.score, 0); // it flew out of the screen
}

TEST_F(OpenAirPieces, TheSpecialFlyerSettlesAndChangesThePropsWhenBeaten) {
    player()->x = 150;
    ActorRecord* prop = spawn(KindStaticProp, 250, 150, 48, 48);
    ActorRecord* e = spawn(KindFlyerEmitter, 150, 100, 16, 16, 1);
    stepFrames(91);
    EXPECT_FALSE(alive(e));
    ASSERT_EQ(count(KindEmittedFlyer), 1);
    ActorRecord* f = live(KindEmittedFlyer)[0];
    EXPECT_EQ(f->vars[FlyerSpecial], 1);
    // The special flyer goes to state 2 near the left side instead of flying off. The 300 frames
    // that follow are well beyond what an ordinary flyer needs to leave the screen.
    int frames = 0;
    while (f->vars[FlyerState] != 2 && frames < 200)
        stepFrame(), ++frames;
    ASSERT_EQ(f->vars[FlyerState], 2);
    EXPECT_LT(f->x, 56);
    stepFrames(300);
    EXPECT_TRUE(alive(f)); // it stays
    EXPECT_EQ(prop->srcY, 0);
    f->hitPoints = 0;
    // The prop was spawned ahead of the flyer, so the second step gives it a turn after the flag
    // is raised.
    stepFrames(2);
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(flag(5), 1);
    EXPECT_EQ(status.score, 20);
    EXPECT_EQ(prop->srcY, 48);
}

// Leaving the screen ends the flyer with its hit points intact, and entry 5 is raised by defeat,
// not by removal.
TEST_F(OpenAirPieces, ASpecialFlyerLostOffScreenNeverChangesTheProps) {
    ActorRecord* f = spawn(KindEmittedFlyer, 200, 100, 28, 16, 0, 0, 0, 1, 0, FacingRight);
    int frames = 0;
    while (alive(f) && frames < 200)
        stepFrame(), ++frames;
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(flag(5), 0);
}

TEST_F(OpenAirPieces, EdgeWalkerTimerSendsThreeWalkersPerCycleOnlyWithinItsStretches) {
    // With no functions registered the walkers stay where the timer put them, so they can be
    // counted and their starting place, x 320 and y 180, read at the end.
    registerKind(KindGroundWalker, nullptr, nullptr);
    spawn(KindEdgeWalkerTimer, 0, 0, 16, 16);
    struct Span {
        int cameraX, frames, walkers;
    };
    // Frames 0..239 at camera 100 (inside), 240..479 at 700 (outside), 480..719 at 2000 (inside).
    for (const Span s : {Span{100, 240, 3}, Span{700, 240, 0}, Span{2000, 240, 3}, Span{618, 240, 0}}) {
        // Both camera fields move together, so the jump between spans does not look like
        // scrolling.
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(s.cameraX);
        const int before = count(KindGroundWalker);
        stepFrames(s.frames);
        EXPECT_EQ(count(KindGroundWalker) - before, s.walkers) << "camera " << s.cameraX;
    }
    for (ActorRecord* w : live(KindGroundWalker)) {
        EXPECT_EQ(w->x, 320);
        EXPECT_EQ(w->y, 180);
    }
}

} // namespace

namespace {

TEST_F(OpenAirPieces, TheSpecialFlyersOpeningWaitsForRoomInAFullTable) {
    player()->x = 150;
    ActorRecord* e = spawn(KindFlyerEmitter, 150, 100, 16, 16, 1);
    crowdTable();
    stepFrames(100);
    EXPECT_TRUE(alive(e)); // its flyer was refused: it stays for the next cycle
    // The table was crowded with static props, so marking them dead frees their places. The retry
    // falls due at frame 251 (91 + 160), inside the 260 frames stepped in total.
    for (int i = 0; i < actorCount; ++i)
        if (actorTable[i]->kind == KindStaticProp) actorTable[i]->layer = LayerDead;
    stepFrames(160);
    EXPECT_FALSE(alive(e));
    EXPECT_EQ(count(KindEmittedFlyer), 1);
}

} // namespace
