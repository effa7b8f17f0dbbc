// Actor kind numbers that code outside their own group names.
#pragma once

#include <cstdint>

enum ActorKind : uint8_t {
    KindPlayer = 0,
    KindLashStrike = 1,
    KindSubWeaponThrow = 2,
    KindSubWeaponStraight = 4,
    KindSubWeaponReturning = 5,
    KindSubWeaponArc = 6,
    KindSubWeaponFlask = 7,
    KindSubWeaponFlame = 11,
    KindRoomExit = 29,
    KindDestroyBurst = 33,
    KindHitSpark = 34,
    KindStageItemHolder = 35,
    KindItemPickup = 36,
    KindItemHolder = 37,
    KindFadeIn = 39,
    KindEdgeExit = 40,
    KindBreakPiece = 43,
    KindScatterBit = 47,
    KindHurtBox = 63,
    KindBossClearOrb = 69,
    KindStageClearTally = 70,
    KindBlockDebris = 76,
    KindBodyPartDebris = 84,
    KindSplashDrop = 88,
    KindAimedShot = 95,
};
