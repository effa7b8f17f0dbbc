// The ending room: its director, the building that breaks up and sinks below the ground line with
// its falling pieces and crumbling bits, and the black veil before the credits.
#pragma once

#include "actors/shared/actor_kit.h"

namespace ending {

// The ending's clock, counted by the director on the room's blackboard (the fade-in and the
// foreground sprite read it too).
inline constexpr int kEntryClock = 1;
// Its moments.
inline constexpr int kClockBreak = 360;    // the building breaks; the rumble starts to die away
inline constexpr int kClockVeil = 1100;    // the black veil and the ending song
inline constexpr int kClockCredits = 1333; // the credits are asked for
inline constexpr int kGroundLine = 176;

// EndingDirector: the rumble's volume.
enum DirectorVar : int { DirectorRumble = 4 };
// EndingCollapseScene.
enum SceneVar : int { SceneClock = 1, SceneExactY = 4 };
// EndingCollapsePiece.
enum PieceVar : int {
    PieceClock = 1,
    PieceCellX = 2,
    PieceCellY = 3,
    PieceRestY = 4,
    PieceDelay = 5,
    PieceFall = 6
};
// EndingCollapseDebris.
enum CrumbVar : int { CrumbClock = 1, CrumbExactY = 3, CrumbSpeed = 4 };
// EndingDarkOverlay.
enum VeilVar : int { VeilAlpha = 8, VeilColour = 10, VeilFill = 11 };

// Cells of the ending's picture.
inline constexpr CellRect kBuilding{0, 0, 96, 107};
inline constexpr CellRect kRuin{0, 108, 96, 64};
inline constexpr CellRect kForegroundFigure{96, 0, 33, 72};
inline constexpr CellRect kCrumb{116, 128, 10, 10}; // four down the strip
// The five pieces: their cell, their place on the building and the frames before each falls.
struct Piece {
    CellRect cell;
    int dx, dy, delay;
};
inline constexpr Piece kPieces[5] = {{{96, 72, 18, 52}, 31, 0, 200},
                                     {{114, 72, 6, 10}, 47, 29, 64},
                                     {{120, 72, 5, 14}, 53, 21, 0},
                                     {{114, 88, 10, 28}, 14, 31, 94},
                                     {{96, 128, 20, 48}, 76, 36, 150}};

} // namespace ending
