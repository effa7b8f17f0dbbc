// The water hall: a long hall with water along its floor. An invisible director starts the hall's
// song, makes the player splash, sends edge flyers in given stretches and, near the hall's end,
// releases the water: it sweeps along the row of water tiles and changes them, which also turns
// the hall's wheel the other way.
//
// The rotating wheel is a large rotated sprite whose rim carries the player. Other stages use it
// too, there with a second look that has a gap the player drops through.
//
// Blackboard: entry 0 is 1 once the water is released (read by the wheel in the second stage only).
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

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

// WaterHallDirector
enum Release { ReleaseWaiting = 0, ReleaseSweeping = 1, ReleaseDone = 2 };
double& release(ActorRecord* a) {
    return a->vars[1];
}
double& sweepStep(ActorRecord* a) {
    return a->vars[2];
}
double& tileHere(ActorRecord* a) {
    return a->vars[4];
}
double& playerWorldX(ActorRecord* a) {
    return a->vars[5];
}
double& hallClock(ActorRecord* a) {
    return a->vars[6];
}
double& expertWindowPlaced(ActorRecord* a) {
    return a->vars[8];
}
// The player's foot y of the previous frame. Kept out of vars[9], where combat signals a touch of
// the director's box: the sweep passes the player, and a touch would read as feet above the water.
double& lastFeetY(ActorRecord* a) {
    return a->vars[7];
}

// RotatingWheel
double& turn(ActorRecord* a) {
    return a->vars[0];
}
double& offsetX(ActorRecord* a) {
    return a->vars[2];
}
double& offsetY(ActorRecord* a) {
    return a->vars[3];
}
double& footDistance(ActorRecord* a) {
    return a->vars[4];
}
double& lastFootDistance(ActorRecord* a) {
    return a->vars[5];
}
double& wheelSegment(ActorRecord* a) {
    return a->vars[6];
}
double& footAngle(ActorRecord* a) {
    return a->vars[7];
}
double& rimRadius(ActorRecord* a) {
    return a->vars[8];
}
double& drawAngle(ActorRecord* a) {
    return a->vars[11];
}

void splashRow(int x, int y, int generation, int rise) {
    spawnActor(KindSplashDrop, toI16(x), toI16(y), 6, 6, generation, 0, 0, rise, 64 + 6 * dxGetRand(1), 0);
}

void sweep(ActorRecord* a) {
    tileHere(a) = tileAt(a->x, a->y, 0);
    if (tileHere(a) == kWaterTile) {
        rewriteTileUnder(0, a->x, a->y, kReleasedTile);
        rewriteTileUnder(0, a->x, a->y + 16, kReleasedTile);
    } else if (tileHere(a) == 0) {
        release(a) = ReleaseDone; // the sweep ends at the first empty cell
    }
    if (a->x > 0 && readFlag(kFlagReleased) == 0) {
        playSe(assets.seStream);
        writeFlag(kFlagReleased, 1);
        sweepStep(a) = 8;
    }
    splashRow(a->x, kSurfaceY, 5, 1);
}

bool inStretch(int x, int from, int to) {
    return x > from && x < to;
}

void sendFlyers(ActorRecord* a) {
    ActorRecord& p = *player();
    playerWorldX(a) = stageRecord.cameraX + p.x;
    const int wx = whole(playerWorldX(a));
    bool stretch = inStretch(wx, 864, 1056) || inStretch(wx, 1408, 1600);
    if (settings.difficulty != DifficultyNormal)
        stretch = stretch || inStretch(wx, 1856, 2304) || inStretch(wx, 2688, 3520);
    if (whole(hallClock(a)) % 260 == 25 && stretch) spawnActor(KindEdgeFlyer, 320, toI16(p.y - 16), 18, 18);
}

} // namespace

// --- WaterHallDirector -------------------------------------------------------------------------

void initWaterHallDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    render.tileLayerAlpha[0] = 96;
    playBgm("bgm\\5.ptcop");
}

void updateWaterHallDirector(ActorRecord* a) {
    moveActorScrolled(a, toI16(sweepStep(a)), 0);
    if (a->layer == LayerDead) return;
    ActorRecord& p = *player();
    if (settings.difficulty == DifficultyExpert && expertWindowPlaced(a) == 0) {
        expertWindowPlaced(a) = 1;
        // The extra window stands at world x 2924 wherever the camera is.
        spawnActor(KindPaneBreaker, toI16(2924 - stageRecord.cameraX), 96, 24, 16, 21);
    }
    if (stageRecord.cameraX > kReleaseCameraX && whole(release(a)) < ReleaseSweeping) {
        release(a) = ReleaseSweeping;
        sweepStep(a) = 16;
    }
    if (whole(release(a)) == ReleaseSweeping) sweep(a);
    if (p.y + 46 >= kSurfaceY && lastFeetY(a) < kSurfaceY) {
        splashRow(p.x + 1, p.y + 48, 1, 3);
        playSe(assets.seSplash);
    }
    sendFlyers(a);
    lastFeetY(a) = p.y + 46;
    hallClock(a) += 1;
}

// --- RotatingWheel -----------------------------------------------------------------------------

namespace {

CollisionSegment* wheelPlatform(ActorRecord* a) {
    const int i = whole(wheelSegment(a));
    if (i < 0 || i >= stageRecord.segmentCount[SegmentSetPlatform]) return nullptr;
    return &stageRecord.segments[SegmentSetPlatform][i];
}

// The height on the rim above the player's foot centre; a foot beyond the rim's horizontal reach
// has no such height and is put at the centre's (the root of a negative is 0).
int16_t feetOnRim(ActorRecord* a) {
    const double r = rimRadius(a);
    return toI16(a->y - powSafe(r * r - offsetX(a) * offsetX(a), 0.5) - 48);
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
            drawAngle(a) += kRoom3Tilt;
        }
        a->y = wrap16(a->y - 51);
    }
}

// Over the gap of the gapped look: the foot's angle about the centre near the gap's angle.
void watchGap(ActorRecord* a, ActorRecord& p) {
    if (a->srcX != 102) return;
    footAngle(a) = angleBetween(0, -rimRadius(a), p.x + 16 - a->x, p.y + 48 - a->y);
    if (p.x + 16 < a->x) footAngle(a) = kTwoPi - footAngle(a);
    const double d = footAngle(a) - drawAngle(a);
    const bool over = (-kPi / 7 < d && d < kPi / 7) || d > 13 * kPi / 7 || d < -13 * kPi / 7;
    a->scratch = over ? 1 : 0;
}

} // namespace

void initRotatingWheel(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    a->width = 102;
    a->height = 102;
    double param = a->vars[0];
    if (stageRecord.stage == 2) {
        rimRadius(a) = 48;
        a->srcX = 192;
        a->srcY = 96;
    } else {
        if (settings.difficulty == DifficultyNormal) param -= whole(param) % 2;
        a->srcX = whole(param) % 2 == 0 ? 0 : 102;
        a->srcY = 0;
        rimRadius(a) = 45;
    }
    a->drawMode = DrawModeRotated;
    a->vars[10] = 1;
    drawAngle(a) = 0;
    turn(a) = param < 2 ? kTurnRight : kTurnLeft;
    addSegment(SegmentSetPlatform, toI16(a->x - 1), toI16(a->y + kParkDepth), toI16(a->x + 1),
               toI16(a->y + kParkDepth), SegmentFlat);
    wheelSegment(a) = stageRecord.segmentCount[SegmentSetPlatform] - 1;
}

void updateRotatingWheel(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    ActorRecord& p = *player();
    StageRecord& s = stageRecord;
    if (s.stage == 2 && readFlag(kFlagReleased) == 1) turn(a) = kTurnLeft;
    if (a->layer != LayerScenery) placeFirstTime(a);
    drawAngle(a) += turn(a);
    if (drawAngle(a) > kTwoPi) drawAngle(a) -= kTwoPi;

    offsetX(a) = a->x - (p.x + 16);
    offsetY(a) = a->y - (p.y + 48);
    footDistance(a) = powSafe(offsetY(a) * offsetY(a) + offsetX(a) * offsetX(a), 0.5);
    watchGap(a, p);

    CollisionSegment* seg = wheelPlatform(a);
    if (!seg) return;
    const double r = rimRadius(a);
    if (footDistance(a) <= r && lastFootDistance(a) > r && p.y + 48 < a->y && a->scratch == 0) {
        // The foot centre has just come into the rim's circle from above.
        p.y = feetOnRim(a);
        seg->y1 = wrap16(s.cameraY + p.y + 48);
    } else if (airClock(p) > 0 || p.y + 48 >= a->y || a->scratch == 1) {
        seg->y1 = wrap16(a->y + kParkDepth);
    }
    lastFootDistance(a) = footDistance(a);
    if (seg->y1 < s.layerHeight[1] * 16) {
        // The rim's top moves right while the wheel turns clockwise.
        carryX(p) = turn(a) < kPi ? 1 : -1;
        p.y = feetOnRim(a);
        seg->y1 = wrap16(s.cameraY + p.y + 48);
    }
    seg->x1 = wrap16(s.cameraX + p.x + 14);
    seg->x2 = wrap16(s.cameraX + p.x + 16);
    seg->y2 = seg->y1;
}
