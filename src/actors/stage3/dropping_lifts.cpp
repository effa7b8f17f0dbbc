// The dropping lifts: a machine with a car on it whose top is a floor. Each waits at one of three
// heights of the room; as soon as the player stands on the car, car and machine drop, faster and
// faster, off the bottom of the screen, carrying the player down with them. The car tells the
// machine it drops through the blackboard entry named by the lift's height index.
//
// Like every kind of the stage, a lift removed earlier in the frame's pass (a room change clears
// the table while later actors are still to be updated) does nothing more: its floor's index and
// its entry would name the next room's floor and blackboard.
#include "actors/stage3/dropping_lifts.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"

using namespace lifts;

namespace {

constexpr int16_t kCarCellY = 64;
constexpr int16_t kMachineCellX = 64, kMachineCellY = 64, kMachineDropCellY = 70;
constexpr int kMachineBlink = 28;
constexpr double kDropCap = 10;

// The pinned world height of a lift of index h, or -1 when h is none of the three.
int pinned(const int (&heights)[3], double h) {
    return h >= 0 && h < 3 && h == whole(h) ? heights[whole(h)] : -1;
}

CollisionSegment* carFloor(const ActorRecord* a) {
    const double i = a->vars[CarSegment];
    if (i < 0 || i >= stageRecord.segmentCount[SegmentSetFloor]) return nullptr;
    return &stageRecord.segments[SegmentSetFloor][whole(i)];
}

bool standsOnCar(const ActorRecord* a) {
    ActorRecord& p = *player();
    return airClock(p) == 0 &&
           rectsOverlap(a->x, wrap16(a->y + 32), wrap16(a->x + a->width), wrap16(a->y + 40), p.x,
                        wrap16(p.y + 30), wrap16(p.x + 32), wrap16(p.y + 48));
}

} // namespace

// --- LiftMachine -------------------------------------------------------------------------------

void initLiftMachine(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->srcX = kMachineCellX;
    a->srcY = kMachineCellY;
    a->vars[MachineSpeedY] = 0;
    a->vars[MachineHeight] = a->vars[MachineHeightParam];
    a->vars[MachineHeightParam] = 0;
}

void updateLiftMachine(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, toI16(a->vars[MachineSpeedY]));
    if (a->vars[MachineCarMade] == 0) {
        const int dx = stageRecord.cameraX - stageRecord.prevCameraX;
        const int dy = stageRecord.cameraY - stageRecord.prevCameraY;
        spawnActor(KindLiftCar, wrap16(a->x + 9 + dx), wrap16(a->y - 32 + dy), 64, 56,
                   whole(a->vars[MachineHeight]));
        a->vars[MachineCarMade] = 1;
    }
    if (readFlag(a->vars[MachineHeight]) == CarWaiting) {
        a->srcY = wrap16(kMachineCellY + kMachineBlink * (whole(a->vars[MachineClock] / 4) % 2));
        const int top = pinned(kMachineTops, a->vars[MachineHeight]);
        if (top >= 0) a->y = wrap16(top - stageRecord.cameraY);
    } else {
        double& drop = a->vars[MachineDropClock];
        if (drop == 0) {
            a->srcY = kMachineDropCellY;
            a->y = wrap16(a->y + 6);
            a->height = wrap16(a->height - 6);
        }
        fallStep(a->vars[MachineSpeedY], whole(drop), 4, 2, kDropCap);
        if (a->y > kScreenH) a->layer = LayerDead;
        drop += 1;
    }
    a->vars[MachineClock] += 1;
}

// --- LiftCar -----------------------------------------------------------------------------------

void initLiftCar(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcY = kCarCellY;
    a->vars[CarHeight] = a->vars[CarHeightParam];
    a->vars[CarState] = CarWaiting;
    addSegment(SegmentSetFloor, a->x, wrap16(a->y + 34), wrap16(a->x + a->width), wrap16(a->y + 34),
               SegmentFlat);
    a->vars[CarSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateLiftCar(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, toI16(a->vars[CarSpeedY]));
    CollisionSegment* floor = carFloor(a);
    if (floor) {
        floor->y1 = floor->y2 = wrap16(stageRecord.cameraY + a->y + 34);
        floor->x1 = wrap16(stageRecord.cameraX + a->x);
        floor->x2 = wrap16(stageRecord.cameraX + a->x + a->width);
    }
    if (a->vars[CarState] == CarWaiting) {
        if (standsOnCar(a)) a->vars[CarState] = CarDropping;
        const int top = pinned(kCarTops, a->vars[CarHeight]);
        if (top >= 0) a->y = wrap16(top - stageRecord.cameraY);
    } else {
        double& drop = a->vars[CarDropClock];
        fallStep(a->vars[CarSpeedY], whole(drop), 4, 1, kDropCap);
        if (a->y > kScreenH) {
            a->layer = LayerDead;
            if (floor) floor->y1 = floor->y2 = -100;
        }
        drop += 1;
    }
    if (standsOnCar(a)) {
        ActorRecord& p = *player();
        p.y = wrap16(a->y + 34 - 48);
        carryY(p) = whole(a->vars[CarSpeedY]);
    }
    writeFlag(a->vars[CarHeight], a->vars[CarState]);
    a->vars[CarClock] += 1;
}
