// Small flying enemies: the edge flyer that crosses the screen in a wavy line (and its invisible
// spawner), and the leaper that waits perched, wakes near the player, hovers, swoops and darts.
#include "actors/stage1/edge_flyers_and_leapers.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace edge_flyers;

namespace {

constexpr int kFlyerScore = 30;
constexpr int kLeaperScore = 80;
constexpr int kItemHeartsPlus5 = 1;
constexpr int kItemSubWeaponStraight = 6;
constexpr int kHeldNone = 0;
constexpr int kHeldFlask = 4;
constexpr double kLeaperPi = 3.1415926; // the leaper's swoop uses a shorter pi
// A flyer every this many frames less 20 a stage.
constexpr int kFlyerPeriodBase = 320;

// With equal x the player counts as being to the right.
bool playerToTheRight(const ActorRecord* a) {
    return player()->x + 1 > a->x;
}

// The four bits every destroyed leaper scatters, then up to four more by chance.
void scatterBits(ActorRecord* a, bool withExtra) {
    const int16_t by = a->y + a->hitY + 4;
    // Each row holds an x offset for the spawn point, then a horizontal and a vertical sign, one
    // row per diagonal.
    const int dirs[4][3] = {{10, 1, 1}, {10, 1, -1}, {11, -1, 1}, {11, -1, -1}};
    for (const auto& d : dirs) {
        // The draws are made in separate statements because C++ leaves the order of evaluating
        // call arguments open; this keeps the random sequence fixed.
        int frames = 5 + dxGetRand(20);
        int firstCell = dxGetRand(3);
        spawnActor(KindScatterBit, a->x + d[0], by, 8, 4, 0, 0, d[1], d[2], frames, firstCell);
    }
    if (!withExtra) return;
    for (const auto& d : dirs) {
        // A coin toss per diagonal; a skipped one makes no further draws. The extra bits get twice
        // the horizontal value of the first four.
        if (dxGetRand(1) != 0) continue;
        int frames = 4 + dxGetRand(18);
        int firstCell = dxGetRand(3);
        spawnActor(KindScatterBit, a->x + d[0], by, 8, 4, 0, 0, 2 * d[1], d[2], frames, firstCell);
    }
}

} // namespace

// --- EdgeFlyer ---------------------------------------------------------------------------------

void initEdgeFlyer(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 64,
                .cellY = 88,
                .hit = {2, 10, 14, 8},
                .hitPoints = 1,
                .damage = 2});
    a->vars[FlyerDirection] = facePlayer(a, 12, 9);
}

// The move comes first, so the speeds chosen below take effect on the next frame.
void updateEdgeFlyer(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[FlyerSpeedX]), toI16(a->vars[FlyerSpeedY]));
    const int t = whole(a->vars[FlyerClock]);
    // The line is kept in world coordinates so that camera movement does not shift it. It lies 16
    // px below the start, which undoes the 16 px the spawner subtracts from the player's y.
    if (t == 0) a->vars[FlyerLine] = stageRecord.cameraY + a->y + 16; // its flight line

    // Wing cells 88, 106, 124, 106; the low-wing cell is drawn 8 px lower, the hitbox stays.
    const int cell = 88 + 18 * pingPongCell(t, 4, 3);
    // The old srcY tells whether the 8 px shift is already applied, so it is added or removed only
    // when the cell changes. srcY must therefore be updated after this test.
    if (cell == 124 && a->srcY != 124) {
        a->y += 8;
        a->hitY -= 8;
    } else if (cell != 124 && a->srcY == 124) {
        a->y -= 8;
        a->hitY += 8;
    }
    a->srcY = static_cast<int16_t>(cell);
    a->vars[FlyerCell] = a->srcY;

    // The speed changes by 1 toward the line and overshoots it, which makes the wave. With a still
    // camera and wing shifts aside, it runs 1, 2, 1, 0, -1, -2, -1, 0 in steps of 8 frames,
    // swinging between the start height and 32 px below it.
    if (t % 8 == 0) {
        if (a->vars[FlyerLine] < stageRecord.cameraY + a->y)
            a->vars[FlyerSpeedY] -= 1;
        else
            a->vars[FlyerSpeedY] += 1;
    }
    // Standing still on one frame in three gives two thirds of the direction value as average
    // speed.
    a->vars[FlyerSpeedX] = (t % 3 == 0) ? 0 : a->vars[FlyerDirection];

    // Only the edge it flies toward counts, since it may enter from beyond the other. A flyer that
    // leaves on the frame it is destroyed gives no score and no item.
    if ((a->facing == FacingLeft && a->x + a->width < 0) || (a->facing == FacingRight && a->x > kScreenW)) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        defeat(a, kFlyerScore, a->x + 1, a->y);
        // A player with hearts and a sub weapon other than the flask gets nothing.
        if (a->vars[FlyerCarrier] == 1) {
            // A carrier leaves hearts to a player who has none, else the straight shot.
            if (status.hearts == 0)
                spawnActor(KindItemPickup, a->x + 1, a->y + 1, 16, 16, kItemHeartsPlus5);
            else if (status.heldSubWeapon == kHeldNone || status.heldSubWeapon == kHeldFlask)
                spawnActor(KindItemPickup, a->x + 1, a->y + 1, 16, 16, kItemSubWeaponStraight);
        }
    }
    a->vars[FlyerClock] += 1;
}

// --- EdgeFlyerSpawner --------------------------------------------------------------------------

void initEdgeFlyerSpawner(ActorRecord* a) {
    a->layer = LayerTrigger;
    // Tiles become pixels here, for example 100 becomes 1600, so this must run just once per
    // spawner.
    a->vars[FlyerSpawnerLimitX] = a->vars[FlyerSpawnerLimitX] * 16;
}

void updateEdgeFlyerSpawner(ActorRecord* a) {
    a->vars[FlyerSpawnerClock] += 1;
    moveActorScrolled(a, 0, 0);
    const int period = kFlyerPeriodBase - 20 * stageRecord.stage;
    // The period is a divisor below; stage 16 would make it 0.
    if (period <= 0) return;
    // In stage 1 the period is 300, so the chances come at clock 5, 305, 605. If a condition fails
    // at that moment, the chance is lost until the next period.
    if (whole(a->vars[FlyerSpawnerClock]) % period == 5 && player()->x > a->x &&
        stageRecord.cameraX < a->vars[FlyerSpawnerLimitX] && actorCount < 40 && stageRecord.cameraY < 32 &&
        a->layer != LayerDead) {
        spawnActor(KindEdgeFlyer, kScreenW, player()->y - 16, 18, 18);
    }
}

// --- PerchedLeaper -----------------------------------------------------------------------------

void initPerchedLeaper(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 58,
                .cellY = 44,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
    facePlayer(a, 0, 1);
}

// The perched actor never flies itself: on waking it spawns a leaper in its place and dies in the
// same frame.
void updatePerchedLeaper(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->hitPoints <= 0) {
        defeat(a, kLeaperScore, a->x, a->y);
        scatterBits(a, false);
    } else if (a->layer != LayerDead) {
        const int px = player()->x + 8;
        bool near = px > a->x - 120 && px < a->x + 120;
        // Only horizontal distance wakes it at once. Otherwise it needs 120 frames of age, which
        // also count off screen, and must be fully inside the view.
        bool longOnScreen = a->vars[PerchedClock] >= 120 && a->x > 5 && a->x + a->width < 305;
        if (near || longOnScreen) {
            // The slot value becomes the leaper's first state: 0 makes it rise, 5 makes it flee at
            // once. The height of 1 is replaced by the first wing cell.
            spawnActor(KindLeaper, a->x - 7, a->y, 29, 1, whole(a->vars[PerchedLeaperState]));
            playSe(assets.seWing);
            a->layer = LayerDead;
        }
    }
    a->vars[PerchedClock] += 1;
}

// --- Leaper ------------------------------------------------------------------------------------

namespace {}

void initLeaper(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture, .hit = {6, 0, 17, a->height}, .hitPoints = 1, .damage = 2});
    facePlayer(a, 0, 1);
}

namespace {

// From clock 0 the speed is -3, then -2 at 3, -1 at 6 and 0 at 9, a climb of 18 px in all.
void rise(ActorRecord* a) {
    a->vars[LeaperSpeedX] = 0;
    if (a->vars[LeaperSpeedY] == 0)
        a->vars[LeaperSpeedY] = -3;
    else if (whole(a->vars[LeaperClock]) % 3 == 0)
        a->vars[LeaperSpeedY] += 1;
    // The state must change on this same frame, as a speed of 0 on the next call would start the
    // climb again.
    if (a->vars[LeaperSpeedY] == 0) a->vars[LeaperStateSlot] = LeaperHover;
}

// Every 40 frames it picks a swoop about a pivot beside it or a dart at the player.
void hover(ActorRecord* a) {
    const ActorRecord* p = player();
    a->vars[LeaperSpeedX] = 0;
    a->vars[LeaperSpeedY] = 0;
    facePlayer(a, 0, 1);
    if (whole(a->vars[LeaperClock]) % 40 != 0) return;
    // This relies on LeaperDart being the value right after LeaperSwoop.
    a->vars[LeaperStateSlot] = LeaperSwoop + dxGetRand(1);
    if (whole(a->vars[LeaperStateSlot]) == LeaperSwoop) {
        const bool right = playerToTheRight(a);
        // The swoop's points share slots with the dart's steps, so each choice fills its own set
        // anew and the values hold only during that state.
        a->vars[LeaperSwoopX] = a->x;
        a->vars[LeaperSwoopY] = a->y;
        a->vars[LeaperPivotY] = a->y;
        a->vars[LeaperSwoopAngle] = 0;
        a->vars[LeaperPivotX] = right ? a->x + 64 : a->x - 64;
        // The player counts as high until he is at least 32 px lower than the leaper.
        const bool above = p->y - 32 < a->y;
        // It passes over the pivot when the player is high, under it when low.
        a->vars[LeaperSwoopTurn] = ((right && above) || (!right && !above)) ? -kLeaperPi : kLeaperPi;
    } else {
        // updateLeaper adds 1 after this, so the dart runs from clock 1 to 40.
        a->vars[LeaperClock] = 0;
        setAimSteps(a->x, a->y, p->x + 1, p->y + 16, 1.5, &a->vars[LeaperDartSteps]);
    }
}

// The position is worked out each frame from the start point and the total angle, so rounding to
// whole pixels does not add up. Both points follow the camera to keep the arc fixed in the room.
void swoop(ActorRecord* a) {
    double& angle = a->vars[LeaperSwoopAngle];
    angle += a->vars[LeaperSwoopTurn] / 76;
    followCamera(a->vars[LeaperSwoopX], a->vars[LeaperSwoopY]);
    followCamera(a->vars[LeaperPivotX], a->vars[LeaperPivotY]);
    double ox = 0, oy = 0;
    rotatePoint(a->vars[LeaperSwoopX], a->vars[LeaperSwoopY], a->vars[LeaperPivotX], a->vars[LeaperPivotY],
                angle, &ox, &oy);
    a->x = toI16(ox);
    a->y = toI16(oy);
    a->vars[LeaperSpeedX] = 0;
    a->vars[LeaperSpeedY] = 0;
    // The limit is 112.5 degrees. At 1/76 of a half turn a frame, it is passed on the 48th step.
    if (angle > kLeaperPi / 1.6 || angle < -kLeaperPi / 1.6) a->vars[LeaperStateSlot] = LeaperHover;
}

void dart(ActorRecord* a) {
    // The x step cycles through all three steps, the y step through the first two only.
    const int t = whole(a->vars[LeaperClock]);
    a->vars[LeaperSpeedX] = a->vars[LeaperDartSteps + t % 3];
    a->vars[LeaperSpeedY] = a->vars[LeaperDartStepY + t % 2];
    if (t == 40) {
        a->vars[LeaperStateSlot] = LeaperHover;
        a->vars[LeaperClock] = 0;
    }
}

// No other state leads here; a leaper flees only if spawned that way. The side is checked anew
// each frame, and the climb quickens by 1 every 8 frames with no cap until it leaves the view.
void flee(ActorRecord* a) {
    if (playerToTheRight(a)) {
        a->facing = FacingLeft;
        a->vars[LeaperSpeedX] = -2;
    } else {
        a->facing = FacingRight;
        a->vars[LeaperSpeedX] = 2;
    }
    if (whole(a->vars[LeaperClock]) % 8 == 2) a->vars[LeaperSpeedY] -= 1;
}

// Wing cells, shifted so that the body stays in place.
void flapWings(ActorRecord* a) {
    // Outside a swoop y is shifted only when the cell changes, and the shifts of -4, -9, +9 and +4
    // cancel over a cycle. A swoop rewrites y each frame, so there the cell's offset is applied
    // every time.
    const bool swooping = whole(a->vars[LeaperStateSlot]) == LeaperSwoop;
    const int16_t prevSrcX = a->srcX, prevSrcY = a->srcY;
    switch (loopCell(whole(a->vars[LeaperClock]), 4, 4)) {
    case 0:
        if (prevSrcY != 44 || swooping) a->y += 4;
        setCell(a, 29, 44), a->height = 16, a->hitY = 0, a->hitH = 12;
        break;
    case 1:
        if (prevSrcY == 44 && !swooping) a->y -= 4;
        setCell(a, 29, 60), a->height = 21, a->hitY = 5, a->hitH = 12;
        break;
    case 2:
        if (prevSrcX != 0 || swooping) a->y -= 9;
        setCell(a, 0, 44), a->height = 31, a->hitY = 15, a->hitH = 12;
        break;
    default:
        if (prevSrcX == 0 && !swooping) a->y += 9;
        setCell(a, 29, 60), a->height = 21, a->hitY = 5, a->hitH = 12;
        break;
    }
}

} // namespace

void updateLeaper(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[LeaperSpeedX]), toI16(a->vars[LeaperSpeedY]));
    // The layer test keeps the score and the bits from being given twice.
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        a->vars[LeaperSpeedX] = 0;
        a->vars[LeaperSpeedY] = 0;
        defeat(a, kLeaperScore, a->x + 6, a->y + a->hitY);
        scatterBits(a, true);
        return;
    }

    switch (whole(a->vars[LeaperStateSlot])) {
    case LeaperRise:
        rise(a);
        break;
    case LeaperHover:
        hover(a);
        break;
    case LeaperSwoop:
        swoop(a);
        break;
    case LeaperDart:
        dart(a);
        break;
    case LeaperFlee:
        flee(a);
        break;
    default:
        break;
    }
    // This must follow the state step, since swoop overwrites y and would wipe out an earlier wing
    // shift.
    flapWings(a);

    a->vars[VarTouch] = 0;
    a->vars[LeaperClock] += 1;
    // The wide margins let a swoop or dart pass beyond the screen edge and come back.
    if (a->y < -100 || a->y > kScreenH + 100 || outsideViewX(a, 64)) a->layer = LayerDead;
}
