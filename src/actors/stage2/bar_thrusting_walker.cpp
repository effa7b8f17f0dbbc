// The bar-thrusting walker: a knight that patrols, turns at walls, hops down from ledges and, when
// the player is near, stops and thrusts a bar in front of itself. After a thrust it backs away
// facing the player; after every second one it walks at the player again. Walker and bar share one
// entry of the blackboard, named by the walker's room parameter: 1 while the bar is out.
#include "actors/stage2/bar_thrusting_walker.h"

#include <algorithm>
#include <cstdlib>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace bar_walker;

namespace {

// Drives an enemy through walking, thrusting and falling, and the weapon it spawns as an actor of
// its own. Movement uses the speeds left by the previous update, then the current state picks the
// next ones. Walking leads to a thrust on a fixed beat of the clock or to a fall when the floor
// ends, and both lead back to walking. The walker raises its shared entry before it spawns the bar
// and clears it when the thrust ends or it is destroyed; the bar watches that entry and removes
// itself.
constexpr int kWalkerScore = 150;
constexpr int kThrustReach = 80;

void breakUp(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // Clears the entry so that a bar still out disappears with its walker.
    writeFlag(a->vars[WalkerEntry], 0);
    rewardDefeat(kWalkerScore);
    for (int round = 0; round < 2; ++round)
        for (int dy : {-6, 3, 12}) {
            const int bx = a->x - 8 + dxGetRand(24);
            const int by = a->y + dy + dxGetRand(9);
            spawnBurst(bx, by);
        }
    spawnActor(KindBreakPiece, wrap16(a->x + 11 - 6 * a->facing), a->y, 12, 12, a->facing, 0, 0, 0, 44, 120);
    spawnActor(KindBreakPiece, wrap16(a->x + 6), wrap16(a->y + 6), 12, 12, a->facing, 0, 0, 0, 44, 132);
    for (int i = 0; i <= 8; ++i) {
        // A narrow walker scatters its pieces from its left edge.
        const int px = a->x - 3 + dxGetRand(std::max(0, a->width - 18));
        const int py = a->y + 8 + dxGetRand(28);
        const int side = dxGetRand(1);
        const int cellY = 120 + 12 * dxGetRand(1);
        spawnActor(KindBreakPiece, wrap16(px), wrap16(py), 12, 12, side, 0, 0, 0, 32, cellY);
    }
    a->layer = LayerDead;
}

bool blockedAhead(const ActorRecord* a) {
    const int from = a->facing == FacingLeft ? a->x + 4 : a->x + 18;
    return static_cast<bool>(probeAhead(from, a->y + 10, from + 2, a->y + 10, ProbeSolids));
}

// True when the speed points against the facing. It tests for exactly 1 pixel a frame, the walking
// speed set after a thrust.
bool backingAway(const ActorRecord* a) {
    return (a->facing == FacingRight && a->vars[WalkerSpeedX] == -1) ||
           (a->facing == FacingLeft && a->vars[WalkerSpeedX] == 1);
}

void walk(ActorRecord* a) {
    a->vars[WalkerSpeedY] = 0;
    const int cell = 208 + 24 * loopCell(whole(a->vars[WalkerClock]), 12, 4);
    // The fourth step reuses the second cell, so the legs go 208, 232, 256, 232.
    setCell(a, cell == 280 ? 232 : cell, 48);
    if (blockedAhead(a)) turnAround(a, a->vars[WalkerSpeedX]);
    if (!floorUnder(wrap16(a->x + 12), wrap16(a->y + 41), wrap16(a->y + 43))) {
        a->vars[WalkerState] = WalkerFall;
        // Starts with an upward hop of 4. The thrust count is cleared too, so the pair of thrusts
        // begins anew after landing.
        a->vars[WalkerSpeedY] = -4;
        a->srcX = 208;
        a->vars[WalkerThrusts] = 0;
        return;
    }
    const bool near = std::abs((player()->x + 16) - (a->x + 12)) <= kThrustReach;
    // The choice comes once in 40 frames. A thrust ends with the clock at 24, so the next chance
    // is at 60, after some 35 frames of walking. A walker backing away thrusts then even if the
    // player is out of reach, which completes the pair.
    if (whole(a->vars[WalkerClock]) % 40 == 20 && (near || backingAway(a))) {
        a->vars[WalkerState] = WalkerThrust;
        a->vars[WalkerClock] = 0;
        a->vars[WalkerSpeedX] = 0;
        a->vars[WalkerThrusts] += 1;
    }
}

// Runs on exact clock values, so the clock has to start at 0 and advance by 1. The shifts of -5,
// +8 and -2 leave the walker 1 pixel further forward.
void thrust(ActorRecord* a) {
    const int dir = facingSign(a);
    switch (whole(a->vars[WalkerClock])) {
    case 0:
        setCell(a, 208, 48);
        break;
    case 6: // it leans back
        a->x = wrap16(a->x - 5 * dir);
        setCell(a, 272, 0);
        break;
    case 12: // and lunges
        a->x = wrap16(a->x + 8 * dir);
        setCell(a, 296, 0);
        if (a->layer != LayerDead) {
            // Has to be raised before the bar exists, because a bar that reads 0 starts to
            // disappear.
            writeFlag(a->vars[WalkerEntry], 1);
            spawnActor(KindThrustBar, wrap16(a->x + 24 * dir), wrap16(a->y + 12), 26, 8, 0, 0, 0, 0,
                       a->facing, whole(a->vars[WalkerEntry]));
        }
        break;
    case 24: {
        a->x = wrap16(a->x - 2 * dir);
        a->vars[WalkerState] = WalkerWalk;
        writeFlag(a->vars[WalkerEntry], 0);
        // Compares the middles of both: the walker's is 12 pixels from its left edge, the player's
        // 16.
        const bool playerBeyond = a->x + 12 < player()->x + 16;
        if (a->vars[WalkerThrusts] == 2) { // at the player again
            a->facing = playerBeyond ? FacingRight : FacingLeft;
            a->vars[WalkerSpeedX] = playerBeyond ? 1 : -1;
            a->vars[WalkerThrusts] = 0;
        } else { // backing away, facing it
            a->facing = playerBeyond ? FacingRight : FacingLeft;
            a->vars[WalkerSpeedX] = playerBeyond ? -1 : 1;
        }
        break;
    }
    default:
        break;
    }
}

void fall(ActorRecord* a) {
    const int clock = whole(a->vars[WalkerClock]);
    // Alternates between 1 and 2 pixels a frame, an average of 1.5 forward.
    a->vars[WalkerSpeedX] = ((clock % 2) + 1) * facingSign(a);
    fallStep(a->vars[WalkerSpeedY], clock, 4, 1, 6);
    const int footX = a->x + 12, footY = a->y + 42;
    for (uint8_t set = SegmentSetPlatform; set <= SegmentSetSolid; ++set) {
        a->scratch = set;
        const SegmentHit landing = probeAhead(footX, footY, footX + whole(a->vars[WalkerSpeedX]),
                                              footY + whole(a->vars[WalkerSpeedY]), 1 << set);
        if (!landing) continue;
        a->vars[WalkerProbeX] = landing.at.x;
        a->vars[WalkerProbeY] = landing.at.y;
        // Hits while rising are ignored, or the hop would end on the ledge it starts from.
        // Segments whose value is not a multiple of 4 do not count as ground either.
        if (a->vars[WalkerSpeedY] < 0 || landing.segment().value % 4 != 0) continue;
        // The remaining distance to the ground becomes the speed, so the next move puts the feet
        // right on it; walk then sets the speed to 0. The landing point is in world coordinates,
        // hence the camera offset.
        a->vars[WalkerSpeedY] = landing.at.y - (stageRecord.cameraY + footY);
        a->vars[WalkerState] = WalkerWalk;
        a->vars[WalkerSpeedX] = facePlayer(a, 0, 0);
    }
}

} // namespace

// --- BarThrustingWalker ----------------------------------------------------------------------

void initBarThrustingWalker(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 208,
                .cellY = 48,
                .hit = {4, 2, 16, 38},
                .hitPoints = 8,
                .damage = 2});
    a->vars[WalkerSpeedX] = facePlayer(a, 0, 0);
    // The room parameter and the state share slot 0, so the parameter has to be copied before the
    // state is written.
    a->vars[WalkerEntry] = a->vars[WalkerParam];
    a->vars[WalkerState] = WalkerWalk;
}

void updateBarThrustingWalker(ActorRecord* a) {
    if (a->hitPoints <= 0) {
        if (a->layer != LayerDead) breakUp(a);
        return;
    }
    // Returning here also stops the clock, so a thrust pauses and resumes where it was, with its
    // bar still out.
    if (a->hitFlag == 1 || a->hitTimer > 5) { // stunned by a hit
        moveActorScrolled(a, 0, 0);
        return;
    }
    moveActorScrolled(a, toI16(a->vars[WalkerSpeedX]), toI16(a->vars[WalkerSpeedY]));
    switch (whole(a->vars[WalkerState])) {
    case WalkerWalk:
        walk(a);
        // A thrust begins in the frame it is decided: its first cell shows at once.
        if (whole(a->vars[WalkerState]) == WalkerThrust) thrust(a);
        break;
    case WalkerThrust:
        thrust(a);
        break;
    case WalkerFall:
        fall(a);
        break;
    default:
        break;
    }
    // A walker that drops below the room's bottom is removed without a reward or debris.
    if (stageRecord.cameraY + a->y > stageRecord.layerHeight[1] * 16) a->layer = LayerDead;
    a->vars[WalkerClock] += 1;
}

// --- ThrustBar -------------------------------------------------------------------------------

void initThrustBar(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = assets.commonPicture;
    setCell(a, 144, 136);
    a->damage = 3;
    a->facing = toI16(a->vars[BarFacing]);
}

void updateThrustBar(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // Tested before counting, so the bar stays for one more update after it first reads 0. The
    // count is not reset, so raising the entry again cannot bring an old bar back.
    if (a->vars[BarGoneFrames] == 1) a->layer = LayerDead;
    if (readFlag(a->vars[BarEntry]) == 0) a->vars[BarGoneFrames] += 1;
}
