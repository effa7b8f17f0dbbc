// The first stage's boss: a core flanked by two jointed arms hanging from the ceiling. The arms
// swing, wind up, rise and slam; a slamming claw stretches to the floor and sends spikes along
// it. Only the core can be hurt. A controller pans the camera to the room's end, builds the boss
// and, once it has fallen apart, leaves the boss-clear orb.
//
// The parts talk through the blackboard: entries 0..3 and 4..7 hold the x and y of each arm's far
// end; 8 and 9 each side's slam (and from the core's death on, the fall-apart clocks); 10 and 11
// each side's next move.
#include "actors/stage1/twin_arm_boss.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace twin_arm_boss;

namespace {

// Runs a boss fight as separate actors that don't call each other but share numbered entries
// through readFlag and writeFlag. Each arm publishes its far end after turning, which places the
// forearm below it and the claw below that. In a slam an arm raises its side's entry to 1, the
// claw answers with 2 when its time is up, and an arm that reads 2 clears it. The core's death
// reuses the left entry as a rising clock for arms and claws, and its removal sets the right entry
// to 5 to start the controller's count to the orb. Slam values therefore have to stay below 4.
constexpr int kFlagEndX = 0; // + the arm's number
constexpr int kFlagEndY = 4; // + the arm's number
constexpr int kFlagLeftSlam = 8;
constexpr int kFlagRightSlam = 9;
constexpr int kFlagLeftNext = 10;
constexpr int kFlagRightNext = 11;

constexpr double kDeg1 = kPi / 180;
constexpr double kDeg2 = kPi / 90;
constexpr double kDeg3 = kPi / 60;
constexpr double kDeg4 = kPi / 45;
// The same 9 degrees as the kPi / 20 landing window in slam().
constexpr double kDeg9 = 0.1570796327;

constexpr int kCoreHitPoints = 96;
constexpr int kCoreScore = 1500;
constexpr int kFloorY = 208;

double armEndX(int arm) {
    return readFlag(kFlagEndX + arm);
}
double armEndY(int arm) {
    return readFlag(kFlagEndY + arm);
}

} // namespace

// --- TwinArmBossController ---------------------------------------------------------------------

void initTwinArmBossController(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 0, 208);
}

namespace {

// The camera pans right to the room's end while the player keeps its place in the room.
void panToTheEnd(ActorRecord* a) {
    StageRecord& s = stageRecord;
    // Once the controller's right edge is less than 32 pixels beyond the screen, every pan step
    // moves it further left, so the condition stays true until the room's end.
    if (a->x + a->width < kScreenW + 32) {
        play.scrollLock = ScrollLockX;
        s.cameraX += 3;
        a->x -= 3;
        player()->x -= 3;
    }
    const int roomEnd = 16 * s.layerWidth[1] - kScreenW;
    if (s.cameraX >= roomEnd) {
        // Steps of 3 can pass the end by up to 2 pixels, so the camera is set back to it exactly.
        s.cameraX = static_cast<int16_t>(roomEnd);
        pxtone_Tune_Fadeout(3000);
        // The clock has been running since the controller started, and buildTheBoss compares it
        // with exact values, so it has to restart here.
        a->vars[ControllerClock] = 0;
        a->vars[ControllerStateSlot] = ControllerBuild;
    }
}

void buildTheBoss(ActorRecord* a) {
    a->x = 96;
    if (whole(a->vars[ControllerClock]) == 200) {
        playBgm("bgm\\boss.ptcop");
        spawnActor(KindTwinArmBossCore, 159, 104, 16, 32);
        // The last two arguments fill ArmRestY and ArmNumber. Forearms and claws can start at 0, 0
        // because their own updates place them at the end of the arm above.
        spawnActor(KindTwinArmBossArm, 90, -88, 14, 128, 0, 0, 0, 0, 80, 0);
        spawnActor(KindTwinArmBossArm, 0, 0, 14, 128, 0, 0, 0, 0, 128, 1);
        spawnActor(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 1);
    } else if (whole(a->vars[ControllerClock]) == 230) {
        spawnActor(KindTwinArmBossArm, 231, -88, 14, 128, 0, 0, 0, 0, 80, 2);
        spawnActor(KindTwinArmBossArm, 0, 0, 14, 128, 0, 0, 0, 0, 128, 3);
        spawnActor(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 3);
        a->vars[ControllerStateSlot] = ControllerWait;
    }
}

// The core's removal starts the right entry at 5; the orb comes when it reaches 120.
void waitForTheOrb() {
    // During the fight this entry only holds 0 to 2, so a value above 4 can only come from
    // removeCore. From 5 it takes 115 updates to reach 120, and the test for equality lets the orb
    // appear once although the count goes on.
    if (readFlag(kFlagRightSlam) > 4) {
        writeFlag(kFlagRightSlam, readFlag(kFlagRightSlam) + 1);
        if (readFlag(kFlagRightSlam) == 120) spawnActor(KindBossClearOrb, 0, 0, 16, 16, 152, 80, 0, 0, 0, 1);
    }
}

} // namespace

void updateTwinArmBossController(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[ControllerStateSlot])) {
    case ControllerPan:
        panToTheEnd(a);
        break;
    case ControllerBuild:
        buildTheBoss(a);
        break;
    case ControllerWait:
        waitForTheOrb();
        break;
    default:
        break;
    }
    a->vars[ControllerClock] += 1;
}

// --- TwinArmBossArm ----------------------------------------------------------------------------

namespace {

// Thresholds on the fall-apart clock, one row per arm number. The boss goes from the bottom up:
// claws at 90, forearms after 120, upper arms after 150, and the core begins to shrink after 160.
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

// Turns the arm until it lies in a resting range, with the two sides as mirror images. Arm 0 stops
// at 70 degrees or a little more and arm 2 at 290 or a little less; arm 1 comes to rest between
// 270 and 290 and arm 3 between 70 and 90. The tests expect an angle already wrapped into one full
// turn.
void turnWhileFallingApart(ActorRecord* a, int arm) {
    double& angle = a->vars[VarAngle];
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
    // Both sides read the left entry, since that is the one coreDies counts up.
    const double clock = readFlag(kFlagLeftSlam);
    const int t = whole(a->vars[ArmClock]);
    turnWhileFallingApart(a, arm);
    if (clock > f.removeAfter) {
        a->layer = LayerDead;
    } else if (clock > f.blinkAfter) {
        a->layer = blinkLayer(t, static_cast<uint8_t>(f.blinkLayer));
    }
    if (clock > f.burstAfter && t % 3 == 0 && a->layer != LayerDead) {
        int bx = a->x - 8 + f.burstSign * dxGetRand(48);
        int by = a->y + dxGetRand(16);
        spawnBurst(bx, by);
    }
    // The speed set here is applied by moveActorScrolled at the start of the next update; at y 184
    // it drops to 0 and the arm lies still.
    if (clock >= f.fallFrom && a->y < 184)
        fallStep(a->vars[ArmSpeedY], t, 4, 0, 8);
    else
        a->vars[ArmSpeedY] = 0;
}

// Lowers an upper arm from -88 to 80 in 84 steps of 2. A forearm's y is reset from the upper arm
// each frame, so its own 2 pixels do not add up; between y 80 and its rest at 128 it also folds
// outward by 4 degrees a frame, about 92 degrees in all.
void descend(ActorRecord* a, int arm) {
    double& angle = a->vars[VarAngle];
    a->y += 2;
    if (a->y >= a->vars[ArmRestY]) {
        a->vars[ArmStateSlot] = ArmSettle;
        a->vars[ArmClock] = 0;
    } else if (a->y > 80) {
        if (arm == 1) angle += kDeg4;
        if (arm == 3) angle -= kDeg4;
    }
}

// Descend leaves the clock at 0 and the update adds 1, so this turns on clocks 1 to 10: 10 steps
// of 3 degrees, 30 in all, before the swing starts.
void settle(ActorRecord* a, double turn) {
    if (a->vars[ArmClock] <= 10)
        a->vars[VarAngle] += turn * kDeg3;
    else
        a->vars[ArmStateSlot] = ArmSwing;
}

void swing(ActorRecord* a, bool left, bool upper, double turn, int nextFlag) {
    a->vars[ArmSwingFrames] = upper ? 90 : 45;
    // Half a turn spread over the swing frames: 2 degrees a frame for an upper arm, 4 for a
    // forearm.
    a->vars[VarAngle] -= turn * kPi / a->vars[ArmSwingFrames];
    // Both arms of a side watch the upper arm's end, so they leave the swing together or a frame
    // apart. Each rolls 0 or 1 into the side's single entry, and the later roll stands.
    if ((left && armEndX(0) > 112) || (!left && armEndX(2) < 208)) {
        a->vars[ArmStateSlot] = ArmWind;
        writeFlag(nextFlag, dxGetRand(1));
    }
}

// Winding up; then back to the swing or up for a slam, as the side's next move says.
void windUp(ActorRecord* a, int arm, bool left) {
    double& angle = a->vars[VarAngle];
    // The upper arm stops about 30 degrees out, while the forearm keeps turning 2 degrees a frame,
    // so its end is sure to sweep past the positions tested below.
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
    // Both arms of a side test the forearm's end. With next move 0 they return to the swing when
    // it is far out at the screen's side; with 1 they rise once it is above y 100.
    if ((left && armEndX(1) < 6 && readFlag(kFlagLeftNext) == 0) ||
        (!left && armEndX(3) >= 314 && readFlag(kFlagRightNext) == 0))
        a->vars[ArmStateSlot] = ArmSwing;
    if ((left && armEndY(1) < 100 && readFlag(kFlagLeftNext) == 1) ||
        (!left && armEndY(3) < 100 && readFlag(kFlagRightNext) == 1))
        a->vars[ArmStateSlot] = ArmRise;
}

// Both arms of a side turn by the same 2 degrees, so the bend between them is kept while the upper
// arm lifts. Its end has to come up to y 96, 16 pixels below the joint at 80, which is about 73
// degrees. Until then the clock is held at 0; after that the pose is kept for some 40 frames as a
// warning before the slam.
void riseToSlam(ActorRecord* a, bool left) {
    if (left && armEndY(0) > 96) {
        a->vars[VarAngle] += kDeg2;
        a->vars[ArmClock] = 0;
    } else if (!left && armEndY(2) > 96) {
        a->vars[VarAngle] -= kDeg2;
        a->vars[ArmClock] = 0;
    } else if (a->vars[ArmClock] > 40) {
        a->vars[ArmStateSlot] = ArmSlam;
        a->vars[ArmClock] = 0;
    }
}

void slam(ActorRecord* a, int slamFlag, int nextFlag) {
    double& angle = a->vars[VarAngle];
    // Asks the claw to slam. Writing only over 0 keeps the claw's answer of 2, and the core's
    // death clock, from being overwritten.
    if (readFlag(slamFlag) == 0) writeFlag(slamFlag, 1);
    if (a->vars[ArmClock] < 15) {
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
    if (readFlag(slamFlag) == 2) {
        a->vars[ArmStateSlot] = ArmWind;
        writeFlag(slamFlag, 0);
        writeFlag(nextFlag, dxGetRand(1));
    }
}

} // namespace

void initTwinArmBossArm(ActorRecord* a) {
    const int arm = whole(a->vars[ArmNumber]);
    a->layer = arm % 2 == 0 ? LayerAboveTile3 : LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    setCell(a, 160, 80);
    a->vars[VarScale] = 1.0;
    a->vars[VarAngle] = 0;
    if (arm >= 2) a->facing = FacingLeft;
}

void updateTwinArmBossArm(ActorRecord* a) {
    // The mask keeps the number within 0 to 3, the bounds of kFallApart and of the entries for the
    // arm ends.
    const int arm = whole(a->vars[ArmNumber]) & 3;
    const bool left = arm < 2;
    const bool upper = arm % 2 == 0;
    const double turn = left ? 1 : -1; // the sides turn as mirror images
    double& angle = a->vars[VarAngle];

    moveActorScrolled(a, 0, toI16(a->vars[ArmSpeedY]));
    // The limit of 30 lets the arms carry on for a moment after the core dies. From then on the
    // forearms are no longer pinned to the upper arms and fall by themselves.
    if (readFlag(kFlagLeftSlam) < 30) {
        // A forearm hangs at its upper arm's far end.
        if (arm == 1) a->x = toI16(armEndX(0)), a->y = toI16(armEndY(0));
        if (arm == 3) a->x = toI16(armEndX(2)), a->y = toI16(armEndY(2));
    } else {
        a->vars[ArmStateSlot] = ArmFallApart;
    }

    const int slamFlag = left ? kFlagLeftSlam : kFlagRightSlam;
    const int nextFlag = left ? kFlagLeftNext : kFlagRightNext;
    switch (whole(a->vars[ArmStateSlot])) {
    case ArmDescend:
        descend(a, arm);
        break;
    case ArmSettle:
        settle(a, turn);
        break;
    case ArmSwing:
        swing(a, left, upper, turn, nextFlag);
        break;
    case ArmWind:
        windUp(a, arm, left);
        break;
    case ArmRise:
        riseToSlam(a, left);
        break;
    case ArmSlam:
        slam(a, slamFlag, nextFlag);
        break;
    case ArmFallApart:
        fallApart(a, arm);
        break;
    default:
        break;
    }

    a->vars[ArmClock] += 1;
    // Keeps the angle between 0 and a full turn. The state code relies on this when it takes
    // values below kPi as a lean to one side and values above it as a lean to the other.
    if (angle >= 2 * 3.141592654) angle -= kTwoPi;
    if (angle < 0) angle += kTwoPi;

    double endX = 0, endY = 0;
    // The far end lies 56 pixels straight below the joint at angle 0. It is written last so that
    // it matches this frame's position and angle.
    rotatePoint(a->x, a->y + 56, a->x, a->y, -angle, &endX, &endY);
    writeFlag(kFlagEndX + arm, endX);
    writeFlag(kFlagEndY + arm, endY);
}

// --- TwinArmBossClaw ---------------------------------------------------------------------------

void initTwinArmBossClaw(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeStretched;
    setCell(a, 128, whole(a->vars[ClawForearm]) == 3 ? 32 : 208);
    setHitbox(a, 6, 8, 32, 24);
    a->damage = 3;
    a->vars[VarDrawW] = a->width;
    a->vars[VarDrawH] = a->height;
}

namespace {

// The boss is beaten: the claw drops, blinks, bursts and goes.
void clawFallsApart(ActorRecord* a, int t) {
    a->layer = LayerScenery;
    moveActorScrolled(a, 0, toI16(a->vars[ClawSpeedY]));
    if (a->y < 176)
        fallStep(a->vars[ClawSpeedY], t, 4, 0, 8);
    else
        a->vars[ClawSpeedY] = 0;
    // Claws are the first parts to go, 30 frames before the forearms.
    if (readFlag(kFlagLeftSlam) >= 90) {
        a->layer = LayerDead;
    } else {
        a->layer = blinkLayer(t, LayerScenery);
        if (readFlag(kFlagLeftSlam) > 30 && t % 3 == 0) {
            int bx = a->x - 8 + dxGetRand(44);
            int by = a->y + dxGetRand(whole(a->vars[VarDrawH] - 16));
            spawnBurst(bx, by);
        }
    }
}

// The claw stretches down to the floor, sends spike pairs out to both sides, and pulls back up.
void clawSlams(ActorRecord* a, int t, int sideFlag) {
    double& drawnH = a->vars[VarDrawH];
    // While the claw hangs clear of the floor only its drawn height grows, 1 pixel a frame up to
    // 61; the actor's height stays as it was until the floor is reached.
    if (a->y + drawnH < kFloorY && a->vars[ClawClock] < 120) {
        if (drawnH < 61) drawnH += 1;
    } else if (a->vars[ClawClock] < 120) {
        // Fits the claw between the arm's end and the floor. With both arms straight down its y is
        // 80 + 56 + 56 - 8 = 184, which leaves 24 pixels.
        a->height = static_cast<int16_t>(kFloorY - a->y);
        drawnH = a->height;
        // Pairs leave at clocks 70, 80, 90 and 100, and on hard or above also at 110. With k from
        // 1 to 5 they come up 16 to 80 pixels from the claw's middle, so the row spreads outward.
        if (t > 60 && t % 10 == 0 && (settings.difficulty >= DifficultyHard || t < 110) &&
            a->layer != LayerDead) {
            playSe(assets.seRoot);
            const int k = (t - 60) / 10;
            const double centre = a->x + a->width / 2 - 6;
            spawnActor(KindTwinArmBossFloorSpike, toI16(centre - 16 * k), 207, 16, 1, 0, t, 0);
            spawnActor(KindTwinArmBossFloorSpike, toI16(centre + 16 * k), 207, 16, 1, 0, t, 1);
        }
    } else {
        // Only a pending 1 becomes 2, so neither a cleared entry nor the 4 written at the core's
        // death is touched.
        if (readFlag(sideFlag) == 1) writeFlag(sideFlag, 2);
        // A claw squeezed to 24 pixels keeps its foot on the floor and lengthens as the arm lifts,
        // until it is back at its normal 41 and can take the next slam.
        if (drawnH < 41) {
            a->height = static_cast<int16_t>(kFloorY - a->y);
            drawnH = a->height;
        } else {
            drawnH = 41;
            a->height = 41;
            a->vars[ClawStateSlot] = ClawIdle;
        }
    }
}

} // namespace

void updateTwinArmBossClaw(ActorRecord* a) {
    const int forearm = whole(a->vars[ClawForearm]) == 3 ? 3 : 1;
    const int sideFlag = forearm == 1 ? kFlagLeftSlam : kFlagRightSlam;
    const int t = whole(a->vars[ClawClock]);

    if (readFlag(kFlagLeftSlam) > 4) {
        clawFallsApart(a, t);
    } else {
        // Centres the 44-pixel claw on the forearm's end and overlaps it by 8 pixels.
        a->x = toI16(armEndX(forearm) - 22);
        a->y = toI16(armEndY(forearm) - 8);
        switch (whole(a->vars[ClawStateSlot])) {
        case ClawIdle:
            if (readFlag(sideFlag) == 1) {
                a->vars[ClawStateSlot] = ClawSlam;
                a->vars[ClawClock] = 0;
            }
            break;
        case ClawSlam:
            clawSlams(a, t, sideFlag);
            break;
        default:
            break;
        }
    }
    a->vars[ClawClock] += 1;
}

// --- TwinArmBossCore ---------------------------------------------------------------------------

void initTwinArmBossCore(ActorRecord* a) {
    setBody(a, {.layer = LayerBreakable,
                .picture = stageRecord.stagePicture,
                .cellX = 16,
                .cellY = 80,
                .hit = {2, 6, 12, 20},
                .hitPoints = kCoreHitPoints});
    a->drawMode = DrawModeStretched;
    // Starts as a slit 2 pixels wide. Position and drawn width belong together as x = 160 - width
    // / 2, so the spawn x of 159 fits this width.
    a->vars[VarDrawW] = 2;
    a->vars[VarDrawH] = a->height;
    // Has to equal the starting hit points, or the first update would take the difference for a
    // hit.
    a->vars[CoreLastHitPoints] = kCoreHitPoints;
    status.bossMaxHp = kCoreHitPoints;
}

namespace {

void removeCore(ActorRecord* a) {
    rewardDefeat(kCoreScore);
    a->layer = LayerDead;
    writeFlag(kFlagRightSlam, 5);
    spawnBurstTrio(a->x - 7, a->y + 8);
    for (int j = 0; j <= 10; ++j) {
        int bx = a->x - 31 + dxGetRand(48);
        int by = a->y - 24 + dxGetRand(48);
        spawnBurst(bx, by, toI32(-13 + 3 * j));
    }
}

// A hit shuts it; the last one stops the song and starts the fall-apart clock.
void coreStruck(ActorRecord* a) {
    a->vars[CoreLastHitPoints] = a->hitPoints;
    if (a->hitPoints > 0) {
        a->vars[CoreStateSlot] = CoreClosing;
        return;
    }
    a->vars[CoreStateSlot] = CoreDestroyed;
    a->layer = LayerScenery;
    a->drawMode = DrawModeStretched;
    playSe(assets.seDestroy);
    // The last hit can come while the core is half shut, so it is put back to full width, at the
    // matching x of 152.
    a->vars[VarDrawW] = 16;
    a->vars[VarDrawH] = 32;
    a->srcX = 16;
    a->x = 152;
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    // coreDies runs later in this same update and raises the entry to 5, the first value at which
    // the claws fall apart.
    writeFlag(kFlagLeftSlam, 4);
}

// Opening (dir +1) or closing (-1) like an eye: the drawn width grows or shrinks about its middle.
void coreOpens(ActorRecord* a, int dir) {
    a->drawMode = DrawModeStretched;
    a->srcX = 16;
    // Moving 1 pixel for every 2 of width keeps the middle at 160. Opening from 2 to 16 takes 7
    // frames and ends at x 152.
    a->x -= dir;
    a->vars[VarDrawW] += 2 * dir;
    if (dir > 0 && a->vars[VarDrawW] >= a->width) a->vars[CoreStateSlot] = CoreOpen;
    if (dir < 0 && a->vars[VarDrawW] < 4) a->vars[CoreStateSlot] = CoreOpening;
}

// Open, it watches the player.
void coreWatches(ActorRecord* a) {
    a->drawMode = DrawModeSprite;
    // Compares the player's middle with the core's: more than 32 pixels to either side selects the
    // sideways cell, mirrored through facing, and anything nearer the straight one.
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
}

// Destroyed: the boss gauge leaves, the core blinks and bursts, then closes for good.
void coreDies(ActorRecord* a) {
    writeFlag(kFlagLeftSlam, readFlag(kFlagLeftSlam) + 1);
    const double clock = readFlag(kFlagLeftSlam);
    const int c = whole(clock);
    if (c == 30 || c == 60) playSe(assets.seDestroy);
    if (clock <= 90) return;
    if (status.bossGaugeY > -32) status.bossGaugeY -= 1;
    a->layer = blinkLayer(c, LayerScenery);
    if (clock <= 160) {
        if (c % 4 == 0) {
            int bx = a->x - 24 + dxGetRand(48);
            int by = a->y - 24 + dxGetRand(48);
            spawnBurst(bx, by, -5);
            if (c % 8 == 0) playSe(assets.seDestroy);
        }
    } else if (c % 4 == 0) {
        // The width loses 2 on every fourth frame, from clock 164 on. Seven steps bring it from 16
        // to 2 at clock 188, where removeCore runs; its LayerDead has to come after the blinking
        // layer set above.
        a->vars[VarDrawW] -= 2;
        a->x += 1;
        if (a->vars[VarDrawW] < 4) removeCore(a);
    }
}

} // namespace

void updateTwinArmBossCore(ActorRecord* a) {
    // The camera is locked during the fight, so the core keeps its screen place.
    if (a->hitPoints < a->vars[CoreLastHitPoints]) coreStruck(a);

    switch (whole(a->vars[CoreStateSlot])) {
    case CoreOpening:
        coreOpens(a, 1);
        break;
    case CoreClosing:
        coreOpens(a, -1);
        break;
    case CoreOpen:
        coreWatches(a);
        break;
    case CoreDestroyed:
        coreDies(a);
        break;
    default:
        break;
    }

    // The gauge slides in to y 8 while the core lives; coreDies slides it out again.
    if (a->hitPoints > 0 && status.bossGaugeY < 8) status.bossGaugeY += 1;
    status.bossHp = a->hitPoints;
}

// --- TwinArmBossFloorSpike ---------------------------------------------------------------------

void initTwinArmBossFloorSpike(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->damage = 2;
    a->facing = toI16(a->vars[SpikeFacing]);
    // Spikes sent at clock 100 or later, the fourth and fifth pairs, use a different cell.
    setCell(a, a->vars[SpikeSentAt] >= 100 ? 72 : 88, 176);
    setHitbox(a, 2, 8, 12, 24);
}

void updateTwinArmBossFloorSpike(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // Top and height change together, so the foot stays at y 208. From height 1 it takes 11 steps
    // of 3 to pass 32, where it is clamped, and 11 more to sink below 0 and go.
    if (whole(a->vars[SpikeSinking]) == 0) {
        a->y -= 3;
        a->height += 3;
        if (a->height > 32) {
            a->height = 32;
            a->y = 176;
            a->vars[SpikeSinking] = 1;
        }
    } else {
        a->y += 3;
        a->height -= 3;
        if (a->height <= 0) a->layer = LayerDead;
    }
}
