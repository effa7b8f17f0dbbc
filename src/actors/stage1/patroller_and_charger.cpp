// Two ground enemies: the patroller that crawls up and down one sloped platform and rolls after
// the player once passed, and the wide charger that leaps in from the side and runs across.
#include "actors/stage1/patroller_and_charger.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace patroller_and_charger;

namespace {

// Runs two ground enemies as small state machines that keep their memory in the vars slots of
// their ActorRecord. Init sets up the body once. Update moves the actor with the speeds stored on
// the frame before, then runs the handler for the current state, which may store new speeds or a
// new state, and finally advances the clock. A speed or state set by a handler therefore takes
// effect one frame later. Once the hit points are gone, both enemies stop running their handlers
// and break apart through blinkApart.
constexpr int kPatrollerScore = 100;
constexpr int kChargerScore = 80;

// The platform segment that bounds a patrol. An index beyond the room's segments gives an empty
// segment at the origin, as an unused entry would.
CollisionSegment patrolSegment(double index) {
    const int i = whole(index);
    // The sign test reads index itself, so a slot of -0.5 is refused however whole rounds it.
    if (index < 0 || i >= kMaxSegments) return CollisionSegment{};
    return stageRecord.segments[SegmentSetPlatform][i];
}

// The frames a destroyed ground enemy takes to break apart.
constexpr int kBreakFrames = 12;

} // namespace

// --- SegmentPatroller --------------------------------------------------------------------------

void initSegmentPatroller(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .cellX = 104,
                .cellY = 80,
                .hit = {2, 2, 24, 24},
                .hitPoints = 8,
                .damage = 2});
}

namespace {

// Up-left along its slope (dir -1) or down-right (+1), turning at the segment's ends; it curls up
// once the player has passed it.
void crawl(ActorRecord* a, int dir, int t) {
    const CollisionSegment s = patrolSegment(a->vars[PatrollerSegment]);
    const int worldX = stageRecord.cameraX + a->x;
    // With x 100 and width 28, the player's x has to be above 168.
    const bool passed = a->x + a->width + 40 < player()->x;
    // One pixel on even ticks and none on odd ones averages half a pixel a frame. Both axes get
    // the same step, so the path is a 45 degree diagonal.
    const double step = t % 2 == 0 ? dir : 0;
    setCell(a, dir < 0 ? 104 : 132, 80 + 28 * loopCell(t, 6, 4));
    a->vars[PatrollerSpeedX] = step;
    a->vars[PatrollerSpeedY] = step;
    // The leading edge is tested: the left one going up-left, the right one going down-right.
    // Turning comes before curling, so on a frame where both conditions hold it only turns.
    const bool atEnd = dir < 0 ? worldX < s.x1 : worldX + a->width > s.x2;
    if (atEnd) {
        a->vars[PatrollerStateSlot] = dir < 0 ? PatrolDownRight : PatrolUpLeft;
    } else if (passed) {
        a->vars[PatrollerStateSlot] = PatrolCurl;
        a->vars[PatrollerClock] = 0;
    }
}

void curl(ActorRecord* a) {
    setCell(a, 132, 80);
    a->vars[PatrollerSpeedX] = 0;
    a->vars[PatrollerSpeedY] = 0;
    // crawl zeroes the clock and update then adds one, so this counts from 1 and lets go at 31.
    // Frames spent frozen by a hit count toward the wait as well.
    if (a->vars[PatrollerClock] > 30) {
        a->vars[PatrollerStateSlot] = PatrolRoll;
        a->vars[PatrollerSpeedX] = 1;
        a->vars[PatrollerSpeedY] = 1;
        a->x += 9;
    }
}

// Speeds up in steps from the 1 and 1 that curl sets. If curl lets go at clock 31, rolling starts
// at 32, reaches 2 and 2 at 34, then 3 and 3 at 37, where the limit on the vertical speed stops
// both. Past x2 the vertical speed alone grows on every third tick, without a limit.
void roll(ActorRecord* a, int t) {
    const CollisionSegment s = patrolSegment(a->vars[PatrollerSegment]);
    const int worldX = stageRecord.cameraX + a->x;
    a->width = 24;
    a->height = 24;
    setHitbox(a, 1, 1, 22, 22);
    a->damage = 3;
    setCell(a, 80, 80 + 24 * loopCell(t, 4, 4));
    if (t % 3 == 0 && worldX > s.x2) {
        a->vars[PatrollerSpeedY] += 1; // past the end of its slope: it falls
    } else if (t % 3 == 1 && a->vars[PatrollerSpeedY] < 3) {
        a->vars[PatrollerSpeedX] += 1;
        a->vars[PatrollerSpeedY] += 1;
    }
    if (a->y > kScreenH + 16) a->layer = LayerDead;
}

} // namespace

void updateSegmentPatroller(ActorRecord* a) {
    const int t = whole(a->vars[PatrollerClock]);
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        moveActorScrolled(a, 0, 0);
        blinkApart(a, a->vars[PatrollerBreakClock], kPatrollerScore, kBreakFrames, [a] {
            // Separate statements fix the order of the two random draws; as arguments of one call
            // they could be drawn in either order.
            int bx = a->x - 8 + dxGetRand(a->width);
            int by = a->y - 8 + dxGetRand(a->height);
            spawnBurst(bx, by);
        });
    } else if (a->hitFlag == 1 || a->hitTimer > 0) {
        moveActorScrolled(a, 0, 0); // frozen while a hit is fresh
    } else {
        moveActorScrolled(a, toI16(a->vars[PatrollerSpeedX]), toI16(a->vars[PatrollerSpeedY]));
        switch (whole(a->vars[PatrollerStateSlot])) {
        case PatrolUpLeft:
            crawl(a, -1, t);
            break;
        case PatrolDownRight:
            crawl(a, 1, t);
            break;
        case PatrolCurl:
            curl(a);
            break;
        case PatrolRoll:
            roll(a, t);
            break;
        default:
            break;
        }
    }
    a->vars[PatrollerClock] += 1;
}

// --- WideCharger -------------------------------------------------------------------------------

void initWideCharger(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .cellX = 176,
                .hit = {0, 2, a->width, 14},
                .hitPoints = 1,
                .damage = 3});
    // Slot 0 arrives holding the facing and is then reused for the state, so it must be read
    // before the next line overwrites it.
    a->facing = toI16(a->vars[ChargerStateSlot]);
    a->vars[ChargerStateSlot] = ChargerWait;
}

namespace {

void waitForPlayer(ActorRecord* a) {
    a->vars[ChargerSpeedX] = 0;
    a->vars[ChargerSpeedY] = 0;
    // At x 300 it wakes once the player's x passes 236.
    if (player()->x + 16 > a->x - 48) {
        a->vars[ChargerStateSlot] = ChargerLeap;
        a->vars[ChargerSpeedY] = -3;
        a->srcY = 32;
        a->width = 62;
        a->height = 32;
        a->hitY = 4;
        a->hitH = 24;
        a->x -= 10;
        a->y -= 10;
    }
}

void leap(ActorRecord* a, int t, int groundLine) {
    a->srcY = 32;
    a->width = 62;
    a->height = 32;
    // A facing of 0 gives 4 and a facing of 1 gives -4.
    a->vars[ChargerSpeedX] = 4 - 8 * a->facing;
    fallStep(a->vars[ChargerSpeedY], t, 3, 0, 8);
    if (a->y + a->height - 2 >= groundLine && a->vars[ChargerSpeedY] > 0) {
        // Only the first landing turns it.
        if (a->vars[ChargerHasLeapt] == 0) turnAround(a, a->vars[ChargerSpeedX]);
        a->vars[ChargerStateSlot] = ChargerRun;
        a->vars[ChargerSpeedY] = 0;
    }
}

void run(ActorRecord* a, int t, int groundLine) {
    a->y = static_cast<int16_t>(groundLine - 28);
    a->srcY = static_cast<int16_t>(32 + 32 * loopCell(t, 5, 4));
    const int px = player()->x + 16;
    const double speed = a->vars[ChargerSpeedX];
    // The leap out of the wait leaves ChargerHasLeapt at 0, so one more leap is possible from the
    // run. Setting the slot there rules out a third.
    if (a->vars[ChargerHasLeapt] == 0 && px > a->x - 40 && px < a->x + a->width + 40) {
        a->vars[ChargerStateSlot] = ChargerLeap;
        a->vars[ChargerSpeedY] = -4;
        a->vars[ChargerHasLeapt] = 1;
    } else if ((a->x > kScreenW + 16 && speed > 0) || (a->x + a->width < -16 && speed < 0)) {
        a->layer = LayerDead;
    }
}

} // namespace

void updateWideCharger(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[ChargerSpeedX]), toI16(a->vars[ChargerSpeedY]));
    const int t = whole(a->vars[ChargerClock]);
    const int groundLine = 8 * stageRecord.stage + 200;
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        // The move above has already used the old speeds, so zeroing them here stops the wreck
        // from the next frame on.
        a->vars[ChargerSpeedX] = 0;
        a->vars[ChargerSpeedY] = 0;
        blinkApart(a, a->vars[ChargerBreakClock], kChargerScore, kBreakFrames, [a] {
            int bx = a->x + 8 + dxGetRand(46);
            int by = a->y - 8 + dxGetRand(a->height);
            spawnBurst(bx, by);
        });
    } else {
        switch (whole(a->vars[ChargerStateSlot])) {
        case ChargerWait:
            waitForPlayer(a);
            break;
        case ChargerLeap:
            leap(a, t, groundLine);
            break;
        case ChargerRun:
            run(a, t, groundLine);
            break;
        default:
            break;
        }
        // The state is read again after the switch, so the frame that starts the leap already gets
        // the running hitbox. In a width of 62, the offsets 18 and 8 with width 36 mirror each
        // other.
        if (whole(a->vars[ChargerStateSlot]) != ChargerWait) {
            a->hitX = a->facing == FacingRight ? 18 : 8;
            a->hitW = 36;
        }
    }
    a->vars[ChargerClock] += 1;
}
