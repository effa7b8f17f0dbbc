// The boss-clear orb and the stage-clear tally.
#include "actors/shared/boss_clear.h"

#include "actors/shared/actor_kit.h"
#include "actors/shared/exits.h"
#include "actors/shared/items.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/pxtone.h"

using namespace boss_clear;

namespace {

constexpr double kOrbStartRadius = 150;
// A thirteenth of a half turn per frame.
constexpr double kOrbTurn = 0.2416609733846154;

// The tally: a pause before counting, one heart every few frames, and the rest after the last.
constexpr int kTallyStartDelay = 200;
constexpr int kTallyHeartPeriod = 5;
constexpr int kTallyRestFrames = 90;

} // namespace

// --- BossClearOrb ----------------------------------------------------------------------------------

void initBossClearOrb(ActorRecord* a) {
    a->layer = LayerOverlay;
    a->picture = assets.commonPicture;
    setCell(a, 64, 72);
    a->scratch = toI32(a->vars[OrbMain]);
    a->vars[OrbRadius] = kOrbStartRadius;
}

void updateBossClearOrb(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->damage == 0 && a->scratch == 1) {
        a->damage = 1;
        playSe(assets.seMball);
        // The other three sparks start a quarter turn apart from the main one.
        const double startAngles[3] = {kPi, kPi / 2, 3 * kPi / 2};
        for (double angle : startAngles) {
            ActorRecord* spark = spawnActor(KindBossClearOrb, 0, 0, 16, 16, toI32(a->vars[OrbCentreX]),
                                            toI32(a->vars[OrbCentreY]), 0, 0, 0, 0);
            if (!spawnRefused(spark)) spark->vars[OrbAngle] = angle;
        }
    }
    if (a->vars[OrbArrived] == 0) {
        double px = 0, py = 0;
        rotatePoint(a->vars[OrbRadius] + a->vars[OrbCentreX], a->vars[OrbCentreY], a->vars[OrbCentreX],
                    a->vars[OrbCentreY], a->vars[OrbAngle], &px, &py);
        a->x = toI16(px);
        a->y = toI16(py);
        a->vars[OrbAngle] += kOrbTurn;
        a->vars[OrbRadius] -= 1;
        if (a->vars[OrbRadius] <= 0) a->vars[OrbArrived] = 1;
    } else {
        // The main spark leaves the stage-clear item. With the table full it stays on the point
        // and tries again next frame: without the item the stage could never end.
        bool done = a->scratch != 1 ||
                    !spawnRefused(spawnActor(KindItemPickup, toI16(a->vars[OrbCentreX]),
                                             toI16(a->vars[OrbCentreY]), 16, 16, ItemStageClearOrb));
        if (done) a->layer = LayerDead;
    }
}

// --- StageClearTally ------------------------------------------------------------------------------

void initStageClearTally(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateStageClearTally(ActorRecord* a) {
    int64_t t = whole(a->vars[TallyClock]);
    uint8_t stage = stageRecord.stage;
    if (t > kTallyStartDelay && t % kTallyHeartPeriod == 0 && status.hearts > 0) {
        status.hearts = static_cast<int8_t>(status.hearts - 1);
        status.score += 100;
        if (stage >= 1 && stage <= 5) playSe(assets.seHeart);
    } else if (status.hearts == 0) {
        if (a->vars[TallyRest] >= kTallyRestFrames && pxtone_Tune_IsStreaming() == 0) {
            fadeToBlack(64);
            clearRoomActors();
            if (stage == 6) {
                loadRoom(7, 1); // the ending
                spawnActor(KindFadeIn, 0, 0, 1, 1);
            } else {
                play.sceneRequest = SceneRequestRouteMap;
                uint8_t next = static_cast<uint8_t>(stage + 1);
                loadRoom(next, 1);
                stageRecord.cameraX = stageRecord.prevCameraX = stageRecord.restartCameraX;
                stageRecord.cameraY = stageRecord.prevCameraY = stageRecord.restartCameraY;
                ActorRecord* p = player();
                p->x = stageRecord.restartPlayerX;
                p->y = stageRecord.restartPlayerY;
                p->facing = (next == 5 || next == 6) ? FacingLeft : FacingRight;
                status.hearts = 5;
                status.lifeDisplayTicks = 300;
            }
        }
        a->vars[TallyRest] += 1;
    }
    a->vars[TallyClock] += 1;
}
