// The room exits: invisible trigger boxes at doors and screen edges that fade out, load the next
// room and place the player and the camera there.
#pragma once

#include <cstdint>

struct ActorRecord;

// The exits' slots, for their file and the tests that read them.
namespace exits {
// Both exits: the room they lead to. An edge exit also keeps the camera of that room and whether
// it sets the player down at a fixed point.
enum ExitVar { ExitTarget = 0, ExitCameraX = 2, ExitCameraY = 3, ExitFixed = 6 };
} // namespace exits

// Kind 29: a door; touched by the player (not in an airborne or uphill cell) it loads room p0.
void initRoomExit(ActorRecord* actor);
void updateRoomExit(ActorRecord* actor);

// Kind 40: a screen edge; fires when the player leaves the screen inside it, loads room p0 and
// brings the player in at the opposite edge with the camera of the room it enters.
void initEdgeExit(ActorRecord* actor);
void updateEdgeExit(ActorRecord* actor);

// Every actor but the player is marked dead (a room change, a stage change).
void clearRoomActors();

// The room change, in two halves around the placement of the player and the camera:
// leaving fades to black, clears the room's actors and loads the room of this stage;
// arriving cuts off any swing and fades the new room in.
void leaveRoom(uint8_t room);
void arriveInRoom();

// The camera an edge exit sets after the change, and whether it places the player at a fixed
// point, for an exit of the given stage and room leading to the target room.
struct EdgeExitCamera {
    int16_t cameraX, cameraY;
    bool fixedPlacement;
};
EdgeExitCamera edgeExitCamera(uint8_t stage, uint8_t room, uint8_t targetRoom);
