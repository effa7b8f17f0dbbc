// A vertical room lift ridden by the real hunter, its own update running: it stands on the
// platform's floor every frame of the ride down, the wait and the ride back up.
#include "actors/shared/player.h"
#include "actors/stage6/room_lift.h"
#include "support/stage_fixture.h"

namespace {

class RoomLiftRide : public StageFixture {
  protected:
    RoomLiftRide() : StageFixture(6) {}
};

TEST_F(RoomLiftRide, TheHunterRidesAVerticalLiftDownAndBackUpStandingOnItsFloor) {
    buildRoom(20, 15);
    stageRecord.room = 3;
    ActorRecord* lift = spawn(KindRoomLiftPlatform, 100, 60, 32, 32, LiftPlatformVertical);
    ActorRecord* p = player();
    p->x = 100, p->y = 60 + 12 - 48 - 10; // dropping onto it from a little above
    stepFrames(22);
    ASSERT_EQ(lift->vars[LiftMoving], 0);
    ASSERT_EQ(p->y + 48, lift->y + 12) << "it lands on the lift's floor";
    int down = 0, up = 0;
    for (int frame = 0; frame < 400; ++frame) {
        SCOPED_TRACE(frame);
        const int y = lift->y;
        stepFrame();
        down += lift->y > y ? 1 : 0;
        up += lift->y < y ? 1 : 0;
        ASSERT_EQ(p->y + 48, lift->y + 12);
        ASSERT_EQ(airClock(*p), 0);
        ASSERT_EQ(p->x, 100);
    }
    EXPECT_GT(down, 20);
    EXPECT_GT(up, 20);
    EXPECT_EQ(p->hitPoints, 16);
}

} // namespace
