// setting.dat: the 31-byte layout, short and damaged files, and saving.
#include <gtest/gtest.h>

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
    5, 1, 0, 30, 2, 2, 1,                          // route, bgm, se, frame skip, screen, difficulty, expert
    0x00, 0x01, 0x00, 0x00, 0x10, 0, 0, 0,          // jump 0x100, attack 0x10
    0x40, 0, 0, 0x80, 0x80, 0, 0, 0,                // sub weapon 0x80000040, pause 0x80
    0x1E, 0x20, 0x11, 0x1F, 0x24, 0x25, 0x26, 0x1C,  // A D W S J K L Return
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

TEST_F(SettingsFile, ValuesOutOfRangeFallBackToTheirDefaults) {
    struct Case {
        int offset;
        uint8_t value;
        bool kept;
    };
    const Case cases[] = {
        {0, 14, true}, {0, 15, false}, {0, 255, false},  // route progress
        {1, 2, true},  {1, 3, false},                    // bgm quality
        {2, 7, true},                                    // sound effects: anything but 1 is off
        {3, 60, true}, {3, 30, true}, {3, 0, false}, {3, 45, false},  // frame skip
        {4, 3, false}, {5, 3, false}, {5, 255, false},   // screen size, difficulty
        {6, 1, true},  {6, 2, false},                    // expert unlocked
    };
    const GameSettings defaults;
    uint8_t defaultBytes[kSettingsFileSize];
    settings = defaults;
    encodeSettings(defaultBytes);
    for (const Case& c : cases) {
        settings = defaults;
        settings.routeProgress = 3;  // a value in force that is not the default
        std::vector<uint8_t> bytes(defaultBytes, defaultBytes + kSettingsFileSize);
        bytes[0] = 3;
        bytes[c.offset] = c.value;
        decodeSettings(bytes.data(), kSettingsFileSize);
        uint8_t out[kSettingsFileSize];
        encodeSettings(out);
        EXPECT_EQ(out[c.offset], c.kept ? c.value : defaultBytes[c.offset]) << c.offset << "=" << int(c.value);
    }
}

TEST_F(SettingsFile, LoadReadsTheFileOverTheValuesInForce) {
    settings.difficulty = DifficultyHard;
    loadSettings();  // no file: nothing changes
    EXPECT_EQ(settings.difficulty, DifficultyHard);

    std::vector<uint8_t> longer = kFullFile;
    longer.resize(64, 0xEE);  // bytes past 31 are not read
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
    settings.fullRun = 1;  // not saved
    saveSettings();
    EXPECT_EQ(readFile(), kFullFile);
    settings = GameSettings{};
    loadSettings();
    EXPECT_EQ(settings.subWeaponPadMask, 0x80000040u);
    EXPECT_EQ(settings.fullRun, 0);
}

TEST_F(SettingsFile, FailedSaveIsSilentToThePlayer) {
    std::filesystem::create_directory("setting.dat");  // nothing can replace it
    platformClearEvents();
    settings.routeProgress = 9;
    saveSettings();
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
    EXPECT_EQ(settings.routeProgress, 9);
    EXPECT_TRUE(std::filesystem::is_directory("setting.dat"));
}

TEST_F(SettingsFile, ASaveThatCannotFinishLeavesTheOldFileWholeAndIsLogged) {
    writeFile(kFullFile);
    std::filesystem::create_directory("setting.dat.tmp");  // the new bytes have nowhere to go
    settings = GameSettings{};
    settings.routeProgress = 9;
    platformClearEvents();
    testing::internal::CaptureStderr();
    saveSettings();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(), kFullFile);  // neither emptied nor cut short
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

}  // namespace
