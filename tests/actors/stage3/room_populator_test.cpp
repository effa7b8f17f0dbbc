// The room populator's casts by room, the chaser dropper's cycle (its chasers run the way they
// are handed in this stage too), and the elevator platform: its round trip, its carrying and its
// floor, kept in the world.
#include <map>

#include "actors/stage2/floor_chasers.h"
#include "actors/stage3/room_populator.h"
#include "actors/stage3/stage3_fixture.h"
#include "actors/stage3/trail_chain.h"

using namespace populator;

namespace {

using RoomPopulator = Stage3Test;

// Each case spawns one populator in its room and counts what it makes. Three frames are stepped
// after the single spawn, so furnishing that repeated every frame would show, for example, as more
// than 6 wall blocks in room 5.
TEST_F(RoomPopulator, FurnishesItsRoomOnceByTheRoomNumberAlone) {
    struct Case {
        int room;
        uint8_t difficulty;
        // A count of 0 is a check too: the kind must be absent, as the walkers are from room 5 on
        // Hard.
        std::map<int, int> cast;
        double furnished;
    };
    const Case cases[] = {
        {2, DifficultyNormal, {{KindTrailChainHead, 1}, {KindTrailChainLink, 7}, {KindHurtBox, 2}}, 0},
        {5,
         DifficultyHard,
         {{KindBreakableWallBlock, 6}, {KindChaserDropper, 6}, {KindReassemblingWalker, 0}},
         1},
        {5,
         DifficultyExpert,
         {{KindBreakableWallBlock, 6}, {KindChaserDropper, 6}, {KindReassemblingWalker, 2}},
         1},
        {3,
         DifficultyExpert,
         {{KindTrailChainHead, 0}, {KindBreakableWallBlock, 0}, {KindChaserDropper, 0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        // Each case starts afresh, so the flag that room 5 leaves at 1 cannot carry over into room
        // 3, which expects 0.
        freshRoom();
        room(200);
        stageRecord.room = static_cast<uint8_t>(c.room);
        settings.difficulty = c.difficulty;
        registerKind(KindTrailChainHead, nullptr, nullptr);
        registerKind(KindTrailChainLink, nullptr, nullptr);
        registerKind(KindReassemblingWalker, nullptr, nullptr);
        ActorRecord* p = spawn(KindRoomPopulator, 1000, 100, 16, 16);
        stepFrames(3);
        for (const auto& [kind, n] : c.cast)
            EXPECT_EQ(count(static_cast<uint8_t>(kind)), n) << kind;
        EXPECT_EQ(flag(kFlagFurnished), c.furnished);
        if (c.room == 2) {
            EXPECT_EQ(live(KindTrailChainHead)[0]->x, 1000 - 940);
        }
        if (c.room == 5) {
            EXPECT_EQ(p->x, 0);
        }
    }
}

// The dropper is handed the direction -1 and, as its last argument, a phase of 30: frames 1 to 30
// drop nothing and frame 31 drops the first chaser.
TEST_F(RoomPopulator, ADropperLetsAChaserFallAtItsPhaseAndItRunsTheWayItIsHanded) {
    room(40);
    ActorRecord* d = spawn(KindChaserDropper, 150, 0, 1, 1, -1, 0, 0, 0, 30);
    stepFrames(30);
    EXPECT_EQ(count(KindFloorChaser), 0);
    stepFrame();
    ASSERT_EQ(count(KindFloorChaser), 1);
    ActorRecord* c = live(KindFloorChaser)[0];
    EXPECT_EQ(c->x, 150 - 12);
    placePlayer(250, 208); // to its right: a chaser of stage 2 would run at it
    stepFrames(80);
    EXPECT_LT(c->x, 150 - 12);
    // Drops come 140 frames apart: the 80 frames above and these 59 make 139, and the single step
    // below is the 140th.
    stepFrames(140 - 81);
    EXPECT_EQ(count(KindFloorChaser), 1);
    stepFrame();
    EXPECT_EQ(count(KindFloorChaser), 2);
    (void)d;
}

class ElevatorPlatform : public Stage3Test {};

// The run from y 192 up to 48 is 144 pixels, which at 1.5 a frame takes 96 frames.
TEST_F(ElevatorPlatform, ShuttlesBetweenItsEndsRestingSixtyFramesAtEach) {
    ActorRecord* e = spawn(KindElevatorPlatform, 100, 192, 32, 16);
    stepFrame();
    EXPECT_EQ(e->vars[ElevatorState], ElevatorMoving);
    int frames = 1;
    // The cap ends the loop if the platform never rests; the checks on its height and frame count
    // below would then fail.
    while (e->vars[ElevatorState] == ElevatorMoving && frames < 300) {
        stepFrame();
        ++frames;
    }
    EXPECT_LE(e->y, 48);
    EXPECT_GE(e->y, 47);
    EXPECT_NEAR(frames, 144 / 1.5, 3);
    const int top = e->y;
    // One frame short of sixty it must not have stirred; three more carry it past the rest and
    // downwards, where y grows.
    stepFrames(59);
    EXPECT_EQ(e->y, top);
    stepFrames(3);
    EXPECT_EQ(e->vars[ElevatorState], ElevatorMoving);
    EXPECT_GT(e->y, top);
}

TEST_F(ElevatorPlatform, ItsFloorIsAWorldHeightAndItCarriesThePlayerStandingOnIt) {
    stageRecord.cameraY = 100;
    ActorRecord* e = spawn(KindElevatorPlatform, 100, 150, 32, 16);
    // The segment's index is known as soon as the platform is spawned. The reference lets the
    // checks below read the heights written by the later frames.
    const CollisionSegment& floor = segment(SegmentSetFloor, e->vars[ElevatorSegment]);
    ActorRecord* p = placePlayer(100, 150);
    stepFrames(5);
    // The platform's y is on the screen, the segment's in the world: with the camera at 100, a
    // platform at y 150 has its floor at 250.
    EXPECT_EQ(floor.y1, 100 + e->y);
    EXPECT_EQ(floor.y2, 100 + e->y);
    EXPECT_EQ(p->y, e->y - 48);
    EXPECT_EQ(carryY(*p), e->vars[ElevatorSpeedY]);
}

TEST_F(ElevatorPlatform, ParameterThreeBringsTwoMoreAtTheEnds) {
    spawn(KindElevatorPlatform, 300, 120, 32, 16, ElevatorBringsTwo);
    stepFrame();
    auto all = live(KindElevatorPlatform);
    ASSERT_EQ(all.size(), 3u);
    // The newcomers start at opposite ends of the run, 192 and 48, at x 220 and 140.
    EXPECT_EQ(all[1]->x, 300 - 80);
    EXPECT_EQ(all[1]->y, 192);
    EXPECT_EQ(all[2]->x, 300 - 160);
    EXPECT_EQ(all[2]->y, 48);
}

TEST_F(ElevatorPlatform, CrushesThePlayerCaughtBelowItByTheDifficulty) {
    struct Case {
        uint8_t difficulty;
        int lost;
    };
    for (const Case c : {Case{DifficultyNormal, 3}, Case{DifficultyHard, 6}, Case{DifficultyExpert, 12}}) {
        freshRoom();
        settings.difficulty = c.difficulty;
        spawn(KindElevatorPlatform, 100, 100, 32, 16);
        placePlayer(96, 100 + 10 + 40);
        // The loss is exact over both frames, leaving 13, 10 or 4 of 16 hit points, so a second
        // crush on the second frame would fail.
        stepFrames(2);
        EXPECT_EQ(player()->hitPoints, 16 - c.lost);
    }
}

} // namespace
