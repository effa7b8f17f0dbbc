// The edge flyers', their spawner's and the leapers' slots and states, for their file and their tests.
#pragma once

namespace edge_flyers {

// EdgeFlyer: its clock, speeds, wing cell, whether it carries an item (1), the world line it
// flies along and its direction of flight.
enum FlyerVar {
    FlyerClock = 1,
    FlyerSpeedX = 2,
    FlyerSpeedY = 3,
    FlyerCell = 4,
    FlyerCarrier = 5,
    FlyerLine = 6,
    FlyerDirection = 7,
};

// EdgeFlyerSpawner: the camera x from which no more flyers come (in tiles until made), its clock.
enum FlyerSpawnerVar { FlyerSpawnerLimitX = 0, FlyerSpawnerClock = 1 };

// PerchedLeaper: the state its leaper starts in, its clock.
enum PerchedVar { PerchedLeaperState = 0, PerchedClock = 1 };

// Leaper: its state, clock and speeds; the dart's three x steps and three y steps; the swoop's
// start point, the pivot it turns about, its turn a frame and the angle turned so far.
enum LeaperVar {
    LeaperStateSlot = 0,
    LeaperClock = 1,
    LeaperSpeedX = 2,
    LeaperSpeedY = 3,
    LeaperDartSteps = 4,
    LeaperDartStepY = 7,
    LeaperSwoopX = 5,
    LeaperSwoopY = 6,
    LeaperPivotX = 7,
    LeaperPivotY = 8,
    LeaperSwoopTurn = 10,
    LeaperSwoopAngle = 11,
};

enum LeaperState { LeaperRise = 0, LeaperHover = 1, LeaperSwoop = 2, LeaperDart = 3, LeaperFlee = 5 };

} // namespace edge_flyers
