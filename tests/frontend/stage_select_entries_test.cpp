// The thirteen stage-select entries on the demo data, each picked from the title the way a player
// picks it (every entry open in setting.dat) and then played for a few seconds without input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/settings.h"
#include "core/state.h"
#include "frontend/stage_select.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

// Polls of the title and the stage select: ATTACK skips the intro on poll 0, DOWN moves to STAGE
// SELECT on poll 2 and ATTACK confirms it on poll 4. The stage select starts on STAGE 1A; RIGHT is
// pressed on every other poll from kFirstRight, then ATTACK confirms.
constexpr int kFirstRight = 8;
constexpr int kPlayPolls = 240; // four seconds of play after the pick

int confirmPoll(int entry) {
    return kFirstRight + 2 * entry;
}

std::string pickScript(int entry) {
    std::string s = "0 ATTACK\n2 DOWN\n4 ATTACK\n";
    for (int i = 0; i < entry; ++i)
        s += std::to_string(kFirstRight + 2 * i) + " RIGHT\n";
    return s + std::to_string(confirmPoll(entry)) + " ATTACK\n";
}

// A working folder whose setting.dat has every entry open and the rest at its defaults.
fs::path folderWithEveryEntryOpen(int entry) {
    const fs::path dir = fs::temp_directory_path() /
                         ("sixfold_entries_" + std::to_string(::getpid()) + "_" + std::to_string(entry));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const GameSettings kept = settings;
    settings = GameSettings{};
    settings.routeProgress = 14;
    uint8_t bytes[kSettingsFileSize];
    encodeSettings(bytes);
    settings = kept;
    std::ofstream(dir / kSettingsFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), kSettingsFileSize);
    return dir;
}

class StageSelectEntries : public ::testing::TestWithParam<int> {};

TEST_P(StageSelectEntries, StartsAtItsPlaceAndPlays) {
    const StageSelectEntry& e = stageSelectEntries[GetParam()];
    const std::string room = "data/stage" + std::to_string(e.stage) + "/data" + std::to_string(e.room);
    if (!demoHas(room)) GTEST_SKIP() << "no demo room " << room;
    const fs::path dir = folderWithEveryEntryOpen(GetParam());
    const std::string script = pickScript(GetParam());

    // The pass that confirms the entry: the room loaded, the camera and the player placed.
    const GameRun picked =
        runGame("--frames " + std::to_string(confirmPoll(GetParam()) + 1), script, {.dir = dir});
    ASSERT_EQ(picked.exitCode, 0) << picked.err;
    const nlohmann::json& at = picked.state;
    ASSERT_EQ(at["stageRecord"]["stage"], e.stage);
    ASSERT_EQ(at["stageRecord"]["room"], e.room);
    EXPECT_EQ(at["stageRecord"]["cameraX"], e.cameraX);
    EXPECT_EQ(at["stageRecord"]["cameraY"], e.cameraY);
    EXPECT_EQ(at["actors"][0]["x"], e.playerX);
    EXPECT_EQ(at["actors"][0]["y"], e.playerY);
    EXPECT_EQ(at["fullRun"], GetParam() == 0 ? 1 : 0);
    EXPECT_TRUE(at["messageBoxes"].empty()) << at["messageBoxes"];
    // The entry's camera shows only the room: the first layer is at least as big as the screen
    // placed there.
    EXPECT_GE(at["stageRecord"]["layerWidth"][1].get<int>() * 16, e.cameraX + 320);
    EXPECT_GE(at["stageRecord"]["layerHeight"][1].get<int>() * 16, e.cameraY + 240);

    // A few seconds of play with nothing pressed: the player stands in the room, alive.
    const GameRun played =
        runGame("--frames " + std::to_string(confirmPoll(GetParam()) + 1 + kPlayPolls), script, {.dir = dir});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const nlohmann::json& s = played.state;
    EXPECT_TRUE(s["messageBoxes"].empty()) << s["messageBoxes"];
    EXPECT_EQ(s["stageRecord"]["stage"], e.stage);
    EXPECT_EQ(s["stageRecord"]["room"], e.room);
    EXPECT_EQ(s["lives"], 3);
    EXPECT_GT(s["actors"][0]["hitPoints"].get<int>(), 0);
    EXPECT_GE(s["frameCounter"].get<int>(), kPlayPolls - 20); // play ran, not a menu
    const std::string song = "bgm\\" + std::to_string(s["stageRecord"]["bgmNumber"].get<int>()) + ".ptcop";
    EXPECT_NE(std::find(s["songsStarted"].begin(), s["songsStarted"].end(), song), s["songsStarted"].end())
        << "the room's song " << song << " was not started";
    const int x = s["actors"][0]["x"], y = s["actors"][0]["y"];
    EXPECT_TRUE(x > -32 && x < 320 && y > -48 && y < 240) << "player at " << x << ", " << y;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(AllThirteen, StageSelectEntries, ::testing::Range(0, kStageSelectEntryCount),
                         [](const testing::TestParamInfo<int>& row) {
                             std::string name = stageSelectEntries[row.param].label;
                             return "Stage" + name.substr(6); // "STAGE 1A" -> "Stage1A"
                         });

} // namespace
