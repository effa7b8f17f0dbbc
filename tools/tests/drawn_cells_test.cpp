// Every cell the actors draw along the demo playthroughs shows something, lies inside its picture
// and reads no part of another drawing. The game runs headless in a child of this process, with the check
// watching its drawing. A new stage's playthrough scripts join the table below.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/game_app.h"
#include "demo_data.h"
#include "drawn_cells.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

struct Playthrough {
    const char* script; // under tests/
    const char* start;  // "" from the title
    int frames;
};

const Playthrough kPlaythroughs[] = {
    {"playthrough/data/stage1_from_title.txt", "", 6000},
    {"playthrough/data/stage1_room3_charger.txt", "1:3", 900},
    {"playthrough/data/stage1_room4to5.txt", "1:4", 3600},
    {"playthrough/data/stage1_rooms5to6.txt", "1:5", 1100},
    {"playthrough/data/stage1_rooms6to8.txt", "1:6", 4400},
    {"actors/stage1/data/boss_run.txt", "1:8", 4000},
    {"playthrough/data/stage2_open_air.txt", "2:1", 5500},
    {"playthrough/data/stage2_run.txt", "2:1", 12400},
    {"playthrough/data/stage6/corridor_walk.txt", "6:1", 1300},
    {"playthrough/data/stage6/throne_scene.txt", "6:8", 2400},
    {"playthrough/data/stage3/01_gallery.txt", "3:1", 852},
    {"playthrough/data/stage3/03_ascent.txt", "3:3", 2219},
    {"playthrough/data/stage3/06_crushers.txt", "3:6", 1185},
    // The lifts and the spike shaft from their rooms' own starts, where their stretches come in.
    {"playthrough/data/stage3/07_lifts.txt", "3:7", 274},
    {"playthrough/data/stage3/08_spike_shaft.txt", "3:8", 181},
    {"playthrough/data/stage3/09_hall.txt", "3:9", 420},
    {"playthrough/data/stage5/rope_shaft_first_encounter.txt", "5:9", 1700},
    {"playthrough/data/stage5/clock_tower_fight.txt", "5:10", 1500},
};

void PrintTo(const Playthrough& p, std::ostream* os) {
    *os << p.script;
}

// Runs the game binary's code on a script with the check watching, in a child process (the game's
// state is the process's own) and a folder of its own (the settings file is written to the
// working folder). Returns the faults found, or a line saying how the run failed.
std::vector<std::string> faultsDrawn(const Playthrough& p) {
    const fs::path dir = fs::temp_directory_path() / ("sixfold_drawn_cells_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path report = dir / "faults.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        fs::current_path(dir);
        const std::string script = std::string(SIXFOLD_TESTS_DIR) + "/" + p.script;
        const std::string frames = std::to_string(p.frames);
        std::vector<const char*> argv = {"sixfold", "--headless",  "--frames",     frames.c_str(),
                                         "--seed",  "1",           "--difficulty", "0",
                                         "--input", script.c_str()};
        if (p.start[0] != 0) argv.insert(argv.end(), {"--start", p.start});
        DrawnCellCheck check(drawAllPictures(SIXFOLD_ASSETS_DIR));
        installGame();
        const int code = runGameBinary(int(argv.size()), argv.data(), SIXFOLD_DEMO_DIR);
        std::ofstream out(report);
        for (const std::string& f : check.faults())
            out << f << "\n";
        out.close();
        std::_Exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<std::string> faults;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) faults.push_back("the game's run failed");
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);)
        faults.push_back(line);
    fs::remove_all(dir);
    return faults;
}

class DrawnCells : public ::testing::TestWithParam<Playthrough> {};

TEST_P(DrawnCells, EveryActorCellShowsSomethingInsideItsOwnDrawing) {
    const std::vector<std::string> faults = faultsDrawn(GetParam());
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faulty cells drawn:" << all;
}

INSTANTIATE_TEST_SUITE_P(Playthroughs, DrawnCells, ::testing::ValuesIn(kPlaythroughs),
                         [](const ::testing::TestParamInfo<Playthrough>& point) {
                             std::string name = fs::path(point.param.script).stem().string();
                             std::erase(name, '_');
                             return name;
                         });

// The check itself, on a picture made here: a blank cell, one past the edge and one that cuts
// into a listed cell are each reported once, naming the kind; a good cell is not.
TEST(DrawnCellCheck, ReportsBlankOutsideAndCutCellsOnceWithTheirKind) {
    platformConfigure(PlatformConfig{Backend::Headless, ".", 1});
    ASSERT_EQ(dxDxLib_Init(), 0);
    std::vector<uint32_t> pixels(32 * 16, 0xFF0000FFu); // all colour key
    for (int y = 0; y < 16; ++y)
        pixels[size_t(y) * 32 + 20] = 0xFFFFFFFFu; // ink in column 20
    const int handle = platformCreatePicture(32, 16, pixels.data());
    Picture listed{"", Image(32, 16), {{"mark", 16, 0, 8, 16}}, {}};

    DrawnCellCheck check({listed});
    platformSetDrawOwner("kind 55 layer 2 mode 0 vars 2 7 0 0 0 0 0 0 0 0 0 0");
    dxDrawRectGraph(0, 0, 16, 0, 8, 16, handle, 1, 0); // the mark: good
    dxDrawRectGraph(0, 0, 0, 0, 8, 16, handle, 1, 0);  // blank
    dxDrawRectGraph(0, 0, 0, 0, 8, 16, handle, 1, 1);  // the same cell again
    dxDrawRectGraph(0, 0, 28, 0, 8, 16, handle, 1, 0); // past the right edge
    dxDrawRectGraph(0, 0, 20, 0, 8, 16, handle, 1, 0); // half of the mark
    dxDrawRectGraph(0, 0, 0, 0, 8, 16, handle, 0, 0);  // unkeyed: the blue shows
    platformSetDrawOwner("");
    dxDrawRectGraph(0, 0, 0, 0, 8, 16, handle, 1, 0); // no actor's drawing: not watched
    ASSERT_EQ(check.faults().size(), 3u);
    EXPECT_NE(check.faults()[0].find("WideCharger (kind 55): cell (0, 0) 8x16 is all colour key"),
              std::string::npos)
        << check.faults()[0];
    EXPECT_NE(check.faults()[0].find("vars 2 7 0"), std::string::npos) << check.faults()[0];
    EXPECT_NE(check.faults()[1].find("cell (28, 0) 8x16 reaches outside"), std::string::npos)
        << check.faults()[1];
    EXPECT_NE(check.faults()[2].find("reads part of 'mark' (16, 0) 8x16"), std::string::npos)
        << check.faults()[2];
    dxDxLib_End();
}

} // namespace
