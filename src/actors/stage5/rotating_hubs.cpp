// Rotating hubs: wheels that turn at a fixed rate and carry either up to three blades on their rim,
// which cut through their edge, or one rope hanging from the rim that the player climbs and that
// swings the climber round as the hub turns. A hub publishes its angle and centre in three
// consecutive blackboard entries from its first parameter; its blades and rope read them there.
// The hub row's director places a whole row of bladed hubs in one long room.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/rotating_hubs.h"
#include "core/state.h"

namespace {

constexpr int kHubSize = 70;
// Places in the row table are measured back from this x: a d of 2296 puts a hub at world x 520.
constexpr int kHubRowWidth = 2816;
// The first hub of the row publishes its y here: 0 until the row exists.
constexpr int kFlagFirstHubY = 2;
constexpr uint8_t kClimbLineValue = 1;

// The three published values of a hub.
double hubAngle(double entry) {
    return readFlag(entry);
}
double hubX(double entry) {
    return readFlag(entry + 1);
}
double hubY(double entry) {
    return readFlag(entry + 2);
}

// A load above 3 is a length, so 144 hangs one rope 144 high. Below that the tests add up: 3 hangs
// blades at 0, 120 and 240 degrees, 2 drops the one at 0, 1 keeps just the one at 240, and 0 hangs
// nothing. Each child is given the hub's first entry to find it by.
void hangLoad(ActorRecord* a) {
    const double load = a->vars[HubLoad];
    const int entry = whole(a->vars[HubEntry]);
    if (load > 3) {
        spawnActor(KindHubRope, a->x, a->y, 6, toI16(load), entry);
        return;
    }
    if (load > 2) spawnActor(KindHubBlade, a->x, a->y, 16, 64, entry, 0, 0, 0, 0);
    if (load > 1) spawnActor(KindHubBlade, a->x, a->y, 16, 64, entry, 0, 0, 0, 120);
    if (load > 0) spawnActor(KindHubBlade, a->x, a->y, 16, 64, entry, 0, 0, 0, 240);
}

// Places the line of the rope where it hangs this frame, or out of reach while the player stands
// or has only just left the ground.
void placeRopeLine(ActorRecord* a) {
    const int i = whole(a->vars[HubRopeLine]);
    if (i < 0 || i >= stageRecord.segmentCount[SegmentSetClimb]) return;
    CollisionSegment& s = stageRecord.segments[SegmentSetClimb][i];
    const double air = airClock(thePlayer());
    // A negative air clock, which updateHubRope requires of a climber, passes this test, so the
    // line stays with a player already on the rope. After a jump the line returns at count 5.
    if (air >= 0 && air <= 4) {
        s.x1 = s.x2 = -32;
        return;
    }
    const double cx = stageRecord.cameraX, cy = stageRecord.cameraY;
    // The rope's top is kept in screen coordinates and the line needs world ones. Both ends share
    // one x because the rope hangs straight down whatever the hub's angle.
    s.x1 = s.x2 = toI16(cx + a->vars[HubRopeTopX]);
    s.y1 = toI16(cy + a->vars[HubRopeTopY]);
    s.y2 = toI16(cy + a->height + a->vars[HubRopeTopY]);
}

// d counts leftward from kHubRowWidth; turn and startAngle are in degrees, and load is read as in
// hangLoad.
struct HubPlace {
    int d, y, entry, turn, startAngle, load;
};

} // namespace

// --- RotatingHub ---------------------------------------------------------------------------------

void initRotatingHub(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = a->vars[HubStartAngle] * kPi / 180;
    a->srcX = 70;
    // This limit has to agree with the one in hangLoad, or a hub would look like one kind and
    // carry the other's load.
    if (a->vars[HubLoad] > 3) {
        a->srcX = 140;
        a->layer = LayerAboveTile2;
    }
    a->srcY = 102;
}

void updateRotatingHub(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[HubDriftX]), toI16(a->vars[HubDriftY]));
    if (a->layer == LayerDead) return;
    // The load is hung on the first live update, after the hub's first move, and scratch keeps
    // later passes from hanging it again.
    if (a->scratch == 0) {
        hangLoad(a);
        a->scratch = 1;
    }
    a->vars[VarAngle] += a->vars[HubTurn] * kPi / 180;
    // A turn of 358 makes a hub go back by 2 degrees a frame: 10 + 358 = 368, which wraps to 8.
    // One subtraction is enough as long as the turn is no more than 360.
    if (a->vars[VarAngle] > kTwoPi) a->vars[VarAngle] -= kTwoPi;
    const double entry = a->vars[HubEntry];
    // Published after this frame's move and turn, in screen coordinates. First entries must be at
    // least 3 apart, or two hubs would overwrite each other's values.
    writeFlag(entry, a->vars[VarAngle]);
    writeFlag(entry + 1, a->x);
    writeFlag(entry + 2, a->y);
}

// --- HubBlade ------------------------------------------------------------------------------------

void initHubBlade(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    setCell(a, 8, 216);
    a->damage = settings.difficulty == DifficultyExpert ? 8 : 4;
}

// The blade's place is rebuilt from the hub's entries each frame, so rounding does not add up. Its
// centre is 40 from the hub's and its half length 32, so it reaches from 8 to 72, well past the 35
// radius of a 70 wide hub.
void updateHubBlade(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    const double entry = a->vars[HubBladeEntry];
    const double angle = a->vars[HubBladeOffset] * kDegree + hubAngle(entry);
    a->vars[VarAngle] = angle;
    a->x = toI16(hubX(entry));
    a->y = toI16(hubY(entry));
    rotatePoint(a->x, a->y + 40, a->x, a->y, kTwoPi - angle, &a->vars[HubBladeCentreX],
                &a->vars[HubBladeCentreY]);
    a->x = toI16(a->vars[HubBladeCentreX]);
    a->y = toI16(a->vars[HubBladeCentreY]);
    // Turning about the origin gives the offset from the blade's centre to one tip. Subtracting
    // and adding it gives both ends of the line tested against the player's hitbox.
    rotatePoint(0, 32, 0, 0, kTwoPi - angle, &a->vars[HubBladeHalfX], &a->vars[HubBladeHalfY]);
    const double hx = a->vars[HubBladeHalfX], hy = a->vars[HubBladeHalfY];
    ActorRecord& p = thePlayer();
    if (invulnFrames(p) <= 0 &&
        segmentTouchesRect(toI16(a->x - hx), toI16(a->y - hy), toI16(a->x + hx), toI16(a->y + hy),
                           wrap16(p.x + p.hitX), wrap16(p.y + p.hitY), wrap16(p.x + p.hitX + p.hitW),
                           wrap16(p.y + p.hitY + p.hitH)))
        hurtPlayer(a->damage);
}

// --- HubRope -------------------------------------------------------------------------------------

void initHubRope(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 248, 96);
    addSegment(SegmentSetClimb, wrap16(a->x + 3), a->y, wrap16(a->x + 3), wrap16(a->y + a->height),
               kClimbLineValue);
    // Taken straight after addSegment, while the rope's line is still the last of its set.
    a->vars[HubRopeLine] = stageRecord.segmentCount[SegmentSetClimb] - 1;
}

// The rope's top circles the hub's centre at a radius of 22 while the rope itself stays upright.
// The line is moved first, then a climber is shifted by the rope's own movement so that both stay
// together.
void updateHubRope(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    const double entry = a->vars[HubRopeEntry];
    a->x = toI16(hubX(entry));
    a->y = toI16(hubY(entry));
    rotatePoint(a->x, a->y + 22, a->x, a->y, kTwoPi - hubAngle(entry), &a->vars[HubRopeTopX],
                &a->vars[HubRopeTopY]);
    a->x = toI16(a->vars[HubRopeTopX] - 3);
    a->y = toI16(a->vars[HubRopeTopY]);
    placeRopeLine(a);
    ActorRecord& p = thePlayer();
    const double cx = stageRecord.cameraX, cy = stageRecord.cameraY;
    if (airClock(p) < 0 && segmentTouchesRect(wrap16(a->x + 3), a->y, wrap16(a->x + 3),
                                              wrap16(a->y + a->height), wrap16(p.x + p.hitX), p.y,
                                              wrap16(p.x + p.hitX + p.hitW), wrap16(p.y + p.height))) {
        // The shift is taken in world coordinates, so scrolling is left out: camera 200 to 206
        // with the rope's x 100 to 95 moves the climber by 1.
        p.x = wrap16(p.x + whole(cx + a->x - a->vars[HubRopeLastX]));
        p.y = wrap16(p.y + whole(cy + a->y - a->vars[HubRopeLastY]));
    }
    // Stored whether or not anyone is climbing, so a player who grabs the rope is moved by one
    // frame's swing and not by all of it since the last climb.
    a->vars[HubRopeLastX] = cx + a->x;
    a->vars[HubRopeLastY] = cy + a->y;
}

// --- HubRowDirector ------------------------------------------------------------------------------

void initHubRowDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateHubRowDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (removedThisPass(a)) return;
    const int d = settings.difficulty;
    // 0 when d is a multiple of 3, otherwise 1. It decides whether the hub at 616 has two or three
    // blades and slows the one at 1192: d 1 turns it by 2 degrees a frame, d 2 by 4.
    const int m = whole(std::pow(d, 2)) % 3;
    // The hub with first entry 0 writes its y to entry 2, so that hub has to keep entry 0 and a y
    // other than 0 for this test to see that a row is already there.
    if (a->vars[HubRowClock] == 0 && readFlag(kFlagFirstHubY) == 0 && a->layer != LayerDead) {
        const HubPlace row[] = {
            {2296, 136, 0, 358, 0, 3},
            {1944, 136, 3, 358, 0, 3},
            {1728, 200, 6, 358, 0, 3},
            {1456, 200, 9, 358, 0, 2},
            {1400, 72, 12, 358, 0, 3},
            {1328, 200, 15, 2, 0, 3},
            {1192, 56, 18, 2 + 2 * (d - m), 0, 3},
            {616, 72, 21, 358, 0, 2 + m},
            {360, 136, 24, 358, 0, 3},
            {200, 152, 27, 2, 60, 3},
        };
        for (const HubPlace& h : row) {
            // Below HARD this hub is left out and the row leaves its entries 12 to 14 unused; the
            // other hubs keep their numbers.
            if (h.d == 1400 && d < DifficultyHard) continue;
            spawnActor(KindRotatingHub, wrap16(-stageRecord.cameraX + kHubRowWidth - h.d), toI16(h.y),
                       kHubSize, kHubSize, h.entry, h.turn, 0, 0, h.startAngle, h.load);
        }
    } else if (a->vars[HubRowClock] == 1) {
        for (int i = 0; i < 2; ++i)
            spawnActor(KindHurtBox, 340, 400, 1, 1);
    }
    a->vars[HubRowClock] += 1;
}
