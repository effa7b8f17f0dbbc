// The mimic boss's attacks, made the way the player's are: its lash follows the boss's swing cell
// by cell and hurts on the strike cell; its throw pose waits for the strike cell and releases a
// copy of the sub-weapon the player holds at that moment. A copy of the straight shot, the
// returning spinner, the arcing spinner or the flame turns itself into the player's own kind with
// the copy mark, and from then on flies by that kind's rules; the flask copy stays what it is and
// breaks into a flame copy on the bridge level.
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage2/mimic_boss.h"
#include "core/io.h"
#include "core/state.h"

using namespace mimic;

namespace {

// What a copy is made of: the held sub-weapon, or the flame a flask copy breaks into.
constexpr int kCopyFlame = 11;
// The flask copy breaks when its next step reaches the bridge level, and is lost below this.
constexpr int kBridgeLevel = 128;
constexpr int kFlaskLostY = 248;

bool swingCellBefore(int cellX) {
    return cellX == 32 || cellX == 64 || cellX == 96;
}

// The actor w x h at screen (x, y).
void sizeAndPlace(ActorRecord* a, int w, int h, int x, int y) {
    a->width = wrap16(w);
    a->height = wrap16(h);
    a->x = wrap16(x);
    a->y = wrap16(y);
}

void releaseCopy(const ActorRecord* pose) {
    const int px = pose->x, py = pose->y;
    const int32_t facing = pose->facing;
    switch (status.heldSubWeapon) {
    case HeldSubWeaponStraight:
        spawnActor(KindMimicBossSubWeapon, wrap16(px + 4), wrap16(py + 2), 20, 4, facing);
        break;
    case HeldSubWeaponReturning:
        spawnActor(KindMimicBossSubWeapon, wrap16(px - 16), wrap16(py - 8), 24, 24, facing);
        break;
    case HeldSubWeaponArc:
        spawnActor(KindMimicBossSubWeapon, wrap16(px - 10), wrap16(py - 10), 20, 20, facing);
        break;
    case HeldSubWeaponFlask:
        spawnActor(KindMimicBossSubWeapon, wrap16(px - 16), wrap16(py - 4), 8, 8, facing);
        break;
    default:
        break; // nothing held, nothing thrown
    }
}

// The copy takes the kind, cell and flight of the player's weapon it copies, with the copy mark.
void becomeCopy(ActorRecord* a, uint8_t kind, int srcX, int srcY, int damage) {
    a->kind = kind;
    setCell(a, srcX, srcY);
    a->damage = static_cast<int8_t>(damage);
    a->vars[kCopyMarkVar] = 1;
}

} // namespace

// --- MimicBossLash -----------------------------------------------------------------------------

void initMimicBossLash(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->facing = toI16(a->vars[FollowFacing]);
    a->srcY = 192;
    a->damage = settings.difficulty == 0 ? 2 : 3;
}

void updateMimicBossLash(ActorRecord* a) {
    a->vars[FollowBossX] = readFlag(kFlagBossX);
    const int bx = whole(readFlag(kFlagBossX)), by = whole(readFlag(kFlagBossY));
    const bool right = a->facing == FacingRight;
    switch (whole(readFlag(kFlagSwingX))) {
    case 32:
        a->srcX = 0;
        sizeAndPlace(a, 8, 24, right ? bx + 2 : bx + 22, by + 21);
        break;
    case 64:
        if (a->srcX != 8) playSe(assets.seSwish);
        a->srcX = 8;
        sizeAndPlace(a, 24, 26, right ? bx - 10 : bx + 18, by + 13);
        break;
    case 96:
        a->srcX = 32;
        sizeAndPlace(a, 32, 48, right ? bx - 15 : bx + 15, by);
        break;
    case kStrikeCellX:
        if (a->srcX != 64) playSe(assets.seShock);
        a->srcX = 64;
        sizeAndPlace(a, 58, 8, right ? bx + 32 : bx - 58, by + 12);
        if (a->layer != LayerDead) a->layer = LayerHazard;
        break;
    default:
        // The swing is over (or a hit broke it off).
        if (a->vars[FollowClock] > 0) a->layer = LayerDead;
        break;
    }
    if (readFlag(kFlagSwingRow) == kCrouchRow) a->y = wrap16(a->y + 12);
    if (a->layer == LayerHazard) setHitbox(a, right ? -14 : -2, 0, a->width + 16, a->height);
    a->vars[FollowClock] += 1;
}

// --- MimicBossThrowPose ------------------------------------------------------------------------

void initMimicBossThrowPose(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, 64, 208);
    a->facing = toI16(a->vars[FollowFacing]);
}

void updateMimicBossThrowPose(ActorRecord* a) {
    a->vars[FollowBossX] = readFlag(kFlagBossX);
    const int swing = whole(readFlag(kFlagSwingX));
    if (swing == kStrikeCellX && a->layer != LayerDead) {
        a->layer = LayerEffect;
        a->y = wrap16(12 + whole(readFlag(kFlagBossY)) + (readFlag(kFlagSwingRow) == kCrouchRow ? 12 : 0));
        a->x = toI16(a->facing == FacingRight ? a->vars[FollowBossX] + 32 : a->vars[FollowBossX] - a->width);
        if (a->vars[PoseThrown] == 0) {
            a->vars[PoseThrown] = 1;
            releaseCopy(a);
        }
    } else if (!swingCellBefore(swing) && a->vars[FollowClock] > 0) {
        a->layer = LayerDead;
    }
    a->vars[FollowClock] += 1;
}

// --- MimicBossSubWeapon ------------------------------------------------------------------------

void initMimicBossSubWeapon(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->facing = toI16(a->vars[CopyFacing]);
    a->hitPoints = 1;
    if (a->vars[CopyWhat] != kCopyFlame) a->vars[CopyWhat] = status.heldSubWeapon;
    const bool left = a->facing == FacingLeft;
    switch (whole(a->vars[CopyWhat])) {
    case HeldSubWeaponStraight:
        playSe(assets.seSwish);
        becomeCopy(a, KindSubWeaponStraight, 240, 40, 2);
        setHitbox(a, a->hitX, -2, a->hitW, a->height + 4);
        a->vars[CopySpeedX] = left ? -6 : 6;
        if (left) a->x = wrap16(a->x - a->width);
        break;
    case HeldSubWeaponReturning:
        becomeCopy(a, KindSubWeaponReturning, 0, 64, 3);
        setHitbox(a, 3, 3, 18, 18);
        a->vars[CopySpeedX] = left ? -3 : 3;
        if (left) a->x = wrap16(a->x + 16);
        break;
    case HeldSubWeaponArc:
        playSe(assets.seSwish);
        becomeCopy(a, KindSubWeaponArc, 240, 44, 3);
        a->hitPoints = 99;
        setHitbox(a, 3, 3, 14, 14);
        a->vars[CopySpeedY] = -8;
        a->vars[CopyDirection] = left ? -1 : 1;
        if (left) a->x = wrap16(a->x + 8);
        break;
    case HeldSubWeaponFlask:
        // The flask copy flies by its own rules.
        setCell(a, 240, 88);
        a->damage = 2;
        setHitbox(a, 1, 1, 6, 6);
        a->vars[FlaskDirection] = left ? -1 : 1;
        if (left) a->x = wrap16(a->x + 32);
        a->vars[FlaskSpeedX] = 12 * a->vars[FlaskDirection];
        a->vars[FlaskSpeedY] = -3;
        break;
    case kCopyFlame:
        playSe(assets.seHwater);
        becomeCopy(a, KindSubWeaponFlame, 64, 222, 2);
        setHitbox(a, 3, 4, 10, 14);
        break;
    default:
        break;
    }
    a->vars[CopyFacing] = 0;
    a->vars[CopyWhat] = 0;
}

void updateMimicBossSubWeapon(ActorRecord* a) {
    writeFlag(kFlagCopies, readFlag(kFlagCopies) + 1);
    if (a->y > kFlaskLostY) a->layer = LayerDead;
    moveActorScrolled(a, toI16(a->vars[FlaskSpeedX]), toI16(a->vars[FlaskSpeedY]));
    if (a->vars[FlaskSpeedY] + a->y + a->height >= kBridgeLevel && a->layer != LayerDead) {
        spawnActor(KindMimicBossSubWeapon, wrap16(a->x - 4), 110, 16, 18, 0, 0, 0, 0, 0, kCopyFlame);
        a->layer = LayerDead;
    }
    const int clock = whole(a->vars[FlaskClock]);
    if (clock % 3 == 0 && a->vars[FlaskSpeedY] < 8) a->vars[FlaskSpeedY] += 1;
    a->vars[FlaskSpeedX] = clock % 3 == 0 ? a->vars[FlaskDirection] : 2 * a->vars[FlaskDirection];
    a->vars[FlaskClock] += 1;
}
