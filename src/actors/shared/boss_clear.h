// The end of a stage: the orb every defeated boss leaves, whose four sparks spiral in and leave the
// stage-clear item, and the tally that the item starts, which turns the hearts left into score,
// waits for the clear song and moves on to the next stage or, after the last, the ending.
#pragma once

struct ActorRecord;

// Kind 69: a spark turning in to the screen point (p0, p1) over 150 frames; the main orb (p5 = 1)
// adds the other three and leaves the stage-clear item at that point.
void initBossClearOrb(ActorRecord* actor);
void updateBossClearOrb(ActorRecord* actor);

// Kind 70: the stage-clear tally.
void initStageClearTally(ActorRecord* actor);
void updateStageClearTally(ActorRecord* actor);
