// Small helpers the first stage's kinds share: frame counters, the blackboard entries a room
// object names, destruction bursts and the usual "turn toward the player" test.
#pragma once

#include <cstdint>

#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/stage.h"

namespace stage1 {

// A double counter or speed as the whole number the game steps by.
inline int32_t whole(double v) {
    return toI32(v);
}

// A blackboard entry named by room data or a creation parameter. An entry outside the table is
// never written and reads as 0, so a bad room object cannot reach past the blackboard.
inline bool flagValid(double entry) {
    return entry >= 0.0 && entry < kStageFlagCount;
}
inline double readFlag(double entry) {
    return flagValid(entry) ? stageRecord.stageFlagTable[whole(entry)] : 0.0;
}
inline void writeFlag(double entry, double value) {
    if (flagValid(entry)) stageRecord.stageFlagTable[whole(entry)] = value;
}

// A destruction burst drawn with its base point at (x, y) on screen, after a delay of -p0 frames.
inline void spawnBurst(int32_t delay, int32_t x, int32_t y) {
    spawnActor(KindDestroyBurst, 0, 0, 1, 1, delay, x, y, 0, 0, 0);
}

// Faces the player by the common test "my x + mine < the player's x + theirs": right (0) when the
// player lies beyond, else left (1). Returns the direction sign +1 or -1.
inline int facePlayer(ActorRecord* a, int mine, int theirs) {
    if (a->x + mine < player()->x + theirs) {
        a->facing = FacingRight;
        return 1;
    }
    a->facing = FacingLeft;
    return -1;
}

inline void turnAround(ActorRecord* a) {
    a->facing = static_cast<int16_t>((a->facing + 1) % 2);
    a->vars[2] = -a->vars[2];
}

} // namespace stage1
