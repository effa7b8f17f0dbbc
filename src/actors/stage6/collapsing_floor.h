// The collapsing corridor: its director, the crumbling tile columns, the falling slabs and the
// swoopers sent in waves while the floor breaks up. The slots and the blackboard entries the kinds
// share, named for the tests too.
#pragma once

#include "actors/shared/actor_kit.h"

// CollapsingFloorEvent (the director).
enum CollapseVar {
    CollapseClock = 1,     // 0 before the break, then frames of the collapse
    CollapseStep = 2,      // its own horizontal step, -1 or -2
    CollapseTile = 4,      // the tile index of its column at the break
    CollapseWaveClock = 6, // swoopers come on this clock
    CollapseWarnings = 7,  // warning frames counted
    CollapseLatePiece = 8, // column offset of the next late floor piece: 0, 4, .., 16
};

// CrumblingTileColumn.
enum CrumbleVar { CrumbleActive = 0, CrumbleClock = 1, CrumbleTile = 4, CrumbleShardShift = 6 };

// FallingSlabPlatform.
enum SlabVar {
    SlabClock = 1,
    SlabSpeedY = 3,
    SlabCellX = 4,
    SlabCellY = 5,
    SlabSegment = 6, // index of its segment in the floor set
    SlabInset = 7,   // inset of its standing band from each side
    SlabTopDepth = 8 // depth of its top line below y
};

// WaveSwooper.
enum SwooperVar {
    SwooperState = 0,
    SwooperClock = 1,
    SwooperSpeedX = 2,
    SwooperSpeedY = 3,
    SwooperCellMemo = 4, // the previous wing cell in the background, then a frame count in the plane
    SwooperNumber = 5,   // its attacker number, 0 for the background crowd
    SwooperTargetX = 6,  // where it steers: screen x in the plane, world x at a hover place
    SwooperMaxSpeed = 7, // the largest horizontal speed, then the hover height
    SwooperTint = 8,
    SwooperQueue = 9, // its queue place minus 10, 0 for none
    SwooperScale = 10,
    SwooperAngle = 11,
};
enum SwooperStateValue {
    SwooperBackground = 0,
    SwooperDive = 1,
    SwooperSweep = 2,
    SwooperSettle = 3,
    SwooperPlane = 4,
    SwooperHover = 5,
    SwooperDying = 8,
    SwooperGone = 9,
};

// WaveSwooperFireball.
enum SwooperFireballVar { SwooperFireballClock = 1, SwooperFireballOwner = 5, SwooperFireballScale = 10 };

// The corridor's blackboard.
inline constexpr int kFlagCollapsePhase = 0; // 0 before the break, 1 collapsing, 2 floor gone
inline constexpr int kFlagSwoopersMade = 1;
inline constexpr int kFlagSwoopersDowned = 2; // kills; from 7 on also the late pieces' clock
inline constexpr int kFlagHoverNear = 3;      // the hover place at world x 496 is taken
inline constexpr int kFlagHoverFar = 4;       // the hover place at world x 688 is taken
inline constexpr int kFlagQueueFirst = 16;    // 16 to 22: the attack queue
inline constexpr int kFlagQueueLast = 22;

inline constexpr int kCollapseFloorGoneX = 784; // world x where the rest of the floor drops
inline constexpr int kCollapseFirstBreakX = 2912;
inline constexpr int kHoverNearX = 496;
inline constexpr int kHoverFarX = 688;

// The cells, in the stage picture unless said otherwise. A far swooper's wing cells lie side by
// side from kSwooperFar on, 16 apart; the narrow and the wide shards have a second cell below.
inline constexpr CellRect kSwooperFar{80, 0, 16, 23};
inline constexpr CellRect kSwooperWingsUp{0, 0, 76, 58};
inline constexpr CellRect kSwooperWingsSpread{0, 58, 108, 35};
inline constexpr CellRect kSwooperWingsDown{0, 93, 50, 55};
inline constexpr CellRect kRubble{112, 32, 8, 8}; // and the one 8 to its right
inline constexpr CellRect kBlockTop{142, 23, 18, 13};
inline constexpr CellRect kBlockMiddle{112, 23, 16, 9};
inline constexpr CellRect kBlockBottom{128, 23, 14, 15};
inline constexpr CellRect kShardNarrow{97, 23, 11, 9};
inline constexpr CellRect kShardWide{80, 23, 17, 14};
inline constexpr CellRect kFloorPiece{108, 43, 56, 37};
inline constexpr CellRect kBigSlab{0, 160, 104, 96};
inline constexpr CellRect kSwooperFireball{82, 48, 14, 14}; // common.png, and the one below it
