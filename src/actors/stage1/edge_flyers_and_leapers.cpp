// Small flying enemies: the edge flyer that crosses the screen in a wavy line (and its invisible
// spawner), and the leaper that waits perched, wakes near the player, hovers, swoops and darts.
#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace stage1;

namespace {

constexpr int kFlyerScore = 30;
constexpr int kLeaperScore = 80;
constexpr int kItemHeartsPlus5 = 1;
constexpr int kItemSubWeaponStraight = 6;
constexpr int kHeldNone = 0;
constexpr int kHeldFlask = 4;
constexpr double kLeaperPi = 3.1415926; // the leaper's swoop uses a shorter pi

bool playerToTheRight(const ActorRecord* a) {
    return player()->x + 1 > a->x;
}

void faceByPlayer(ActorRecord* a) {
    a->facing = playerToTheRight(a) ? FacingRight : FacingLeft;
}

// The four bits every destroyed leaper scatters, then up to four more by chance.
void scatterBits(ActorRecord* a, bool withExtra) {
    const int16_t by = a->y + a->hitY + 4;
    const int dirs[4][3] = {{10, 1, 1}, {10, 1, -1}, {11, -1, 1}, {11, -1, -1}};
    for (const auto& d : dirs) {
        int frames = 5 + dxGetRand(20);
        int firstCell = dxGetRand(3);
        spawnActor(KindScatterBit, a->x + d[0], by, 8, 4, 0, 0, d[1], d[2], frames, firstCell);
    }
    if (!withExtra) return;
    for (const auto& d : dirs) {
        if (dxGetRand(1) != 0) continue;
        int frames = 4 + dxGetRand(18);
        int firstCell = dxGetRand(3);
        spawnActor(KindScatterBit, a->x + d[0], by, 8, 4, 0, 0, 2 * d[1], d[2], frames, firstCell);
    }
}

} // namespace

// --- EdgeFlyer ---------------------------------------------------------------------------------

void initEdgeFlyer(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = assets.commonPicture;
    a->vars[7] = facePlayer(a, 12, 9);
    a->srcX = 64;
    a->srcY = 88;
    a->damage = 2;
    a->hitPoints = 1;
    a->hitX = 2;
    a->hitY = 10;
    a->hitW = 14;
    a->hitH = 8;
}

void updateEdgeFlyer(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    const int t = whole(a->vars[1]);
    if (t == 0) a->vars[6] = stageRecord.cameraY + a->y + 16; // its flight line

    // Wing cells 88, 106, 124, 106; the low-wing cell is drawn 8 px lower, the hitbox stays.
    int cell = 88 + 18 * ((t / 4) % 4);
    if (cell == 142) cell = 106;
    if (cell == 124 && a->srcY != 124) {
        a->y += 8;
        a->hitY -= 8;
    } else if (cell != 124 && a->srcY == 124) {
        a->y -= 8;
        a->hitY += 8;
    }
    a->srcY = static_cast<int16_t>(cell);
    a->vars[4] = a->srcY;

    if (t % 8 == 0) {
        if (a->vars[6] < stageRecord.cameraY + a->y)
            a->vars[3] -= 1;
        else
            a->vars[3] += 1;
    }
    a->vars[2] = (t % 3 == 0) ? 0 : a->vars[7];

    if ((a->facing == FacingLeft && a->x + a->width < 0) || (a->facing == FacingRight && a->x > 320)) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        playSe(assets.seDestroy);
        status.score += kFlyerScore;
        spawnBurst(a->x + 1, a->y);
        if (a->vars[5] == 1) {
            // A carrier leaves hearts to a player who has none, else the straight shot.
            if (status.hearts == 0)
                spawnActor(KindItemPickup, a->x + 1, a->y + 1, 16, 16, kItemHeartsPlus5);
            else if (status.heldSubWeapon == kHeldNone || status.heldSubWeapon == kHeldFlask)
                spawnActor(KindItemPickup, a->x + 1, a->y + 1, 16, 16, kItemSubWeaponStraight);
        }
        a->layer = LayerDead;
    }
    a->vars[1] += 1;
}

// --- EdgeFlyerSpawner --------------------------------------------------------------------------

void initEdgeFlyerSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->vars[0] = a->vars[0] * 16;
}

void updateEdgeFlyerSpawner(ActorRecord* a) {
    a->vars[1] += 1;
    moveActorScrolled(a, 0, 0);
    const int period = 320 - 20 * stageRecord.stage;
    if (period <= 0) return;
    if (whole(a->vars[1]) % period == 5 && player()->x > a->x && stageRecord.cameraX < a->vars[0] &&
        actorCount < 40 && stageRecord.cameraY < 32 && a->layer != LayerDead) {
        spawnActor(KindEdgeFlyer, 320, player()->y - 16, 18, 18);
    }
}

// --- PerchedLeaper -----------------------------------------------------------------------------

void initPerchedLeaper(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = assets.commonPicture;
    a->srcX = 58;
    a->srcY = 44;
    a->hitPoints = 1;
    a->damage = 2;
    faceByPlayer(a);
}

void updatePerchedLeaper(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->hitPoints <= 0) {
        a->layer = LayerDead;
        playSe(assets.seDestroy);
        status.score += kLeaperScore;
        spawnBurst(a->x, a->y);
        scatterBits(a, false);
    } else if (a->layer != LayerDead) {
        const int px = player()->x + 8;
        bool near = px > a->x - 120 && px < a->x + 120;
        bool longOnScreen = a->vars[1] >= 120 && a->x > 5 && a->x + a->width < 305;
        if (near || longOnScreen) {
            spawnActor(KindLeaper, a->x - 7, a->y, 29, 1, whole(a->vars[0]));
            playSe(assets.seWing);
            a->layer = LayerDead;
        }
    }
    a->vars[1] += 1;
}

// --- Leaper ------------------------------------------------------------------------------------

namespace {
enum LeaperState { LeaperRise = 0, LeaperHover = 1, LeaperSwoop = 2, LeaperDart = 3, LeaperFlee = 5 };
}

void initLeaper(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = assets.commonPicture;
    a->hitPoints = 1;
    a->damage = 2;
    a->hitX = 6;
    a->hitW = 17;
    faceByPlayer(a);
}

void updateLeaper(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        a->vars[2] = 0;
        a->vars[3] = 0;
        status.score += kLeaperScore;
        playSe(assets.seDestroy);
        spawnBurst(a->x + 6, a->y + a->hitY);
        scatterBits(a, true);
        a->layer = LayerDead;
        return;
    }

    const ActorRecord* p = player();
    switch (whole(a->vars[0])) {
    case LeaperRise:
        a->vars[2] = 0;
        if (a->vars[3] == 0)
            a->vars[3] = -3;
        else if (whole(a->vars[1]) % 3 == 0)
            a->vars[3] += 1;
        if (a->vars[3] == 0) a->vars[0] = LeaperHover;
        break;
    case LeaperHover:
        a->vars[2] = 0;
        a->vars[3] = 0;
        faceByPlayer(a);
        if (whole(a->vars[1]) % 40 == 0) {
            a->vars[0] = LeaperSwoop + dxGetRand(1);
            if (whole(a->vars[0]) == LeaperSwoop) {
                const bool right = playerToTheRight(a);
                a->vars[5] = a->x;
                a->vars[6] = a->y;
                a->vars[8] = a->y;
                a->vars[11] = 0;
                a->vars[7] = right ? a->x + 64 : a->x - 64;
                const bool above = p->y - 32 < a->y;
                // It passes over the pivot when the player is high, under it when low.
                a->vars[10] = ((right && above) || (!right && !above)) ? -kLeaperPi : kLeaperPi;
            } else {
                a->vars[1] = 0;
                setAimSteps(a->x, a->y, p->x + 1, p->y + 16, 1.5, &a->vars[4]);
            }
        }
        break;
    case LeaperSwoop: {
        a->vars[11] += a->vars[10] / 76;
        const int dcx = stageRecord.cameraX - stageRecord.prevCameraX;
        const int dcy = stageRecord.cameraY - stageRecord.prevCameraY;
        a->vars[5] -= dcx;
        a->vars[7] -= dcx;
        a->vars[6] -= dcy;
        a->vars[8] -= dcy;
        double ox = 0, oy = 0;
        rotatePoint(a->vars[5], a->vars[6], a->vars[7], a->vars[8], a->vars[11], &ox, &oy);
        a->x = toI16(ox);
        a->y = toI16(oy);
        a->vars[2] = 0;
        a->vars[3] = 0;
        if (a->vars[11] > kLeaperPi / 1.6 || a->vars[11] < -kLeaperPi / 1.6) a->vars[0] = LeaperHover;
        break;
    }
    case LeaperDart: {
        // The x step cycles through all three steps, the y step through the first two only.
        const int t = whole(a->vars[1]);
        a->vars[2] = a->vars[4 + t % 3];
        a->vars[3] = a->vars[7 + t % 2];
        if (t == 40) {
            a->vars[0] = LeaperHover;
            a->vars[1] = 0;
        }
        break;
    }
    case LeaperFlee:
        if (playerToTheRight(a)) {
            a->facing = FacingLeft;
            a->vars[2] = -2;
        } else {
            a->facing = FacingRight;
            a->vars[2] = 2;
        }
        if (whole(a->vars[1]) % 8 == 2) a->vars[3] -= 1;
        break;
    default:
        break;
    }

    // Wing cells, shifted so that the body stays in place.
    const bool swooping = whole(a->vars[0]) == LeaperSwoop;
    const int16_t prevSrcX = a->srcX, prevSrcY = a->srcY;
    switch ((whole(a->vars[1]) / 4) % 4) {
    case 0:
        if (prevSrcY != 44 || swooping) a->y += 4;
        a->srcX = 29, a->srcY = 44, a->height = 16, a->hitY = 0, a->hitH = 12;
        break;
    case 1:
        if (prevSrcY == 44 && !swooping) a->y -= 4;
        a->srcX = 29, a->srcY = 60, a->height = 21, a->hitY = 5, a->hitH = 12;
        break;
    case 2:
        if (prevSrcX != 0 || swooping) a->y -= 9;
        a->srcX = 0, a->srcY = 44, a->height = 31, a->hitY = 15, a->hitH = 12;
        break;
    default:
        if (prevSrcX == 0 && !swooping) a->y += 9;
        a->srcX = 29, a->srcY = 60, a->height = 21, a->hitY = 5, a->hitH = 12;
        break;
    }

    a->vars[9] = 0;
    a->vars[1] += 1;
    if (a->y < -100 || a->y > 340 || a->x + a->width < -64 || a->x > 384) a->layer = LayerDead;
}
