// The fourth stage's corridor: an invisible director opens the room silent and dark, starts its song
// after two seconds while the tiles fade in and fourteen lamps are placed, then crawls the camera to
// the right at half a pixel a frame, carrying the player along. Near the right end it hangs a chain
// of ten points from a fixed root: nine links and a flail head ride on them, a gate closes the way
// out and an exit waits behind it. The chain sways, lengthens, snaps back when the head is hit, and
// the head spits aimed fireballs; once the head is destroyed the chain curls up and falls apart
// link by link, the music fades and the gate rises.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "actors/stage4/corridor.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace corridor;

namespace {

constexpr int kFadeStartFrame = 120;
constexpr uint8_t kFirstAlpha = 41;
constexpr uint8_t kFullAlpha = 255;
// The lamps: their screen x (y 96) and the items of the first four (hearts for the rest).
constexpr int kLampX[] = {8, 104, 200, 296, 488, 584, 872, 1160, 1464, 2056, 2152, 2632, 2920, 3496};
constexpr int kLampItems[] = {ItemHeartsPlus5, ItemHeart, ItemLashUpgrade, ItemSubWeaponStraight};
// EXPERT repaints two 2x2 blocks of the ceiling (tile layer 1, row-major indices).
struct TileWrite {
    int index;
    uint8_t tile;
};
constexpr TileWrite kExpertTiles[] = {{587, 87}, {588, 88}, {829, 103}, {830, 104},
                                      {593, 87}, {594, 88}, {835, 103}, {836, 104}};
// EXPERT root traps come when the view's right edge reaches these world x.
constexpr int kRootTrapEdges[] = {1600, 1648, 1696, 1744};
// The chain hangs from (288, 112) in the final view; its points start four pixels apart.
constexpr double kRootX = 288;
constexpr double kRootY = 112;
constexpr int kEventLead = 80;

double roomRight() {
    return 16.0 * stageRecord.layerWidth[1];
}
// The distance the camera has still to scroll to the room's right end.
double stillToScroll() {
    return roomRight() - stageRecord.cameraX - kScreenW;
}
double phase() {
    return readFlag(kFlagChainPhase);
}
void setAlphas(uint8_t alpha) {
    for (int layer = 1; layer <= 3; ++layer)
        render.tileLayerAlpha[layer] = alpha;
}

// --- ScrollCorridorDirector ----------------------------------------------------------------------

void fadeIn(ActorRecord* a) {
    if (a->vars[DirClock] <= kFadeStartFrame) return;
    const uint8_t alpha = render.tileLayerAlpha[1];
    if (alpha < kFirstAlpha) {
        playBgm("bgm\\9.ptcop");
        setAlphas(kFirstAlpha);
        for (int k = 0; k < static_cast<int>(std::size(kLampX)); ++k) {
            const int item = k < static_cast<int>(std::size(kLampItems)) ? kLampItems[k] : ItemHeart;
            spawnActor(KindBreakableLamp, wrap16(kLampX[k]), 96, 16, 16, 0, 0, item);
        }
    } else if (alpha < kFullAlpha) {
        setAlphas(static_cast<uint8_t>(alpha + 2));
    } else {
        a->vars[DirState] = DirScrolling;
        if (settings.difficulty == DifficultyExpert)
            for (const TileWrite& w : kExpertTiles)
                rewriteTileAt(1, w.index, w.tile);
    }
}

// Moves point i and every later point of the chain by (dx, dy).
void shiftChainFrom(int i, double dx, double dy) {
    for (int k = i; k < kChainPoints; ++k) {
        writeFlag(chainX(k), readFlag(chainX(k)) + dx);
        writeFlag(chainY(k), readFlag(chainY(k)) + dy);
    }
}

// The growth of this frame, from the event's phase and the growth so far.
void growthStep(ActorRecord* a) {
    double& g = a->vars[DirGrowth];
    const double sum = a->vars[DirGrowthSum];
    if (sum > -10 && g > -0.16)
        g -= 0.01;
    else if (sum <= -10)
        g = 0;
    const double p = phase();
    if (p == kPhaseHeadHit) {
        writeFlag(kFlagChainPhase, 0);
        g = 0.4;
    } else if (p == kPhaseHeadDestroyed) {
        pxtone_Tune_Fadeout(4000);
        writeFlag(kFlagChainPhase, kPhaseEndStart);
    } else if (p > kPhaseHeadDestroyed) {
        if (p == kPhaseSongStops || newlyPressed(settings.pausePadMask)) stopAndReleaseSong();
        g = 0.003;
        writeFlag(kFlagChainPhase, p + 1);
    }
    // The chain never gets shorter than it started.
    if (sum > -0.8 && g > 0) g = 0;
    a->vars[DirGrowthSum] += g;
}

void chainStep(ActorRecord* a) {
    growthStep(a);
    const double g = a->vars[DirGrowth];
    // Length pass: each link grows or shrinks along itself, dragging the rest of the chain.
    for (int i = 1; i < kChainPoints; ++i) {
        const double dx = readFlag(chainX(i)) - readFlag(chainX(i - 1));
        const double dy = readFlag(chainY(i)) - readFlag(chainY(i - 1));
        const double length = powSafe(dx * dx + dy * dy, 0.5);
        if (length == 0) continue; // two points on top of each other have no direction to grow in
        shiftChainFrom(i, -g * dx / length, -g * dy / length);
    }
    a->vars[DirSwayPhase] += kPi / 90;
    const double t = a->vars[DirSwayPhase];
    const bool curling = phase() > kPhaseHeadDestroyed;
    // Turn pass: each link turns about the point before it, from the root outward.
    for (int i = 1; i < kChainPoints; ++i) {
        const double px = readFlag(chainX(i)), py = readFlag(chainY(i));
        const double cx = readFlag(chainX(i - 1)), cy = readFlag(chainY(i - 1));
        double angle = 0;
        if (!curling)
            angle = kPi * (std::cos(1.8 * t) + std::cos(0.5 * t)) / 240 + kPi * std::cos(i + t) / 120;
        else if (px < cx - 5 || py > cy)
            angle = -kPi / 240;
        double nx = 0, ny = 0;
        rotatePoint(px, py, cx, cy, angle, &nx, &ny);
        shiftChainFrom(i, nx - px, ny - py);
    }
}

void startChainEvent() {
    for (int j = 0; j < kChainPoints; ++j) {
        writeFlag(chainX(j), kRootX - 4 * j);
        writeFlag(chainY(j), kRootY);
    }
    for (int j = 0; j < kChainPoints; ++j)
        spawnActor(KindChainFlail, 368, 112, 0, 0, j);
    spawnActor(KindChainRoomGate, 374, 118, 18, 74);
    spawnActor(KindEdgeExit, 392, 184, 16, 8, 8);
}

void scrolling(ActorRecord* a) {
    const int edge = stageRecord.cameraX + kScreenW;
    if (edge < roomRight() && whole(a->vars[DirClock]) % 2 == 1) {
        stageRecord.cameraX = wrap16(stageRecord.cameraX + 1);
        player()->x = wrap16(player()->x - 1);
    } else if (settings.difficulty == DifficultyExpert) {
        for (int trapEdge : kRootTrapEdges)
            if (edge == trapEdge) spawnActor(KindCeilingRootTrap, 320, 32, 32, 26);
    }
    if (stageRecord.cameraX + kScreenW == roomRight() - kEventLead && readFlag(chainX(0)) == 0)
        startChainEvent();
    else if (readFlag(chainX(0)) > 0)
        chainStep(a);
}

} // namespace

void initScrollCorridorDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    setAlphas(1);
    play.scrollLock = ScrollLockX;
    stopAndReleaseSong();
}

void updateScrollCorridorDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[DirState] == DirFadeIn)
        fadeIn(a);
    else
        scrolling(a);
    a->vars[DirClock] += 1;
}

// --- BreakableLamp -------------------------------------------------------------------------------

void initBreakableLamp(ActorRecord* a) {
    setBody(a, {.layer = LayerBreakable,
                .picture = stageRecord.stagePicture,
                .cellX = 96,
                .cellY = 0,
                .hit = {2, 10, 12, 6},
                .hitPoints = 1});
}

void updateBreakableLamp(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->hitPoints <= 0) {
        playSe(assets.seDestroy);
        spawnActor(KindItemPickup, a->x, a->y, 16, 16, whole(a->vars[LampItem]));
        spawnBurst(a->x, a->y - 3);
        a->layer = LayerDead;
    }
    a->srcY = wrap16(16 * loopCell(whole(a->vars[LampClock]), 4, 3));
    a->vars[LampClock] += 1;
}

// --- ChainFlail ----------------------------------------------------------------------------------

namespace {

void headDestroyed(ActorRecord* a) {
    writeFlag(kFlagChainPhase, kPhaseHeadDestroyed);
    status.score += 600;
    playSe(assets.seDestroy);
    a->layer = LayerDead;
    spawnBurst(a->x, a->y);
    spawnBurst(a->x + 16, a->y);
    spawnActor(KindBlockDebris, a->x, a->y, 25, 19, 192, 0, -2, -2, 144, 192);
    spawnActor(KindBlockDebris, wrap16(a->x + 22), a->y, 10, 12, 217, 0, 2, -2, 144, 192);
    spawnActor(KindBlockDebris, wrap16(a->x + 5), wrap16(a->y + 5), 28, 18, 192, 0, 0, -1, 163, 192);
}

void headMouth(ActorRecord* a) {
    const int t = whole(a->vars[FlailClock]);
    if (a->vars[FlailMouth] == 0) {
        if (t % 500 == 430 || t % 300 == 130) {
            a->srcY = 79;
            a->height = 29;
            a->vars[FlailMouth] = 1;
        }
        return;
    }
    const double m = a->vars[FlailMouthClock];
    a->srcY = (m > 20 && m < 45) ? wrap16(21 + 29 * loopCell(whole(m), 4, 2)) : 79;
    if (m == 45 && a->layer != LayerDead) {
        playSe(assets.seFire);
        spawnActor(KindAimedFireball, wrap16(a->x + 9), wrap16(a->y + 13), 14, 14);
    }
    if (m == 55) {
        a->vars[FlailMouth] = 0;
        a->srcY = 0;
        a->height = 21;
        a->vars[FlailMouthClock] = 0;
    }
    a->vars[FlailMouthClock] += 1;
}

void updateHead(ActorRecord* a) {
    a->x = toI16(stillToScroll() + 8 + readFlag(chainX(kHeadPoint)) - a->width);
    const bool struck = a->hitPoints < a->vars[FlailLastHp] && a->layer != LayerDead;
    // The destroyed test comes first: a killing blow never leaves the hit request behind.
    if (struck && a->hitPoints <= 0)
        headDestroyed(a);
    else if (struck)
        writeFlag(kFlagChainPhase, kPhaseHeadHit);
    a->vars[FlailLastHp] = a->hitPoints;
    headMouth(a);
    a->y = toI16(readFlag(chainY(kHeadPoint)) - (a->srcY == 0 ? 9 : 13));
}

void updateLink(ActorRecord* a) {
    const int j = whole(a->vars[FlailPoint]);
    a->x = toI16(stillToScroll() + readFlag(chainX(j)) - a->width / 2);
    a->y = toI16(readFlag(chainY(j)) - 9);
    const double p = phase();
    if (a->layer != LayerDead && p > kPhaseHeadDestroyed) {
        a->layer = blinkLayer(whole(a->vars[FlailClock]), LayerScenery);
        if (p == 170 - 15 * j) {
            a->layer = LayerDead;
            playSe(assets.seDestroy);
            spawnBurst(a->x, a->y - 2);
            spawnActor(KindBlockDebris, a->x, a->y, 15, 18, 289, 0, -2, -1, 0, 192);
        }
        return;
    }
    // The links hurt by touch themselves, without the difficulty factor.
    ActorRecord* pl = player();
    const int16_t ax = wrap16(a->x + a->hitX), ay = wrap16(a->y + a->hitY);
    const int16_t bx = wrap16(pl->x + pl->hitX), by = wrap16(pl->y + pl->hitY);
    if (invulnFrames(*pl) <= 0 && rectsOverlap(ax, ay, wrap16(ax + a->hitW), wrap16(ay + a->hitH), bx, by,
                                               wrap16(bx + pl->hitW), wrap16(by + pl->hitH)))
        hurtPlayer(a->damage);
}

} // namespace

void initChainFlail(ActorRecord* a) {
    a->vars[FlailLastHp] = 40;
    a->vars[FlailMouthClock] = 1;
    if (a->vars[FlailPoint] == kHeadPoint)
        setBody(a, {.layer = LayerEnemy,
                    .picture = stageRecord.stagePicture,
                    .cellX = 256,
                    .cellY = 0,
                    .w = 33,
                    .h = 21,
                    .hit = {2, 3, 28, 14},
                    .hitPoints = 40,
                    .damage = 4});
    else
        setBody(a, {.layer = LayerScenery,
                    .picture = stageRecord.stagePicture,
                    .cellX = 289,
                    .cellY = 0,
                    .w = 15,
                    .h = 18,
                    .hit = {1, 4, 13, 13},
                    .hitPoints = 40,
                    .damage = static_cast<int8_t>(settings.difficulty == DifficultyExpert ? 8 : 4)});
}

void updateChainFlail(ActorRecord* a) {
    if (a->vars[FlailPoint] == kHeadPoint)
        updateHead(a);
    else
        updateLink(a);
    a->vars[FlailClock] += 1;
}

// --- AimedFireball -------------------------------------------------------------------------------

void initAimedFireball(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = assets.commonPicture,
                .cellX = 82,
                .cellY = 48,
                .hit = {2, 2, 10, 10},
                .hitPoints = 1,
                .damage = 3});
    const ActorRecord* p = player();
    // The corridor's head aims at the player's middle; the sixth stage's swooper lower and slower.
    if (stageRecord.stage == 4)
        setAimSteps(wrap16(a->x + 7), wrap16(a->y + 7), wrap16(p->x + 16), wrap16(p->y + 24), 4,
                    &a->vars[FireStepsX]);
    else if (stageRecord.stage == 6)
        setAimSteps(wrap16(a->x + 7), wrap16(a->y + 7), wrap16(p->x + 16), wrap16(p->y + 32), 2.2,
                    &a->vars[FireStepsX]);
}

void updateAimedFireball(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[FireStepX]), toI16(a->vars[FireStepY]));
    const int t = whole(a->vars[FireClock]) % 3;
    a->vars[FireStepX] = a->vars[FireStepsX + t];
    a->vars[FireStepY] = a->vars[FireStepsY + t];
    if (a->x < -16 || a->x + a->width > kScreenW || a->y < -16 || a->y + a->height > kScreenH) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        spawnBurst(a->x - 1, a->y - 4, 0, LayerEffect);
        a->layer = LayerDead;
        status.score += 10;
    }
    a->srcY = wrap16(48 + 14 * loopCell(whole(a->vars[FireClock]), 6, 2));
    a->vars[FireClock] += 1;
}

// --- ChainRoomGate -------------------------------------------------------------------------------

void initChainRoomGate(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    setCell(a, 289, 22);
    addSegment(SegmentSetSolid, a->x, a->y, a->x, wrap16(a->y + a->height), SegmentWall);
    a->vars[GateSegment] = stageRecord.segmentCount[SegmentSetSolid] - 1;
}

void updateChainRoomGate(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[GateSpeedY]));
    const double p = phase();
    if (p >= kPhaseGateOpens && a->y + a->height > 130) {
        a->vars[GateSpeedY] = whole(p) % 2 == 1 ? -1 : 0;
        if (p == kPhaseGateOpens) playSe(assets.seBridge);
    } else {
        a->vars[GateSpeedY] = 0;
    }
    // The corridor's camera stays at y 0: the gate's screen y is the wall's world y.
    const int seg = whole(a->vars[GateSegment]);
    if (seg >= 0 && seg < kSegmentCapacity) {
        stageRecord.segments[SegmentSetSolid][seg].y1 = a->y;
        stageRecord.segments[SegmentSetSolid][seg].y2 = wrap16(a->y + a->height);
    }
}
