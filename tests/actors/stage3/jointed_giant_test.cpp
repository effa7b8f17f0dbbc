// The jointed giant: its segments' fit between their joints, the guarded head and the gauge, the
// touch of the segments behind it, and its whole fight from the cut-in to the orb, phase by phase.
#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/shared/boss_clear.h"
#include "actors/stage3/arena_fixture.h"
#include "actors/stage3/giant_rocks.h"

using namespace giant;

namespace {

class JointedGiant : public ArenaTest {
  protected:
    // A segment of `cell` between joints `first` and `second`, placed at the given points.
    ActorRecord* segmentBetween(const CellRect& cell, uint8_t layer, double ax, double ay, double bx,
                                double by) {
        flag(jointX(1)) = ax, flag(jointY(1)) = ay;
        flag(jointX(2)) = bx, flag(jointY(2)) = by;
        return spawn(KindJointedGiantSegment, cell.x, cell.y, cell.w, cell.h, layer, 0, jointX(1), jointY(1),
                     jointX(2), jointY(2));
    }
    ActorRecord* head() {
        for (ActorRecord* s : live(KindJointedGiantSegment))
            if (s->layer == LayerEnemy) return s;
        return nullptr;
    }
};

TEST_F(JointedGiant, ASegmentHangsMidwayAndItsBoxLiesAlongIt) {
    struct Case {
        CellRect cell;
        double ax, ay, bx, by;
        double angle;
        int hitW, hitH;
    };
    const Case cases[] = {
        // Joints one above the other: upright (angle 0), whichever is on top; a foot lies flat.
        {kFrontShin, 100, 50, 100, 106, 0, 15, 50},
        {kFrontShin, 100, 106, 100, 50, 0, 15, 50},
        {kFrontFoot, 100, 50, 100, 100, 0, 32, 5},
        // Side by side: the picture stands across, the box swaps its sides.
        {kFrontFoot, 60, 80, 140, 80, kPi / 2, 5, 32},
        {kFrontFoot, 140, 80, 60, 80, -kPi / 2, 5, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.y << " " << c.ax << "," << c.ay);
        freshRoom();
        ActorRecord* s = segmentBetween(c.cell, LayerHazard, c.ax, c.ay, c.bx, c.by);
        stepFrame();
        EXPECT_EQ(s->x, static_cast<int>(c.ax + (c.bx - c.ax) / 2));
        EXPECT_EQ(s->y, static_cast<int>(c.ay + (c.by - c.ay) / 2));
        EXPECT_NEAR(s->vars[SegmentAngle], c.angle, 1e-9);
        EXPECT_EQ(s->hitW, c.hitW);
        EXPECT_EQ(s->hitH, c.hitH);
        EXPECT_EQ(s->hitX, -(c.hitW / 2));
    }
}

TEST_F(JointedGiant, TheHeadIsGuardedUntilTheCameraIsDownstairsThenDrivesTheGauge) {
    ActorRecord* h = segmentBetween(kHeadCell, LayerEnemy, 100, 40, 100, 10);
    stepFrame();
    EXPECT_EQ(h->vars[SegmentGuard], -1) << h->srcX << "," << h->srcY << " " << int(h->layer);
    EXPECT_EQ(status.bossMaxHp, kGiantHitPoints);
    EXPECT_EQ(status.bossHp, kGiantHitPoints);
    stageRecord.cameraY = 473;
    stepFrames(3);
    EXPECT_EQ(h->vars[SegmentGuard], 0);
    EXPECT_EQ(status.bossGaugeY, -32 + 2);
    h->hitPoints = 0;
    const int score = status.score;
    stepFrame();
    EXPECT_EQ(h->vars[SegmentHeadState], HeadDefeated);
    EXPECT_EQ(status.score, score + kHeadScore);
    EXPECT_EQ(status.bossHp, 0);
    stepFrame();
    EXPECT_EQ(h->vars[SegmentGuard], -1);
}

TEST_F(JointedGiant, ASegmentBehindTheFigureHurtsByItsOwnTouchAndHarmlesslyOnceBeaten) {
    struct Case {
        int bossHp;
        int invulnerable;
        int lost;
    };
    for (const Case c : {Case{50, 0, 4}, Case{50, 30, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.bossHp);
        freshRoom();
        status.bossHp = static_cast<int16_t>(c.bossHp);
        placePlayer(84, 208);
        invulnFrames(*player()) = c.invulnerable;
        ActorRecord* s = segmentBetween(kBackShin, LayerScenery, 100, 150, 100, 206);
        s->damage = c.bossHp > 0 ? kSegmentDamage : 0;
        stepFrame();
        EXPECT_EQ(player()->hitPoints, 16 - c.lost);
        EXPECT_EQ(invulnFrames(*player()), c.invulnerable ? c.invulnerable : 120);
    }
}

// The whole fight, from the cut-in's frame 540 to the orb: the phases come in the order the
// fight gives them, the head opens only downstairs, and the beaten giant is impaled, sinks and
// leaves the orb.
TEST_F(JointedGiant, TheWholeFightRunsItsPhasesInOrderToTheOrb) {
    settings.difficulty = DifficultyNormal;
    cutInAt(540);
    std::vector<int> phases;
    bool hitUpstairs = false;
    bool orb = false;
    int strikes = 0;
    for (int frame = 0; frame < 30000 && !orb; ++frame) {
        sparePlayer();
        stepFrame();
        if (flag(kFlagPhase) != 0 || !live(KindJointedGiant).empty()) {
            if (phases.empty() || phases.back() != phase()) phases.push_back(phase());
        }
        ActorRecord* h = head();
        if (h && stageRecord.cameraY < kHeadOpensBelow && h->vars[SegmentGuard] >= 0) hitUpstairs = true;
        // Downstairs, the head takes a blow every 40 frames until it is beaten.
        if (h && h->vars[SegmentGuard] >= 0 && frame % 40 == 0 && h->hitPoints > 0) {
            h->hitPoints = static_cast<int16_t>(h->hitPoints - 12);
            ++strikes;
        }
        orb = count(KindBossClearOrb) > 0;
    }
    ASSERT_TRUE(orb) << "last phase " << (phases.empty() ? -1 : phases.back());
    EXPECT_FALSE(hitUpstairs);
    EXPECT_EQ(strikes, 10);
    // The start (the blackboard shows the phase after the folded pose's one frame): unfolding, waking, the
    // upper walk, the leap, the floor breaking, the recovery.
    const std::vector<int> start = {PhaseUnfolding, PhaseWaking,      PhaseStepLeft, PhaseBrace, PhaseLeap,
                                    PhaseLanding,   PhaseFloorBreaks, PhaseRecover,  PhaseChoose};
    ASSERT_GE(phases.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), phases.begin())) << testing::PrintToString(phases);
    // The end: the death leap, the impaler, the darkening and the sinking.
    const std::vector<int> end = {PhaseSag,          PhaseBrace,   PhaseLeap,      PhaseLastLanding,
                                  PhaseAwaitImpaler, PhaseImpaled, PhaseDarkening, PhaseSinking};
    ASSERT_GE(phases.size(), end.size());
    EXPECT_TRUE(std::equal(end.begin(), end.end(), phases.end() - end.size()));
    EXPECT_NE(std::find(phases.begin(), phases.end(), PhaseArmsUp), phases.end());
    EXPECT_EQ(stageRecord.cameraY, 480);
    EXPECT_EQ(stageRecord.segments[SegmentSetFloor][0].x2, 16); // the upper floor broke
    EXPECT_TRUE(songStarted("bgm\\boss.ptcop"));
    ActorRecord* o = live(KindBossClearOrb)[0];
    EXPECT_EQ(o->vars[boss_clear::OrbCentreX], kOrbX);
    EXPECT_EQ(o->vars[boss_clear::OrbCentreY], kOrbY);
    EXPECT_EQ(count(KindJointedGiant), 0);
}

TEST_F(JointedGiant, OnTheUpperFloorTheGiantWaitsWhileThePlayerIsDown) {
    cutInAt(540);
    bool landed = false;
    for (int frame = 0; frame < 3000; ++frame) {
        sparePlayer();
        if (phase() == PhaseLanding) {
            landed = true;
            player()->hitPoints = 0;
        }
        stepFrame();
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(phase(), PhaseLanding);
    EXPECT_EQ(stageRecord.cameraY, 0);
}

} // namespace
