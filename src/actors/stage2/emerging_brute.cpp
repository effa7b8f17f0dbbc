// The emerging brute: a squat enemy that waits unseen in broken scenery until the player passes,
// grows out of the ground, then hops about, landing on any floor, bouncing off one wall a hop and
// stopping under ceilings. In the fourth stage a carrier bird brings it in and lets it drop.
#include "actors/stage2/emerging_brute.h"

#include <initializer_list>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace emerging_brute;

namespace {

constexpr int kBruteScore = 60;
constexpr int kCarrierStage = 4;

bool carrierStage() {
    return stageRecord.stage == kCarrierStage;
}

// The carried pair's entries: the busy flag, then its screen x and y.
int pairEntry(int state) {
    return 3 * (state - 5) + 10;
}

void hopBody(ActorRecord* a) {
    a->width = 32;
    a->height = 42;
    setHitbox(a, 8, 14, 16, 26);
}

void defeated(ActorRecord* a) {
    a->vars[BruteSpeedX] = a->vars[BruteSpeedY] = 0;
    const int state = whole(a->vars[BruteState]);
    if (a->vars[BruteDefeatClock] == 0 && carrierStage() && (state == 5 || state == 6))
        writeFlag(pairEntry(state), 0);
    blinkApart(a, a->vars[BruteDefeatClock], kBruteScore, 12, [a] {
        const int bx = a->x + a->hitX + dxGetRand(a->hitW) - 8;
        const int by = a->y + a->hitY + dxGetRand(a->hitH) - 8;
        spawnBurst(bx, by);
    });
}

void waiting(ActorRecord* a) {
    a->vars[BruteSpeedX] = a->vars[BruteSpeedY] = 0;
    if (player()->x > a->x + 12 + a->vars[BruteReach] && a->y > 32) {
        a->vars[BruteState] = BruteEmerging;
        a->vars[BruteClock] = 0;
        a->width = 24;
        a->height = 22;
        setHitbox(a, 4, 4, 16, 12);
        a->facing = a->vars[BruteReach] >= 0 ? FacingRight : FacingLeft;
    }
}

void emerging(ActorRecord* a) {
    const int t = whole(a->vars[BruteClock]);
    if (t % 8 == 0 && a->srcX < 176) a->srcX = wrap16(a->srcX + 24);
    if (t == 32) {
        a->srcX = 152;
        a->layer = LayerEnemy;
    } else if (t == 44) {
        a->srcX = 176;
    } else if (t == 56) {
        a->vars[BruteState] = BruteHopping;
        a->vars[BruteSpeedY] = -4;
        a->x = wrap16(a->x - 4);
        a->y = wrap16(a->y - 11);
        setCell(a, 160, 70);
        a->width = 32;
        a->height = 42;
        a->vars[BruteSpeedX] = facingSign(a);
    }
}

// Turns on landing: toward the player, or away from it while a carrier's arena holds the camera.
void turnOnLanding(ActorRecord* a) {
    const bool beforePlayer = a->x < player()->x;
    if (carrierStage() && play.scrollLock == 1)
        a->facing = beforePlayer ? FacingLeft : FacingRight;
    else
        a->facing = beforePlayer ? FacingRight : FacingLeft;
}

// One foot's landing probe: it lands on a flat floor, the foot ending on the crossing point.
void probeFoot(ActorRecord* a, uint8_t set, int footX) {
    const int footY = a->y + a->height - 3;
    const SegmentHit landing = probeAhead(footX, footY, footX + whole(a->vars[BruteSpeedX]),
                                          footY + whole(a->vars[BruteSpeedY]), 1 << set);
    a->scratch = set;
    if (!landing) return;
    a->vars[BruteProbeX] = landing.at.x;
    a->vars[BruteProbeY] = landing.at.y;
    if (a->vars[BruteSpeedY] < 0 || landing.segment().value % 4 != 0) return;
    a->vars[BruteSpeedY] = landing.at.y - (stageRecord.cameraY + footY);
    a->vars[BruteSpeedX] = landing.at.x - (stageRecord.cameraX + footX);
    turnOnLanding(a);
    a->vars[BruteState] = BruteLanded;
    a->vars[BruteClock] = 0;
}

void hopping(ActorRecord* a) {
    hopBody(a);
    setCell(a, a->vars[BruteSpeedY] <= 0 ? 160 : 128, 70);
    fallStep(a->vars[BruteSpeedY], whole(a->vars[BruteClock]), 4, 1, 8);
    for (uint8_t set = SegmentSetPlatform; set <= SegmentSetSolid; ++set) {
        probeFoot(a, set, a->x + a->hitX);
        probeFoot(a, set, a->x + a->hitX + a->hitW);
    }
    // One wall a hop turns it back.
    const int footY = a->y + a->height - 3;
    const SegmentHit wall = probeAhead(a->x + a->hitX, footY, a->x + a->hitX + a->hitW, footY, ProbeSolids);
    if (wall && wall.segment().value == SegmentWall && a->vars[BruteBounced] == 0) {
        turnAround(a, a->vars[BruteSpeedX]);
        a->vars[BruteBounced] = 1;
    }
    // A ceiling stops the rise.
    if (a->vars[BruteSpeedY] < 0) {
        const int dx = whole(a->vars[BruteSpeedX]), dy = whole(a->vars[BruteSpeedY]);
        const int headY = a->y + a->hitY;
        for (int cornerX : {a->x + a->hitX, a->x + a->hitX + a->hitW})
            if (probeAhead(cornerX + dx, headY + dy, cornerX, headY, ProbeSolids)) a->vars[BruteSpeedY] = 0;
    }
}

void landed(ActorRecord* a) {
    a->vars[BruteSpeedX] = a->vars[BruteSpeedY] = 0;
    if (whole(a->vars[BruteClock]) != 4) return;
    a->vars[BruteState] = BruteHopping;
    a->vars[BruteBounced] = 0;
    if (carrierStage() && play.scrollLock == 1) {
        a->vars[BruteSpeedY] = -3;
        if (outsideViewX(a, 16)) a->layer = LayerDead;
    } else {
        a->vars[BruteSpeedY] = -(3 + dxGetRand(5));
    }
    const int dir = facingSign(a);
    a->vars[BruteSpeedX] = a->vars[BruteSpeedY] > -6 ? 2 * dir : dir; // low hops are fast
}

// Hanging from its carrier (state 5 or 6): it follows the pair's place until let go.
void carried(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    const int entry = pairEntry(whole(a->vars[BruteState]));
    a->layer = LayerBreakable;
    hopBody(a);
    setCell(a, 128, 70);
    if (a->vars[BruteClock] < 3) a->facing = a->x > 160 ? FacingLeft : FacingRight;
    a->x = toI16(readFlag(entry + 1));
    a->y = toI16(readFlag(entry + 2));
    if (a->vars[BruteProbeX] == 0) {
        a->vars[BruteProbeX] = a->x;
        a->vars[BruteProbeY] = a->y;
    }
    const bool jumped = a->y - a->vars[BruteProbeY] >= 2 || a->vars[BruteProbeY] - a->y >= 2;
    if (readFlag(entry) == 0 || jumped) {
        if (jumped) {
            a->x = toI16(a->vars[BruteProbeX]);
            a->y = toI16(a->vars[BruteProbeY]);
        }
        a->vars[BruteState] = BruteHopping;
        a->vars[BruteSpeedY] = 1;
        a->layer = LayerEnemy;
    }
    a->vars[BruteProbeX] = a->x;
    a->vars[BruteProbeY] = a->y;
}

} // namespace

void initEmergingBrute(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = assets.commonPicture,
                .cellX = 128,
                .cellY = 48,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
    double reach = a->vars[BruteParam];
    if (reach > 100) reach = 100 - reach; // a negative count of tiles
    a->vars[BruteReach] = reach * 16;
    a->vars[BruteState] = carrierStage() ? a->vars[BruteCarriedState] : double{BruteWaiting};
}

void updateEmergingBrute(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[BruteSpeedX]), toI16(a->vars[BruteSpeedY]));
    if (a->hitPoints <= 0) {
        defeated(a);
        return;
    }
    switch (whole(a->vars[BruteState])) {
    case BruteWaiting:
        waiting(a);
        // It starts to emerge in the same frame that the player passes.
        if (whole(a->vars[BruteState]) == BruteEmerging) emerging(a);
        break;
    case BruteEmerging:
        emerging(a);
        break;
    case BruteHopping:
        hopping(a);
        break;
    case BruteLanded:
        landed(a);
        break;
    default:
        carried(a);
        break;
    }
    if (a->y > kScreenH) a->layer = LayerDead;
    a->vars[BruteClock] += 1;
}
