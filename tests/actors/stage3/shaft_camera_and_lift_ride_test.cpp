// The spike shaft's view at the very edges of its limits, and a dropping lift ridden by the hunter
// itself in a room with a floor.
#include "actors/stage3/dropping_lifts.h"
#include "actors/stage3/shuttle_and_spikes.h"
#include "actors/stage3/stage3_fixture.h"

namespace {

class ShaftView : public Stage3Test {};

TEST_F(ShaftView, TheViewLocksFromY233WithThePlayerDownAndComesDownOnlyForAPlayerBelowY96) {
    struct Case {
        const char* name;
        int cameraY, playerY, air, dy;
        int cameraAfter, playerAfter;
        bool locked;
    };
    const Case cases[] = {
        {"one short of the lock, on the ground", 232, 150, 0, 0, 232, 150, false},
        {"at the lock, on the ground", 233, 150, 0, 0, 233, 150, true},
        {"at the lock, in the air", 233, 150, 3, 0, 233, 150, false},
        // A move undone puts the player back by as much, keeping its place in the world.
        {"down a pixel with the player at y 96", 100, 96, 3, 1, 100, 97, false},
        {"down a pixel with the player at y 97", 100, 97, 3, 1, 101, 97, false},
        {"up a pixel with the player low", 100, 150, 3, -1, 100, 149, false},
        {"down onto the lock in the air", 232, 150, 3, 1, 233, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoom();
        room(20, {}, {}, {}, 30);
        stageRecord.room = 8;
        ActorRecord* p = placePlayer(100, 208);
        spawn(KindWallSpikeRoomSetup, 0, 0, 16, 16);
        airClock(*p) = 3;
        stepFrame(); // the spikes set up, in the air at y 100: nothing held yet
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(c.cameraY);
        p->y = static_cast<int16_t>(c.playerY);
        airClock(*p) = c.air;
        if (c.dy == 0) {
            stepFrame();
        } else {
            scrollStep(0, c.dy);
        }
        EXPECT_EQ(stageRecord.cameraY, c.cameraAfter);
        EXPECT_EQ(p->y, c.playerAfter);
        EXPECT_EQ(play.scrollLock == ScrollLockY, c.locked);
    }
}

// The real hunter, its own update running, in a 20 x 15 room.
class LiftRide : public StageFixture {
  protected:
    LiftRide() : StageFixture(3) {}

    // The hunter drops onto a waiting car over a room whose floor is at `floorY`; returns the car.
    ActorRecord* rideOnto(int floorY) {
        freshRoom();
        useRoom(makeFloorRoom(20, 15, static_cast<int16_t>(floorY)));
        spawn(KindLiftMachine, 100, 112, 82, 28, 2);
        stepFrame();
        ActorRecord* car = live(KindLiftCar).at(0);
        ActorRecord* p = player();
        p->x = 120, p->y = static_cast<int16_t>(car->y + 34 - 48 - 20);
        for (int frames = 0; car->vars[lifts::CarState] == lifts::CarWaiting && frames < 60; ++frames)
            stepFrame();
        return car;
    }
};

// The hunter lands on the car and stands on its floor every frame of the fall; a floor of the room
// under the lift's column does not stop him: he is carried on with the car until it leaves the
// screen, so a lift's column must be a pit (as room 3:7's are; walking off the car onto the cave
// floor there is pinned by the lift room's own test).
TEST_F(LiftRide, TheHunterRidesTheCarDownPastAFloorOfTheRoomUntilItLeavesTheScreen) {
    for (const int floorY : {176, 200, 216}) {
        SCOPED_TRACE(floorY);
        ActorRecord* car = rideOnto(floorY);
        ASSERT_EQ(car->vars[lifts::CarState], lifts::CarDropping) << "the hunter never landed on it";
        ActorRecord* p = player();
        EXPECT_EQ(p->y + 48, car->y + 34) << "it lands on the car's floor";
        int belowTheFloor = 0;
        for (int frame = 0; alive(car) && car->y + 34 < 240 && frame < 120; ++frame) {
            stepFrame();
            if (!alive(car) || car->y + 34 >= 240) break;
            ASSERT_EQ(p->y + 48, car->y + 34) << "frame " << frame;
            EXPECT_EQ(airClock(*p), 0) << "frame " << frame;
            if (car->y + 34 > floorY) ++belowTheFloor;
        }
        EXPECT_GT(belowTheFloor, 0) << "carried on below the room's floor";
    }
}

} // namespace
