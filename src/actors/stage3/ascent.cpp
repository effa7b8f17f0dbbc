// The ascent of stage 3's third room: a tall room crossed by riding elevators up, climbing ropes to
// the top, walking along it while the ropes behind the player fall away, and riding a last
// elevator down through a ring of blades. An invisible director holds the camera, crumbles the
// floor once the first elevator has started, scrolls the view to the top when the player takes the
// second rope and sends chasers there, cuts the ropes passed, sends the ring when the last
// elevator is boarded, and brings the camera down at the end.
//
// The director sets the camera in the middle of the actor pass: actors before it in the table have
// already followed the old camera step this frame, those after it follow the new one.
#include "actors/stage3/ascent.h"

#include "actors/kind_table.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace ascent;

namespace {

// The rows of rope k (first and last).
struct RopeRows {
    int first, last;
};
constexpr RopeRows kRopeRows[kRopeCount] = {{11, 24}, {6, 13}, {1, 8}, {1, 4}, {1, 8}, {1, 4}, {1, 8}};

constexpr int kRopeCutWorldX = 1072;
constexpr int kRopeSpacing = 80;
constexpr int kChasersUntilWorldX = 1456;
constexpr int kChaserColumn = 22;
constexpr int kFloorWorldY = 608;
constexpr int kCrumbleStartX = 960;
constexpr int kCrumbleFirstX = 976;
constexpr int kCrumbleEndX = 1504;
constexpr int kElevatorGoneY = 640;

int tileIndex(int row, int column) {
    return kRoomWidthTiles * row + column;
}

// The chaser period: 420, 240 or 180 frames by difficulty.
int chaserPeriod() {
    const int d = 2 - settings.difficulty;
    return 180 + 60 * d * d;
}

// The view held at x 960 while the player is in the left part, the player kept in its world place.
// Moved by the view's step from x 960, as the view is while held, the player stays where it is in
// the world; and so it does when the view is first brought to 960 from wherever it stood (the
// player coming back into the left part from the tower with the view left of 960), instead of
// being thrown that far to the right, off the elevator it stood on.
void holdCamera() {
    ActorRecord* p = player();
    if (worldXOf(p) + 16 < kHoldUntilWorldX) {
        play.scrollLock = ScrollLockX;
        p->x = wrap16(p->x + stageRecord.cameraX - kHeldCameraX);
        stageRecord.cameraX = kHeldCameraX;
    } else {
        play.scrollLock = 0;
    }
}

void followRopes() {
    ActorRecord* p = player();
    if (airClock(*p) >= 0) return;
    if (climbSegment(*p) == 0)
        writeFlag(kFlagStep, kStepRope0);
    else if (climbSegment(*p) == 1)
        writeFlag(kFlagStep, kStepRope1);
}

// Step 4: the view climbs 4 px a frame to the top, and there chasers rise from below.
void scrollToTop(ActorRecord* a) {
    ActorRecord* p = player();
    play.scrollLock |= ScrollLockY;
    const int step = whole(a->vars[DirScrollStep]);
    stageRecord.cameraY = wrap16(stageRecord.cameraY - step);
    p->y = wrap16(p->y + step);
    if (stageRecord.cameraY < 0) {
        p->y = wrap16(p->y + stageRecord.cameraY);
        stageRecord.cameraY = 0;
        if (whole(a->vars[DirTopClock]) % chaserPeriod() == 40 && worldXOf(p) < kChasersUntilWorldX &&
            a->layer != LayerDead)
            spawnActor(KindPacingChaser, wrap16(dxGetRand(299)), 248, 21, 45, kChaserColumn);
    }
    a->vars[DirTopClock] += 1;
}

void sendRing() {
    writeFlag(kFlagStep, kStepRingSent);
    for (int i = 0; i < 8; ++i)
        spawnActor(KindRingBlade, 160, -80, 9, 40, 0, 0, 0, 0, 45 * i, 10);
}

// The rope the player has passed along the top falls: its tiles go, a strip of it falls, and its
// climb line is taken away. Returns true when a rope was cut.
bool cutRope(ActorRecord* a) {
    ActorRecord* p = player();
    const int k = whole(a->vars[DirRopesCut]);
    // Only a count of the ropes there are names a rope (a saved count outside them cuts none).
    if (k < 0 || k >= kRopeCount) return false;
    if (worldYOf(p) >= kTopWalkwayY || worldXOf(p) <= kRopeCutWorldX + kRopeSpacing * k) return false;
    a->vars[DirRopeFirstRow] = kRopeRows[k].first;
    a->vars[DirRopeLastRow] = kRopeRows[k].last;
    const int column = kRopeFirstColumn + kRopeColumnStep * k;
    for (int row = kRopeRows[k].first; row <= kRopeRows[k].last; ++row)
        rewriteTileAt(1, tileIndex(row, column), 0);
    const int rows = kRopeRows[k].last - kRopeRows[k].first + 1;
    spawnActor(KindFallingRopeStrip, wrap16(6 + 16 * column - stageRecord.cameraX),
               wrap16(16 * kRopeRows[k].first - stageRecord.cameraY), 6, wrap16(16 * rows), 0, 0, kRopeCellX);
    if (k < stageRecord.segmentCount[SegmentSetClimb]) {
        CollisionSegment& line = stageRecord.segments[SegmentSetClimb][k];
        line.x1 = 0;
        line.x2 = 0;
    }
    a->vars[DirRopesCut] += 1;
    return true;
}

void spawnCrumbleDebris(int step) {
    const int x = kCrumbleStartX + 16 * step - stageRecord.cameraX;
    const int top = kFloorWorldY - stageRecord.cameraY;
    const int rest = stageRecord.cameraY + 320;
    struct Piece {
        int dx, dy, w, h, cellX, cellY;
    };
    constexpr Piece kPieces[] = {{0, 0, 13, 6, 64, 48}, {0, 4, 7, 12, 80, 52}, {8, 4, 7, 12, 87, 52}};
    for (const Piece& piece : kPieces) {
        const int fall = dxGetRand(2) - 1;
        spawnActor(KindBlockDebris, wrap16(x + piece.dx), wrap16(top + piece.dy), wrap16(piece.w),
                   wrap16(piece.h), piece.cellX, 0, 0, fall, piece.cellY, rest);
    }
}

// The floor of row 38 breaks up from world x 960 rightward, a tile every 5 frames, until its last
// tile has gone.
void crumble(ActorRecord* a) {
    if (stageRecord.tiles[1][tileIndex(kFloorRow, kFloorLastColumn)] == 0) return;
    const int t = whole(a->vars[DirCrumbleClock]);
    if (t % 5 == 0 && a->layer != LayerDead) {
        rewriteTileAt(1, tileIndex(kFloorRow, kFloorFirstColumn + t / 5), 0);
        if (stageRecord.segmentCount[SegmentSetFloor] > 0) {
            CollisionSegment& floor = stageRecord.segments[SegmentSetFloor][0];
            if (floor.x1 < kCrumbleStartX) {
                floor.x1 = kCrumbleFirstX;
            } else if (floor.x1 >= kCrumbleEndX) {
                floor.x1 = 2000;
                floor.x2 = 2001;
            } else {
                floor.x1 = wrap16(floor.x1 + 16);
                playSe(assets.seQuake);
                spawnCrumbleDebris(t / 5);
            }
        }
    }
    a->vars[DirCrumbleClock] += 1;
}

void bringCameraDown() {
    ActorRecord* p = player();
    if (worldYOf(p) > kEndWorldY && worldXOf(p) > kEndWorldX && stageRecord.cameraY < kEndCameraY) {
        p->y = wrap16(p->y - (kEndCameraY - stageRecord.cameraY));
        stageRecord.cameraY = kEndCameraY;
    }
}

// --- Elevators ---------------------------------------------------------------------------------

CollisionSegment& floorOf(ActorRecord* a) {
    return stageRecord.segments[SegmentSetFloor][whole(a->vars[LiftSegment]) & (kSegmentCapacity - 1)];
}

int variantOf(const ActorRecord* a) {
    return whole(a->vars[LiftVariant]);
}

// Once the ascent has begun, the first two elevators fall away when the player has left them.
bool leftBehind(const ActorRecord* a) {
    return readFlag(kFlagStep) > kStepStarted && player()->x < a->x - 48 && variantOf(a) != kVariantLast;
}

void waiting(ActorRecord* a) {
    a->srcY = 152;
    a->vars[LiftSpeedY] = 0;
    if (a->x <= 16 * a->vars[LiftVariant] || readFlag(kFlagStep) > 0) a->vars[LiftState] = LiftRising;
    switch (variantOf(a)) {
    case kVariantFirst:
        a->vars[LiftTopY] = 400, a->vars[LiftBottomY] = 480;
        break;
    case kVariantStarter:
        for (int e = kFlagClearedFirst; e <= kFlagClearedLast; ++e)
            writeFlag(e, 0);
        a->vars[LiftTopY] = 424, a->vars[LiftBottomY] = 572;
        writeFlag(kFlagStep, kStepStarted);
        break;
    case kVariantLast:
        a->vars[LiftTopY] = 143, a->vars[LiftBottomY] = 720;
        break;
    default:
        break;
    }
}

void rising(ActorRecord* a) {
    a->vars[LiftSpeedY] = -1;
    const bool holds = variantOf(a) == kVariantStarter && readFlag(kFlagStep) == kStepStarted && a->y < 180;
    if (holds || variantOf(a) == kVariantLast)
        a->vars[LiftSpeedY] = 0;
    else if (leftBehind(a))
        a->vars[LiftState] = LiftFalling;
    if (worldYOf(a) <= a->vars[LiftTopY]) {
        a->vars[LiftState] = LiftDescending;
        a->vars[LiftSpeedY] = 1;
    }
}

void descending(ActorRecord* a) {
    a->vars[LiftSpeedY] = 1;
    if (worldYOf(a) >= a->vars[LiftBottomY]) {
        a->vars[LiftState] = LiftRising;
        a->vars[LiftSpeedY] = -1;
    }
    if (leftBehind(a)) a->vars[LiftState] = LiftFalling;
}

void fallingAway(ActorRecord* a) {
    if (worldYOf(a) > kElevatorGoneY) {
        a->vars[LiftSpeedY] = 0;
        floorOf(a).y1 = -100;
        floorOf(a).y2 = -100;
    } else if (whole(a->vars[LiftClock]) % 4 == 0) {
        a->vars[LiftSpeedY] += 1;
    }
}

// The player standing on it rides it; boarding the first or the last elevator moves the ascent on.
void carry(ActorRecord* a) {
    ActorRecord* p = player();
    if (airClock(*p) != 0 ||
        !rectsOverlap(wrap16(a->x + 3), wrap16(a->y - 2), wrap16(a->x + a->width - 3), wrap16(a->y + 6), p->x,
                      wrap16(p->y + 30), wrap16(p->x + 32), wrap16(p->y + 48)))
        return;
    if (readFlag(kFlagStep) == kStepStarted) {
        writeFlag(kFlagStep, kStepBoarded);
    } else if (variantOf(a) == kVariantLast && readFlag(kFlagStep) < kStepLastRide) {
        writeFlag(kFlagStep, kStepLastRide);
        a->vars[LiftState] = LiftDescending;
        writeFlag(kFlagRingRadius, 200);
    }
    p->y = wrap16(a->y - 48);
    carryY(*p) = whole(a->vars[LiftSpeedY]);
}

// The last elevator carries the ring's centre; the ring closes to radius 70 while it is high, and
// below world y 399 slows down until the blades fly off.
void publishRing(ActorRecord* a) {
    if (variantOf(a) != kVariantLast || readFlag(kFlagStep) < kStepLastRide) return;
    writeFlag(kFlagRingX, a->x + 43);
    writeFlag(kFlagRingY, a->y - 24);
    if (worldYOf(a) > 399) {
        if (readFlag(kFlagRingSlowDown) < kRingSendOff)
            writeFlag(kFlagRingSlowDown, readFlag(kFlagRingSlowDown) + 3);
    } else if (readFlag(kFlagRingRadius) <= 70) {
        a->vars[LiftRadiusStep] = 0;
    } else if (readFlag(kFlagRingRadius) >= 160) {
        a->vars[LiftRadiusStep] = -2;
    }
    writeFlag(kFlagRingRadius, readFlag(kFlagRingRadius) + a->vars[LiftRadiusStep]);
}

} // namespace

// --- AscentDirector ------------------------------------------------------------------------------

void initAscentDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->vars[DirScrollStep] = 4;
    play.scrollLock = ScrollLockY;
}

void updateAscentDirector(ActorRecord* a) {
    if (removedThisPass(a)) return;
    if (readFlag(kFlagStep) == kStepIdle && a->layer != LayerDead) {
        play.scrollLock = ScrollLockY;
        return;
    }
    if (a->layer == LayerDead) return;
    holdCamera();
    followRopes();
    if (readFlag(kFlagStep) == kStepRope1)
        scrollToTop(a);
    else if (readFlag(kFlagStep) == kStepLastRide)
        sendRing();
    if (!cutRope(a)) crumble(a);
    bringCameraDown();
}

// --- AscentElevator ------------------------------------------------------------------------------

void initAscentElevator(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->vars[LiftVariant] = a->vars[LiftState];
    a->vars[LiftState] = LiftWaiting;
    addSegment(SegmentSetFloor, wrap16(a->x + 3), a->y, wrap16(a->x + a->width - 3), a->y, SegmentFlat);
    a->vars[LiftSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateAscentElevator(ActorRecord* a) {
    if (removedThisPass(a)) return;
    const int16_t step = toI16(a->vars[LiftSpeedY]);
    moveActorScrolled(a, 0, step);
    floorOf(a).y1 = wrap16(floorOf(a).y1 + step);
    floorOf(a).y2 = wrap16(floorOf(a).y2 + step);
    switch (whole(a->vars[LiftState])) {
    case LiftWaiting:
        waiting(a);
        break;
    case LiftRising:
        rising(a);
        break;
    case LiftDescending:
        descending(a);
        break;
    case LiftFalling:
        fallingAway(a);
        break;
    default:
        break;
    }
    // It starts at half speed: no move on odd frames of its first second.
    if (a->vars[LiftClock] < 60 && whole(a->vars[LiftClock]) % 2 == 1) a->vars[LiftSpeedY] = 0;
    if (a->vars[LiftState] > LiftWaiting) {
        const int t = whole(a->vars[LiftClock]);
        if (t % 120 < 60) {
            const int cell = 120 + 32 * loopCell(t, 6, 4);
            a->srcY = static_cast<int16_t>(cell == 216 ? 152 : cell);
        }
        a->vars[LiftClock] += 1;
    }
    carry(a);
    publishRing(a);
}

// --- FallingRopeStrip ------------------------------------------------------------------------------

void initFallingRopeStrip(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, whole(a->vars[StripCellX]), 0);
}

void updateFallingRopeStrip(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, toI16(a->vars[StripSpeedY]));
    fallStep(a->vars[StripSpeedY], whole(a->vars[StripClock]), 4, 0, kNoFallCap);
    if (a->y > kScreenH) a->layer = LayerDead;
    a->vars[StripClock] += 1;
}
