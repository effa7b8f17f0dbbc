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
};

TEST_F(LiftRide, TheHunterSteppingOntoALiftRidesItDownOntoTheRoomsFloorUnhurt) {
    // The room's floor at several heights under the lift, met by the falling car at every speed
    // and on every pixel of its step.
    for (int floorY = 160; floorY <= 216; floorY += 7) {
        SCOPED_TRACE(floorY);
        freshRoom();
        useRoom(makeFloorRoom(20, 15, static_cast<int16_t>(floorY)));
        ActorRecord* p = player();
        ActorRecord* m = spawn(KindLiftMachine, 100, 112, 82, 28, 2);
        stepFrame();
        ActorRecord* car = live(KindLiftCar).at(0);
        const int carFloor = car->y + 34;
        ASSERT_EQ(carFloor, 114);
        // The hunter drops onto the car from above.
        p->x = 120, p->y = carFloor - 48 - 20;
        int frames = 0;
        while (car->vars[lifts::CarState] == lifts::CarWaiting && frames++ < 60)
            stepFrame();
        ASSERT_EQ(car->vars[lifts::CarState], lifts::CarDropping) << "the hunter never landed on it";
        EXPECT_EQ(p->y + 48, carFloor) << "it lands on the car's floor";
        // Every frame of the ride, until the car's floor passes the room's, the hunter stands on it.
        int rode = 0;
        while (alive(car) && car->y + 34 < floorY) {
            stepFrame();
            if (car->y + 34 >= floorY) break;
            EXPECT_EQ(p->y + 48, car->y + 34) << "frame " << rode;
            EXPECT_EQ(airClock(*p), 0) << "frame " << rode;
            ++rode;
        }
        EXPECT_GT(rode, 5);
        stepFrames(40);
        EXPECT_FALSE(alive(car));
        EXPECT_FALSE(alive(m));
        EXPECT_EQ(p->y + 48, floorY) << "left on the room's floor";
        EXPECT_EQ(airClock(*p), 0);
        EXPECT_EQ(p->hitPoints, 16);
        EXPECT_EQ(p->x, 120);
    }
}

} // namespace
