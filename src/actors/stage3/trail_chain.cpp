// The trail chain: a flying head that steers toward the player in turns of 30 degrees (veering
// 90 degrees away when struck) and leaves a trail of seven points on the blackboard, and seven
// links that each follow their own point of it, so the body retraces the head's path. Only the
// head can be hurt; when it dies, it and then its links burst one after another.
#include "actors/stage3/trail_chain.h"

#include <cmath>
#include <cstdlib>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"

using namespace chain;

namespace {

// Steers a flying head and drives its links through a clock and a list of points on the
// blackboard. Here only the head writes the clock: it stays at 0 until the head wakes, counts up
// while it lives and counts down from -1 as it dies. At each steering beat the head turns, shifts
// the points back and writes a new one in front, and each link aims at the point of its own place.
// Head and links must hold the base number in the same slot, since one clock reader serves both.
int clockOf(const ActorRecord* a) {
    return whole(readFlag(clockEntry(whole(a->vars[HeadBase]))));
}
void blink(ActorRecord* a, int clock) {
    // The clock is negative while dying, and C++ gives -4 % 3 as -1, so without abs the test for 1
    // would never pass.
    a->layer = std::abs(clock) % 3 == 1 ? LayerTrigger : LayerScenery;
}
void wrapAngle(double& v) {
    if (v > 2 * kPi) v -= 2 * kPi;
}

void headDying(ActorRecord* a) {
    const int b = whole(a->vars[HeadBase]);
    if (readFlag(clockEntry(b)) >= 0) writeFlag(clockEntry(b), -1);
    const int clock = clockOf(a);
    if (clock == -1) {
        rewardDefeat(kHeadScore);
        a->vars[HeadMood] = kHeadDead;
        a->vars[HeadSpeedX] = a->vars[HeadSpeedY] = 0;
    } else if (clock == -40 && a->layer != LayerDead) {
        a->layer = LayerTrigger;
        playSe(assets.seDestroy);
        spawnBurst(a->x - 8, a->y - 8);
    }
    // The head has to outlast its links because it alone moves the clock: the seventh link bursts
    // at -82, the head goes at -101.
    if (clock < -100) {
        a->layer = LayerDead;
    } else if (clock > -40 && a->layer != LayerDead) {
        blink(a, clock);
    }
    writeFlag(clockEntry(b), clock - 1);
}

void steer(ActorRecord* a) {
    ActorRecord& p = *player();
    const double px = p.x + 16 - a->x, py = p.y + 24 - a->y;
    double& v = a->vars[HeadAngle];
    // At angle 0 the measured vector is (0, 20), straight down, while leaveTrail sets the next
    // point 20 px up, so it stands for the tail. If turning back brings the tail nearer the
    // player, the head turns forward instead.
    const double s0 = angleBetween(px, py, 20 * -std::sin(v), 20 * std::cos(v));
    const double s1 = angleBetween(px, py, 20 * -std::sin(v - kTurn30), 20 * std::cos(v - kTurn30));
    // `scratch` holds the hit points of the last steering beat, so a drop means a hit since then.
    // The turn goes the opposite way to normal steering.
    if (a->hitPoints < a->scratch) {
        v -= s1 < s0 ? kTurn90 : kTurn270;
        wrapAngle(v);
        a->vars[HeadMood] = kHeadStruck;
    } else if (a->vars[HeadMood] < 3) {
        v += s1 < s0 ? kTurn30 : kTurn330;
        wrapAngle(v);
    }
}

void leaveTrail(ActorRecord* a) {
    const int b = whole(a->vars[HeadBase]);
    rotatePoint(a->x, a->y - 20, a->x, a->y, 2 * kPi - a->vars[HeadAngle], &a->vars[HeadNextX],
                &a->vars[HeadNextY]);
    const double nextX = a->vars[HeadNextX], nextY = a->vars[HeadNextY];
    // Copying from the oldest end reads each point before it is overwritten.
    for (int i = kTrailPoints; i >= 2; --i) {
        writeFlag(pointXEntry(b, i), readFlag(pointXEntry(b, i - 1)));
        writeFlag(pointYEntry(b, i), readFlag(pointYEntry(b, i - 1)));
    }
    // x is stored in the world and linkAim takes the camera off again; y is stored and read
    // without the camera.
    writeFlag(pointXEntry(b, 1), stageRecord.cameraX + nextX);
    writeFlag(pointYEntry(b, 1), nextY);
    // The aim is mirrored in x, and headAwake negates the step to match: from x 100 with the next
    // point at 110 it aims at 90.
    setAimSteps(a->x, a->y, toI16(2 * a->x - nextX), toI16(nextY), 1.25, &a->vars[HeadStepX]);
}

void headAwake(ActorRecord* a) {
    const int b = whole(a->vars[HeadBase]);
    writeFlag(b + 15, 0);
    const int clock = clockOf(a);
    if (clock % kSteerEvery == 0 && clock > 0) {
        steer(a);
        // This must follow steer, which compares against the old value.
        a->scratch = a->hitPoints;
        leaveTrail(a);
        if (a->vars[HeadMood] > kHeadAwake) a->vars[HeadMood] -= 1;
    }
    const int t = clock % 3;
    a->vars[HeadSpeedX] = -a->vars[HeadStepX + t];
    a->vars[HeadSpeedY] = a->vars[HeadStepY + t];
    writeFlag(clockEntry(b), clock + 1);
}

void linkAim(ActorRecord* a, int place) {
    const int b = whole(a->vars[LinkBase]);
    const double pointX = readFlag(pointXEntry(b, place)), pointY = readFlag(pointYEntry(b, place));
    setAimSteps(a->x, a->y, toI16(a->x - ((pointX - a->x) - stageRecord.cameraX)), toI16(pointY), 1.25,
                &a->vars[LinkStepX]);
    // The three steps are used in turn, so their sum is the motion over three frames, with x
    // negated back from the mirrored aim.
    const double motionX = -a->vars[LinkStepX] - a->vars[LinkStepX + 1] - a->vars[LinkStepX + 2];
    const double motionY = a->vars[LinkStepY] + a->vars[LinkStepY + 1] + a->vars[LinkStepY + 2];
    const double angle = angleBetween(0, -20, 10 * motionX, 10 * motionY);
    // The angle is measured from straight up and does not tell left from right, so leftward motion
    // takes the rest of the full turn.
    a->vars[LinkAngle] = motionX < 0 ? 2 * kPi - angle : angle;
}

} // namespace

// --- TrailChainHead ----------------------------------------------------------------------------

void initTrailChainHead(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = kHeadCell.x,
                .cellY = kHeadCell.y,
                .hit = {-6, -6, 12, 12},
                .hitPoints = kHeadHitPoints,
                .damage = 3});
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[HeadAngle] = 0;
}

void updateTrailChainHead(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, toI16(a->vars[HeadSpeedX]), toI16(a->vars[HeadSpeedY]));
    // Clock 0 means not yet started; headAwake moves it on, so this wakes the head once.
    if (a->x > -200 && clockOf(a) == 0) a->vars[HeadMood] = kHeadAwake;
    if (a->hitPoints <= 0) {
        headDying(a);
    } else if (a->vars[HeadMood] > 1) {
        headAwake(a);
    }
}

// --- TrailChainLink ----------------------------------------------------------------------------

void initTrailChainLink(ActorRecord* a) {
    const int place = whole(a->vars[LinkPlaceParam]);
    // The hit points hold the link's place in the chain, which picks its trail point, its start
    // and its burst.
    setBody(a, {.layer = LayerHazard,
                .picture = stageRecord.stagePicture,
                .cellX = kLinkCell.x,
                .cellY = kLinkCell.y,
                .hit = {-6, -6, 12, 12},
                .hitPoints = static_cast<int16_t>(place),
                .damage = 3});
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[LinkAngle] = 0;
    a->vars[LinkSpeedY] = 0;
    a->facing = static_cast<int16_t>(whole(a->vars[LinkFacingParam]));
    a->vars[LinkFacingParam] = 0;
}

void updateTrailChainLink(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, toI16(a->vars[LinkSpeedX]), toI16(a->vars[LinkSpeedY]));
    const int clock = clockOf(a);
    const int place = a->hitPoints;
    if (clock < 0) {
        a->vars[LinkSpeedX] = a->vars[LinkSpeedY] = 0;
        // Place 1 bursts at -46, place 2 at -52, and so on, six frames apart.
        if (clock == -(40 + 6 * place)) {
            spawnBurst(a->x - 8, a->y - 8);
            a->layer = LayerDead;
            playSe(assets.seDestroy);
        } else {
            blink(a, clock);
        }
        return;
    }
    // The test is strict because at kSteerEvery * place the link's point has not been written yet.
    // One beat later it holds the first point the head left, so every link starts from there.
    if (clock % kSteerEvery == 0 && clock > kSteerEvery * place) linkAim(a, place);
    if (clock % 4 == 0) a->facing = a->facing == FacingLeft ? FacingRight : FacingLeft;
    if (clock >= kSteerEvery * place) {
        const int t = clock % 3;
        a->vars[LinkSpeedX] = -a->vars[LinkStepX + t];
        a->vars[LinkSpeedY] = a->vars[LinkStepY + t];
    }
}
