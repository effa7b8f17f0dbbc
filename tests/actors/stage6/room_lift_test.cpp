// The room lifts: their bounds room by room, the first wait, the direction after each wait, the
// carry and their damage.
#include "actors/stage6/room_lift.h"

#include "actors/stage6/stage6_fixture.h"

namespace {

class RoomLift : public Stage6Test {};

// Where a lift stops on its first two runs, in the room it is placed in; lifts outside the lift
// rooms, and sideways lifts in rooms 4 and 5, have no bounds.
TEST_F(RoomLift, StopsAtTheBoundsOfItsRoom) {
    struct Case {
        int variant, room, x, y;
        std::vector<int> stops; // the moving coordinate at each stop
        int firstMove;          // it waits 24 (vertical) or 96 frames, then moves
    };
    const Case cases[] = {
        {LiftPlatformVertical, 3, 100, 100, {190, 43}, 25},
        {LiftBlockVertical, 6, 100, 150, {42, 189}, 25},
        {LiftPlatformVertical, 4, 100, 100, {160, 46}, 25},
        {LiftPlatformSideways, 3, 100, 100, {208, 64}, 97},
        {LiftBlockSideways, 6, 200, 100, {62, 209}, 97},
        {LiftPlatformSideways, 5, 100, 100, {}, 97},
        {LiftPlatformVertical, 7, 100, 100, {}, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " room " << c.room);
        stageRecord.room = static_cast<uint8_t>(c.room);
        ActorRecord* lift = spawn(KindRoomLiftPlatform, c.x, c.y, 32, 32, c.variant);
        std::vector<int> stops;
        int firstMove = -1;
        for (int frame = 1; frame <= 500; ++frame) {
            const double moving = lift->vars[LiftMoving];
            stepFrame();
            if (moving == 0 && lift->vars[LiftMoving] == 1 && firstMove < 0) firstMove = frame;
            if (moving == 1 && lift->vars[LiftMoving] == 0)
                stops.push_back(c.variant < 2 ? lift->y : lift->x);
        }
        EXPECT_EQ(firstMove, c.firstMove);
        if (stops.size() > 2) stops.resize(2);
        EXPECT_EQ(stops, c.stops);
        lift->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(RoomLift, APlatformCarriesTheHunterOnlyWhileItStands) {
    stageRecord.room = 3;
    ActorRecord* lift = spawn(KindRoomLiftPlatform, 100, 100, 32, 32, LiftPlatformSideways);
    ActorRecord* p = player();
    p->x = 100, p->y = 64;
    airClock(*p) = 0;
    stepFrames(100);
    EXPECT_EQ(p->x - lift->x, 0);
    EXPECT_EQ(p->y, lift->y - 36);
    airClock(*p) = 2; // in the air
    const int x = p->x;
    stepFrames(5);
    EXPECT_EQ(p->x, x);
    // Its floor follows it.
    const CollisionSegment& s = stageRecord.segments[1][whole(lift->vars[LiftSegment])];
    EXPECT_EQ(s.x1, lift->x);
    EXPECT_EQ(s.y1, lift->y + 12);
}

TEST_F(RoomLift, HurtsByDifficultyAndOnlyABlockHasNoFloor) {
    for (uint8_t d : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
        settings.difficulty = d;
        const uint8_t floors = stageRecord.segmentCount[1];
        ActorRecord* block = spawn(KindRoomLiftPlatform, 100, 100, 32, 32, LiftBlockVertical);
        EXPECT_EQ(block->damage, d == DifficultyNormal ? 4 : 8);
        EXPECT_EQ(block->layer, LayerHazard);
        EXPECT_EQ(stageRecord.segmentCount[1], floors);
        EXPECT_EQ(block->hitH, 24);
    }
}

} // namespace
