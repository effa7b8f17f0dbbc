// The launcher on the wall that lets go of a weight and two blades once the player comes within
// reach. The weight drops, slams onto a floor, hops and drops on through it; the blades fly up and
// outward, stop, then hunt the player: they turn toward it a little each frame (quickly while slow,
// slowly while fast) and move in surges on a 60-frame cycle. Only a hunting blade's own line test
// hurts, and a hunting blade can be struck down.
#include "actors/stage3/homing_blades.h"

#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"

using namespace launcher;

namespace {

constexpr int16_t kLauncherCellX = 146, kLauncherCellY = 83;
constexpr int16_t kWeightCellX = 178, kWeightCellY = 83;
constexpr int16_t kBladeCellX = 183, kBladeCellY = 41;
constexpr double kBladeHalfLength = 20;
constexpr double kSpinStep = 0.1570796327; // a twentieth of a half turn

} // namespace

// --- TwinLauncher ------------------------------------------------------------------------------

void initTwinLauncher(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcX = kLauncherCellX;
    a->srcY = kLauncherCellY;
}

void updateTwinLauncher(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->x >= 16 * a->vars[LauncherColumn] || a->layer == LayerDead) return;
    const int d = stageRecord.cameraX - stageRecord.prevCameraX;
    spawnActor(KindDroppedWeight, wrap16(a->x + 7 + d), wrap16(a->y + 7), 18, 24);
    spawnActor(KindHomingBlade, wrap16(a->x + 16 + d), wrap16(a->y + 16), 9, 40, 0, 0, 0, 0, 315, 0);
    spawnActor(KindHomingBlade, wrap16(a->x + 16 + d), wrap16(a->y + 16), 9, 40, 0, 0, 0, 0, 45, 1);
    a->layer = LayerDead;
}

// --- DroppedWeight -----------------------------------------------------------------------------

void initDroppedWeight(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->srcX = kWeightCellX;
    a->srcY = kWeightCellY;
    a->hitX = 1, a->hitY = 1, a->hitW = 16, a->hitH = 22;
    a->damage = 3;
    a->vars[WeightSinceLanding] = 10;
}

void updateDroppedWeight(ActorRecord* a) {
    if (removedThisPass(a)) return;
    double& since = a->vars[WeightSinceLanding];
    double& speedY = a->vars[WeightSpeedY];
    moveActorScrolled(a, 0, toI16(speedY));
    if (whole(since) % 4 == 3) speedY += 1;
    if (since == 1) speedY = -2; // the hop after a landing
    if (a->y > kScreenH) {
        a->layer = LayerDead;
    } else if (since > 20) {
        // Only a floor of set 1 stops it; the landing height is the crossing's world y taken back
        // to the screen, so the slam lands true however the room has scrolled.
        CrossingPoint c{};
        if (findCrossedSet(wrap16(a->x + 9), wrap16(a->y + 20), wrap16(a->x + 9), toI16(speedY + a->y + 20),
                           &c) == SegmentSetFloor) {
            a->vars[WeightProbeX] = c.x;
            a->vars[WeightProbeY] = c.y;
            speedY = c.y - (stageRecord.cameraY + a->y) - 23;
            since = 0;
            playSe(assets.seQuake);
        }
    }
    since += 1;
}

// --- HomingBlade -------------------------------------------------------------------------------

namespace {

double& heading(ActorRecord* a) {
    return a->vars[BladeHeading];
}

void launched(ActorRecord* a, double t) {
    a->vars[BladeSpeedY] = t / 5 - 5;
    a->vars[BladeSpeedX] = 5 - t / 5;
    if (a->facing == 0) a->vars[BladeSpeedX] = -a->vars[BladeSpeedX];
    if (a->vars[BladeSpeedY] == 0) {
        a->vars[BladeClock] = 0;
        a->vars[BladeState] = BladeHunting;
        a->vars[BladeSpeedX] = a->vars[BladeSpeedY] = 0;
    }
}

// The speed counter's 60-frame cycle: it rises for 40 frames (36 on NORMAL), then falls by 2 a frame
// to rest.
void surge(ActorRecord* a, int t) {
    const int rising = settings.difficulty >= DifficultyHard ? 40 : 36;
    if (t % 60 < rising) {
        a->scratch += 1;
    } else if (a->scratch > 0) {
        a->scratch -= 2;
    }
}

// Turns the heading toward the player by pi / D, the shorter way, unless already within pi / D.
void turnToPlayer(ActorRecord* a) {
    if (a->scratch < 10) {
        a->hitX = settings.difficulty >= DifficultyHard ? 45 : 60;
    } else {
        a->hitX = 180;
    }
    const double step = kPi / a->hitX;
    const ActorRecord& p = *player();
    double target = angleBetween(p.x + 16 - a->x, p.y + 24 - a->y, 0, 100);
    if (p.x + 16 > a->x) target = kTwoPi - target;
    a->vars[BladeTarget] = target;
    double& h = heading(a);
    if (std::fabs(h - target) > step) {
        double ahead = h - target;
        if (ahead < 0) ahead += kTwoPi;
        double behind = target - h;
        if (behind < 0) behind += kTwoPi;
        a->vars[BladeTurnLeft] = ahead;
        a->vars[BladeTurnRight] = behind;
        h += ahead < behind ? -step : step;
    }
}

// The blade's line, the diagonal of its box that follows the way it points, against the player.
void cutPlayer(ActorRecord* a) {
    ActorRecord& p = *player();
    if (invulnFrames(p) > 0) return;
    const double h = heading(a);
    const int left = a->x + a->hitX, top = a->y + a->hitY;
    const int right = left + a->hitW, bottom = top + a->hitH;
    const bool rising = h <= kPi / 2 || (h > kPi && h <= 1.5 * kPi);
    const int ay = rising ? bottom : top, by = rising ? top : bottom;
    const int pl = p.x + p.hitX, pt = p.y + p.hitY;
    if (segmentTouchesRect(wrap16(left), wrap16(ay), wrap16(right), wrap16(by), wrap16(pl), wrap16(pt),
                           wrap16(pl + p.hitW), wrap16(pt + p.hitH))) {
        static constexpr int kCut[] = {2, 3, 6};
        p.hitPoints = wrap16(p.hitPoints - kCut[settings.difficulty % 3]);
        invulnFrames(p) = 120;
    }
}

void hunting(ActorRecord* a, int t) {
    if (a->layer != LayerDead) a->layer = LayerEnemy;
    surge(a, t);
    turnToPlayer(a);
    double tipX = 0, tipY = 0;
    rotatePoint(a->x, a->y + kBladeHalfLength, a->x, a->y, heading(a), &tipX, &tipY);
    a->vars[BladeTipX] = tipX;
    a->vars[BladeTipY] = tipY;
    const int dx = whole(std::fabs(a->x - tipX)), dy = whole(std::fabs(a->y - tipY));
    a->hitX = wrap16(-dx), a->hitW = wrap16(2 * dx);
    a->hitY = wrap16(-dy), a->hitH = wrap16(2 * dy);
    cutPlayer(a);
    // The aim's six steps land in slots 4 to 9; slot 9 is combat's touch slot, so it is cleared.
    double* steps = &a->vars[BladeTurnLeft];
    setAimSteps(a->x, a->y, toI16(tipX), toI16(tipY), a->scratch / 12.0, steps);
    a->vars[BladeSpeedX] = -steps[t % 3];
    a->vars[BladeSpeedY] = steps[3 + t % 3];
    a->vars[VarTouch] = 0;
}

void destroyed(ActorRecord* a, int t) {
    if (a->layer == LayerEnemy) {
        a->vars[BladeSpeedX] = a->vars[BladeSpeedY] = 0;
        rewardDefeat(kBladeScore);
    }
    if (a->y > 272) {
        a->layer = LayerDead;
    } else {
        a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    }
    heading(a) += a->facing == 0 ? kSpinStep : -kSpinStep;
    if (t % 3 == 1) {
        a->vars[BladeSpeedY] += 1;
        if (t % 2 == 0) spawnBurst(a->x - 8, a->y - 8);
    }
}

} // namespace

void initHomingBlade(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[BladeScale] = 1;
    heading(a) = kPi * a->vars[BladeStartAngle] / 180;
    a->facing = toI16(a->vars[BladeSide]);
    a->vars[BladeSpeedY] = -4;
    a->vars[BladeTurnLeft] = 0;
    a->vars[BladeTurnRight] = 0;
    a->vars[BladeSpeedX] = a->facing == 1 ? 4 : -4;
    a->hitX = 180;
    a->scratch = 0;
    a->srcX = kBladeCellX;
    a->srcY = kBladeCellY;
    a->hitPoints = 1;
    a->damage = DamageNone;
}

void updateHomingBlade(ActorRecord* a) {
    if (removedThisPass(a)) return;
    const double t = a->vars[BladeClock];
    moveActorScrolled(a, toI16(a->vars[BladeSpeedX]), toI16(a->vars[BladeSpeedY]));
    if (a->hitPoints <= 0) a->vars[BladeState] = BladeDestroyed;
    switch (whole(a->vars[BladeState])) {
    case BladeLaunched:
        launched(a, t);
        break;
    case BladeHunting:
        hunting(a, whole(t));
        break;
    case BladeDestroyed:
        destroyed(a, whole(t));
        break;
    default:
        break;
    }
    double& h = heading(a);
    if (h >= kTwoPi) h -= kTwoPi;
    if (h < 0) h += kTwoPi;
    a->vars[BladeClock] += 1;
}
