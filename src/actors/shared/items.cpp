// Items and item holders.
#include "actors/shared/items.h"

#include "actors/shared/actor_kit.h"
#include "actors/shared/weapons.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/pxtone.h"

namespace {

constexpr int16_t kItemRow = 288;
constexpr int16_t kItemFlashRow = 304;
constexpr int kBlinkFrom = 240;
constexpr int kExpireAfter = 300;

// Applies what the item gives. False when it cannot be taken yet: the stage-clear item needs a
// free slot for the tally, or the stage could never end.
bool takeItem(int32_t type) {
    ActorRecord* p = player();
    switch (type) {
    case ItemHeart:
        status.hearts = static_cast<int8_t>(status.hearts + 1);
        playSe(assets.seHeart);
        break;
    case ItemHeartsPlus5:
        status.hearts = static_cast<int8_t>(status.hearts + 5);
        playSe(assets.seHeart);
        break;
    case ItemLashUpgrade:
        status.lashLevel = 2;
        playSe(assets.seWeapon);
        break;
    case ItemStageClearOrb:
        if (actorCount >= kActorTableSize) return false;
        p->hitPoints = wrap16(p->hitPoints + 16);
        pxtone_Tune_SetLoop(0);
        play.songLooping = false;
        playBgm(stageRecord.stage < 6 ? "bgm\\clear.ptcop" : "bgm\\all_clear.ptcop");
        spawnActor(KindStageClearTally, 0, 0, 16, 16);
        input.inputEnabled = 0;
        playSe(assets.seMeat);
        break;
    case ItemExtraLife:
        status.lives = static_cast<uint8_t>(status.lives + 1);
        playSe(assets.se1up);
        break;
    case ItemSubWeaponStraight:
        status.heldSubWeapon = HeldSubWeaponStraight;
        playSe(assets.seWeapon);
        break;
    case ItemSubWeaponReturning:
        status.heldSubWeapon = HeldSubWeaponReturning;
        playSe(assets.seWeapon);
        break;
    case ItemSubWeaponArc:
        status.heldSubWeapon = HeldSubWeaponArc;
        playSe(assets.seWeapon);
        break;
    case ItemSubWeaponFlask:
        status.heldSubWeapon = HeldSubWeaponFlask;
        playSe(assets.seWeapon);
        break;
    case ItemMeat:
        p->hitPoints = wrap16(p->hitPoints + 6);
        playSe(assets.seMeat);
        break;
    default:
        break; // ItemNothing and unknown types just disappear
    }
    return true;
}

// The holders flicker between two cells, 4 frames each.
int16_t flickerOffset(const ActorRecord* a) {
    return static_cast<int16_t>(16 * loopCell(whole(a->vars[HolderClock]), 4, 2));
}

// Both holders: struck, they drop their item and burst.
void breakHolder(ActorRecord* a, bool threeBursts) {
    playSe(assets.seDestroy);
    spawnActor(KindItemPickup, a->x, a->y, 16, 16, toI32(a->vars[HolderItem]));
    spawnBurst(a->x, wrap16(a->y - 3));
    if (threeBursts) {
        spawnBurst(a->x, wrap16(a->y + 10), -5);
        spawnBurst(a->x, wrap16(a->y + 23), -10);
    }
    a->layer = LayerDead;
}

} // namespace

int32_t normaliseItemType(int32_t type) {
    switch (type) {
    case ItemLashUpgrade:
        return status.lashLevel != 1 ? ItemHeart : type;
    case ItemSubWeaponStraight:
        return status.heldSubWeapon == HeldSubWeaponStraight ? ItemHeart : type;
    case ItemSubWeaponReturning:
        return status.heldSubWeapon == HeldSubWeaponReturning ? ItemHeart : type;
    case ItemSubWeaponArc:
        return status.heldSubWeapon == HeldSubWeaponArc ? ItemHeart : type;
    case ItemSubWeaponFlask:
        return status.heldSubWeapon == HeldSubWeaponFlask ? ItemHeart : type;
    default:
        return type;
    }
}

// --- ItemPickup --------------------------------------------------------------------------------------

void initItemPickup(ActorRecord* a) {
    a->layer = LayerPickup;
    a->picture = assets.playerPicture;
    a->width = 16;
    a->height = 16;
    int32_t type = normaliseItemType(toI32(a->vars[ItemTypeSlot]));
    a->vars[ItemTypeSlot] = type;
    setCell(a, wrap16(16 * static_cast<int64_t>(type)), kItemRow);
    a->vars[ItemSpeedY] = -2;
}

void updateItemPickup(ActorRecord* a) {
    int32_t type = toI32(a->vars[ItemTypeSlot]);
    const int t = whole(a->vars[ItemClock]);

    moveActorScrolled(a, 0, toI16(a->vars[ItemSpeedY]));
    fallStep(a->vars[ItemSpeedY], t, 3, 1, kNoFallCap);

    // Landing: a probe from the item's foot to where the next step takes it. Positions wrap at
    // 16 bits, so an item falling with nothing below comes round again rather than overflowing.
    int16_t probeX = wrap16(a->x + 7);
    int16_t probeTop = wrap16(a->y + 13);
    int16_t probeEnd = toI16(a->vars[ItemSpeedY] + a->y + 13);
    const CrossingPoint last{a->vars[ItemProbeX], a->vars[ItemProbeY]};
    if (const SegmentHit floor = probeAhead(probeX, probeTop, probeX, probeEnd, ProbeAnySet, last)) {
        a->vars[ItemProbeX] = floor.at.x;
        a->vars[ItemProbeY] = floor.at.y;
        a->vars[ItemSpeedY] = floor.at.y - (static_cast<double>(stageRecord.cameraY) + a->y + 13);
    }

    if (type != ItemStageClearOrb && a->layer != LayerDead) {
        if (t > kBlinkFrom) a->layer = t % 3 == 0 ? LayerTrigger : LayerPickup;
        if (t > kExpireAfter) a->layer = LayerDead;
    }

    bool flash = (type == ItemExtraLife && t % 12 < 6) || (type == ItemStageClearOrb && t % 12 < 3);
    a->srcY = flash ? kItemFlashRow : kItemRow;

    if (a->vars[VarTouch] == TouchSignal) {
        if (takeItem(type))
            a->layer = LayerDead;
        else
            a->vars[VarTouch] = 0; // touched again next frame, or not
    }
    a->vars[ItemClock] += 1;
}

// --- StageItemHolder ----------------------------------------------------------------------------------

void initStageItemHolder(ActorRecord* a) {
    a->layer = LayerBreakable;
    a->picture = assets.commonPicture;
    a->srcY = stageRecord.stage == 1 ? 104 : 48;
}

void updateStageItemHolder(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->srcX = wrap16(32 * (stageRecord.stage - 1) + flickerOffset(a));
    a->vars[HolderClock] += 1;
    // A holder struck in the frame its room is left (cleared away by the exit earlier in the
    // pass) drops nothing into the next room.
    if (a->hitPoints <= 0 && a->layer != LayerDead) breakHolder(a, true);
}

// --- ItemHolder ---------------------------------------------------------------------------------------

void initItemHolder(ActorRecord* a) {
    a->layer = LayerBreakable;
    a->picture = assets.commonPicture;
    a->srcY = 104;
    // On NORMAL a few rooms swap the straight shot for an easier sub-weapon.
    if (settings.difficulty == DifficultyNormal && toI32(a->vars[HolderItem]) == ItemSubWeaponStraight) {
        if (stageRecord.stage == 4 && stageRecord.room == 9) a->vars[HolderItem] = ItemSubWeaponReturning;
        if (stageRecord.stage == 3 && stageRecord.room == 1) a->vars[HolderItem] = ItemSubWeaponArc;
    }
}

void updateItemHolder(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->srcX = wrap16(32 + flickerOffset(a));
    a->vars[HolderClock] += 1;
    if (a->hitPoints <= 0 && a->layer != LayerDead) breakHolder(a, false);
}
