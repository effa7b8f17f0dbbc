// The lash strike (kind 1), the sub-weapon throw (kind 2) and the sub-weapons: straight shot (4),
// returning spinner (5), arcing spinner (6), flask (7) and its flame (11).
#include "actors/shared/weapons.h"

#include <algorithm>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"

using namespace weapons;

namespace {

// Number of segments one set's array can hold. breakFlaskOnSurface caps the stored count with it,
// so its loop can't index past the array.
constexpr int kSetCapacity = sizeof(StageRecord::segments[0]) / sizeof(CollisionSegment);

// The mark lives in the same vars array as the weapon's own state. If it shared a slot with a
// speed, a value of 1 there would turn an ordinary weapon into a copy. WeaponReturning is covered
// too, since it uses the same slot as WeaponSpeedY.
static_assert(kCopyMarkVar != WeaponClock && kCopyMarkVar != WeaponSpeedX && kCopyMarkVar != WeaponSpeedY &&
              kCopyMarkVar != WeaponDirection);

// The mark is also used as a multiplier when picking cells, so it has to be exactly 0 or 1.
bool isCopy(const ActorRecord* a) {
    return a->vars[kCopyMarkVar] == 1.0;
}

// Every live piece of a throw counts itself once per pass, so the player throws again only when
// the last piece of the previous throw is gone. The boss's copies count on the boss's side.
void countInFlight(const ActorRecord* a) {
    // Both counters are only raised here, so they describe one pass only if they are zeroed
    // between passes.
    if (isCopy(a))
        writeFlag(kCopyCountEntry, readFlag(kCopyCountEntry) + 1);
    else
        status.subWeaponInFlight = static_cast<uint8_t>(status.subWeaponInFlight + 1);
}

// Read afresh on each call: a strike takes its damage and cell row at init, but its width when the
// strike cell is shown.
bool strikeIsLong() {
    return status.lashLevel >= 2;
}

} // namespace

// --- LashStrike ------------------------------------------------------------------------------

void initLashStrike(ActorRecord* a) {
    // Starts as a plain effect without a hitbox; updateLashStrike moves it to the attack layer on
    // the strike cell. The facing is copied once, so the strike keeps its side for its whole life.
    a->layer = LayerEffect;
    a->picture = assets.weaponsPicture;
    a->facing = player()->facing;
    a->srcY = strikeIsLong() ? 0 : 48;
    a->damage = strikeIsLong() ? 6 : 4;
}

// The strike has no motion of its own: the player's current cell picks its cell, size and place on
// each update. The left and right offsets mirror each other about the player's centre at px + 16.
// In cell 32, for example, the 8 px box spans px + 2 to px + 10 facing right and px + 22 to px +
// 30 facing left.
void updateLashStrike(ActorRecord* a) {
    const ActorRecord& p = *player();
    const int px = p.x, py = p.y;
    const bool right = a->facing == FacingRight;
    switch (p.srcX) {
    case 32:
        a->srcX = 0;
        a->width = 8;
        a->height = 24;
        a->y = wrap16(py + 21);
        a->x = wrap16(right ? px + 2 : px + 22);
        break;
    case 64:
        // The old srcX is tested before it is overwritten, so the sound plays on the first update
        // in this cell and not on the following ones. Cell 128 does the same with its own sound.
        if (a->srcX != 8) playSe(assets.seSwish);
        a->srcX = 8;
        a->width = 24;
        a->height = 26;
        a->y = wrap16(py + 13);
        a->x = wrap16(right ? px - 10 : px + 18);
        break;
    case 96:
        a->srcX = 32;
        a->width = 32;
        a->height = 48;
        a->y = wrap16(py);
        a->x = wrap16(right ? px - 15 : px + 15);
        break;
    case kPlayerStrikeCellX:
        if (a->srcX != 64) playSe(assets.seShock);
        a->srcX = 64;
        // The width must be set before x, because facing left the box is placed a full width to
        // the left of the player.
        a->width = strikeIsLong() ? 58 : 42;
        a->height = 8;
        a->y = wrap16(py + 12);
        a->x = wrap16(right ? px + 32 : px - a->width);
        a->layer = LayerPlayerAttack;
        break;
    // The clock is raised at the end of each update, so only the first update is spared. From the
    // second on, a player cell outside the swing removes the strike.
    default:
        // The swing has ended or a hit broke it off; a strike spawned in a walk cell waits
        // for the swing to begin.
        if (a->vars[StrikeClock] > 0) a->layer = LayerDead;
        break;
    }
    // Lowers the strike to match the player's cell row. updateSubWeaponThrow uses the same 12 and
    // 2, so change both together.
    if (p.srcY == 48)
        a->y = wrap16(a->y + 12);
    else if (p.srcY == 192)
        a->y = wrap16(a->y + 2);
    // Long strike facing right: x is px + 32 and the width 58, so the hitbox runs from px + 16 to
    // px + 94, with the tip at px + 90. Facing left it runs from px - 62 to px + 16.
    if (a->layer == LayerPlayerAttack) {
        // From the player's centre to 4 px beyond the lash's tip.
        setHitbox(a, right ? -16 : -4, -4, a->width + 20, a->height + 8);
    }
    a->vars[StrikeClock] += 1;
}

// --- SubWeaponThrow --------------------------------------------------------------------------

void initSubWeaponThrow(ActorRecord* a) {
    // Waits in the trigger layer until the player reaches the strike cell, where
    // updateSubWeaponThrow turns it into an effect.
    a->layer = LayerTrigger;
    a->picture = assets.playerPicture;
    a->facing = player()->facing;
    setCell(a, 160, 12);
}

namespace {

// Releases the held sub-weapon from the hand; false when nothing left it (no such weapon, or a
// full table refused it).
bool releaseSubWeapon(ActorRecord* a) {
    // Stays null when no case matches, which the return line reads as nothing thrown. The
    // positions are relative to the hand, and each weapon's init then shifts x for the left-facing
    // throw. The facing passed as the last argument is what those inits read back from
    // WeaponFacing.
    ActorRecord* thrown = nullptr;
    switch (status.heldSubWeapon) {
    case HeldSubWeaponStraight:
        playSe(assets.seSwish);
        thrown = spawnActor(KindSubWeaponStraight, wrap16(a->x + 4), wrap16(a->y + 2), 20, 4, a->facing);
        break;
    case HeldSubWeaponReturning:
        thrown = spawnActor(KindSubWeaponReturning, wrap16(a->x - 16), wrap16(a->y - 8), 24, 24, a->facing);
        break;
    case HeldSubWeaponArc:
        playSe(assets.seSwish);
        thrown = spawnActor(KindSubWeaponArc, wrap16(a->x - 10), wrap16(a->y - 10), 20, 20, a->facing);
        break;
    case HeldSubWeaponFlask:
        thrown = spawnActor(KindSubWeaponFlask, wrap16(a->x - 16), wrap16(a->y - 4), 8, 8, a->facing);
        break;
    default:
        break;
    }
    // The null test has to come first, because spawnRefused is given the record itself.
    return thrown != nullptr && !spawnRefused(thrown);
}

} // namespace

// Follows the player's swing as the lash does: it idles through cells 32, 64 and 96, shows the
// hand and releases the weapon on the strike cell, and dies once the player shows another cell. As
// with the lash, the first update is exempt from that removal.
void updateSubWeaponThrow(ActorRecord* a) {
    const ActorRecord& p = *player();
    a->vars[ThrowPlayerX] = p.x;
    if (p.srcX == kPlayerStrikeCellX) {
        a->layer = LayerEffect;
        int y = p.y + 12;
        if (p.srcY == 48)
            y += 12;
        else if (p.srcY == 192)
            y += 2;
        a->y = wrap16(y);
        a->x =
            toI16(a->facing == FacingRight ? a->vars[ThrowPlayerX] + 32 : a->vars[ThrowPlayerX] - a->width);
        // The flag is set before the attempt, so one swing makes one attempt. The strike cell can
        // last several updates, and a refused spawn is not tried again on the later ones.
        if (a->vars[ThrowReleased] == 0) {
            a->vars[ThrowReleased] = 1;
            // The heart is spent as the weapon leaves the hand, and only when it does.
            if (releaseSubWeapon(a)) status.hearts = static_cast<int8_t>(status.hearts - 1);
        }
    } else if (p.srcX != 32 && p.srcX != 64 && p.srcX != 96 && a->vars[ThrowClock] > 0) {
        a->layer = LayerDead;
    }
    a->vars[ThrowClock] += 1;
}

// --- SubWeaponStraight -----------------------------------------------------------------------

void initSubWeaponStraight(ActorRecord* a) {
    // The hitbox reaches 2 px above and below the picture: thrown 4 px high, it hits over 8 px.
    // One hit point lets the first hit end it in the update.
    setBody(a, {.layer = LayerPlayerAttack,
                .picture = assets.weaponsPicture,
                .cellY = 144,
                .hit = {0, -2, a->width, wrap16(a->height + 4)},
                .hitPoints = 1,
                .damage = 4});
    a->facing = toI16(a->vars[WeaponFacing]);
    // The spawn x is meant for a right-facing shot. Facing left, the box moves back by its width:
    // hand x + 4 becomes x - 16 for the 20 px shot.
    if (a->facing == FacingLeft) {
        a->vars[WeaponSpeedX] = -6;
        a->x = wrap16(a->x - a->width);
    } else {
        a->vars[WeaponSpeedX] = 6;
    }
}

// It counts itself before the removal test, so it still blocks a new throw on the pass in which it
// dies.
void updateSubWeaponStraight(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[WeaponSpeedX]), 0);
    countInFlight(a);
    // Spent by its first hit, or gone off the side of the screen.
    if (a->hitPoints <= 0 || outsideViewX(a, 0)) a->layer = LayerDead;
}

// --- SubWeaponReturning ----------------------------------------------------------------------

void initSubWeaponReturning(ActorRecord* a) {
    // WeaponReturning shares its slot with WeaponSpeedY. That works because this weapon flies
    // level and its update passes 0 as the vertical step. The slot has to start at 0, the outward
    // flight.
    setBody(a, {.layer = LayerPlayerAttack,
                .picture = assets.weaponsPicture,
                .cellY = 168,
                .hit = {1, 1, 22, 22},
                .hitPoints = 1,
                .damage = 6});
    a->facing = toI16(a->vars[WeaponFacing]);
    if (a->facing == FacingLeft) {
        a->vars[WeaponSpeedX] = -3;
        a->x = wrap16(a->x + 16);
    } else {
        a->vars[WeaponSpeedX] = 3;
    }
}

// Flies out, turns at the screen edge and is removed when its thrower catches it or it leaves the
// view. The returning flag is read before the turn is handled, so it can't be caught in the pass
// in which it turns.
void updateSubWeaponReturning(ActorRecord* a) {
    countInFlight(a);
    const bool returning = a->vars[WeaponReturning] == 1.0;
    // Caught on the way back by its inner box: the player's hitbox, or the boss for a copy.
    const int16_t ix1 = wrap16(a->x + 10), iy1 = wrap16(a->y + 4);
    // For the 24 by 24 box the inner box is only 4 px wide and 16 px high, so the weapon must sink
    // well into the catcher before it is caught.
    const int16_t ix2 = wrap16(a->x + a->width - 10), iy2 = wrap16(a->y + a->height - 4);
    if (returning && a->vars[kCopyMarkVar] == 0.0) {
        const ActorRecord& p = *player();
        if (rectsOverlap(ix1, iy1, ix2, iy2, wrap16(p.x + p.hitX), wrap16(p.y + p.hitY),
                         wrap16(p.x + p.hitX + p.hitW), wrap16(p.y + p.hitY + p.hitH)))
            a->layer = LayerDead;
    } else if (returning && isCopy(a)) {
        // The boss's screen position comes from the flag table, and the catch box is 16 px wide
        // and 38 px high within it.
        const double bx = readFlag(kCopyCatcherXEntry);
        const double by = readFlag(kCopyCatcherYEntry);
        if (rectsOverlap(ix1, iy1, ix2, iy2, toI16(bx + 8), toI16(by + 6), toI16(bx + 24), toI16(by + 44)))
            a->layer = LayerDead;
    }
    moveActorScrolled(a, toI16(a->vars[WeaponSpeedX]), 0);
    // A copy's cells start 240 px further right on the same row; the mark as a factor of 0 or 1
    // selects the set.
    a->srcX = toI16(240 * a->vars[kCopyMarkVar] + 24 * loopCell(whole(a->vars[WeaponClock]), 4, 3));
    if (a->vars[WeaponReturning] == 0.0 && (a->x < 0 || a->x + a->width > kScreenW)) {
        // Turns back as soon as its box leaves the screen.
        a->vars[WeaponSpeedX] = -a->vars[WeaponSpeedX];
        // Setting this keeps the speed from flipping again while the box is still partly off the
        // screen. From x = -1, the next pass moves it by 3 to x = 2, before any scroll.
        a->vars[WeaponReturning] = 1;
    } else if (outsideViewX(a, 0)) {
        a->layer = LayerDead;
    }
    // Sounds at clock 1, 21, 41 and so on, for as long as it flies.
    if (whole(a->vars[WeaponClock]) % 20 == 1) playSe(assets.seCross);
    a->vars[WeaponClock] += 1;
}

// --- SubWeaponArc ----------------------------------------------------------------------------

void initSubWeaponArc(ActorRecord* a) {
    // The update doesn't look at hit points, so hits don't stop this weapon there; it flies on
    // until it leaves the view.
    setBody(a, {.layer = LayerPlayerAttack,
                .picture = assets.weaponsPicture,
                .cellY = 148,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 99,
                .damage = 6});
    a->facing = toI16(a->vars[WeaponFacing]);
    a->vars[WeaponSpeedY] = -8;
    if (a->facing == FacingLeft) {
        a->vars[WeaponDirection] = -1;
        a->x = wrap16(a->x + 8);
    } else {
        a->vars[WeaponDirection] = 1;
    }
}

void updateSubWeaponArc(ActorRecord* a) {
    const int frame = whole(a->vars[WeaponClock]);
    // Steps of 2 and 3 px alternate, giving 5 px every two updates. The speed has no sign, and
    // WeaponDirection supplies it in the move.
    a->vars[WeaponSpeedX] = frame % 2 == 0 ? 2 : 3;
    moveActorScrolled(a, toI16(a->vars[WeaponDirection] * a->vars[WeaponSpeedX]),
                      toI16(a->vars[WeaponSpeedY]));
    countInFlight(a);
    // The fall is applied after the move, so the first update still uses the full upward speed of
    // 8 set at init.
    fallStep(a->vars[WeaponSpeedY], frame, 3, 0, 8);
    // Advances a cell at frames 3, 7, 11 and so on, through four cells of 20 px: 0, 20, 40, 60 and
    // back to 0, or 240 to 300 for a copy.
    if (frame % 4 == 3) {
        const int firstCell = static_cast<int>(whole(240 * a->vars[kCopyMarkVar]));
        a->srcX = wrap16(a->srcX + 20);
        if (a->srcX >= firstCell + 80) a->srcX = wrap16(firstCell);
    }
    if (outsideViewX(a, 0) || belowView(a)) a->layer = LayerDead;
    a->vars[WeaponClock] += 1;
}

// --- SubWeaponFlask --------------------------------------------------------------------------

void initSubWeaponFlask(ActorRecord* a) {
    // It starts by rising at 3, so one-way floors can't break it until its vertical speed turns
    // positive.
    setBody(a, {.layer = LayerPlayerAttack,
                .picture = assets.weaponsPicture,
                .cellY = 192,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = 2});
    a->facing = toI16(a->vars[WeaponFacing]);
    a->vars[WeaponSpeedY] = -3;
    if (a->facing == FacingLeft) {
        a->vars[WeaponDirection] = -1;
        a->x = wrap16(a->x + 32);
    } else {
        a->vars[WeaponDirection] = 1;
    }
    // A single long first step out of the hand; the update replaces it with 1 or 2 px after that
    // move. From hand x, a right throw goes x - 16 to x - 4 and a left throw x + 16 to x + 4.
    a->vars[WeaponSpeedX] = 12 * a->vars[WeaponDirection];
}

namespace {

// The flask breaks on the first segment its bottom-left point crosses: one-way floors only while
// falling, solids at any speed. The flame stands with its bottom on the crossing.
void breakFlaskOnSurface(ActorRecord* a) {
    StageRecord& st = stageRecord;
    // The path starts at the box's bottom edge, 4 px in from its left side, and ends where this
    // pass's speed would take it. The camera is added to bring it into the segments' coordinates.
    const int bx = st.cameraX + a->x + 4;
    const int by = st.cameraY + a->y + a->height;
    const int ex = static_cast<int>(whole(a->vars[WeaponSpeedX] + bx));
    const int ey = static_cast<int>(whole(a->vars[WeaponSpeedY] + by));
    // Sets are tried in this order and the first crossing found wins, even if a later segment
    // would be nearer.
    const uint8_t sets[3] = {SegmentSetFloor, SegmentSetPlatform, SegmentSetSolid};
    for (uint8_t set : sets) {
        if (set != SegmentSetSolid && !(a->vars[WeaponSpeedY] > 0)) continue;
        const int count = std::min<int>(st.segmentCount[set], kSetCapacity);
        for (int i = 0; i < count && a->layer != LayerDead; ++i) {
            const CollisionSegment& s = st.segments[set][i];
            if (!segmentInView(s)) continue;
            // Seeded from the slots and written back after the call, so the last crossing carries
            // over when the call leaves the point alone.
            CrossingPoint out{a->vars[WeaponProbeX], a->vars[WeaponProbeY]};
            const int hit = segmentsIntersect(s.x1, s.y1, s.x2, s.y2, wrap16(bx), wrap16(by), wrap16(ex),
                                              wrap16(ey), &out);
            a->vars[WeaponProbeX] = out.x;
            a->vars[WeaponProbeY] = out.y;
            if (!hit) continue;
            // Cuts the fall to the gap left above the surface: with the bottom at 200 and the
            // crossing at 203 the speed becomes 3. The flame's place is worked out from it. With
            // an 8 px flask and an 18 px flame, y + speed - 10 + 18 equals the flask's bottom plus
            // speed, which is the crossing.
            a->vars[WeaponSpeedY] = a->vars[WeaponProbeY] - by;
            // The camera term cancels the flame's own scroll compensation in this pass.
            spawnActor(KindSubWeaponFlame, wrap16(a->x - 4),
                       toI16(st.cameraY - st.prevCameraY + a->vars[WeaponSpeedY] + a->y - 10), 16, 18);
            a->layer = LayerDead;
        }
        if (a->layer == LayerDead) return;
    }
}

} // namespace

// The surface search must run before the move: it tests the step about to be taken and may shorten
// it.
void updateSubWeaponFlask(ActorRecord* a) {
    status.subWeaponInFlight = static_cast<uint8_t>(status.subWeaponInFlight + 1);
    if (a->y > kScreenH + 8)
        a->layer = LayerDead;
    else
        breakFlaskOnSurface(a);
    moveActorScrolled(a, toI16(a->vars[WeaponSpeedX]), toI16(a->vars[WeaponSpeedY]));
    const int frame = whole(a->vars[WeaponClock]);
    fallStep(a->vars[WeaponSpeedY], frame, 3, 0, 8);
    // Steps of 1, 2 and 2 px, or 5 px every three updates.
    a->vars[WeaponSpeedX] = frame % 3 == 0 ? a->vars[WeaponDirection] : 2 * a->vars[WeaponDirection];
    a->vars[WeaponClock] += 1;
}

// --- SubWeaponFlame --------------------------------------------------------------------------

void initSubWeaponFlame(ActorRecord* a) {
    // The hitbox leaves out the top 2 px of the 18 px flame.
    setBody(a, {.layer = LayerPlayerAttack,
                .picture = assets.weaponsPicture,
                .cellY = 206,
                .hit = {0, 2, a->width, 16},
                .hitPoints = 1,
                .damage = 2});
    playSe(assets.seHwater);
}

// Runs through its phases by clock alone, and zero speed leaves just the scroll correction. From
// clock 0 it ignites for 7 updates, burns for 84 and goes out over 6. It counts as in flight
// throughout, which holds back the next throw.
void updateSubWeaponFlame(ActorRecord* a) {
    countInFlight(a);
    moveActorScrolled(a, 0, 0);
    const double clock = a->vars[FlameClock];
    if (a->vars[FlamePhase] == 0.0) {
        // Igniting.
        if (clock == 3) a->srcX = 16;
        if (clock == 6) a->vars[FlamePhase] = 1;
    } else if (a->vars[FlamePhase] == 1.0) {
        // Burning: three cells of 3 frames each.
        a->srcX = toI16(64 * a->vars[kCopyMarkVar] + 32 + 16 * loopCell(whole(clock), 3, 3));
        // The increment at the end still follows, so the last phase begins at clock 1: cell 16 for
        // clocks 1 to 3, then cell 0 until it dies at 6.
        if (clock == 90) {
            a->vars[FlamePhase] = 2;
            a->vars[FlameClock] = 0;
        }
    } else if (a->vars[FlamePhase] == 2.0) {
        // Going out.
        a->srcX = clock <= 3 ? 16 : 0;
        if (clock >= 6) a->layer = LayerDead;
    }
    a->vars[FlameClock] += 1;
}
