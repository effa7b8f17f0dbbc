// Two ground enemies that move by their own collision probes. The leaping crawler creeps along
// floors, turning at walls and ledges; it backs away from a player who comes close and leaps at
// one who turns his back; hit, it hops back and then leaps. The hopping walker, a tall tumbling
// figure, stands until the player comes near, then jumps at him again and again.
#include "actors/stage3/crawler_and_hopper.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace crawler;

namespace {

// The crawl cells are rows 22 px apart, starting at y 144. The two airborne cells share row 210
// and differ in x, 232 for the hop back and 276 for the leap; airborne() tells the two jumps apart
// by that x.
constexpr int16_t kCrawlCellX = 276, kCrawlCellY = 144;
constexpr int16_t kHopBackCellX = 232, kLeapCellY = 210;
constexpr int16_t kCrawlHeight = 22, kLeapHeight = 26;

// Takes the index as a double because it comes straight from a vars slot, where -1 stands for no
// segment; an index outside the set's count is refused before it can reach the array.
bool segmentIsFlat(uint8_t set, double index) {
    if (index < 0 || index >= stageRecord.segmentCount[set]) return false;
    return stageRecord.segments[set][whole(index)].value == SegmentFlat;
}

bool wallAt(int x1, int x2, int y) {
    CrossingPoint c{};
    return findCrossedSet(wrap16(x1), wrap16(y), wrap16(x2), wrap16(y), &c) == SegmentSetSolid;
}

// A 2 px vertical probe across the line of the feet, tried in the platform and the floor set; 255
// means nothing was crossed.
bool noFloorAt(int x, int feet) {
    CrossingPoint c{};
    for (uint8_t set : {SegmentSetPlatform, SegmentSetFloor})
        if (findCrossedSegment(wrap16(x), wrap16(feet - 1), wrap16(x), wrap16(feet + 1), set, &c) != 255)
            return false;
    return true;
}

// Blocked on a side: a wall in front, or no floor under that end.
bool blockedLeft(const ActorRecord* a) {
    // The foot stands 7 px in from the edge, as in airborne(), so the body may overhang a ledge by
    // that much before it counts as blocked.
    return wallAt(a->x + 7, a->x + 10, a->y + 10) || noFloorAt(a->x + 7, a->y + a->height);
}
bool blockedRight(const ActorRecord* a) {
    const int r = a->x + a->width;
    return wallAt(r - 10, r - 7, a->y + 10) || noFloorAt(r - 7, a->y + a->height);
}

void faceThePlayer(ActorRecord* a) {
    a->facing = a->x + 22 < player()->x + 16 ? FacingRight : FacingLeft;
}

void setCrawlerCell(ActorRecord* a, int16_t x, int16_t y, int16_t height) {
    a->srcX = x, a->srcY = y, a->height = height;
}

// A state entered inside the update's switch first runs with the clock at 1, because the update
// adds 1 after the switch; the frame counts tested in the states rest on that.
void enterState(ActorRecord* a, int s) {
    a->vars[CrawlerState] = s;
    a->vars[CrawlerClock] = 0;
}

// The facing must be set before the speed, which is derived from it: facing left is 1, so the x
// speed is 2 * (2 - 1) = 2, to the right. The cell chosen here is what later makes airborne() end
// in CrawlerAboutToLeap.
void hopBack(ActorRecord* a) {
    enterState(a, CrawlerAirborne);
    faceThePlayer(a);
    setCrawlerCell(a, kHopBackCellX, kLeapCellY, kLeapHeight);
    a->vars[CrawlerSpeedX] = 2 * (2 * a->facing - 1); // away from the player
    a->vars[CrawlerSpeedY] = -2;
}

// crawling() and backingOff() ask this. A hit taken in the air or just before a leap brings no
// hop, because the update overwrites the slot whatever the state.
bool wasHit(const ActorRecord* a) {
    return a->vars[CrawlerLastHitPoints] > a->hitPoints;
}

void crawling(ActorRecord* a) {
    // The turn comes first so that the speed below follows the new facing.
    if ((a->facing == FacingLeft && blockedLeft(a)) || (a->facing == FacingRight && blockedRight(a)))
        a->facing = a->facing == FacingLeft ? FacingRight : FacingLeft;
    const int t = whole(a->vars[CrawlerClock]);
    // Moves on two frames of three: facing right gives 1, 1, 0.
    a->vars[CrawlerSpeedX] = t % 3 < 2 ? 1 - 2 * a->facing : 0;
    a->vars[CrawlerSpeedY] = 0;
    // The rows run 144, 166, 188, 210, twelve frames each; 210 belongs to the airborne cells, so
    // 166 takes its place and the cycle swings back and forth.
    int row = kCrawlCellY + 22 * ((t / 12) % 4);
    if (row == 210) row = 166;
    a->srcX = kCrawlCellX, a->srcY = wrap16(row);
    const int px = player()->x;
    if (wasHit(a)) {
        hopBack(a);
    } else if (px + 32 > a->x - 40 && px + 32 < a->x) {
        // The gap runs from the player's right edge, 32 px from his x, and must lie between 0 and
        // 40 px. The crawler faces him while its speed points the other way.
        a->facing = FacingLeft;
        a->vars[CrawlerSpeedX] = 1;
        enterState(a, CrawlerBackingOff);
    } else if (px > a->x + a->width && px < a->x + a->width + 40) {
        a->facing = FacingRight;
        a->vars[CrawlerSpeedX] = -1;
        enterState(a, CrawlerBackingOff);
    }
}

// One foot's landing probe in one set: on a flat segment the speeds are corrected so that the next
// move sets that foot on the crossing. Returns true on a landing.
bool landFoot(ActorRecord* a, uint8_t set, int footX, CrawlerVar segSlot, CrawlerVar xSlot,
              CrawlerVar ySlot) {
    // The foot is probed 22 px down, the crawling height, although the airborne cell is 26 tall:
    // on landing the height becomes 22 and the feet rest on the crossing.
    CrossingPoint c{};
    const uint8_t found =
        findCrossedSegment(wrap16(footX), wrap16(a->y + 22), toI16(footX + a->vars[CrawlerSpeedX]),
                           toI16(a->y + 22 + a->vars[CrawlerSpeedY]), set, &c);
    a->vars[segSlot] = found == 255 ? -1 : found;
    if (found != 255) a->vars[xSlot] = c.x, a->vars[ySlot] = c.y;
    // No landing is accepted while rising, so a jump can pass up through a platform.
    if (a->vars[CrawlerSpeedY] < 0 || !segmentIsFlat(set, a->vars[segSlot])) return false;
    // Crossings are in world coordinates and the actor in screen ones, so the camera is added.
    // With the camera at 100, y at 50 and the floor at 175, the speed becomes 175 - 172 = 3, which
    // the next update applies before the new state sets its own speed.
    a->vars[CrawlerSpeedY] = c.y - (stageRecord.cameraY + a->y + 22);
    a->vars[CrawlerSpeedX] = c.x - (stageRecord.cameraX + footX);
    return true;
}

void airborne(ActorRecord* a) {
    double& vx = a->vars[CrawlerSpeedX];
    double& vy = a->vars[CrawlerSpeedY];
    // Gravity adds 1 every fourth frame, up to 6. A leap from -5 spends four frames at each speed
    // up to -1 and rises 60 px; the hop back, from -2, rises 12.
    if (whole(a->vars[CrawlerClock]) % 4 == 0 && vy < 6) vy += 1;
    if (stageRecord.cameraY + a->y > stageRecord.layerHeight[1] * 16) a->layer = LayerDead;
    const int r = a->x + a->width;
    if ((vx > 0 && wallAt(r - 10, r - 7, a->y + 20)) || (vx < 0 && wallAt(a->x + 7, a->x + 10, a->y + 20))) {
        // The update has already moved it by vx, so that step is taken back before vx is cleared;
        // from here it drops straight down.
        a->x = wrap16(a->x - whole(vx));
        vx = 0;
    }
    for (uint8_t set : {SegmentSetPlatform, SegmentSetFloor}) {
        // The right foot is probed only when the left one did not land, so within a set a single
        // foot corrects the speeds.
        const bool landed =
            landFoot(a, set, a->x + 7, CrawlerLeftSegment, CrawlerLeftFootX, CrawlerLeftFootY) ||
            landFoot(a, set, a->x + a->width - 7, CrawlerRightSegment, CrawlerRightFootX, CrawlerRightFootY);
        if (!landed) continue;
        // The source x still tells which jump this was, so it is read before setCrawlerCell()
        // replaces it: a hop back leads to the leap, a leap to crawling.
        enterState(a, a->srcX == kHopBackCellX ? CrawlerAboutToLeap : CrawlerCrawling);
        setCrawlerCell(a, kCrawlCellX, kCrawlCellY, kCrawlHeight);
        a->facing = player()->x + 16 > a->x + 22 ? FacingRight : FacingLeft;
    }
}

void aboutToLeap(ActorRecord* a) {
    a->vars[CrawlerSpeedX] = a->vars[CrawlerSpeedY] = 0;
    // The clock reads 1 on the first frame here, so it leaps on the sixth.
    if (a->vars[CrawlerClock] != 6) return;
    enterState(a, CrawlerAirborne);
    faceThePlayer(a);
    setCrawlerCell(a, kCrawlCellX, kLeapCellY, kLeapHeight);
    a->vars[CrawlerSpeedX] = 2 * (1 - 2 * a->facing); // at the player
    a->vars[CrawlerSpeedY] = -5;
}

void backingOff(ActorRecord* a) {
    const double t = a->vars[CrawlerClock];
    // The crawling rows in reverse, eight frames each: 188, 166, 144, then 122, replaced by 166.
    int row = 188 - 22 * ((whole(t) / 8) % 4);
    if (row < kCrawlCellY) row = 166;
    a->srcX = kCrawlCellX, a->srcY = wrap16(row);
    // Frames 21 to 29 are a pause to watch the player: the crawler faces him, so equal facings
    // mean he shows his back. Otherwise the retreat resumes, and at 50 it leaps anyway.
    if (t > 20 && t < 30) {
        a->vars[CrawlerSpeedX] = 0;
        if (player()->facing == a->facing) enterState(a, CrawlerAboutToLeap); // the player turned away
    } else if (t < 50) {
        a->vars[CrawlerSpeedX] = 2 * a->facing - 1;
    } else {
        enterState(a, CrawlerAboutToLeap);
    }
    // Tested after the clock so that a hit overrides the state chosen above.
    if (wasHit(a)) {
        hopBack(a);
    } else if ((a->facing == FacingRight && blockedLeft(a)) || (a->facing == FacingLeft && blockedRight(a))) {
        // It retreats against its facing, so the side behind it is the one tested; blocked there,
        // it waits in place, still facing the same way.
        a->vars[CrawlerSpeedX] = 0;
    }
}

void crawlerDefeated(ActorRecord* a) {
    a->vars[CrawlerSpeedX] = a->vars[CrawlerSpeedY] = 0;
    const int t = whole(a->vars[CrawlerClock]);
    // The blink below writes the layer afresh and would bring a removed actor back.
    if (a->layer == LayerDead) return;
    a->layer = t % 4 < 2 ? LayerTrigger : LayerScenery;
    if (t % 3 == 0) {
        // Drawn into a variable first, since C++ leaves the order of evaluating call arguments
        // open and the two random draws would otherwise have no fixed order.
        const int bx = a->x - 8 + dxGetRand(44);
        spawnBurst(bx, a->y - 8 + dxGetRand(22));
    }
    if (t == 12) a->layer = LayerDead;
}

} // namespace

// --- LeapingCrawler ----------------------------------------------------------------------------

void initLeapingCrawler(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->hitPoints = 8;
    a->damage = 3;
    a->picture = assets.commonPicture;
    a->srcX = kCrawlCellX, a->srcY = kCrawlCellY;
    a->hitX = 4, a->hitY = 5, a->hitW = 36, a->hitH = 14;
    a->facing = a->x + 22 > 160 ? FacingLeft : FacingRight;
    a->vars[CrawlerLastHitPoints] = a->hitPoints;
}

void updateLeapingCrawler(ActorRecord* a) {
    if (removedThisPass(a)) return;
    // Moves by the speeds the previous update left, which is what makes the landing correction
    // work.
    moveActorScrolled(a, toI16(a->vars[CrawlerSpeedX]), toI16(a->vars[CrawlerSpeedY]));
    // The state test pays the reward once. Set ahead of the switch, the defeat runs this same
    // frame, at clock 0.
    if (a->hitPoints <= 0 && a->vars[CrawlerState] != CrawlerDefeated) {
        enterState(a, CrawlerDefeated);
        rewardDefeat(kCrawlerScore);
    }
    switch (whole(a->vars[CrawlerState])) {
    case CrawlerCrawling:
        crawling(a);
        break;
    case CrawlerAirborne:
        airborne(a);
        break;
    case CrawlerAboutToLeap:
        aboutToLeap(a);
        break;
    case CrawlerBackingOff:
        backingOff(a);
        break;
    case CrawlerDefeated:
        crawlerDefeated(a);
        break;
    default:
        break;
    }
    a->vars[CrawlerLastHitPoints] = a->hitPoints;
    a->vars[CrawlerClock] += 1;
}

// --- HoppingWalker -----------------------------------------------------------------------------

namespace {

constexpr int16_t kHopperRow = 120, kHopperLowRow = 168;

// Clocks 0, 4 and 8 each cut the height, with bursts at the new lower edge, and at 8 the walker is
// removed. HopperBeaten is below HopperStanding, which stops both hopperStep() and the turning in
// tumble().
void hopperBeaten(ActorRecord* a) {
    double& clock = a->vars[HopperDefeatClock];
    const int t = whole(clock);
    a->layer = LayerScenery;
    if (t % 4 == 0) { // it sinks 16 px at a time
        a->height = wrap16(a->height - 16);
        spawnBurst(a->x + 12, a->y + a->height);
        spawnBurst(a->x + 4, a->y + a->height);
    }
    if (clock == 8) {
        a->layer = LayerDead;
    } else if (clock == 0) {
        rewardDefeat(kHopperScore);
        a->vars[HopperSpeedX] = a->vars[HopperSpeedY] = 0;
    }
    if (a->layer != LayerDead && t % 4 < 2) a->layer = LayerTrigger;
    a->vars[HopperState] = HopperBeaten;
    clock += 1;
}

// A landing probe from one foot, on set 1 floors that are flat or hurt (value 0 or 4): only the
// height is corrected and the jump's x speed stops.
void hopperLand(ActorRecord* a, int footX) {
    CrossingPoint c{};
    const int feet = a->y + a->height;
    const uint8_t found =
        findCrossedSegment(wrap16(footX), wrap16(feet), toI16(footX + a->vars[HopperSpeedX]),
                           toI16(feet + a->vars[HopperSpeedY]), SegmentSetFloor, &c);
    a->vars[HopperSegment] = found == 255 ? -1 : found;
    if (found == 255) return;
    a->vars[HopperFootX] = c.x, a->vars[HopperFootY] = c.y;
    if (a->vars[HopperSpeedY] < 0 || stageRecord.segments[SegmentSetFloor][found].value % 4 != 0) return;
    a->vars[HopperSpeedY] = c.y - (stageRecord.cameraY + feet);
    a->vars[HopperState] = HopperStanding;
    // Standing adds 1 a frame and jumps above 60, so the next jump starts five updates after
    // landing; the 28 set on waking gives 34.
    a->vars[HopperStandClock] = 57;
    a->vars[HopperSpeedX] = 0;
}

void hopperStep(ActorRecord* a) {
    switch (whole(a->vars[HopperState])) {
    case HopperWaiting:
        if (a->x < 288 || a->vars[HopperPhase] == kHopperEagerPhase) {
            a->vars[HopperState] = HopperStanding;
            a->vars[HopperStandClock] = 28;
            a->layer = LayerEnemy;
        }
        break;
    case HopperStanding:
        a->vars[HopperSpeedY] = 0;
        if (a->vars[HopperStandClock] > 60) {
            a->vars[HopperState] = HopperJumping;
            a->vars[HopperSpeedY] = -6;
            const int speed = 1 + dxGetRand(1);
            a->vars[HopperSpeedX] = player()->x > a->x ? speed : -speed;
        }
        a->vars[HopperStandClock] += 1;
        break;
    case HopperJumping:
        // A jump does not restart HopperClock, so the first pull comes one to four frames after
        // take-off, and the rise from -6 varies between 66 and 84 px.
        if (whole(a->vars[HopperClock]) % 4 == 1) a->vars[HopperSpeedY] += 1;
        hopperLand(a, a->x + a->hitX);
        hopperLand(a, a->x + a->hitX + a->hitW);
        if (a->y > kScreenH) a->layer = LayerDead;
        break;
    default:
        break;
    }
}

// The tumble: eight phases of 32, each a cell of the two rows, some of them mirrored.
void tumble(ActorRecord* a) {
    double& phase = a->vars[HopperPhase];
    // The phase advances every fourth frame, a full turn in 32. The wrap tests for exactly 344, so
    // the phase given at creation must be 88 plus a multiple of 32, as 216 is.
    if (whole(a->vars[HopperClock]) % 4 == 0 && a->vars[HopperState] >= HopperStanding) {
        phase += 32;
        if (phase == 344) phase = 88;
    }
    const int p = whole(phase);
    int16_t cx = toI16(p), cy = kHopperRow, facing = FacingRight;
    // Five cells serve the eight phases; 184, for one, shows the cell of 120 mirrored. The facing
    // is a mirror flag here and says nothing about where the player is.
    if (p == 184) {
        cx = 120, facing = FacingLeft;
    } else if (p == 216) {
        cx = 88, facing = FacingLeft;
    } else if (p == 248 || p == 280) {
        cx = toI16(p - 160), cy = kHopperLowRow;
    } else if (p == 312) {
        cx = 88, cy = kHopperLowRow, facing = FacingLeft;
    }
    a->srcX = cx, a->srcY = cy, a->facing = facing;
}

} // namespace

void initHoppingWalker(ActorRecord* a) {
    if (settings.difficulty == DifficultyNormal && a->vars[HopperPhaseParam] == kHopperEagerPhase) {
        a->layer = LayerDead;
        return;
    }
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->hitPoints = 1;
    a->damage = 3;
    a->srcY = kHopperRow;
    a->hitX = 8, a->hitY = 4, a->hitW = 24, a->hitH = 40;
    // The parameter and the state share slot 0, so the phase is copied before the state is
    // written.
    a->vars[HopperPhase] = a->vars[HopperPhaseParam];
    a->vars[HopperState] = HopperWaiting;
    a->srcX = toI16(a->vars[HopperPhase]);
}

void updateHoppingWalker(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, toI16(a->vars[HopperSpeedX]), toI16(a->vars[HopperSpeedY]));
    if (a->hitPoints <= 0) hopperBeaten(a);
    hopperStep(a);
    tumble(a);
    a->vars[HopperClock] += 1;
}
