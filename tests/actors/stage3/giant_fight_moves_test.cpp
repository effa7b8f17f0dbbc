// The jointed giant's fight as the player sees it: the limbs turning as it wakes, the rock shower
// of each leap downstairs (how many columns by difficulty, never three side by side), and the
// camera panning after the walking giant and where that pan stops.
#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/stage3/arena_fixture.h"
#include "actors/stage3/giant_rocks.h"

using namespace giant;

namespace {

class GiantFight : public ArenaTest {
  protected:
    static ActorRecord* body() {
        std::vector<ActorRecord*> b = live(KindJointedGiant);
        return b.empty() ? nullptr : b.front();
    }
    static int bodyPhase() { return body() ? whole(body()->vars[BodyPhase]) : -1; }
    // The angle in degrees, counter-clockwise as seen, of the limb from joint `from` to joint `to`.
    static double limbAngle(int from, int to) {
        return std::atan2(-(flag(jointY(to)) - flag(jointY(from))), flag(jointX(to)) - flag(jointX(from))) /
               kDegree;
    }
    // Plays the fight on (the player spared) until `done` holds, at most `limit` frames.
    template <typename Done> bool playUntil(Done done, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            sparePlayer();
            stepFrame();
            if (done()) return true;
        }
        return false;
    }
};

TEST_F(GiantFight, WakingItTurnsEachLimbOfTheBodyAndArmsByItsOwnStepForItsOwnSpell) {
    // The phase's clock reads 1 on its first frame: a limb turning "while the clock is below N"
    // turns on N - 1 frames. Nothing else turns the upper body before the first step.
    struct Limb {
        const char* name;
        int from, to;
        double degreesPerFrame;
        int below;
    };
    const Limb limbs[] = {{"body", JointHip, JointShoulder, 0.25, 20},
                          {"head", JointNeck, JointCrown, 0.25, 40},
                          {"front upper arm", JointShoulder, JointFrontElbow, 1, 45},
                          {"front forearm", JointFrontElbow, JointFrontHand, -1, 55},
                          {"back upper arm", JointShoulder, JointBackElbow, 1, 50},
                          {"back forearm", JointBackElbow, JointBackHand, -1, 65}};
    cutInAt(540);
    ASSERT_TRUE(playUntil([&] { return bodyPhase() == PhaseWaking; }, 400));
    std::vector<double> last, total(std::size(limbs), 0);
    std::vector<int> turning(std::size(limbs), 0);
    for (const Limb& l : limbs)
        last.push_back(limbAngle(l.from, l.to));
    while (bodyPhase() == PhaseWaking) {
        sparePlayer();
        stepFrame();
        for (size_t i = 0; i < std::size(limbs); ++i) {
            double step = limbAngle(limbs[i].from, limbs[i].to) - last[i];
            step = std::remainder(step, 360.0);
            last[i] += step;
            total[i] += step;
            if (std::fabs(step) > 1e-6) turning[i] += 1;
        }
    }
    ASSERT_EQ(bodyPhase(), PhaseStepLeft);
    for (size_t i = 0; i < std::size(limbs); ++i) {
        SCOPED_TRACE(limbs[i].name);
        EXPECT_EQ(turning[i], limbs[i].below - 1);
        EXPECT_NEAR(total[i], limbs[i].degreesPerFrame * (limbs[i].below - 1), 1e-4);
    }
}

TEST_F(GiantFight, EachLeapDownstairsBringsTwoWavesOfFiveRocksOnNormalSevenOtherwiseNeverThreeSideBySide) {
    cutInAt(540);
    // Down to the lower floor, to its first choice of a step.
    ASSERT_TRUE(playUntil([&] { return stageRecord.cameraY == 480 && bodyPhase() == PhaseChoose; }, 4000));
    const uint8_t difficulties[] = {DifficultyNormal, DifficultyHard, DifficultyExpert,
                                    DifficultyNormal, DifficultyHard, DifficultyExpert};
    for (uint8_t d : difficulties) {
        SCOPED_TRACE(int(d));
        settings.difficulty = d;
        // Instead of its choice, a leap (as at the end of its steps); the rocks of its steps are gone.
        ActorRecord* b = body();
        b->vars[BodyPhase] = PhaseBrace;
        b->vars[BodyClock] = 0;
        b->vars[BodyHold] = 0;
        b->scratch = 0;
        for (ActorRecord* r : live(KindJointedGiantRockfall))
            r->layer = LayerDead;
        ASSERT_TRUE(playUntil([&] { return bodyPhase() == PhaseLanding; }, 300));
        std::vector<int> waves[2];
        for (ActorRecord* r : live(KindJointedGiantRockfall)) {
            if (r->width <= 16) continue; // a pebble
            ASSERT_EQ(r->x % 24, 0);
            const int delay = whole(r->vars[rocks::RockfallDelay]);
            const int wave = delay >= 82 ? 1 : 0;
            EXPECT_GE(delay, 32 + 50 * wave);
            EXPECT_LE(delay, 52 + 50 * wave);
            waves[wave].push_back(r->x / 24);
        }
        for (std::vector<int>& w : waves) {
            std::sort(w.begin(), w.end());
            EXPECT_EQ(w.size(), d == DifficultyNormal ? 5u : 7u) << testing::PrintToString(w);
            EXPECT_EQ(std::adjacent_find(w.begin(), w.end()), w.end()) << "one rock a column";
            for (size_t i = 2; i < w.size(); ++i)
                EXPECT_FALSE(w[i] == w[i - 2] + 2 && w[i - 1] == w[i] - 1)
                    << "three side by side: " << testing::PrintToString(w);
        }
        ASSERT_TRUE(playUntil([&] { return bodyPhase() == PhaseChoose; }, 600));
    }
}

TEST_F(GiantFight, TheCameraFollowsTheWalkingGiantLeftAndStopsAtX1552) {
    struct Case {
        const char* name;
        int phase, shoulderX, clock, cameraX, frames;
        int cameraAfter;
    };
    const Case cases[] = {
        {"still waking", PhaseWaking, 300, 0, 2000, 12, 2000},
        {"walking, its shoulder left of 304", PhaseStepLeft, 300, 0, 2000, 12, 1976},
        {"walking, its shoulder at 304", PhaseStepLeft, 304, 0, 2000, 12, 1991},
        {"walking, from the pan's 640th frame", PhaseStepLeft, 300, 640, 2000, 12, 1991},
        {"at the pan's end", PhaseStepLeft, 310, 640, 1560, 40, 1552},
        {"throwing, one short of the end", PhaseThrow, 310, 0, 1553, 8, 1552},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoom();
        ActorRecord* d = directorAtFarEnd();
        d->vars[arena::DirectorState] = arena::DirectorFight;
        d->vars[arena::DirectorClock] = c.clock;
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(c.cameraX);
        flag(kFlagPhase) = c.phase;
        flag(kFlagShoulderX) = c.shoulderX;
        const int playerX = player()->x;
        stepFrames(c.frames);
        EXPECT_EQ(stageRecord.cameraX, c.cameraAfter);
        EXPECT_EQ(player()->x - playerX, c.cameraX - c.cameraAfter) << "the player keeps its place";
    }
}

} // namespace
