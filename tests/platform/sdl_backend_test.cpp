// The SDL backend on SDL's off-screen display and silent audio driver: real time, paced flips,
// and waits that sleep instead of spinning.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/platform_fixture.h"
#include "platform/pxtone.h"

namespace {

class SdlBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No OpenGL: the off-screen display then draws in software, and no graphics driver is
        // loaded that keeps allocations past the end of the process (the leak check would see them).
        setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
        // The off-screen display needs no X display. With one named and no session bus, the bus
        // library would look for a bus through X and keep what it allocated for that past the end.
        unsetenv("DISPLAY");
        PlatformConfig config;
        config.backend = Backend::Sdl;
        config.dataDir = dir.path.string();
        platformConfigure(config);
        if (dxDxLib_Init() != 0) GTEST_SKIP() << "no off-screen display in this SDL";
    }
    void TearDown() override { dxDxLib_End(); }
    struct ScratchDir {
        ScratchDir() {
            std::string pattern = (std::filesystem::temp_directory_path() / "sixfold-sdl-XXXXXX").string();
            std::vector<char> buf(pattern.begin(), pattern.end());
            buf.push_back(0);
            path = mkdtemp(buf.data());
        }
        ~ScratchDir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    } dir;
};

using Clock = std::chrono::steady_clock;

// What holds however busy the machine is: flips and waits never end early, the platform clock
// counts real microseconds, and the waiting is done asleep. How close to their deadlines waits
// and flips end is measured by the timing benchmarks (bench/timing_bench.cpp).
TEST_F(SdlBackend, FlipsArePacedToSixtyASecond) {
    // The platform clock's readings lie between the steady clock's readings around them.
    auto before = Clock::now();
    const int64_t startMicros = dxGetNowHiPerformanceCount();
    auto after = Clock::now();
    dxScreenFlip(); // the first flip sets the rhythm
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < 12; ++i)
        dxScreenFlip();
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    auto endBefore = Clock::now();
    const int64_t micros = dxGetNowHiPerformanceCount() - startMicros;
    auto endAfter = Clock::now();
    const auto us = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    };
    EXPECT_GE(micros, 12 * 1000000 / 60); // 12 frames after the first are 0.2 s at the least
    EXPECT_GE(micros, us(endBefore - after) - 2);
    EXPECT_LE(micros, us(endAfter - before) + 2);
    EXPECT_LT(cpuSeconds, 0.1); // the flips wait asleep; spinning would use the whole 0.2 s
    EXPECT_EQ(dxProcessMessage(), 0);
}

// Waits through the platform never end before their deadline, and the waiting is spent asleep.
TEST_F(SdlBackend, WaitsNeverEndEarlyAndSleep) {
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < 15; ++i) {
        const int64_t deadline = dxGetNowHiPerformanceCount() + 20000;
        platformWaitUntil(deadline);
        EXPECT_GE(dxGetNowHiPerformanceCount(), deadline) << "wait " << i;
    }
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    EXPECT_LT(cpuSeconds, 0.1); // the 0.3 s of waiting is spent asleep
}

TEST_F(SdlBackend, SongStateFollowsRealTime) {
    writeOgg(dir.path / "bgm" / "5.ogg", 44100, 22050);
    ASSERT_EQ(pxtone_Tune_Load(nullptr, nullptr, "bgm\\5.ptcop"), 1);
    pxtone_Tune_Start(0, 0);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);
    dxWaitTimer(100);
    int kept = pxtone_Tune_Stop();
    EXPECT_GE(kept, 2205); // at least a tenth of a second at 22050 frames a second
    EXPECT_LT(kept, 22050);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    EXPECT_EQ(platformEvents().songsStarted, (std::vector<std::string>{"bgm\\5.ptcop"}));
}

// Without a screen (no X or Wayland display named) SDL would fall back to a display that shows
// nothing; the start must fail instead, so that the game reports it and ends rather than running
// unseen with no way to close it.
TEST(SdlBackendStart, FailsWhereThereIsNoScreen) {
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a console display may be usable here";
    struct SavedEnv {
        std::string name;
        std::optional<std::string> value;
    };
    std::vector<SavedEnv> saved;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        unsetenv(name);
    }
    PlatformConfig config;
    config.backend = Backend::Sdl;
    platformConfigure(config);
    EXPECT_EQ(dxDxLib_Init(), -1);
    EXPECT_EQ(dxDxLib_End(), 0);
    for (const SavedEnv& e : saved)
        if (e.value) setenv(e.name.c_str(), e.value->c_str(), 1);
}

// A song that does not loop falls silent at its end even when nothing looks at it then (a wait
// of the game's), and one that loops keeps sounding; the flag may change while a song plays.
TEST_F(SdlBackend, MixerPlaysASongOnceOrOnAndOnAsTheLoopFlagSays) {
    writeOgg(dir.path / "bgm" / "out.ogg", 2205, 22050); // a tenth of a second
    pxtone_Tune_SetLoop(0);
    ASSERT_EQ(pxtone_Tune_Load(nullptr, nullptr, "bgm\\out.ptcop"), 1);
    pxtone_Tune_Start(0, 0);
    if (!platformMusicState().mixerPlaying) GTEST_SKIP() << "no audio device";
    dxWaitTimer(400);
    EXPECT_FALSE(platformMusicState().mixerPlaying) << "played once";
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);

    pxtone_Tune_SetLoop(1);
    pxtone_Tune_Start(0, 0);
    dxWaitTimer(400);
    EXPECT_TRUE(platformMusicState().mixerPlaying) << "loops";
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);

    pxtone_Tune_SetLoop(0); // while it plays: it ends at its end
    dxWaitTimer(300);
    EXPECT_FALSE(platformMusicState().mixerPlaying) << "looping turned off while playing";
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
}

} // namespace
