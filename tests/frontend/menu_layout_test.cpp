// What the option menu and the key settings screens draw, read back from the recorded drawing
// calls: texts and their places, the dark boxes, the cursors and the key settings figure.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "menu_fixture.h"

namespace {

// Stand-in handles for the two pictures, so that each draw says which picture it takes from.
constexpr int kPlayerPicture = 901;
constexpr int kWeaponsPicture = 902;

std::string pictureName(double handle) {
    if (handle == kPlayerPicture) return "player";
    if (handle == kWeaponsPicture) return "weapons";
    return std::to_string(int(handle));
}

bool isGlyph(const DrawCall& c) {
    return c.name == "dxDrawRectGraph" && c.args[3] == 248 && c.args[4] == 7 && c.args[5] == 8 &&
           c.args[6] == kPlayerPicture;
}

// The recorded calls as readable lines. Glyphs that follow each other on a line read as one text,
// "text X,Y WORDS" (the font's cell for a space reads back as a space); other cells as
// "cell X,Y src SX,SY WxH PICTURE turn T"; the rest by what they do.
std::vector<std::string> readBack() {
    std::vector<std::string> out;
    int textX = 0, textY = 0;
    std::string text;
    auto endText = [&] {
        if (!text.empty())
            out.push_back("text " + std::to_string(textX) + "," + std::to_string(textY) + " " + text);
        text.clear();
    };
    for (const DrawCall& c : platformDrawCalls()) {
        const auto& a = c.args;
        if (isGlyph(c)) {
            const int x = int(a[0]), y = int(a[1]);
            if (text.empty() || y != textY || x != textX + 7 * int(text.size())) {
                endText();
                textX = x;
                textY = y;
            }
            const char ch = static_cast<char>('0' + int(a[2]) / 7);
            text += ch == '[' ? ' ' : ch;
            continue;
        }
        endText();
        char line[160];
        if (c.name == "dxDrawRectGraph") {
            std::snprintf(line, sizeof line, "cell %d,%d src %d,%d %dx%d %s turn %d", int(a[0]), int(a[1]),
                          int(a[2]), int(a[3]), int(a[4]), int(a[5]), pictureName(a[6]).c_str(), int(a[8]));
        } else if (c.name == "dxDrawBox") {
            std::snprintf(line, sizeof line, "box %d,%d to %d,%d colour %d fill %d", int(a[0]), int(a[1]),
                          int(a[2]), int(a[3]), int(a[4]), int(a[5]));
        } else if (c.name == "dxSetDrawBlendMode") {
            std::snprintf(line, sizeof line, "blend %d,%d", int(a[0]), int(a[1]));
        } else if (c.name == "dxClearDrawScreen") {
            std::snprintf(line, sizeof line, "clear");
        } else if (c.name == "dxScreenFlip") {
            std::snprintf(line, sizeof line, "flip");
        } else {
            std::snprintf(line, sizeof line, "%s", c.name.c_str());
        }
        out.push_back(line);
    }
    endText();
    return out;
}

// The read-back lines split into the passes of a screen, each ending with its flip.
std::vector<std::vector<std::string>> passes() {
    std::vector<std::vector<std::string>> out(1);
    for (const std::string& line : readBack()) {
        out.back().push_back(line);
        if (line == "flip") out.emplace_back();
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// The first line that starts with the given words, or "" when there is none.
std::string lineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.compare(0, start.size(), start) == 0) return l;
    return "";
}

class MenuLayout : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        assets.playerPicture = kPlayerPicture;
        assets.weaponsPicture = kWeaponsPicture;
        platformRecordDrawCalls(true);
    }
    void TearDown() override {
        platformRecordDrawCalls(false);
        MenuFixture::TearDown();
    }
    // One frame of the option menu, read back.
    std::vector<std::string> optionFrame(uint8_t row, uint32_t pressed, int32_t* result = nullptr) {
        press(pressed);
        platformClearDrawCalls();
        const int32_t r = runOptionsMenu(row);
        if (result) *result = r;
        return readBack();
    }
};

// --- The option menu ---------------------------------------------------------------------------

TEST_F(MenuLayout, OptionMenuFrameDarkensTheTitleAndListsEveryRowWithItsValue) {
    const std::vector<std::string> expected = {
        "blend 1,224",
        "box 0,0 to 320,240 colour 0 fill 1",
        "blend 0,0",
        "text 114,24 =OPTION MENU=",
        "text 80,56 DIFFICULTY::::::NORMAL", // each value starts where its label ends
        "text 80,72 BGM QUALITY:::::::HIGH",
        "text 80,88 SOUND EFFECT::::::::ON",
        "text 80,104 SCREEN SIZE::::640;480",
        "text 80,120 FRAME SKIP:::::::::OFF",
        "text 80,152 GAMEPAD SETTING",
        "text 80,168 KEYBOARD SETTING",
        "text 80,200 EXIT",
        "cell 56,88 src 96,292 16x8 player turn 0",
    };
    EXPECT_EQ(optionFrame(2, 0), expected);
}

TEST_F(MenuLayout, OptionMenuValueTexts) {
    struct Case {
        uint8_t GameSettings::*field;
        uint8_t value;
        const char* line; // the row's whole line: label and value text
    };
    const Case cases[] = {
        {&GameSettings::difficulty, 0, "text 80,56 DIFFICULTY::::::NORMAL"},
        {&GameSettings::difficulty, 1, "text 80,56 DIFFICULTY::::::::HARD"},
        {&GameSettings::difficulty, 2, "text 80,56 DIFFICULTY::::::EXPERT"},
        {&GameSettings::difficulty, 254, "text 80,56 DIFFICULTY::::::"}, // no text out of range
        {&GameSettings::bgmQuality, 0, "text 80,72 BGM QUALITY::::::::OFF"},
        {&GameSettings::bgmQuality, 1, "text 80,72 BGM QUALITY::::::::LOW"},
        {&GameSettings::bgmQuality, 2, "text 80,72 BGM QUALITY:::::::HIGH"},
        {&GameSettings::bgmQuality, 255, "text 80,72 BGM QUALITY:::::::"},
        {&GameSettings::soundEffects, 1, "text 80,88 SOUND EFFECT::::::::ON"},
        {&GameSettings::soundEffects, 0, "text 80,88 SOUND EFFECT:::::::OFF"},
        {&GameSettings::soundEffects, 2, "text 80,88 SOUND EFFECT:::::::OFF"},
        {&GameSettings::screenSize, 0, "text 80,104 SCREEN SIZE::::320;240"},
        {&GameSettings::screenSize, 1, "text 80,104 SCREEN SIZE::::640;480"},
        {&GameSettings::screenSize, 2, "text 80,104 SCREEN SIZE:::::::FULL"},
        {&GameSettings::screenSize, 3, "text 80,104 SCREEN SIZE::::"},
        {&GameSettings::frameSkip, 60, "text 80,120 FRAME SKIP:::::::::OFF"},
        {&GameSettings::frameSkip, 30, "text 80,120 FRAME SKIP::::::::::ON"},
        {&GameSettings::frameSkip, 20, "text 80,120 FRAME SKIP::::::::::ON"},
    };
    for (const Case& c : cases) {
        settings = GameSettings{};
        settings.*c.field = c.value;
        const std::string line = c.line;
        EXPECT_EQ(lineStarting(optionFrame(0, 0), line.substr(0, line.find(' ', 5) + 1)), line);
    }
}

TEST_F(MenuLayout, OptionMenuCursorIsDrawnAtTheNewRowAndValuesChangeFromTheNextFrame) {
    struct Case {
        const char* name;
        uint8_t row;
        uint32_t pressed;
        const char* cursor; // "" when the frame draws none
    };
    const Case cases[] = {
        {"down past the gap", 4, InputDown, "cell 56,152 src 96,292 16x8 player turn 0"},
        {"up from the top to exit", 0, InputUp, "cell 56,200 src 96,292 16x8 player turn 0"},
        {"a gap row passed in", 5, 0, "cell 56,136 src 96,292 16x8 player turn 0"},
        {"exit leaves without a cursor", 9, InputAttackDefault, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> frame = optionFrame(c.row, c.pressed);
        EXPECT_EQ(lineStarting(frame, "cell 56,"), c.cursor);
        EXPECT_EQ(lineStarting(frame, "text 80,200"), "text 80,200 EXIT");
    }

    // RIGHT on DIFFICULTY: the frame of the press still shows the old value.
    settings = GameSettings{};
    EXPECT_EQ(lineStarting(optionFrame(0, InputRight), "text 80,56"), "text 80,56 DIFFICULTY::::::NORMAL");
    EXPECT_EQ(settings.difficulty, DifficultyHard);
    EXPECT_EQ(lineStarting(optionFrame(0, 0), "text 80,56"), "text 80,56 DIFFICULTY::::::::HARD");
}

// --- The key settings screens ----------------------------------------------------------------

class KeySettingsLayout : public MenuLayout {
  protected:
    void SetUp() override {
        MenuLayout::SetUp();
        // Every key code named "K" and its number in hex, so each row's value can be told apart.
        std::string text;
        for (int code = 0; code < 256; ++code)
            text += name(code) + "\n";
        writeDataFile("data\\key.txt", std::vector<uint8_t>(text.begin(), text.end()));
    }
    static std::string name(int code) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "K%02X", code);
        return buffer;
    }
};

constexpr int kA = 0x1E;

TEST_F(KeySettingsLayout, FirstPassOfEachScreen) {
    const GameSettings s{};
    auto value = [](int y, int code) {
        return "text 234," + std::to_string(y) + " " + KeySettingsLayout::name(code);
    };
    struct Case {
        uint8_t mode;
        std::vector<std::string> pass;
    };
    const Case cases[] = {
        {KeyConfigKeyboard,
         {
             "clear",
             "text 97,24 =KEYBOARD SETTING=",
             "text 115,88 LEFT:::::::::::::",
             "text 115,104 RIGHT::::::::::::",
             "text 115,120 DOWN:::::::::::::",
             "text 115,136 UP:::::::::::::::",
             "text 115,152 ATTACK:::::::::::",
             "text 115,168 JUMP:::::::::::::",
             "text 115,184 SUB WEAPON:::::::",
             "text 115,200 PAUSE::::::::::::",
             "text 80,56 PRESS LEFT KEY",
             value(88, s.leftKey),
             value(104, s.rightKey),
             value(120, s.downKey),
             value(136, s.upKey),
             value(152, s.attackKey),
             value(168, s.jumpKey),
             value(184, s.subWeaponKey),
             value(200, s.pauseKey),
             "blend 1,172",
             "box 234,80 to 320,240 colour 0 fill 1",
             "blend 0,0",
             "cell 56,56 src 96,292 16x8 player turn 0",
             "cell 40,96 src 168,0 32x48 player turn 1", // walking left: the walk cell mirrored
             "flip",
         }},
        {KeyConfigGamepad,
         {
             "clear",
             "text 100,24 =GAMEPAD SETTING=",
             "text 115,88 ATTACK:::::::::::",
             "text 115,104 JUMP:::::::::::::",
             "text 115,120 SUB WEAPON:::::::",
             "text 115,136 PAUSE::::::::::::",
             "text 80,56 PRESS ATTACK BUTTON",
             "text 234,88 01",
             "text 234,104 02",
             "text 234,120 03",
             "text 234,136 04",
             "blend 1,172",
             "box 234,80 to 320,240 colour 0 fill 1",
             "blend 0,0",
             "cell 56,56 src 96,292 16x8 player turn 0",
             "cell 25,96 src 32,0 32x48 weapons turn 0", // the lash, then the strike cell over it
             "cell 40,96 src 96,0 32x48 player turn 0",
             "flip",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        platformClearDrawCalls();
        scriptPolls({{}}); // one pass with nothing held, then Escape
        runKeyConfig(c.mode);
        const auto drawn = passes();
        ASSERT_GE(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], c.pass);
    }
}

// Pass by pass: the dark box starts 8 px above the row asked for, read after the capture, so the
// pass that takes a binding already dims from the next row and shows the next step's figure, while
// its prompt is still the old step's.
TEST_F(KeySettingsLayout, TheDarkBoxPromptAndFigureFollowTheStep) {
    struct Case {
        uint8_t mode;
        std::vector<Poll> polls;
        struct Pass {
            const char* prompt;
            int boxTop;
            const char* figure; // the figure's last cell, "" for none
        };
        std::vector<Pass> passes;
    };
    const char* strike = "cell 40,96 src 96,0 32x48 player turn 0";
    const char* jump = "cell 40,96 src 0,96 32x48 player turn 0";
    const char* throwing = "cell 40,96 src 128,0 40x48 player turn 0";
    const char* pause = "cell 40,96 src 0,0 32x48 player turn 0";
    const Case cases[] = {
        {KeyConfigGamepad,
         {{}, {{}, 0x100}, {}, {{}, 0x200}, {}, {{}, 0x400}, {}, {{}, 0x800}, {}},
         {{"PRESS ATTACK BUTTON", 80, strike},
          {"PRESS ATTACK BUTTON", 96, jump},
          {"PRESS JUMP BUTTON", 96, jump},
          {"PRESS JUMP BUTTON", 112, throwing},
          {"PRESS SUB WEAPON BUTTON", 112, throwing},
          {"PRESS SUB WEAPON BUTTON", 128, pause},
          {"PRESS PAUSE BUTTON", 128, pause},
          {"PRESS PAUSE BUTTON", 144, ""}, // FINISH: below the last row, no figure
          {"FINISH", 144, ""}}},
        {KeyConfigKeyboard,
         {{}, {{kA}}, {}},
         {{"PRESS LEFT KEY", 80, "cell 40,96 src 168,0 32x48 player turn 1"},
          {"PRESS LEFT KEY", 96, "cell 40,96 src 168,0 32x48 player turn 0"},
          {"PRESS RIGHT KEY", 96, "cell 40,96 src 168,0 32x48 player turn 0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        platformClearDrawCalls();
        scriptPolls(c.polls);
        runKeyConfig(c.mode);
        const auto drawn = passes();
        ASSERT_GE(drawn.size(), c.passes.size());
        for (size_t i = 0; i < c.passes.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& pass = drawn[i];
            EXPECT_EQ(lineStarting(pass, "text 80,56"), std::string("text 80,56 ") + c.passes[i].prompt);
            EXPECT_EQ(lineStarting(pass, "box"),
                      "box 234," + std::to_string(c.passes[i].boxTop) + " to 320,240 colour 0 fill 1");
            const std::string afterCursor = pass[pass.size() - 2]; // the line before the flip
            EXPECT_EQ(afterCursor.rfind("cell 56,56", 0) == 0 ? "" : afterCursor, c.passes[i].figure);
        }
        // The keyboard's pass that took A for LEFT already lists it.
        if (c.mode == KeyConfigKeyboard) {
            EXPECT_EQ(lineStarting(drawn[1], "text 234,88"), "text 234,88 " + name(kA));
        }
    }
}

TEST_F(KeySettingsLayout, FigureCellsByStep) {
    // By figure number: configStep - 4 x mode. The directions come only on the keyboard screen.
    const std::vector<std::vector<std::string>> figures = {
        {"cell 40,96 src 168,0 32x48 player turn 1"},                                            // -4 LEFT
        {"cell 40,96 src 168,0 32x48 player turn 0"},                                            // -3 RIGHT
        {"cell 40,96 src 0,48 32x48 player turn 0"},                                             // -2 DOWN
        {"cell 40,94 src 168,192 32x50 player turn 0"},                                          // -1 UP
        {"cell 25,96 src 32,0 32x48 weapons turn 0", "cell 40,96 src 96,0 32x48 player turn 0"}, // 0 ATTACK
        {"cell 40,96 src 0,96 32x48 player turn 0"},                                             // 1 JUMP
        {"cell 72,100 src 24,168 24x24 weapons turn 0",
         "cell 40,96 src 128,0 40x48 player turn 0"}, // 2 SUB WEAPON
        {"cell 40,96 src 0,0 32x48 player turn 0"},   // 3 PAUSE
        {},                                           // 4 FINISH
    };
    for (uint8_t mode : {KeyConfigGamepad, KeyConfigKeyboard}) {
        for (int step = 0; step <= 4 + 4 * mode; ++step) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " step " << step);
            platformClearDrawCalls();
            drawKeyConfigFigure(mode, static_cast<uint8_t>(step));
            EXPECT_EQ(readBack(), figures[size_t(step - 4 * mode + 4)]);
        }
    }
}

} // namespace
