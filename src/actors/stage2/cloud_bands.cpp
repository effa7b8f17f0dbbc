// The open air's cloud bands: one spawner lays out rows of clouds in the far layers behind the
// scenery, and each row drifts left at its own pace, wrapping round to the right edge. Clouds keep
// their screen places: they do not move with the camera.
#include "actors/stage2/cloud_bands.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace cloud_bands;

namespace {

void spawnCloud(int x, int y, int w, int h, int layer, int speed, int extraWidth, int heightCut) {
    spawnActor(KindParallaxCloud, wrap16(x), wrap16(y), wrap16(w), wrap16(h), layer, speed, extraWidth,
               heightCut);
}

} // namespace

// --- CloudLayerSpawner -----------------------------------------------------------------------

void initCloudLayerSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateCloudLayerSpawner(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    if (stageRecord.stage == 2) {
        // Eleven columns of three bands: near, middle and far.
        for (int i = 0; i <= 10; ++i) {
            int y = -8 + dxGetRand(32);
            spawnCloud(32 * i, y, 0, 0, LayerAboveTile3, 3, dxGetRand(8), 0);
            y = 32 + dxGetRand(16);
            spawnCloud(32 * i, y, 0, 0, LayerAboveTile4, 2, dxGetRand(8), 4);
            y = 56 + dxGetRand(8);
            spawnCloud(32 * i, y, 0, 0, LayerAboveTile5, 1, dxGetRand(8), 8);
        }
    } else if (stageRecord.stage == 6) {
        for (int i = 0; i <= 6; ++i) {
            int y = 112 + dxGetRand(20);
            spawnCloud(64 * i, y, 48, 9, LayerAboveTile4, 2, dxGetRand(40), 0);
            y = 128 + dxGetRand(24);
            spawnCloud(64 * i, y, 48, 9, LayerAboveTile5, 1, dxGetRand(8), 3);
        }
    }
    a->layer = LayerDead;
}

// --- ParallaxCloud ---------------------------------------------------------------------------

void initParallaxCloud(ActorRecord* a) {
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeStretched;
    a->layer = toU8(a->vars[CloudLayer]);
    if (stageRecord.stage == 2) {
        setCell(a, 0, 16 * dxGetRand(1));
        a->width = a->srcY == 0 ? 56 : 60;
        a->height = a->srcY == 0 ? 16 : 24;
    } else if (stageRecord.stage == 6) {
        setCell(a, 56, 104);
    }
    a->vars[VarDrawW] = a->width + a->vars[CloudExtraWidth];
    a->vars[VarDrawH] = a->height - a->vars[CloudHeightCut];
}

void updateParallaxCloud(ActorRecord* a) {
    if (whole(a->vars[CloudClock]) % 6 < a->vars[CloudSpeed]) a->x = wrap16(a->x - 1);
    a->vars[CloudClock] += 1;
    const int reach = stageRecord.stage == 6 ? 96 : 68;
    if (stageRecord.stage != 6 && stageRecord.stage != 2) return;
    if (a->x + reach < 0) a->x = kScreenW;
}
