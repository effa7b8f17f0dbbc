// Fixtures of the caverns' shafts, used again in the last stage: the shuttle platform, which slides
// between walls carrying the player who stands on it; the wall spike, which shoots out of a wall
// tile and later withdraws on a 400-frame cycle kept by a room clock (its shaft is a thin floor,
// its tip hurts); and the spike shaft's invisible set-up, which places the spikes, counts the room
// clock and keeps the view from ever scrolling back up.
#include "actors/stage3/shuttle_and_spikes.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"

using namespace spikes;

namespace {

// The last stage's shaft: its own cells, damage and wall tiles, and the shuttle's bounds there.
constexpr int kLastStage = 6;
constexpr int kShuttleLeftBound = 656, kShuttleRightBound = 784;

bool wallWithin(ActorRecord* a, int x1, int x2) {
    CrossingPoint c{};
    const uint8_t found =
        findCrossedSegment(wrap16(x1), wrap16(a->y + 4), wrap16(x2), wrap16(a->y + 4), SegmentSetSolid, &c);
    a->vars[ShuttleFound] = found == 255 ? -1 : found;
    if (found == 255) return false;
    a->vars[ShuttleProbeX] = c.x, a->vars[ShuttleProbeY] = c.y;
    return stageRecord.segments[SegmentSetSolid][found].value == SegmentWall;
}

bool bounded(const ActorRecord* a) {
    return stageRecord.stage == kLastStage && a->vars[ShuttleBounded] == 1;
}

} // namespace

// --- ShuttlePlatform ---------------------------------------------------------------------------

void initShuttlePlatform(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->scratch = -1;
    if (stageRecord.stage == kLastStage) {
        a->srcX = 56, a->srcY = 96;
    } else {
        a->srcX = 64, a->srcY = 24;
    }
    addSegment(SegmentSetFloor, a->x, a->y, wrap16(a->x + 32), a->y, SegmentFlat);
    a->vars[ShuttleSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
}

void updateShuttlePlatform(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, toI16(a->vars[ShuttleStepX]), 0);
    double& step = a->vars[ShuttleStepX];
    step = whole(a->vars[ShuttleClock]) % 3 < 2 ? a->scratch : 0; // 2 px in 3 frames
    const int worldX = stageRecord.cameraX + a->x;
    if (step < 0) {
        if (wallWithin(a, a->x - 16, a->x + 2) || (bounded(a) && worldX <= kShuttleLeftBound)) a->scratch = 1;
    } else if (wallWithin(a, a->x + 30, a->x + 48) || (bounded(a) && worldX + 32 >= kShuttleRightBound)) {
        a->scratch = -1;
    }
    a->vars[ShuttleClock] += 1;
    if (a->layer == LayerDead) return;
    if (CollisionSegment* s = floorSegmentAt(a->vars[ShuttleSegment])) {
        s->x1 = wrap16(worldX);
        s->x2 = wrap16(worldX + 32);
        s->y1 = s->y2 = wrap16(stageRecord.cameraY + a->y);
    }
    ActorRecord& p = *player();
    if (airClock(p) == 0 &&
        rectsOverlap(a->x, wrap16(a->y - 2), wrap16(a->x + 32), a->y, wrap16(p.x + p.hitX), wrap16(p.y + 30),
                     wrap16(p.x + p.hitX + p.hitW), wrap16(p.y + 48)))
        carryX(p) = toI8(step);
}

// --- WallSpikeTrap -----------------------------------------------------------------------------

namespace {

bool wallFacesLeft(uint8_t tile) {
    if (stageRecord.stage == kLastStage) return tile == 138 || tile == 170;
    return tile == 213 || tile == 244;
}

// One step of the spike's length: the tip moves, the base stays in the wall, and the shaft's floor
// grows or shrinks with it.
void stretch(ActorRecord* a, int by) {
    a->width = wrap16(a->width + by);
    CollisionSegment* s = floorSegmentAt(a->vars[SpikeSegment]);
    if (a->vars[SpikeDirection] < 0) {
        a->x = wrap16(a->x - by);
        if (s) s->x1 = wrap16(s->x1 - by);
    } else {
        a->srcX = wrap16(a->srcX - by);
        a->hitX = wrap16(a->hitX + by);
        if (s) s->x2 = wrap16(s->x2 + by);
    }
}

} // namespace

void initWallSpikeTrap(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->hitY = 2, a->hitH = 6, a->hitW = 8;
    const bool hard = settings.difficulty != DifficultyNormal;
    if (stageRecord.stage == kLastStage) {
        a->srcY = 152;
        a->damage = hard ? 8 : 4;
    } else {
        a->srcY = 216;
        a->damage = hard ? 6 : 3;
    }
    a->vars[SpikePhase] = a->vars[SpikePhaseParam];
    a->vars[SpikeState] = SpikeStill;
    const uint8_t tile = tileAt(wrap16(a->x + 4), wrap16(a->y + 4), 1);
    a->vars[SpikeDirection] = wallFacesLeft(tile) ? -1 : 1;
    if (a->vars[SpikeDirection] < 0) {
        a->srcX = 0, a->hitX = 0;
        addSegment(SegmentSetFloor, wrap16(a->x + 6), a->y, wrap16(a->x + 8), a->y, SegmentFlat);
    } else {
        a->srcX = 176, a->hitX = 8;
        addSegment(SegmentSetFloor, wrap16(a->x + 8), a->y, wrap16(a->x + 10), a->y, SegmentFlat);
    }
    a->vars[SpikeSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
    a->vars[SpikeStep] = 4;
}

void updateWallSpikeTrap(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    const double c = readFlag(kRoomClockEntry) - a->vars[SpikeDelay];
    double& state = a->vars[SpikeState];
    switch (whole(state)) {
    case SpikeStill:
        if (c >= 0 && whole(c) % kSpikeCycle == a->vars[SpikePhase])
            state = a->width == 16 ? SpikeWindingUp : SpikeWithdrawing;
        break;
    case SpikeExtending:
        stretch(a, 4);
        if (a->width == 132) state = SpikeStill;
        break;
    case SpikeWithdrawing:
        stretch(a, -4);
        if (a->width == 16) state = SpikeStill;
        break;
    case SpikeWindingUp:
        stretch(a, -1);
        if (a->width == 4) state = SpikeExtending;
        break;
    default:
        break;
    }
}

// --- WallSpikeRoomSetup ------------------------------------------------------------------------

namespace {

constexpr int kShaftRoom = 8;
// The tiles of layer 1 that close the fourth spike's hole when it is left out on NORMAL.
constexpr int kHoleCells[2] = {337, 338};
constexpr uint8_t kHoleShut[2] = {181, 182};

void placeSpikes() {
    struct Spike {
        int16_t x, y;
        int phase;
    };
    auto spike = [](Spike s) { spawnActor(KindWallSpikeTrap, s.x, s.y, 16, 8, s.phase, 0); };
    spike({280, 64, 40});
    spike({280, 184, 90});
    spike({24, 184, 125});
    if (settings.difficulty != DifficultyNormal) {
        spike({280, 256, 100});
    } else {
        for (int i = 0; i < 2; ++i)
            rewriteTileAt(1, kHoleCells[i], kHoleShut[i]);
    }
    spike({120, 432, 160});
    spawnActor(KindHurtBox, 340, 60, 1, 1, 0);
    spawnActor(KindHurtBox, 340, 30, 1, 1, 0);
}

// The shaft's view never scrolls up, comes down only while the player is low on the screen, and
// locks for good once it has come down far enough with the player on the ground.
void holdCamera(ActorRecord* a) {
    ActorRecord& p = *player();
    StageRecord& s = stageRecord;
    if (airClock(p) == 0 && s.cameraY >= kShaftLockY && a->layer != LayerDead &&
        play.scrollLock != ScrollLockY) {
        play.scrollLock = ScrollLockY;
        return;
    }
    if (s.cameraY < s.prevCameraY ||
        (s.cameraY > s.prevCameraY && p.y <= 96 && play.scrollLock != ScrollLockY)) {
        p.y = wrap16(p.y - (s.prevCameraY - s.cameraY));
        s.cameraY = s.prevCameraY;
    }
}

} // namespace

void initWallSpikeRoomSetup(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateWallSpikeRoomSetup(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->vars[SetupDone] == 0 && a->layer != LayerDead && stageRecord.room == kShaftRoom) {
        a->vars[SetupDone] = 1;
        placeSpikes();
    }
    if (a->layer != LayerDead) writeFlag(kRoomClockEntry, readFlag(kRoomClockEntry) + 1);
    holdCamera(a);
}
