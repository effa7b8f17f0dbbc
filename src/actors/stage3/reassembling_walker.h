// The reassembling walker and its pieces: the names of their slots, states and cells.
#pragma once

#include "actors/shared/actor_kit.h"

namespace reassembling {

// ReassemblingWalker.
enum WalkerVar : int {
    WalkerState = 0,
    WalkerEntryParam = 0, // as made
    WalkerClock = 1,
    WalkerSpeedX = 2,
    WalkerEntry = 4,  // the blackboard entry its pieces count their landings in
    WalkerRises = 5,  // as made: 1 to start as a heap that rises
    WalkerCrossX = 7, // the point its probes last crossed (world)
    WalkerCrossY = 8,
};
inline constexpr int WalkerWalking = 0, WalkerCollapsed = 1, WalkerRising = 2, WalkerComingApart = 3;
// Its cells: the walk on row 50 (x 0, 24, 48), the heap on the same row (x 72..216), and row 96
// while it comes apart.
constexpr int kWalkerRow = 50;
constexpr int kWalkerApartRow = 96;
constexpr int kWalkerW = 24, kWalkerH = 46;
constexpr int kHeapFirst = 72, kHeapLast = 216;
constexpr int kWalkerScore = 10;

// ReassemblingWalkerPiece.
enum PieceVar : int {
    PieceEntry = 0,
    PieceFacingParam = 5, // as made
    PieceClock = 1,
    PieceNumber = 2,
    PieceSpeedY = 3,
    PieceLanding = 4, // the world y of the floor it lands on
};
// The six pieces: the frame of the coming apart that drops each, the walker's cell x set then
// (row 96; -1: none), the offset facing right and left, and the piece's cell.
struct PieceSpec {
    int frame, walkerCellX, rightX, leftX, dy;
    CellRect cell;
};
inline constexpr PieceSpec kPieces[6] = {
    {26, -1, 13, 2, 2, {0, 16, 9, 10}},   {32, 24, 7, 6, 21, {0, 26, 11, 11}},
    {38, 48, 5, 2, 8, {11, 16, 17, 15}},  {44, 72, 10, 7, 18, {0, 37, 7, 8}},
    {50, 96, 6, 6, 24, {11, 32, 12, 13}}, {56, -1, 4, 3, 35, {100, 131, 17, 11}}};
constexpr int kPieceCount = 6;
// The counter's value once the walker is rebuilt: every piece left goes.
constexpr double kRebuilt = -1;

} // namespace reassembling
