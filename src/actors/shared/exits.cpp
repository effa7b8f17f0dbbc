// Room exits and the room change.
#include "actors/shared/exits.h"

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/pxtone.h"

using namespace exits;

namespace {

// The player's air clock while it holds a climb line.
constexpr double kAirClockClimbing = -5;

// Row 96 of the player's cells: airborne, or walking or standing up a slope. No exit fires then.
constexpr int16_t kAirborneRow = 96;

struct EdgeExitRow {
    uint8_t stage, room, target;
    int16_t cameraX, cameraY;
    bool fixedPlacement;
};
// clang-format off
constexpr EdgeExitRow kEdgeExitRows[] = {
    {1, 3, 2, 1344, 0, false},
    {2, 5, 6, 0, 592, false},
    {3, 2, 3, 0, 384, false},
    {3, 4, 5, 0, 240, false},
    {3, 7, 6, 1152, 0, false},
    {4, 1, 2, 1120, 0, false},
    {4, 8, 9, 0, 0, true},
    {5, 2, 3, 0, 848, false},
    {5, 3, 4, 1728, 0, false},
    {5, 4, 5, 0, 960, false},
    {5, 6, 7, 1344, 0, false},
    {5, 7, 6, 2496, 0, false},
    {5, 7, 8, 1728, 0, false},
    {5, 8, 9, 0, 2640, false},
    {5, 9, 10, 0, 384, true},
    {6, 6, 7, 0, 240, false},
    {6, 7, 8, 832, 192, false},
};
// clang-format on

} // namespace

void clearRoomActors() {
    for (int i = 1; i < actorCount; ++i)
        actorTable[i]->layer = LayerDead;
}

void leaveRoom(uint8_t room) {
    fadeToBlack(16);
    clearRoomActors();
    loadRoom(stageRecord.stage, room);
}

void arriveInRoom() {
    // The swing is cut off: its strike went with the old room.
    attackClock(*player()) = 0;
    spawnActor(KindFadeIn, 0, 0, 1, 1);
}

EdgeExitCamera edgeExitCamera(uint8_t stage, uint8_t room, uint8_t targetRoom) {
    for (const EdgeExitRow& row : kEdgeExitRows)
        if (row.stage == stage && row.room == room && row.target == targetRoom)
            return {row.cameraX, row.cameraY, row.fixedPlacement};
    return {0, 0, false};
}

// --- RoomExit ----------------------------------------------------------------------------------------

void initRoomExit(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateRoomExit(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    ActorRecord* p = player();
    // An exit cleared away by another exit earlier in this frame's pass does not fire as well.
    if (a->vars[VarTouch] == TouchSignal && p->srcY != kAirborneRow && a->layer != LayerDead) {
        leaveRoom(toU8(a->vars[ExitTarget]));
        switch (stageRecord.stage) {
        case 3:
            p->x = 16;
            p->y = wrap16(p->y + 16);
            stageRecord.cameraX = 0;
            stageRecord.cameraY = 0;
            break;
        case 6:
            p->x = 272;
            stageRecord.cameraX = 1920;
            stageRecord.cameraY = 0;
            break;
        default:
            break; // the player keeps its screen position
        }
        arriveInRoom();
    }
    a->vars[VarTouch] = 0;
}

// --- EdgeExit ----------------------------------------------------------------------------------------

void initEdgeExit(ActorRecord* a) {
    a->layer = LayerTrigger;
    EdgeExitCamera c = edgeExitCamera(stageRecord.stage, stageRecord.room, toU8(a->vars[ExitTarget]));
    a->vars[ExitCameraX] = c.cameraX;
    a->vars[ExitCameraY] = c.cameraY;
    a->vars[ExitFixed] = c.fixedPlacement ? 1 : 0;
}

void updateEdgeExit(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    ActorRecord* p = player();
    bool climbing = airClock(*p) == kAirClockClimbing;
    bool leaving = p->x < 0 || p->x + p->width > kScreenW ||
                   (climbing && (p->y + p->hitY < 0 || p->y + p->hitY + p->hitH > kScreenH));
    if (a->vars[VarTouch] == TouchSignal && p->srcY != kAirborneRow && leaving && a->layer != LayerDead) {
        uint8_t stage = stageRecord.stage, room = stageRecord.room;
        if ((stage == 2 && room == 7) || (stage == 4 && room == 6) || (stage == 5 && room == 8))
            pxtone_Tune_Fadeout(267);
        else if ((stage == 3 && room == 9) || (stage == 4 && room == 7))
            pxtone_Tune_Stop();

        bool fixed = a->vars[ExitFixed] != 0;
        // A climbing player lets go unless it is set down on the next room's line.
        if (airClock(*p) < 0 && !fixed) airClock(*p) = 0;
        leaveRoom(toU8(a->vars[ExitTarget]));

        if (!fixed) {
            // The player comes in at the edge opposite the one this box sticks out of.
            if (a->x < 0) p->x = 272;
            if (a->x + a->width > kScreenW) p->x = 16;
            if (a->y < 0) p->y = 192;
            if (a->y + a->height > kScreenH) p->y = 0;
        } else if (stage == 4) {
            p->x = 56;
            p->y = 120;
        } else if (stage == 5) {
            p->x = 80;
            p->y = 160;
        }
        stageRecord.cameraX = toI16(a->vars[ExitCameraX]);
        stageRecord.cameraY = toI16(a->vars[ExitCameraY]);
        arriveInRoom();
    }
    a->vars[VarTouch] = 0;
}
