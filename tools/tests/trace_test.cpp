// Stretch traces: the polls they sample, written whole and read back, malformed ones named by file
// and line, and a difference told field by field.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "trace.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("sixfold_trace_test_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path / "stage1"); }
    ~Folder() { fs::remove_all(path); }
};

const TraceSample kHall{60, 1, 2, 312, 160, 16, 3, 0, 0};

TEST(StretchTrace, SamplesEverySixtiethPollOfPlayAndTheEnd) {
    const struct {
        uint64_t poll, frames;
        bool inPlay, traced;
    } cases[] = {
        {0, 883, true, false},    // the stretch's start is the one before's end
        {59, 883, true, false},   //
        {60, 883, true, true},    //
        {120, 883, false, false}, // a scene: the route map, the tally
        {883, 883, true, true},   // the end
        {883, 883, false, true},  // the end is sampled whatever the game is doing
        {900, 883, true, false},  // past the end
        {1800, 1800, true, true}, // an end on a sixtieth poll
    };
    for (const auto& c : cases)
        EXPECT_EQ(tracedPoll(c.poll, c.frames, c.inPlay), c.traced)
            << "poll " << c.poll << " of " << c.frames << (c.inPlay ? " in play" : " in a scene");
}

TEST(StretchTrace, IsWrittenWholeBesideItsStretchAndReadBack) {
    const Folder f;
    const fs::path stretch = f.path / "stage1" / "02_shutters.txt";
    EXPECT_EQ(traceFileOf(stretch), f.path / "stage1" / "02_shutters.trace");
    const TraceSample end{883, 1, 3, 145, 160, 12, 2, 0, 300};
    ASSERT_TRUE(writeTrace(stretch, {kHall, TraceSample{120, 1, 2, -8, 96, 16, 3, 24, 100}, end}));
    std::string error;
    auto read = readTrace(traceFileOf(stretch), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, (std::vector<TraceSample>{kHall, TraceSample{120, 1, 2, -8, 96, 16, 3, 24, 100}, end}));

    // Written again, nothing of the old trace is left.
    ASSERT_TRUE(writeTrace(stretch, {end}));
    read = readTrace(traceFileOf(stretch), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, std::vector<TraceSample>{end});
    std::ifstream in(traceFileOf(stretch));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("stage1/02_shutters.txt"), std::string::npos) << text;
    EXPECT_NE(text.find("--retrace"), std::string::npos) << text;
}

TEST(StretchTrace, AMalformedTraceIsNamedWithItsLine) {
    const Folder f;
    const fs::path file = f.path / "stage1" / "02_shutters.trace";
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"# comment\n60 room 1:2 x 312 y 160 hp 16 lives 3\n", ".trace:2: a sample wants"},
        {"60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0\n"
         "60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0\n",
         ".trace:2: the polls do not rise"},
        {"60 room 1:2 x 99999999999 y 160 hp 16 lives 3 boss 0 score 0\n", ".trace:1: a sample wants"},
        {"# only comments\n", ".trace: no samples"},
    };
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(readTrace(file, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(readTrace(f.path / "stage1" / "none.trace", &error));
    EXPECT_NE(error.find("none.trace: cannot be read"), std::string::npos) << error;
}

TEST(StretchTrace, ADifferenceNamesEachFieldThatDiffersWithBothValues) {
    auto with = [](auto change) {
        TraceSample s = kHall;
        change(s);
        return s;
    };
    const struct {
        TraceSample played;
        const char* told;
    } cases[] = {
        {kHall, ""},
        {with([](TraceSample& s) { s.x = 318; }), "x recorded 312, played 318"},
        {with([](TraceSample& s) {
             s.room = 3;
             s.hitPoints = 12;
         }),
         "room recorded 1:2, played 1:3; hp recorded 16, played 12"},
        {with([](TraceSample& s) { s.stage = 2; }), "room recorded 1:2, played 2:2"},
        {with([](TraceSample& s) { s.y = 150; }), "y recorded 160, played 150"},
        {with([](TraceSample& s) { s.lives = 2; }), "lives recorded 3, played 2"},
        {with([](TraceSample& s) { s.bossHitPoints = 40; }), "boss recorded 0, played 40"},
        {with([](TraceSample& s) { s.score = 100; }), "score recorded 0, played 100"},
        {with([](TraceSample& s) { s.poll = 120; }), ""}, // compared at the same poll by the walk
    };
    for (const auto& c : cases)
        EXPECT_EQ(traceDifference(kHall, c.played), c.told) << formatTraceSample(c.played);
}

} // namespace
