// The thrusting walker's spear: a level line 50 px long at the height of its grip, hurting by the
// setting (the same on NORMAL and HARD, twice that on EXPERT), from the spear's start to its tip.
#include "actors/stage6/stage6_fixture.h"
#include "actors/stage6/thrusting_walker.h"

namespace {

class ThrustingWalkerSpear : public Stage6Test {
  protected:
    // A walker stood up with its spear out, facing the hunter at `hunterX` when it woke, then held
    // in its pause so that it keeps its place for the next frame.
    ActorRecord* standingWalker(int hunterX) {
        player()->x = static_cast<int16_t>(hunterX);
        invulnFrames(*player()) = 1000;
        ActorRecord* w = spawn(KindThrustingWalker, 150, 133, 28, 75);
        for (int i = 0; i < 40 && whole(w->vars[ThrustState]) != ThrustWalking; ++i)
            stepFrame();
        w->vars[ThrustState] = ThrustPausing;
        w->vars[ThrustClock] = 0;
        w->vars[ThrustSpeedX] = 0;
        return w;
    }
    // The hunter's hit box shrunk to a 4x4 probe whose top left corner is (x, y).
    static void probe(int x, int y) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(x - 8), p->y = static_cast<int16_t>(y - 8);
        p->hitX = 8, p->hitY = 8, p->hitW = p->hitH = 4;
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
    }
};

TEST_F(ThrustingWalkerSpear, ItsLineRunsFiftyPixelsFromTheSpearsStartAtTheGripsHeight) {
    // The line starts 20 px into the cell facing right and 5 px facing left, 29 px below its top.
    // The probe's edge is put just inside or just outside each end; the body's own box lies clear
    // of the probes.
    struct Case {
        const char* name;
        int hunterX; // where the hunter stands at waking: right of it or left of it
        int dx, dy;  // the probe's corner from the walker's (x, y)
        bool hurt;
    };
    const Case cases[] = {
        {"facing right, 49 px out", 300, 20 + 49, 27, true},
        {"facing right, 51 px out", 300, 20 + 51, 27, false},
        {"facing right, at its start", 300, 20 - 4, 27, true},
        {"facing right, short of its start", 300, 20 - 5, 27, false},
        {"facing right, above the line", 300, 50, 29 - 5, false},
        {"facing right, below the line", 300, 50, 29 + 2, false},
        {"facing left, at its start", 0, 5 - 4, 27, true},
        {"facing left, short of its start", 0, 5 - 5, 27, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActorRecord* w = standingWalker(c.hunterX);
        ASSERT_EQ(w->width, 75);
        ASSERT_EQ(w->facing, c.hunterX > 150 ? FacingRight : FacingLeft);
        probe(w->x + c.dx, w->y + c.dy);
        stepFrame();
        EXPECT_EQ(player()->hitPoints, c.hurt ? 13 : 16);
        w->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(ThrustingWalkerSpear, ItsDamageIsThreeOnNormalAndHardAndSixOnExpert) {
    struct Case {
        uint8_t difficulty;
        int damage;
    };
    for (const Case c : {Case{DifficultyNormal, 3}, Case{DifficultyHard, 3}, Case{DifficultyExpert, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        settings.difficulty = c.difficulty;
        ActorRecord* w = standingWalker(300);
        probe(w->x + 60, w->y + 27);
        stepFrame();
        EXPECT_EQ(player()->hitPoints, 16 - c.damage);
        EXPECT_EQ(invulnFrames(*player()), 120);
        w->layer = LayerDead;
        stepFrame();
    }
}

} // namespace
