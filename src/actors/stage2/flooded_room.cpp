// The flooded room before the second boss. An invisible director swings the water line up and
// down, splashes the player stepping in, sends leapers up out of the water and, at the room's
// right end, pans the camera, fades the song, settles the water and lowers the drawbridge whose
// fall brings in the mimic boss. Floating platforms ride the surface. The room scrolls only
// horizontally: the water line is a screen y throughout.
#include "actors/stage2/flooded_room.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace flooded_room;

namespace {

// The water's swing runs from the bottom up to a top that drops once the player is far in.
constexpr int kWaterBottom = 232;
constexpr int kWaterTopFirst = 192;
constexpr int kWaterTopLater = 144;
constexpr int kTopDropWorldX = 1248;
// Where the water settles for the bridge and the fight.
constexpr int kWaterSettled = 161;
// The player's world x beyond which the camera pans to the room's end.
constexpr int kPanWorldX = 3280;
// The stretch of the room in which leapers come up.
constexpr int kLeapersFromX = 448;
constexpr int kLeapersToX = 2818;

// The bridge turns about its foot from upright to level, 2/3 degree a frame.
constexpr double kBridgeStep = 0.011635528348148148;
constexpr double kBridgeLevel = 4.712388981;
constexpr double kFullTurn = 6.283185308;
constexpr int16_t kBridgeFootX = 296;
constexpr int16_t kBridgeFootY = 136;
// The boss is called in when the chain's lower end passes this screen y.
constexpr int kBossCallY = 128;
constexpr int kChainHalf = 72;

// The director's phases.
constexpr int FloodSwinging = 0;
constexpr int FloodSettling = 1;
constexpr int FloodBridgeDown = 2;

// The leaper's states.
constexpr int LeaperAirborne = 0;
constexpr int LeaperWalking = 1;
constexpr int16_t kLeaperCellY = 105;
constexpr int16_t kLeapCellX = 128;
constexpr int16_t kLeapCellY = 64;

int playerWorldX() {
    return stageRecord.cameraX + player()->x;
}

// A chain of splash drops rising from the surface at (x, y).
void splashAt(int x, int y, int first, int floorY) {
    const int32_t row = 64 + 6 * dxGetRand(1);
    spawnActor(KindSplashDrop, wrap16(x), wrap16(y), 6, 6, first, 0, 0, 3, row, floorY);
}

int waterStepSwinging(ActorRecord* a) {
    const int top = whole(a->vars[DirTop]);
    const int line = render.waterLine;
    const int clock = whole(a->vars[DirClock]);
    int step;
    if (line > 214 || line < top + 18) {
        // Near an end: resting at it, then slower and slower as it comes close.
        if (line == kWaterBottom || line == top) {
            a->vars[DirRest] += 1;
            step = a->vars[DirRest] == 8 ? 1 : 0;
        } else if (line > 228 || line < top + 4) {
            step = clock % 4 == 0 ? 1 : 0;
        } else if (line > 222 || line < top + 10) {
            step = clock % 3 == 0 ? 1 : 0;
        } else {
            step = clock % 2 == 0 ? 1 : 0;
        }
    } else {
        if (playerWorldX() > kTopDropWorldX) a->vars[DirTop] = kWaterTopLater;
        step = 1;
        a->vars[DirRest] = 0;
    }
    if (a->vars[DirTravel] == 1 && line == kWaterBottom)
        a->vars[DirTravel] = -1;
    else if (a->vars[DirTravel] == -1 && line == top)
        a->vars[DirTravel] = 1;
    return static_cast<int>(a->vars[DirTravel]) * step;
}

int waterStepSettling(ActorRecord* a) {
    const int line = render.waterLine;
    const bool turn = whole(a->vars[DirClock]) % 3 == 0;
    if (line > kWaterSettled && turn) return -1;
    if (line < kWaterSettled && turn) return 1;
    if (line == kWaterSettled && a->vars[DirPhase] == FloodBridgeDown) a->layer = LayerDead;
    return 0;
}

void sendLeaper(ActorRecord* a) {
    const int clock = whole(a->vars[DirClock]);
    if (!(clock % 260 == 100 || clock % 260 == 130 || clock % 110 == 60)) return;
    const int wx = playerWorldX();
    if (!(wx > kLeapersFromX && wx < kLeapersToX)) return;
    a->vars[DirLeaperX] = dxGetRand(82);
    if (dxGetRand(2) > 0) {
        a->vars[DirLeaperX] += 238;
    } else {
        a->vars[DirLeaperX] -= 32;
        if (a->vars[DirLeaperX] < 0) a->vars[DirLeaperX] += 320;
    }
    const int x = whole(a->vars[DirLeaperX]);
    spawnActor(KindFloodLeaper, wrap16(x), render.waterLine, 32, 47, 0, 0, 0, -6);
    splashAt(x - 2, render.waterLine - 2, 0, 240);
    playSe(assets.seSplash);
}

void lowerDrawbridge() {
    spawnActor(KindDrawbridgePiece, 296, 136, 16, 48);
    spawnActor(KindDrawbridgePiece, 296, 56, 16, 112);
    spawnActor(KindDrawbridgePiece, 296, -56, 16, 112);
    spawnActor(KindDrawbridgePiece, 300, -176, 8, 144);
    playSe(assets.seBridge);
}

void panAndBridge(ActorRecord* a) {
    StageRecord& st = stageRecord;
    ActorRecord* p = player();
    const int roomEnd = (st.layerWidth[1] - 20) * 16;
    const int phase = whole(a->vars[DirPhase]);
    if (phase == FloodSwinging && st.cameraX >= roomEnd) {
        st.cameraX = wrap16(roomEnd);
        if (p->hitPoints > 0) pxtone_Tune_Fadeout(3000);
        a->vars[DirPhase] = FloodSettling;
    } else if (phase == FloodSwinging && playerWorldX() > kPanWorldX) {
        // The camera pans on while the player stands still in the room; the boss gives the
        // controls back.
        play.scrollLock = ScrollLockX;
        input.inputEnabled = 0;
        p->facing = FacingRight;
        st.cameraX = wrap16(st.cameraX + 3);
        p->x = wrap16(p->x - 3);
    } else if (phase == FloodSettling && pxtone_Tune_IsStreaming() == 0 &&
               render.waterLine == kWaterSettled && p->hitPoints > 0) {
        lowerDrawbridge();
        a->vars[DirPhase] = FloodBridgeDown;
    }
}

} // namespace

// --- FloodDirector -----------------------------------------------------------------------------

void initFloodDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    render.waterLine = kWaterBottom;
    a->vars[DirTop] = kWaterTopFirst;
    a->vars[DirStep] = 1;
    a->vars[DirTravel] = 1;
}

void updateFloodDirector(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    const ActorRecord& p = *player();
    const int step = a->vars[DirPhase] == FloodSwinging ? waterStepSwinging(a) : waterStepSettling(a);
    a->vars[DirStep] = step;
    render.waterLine = wrap16(render.waterLine + step);

    if (p.y + 46 >= render.waterLine && a->vars[DirLastFoot] < render.waterLine) {
        splashAt(p.x + 1, p.y + 48, 1, 240);
        playSe(assets.seSplash);
    }
    sendLeaper(a);
    panAndBridge(a);
    a->vars[DirLastFoot] = player()->y + 46;
    a->vars[DirClock] += 1;
}

// --- FloatingPlatform --------------------------------------------------------------------------

void initFloatingPlatform(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 64, 64);
    a->y = wrap16(render.waterLine - 5);
    addSegment(SegmentSetPlatform, wrap16(a->x - 5), wrap16(a->y + 2), wrap16(a->x + 45), wrap16(a->y + 2),
               0);
    a->vars[PlatSegment] = stageRecord.segmentCount[SegmentSetPlatform] - 1;
}

void updateFloatingPlatform(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    StageRecord& st = stageRecord;
    const int index = whole(a->vars[PlatSegment]);
    if (index < 0 || index >= kSegmentCapacity) return;
    CollisionSegment& s = st.segments[SegmentSetPlatform][index];
    s.y1 = s.y2 = wrap16(st.cameraY + a->y + 2);

    ActorRecord& p = *player();
    if (airClock(p) == 0.0 &&
        rectsOverlap(a->x, wrap16(a->y - 2), wrap16(a->x + a->width), wrap16(a->y - 2 + a->height), p.x,
                     wrap16(p.y + 30), wrap16(p.x + 32), wrap16(p.y + 48))) {
        p.y = wrap16(s.y1 - st.cameraY - 48);
        a->vars[PlatRidden] = 1;
    } else {
        a->vars[PlatRidden] = 0;
    }
    // It dips 2 px under a rider.
    a->y = wrap16(render.waterLine - (a->vars[PlatRidden] == 1 ? 3 : 5));
}

// --- FloodLeaper -------------------------------------------------------------------------------

namespace {

// Beaten, it breaks apart over twelve frames; the twelfth still bursts before it goes.
void leaperBreaksApart(ActorRecord* a) {
    a->vars[LeapSpeedX] = a->vars[LeapSpeedY] = 0;
    blinkApart(a, a->scratch, 40, 12, [a] {
        const int bx = a->x + a->hitX - 8 + dxGetRand(a->hitW);
        const int by = a->y + a->hitY - 8 + dxGetRand(a->hitH);
        spawnBurst(bx, by);
    });
}

bool onFloor(uint8_t index) {
    return index != 255 && stageRecord.segments[SegmentSetFloor][index].value % 4 == 0;
}

void leaperAirborne(ActorRecord* a) {
    if (whole(a->vars[LeapClock]) % 4 == 2 && a->y < 128) a->vars[LeapSpeedY] += 1;
    if (a->y + 46 - render.waterLine > 0 && a->vars[LeapLastDepth] <= 0 && a->layer != LayerDead) {
        splashAt(a->x - 2, render.waterLine - 2, 0, 240);
        if (a->x + a->width > 0 && a->x < kScreenW) playSe(assets.seSplash);
    }
    CrossingPoint cross{a->vars[LeapCrossX], a->vars[LeapCrossY]};
    const int16_t fx = wrap16(a->x + 16), fy = wrap16(a->y + 47);
    const SegmentHit landing = probeAhead(fx, fy, toI16(fx + a->vars[LeapSpeedX]),
                                          toI16(fy + a->vars[LeapSpeedY]), ProbeFloors, cross);
    a->vars[LeapCrossX] = landing.at.x;
    a->vars[LeapCrossY] = landing.at.y;
    a->vars[LeapSegment] = landing ? landing.index : -1;
    if (a->vars[LeapSpeedY] >= 0 && onFloor(landing.index)) {
        // It lands exactly on the crossing in its next move.
        a->vars[LeapSpeedY] = a->vars[LeapCrossY] - (stageRecord.cameraY + a->y + 47);
        if (a->srcY == kLeapCellY && a->facing == FacingRight) {
            a->x = wrap16(a->x + 16);
            setCell(a, 112, kLeaperCellY);
        }
        a->vars[LeapState] = LeaperWalking;
    }
}

void leaperWalking(ActorRecord* a) {
    a->vars[LeapSpeedX] = facingSign(a);
    a->vars[LeapSpeedY] = 0;
    const int16_t cell = wrap16(80 + 32 * loopCell(whole(a->vars[LeapClock]), 12, 4));
    setCell(a, cell == 176 ? 112 : cell, kLeaperCellY);
    const int16_t fx = wrap16(a->x + 16), fy = wrap16(a->y + 47);
    if (probeAhead(fx, fy, fx, fy + 1, ProbeFloors)) return;
    // The edge of its floor: on HARD and EXPERT it leaps forward, on NORMAL it hops in place.
    a->vars[LeapState] = LeaperAirborne;
    a->vars[LeapSpeedY] = -4;
    if (settings.difficulty >= 1) {
        if (a->facing == FacingRight) a->x = wrap16(a->x - 16);
        a->vars[LeapSpeedX] *= 2;
        setCell(a, kLeapCellX, kLeapCellY);
    } else {
        setCell(a, 112, kLeaperCellY);
        a->vars[LeapSpeedX] = 0;
    }
}

void sizeLeaperByCell(ActorRecord* a) {
    if (a->srcY == kLeapCellY) {
        a->width = 48;
        a->height = 38;
        setHitbox(a, 8, 3, 32, 22);
    } else if (a->srcY == kLeaperCellY) {
        a->width = 32;
        a->height = 47;
        setHitbox(a, 6, 3, 20, 41);
    }
}

} // namespace

void initFloodLeaper(ActorRecord* a) {
    setBody(a, {.picture = stageRecord.stagePicture,
                .cellX = 112,
                .cellY = kLeaperCellY,
                .hit = {6, 3, 20, 41},
                .hitPoints = 1,
                .damage = 3});
    a->facing = a->x > player()->x ? FacingLeft : FacingRight;
}

void updateFloodLeaper(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[LeapSpeedX]), toI16(a->vars[LeapSpeedY]));
    if (a->hitPoints <= 0) {
        leaperBreaksApart(a);
        return;
    }
    if (a->vars[LeapState] == LeaperAirborne)
        leaperAirborne(a);
    else if (a->vars[LeapState] == LeaperWalking)
        leaperWalking(a);
    sizeLeaperByCell(a);
    if (a->y > kScreenH) a->layer = LayerDead;
    a->vars[LeapLastDepth] = a->y + 46 - render.waterLine;
    a->vars[LeapClock] += 1;
}

// --- DrawbridgePiece ---------------------------------------------------------------------------

void initDrawbridgePiece(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[BridgeScale] = 1;
    a->vars[BridgeDrawAngle] = 0;
    a->vars[BridgeHomeX] = a->x;
    a->vars[BridgeHomeY] = a->y;
    if (a->width == 16) {
        setCell(a, 304, 96);
    } else {
        // The chain: its anchor is its lower end.
        setCell(a, 184, 0);
        a->vars[BridgeHomeY] += kChainHalf;
        a->layer = LayerAboveTile2;
    }
}

void updateDrawbridgePiece(ActorRecord* a) {
    double& angle = a->vars[BridgeAngle];
    if (angle == 0 || angle > kBridgeLevel)
        angle -= kBridgeStep;
    else
        angle = kBridgeLevel;
    rotatePoint(a->vars[BridgeHomeX], a->vars[BridgeHomeY], kBridgeFootX, kBridgeFootY, kFullTurn - angle,
                &a->vars[BridgeTurnedX], &a->vars[BridgeTurnedY]);
    a->x = toI16(a->vars[BridgeTurnedX]);
    a->y = toI16(a->vars[BridgeTurnedY]);
    if (a->width == 16) {
        a->vars[BridgeDrawAngle] = angle;
    } else {
        a->vars[BridgeDrawAngle] = 0;
        // The boss turns the input back on, so its call is made again until the table has room.
        if (a->vars[BridgeTurnedY] > kBossCallY && a->vars[BridgeCalled] == 0 &&
            !spawnRefused(spawnActor(KindMimicBoss, player()->x, 194, 32, 48))) {
            a->vars[BridgeCalled] = 1;
            playSe(assets.seQuake);
        }
        a->y = wrap16(a->y - kChainHalf);
    }
    if (angle >= kFullTurn)
        angle -= kFullTurn;
    else if (angle < 0)
        angle += kFullTurn;
}
