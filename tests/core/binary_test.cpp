// The game binary run headless on a small room: its state dump, frame dump, scripted input and
// exit codes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/room_file.h"
#include "core/settings.h"
#include "core/state.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

class BinaryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sixfold_binary_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data" / "stage1");
        RoomDescription room;
        room.bgmNumber = 3;
        room.restartCameraX = 16;
        room.restartPlayerX = 48;
        room.restartPlayerY = 150;
        for (RoomLayer& l : room.layers) {
            l.width = 40;
            l.height = 15;
            l.tiles.assign(40 * 15, 0);
        }
        for (int x = 0; x < 40; ++x)
            room.layers[0].tiles[14 * 40 + x] = 1;
        room.segments[SegmentSetFloor].push_back({0, 224, 640, 224, SegmentFlat});
        write("data/stage1/data1", writeRoomFile(room));
        write("data/stage1/map.dat", writeTileAnimationFile(TileAnimationDescription{}));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream f(dir_ / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::string readText(const std::string& name) {
        std::ifstream f(dir_ / name, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Runs the binary on the test's room, in the test's folder (where setting.dat lives).
    GameRun run(const std::string& args, const std::string& script = "", bool headless = true,
                const std::string& env = "") {
        return runGame(args, script,
                       {.dir = dir_, .dataDir = dir_.string(), .env = env, .headless = headless});
    }

    fs::path dir_;
};

TEST_F(BinaryTest, StartsInARoomAndDumpsItsStateAfterTheFramesAskedFor) {
    const GameRun r = run("--start 1:1 --frames 120 --difficulty 2 --seed 5 --dump-frame frame.png");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json& j = r.state;
    EXPECT_EQ(j["frameCounter"], 120);
    EXPECT_EQ(j["difficulty"], 2);
    EXPECT_EQ(j["gameFlowRequest"], 0);
    EXPECT_EQ(j["pauseState"], -1);
    EXPECT_EQ(j["lives"], 3);
    const nlohmann::json& s = j["stageRecord"];
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["room"], 1);
    EXPECT_EQ(s["bgmNumber"], 3);
    EXPECT_EQ(s["restartCameraX"], 16);
    EXPECT_EQ(s["layerWidth"][0], 40);
    EXPECT_EQ(s["segmentCount"][1], 1);
    EXPECT_EQ(s["segments"][1][0]["y1"], 224);
    EXPECT_EQ(s["stageFlagTable"].size(), 31u);
    EXPECT_EQ(s["animatedTiles"].size(), 31u);
    ASSERT_GE(j["actorCount"].get<int>(), 1);
    EXPECT_EQ(j["actors"].size(), j["actorCount"].get<size_t>());
    const nlohmann::json& p = j["actors"][0];
    EXPECT_EQ(p["kind"], 0);
    EXPECT_EQ(p["vars"].size(), 12u);
    for (const char* field :
         {"layer",   "drawMode", "x",     "y",     "srcX",    "srcY",    "width",     "height",
          "hitX",    "hitY",     "hitW",  "hitH",  "facing",  "picture", "hitPoints", "damage",
          "hitFlag", "tintR",    "tintG", "tintB", "scratch", "hitTimer"}) {
        EXPECT_TRUE(p.contains(field)) << field;
    }
    ASSERT_FALSE(j["songsStarted"].empty());
    EXPECT_EQ(j["songsStarted"][0], "bgm\\3.ptcop");
    ASSERT_FALSE(j["messageBoxes"].empty()); // this folder has no pictures
    EXPECT_EQ(j["messageBoxes"][0]["text"], "ERROR:\ndata\\common.png");
    EXPECT_EQ(j["messageBoxes"][0]["caption"], "エラー");
    EXPECT_EQ(readText("frame.png").substr(1, 3), "PNG");
}

TEST_F(BinaryTest, ScriptedPauseGoesThroughTheConfiguredKey) {
    // setting.dat binds PAUSE to Return; the script's PAUSE presses whatever PAUSE is bound to.
    GameSettings rebound;
    rebound.pauseKey = 0x1C;
    settings = rebound;
    uint8_t bytes[kSettingsFileSize];
    encodeSettings(bytes);
    settings = GameSettings{};
    write("setting.dat", std::vector<uint8_t>(bytes, bytes + kSettingsFileSize));
    const GameRun r = run("--start 1:1 --frames 20", "# pause after ten frames\n10 PAUSE\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json& j = r.state;
    EXPECT_EQ(j["pauseState"], 1);
    EXPECT_EQ(j["frameCounter"], 10);
    EXPECT_EQ(j["pauseKey"], 0x1C);
}

TEST_F(BinaryTest, AMalformedScriptStopsBeforePlayWithItsLine) {
    const GameRun bad = run("--start 1:1 --frames 5", "0 RIGHT\n4 JUMP+FLY\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("input.txt:2:"), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.state.is_null()) << "nothing started, so nothing was dumped";
    EXPECT_EQ(run("--frames").exitCode, 2);
}

TEST_F(BinaryTest, AFailedStartShowsItsMessageAndExitsWithAnError) {
    // No display either, so the message box cannot open a real window and wait for a click.
    const GameRun r =
        run("--frames 5", "", false, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no_such_driver");
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const nlohmann::json& j = r.state;
    ASSERT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(j["messageBoxes"][0]["text"], "DirectXの初期化に失敗しました。");
}

// --help lists every flag of the command-line table in the README, and the game does not start.
TEST_F(BinaryTest, HelpListsEveryFlagOfTheReadmeAndExitsZero) {
    std::ifstream readme(fs::path(SIXFOLD_SOURCE_DIR) / "README.md");
    std::vector<std::string> flags;
    const std::regex row(R"(^\| `(--[a-z-]+)[ `])");
    for (std::string line; std::getline(readme, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) flags.push_back(m[1]);
    }
    ASSERT_GE(flags.size(), 9u);
    const GameRun r = run("--help"); // after --dump-state, which it makes void
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& flag : flags)
        EXPECT_NE(r.out.find(flag + " "), std::string::npos) << flag;
    EXPECT_TRUE(r.state.is_null());                  // the game did not start
    EXPECT_EQ(run("--frames 0 --help").exitCode, 2); // a bad flag before it is still refused

    // The keys too: each default binding under the name the key settings screens give it.
    std::ifstream keyFile(fs::path(SIXFOLD_DEMO_DIR) / "data" / "key.txt");
    std::vector<std::string> keyNames;
    for (std::string line; std::getline(keyFile, line);)
        keyNames.push_back(line);
    ASSERT_EQ(keyNames.size(), 256u);
    const GameSettings defaults;
    for (const uint8_t key :
         {defaults.leftKey, defaults.rightKey, defaults.upKey, defaults.downKey, defaults.jumpKey,
          defaults.attackKey, defaults.subWeaponKey, defaults.pauseKey, uint8_t{0x01}, uint8_t{0x3C}})
        EXPECT_TRUE(std::regex_search(r.out, std::regex("\\n  ([A-Z0-9]+ )*" + keyNames[key] + " ")))
            << keyNames[key];
}

TEST_F(BinaryTest, ABadFlagIsToldInOneLineThatPointsAtHelp) {
    for (const char* args : {"--fullscreen", "--frames", "--start 9:1", "--difficulty hard"}) {
        const GameRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.err.ends_with("; 'sixfold --help' lists the flags\n")) << r.err;
    }
}

// A folder that is not a game folder is told in one line and the game stops there, before a
// window would open (with no display at all it does not come to the failed start's message box).
TEST_F(BinaryTest, AGameFolderWithoutDataStopsBeforeAWindowOpens) {
    fs::create_directories(dir_ / "elsewhere" / "bgm");
    const std::string noData = (dir_ / "elsewhere").string(), missing = (dir_ / "nowhere").string();
    const struct {
        std::string dataDir, err;
    } cases[] = {
        {noData, "sixfold: " + noData + ": no data folder here\n"},
        {missing, "sixfold: " + missing + ": no such folder\n"},
    };
    for (const auto& c : cases) {
        const GameRun r = runGame("--frames 5", "",
                                  {.dir = dir_,
                                   .dataDir = c.dataDir,
                                   .env = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no_such_driver",
                                   .headless = false});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_TRUE(r.state.is_null()); // nothing started, so nothing was dumped
    }
}

} // namespace
