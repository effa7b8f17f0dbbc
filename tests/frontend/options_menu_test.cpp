/*
 * Checks the option menu one frame at a time: each test scripts the buttons, passes a row to
 * runOptionsMenu and looks at what comes back. The return value is the row for the next frame, or
 * -1 when the menu is left. Side effects are read from the global settings, the log of played
 * sounds and setting.dat in the test's data folder. Settings and input are globals that outlive a
 * call, so buttons must be set before each frame.
 */
#include <fstream>
#include <iterator>

#include "core/settings.h"
#include "frontend/frontend.h"
#include "menu_fixture.h"

namespace {

class OptionsMenuTest : public MenuFixture {};

struct ChangeCase {
    const char* name;
    int row;
    // A pointer to member, so one table can drive different settings through the same loop.
    uint8_t GameSettings::*field;
    uint8_t before;
    uint8_t expertUnlocked;
    uint32_t pressed;
    uint8_t after;
};

TEST_F(OptionsMenuTest, EachRowStepsItsValueAndWraps) {
    const uint32_t R = InputRight, L = InputLeft;
    // Out-of-range bytes pin the arithmetic. For 255, right gives 0 and left gives 1, as when 1 or
    // 2 is added in eight bits before the remainder by 3; without the eight-bit wrap, 256 and 257
    // would give 1 and 2.
    const ChangeCase cases[] = {
        {"normal to hard", 0, &GameSettings::difficulty, 0, 0, R, 1},
        {"hard back to normal", 0, &GameSettings::difficulty, 1, 0, R, 0},
        {"expert reached when unlocked", 0, &GameSettings::difficulty, 1, 1, R, 2},
        {"left from normal to expert", 0, &GameSettings::difficulty, 0, 1, L, 2},
        {"locked expert falls to hard", 0, &GameSettings::difficulty, 2, 0, L, 1},
        {"damaged difficulty steps back into range", 0, &GameSettings::difficulty, 254, 0, R, 255},
        {"damaged unlock flag counts as locked", 0, &GameSettings::difficulty, 1, 254, R, 0},
        {"bgm right from high wraps to off", 1, &GameSettings::bgmQuality, 2, 0, R, 0},
        {"bgm left from off to high", 1, &GameSettings::bgmQuality, 0, 0, L, 2},
        {"bgm 255 right", 1, &GameSettings::bgmQuality, 255, 0, R, 0},
        {"bgm 255 left", 1, &GameSettings::bgmQuality, 255, 0, L, 1},
        {"bgm both directions end where they began", 1, &GameSettings::bgmQuality, 1, 0, R | L, 1},
        {"sound toggles once for both", 2, &GameSettings::soundEffects, 1, 0, R | L, 0},
        {"damaged sound 2 turns on", 2, &GameSettings::soundEffects, 2, 0, R, 1},
        {"screen 3 right", 3, &GameSettings::screenSize, 3, 0, R, 1},
        {"screen 3 left", 3, &GameSettings::screenSize, 3, 0, L, 2},
        {"screen full right wraps", 3, &GameSettings::screenSize, 2, 0, R, 0},
        {"frame skip on", 4, &GameSettings::frameSkip, 60, 0, L, 30},
        {"damaged frame skip turns off", 4, &GameSettings::frameSkip, 20, 0, R, 60},
        {"gap row changes nothing", 6, &GameSettings::difficulty, 0, 0, R, 0},
    };
    for (const ChangeCase& c : cases) {
        // Reset first, or the value and unlock flag of the previous case would leak into this one.
        settings = GameSettings{};
        settings.expertUnlocked = c.expertUnlocked;
        settings.*c.field = c.before;
        press(c.pressed);
        EXPECT_EQ(runOptionsMenu(static_cast<uint8_t>(c.row)), c.row) << c.name;
        EXPECT_EQ(settings.*c.field, c.after) << c.name;
    }
}

TEST_F(OptionsMenuTest, CursorSkipsTheGapsAndWraps) {
    // Rows 5 and 8 are gaps: down from 4 lands on 6, and up from 9 on 7. With up and down
    // together, row 2 goes to 1, so up wins.
    struct Case {
        int row;
        uint32_t pressed;
        int expected;
    } const cases[] = {
        {0, InputUp, 9}, {9, InputDown, 0}, {4, InputDown, 6},           {6, InputUp, 4}, {7, InputDown, 9},
        {9, InputUp, 7}, {2, 0, 2},         {2, InputUp | InputDown, 1}, {5, InputUp, 4}, {8, InputDown, 9},
    };
    for (const Case& c : cases) {
        press(c.pressed);
        EXPECT_EQ(runOptionsMenu(static_cast<uint8_t>(c.row)), c.expected) << c.row << " " << c.pressed;
    }
}

TEST_F(OptionsMenuTest, HeldButtonsDoNothing) {
    // The same mask before and now means no button is newly pressed.
    press(InputRight | InputDown, InputRight | InputDown);
    EXPECT_EQ(runOptionsMenu(1), 1);
    EXPECT_EQ(settings.bgmQuality, BgmQualityHigh);
}

TEST_F(OptionsMenuTest, SwitchingSoundOffIsSilentAndOnIsHeard) {
    settings.soundEffects = 1;
    press(InputRight);
    runOptionsMenu(2);
    EXPECT_EQ(countPlayed("data\\se\\heart.ogg"), 0);
    // The earlier mask defaults to 0, so this counts as a fresh press without a release frame
    // between.
    press(InputRight);
    runOptionsMenu(2);
    EXPECT_EQ(countPlayed("data\\se\\heart.ogg"), 1);
}

TEST_F(OptionsMenuTest, ExitSavesTheSettingsFileAndLeaves) {
    settings.difficulty = DifficultyHard;
    settings.frameSkip = FrameSkipOn;
    settings.leftKey = 0x1E;
    // Up would move the cursor off row 9, but the confirm takes precedence.
    press(settings.attackPadMask | InputUp);
    EXPECT_EQ(runOptionsMenu(9), -1);
    EXPECT_EQ(countPlayed("data\\se\\shock.ogg"), 0); // no cursor move on the way out
    EXPECT_EQ(countPlayed("data\\se\\weapon.ogg"), 1);

    std::ifstream file(dataDir / "setting.dat", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    uint8_t expected[kSettingsFileSize];
    encodeSettings(expected);
    // Must stop the test on a short file, since bytes up to index 23 are read below.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kSettingsFileSize));
    EXPECT_EQ(bytes, std::vector<uint8_t>(expected, expected + kSettingsFileSize));
    // Fixed offsets catch a layout change that comparing with encodeSettings alone would miss.
    EXPECT_EQ(bytes[5], DifficultyHard);
    EXPECT_EQ(bytes[3], FrameSkipOn);
    EXPECT_EQ(bytes[23], 0x1E);
}

TEST_F(OptionsMenuTest, ConfirmOnAnotherRowOnlyMovesTheCursor) {
    // The confirm is judged by the row passed in, 7, not by row 9 where the cursor lands, so
    // nothing is saved.
    press(settings.attackPadMask | InputDown);
    EXPECT_EQ(runOptionsMenu(7), 9);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "setting.dat"));
}

} // namespace
