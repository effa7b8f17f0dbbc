// The spike shaft: its director's slots and the room clock the wall spikes fire by.
#pragma once

enum ShaftVar { ShaftState = 0, ShaftMusicClock = 2 };
enum ShaftStateValue { ShaftSetUp = 0, ShaftClimb = 1, ShaftTop = 2 };

inline constexpr int kFlagShaftClock = 0; // +1 a frame; the wall spikes fire by it
