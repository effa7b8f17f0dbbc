// The water hall: a long hall with water along its floor. An invisible director starts the hall's
// song, makes the player splash, sends edge flyers in given stretches and, near the hall's end,
// releases the water: it sweeps along the row of water tiles and changes them, which also turns
// the hall's wheel the other way.
//
// The rotating wheel is a large rotated sprite whose rim carries the player. Other stages use it
// too, there with a second look that has a gap the player drops through.
//
// Blackboard: entry 0 is 1 once the water is released (read by the wheel in the second stage only).
#include "actors/stage2/water_hall.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace water_hall;

namespace {

constexpr int kFlagReleased = 0;
constexpr uint8_t kWaterTile = 124;
constexpr uint8_t kReleasedTile = 140;
constexpr int kSurfaceY = 208;
constexpr int kReleaseCameraX = 2096;

constexpr double kTurnRight = kDegree;          // one degree a frame
constexpr double kTurnLeft = 6.265732015477779; // a full turn less one degree
constexpr double kRoom3Tilt = 0.0981747704375;  // pi / 32
constexpr int kParkDepth = 2240;

void splashRow(int x, int y, int generation, int rise) {
    spawnActor(KindSplashDrop, toI16(x), toI16(y), 6, 6, generation, 0, 0, rise, 64 + 6 * dxGetRand(1), 0);
}

void sweep(ActorRecord* a) {
    a->vars[HallTileHere] = tileAt(a->x, a->y, 0);
    if (a->vars[HallTileHere] == kWaterTile) {
        rewriteTileUnder(0, a->x, a->y, kReleasedTile);
        rewriteTileUnder(0, a->x, a->y + 16, kReleasedTile);
    } else if (a->vars[HallTileHere] == 0) {
        a->vars[HallRelease] = ReleaseDone; // the sweep ends at the first empty cell
    }
    if (a->x > 0 && readFlag(kFlagReleased) == 0) {
        playSe(assets.seStream);
        writeFlag(kFlagReleased, 1);
        a->vars[HallSweepStep] = 8;
    }
    splashRow(a->x, kSurfaceY, 5, 1);
}

bool inStretch(int x, int from, int to) {
    return x > from && x < to;
}

void sendFlyers(ActorRecord* a) {
    ActorRecord& p = *player();
    a->vars[HallPlayerWorldX] = stageRecord.cameraX + p.x;
    const int wx = whole(a->vars[HallPlayerWorldX]);
    bool stretch = inStretch(wx, 864, 1056) || inStretch(wx, 1408, 1600);
    if (settings.difficulty != DifficultyNormal)
        stretch = stretch || inStretch(wx, 1856, 2304) || inStretch(wx, 2688, 3520);
    if (whole(a->vars[HallClock]) % 260 == 25 && stretch)
        spawnActor(KindEdgeFlyer, 320, toI16(p.y - 16), 18, 18);
}

} // namespace

// --- WaterHallDirector -------------------------------------------------------------------------

void initWaterHallDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    render.tileLayerAlpha[0] = 96;
    playBgm("bgm\\5.ptcop");
}

void updateWaterHallDirector(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[HallSweepStep]), 0);
    if (a->layer == LayerDead) return;
    ActorRecord& p = *player();
    if (settings.difficulty == DifficultyExpert && a->vars[HallExpertWindowPlaced] == 0) {
        a->vars[HallExpertWindowPlaced] = 1;
        // The extra window stands at world x 2924 wherever the camera is.
        spawnActor(KindPaneBreaker, toI16(2924 - stageRecord.cameraX), 96, 24, 16, 21);
    }
    if (stageRecord.cameraX > kReleaseCameraX && whole(a->vars[HallRelease]) < ReleaseSweeping) {
        a->vars[HallRelease] = ReleaseSweeping;
        a->vars[HallSweepStep] = 16;
    }
    if (whole(a->vars[HallRelease]) == ReleaseSweeping) sweep(a);
    if (p.y + 46 >= kSurfaceY && a->vars[HallLastFeetY] < kSurfaceY) {
        splashRow(p.x + 1, p.y + 48, 1, 3);
        playSe(assets.seSplash);
    }
    sendFlyers(a);
    a->vars[HallLastFeetY] = p.y + 46;
    a->vars[HallClock] += 1;
}

// --- RotatingWheel -----------------------------------------------------------------------------

namespace {

CollisionSegment* wheelPlatform(ActorRecord* a) {
    const int i = whole(a->vars[WheelSegment]);
    if (i < 0 || i >= stageRecord.segmentCount[SegmentSetPlatform]) return nullptr;
    return &stageRecord.segments[SegmentSetPlatform][i];
}

// The height on the rim above the player's foot centre; a foot beyond the rim's horizontal reach
// has no such height and is put at the centre's (the root of a negative is 0).
int16_t feetOnRim(ActorRecord* a) {
    const double r = a->vars[WheelRimRadius];
    return toI16(a->y - powSafe(r * r - a->vars[WheelOffsetX] * a->vars[WheelOffsetX], 0.5) - 48);
}

void placeFirstTime(ActorRecord* a) {
    a->layer = LayerScenery;
    if (stageRecord.stage == 2) {
        a->x = wrap16(a->x + 51);
        a->y = wrap16(a->y + 51);
        return;
    }
    // One-screen-wide rooms give their wheels from the top edge.
    if (stageRecord.layerWidth[1] == 20 && a->y < 51) {
        if (a->x == 176 && stageRecord.room == 3) {
            a->y = wrap16(a->y - 72);
            a->vars[WheelDrawAngle] += kRoom3Tilt;
        }
        a->y = wrap16(a->y - 51);
    }
}

// Over the gap of the gapped look: the foot's angle about the centre near the gap's angle.
void watchGap(ActorRecord* a, ActorRecord& p) {
    if (a->srcX != 102) return;
    a->vars[WheelFootAngle] = angleBetween(0, -a->vars[WheelRimRadius], p.x + 16 - a->x, p.y + 48 - a->y);
    if (p.x + 16 < a->x) a->vars[WheelFootAngle] = kTwoPi - a->vars[WheelFootAngle];
    const double d = a->vars[WheelFootAngle] - a->vars[WheelDrawAngle];
    const bool over = (-kPi / 7 < d && d < kPi / 7) || d > 13 * kPi / 7 || d < -13 * kPi / 7;
    a->scratch = over ? 1 : 0;
}

} // namespace

void initRotatingWheel(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    a->width = 102;
    a->height = 102;
    double param = a->vars[WheelLook];
    if (stageRecord.stage == 2) {
        a->vars[WheelRimRadius] = 48;
        setCell(a, 192, 96);
    } else {
        if (settings.difficulty == DifficultyNormal) param -= whole(param) % 2;
        setCell(a, whole(param) % 2 == 0 ? 0 : 102, 0);
        a->vars[WheelRimRadius] = 45;
    }
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[WheelDrawAngle] = 0;
    a->vars[WheelTurn] = param < 2 ? kTurnRight : kTurnLeft;
    addSegment(SegmentSetPlatform, toI16(a->x - 1), toI16(a->y + kParkDepth), toI16(a->x + 1),
               toI16(a->y + kParkDepth), SegmentFlat);
    a->vars[WheelSegment] = stageRecord.segmentCount[SegmentSetPlatform] - 1;
}

void updateRotatingWheel(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    ActorRecord& p = *player();
    StageRecord& s = stageRecord;
    if (s.stage == 2 && readFlag(kFlagReleased) == 1) a->vars[WheelTurn] = kTurnLeft;
    if (a->layer != LayerScenery) placeFirstTime(a);
    a->vars[WheelDrawAngle] += a->vars[WheelTurn];
    if (a->vars[WheelDrawAngle] > kTwoPi) a->vars[WheelDrawAngle] -= kTwoPi;

    a->vars[WheelOffsetX] = a->x - (p.x + 16);
    a->vars[WheelOffsetY] = a->y - (p.y + 48);
    a->vars[WheelFootDistance] = powSafe(
        a->vars[WheelOffsetY] * a->vars[WheelOffsetY] + a->vars[WheelOffsetX] * a->vars[WheelOffsetX], 0.5);
    watchGap(a, p);

    CollisionSegment* seg = wheelPlatform(a);
    if (!seg) return;
    const double r = a->vars[WheelRimRadius];
    if (a->vars[WheelFootDistance] <= r && a->vars[WheelLastFootDistance] > r && p.y + 48 < a->y &&
        a->scratch == 0) {
        // The foot centre has just come into the rim's circle from above.
        p.y = feetOnRim(a);
        seg->y1 = wrap16(s.cameraY + p.y + 48);
    } else if (airClock(p) > 0 || p.y + 48 >= a->y || a->scratch == 1) {
        seg->y1 = wrap16(a->y + kParkDepth);
    }
    a->vars[WheelLastFootDistance] = a->vars[WheelFootDistance];
    if (seg->y1 < s.layerHeight[1] * 16) {
        // The rim's top moves right while the wheel turns clockwise.
        carryX(p) = a->vars[WheelTurn] < kPi ? 1 : -1;
        p.y = feetOnRim(a);
        seg->y1 = wrap16(s.cameraY + p.y + 48);
    }
    seg->x1 = wrap16(s.cameraX + p.x + 14);
    seg->x2 = wrap16(s.cameraX + p.x + 16);
    seg->y2 = seg->y1;
}
