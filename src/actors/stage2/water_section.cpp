// The water section: a tall room whose lower floor floods once the dam wall is broken. An
// invisible director fills the water from right to left into the translucent front layer, lets
// the current push the player, makes the player splash, sends a line of drifting platforms and a
// cycle of leaping fish, and scrolls the camera between the room's upper and lower halves. A
// second invisible spawner drops bomb carriers from the top edge while the camera is up top.
//
// Blackboard: entry 0 is the flood front (the wall sets 1, the director raises it to 51; the
// front stands at tile column 51 - entry 0); entries 2 and 3 belong to the two carriers.
#include "actors/stage2/water_section.h"

#include <cstdlib>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace water_section;

namespace {

constexpr int kFlagFlood = 0;
constexpr int kFloodFull = 51;
constexpr uint8_t kWaterTile = 124;
constexpr uint8_t kDeepWaterTile = 140;

// The room's water rows of the front layer (row-major tile indices) and its coordinates.
constexpr int kFloodRowA = 1840;
constexpr int kFloodRowB = 1920;
constexpr int kFloodRowC = 2000; // only the first 11 columns
constexpr int kCurrentY = 368;
constexpr int kPassageLeft = 640;
constexpr int kPassageRight = 800;
constexpr int kPassageTop = 352;
constexpr int kCameraLowest = 192;

constexpr int kPlatformCount = 14;
constexpr int kPlatformLoop = 1352;
constexpr int kLeaperScore = 40;

// A segment an actor owns, by the index it kept; null when the index lies past the set.
CollisionSegment* ownSegment(uint8_t set, double index) {
    const int i = whole(index);
    if (i < 0 || i >= stageRecord.segmentCount[set]) return nullptr;
    return &stageRecord.segments[set][i];
}

// A row of splash drops from a screen point.
void splash(int x, int y, int generation, int rise) {
    spawnActor(KindSplashDrop, toI16(x), toI16(y), 6, 6, generation, 0, 0, rise, 64 + 6 * dxGetRand(1), 0);
}

// --- WaterSectionDirector steps ---

void spawnFloodLife(ActorRecord* a) {
    if (whole(a->vars[DirFloodClock]) == 1)
        for (int i = 0; i < kPlatformCount; ++i)
            spawnActor(KindDriftingPlatform, toI16(a->x + 832 + 96 * i), toI16(a->y + 364), 40, 10);
    if (a->vars[DirCycleClock] == 0) {
        a->vars[DirNextLeaper] = 24 + dxGetRand(48);
    } else if (a->vars[DirCycleClock] == a->vars[DirNextLeaper]) {
        spawnActor(KindWaterLeaper, toI16(a->x + 1280), toI16(a->y + 368), 64, 25);
        // On HARD and EXPERT an early leaper brings a second one later in the same cycle.
        if (settings.difficulty != DifficultyNormal && a->vars[DirNextLeaper] < 40)
            a->vars[DirNextLeaper] += 96;
    }
    const int cycle = settings.difficulty == DifficultyNormal ? 288 : 192;
    a->vars[DirCycleClock] = (whole(a->vars[DirCycleClock]) + 1) % cycle;
}

// The camera moves between the room's upper and lower halves by the height of the player's feet.
void scrollByFeet(ActorRecord* a) {
    ActorRecord& p = *player();
    StageRecord& s = stageRecord;
    // The step follows the fall speed only on a frame where that speed has just grown past it.
    if (speedY(p) > a->vars[DirCameraStep])
        a->vars[DirCameraStep] = speedY(p);
    else
        a->vars[DirCameraStep] = 4;
    if (!(p.y > 96 || airClock(p) < 1)) return;
    const int feet = s.cameraY + p.y + 46;
    const int step = whole(a->vars[DirCameraStep]);
    if (feet < 160) {
        play.scrollLock = ScrollLockY;
        s.cameraY = wrap16(s.cameraY - step);
        p.y = wrap16(p.y + step);
        if (s.cameraY < 0) {
            p.y = wrap16(p.y + s.cameraY);
            s.cameraY = 0;
        }
    } else if (feet < 288) {
        if (play.scrollLock != ScrollLockY) return;
        // Back to the player at screen y 96.
        if (p.y > 96) {
            s.cameraY = wrap16(s.cameraY + step);
            p.y = wrap16(p.y - step);
            if (p.y <= 96) play.scrollLock = 0;
        } else if (p.y < 96) {
            s.cameraY = wrap16(s.cameraY - step);
            p.y = wrap16(p.y + step);
            if (p.y >= 96) play.scrollLock = 0;
        }
    } else {
        play.scrollLock = ScrollLockY;
        s.cameraY = wrap16(s.cameraY + 6);
        p.y = wrap16(p.y - 6);
        if (s.cameraY > kCameraLowest) {
            p.y = wrap16(p.y + s.cameraY - kCameraLowest);
            s.cameraY = kCameraLowest;
        }
    }
}

void flood(ActorRecord* a) {
    const double front = readFlag(kFlagFlood);
    if (!(front > 0 && front < kFloodFull)) return;
    if (whole(a->vars[DirFloodClock]) % 3 == 0) writeFlag(kFlagFlood, front + 1);
    const int c = kFloodFull - whole(readFlag(kFlagFlood));
    rewriteTileAt(0, kFloodRowA + c, kWaterTile);
    rewriteTileAt(0, kFloodRowB + c, kWaterTile);
    if (c < 11) rewriteTileAt(0, kFloodRowC + c, kWaterTile);
    a->vars[DirFloodClock] += 1;
}

void pushPlayer() {
    ActorRecord& p = *player();
    const StageRecord& s = stageRecord;
    const int left = s.cameraX + p.x + p.hitX;
    const int top = s.cameraY + p.y + p.hitY;
    // Too deep to walk upright: only a crouching player gets through.
    if (left > kPassageLeft && left + p.hitW < kPassageRight && top > kPassageTop && p.srcY != 48) {
        wallContact(p) = p.facing == FacingRight ? 1 : 2;
        return;
    }
    const int c = kFloodFull - whole(readFlag(kFlagFlood));
    if (s.cameraX + p.x > 16 * c && s.cameraY + p.y + 40 > kCurrentY) carryX(p) = -1;
}

void splashPlayer(ActorRecord* a) {
    ActorRecord& p = *player();
    a->vars[DirTileUnderFeet] = tileAt(p.x, toI16(p.y + 45), 0);
    const int now = whole(a->vars[DirTileUnderFeet]);
    const int before = whole(a->vars[DirLastTileUnderFeet]);
    const auto isWater = [](int t) { return t == kWaterTile || t == kDeepWaterTile; };
    const bool changed = (now == 0 && isWater(before)) || (before == 0 && isWater(now));
    if (stageRecord.cameraY > 100 && changed) {
        splash(p.x + 1, p.y + 48, 1, 1);
        playSe(assets.seSplash);
    }
    a->vars[DirLastTileUnderFeet] = a->vars[DirTileUnderFeet];
}

} // namespace

// --- WaterSectionDirector ----------------------------------------------------------------------

void initWaterSectionDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    play.scrollLock = 0;
    render.tileLayerAlpha[0] = 96;
    a->vars[DirCameraStep] = 4;
}

void updateWaterSectionDirector(ActorRecord* a) {
    if (a->vars[DirFloodClock] > 0 && a->layer != LayerDead) spawnFloodLife(a);
    scrollByFeet(a);
    flood(a);
    pushPlayer();
    splashPlayer(a);
    moveActorScrolled(a, 0, 0);
}

// --- DriftingPlatform ------------------------------------------------------------------------

void initDriftingPlatform(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 64, 64);
    addSegment(SegmentSetPlatform, toI16(a->x - 4), toI16(a->y + 2), toI16(a->x + 44), toI16(a->y + 2),
               SegmentFlat);
    a->vars[DriftSegment] = stageRecord.segmentCount[SegmentSetPlatform] - 1;
}

void updateDriftingPlatform(ActorRecord* a) {
    moveActorScrolled(a, -1, 0);
    if (a->layer == LayerDead) return;
    CollisionSegment* seg = ownSegment(SegmentSetPlatform, a->vars[DriftSegment]);
    if (seg) {
        seg->x1 = wrap16(seg->x1 - 1);
        seg->x2 = wrap16(seg->x2 - 1);
    }
    // The line of platforms loops: one that leaves the room's left edge comes back on the right.
    if (stageRecord.cameraX + a->x + a->width < 0) {
        a->x = wrap16(a->x + kPlatformLoop);
        if (seg) {
            seg->x1 = wrap16(seg->x1 + kPlatformLoop);
            seg->x2 = wrap16(seg->x2 + kPlatformLoop);
        }
    }
    ActorRecord& p = *player();
    if (airClock(p) == 0 &&
        rectsOverlap(a->x, toI16(a->y - 2), toI16(a->x + a->width), toI16(a->y - 2 + a->height), p.x,
                     toI16(p.y + 30), toI16(p.x + 32), toI16(p.y + 48))) {
        carryX(p) = -1;
        a->vars[DriftRiddenNow] = 1;
    } else {
        a->vars[DriftRiddenNow] = 0;
    }
    // It dips under the player's weight; its segment keeps its height.
    if (a->vars[DriftRiddenNow] == 1 && a->vars[DriftRiddenBefore] == 0) a->y = wrap16(a->y + 2);
    if (a->vars[DriftRiddenNow] == 0 && a->vars[DriftRiddenBefore] == 1) a->y = wrap16(a->y - 2);
    a->vars[DriftRiddenBefore] = a->vars[DriftRiddenNow];
}

// --- WaterLeaper --------------------------------------------------------------------------------

namespace {

void leaperCell(ActorRecord* a, int16_t srcX, int16_t srcY, int16_t w, int16_t h) {
    setCell(a, srcX, srcY);
    a->width = w;
    a->height = h;
}

void swim(ActorRecord* a) {
    const int t = whole(a->vars[LeaperClock]);
    a->vars[LeaperSpeedX] = -((t % 2) + 1);
    a->vars[LeaperSpeedY] = 0;
    if (t % 6 == 0) a->vars[LeaperSpeedY] = t % 60 < 30 ? 1 : -1;
    ActorRecord& p = *player();
    const bool playerLow = stageRecord.cameraY + p.y > 272;
    const bool feetAbove = p.y + 48 < a->y + a->hitY + a->hitH;
    const bool near = std::abs((p.x + 16) - (a->x + 32)) < 144;
    if (playerLow && feetAbove && near && t > 90) {
        a->vars[LeaperSpeedX] = -1;
        a->vars[LeaperStateSlot] = LeaperRise;
        a->vars[LeaperClock] = 0;
    }
}

void rise(ActorRecord* a) {
    const int t = whole(a->vars[LeaperClock]);
    a->vars[LeaperSpeedY] =
        (t >= 32 && t % 2 == 1 && stageRecord.cameraY + a->y > a->vars[LeaperHomeDepth] - 10) ? -1 : 0;
    a->vars[LeaperSpeedX] = t <= 24 ? -1 : -(t % 2);
    if (t > 48) {
        a->vars[LeaperStateSlot] = LeaperRearUp;
        a->vars[LeaperClock] = 0;
        a->vars[LeaperSpeedX] = 0;
    }
}

void rearUp(ActorRecord* a) {
    const int t = whole(a->vars[LeaperClock]);
    if (t <= 17) {
        leaperCell(a, 128, 64, 48, 40);
        a->vars[LeaperSpeedX] = 0;
        a->vars[LeaperSpeedY] = -(t % 2);
        return;
    }
    leaperCell(a, 112, 105, 32, 47);
    a->vars[LeaperSpeedY] = 0;
    if (t > 20) {
        a->vars[LeaperStateSlot] = LeaperLeap;
        a->vars[LeaperClock] = 0;
        a->vars[LeaperSpeedY] = -6;
        playSe(assets.seSplash);
        splash(a->x - 2, 365 - stageRecord.cameraY, 0, 3);
    }
}

void leap(ActorRecord* a) {
    if (whole(a->vars[LeaperClock]) % 4 == 2) a->vars[LeaperSpeedY] += 1;
    if (a->vars[LeaperSpeedY] > 0 && stageRecord.cameraY + a->y + a->height > a->vars[LeaperHomeDepth] + 10) {
        a->vars[LeaperStateSlot] = LeaperResurface;
        a->vars[LeaperClock] = 0;
        splash(a->x - 2, 365 - stageRecord.cameraY, 0, 3);
        playSe(assets.seSplash);
    }
}

void resurface(ActorRecord* a) {
    const int t = whole(a->vars[LeaperClock]);
    const int worldY = stageRecord.cameraY + a->y;
    if ((a->vars[LeaperSpeedY] > 0 || worldY > a->vars[LeaperHomeDepth]) && (t % 5 == 0 || t % 5 == 3))
        a->vars[LeaperSpeedY] -= 1;
    else if (a->vars[LeaperSpeedY] < 0)
        a->vars[LeaperSpeedY] = 0;
    if (a->vars[LeaperSpeedY] > 3) {
        leaperCell(a, 128, 64, 48, 40);
        return;
    }
    leaperCell(a, 64, 80, 64, 25);
    a->vars[LeaperSpeedX] = -2;
    if (worldY <= a->vars[LeaperHomeDepth] && a->vars[LeaperSpeedY] == 0) {
        a->vars[LeaperStateSlot] = LeaperSwim;
        a->vars[LeaperClock] = 0;
    }
}

void leaperHitbox(ActorRecord* a) {
    switch (a->srcY) {
    case 64:
        setHitbox(a, 8, 3, 32, 22);
        break;
    case 80:
        setHitbox(a, 6, 3, 52, 14);
        break;
    case 105:
        setHitbox(a, 6, 3, 20, 41);
        break;
    default:
        break;
    }
}

} // namespace

void initWaterLeaper(ActorRecord* a) {
    // Its hit box goes with its cell.
    setBody(a, {.picture = stageRecord.stagePicture, .cellX = 64, .cellY = 80, .hitPoints = 1, .damage = 3});
    leaperHitbox(a);
    a->facing = FacingLeft;
    a->vars[LeaperHomeDepth] = stageRecord.cameraY + a->y;
}

void updateWaterLeaper(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[LeaperSpeedX]), toI16(a->vars[LeaperSpeedY]));
    if (a->hitPoints <= 0) {
        a->vars[LeaperSpeedX] = 0;
        a->vars[LeaperSpeedY] = 0;
        blinkApart(a, a->vars[LeaperDefeatClock], kLeaperScore, 12, [a] {
            const int bx = a->x + a->hitX + dxGetRand(a->hitW) - 8;
            const int by = a->y + a->hitY + dxGetRand(a->hitH) - 8;
            spawnBurst(bx, by);
        });
        return;
    }
    switch (whole(a->vars[LeaperStateSlot])) {
    case LeaperSwim:
        swim(a);
        break;
    case LeaperRise:
        rise(a);
        break;
    case LeaperRearUp:
        rearUp(a);
        break;
    case LeaperLeap:
        leap(a);
        break;
    case LeaperResurface:
        resurface(a);
        break;
    default:
        break;
    }
    leaperHitbox(a);
    if (a->x < -80) a->layer = LayerDead;
    a->vars[LeaperClock] += 1;
}

// --- DropCarrierSpawner ------------------------------------------------------------------------

void initDropCarrierSpawner(ActorRecord* a) {
    a->vars[SpawnerCameraLimit] = 16 * a->vars[SpawnerCameraLimit];
    a->layer = LayerTrigger;
}

void updateDropCarrierSpawner(ActorRecord* a) {
    a->vars[SpawnerClock] += 1;
    moveActorScrolled(a, 0, 0);
    ActorRecord& p = *player();
    const StageRecord& s = stageRecord;
    if (!(p.x > a->x && s.cameraX < a->vars[SpawnerCameraLimit] && actorCount < 40 && s.cameraY < 32 &&
          a->layer != LayerDead))
        return;
    const int t = whole(a->vars[SpawnerClock]) % 600;
    if (t != 200 && t != 500) return;
    const int entry = t == 200 ? 2 : 3;
    writeFlag(entry, 0);
    // 80 to 140 px ahead of the screen's centre line, just above the top edge.
    const int ahead = (2 * p.facing - 1) * (80 + dxGetRand(60));
    spawnActor(KindDropCarrier, toI16(148 - ahead), -24, 24, 24, entry);
}
