// The drop carrier: it comes down on a line, stops near the floor, climbs back up and leaves. Its
// line follows it through one shared flag and crumbles when the carrier is destroyed.
#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"

using namespace stage1;

namespace {
constexpr int kCarrierScore = 40;
enum CarrierState { CarrierDescend = 0, CarrierClimb = 1 };
constexpr double kCarrierDestroyed = -1;
} // namespace

void initDropCarrier(ActorRecord* a) {
    // The seventh room of the first stage has no carrier on NORMAL.
    if (settings.difficulty == DifficultyNormal && stageRecord.stage == 1 && stageRecord.room == 7) {
        a->layer = LayerDead;
        return;
    }
    a->layer = LayerEnemy;
    a->picture = assets.commonPicture;
    a->hitPoints = 1;
    a->damage = 2;
    a->srcX = 168;
    a->srcY = 112;
    a->hitX = 6;
    a->hitY = 3;
    a->hitW = 12;
    a->hitH = 18;
}

void updateDropCarrier(ActorRecord* a) {
    if (a->vars[4] == 0 && a->layer != LayerDead) {
        a->vars[4] = 1;
        // Without a flag of its own to talk through, a carrier hangs on no line.
        if (flagValid(a->vars[0]))
            spawnActor(KindDropCarrierLine, a->x + 11, a->y + 1, 2, 2, whole(a->vars[0]));
    }
    moveActorScrolled(a, 0, toI16(a->vars[3]));
    const StageRecord& s = stageRecord;

    if (a->hitPoints <= 0) {
        writeFlag(a->vars[0], kCarrierDestroyed);
        spawnBurst(a->x + (s.cameraX - s.prevCameraX) + 4, a->y + 4);
        a->layer = LayerDead;
        status.score += kCarrierScore;
        playSe(assets.seDestroy);
        return;
    }

    if (whole(a->vars[2]) == CarrierDescend) {
        a->vars[3] = 1;
        if (a->y + a->height >= 208) a->vars[2] = CarrierClimb;
    } else {
        a->vars[3] = -1;
        if (a->y < -24) a->layer = LayerDead;
    }
    writeFlag(a->vars[0], a->vars[2]);
    if (whole(a->vars[1]) % 2 == 0) a->vars[3] *= 2; // 2 px on even frames, 1 on odd
    a->vars[1] += 1;
}

// --- DropCarrierLine ---------------------------------------------------------------------------

void initDropCarrierLine(ActorRecord* a) {
    a->layer = stageRecord.stage == 1 ? LayerAboveTile3 : LayerScenery;
    a->srcX = 80;
    a->srcY = 48;
    a->drawMode = DrawModeStretched;
    a->picture = assets.commonPicture;
    a->vars[10] = a->width;
    a->vars[11] = a->height;
    if (!flagValid(a->vars[0])) a->layer = LayerDead;
}

void updateDropCarrierLine(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[11] += a->vars[3];
    const StageRecord& s = stageRecord;
    const double carrier = readFlag(a->vars[0]);
    if (carrier == kCarrierDestroyed) {
        if (a->vars[11] <= 16) {
            a->layer = LayerDead;
        } else {
            a->vars[3] = -4;
            if (whole(a->vars[1]) % 4 == 0)
                spawnBurst(a->x + (s.cameraX - s.prevCameraX) - 7, toI32(a->y + a->vars[11] - 8));
        }
    } else if (carrier == double{CarrierDescend}) {
        a->vars[3] = 1;
    } else if (carrier == double{CarrierClimb}) {
        a->vars[3] = -1;
        if (a->vars[11] <= 2) a->layer = LayerDead;
    }
    if (whole(a->vars[1]) % 2 == 0) a->vars[3] *= 2;
    a->vars[1] += 1;
}
