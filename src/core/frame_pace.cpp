// Frame pacing on the platform's sleeping wait.
#include "core/frame_pace.h"

#include "platform/dx.h"
#include "platform/platform.h"

void paceFrame(FramePace& pace) {
    if (pace.marked) {
        const int64_t deadline = pace.mark + kFrameMicros;
        if (dxGetNowHiPerformanceCount(0) < deadline) {
            platformWaitUntil(deadline);
            // The wait sleeps rather than spins, so it wakes a little after the deadline; the
            // next frame still counts from the deadline, or the game would run slow by that much
            // every frame. Only a wake-up later than a whole frame starts a new rhythm.
            const int64_t woke = dxGetNowHiPerformanceCount(0);
            pace.mark = woke - deadline < kFrameMicros ? deadline : woke;
            return;
        }
    }
    pace.mark = dxGetNowHiPerformanceCount(0);
    pace.marked = true;
}
