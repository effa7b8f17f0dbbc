// Two set pieces: the hatchery, where pods on the floor or the ceiling grow and release a
// hatchling tied to its pod through a flag, and the quake, which shakes the room with the player
// frozen and then sweeps a hazard front to the right, raising roots that become part of the room.
#include "actors/stage1/hatchery_and_quake.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace hatchery;

namespace {

constexpr int kHatchlingScore = 120;
constexpr int kShotScore = 10;
constexpr int kDestroyedMark = -100; // hit points of a hatchling whose death has been counted
constexpr int kExpertPodFlag = 20;

constexpr int kRootFirstX = 848;
constexpr int kRootLastX = 3020;

} // namespace

// --- HatchPod ----------------------------------------------------------------------------------

void initHatchPod(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeStretched;
    a->scratch = a->y < 88 ? 1 : 0; // a pod made high up hangs from the ceiling
    if (a->scratch)
        setCell(a, 112, 28);
    else
        setCell(a, 96, 64);
    a->vars[PodFlag] = a->vars[PodStateSlot]; // made with its entry where its state goes
    a->vars[PodStateSlot] = PodWaiting;
}

void updateHatchPod(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[PodSpeedY]));
    const bool ceiling = a->scratch != 0;
    const int state = whole(a->vars[PodStateSlot]);
    switch (state) {
    case PodWaiting:
        if (a->x < kScreenW) a->vars[PodStateSlot] = PodGrowing;
        break;
    case PodGrowing:
        if (!ceiling) {
            a->srcY -= 1;
            a->y -= 1;
        }
        a->height += 1;
        if (a->height >= 38 && a->layer != LayerDead) {
            a->vars[PodStateSlot] = PodTied;
            const int16_t hy = ceiling ? a->y + a->height - 3 : a->y + 1;
            spawnActor(KindHatchling, a->x + 3, hy, 18, 27, whole(a->vars[PodFlag]));
        }
        break;
    case PodTied: {
        // The hatchling's vertical step: a floor pod moves with it and shortens by it, a ceiling
        // pod stays and lengthens by it.
        const double step = readFlag(a->vars[PodFlag]);
        if (ceiling) {
            a->vars[PodSpeedY] = 0;
            a->vars[VarDrawH] += step;
        } else {
            a->vars[PodSpeedY] = step;
            a->vars[VarDrawH] -= step;
        }
        if (a->vars[VarDrawH] < 3) a->layer = LayerDead;
        break;
    }
    default:
        break;
    }
    if (state == PodWaiting || state == PodGrowing) {
        a->vars[VarDrawW] = a->width;
        a->vars[VarDrawH] = a->height;
    }
}

// --- Hatchling ---------------------------------------------------------------------------------

void initHatchling(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = 132,
                .w = 18,
                .h = 27,
                .hit = {6, 8, 8, 14},
                .hitPoints = 9,
                .damage = 2});
    a->drawMode = DrawModeStretched;
    a->vars[VarDrawW] = 2;
    a->vars[VarDrawH] = 3;
    a->vars[HatchBobWait] = dxGetRand(3);
    a->vars[HatchFlag] = a->vars[HatchStateSlot]; // made with its entry where its state goes
    a->vars[HatchStateSlot] = HatchGrow;
}

namespace {

// Struck: it stops, tells its pod which way to go, falls until it meets a segment or leaves the
// screen, then bursts.
void hatchlingFalls(ActorRecord* a, int t) {
    if (a->hitPoints > kDestroyedMark) {
        rewardDefeat(kHatchlingScore);
        a->layer = LayerScenery;
        a->hitPoints = kDestroyedMark;
        a->vars[HatchSpeedX] = 0;
        a->vars[HatchSpeedY] = 0;
        a->srcX = 114;
        writeFlag(a->vars[HatchFlag], a->y > 100 ? 1 : -1);
    }
    const int16_t px = a->x + 9;
    if (a->layer != LayerDead && (floorUnder(px, a->y + a->hitY, a->y + a->hitY + a->hitH) || belowView(a))) {
        a->layer = LayerDead;
        spawnBurstTrio(a->x + 1, a->y + 8);
    }
    fallStep(a->vars[HatchSpeedY], t, 4, 0, 10);
}

void hatchlingGrows(ActorRecord* a, int t) {
    if (t % 3 == 1) {
        a->vars[VarDrawW] += 2;
        a->vars[VarDrawH] += 3;
        a->x -= 1;
        if (t % 6 == 4) a->x -= 1;
        a->y -= 2;
    }
    if (a->vars[VarDrawW] >= 18) {
        a->vars[HatchStateSlot] = HatchOpen;
        a->vars[HatchClock] = 0;
        if (a->layer != LayerDead) a->layer = LayerEnemy; // only now can it be hit
    }
}

void hatchlingOpens(ActorRecord* a, int t) {
    a->vars[HatchSpeedX] = 0;
    a->vars[HatchSpeedY] = 0;
    if (a->vars[HatchBobStep] == 0) {
        if (t % 6 == 0) a->srcX -= 18;
    } else if (t % 2 == 0) {
        a->srcX -= 18;
        a->x -= 2;
    }
    if (a->srcX <= 96) {
        // The first opening only shows it; every later one fires.
        if (a->vars[HatchBobStep] != 0 && a->layer != LayerDead)
            spawnActor(KindHatchlingShot, a->x + 4, a->y + 12, 9, 8);
        a->vars[HatchStateSlot] = HatchBob;
        a->vars[HatchBobStep] = 1;
        a->vars[HatchBobWait] = dxGetRand(5);
    }
}

void hatchlingCloses(ActorRecord* a, int t) {
    a->vars[HatchSpeedX] = 0;
    a->vars[HatchSpeedY] = 0;
    if (t % 6 == 0) {
        a->srcX += 18;
        a->x += 2;
    }
    if (a->srcX >= 132) {
        a->vars[HatchStateSlot] = HatchOpen;
        a->vars[HatchClock] = 0;
    }
}

void hatchlingBobs(ActorRecord* a, int t) {
    a->vars[HatchSpeedX] = 0;
    if (t % 12 == 0) a->vars[HatchBobStep] = -a->vars[HatchBobStep];
    a->vars[HatchSpeedY] = t % 2 == 0 ? a->vars[HatchBobStep] : 0;
    if (t == whole(28 + 36 * a->vars[HatchBobWait])) {
        a->vars[HatchStateSlot] = HatchClose;
        a->vars[HatchClock] = 0;
    }
}

} // namespace

void updateHatchling(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[HatchSpeedX]), toI16(a->vars[HatchSpeedY]));
    const int t = whole(a->vars[HatchClock]);

    if (a->hitPoints <= 0) {
        hatchlingFalls(a, t);
        a->vars[HatchClock] += 1;
        return;
    }

    switch (whole(a->vars[HatchStateSlot])) {
    case HatchGrow:
        hatchlingGrows(a, t);
        break;
    case HatchOpen:
        hatchlingOpens(a, t);
        break;
    case HatchClose:
        hatchlingCloses(a, t);
        break;
    case HatchBob:
        hatchlingBobs(a, t);
        break;
    default:
        break;
    }
    writeFlag(a->vars[HatchFlag], a->vars[HatchSpeedY]);
    a->vars[HatchClock] += 1;
}

// --- HatchlingShot -----------------------------------------------------------------------------

void initHatchlingShot(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .cellX = 151,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
}

void updateHatchlingShot(ActorRecord* a) {
    moveActorScrolled(a, static_cast<int16_t>(-2 - (whole(a->vars[HatchShotClock]) % 2)), 0);
    if (a->x < -16 || a->x > kScreenW + 8) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        defeatSilently(a, kShotScore, a->x - 4, a->y - 8);
    }
    a->vars[HatchShotClock] += 1;
}

// --- QuakeEvent --------------------------------------------------------------------------------

void initQuakeEvent(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, 0, 160);
    a->vars[QuakeNextRootX] = kRootFirstX;
    a->damage = settings.difficulty == DifficultyNormal ? 2 : 4;
}

void updateQuakeEvent(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->hitW += whole(a->vars[QuakeGrowth]); // the front advances by the growth decided last frame
    const int t = whole(a->vars[QuakeClock]);
    switch (whole(a->vars[QuakeStateSlot])) {
    case QuakeArmed:
        if (a->x < -64) {
            a->vars[QuakeStateSlot] = QuakeShaking;
            input.inputEnabled = 0;
            pxtone_Tune_Fadeout(500);
            a->vars[QuakeClock] = 0;
            if (settings.difficulty == DifficultyExpert)
                spawnActor(KindHatchPod, 2008 - stageRecord.cameraX, 58, 16, 2, kExpertPodFlag);
        }
        break;
    case QuakeShaking:
        stageRecord.shakeOffset = t % 3;
        if (t % 6 == 0) playSe(assets.seQuake);
        if (a->vars[QuakeClock] >= 170) {
            stageRecord.shakeOffset = 0;
            input.inputEnabled = 1;
            a->vars[QuakeStateSlot] = QuakeSweep;
            a->layer = LayerHazard; // from now on the front hurts
            playBgm("bgm\\3.ptcop");
        }
        break;
    case QuakeSweep: {
        const int front = a->x + a->hitX + a->hitW;
        if (invulnFrames(*player()) > 0)
            a->vars[QuakeGrowth] = t % 2 == 0 ? 0 : 1; // it creeps while the player recovers from a hit
        else
            a->vars[QuakeGrowth] = (t % 3 == 0 && front >= 48 && front <= 160) ? 1 : 2;
        if (stageRecord.cameraX > 1920) a->vars[QuakeGrowth] += 1;
        const int worldFront = stageRecord.cameraX + front;
        if (worldFront >= kRootLastX) {
            a->vars[QuakeGrowth] = 0;
        } else if (worldFront > a->vars[QuakeNextRootX]) {
            spawnActor(KindRisingRoot, toI16(a->vars[QuakeNextRootX] - stageRecord.cameraX), 223, 16, 1,
                       dxGetRand(1));
            a->vars[QuakeNextRootX] += 16;
        }
        break;
    }
    default:
        break;
    }
    a->vars[QuakeClock] += 1;
}

// --- RisingRoot --------------------------------------------------------------------------------

namespace {
// Rewrites the tile of tile layer 1 under a screen point; points outside the layer are left alone.
void setTileUnder(int x, int y, uint8_t tile) {
    const int wx = x + layerScrollX(1);
    const int wy = y + layerScrollY(1);
    const int width = stageRecord.layerWidth[1];
    const int height = stageRecord.layerHeight[1];
    if (wx <= -16 || wy <= -16 || wx >= width * 16 || wy >= height * 16) return;
    const int index = (wy / 16) * width + wx / 16;
    if (index < 0 || index > kMaxLayerTiles) return;
    stageRecord.tiles[1][index] = tile;
}
} // namespace

void initRisingRoot(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
    setCell(a, toI16(16 * a->vars[RootType]), 112);
    a->scratch = whole(a->vars[RootType]); // its type
    a->vars[RootType] = 0;
    if (a->x < kScreenW + 16) playSe(assets.seRoot);
}

void updateRisingRoot(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->height < 32) {
        a->y -= 3;
        a->height += 3;
        if (a->height > 32) a->y = 192;
    } else if (a->layer != LayerDead) {
        // Grown: it becomes two tiles of the room and is gone.
        a->layer = LayerDead;
        const bool second = a->scratch != 0;
        setTileUnder(a->x + 8, a->y + 8, second ? 143 : 175);
        setTileUnder(a->x + 8, a->y + 24, second ? 159 : 174);
    }
}
