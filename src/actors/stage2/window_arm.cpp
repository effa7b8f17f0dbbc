// The window arm: a jointed arm bursts out of a window of the hall when the window comes into
// view. A link pivots at the window, a head hangs at the link's far end and a claw at the head's
// far end hurts the player. Link and head each swing back and forth by a degree a frame; only the
// head can be hit. When the head is destroyed the arm swings down and bursts apart.
//
// Blackboard, from the window's base entry B (its room parameter): B and B + 1 the claw point
// (the head's far end, world), B + 2 and B + 3 the link's far end, B + 4 the head's state. Each
// window owns five entries; an entry past the table is never written and reads 0.
#include "actors/stage2/window_arm.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"

using namespace window_arm;

namespace {

constexpr uint8_t kBrokenPaneTile = 145;
constexpr int kHeadHitPoints = 16;
constexpr int kHeadScore = 180;
constexpr double kSwingBack = 6.265732015477778;   // a full turn less one degree
constexpr double kDownThree = 0.05235987756666667; // three degrees
constexpr double kUpThree = 6.230825430433334;     // a full turn less three degrees

double entry(ActorRecord* a, int offset) {
    return readFlag(a->vars[ArmBaseEntry] + offset);
}
void setEntry(ActorRecord* a, int offset, double v) {
    writeFlag(a->vars[ArmBaseEntry] + offset, v);
}

void blink(ActorRecord* a) {
    if (a->layer != LayerDead) a->layer = whole(a->vars[ArmClock]) % 4 < 2 ? LayerScenery : LayerTrigger;
}

bool hangsDown(ActorRecord* a) {
    return !(a->vars[ArmAngle] < kPi / 2 || a->vars[ArmAngle] > 3 * kPi / 2);
}

void swing(ActorRecord* a) {
    a->vars[ArmAngle] += whole(a->vars[ArmClock]) % 40 >= 20 ? kDegree : kSwingBack;
}

void wrapAngle(ActorRecord* a) {
    if (a->vars[ArmAngle] >= kTwoPi)
        a->vars[ArmAngle] -= kTwoPi;
    else if (a->vars[ArmAngle] < 0)
        a->vars[ArmAngle] += kTwoPi;
}

// The far end of a rotated part `reach` px left of its centre, into entries offset and offset + 1.
void reportFarEnd(ActorRecord* a, int reach, int offset) {
    const StageRecord& s = stageRecord;
    if (whole(a->vars[ArmStateSlot]) == ArmGrowing) {
        setEntry(a, offset, s.cameraX + a->x - 4);
        setEntry(a, offset + 1, s.cameraY + a->y + 5);
        return;
    }
    double x = 0, y = 0;
    rotatePoint(s.cameraX + a->x - reach, s.cameraY + a->y, s.cameraX + a->x, s.cameraY + a->y,
                -a->vars[ArmAngle], &x, &y);
    setEntry(a, offset, x);
    setEntry(a, offset + 1, y);
}

// Grows one step toward 2 * half wide; true once grown. `ready` is asked first on the frame the
// growth ends (the head makes its link then, at the centre it is about to take) and, when it says
// no, the part grows on the next frame instead.
template <typename Ready> bool grow(ActorRecord* a, int half, Ready ready) {
    if (a->width < half) {
        a->width = wrap16(a->width + 3);
        a->x = wrap16(a->x - 3);
        return false;
    }
    if (!ready(wrap16(a->x + half), wrap16(a->y + 5))) return false;
    a->width = toI16(2 * half);
    a->vars[ArmStateSlot] = ArmSwinging;
    a->x = wrap16(a->x + half);
    a->y = wrap16(a->y + 5);
    a->drawMode = DrawModeRotated;
    return true;
}

void followClaw(ActorRecord* a) {
    a->x = toI16(entry(a, 0) - stageRecord.cameraX - 20);
    a->y = toI16(entry(a, 1) - stageRecord.cameraY - 4);
}

void breakWindow(ActorRecord* a) {
    // The window holds until there is room in the table for its arm: a claw without an arm would
    // hang at a point nobody writes.
    if (spawnRefused(spawnActor(KindRotatingSegmentHead, toI16(a->x + 9), toI16(a->y + 1), 1, 11, 0, 0, 0, 0,
                                whole(a->vars[ArmBaseEntry]))))
        return;
    rewriteTileUnder(1, a->x + 9, a->y + 9, kBrokenPaneTile);
    a->layer = LayerHazard;
    a->vars[ArmStateSlot] = ArmSwinging;
    playSe(assets.sePane);
    struct Shard {
        int dx, dy, cellX, speedX, rise, cellY;
    };
    for (const Shard& s : {Shard{4, 0, 112, -2, 2, 64}, Shard{4, 8, 112, -2, 2, 70},
                           Shard{8, 0, 118, -1, 1, 64}, Shard{8, 8, 118, -1, 1, 70}})
        spawnActor(KindSplashDrop, toI16(a->x + s.dx), toI16(a->y + s.dy), 6, 6, 5, s.cellX, s.speedX, s.rise,
                   s.cellY, 240);
}

} // namespace

// --- PaneBreaker -------------------------------------------------------------------------------

void initPaneBreaker(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, 240, 22);
    setHitbox(a, 3, 2, 18, 12);
    a->vars[ArmBaseEntry] = a->vars[ArmEntryParam];
    a->vars[ArmStateSlot] = ArmGrowing;
    a->damage = 3;
}

void updatePaneBreaker(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[PaneSpeedX]), toI16(a->vars[PaneSpeedY]));
    switch (whole(a->vars[ArmStateSlot])) {
    case ArmGrowing: // still a window
        if (a->x < 288) breakWindow(a);
        break;
    case ArmSwinging: // the claw
        followClaw(a);
        if (whole(entry(a, 4)) == ArmDestroyed) a->vars[ArmStateSlot] = ArmDestroyed;
        break;
    case ArmDestroyed:
        followClaw(a);
        blink(a);
        if (a->vars[ArmClock] >= 28 && a->layer != LayerDead) {
            a->layer = LayerDead;
            spawnBurst(a->x + 4, a->y);
        }
        a->vars[ArmClock] += 1;
        break;
    default:
        break;
    }
}

// --- RotatingSegmentHead -----------------------------------------------------------------------

void initRotatingSegmentHead(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .cellX = 240,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = kHeadHitPoints,
                .damage = 3});
    a->vars[VarScale] = 1;
    a->vars[ArmAngle] = 0;
}

void updateRotatingSegmentHead(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[ArmStateSlot])) {
    case ArmGrowing:
        // Grown, the head makes its link at its centre; with the table full it waits a frame.
        if (grow(a, 36, [a](int16_t x, int16_t y) {
                return !spawnRefused(spawnActor(KindRotatingSegmentLink, x, toI16(y - 5), 1, 11, 0, 0, 0, 0,
                                                whole(a->vars[ArmBaseEntry])));
            })) {
            // The hitbox stays level whatever the swing.
            setHitbox(a, -50, -4, 64, 10);
        }
        break;
    case ArmSwinging:
        swing(a);
        a->x = toI16(entry(a, 2) - stageRecord.cameraX);
        a->y = toI16(entry(a, 3) - stageRecord.cameraY);
        if (a->hitPoints <= 0) {
            a->vars[ArmStateSlot] = ArmDestroyed;
            rewardDefeat(kHeadScore);
        }
        break;
    case ArmDestroyed:
        a->x = toI16(entry(a, 2) - stageRecord.cameraX);
        a->y = toI16(entry(a, 3) - stageRecord.cameraY);
        blink(a);
        if (!hangsDown(a)) {
            a->vars[ArmAngle] += kDownThree;
        } else if (a->layer != LayerDead) {
            for (int dy : {8, 24, 40})
                spawnBurst(a->x - 5, a->y - dy);
            a->layer = LayerDead;
        }
        break;
    default:
        break;
    }
    reportFarEnd(a, 36, 0);
    setEntry(a, 4, a->vars[ArmStateSlot]);
    wrapAngle(a);
    a->vars[ArmClock] += 1;
}

// --- RotatingSegmentLink -----------------------------------------------------------------------

void initRotatingSegmentLink(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 240, 11);
    a->vars[VarScale] = 1;
    a->vars[ArmAngle] = 0;
}

void updateRotatingSegmentLink(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (whole(a->vars[ArmStateSlot]) > ArmGrowing) a->vars[ArmStateSlot] = entry(a, 4);
    switch (whole(a->vars[ArmStateSlot])) {
    case ArmGrowing:
        grow(a, 24, [](int16_t, int16_t) { return true; });
        break;
    case ArmSwinging:
        swing(a);
        break;
    case ArmDestroyed:
        blink(a);
        if (!hangsDown(a)) {
            a->vars[ArmAngle] += kUpThree;
        } else if (a->layer != LayerDead) {
            spawnBurst(a->x - 5, a->y - 4);
            spawnBurst(a->x - 5, a->y + 12);
            a->layer = LayerDead;
        }
        break;
    default:
        break;
    }
    reportFarEnd(a, 24, 2);
    wrapAngle(a);
    a->vars[ArmClock] += 1;
}
