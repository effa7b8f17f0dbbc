// The pendulum room: two platforms hang from ropes that swing in opposite phase, and the player
// crosses the room on them. A rope publishes the point where its platform hangs; the platform
// follows that point, keeps its floor there and carries a standing player sideways. The room's
// director places both pairs, a blade swinger on EXPERT, and later sends one fire spitter. The room
// does not scroll vertically: its world y is its screen y.
#include "actors/stage5/pendulum_room.h"
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

// One seventh of a degree, in radians.
constexpr double kPull = 0.002493327503174603; // pi / 1260
// The spitter is held back until the camera is left of this x.
constexpr int kSpitterCameraX = 1440;

} // namespace

// --- PendulumRope --------------------------------------------------------------------------------

void initPendulumRope(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = a->vars[PendulumRopeStartAngle] * kPi / 180;
    a->y = -4;
    // The cell's top uses the height as spawned: 176 - 144 = 32. Doubling the height first would
    // give -112 instead.
    setCell(a, 0, wrap16(176 - a->height));
    a->height = wrap16(a->height * 2);
}

// The pull has a fixed size and depends on which side the rope is on, not on how far out it is.
// From 56 degrees the spin gains 1/7 degree every four frames, so 52 frames bring the rope 52
// degrees down; past the middle the pull reverses and slows it.
void updatePendulumRope(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    double& angle = a->vars[VarAngle];
    if (whole(a->vars[PendulumRopeClock]) % 4 == 0) {
        if (angle < 0) a->vars[PendulumRopeSpin] += kPull;
        if (angle > 0) a->vars[PendulumRopeSpin] -= kPull;
    }
    angle += a->vars[PendulumRopeSpin];
    double bx = 0, by = 0;
    // The platform's point lies 152 below the pivot, half the doubled height of 288 plus 8, turned
    // by the rope's angle. It is in screen coordinates.
    rotatePoint(a->x, a->y + a->height / 2 + 8, a->x, a->y, kTwoPi - angle, &bx, &by);
    // A rope fills two consecutive entries, so first entries must be at least 2 apart; the
    // director uses 1 and 3.
    writeFlag(a->vars[PendulumRopeEntry], bx);
    writeFlag(a->vars[PendulumRopeEntry] + 1, by);
    a->vars[PendulumRopeClock] += 1;
}

// --- PendulumPlatform ----------------------------------------------------------------------------

void initPendulumPlatform(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    setCell(a, 8, 176);
    addSegment(SegmentSetFloor, wrap16(a->x - 18), wrap16(a->y - 12), wrap16(a->x + 18), wrap16(a->y - 12),
               SegmentFlat);
    a->vars[PlatformLine] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

// The platform has no motion of its own. Its floor is moved first, then a standing player is
// carried and set on it, and the world x is stored last, because the carry still needs the
// previous one.
void updatePendulumPlatform(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    const double entry = a->vars[PlatformEntry];
    a->x = toI16(readFlag(entry));
    a->y = toI16(readFlag(entry + 1));
    const int cx = stageRecord.cameraX, cy = stageRecord.cameraY;
    const int i = whole(a->vars[PlatformLine]);
    CollisionSegment* floor = i >= 0 && i < stageRecord.segmentCount[SegmentSetFloor]
                                  ? &stageRecord.segments[SegmentSetFloor][i]
                                  : nullptr;
    if (floor != nullptr) {
        // The entries hold screen positions and floor lines hold world ones, so the camera is
        // added back.
        floor->x1 = wrap16(cx + a->x - 18);
        floor->x2 = wrap16(cx + a->x + 18);
        floor->y1 = floor->y2 = wrap16(cy + a->y - 12);
    }
    ActorRecord& p = *player();
    // The player's lowest 18 pixels are tested against a band 20 to 12 above the platform's
    // centre. A platform that dropped by up to about 8 or rose by up to about 18 since the last
    // frame still holds its rider.
    if (floor != nullptr && airClock(p) == 0 &&
        rectsOverlap(wrap16(a->x - 16), wrap16(a->y - 20), wrap16(a->x + 16), wrap16(a->y - 12),
                     wrap16(p.x + p.hitX), wrap16(p.y + 30), wrap16(p.x + p.hitX + p.hitW),
                     wrap16(p.y + 48))) {
        // Measured in world x, so scrolling does not count as motion: camera 100 to 104 with
        // screen x 300 to 299 is a carry of 3.
        carryX(p) = toI8(cx + a->x - a->vars[PlatformLastX]);
        p.y = wrap16(floor->y2 - 48);
    }
    a->vars[PlatformLastX] = cx + a->x;
    a->vars[PlatformLastY] = cy + a->y;
}

// --- PendulumRoomDirector ------------------------------------------------------------------------

void initPendulumRoomDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updatePendulumRoomDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (removedThisPass(a)) return;
    const int16_t camX = stageRecord.cameraX;
    if (a->vars[PendulumClock] == 0) {
        spawnActor(KindPendulumRope, wrap16(672 - camX), -4, 6, 144, 1, 0, 0, 0, 0, 56);
        // This position is provisional: the platform's update replaces it with the point published
        // in entries 1 and 2.
        spawnActor(KindPendulumPlatform, wrap16(-camX), 0, 40, 40, 1);
        // The start angle of -56 against the first rope's 56 is what sets the pair in opposite
        // phase.
        spawnActor(KindPendulumRope, wrap16(368 - camX), -4, 6, 144, 3, 0, 0, 0, 0, -56);
        spawnActor(KindPendulumPlatform, wrap16(-camX), 0, 40, 40, 3);
        if (settings.difficulty == DifficultyExpert)
            spawnActor(KindBladeSwinger, wrap16(928 - camX), 48, 32, 48);
        for (int i = 0; i < 2; ++i)
            spawnActor(KindHurtBox, 340, 400, 1, 1);
    } else if (a->scratch == 0 && camX < kSpitterCameraX) {
        // Set along with the spawn, so a director sends one spitter, at a y between 48 and 128.
        a->scratch = 1;
        spawnActor(KindHoverFireSpitter, 320, toI16(dxGetRand(80) + 48), 40, 56);
    }
    a->vars[PendulumClock] += 1;
}
