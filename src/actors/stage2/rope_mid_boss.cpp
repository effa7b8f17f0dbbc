// The rope mid-boss: it hangs on a rope from the top of the screen and moves up and down it to
// random heights, with two swaying side parts and a gun below it that fires three shots downward
// when the boss stops high enough. A trigger creates it when the trigger's room object comes into
// view; while it lives the camera does not follow the player vertically.
//
// Blackboard: entry 0 the boss's hit points, 1 its screen y, 2 the side parts' cell (-1 from the
// defeat on), 3 the gun's cell (-1 from the defeat on).
#include "actors/stage2/rope_mid_boss.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace rope_mid_boss;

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

void blinkWhileSinking(ActorRecord* a) {
    a->layer = whole(a->vars[PartSinkClock]) % 4 < 2 ? LayerScenery : LayerTrigger;
}

void pickTarget(ActorRecord* a) {
    // Never within 24 px of where it stands: 121 heights leave always some to choose.
    do {
        a->vars[BossTargetY] = 16 + dxGetRand(120);
    } while (a->y + 24 > a->vars[BossTargetY] && a->y - 24 < a->vars[BossTargetY]);
}

void hold(ActorRecord* a) {
    a->vars[BossSpeedY] = 0;
    switch (whole(a->vars[BossClock])) {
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
    if (a->vars[BossClock] >= 60) {
        a->vars[BossStateSlot] = BossMove;
        pickTarget(a);
    }
}

void move(ActorRecord* a) {
    writeFlag(kFlagPartCell, whole(a->vars[BossClock]) % 40 > 25 ? 1 : 0);
    if (a->y < a->vars[BossTargetY]) a->vars[BossSpeedY] = 1;
    if (a->y > a->vars[BossTargetY]) a->vars[BossSpeedY] = -1;
    if (a->y == a->vars[BossTargetY]) {
        // The step of this frame is still taken at the start of the next: it settles 1 px past.
        a->vars[BossClock] = a->y < kFireAbove ? 0 : 40;
        a->vars[BossStateSlot] = BossHold;
    }
}

void burstOnBody(ActorRecord* a) {
    const int bx = a->x + a->hitX - 24 + dxGetRand(a->hitW + 32);
    const int by = a->y + a->hitY - 8 + dxGetRand(a->hitH + 10);
    spawnBurst(bx, by);
}

void sink(ActorRecord* a) {
    if (readFlag(kFlagPartCell) > kDefeated) {
        a->vars[BossClock] = 0;
        a->vars[BossSpeedY] = 1;
        play.scrollLock = 0;
        writeFlag(kFlagPartCell, kDefeated);
        writeFlag(kFlagGunCell, kDefeated);
        rewardDefeat(kBossScore);
    }
    a->layer = whole(a->vars[BossClock]) % 4 < 2 ? LayerScenery : LayerTrigger;
    if (whole(a->vars[BossClock]) % 3 == 0) burstOnBody(a);
    if (a->y > kGoneBelow) {
        a->layer = LayerDead;
        playSe(assets.seDestroy);
        for (int i = 0; i < 8; ++i)
            burstOnBody(a);
    }
}

void createParts(ActorRecord* a) {
    if (whole(a->vars[BossCreation]) == CreationNone) {
        spawnActor(KindRopeMidBossPart, toI16(a->x - 16), toI16(a->y - 9), 26, 77, kFlagPartCell, FacingLeft,
                   0, kFlagBossY);
        spawnActor(KindRopeMidBossPart, toI16(a->x + 18), toI16(a->y - 9), 26, 77, kFlagPartCell, FacingRight,
                   0, kFlagBossY);
        spawnActor(KindRopeMidBossGun, toI16(a->x + 6), toI16(a->y + 47), 16, 12, kFlagGunCell, 0, 0,
                   kFlagBossY);
        spawnActor(KindRopeMidBossTrigger, 0, 0, 1, 1, 1);
        a->vars[BossCreation] = CreationParts;
    } else if (whole(a->vars[BossCreation]) == CreationParts && a->y > 0) {
        // The rope is the way on once the boss is beaten: a full table only puts it off a frame.
        if (!spawnRefused(
                spawnActor(KindRopeMidBossRope, toI16(a->x + 12), 0, 4, toI16(a->y + 1), kFlagBossY)))
            a->vars[BossCreation] = CreationRope;
    }
}

} // namespace

// --- RopeMidBossTrigger ------------------------------------------------------------------------

void initRopeMidBossTrigger(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateRopeMidBossTrigger(ActorRecord* a) {
    if (a->vars[TriggerActed] != 0) return;
    // With the table full the boss comes a frame later, not never.
    if (spawnRefused(spawnActor(KindRopeMidBoss, 146, -120, 28, 48))) return;
    a->vars[TriggerActed] += 1;
}

// --- RopeMidBoss ---------------------------------------------------------------------------------

void initRopeMidBoss(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .cellX = 52,
                .cellY = 112,
                .hit = {-5, 0, wrap16(a->width + 10), a->height},
                .hitPoints = kBossHitPoints,
                .damage = 3});
    a->vars[BossStateSlot] = BossMove;
    a->vars[BossTargetY] = 24;
    play.scrollLock = ScrollLockY;
}

void updateRopeMidBoss(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[BossSpeedY]));
    createParts(a);
    if (a->hitPoints <= 0) a->vars[BossStateSlot] = BossDefeat;
    switch (whole(a->vars[BossStateSlot])) {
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
    a->vars[BossClock] += 1;
    writeFlag(kFlagBossY, a->y);
    writeFlag(kFlagHitPoints, a->hitPoints);
}

// --- RopeMidBossRope -----------------------------------------------------------------------------

void initRopeMidBossRope(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 176, 0);
    a->vars[RopeClimbLineEnd] =
        stageRecord.segmentCount[SegmentSetClimb] > 0 ? stageRecord.segments[SegmentSetClimb][0].y2 : 0;
}

void updateRopeMidBossRope(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->height >= kRopeFull) {
        a->height = 152;
        return;
    }
    const double bossY = readFlag(a->vars[RopeBossYEntry]);
    a->height = toI16(bossY);
    // As the defeated boss sinks, the climbable rope grows with it.
    if (readFlag(kFlagHitPoints) <= 0 && stageRecord.segmentCount[SegmentSetClimb] > 0)
        stageRecord.segments[SegmentSetClimb][0].y2 = toI16(a->vars[RopeClimbLineEnd] + bossY);
    if (a->height >= kRopeFull) a->height = 152;
}

// --- RopeMidBossPart -----------------------------------------------------------------------------

void initRopeMidBossPart(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcY = 112;
    a->facing = toI16(a->vars[PartFacing]);
}

void updateRopeMidBossPart(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->y = toI16(readFlag(a->vars[PartBossYEntry]) - 8);
    const double cell = readFlag(a->vars[PartCellEntry]);
    if (cell == kDefeated) {
        blinkWhileSinking(a);
        if (a->y > 134) a->layer = LayerDead;
        a->vars[PartSinkClock] += 1;
        a->srcX = 0;
    } else {
        a->srcX = toI16(26 * cell);
    }
}

// --- RopeMidBossGun ------------------------------------------------------------------------------

void initRopeMidBossGun(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    setCell(a, 80, 152);
    a->damage = 3;
}

void updateRopeMidBossGun(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[PartLastCellX] = a->srcX;
    a->y = toI16(readFlag(a->vars[PartBossYEntry]) + 48);
    const double cell = readFlag(a->vars[PartCellEntry]);
    if (cell == kDefeated) {
        blinkWhileSinking(a);
        if (a->y > 194) a->layer = LayerDead;
        a->srcX = 80;
        a->vars[PartSinkClock] += 1;
        return;
    }
    a->srcX = toI16(80 + 16 * cell);
    if (a->srcX == 128 && a->vars[PartLastCellX] != 128) {
        spawnActor(KindAimedShot, toI16(a->x + 4), a->y, 8, 19, 0, 50);
        spawnActor(KindAimedShot, a->x, a->y, 16, 16, -20, 20);
        spawnActor(KindAimedShot, a->x, a->y, 16, 16, 20, 20);
    }
}
