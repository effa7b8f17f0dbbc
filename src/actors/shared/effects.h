// The small effects and shots every stage uses: the destruction burst, the hit spark, the fade-in
// after a room change, the falling pieces and drops, the contact-damage box or plain stage sprite,
// and the enemy shot aimed at the player. Each is driven by the parameters it is spawned with.
#pragma once

#include <cstdint>

struct ActorRecord;

// Kind 33: seven 3-frame steps of a burst, after an optional delay (p0 negative), at the base point
// (p1, p2), on layer p5 (10 when 0). A burst made while the table is nearly full hides at once.
// Spawned through spawnBurst in the actor kit.
void initDestroyBurst(ActorRecord* actor);
void updateDestroyBurst(ActorRecord* actor);

// Kind 34: the spark at the weapon box's point nearest the target's centre (p1, p2); p3, p4 the
// weapon box's size. Lives 5 updates.
void initHitSpark(ActorRecord* actor);
void updateHitSpark(ActorRecord* actor);

// Kind 39: brightens the screen from black, 32 a frame (in the ending room, 1 a frame once the
// ending's clock has passed 120).
void initFadeIn(ActorRecord* actor);
void updateFadeIn(ActorRecord* actor);

// Kind 43: a piece knocked off a destroyed thing, flying away from the player's side.
void initBreakPiece(ActorRecord* actor);
void updateBreakPiece(ActorRecord* actor);

// Kind 47: a bit that flies for p4 frames at (p2, p3), then drifts down like a feather.
void initScatterBit(ActorRecord* actor);
void updateScatterBit(ActorRecord* actor);

// Kind 63: an invisible contact-damage box (p0 >= 0 its damage) or a plain stage sprite (p0 < 0:
// layer p1, cell (p2, p3)); p5 a lifetime from stage 5 on.
void initHurtBox(ActorRecord* actor);
void updateHurtBox(ActorRecord* actor);

// Kind 76: a chunk of a broken block that falls to the world line p5, blinks and vanishes.
void initBlockDebris(ActorRecord* actor);
void updateBlockDebris(ActorRecord* actor);

// Kind 84: a part of a large enemy that falls to the world line p0, blinks and bursts.
void initBodyPartDebris(ActorRecord* actor);
void updateBodyPartDebris(ActorRecord* actor);

// Kind 88: a drop or chip that rises and falls below its line; below generation 5 it adds one
// more drop to its right, so a generation-0 drop makes a row of six.
void initSplashDrop(ActorRecord* actor);
void updateSplashDrop(ActorRecord* actor);

// Kind 95: the shot of the stage 2, 3 and 5 shooters, aimed along (p0, p1); 10 points when struck.
void initAimedShot(ActorRecord* actor);
void updateAimedShot(ActorRecord* actor);
