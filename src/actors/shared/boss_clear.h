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

// The boss-clear orb's and the tally's slots, for their file and their tests.
namespace boss_clear {

// BossClearOrb: the point it circles in on, its radius, its angle, whether it has arrived, and
// (as made) whether it is the main spark.
enum OrbVar { OrbCentreX = 0, OrbCentreY = 1, OrbRadius = 2, OrbAngle = 3, OrbArrived = 4, OrbMain = 5 };
// StageClearTally: its clock and the clock of the rest after the last heart.
enum TallyVar { TallyClock = 1, TallyRest = 2 };

} // namespace boss_clear
