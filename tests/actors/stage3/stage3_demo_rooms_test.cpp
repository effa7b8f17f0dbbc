// Stage 3's demo rooms as the hunter meets them: the lifts of room 7 set him down on the cave floor
// however he boards them and no floor crosses a car's way down, the extra life of its niche stays in
// the niche, the pool room's way on is the panel pair at its far end, a jump on the chain room's
// walkway or at its elevators' top stays in the view, and no step of the arena is left standing in
// the view the giant breaks its floor in. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "actors/stage3/collapse_arena.h"
#include "actors/stage3/pool_boss.h"
#include "actors/stage3/room_populator.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/demo_stage_fixture.h"

namespace {

class Stage3DemoRooms : public DemoStageFixture {
  protected:
    Stage3DemoRooms() : DemoStageFixture(3, 7) {}

    // The room with only the object of the given kind spawned, the camera at (cameraX, cameraY).
    ActorRecord* alone(uint8_t room, uint8_t kind, int cameraX, int cameraY) {
        loadRoom(3, room);
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(cameraX);
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(cameraY);
        ActorRecord* found = nullptr;
        for (int i = 0; i < stageRecord.objectCount; ++i) {
            StageObject& o = stageRecord.objects[i];
            if (o.kind == kind && found == nullptr)
                found = spawnActor(o.kind, static_cast<int16_t>(o.x1 - cameraX),
                                   static_cast<int16_t>(o.y1 - cameraY), static_cast<int16_t>(o.x2 - o.x1),
                                   static_cast<int16_t>(o.y2 - o.y1), o.param);
            o.kind = 0;
        }
        initPlayer(player());
        setInput(0);
        return found;
    }

    static ActorRecord* placeHunter(int worldX, int worldFeet) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(worldX - stageRecord.cameraX);
        p->y = static_cast<int16_t>(worldFeet - 48 - stageRecord.cameraY);
        return p;
    }
};

// The block's extra life drops onto the niche's own floor, not down by the door.
TEST_F(Stage3DemoRooms, TheLiftRoomsExtraLifeRestsInItsNiche) {
    ActorRecord* block = alone(7, KindSecretPassageBlock, 280, 160);
    ASSERT_NE(block, nullptr);
    placeHunter(330, 304); // on the hidden tunnel's floor, across the second lift from the niche
    block->hitPoints = 0;
    stepFrames(120);
    ActorRecord* life = nullptr;
    for (int i = 1; i < actorCount; ++i)
        if (actorTable[i]->kind == KindItemPickup && actorTable[i]->layer != LayerDead) life = actorTable[i];
    ASSERT_NE(life, nullptr);
    const int left = stageRecord.cameraX + life->x, bottom = stageRecord.cameraY + life->y + life->height;
    EXPECT_GE(left + life->width, 432);
    EXPECT_LE(left, 464);
    // At rest on the niche's floor at 304 (its picture sinks a little into it), far above the door's.
    EXPECT_GE(bottom, 304);
    EXPECT_LT(bottom, 304 + 8);
    const int16_t y = life->y;
    stepFrames(60);
    EXPECT_EQ(life->y, y);
}

// The panel pair closes the walkway's end: walking right during the fight the hunter stops within
// the shut panels, and once they have turned he is taken on from there.
TEST_F(Stage3DemoRooms, ThePoolRoomEndsAtItsPanelsAndTheHunterGoesOnThroughThem) {
    loadRoom(3, 4);
    const int roomW = stageRecord.layerWidth[1] * 16;
    int panelsLeft = 0;
    for (int i = 0; i < stageRecord.objectCount; ++i)
        if (stageRecord.objects[i].kind == KindTurningWallPanel) panelsLeft = stageRecord.objects[i].x1;
    const int panelsRight = panelsLeft + 2 * 26; // the placed panel and its partner
    EXPECT_GT(panelsRight, poolboss::kTriggerWorldX);
    EXPECT_LE(panelsLeft, poolboss::kTriggerWorldX);
    ActorRecord* trigger = alone(4, KindPoolBossTrigger, roomW - 320, 0);
    ASSERT_NE(trigger, nullptr);
    trigger->vars[poolboss::TriggerBossMade] = 1;
    ActorRecord* p = placeHunter(roomW - 200, 208);
    stepFrames(30);
    setInput(InputRight);
    stepFrames(150);
    ASSERT_EQ(stageRecord.room, 4);
    const int hitLeft = stageRecord.cameraX + p->x + p->hitX;
    EXPECT_LE(hitLeft + p->hitW, panelsRight) << "walked past the shut panels";
    EXPECT_GT(hitLeft, panelsLeft);
    flag(poolboss::kFlagProgress) = poolboss::kProgressPanelsTurned;
    stepFrames(2);
    EXPECT_EQ(stageRecord.room, poolboss::kNextRoom);
}

// A walk right from room 7's start with one jump: off the ledge onto the first lift, or past it.
// Whichever frame the jump comes at, the hunter comes down on the cave floor beside the lift's
// opening and walks on through the doorway, every hit point and life kept.
TEST_F(Stage3DemoRooms, EveryJumpOntoTheLiftsEndsOnTheCaveFloorAndThroughTheDoorway) {
    int rides = 0;
    for (int jump : {30, 36, 42, 48, 54, 60}) {
        SCOPED_TRACE(jump);
        freshRoom();
        loadRoom(3, 7);
        stageRecord.cameraX = stageRecord.prevCameraX = stageRecord.restartCameraX;
        stageRecord.cameraY = stageRecord.prevCameraY = stageRecord.restartCameraY;
        ActorRecord* p = player();
        initPlayer(p);
        p->x = stageRecord.restartPlayerX, p->y = stageRecord.restartPlayerY;
        const int lives = status.lives;
        setInput(InputRight);
        stepFrames(jump);
        setInput(InputRight | InputJumpDefault);
        stepFrame();
        setInput(InputRight);
        bool rode = false;
        int hitPoints = p->hitPoints;
        for (int t = 0; t < 300 && stageRecord.room == 7; ++t) {
            hitPoints = p->hitPoints;
            stepFrame();
            rode = rode || flag(2) == 1;
        }
        rides += rode ? 1 : 0;
        EXPECT_EQ(stageRecord.room, 8) << "through the doorway";
        EXPECT_EQ(hitPoints, 16);
        EXPECT_EQ(status.lives, lives);
    }
    EXPECT_GT(rides, 0) << "some jumps land on the first lift";
}

// A car carries a rider who stays on it off the bottom of the room: no floor or platform may lie
// across its way down (the rider was carried through the drawn cave floor and died in it), and
// a floor lies beside its opening for one who walks off.
TEST_F(Stage3DemoRooms, NoFloorCrossesALiftCarsWayDown) {
    loadRoom(3, 7);
    constexpr int kCarFloors[3] = {258, 178, 114}; // by height index, while it waits
    int lifts = 0;
    for (int i = 0; i < stageRecord.objectCount; ++i) {
        const StageObject& o = stageRecord.objects[i];
        if (o.kind != KindLiftMachine) continue;
        ++lifts;
        const int left = o.x1 + 9, right = left + 64, floorY = kCarFloors[o.param];
        SCOPED_TRACE(o.x1);
        bool beside = false;
        for (int set = 0; set < 2; ++set)
            for (int k = 0; k < stageRecord.segmentCount[set]; ++k) {
                const CollisionSegment& s = stageRecord.segments[set][k];
                const int x1 = std::min(s.x1, s.x2), x2 = std::max(s.x1, s.x2);
                if (s.y1 <= floorY) continue;
                EXPECT_FALSE(x1 < right - 1 && x2 > left + 1) << "a floor at y " << s.y1 << " from " << x1;
                beside = beside || x2 == left - 1 || x2 == left || x1 == right - 1 || x1 == right;
            }
        EXPECT_TRUE(beside) << "no floor beside the opening";
    }
    EXPECT_GE(lifts, 2);
}

// The chain room's walkway and the top of its elevators' run: a jump there keeps the hunter's
// centre in the view (the walkway ran along the view's top edge, and a rider at the elevators' top
// jumped wholly out of it).
TEST_F(Stage3DemoRooms, AJumpOnTheChainRoomsWalkwayOrAtItsElevatorsTopStaysInTheView) {
    for (bool onElevator : {false, true}) {
        SCOPED_TRACE(onElevator ? "elevator top" : "walkway");
        freshRoom();
        const int cameraX = onElevator ? 880 : 300;
        alone(populator::kChainRoom, kIdleKind, cameraX, 0);
        const int worldX = onElevator ? 1040 : 500;
        int feet = populator::kElevatorTop;
        if (onElevator) {
            spawn(KindElevatorPlatform, worldX - cameraX, populator::kElevatorTop, 32, 16);
        } else {
            feet = 208; // the highest floor over the hunter's place, the walkway
            for (int k = 0; k < stageRecord.segmentCount[SegmentSetFloor]; ++k) {
                const CollisionSegment& s = stageRecord.segments[SegmentSetFloor][k];
                if (s.x1 <= worldX && s.x2 >= worldX + 32) feet = std::min<int>(feet, s.y1);
            }
            ASSERT_LT(feet, 208) << "a walkway";
        }
        ActorRecord* p = placeHunter(worldX - 4, feet);
        stepFrames(2);
        setInput(InputJumpDefault);
        int highest = 240;
        for (int t = 0; t < 40; ++t) {
            stepFrame();
            highest = std::min(highest, p->y + 24);
        }
        EXPECT_GE(highest, 0) << "the hunter's centre left the view's top";
        EXPECT_LT(highest, feet - 24) << "he jumped";
    }
}

// When the giant breaks the arena's floor the camera stands at the end of its pan: no step may lie
// in that view above the lower hall, or a hunter on it is left there above the view for good.
TEST_F(Stage3DemoRooms, NoStepOfTheArenaStandsInTheViewTheFloorBreaksIn) {
    loadRoom(3, 10);
    constexpr int kLowerFloor = 704;
    const int viewLeft = arena::kPanStopX, viewRight = arena::kPanStopX + 320;
    for (int set = 0; set < 2; ++set)
        for (int k = 0; k < stageRecord.segmentCount[set]; ++k) {
            if (set == SegmentSetFloor && k == 0) continue; // the upper floor, the one that breaks
            const CollisionSegment& s = stageRecord.segments[set][k];
            if (s.y1 >= kLowerFloor) continue;
            EXPECT_FALSE(s.x1 < viewRight && s.x2 > viewLeft)
                << "set " << set << " at " << s.x1 << "," << s.y1;
        }
}

// The steps stand beside the braziers, not under them: from each, a jump's lash still reaches its
// flame (facing it), so the hearts are had on the way along the hall.
TEST_F(Stage3DemoRooms, AJumpsLashFromEachBrazierStepBreaksItsFlame) {
    struct Case {
        int hunterX, flameX;
        uint8_t facing;
    };
    for (const Case c : {Case{1530, 1593, FacingRight}, Case{1860, 1813, FacingLeft}}) {
        SCOPED_TRACE(c.flameX);
        bool broken = false;
        for (int delay = 0; delay <= 20 && !broken; delay += 2) {
            freshRoom();
            const int cameraX = c.hunterX - 150;
            alone(10, kIdleKind, cameraX, 0);
            ActorRecord* flame = spawn(KindBreakableFlame, c.flameX - cameraX, 102, 18, 14);
            ActorRecord* p = placeHunter(c.hunterX, 200);
            p->facing = c.facing;
            stepFrames(2);
            ASSERT_EQ(stageRecord.cameraY + p->y + 48, 200) << "standing on the step";
            setInput(InputJumpDefault);
            stepFrames(1 + delay);
            setInput(InputJumpDefault | InputAttackDefault);
            stepFrames(40);
            broken = !alive(flame) || flame->hitPoints <= 0;
        }
        EXPECT_TRUE(broken);
    }
}

} // namespace
