// The ending credits, run headless: the scroll, the closing picture and message, the leave.
#include "frontend/frontend.h"
#include "screen_harness.h"

using namespace screen_test;

namespace {

using CreditsTest = ScreenTest;

TEST_F(CreditsTest, LeavesOnlyOnANewPressAfterPass2800) {
    struct Case {
        uint8_t frameSkip;
        uint64_t flips; // drawing passes 0..2802, then the 65 flips of the fade
    };
    for (const Case c : {Case{60, 1402 + 65}, Case{30, 701 + 65}}) {
        SCOPED_TRACE(int(c.frameSkip));
        SetUp();
        settings.frameSkip = c.frameSkip;
        // Pressed at 100 and at 2800 (too early), still held at 2801 (not new), pressed again at 2803.
        script(
            [](uint64_t p) { return (p == 100 || p == 2800 || p == 2801 || p == 2803) ? kPadAttack : 0u; });
        EXPECT_EQ(runEndingCredits(), 0);
        EXPECT_EQ(polls(), 2804u);
        EXPECT_EQ(flips(), c.flips);
        EXPECT_EQ(pixel(160, 120), 0u); // faded to black
        TearDown();
    }
}

TEST_F(CreditsTest, PauseLeavesToo) {
    script(pressesAt({{2801, kPadPause}}));
    EXPECT_EQ(runEndingCredits(), 0);
    EXPECT_EQ(polls(), 2802u);
}

TEST_F(CreditsTest, FirstLineStandsOnRowZeroAcrossTheTurnOfTheScroll) {
    // "OSKERVAIL" spans x 128..190; its glyphs fill their 8 rows in the fixture font.
    struct Case {
        uint64_t pass;
        bool row0, row7;
    };
    const Case cases[] = {
        {1158, false, true}, // scrollY about 1.24: rows 1..8
        {1160, true, true},  // about 0.8: truncated to 0
        {1168, true, true},  // about -0.96: truncated toward zero, still 0
        {1170, true, false}, // about -1.4: rows -1..6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        SetUp();
        EXPECT_FALSE(runUntilPoll(runEndingCredits, c.pass + 1));
        EXPECT_EQ(pixel(129, 0) == kFont, c.row0);
        EXPECT_EQ(pixel(129, 7) == kFont, c.row7);
        TearDown();
    }
}

TEST_F(CreditsTest, ClosingPictureFadesInAfterTheScroll) {
    struct Case {
        uint64_t pass;
        int green;
    };
    // The closing phase starts on pass 2582 at alpha 0 and rises by 3 per pass up to 255.
    for (const Case c : {Case{2580, 0}, Case{2600, 54}, Case{2668, 255}, Case{2700, 255}}) {
        SCOPED_TRACE(c.pass);
        SetUp();
        EXPECT_FALSE(runUntilPoll(runEndingCredits, c.pass + 1));
        EXPECT_NEAR(int((pixel(150, 110) >> 8) & 0xFF), c.green, 2);
        TearDown();
    }
}

// Frame skip draws every fourth pass instead of every second, while the scroll, the fade-in and the
// typing advance on every pass: each shows on the first drawing pass at or after its own pass.
TEST_F(CreditsTest, TimelineAtBothFrameSkipSettings) {
    struct Case {
        uint8_t frameSkip;
        uint64_t pass;
        bool lineOnLastRow; // line 1 at y 239
        int closingGreen;   // the closing picture's alpha, or -1 when not looked at
        int letters;        // letters of the closing message shown, or -1 when not looked at
    };
    const Case cases[] = {
        {60, 73, false, -1, -1},   {60, 74, true, -1, -1},     {30, 74, false, -1, -1},
        {30, 76, true, -1, -1},    {60, 2600, false, 54, -1},  {30, 2600, false, 54, -1},
        {30, 2602, false, 54, -1}, {30, 2664, false, 246, -1}, {30, 2668, false, 255, -1},
        {30, 2890, false, 255, 0}, {30, 2892, false, 255, 1},  {30, 3264, false, 255, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame skip " << int(c.frameSkip) << " pass " << c.pass);
        SetUp();
        settings.frameSkip = c.frameSkip;
        settings.difficulty = DifficultyHard;
        settings.fullRun = 1;
        EXPECT_FALSE(runUntilPoll(runEndingCredits, c.pass + 1));
        EXPECT_EQ(pixel(129, 239) == kFont, c.lineOnLastRow);
        if (c.closingGreen >= 0) {
            EXPECT_NEAR(int((pixel(150, 110) >> 8) & 0xFF), c.closingGreen, 2);
        }
        for (int letter = 0; c.letters >= 0 && letter < 32; ++letter) {
            EXPECT_EQ(pixel(48 + 7 * letter + 3, 143) == kFont, letter < c.letters) << "letter " << letter;
        }
        TearDown();
    }
}

TEST_F(CreditsTest, ClosingMessageOnlyAfterAFullRunOnHardOrExpert) {
    struct Case {
        uint8_t difficulty, fullRun;
        bool shown;
    };
    const Case cases[] = {{0, 1, false}, {1, 1, true}, {2, 1, true}, {1, 0, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << "/" << int(c.fullRun));
        SetUp();
        settings.difficulty = c.difficulty;
        settings.fullRun = c.fullRun;
        EXPECT_FALSE(runUntilPoll(runEndingCredits, 3301));
        EXPECT_EQ(pixel(50, 143) == kFont, c.shown);
        EXPECT_EQ(pixel(48 + 7 * 31 + 3, 143) == kFont, c.shown); // the last letter
        TearDown();
    }
}

TEST_F(CreditsTest, ClosingMessageIsTypedOneLetterPerTwelvePasses) {
    struct Case {
        uint64_t pass;
        int lettersShown;
    };
    for (const Case c : {Case{2890, 0}, Case{2892, 1}, Case{2904, 2}, Case{3262, 31}, Case{3264, 32}}) {
        SCOPED_TRACE(c.pass);
        SetUp();
        settings.difficulty = DifficultyHard;
        settings.fullRun = 1;
        EXPECT_FALSE(runUntilPoll(runEndingCredits, c.pass + 1));
        for (int letter = 0; letter < 32; ++letter) {
            const bool shown = pixel(48 + 7 * letter + 3, 143) == kFont;
            EXPECT_EQ(shown, letter < c.lettersShown) << "letter " << letter;
        }
        TearDown();
    }
}

TEST_F(CreditsTest, EscapeEndsAfterOneFrame) {
    script(nullptr, 0);
    EXPECT_EQ(runEndingCredits(), -1);
    EXPECT_EQ(polls(), 1u);
    EXPECT_EQ(flips(), 1u);
}

TEST_F(CreditsTest, DamagedFrameSkipNeverTraps) {
    struct Case {
        uint8_t frameSkip;
        uint64_t flips; // over passes 0..9
    };
    for (const Case c : {Case{60, 5}, Case{30, 3}, Case{0, 10}, Case{1, 10}, Case{200, 10}}) {
        SCOPED_TRACE(int(c.frameSkip));
        SetUp();
        settings.frameSkip = c.frameSkip;
        script(nullptr, 9);
        EXPECT_EQ(runEndingCredits(), -1);
        EXPECT_EQ(flips(), c.flips);
        TearDown();
    }
}

} // namespace
