// A falling slab carrying the standing hunter: each kind of slab speeds up to its own cap and no
// further, and the hunter rides on its top line at the slab's speed every frame of the fall.
#include <algorithm>

#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/stage6_fixture.h"

namespace {

class FallingSlabCarry : public Stage6Test {};

TEST_F(FallingSlabCarry, EachSlabFallsNoFasterThanItsCapWithTheHunterRidingItsTop) {
    struct Case {
        const char* name;
        int w, h, cellX, cellY;
        int cap;   // pixels a frame
        int depth; // its top line below its y
    };
    const Case cases[] = {{"the big slab", 104, 96, 0, 160, 4, 0},
                          {"a floor piece", 56, 37, 108, 43, 1, 0},
                          {"a room's slab, once the kills pass 258", 64, 40, 0, 0, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useRoom(roomOf(40, 15));
        flag(kFlagSwoopersDowned) = 259;
        // High above the screen, so that it falls long enough to reach its cap and keep it.
        ActorRecord* slab = spawn(KindFallingSlabPlatform, 40, -200, c.w, c.h, 0, 0, 0, 0, c.cellX, c.cellY);
        ActorRecord* p = player();
        p->x = 50, p->y = static_cast<int16_t>(slab->y + c.depth - 48);
        airClock(*p) = 0;
        double fastest = 0;
        for (int frame = 1; frame <= 200 && alive(slab); ++frame) {
            SCOPED_TRACE(frame);
            stepFrame();
            const double speed = slab->vars[SlabSpeedY];
            fastest = std::max(fastest, speed);
            ASSERT_LE(speed, c.cap);
            ASSERT_EQ(p->y, slab->y + c.depth - 48);
            ASSERT_EQ(carryY(*p), speed);
        }
        EXPECT_EQ(fastest, c.cap);
        slab->layer = LayerDead;
        stepFrame();
    }
}

} // namespace
