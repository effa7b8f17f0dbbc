// The launcher, its weight and the homing blades: the release, the weight's one landing, the
// blades' launch, speed cycle, turn and line test, and a blade struck down.
#include <cmath>

#include "actors/stage3/homing_blades.h"
#include "actors/stage3/stage3_fixture.h"

using namespace launcher;

namespace {

class HomingBlades : public Stage3Test {
  protected:
    // A blade already hunting at (x, y) with the given heading and speed counter, standing still.
    ActorRecord* huntingBlade(int x, int y, double heading, int counter = 0) {
        ActorRecord* b = spawn(KindHomingBlade, x, y, 9, 40, 0, 0, 0, 0, 315, 0);
        b->vars[BladeState] = BladeHunting;
        b->vars[BladeClock] = 0;
        b->vars[BladeSpeedX] = b->vars[BladeSpeedY] = 0;
        b->vars[BladeHeading] = heading;
        b->scratch = counter;
        return b;
    }
};

TEST_F(HomingBlades, LauncherLetsGoOfAWeightAndTwoBladesOnceItIsLeftOfItsColumn) {
    struct Case {
        int x, column;
        bool released;
    };
    for (const Case c : {Case{100, 7, true}, Case{112, 7, false}, Case{150, 0, false}}) {
        SCOPED_TRACE(c.x);
        freshRoom();
        ActorRecord* l = spawn(KindTwinLauncher, c.x, 60, 32, 32, c.column);
        stepFrame();
        EXPECT_EQ(alive(l), !c.released);
        ASSERT_EQ(count(KindHomingBlade), c.released ? 2 : 0);
        ASSERT_EQ(count(KindDroppedWeight), c.released ? 1 : 0);
        if (!c.released) continue;
        auto blades = live(KindHomingBlade);
        EXPECT_EQ(blades[0]->facing, 0);
        EXPECT_EQ(blades[1]->facing, 1);
        EXPECT_NEAR(blades[0]->vars[BladeHeading], 315 * kDegree, 1e-9);
        EXPECT_EQ(live(KindDroppedWeight)[0]->x, c.x + 7);
    }
}

TEST_F(HomingBlades, WeightLandsOnceOnASetOneFloorThenHopsAndDropsThroughIt) {
    // A platform of set 0 above the floor is fallen through; only the floor of set 1 stops it.
    room(20, {{0, 120, 320, 120, SegmentFlat}});
    ActorRecord* w = spawn(KindDroppedWeight, 100, 40, 18, 24);
    int landedAt = -1;
    for (int frame = 0; frame < 200 && alive(w); ++frame) {
        const int quakes = soundCount("quake");
        stepFrame();
        if (quakes == 0 && soundCount("quake") == 1) {
            stepFrame();
            landedAt = w->y;
        }
    }
    EXPECT_EQ(landedAt, 208 - 23);
    EXPECT_EQ(soundCount("quake"), 1);
    EXPECT_FALSE(alive(w));
}

// The landing height is the floor's world height taken back to the screen: in a room scrolled down
// the weight still lands on the floor, not the camera's height below it.
TEST_F(HomingBlades, InARoomScrolledDownTheWeightLandsOnTheFloorItself) {
    room(20, {}, {}, {{0, 400, 320, 400, SegmentFlat}}, 30, false);
    stageRecord.cameraY = stageRecord.prevCameraY = 160;
    ActorRecord* w = spawn(KindDroppedWeight, 100, 40, 18, 24);
    int landedAt = -1;
    for (int frame = 0; frame < 200 && alive(w) && landedAt < 0; ++frame) {
        const int quakes = soundCount("quake");
        stepFrame();
        if (quakes == 0 && soundCount("quake") == 1) {
            stepFrame();
            landedAt = w->y;
        }
    }
    EXPECT_EQ(landedAt, 400 - 160 - 23);
}

TEST_F(HomingBlades, LaunchedBladeRisesAndFliesOutFiftyNinePixelsThenHunts) {
    // The launch speeds fall from 5 by a fifth each frame (real division): 59 px up and out.
    placePlayer(0, 208);
    ActorRecord* b = spawn(KindHomingBlade, 150, 150, 9, 40, 0, 0, 0, 0, 315, 0);
    stepFrames(26);
    EXPECT_EQ(b->y, 150 - 59);
    EXPECT_EQ(b->x, 150 - 59);
    EXPECT_EQ(b->vars[BladeState], BladeHunting);
    EXPECT_EQ(b->layer, LayerScenery); // not yet hittable
    stepFrame();
    EXPECT_EQ(b->layer, LayerEnemy);
}

TEST_F(HomingBlades, SpeedCounterSurgesAndRestsOnASixtyFrameCycle) {
    struct Case {
        uint8_t difficulty;
        int peakFrame;
    };
    for (const Case c : {Case{DifficultyNormal, 36}, Case{DifficultyHard, 40}, Case{DifficultyExpert, 40}}) {
        SCOPED_TRACE(int(c.difficulty));
        freshRoom();
        settings.difficulty = c.difficulty;
        placePlayer(0, 208);
        ActorRecord* b = huntingBlade(160, 100, 0);
        std::vector<int> counter;
        for (int i = 0; i < 61; ++i) {
            stepFrame();
            counter.push_back(b->scratch);
        }
        EXPECT_EQ(counter[c.peakFrame - 1], c.peakFrame);
        EXPECT_EQ(counter[c.peakFrame], c.peakFrame - 2);
        const int restFrom = c.peakFrame + c.peakFrame / 2;
        EXPECT_EQ(counter[restFrom - 1], 0);
        for (int i = restFrom; i < 60; ++i)
            EXPECT_EQ(counter[i], 0) << i;
        EXPECT_EQ(counter[60], 1); // the next cycle begins
    }
}

TEST_F(HomingBlades, TurnsTowardThePlayerTheShorterWayByPiOverItsDivisor) {
    // The player's centre lies straight below the blade: the target heading is 0.
    struct Case {
        double heading;
        uint8_t difficulty;
        int counter;
        double expected;
    };
    const Case cases[] = {
        {0.5, DifficultyNormal, 0, 0.5 - kPi / 60},
        {6.0, DifficultyNormal, 0, 6.0 + kPi / 60},
        {0.04, DifficultyNormal, 0, 0.04},
        {0.5, DifficultyHard, 0, 0.5 - kPi / 45},
        {0.5, DifficultyNormal, 12, 0.5 - kPi / 180},
        {kPi, DifficultyNormal, 0, kPi + kPi / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << int(c.difficulty) << " " << c.counter);
        freshRoom();
        settings.difficulty = c.difficulty;
        placePlayer(144, 120 + 100 - 24 + 48);
        ActorRecord* b = huntingBlade(160, 120, c.heading, c.counter);
        stepFrame();
        EXPECT_NEAR(b->vars[BladeHeading], c.expected, 1e-9);
    }
}

TEST_F(HomingBlades, ABladeOnThePlayersCentreTurnsTowardStraightDown) {
    // No direction to the player at all: the target is taken as straight down, never a NaN.
    placePlayer(144, 96 + 48);
    ActorRecord* b = huntingBlade(160, 120, 1.0);
    stepFrame();
    EXPECT_NEAR(b->vars[BladeHeading], 1.0 - kPi / 60, 1e-9);
}

TEST_F(HomingBlades, OnlyAHuntingBladesLineCutsThePlayerByDifficulty) {
    struct Case {
        uint8_t difficulty;
        int cut;
    };
    for (const Case c : {Case{DifficultyNormal, 2}, Case{DifficultyHard, 3}, Case{DifficultyExpert, 6}}) {
        SCOPED_TRACE(int(c.difficulty));
        freshRoom();
        settings.difficulty = c.difficulty;
        ActorRecord* p = placePlayer(144, 90 + 48);
        ActorRecord* launched = spawn(KindHomingBlade, 160, 120, 9, 40, 0, 0, 0, 0, 0, 0);
        launched->vars[BladeSpeedX] = launched->vars[BladeSpeedY] = 0;
        stepFrame();
        EXPECT_EQ(p->hitPoints, 16); // the launched blade over the player does nothing
        launched->layer = LayerDead;
        huntingBlade(160, 120, 0);
        stepFrame();
        EXPECT_EQ(p->hitPoints, 16 - c.cut);
        EXPECT_EQ(invulnFrames(*p), 120);
        stepFrame();
        EXPECT_EQ(p->hitPoints, 16 - c.cut);
    }
}

TEST_F(HomingBlades, AStruckBladeScoresOnceThenSpinsAndFallsOffTheScreen) {
    placePlayer(0, 208);
    ActorRecord* b = huntingBlade(160, 120, 0);
    stepFrame();
    strike(b);
    stepFrames(2);
    EXPECT_EQ(b->vars[BladeState], BladeDestroyed);
    EXPECT_EQ(status.score, kBladeScore);
    EXPECT_EQ(soundCount("destroy"), 1);
    const double heading = b->vars[BladeHeading];
    stepFrame();
    EXPECT_NEAR(b->vars[BladeHeading], heading + kPi / 20, 1e-6);
    for (int i = 0; i < 200 && alive(b); ++i)
        stepFrame();
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(status.score, kBladeScore);
    EXPECT_EQ(soundCount("destroy"), 1);
}

} // namespace
