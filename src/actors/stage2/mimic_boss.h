// What the mimic boss shares with its attacks: the blackboard entries through which it tells them
// (and the water's reflection) where it stands and what it shows.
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

} // namespace mimic
