// The route engine's runs in one process: a run begun from the title after other runs plays its
// script from its own first poll and with none of the earlier runs' actors, as in a fresh process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/actor.h"
#include "core/stage.h"
#include "core/state.h"
#include "engine.h"
#include "stretch.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

struct Place {
    int stage, room, x, y, frame, actors;
    bool operator==(const Place&) const = default;
};
void PrintTo(const Place& p, std::ostream* os) {
    *os << p.stage << ":" << p.room << " at " << p.x << "," << p.y << " frame " << p.frame << " actors "
        << p.actors;
}

Place placeNow() {
    const ActorRecord* p = actorTable[0];
    return {stageRecord.stage,
            stageRecord.room,
            stageRecord.cameraX + p->x,
            stageRecord.cameraY + p->y,
            static_cast<int>(play.frameCounter),
            actorCount};
}

TEST(RouteEngine, ARunFromTheTitleAfterOtherRunsPlaysAsTheFirst) {
    if (!demoHas("data/stage1/data2")) GTEST_SKIP() << "no demo data";
    const fs::path gate = fs::path(SIXFOLD_TESTS_DIR) / "playthrough" / "data" / "stage1" / "01_gate.txt";
    std::string error;
    const std::optional<Stretch> s = readStretch(gate, &error);
    ASSERT_TRUE(s) << error;
    const fs::path dir = fs::temp_directory_path() / ("sixfold_engine_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path back = fs::current_path();
    fs::current_path(dir); // setting.dat lands here
    ASSERT_TRUE(engineStartUp(SIXFOLD_DEMO_DIR));

    ASSERT_TRUE(engineStateFromTitle(s->script, s->frames, kStretchSeed, kStretchDifficulty));
    const Place first = placeNow();
    EXPECT_EQ(first.stage, 1);
    EXPECT_EQ(first.room, 2); // the stretch's goal
    // Another run, in a room full of actors, then the same run from the title again.
    const std::string road = engineStateAtRoom(2, 1, kStretchSeed, kStretchDifficulty);
    enginePlay(road, {{0, 299, 1u << ScriptRight}}, 300);
    ASSERT_GT(actorCount, 2);
    ASSERT_TRUE(engineStateFromTitle(s->script, s->frames, kStretchSeed, kStretchDifficulty));
    EXPECT_EQ(placeNow(), first);

    fs::current_path(back);
    fs::remove_all(dir);
}

} // namespace
