// The ascent of stage 3's third room: its director, elevators, cut ropes and the enemies it sends.
// The blackboard entries the set piece talks through and the names of its kinds' private slots.
#pragma once

#include "actors/shared/actor_kit.h"

namespace ascent {

// --- Blackboard entries ------------------------------------------------------------------------
// The ascent step (kStep...).
constexpr int kFlagStep = 16;
constexpr int kStepIdle = 0;
constexpr int kStepStarted = 1;  // the first elevator runs: panels go, the floor crumbles
constexpr int kStepBoarded = 2;  // the player has stepped on it
constexpr int kStepRope0 = 3;    // the player climbs rope 0
constexpr int kStepRope1 = 4;    // the player climbs rope 1: the view scrolls up, chasers come
constexpr int kStepLastRide = 5; // the player has boarded the last elevator
constexpr int kStepRingSent = 6; // the blade ring is on its way
// The entries the first elevator clears while it waits (the panels' entries).
constexpr int kFlagClearedFirst = 1;
constexpr int kFlagClearedLast = 15;
// The blade ring: its centre (screen), radius and slow-down (150 sends the blades away).
constexpr int kFlagRingX = 7;
constexpr int kFlagRingY = 8;
constexpr int kFlagRingRadius = 9;
constexpr int kFlagRingSlowDown = 11;
constexpr int kRingSendOff = 150;

// --- The room the set piece runs in ------------------------------------------------------------
constexpr int kRoomWidthTiles = 116;
// The crumbling floor: row 38 (world y 608) from column 60 to column 94.
constexpr int kFloorRow = 38;
constexpr int kFloorFirstColumn = 60;
constexpr int kFloorLastColumn = 94;
// The ropes: rope k in tile column 65 + 5k, world x 1040 + 80k, climb line k of set 3.
constexpr int kRopeCount = 7;
constexpr int kRopeFirstColumn = 65;
constexpr int kRopeColumnStep = 5;
// The view is held at x 960 while the player is left of world x 1120.
constexpr int kHeldCameraX = 960;
constexpr int kHoldUntilWorldX = 1120;
// The top walkway: ropes behind a player above this world y fall.
constexpr int kTopWalkwayY = 224;
// At the end the camera comes down to y 384 for a player below world y 544, right of 1704.
constexpr int kEndCameraY = 384;
constexpr int kEndWorldY = 544;
constexpr int kEndWorldX = 1704;

// --- AscentDirector ----------------------------------------------------------------------------
enum DirectorVar {
    DirCrumbleClock = 1,
    DirTopClock = 2, // frames spent in ascent step 4
    DirScrollStep = 6,
    DirRopesCut = 7,
    DirRopeFirstRow = 10,
    DirRopeLastRow = 11,
};

// --- AscentElevator ----------------------------------------------------------------------------
enum ElevatorVar {
    LiftState = 0,
    LiftClock = 1,
    LiftSpeedY = 3,
    LiftVariant = 4,
    LiftSegment = 5,
    LiftTopY = 6,
    LiftBottomY = 7,
    LiftRadiusStep = 9,
};
// The elevator's states.
constexpr int LiftWaiting = 0;
constexpr int LiftRising = 1;
constexpr int LiftDescending = 2;
constexpr int LiftFalling = 3;
constexpr int kVariantFirst = 18;
constexpr int kVariantStarter = 11;
constexpr int kVariantLast = 20;

// --- FallingRopeStrip --------------------------------------------------------------------------
enum RopeStripVar { StripClock = 1, StripCellX = 2, StripSpeedY = 3 };
constexpr int kRopeCellX = 202;

// --- PacingChaser --------------------------------------------------------------------------------
enum ChaserVar {
    ChaserState = 0,
    ChaserClock = 1,
    ChaserSpeedX = 2,
    ChaserSpeedY = 3,
    ChaserStartColumn = 4,
    ChaserStateParam = 5,
    ChaserLastSpeedX = 6,
    ChaserDefeatClock = 7,
    ChaserRise = 8,
};
// The chaser's states.
constexpr int ChaserStarting = 0;
constexpr int ChaserDriftRight = 1;
constexpr int ChaserDriftLeft = 2;
constexpr int kChaserScore = 60;

// --- RingBlade -----------------------------------------------------------------------------------
enum RingBladeVar {
    BladeState = 0,
    BladeClock = 1,
    BladeOut = 2, // extra radius while leaving
    BladeFall = 3,
    BladeAngle = 4, // about the centre
    BladeTipX = 6,
    BladeTipY = 7,
    BladeAim = 8, // toward the centre
    BladeScale = VarScale,
    BladeDrawAngle = VarAngle,
};
// The ring blade's states.
constexpr int BladeCircling = 0;
constexpr int BladeLeaving = 2;
constexpr int BladeDestroyed = 3;
constexpr int kBladeScore = 80;

} // namespace ascent
