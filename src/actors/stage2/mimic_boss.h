// What the mimic boss shares with its attacks and its tests: its slots and states, the blackboard entries
// through which it tells them (and the water's reflection) where it stands and what it shows.
#pragma once

#include "actors/shared/weapons.h"

namespace mimic {

// 1 once the intro is over: the reflection shows the boss as the player's own picture.
constexpr int kFlagMirrorImage = 0;
// The centre of that image, its cell in the player's picture and its facing.
constexpr int kFlagImageX = 2;
constexpr int kFlagImageY = 3;
constexpr int kFlagImageCellX = 4;
constexpr int kFlagImageRow = 5;
constexpr int kFlagImageFacing = 6;
// The water's colour shift during the intro.
constexpr int kFlagWaterShift = 7;
// The boss's x and y, and the swing cell (srcX and unraised row) its lash and throw follow.
constexpr int kFlagBossX = kCopyCatcherXEntry;
constexpr int kFlagBossY = kCopyCatcherYEntry;
constexpr int kFlagSwingX = 10;
constexpr int kFlagSwingRow = 11;
// Its copies of the player's sub-weapons in flight, counted anew every frame.
constexpr int kFlagCopies = kCopyCountEntry;

// The boss's cells lie 240 px below the player's layout in the stage picture.
constexpr int kRowRaise = 240;
constexpr int kCrouchRow = 48;
// The swing's strike cell.
constexpr int kStrikeCellX = 128;

// --- Slots and states, for the boss's files and their tests
enum MimicVar {
    MimicState = 0,
    MimicClock = 1,
    MimicSpeedX = 2,
    MimicSpeedY = 3,
    MimicNextState = 4,
    MimicAttackMode = 5,
    MimicThresholds = 6,
    MimicLastHp = 8,
};

// The boss's states.
constexpr int StateIntro = 0;
constexpr int StateWalkIn = 1;
constexpr int StateJumpUp = 2;
constexpr int StateWalk = 3;
constexpr int StateAttack = 4;
constexpr int StateHop = 5;
constexpr int StateDrop = 7;
constexpr int StateKnockBack = 8;
constexpr int StateWalkUnder = 9;
constexpr int StateDefeat = 10;
constexpr int StateDrain = 11;

// What the swing does: strike, throw, or the swing after landing from an airborne one.
constexpr int AttackLash = 0;
constexpr int AttackThrow = 1;
constexpr int AttackLanded = 3;

// --- MimicBossLash's and MimicBossThrowPose's private slots
enum FollowerVar { FollowBossX = 1, FollowClock = 2, PoseThrown = 3, FollowFacing = 5 };

// --- MimicBossSubWeapon's private slots (the flask copy keeps its own)
enum CopyVar {
    CopyFacing = 0,
    CopySpeedX = 2, // the speeds and direction of the sub-weapon it becomes
    CopySpeedY = 3,
    CopyDirection = 4,
    FlaskClock = 1,
    FlaskSpeedX = 2,
    FlaskSpeedY = 3,
    FlaskDirection = 4,
    CopyWhat = 5,
};

} // namespace mimic
