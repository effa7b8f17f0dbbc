// Every actor kind of the game and the functions that run it. One line per kind with an arm;
// kinds not listed here have no arm: they exist, are filed and drawn, and do nothing.
#include "actors/kind_table.h"
#include "actors/stage1/stage1_kinds.h"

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
    {0, {initPlayer, updatePlayer}},
    {1, {initLashStrike, updateLashStrike}},
    {2, {initSubWeaponThrow, updateSubWeaponThrow}},
    {4, {initSubWeaponStraight, updateSubWeaponStraight}},
    {5, {initSubWeaponReturning, updateSubWeaponReturning}},
    {6, {initSubWeaponArc, updateSubWeaponArc}},
    {7, {initSubWeaponFlask, updateSubWeaponFlask}},
    {11, {initSubWeaponFlame, updateSubWeaponFlame}},
    {29, {initRoomExit, updateRoomExit}},
    {30, {initGroundWalker, updateGroundWalker}},
    {31, {initGroundWalkerRise, updateGroundWalkerRise}},
    {32, {initGroundWalkerSpawner, updateGroundWalkerSpawner}},
    {33, {initDestroyBurst, updateDestroyBurst}},
    {34, {initHitSpark, updateHitSpark}},
    {35, {initStageItemHolder, updateStageItemHolder}},
    {36, {initItemPickup, updateItemPickup}},
    {37, {initItemHolder, updateItemHolder}},
    {38, {initEntranceGate, updateEntranceGate}},
    {39, {initFadeIn, updateFadeIn}},
    {40, {initEdgeExit, updateEdgeExit}},
    {41, {initArcThrower, updateArcThrower}},
    {42, {initArcThrowerShot, updateArcThrowerShot}},
    {43, {initBreakPiece, updateBreakPiece}},
    {44, {initEdgeFlyer, updateEdgeFlyer}},
    {45, {initLeaper, updateLeaper}},
    {46, {initPerchedLeaper, updatePerchedLeaper}},
    {47, {initScatterBit, updateScatterBit}},
    {48, {initClosingShutter, updateClosingShutter}},
    {49, {initShutterPiece, updateShutterPiece}},
    {50, {initRetractingScenery, updateRetractingScenery}},
    {51, {initFallingShellPiece, updateFallingShellPiece}},
    {52, {initEightWayChaser, updateEightWayChaser}},
    {53, {initEdgeFlyerSpawner, updateEdgeFlyerSpawner}},
    {54, {initSegmentPatroller, updateSegmentPatroller}},
    {55, {initWideCharger, updateWideCharger}},
    {56, {initHatchling, updateHatchling}},
    {57, {initHatchPod, updateHatchPod}},
    {58, {initHatchlingShot, updateHatchlingShot}},
    {59, {initDropCarrier, updateDropCarrier}},
    {60, {initDropCarrierLine, updateDropCarrierLine}},
    {61, {initQuakeEvent, updateQuakeEvent}},
    {62, {initRisingRoot, updateRisingRoot}},
    {63, {initHurtBox, updateHurtBox}},
    {64, {initTwinArmBossController, updateTwinArmBossController}},
    {65, {initTwinArmBossArm, updateTwinArmBossArm}},
    {66, {initTwinArmBossClaw, updateTwinArmBossClaw}},
    {67, {initTwinArmBossCore, updateTwinArmBossCore}},
    {68, {initTwinArmBossFloorSpike, updateTwinArmBossFloorSpike}},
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
