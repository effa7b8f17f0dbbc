// The spike shaft: its director's slots and the room clock the wall spikes fire by.
#pragma once

#include "actors/shared/actor_kit.h"

enum ShaftVar { ShaftState = 0, ShaftMusicClock = 2 };
enum ShaftStateValue { ShaftSetUp = 0, ShaftClimb = 1, ShaftTop = 2 };

inline constexpr int kFlagShaftClock = 0; // +1 a frame; the wall spikes fire by it

// The shuttle and the wall spikes as this stage draws them: a spike that shoots left is read
// from the left end of its strip, one that shoots right from the right end.
inline constexpr CellRect kShaftShuttle{56, 96, 32, 8};
inline constexpr CellRect kShaftSpikeLeft{0, 152, 132, 8};
inline constexpr CellRect kShaftSpikeRight{60, 152, 132, 8};
