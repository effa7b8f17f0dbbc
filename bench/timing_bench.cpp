// How close to their deadlines the SDL backend's waits and flips end, on SDL's off-screen display
// and silent audio driver. They sleep right up to the deadline and wake as the system's sleeps
// do, some tens of microseconds late; frames count from their deadlines, so that does not add up
// and play holds 60.0 frames a second.
// Each benchmark reports the median and the 90th percentile of the lateness in microseconds; on a
// busy machine the 90th percentile shows the scheduler's delays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/dx.h"
#include "platform/platform.h"

namespace {

bool startSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    PlatformConfig config;
    config.backend = Backend::Sdl;
    platformConfigure(config);
    return dxDxLib_Init() == 0;
}

void report(benchmark::State& state, std::vector<int64_t> late) {
    if (late.empty()) return;
    std::sort(late.begin(), late.end());
    state.counters["median_late_us"] = static_cast<double>(late[late.size() / 2]);
    state.counters["p90_late_us"] = static_cast<double>(late[late.size() * 9 / 10]);
}

// platformWaitUntil, 3 ms ahead.
void BM_WaitUntilLateness(benchmark::State& state) {
    if (!startSdl()) {
        state.SkipWithError("no off-screen display in this SDL");
        return;
    }
    std::vector<int64_t> late;
    for (auto _ : state) {
        const int64_t deadline = dxGetNowHiPerformanceCount() + 3000;
        platformWaitUntil(deadline);
        late.push_back(dxGetNowHiPerformanceCount() - deadline);
    }
    dxDxLib_End();
    report(state, late);
}
BENCHMARK(BM_WaitUntilLateness)->Iterations(60)->UseRealTime();

// Flips: frame n of the rhythm is due n sixtieths of a second after the first.
void BM_FlipLateness(benchmark::State& state) {
    if (!startSdl()) {
        state.SkipWithError("no off-screen display in this SDL");
        return;
    }
    std::vector<int64_t> late;
    dxScreenFlip();
    const int64_t start = dxGetNowHiPerformanceCount();
    int64_t frame = 0;
    for (auto _ : state) {
        dxScreenFlip();
        ++frame;
        late.push_back(dxGetNowHiPerformanceCount() - (start + frame * 1000000 / 60));
    }
    dxDxLib_End();
    report(state, late);
}
BENCHMARK(BM_FlipLateness)->Iterations(60)->UseRealTime();

} // namespace
