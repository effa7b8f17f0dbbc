// Two ground enemies: the patroller that crawls up and down one sloped platform and rolls after
// the player once passed, and the wide charger that leaps in from the side and runs across.
#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace stage1;

namespace {

constexpr int kPatrollerScore = 100;
constexpr int kChargerScore = 80;

enum PatrollerState { PatrolUpLeft = 0, PatrolDownRight = 1, PatrolCurl = 2, PatrolRoll = 3 };
enum ChargerState { ChargerWait = 0, ChargerLeap = 1, ChargerRun = 2 };

// The platform segment that bounds a patrol. An index beyond the room's segments gives an empty
// segment at the origin, as an unused entry would.
CollisionSegment patrolSegment(double index) {
    const int i = whole(index);
    if (index < 0 || i >= kMaxSegments) return CollisionSegment{};
    return stageRecord.segments[SegmentSetPlatform][i];
}

// The twelve frames of a destroyed ground enemy: it blinks out of combat and breaks up in bursts.
// burst(x, y) places one burst; returns after the last frame has set layer 15.
template <typename BurstAt> void blinkApart(ActorRecord* a, double& clock, int score, BurstAt burstAt) {
    if (clock == 0) {
        status.score += score;
        playSe(assets.seDestroy);
    }
    if (whole(clock) >= 12) a->layer = LayerDead;
    if (a->layer != LayerDead) {
        a->layer = whole(clock) % 4 < 2 ? LayerTrigger : LayerScenery;
        if (whole(clock) % 3 == 0) burstAt();
    }
    clock += 1;
}

} // namespace

// --- SegmentPatroller --------------------------------------------------------------------------

void initSegmentPatroller(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->srcX = 104;
    a->srcY = 80;
    a->hitX = 2;
    a->hitY = 2;
    a->hitW = 24;
    a->hitH = 24;
    a->hitPoints = 8;
    a->damage = 2;
}

void updateSegmentPatroller(ActorRecord* a) {
    const int t = whole(a->vars[1]);
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        moveActorScrolled(a, 0, 0);
        blinkApart(a, a->vars[6], kPatrollerScore, [a] {
            int bx = a->x - 8 + dxGetRand(a->width);
            int by = a->y - 8 + dxGetRand(a->height);
            spawnBurst(bx, by);
        });
    } else if (a->hitFlag == 1 || a->hitTimer > 0) {
        moveActorScrolled(a, 0, 0); // frozen while a hit is fresh
    } else {
        moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
        const CollisionSegment s = patrolSegment(a->vars[0]);
        const int worldX = stageRecord.cameraX + a->x;
        const bool passed = a->x + a->width + 40 < player()->x;
        const int16_t crawlRow = static_cast<int16_t>(80 + 28 * ((t / 6) % 4));
        const bool even = t % 2 == 0;
        switch (whole(a->vars[5])) {
        case PatrolUpLeft:
            a->srcX = 104;
            a->srcY = crawlRow;
            a->vars[2] = even ? -1 : 0;
            a->vars[3] = even ? -1 : 0;
            if (worldX < s.x1) {
                a->vars[5] = PatrolDownRight;
            } else if (passed) {
                a->vars[5] = PatrolCurl;
                a->vars[1] = 0;
            }
            break;
        case PatrolDownRight:
            a->srcX = 132;
            a->srcY = crawlRow;
            a->vars[2] = even ? 1 : 0;
            a->vars[3] = even ? 1 : 0;
            if (worldX + a->width > s.x2) {
                a->vars[5] = PatrolUpLeft;
            } else if (passed) {
                a->vars[5] = PatrolCurl;
                a->vars[1] = 0;
            }
            break;
        case PatrolCurl:
            a->srcX = 132;
            a->srcY = 80;
            a->vars[2] = 0;
            a->vars[3] = 0;
            if (a->vars[1] > 30) {
                a->vars[5] = PatrolRoll;
                a->vars[2] = 1;
                a->vars[3] = 1;
                a->x += 9;
            }
            break;
        case PatrolRoll:
            a->width = 24;
            a->height = 24;
            a->hitX = 1;
            a->hitY = 1;
            a->hitW = 22;
            a->hitH = 22;
            a->damage = 3;
            a->srcX = 80;
            a->srcY = static_cast<int16_t>(80 + 24 * ((t / 4) % 4));
            if (t % 3 == 0 && worldX > s.x2) {
                a->vars[3] += 1; // past the end of its slope: it falls
            } else if (t % 3 == 1 && a->vars[3] < 3) {
                a->vars[2] += 1;
                a->vars[3] += 1;
            }
            if (a->y > 256) a->layer = LayerDead;
            break;
        default:
            break;
        }
    }
    a->vars[1] += 1;
}

// --- WideCharger -------------------------------------------------------------------------------

void initWideCharger(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->hitPoints = 1;
    a->damage = 3;
    a->srcX = 176;
    a->srcY = 0;
    a->hitY = 2;
    a->hitH = 14;
    a->facing = toI16(a->vars[0]);
    a->vars[0] = ChargerWait;
}

void updateWideCharger(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    const int t = whole(a->vars[1]);
    const int groundLine = 8 * stageRecord.stage + 200;
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        a->vars[2] = 0;
        a->vars[3] = 0;
        blinkApart(a, a->vars[6], kChargerScore, [a] {
            int bx = a->x + 8 + dxGetRand(46);
            int by = a->y - 8 + dxGetRand(a->height);
            spawnBurst(bx, by);
        });
    } else {
        switch (whole(a->vars[0])) {
        case ChargerWait:
            a->vars[2] = 0;
            a->vars[3] = 0;
            if (player()->x + 16 > a->x - 48) {
                a->vars[0] = ChargerLeap;
                a->vars[3] = -3;
                a->srcY = 32;
                a->width = 62;
                a->height = 32;
                a->hitY = 4;
                a->hitH = 24;
                a->x -= 10;
                a->y -= 10;
            }
            break;
        case ChargerLeap:
            a->srcY = 32;
            a->width = 62;
            a->height = 32;
            a->vars[2] = 4 - 8 * a->facing;
            if (t % 3 == 0 && a->vars[3] < 8) a->vars[3] += 1;
            if (a->y + a->height - 2 >= groundLine && a->vars[3] > 0) {
                if (a->vars[4] == 0) turnAround(a, a->vars[2]); // only the first landing turns it
                a->vars[0] = ChargerRun;
                a->vars[3] = 0;
            }
            break;
        case ChargerRun: {
            a->y = static_cast<int16_t>(groundLine - 28);
            a->srcY = static_cast<int16_t>(32 + 32 * ((t / 5) % 4));
            const int px = player()->x + 16;
            if (a->vars[4] == 0 && px > a->x - 40 && px < a->x + a->width + 40) {
                a->vars[0] = ChargerLeap;
                a->vars[3] = -4;
                a->vars[4] = 1;
            } else if ((a->x > 336 && a->vars[2] > 0) || (a->x + a->width < -16 && a->vars[2] < 0)) {
                a->layer = LayerDead;
            }
            break;
        }
        default:
            break;
        }
        if (whole(a->vars[0]) != ChargerWait) {
            a->hitX = a->facing == FacingRight ? 18 : 8;
            a->hitW = 36;
        }
    }
    a->vars[1] += 1;
}
