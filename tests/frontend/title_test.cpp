// The title screen, run headless: the new-game reset, the menu, GAME START, the option menu with
// the hidden EXPERT unlock, the settings screens, the stage select and the ways out.
//
// Poll 0 is the intro's first frame; every script below skips the intro with ATTACK there, so
// that poll p >= 1 is the title's menu pass p.
#include <filesystem>

#include "core/kinds.h"
#include "frontend/frontend.h"
#include "platform/pxtone.h"
#include "screen_harness.h"

using namespace screen_test;

namespace {

// Skips the intro at poll 0, then presses each listed input on its poll (released elsewhere).
std::function<uint32_t(uint64_t)> afterIntro(std::vector<std::pair<uint64_t, uint32_t>> presses) {
    presses.push_back({0, kPadAttack});
    return pressesAt(presses);
}

int cursorRow() {
    int row = -1;
    for (int r = 0; r < 3; ++r) {
        if (pixel(103, 176 + 16 * r + 2) == kCursor) {
            EXPECT_EQ(row, -1) << "two cursors";
            row = r;
        }
    }
    return row;
}
bool optionCursorOn(int row) {
    return pixel(60, 56 + 16 * row + 3) == kCursor;
}

using TitleTest = ScreenTest;

TEST_F(TitleTest, EveryEntryMakesTheNewGameReset) {
    status.lashLevel = 2;
    status.heldSubWeapon = 3;
    play.pauseState = PauseStatePaused;
    status.score = 1234;
    status.lives = 0;
    status.livesAtLastHud = 7;
    status.lifeDisplayTicks = 99;
    status.hearts = 40;
    play.scrollLock = 3;
    status.bossGaugeY = 8;
    status.bossHp = 12;
    play.frameCounter = 500;
    settings.fullRun = 1;
    settings.difficulty = DifficultyHard;
    settings.expertUnlocked = 1;
    play.sceneRequest = SceneRequestEnding;
    status.scoreAtLastHud = 77;
    player()->x = 200;
    player()->y = 40;
    player()->facing = FacingLeft;
    pxtone_Tune_SetLoop(0);
    dxSetDrawBright(10, 10, 10);

    script(nullptr, 0);
    EXPECT_EQ(runTitle(), -1);

    EXPECT_EQ(status.lashLevel, 1);
    EXPECT_EQ(status.heldSubWeapon, 0);
    EXPECT_EQ(play.pauseState, PauseStateRunning);
    EXPECT_EQ(status.score, 0);
    EXPECT_EQ(status.lives, 3);
    EXPECT_EQ(status.livesAtLastHud, 3);
    EXPECT_EQ(status.lifeDisplayTicks, 0);
    EXPECT_EQ(status.hearts, 5);
    EXPECT_EQ(play.scrollLock, 0);
    EXPECT_EQ(status.bossGaugeY, -32);
    EXPECT_EQ(status.bossHp, 0);
    EXPECT_EQ(play.frameCounter, 0);
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_EQ(settings.fullRun, 0);
    EXPECT_TRUE(platformMusicState().looping);
    EXPECT_EQ(player()->x, 32);
    EXPECT_EQ(player()->y, 160);
    EXPECT_EQ(player()->facing, FacingRight);
    // Kept as they were.
    EXPECT_EQ(settings.difficulty, DifficultyHard);
    EXPECT_EQ(settings.expertUnlocked, 1);
    EXPECT_EQ(play.sceneRequest, SceneRequestEnding);
    EXPECT_EQ(status.scoreAtLastHud, 77);
    // Drawing is at full brightness again.
    dxDrawBox(0, 0, 4, 4, dxGetColor(200, 0, 0), 1);
    EXPECT_EQ(pixel(1, 1), 0xC80000u);
}

TEST_F(TitleTest, MenuRowsAndCursorByRouteProgress) {
    struct Case {
        uint8_t routeProgress;
        std::vector<std::pair<uint64_t, uint32_t>> presses;
        int row;
        int shocks;
        bool threeRows;
    };
    const Case cases[] = {
        {0, {}, 0, 0, false},
        {0, {{2, kPadUp}}, 1, 1, false}, // UP on the top row wraps to the bottom
        {0, {{2, kPadDown}, {4, kPadDown}}, 0, 2, false},
        {1, {{2, kPadUp}, {4, kPadUp}}, 0, 2, false},
        {2, {{2, kPadUp}}, 2, 1, true},
        {14, {{2, kPadDown}, {4, kPadDown}, {6, kPadDown}}, 0, 3, true},
        {2, {{2, kPadUp | kPadDown}}, 2, 1, true},       // both at once: UP acts
        {2, {{2, kPadDown}, {3, kPadDown}}, 1, 1, true}, // held: counts once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << int(c.routeProgress) << " row " << c.row);
        SetUp();
        settings.routeProgress = c.routeProgress;
        script(afterIntro(c.presses));
        EXPECT_FALSE(runUntilPoll(runTitle, 9));
        EXPECT_EQ(cursorRow(), c.row);
        EXPECT_EQ(countSounds("shock"), c.shocks);
        EXPECT_EQ(pixel(126, 209) == kFont, c.threeRows); // the third row's text
        EXPECT_EQ(pixel(126, 193), kFont);
        TearDown();
    }
}

TEST_F(TitleTest, ButtonThatSkippedTheIntroMustBePressedAgain) {
    script([](uint64_t p) { return p <= 5 || p == 7 ? kPadAttack : 0u; });
    EXPECT_FALSE(runUntilPoll(runTitle, 7));
    EXPECT_EQ(countSounds("start"), 0);
    TearDown();
    SetUp();
    script([](uint64_t p) { return p <= 5 || p == 7 ? kPadAttack : 0u; });
    EXPECT_FALSE(runUntilPoll(runTitle, 8));
    EXPECT_EQ(countSounds("start"), 1);
}

TEST_F(TitleTest, GameStartCountsDownAndStartsStageOneRoomOne) {
    script(afterIntro({{2, kPadAttack}, {10, kPadDown}}));
    EXPECT_EQ(runTitle(), 0);
    // Confirmed on menu pass 2; the 180th pass of the countdown (poll 181) fades and ends.
    EXPECT_EQ(polls(), 182u);
    EXPECT_EQ(flips(), 180u + 17u);
    EXPECT_EQ(countSounds("start"), 1);
    EXPECT_EQ(countSounds("shock"), 0); // menu input is ignored during the countdown
    EXPECT_EQ(stageRecord.stage, 1);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(stageRecord.bgmNumber, 3);
    EXPECT_EQ(settings.routeProgress, 1);
    EXPECT_EQ(status.lifeDisplayTicks, 300);
    EXPECT_EQ(settings.fullRun, 1);
    ASSERT_EQ(actorCount, 2);
    EXPECT_EQ(actorTable[1]->kind, KindFadeIn);
    EXPECT_EQ(pixel(160, 120), 0u);
}

TEST_F(TitleTest, GameStartBlinksWhileTheCursorStaysOnRowZero) {
    struct Case {
        uint64_t poll;
        bool shown;
    };
    // Shown 2 passes (confirm pass included), hidden 4, shown 4, ...
    const Case cases[] = {{2, true}, {3, true}, {4, false}, {7, false}, {8, true}, {11, true}, {12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poll);
        SetUp();
        script(afterIntro({{2, kPadAttack}, {3, kPadDown}}));
        EXPECT_FALSE(runUntilPoll(runTitle, c.poll + 1));
        EXPECT_EQ(pixel(126, 177) == kFont, c.shown);
        EXPECT_EQ(cursorRow(), 0);
        TearDown();
    }
}

TEST_F(TitleTest, EscapeDuringTheCountdownLoadsNoRoom) {
    script(afterIntro({{2, kPadAttack}}), 50);
    EXPECT_EQ(runTitle(), -1);
    EXPECT_EQ(polls(), 51u);
    EXPECT_EQ(stageRecord.stage, 0);
    EXPECT_EQ(actorCount, 1);
    EXPECT_EQ(settings.fullRun, 0);
}

TEST_F(TitleTest, EscapeOnTheMenuEndsAfterThatPass) {
    script(afterIntro({}), 3);
    EXPECT_EQ(runTitle(), -1);
    EXPECT_EQ(polls(), 4u);
    EXPECT_EQ(flips(), 3u);
}

// Opens the option menu from GAME START / OPTION: DOWN on poll 2, ATTACK on poll 4.
std::vector<std::pair<uint64_t, uint32_t>> openOptions(std::vector<std::pair<uint64_t, uint32_t>> more) {
    more.push_back({2, kPadDown});
    more.push_back({4, kPadAttack});
    return more;
}

TEST_F(TitleTest, HiddenExpertRunOnTheDifficultyRow) {
    // The ATTACK that opened the menu on poll 4 is the first press of the run.
    auto attacksFrom = [](uint64_t first, int count, std::vector<std::pair<uint64_t, uint32_t>> more) {
        for (int i = 0; i < count; ++i)
            more.push_back({first + 2 * uint64_t(i), kPadAttack});
        return more;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<uint64_t, uint32_t>> presses;
        uint8_t unlockedBefore;
        bool unlocks;
    };
    const Case cases[] = {
        {"twelve in a row", attacksFrom(6, kExpertPressCount - 1, {}), 0, true},
        {"one short", attacksFrom(6, kExpertPressCount - 2, {}), 0, false},
        // ATTACK held while JUMP is pressed and released keeps changing the input: run broken.
        {"broken by JUMP", attacksFrom(6, kExpertPressCount - 1, {{11, kPadJump}}), 0, false},
        {"restarted after JUMP", attacksFrom(14, kExpertPressCount, {{7, kPadJump}}), 0, true},
        // Leaving the row and coming back ends the run.
        {"row left", attacksFrom(10, kExpertPressCount - 1, {{6, kPadDown}, {8, kPadUp}}), 0, false},
        {"already unlocked", attacksFrom(6, kExpertPressCount - 1, {}), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        settings.expertUnlocked = c.unlockedBefore;
        script(afterIntro(openOptions(c.presses)));
        EXPECT_FALSE(runUntilPoll(runTitle, 60));
        EXPECT_EQ(settings.expertUnlocked, c.unlocks || c.unlockedBefore ? 1 : 0);
        EXPECT_EQ(settings.difficulty, c.unlocks ? DifficultyExpert : DifficultyNormal);
        EXPECT_EQ(countSounds("1up"), c.unlocks ? 1 : 0);
        EXPECT_TRUE(optionCursorOn(0));
        TearDown();
    }
}

TEST_F(TitleTest, OptionExitReturnsToTheMenuOnOption) {
    // UP on DIFFICULTY wraps to EXIT; ATTACK there saves and leaves.
    script(afterIntro(openOptions({{6, kPadUp}, {8, kPadAttack}, {10, kPadPause}})));
    EXPECT_FALSE(runUntilPoll(runTitle, 9));
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_TRUE(std::filesystem::exists(fixtureFolder() / "setting.dat"));
    TearDown();
    SetUp();
    script(afterIntro(openOptions({{6, kPadUp}, {8, kPadAttack}, {10, kPadPause}})));
    EXPECT_FALSE(runUntilPoll(runTitle, 11));
    EXPECT_TRUE(optionCursorOn(0)); // PAUSE opens it again on DIFFICULTY
    EXPECT_EQ(cursorRow(), -1);
}

TEST_F(TitleTest, ScreenSizeConfirmReappliesTheModeAndStaysOnTheRow) {
    const int32_t oldPlayerPicture = assets.playerPicture;
    script(afterIntro(openOptions({{6, kPadDown}, {8, kPadDown}, {10, kPadDown}, {12, kPadAttack}})));
    EXPECT_FALSE(runUntilPoll(runTitle, 14));
    EXPECT_NE(assets.playerPicture, oldPlayerPicture); // the shared pictures were loaded again
    EXPECT_TRUE(optionCursorOn(3));
    EXPECT_GT(pixel(60, 40) >> 16, 0u); // the reloaded title art still shows under the menu
    EXPECT_EQ(countSounds("weapon"), 2);
}

TEST_F(TitleTest, GamepadSettingReturnsToTheOptionMenuOnItsRow) {
    // Option row 0 -> UP x3 -> 6; confirm on poll 12; the settings screen polls from 14 on.
    script(afterIntro(openOptions({{6, kPadUp},
                                   {8, kPadUp},
                                   {10, kPadUp},
                                   {12, kPadAttack},
                                   {15, kPadJump},
                                   {17, kPadAttack},
                                   {19, kPadSub},
                                   {21, kPadPause},
                                   {23, kPadJump}})));
    EXPECT_FALSE(runUntilPoll(runTitle, 25));
    EXPECT_EQ(settings.attackPadMask, kPadJump);
    EXPECT_EQ(settings.jumpPadMask, kPadAttack);
    EXPECT_TRUE(optionCursorOn(6));
}

TEST_F(TitleTest, EscapeInASettingsScreenEndsTheTitleWithoutPlay) {
    script(afterIntro(openOptions({{6, kPadUp}, {8, kPadUp}, {10, kPadUp}, {12, kPadAttack}})), 16);
    EXPECT_EQ(runTitle(), -1);
    EXPECT_EQ(actorCount, 1);
}

TEST_F(TitleTest, StageSelectLeavesAFadeInWhateverItGives) {
    settings.routeProgress = 2;
    script(afterIntro({{2, kPadDown}, {4, kPadAttack}}), 20);
    EXPECT_EQ(runTitle(), -1);
    ASSERT_EQ(actorCount, 2);
    EXPECT_EQ(actorTable[1]->kind, KindFadeIn);
    EXPECT_EQ(platformEvents().songsStarted.back(), "bgm\\select.ptcop");
}

TEST_F(TitleTest, MissingTitlePictureIsNotReported) {
    useEmptyGameFolder();
    script(afterIntro({}), 3);
    EXPECT_EQ(runTitle(), -1);
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
    EXPECT_EQ(flips(), 3u);
}

} // namespace
