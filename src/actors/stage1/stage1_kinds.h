// The actor kinds of the first stage: its walkers, throwers and flyers, the shutter, hatchery,
// quake and carrier set pieces, and the twin-arm boss. One init and one update per kind.
#pragma once

// Declares the init and update pairs through which the stage's actors are set up and then stepped.
// Every function takes only a pointer to the record it works on, so this forward declaration is
// enough here. In the patroller and shutter pairs, init prepares the picture and body, while
// update keeps its state, speeds and clocks in the record's vars, so init has to run first.
struct ActorRecord;

#include "actors/kind_table.h"

// ground_walkers.cpp
void initGroundWalker(ActorRecord* a);
void updateGroundWalker(ActorRecord* a);
void initGroundWalkerRise(ActorRecord* a);
void updateGroundWalkerRise(ActorRecord* a);
void initGroundWalkerSpawner(ActorRecord* a);
void updateGroundWalkerSpawner(ActorRecord* a);
void initEntranceGate(ActorRecord* a);
void updateEntranceGate(ActorRecord* a);

// arc_thrower.cpp
void initArcThrower(ActorRecord* a);
void updateArcThrower(ActorRecord* a);
void initArcThrowerShot(ActorRecord* a);
void updateArcThrowerShot(ActorRecord* a);

// edge_flyers_and_leapers.cpp
void initEdgeFlyer(ActorRecord* a);
void updateEdgeFlyer(ActorRecord* a);
void initEdgeFlyerSpawner(ActorRecord* a);
void updateEdgeFlyerSpawner(ActorRecord* a);
void initLeaper(ActorRecord* a);
void updateLeaper(ActorRecord* a);
void initPerchedLeaper(ActorRecord* a);
void updatePerchedLeaper(ActorRecord* a);

// shutters_and_shell.cpp
void initClosingShutter(ActorRecord* a);
void updateClosingShutter(ActorRecord* a);
// Spawned by updateClosingShutter when a shutter other than number 5 starts to drop.
void initShutterPiece(ActorRecord* a);
void updateShutterPiece(ActorRecord* a);
void initRetractingScenery(ActorRecord* a);
void updateRetractingScenery(ActorRecord* a);
void initFallingShellPiece(ActorRecord* a);
void updateFallingShellPiece(ActorRecord* a);
// Spawned where the middle shell piece lands. The record's width and height must be set
// beforehand, since the hitbox is derived from them.
void initEightWayChaser(ActorRecord* a);
void updateEightWayChaser(ActorRecord* a);

// patroller_and_charger.cpp
void initSegmentPatroller(ActorRecord* a);
void updateSegmentPatroller(ActorRecord* a);
// Expects the facing in slot 0 and the width already in the record; slot 0 becomes the state
// afterwards.
void initWideCharger(ActorRecord* a);
void updateWideCharger(ActorRecord* a);

// hatchery_and_quake.cpp
void initHatchling(ActorRecord* a);
void updateHatchling(ActorRecord* a);
void initHatchPod(ActorRecord* a);
void updateHatchPod(ActorRecord* a);
void initHatchlingShot(ActorRecord* a);
void updateHatchlingShot(ActorRecord* a);
void initQuakeEvent(ActorRecord* a);
void updateQuakeEvent(ActorRecord* a);
void initRisingRoot(ActorRecord* a);
void updateRisingRoot(ActorRecord* a);

// drop_carrier.cpp
void initDropCarrier(ActorRecord* a);
void updateDropCarrier(ActorRecord* a);
void initDropCarrierLine(ActorRecord* a);
void updateDropCarrierLine(ActorRecord* a);

// twin_arm_boss.cpp
void initTwinArmBossController(ActorRecord* a);
void updateTwinArmBossController(ActorRecord* a);
void initTwinArmBossArm(ActorRecord* a);
void updateTwinArmBossArm(ActorRecord* a);
void initTwinArmBossClaw(ActorRecord* a);
void updateTwinArmBossClaw(ActorRecord* a);
void initTwinArmBossCore(ActorRecord* a);
void updateTwinArmBossCore(ActorRecord* a);
void initTwinArmBossFloorSpike(ActorRecord* a);
void updateTwinArmBossFloorSpike(ActorRecord* a);
