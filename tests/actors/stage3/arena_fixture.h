// The collapse arena built in memory: 167 x 45 tiles, the upper floor at world y 224 as the first
// floor segment, the lower floor at world y 702, and helpers to run its director to the cut-in.
#pragma once

#include "actors/stage3/collapse_arena.h"
#include "actors/stage3/jointed_giant.h"
#include "actors/stage3/stage3_fixture.h"

class ArenaTest : public Stage3Test {
  protected:
    void arenaRoom() {
        RoomDescription r = makeFloorRoom(arena::kArenaRow, 45, 224);
        r.segments[SegmentSetFloor].push_back({0, 702, arena::kArenaRow * 16, 702, SegmentFlat});
        useRoom(r);
    }

    // The director alone, its set-up done, at the far end with the camera locked.
    ActorRecord* directorAtFarEnd() {
        arenaRoom();
        stageRecord.cameraX = arena::kLockCameraX;
        placePlayer(200, 224);
        ActorRecord* d = spawn(KindCollapseArenaDirector, 0, 0, 16, 16);
        stepFrame();
        return d;
    }

    // The director moved to frame `frame` of the cut-in.
    ActorRecord* cutInAt(int frame) {
        ActorRecord* d = directorAtFarEnd();
        d->vars[arena::DirectorState] = arena::DirectorCutIn;
        d->vars[arena::DirectorClock] = frame;
        return d;
    }

    static int phase() { return static_cast<int>(flag(giant::kFlagPhase)); }

    // Keeps the player standing and unhurt (the giant's fight is watched, not fought).
    static void sparePlayer() {
        ActorRecord* p = player();
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
    }
};
