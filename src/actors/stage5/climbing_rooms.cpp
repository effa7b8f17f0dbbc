// The climbing rooms: their directors hold the player at screen y 96 while the camera follows it up
// and down, send the wave flyers and place the rooms' set pieces. Room 3 is climbed under timed
// flyers; room 6 has wheels, still hubs and three spitters waiting; the hub shaft climbs on rope
// hubs to a breakable wall that hides an extra life. Two small invisible kinds shape the floors: a
// floor that sinks under the player, and a zone that pushes a standing player sideways.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "actors/stage5/climbing_rooms.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kHoldY = 96;
constexpr int kClimbRoom = 3;
constexpr int kWheelRoom = 6;

int difficultySquareMod3() {
    return whole(std::pow(settings.difficulty, 2)) % 3;
}

int bottomCamera() {
    return (stageRecord.layerHeight[1] - 15) * 16;
}

// The player is held at screen y 96; the camera stops at the room's top and bottom.
void followVertically(ActorRecord* a) {
    ActorRecord& p = thePlayer();
    int16_t& camY = stageRecord.cameraY;
    a->vars[ClimbCorrection] = kHoldY - p.y;
    const int step = whole(a->vars[ClimbCorrection]);
    camY = wrap16(camY - step);
    p.y = wrap16(p.y + step);
    const int bottom = bottomCamera();
    if (camY < 0) {
        p.y = wrap16(p.y + camY);
        camY = 0;
    } else if (camY > bottom) {
        p.y = wrap16(p.y + camY - bottom);
        camY = toI16(bottom);
    }
}

void sendFlyers(ActorRecord* a, bool playerInPart) {
    const int extra = whole(a->vars[ClimbFlyerExtra]);
    if (whole(a->vars[ClimbClock]) % (extra + 120) != extra + 60 || a->layer == LayerDead || !playerInPart)
        return;
    spawnActor(KindWaveFlyer, thePlayer().x + 16 < 160 ? 320 : -19, thePlayer().y, 19, 21);
}

void startFollowing(ActorRecord* a) {
    a->layer = LayerTrigger;
    play.scrollLock = ScrollLockY;
    a->vars[ClimbHoldY] = kHoldY;
}

void placeWheelRoom() {
    const int16_t camY = stageRecord.cameraY;
    struct Wheel {
        int x, y, look;
    };
    for (const Wheel& w :
         {Wheel{368, 112, 3}, Wheel{288, 256, 2}, Wheel{400, 224, 2}, Wheel{512, 192, 2}, Wheel{432, 336, 3}})
        spawnActor(KindRotatingWheel, toI16(w.x), wrap16(w.y - camY), 102, 102, w.look);
    struct Hub {
        int x, y, entry, angle, blades;
    };
    for (const Hub& h : {Hub{328, 184, 7, 113, 2}, Hub{440, 152, 10, 23, 3}, Hub{360, 296, 13, 113, 0},
                         Hub{472, 264, 16, 23, 0}})
        spawnActor(KindRotatingHub, toI16(h.x), wrap16(h.y - camY), 70, 70, h.entry, 0, 0, 0, h.angle,
                   h.blades);
    for (int i = 0; i < 5; ++i)
        spawnActor(KindHurtBox, 0, toI16(i), 1, toI16(i + 1));
}

void releaseSpitters(ActorRecord* a) {
    const int wx = stageRecord.cameraX + thePlayer().x;
    const int wy = stageRecord.cameraY + thePlayer().y;
    if (a->vars[ClimbSpittersOut] != 0 || a->layer == LayerDead || wx <= 672 || wx >= 784 || wy >= 256)
        return;
    const int16_t cx = stageRecord.cameraX, cy = stageRecord.cameraY;
    spawnActor(KindHoverFireSpitter, -40, 0, 40, 56, -1);
    spawnActor(KindHoverFireSpitter, wrap16(896 - cx), wrap16(-cy), 40, 56, -1);
    spawnActor(KindHoverFireSpitter, wrap16(480 - cx), wrap16(-64 - cy), 40, 56, -1);
    a->vars[ClimbSpittersOut] = 1;
}

void placeShaft() {
    const int16_t camY = stageRecord.cameraY;
    const int m = difficultySquareMod3();
    struct Hub {
        int x, y, entry, turn, angle, rope;
    };
    for (const Hub& h : {Hub{72, 808, 1, 2, 315, 144}, Hub{264, 728, 4, 2, 335, 144},
                         Hub{264, 328, 7, 2, 345, 240 - 48 * m}, Hub{72, 72, 10, 358, 115, 336}})
        spawnActor(KindRotatingHub, toI16(h.x), wrap16(h.y - camY), 70, 70, h.entry, h.turn, 0, 0, h.angle,
                   h.rope);
    spawnActor(KindHurtBox, 32, wrap16(320 - 32 * m - camY), 14, toI16(176 + 32 * m), 8);
}

// The wall piece breaks: stone chips, the wall's tiles and solid go, and the extra life shows.
void breakWall(ActorRecord* a) {
    a->layer = LayerTrigger;
    playSe(assets.seBreak);
    for (int i = 0; i < 3; ++i) {
        const int16_t top = wrap16(a->y - 7 + 16 * i), low = wrap16(a->y + 16 * i);
        spawnActor(KindSplashDrop, wrap16(a->x - 1), top, 6, 6, 5, 32, -dxGetRand(2), 1, 224, 208);
        spawnActor(KindSplashDrop, wrap16(a->x - 1), low, 6, 6, 5, 32, -dxGetRand(2), 1, 231, 208);
        spawnActor(KindSplashDrop, wrap16(a->x + 7), top, 6, 6, 5, 39, dxGetRand(2), 1, 224, 208);
        spawnActor(KindSplashDrop, wrap16(a->x + 7), low, 6, 6, 5, 39, dxGetRand(2), 1, 231, 208);
    }
    for (int tile : {210, 230, 250})
        rewriteTileAt(1, tile, 0);
    if (stageRecord.segmentCount[SegmentSetSolid] > 0) {
        CollisionSegment& s = stageRecord.segments[SegmentSetSolid][0];
        s.x1 = wrap16(s.x1 - 16);
        s.x2 = wrap16(s.x2 - 16);
    }
    spawnActor(KindItemPickup, wrap16(a->x - 2), a->y, 16, 16, ItemExtraLife);
}

void shaftClimbing(ActorRecord* a) {
    const int t = whole(a->vars[ClimbClock]);
    if (t == 0) {
        placeShaft();
    } else if (t == 1) {
        for (int i = 0; i < 4; ++i)
            spawnActor(KindHurtBox, 340, 400, 1, 1);
    } else {
        sendFlyers(a, stageRecord.cameraY + thePlayer().y > 496);
    }
    if (stageRecord.cameraY == 0 && thePlayer().x + thePlayer().hitX > 176) {
        a->x = 162;
        a->y = 168;
        a->vars[ClimbState] = ShaftWall;
        if (a->layer != LayerDead) a->layer = LayerBreakable;
    }
}

} // namespace

// --- ClimbRoomDirector ---------------------------------------------------------------------------

void initClimbRoomDirector(ActorRecord* a) {
    startFollowing(a);
    a->vars[ClimbFlyerExtra] = settings.difficulty == DifficultyNormal ? 120 : 0;
}

void updateClimbRoomDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (removedThisPass(a)) return;
    followVertically(a);
    if (stageRecord.room == kClimbRoom)
        sendFlyers(a, stageRecord.cameraY + thePlayer().y < bottomCamera());
    else if (stageRecord.room == kWheelRoom && a->vars[ClimbClock] == 0 && a->layer != LayerDead)
        placeWheelRoom();
    else if (stageRecord.room == kWheelRoom)
        releaseSpitters(a);
    a->vars[ClimbClock] += 1;
}

// --- HubShaftDirector ----------------------------------------------------------------------------

void initHubShaftDirector(ActorRecord* a) {
    startFollowing(a);
    a->picture = stageRecord.stagePicture;
    setCell(a, 0, 0);
    setHitbox(a, 0, 0, 12, 32);
    a->hitPoints = 1;
    if (settings.difficulty == DifficultyNormal) {
        a->vars[ClimbFlyerExtra] = 120;
        rewriteTileAt(1, 362, 0);
        rewriteTileAt(1, 382, 0);
    } else {
        a->vars[ClimbFlyerExtra] = 0;
    }
}

// Once it stands as the wall the camera no longer follows the player: the wall keeps its place in
// the world at the top of the shaft, level with the floor the player lands on beside it. (Were the
// camera to follow on, it would move after the wall's own scroll each frame and the wall would
// drift down under the floor, out of the lash's reach.)
void updateHubShaftDirector(ActorRecord* a) {
    if (removedThisPass(a)) return;
    if (whole(a->vars[ClimbState]) == ShaftClimbing) {
        followVertically(a);
        shaftClimbing(a);
    } else {
        moveActorScrolled(a, 0, 0);
        if (a->hitPoints <= 0 && a->layer == LayerBreakable) breakWall(a);
    }
    a->vars[ClimbClock] += 1;
}

// --- SinkingFloorSegment -------------------------------------------------------------------------

void initSinkingFloorSegment(ActorRecord* a) {
    a->layer = LayerTrigger;
    addSegment(SegmentSetFloor, a->x, wrap16(a->y + 16), wrap16(a->x + 32), wrap16(a->y + 16), SegmentFlat);
    a->vars[SinkLine] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateSinkingFloorSegment(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int i = whole(a->vars[SinkLine]);
    if (a->layer == LayerDead || i < 0 || i >= stageRecord.segmentCount[SegmentSetFloor]) return;
    CollisionSegment& s = stageRecord.segments[SegmentSetFloor][i];
    ActorRecord& p = thePlayer();
    const int w = s.x2 - s.x1;
    const int feet = p.y + 48;
    if (airClock(p) == 0 && feet > a->y - 16 && feet < a->y + 52 && p.x + 32 >= a->x && p.x <= a->x + 32) {
        if (w == 32) s.x1 = wrap16(s.x1 - 1), s.x2 = wrap16(s.x2 + 1);
        s.y1 = wrap16(s.y1 + 1);
        s.y2 = wrap16(s.y2 + 1);
        carryY(p) = 1;
        return;
    }
    if (airClock(p) <= 0 && w == 34) s.x1 = wrap16(s.x1 + 1), s.x2 = wrap16(s.x2 - 1);
    const int top = stageRecord.cameraY + a->y;
    const int worldFeet = stageRecord.cameraY + feet;
    s.y1 = s.y2 = toI16(worldFeet < top + 16 ? top + 16 : worldFeet > top + 51 ? top + 51 : worldFeet);
}

// --- PlayerPushTrigger ---------------------------------------------------------------------------

void initPlayerPushTrigger(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updatePlayerPushTrigger(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[VarTouch] == TouchSignal && airClock(thePlayer()) == 0 && a->layer != LayerDead) {
        carryX(thePlayer()) = toI8(2 * a->vars[PushDirection] - 1);
        a->vars[VarTouch] = 0;
    }
}
