// The small effects and shots every stage uses: the destruction burst, the hit spark, the fade-in
// after a room change, the falling pieces and drops, the contact-damage box or plain stage sprite,
// and the enemy shot aimed at the player. Each is driven by the parameters it is spawned with.
#pragma once

#include <cstdint>

struct ActorRecord;

// The effects' slots, for their file and the tests that read them.
namespace effects {

// DestroyBurst: its frame counter (below 0 while it waits), its base point, its layer.
enum BurstVar { BurstCounter = 0, BurstBaseX = 1, BurstBaseY = 2, BurstLayer = 5 };
// HitSpark: its clock, the target's centre x, the weapon box's height.
enum SparkVar { SparkClock = 0, SparkTargetX = 1, SparkWeaponW = 3, SparkWeaponH = 4 };
// FadeIn: the brightness reached.
enum FadeVar { FadeBright = 1 };
// BreakPiece: its facing as made, clock, speeds, cell as made, the side it flies to (+1 right),
// its speed pattern.
enum PieceVar {
    PieceFacing = 0,
    PieceClock = 1,
    PieceSpeedX = 2,
    PieceSpeedY = 3,
    PieceCellX = 4,
    PieceCellY = 5,
    PieceSide = 6,
    PiecePattern = 7,
};
// ScatterBit: drifting (1) or flying (0; as made, its cell row), clock, speeds, the frames it
// flies, its first cell.
enum BitVar {
    BitDrifting = 0,
    BitClock = 1,
    BitSpeedX = 2,
    BitSpeedY = 3,
    BitFlyFrames = 4,
    BitFirstCell = 5
};
// HurtBox: its damage (below 0: a plain sprite), the sprite's layer and cell, its lifetime, clock.
enum HurtBoxVar {
    HurtDamage = 0,
    HurtLayer = 1,
    HurtCellX = 2,
    HurtCellY = 3,
    HurtLifetime = 5,
    HurtClock = 6
};
// Both debris kinds: clock, speeds, the clock of their landing.
enum DebrisVar { DebrisClock = 1, DebrisSpeedX = 2, DebrisSpeedY = 3, DebrisLanded = 6 };
// BlockDebris: its cell x and y, the world line it falls to.
enum BlockDebrisVar { BlockCellX = 0, BlockCellY = 4, BlockLine = 5 };
// BodyPartDebris: the world line it falls to, its facing as made, its cell.
enum BodyPartVar { PartLine = 0, PartFacing = 1, PartCellX = 4, PartCellY = 5 };
// SplashDrop: its generation, clock (as made, its cell x), x speed, jump, cell y, the world line it
// vanishes below, y speed.
enum DropVar {
    DropGeneration = 0,
    DropClock = 1,
    DropSpeedX = 2,
    DropJump = 3,
    DropCellY = 4,
    DropLine = 5,
    DropSpeedY = 6,
};
// AimedShot: the point it is aimed along, its three x and three y steps (as made, its cell x in
// the first y step's place), clock, speed.
enum AimedVar { AimX = 0, AimY = 1, AimSteps = 2, AimStepY = 5, AimCellX = 5, AimClock = 8, AimSpeed = 10 };

} // namespace effects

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
