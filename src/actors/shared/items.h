// Items the player collects and the breakable holders that drop them.
#pragma once

#include <cstdint>

// An item's type, its vars[ItemTypeSlot]; its cell is (16 * type, 288) of the player picture.
enum ItemType : uint8_t {
    ItemHeart = 0,
    ItemHeartsPlus5 = 1,
    ItemLashUpgrade = 2,
    ItemStageClearOrb = 3,
    ItemNothing = 4,
    ItemExtraLife = 5,
    ItemSubWeaponStraight = 6,
    ItemSubWeaponReturning = 7,
    ItemSubWeaponArc = 8,
    ItemSubWeaponFlask = 9,
    ItemMeat = 10,
};

struct ActorRecord;

// An item's vars: its type, clock, fall speed, and the last crossing its landing probe found.
enum ItemVar { ItemTypeSlot = 0, ItemClock = 1, ItemSpeedY = 3, ItemProbeX = 10, ItemProbeY = 11 };
// A holder's vars: the item it drops and the clock of its flicker.
enum HolderVar { HolderItem = 0, HolderClock = 3 };

// An item that would give what the player already has becomes a heart.
int32_t normaliseItemType(int32_t type);

// Kind 35: the stage's own holder (candle, lamp); drops item p0 and three bursts when struck.
void initStageItemHolder(ActorRecord* actor);
void updateStageItemHolder(ActorRecord* actor);

// Kind 36: an item: hops, falls onto any segment, blinks out after 240 frames, gone after 300
// (the stage-clear item stays), and takes effect when the player touches it.
void initItemPickup(ActorRecord* actor);
void updateItemPickup(ActorRecord* actor);

// Kind 37: the common holder; drops item p0 and one burst when struck.
void initItemHolder(ActorRecord* actor);
void updateItemHolder(ActorRecord* actor);
