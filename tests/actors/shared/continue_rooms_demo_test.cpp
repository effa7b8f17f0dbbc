// The demo data's restart and continue rooms: in a room of each stage, a lost life restarts play in
// the room's restart room, and a game over followed by CONTINUE goes on in the stage's continue room
// (room 1 when the player died before it); either way the player lands standing in view and play
// goes on. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/shared/player.h"
#include "core/game_loop.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Restart {
    uint8_t stage, room; // where the player dies
    uint8_t afterLostLife, afterContinue;
};

void PrintTo(const Restart& r, std::ostream* os) {
    *os << int(r.stage) << ":" << int(r.room);
}

// A room past each stage's continue room where there is one, and the last rooms: the pole boss's
// room is entered, and restarted, on the rope up from the pendulum; the final boss's room goes back
// to the throne room.
const Restart kRestarts[] = {
    {1, 7, 7, 5}, {1, 3, 3, 1}, {2, 6, 6, 1}, {3, 9, 9, 5}, {4, 9, 9, 1}, {5, 9, 9, 1}, {6, 9, 8, 8},
};

class DemoRestarts : public GameFixture, public ::testing::WithParamInterface<Restart> {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data";
        if (!fs::exists(demo / "stage6" / "data9")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directory_symlink(demo, dataDir / "data");
    }

    ActorRecord& p() { return *player(); }

    // The player falls off the bottom of the screen and the end of the life runs its course.
    void fallToDeath() {
        p().y = 241;
        stepFrames(121);
    }

    // Play goes on where it was put: within a second the player stands on a floor (or holds the rope
    // it was put on) in view, alive.
    void expectPlayGoesOn(uint8_t room, uint8_t lives) {
        stepFrames(60);
        EXPECT_EQ(int(stageRecord.stage), int(GetParam().stage));
        EXPECT_EQ(int(stageRecord.room), int(room));
        EXPECT_EQ(int(status.lives), int(lives));
        EXPECT_TRUE(playerState(p()) == PlayerStateStanding || playerState(p()) == PlayerStateClimbing)
            << "the player's state is " << int(playerState(p()));
        EXPECT_GE(p().x, -16);
        EXPECT_LE(p().x, 304);
        EXPECT_GE(p().y, 0);
        EXPECT_LE(p().y + 48, 240);
    }
};

TEST_P(DemoRestarts, ALostLifeAndAContinueGoOnInTheirRooms) {
    const Restart& r = GetParam();
    loadRoom(r.stage, r.room);
    ASSERT_TRUE(platformEvents().messageBoxes.empty()) << platformEvents().messageBoxes[0].first;
    status.lives = 2;
    fallToDeath();
    {
        SCOPED_TRACE("after a lost life");
        EXPECT_EQ(int(stageRecord.room), int(r.afterLostLife));
        expectPlayGoesOn(r.afterLostLife, 1);
    }

    loadRoom(r.stage, r.room);
    status.lives = 0;
    fallToDeath();
    ASSERT_EQ(play.gameFlowRequest, GameFlowGameOverMenu);
    GameLoopLocals locals;
    ASSERT_TRUE(confirmContinue(locals));
    ASSERT_EQ(play.gameFlowRequest, GameFlowNone);
    SCOPED_TRACE("after CONTINUE");
    expectPlayGoesOn(r.afterContinue, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryStage, DemoRestarts, ::testing::ValuesIn(kRestarts),
                         [](const ::testing::TestParamInfo<Restart>& point) {
                             return "Stage" + std::to_string(point.param.stage) + "Room" +
                                    std::to_string(point.param.room);
                         });

} // namespace
