// The enemies of the fourth stage's corridor: a dark statue that wakes when the view reaches it,
// swells, tips upright, drops to the floor, cracks open and lets out an armoured walker, which
// turns to the player when it lands, walks and twice throws a blade that steers toward the height
// it was thrown at; a hovering caster that drifts to random points and twice casts an energy ball
// that charges, flies diagonally down and, on HARD and EXPERT, steers at the player; and a ceiling
// root trap that lashes down on a 108-frame cycle and can lay out a row of copies of itself. On
// NORMAL some statues and casters are left out.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage4/corridor.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace corridor;

namespace {

// The statues left out on NORMAL: world x, and the screen y that must match (-1: any).
struct StatuePlace {
    int worldX, y;
};
constexpr StatuePlace kNormalOmittedStatues[] = {
    {1008, -1}, {1104, 112}, {2384, 64}, {2672, 112}, {3248, -1}};
constexpr int kOmittedCasterEntry = 2;

bool onNormal() {
    return settings.difficulty == DifficultyNormal;
}
// The statue's cells face left: it shifts left as it opens while facing right, right otherwise.
int openingSide(const ActorRecord* a) {
    return a->facing == FacingRight ? -1 : 1;
}
int clockOf(const ActorRecord* a, int slot) {
    return whole(a->vars[slot]);
}
// The floor (set 1 only) met by a vertical probe from (x, y) down by `fall`; out gets the crossing.
bool landsOnFloor(int x, int y, double fall, CrossingPoint* out) {
    // A hit on another segment set returns false but still overwrites out, so callers may use out
    // only when the result is true.
    const SegmentHit hit = probeAhead(x, y, x, y + whole(fall), ProbeAnySet, *out);
    *out = hit.at;
    return hit.set == SegmentSetFloor;
}

// --- RisingStatue --------------------------------------------------------------------------------

// Erases the statue's picture from the background: four tiles of tile layer 2 in a row. Tiles
// outside the layer are left alone.
void eraseBackgroundStatue(const ActorRecord* a) {
    // The tile is found from the position as placed, so this must run before initRisingStatue
    // moves the statue to its centre. A layer x of 100 gives column (100 - 8) / 16 = 5 and clears
    // columns 5 to 8. The check on each column keeps the index from running into a neighbouring
    // row.
    const int width = stageRecord.layerWidth[2];
    const int row = (layerScrollY(2) + a->y + 8) / 16;
    const int column = (layerScrollX(2) + a->x - 8) / 16;
    if (row < 0 || row >= stageRecord.layerHeight[2]) return;
    for (int k = 0; k < 4; ++k)
        if (column + k >= 0 && column + k < width) rewriteTileAt(2, row * width + column + k, 0);
}

void statueSwelling(ActorRecord* a) {
    // From 0.6 in steps of 0.02 the swelling takes about 20 frames, during which the statue rises
    // 1 px at frames 6, 12 and 18.
    if (a->vars[StatueScale] < 1) {
        a->vars[StatueScale] += 0.02;
        if (clockOf(a, StatueClock) % 6 == 0) a->y = wrap16(a->y - 1);
    }
    if (a->vars[StatueScale] >= 1) {
        // The facing is the reverse of the player's side: with the player to the right it becomes
        // FacingLeft. The walker is later given the opposite facing and so comes out toward the
        // player.
        a->facing = a->x < player()->x + 16 ? FacingLeft : FacingRight;
        a->vars[StatueAngle] = a->facing == FacingRight ? kPi / 2 : 3 * kPi / 2;
        a->vars[StatueState] = StatueFalling;
        a->vars[StatueClock] = 0;
    }
    // The tint climbs from 105 to exactly 255 in 15 steps. A starting value that is not a multiple
    // of 10 below 255 would step over it and wrap around in the 8-bit field.
    if (a->tintR < 255) {
        a->tintR = static_cast<uint8_t>(a->tintR + 10);
        a->tintG = static_cast<uint8_t>(a->tintG + 10);
        a->tintB = static_cast<uint8_t>(a->tintB + 10);
    }
}

void statueFalling(ActorRecord* a) {
    const int t = clockOf(a, StatueClock);
    // The cell changes at 8 and 16 belong to the fall. statueCracking counts on srcX having
    // reached 37, so a statue has to be high enough to fall for at least 16 frames.
    if (t == 8) a->srcX = 16, a->width = 21;
    if (t == 16) a->srcX = 37, a->width = 26;
    double& angle = a->vars[StatueAngle];
    if (angle != 0) {
        // It turns 6 degrees a frame, down from 90 or up from 270, and is upright after about 15
        // frames. Overshooting either end snaps the angle to 0, and that exact 0 stops the
        // turning.
        angle += a->facing == FacingRight ? -kPi / 30 : kPi / 30;
        if (angle > kTwoPi || angle < 0) angle = 0;
    }
    CrossingPoint out{};
    // y is the statue's centre and 28 px below it is its foot. The probe covers the distance of
    // the next move, so the floor is found before the statue can pass through it.
    if (landsOnFloor(a->x, a->y + 28, a->vars[StatueFall], &out)) {
        a->vars[StatueProbeX] = out.x;
        a->vars[StatueProbeY] = out.y;
        a->vars[StatueFall] = 0;
        a->y = toI16(out.y - 28); // the corridor's camera stays at y 0
        if (a->layer != LayerDead) a->layer = LayerAboveTile2;
        playSe(assets.seQuake);
        a->vars[StatueState] = StatueCracking;
        a->vars[StatueClock] = 0;
    } else if (t % 4 == 0) {
        // In the air it becomes a hazard at frame 4, together with its first pixel of speed; it
        // gains another 1 px a frame every fourth frame until it lands.
        if (a->layer != LayerDead) a->layer = LayerHazard;
        a->vars[StatueFall] += 1;
    }
}

void statueCracking(ActorRecord* a) {
    const int t = clockOf(a, StatueClock);
    // The steps come at frames 8, 12, 16 and 20: srcX goes 37, 63, 89, 115 and then 153.
    if (t <= 6 || t % 4 != 0) return;
    const int side = openingSide(a);
    if (a->srcX < 115) {
        a->srcX = wrap16(a->srcX + 26);
        if (a->srcX == 115) {
            // x is the centre, so half of the growth from 26 to 38 px, 6, holds one edge in place.
            // The last cell grows by another 6 px and shifts by 3.
            a->x = wrap16(a->x + 6 * side);
            a->width = 38;
        }
    } else {
        a->srcX = 153;
        a->width = 44;
        a->vars[StatueState] = StatueOpening;
        a->vars[StatueClock] = 0;
        a->x = wrap16(a->x + 3 * side);
    }
}

void statueOpening(ActorRecord* a) {
    const int t = clockOf(a, StatueClock);
    if (t == 8) {
        a->srcX = wrap16(a->srcX + 44);
        // The walker is 20 px wide, so x - 10 centres it on the statue. The last argument flips
        // the statue's facing, 0 to 1 or 1 to 0.
        spawnActor(KindArmoredWalker, wrap16(a->x - 10), wrap16(a->y - 23), 20, 48, 0, 0, 0, 0,
                   (a->facing + 1) % 2);
    }
    if (t == 90) a->layer = LayerDead;
    if (t > 60 && t < 90 && a->layer != LayerDead) a->layer = blinkLayer(t, LayerAboveTile2);
}

} // namespace

void initRisingStatue(ActorRecord* a) {
    // The list holds world positions as placed, so this is worked out before x is moved to the
    // centre.
    const int worldX = stageRecord.cameraX + a->x;
    if (onNormal())
        for (const StatuePlace& s : kNormalOmittedStatues)
            if (worldX == s.worldX && (s.y < 0 || a->y == s.y)) {
                // Leaving here skips the erasing as well, so the statue in the background tiles of
                // a left-out one stays as it is.
                a->layer = LayerDead;
                return;
            }
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = 0,
                .cellY = 184,
                .hit = {-9, -28, 18, 54},
                .hitPoints = 1,
                .damage = 3});
    eraseBackgroundStatue(a);
    a->drawMode = DrawModeRotated;
    // The state slot arrives holding the creation parameter, the screen column at which the statue
    // wakes. It has to be saved before the slot takes its first state.
    a->vars[StatueWakeColumn] = a->vars[StatueState];
    a->vars[StatueState] = StatueAsleep;
    a->tintR = a->tintG = a->tintB = 105;
    // From here on x and y are the centre that the rotated drawing and the hitbox, with its
    // negative offsets, are measured from.
    a->x = wrap16(a->x + 16);
    a->y = wrap16(a->y + 11);
    a->facing = a->vars[StatueWakeColumn] < 11 ? FacingLeft : FacingRight;
    a->vars[StatueScale] = 0.6;
    a->vars[StatueAngle] = a->facing == FacingRight ? 1.570796327 : 4.712388981;
}

void updateRisingStatue(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[StatueFall]));
    switch (clockOf(a, StatueState)) {
    case StatueAsleep:
        // A wake column of 10 wakes the statue once its centre has scrolled to x 160 or less.
        if (a->x <= 16 * a->vars[StatueWakeColumn]) {
            a->vars[StatueState] = StatueSwelling;
            a->vars[StatueClock] = 0;
        }
        break;
    case StatueSwelling:
        statueSwelling(a);
        break;
    case StatueFalling:
        statueFalling(a);
        break;
    case StatueCracking:
        statueCracking(a);
        break;
    default:
        statueOpening(a);
        break;
    }
    a->vars[StatueClock] += 1;
}

// --- ArmoredWalker -------------------------------------------------------------------------------

namespace {

void walkerDying(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // The enemy layer marks the first frame of dying. The blinking below uses other layers, so the
    // reward and the change of cell happen once.
    if (a->layer == LayerEnemy) {
        a->layer = LayerScenery;
        rewardDefeat(140);
        // The shift depends on the cell it died in: 20 px wide when walking, 26 in the throwing
        // pose.
        if (a->width == 20)
            a->x = wrap16(a->x + (a->facing == FacingRight ? -8 : 2));
        else
            a->x = wrap16(a->x + (a->facing == FacingRight ? -6 : 6));
        setCell(a, 120, 96);
        a->width = 26;
    }
    if (a->layer == LayerDead) return;
    if (clockOf(a, WalkerClock) % 3 == 0) {
        const int by = a->y - 8 + dxGetRand(48); // y drawn first
        const int bx = a->x - 8 + dxGetRand(26);
        spawnBurst(bx, by);
    }
    a->layer = whole(a->vars[WalkerDyingClock]) % 4 < 2 ? LayerScenery : LayerTrigger;
    // The dying clock starts at 0 and passes 18 on the twentieth frame, which removes the walker.
    if (a->vars[WalkerDyingClock] > 18) a->layer = LayerDead;
    a->vars[WalkerDyingClock] += 1;
}

void walkerWalking(ActorRecord* a) {
    const int t = clockOf(a, WalkerClock);
    const int f = a->facing;
    // Facing 1 is left, giving -1. Standing still on every fourth frame makes the average pace
    // 0.75 px a frame.
    a->vars[WalkerSpeedX] = t % 4 < 3 ? 1 - 2 * f : 0;
    const int cell = 112 + 20 * loopCell(t, 16, 4);
    // The fourth cell would be 172; showing 132 again makes the legs swing 112, 132, 152, 132.
    a->srcX = cell == 172 ? 132 : wrap16(cell);
    CrossingPoint out{};
    // The probe stands under the trailing foot, x + 15 facing left and x + 5 facing right, so the
    // walker steps well over an edge before it starts to fall. Its feet are 48 px below y.
    if (landsOnFloor(a->x + 10 * f + 5, a->y + 48, a->vars[WalkerSpeedY], &out)) {
        a->vars[WalkerProbeX] = out.x;
        a->vars[WalkerProbeY] = out.y;
        a->vars[WalkerSpeedY] = 0;
        a->y = toI16(out.y - 48);
    } else if (t % 4 == 0) {
        a->vars[WalkerSpeedY] += 1;
    }
    // A landing shows as a speed of 0 after a positive one on the frame before, which is why
    // WalkerLastSpeedY is stored at the very end.
    if (a->vars[WalkerSpeedY] == 0 && a->vars[WalkerLastSpeedY] > 0) {
        // Just landed: it turns to the player.
        a->facing = player()->x + 16 < a->x + 10 ? FacingLeft : FacingRight;
    } else if (a->vars[WalkerSpeedY] == 0 && t > 80 && a->scratch < 2) {
        // scratch counts the finished throws. After two the walker just walks on until it leaves
        // the view or is beaten.
        a->vars[WalkerState] = WalkerThrowing;
        a->vars[WalkerClock] = 0;
        a->vars[WalkerSpeedX] = a->vars[WalkerSpeedY] = 0;
    }
    a->vars[WalkerLastSpeedY] = a->vars[WalkerSpeedY];
}

void walkerThrowing(ActorRecord* a) {
    const int t = clockOf(a, WalkerClock);
    const bool left = a->facing == FacingLeft;
    if (t == 8) {
        a->srcX = 176;
        a->width = 26;
        // The throwing pose is 6 px wider. Facing left, x moves back by that much and hitX
        // forward, so body and hitbox stay in place; frame 60 undoes both, which works because the
        // facing does not change during a throw.
        if (left) a->x = wrap16(a->x - 6), a->hitX = wrap16(a->hitX + 6);
    }
    // The wind-up shows cells 176, 202 and 228, and frame 38 returns to 176 as the blade leaves.
    if (t == 26 || t == 32) a->srcX = wrap16(a->srcX + 26);
    if (t == 38) {
        a->srcX = 176;
        // The blade starts 13 px right of x when facing right and 3 px left of it when facing
        // left. The height it steers for is 10 px below its starting y.
        spawnActor(KindWalkerThrownBlade, wrap16(a->x - 16 * a->facing + 13), wrap16(a->y + 14), 16, 8,
                   a->y + 24, 0, 0, 1, a->facing);
    }
    if (t == 60) {
        a->vars[WalkerState] = WalkerWalking;
        a->vars[WalkerClock] = 0;
        a->scratch += 1;
        a->srcX = 132;
        a->width = 20;
        if (left) a->x = wrap16(a->x + 6), a->hitX = wrap16(a->hitX - 6);
    }
}

} // namespace

void initArmoredWalker(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 112,
                .cellY = 0,
                .hit = {4, 3, 12, 43},
                .hitPoints = 8,
                .damage = 3});
    a->facing = static_cast<int16_t>(whole(a->vars[WalkerFirstFacing]));
    a->x = wrap16(a->x + (a->facing == FacingLeft ? 6 : -6));
    a->vars[WalkerState] = WalkerWalking;
    // Starting at 40 instead of 0 brings the first throw about 40 frames earlier than the full
    // wait of just over 80 that precedes the second.
    a->vars[WalkerClock] = 40;
}

void updateArmoredWalker(ActorRecord* a) {
    if (a->hitPoints <= 0) {
        walkerDying(a);
    } else if (a->hitFlag == 1 || a->hitTimer > 5 || a->layer == LayerDead) {
        // Struck: its clock stands still.
        moveActorScrolled(a, 0, 0);
        // This cancels the increment at the end. Because the state code is skipped too, a step
        // tied to an exact frame, such as the throw at 38, is neither missed nor run twice.
        a->vars[WalkerClock] -= 1;
    } else {
        moveActorScrolled(a, toI16(a->vars[WalkerSpeedX]), toI16(a->vars[WalkerSpeedY]));
        if (a->vars[WalkerState] == WalkerWalking)
            walkerWalking(a);
        else
            walkerThrowing(a);
    }
    if (a->x + a->width < -16 || a->x > kScreenW + 16 || a->y > kScreenH) a->layer = LayerDead;
    a->vars[WalkerClock] += 1;
}

// --- WalkerThrownBlade ---------------------------------------------------------------------------

void initWalkerThrownBlade(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 32,
                .cellY = 40,
                .hit = {2, 1, 12, 6},
                .hitPoints = 1,
                .damage = 2});
    a->facing = static_cast<int16_t>(whole(a->vars[BladeFacing]));
}

void updateWalkerThrownBlade(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[BladeSpeedX]), toI16(a->vars[BladeSpeedY]));
    const int t = clockOf(a, BladeClock);
    // The pull changes the speed by 1 every eighth frame and never damps it, so the blade weaves
    // about its target height instead of settling on it. The target is in room coordinates, hence
    // the camera offset.
    if (t % 8 == 0) a->vars[BladeSpeedY] += a->vars[BladeAimY] < stageRecord.cameraY + a->y ? -1 : 1;
    // 1.5 pixels a frame on average: 1 and 2 in turn.
    a->vars[BladeSpeedX] = t % 2 == 0 ? 1 - 2 * a->facing : 2 - 4 * a->facing;
    if (outsideViewX(a, 16))
        a->layer = LayerDead;
    else if (a->hitPoints <= 0)
        defeatSilently(a, 10, a->x, a->y - 6);
    a->srcX = wrap16(32 + 16 * loopCell(t, 6, 2));
    a->vars[BladeClock] += 1;
}

// --- HoverCaster ---------------------------------------------------------------------------------

namespace {

void faceByPlayer(ActorRecord* a) {
    a->facing = a->x + 5 < player()->x ? FacingRight : FacingLeft;
}

void casterHovering(ActorRecord* a) {
    const int t = clockOf(a, CasterClock);
    double& vx = a->vars[CasterSpeedX];
    double& vy = a->vars[CasterSpeedY];
    // Every eighth frame the speed changes by 1 toward the target, up to 3 sideways and 2
    // vertically. It does not brake on arrival, so it swings past and comes back. Vertically it
    // turns when y + 19 leaves the band from 80 to 160.
    if (t % 8 == 1) {
        if (a->x < a->vars[CasterTargetX] && vx < 3)
            vx += 1;
        else if (a->x > a->vars[CasterTargetX] && vx > -3)
            vx -= 1;
        if (a->vars[CasterSinking] == 0) {
            if (vy > -2) vy -= 1;
            if (a->y + 19 < 80) a->vars[CasterSinking] = 1;
        } else {
            if (vy < 2) vy += 1;
            if (a->y + 19 > 160) a->vars[CasterSinking] = 0;
        }
    }
    // The clock starts at 90, so the first cast comes after half the usual wait. A hit on this
    // same frame does not recoil, since the cast is tested first.
    if (t == 180 && a->scratch < 2) {
        a->vars[CasterState] = CasterCasting;
        a->vars[CasterClock] = 0;
        vx = vy = 0;
    } else if (a->hitPoints < a->vars[CasterLastHp]) {
        vx = a->x + 5 < player()->x ? -3 : 3; // it recoils
    }
    // It turns only when its sideways speed is 0, so it can drift backward while still facing the
    // way it looked before.
    if (vx == 0) faceByPlayer(a);
    if (a->scratch >= 2) {
        a->vars[CasterTargetX] -= 1; // it drifts off to the left
        if (a->x + a->width < -16) a->layer = LayerDead;
    }
}

void casterCasting(ActorRecord* a) {
    const int t = clockOf(a, CasterClock);
    // The 43 px added here are taken off again at frame 80; the two must match, or the hovering
    // cell drifts along the picture.
    if (t == 12) a->srcX = wrap16(a->srcX + 43);
    if (t == 35 && a->layer != LayerDead) {
        a->scratch += 1;
        const int scrolled = stageRecord.cameraX - stageRecord.prevCameraX;
        // The ball appears 41 px right of x when facing right and 4 px left of it when facing
        // left. The last two arguments fill the ball's slots 4 and 5, its facing and the entry it
        // watches.
        spawnActor(KindChargedBeamBall, wrap16(a->x - 45 * a->facing + 41 + scrolled), wrap16(a->y + 22), 6,
                   6, 0, 0, 0, 0, a->facing, whole(a->vars[CasterEntry]));
    }
    if (t == 80) {
        a->vars[CasterClock] = 0;
        a->vars[CasterState] = CasterHovering;
        a->srcX = wrap16(a->srcX - 43);
        faceByPlayer(a);
        double target = 48 + dxGetRand(224);
        // Targets range from 48 to 272 and are drawn again while less than 48 px away: at x 160,
        // those from 113 to 207 are refused. The refused band is narrower than the range, so the
        // loop can always end.
        while (target > a->x - 48 && target < a->x + 48)
            target = 48 + dxGetRand(224);
        a->vars[CasterTargetX] = target;
    }
}

void casterDead(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    const int t = clockOf(a, CasterClock);
    a->layer = t % 4 < 2 ? LayerEffect : LayerTrigger;
    // It drops with growing speed, blinking, and is removed once it is below the screen rather
    // than after a fixed time.
    if (t % 4 == 0) a->vars[CasterSpeedY] += 1;
    if (t % 3 == 0) {
        const int by = a->y - 8 + dxGetRand(38); // y drawn first
        const int bx = a->x + 2 + dxGetRand(23);
        spawnBurst(bx, by);
    }
    if (a->y > kScreenH) a->layer = LayerDead;
}

} // namespace

void initHoverCaster(ActorRecord* a) {
    // The state slot arrives holding the blackboard entry, which has to be read before the slot is
    // given its first state.
    const double entry = a->vars[CasterState]; // the room parameter
    if (entry == kOmittedCasterEntry && onNormal()) {
        a->layer = LayerDead;
        return;
    }
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 0,
                .cellY = 144,
                .hit = {11, 4, 16, 30},
                .hitPoints = 10,
                .damage = 3});
    a->facing = FacingLeft;
    a->vars[CasterEntry] = entry;
    a->vars[CasterState] = CasterHovering;
    a->vars[CasterTargetX] = 272;
    // This has to equal the hit points set above; a larger value would read as a hit on the first
    // frame and make the caster recoil.
    a->vars[CasterLastHp] = 10;
    a->vars[CasterClock] = 90;
    a->vars[CasterSpeedY] = 2;
}

void updateHoverCaster(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[CasterSpeedX]), toI16(a->vars[CasterSpeedY]));
    // CasterLastHp is renewed at the end of each update, so on the next frame it is no longer
    // above 0 and the reward is given once.
    if (a->hitPoints <= 0 && a->vars[CasterLastHp] > 0) {
        a->vars[CasterSpeedX] = a->vars[CasterSpeedY] = 0;
        // Its balls read the entry; one outside the blackboard is never written.
        writeFlag(a->vars[CasterEntry], -1);
        a->vars[CasterState] = CasterDead;
        rewardDefeat(150);
    }
    switch (clockOf(a, CasterState)) {
    case CasterHovering:
        casterHovering(a);
        break;
    case CasterCasting:
        casterCasting(a);
        break;
    case CasterDead:
        casterDead(a);
        break;
    default:
        break;
    }
    a->vars[CasterClock] += 1;
    // The hitbox is mirrored by hand: in a 43 px cell, a 16 px box 11 px from one side lies 16 px
    // from the other.
    a->hitX = a->facing == FacingRight ? 16 : 11;
    a->vars[CasterLastHp] = a->hitPoints;
}

// --- ChargedBeamBall -----------------------------------------------------------------------------

namespace {

// A homing ball's look by its speed: facing, cell row, size, hitbox offset, cell class.
struct BallLook {
    int facing; // -1: unchanged
    // cls is also the srcX of the first of the look's two cells; ballHoming adds one width for the
    // second.
    int row, w, h, hitX, hitY, cls;
};

bool ballLook(double vx, double vy, BallLook* look) {
    // The tests run from diagonal to upright to level. A speed of (2, -2) is diagonal, (1, -3)
    // upright and (3, -1) level. Only (0, 0) matches nothing, and the ball then keeps its last
    // look.
    const bool neg = vx <= -2, pos = vx >= 2;
    if ((vx == -1 && vy == -1) || (neg && vy <= -2))
        *look = {FacingLeft, 96, 16, 16, 0, 0, 160};
    else if ((vx == -1 && vy == 1) || (neg && vy >= 2))
        *look = {FacingLeft, 112, 16, 16, 0, 6, 160};
    else if ((vx == 1 && vy == -1) || (pos && vy <= -2))
        *look = {FacingRight, 96, 16, 16, 6, 0, 160};
    else if ((vx == 1 && vy == 1) || (pos && vy >= 2))
        *look = {FacingRight, 112, 16, 16, 6, 6, 160};
    else if (vx >= -1 && vx <= 1 && vy < 0)
        *look = {-1, 118, 10, 22, 0, 0, 192};
    else if (vx >= -1 && vx <= 1 && vy > 0)
        *look = {-1, 96, 10, 22, 0, 12, 192};
    else if (vx < 0)
        *look = {FacingLeft, 96, 22, 10, 0, 0, 212};
    else if (vx > 0)
        *look = {FacingRight, 96, 22, 10, 12, 0, 212};
    else
        return false;
    return true;
}

// Keeps the ball's centre where it was when its cell class changes.
void keepCentre(ActorRecord* a, int from, int to) {
    struct Shift {
        int from, to, dx, dy;
    };
    // Each shift is half the difference in size: from 16 by 16 to 10 by 22, x gains 3 and y loses
    // 3. A change from class 0, the starting value, is not listed and moves nothing.
    constexpr Shift kShifts[] = {{192, 160, -3, 3}, {212, 160, 3, -3}, {160, 192, 3, -3},
                                 {212, 192, 6, -6}, {160, 212, -3, 3}, {192, 212, -6, 6}};
    for (const Shift& s : kShifts)
        if (s.from == from && s.to == to) {
            a->x = wrap16(a->x + s.dx);
            a->y = wrap16(a->y + s.dy);
        }
}

void ballFlying(ActorRecord* a) {
    const int t = clockOf(a, BallClock);
    const bool alive = a->layer != LayerDead;
    // For 30 frames the ball blinks where it was cast, with no speed of its own and outside the
    // enemy layer.
    if (t < 30 && alive) {
        a->layer = blinkLayer(t, LayerEffect);
    } else if (alive) {
        if (t == 30) playSe(assets.seBeam);
        a->layer = LayerEnemy;
        // The width of 6 it was made with marks the first frame after charging. It grows to 16 px
        // once, and moving back 5 px each way keeps the centre.
        if (a->width == 6) {
            a->width = a->height = 16;
            setCell(a, 160, 112);
            a->x = wrap16(a->x - 5);
            a->y = wrap16(a->y - 5);
            a->hitX = a->facing == FacingLeft ? 0 : 6;
            a->hitY = 6;
        }
        a->srcX = wrap16(160 + 16 * loopCell(t, 4, 2));
        a->vars[BallSpeedX] = 3 - 6 * a->facing;
        a->vars[BallSpeedY] = 3;
        // Speed is set from frame 30, so by frame 46 the ball has flown 16 moves of 3 px, 48 px
        // each way, before it starts to steer. On NORMAL it keeps its straight line.
        if (settings.difficulty != DifficultyNormal && t >= 46) a->vars[BallState] = BallHoming;
    }
    // This is checked while charging and flying but not in ballHoming, so a ball that has begun to
    // steer outlives its caster.
    if (readFlag(a->vars[BallEntry]) < 0) a->layer = LayerDead; // its caster is dead
}

void ballHoming(ActorRecord* a) {
    const int t = clockOf(a, BallClock);
    const ActorRecord* p = player();
    double& vx = a->vars[BallSpeedX];
    double& vy = a->vars[BallSpeedY];
    if (t % 8 == 0) {
        // Each component changes by exactly 1 at a time from a start of 3 or -3, so the speeds
        // stay whole numbers, as the comparisons with 1 and -1 in ballLook need.
        vx += (a->x + 8 < p->x + 16 && std::fabs(vx) < 4) ? 1 : -1;
        vy += (a->y + 8 < p->y + 16 && std::fabs(vy) < 4) ? 1 : -1;
    }
    if (a->y > 256 || a->y + 16 < -16 || a->x > 336 || a->x + 16 < -16) a->layer = LayerDead;
    BallLook look{};
    if (ballLook(vx, vy, &look)) {
        if (look.facing >= 0) a->facing = static_cast<int16_t>(look.facing);
        a->srcY = wrap16(look.row);
        a->width = wrap16(look.w), a->height = wrap16(look.h);
        a->hitX = wrap16(look.hitX), a->hitY = wrap16(look.hitY);
        a->scratch = look.cls;
    }
    a->srcX = wrap16(a->scratch + a->width * loopCell(t, 4, 2));
    const int last = whole(a->vars[BallLastClass]);
    // The first class met is 160, the size the ball already has, so the missing shift from class 0
    // is right. Later changes move x and y to suit the new size.
    if (last != a->scratch) keepCentre(a, last, a->scratch);
    a->vars[BallLastClass] = a->scratch;
}

void ballDying(ActorRecord* a) {
    const int t = clockOf(a, BallClock);
    // Five cells of three frames each are used up at frame 15.
    if (t == 15) {
        a->layer = LayerDead;
        return;
    }
    if (t % 3 == 0) { // from the first dying frame: 212, 222, 232, then 212 and 222 a row down
        a->srcX = wrap16(a->srcX + 10);
        if (a->srcX > 232) {
            a->srcX = 212;
            a->srcY = wrap16(a->srcY + 16);
        }
    }
    if (a->layer != LayerDead) a->layer = LayerScenery;
}

} // namespace

void initChargedBeamBall(ActorRecord* a) {
    setBody(a, {.layer = LayerEffect,
                .picture = stageRecord.stagePicture,
                .cellX = 48,
                .cellY = 0,
                .hit = {0, 0, 10, 10},
                .hitPoints = 1,
                .damage = static_cast<int8_t>(onNormal() ? 2 : 3)});
    // The facing and the last cell class share slot 4, so the facing is read before the slot is
    // cleared.
    a->facing = static_cast<int16_t>(whole(a->vars[BallFacingParam]));
    a->vars[BallLastClass] = 0;
}

void updateChargedBeamBall(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[BallSpeedX]), toI16(a->vars[BallSpeedY]));
    if (a->hitPoints <= 0 && a->vars[BallState] != BallDying) {
        a->vars[BallSpeedX] = a->vars[BallSpeedY] = 0;
        status.score += 10;
        a->vars[BallState] = BallDying;
        // ballDying counts from 0, and its first step of 10 px is due on that frame. That is why
        // the cell set below is 202, one step before the first one shown.
        a->vars[BallClock] = 0;
        setCell(a, 202, 112);
        a->width = 10, a->height = 16;
    }
    switch (clockOf(a, BallState)) {
    case BallFlying:
        ballFlying(a);
        break;
    case BallHoming:
        ballHoming(a);
        break;
    default:
        ballDying(a);
        break;
    }
    a->vars[BallClock] += 1;
}

// --- CeilingRootTrap -----------------------------------------------------------------------------

void initCeilingRootTrap(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = 88,
                .cellY = 144,
                .hit = {5, 0, 28, 16},
                .hitPoints = 1,
                .damage = static_cast<int8_t>(onNormal() ? 3 : 6)});
    // The remainder, 0 to 6 for a place right of the left edge, becomes a delay of 0 to 60 frames
    // further down.
    a->vars[RootPhase] = a->x % 7;
}

void updateCeilingRootTrap(ActorRecord* a) {
    // A row of n + 1 places from one trap: every third place stays empty.
    if (a->vars[RootCopies] > 0 && a->layer != LayerDead) {
        // Each trap makes just its right neighbour and hands on one copy fewer, so the row grows
        // by a chain of first updates.
        const int copies = whole(a->vars[RootCopies]);
        spawnActor(KindCeilingRootTrap,
                   wrap16(a->x + a->width + stageRecord.cameraX - stageRecord.prevCameraX), a->y, 32, 26,
                   copies - 1);
        // The trap removes itself only after making its neighbour, so the row goes on past the
        // gap. With 6 copies the places count 6, 5, 4, 3, 2, 1, 0, and those of 5 and 2 stay
        // empty.
        if (copies % 3 == 2) a->layer = LayerDead;
        // On NORMAL the delay is shared by the traps between two gaps: with 6 copies the first
        // waits 20 frames, those counting 4 and 3 wait 10, and the last two none.
        if (onNormal()) a->vars[RootClock] = -10 * (copies / 3);
        a->vars[RootCopies] = 0;
    }
    // A negative clock matches no case of the switch, so the trap hangs at rest until it has
    // counted up. The test needs x to be exactly 352 on some frame.
    if (!onNormal() && a->x == 352) a->vars[RootClock] = -10 * a->vars[RootPhase];
    moveActorScrolled(a, 0, 0);
    // The root shows its warning cell at 8, is extended from 12 to 62 and is back at rest at 68.
    // Frame 108 sets 0, which the increment below turns into 1, so the clock repeats 1 to 108.
    switch (clockOf(a, RootClock)) {
    case 8:
        a->srcX = 120;
        if (a->x < kScreenW) playSe(assets.seRoot);
        break;
    case 12:
        a->srcX = 152;
        a->width = 38, a->height = 36;
        // Half of the growth from 32 to 38 px keeps the root centred; frame 62 takes it back. With
        // hitY at 16 the hitbox covers the 16 px below its resting place.
        a->x = wrap16(a->x - 3);
        a->hitY = 16;
        break;
    case 62:
        a->srcX = 120;
        a->width = 32, a->height = 26;
        a->x = wrap16(a->x + 3);
        a->hitY = 0;
        break;
    case 68:
        a->srcX = 88;
        break;
    case 108:
        a->vars[RootClock] = 0;
        break;
    default:
        break;
    }
    // It hurts on touch in every phase, through the next frame's combat.
    if (a->layer != LayerDead) {
        const ActorRecord* p = player();
        const int16_t ax = wrap16(a->x + a->hitX), ay = wrap16(a->y + a->hitY);
        const int16_t bx = wrap16(p->x + p->hitX), by = wrap16(p->y + p->hitY);
        // The layer is chosen afresh each frame, so a layer other than LayerDead set earlier in
        // the update would not last.
        a->layer = rectsOverlap(ax, ay, wrap16(ax + a->hitW), wrap16(ay + a->hitH), bx, by,
                                wrap16(bx + p->hitW), wrap16(by + p->hitH))
                       ? LayerHazard
                       : LayerScenery;
    }
    if (a->x + a->width < -8) a->layer = LayerDead;
    a->vars[RootClock] += 1;
}
