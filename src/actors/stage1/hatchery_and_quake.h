// The hatch pods', hatchlings', their shots', the quake's and the rising roots' slots and states,
// for their file and their tests.
#pragma once

namespace hatchery {

enum HatchlingState { HatchGrow = 0, HatchOpen = 1, HatchClose = 2, HatchBob = 3 };

enum PodState { PodWaiting = 0, PodGrowing = 1, PodTied = 2 };

enum QuakeState { QuakeArmed = 0, QuakeShaking = 1, QuakeSweep = 2 };

// HatchPod: its state, vertical speed, and the blackboard entry its hatchling writes its step to.
enum PodVar { PodStateSlot = 0, PodSpeedY = 3, PodFlag = 6 };

// Hatchling: its state, clock, speeds; its bob step (0 until it has opened once), how many bobs it
// waits before closing, its pod's blackboard entry.
enum HatchlingVar {
    HatchStateSlot = 0,
    HatchClock = 1,
    HatchSpeedX = 2,
    HatchSpeedY = 3,
    HatchBobStep = 4,
    HatchBobWait = 5,
    HatchFlag = 6,
};

// HatchlingShot: its clock.
enum HatchShotVar { HatchShotClock = 1 };

// QuakeEvent: its state, clock, how far the front grows next frame, the world x of the next root.
enum QuakeVar { QuakeStateSlot = 0, QuakeClock = 1, QuakeGrowth = 2, QuakeNextRootX = 4 };

// RisingRoot: the type it is made with (0 or 1), kept in scratch once made.
enum RootVar { RootType = 0 };

} // namespace hatchery
