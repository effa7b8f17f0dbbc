// Wave flyers and hovering fire spitters, and their spawners.
#include <algorithm>
#include <cmath>

#include "actors/stage5/stage5_fixture.h"

namespace {

class Stage5Flyers : public Stage5Test {};

TEST_F(Stage5Flyers, WaveFlyerCrossesAtOneAndAHalfPixelsAndTurnsPastItsBand) {
    struct Case {
        int x, direction;
    };
    for (const Case& c : {Case{159, 1}, Case{160, -1}}) {
        SCOPED_TRACE(c.x);
        clearActorTable();
        spawn(KindPlayer, 0, 0, 32, 48);
        ActorRecord* f = spawn(KindWaveFlyer, c.x, 100, 19, 21);
        const double centre = f->vars[FlyerCentreY];
        EXPECT_EQ(centre, 104);
        int top = 1000, turns = 0;
        double lastSpeed = 0;
        for (int t = 0; t < 100; ++t) {
            stepFrame();
            top = std::min<int>(top, f->y);
            if ((f->vars[FlyerSpeedY] > 0) != (lastSpeed > 0) && f->vars[FlyerSpeedY] != 0) ++turns;
            lastSpeed = f->vars[FlyerSpeedY];
        }
        EXPECT_EQ(f->x, c.x + c.direction * 150);
        // It rises past 24 pixels above its centre line before it turns back down.
        EXPECT_LT(top, centre - 24);
        EXPECT_GT(top, centre - 80);
        EXPECT_EQ(turns, 1);
        EXPECT_GT(f->vars[FlyerSpeedY], 0);
    }
}

TEST_F(Stage5Flyers, WaveFlyerFallsToOneHitAndLeavesAtTheEdge) {
    ActorRecord* f = spawn(KindWaveFlyer, 100, 100, 19, 21);
    f->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(status.score, 30);
    EXPECT_EQ(count(KindDestroyBurst), 1);
    EXPECT_EQ(soundCount("destroy"), 1);
    ActorRecord* g = spawn(KindWaveFlyer, 318, 100, 19, 21);
    stepFrames(3);
    EXPECT_TRUE(alive(g));
    EXPECT_EQ(spawn(KindWaveFlyer, 150, 100, 19, 21)->vars[FlyerSpeedX], 2);
}

TEST_F(Stage5Flyers, SpawnerSendsAFlyerFromThePlayersFarSide) {
    struct Case {
        int difficulty;
        std::vector<int> frames;
    };
    for (const Case& c : {Case{0, {180, 420}}, Case{1, {60, 180, 300, 420}}}) {
        SCOPED_TRACE(c.difficulty);
        clearActorTable();
        spawn(KindPlayer, 20, 160, 32, 48);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        spawn(KindWaveFlyerSpawner, 0, 0, 16, 16);
        std::vector<int> frames;
        for (int t = 0; t < 500; ++t) {
            stepFrame();
            for (ActorRecord* f : live(KindWaveFlyer))
                if (f->vars[FlyerClock] == 1) {
                    frames.push_back(t);
                    EXPECT_EQ(f->x, 320 - 2); // from the right, the player being at the left
                }
        }
        EXPECT_EQ(frames, c.frames);
    }
}

class Stage5Spitters : public Stage5Test {};

TEST_F(Stage5Spitters, CountOnTheirSideUntilTheyStartDying) {
    ActorRecord* s = spawn(KindHoverFireSpitter, 100, 60, 40, 56, 0, 0, 0, 0, 1);
    EXPECT_EQ(flag(1), 1);
    s->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(flag(1), 0);
    EXPECT_EQ(s->vars[SpitterState], 5);
    EXPECT_EQ(status.score, 140);
    EXPECT_EQ(s->vars[SpitterSpeedX], 4); // knocked away, facing left toward the player
    stepFrames(200);
    EXPECT_FALSE(alive(s));
    EXPECT_EQ(flag(1), 0);
}

TEST_F(Stage5Spitters, AStruckSpitterRecoilsAndAimsAgain) {
    placePlayer(20, 160);
    ActorRecord* s = spawn(KindHoverFireSpitter, 150, 60, 40, 56);
    stepFrames(5);
    s->hitPoints = 7;
    stepFrame();
    EXPECT_EQ(s->vars[SpitterState], 4);
    EXPECT_EQ(s->vars[SpitterSpeedX], 5);
    int frames = 0;
    while (s->vars[SpitterState] == 4 && frames < 100)
        stepFrame(), ++frames;
    EXPECT_EQ(frames, 26);               // the knock-back loses one pixel every sixth frame, from its second
    EXPECT_EQ(s->vars[SpitterState], 0); // aiming, and gliding from the next frame
    stepFrame();
    EXPECT_EQ(s->vars[SpitterState], 1);
}

TEST_F(Stage5Spitters, WaitHiddenUntilRightOfTheScreenThenAimAndComeIn) {
    placePlayer(100, 160);
    ActorRecord* s = spawn(KindHoverFireSpitter, 300, 60, 40, 56, -1);
    stepFrames(7); // its clock runs on while it waits
    EXPECT_EQ(s->layer, LayerTrigger);
    scrollStep(-30);
    EXPECT_EQ(s->layer, LayerEnemy);
    EXPECT_EQ(s->facing, FacingLeft);
    EXPECT_EQ(s->vars[SpitterState], 0);
    // Woken, it aims at once and glides in toward the player to fire.
    stepFrame();
    EXPECT_EQ(s->vars[SpitterState], 1);
    EXPECT_LT(s->vars[SpitterStepX0] + s->vars[SpitterStepX1], 0);
    int frames = 0;
    while (whole(s->vars[SpitterState]) != SpitterFiring && frames < 300)
        stepFrame(), ++frames;
    EXPECT_EQ(s->vars[SpitterState], SpitterFiring);
    EXPECT_LT(s->x, 300);
}

TEST_F(Stage5Spitters, BrakeBackOffAndFireAThreeWaySpread) {
    placePlayer(40, 150);
    player()->facing = FacingRight;
    ActorRecord* s = spawn(KindHoverFireSpitter, 180, 40, 40, 56);
    ASSERT_EQ(s->facing, FacingLeft);
    s->vars[SpitterState] = 2; // braking, already slow
    stepFrame();
    ASSERT_EQ(s->vars[SpitterState], 3);
    // The offset to the player is taken as written: x - 20 - player x + 16, y - 28 - player y + 24.
    EXPECT_EQ(s->vars[SpitterOffsetX], 180 - 20 - 40 + 16);
    EXPECT_EQ(s->vars[SpitterOffsetY], 40 - 28 - 150 + 24);
    // |136| > |-114|: two pixels away from the player sideways, one toward its level.
    EXPECT_EQ(s->vars[SpitterSpeedX], 2);
    EXPECT_EQ(s->vars[SpitterSpeedY], 1);
    stepFrames(39);
    EXPECT_EQ(count(KindAimedShot), 0);
    stepFrame();
    std::vector<ActorRecord*> shots = live(KindAimedShot);
    ASSERT_EQ(shots.size(), 3u);
    std::vector<int> cells;
    for (ActorRecord* shot : shots)
        cells.push_back(shot->srcX);
    EXPECT_EQ(cells, (std::vector<int>{192, 168, 216}));
    EXPECT_EQ(s->vars[SpitterState], 0); // aiming again
    EXPECT_EQ(s->srcY, 232);
}

// Volley after volley: every return to aiming takes a new aim at the player (also after a
// knock-back), so the spitter keeps its pace and keeps firing.
TEST_F(Stage5Spitters, AimAnewForEveryVolleyAndAfterAKnockBack) {
    placePlayer(200, 150);
    ActorRecord* s = spawn(KindHoverFireSpitter, -40, 60, 40, 56); // from the left, facing right
    ASSERT_EQ(s->facing, FacingRight);
    int volleys = 0, aims = 0, frames = 0;
    bool struck = false, due = true;
    double fastest = 0;
    for (; frames < 2000 && volleys < 4; ++frames) {
        const int before = whole(s->vars[SpitterState]);
        const double clock = s->vars[SpitterClock];
        stepFrame();
        const int after = whole(s->vars[SpitterState]);
        if (before == SpitterAiming && due) {
            // The first aiming frame after coming in, a volley or a knock-back takes a new aim: its
            // steps point at the spot 96 left of the player, a step and a half a frame.
            EXPECT_EQ(clock, 0) << "frame " << frames;
            ++aims;
            due = false;
            const double vx = (s->vars[SpitterStepX0] + s->vars[SpitterStepX1]) / 2;
            const double vy = (s->vars[SpitterStepY0] + s->vars[SpitterStepY1]) / 2;
            EXPECT_NEAR(std::hypot(vx, vy), 1.5, 1e-9) << "frame " << frames;
            const double px = player()->x + 16 - 96 - (s->x + 20), py = player()->y - (s->y + 28);
            EXPECT_NEAR(vx * py - vy * px, 0, 1e-6 * std::hypot(px, py)) << "frame " << frames;
            EXPECT_GT(vx * px + vy * py, 0) << "frame " << frames;
        }
        if ((before == SpitterFiring || before == SpitterRecoil) && after == SpitterAiming) due = true;
        if (before == SpitterFiring && after == SpitterAiming) {
            ++volleys;
            // Between volleys the player moves about: the next aim follows it.
            placePlayer(volleys % 2 ? 150 : 230, volleys % 2 ? 100 : 160);
        }
        if (volleys == 2 && !struck && after == SpitterGliding) {
            s->hitPoints = 9; // struck while gliding in for the third volley
            struck = true;
        }
        fastest = std::max(fastest, std::hypot(s->vars[SpitterSpeedX], s->vars[SpitterSpeedY]));
        // Struck as it comes in from the screen's left edge, the knock-back carries it about 60
        // pixels past the edge.
        ASSERT_GT(s->x, -100) << "frame " << frames;
        ASSERT_LT(s->x, 360) << "frame " << frames;
    }
    EXPECT_TRUE(struck);
    EXPECT_EQ(volleys, 4);
    EXPECT_GE(aims, 5);     // the first, one after each volley and one after the knock-back
    EXPECT_LE(fastest, 10); // it speeds up to past 4 a frame, then brakes
}

// Spitters that keep firing can be shot down, and the spawner sends new ones in their place.
TEST_F(Stage5Spitters, SpawnerSendsMoreOnceItsSpittersAreShotDown) {
    placePlayer(250, 150);
    stageRecord.cameraX = 300;
    spawn(KindHoverFireSpitterSpawner, 0, 0, 16, 16);
    std::vector<ActorRecord*> seen;
    std::vector<int> volleys;
    int sent = 0;
    for (int t = 0; t < 3000; ++t) {
        const double countBefore = flag(0);
        std::vector<int> states;
        std::vector<ActorRecord*> spitters = live(KindHoverFireSpitter);
        for (ActorRecord* s : spitters)
            states.push_back(whole(s->vars[SpitterState]));
        stepFrame();
        for (size_t i = 0; i < spitters.size(); ++i) {
            ActorRecord* s = spitters[i];
            if (states[i] != SpitterFiring || whole(s->vars[SpitterState]) != SpitterAiming) continue;
            auto it = std::find(seen.begin(), seen.end(), s);
            if (it == seen.end()) {
                seen.push_back(s), volleys.push_back(0);
                it = seen.end() - 1;
            }
            int& n = volleys[static_cast<size_t>(it - seen.begin())];
            if (++n == 2) { // shot down after its second volley
                s->hitPoints = 0;
                const auto k = it - seen.begin();
                seen.erase(it), volleys.erase(volleys.begin() + k);
            }
        }
        if (flag(0) > countBefore) ++sent;
    }
    EXPECT_GE(sent, 4);
}

TEST_F(Stage5Spitters, SpawnerKeepsTwoFromTheLeftAndOneFromTheRightOnHard) {
    settings.difficulty = DifficultyHard;
    stageRecord.cameraX = 300;
    spawn(KindHoverFireSpitterSpawner, 0, 0, 16, 16);
    std::vector<int> left, right;
    for (int t = 0; t < 800; ++t) {
        const double l = flag(0), r = flag(1);
        stepFrame();
        if (flag(0) > l) left.push_back(t);
        if (flag(1) > r) right.push_back(t);
    }
    EXPECT_EQ(left, (std::vector<int>{0, 70}));
    EXPECT_EQ(right, (std::vector<int>{180}));
}

} // namespace
