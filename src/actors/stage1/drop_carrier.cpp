// The drop carrier: it comes down on a line, stops near the floor, climbs back up and leaves. Its
// line follows it through one shared flag and crumbles when the carrier is destroyed.
#include "actors/stage1/drop_carrier.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"

using namespace drop_carrier;

namespace {
constexpr int kCarrierScore = 40;
constexpr double kCarrierDestroyed = -1;
} // namespace

void initDropCarrier(ActorRecord* a) {
    // The seventh room of the first stage has no carrier on NORMAL.
    if (settings.difficulty == DifficultyNormal && stageRecord.stage == 1 && stageRecord.room == 7) {
        a->layer = LayerDead;
        return;
    }
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 168,
                .cellY = 112,
                .hit = {6, 3, 12, 18},
                .hitPoints = 1,
                .damage = 2});
}

void updateDropCarrier(ActorRecord* a) {
    if (a->vars[CarrierLineHung] == 0 && a->layer != LayerDead) {
        a->vars[CarrierLineHung] = 1;
        // Without a flag of its own to talk through, a carrier hangs on no line.
        if (flagValid(a->vars[CarrierFlag]))
            spawnActor(KindDropCarrierLine, a->x + 11, a->y + 1, 2, 2, whole(a->vars[CarrierFlag]));
    }
    moveActorScrolled(a, 0, toI16(a->vars[CarrierSpeedY]));
    const StageRecord& s = stageRecord;

    if (a->hitPoints <= 0) {
        writeFlag(a->vars[CarrierFlag], kCarrierDestroyed);
        defeat(a, kCarrierScore, a->x + (s.cameraX - s.prevCameraX) + 4, a->y + 4);
        return;
    }

    if (whole(a->vars[CarrierStateSlot]) == CarrierDescend) {
        a->vars[CarrierSpeedY] = 1;
        if (a->y + a->height >= 208) a->vars[CarrierStateSlot] = CarrierClimb;
    } else {
        a->vars[CarrierSpeedY] = -1;
        if (a->y < -24) a->layer = LayerDead;
    }
    writeFlag(a->vars[CarrierFlag], a->vars[CarrierStateSlot]);
    if (whole(a->vars[CarrierClock]) % 2 == 0) a->vars[CarrierSpeedY] *= 2; // 2 px on even frames, 1 on odd
    a->vars[CarrierClock] += 1;
}

// --- DropCarrierLine ---------------------------------------------------------------------------

void initDropCarrierLine(ActorRecord* a) {
    a->layer = stageRecord.stage == 1 ? LayerAboveTile3 : LayerScenery;
    setCell(a, 80, 48);
    a->drawMode = DrawModeStretched;
    a->picture = assets.commonPicture;
    a->vars[VarDrawW] = a->width;
    a->vars[VarDrawH] = a->height;
    if (!flagValid(a->vars[LineFlag])) a->layer = LayerDead;
}

void updateDropCarrierLine(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[VarDrawH] += a->vars[LineGrowth];
    const StageRecord& s = stageRecord;
    const double carrier = readFlag(a->vars[LineFlag]);
    if (carrier == kCarrierDestroyed) {
        if (a->vars[VarDrawH] <= 16) {
            a->layer = LayerDead;
        } else {
            a->vars[LineGrowth] = -4;
            if (whole(a->vars[LineClock]) % 4 == 0)
                spawnBurst(a->x + (s.cameraX - s.prevCameraX) - 7, toI32(a->y + a->vars[VarDrawH] - 8));
        }
    } else if (carrier == double{CarrierDescend}) {
        a->vars[LineGrowth] = 1;
    } else if (carrier == double{CarrierClimb}) {
        a->vars[LineGrowth] = -1;
        if (a->vars[VarDrawH] <= 2) a->layer = LayerDead;
    }
    if (whole(a->vars[LineClock]) % 2 == 0) a->vars[LineGrowth] *= 2;
    a->vars[LineClock] += 1;
}
