// The actor kit: what the kinds of every stage do alike. A stage's file holds only its kinds' own
// rules and calls these for the rest: the blackboard of the room, bursts and defeat, blinking
// apart, falling, cell cycles, facing the player, leaving the view, the floor underfoot and pivot
// points that ride with the world.
#pragma once

#include <cstdint>
#include <limits>

#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/stage.h"

// The screen, in pixels.
inline constexpr int kScreenW = 320;
inline constexpr int kScreenH = 240;

// --- A kind's body ----------------------------------------------------------------------------
// A hit box, relative to the actor's top-left corner.
struct Hitbox {
    int16_t x = 0, y = 0, w = 0, h = 0;
};
// What a kind's init sets about its body, in one call: the layer it runs on, the picture and the
// cell it is drawn from, its size (0 keeps the size it was spawned with), its hit box, hit points
// and contact damage. Written with designated fields, the ones left out keeping these defaults:
//
//     setBody(a, {.layer = LayerEnemy, .picture = assets.commonPicture, .cellX = 0, .cellY = 144,
//                 .hit = {10, 8, 28, 36}, .hitPoints = 22, .damage = 3});
struct Body {
    uint8_t layer = LayerEnemy;
    int32_t picture = 0;
    int16_t cellX = 0, cellY = 0;
    int16_t w = 0, h = 0;
    Hitbox hit{};
    int16_t hitPoints = 0;
    int8_t damage = 0;
};
void setBody(ActorRecord* a, const Body& body);
// A cell of a picture: its top-left corner and size. A group's header names its cells once
// (`inline constexpr CellRect kSpitterIdle{0, 144, 48, 48};`); the kind draws from them and the
// group's art file (tools/art_stageN_<group>.cpp includes the header) draws them at the same place.
struct CellRect {
    int16_t x, y, w, h;
};
// The cell the actor is drawn from this frame (16-bit, as the fields are).
inline void setCell(ActorRecord* a, int cellX, int cellY) {
    a->srcX = wrap16(cellX);
    a->srcY = wrap16(cellY);
}
inline void setCell(ActorRecord* a, const CellRect& cell) {
    setCell(a, cell.x, cell.y);
}
// The actor's hit box, relative to its top-left corner.
inline void setHitbox(ActorRecord* a, int x, int y, int w, int h) {
    a->hitX = wrap16(x);
    a->hitY = wrap16(y);
    a->hitW = wrap16(w);
    a->hitH = wrap16(h);
}
// The direction the actor faces as a sign: +1 right, -1 left.
inline int facingSign(const ActorRecord* a) {
    return a->facing == FacingLeft ? -1 : 1;
}

// Whether the actor was removed earlier in this frame's pass (a room change clears the table while
// the pass runs on): its update then does nothing more, so nothing of the old room reaches the new.
//
//     if (removedThisPass(a)) return;
inline bool removedThisPass(const ActorRecord* a) {
    return a->layer == LayerDead;
}

// --- The blackboard ---------------------------------------------------------------------------
// An entry of `stageFlagTable` named by room data or a creation parameter. An entry outside the
// table is never written and reads as 0, so a bad room object cannot reach past the blackboard.
bool flagValid(double entry);
double readFlag(double entry);
void writeFlag(double entry, double value);

// --- Bursts and defeat ------------------------------------------------------------------------
// A destruction burst with its base point at screen (x, y), on `layer` (0: the scenery layer).
// `delay` is where its frame counter starts: a burst stays hidden while the counter is below 0, so
// -5 shows it five frames later, and a positive start joins it part-way through its seven 3-frame
// steps. Every burst of the game is spawned through this one.
ActorRecord* spawnBurst(int32_t x, int32_t y, int32_t delay = 0, int32_t layer = 0);
// Three bursts: one at screen (x, y) at once, then two placed at random up to 8 pixels either way
// of it, 5 and 10 frames later. Draws x then y for each of the two.
void spawnBurstTrio(int32_t x, int32_t y);

// The reward of a defeat: `points` added to the score and the destruction sound.
void rewardDefeat(int32_t points);
// A defeat done at once: the reward, one burst at screen (burstX, burstY), and the actor removed.
void defeat(ActorRecord* a, int32_t points, int32_t burstX, int32_t burstY);
// A shot struck down: as defeat, without the destruction sound.
void defeatSilently(ActorRecord* a, int32_t points, int32_t burstX, int32_t burstY);

// Blinking: the layer to show an actor on this frame, `shown` for two frames of four, then hidden
// (on the trigger layer, out of combat and not drawn) for two.
inline uint8_t blinkLayer(int32_t clock, uint8_t shown) {
    return clock % 4 < 2 ? shown : static_cast<uint8_t>(LayerTrigger);
}

// Whether the last frame of a break-up still blinks and places its burst before the actor goes
// (over 12 frames: five bursts, at 0, 3, 6, 9 and 12; every break-up of stages 1 and 2), or the
// actor goes at once (four bursts).
enum class LastBlink { Removed, BurstsThenRemoved };

// A defeated actor breaking apart over `frames` frames, counted by `clock` (a vars slot or an
// integer field) from 0: on the first frame the reward; then it blinks out of combat (two frames
// invisible on the trigger layer, two drawn as scenery), `burst()` places a burst every third
// frame, and at `frames` it is removed: at once, or after that frame's blink and burst when `last`
// says so. Call it once a frame from the defeated actor's update.
template <typename Clock, typename Burst>
void blinkApart(ActorRecord* a, Clock& clock, int32_t points, int32_t frames, Burst burst,
                LastBlink last = LastBlink::BurstsThenRemoved) {
    if (clock == 0) rewardDefeat(points);
    if (last == LastBlink::Removed && whole(clock) >= frames) a->layer = LayerDead;
    if (a->layer != LayerDead) {
        a->layer = whole(clock) % 4 < 2 ? LayerTrigger : LayerScenery;
        if (whole(clock) % 3 == 0) burst();
        if (last == LastBlink::BurstsThenRemoved && whole(clock) >= frames) a->layer = LayerDead;
    }
    clock += 1;
}

// --- Falling ------------------------------------------------------------------------------------
// One step of gravity: on the frames where clock % every == phase, the fall speed grows by 1 up to
// `cap` (it never grows past it, and a speed already above is left alone).
inline void fallStep(double& speedY, int32_t clock, int32_t every, int32_t phase, double cap) {
    if (clock % every == phase && speedY < cap) speedY += 1;
}
// The cap of a fall that never stops speeding up.
inline constexpr double kNoFallCap = std::numeric_limits<double>::infinity();

// --- Cell cycles --------------------------------------------------------------------------------
// The cell index of a looping cycle of `count` cells, each held `hold` frames: 0, 1, .., count-1,
// 0, ...
inline int32_t loopCell(int32_t clock, int32_t hold, int32_t count) {
    return (clock / hold) % count;
}
// The cell index of a ping-pong cycle of `count` cells, each held `hold` frames: 0, 1, .., count-1,
// count-2, .., 1, 0, 1, ... (for three cells: 0 1 2 1 0 1 2 1 ...).
inline int32_t pingPongCell(int32_t clock, int32_t hold, int32_t count) {
    if (count <= 1) return 0;
    const int32_t period = 2 * (count - 1);
    const int32_t step = (clock / hold) % period;
    return step < count ? step : period - step;
}

// --- Facing the player ----------------------------------------------------------------------
// Faces the player by the common test "my x + mine < the player's x + theirs": right when the
// player lies beyond, else left. Returns the direction sign, +1 or -1.
int facePlayer(ActorRecord* a, int mine, int theirs);
// Turns to the other side and reverses the walking speed kept in `speedX`.
void turnAround(ActorRecord* a, double& speedX);

// --- The view -----------------------------------------------------------------------------------
// Wholly outside the 320x240 view: left of it, right of it, above it or below it.
bool outsideView(const ActorRecord* a);
// Outside the view widened by `margin` pixels on all four sides.
bool outsideView(const ActorRecord* a, int margin);
// Outside the view widened by `margin` pixels on each side, left or right only.
bool outsideViewX(const ActorRecord* a, int margin);
// Below the bottom of the view.
inline bool belowView(const ActorRecord* a) {
    return a->y > kScreenH;
}

// --- The table, the player and the camera ------------------------------------------------------
// Removed from play: set dead this frame or before, to leave the table at the next pass.
inline bool isDead(const ActorRecord* a) {
    return a->layer == LayerDead;
}
// The player's record (table slot 0).
inline ActorRecord& thePlayer() {
    return *player();
}
// An actor's position in the world: the camera plus its screen position.
inline int worldXOf(const ActorRecord* a) {
    return stageRecord.cameraX + a->x;
}
inline int worldYOf(const ActorRecord* a) {
    return stageRecord.cameraY + a->y;
}
// How far the camera moved right since the previous frame.
inline int16_t cameraScrollX() {
    return wrap16(stageRecord.cameraX - stageRecord.prevCameraX);
}
// Stops the song playing and frees it.
void stopAndReleaseSong();

// --- The floor ----------------------------------------------------------------------------------
// True when a vertical line at screen x from yFrom to yTo crosses a platform, floor or solid
// segment (sets 0 to 2); `out` receives the crossing when given.
bool floorUnder(int16_t x, int16_t yFrom, int16_t yTo, CrossingPoint* out = nullptr);

// The floor (set 1) segment at an index kept in a slot or on the blackboard, or nullptr when the
// index lies outside the set.
CollisionSegment* floorSegmentAt(double index);

// The probe for a floor or a wall ahead: the room's collision segments along the line from screen
// point (x1, y1) to (x2, y2) (each end taken as a 16-bit field), in the sets `sets` names, looked
// at in set order 0 (platforms), 1 (floors), 2 (solids); the first set crossed and the first of its
// segments in table order. A wall ahead is a short level line at the head or the feet, a floor
// under the feet a short upright one, a landing the foot's line along its speed. The crossing
// starts as `from`: a line that misses may still leave part of a crossing in it, as the game's own
// probe does, and some kinds keep that.
enum ProbeSets : uint8_t {
    ProbePlatforms = 1 << SegmentSetPlatform,
    ProbeFloors = 1 << SegmentSetFloor,
    ProbeSolids = 1 << SegmentSetSolid,
    ProbeAnySet = ProbePlatforms | ProbeFloors | ProbeSolids,
};
struct SegmentHit {
    uint8_t set = 255;   // the set crossed, 255 for none
    uint8_t index = 255; // the segment's index in its set, 255 for none
    CrossingPoint at{};  // where the line crosses it, in world coordinates
    explicit operator bool() const { return index != 255; }
    // The crossed segment (only when something was crossed).
    const CollisionSegment& segment() const { return stageRecord.segments[set][index]; }
};
SegmentHit probeAhead(int x1, int y1, int x2, int y2, uint8_t sets = ProbeAnySet, CrossingPoint from = {});

// --- Pivot points in the world ------------------------------------------------------------------
// Moves a point kept in screen coordinates (doubles) by the camera's movement since the previous
// frame, as moveActorScrolled does for an actor's own position: a pivot stored in vars stays put
// in the world while the camera moves.
void followCamera(double& x, double& y);

// --- Tile rewrites (set pieces that change the room's tiles as they run) ----------------------
// Writes a tile of a tile layer, by its row-major index or under a screen point (the layer's own
// scroll applied). An index or point outside the layer is left alone.
void rewriteTileAt(int layer, int index, uint8_t tile);
void rewriteTileUnder(int layer, int x, int y, uint8_t tile);
