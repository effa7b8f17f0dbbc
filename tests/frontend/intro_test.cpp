// The title intro, run headless over the fixture title picture.
#include "frontend/frontend.h"
#include "screen_harness.h"

using namespace screen_test;

namespace {

class IntroTest : public ScreenTest {
  protected:
    int32_t picture = 0;
    void SetUp() override {
        ScreenTest::SetUp();
        picture = dxLoadGraph("data\\title.png", 0);
        ASSERT_GT(picture, 0);
    }
    std::function<int32_t()> intro() {
        return [this] { return runTitleIntro(picture); };
    }
};

TEST_F(IntroTest, RunsNinetyOneFramesAtEitherFrameSkip) {
    struct Case {
        uint8_t frameSkip;
        uint64_t flips;
    };
    for (const Case c : {Case{60, 91}, Case{30, 46}}) {
        SCOPED_TRACE(int(c.frameSkip));
        SetUp();
        settings.frameSkip = c.frameSkip;
        const int64_t start = dxGetNowHiPerformanceCount(0);
        EXPECT_EQ(runTitleIntro(picture), 0);
        EXPECT_EQ(polls(), 92u); // frame 91 sees the logo at full height and ends without drawing
        EXPECT_EQ(flips(), c.flips);
        // Paced at 60 frames per second whether or not a frame was drawn.
        const double frames = double(dxGetNowHiPerformanceCount(0) - start) / (1e6 / 60);
        EXPECT_GE(frames, 89.5);
        EXPECT_LE(frames, 92.5);
        TearDown();
    }
}

TEST_F(IntroTest, LastFrameShowsTheLogoSeventyOneRowsTall) {
    EXPECT_FALSE(runUntilPoll(intro(), 91));
    EXPECT_EQ(pixel(200, 86), 0u);
    EXPECT_EQ(pixel(200, 87), kLogo);
    EXPECT_EQ(pixel(200, 157), kLogo);
    EXPECT_EQ(pixel(200, 158), 0u);
    EXPECT_EQ(pixel(60, 60), kTitleArt); // the art is opaque from frame 64
}

TEST_F(IntroTest, LogoReachesFullWidthTwoRowsTallUnderTheBar) {
    // Frame 42: the bar's left edge at 192; the logo 144 wide and 2 rows tall, the bar over it.
    EXPECT_FALSE(runUntilPoll(intro(), 43));
    EXPECT_EQ(pixel(180, 87), kLogo);
    EXPECT_EQ(pixel(180, 88), kLogo);
    EXPECT_EQ(pixel(180, 89), 0u);
    EXPECT_EQ(pixel(180, 86), 0u);
    EXPECT_EQ(pixel(200, 87), kBar);
    EXPECT_EQ(pixel(200, 84), kBar);
}

TEST_F(IntroTest, TitleArtFadesInByFourPerFrame) {
    struct Case {
        uint64_t frame;
        int red;
    };
    for (const Case c : {Case{0, 0}, Case{10, 192 * 40 / 255}, Case{63, 192 * 252 / 255}, Case{64, 192}}) {
        SCOPED_TRACE(c.frame);
        SetUp();
        EXPECT_FALSE(runUntilPoll(intro(), c.frame + 1));
        EXPECT_NEAR(int(pixel(60, 60) >> 16), c.red, 2);
        TearDown();
    }
}

TEST_F(IntroTest, AttackOrPauseSkipsWithoutDrawingThatFrame) {
    struct Case {
        uint32_t button;
        uint64_t frame;
        uint64_t polls, flips;
    };
    const Case cases[] = {
        {kPadAttack, 0, 1, 0},   // held when the title cleared the masks: skips at once
        {kPadPause, 20, 21, 20}, // frames 0..19 drawn, frame 20 not
        {kPadAttack | kPadJump, 40, 41, 40},
        {kPadJump, 20, 92, 91}, // JUMP, SUB WEAPON and directions do not skip
        {kPadSub | kPadDown, 20, 92, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.frame);
        SetUp();
        script([c](uint64_t p) { return p >= c.frame ? c.button : 0u; });
        EXPECT_EQ(runTitleIntro(picture), 0);
        EXPECT_EQ(polls(), c.polls);
        EXPECT_EQ(flips(), c.flips);
        TearDown();
    }
}

TEST_F(IntroTest, EscapeEndsAfterTheFrameInWhichItIsSeen) {
    script(nullptr, 30);
    EXPECT_EQ(runTitleIntro(picture), -1);
    EXPECT_EQ(polls(), 31u); // the next pass returns before polling
    EXPECT_EQ(flips(), 31u); // frame 30 was drawn in full
}

TEST_F(IntroTest, ClosedWindowAndEscapeTogetherGiveMinusTwo) {
    headlessCloseWindow();
    script(nullptr, 0);
    EXPECT_EQ(runTitleIntro(picture), -2);
    EXPECT_EQ(polls(), 1u);
}

TEST_F(IntroTest, DamagedFrameSkipNeverTraps) {
    struct Case {
        uint8_t frameSkip;
        uint64_t polls, flips;
    };
    // 60 / frameSkip is the draw interval; a value that makes it 0 (or divides by 0) draws every
    // frame. With 7 (an interval of 8) the logo first reaches full width on frame 48, not 42.
    for (const Case c : {Case{0, 92, 91}, Case{7, 101, 13}, Case{61, 92, 91}, Case{255, 92, 91}}) {
        SCOPED_TRACE(int(c.frameSkip));
        SetUp();
        settings.frameSkip = c.frameSkip;
        EXPECT_EQ(runTitleIntro(picture), 0);
        EXPECT_EQ(polls(), c.polls);
        EXPECT_EQ(flips(), c.flips);
        TearDown();
    }
}

} // namespace
