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

// The weapons' slots, for their file and the tests that read them.
namespace weapons {

// LashStrike: its clock.
enum StrikeVar { StrikeClock = 2 };
// SubWeaponThrow: the player's x, its clock, whether the weapon has left the hand.
enum ThrowVar { ThrowPlayerX = 1, ThrowClock = 2, ThrowReleased = 3 };
// The sub-weapons: their facing as thrown, clock, speeds (the arc's x speed is a size, its
// direction apart), whether a returning one is on its way back, the boss's copy mark; the flask's
// last crossing.
enum SubWeaponVar {
    WeaponFacing = 0,
    WeaponClock = 1,
    WeaponSpeedX = 2,
    WeaponSpeedY = 3,
    WeaponReturning = 3,
    WeaponDirection = 4,
    WeaponProbeX = 10,
    WeaponProbeY = 11,
};
// SubWeaponFlame: its phase (igniting, burning, going out) and clock.
enum FlameVar { FlamePhase = 0, FlameClock = 1 };

} // namespace weapons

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
