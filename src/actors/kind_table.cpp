// Every actor kind of the game and the functions that run it. One line per kind with an arm;
// kinds not listed here have no arm: they exist, are filed and drawn, and do nothing.
#include "actors/kind_table.h"

#include "actors/shared/boss_clear.h"
#include "actors/shared/effects.h"
#include "actors/shared/exits.h"
#include "actors/shared/items.h"
#include "actors/shared/player.h"
#include "actors/shared/weapons.h"

ActorBehaviour kindTable[256] = {};

namespace {

struct KindEntry {
    int kind;
    ActorBehaviour behaviour;
};

// clang-format off
const KindEntry kKinds[] = {
    // kind, {init, update}
    {-1, {nullptr, nullptr}},
    {0, {initPlayer, updatePlayer}},
    {1, {initLashStrike, updateLashStrike}},
    {2, {initSubWeaponThrow, updateSubWeaponThrow}},
    {4, {initSubWeaponStraight, updateSubWeaponStraight}},
    {5, {initSubWeaponReturning, updateSubWeaponReturning}},
    {6, {initSubWeaponArc, updateSubWeaponArc}},
    {7, {initSubWeaponFlask, updateSubWeaponFlask}},
    {11, {initSubWeaponFlame, updateSubWeaponFlame}},
    {29, {initRoomExit, updateRoomExit}},
    {33, {initDestroyBurst, updateDestroyBurst}},
    {34, {initHitSpark, updateHitSpark}},
    {35, {initStageItemHolder, updateStageItemHolder}},
    {36, {initItemPickup, updateItemPickup}},
    {37, {initItemHolder, updateItemHolder}},
    {39, {initFadeIn, updateFadeIn}},
    {40, {initEdgeExit, updateEdgeExit}},
    {43, {initBreakPiece, updateBreakPiece}},
    {47, {initScatterBit, updateScatterBit}},
    {63, {initHurtBox, updateHurtBox}},
    {69, {initBossClearOrb, updateBossClearOrb}},
    {70, {initStageClearTally, updateStageClearTally}},
    {76, {initBlockDebris, updateBlockDebris}},
    {84, {initBodyPartDebris, updateBodyPartDebris}},
    {88, {initSplashDrop, updateSplashDrop}},
    {95, {initAimedShot, updateAimedShot}},
};
// clang-format on

struct FillTable {
    FillTable() {
        for (const KindEntry& e : kKinds)
            if (e.kind >= 0 && e.kind < 256) kindTable[e.kind] = e.behaviour;
    }
} fillTable;

}  // namespace
