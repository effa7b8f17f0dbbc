/*
 * Drives runStageSelect() poll by poll with scripted input and checks what it leaves in the shared
 * state. A test sets settings.routeProgress, hands a list of polls to scriptPolls() and runs the
 * screen. It returns 0 once an entry is confirmed and -1 when the script runs out and Escape ends
 * it. The checks then read stageRecord, the player, settings, the saved file or the framebuffer.
 * routeProgress has to be set before each run, because it decides how far the cursor can move and
 * a completed hidden sequence changes it.
 */
#include <fstream>
#include <iterator>

#include "core/stage.h"
#include "frontend/frontend.h"
#include "frontend/stage_select.h"
#include "menu_fixture.h"

namespace {

class StageSelectTest : public MenuFixture {
  protected:
    // Presses RIGHT `rights` times, each on its own poll after a poll of nothing, then ATTACK.
    std::vector<Poll> rightsThenConfirm(int rights) {
        // Gives 2 * rights + 1 polls: for two rights RIGHT, nothing, RIGHT, nothing, ATTACK. The
        // empty polls separate the presses, so that one is not a continuation of the last.
        std::vector<Poll> polls;
        for (int i = 0; i < rights; ++i) {
            polls.push_back({{}, InputRight});
            polls.push_back({});
        }
        polls.push_back({{}, settings.attackPadMask});
        return polls;
    }
};

TEST_F(StageSelectTest, TheCursorReachesOnlyTheStartingPointsReached) {
    // The last reachable entry is routeProgress - 1, held within 0 to 12. Twenty presses overshoot
    // every case, so the cursor has to stop at the end: if it wrapped, progress 2 would finish on
    // entry 0 instead of 1.
    struct Case {
        uint8_t routeProgress;
        int entry; // the entry confirmed after 20 presses of RIGHT
    } const cases[] = {{0, 0}, {1, 0}, {2, 1}, {7, 6}, {13, 12}, {14, 12}};
    for (const Case& c : cases) {
        settings.routeProgress = c.routeProgress;
        scriptPolls(rightsThenConfirm(20));
        ASSERT_EQ(runStageSelect(), 0) << int(c.routeProgress);
        const StageSelectEntry& e = stageSelectEntries[c.entry];
        EXPECT_EQ(stageRecord.stage, e.stage) << int(c.routeProgress);
        EXPECT_EQ(stageRecord.room, e.room) << int(c.routeProgress);
    }
}

TEST_F(StageSelectTest, ConfirmPlacesTheCameraAndThePlayerOfTheEntry) {
    settings.routeProgress = 13;
    settings.fullRun = 0;
    scriptPolls(rightsThenConfirm(11)); // STAGE 6A
    ASSERT_EQ(runStageSelect(), 0);
    EXPECT_EQ(stageRecord.stage, 6);
    EXPECT_EQ(stageRecord.room, 1);
    EXPECT_EQ(stageRecord.cameraX, 3648);
    EXPECT_EQ(stageRecord.prevCameraX, 3648);
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_EQ(player()->x, 256);
    EXPECT_EQ(player()->y, 96);
    EXPECT_EQ(player()->facing, FacingLeft);
    EXPECT_EQ(status.lifeDisplayTicks, 300);
    EXPECT_EQ(settings.fullRun, 0); // only STAGE 1A is a full run
}

TEST_F(StageSelectTest, StageOneAIsAFullRunFacingRight) {
    settings.routeProgress = 2;
    scriptPolls(rightsThenConfirm(0));
    ASSERT_EQ(runStageSelect(), 0);
    EXPECT_EQ(settings.fullRun, 1);
    EXPECT_EQ(player()->x, 32);
    EXPECT_EQ(player()->y, 160);
    EXPECT_EQ(player()->facing, FacingRight);
}

TEST_F(StageSelectTest, AButtonHeldFromTheTitleDoesNotConfirm) {
    settings.routeProgress = 2;
    // Without this the first scripted ATTACK would count as a new press and confirm STAGE 1A, as a
    // lone ATTACK does in the test above.
    input.inputMask = settings.attackPadMask; // the title's confirming press, still held
    scriptPolls({{{}, settings.attackPadMask}, {{}, settings.attackPadMask}});
    EXPECT_EQ(runStageSelect(), -1); // Escape after the script
}

TEST_F(StageSelectTest, HiddenSequenceOpensEveryEntryAndSaves) {
    settings.routeProgress = 2;
    std::vector<Poll> polls;
    for (int step = 0; step < 10; ++step) {
        polls.push_back({{}, unlockSequenceInput(step)});
        polls.push_back({});
    }
    // Twenty presses reach entry 12 wherever the sequence left the cursor; with progress still at
    // 2 they would stop at entry 1.
    for (Poll p : rightsThenConfirm(20))
        polls.push_back(p);
    scriptPolls(polls);
    ASSERT_EQ(runStageSelect(), 0);
    EXPECT_EQ(settings.routeProgress, 14);
    EXPECT_EQ(stageRecord.stage, 6); // the last entry became reachable
    EXPECT_EQ(stageRecord.room, 8);
    EXPECT_EQ(countPlayed("data\\se\\1up.ogg"), 1);
    std::ifstream file(dataDir / "setting.dat", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 31u);
    EXPECT_EQ(bytes[0], 14);
}

TEST_F(StageSelectTest, AWrongInputStartsTheSequenceAgain) {
    settings.routeProgress = 2;
    std::vector<Poll> polls;
    // Ten correct inputs are sent in all, five on each side of the wrong one, so a count that
    // survived the mistake would unlock here.
    for (int step = 0; step < 5; ++step) {
        polls.push_back({{}, unlockSequenceInput(step)});
        polls.push_back({});
    }
    polls.push_back({{}, settings.subWeaponPadMask}); // wrong: back to step 0
    polls.push_back({});
    for (int step = 5; step < 10; ++step) {
        polls.push_back({{}, unlockSequenceInput(step)});
        polls.push_back({});
    }
    scriptPolls(polls);
    EXPECT_EQ(runStageSelect(), -1);
    EXPECT_EQ(settings.routeProgress, 2);
}

TEST_F(StageSelectTest, HeldOrReleasedInputsKeepTheSequenceAnyOtherChangeBreaksIt) {
    const uint32_t up = unlockSequenceInput(0);
    // The cases below spell out steps 0 and 1 by hand with the same input, so they only make sense
    // while both steps are equal.
    ASSERT_EQ(unlockSequenceInput(1), up);
    struct Case {
        const char* name;
        std::vector<Poll> firstTwoSteps;
        bool unlocks;
    };
    const Case cases[] = {
        {"each input held over several polls",
         {{{}, up}, {{}, up}, {{}, up}, {}, {{}, up}, {{}, up}, {}},
         true},
        {"with another input, both let go at once", {{{}, up}, {}, {{}, up | InputLeft}, {}}, true},
        // Letting go of one of two held inputs changes the input to something held: the run ends.
        {"with another input, one let go first", {{{}, up}, {}, {{}, up | InputLeft}, {{}, up}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unlocking case leaves 14 behind, which would hide a failure in the next one.
        settings.routeProgress = 2;
        std::vector<Poll> polls = c.firstTwoSteps;
        for (int step = 2; step < 10; ++step) {
            polls.push_back({{}, unlockSequenceInput(step)});
            polls.push_back({});
        }
        scriptPolls(polls);
        EXPECT_EQ(runStageSelect(), -1); // Escape after the script
        EXPECT_EQ(settings.routeProgress, c.unlocks ? 14 : 2);
    }
}

TEST_F(StageSelectTest, RouteBoxesShowTheStretchesCovered) {
    // A point inside each probed box and no other; without a map picture the boxes show whole.
    const uint32_t covered = 0xAC2100, ground = 0x682100;
    struct Probe {
        int box, x, y;
    } const probes[] = {{1, 40, 40}, {2, 110, 110}, {12, 230, 80}, {13, 180, 50}};
    // The values lie on both sides of each probed box's threshold: box 1 changes between 1 and 2,
    // box 2 between 2 and 3, box 12 between 12 and 13, box 13 between 13 and 14.
    for (uint8_t progress : {0, 1, 2, 3, 12, 13, 14}) {
        SCOPED_TRACE(int(progress));
        settings.routeProgress = progress;
        // One empty poll draws the map, and the picture stays in the framebuffer after the screen
        // ends.
        scriptPolls({{}});
        EXPECT_EQ(runStageSelect(), -1);
        for (const Probe& p : probes) {
            const uint32_t colour = platformFramebuffer()[size_t(p.y) * 320 + p.x] & 0xFFFFFF;
            EXPECT_EQ(colour, progress > p.box ? covered : ground) << "box " << p.box;
        }
    }
}

TEST_F(StageSelectTest, NoStepBeforeTheLastConfirmsAnEntry) {
    // A confirming button inside the sequence would leave the screen before the run was complete.
    // Step 9 is left out because the sequence is already finished there.
    for (int step = 0; step < 9; ++step) {
        EXPECT_EQ(unlockSequenceInput(step) & settings.attackPadMask, 0u) << step;
        EXPECT_EQ(unlockSequenceInput(step) & settings.pausePadMask, 0u) << step;
    }
}

} // namespace
