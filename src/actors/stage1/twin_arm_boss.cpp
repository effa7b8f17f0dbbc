// The first stage's boss: a core flanked by two jointed arms hanging from the ceiling. The arms
// swing, wind up, rise and slam; a slamming claw stretches to the floor and sends spikes along
// it. Only the core can be hurt. A controller pans the camera to the room's end, builds the boss
// and, once it has fallen apart, leaves the boss-clear orb.
//
// The parts talk through the blackboard: entries 0..3 and 4..7 hold the x and y of each arm's far
// end; 8 and 9 each side's slam (and from the core's death on, the fall-apart clocks); 10 and 11
// each side's next move.
#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace stage1;

namespace {

constexpr int kFlagLeftSlam = 8;
constexpr int kFlagRightSlam = 9;
constexpr int kFlagLeftNext = 10;
constexpr int kFlagRightNext = 11;

constexpr double kDeg1 = kPi / 180;
constexpr double kDeg2 = kPi / 90;
constexpr double kDeg3 = kPi / 60;
constexpr double kDeg4 = kPi / 45;
constexpr double kDeg9 = 0.1570796327;

constexpr int kCoreHitPoints = 96;
constexpr int kCoreScore = 1500;
constexpr int kFloorY = 208;

double& flag(int i) {
    return stageRecord.stageFlagTable[i];
}

enum ControllerState { ControllerPan = 0, ControllerBuild = 1, ControllerWait = 2 };
enum ArmState {
    ArmDescend = 0,
    ArmSettle = 1,
    ArmSwing = 2,
    ArmWind = 3,
    ArmRise = 4,
    ArmSlam = 5,
    ArmFallApart = 7
};
enum ClawState { ClawIdle = 0, ClawSlam = 1 };
enum CoreState { CoreOpening = 0, CoreClosing = 1, CoreOpen = 2, CoreDestroyed = 3 };

} // namespace

// --- TwinArmBossController ---------------------------------------------------------------------

void initTwinArmBossController(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcX = 0;
    a->srcY = 208;
}

void updateTwinArmBossController(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    StageRecord& s = stageRecord;
    switch (whole(a->vars[0])) {
    case ControllerPan: {
        if (a->x + a->width < 352) {
            // The camera pans right while the player keeps its place in the room.
            play.scrollLock = ScrollLockX;
            s.cameraX += 3;
            a->x -= 3;
            player()->x -= 3;
        }
        const int roomEnd = 16 * s.layerWidth[1] - 320;
        if (s.cameraX >= roomEnd) {
            s.cameraX = static_cast<int16_t>(roomEnd);
            pxtone_Tune_Fadeout(3000);
            a->vars[1] = 0;
            a->vars[0] = ControllerBuild;
        }
        break;
    }
    case ControllerBuild:
        a->x = 96;
        if (whole(a->vars[1]) == 200) {
            playBgm("bgm\\boss.ptcop");
            spawnActor(KindTwinArmBossCore, 159, 104, 16, 32);
            spawnActor(KindTwinArmBossArm, 90, -88, 14, 128, 0, 0, 0, 0, 80, 0);
            spawnActor(KindTwinArmBossArm, 0, 0, 14, 128, 0, 0, 0, 0, 128, 1);
            spawnActor(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 1);
        } else if (whole(a->vars[1]) == 230) {
            spawnActor(KindTwinArmBossArm, 231, -88, 14, 128, 0, 0, 0, 0, 80, 2);
            spawnActor(KindTwinArmBossArm, 0, 0, 14, 128, 0, 0, 0, 0, 128, 3);
            spawnActor(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 3);
            a->vars[0] = ControllerWait;
        }
        break;
    case ControllerWait:
        // The core's removal starts the right entry at 5; the orb comes when it reaches 120.
        if (flag(kFlagRightSlam) > 4) {
            flag(kFlagRightSlam) += 1;
            if (flag(kFlagRightSlam) == 120) spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 80, 0, 0, 0, 1);
        }
        break;
    default:
        break;
    }
    a->vars[1] += 1;
}

// --- TwinArmBossArm ----------------------------------------------------------------------------

namespace {

struct FallApart {
    int removeAfter, blinkAfter, blinkLayer, burstAfter, fallFrom;
    int burstSign; // the burst lies left (-1) or right (+1) of the arm
};
constexpr FallApart kFallApart[4] = {
    {150, 60, LayerAboveTile2, 90, 60, -1},
    {120, 30, LayerScenery, 60, 30, +1},
    {150, 60, LayerAboveTile2, 90, 60, +1},
    {120, 30, LayerScenery, 60, 30, -1},
};

void turnWhileFallingApart(ActorRecord* a, int arm) {
    double& angle = a->vars[11];
    const double halfPi = kPi / 2, threeHalfPi = 3 * kPi / 2, ninth = kPi / 9;
    switch (arm) {
    case 0:
        if (angle < halfPi - ninth || angle > kPi) angle += kDeg2;
        break;
    case 1:
        if (angle < halfPi || angle > threeHalfPi + ninth)
            angle -= kDeg3;
        else if (angle >= halfPi && angle <= threeHalfPi)
            angle += kDeg3;
        break;
    case 2:
        if (angle > threeHalfPi + ninth || angle < kPi) angle -= kDeg2;
        break;
    default:
        if (angle < halfPi - ninth || angle > threeHalfPi)
            angle += kDeg3;
        else if (angle >= halfPi && angle <= threeHalfPi)
            angle -= kDeg3;
        break;
    }
}

void fallApart(ActorRecord* a, int arm) {
    const FallApart& f = kFallApart[arm];
    const double clock = flag(kFlagLeftSlam);
    const int t = whole(a->vars[1]);
    turnWhileFallingApart(a, arm);
    if (clock > f.removeAfter) {
        a->layer = LayerDead;
    } else if (clock > f.blinkAfter) {
        a->layer = static_cast<uint8_t>(t % 4 < 2 ? f.blinkLayer : LayerTrigger);
    }
    if (clock > f.burstAfter && t % 3 == 0 && a->layer != LayerDead) {
        int bx = a->x - 8 + f.burstSign * dxGetRand(48);
        int by = a->y + dxGetRand(16);
        spawnBurst(bx, by);
    }
    if (clock >= f.fallFrom && a->y < 184) {
        if (t % 4 == 0 && a->vars[3] < 8) a->vars[3] += 1;
    } else {
        a->vars[3] = 0;
    }
}

} // namespace

void initTwinArmBossArm(ActorRecord* a) {
    const int arm = whole(a->vars[5]);
    a->layer = arm % 2 == 0 ? LayerAboveTile3 : LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->srcX = 160;
    a->srcY = 80;
    a->vars[10] = 1.0;
    a->vars[11] = 0;
    if (arm >= 2) a->facing = FacingLeft;
}

void updateTwinArmBossArm(ActorRecord* a) {
    const int arm = whole(a->vars[5]) & 3;
    const bool left = arm < 2;
    const bool upper = arm % 2 == 0;
    const double turn = left ? 1 : -1; // the sides turn as mirror images
    double& angle = a->vars[11];

    moveActorScrolled(a, 0, toI16(a->vars[3]));
    if (flag(kFlagLeftSlam) < 30) {
        // A forearm hangs at its upper arm's far end.
        if (arm == 1) a->x = toI16(flag(0)), a->y = toI16(flag(4));
        if (arm == 3) a->x = toI16(flag(2)), a->y = toI16(flag(6));
    } else {
        a->vars[0] = ArmFallApart;
    }

    const int slamFlag = left ? kFlagLeftSlam : kFlagRightSlam;
    const int nextFlag = left ? kFlagLeftNext : kFlagRightNext;
    switch (whole(a->vars[0])) {
    case ArmDescend:
        a->y += 2;
        if (a->y >= a->vars[4]) {
            a->vars[0] = ArmSettle;
            a->vars[1] = 0;
        } else if (a->y > 80) {
            if (arm == 1) angle += kDeg4;
            if (arm == 3) angle -= kDeg4;
        }
        break;
    case ArmSettle:
        if (a->vars[1] <= 10)
            angle += turn * kDeg3;
        else
            a->vars[0] = ArmSwing;
        break;
    case ArmSwing:
        a->vars[6] = upper ? 90 : 45;
        angle -= turn * kPi / a->vars[6];
        if ((left && flag(0) > 112) || (!left && flag(2) < 208)) {
            a->vars[0] = ArmWind;
            flag(nextFlag) = dxGetRand(1);
        }
        break;
    case ArmWind:
        switch (arm) {
        case 0:
            if (angle < kPi / 6 || angle > kPi) angle += kDeg1;
            break;
        case 1:
            angle -= kDeg2;
            break;
        case 2:
            if (angle > kTwoPi - kPi / 6 || angle < kPi) angle -= kDeg1;
            break;
        default:
            angle += kDeg2;
            break;
        }
        if ((left && flag(1) < 6 && flag(kFlagLeftNext) == 0) ||
            (!left && flag(3) >= 314 && flag(kFlagRightNext) == 0))
            a->vars[0] = ArmSwing;
        if ((left && flag(5) < 100 && flag(kFlagLeftNext) == 1) ||
            (!left && flag(7) < 100 && flag(kFlagRightNext) == 1))
            a->vars[0] = ArmRise;
        break;
    case ArmRise:
        if (left && flag(4) > 96) {
            angle += kDeg2;
            a->vars[1] = 0;
        } else if (!left && flag(6) > 96) {
            angle -= kDeg2;
            a->vars[1] = 0;
        } else if (a->vars[1] > 40) {
            a->vars[0] = ArmSlam;
            a->vars[1] = 0;
        }
        break;
    case ArmSlam:
        if (flag(slamFlag) == 0) flag(slamFlag) = 1;
        if (a->vars[1] < 15) {
            // A short wind-up away from the bottom of the swing ...
            if (angle < kPi)
                angle += kDeg1;
            else if (angle > kPi)
                angle -= kDeg1;
        } else if (angle < kPi / 20 || angle > kTwoPi - kPi / 20) {
            // ... then down hard, and the floor shakes when it lands.
            if (angle != 0) playSe(assets.seQuake);
            angle = 0;
        } else if (angle < kPi) {
            angle -= kDeg9;
        } else {
            angle += kDeg9;
        }
        if (flag(slamFlag) == 2) {
            a->vars[0] = ArmWind;
            flag(slamFlag) = 0;
            flag(nextFlag) = dxGetRand(1);
        }
        break;
    case ArmFallApart:
        fallApart(a, arm);
        break;
    default:
        break;
    }

    a->vars[1] += 1;
    if (angle >= 2 * 3.141592654) angle -= kTwoPi;
    if (angle < 0) angle += kTwoPi;

    double endX = 0, endY = 0;
    rotatePoint(a->x, a->y + 56, a->x, a->y, -angle, &endX, &endY);
    flag(arm) = endX;
    flag(arm + 4) = endY;
}

// --- TwinArmBossClaw ---------------------------------------------------------------------------

void initTwinArmBossClaw(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeStretched;
    a->srcX = 128;
    a->hitX = 6;
    a->hitY = 8;
    a->hitW = 32;
    a->hitH = 24;
    a->srcY = whole(a->vars[5]) == 3 ? 32 : 208;
    a->damage = 3;
    a->vars[10] = a->width;
    a->vars[11] = a->height;
}

void updateTwinArmBossClaw(ActorRecord* a) {
    const int forearm = whole(a->vars[5]) == 3 ? 3 : 1;
    const int sideFlag = forearm == 1 ? kFlagLeftSlam : kFlagRightSlam;
    const int t = whole(a->vars[1]);

    if (flag(kFlagLeftSlam) > 4) {
        // The boss is beaten: the claw drops, blinks, bursts and goes.
        a->layer = LayerScenery;
        moveActorScrolled(a, 0, toI16(a->vars[3]));
        if (a->y < 176) {
            if (t % 4 == 0 && a->vars[3] < 8) a->vars[3] += 1;
        } else {
            a->vars[3] = 0;
        }
        if (flag(kFlagLeftSlam) >= 90) {
            a->layer = LayerDead;
        } else {
            a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
            if (flag(kFlagLeftSlam) > 30 && t % 3 == 0) {
                int bx = a->x - 8 + dxGetRand(44);
                int by = a->y + dxGetRand(whole(a->vars[11] - 16));
                spawnBurst(bx, by);
            }
        }
    } else {
        a->x = toI16(flag(forearm) - 22);
        a->y = toI16(flag(forearm + 4) - 8);
        switch (whole(a->vars[0])) {
        case ClawIdle:
            if (flag(sideFlag) == 1) {
                a->vars[0] = ClawSlam;
                a->vars[1] = 0;
            }
            break;
        case ClawSlam:
            if (a->y + a->vars[11] < kFloorY && a->vars[1] < 120) {
                if (a->vars[11] < 61) a->vars[11] += 1;
            } else if (a->vars[1] < 120) {
                // Down on the floor: spike pairs run out to both sides.
                a->height = static_cast<int16_t>(kFloorY - a->y);
                a->vars[11] = a->height;
                if (t > 60 && t % 10 == 0 && (settings.difficulty >= DifficultyHard || t < 110) &&
                    a->layer != LayerDead) {
                    playSe(assets.seRoot);
                    const int k = (t - 60) / 10;
                    const double centre = a->x + a->width / 2 - 6;
                    spawnActor(KindTwinArmBossFloorSpike, toI16(centre - 16 * k), 207, 16, 1, 0, t, 0);
                    spawnActor(KindTwinArmBossFloorSpike, toI16(centre + 16 * k), 207, 16, 1, 0, t, 1);
                }
            } else {
                if (flag(sideFlag) == 1) flag(sideFlag) = 2;
                if (a->vars[11] < 41) {
                    a->height = static_cast<int16_t>(kFloorY - a->y);
                    a->vars[11] = a->height;
                } else {
                    a->vars[11] = 41;
                    a->height = 41;
                    a->vars[0] = ClawIdle;
                }
            }
            break;
        default:
            break;
        }
    }
    a->vars[1] += 1;
}

// --- TwinArmBossCore ---------------------------------------------------------------------------

void initTwinArmBossCore(ActorRecord* a) {
    a->layer = LayerBreakable;
    a->drawMode = DrawModeStretched;
    a->picture = stageRecord.stagePicture;
    a->srcX = 16;
    a->srcY = 80;
    a->hitX = 2;
    a->hitY = 6;
    a->hitW = 12;
    a->hitH = 20;
    a->vars[10] = 2;
    a->vars[11] = a->height;
    a->hitPoints = kCoreHitPoints;
    a->vars[8] = kCoreHitPoints;
    status.bossMaxHp = kCoreHitPoints;
}

namespace {
void removeCore(ActorRecord* a) {
    playSe(assets.seDestroy);
    a->layer = LayerDead;
    status.score += kCoreScore;
    flag(kFlagRightSlam) = 5;
    spawnBurst(a->x - 7, a->y + 8);
    for (int delay : {-5, -10}) {
        int bx = a->x - 15 + dxGetRand(16);
        int by = a->y + dxGetRand(16);
        spawnBurst(bx, by, delay);
    }
    for (int j = 0; j <= 10; ++j) {
        int bx = a->x - 31 + dxGetRand(48);
        int by = a->y - 24 + dxGetRand(48);
        spawnBurst(bx, by, toI32(-13 + 3 * j));
    }
}
} // namespace

void updateTwinArmBossCore(ActorRecord* a) {
    // The camera is locked during the fight, so the core keeps its screen place.
    if (a->hitPoints < a->vars[8]) {
        a->vars[8] = a->hitPoints;
        if (a->hitPoints > 0) {
            a->vars[0] = CoreClosing; // it shuts when hit
        } else {
            a->vars[0] = CoreDestroyed;
            a->layer = LayerScenery;
            a->drawMode = DrawModeStretched;
            playSe(assets.seDestroy);
            a->vars[10] = 16;
            a->vars[11] = 32;
            a->srcX = 16;
            a->x = 152;
            pxtone_Tune_Stop();
            pxtone_Tune_Release();
            flag(kFlagLeftSlam) = 4;
        }
    }

    switch (whole(a->vars[0])) {
    case CoreOpening:
        a->drawMode = DrawModeStretched;
        a->srcX = 16;
        a->x -= 1;
        a->vars[10] += 2;
        if (a->vars[10] >= a->width) a->vars[0] = CoreOpen;
        break;
    case CoreClosing:
        a->drawMode = DrawModeStretched;
        a->srcX = 16;
        a->x += 1;
        a->vars[10] -= 2;
        if (a->vars[10] < 4) a->vars[0] = CoreOpening;
        break;
    case CoreOpen: {
        // It watches the player.
        a->drawMode = DrawModeSprite;
        const int px = player()->x + 16;
        if (px < a->x - 24) {
            a->srcX = 0;
            a->facing = FacingRight;
        } else if (px > a->x + 40) {
            a->srcX = 0;
            a->facing = FacingLeft;
        } else {
            a->srcX = 16;
        }
        break;
    }
    case CoreDestroyed: {
        double& clock = flag(kFlagLeftSlam);
        clock += 1;
        const int c = whole(clock);
        if (c == 30 || c == 60) playSe(assets.seDestroy);
        if (clock > 90) {
            if (status.bossGaugeY > -32) status.bossGaugeY -= 1;
            a->layer = c % 4 < 2 ? LayerScenery : LayerTrigger;
            if (clock <= 160) {
                if (c % 4 == 0) {
                    int bx = a->x - 24 + dxGetRand(48);
                    int by = a->y - 24 + dxGetRand(48);
                    spawnBurst(bx, by, -5);
                    if (c % 8 == 0) playSe(assets.seDestroy);
                }
            } else if (c % 4 == 0) {
                a->vars[10] -= 2;
                a->x += 1;
                if (a->vars[10] < 4) removeCore(a);
            }
        }
        break;
    }
    default:
        break;
    }

    if (a->hitPoints > 0 && status.bossGaugeY < 8) status.bossGaugeY += 1;
    status.bossHp = a->hitPoints;
}

// --- TwinArmBossFloorSpike ---------------------------------------------------------------------

void initTwinArmBossFloorSpike(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->damage = 2;
    a->srcY = 176;
    a->facing = toI16(a->vars[2]);
    a->srcX = a->vars[1] >= 100 ? 72 : 88;
    a->hitX = 2;
    a->hitY = 8;
    a->hitW = 12;
    a->hitH = 24;
}

void updateTwinArmBossFloorSpike(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (whole(a->vars[0]) == 0) {
        a->y -= 3;
        a->height += 3;
        if (a->height > 32) {
            a->height = 32;
            a->y = 176;
            a->vars[0] = 1;
        }
    } else {
        a->y += 3;
        a->height -= 3;
        if (a->height <= 0) a->layer = LayerDead;
    }
}
