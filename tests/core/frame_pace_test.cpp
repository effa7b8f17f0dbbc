// The frame pacing every screen and the play loop share, on the headless clock: when it waits,
// how far, and where the next frame counts from.
#include "core/frame_pace.h"

#include <gtest/gtest.h>

#include "platform/dx.h"
#include "platform/platform.h"

namespace {

class FramePaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformConfig config;
        config.backend = Backend::Headless;
        platformConfigure(config);
        platformWaitUntil(1000); // a clock that is not at 0, as after any screen has run
    }
    static int64_t now() { return dxGetNowHiPerformanceCount(0); }
};

TEST_F(FramePaceTest, TheFirstPassOnlyMarksThenEachPassWaitsOneFrameFromTheLast) {
    FramePace pace;
    paceFrame(pace);
    EXPECT_EQ(now(), 1000) << "the first pass does not wait";
    EXPECT_TRUE(pace.marked);
    EXPECT_EQ(pace.mark, 1000);
    for (int frame = 1; frame <= 3; ++frame) {
        paceFrame(pace);
        EXPECT_EQ(now(), 1000 + frame * kFrameMicros);
        EXPECT_EQ(pace.mark, now());
    }
}

TEST_F(FramePaceTest, APassThatTookPartOfTheFrameWaitsOnlyForTheRest) {
    FramePace pace;
    paceFrame(pace);
    platformWaitUntil(now() + 10000); // the pass's own work
    paceFrame(pace);
    EXPECT_EQ(now(), 1000 + kFrameMicros);
    // A shown frame moves the headless clock by a sixtieth of a second; the rest is under one
    // microsecond, and the rhythm still counts whole frames from the first mark.
    dxScreenFlip();
    paceFrame(pace);
    EXPECT_EQ(pace.mark, 1000 + 2 * kFrameMicros);
}

TEST_F(FramePaceTest, AnOverrunFrameIsNotMadeUp) {
    FramePace pace;
    paceFrame(pace);
    platformWaitUntil(now() + 5 * kFrameMicros);
    const int64_t late = now();
    paceFrame(pace);
    EXPECT_EQ(now(), late) << "no wait after a frame that overran";
    EXPECT_EQ(pace.mark, late) << "the next frame counts from when this one ended";
    paceFrame(pace);
    EXPECT_EQ(now(), late + kFrameMicros);
}

TEST_F(FramePaceTest, TheDeadlineStaysExactLateInALongRun) {
    FramePace pace;
    pace.marked = true;
    pace.mark = int64_t{1} << 40;
    platformWaitUntil(pace.mark);
    paceFrame(pace);
    EXPECT_EQ(now(), (int64_t{1} << 40) + kFrameMicros);
    EXPECT_EQ(pace.mark, now());
}

TEST_F(FramePaceTest, ReadingTheClockNeverMovesIt) {
    const int64_t before = now();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(now(), before);
}

} // namespace
