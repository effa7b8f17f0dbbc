// The closing message at the end of a full run, on the demo data: the title's GAME START marks the
// run full, the mark rides through the stage changes to stage 6's tally, which loads the ending
// room; its scene asks for the credits, and the credits type the message under the closing picture
// only when the run was full and played on HARD or EXPERT. The game runs in a child process (its
// state is the process's own), headless.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/game_app.h"
#include "core/actor.h"
#include "core/game_loop.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kPadAttack = 16;
// The credits' passes looked at: every letter of the message is typed by pass 3264 and the mask is
// gone from pass 3348.
constexpr uint64_t kCreditPasses = 3400;
// The most polls the tally, the ending and the credits may take.
constexpr uint64_t kMostPolls = 8000;

// What the child saw, as its exit code.
enum Outcome { MessageShown = 10, NoMessage = 11, CreditsNeverRolled = 12, NotInPlay = 13 };

// Whether the band the message is typed in (from x 48, y 141, 32 cells of 7 by 8) holds any
// letter pixel.
bool messageBandLit() {
    const std::vector<uint32_t>& screen = platformFramebuffer();
    for (int y = 141; y < 149; ++y)
        for (int x = 48; x < 48 + 7 * 32; ++x)
            if ((screen[size_t(y) * 320 + x] & 0xFFFFFF) != 0) return true;
    return false;
}

// The child's run: a full run begun at the title's GAME START, or play begun straight at a room
// (not a full run); then stage 6's last room with its tally, on to the ending and the credits.
int playToTheCredits(uint8_t difficulty, bool fromGameStart) {
    platformConfigure(PlatformConfig{Backend::Headless, SIXFOLD_DEMO_DIR, 1});
    if (!startUpGame()) return NotInPlay;
    settings.difficulty = difficulty;
    uint64_t creditsFrom = 0;
    // ATTACK skips the intro and confirms GAME START; then, once the credits roll, the run stops
    // after the passes looked at.
    headlessSetInputScript([&](uint64_t poll, uint8_t keys[256], uint32_t& pad) {
        std::fill(keys, keys + 256, uint8_t{0});
        pad = (poll == 2 || poll == 6) ? kPadAttack : 0;
        if (play.sceneRequest != SceneRequestEnding) return;
        if (creditsFrom == 0) creditsFrom = poll;
        if (poll - creditsFrom >= kCreditPasses) throw PollLimitReached{poll};
    });
    if (fromGameStart) {
        if (runTitle() != 0) return NotInPlay;
    } else {
        startPlayAt(1, 1);
    }
    // Stage 6's last room, its boss beaten and its song over: the tally with no hearts left to count.
    pxtone_Tune_Stop();
    loadRoom(6, 9);
    status.hearts = 0;
    spawnActor(KindStageClearTally, 0, 0, 1, 1);
    headlessSetPollLimit(platformPollCount() + kMostPolls);
    try {
        runGameLoop();
    } catch (const PollLimitReached&) {
        if (creditsFrom == 0) return CreditsNeverRolled;
        return messageBandLit() ? MessageShown : NoMessage;
    }
    return CreditsNeverRolled;
}

int outcomeOf(uint8_t difficulty, bool fromGameStart) {
    const fs::path dir = fs::temp_directory_path() / ("sixfold_full_run_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const pid_t child = ::fork();
    if (child == 0) {
        fs::current_path(dir); // the settings file is written here
        std::_Exit(playToTheCredits(difficulty, fromGameStart));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::remove_all(dir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FullRunCredits, ClosingMessageOnlyAfterAFullRunOnHardOrExpert) {
    if (!fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage7" / "data1")) GTEST_SKIP() << "no demo data";
    struct Case {
        uint8_t difficulty;
        bool fromGameStart;
        int outcome;
    };
    const Case cases[] = {
        {DifficultyHard, true, MessageShown},
        {DifficultyExpert, true, MessageShown},
        {DifficultyNormal, true, NoMessage},
        {DifficultyHard, false, NoMessage}, // play begun at a room is no full run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "difficulty " << int(c.difficulty) << ", from GAME START " << c.fromGameStart);
        EXPECT_EQ(outcomeOf(c.difficulty, c.fromGameStart), c.outcome);
    }
}

} // namespace
