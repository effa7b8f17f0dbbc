// The rope mid-boss: it hangs on a rope from the top of the screen and moves up and down it to
// random heights, with two swaying side parts and a gun below it that fires three shots downward
// when the boss stops high enough. A trigger creates it when the trigger's room object comes into
// view; while it lives the camera does not follow the player vertically.
//
// Blackboard: entry 0 the boss's hit points, 1 its screen y, 2 the side parts' cell (-1 from the
// defeat on), 3 the gun's cell (-1 from the defeat on).
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kFlagHitPoints = 0;
constexpr int kFlagBossY = 1;
constexpr int kFlagPartCell = 2;
constexpr int kFlagGunCell = 3;
constexpr double kDefeated = -1;

constexpr int kBossHitPoints = 32;
constexpr int kBossScore = 500;
constexpr int kFireAbove = 72; // stops lower on the screen skip the firing
constexpr int kGoneBelow = 146;
constexpr int kRopeFull = 144;

enum BossState { BossHold = 0, BossMove = 1, BossDefeat = 2 };
enum Creation { CreationNone = 0, CreationParts = 1, CreationRope = 2 };

// RopeMidBoss
double& bossState(ActorRecord* a) {
    return a->vars[0];
}
double& bossClock(ActorRecord* a) {
    return a->vars[1];
}
double& bossSpeedY(ActorRecord* a) {
    return a->vars[3];
}
double& targetY(ActorRecord* a) {
    return a->vars[4];
}
double& creation(ActorRecord* a) {
    return a->vars[5];
}
// RopeMidBossRope
double& ropeBossYEntry(ActorRecord* a) {
    return a->vars[0];
}
double& climbLineEnd(ActorRecord* a) {
    return a->vars[2];
}
// RopeMidBossPart and RopeMidBossGun
double& cellEntry(ActorRecord* a) {
    return a->vars[0];
}
double& bossYEntry(ActorRecord* a) {
    return a->vars[3];
}
double& lastCellX(ActorRecord* a) {
    return a->vars[4];
}
double& sinkClock(ActorRecord* a) {
    return a->vars[5];
}
// RopeMidBossTrigger
double& acted(ActorRecord* a) {
    return a->vars[0];
}

void blinkWhileSinking(ActorRecord* a) {
    a->layer = whole(sinkClock(a)) % 4 < 2 ? LayerScenery : LayerTrigger;
}

void pickTarget(ActorRecord* a) {
    // Never within 24 px of where it stands: 121 heights leave always some to choose.
    do {
        targetY(a) = 16 + dxGetRand(120);
    } while (a->y + 24 > targetY(a) && a->y - 24 < targetY(a));
}

void hold(ActorRecord* a) {
    bossSpeedY(a) = 0;
    switch (whole(bossClock(a))) {
    case 20:
        writeFlag(kFlagPartCell, 0);
        writeFlag(kFlagGunCell, 1);
        break;
    case 26:
        writeFlag(kFlagGunCell, 2);
        break;
    case 30:
        writeFlag(kFlagGunCell, 3);
        break;
    case 38:
        writeFlag(kFlagGunCell, 0);
        break;
    default:
        break;
    }
    if (bossClock(a) >= 60) {
        bossState(a) = BossMove;
        pickTarget(a);
    }
}

void move(ActorRecord* a) {
    writeFlag(kFlagPartCell, whole(bossClock(a)) % 40 > 25 ? 1 : 0);
    if (a->y < targetY(a)) bossSpeedY(a) = 1;
    if (a->y > targetY(a)) bossSpeedY(a) = -1;
    if (a->y == targetY(a)) {
        // The step of this frame is still taken at the start of the next: it settles 1 px past.
        bossClock(a) = a->y < kFireAbove ? 0 : 40;
        bossState(a) = BossHold;
    }
}

void burstOnBody(ActorRecord* a) {
    const int bx = a->x + a->hitX - 24 + dxGetRand(a->hitW + 32);
    const int by = a->y + a->hitY - 8 + dxGetRand(a->hitH + 10);
    spawnBurst(bx, by);
}

void sink(ActorRecord* a) {
    if (readFlag(kFlagPartCell) > kDefeated) {
        bossClock(a) = 0;
        bossSpeedY(a) = 1;
        play.scrollLock = 0;
        writeFlag(kFlagPartCell, kDefeated);
        writeFlag(kFlagGunCell, kDefeated);
        rewardDefeat(kBossScore);
    }
    a->layer = whole(bossClock(a)) % 4 < 2 ? LayerScenery : LayerTrigger;
    if (whole(bossClock(a)) % 3 == 0) burstOnBody(a);
    if (a->y > kGoneBelow) {
        a->layer = LayerDead;
        playSe(assets.seDestroy);
        for (int i = 0; i < 8; ++i)
            burstOnBody(a);
    }
}

void createParts(ActorRecord* a) {
    if (whole(creation(a)) == CreationNone) {
        spawnActor(KindRopeMidBossPart, toI16(a->x - 16), toI16(a->y - 9), 26, 77, kFlagPartCell, FacingLeft,
                   0, kFlagBossY);
        spawnActor(KindRopeMidBossPart, toI16(a->x + 18), toI16(a->y - 9), 26, 77, kFlagPartCell, FacingRight,
                   0, kFlagBossY);
        spawnActor(KindRopeMidBossGun, toI16(a->x + 6), toI16(a->y + 47), 16, 12, kFlagGunCell, 0, 0,
                   kFlagBossY);
        spawnActor(KindRopeMidBossTrigger, 0, 0, 1, 1, 1);
        creation(a) = CreationParts;
    } else if (whole(creation(a)) == CreationParts && a->y > 0) {
        // The rope is the way on once the boss is beaten: a full table only puts it off a frame.
        if (!spawnRefused(
                spawnActor(KindRopeMidBossRope, toI16(a->x + 12), 0, 4, toI16(a->y + 1), kFlagBossY)))
            creation(a) = CreationRope;
    }
}

} // namespace

// --- RopeMidBossTrigger ------------------------------------------------------------------------

void initRopeMidBossTrigger(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateRopeMidBossTrigger(ActorRecord* a) {
    if (acted(a) != 0) return;
    // With the table full the boss comes a frame later, not never.
    if (spawnRefused(spawnActor(KindRopeMidBoss, 146, -120, 28, 48))) return;
    acted(a) += 1;
}

// --- RopeMidBoss ---------------------------------------------------------------------------------

void initRopeMidBoss(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->srcX = 52;
    a->srcY = 112;
    a->hitPoints = kBossHitPoints;
    a->damage = 3;
    a->hitX = -5;
    a->hitW = toI16(a->width + 10);
    bossState(a) = BossMove;
    targetY(a) = 24;
    play.scrollLock = ScrollLockY;
}

void updateRopeMidBoss(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(bossSpeedY(a)));
    createParts(a);
    if (a->hitPoints <= 0) bossState(a) = BossDefeat;
    switch (whole(bossState(a))) {
    case BossHold:
        hold(a);
        break;
    case BossMove:
        move(a);
        break;
    case BossDefeat:
        sink(a);
        break;
    default:
        break;
    }
    bossClock(a) += 1;
    writeFlag(kFlagBossY, a->y);
    writeFlag(kFlagHitPoints, a->hitPoints);
}

// --- RopeMidBossRope -----------------------------------------------------------------------------

void initRopeMidBossRope(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcX = 176;
    a->srcY = 0;
    climbLineEnd(a) =
        stageRecord.segmentCount[SegmentSetClimb] > 0 ? stageRecord.segments[SegmentSetClimb][0].y2 : 0;
}

void updateRopeMidBossRope(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->height >= kRopeFull) {
        a->height = 152;
        return;
    }
    const double bossY = readFlag(ropeBossYEntry(a));
    a->height = toI16(bossY);
    // As the defeated boss sinks, the climbable rope grows with it.
    if (readFlag(kFlagHitPoints) <= 0 && stageRecord.segmentCount[SegmentSetClimb] > 0)
        stageRecord.segments[SegmentSetClimb][0].y2 = toI16(climbLineEnd(a) + bossY);
    if (a->height >= kRopeFull) a->height = 152;
}

// --- RopeMidBossPart -----------------------------------------------------------------------------

void initRopeMidBossPart(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcY = 112;
    a->facing = toI16(a->vars[1]);
}

void updateRopeMidBossPart(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->y = toI16(readFlag(bossYEntry(a)) - 8);
    const double cell = readFlag(cellEntry(a));
    if (cell == kDefeated) {
        blinkWhileSinking(a);
        if (a->y > 134) a->layer = LayerDead;
        sinkClock(a) += 1;
        a->srcX = 0;
    } else {
        a->srcX = toI16(26 * cell);
    }
}

// --- RopeMidBossGun ------------------------------------------------------------------------------

void initRopeMidBossGun(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->srcX = 80;
    a->srcY = 152;
    a->damage = 3;
}

void updateRopeMidBossGun(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    lastCellX(a) = a->srcX;
    a->y = toI16(readFlag(bossYEntry(a)) + 48);
    const double cell = readFlag(cellEntry(a));
    if (cell == kDefeated) {
        blinkWhileSinking(a);
        if (a->y > 194) a->layer = LayerDead;
        a->srcX = 80;
        sinkClock(a) += 1;
        return;
    }
    a->srcX = toI16(80 + 16 * cell);
    if (a->srcX == 128 && lastCellX(a) != 128) {
        spawnActor(KindAimedShot, toI16(a->x + 4), a->y, 8, 19, 0, 50);
        spawnActor(KindAimedShot, a->x, a->y, 16, 16, -20, 20);
        spawnActor(KindAimedShot, a->x, a->y, 16, 16, 20, 20);
    }
}
