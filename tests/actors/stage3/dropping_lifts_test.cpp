// The dropping lifts: their waiting heights in the world, the drop when stood on with the player
// carried, and lifts of other or bad height indices.
#include "actors/stage3/dropping_lifts.h"
#include "actors/stage3/stage3_fixture.h"

using namespace lifts;

namespace {

class Lifts : public Stage3Test {
  protected:
    void SetUp() override {
        Stage3Test::SetUp();
        // The room has no segments of its own, so a floor found in these tests belongs to a lift.
        room(20, {}, {}, {}, 30, false);
        placePlayer(0, 400);
        airClock(*player()) = 3;
    }
    // The last argument is both the lift's height index and the blackboard entry where its car's
    // state is published.
    ActorRecord* machine(int x, int y, int h) { return spawn(KindLiftMachine, x, y, 82, 28, h); }
    // The checked access throws when there is no car, so the test fails there instead of reading
    // beyond an empty list.
    static ActorRecord* carOf() { return live(KindLiftCar).at(0); }
};

TEST_F(Lifts, AWaitingLiftKeepsItsHeightInTheWorldWhateverItWasPlacedAt) {
    struct Case {
        int h, placedY, machineY, carTop;
    };
    // The car's top is 32 above the machine: 256 - 32 = 224 for index 0, which was placed at 200
    // and had to move to its own height.
    for (const Case c :
         {Case{0, 200, 256, 224}, Case{1, 90, 176, 144}, Case{2, 112, 112, 80}, Case{3, 150, 150, 118}}) {
        SCOPED_TRACE(c.h);
        freshRoom();
        room(20, {}, {}, {}, 30, false);
        ActorRecord* m = machine(100, c.placedY, c.h);
        stepFrames(2);
        // Ten steps of 3 scroll the view 30 pixels down, so 30 is added to the screen positions
        // below to get back to the world's. The floor segment needs no such correction.
        for (int i = 0; i < 10; ++i)
            scrollStep(0, 3);
        ActorRecord* car = carOf();
        EXPECT_EQ(m->y + 30, c.machineY);
        EXPECT_EQ(car->y + 30, c.carTop);
        EXPECT_EQ(car->x, 109);
        EXPECT_EQ(segment(SegmentSetFloor, car->vars[CarSegment]).y1, c.carTop + 34);
        EXPECT_EQ(flag(c.h), CarWaiting);
    }
}

TEST_F(Lifts, SteppedOnTheCarAndMachineDropFasterAndFasterCarryingThePlayer) {
    ActorRecord* m = machine(100, 112, 2);
    stepFrame();
    ActorRecord* car = carOf();
    // The index is copied now because the segment is still examined after the car has gone.
    const double seg = car->vars[CarSegment];
    stepFrames(5);
    EXPECT_EQ(car->vars[CarState], CarWaiting);
    // The car's top is at 80 and its floor 34 lower, at 114, so this sets the player's feet
    // exactly on it.
    ActorRecord* p = placePlayer(120, 114);
    stepFrame();
    EXPECT_EQ(car->vars[CarState], CarDropping);
    EXPECT_EQ(flag(2), CarDropping);
    stepFrame();
    EXPECT_EQ(m->srcY, 70);
    double fastest = 0;
    for (int i = 0; i < 60 && alive(car); ++i) {
        p->y = static_cast<int16_t>(p->y + carryY(*p)); // the player's own update rides the carry
        stepFrame();
        fastest = std::max(fastest, car->vars[CarSpeedY]);
        if (alive(car) && car->layer != LayerDead) {
            // The floor is 34 below the car's top and the player is 48 tall, which gives the y of
            // his head while he rides.
            EXPECT_EQ(p->y, car->y + 34 - 48);
            EXPECT_EQ(carryY(*p), static_cast<int>(car->vars[CarSpeedY]));
        }
    }
    EXPECT_EQ(fastest, 9); // a step a fourth frame: the car is gone before it reaches 10
    EXPECT_FALSE(alive(car));
    // The segment keeps its place in the table but is moved far above the room, where nobody can
    // stand on it.
    EXPECT_EQ(segment(SegmentSetFloor, seg).y1, -100);
    stepFrames(5);
    EXPECT_FALSE(alive(m));
}

TEST_F(Lifts, AHeightIndexPastTheBlackboardStandsWhereItIsAndTouchesNoEntry) {
    ActorRecord* m = machine(100, 150, 40);
    stepFrames(3);
    ActorRecord* car = carOf();
    EXPECT_EQ(m->y, 150);
    for (int i = 0; i < kStageFlagCount; ++i)
        EXPECT_EQ(flag(i), 0) << i;
    placePlayer(120, car->y + 34);
    stepFrame();
    // A drop normally writes CarDropping to the lift's entry, so the blackboard is checked again
    // after it, not only while waiting.
    EXPECT_EQ(car->vars[CarState], CarDropping);
    for (int i = 0; i < kStageFlagCount; ++i)
        EXPECT_EQ(flag(i), 0) << i;
}

TEST_F(Lifts, ALiftRemovedWithItsRoomLeavesTheNextRoomsFloorAndBlackboardAlone) {
    ActorRecord* m = machine(100, 112, 2);
    stepFrame();
    ActorRecord* car = carOf();
    const int seg = static_cast<int>(car->vars[CarSegment]);
    // A room change earlier in the pass: a new room whose floor has that index, the table cleared.
    std::vector<CollisionSegment> floors(seg + 1, CollisionSegment{0, 300, 320, 300, SegmentFlat});
    room(20, {}, {}, floors, 30, false);
    m->layer = car->layer = LayerDead;
    // A lift writes its car's state here, so an arbitrary 7 shows whether the removal has touched
    // the new room's entry.
    flag(2) = 7;
    updateActors();
    EXPECT_EQ(segment(SegmentSetFloor, seg).y1, 300);
    EXPECT_EQ(segment(SegmentSetFloor, seg).x1, 0);
    EXPECT_EQ(flag(2), 7);
    EXPECT_EQ(count(KindLiftCar), 0);
}

} // namespace
