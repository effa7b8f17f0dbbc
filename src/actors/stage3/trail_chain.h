// The trail chain: a flying head and seven links that follow the trail it leaves on the room's
// blackboard. The names of their slots and cells, and the layout of the trail's entries.
#pragma once

#include "actors/shared/actor_kit.h"

namespace chain {

// Both kinds are made with their first blackboard entry b (in their first slot): b holds the chain's clock
// (0 asleep, +1 a frame awake, -1, -2, ... after the head's death), b + 2i - 1 and b + 2i the
// trail's point i (1..7, 1 the newest: a world x and a screen y), b + 15 is cleared.
constexpr int clockEntry(int b) {
    return b;
}
constexpr int pointXEntry(int b, int i) {
    return b + 2 * i - 1;
}
constexpr int pointYEntry(int b, int i) {
    return b + 2 * i;
}
constexpr int kTrailPoints = 7;
constexpr int kSteerEvery = 12;

// TrailChainHead: `scratch` keeps its hit points at the last steering.
enum HeadVar : int {
    HeadBase = 0,
    HeadSpeedY = 1,
    HeadSpeedX = 2,
    HeadStepX = 3, // three x steps (3..5), three y steps (6..8); the next point in 6 and 7
    HeadNextX = 6,
    HeadNextY = 7,
    HeadStepY = 6,
    HeadMood = VarTouch, // 0 asleep, 2 awake, 5..3 veering after a hit, 1 dead
    HeadAngle = VarAngle,
};
constexpr int kHeadAsleep = 0, kHeadDead = 1, kHeadAwake = 2, kHeadStruck = 5;
constexpr int kHeadHitPoints = 22;
constexpr int kHeadScore = 500;
inline constexpr CellRect kHeadCell{32, 0, 16, 19};

// TrailChainLink: `hitPoints` holds its place i (1..7).
enum LinkVar : int {
    LinkBase = 0,
    LinkPlaceParam = 1, // as made: its place and its facing
    LinkFacingParam = 5,
    LinkSpeedY = 1,
    LinkSpeedX = 2,
    LinkStepX = 3,
    LinkStepY = 6,
    LinkAngle = VarAngle,
};
inline constexpr CellRect kLinkCell{32, 19, 22, 18};

// The turns of its steering (radians).
constexpr double kTurn30 = 0.5235987756666667;
constexpr double kTurn330 = 5.7595865323333335;
constexpr double kTurn90 = 1.570796327;
constexpr double kTurn270 = 4.712388981;

} // namespace chain
