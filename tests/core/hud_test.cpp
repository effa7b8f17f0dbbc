// The HUD: extra lives by score, the lives display after a change, the clamps, the boss gauge,
// and the bitmap font's text and numbers.
#include "core/hud.h"

#include <filesystem>
#include <vector>

#include "core/state.h"
#include "game_loop_fixture.h"

namespace {

using namespace playtest;

using HudTest = PlayTest;

TEST_F(HudTest, ExtraLifeComesWhenTheScoreEntersTheUpperHalfOfABand) {
    struct Case {
        int32_t seen, now;
        int livesGained;
    };
    const Case cases[] = {
        {19999, 20001, 1}, {59000, 60000, 1}, {99999, 100000, 1}, // 20000, 60000, 100000
        {39999, 60001, 0}, // jumped from one upper half into the next: no life
        {20000, 39999, 0}, {40000, 59999, 0}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        status.lives = 3;
        status.livesAtLastHud = 3;
        status.scoreAtLastHud = c.seen;
        status.score = c.now;
        platformClearEvents();
        drawHud();
        EXPECT_EQ(status.lives, 3 + c.livesGained) << c.seen << " -> " << c.now;
        EXPECT_EQ(timesPlayed("1up"), c.livesGained) << c.seen << " -> " << c.now;
        EXPECT_EQ(status.scoreAtLastHud, c.now);
    }
}

TEST_F(HudTest, LivesShowForFiveSecondsOfPlayAfterAChangeThenTheScore) {
    struct Case {
        uint8_t frameSkip;
        int hudPasses; // drawn frames in five seconds
    };
    for (const Case c : {Case{FrameSkipOff, 300}, Case{FrameSkipOn, 150}}) {
        settings.frameSkip = c.frameSkip;
        status.lifeDisplayTicks = 0;
        status.lives = 4; // a life was gained since the last HUD
        status.livesAtLastHud = 3;
        for (int pass = 0; pass < c.hudPasses; ++pass) {
            dxClearDrawScreen();
            drawHud();
            ASSERT_EQ(pixel(37, 9), glyphColour('P')) << "pass " << pass;
        }
        dxClearDrawScreen();
        drawHud();
        EXPECT_EQ(pixel(37, 12), kScoreLabel);
        EXPECT_EQ(status.lifeDisplayTicks, 0);
    }
}

TEST_F(HudTest, WhilePausedTheLivesShowAndTheCountStandsStill) {
    status.lifeDisplayTicks = 120;
    play.pauseState = PauseStatePaused;
    drawHud();
    drawHud();
    EXPECT_EQ(pixel(37, 9), glyphColour('P'));
    EXPECT_EQ(status.lifeDisplayTicks, 120);
    play.pauseState = PauseStateRunning;
    status.lifeDisplayTicks = 0;
    dxClearDrawScreen();
    drawHud();
    EXPECT_EQ(pixel(37, 12), kScoreLabel);
}

TEST_F(HudTest, HitPointsAndHeartsAreClampedToWhatTheHudCanShow) {
    player()->hitPoints = 20;
    status.hearts = 120;
    drawHud();
    EXPECT_EQ(player()->hitPoints, 16);
    EXPECT_EQ(status.hearts, 99);
    EXPECT_EQ(pixel(35 + 4 * 15 + 1, 20), kPip);
    EXPECT_NE(pixel(35 + 4 * 16 + 1, 20), kPip);

    player()->hitPoints = 3;
    status.hearts = -1;
    dxClearDrawScreen();
    drawHud();
    EXPECT_EQ(status.hearts, 0);
    EXPECT_EQ(pixel(35 + 4 * 2 + 1, 20), kPip);
    EXPECT_NE(pixel(35 + 4 * 3 + 1, 20), kPip);
}

TEST_F(HudTest, HeldSubWeaponShowsItsIcon) {
    for (int weapon = 0; weapon <= 5; ++weapon) {
        status.heldSubWeapon = static_cast<uint8_t>(weapon);
        dxClearDrawScreen();
        drawHud();
        const uint32_t expected = weapon >= 1 && weapon <= 4 ? iconColour(weapon) : 0u;
        EXPECT_EQ(pixel(20, 20), expected) << "sub-weapon " << weapon;
    }
}

TEST_F(HudTest, BossGaugeLightsTheCellsTheHitPointsReach) {
    status.bossGaugeY = 8;
    status.bossMaxHp = 96;
    status.bossHp = 13; // above 0, 6 and 12; not above 18
    drawHud();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(pixel(291 - 4 * i + 1, 8 + 11 + 2) == kGaugeCell, i <= 2) << "cell " << i;
    }
    // At its resting place above the screen nothing of the gauge shows.
    status.bossGaugeY = -32;
    dxClearDrawScreen();
    drawHud();
    EXPECT_NE(pixel(291 + 1, 13), kGaugeCell);
}

// With the game's own pictures, the gauge frame drawn after the ENEMY label (its cell 6 px lower)
// leaves every pixel of the label as the label alone draws it, the lower rows included.
TEST_F(HudTest, TheEnemyLabelShowsWholeOverTheGaugeFrameInTheDemoPicture) {
    const std::filesystem::path picture = std::filesystem::path(SIXFOLD_DEMO_DIR) / "data" / "player.png";
    if (!std::filesystem::exists(picture)) GTEST_SKIP() << "no demo picture at " << picture;
    assets.playerPicture = dxLoadGraph(picture.c_str());
    ASSERT_GE(assets.playerPicture, 0);
    status.bossGaugeY = 8;
    status.bossMaxHp = status.bossHp = 0;
    constexpr int kLeft = 262, kTop = 8, kWidth = 5 * 7, kHeight = 8;
    dxClearDrawScreen();
    drawText("ENEMY", kLeft, kTop);
    std::vector<uint32_t> label;
    for (int y = kTop; y < kTop + kHeight; ++y)
        for (int x = kLeft; x < kLeft + kWidth; ++x)
            label.push_back(pixel(x, y));
    const uint32_t background = pixel(0, 239);
    dxClearDrawScreen();
    drawHud();
    int lowerRowPixels = 0;
    for (int y = kTop; y < kTop + kHeight; ++y)
        for (int x = kLeft; x < kLeft + kWidth; ++x) {
            const uint32_t want = label[static_cast<size_t>((y - kTop) * kWidth + x - kLeft)];
            if (want == background) continue;
            if (y >= kTop + 6) ++lowerRowPixels;
            EXPECT_EQ(pixel(x, y), want) << "label pixel (" << x - kLeft << ", " << y - kTop << ")";
        }
    EXPECT_GT(lowerRowPixels, 10); // the lower rows the frame's cell reaches hold glyph pixels
}

TEST_F(HudTest, NumbersAreRightAlignedWithLeadingZerosAndTextUsesTheFont) {
    struct Case {
        int32_t value;
        uint8_t digits;
        const char* cells;
    };
    const Case cases[] = {
        {42, 6, "000042"}, {0, 2, "00"}, {7, 2, "07"}, {99, 2, "99"}, {1234567, 6, "1234567"}, {5, 1, "5"},
    };
    for (const Case& c : cases) {
        dxClearDrawScreen();
        drawNumber(c.value, c.digits, 57, 8);
        const std::string cells = c.cells;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(pixel(57 + 7 * static_cast<int>(i) + 3, 12), glyphColour(cells[i]))
                << c.value << " cell " << i;
        }
        EXPECT_EQ(pixel(57 + 7 * static_cast<int>(cells.size()) + 3, 12), 0u) << c.value;
    }

    dxClearDrawScreen();
    drawText("A b~\xE9", 10, 100); // anything outside the font shows as '['
    const char shown[] = "A[[[[";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pixel(10 + 7 * i + 3, 104), glyphColour(shown[i])) << "glyph " << i;
}

} // namespace
