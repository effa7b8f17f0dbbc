// The shutters', the retracting scenery's, the shell pieces' and the eight-way chaser's slots and
// states, for their file and their tests.
#pragma once

namespace shutters_and_shell {

// ClosingShutter: its blackboard entry (also which shutter it is), clock, state, vertical speed
// and how much it grows a frame.
enum ShutterVar {
    ShutterFlag = 0,
    ShutterClock = 1,
    ShutterStateSlot = 2,
    ShutterSpeedY = 3,
    ShutterGrowth = 4
};

// RetractingScenery: its state, clock and how many rows it loses a frame.
enum RetractVar { RetractStateSlot = 0, RetractClock = 1, RetractStep = 4 };

// FallingShellPiece: the blackboard entry it falls on, its state, vertical speed, clock and the
// jump it comes loose with.
enum ShellVar { ShellFlag = 0, ShellStateSlot = 2, ShellSpeedY = 3, ShellClock = 4, ShellJump = 5 };

// EightWayChaser: its state, clock, speeds, the direction chosen, its hit points last frame.
enum ChaserVar {
    ChaserStateSlot = 0,
    ChaserClock = 1,
    ChaserSpeedX = 2,
    ChaserSpeedY = 3,
    ChaserDirX = 4,
    ChaserDirY = 5,
    ChaserLastHitPoints = 6,
};

enum ChaserState { ChaserGrow = 0, ChaserChoose = 1, ChaserMove = 2, ChaserRecoil = 3 };

} // namespace shutters_and_shell
