// Two set pieces: the hatchery, where pods on the floor or the ceiling grow and release a
// hatchling tied to its pod through a flag, and the quake, which shakes the room with the player
// frozen and then sweeps a hazard front to the right, raising roots that become part of the room.
#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace stage1;

namespace {

constexpr int kHatchlingScore = 120;
constexpr int kShotScore = 10;
constexpr int kDestroyedMark = -100; // hit points of a hatchling whose death has been counted
constexpr int kExpertPodFlag = 20;

enum HatchlingState { HatchGrow = 0, HatchOpen = 1, HatchClose = 2, HatchBob = 3 };
enum PodState { PodWaiting = 0, PodGrowing = 1, PodTied = 2 };
enum QuakeState { QuakeArmed = 0, QuakeShaking = 1, QuakeSweep = 2 };

constexpr int kRootFirstX = 848;
constexpr int kRootLastX = 3020;

} // namespace

// --- HatchPod ----------------------------------------------------------------------------------

void initHatchPod(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeStretched;
    a->scratch = a->y < 88 ? 1 : 0; // a pod made high up hangs from the ceiling
    if (a->scratch) {
        a->srcX = 112;
        a->srcY = 28;
    } else {
        a->srcX = 96;
        a->srcY = 64;
    }
    a->vars[6] = a->vars[0];
    a->vars[0] = PodWaiting;
}

void updateHatchPod(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[3]));
    const bool ceiling = a->scratch != 0;
    const int state = whole(a->vars[0]);
    switch (state) {
    case PodWaiting:
        if (a->x < 320) a->vars[0] = PodGrowing;
        break;
    case PodGrowing:
        if (!ceiling) {
            a->srcY -= 1;
            a->y -= 1;
        }
        a->height += 1;
        if (a->height >= 38 && a->layer != LayerDead) {
            a->vars[0] = PodTied;
            const int16_t hy = ceiling ? a->y + a->height - 3 : a->y + 1;
            spawnActor(KindHatchling, a->x + 3, hy, 18, 27, whole(a->vars[6]));
        }
        break;
    case PodTied: {
        // The hatchling's vertical step: a floor pod moves with it and shortens by it, a ceiling
        // pod stays and lengthens by it.
        const double step = readFlag(a->vars[6]);
        if (ceiling) {
            a->vars[3] = 0;
            a->vars[11] += step;
        } else {
            a->vars[3] = step;
            a->vars[11] -= step;
        }
        if (a->vars[11] < 3) a->layer = LayerDead;
        break;
    }
    default:
        break;
    }
    if (state == PodWaiting || state == PodGrowing) {
        a->vars[10] = a->width;
        a->vars[11] = a->height;
    }
}

// --- Hatchling ---------------------------------------------------------------------------------

void initHatchling(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->hitPoints = 9;
    a->damage = 2;
    a->drawMode = DrawModeStretched;
    a->vars[10] = 2;
    a->vars[11] = 3;
    a->width = 18;
    a->height = 27;
    a->srcX = 132;
    a->srcY = 0;
    a->hitX = 6;
    a->hitY = 8;
    a->hitW = 8;
    a->hitH = 14;
    a->vars[5] = dxGetRand(3);
    a->vars[6] = a->vars[0];
    a->vars[0] = HatchGrow;
}

void updateHatchling(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    const int t = whole(a->vars[1]);

    if (a->hitPoints <= 0) {
        if (a->hitPoints > kDestroyedMark) {
            status.score += kHatchlingScore;
            playSe(assets.seDestroy);
            a->layer = LayerScenery;
            a->hitPoints = kDestroyedMark;
            a->vars[2] = 0;
            a->vars[3] = 0;
            a->srcX = 114;
            writeFlag(a->vars[6], a->y > 100 ? 1 : -1);
        }
        // It falls until it meets a segment or leaves the screen, then bursts.
        CrossingPoint out{};
        const int16_t px = a->x + 9;
        if (a->layer != LayerDead &&
            (findCrossedSet(px, a->y + a->hitY, px, a->y + a->hitY + a->hitH, &out) != 255 || a->y > 240)) {
            a->layer = LayerDead;
            spawnBurst(a->x + 1, a->y + 8);
            for (int delay : {-5, -10}) {
                int bx = a->x - 7 + dxGetRand(16);
                int by = a->y + dxGetRand(16);
                spawnBurst(bx, by, delay);
            }
        }
        if (t % 4 == 0 && a->vars[3] < 10) a->vars[3] += 1;
        a->vars[1] += 1;
        return;
    }

    switch (whole(a->vars[0])) {
    case HatchGrow:
        if (t % 3 == 1) {
            a->vars[10] += 2;
            a->vars[11] += 3;
            a->x -= 1;
            if (t % 6 == 4) a->x -= 1;
            a->y -= 2;
        }
        if (a->vars[10] >= 18) {
            a->vars[0] = HatchOpen;
            a->vars[1] = 0;
            if (a->layer != LayerDead) a->layer = LayerEnemy; // only now can it be hit
        }
        break;
    case HatchOpen:
        a->vars[2] = 0;
        a->vars[3] = 0;
        if (a->vars[4] == 0) {
            if (t % 6 == 0) a->srcX -= 18;
        } else if (t % 2 == 0) {
            a->srcX -= 18;
            a->x -= 2;
        }
        if (a->srcX <= 96) {
            // The first opening only shows it; every later one fires.
            if (a->vars[4] != 0 && a->layer != LayerDead)
                spawnActor(KindHatchlingShot, a->x + 4, a->y + 12, 9, 8);
            a->vars[0] = HatchBob;
            a->vars[4] = 1;
            a->vars[5] = dxGetRand(5);
        }
        break;
    case HatchClose:
        a->vars[2] = 0;
        a->vars[3] = 0;
        if (t % 6 == 0) {
            a->srcX += 18;
            a->x += 2;
        }
        if (a->srcX >= 132) {
            a->vars[0] = HatchOpen;
            a->vars[1] = 0;
        }
        break;
    case HatchBob:
        a->vars[2] = 0;
        if (t % 12 == 0) a->vars[4] = -a->vars[4];
        a->vars[3] = t % 2 == 0 ? a->vars[4] : 0;
        if (t == whole(28 + 36 * a->vars[5])) {
            a->vars[0] = HatchClose;
            a->vars[1] = 0;
        }
        break;
    default:
        break;
    }
    writeFlag(a->vars[6], a->vars[3]);
    a->vars[1] += 1;
}

// --- HatchlingShot -----------------------------------------------------------------------------

void initHatchlingShot(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->hitPoints = 1;
    a->damage = 2;
    a->picture = stageRecord.stagePicture;
    a->srcX = 151;
    a->srcY = 0;
}

void updateHatchlingShot(ActorRecord* a) {
    moveActorScrolled(a, static_cast<int16_t>(-2 - (whole(a->vars[1]) % 2)), 0);
    if (a->x < -16 || a->x > 328) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        status.score += kShotScore;
        spawnBurst(a->x - 4, a->y - 8);
        a->layer = LayerDead;
    }
    a->vars[1] += 1;
}

// --- QuakeEvent --------------------------------------------------------------------------------

void initQuakeEvent(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    a->srcX = 0;
    a->srcY = 160;
    a->vars[4] = kRootFirstX;
    a->damage = settings.difficulty == DifficultyNormal ? 2 : 4;
}

void updateQuakeEvent(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->hitW += whole(a->vars[2]); // the front advances by the growth decided last frame
    const int t = whole(a->vars[1]);
    switch (whole(a->vars[0])) {
    case QuakeArmed:
        if (a->x < -64) {
            a->vars[0] = QuakeShaking;
            input.inputEnabled = 0;
            pxtone_Tune_Fadeout(500);
            a->vars[1] = 0;
            if (settings.difficulty == DifficultyExpert)
                spawnActor(KindHatchPod, 2008 - stageRecord.cameraX, 58, 16, 2, kExpertPodFlag);
        }
        break;
    case QuakeShaking:
        stageRecord.shakeOffset = t % 3;
        if (t % 6 == 0) playSe(assets.seQuake);
        if (a->vars[1] >= 170) {
            stageRecord.shakeOffset = 0;
            input.inputEnabled = 1;
            a->vars[0] = QuakeSweep;
            a->layer = LayerHazard; // from now on the front hurts
            playBgm("bgm\\3.ptcop");
        }
        break;
    case QuakeSweep: {
        const int front = a->x + a->hitX + a->hitW;
        if (player()->vars[9] > 0)
            a->vars[2] = t % 2 == 0 ? 0 : 1; // it creeps while the player recovers from a hit
        else
            a->vars[2] = (t % 3 == 0 && front >= 48 && front <= 160) ? 1 : 2;
        if (stageRecord.cameraX > 1920) a->vars[2] += 1;
        const int worldFront = stageRecord.cameraX + front;
        if (worldFront >= kRootLastX) {
            a->vars[2] = 0;
        } else if (worldFront > a->vars[4]) {
            spawnActor(KindRisingRoot, toI16(a->vars[4] - stageRecord.cameraX), 223, 16, 1, dxGetRand(1));
            a->vars[4] += 16;
        }
        break;
    }
    default:
        break;
    }
    a->vars[1] += 1;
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
    a->srcY = 112;
    a->srcX = toI16(16 * a->vars[0]);
    a->scratch = whole(a->vars[0]); // its type
    a->vars[0] = 0;
    if (a->x < 336) playSe(assets.seRoot);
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
