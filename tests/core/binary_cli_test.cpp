// The game binary's command line and its input scripts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/cli.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

TEST(InputScript, LinesHoldTheirInputsDuringTheirPolls) {
    std::string error;
    // Covers what the parser skips or tolerates: comment lines, blank lines, trailing comments and
    // leading spaces. A single number is a range of one poll.
    const auto script = parseInputScript("# walk, then jump while walking\n"
                                         "0-9 RIGHT\n"
                                         "\n"
                                         "5 JUMP+ATTACK   # a comment after the names\n"
                                         "  12-12 ESC+F2\n",
                                         "walk.txt", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 3u);

    struct Case {
        uint64_t poll;
        std::vector<int> held;
    };
    // Ranges include both ends, so RIGHT is held at poll 9 and released at 10. At poll 5 two lines
    // overlap and their keys add up.
    const Case cases[] = {
        {0, {DxKeyRight}}, {5, {DxKeyRight, DxKeyX, DxKeyZ}}, {9, {DxKeyRight}},
        {10, {}},          {12, {DxKeyEscape, DxKeyF2}},      {13, {}},
    };
    for (const Case& c : cases) {
        uint8_t keys[256] = {};
        applyInputScript(*script, c.poll, keys);
        // Counting the whole array also catches keys that are held but should not be.
        int heldCount = 0;
        for (int k = 0; k < 256; ++k)
            heldCount += keys[k];
        EXPECT_EQ(heldCount, static_cast<int>(c.held.size())) << "poll " << c.poll;
        for (int key : c.held)
            EXPECT_EQ(keys[key], 1) << "poll " << c.poll << " key " << key;
    }
}

// Played poll by poll, a script holds at each poll what its lines hold there, whatever their order
// and overlaps, over polls skipped and polls asked again.
TEST(InputScript, ACursorHoldsWhatTheLinesHoldAtEachPoll) {
    // The lines are out of order by starting poll, and 0-200 spans all the others, so the cursor
    // cannot rely on lines starting or ending in file order.
    const auto script = parseInputScript("40-79 RIGHT\n"
                                         "0-39 LEFT\n"
                                         "44 ATTACK\n"
                                         "40-54 JUMP\n"
                                         "0-200 DOWN\n"
                                         "60-60 SUB\n",
                                         "s", nullptr);
    ASSERT_TRUE(script);
    InputScriptCursor cursor(*script);
    // Polls jump over the starts and ends of ranges, run past the last line, and then go back from
    // 300 to 44, which a cursor that only moves forward would get wrong.
    for (const uint64_t poll : {0, 1, 39, 40, 44, 45, 54, 55, 59, 61, 79, 80, 200, 201, 300, 44, 60}) {
        uint8_t expected[256] = {}, held[256] = {};
        // applyInputScript works from the script and the poll alone, so it serves as the reference
        // for the cursor, which carries state between calls.
        applyInputScript(*script, poll, expected);
        cursor.apply(poll, held);
        EXPECT_TRUE(std::equal(std::begin(held), std::end(held), std::begin(expected))) << "poll " << poll;
    }
}

TEST(InputScript, NamesFollowTheBindingsInForceAtEachPoll) {
    const auto script = parseInputScript("0-1 JUMP\n", "s", nullptr);
    ASSERT_TRUE(script);
    // The settings are global: they are reset here so that JUMP means X, and again at the end so
    // that the rebinding does not leak into other tests.
    settings = GameSettings{};
    uint8_t keys[256] = {};
    applyInputScript(*script, 0, keys);
    EXPECT_EQ(keys[DxKeyX], 1);
    settings.jumpKey = DxKeyReturn; // rebound in the option menu between two polls
    uint8_t later[256] = {};
    // The same parsed script now presses another key, so names must be looked up when applied, not
    // when parsed.
    applyInputScript(*script, 1, later);
    EXPECT_EQ(later[DxKeyReturn], 1);
    EXPECT_EQ(later[DxKeyX], 0);
    settings = GameSettings{};
}

TEST(InputScript, AMalformedLineIsReportedWithItsFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 LEFT\n3 JUMPP\n", "s.txt:2: unknown input 'JUMPP'"},
        {"LEFT\n", "s.txt:1: expected 'A[-B] NAME[+NAME...]'"},
        {"\n\n9-4 UP\n", "s.txt:3: range '9-4' ends before it starts"},
        {"x-4 UP\n", "s.txt:1: bad poll range 'x-4'"},
        {"-1 UP\n", "s.txt:1: bad poll range '-1'"},
        {"3 UP+\n", "s.txt:1: unknown input ''"},
        {"3 UP DOWN\n", "s.txt:1: names are joined with '+', not spaces"},
        {"3 left\n", "s.txt:1: unknown input 'left'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, "s.txt", &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(CommandLineFlags, ParseIntoTheirSettingsAndRefuseBadValues) {
    // The first entry is the program's name, as in argv, and is not parsed as a flag. The start
    // value is stage, then room.
    const char* good[] = {"sixfold",      "--headless", "--data",       "/d",    "--start",      "3:2",
                          "--frames",     "120",        "--seed",       "9",     "--difficulty", "2",
                          "--dump-state", "s.json",     "--dump-frame", "f.png", "--input",      "in.txt"};
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(parseCommandLine(static_cast<int>(std::size(good)), good, &cl, &error)) << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.dataDir, "/d");
    EXPECT_TRUE(cl.start);
    EXPECT_EQ(cl.startStage, 3);
    EXPECT_EQ(cl.startRoom, 2);
    EXPECT_EQ(cl.frames, 120u);
    EXPECT_EQ(cl.seed, 9u);
    EXPECT_EQ(cl.difficulty, 2);
    EXPECT_EQ(cl.dumpStateFile, "s.json");
    EXPECT_EQ(cl.dumpFrameFile, "f.png");
    EXPECT_EQ(cl.inputFile, "in.txt");

    // Covers a start without a room, stage 0, a room that is no number, frame counts below 1, a
    // difficulty above the range, a flag without its value and an unknown flag.
    const std::vector<std::vector<const char*>> bad = {
        {"sixfold", "--start", "3"},   {"sixfold", "--start", "0:1"}, {"sixfold", "--start", "1:x"},
        {"sixfold", "--frames", "-5"}, {"sixfold", "--frames", "0"},  {"sixfold", "--difficulty", "3"},
        {"sixfold", "--seed"},         {"sixfold", "--fullscreen"},
    };
    for (const auto& args : bad) {
        CommandLine c;
        std::string e;
        EXPECT_FALSE(parseCommandLine(static_cast<int>(args.size()), args.data(), &c, &e)) << args[1];
        // Only the presence of a message is checked, not its wording.
        EXPECT_FALSE(e.empty());
    }
}

TEST(GameFolder, NeedsADataFolderInAnyLetterCase) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("sixfold_folder_" + std::to_string(::getpid()));
    fs::create_directories(root / "upper" / "DATA");
    fs::create_directories(root / "file");
    // A plain file with the right name must not pass for the data folder.
    std::ofstream(root / "file" / "data") << "not a folder";
    // An empty string means that the folder can be used; otherwise the result is the message, led
    // by the path.
    EXPECT_EQ(gameFolderProblem((root / "upper").string()), "");
    EXPECT_EQ(gameFolderProblem((root / "file").string()),
              (root / "file").string() + ": no data folder here");
    EXPECT_EQ(gameFolderProblem((root / "none").string()), (root / "none").string() + ": no such folder");
    fs::remove_all(root);
}

} // namespace
