// setting.dat: the 31-byte layout, short and damaged files, and saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/settings.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

class SettingsFile : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer();
        GameFixture::SetUp();
    }
    static void writeFile(const std::vector<uint8_t>& bytes) {
        std::ofstream out("setting.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> readFile() {
        std::ifstream in("setting.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

const std::vector<uint8_t> kFullFile = {
    5,    1,    0,    30,   2,    2,    1,          // route, bgm, se, frame skip, screen, difficulty, expert
    0x00, 0x01, 0x00, 0x00, 0x10, 0,    0,    0,    // jump 0x100, attack 0x10
    0x40, 0,    0,    0x80, 0x80, 0,    0,    0,    // sub weapon 0x80000040, pause 0x80
    0x1E, 0x20, 0x11, 0x1F, 0x24, 0x25, 0x26, 0x1C, // A D W S J K L Return
};

TEST_F(SettingsFile, EncodesEveryFieldInItsPlace) {
    decodeSettings(kFullFile.data(), static_cast<int>(kFullFile.size()));
    EXPECT_EQ(settings.routeProgress, 5);
    EXPECT_EQ(settings.bgmQuality, BgmQualityLow);
    EXPECT_EQ(settings.soundEffects, 0);
    EXPECT_EQ(settings.frameSkip, FrameSkipOn);
    EXPECT_EQ(settings.screenSize, ScreenSizeFull);
    EXPECT_EQ(settings.difficulty, DifficultyExpert);
    EXPECT_EQ(settings.expertUnlocked, 1);
    EXPECT_EQ(settings.jumpPadMask, 0x100u);
    EXPECT_EQ(settings.subWeaponPadMask, 0x80000040u);
    EXPECT_EQ(settings.leftKey, 0x1E);
    EXPECT_EQ(settings.upKey, 0x11);
    EXPECT_EQ(settings.downKey, 0x1F);
    EXPECT_EQ(settings.pauseKey, 0x1C);
    uint8_t out[kSettingsFileSize];
    encodeSettings(out);
    EXPECT_EQ(std::vector<uint8_t>(out, out + kSettingsFileSize), kFullFile);
}

TEST_F(SettingsFile, ShortFileReplacesOnlyTheBytesItHolds) {
    settings.leftKey = 0x10;
    decodeSettings(kFullFile.data(), 10);
    EXPECT_EQ(settings.routeProgress, 5);
    EXPECT_EQ(settings.difficulty, DifficultyExpert);
    // Bytes 7..9 are the low three bytes of the jump mask; the fourth keeps the old value.
    settings = GameSettings{};
    settings.jumpPadMask = 0xAB000020;
    decodeSettings(kFullFile.data(), 10);
    EXPECT_EQ(settings.jumpPadMask, 0xAB000100u);
    EXPECT_EQ(settings.attackPadMask, 0x10u);
    EXPECT_EQ(settings.leftKey, 0xCB);
}

// Every field of the 31 bytes: a value the option menu or the settings screens can store is kept,
// one they never could falls back to its default.
TEST_F(SettingsFile, ValuesOutOfRangeFallBackToTheirDefaults) {
    struct Case {
        int offset;
        uint32_t value;
        bool kept;
    };
    const Case cases[] = {
        {0, 14, true},
        {0, 15, false},
        {0, 255, false}, // route progress
        {1, 0, true},
        {1, 1, true},
        {1, 3, false}, // bgm quality
        {2, 0, true},
        {2, 12, false},
        {2, 2, false}, // sound effects: on or off only
        {3, 30, true},
        {3, 0, false},
        {3, 45, false}, // frame skip
        {4, 0, true},
        {4, 2, true},
        {4, 3, false}, // screen size
        {5, 2, true},
        {5, 3, false},
        {5, 255, false}, // difficulty
        {6, 1, true},
        {6, 2, false}, // expert unlocked
        // Pad masks: the buttons held at once, never a direction and never none; masks may share
        // buttons (a settings visit left half-way).
        {7, 0x100, true},
        {7, 0x80000000, true},
        {7, 0, false},
        {7, 0x21, false}, // jump
        {11, 0x30, true},
        {11, 0x2, false}, // attack
        {15, 0x40000, true},
        {15, 0x8, false}, // sub weapon
        {19, 0x10, true},
        {19, 0x1, false}, // pause
        // Keys: any key of the keyboard, F2 included, but Escape (leaving the screen) and codes no
        // key gives.
        {23, 0x1E, true},
        {23, 0x01, false},
        {23, 0x00, false}, // left
        {24, 0x3C, true},
        {24, 0x54, false}, // right
        {25, 0xC7, true},
        {25, 0xFF, false}, // up
        {26, 0x02, true},
        {26, 0x5A, false}, // down
        {27, 0x39, true},
        {27, 0x01, false}, // jump
        {28, 0x1C, true},
        {28, 0x00, false}, // attack
        {29, 0xCB, true},
        {29, 0x80, false}, // sub weapon
        {30, 0x2D, true},
        {30, 0x01, false}, // pause
    };
    const GameSettings defaults;
    uint8_t defaultBytes[kSettingsFileSize];
    settings = defaults;
    encodeSettings(defaultBytes);
    for (const Case& c : cases) {
        const int size = c.offset >= 7 && c.offset < 23 ? 4 : 1;
        settings = defaults;
        settings.routeProgress = 3; // a value in force that is not the default
        std::vector<uint8_t> bytes(defaultBytes, defaultBytes + kSettingsFileSize);
        bytes[0] = 3;
        for (int i = 0; i < size; ++i)
            bytes[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        decodeSettings(bytes.data(), kSettingsFileSize);
        uint8_t out[kSettingsFileSize];
        encodeSettings(out);
        for (int i = 0; i < size; ++i)
            EXPECT_EQ(out[c.offset + i], c.kept ? bytes[c.offset + i] : defaultBytes[c.offset + i])
                << "offset " << c.offset << " = 0x" << std::hex << c.value;
        if (c.offset != 0) {
            EXPECT_EQ(settings.routeProgress, 3) << "only the faulty field falls back";
        }
    }
}

TEST_F(SettingsFile, LoadReadsTheFileOverTheValuesInForce) {
    settings.difficulty = DifficultyHard;
    loadSettings(); // no file: nothing changes
    EXPECT_EQ(settings.difficulty, DifficultyHard);

    std::vector<uint8_t> longer = kFullFile;
    longer.resize(64, 0xEE); // bytes past 31 are not read
    writeFile(longer);
    loadSettings();
    EXPECT_EQ(settings.difficulty, DifficultyExpert);
    EXPECT_EQ(settings.pauseKey, 0x1C);

    writeFile({});
    loadSettings();
    EXPECT_EQ(settings.routeProgress, 5);
}

TEST_F(SettingsFile, SaveWritesAllThirtyOneBytes) {
    decodeSettings(kFullFile.data(), kSettingsFileSize);
    settings.fullRun = 1; // not saved
    saveSettings();
    EXPECT_EQ(readFile(), kFullFile);
    settings = GameSettings{};
    loadSettings();
    EXPECT_EQ(settings.subWeaponPadMask, 0x80000040u);
    EXPECT_EQ(settings.fullRun, 0);
}

TEST_F(SettingsFile, FailedSaveIsSilentToThePlayer) {
    std::filesystem::create_directory("setting.dat"); // nothing can replace it
    platformClearEvents();
    settings.routeProgress = 9;
    saveSettings();
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
    EXPECT_EQ(settings.routeProgress, 9);
    EXPECT_TRUE(std::filesystem::is_directory("setting.dat"));
}

TEST_F(SettingsFile, ASaveThatCannotFinishLeavesTheOldFileWholeAndIsLogged) {
    writeFile(kFullFile);
    std::filesystem::create_directory("setting.dat.tmp"); // the new bytes have nowhere to go
    settings = GameSettings{};
    settings.routeProgress = 9;
    platformClearEvents();
    testing::internal::CaptureStderr();
    saveSettings();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(), kFullFile); // neither emptied nor cut short
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
    EXPECT_NE(log.find("setting.dat"), std::string::npos) << log;

    // Once the way is clear the save goes through and leaves no temporary file behind.
    std::filesystem::remove("setting.dat.tmp");
    saveSettings();
    const std::vector<uint8_t> saved = readFile();
    ASSERT_EQ(saved.size(), static_cast<size_t>(kSettingsFileSize));
    EXPECT_EQ(saved[0], 9);
    EXPECT_FALSE(std::filesystem::exists("setting.dat.tmp"));
}

// A run's own difficulty (--difficulty, a resumed state's) is not the player's: setting.dat keeps
// the player's until the player picks one in the game.
TEST_F(SettingsFile, ARunsOwnDifficultyIsNotSavedUntilThePlayerPicksIt) {
    setRunDifficulty(DifficultyExpert);
    settings.routeProgress = 4; // a route step reached
    saveSettings();
    EXPECT_EQ(settings.difficulty, DifficultyExpert) << "the run plays on at its own difficulty";
    EXPECT_EQ(readFile().at(5), DifficultyNormal);
    EXPECT_EQ(readFile().at(6), 0) << "EXPERT stays locked";
    EXPECT_EQ(readFile().at(0), 4);

    keepDifficultyChosen(); // the option menu's difficulty row, the title's unlock
    saveSettings();
    EXPECT_EQ(readFile().at(5), DifficultyExpert);
}

// A run resumed from a saved state plays on with the state's difficulty and full-run flag, but
// keeps the player's options and bindings; route progress is the further of the two.
TEST_F(SettingsFile, AResumedRunKeepsThePlayersSettingsAndRouteProgressOnlyRises) {
    GameSettings own;
    own.routeProgress = 13;
    own.difficulty = DifficultyHard;
    own.expertUnlocked = 1;
    own.jumpKey = 0x1E;
    own.soundEffects = 0;
    for (uint8_t saved : {7, 14}) {
        settings = GameSettings{}; // the state's settings, put in force by loading it
        settings.routeProgress = saved;
        settings.fullRun = 1;
        keepPlayersSettings(own);
        EXPECT_EQ(settings.routeProgress, std::max<uint8_t>(13, saved));
        EXPECT_EQ(settings.difficulty, DifficultyNormal) << "the state's, for this run";
        EXPECT_EQ(settings.fullRun, 1);
        EXPECT_EQ(settings.expertUnlocked, 1);
        EXPECT_EQ(settings.jumpKey, 0x1E);
        EXPECT_EQ(settings.soundEffects, 0);
        saveSettings();
        const std::vector<uint8_t> file = readFile();
        EXPECT_EQ(file.at(0), std::max<uint8_t>(13, saved));
        EXPECT_EQ(file.at(5), DifficultyHard);
        EXPECT_EQ(file.at(6), 1);
        EXPECT_EQ(file.at(27), 0x1E);
        keepDifficultyChosen();
    }
}

} // namespace
