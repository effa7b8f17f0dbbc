// The water section's slots and states: its director, drifting platforms, leapers and the carrier spawner,
// for their file and their tests.
#pragma once

namespace water_section {

// --- WaterLeaper's ---
enum LeaperState { LeaperSwim = 0, LeaperRise = 1, LeaperRearUp = 2, LeaperLeap = 3, LeaperResurface = 4 };

enum DirectorVar : int {
    DirFloodClock = 1,
    DirCycleClock = 2,
    DirNextLeaper = 4,
    DirCameraStep = 6,
    DirTileUnderFeet = 8,
    DirLastTileUnderFeet = 9,
};

enum DriftingPlatformVar : int {
    DriftSegment = 5,
    DriftRiddenNow = 6,
    DriftRiddenBefore = 7,
};

enum WaterLeaperVar : int {
    LeaperStateSlot = 0,
    LeaperClock = 1,
    LeaperSpeedX = 2,
    LeaperSpeedY = 3,
    LeaperHomeDepth = 4,
    LeaperDefeatClock = 8,
};

enum CarrierSpawnerVar : int {
    SpawnerCameraLimit = 0,
    SpawnerClock = 1,
};

} // namespace water_section
