// Every cell the actors draw along the demo playthroughs shows something, lies inside its picture
// and reads no part of another drawing. The game runs headless in a child of this process, with the check
// watching its drawing. The recorded runs (tests/playthrough/data/stageN/) are checked as their walks
// play them (tests/playthrough/chain_walk.h); the table below holds the few scripts that are not
// stretches of them.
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
    {"playthrough/data/stage6_corridor_walk.txt", "6:1", 1300},
    {"playthrough/data/stage6_throne_scene.txt", "6:8", 2400},
    {"actors/stage5/data/rope_shaft_first_encounter.txt", "5:9", 1700},
    {"actors/stage5/data/clock_tower_fight.txt", "5:10", 1500},
};

void PrintTo(const Playthrough& p, std::ostream* os) {
    *os << p.script;
}

// Runs the game binary's code with the check watching, in a child process (the game's state is the
// process's own) and the given folder (the settings file is written to the working folder, states
// are saved there). Returns the faults found, or a line saying how the run failed.
std::vector<std::string> faultsDrawn(const std::vector<std::string>& args, const fs::path& dir) {
    const fs::path report = dir / "faults.txt";
    fs::remove(report);
    const pid_t child = ::fork();
    if (child == 0) {
        fs::current_path(dir);
        std::vector<const char*> argv = {"sixfold", "--headless"};
        for (const std::string& a : args)
            argv.push_back(a.c_str());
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
    return faults;
}

// A folder of a test's own, removed after it.
struct WorkFolder {
    fs::path path = fs::temp_directory_path() / ("sixfold_drawn_cells_" + std::to_string(::getpid()));
    WorkFolder() { fs::create_directories(path); }
    ~WorkFolder() { fs::remove_all(path); }
};

std::string listed(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    return all;
}

class DrawnCells : public ::testing::TestWithParam<Playthrough> {};

TEST_P(DrawnCells, EveryActorCellShowsSomethingInsideItsOwnDrawing) {
    const Playthrough& p = GetParam();
    std::vector<std::string> args = {"--frames",     std::to_string(p.frames),
                                     "--seed",       "1",
                                     "--difficulty", "0",
                                     "--input",      std::string(SIXFOLD_TESTS_DIR) + "/" + p.script};
    if (p.start[0] != 0) args.insert(args.end(), {"--start", p.start});
    const WorkFolder dir;
    const std::vector<std::string> faults = faultsDrawn(args, dir.path);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faulty cells drawn:" << listed(faults);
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

// Cells two kinds draw from one picture keep to their own ink: a cell that takes in another kind's
// inked pixels is found (a knight's cell inside the debris's), however the pair is named; cells
// that meet on colour key only, one kind drawing overlapping cells of its own, and a pair allowed
// to share a drawing are not.
TEST(DrawnCellCheck, CellsOfTwoKindsThatShareInkedPixelsAreFoundUnlessAllowed) {
    platformConfigure(PlatformConfig{Backend::Headless, ".", 1});
    ASSERT_EQ(dxDxLib_Init(), 0);
    std::vector<uint32_t> pixels(64 * 16, 0xFF0000FFu); // all colour key
    for (int y = 0; y < 16; ++y)
        for (int x : {4, 20, 36, 52})
            pixels[size_t(y) * 64 + size_t(x)] = 0xFFFFFFFFu; // ink in one column of each 16 px
    const int handle = platformCreatePicture(64, 16, pixels.data());
    auto drawAs = [&](int kind, int srcX, int w) {
        platformSetDrawOwner("kind " + std::to_string(kind) + " layer 2 mode 0 vars 0");
        dxDrawRectGraph(0, 0, srcX, 0, w, 16, handle, 1, 0);
        platformSetDrawOwner("");
    };
    struct Case {
        const char* what;
        int kind, srcX, w, otherKind, otherSrcX, otherW;
        std::vector<DrawnCellCheck::SharedInk> allowed;
        int found;
    };
    const Case cases[] = {
        {"a cell wide enough to take in the next kind's ink", 55, 0, 24, 56, 16, 16, {}, 1},
        {"the same, the other kind drawing first", 56, 16, 16, 55, 0, 24, {}, 1},
        {"two kinds drawing one cell", 55, 32, 16, 56, 32, 16, {}, 1},
        {"cells meeting on colour key only", 55, 0, 20, 56, 8, 10, {}, 0},
        {"one kind's own cells overlapping", 55, 0, 24, 55, 16, 16, {}, 0},
        {"a pair allowed to share", 55, 0, 24, 56, 16, 16, {{"", "WideCharger", "Hatchling"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnCellCheck check({});
        drawAs(c.kind, c.srcX, c.w);
        drawAs(c.otherKind, c.otherSrcX, c.otherW);
        const std::vector<std::string> shared = check.sharedInk(c.allowed);
        ASSERT_EQ(int(shared.size()), c.found) << listed(shared);
        if (c.found > 0) {
            EXPECT_NE(shared[0].find("share 16 inked pixels"), std::string::npos) << shared[0];
            EXPECT_NE(shared[0].find("WideCharger's cell"), std::string::npos) << shared[0];
        }
    }
    dxDxLib_End();
}

} // namespace
