// The ascent's enemies. Pacing chasers rise from below the screen while the player waits at the top
// of the room, swinging past the player 56 px either side on their way up. When the player boards
// the last elevator a ring of eight blades closes in around it and circles it, each pointing at
// the elevator, until it has gone far enough down; then the ring slows and the blades fly off.
// A blade hurts by its own line test; struck down, it tumbles away.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/player.h"
#include "actors/stage3/ascent.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace ascent;

namespace {

// --- PacingChaser ------------------------------------------------------------------------------

// A pose: its cell, size and hitbox.
struct ChaserPose {
    int16_t cellX, cellY, w, h;
    int16_t hitX, hitY, hitW, hitH;
};
constexpr ChaserPose kStanding{149, 0, 21, 45, 5, 17, 11, 24};
constexpr ChaserPose kFastRight{170, 0, 32, 41, 9, 12, 20, 22};
constexpr ChaserPose kFasterRight{146, 45, 37, 38, 9, 11, 24, 18};
constexpr ChaserPose kFastLeft{170, 0, 32, 41, 3, 12, 20, 22};
constexpr ChaserPose kFasterLeft{146, 45, 37, 38, 4, 11, 24, 18};

void wearPose(ActorRecord* a, const ChaserPose& pose) {
    setCell(a, pose.cellX, pose.cellY);
    a->width = pose.w, a->height = pose.h;
    setHitbox(a, pose.hitX, pose.hitY, pose.hitW, pose.hitH);
}

void shift(ActorRecord* a, int dx, int dy) {
    a->x = wrap16(a->x + dx);
    a->y = wrap16(a->y + dy);
}

// The pose by its x speed s, shifted against the previous pose p so that the body stays in place.
void chaserPose(ActorRecord* a) {
    const int s = whole(a->vars[ChaserSpeedX]);
    const int p = whole(a->vars[ChaserLastSpeedX]);
    switch (s) {
    case 2:
        wearPose(a, kFastRight), a->facing = FacingRight;
        if (p == 1) shift(a, 0, 2);
        if (p == 3) shift(a, 0, -5);
        break;
    case 3:
        wearPose(a, kFasterRight), a->facing = FacingRight;
        if (p == 2) shift(a, 0, 5);
        break;
    case -2:
        wearPose(a, kFastLeft), a->facing = FacingLeft;
        if (p == -1) shift(a, -11, 2);
        if (p == -3) shift(a, 5, -5);
        break;
    case -3:
        wearPose(a, kFasterLeft), a->facing = FacingLeft;
        if (p == -2) shift(a, -5, 5);
        break;
    default:
        wearPose(a, kStanding);
        if (p == 2) shift(a, 0, -2);
        if (p == -2) shift(a, 11, -2);
        break;
    }
    a->vars[ChaserLastSpeedX] = a->vars[ChaserSpeedX];
}

void chaserDefeated(ActorRecord* a) {
    if (a->vars[ChaserDefeatClock] == 0) a->vars[ChaserSpeedX] = a->vars[ChaserSpeedY] = 0;
    blinkApart(
        a, a->vars[ChaserDefeatClock], kChaserScore, 12,
        [a] {
            const int bx = a->x - 8 + dxGetRand(a->width);
            const int by = a->y - 8 + dxGetRand(a->height);
            spawnBurst(bx, by);
        },
        LastBlink::BurstsThenRemoved);
}

// It swings past the player's centre by 56 px either side, its speed changing by 1 every 8 frames.
void chaserDrift(ActorRecord* a) {
    const int t = whole(a->vars[ChaserClock]);
    const int centre = player()->x + 16;
    switch (whole(a->vars[ChaserState])) {
    case ChaserStarting:
        a->vars[ChaserSpeedX] = a->vars[ChaserSpeedY] = 0;
        if (a->x < 16 * a->vars[ChaserStartColumn]) {
            a->vars[ChaserState] = ChaserDriftRight;
            a->vars[ChaserSpeedY] = a->vars[ChaserRise];
            a->layer = LayerEnemy;
            a->srcX = wrap16(a->srcX + 21);
        }
        break;
    case ChaserDriftRight:
        if (a->vars[ChaserSpeedX] < 3 && t % 8 == 0) a->vars[ChaserSpeedX] += 1;
        if (a->x > centre + 56) a->vars[ChaserState] = ChaserDriftLeft;
        break;
    case ChaserDriftLeft:
        if (a->vars[ChaserSpeedX] > -3 && t % 8 == 0) a->vars[ChaserSpeedX] -= 1;
        if (a->x + a->width < centre - 56) a->vars[ChaserState] = ChaserDriftRight;
        break;
    default:
        break;
    }
}

// --- RingBlade ---------------------------------------------------------------------------------

double wrapAngle(double angle) {
    if (angle >= kTwoPi) return angle - kTwoPi;
    if (angle < 0) return angle + kTwoPi;
    return angle;
}

struct Ring {
    double x, y, radius, slowDown;
};
Ring ring() {
    return {readFlag(kFlagRingX), readFlag(kFlagRingY), readFlag(kFlagRingRadius),
            readFlag(kFlagRingSlowDown)};
}

void placeOnRing(ActorRecord* a, const Ring& c, double radius) {
    rotatePoint(c.x, c.y - radius, c.x, c.y, a->vars[BladeAngle], &a->vars[BladeTipX], &a->vars[BladeTipY]);
    a->x = toI16(a->vars[BladeTipX]);
    a->y = toI16(a->vars[BladeTipY]);
}

// The ring turns a full turn in 60 frames while it has not begun to slow, ever more slowly after;
// each blade points at the centre.
void circling(ActorRecord* a, const Ring& c) {
    a->vars[BladeAngle] = wrapAngle(a->vars[BladeAngle] + kPi / (c.slowDown + 30));
    placeOnRing(a, c, c.radius);
    double aim = angleBetween(c.x - a->x, c.y - a->y, 0, 100);
    if (c.x > a->x) aim = kTwoPi - aim;
    a->vars[BladeAim] = aim;
    a->vars[BladeDrawAngle] = aim;
    if (c.slowDown >= kRingSendOff) {
        a->vars[BladeState] = BladeLeaving;
        a->vars[BladeClock] = 0;
    }
}

// It moves out by up to 81 px, then falls back through the centre and out the other side.
void leaving(ActorRecord* a, const Ring& c) {
    const double t = a->vars[BladeClock];
    a->vars[BladeOut] = 10 * t - powSafe(t / 1.8, 2);
    placeOnRing(a, c, c.radius + a->vars[BladeOut]);
    if (a->x > 520 || a->x < -200 || a->y > 440 || a->y < -200) a->layer = LayerDead;
}

void destroyed(ActorRecord* a) {
    if (a->layer == LayerEnemy) {
        playSe(assets.seDestroy);
        status.score += kBladeScore;
    }
    if (a->y > 272) {
        a->layer = LayerDead;
        return;
    }
    const int t = whole(a->vars[BladeClock]);
    a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    a->vars[BladeDrawAngle] += 0.1570796327;
    if (t % 3 == 1) {
        a->vars[BladeFall] += 1;
        if (t % 2 == 0) spawnBurst(a->x - 8, a->y - 8);
    }
}

// The blade as a line: the diagonal of its hitbox that lies along it hurts the player, 2, 3 or 6
// by difficulty, without the combat pass's factor.
void bladeHurts(ActorRecord* a) {
    rotatePoint(a->x, a->y + 20, a->x, a->y, a->vars[BladeDrawAngle], &a->vars[BladeTipX],
                &a->vars[BladeTipY]);
    const double dx = std::fabs(a->x - a->vars[BladeTipX]);
    const double dy = std::fabs(a->y - a->vars[BladeTipY]);
    if (a->vars[BladeState] >= BladeDestroyed) return;
    setHitbox(a, -whole(dx), -whole(dy), 2 * whole(dx), 2 * whole(dy));
    ActorRecord* p = player();
    if (invulnFrames(*p) > 0) return;
    const int16_t left = wrap16(a->x + a->hitX), top = wrap16(a->y + a->hitY);
    const int16_t right = wrap16(left + a->hitW), bottom = wrap16(top + a->hitH);
    const double angle = a->vars[BladeDrawAngle];
    const bool rising = angle <= kPi / 2 || (angle > kPi && angle <= 1.5 * kPi);
    const int16_t pl = wrap16(p->x + p->hitX), pt = wrap16(p->y + p->hitY);
    const int16_t pr = wrap16(pl + p->hitW), pb = wrap16(pt + p->hitH);
    const bool touches = rising ? segmentTouchesRect(left, bottom, right, top, pl, pt, pr, pb) != 0
                                : segmentTouchesRect(left, top, right, bottom, pl, pt, pr, pb) != 0;
    if (!touches) return;
    static constexpr int kDamage[] = {2, 3, 6};
    hurtPlayer(kDamage[settings.difficulty < 3 ? settings.difficulty : 2]);
}

} // namespace

// --- PacingChaser --------------------------------------------------------------------------------

void initPacingChaser(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = 128,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
    a->vars[ChaserStartColumn] = a->vars[ChaserState];
    a->vars[ChaserState] = a->vars[ChaserStateParam];
    a->vars[ChaserRise] = a->y < 200 ? 1 : -1;
}

void updatePacingChaser(ActorRecord* a) {
    if (removedThisPass(a)) return;
    // It rises on three frames of five.
    const int t = whole(a->vars[ChaserClock]);
    const int16_t dy = (t % 5) % 2 == 1 ? 0 : toI16(a->vars[ChaserSpeedY]);
    moveActorScrolled(a, toI16(a->vars[ChaserSpeedX]), dy);
    if (a->hitPoints <= 0) {
        chaserDefeated(a);
        return;
    }
    chaserDrift(a);
    if (a->vars[ChaserState] != ChaserStarting) chaserPose(a);
    if (a->y > 256 || a->y < -48) a->layer = LayerDead;
    a->vars[ChaserClock] += 1;
}

// --- RingBlade -----------------------------------------------------------------------------------

void initRingBlade(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 183,
                .cellY = 41,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = DamageNone});
    a->drawMode = DrawModeRotated;
    a->vars[BladeScale] = 1;
    a->vars[BladeDrawAngle] = 0;
    a->vars[BladeAngle] = kPi * a->vars[BladeAngle] / 180;
    a->vars[BladeOut] = 0;
}

void updateRingBlade(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, toI16(a->vars[BladeFall]));
    if (a->hitPoints <= 0) a->vars[BladeState] = BladeDestroyed;
    const Ring c = ring();
    switch (whole(a->vars[BladeState])) {
    case BladeCircling:
        circling(a, c);
        break;
    case BladeLeaving:
        leaving(a, c);
        break;
    case BladeDestroyed:
        destroyed(a);
        break;
    default:
        break;
    }
    bladeHurts(a);
    a->vars[BladeDrawAngle] = wrapAngle(a->vars[BladeDrawAngle]);
    a->vars[BladeClock] += 1;
}
