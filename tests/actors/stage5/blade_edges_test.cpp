// The two blades of stage 5 that cut by their edge alone: the chain boss's swung weapon and a
// hub's blade. A hunter on the edge is cut at any angle; one close by on the blade's drawing but
// off the edge, on the far side of the pivot or past the edge's ends is not.
#include <cmath>

#include "actors/stage5/stage5_fixture.h"

namespace {

class BladeEdges : public Stage5Test {
  protected:
    // The hunter's hit box shrunk to a 4x4 probe centred on (px, py).
    static void probe(double px, double py) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(std::lround(px) - 16);
        p->y = static_cast<int16_t>(std::lround(py) - 24);
        p->hitX = static_cast<int16_t>(std::lround(px) - 2 - p->x);
        p->hitY = static_cast<int16_t>(std::lround(py) - 2 - p->y);
        p->hitW = p->hitH = 4;
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
    }
    // (dx, dy) from a pivot turned about it as the blades turn their points: by 2 pi - angle.
    static void turned(double cx, double cy, double dx, double dy, double angle, double* x, double* y) {
        rotatePoint(cx + dx, cy + dy, cx, cy, kTwoPi - angle, x, y);
    }
    static void killAll(uint8_t kind) {
        for (ActorRecord* a : live(kind))
            a->layer = LayerDead;
    }
};

// --- The chain boss's swung weapon ---------------------------------------------------------------

TEST_F(BladeEdges, TheSwungWeaponCutsThroughItsEdgeOnlyAtEveryAngleAndFacing) {
    // The edge runs from 35 px out and 28 up to 49 px out level with the pivot, out on the side
    // the boss faces (left for facing 0), all turned with the blade. Spots, unturned, for facing 1
    // (mirrored for facing 0); the edge runs along (14, 28) / 31.3.
    struct Spot {
        const char* name;
        double dx, dy;
        bool cut;
    };
    const double ux = 14 / std::hypot(14.0, 28.0), uy = 28 / std::hypot(14.0, 28.0);
    const Spot spots[] = {
        {"the edge's middle", 42, -14, true},
        {"near its outer end", 47, -4, true},
        {"on the blade, 8 px inside the edge", 42 - 8 * uy, -14 + 8 * ux, false},
        {"8 px outside the edge", 42 + 8 * uy, -14 - 8 * ux, false},
        {"past the edge's outer end", 49 + 8 * ux, 8 * uy, false},
        {"short of its inner end", 35 - 8 * ux, -28 - 8 * uy, false},
        {"the same place on the other side", -42, -14, false},
    };
    room(kClockTowerRoom, 20, 15);
    for (int facing : {0, 1}) {
        for (double degrees : {0.0, 40.0, 115.0, 200.0, 290.0}) {
            for (const Spot& s : spots) {
                SCOPED_TRACE(testing::Message()
                             << "facing " << facing << ", " << degrees << " degrees, " << s.name);
                killAll(KindChainBossWeapon);
                stepFrame();
                invulnFrames(*player()) = 1000;
                ActorRecord* w = spawn(KindChainBossWeapon, 0, -100, 88, 72);
                flag(kFlagBossCellY) = kPoseHoverRow, flag(kFlagBossCellX) = 0;
                flag(kFlagBossX) = 100, flag(kFlagBossY) = 60, flag(kFlagBossFacing) = facing;
                stepFrame();
                flag(kFlagBossCellY) = 128, flag(kFlagBossCellX) = kPoseSwingColumn;
                stepFrame(); // the first frame of the swing: the blade drawn
                ASSERT_EQ(w->drawMode, DrawModeRotated);
                // Held still at the angle for a frame: rising, too slowly yet to move, not spinning.
                w->vars[WeaponRising] = 1;
                w->vars[WeaponSwingY] = -0.5;
                w->vars[WeaponSpin] = 0;
                w->vars[VarAngle] = degrees * kDegree;
                const int x = w->x, y = w->y;
                const double side = facing == 0 ? 1 : -1; // facing 0 reaches to the left
                double px = 0, py = 0;
                turned(x, y, -side * s.dx, s.dy, degrees * kDegree, &px, &py);
                probe(px, py);
                stepFrame();
                ASSERT_EQ(w->x, x);
                ASSERT_EQ(w->y, y);
                EXPECT_EQ(player()->hitPoints, s.cut ? 12 : 16);
            }
        }
    }
}

// --- A hub's blade ---------------------------------------------------------------------------------

TEST_F(BladeEdges, AHubBladeCutsAlongItsSpokeOnlyAtEveryAngle) {
    // A still hub at (160, 120) with one blade; the blade's angle A is the hub's plus 240 degrees.
    // The blade lies along the spoke (-sin A, cos A) from 8 to 72 px out, 16 px wide as drawn.
    struct Spot {
        const char* name;
        double along, across;
        bool cut;
    };
    const Spot spots[] = {{"on the spoke near the tip", 66, 0, true},
                          {"on the spoke near the hub", 14, 0, true},
                          {"on the drawing, 7 px beside the spoke", 40, 7, false},
                          {"on the drawing, 7 px on the other side", 40, -7, false},
                          {"past the tip", 78, 0, false},
                          {"at the hub's centre", 2, 0, false}};
    room(1, 20, 15);
    for (int degrees : {20, 45, 100, 135, 200, 250, 315}) {
        for (const Spot& s : spots) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees, " << s.name);
            killAll(KindRotatingHub);
            killAll(KindHubBlade);
            stepFrame();
            const double a = degrees * kDegree, ux = -std::sin(a), uy = std::cos(a);
            probe(160 + s.along * ux - s.across * uy, 120 + s.along * uy + s.across * ux);
            spawn(KindRotatingHub, 160, 120, 70, 70, 0, 0, 0, 0, (degrees + 120) % 360, 1);
            stepFrames(2);
            ASSERT_EQ(count(KindHubBlade), 1);
            EXPECT_EQ(player()->hitPoints, s.cut ? 12 : 16);
        }
    }
}

} // namespace
