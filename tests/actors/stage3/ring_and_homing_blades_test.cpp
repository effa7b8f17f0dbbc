// The two blades of stage 3 that cut by their own line: the ring blade about the last elevator and
// the homing blade of the wall launcher. A blade cuts along its length at any angle, never across
// it nor past its tip; the ring turns by a step that shrinks as it slows; a hunting blade steps
// along its heading, toward the player, and runs it down.
#include <cmath>

#include "actors/stage3/ascent.h"
#include "actors/stage3/homing_blades.h"
#include "actors/stage3/stage3_fixture.h"

namespace {

class BladeLines : public Stage3Test {
  protected:
    // The player's hit box shrunk to a 4x4 probe centred on screen point (px, py), the player's own
    // centre at (cx, cy): the blades hunt that centre and cut that probe.
    static void probe(double px, double py, double cx, double cy) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(std::lround(cx) - 16);
        p->y = static_cast<int16_t>(std::lround(cy) - 24);
        p->hitX = static_cast<int16_t>(std::lround(px) - 2 - p->x);
        p->hitY = static_cast<int16_t>(std::lround(py) - 2 - p->y);
        p->hitW = p->hitH = 4;
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
    }

    // Where a probe lies against a blade through (x, y) along the unit direction (ux, uy).
    struct Spot {
        const char* name;
        double along, across; // along the blade from its centre, and mirrored left for right
        bool cut;
    };
    static constexpr Spot kSpots[] = {{"along the blade", 14, 0, true},
                                      {"the other diagonal", 0, 14, false},
                                      {"past its tip", 25, 0, false}};
    static void probeSpot(const Spot& s, double x, double y, double ux, double uy, double cx, double cy) {
        if (s.across > 0) {
            probe(x - s.across * ux, y + s.across * uy, cx, cy);
        } else {
            probe(x + s.along * ux, y + s.along * uy, cx, cy);
        }
    }
};

// --- The ring blade ------------------------------------------------------------------------------

TEST_F(BladeLines, ARingBladeCutsAlongItsLengthAtEveryAngleNeverAcrossItOrPastItsTip) {
    // The ring's centre is at (160, 120), radius 60, slowed almost to a stop (about 1 px a frame):
    // each blade lies along the line from its place to the centre.
    for (int degrees : {20, 45, 70, 110, 135, 160, 200, 225, 250, 290, 315, 340}) {
        for (const Spot& s : kSpots) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, " << s.name);
            freshRoom();
            flag(ascent::kFlagRingX) = 160;
            flag(ascent::kFlagRingY) = 120;
            flag(ascent::kFlagRingRadius) = 60;
            flag(ascent::kFlagRingSlowDown) = 149;
            invulnFrames(*player()) = 1;
            ActorRecord* b = spawn(KindRingBlade, 0, 0, 9, 40, 0, 0, 0, 0, degrees, 10);
            stepFrame();
            const double len = std::hypot(160.0 - b->x, 120.0 - b->y);
            ASSERT_NEAR(len, 60, 1.5);
            const double ux = (160 - b->x) / len, uy = (120 - b->y) / len;
            probeSpot(s, b->x, b->y, ux, uy, 16, 24);
            stepFrame();
            EXPECT_EQ(player()->hitPoints, s.cut ? 14 : 16);
        }
    }
}

TEST_F(BladeLines, TheRingTurnsByPiOverItsSlowDownPlusThirtyEachFrame) {
    // A blade starting at the top of a ring of radius 100 about (160, 120) turns against the clock
    // as seen: a quarter turn takes it to the left of the centre, half a turn to the bottom.
    struct Case {
        double slowDown;
        int quarterFrames;
    };
    for (const Case c : {Case{0, 15}, Case{30, 30}, Case{90, 60}, Case{140, 85}}) {
        SCOPED_TRACE(c.slowDown);
        freshRoom();
        flag(ascent::kFlagRingX) = 160;
        flag(ascent::kFlagRingY) = 120;
        flag(ascent::kFlagRingRadius) = 100;
        flag(ascent::kFlagRingSlowDown) = c.slowDown;
        invulnFrames(*player()) = 1;
        ActorRecord* b = spawn(KindRingBlade, 0, 0, 9, 40, 0, 0, 0, 0, 0, 10);
        stepFrames(c.quarterFrames);
        EXPECT_NEAR(b->x, 60, 1);
        EXPECT_NEAR(b->y, 120, 1);
        stepFrames(c.quarterFrames);
        EXPECT_NEAR(b->x, 160, 1);
        EXPECT_NEAR(b->y, 220, 1);
        EXPECT_EQ(b->vars[ascent::BladeState], ascent::BladeCircling);
    }
}

// --- The homing blade ----------------------------------------------------------------------------

class HomingBladeLines : public BladeLines {
  protected:
    // A hunting blade at (x, y), at rest, its clock at the start of a surge.
    static ActorRecord* huntingBlade(int x, int y, double heading) {
        ActorRecord* b = spawn(KindHomingBlade, x, y, 9, 40, 0, 0, 0, 0, 315, 0);
        b->vars[launcher::BladeState] = launcher::BladeHunting;
        b->vars[launcher::BladeClock] = 0;
        b->vars[launcher::BladeSpeedX] = b->vars[launcher::BladeSpeedY] = 0;
        b->vars[launcher::BladeHeading] = heading;
        return b;
    }
};

TEST_F(HomingBladeLines, AHuntingBladeCutsAlongItsHeadingNeverAcrossItOrPastItsTip) {
    // Heading a points the blade along (-sin a, cos a); the player's centre lies 40 px ahead on
    // that line, so the blade has no turn to make.
    for (int degrees : {25, 45, 70, 115, 135, 155, 205, 225, 250, 290, 315, 335}) {
        for (const Spot& s : kSpots) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, " << s.name);
            freshRoom();
            const double a = degrees * kDegree, ux = -std::sin(a), uy = std::cos(a);
            probeSpot(s, 160, 120, ux, uy, 160 + 40 * ux, 120 + 40 * uy);
            huntingBlade(160, 120, a);
            stepFrame();
            EXPECT_EQ(player()->hitPoints, s.cut ? 14 : 16);
        }
    }
}

TEST_F(HomingBladeLines, AHuntingBladeSurgesStraightAlongItsHeadingTowardThePlayer) {
    // The player's centre 150 px away on the blade's heading: over one surge (36 frames on NORMAL)
    // the blade moves toward it along that line (within the few degrees its whole-pixel steps allow),
    // some 45 to 100 px.
    for (int degrees : {0, 40, 90, 130, 180, 230, 270, 320}) {
        SCOPED_TRACE(degrees);
        freshRoom();
        const double a = degrees * kDegree, ux = -std::sin(a), uy = std::cos(a);
        probe(160 + 150 * ux, 120 + 150 * uy, 160 + 150 * ux, 120 + 150 * uy);
        invulnFrames(*player()) = 1000;
        ActorRecord* b = huntingBlade(160, 120, a);
        stepFrames(37);
        const double mx = b->x - 160, my = b->y - 120, moved = std::hypot(mx, my);
        EXPECT_GE(moved, 45);
        EXPECT_LT(moved, 100);
        EXPECT_GT((mx * ux + my * uy) / moved, std::cos(8 * kDegree)) << mx << ", " << my;
    }
}

TEST_F(HomingBladeLines, AHuntingBladeTurnsOntoThePlayerAndRunsItDown) {
    // The blade at (160, 110) heads straight down; the player's centre lies 90 px off in another
    // direction. It comes round and cuts the player within four surges.
    struct Case {
        int dx, dy;
    };
    for (const Case c :
         {Case{-90, 0}, Case{90, 0}, Case{0, -90}, Case{-64, -64}, Case{64, -64}, Case{64, 64}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        freshRoom();
        player()->hitX = 9, player()->hitY = 8, player()->hitW = 14, player()->hitH = 34;
        player()->x = static_cast<int16_t>(160 + c.dx - 16);
        player()->y = static_cast<int16_t>(110 + c.dy - 24);
        huntingBlade(160, 110, 0);
        int frames = 0;
        while (player()->hitPoints == 16 && frames < 240) {
            stepFrame();
            ++frames;
        }
        EXPECT_LT(frames, 240) << "the blade never reached the player";
        EXPECT_GT(frames, 20);
    }
}

} // namespace
