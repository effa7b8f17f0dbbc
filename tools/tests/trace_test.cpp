// Stretch traces: the polls they sample, written whole and read back (the actors in play and the
// start's digest with them), malformed ones named by file and line, a difference told by the first
// actor that differs (by its kind's registered name) and then field by field, and a change between
// two traces told at its first sample.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/kinds.h"
#include "trace.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("sixfold_trace_test_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path / "stage1"); }
    ~Folder() { fs::remove_all(path); }
};

const TraceSample kHall{60,
                        1,
                        2,
                        312,
                        160,
                        16,
                        3,
                        0,
                        0,
                        std::nullopt,
                        {{KindGroundWalker, 340, 160, 3}, {KindClosingShutter, 400, 96, 0}}};

TEST(StretchTrace, SamplesTheStartEverySixtiethPollOfPlayAndTheEnd) {
    const struct {
        uint64_t poll, frames;
        bool inPlay, fromBefore, traced;
    } cases[] = {
        {0, 883, true, true, true},     // the start of a stretch that goes on from the one before
        {0, 883, true, false, false},   // a chain's first: nothing before it can change its start
        {59, 883, true, true, false},   //
        {60, 883, true, false, true},   //
        {120, 883, false, true, false}, // a scene: the route map, the tally
        {883, 883, true, true, true},   // the end
        {883, 883, false, true, true},  // the end is sampled whatever the game is doing
        {900, 883, true, true, false},  // past the end
        {1800, 1800, true, true, true}, // an end on a sixtieth poll
    };
    for (const auto& c : cases)
        EXPECT_EQ(tracedPoll(c.poll, c.frames, c.inPlay, c.fromBefore), c.traced)
            << "poll " << c.poll << " of " << c.frames << (c.inPlay ? " in play" : " in a scene")
            << (c.fromBefore ? ", going on from the stretch before" : "");
}

TEST(StretchTrace, IsWrittenWholeBesideItsStretchAndReadBack) {
    const Folder f;
    const fs::path stretch = f.path / "stage1" / "02_shutters.txt";
    EXPECT_EQ(traceFileOf(stretch), f.path / "stage1" / "02_shutters.trace");
    const TraceSample start{
        0, 1, 2, 20, 160, 16, 3, 0, 0, 0x00f1e2d3c4b5a697ull, {{KindGroundWalker, -24, 160, 3}}};
    const TraceSample none{120, 1, 2, -8, 96, 16, 3, 24, 100, std::nullopt, {}};
    const TraceSample end{883, 1, 3, 145, 160, 12, 2, 0, 300, std::nullopt, {{KindEdgeFlyer, -300, -7, -1}}};
    ASSERT_TRUE(writeTrace(stretch, {start, kHall, none, end}));
    std::string error;
    auto read = readTrace(traceFileOf(stretch), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, (std::vector<TraceSample>{start, kHall, none, end}));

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
        {"# comment\n60 room 1:2 x 312 y 160 hp 16 lives 3 |\n", ".trace:2: a sample wants"},
        {"60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0 |\n"
         "60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0 |\n",
         ".trace:2: the polls do not rise"},
        {"60 room 1:2 x 99999999999 y 160 hp 16 lives 3 boss 0 score 0 |\n", ".trace:1: a sample wants"},
        // A trace written before the actors were kept.
        {"60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0\n", ".trace:1: a sample wants"},
        {"60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0 | 30:340,160\n", ".trace:1: a sample wants"},
        {"60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0 | 30:340,160,3,\n",
         ".trace:1: a sample wants"},
        {"0 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0 state 12ab |\n", ".trace:1: a sample wants"},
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

TEST(StretchTrace, ADifferenceNamesTheFirstActorThatDiffersThenEachFieldWithBothValues) {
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
        {with([](TraceSample& s) { s.poll = 120; }), ""},     // compared at the same poll by the walk
        {with([](TraceSample& s) { s.startState = 7; }), ""}, // the start is the walk's to compare
        // The first actor that differs, by its place in the table, its kind's number and name.
        {with([](TraceSample& s) { s.actors[0].x = 352; }),
         "actor 1 (kind 30, GroundWalker) recorded at 340,160 hp 3, played at 352,160 hp 3"},
        {with([](TraceSample& s) {
             s.actors[1].hitPoints = 2;
             s.actors[0].y = 150;
             s.x = 318;
         }),
         "actor 1 (kind 30, GroundWalker) recorded at 340,160 hp 3, played at 340,150 hp 3; x recorded 312, "
         "played 318"},
        {with([](TraceSample& s) { s.actors[1].kind = KindEdgeFlyer; }),
         "actor 2 recorded (kind 48, ClosingShutter) at 400,96 hp 0, played (kind 44, EdgeFlyer) at 400,96 "
         "hp 0"},
        {with([](TraceSample& s) { s.actors.pop_back(); }),
         "actor 2 (kind 48, ClosingShutter) recorded at 400,96 hp 0, played absent"},
        {with([](TraceSample& s) {
             s.actors.push_back({KindLeaper, 20, 30, 4});
         }),
         "actor 3 (kind 45, Leaper) recorded absent, played at 20,30 hp 4"},
        {with([](TraceSample& s) {
             s.actors.push_back({255, 20, 30, 4});
         }),
         "actor 3 (kind 255, unregistered) recorded absent, played at 20,30 hp 4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(traceDifference(kHall, c.played), c.told) << formatTraceSample(c.played);
}

// --retrace's listing: the first sample where two traces of a stretch differ, with its poll and
// room; a different start is told as the knock-on of an earlier stretch's change.
TEST(StretchTrace, AChangeBetweenTwoTracesIsToldAtItsFirstSample) {
    const TraceSample start{0, 1, 2, 20, 160, 16, 3, 0, 0, 0x1234, {}};
    const TraceSample end{883, 1, 3, 145, 160, 12, 2, 0, 300, std::nullopt, {}};
    const std::vector<TraceSample> had{start, kHall, end};
    auto changed = [&](size_t i, auto change) {
        std::vector<TraceSample> t = had;
        change(t[i]);
        return t;
    };
    EXPECT_EQ(firstTraceChange(had, had), "");
    EXPECT_EQ(firstTraceChange(had, changed(2, [](TraceSample& s) { s.score = 310; })),
              "poll 883 (stage 1, room 3): score recorded 300, played 310");
    EXPECT_EQ(
        firstTraceChange(had, changed(1, [](TraceSample& s) { s.actors[1].x = 401; })),
        "poll 60 (stage 1, room 2): actor 2 (kind 48, ClosingShutter) recorded at 400,96 hp 0, played at "
        "401,96 hp 0");
    EXPECT_EQ(
        firstTraceChange(had, changed(0, [](TraceSample& s) { s.startState = 0x1235; })),
        "poll 0 (stage 1, room 2): started from a different state: an earlier stretch changed (the random "
        "numbers or the rest of the state of play)");
    EXPECT_EQ(
        firstTraceChange(had, changed(0,
                                      [](TraceSample& s) {
                                          s.startState = 0x1235;
                                          s.hitPoints = 9;
                                      })),
        "poll 0 (stage 1, room 2): started from a different state: an earlier stretch changed; hp recorded "
        "16, played 9");
    EXPECT_EQ(firstTraceChange(had, {start, kHall}),
              "poll 883 (stage 1, room 3): a sample play no longer takes");
    EXPECT_EQ(firstTraceChange({start, end}, had),
              "poll 60 (stage 1, room 2): a sample the recording does not have");
}

} // namespace
