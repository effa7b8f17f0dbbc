// The player's weapons: the lash strike that follows the swing, the throw that releases the held
// sub-weapon on the strike cell, and the four sub-weapons with the flask's flames.
#pragma once

#include <cstdint>

struct ActorRecord;

// heldSubWeapon: which sub-weapon SUB WEAPON throws.
enum HeldSubWeapon : uint8_t {
    HeldSubWeaponNone = 0,
    HeldSubWeaponArc = 1,
    HeldSubWeaponReturning = 2,
    HeldSubWeaponStraight = 3,
    HeldSubWeaponFlask = 4,
};

// The stage-2 boss's copies of the sub-weapons carry this mark in slot kCopyMarkVar; they count into this
// stageFlagTable entry instead of subWeaponInFlight, and a returning copy goes back to the boss,
// whose screen position the boss keeps in the two entries below.
inline constexpr int kCopyMarkVar = 6;
inline constexpr int kCopyCountEntry = 12;
inline constexpr int kCopyCatcherXEntry = 8;
inline constexpr int kCopyCatcherYEntry = 9;

void initLashStrike(ActorRecord* a);
void updateLashStrike(ActorRecord* a);
void initSubWeaponThrow(ActorRecord* a);
void updateSubWeaponThrow(ActorRecord* a);
void initSubWeaponStraight(ActorRecord* a);
void updateSubWeaponStraight(ActorRecord* a);
void initSubWeaponReturning(ActorRecord* a);
void updateSubWeaponReturning(ActorRecord* a);
void initSubWeaponArc(ActorRecord* a);
void updateSubWeaponArc(ActorRecord* a);
void initSubWeaponFlask(ActorRecord* a);
void updateSubWeaponFlask(ActorRecord* a);
void initSubWeaponFlame(ActorRecord* a);
void updateSubWeaponFlame(ActorRecord* a);
