// The rooms around the collapse arena: the populator that furnishes its room once by the room's
// number (the trail chain in the second room; blocks, chaser droppers and, on EXPERT, reassembling
// walkers in the fifth), the dropper that lets a floor chaser fall every 140 frames, and the
// elevator platform that shuttles up and down, carries the player and crushes from below.
#include "actors/stage3/room_populator.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"

using namespace populator;

namespace {

void furnishChainRoom(ActorRecord* a) {
    const int x = a->x - 940;
    spawnActor(KindTrailChainHead, wrap16(x), 120, 16, 19, kChainEntries);
    for (int place = 1; place <= 7; ++place)
        spawnActor(KindTrailChainLink, wrap16(x), 120, 22, 18, kChainEntries, place, 0, 0, 0, place % 2);
    spawnActor(KindHurtBox, 340, 240, 1, 1);
    spawnActor(KindHurtBox, 330, 250, 1, 1);
}

void furnishBlocksRoom() {
    static constexpr int kBlocks[6][2] = {{656, 188},  {864, 76},   {1072, 172},
                                          {1104, 172}, {1824, 124}, {1952, 76}};
    for (const auto& b : kBlocks)
        spawnActor(KindBreakableWallBlock, wrap16(b[0]), wrap16(b[1]), 32, 36);
    static constexpr int kDroppers[6][3] = {{352, 1, 40},   {848, 1, 100}, {1136, 1, 0},
                                            {1152, -1, 70}, {1664, 1, 25}, {1936, 1, 65}};
    for (const auto& d : kDroppers)
        spawnActor(KindChaserDropper, wrap16(d[0]), 0, 1, 1, d[1], 0, 0, 0, d[2]);
    if (settings.difficulty == DifficultyExpert) {
        spawnActor(KindReassemblingWalker, 1048, 162, 24, 46, kWalkerEntryA);
        spawnActor(KindReassemblingWalker, 2464, 66, 24, 46, kWalkerEntryB);
    }
    writeFlag(kFlagFurnished, 1);
}

void elevatorResting(ActorRecord* a) {
    if (a->vars[ElevatorClock] != kElevatorRest) return;
    a->vars[ElevatorSpeedY] = a->y <= kElevatorTop ? 1 : -1;
    a->vars[ElevatorClock] = 0;
    a->vars[ElevatorState] = ElevatorMoving;
}

// 1 and 2 px a frame by turns; it stops when its speed is exactly 1 at or past an end.
void elevatorMoving(ActorRecord* a) {
    double& speed = a->vars[ElevatorSpeedY];
    if (speed == 1 || speed == -1) {
        speed *= 2;
    } else {
        speed = whole(speed) / 2;
    }
    if ((a->y <= kElevatorTop && speed == -1) || (a->y >= kElevatorBottom && speed == 1)) {
        a->vars[ElevatorClock] = 0;
        a->vars[ElevatorState] = ElevatorResting;
        speed = 0;
    }
}

void carryPlayer(ActorRecord* a) {
    ActorRecord& p = *player();
    if (airClock(p) != 0) return;
    if (!rectsOverlap(wrap16(a->x - 1), wrap16(a->y - 2), wrap16(a->x + a->width + 1), a->y,
                      wrap16(p.x + p.hitX), wrap16(p.y + 30), wrap16(p.x + p.hitX + p.hitW),
                      wrap16(p.y + 48)))
        return;
    p.y = wrap16(a->y - 48);
    carryY(p) = whole(a->vars[ElevatorSpeedY]);
}

} // namespace

// --- RoomPopulator -----------------------------------------------------------------------------

void initRoomPopulator(ActorRecord* a) {
    a->layer = LayerTrigger;
    if (stageRecord.room == kBlocksRoom) a->x = 0, a->y = 0;
}

void updateRoomPopulator(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    if (a->vars[PopulatorDone] != 0) return;
    if (stageRecord.room == kChainRoom) {
        furnishChainRoom(a);
        a->vars[PopulatorDone] = 1;
    } else if (stageRecord.room == kBlocksRoom) {
        furnishBlocksRoom();
        a->vars[PopulatorDone] = 1;
    }
}

// --- ChaserDropper -----------------------------------------------------------------------------

void initChaserDropper(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateChaserDropper(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    if (whole(a->vars[DropperClock]) % kDropperCycle == a->vars[DropperPhase])
        spawnActor(KindFloorChaser, wrap16(a->x - 12), wrap16(a->y - 28), 24, 24, 0, 0, 0, 0, 0,
                   whole(a->vars[DropperDirection]));
    a->vars[DropperClock] += 1;
}

// --- ElevatorPlatform --------------------------------------------------------------------------

void initElevatorPlatform(ActorRecord* a) {
    const int difficulty = settings.difficulty;
    setBody(a, {.layer = LayerHazard,
                .picture = stageRecord.stagePicture,
                .cellX = kElevatorCell.x,
                .cellY = kElevatorCell.y,
                .hit = {2, 8, 28, 6},
                .hitPoints = 1,
                .damage = static_cast<int8_t>(6 - 3 * (1 - (difficulty * difficulty) % 3))});
    const int step = stageRecord.cameraX - stageRecord.prevCameraX;
    addSegment(SegmentSetFloor, wrap16(a->x - step), a->y, wrap16(a->x + 32 - step), a->y, SegmentFlat);
    a->vars[ElevatorSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
    a->vars[ElevatorClock] = kElevatorRest;
}

void updateElevatorPlatform(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, toI16(a->vars[ElevatorSpeedY]));
    if (a->vars[ElevatorState] == ElevatorBringsTwo) {
        a->vars[ElevatorState] = ElevatorResting;
        spawnActor(KindElevatorPlatform, wrap16(a->x - 80), kElevatorBottom, 32, 16);
        spawnActor(KindElevatorPlatform, wrap16(a->x - 160), kElevatorTop, 32, 16);
    }
    if (a->vars[ElevatorState] == ElevatorResting) {
        elevatorResting(a);
    } else if (a->vars[ElevatorState] == ElevatorMoving) {
        elevatorMoving(a);
    }
    carryPlayer(a);
    // The floor is kept in the world: the platform's height plus the camera's (the two agree in
    // a room that does not scroll up and down, and stay together in one that does).
    const int index = whole(a->vars[ElevatorSegment]);
    if (index >= 0 && index < stageRecord.segmentCount[SegmentSetFloor]) {
        CollisionSegment& floor = stageRecord.segments[SegmentSetFloor][index];
        floor.y1 = floor.y2 = wrap16(stageRecord.cameraY + a->y);
    }
    a->vars[ElevatorClock] += 1;
}
