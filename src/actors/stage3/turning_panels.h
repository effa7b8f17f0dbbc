// Stage 3's turning wall panels and their edges: the names of their private slots and states.
#pragma once

#include "actors/shared/actor_kit.h"

namespace panels {

// --- TurningWallPanel ----------------------------------------------------------------------------
enum PanelVar {
    PanelTurn = 0,
    PanelClock = 1,
    PanelFacingParam = 2, // the facing it was created with, cleared once read
    PanelPartnerMade = 3,
    PanelEntry = 4, // its blackboard entry n: n its screen x, n + 1 its drawn width
    PanelSpeed = 7,
    PanelDrawW = VarDrawW,
    PanelDrawH = VarDrawH,
};
// The panel's turn states.
constexpr int PanelStill = 0;
constexpr int PanelNarrowFast = 1;
constexpr int PanelWidenFast = 2;
constexpr int PanelNarrowSlow = 3;
constexpr int PanelWidenSlow = 4;
constexpr int kPanelWidth = 26;
constexpr int kPanelHeight = 64;
// The two faces in the stage picture (row 0): seen facing right, and the other.
constexpr int kFaceRightX = 0;
constexpr int kFaceLeftX = 38;
// In room 3 every panel turns every 140 frames, starting at this frame of each period.
constexpr int kTurnPeriod = 140;
constexpr int kTurnStart = 40;
// The ascent's first step removes panels and edges.
constexpr int kFlagAscentStep = 16;

// --- TurningPanelEdge ----------------------------------------------------------------------------
enum EdgeVar {
    EdgeSide = 0,
    EdgeCellParam = 2,
    EdgeEntry = 4,
    EdgePassedZero = 5,
    EdgeSettled = 7,
    EdgeLastW = 8,
    EdgeDrawW = VarDrawW,
    EdgeDrawH = VarDrawH,
};
constexpr int kEdgeCellRightX = 26;
constexpr int kEdgeCellLeftX = 32;

} // namespace panels
