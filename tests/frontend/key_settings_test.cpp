#include <cstring>

#include "core/kinds.h"
#include "frontend/frontend.h"
#include "menu_fixture.h"

namespace {

class KeySettingsTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        writeDataFile("data\\key.txt", std::vector<uint8_t>(256, '\n'));
    }
};

// Key codes of the keyboard's letters.
constexpr uint32_t kPadAttackDefault = 16;
constexpr int kA = 0x1E, kS = 0x1F, kD = 0x20, kW = 0x11, kJ = 0x24, kK = 0x25, kL = 0x26, kP = 0x19;

TEST_F(KeySettingsTest, KeyboardBindsEightKeysInOrderAndFinishesOnTheNewAttackKey) {
    // Each key is pressed for one poll with a poll of nothing between, so each is newly pressed.
    std::vector<Poll> polls;
    for (int key : {kA, kD, kS, kW, kJ, kK, kL, kP}) {
        polls.push_back({{key}});
        polls.push_back({});
    }
    polls.push_back({{0x2C}}); // Z, the old attack key: not a confirm any more
    polls.push_back({});
    polls.push_back({{kJ}}); // the new attack key finishes
    scriptPolls(polls);

    EXPECT_EQ(runKeyConfig(KeyConfigKeyboard), 0);
    EXPECT_EQ(settings.leftKey, kA);
    EXPECT_EQ(settings.rightKey, kD);
    EXPECT_EQ(settings.downKey, kS);
    EXPECT_EQ(settings.upKey, kW);
    EXPECT_EQ(settings.attackKey, kJ);
    EXPECT_EQ(settings.jumpKey, kK);
    EXPECT_EQ(settings.subWeaponKey, kL);
    EXPECT_EQ(settings.pauseKey, kP);
    EXPECT_EQ(countPlayed("data\\se\\heart.ogg"), 8);
    EXPECT_EQ(countPlayed("data\\se\\weapon.ogg"), 1);
}

TEST_F(KeySettingsTest, AKeyHeldAtOpeningOrBoundEarlierIsRefused) {
    const uint8_t held[256] = {};
    headlessSetKeys(held);
    headlessSetKey(kA, true);
    readInput(0); // the title's poll sees A held when the screen opens
    scriptPolls({{{kA}}, {}, {{kA}}, {}, {{kA}}, {}, {{kD}}});
    EXPECT_EQ(runKeyConfig(KeyConfigKeyboard), -1); // never finished: Escape after the script
    EXPECT_EQ(settings.leftKey, kA);                // taken only after it was let go and pressed again
    EXPECT_EQ(settings.rightKey, kD);               // A again was refused for RIGHT
}

TEST_F(KeySettingsTest, ReboundKeysDriveThePlayer) {
    std::vector<Poll> polls;
    for (int key : {kA, kD, kS, kW, kJ, kK, kL, kP}) {
        polls.push_back({{key}});
        polls.push_back({});
    }
    polls.push_back({{kJ}});
    scriptPolls(polls);
    ASSERT_EQ(runKeyConfig(KeyConfigKeyboard), 0);

    scriptPolls({{{kA}}, {{kA}}, {{kA}}, {{kA}}, {{kA}}, {{kA}}, {{kA}}, {{kA}}, {{kA}}, {{kA}}});
    const int16_t cameraBefore = stageRecord.cameraX;
    const int16_t xBefore = player()->x;
    for (int i = 0; i < 10; ++i) {
        readInput(0);
        EXPECT_EQ(input.inputMask, static_cast<uint32_t>(InputLeft));
        setInput(input.inputMask);
        stepFrame();
    }
    EXPECT_LT(player()->x + stageRecord.cameraX, xBefore + cameraBefore); // walked left
}

TEST_F(KeySettingsTest, GamepadBindsButtonsFiltersDirectionsAndFinishes) {
    scriptPolls({
        {{}, 0x100},             // ATTACK: button 5 alone
        {},                      //
        {{}, 0x100},             // JUMP refuses the ATTACK button
        {},                      //
        {{}, 0x200 | InputLeft}, // a direction held with a button: ignored
        {{}, 0x200},             // the direction let go: the button counts as new
        {},                      //
        {{}, 0x400 | 0x800},     // SUB WEAPON: two buttons down together
        {},                      //
        {{}, 0x1000},            // PAUSE
        {{}, 0x1000},            // still held: no finish
        {{}, 0},                 //
        {{}, 0x1000},            // PAUSE pressed anew finishes
    });
    EXPECT_EQ(runKeyConfig(KeyConfigGamepad), 0);
    EXPECT_EQ(settings.attackPadMask, 0x100u);
    EXPECT_EQ(settings.jumpPadMask, 0x200u);
    EXPECT_EQ(settings.subWeaponPadMask, 0xC00u);
    EXPECT_EQ(settings.pausePadMask, 0x1000u);

    // The new ATTACK button now strikes in play; the old one no longer does.
    headlessSetInputScript(nullptr);
    auto strikes = [] {
        int n = 0;
        for (int i = 0; i < actorCount; ++i)
            n += actorTable[i]->kind == KindLashStrike;
        return n;
    };
    setInput(kPadAttackDefault);
    stepFrames(3);
    EXPECT_EQ(strikes(), 0);
    setInput(0);
    stepFrame();
    setInput(0x100);
    stepFrame();
    EXPECT_EQ(strikes(), 1);
}

TEST_F(KeySettingsTest, EscapeQuitsAfterTheFirstFrameKeepingTheBindingsTaken) {
    scriptPolls({{{kA}}}); // LEFT taken, then Escape from the next poll on
    const uint64_t flipsBefore = platformFlipCount();
    EXPECT_EQ(runKeyConfig(KeyConfigKeyboard), -1);
    EXPECT_EQ(settings.leftKey, kA);
    // Escape is a key like any other: the step in force takes it in the frame that quits.
    EXPECT_EQ(settings.rightKey, 0x01);
    EXPECT_EQ(settings.downKey, 0xD0);
    EXPECT_GE(platformFlipCount(), flipsBefore + 1);
}

TEST_F(KeySettingsTest, MissingKeyNamesAreReportedAndTheScreenStillWorks) {
    std::filesystem::remove(dataDir / "data" / "key.txt");
    scriptPolls({{{kA}}});
    EXPECT_EQ(runKeyConfig(KeyConfigKeyboard), -1);
    ASSERT_EQ(platformEvents().messageBoxes.size(), 1u);
    EXPECT_EQ(platformEvents().messageBoxes[0].first, "ERROR:\ndata\\key.txt");
    EXPECT_EQ(platformEvents().messageBoxes[0].second, "エラー");
    EXPECT_EQ(settings.leftKey, kA);
}

TEST_F(KeySettingsTest, KeyNamesAreReadFromTheFileLineByLine) {
    const std::string text = "ESC\r\nA VERY LONG NAME\nB"; // no line break after the last line
    writeDataFile("data\\key.txt", std::vector<uint8_t>(text.begin(), text.end()));
    KeyNameTable table;
    loadKeyNames(table);
    EXPECT_STREQ(table.names[0], "ESC");
    EXPECT_STREQ(table.names[1], "A VERY LON");
    EXPECT_STREQ(table.names[2], "B");
    EXPECT_STREQ(table.names[3], "");
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
}

TEST(KeyNames, LinesAreNamesOfAtMostTenCharacters) {
    const char text[] = "ESC\r\nABCDEFGHIJKLMN\n\nX\n";
    KeyNameTable table;
    parseKeyNames(text, sizeof text - 1, table);
    EXPECT_STREQ(table.names[0], "ESC");
    EXPECT_STREQ(table.names[1], "ABCDEFGHIJ"); // the rest of a long line is dropped...
    EXPECT_STREQ(table.names[2], "");           // ...and does not shift the names after it
    EXPECT_STREQ(table.names[3], "X");
    EXPECT_STREQ(table.names[4], "");
}

TEST(KeyNames, OnlyTheFirst256LinesCount) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "K" + std::to_string(i) + "\n";
    KeyNameTable table;
    parseKeyNames(text.data(), text.size(), table);
    EXPECT_STREQ(table.names[255], "K255");
}

TEST(PadButtonNumber, IsTheHighestButtonCountedFromOne) {
    struct Case {
        uint32_t mask;
        int32_t number;
    } const cases[] = {{16, 1},        {32, 2},        {128, 4},          {48, 2}, {240, 4}, {1u << 13, 10},
                       {1u << 29, 26}, {1u << 31, 28}, {0xFFFFFFF0u, 28}, {5, 0},  {2, -2},  {0, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(padButtonNumber(c.mask), c.number) << c.mask;
}

} // namespace
