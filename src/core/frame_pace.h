// Frame pacing: the play loop and every screen end their pass here, so the game runs at sixty
// passes a second whatever it draws.
#pragma once

#include <cstdint>

// One frame is 1,000,000/60 microseconds, rounded up to the clock's whole microseconds.
inline constexpr int64_t kFrameMicros = 16667;

// A screen's or the play loop's frame rhythm: the clock reading the next frame counts from.
struct FramePace {
    int64_t mark = 0;    // microseconds
    bool marked = false; // a frame has been paced; the first pass does not wait
};

// Waits, asleep, until one frame after the mark and moves the mark on by exactly one frame, so the
// rhythm holds however late each wait wakes and however long the clock has run. The first pass of
// a rhythm only marks the time; a frame that overran its deadline is not made up, the next one
// counts from when it ended.
void paceFrame(FramePace& pace);
