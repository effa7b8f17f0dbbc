// The winged thrower: it counts itself in and out, throws its fan only with its wings up, swoops
// with a speed growing to 6, and blinks apart when beaten.
#include <cmath>

#include "actors/shared/effects.h"
#include "actors/stage3/collapse_arena.h"
#include "actors/stage3/stage3_fixture.h"
#include "actors/stage3/winged_thrower.h"

using namespace winged;

namespace {

// The tests start a thrower directly in the state they need, through the state argument, and then
// read its variables, sounds and spawned actors after a known number of frames. The flapping
// argument decides whether its wings move, which the throw depends on.
class WingedThrower : public Stage3Test {
  protected:
    ActorRecord* thrower(int x, int y, int state = WingedPerched, int flapping = 0) {
        return spawn(KindWingedThrower, x, y, 33, 28, state, 0, 0, 0, flapping);
    }
};

TEST_F(WingedThrower, CountsItselfInAtBirthAndOutAtItsFirstDyingFrame) {
    ActorRecord* a = thrower(280, 100);
    thrower(290, 60);
    // Read before any frame has run: the count goes up at the spawn itself.
    EXPECT_EQ(flag(arena::kFlagThrowers), 2);
    a->hitPoints = 0;
    const int score = status.score;
    stepFrame();
    EXPECT_EQ(flag(arena::kFlagThrowers), 1);
    EXPECT_EQ(a->vars[WingedState], WingedDying);
    EXPECT_EQ(count(KindScatterBit), 8);
    EXPECT_EQ(status.score, score + kWingedScore);
    stepFrames(10);
    EXPECT_TRUE(alive(a));
    stepFrame();
    EXPECT_FALSE(alive(a));
    // Still 1 after the actor is removed. It was subtracted on the first dying frame and must not
    // be subtracted again at the end.
    EXPECT_EQ(flag(arena::kFlagThrowers), 1);
}

TEST_F(WingedThrower, APerchedOneWaitsUntilStruckOrLeftOf256) {
    struct Case {
        int x, hitPoints;
        bool rises;
    };
    // The first case is the base: 6 hit points at x 280 stays perched. Each of the others changes
    // one thing, a lost hit point or an x just left of 256.
    for (const Case c : {Case{280, 6, false}, Case{280, 5, true}, Case{255, 6, true}}) {
        SCOPED_TRACE(c.x);
        freshRoom();
        ActorRecord* a = thrower(c.x, 120);
        a->hitPoints = static_cast<int16_t>(c.hitPoints);
        stepFrame();
        EXPECT_EQ(a->vars[WingedState] == WingedRising, c.rises);
        EXPECT_EQ(soundCount("wing"), c.rises ? 1 : 0);
    }
}

TEST_F(WingedThrower, ThrowsItsFanAtFrame50OnlyWithItsWingsUp) {
    placePlayer(40, 208);
    ActorRecord* a = thrower(200, 60, WingedHovering, 1);
    stepFrames(51);
    ASSERT_EQ(count(KindAimedShot), 3);
    EXPECT_EQ(a->srcY, kWingsDown.y);
    EXPECT_EQ(soundCount("cross"), 1);
    for (ActorRecord* s : live(KindAimedShot))
        EXPECT_LT(s->vars[effects::AimX], 0); // thrown toward the player, on its left

    // With still wings (never up) the hover goes on to its swoop without a throw.
    freshRoom();
    placePlayer(40, 208);
    ActorRecord* still = thrower(200, 60, WingedHovering, 0);
    // Runs past frame 50, so a late throw would be counted too.
    stepFrames(60);
    EXPECT_EQ(count(KindAimedShot), 0);
    EXPECT_EQ(still->vars[WingedState], WingedSwooping);
}

TEST_F(WingedThrower, ALaunchedOneSwoopsAtOnceWithSpeedGrowingToSix) {
    placePlayer(40, 160);
    ActorRecord* a = thrower(260, 40, WingedLaunched, 1);
    double fastest = 0;
    // Ends at the first braking frame, or after 200 frames if the swoop never brakes; the state
    // check after the loop tells the two apart.
    for (int i = 0; i < 200 && a->vars[WingedState] != WingedBraking; ++i) {
        stepFrame();
        // The length of the speed along the flight, since either axis alone would read low on a
        // slanted swoop.
        fastest = std::max(fastest, std::hypot(a->vars[WingedSpeedX], a->vars[WingedSpeedY]));
    }
    EXPECT_EQ(a->vars[WingedState], WingedBraking);
    EXPECT_GE(fastest, 6);
    EXPECT_LT(fastest, 7.5);
}

} // namespace
