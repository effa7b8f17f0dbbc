// Stretch files of the recorded runs: read, written back unchanged, malformed ones named by file and
// line; the stage folders' stretches are chains that split where one starts anew and join across
// stages where none does, joined into one script, and none played without its frames; and the route
// finder, on a walk short enough for a test, writes a stretch the game binary plays to its checkpoint.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "stretch.h"
#include "support/run_game.h"
#include "trace.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("sixfold_stretch_test_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const {
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name) << text;
        return path / name;
    }
};

const char* const kStretch = "# The road, from the gate to the bridge.\n"
                             "#\n"
                             "# start: 2:1\n"
                             "# goal: room 2:2\n"
                             "# lives: 3\n"
                             "# moves: MRJ\n"
                             "# toward: left\n"
                             "# frames: 80\n"
                             "# checkpoint: stage 2 room 2 x 12..60 y -4..148 lives 3\n"
                             "# record: build/release/tools/route/sixfold_route road.txt\n"
                             "0-39 RIGHT\n"
                             "40-79 RIGHT+JUMP\n";

TEST(StretchFile, ReadsEveryKeyAndWritesTheSameText) {
    const Folder f;
    std::string error;
    const auto s = readStretch(f.write("road.txt", kStretch), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->start, "2:1");
    EXPECT_EQ(s->goal, "room 2:2");
    EXPECT_EQ(s->lives, 3);
    EXPECT_EQ(s->toward, "left");
    EXPECT_EQ(s->frames, 80u);
    ASSERT_TRUE(s->checkpoint);
    EXPECT_EQ(s->checkpoint->yFrom, -4);
    EXPECT_EQ(s->checkpoint->xTo, 60);
    ASSERT_EQ(s->script.size(), 2u);
    EXPECT_EQ(s->script[1].first, 40u);
    EXPECT_EQ(formatStretch(*s), kStretch);
}

TEST(StretchFile, AMalformedFileIsNamedWithItsLine) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"# goal: the castle\n",
         "road.txt:1: goal wants 'room S:R', 'place S:R X Y', 'beat KIND', boss, clear, map or credits"},
        {"# goal: place 2:5 760\n", "road.txt:1: goal wants"},
        {"# goal: boss\n# toward: home\n", "road.txt:2: toward wants right, left, up or down"},
        {"# goal: boss\n# lives: many\n", "road.txt:2: 'lives' wants a number"},
        {"# goal: boss\n# checkpoint: room 2\n", "road.txt:2: checkpoint wants"},
        {"# a stretch with no goal\n0-9 RIGHT\n", "road.txt:0: no goal"},
        {"# goal: boss\n0-9 FORWARD\n", "road.txt:2"},
        {"# goal: boss\n# frames: 0\n", "road.txt:2: frames wants a number of polls above 0"},
        {"# goal: boss\n0-9 RIGHT\n",
         "road.txt:0: a script without a frames line would play without a poll limit"},
    };
    const Folder f;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readStretch(f.write("road.txt", c.text), &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gives: " << error;
    }
}

// The stages whose runs join are one chain: a stage folder whose first stretch has no start of its
// own goes on from the stage before (the random numbers, lives and score carry over, so a stage's
// run from a new game in its first room is not the run from the stage before); a start begins a
// chain anew.
TEST(StretchChains, AStageWithoutAStartGoesOnFromTheStageBeforeAndAStartBeginsAChain) {
    const Folder f;
    f.write("stage3/01_gallery.txt", "# start: 3:1\n# goal: room 3:2\n");
    f.write("stage3/02_cave.txt", "# goal: room 3:3\n");
    f.write("stage3/05_crushers.txt", "# start: 3:6\n# goal: room 3:7\n");
    f.write("stage3/06_lifts.txt", "# goal: room 3:8\n");
    f.write("stage3/notes.md", "not a stretch\n");
    f.write("stage3/01_gallery.trace", "60 room 3:1 x 0 y 0 hp 16 lives 3 boss 0 score 0\n");
    f.write("stage4/01_gate.txt", "# goal: room 4:2\n");
    f.write("stage1/01_title.txt", "# start: title@200\n# goal: map\n");
    f.write("stage2/01_road.txt", "# goal: room 2:2\n");
    f.write("other/01_x.txt", "# start: 1:1\n# goal: boss\n");
    const std::vector<StretchChain> chains = stretchChains(f.path);
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0].name, "stage1_01_title");
    ASSERT_EQ(chains[0].files.size(), 2u);
    EXPECT_EQ(chains[0].files[1], f.path / "stage2" / "01_road.txt");
    EXPECT_EQ(chains[1].name, "stage3_01_gallery");
    EXPECT_EQ(chains[1].files.size(), 2u);
    EXPECT_EQ(chains[2].name, "stage3_05_crushers");
    ASSERT_EQ(chains[2].files.size(), 3u);
    EXPECT_EQ(chains[2].files[2], f.path / "stage4" / "01_gate.txt");

    // The route finder plays what comes before a stretch in its chain, across stages.
    using Files = std::vector<fs::path>;
    EXPECT_EQ(stretchesBefore(f.path / "stage4" / "01_gate.txt"),
              (Files{f.path / "stage3" / "05_crushers.txt", f.path / "stage3" / "06_lifts.txt"}));
    EXPECT_EQ(stretchesBefore(f.path / "stage2" / "01_road.txt"),
              (Files{f.path / "stage1" / "01_title.txt"}));
    EXPECT_EQ(stretchesBefore(f.path / "stage3" / "05_crushers.txt"), Files{});
    EXPECT_EQ(stretchesBefore(f.path / "other" / "01_x.txt"), std::nullopt);
}

TEST(StretchChains, TheGameIsToldWhereEachStretchStarts) {
    const Folder f;
    std::string error;
    auto first = readStretch(f.write("a.txt", "# start: 2:1\n# goal: boss\n# frames: 9\n"), &error);
    auto title = readStretch(f.write("b.txt", "# start: title@300\n# goal: boss\n# frames: 9\n"), &error);
    auto later = readStretch(f.write("c.txt", "# goal: boss\n# frames: 9\n"), &error);
    ASSERT_TRUE(first && title && later) << error;
    using V = std::vector<std::string>;
    const std::string a = (f.path / "a.txt").string(), b = (f.path / "b.txt").string(),
                      c = (f.path / "c.txt").string();
    EXPECT_EQ(stretchArguments(*first, "", "a.state", &error),
              (V{"--seed", "1", "--difficulty", "0", "--start", "2:1", "--frames", "9", "--input", a,
                 "--save-state", "a.state"}));
    EXPECT_EQ(
        stretchArguments(*title, "", "b.state", &error),
        (V{"--seed", "1", "--difficulty", "0", "--frames", "9", "--input", b, "--save-state", "b.state"}));
    EXPECT_EQ(stretchArguments(*later, "b.state", "c.state", &error),
              (V{"--load-state", "b.state", "--frames", "9", "--input", c, "--save-state", "c.state"}));
}

// A stretch still to be found (no script, no frames) is read, but neither played nor joined, even
// with a checkpoint written in by hand: with no frames it would play without a poll limit.
TEST(StretchChains, AStretchWithoutFramesIsNeitherPlayedNorJoined) {
    const Folder f;
    const fs::path file = f.write("stage2/03_ramparts.txt", "# goal: room 2:4\n# lives: 3\n");
    std::string error;
    const std::optional<Stretch> s = readStretch(file, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(formatStretch(*s).find("frames"), std::string::npos);
    EXPECT_FALSE(stretchArguments(*s, "b.state", "c.state", &error));
    EXPECT_EQ(error, file.string() +
                         ": no frames line: it would play without a poll limit; record it with the "
                         "route finder");
    const fs::path checked = f.write(
        "stage2/04_ramp.txt", "# goal: room 2:5\n# checkpoint: stage 2 room 5 x 0..9 y 0..9 lives 3\n");
    EXPECT_FALSE(joinStretches({checked}, &error));
    EXPECT_NE(error.find("04_ramp.txt: no frames line"), std::string::npos) << error;
}

// Joined, each stretch's script is cut at its own frames and moved on by the polls before it; the
// whole starts where the first starts and ends at the last one's checkpoint.
TEST(StretchChains, JoinedStretchesPlayOneAfterAnotherFromTheFirstsStart) {
    const Folder f;
    const fs::path a = f.write("stage1/01_gate.txt", "# start: title@20\n# goal: room 1:2\n# frames: 50\n"
                                                     "# checkpoint: stage 1 room 2 x 0..9 y 0..9 lives 3\n"
                                                     "2 ATTACK\n20-59 RIGHT\n60-70 JUMP\n");
    const fs::path b = f.write("stage2/01_road.txt", "# goal: map\n# lives: 2\n# frames: 30\n"
                                                     "# checkpoint: stage 3 room 1 x 0..9 y 0..9 lives 2\n"
                                                     "0-9 LEFT\n29 ATTACK\n");
    std::string error;
    const std::optional<Stretch> whole = joinStretches({a, b}, &error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->start, "title@20");
    EXPECT_EQ(whole->frames, 80u);
    EXPECT_EQ(whole->lives, 2);
    ASSERT_TRUE(whole->checkpoint);
    EXPECT_EQ(whole->checkpoint->stage, 3);
    EXPECT_EQ(formatInputScript(whole->script), "2 ATTACK\n20-49 RIGHT\n50-59 LEFT\n79 ATTACK\n");
    EXPECT_NE(formatStretch(*whole).find("poll 50: stage2/01_road.txt"), std::string::npos);

    f.write("stage2/02_causeway.txt", "# goal: room 2:3\n");
    EXPECT_FALSE(joinStretches({a, f.path / "stage2" / "02_causeway.txt"}, &error));
    EXPECT_NE(error.find("02_causeway.txt: no checkpoint"), std::string::npos) << error;
}

// Plays a stretch the finder wrote, in the game binary from its own start, and checks that it
// exits cleanly at the stretch's checkpoint, leaving its state in dir/end.state.
GameRun expectPlaysToItsCheckpoint(const Stretch& s, const fs::path& dir) {
    std::string error;
    const auto arguments = stretchArguments(s, "", (dir / "end.state").string(), &error);
    if (!arguments) {
        ADD_FAILURE() << error;
        return {};
    }
    std::string args;
    for (const std::string& a : *arguments)
        args += "'" + a + "' ";
    GameRun run = runGame(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string why;
    EXPECT_TRUE(s.checkpoint && meetsCheckpoint(*s.checkpoint, run.state, &why)) << why;
    return run;
}

// The finder on stage 1's first room, walking right only (one candidate a move), finds the way
// into room 2 and writes its frames, checkpoint and record; the game binary, playing the file as
// it stands, ends at that checkpoint.
TEST(RouteFinder, FindsAWalkIntoTheNextRoomThatTheGamePlaysToItsCheckpoint) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const Folder f;
    const fs::path file =
        f.write("stage1/01_walk.txt", "# A walk.\n# start: 1:1\n# goal: room 1:2\n# lives: 3\n# moves: M\n");
    const std::string finder = std::string(SIXFOLD_ROUTE) +
                               " --jobs 1 --beam 1 --segment 160 --max-frames 3000 '" + file.string() +
                               "' > '" + (f.path / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(finder.c_str()), 0);
    std::string error;
    const auto s = readStretch(file, &error);
    ASSERT_TRUE(s) << error;
    ASSERT_TRUE(s->checkpoint);
    EXPECT_EQ(s->checkpoint->room, 2);
    EXPECT_EQ(s->checkpoint->lives, 3);
    EXPECT_GT(s->frames, 0u);
    EXPECT_NE(s->record.find("sixfold_route"), std::string::npos);

    // Its trace, beside it, ends where the stretch ends; and the stretch replayed in its chain gives
    // the same trace the finder wrote.
    const auto trace = readTrace(traceFileOf(file), &error);
    ASSERT_TRUE(trace) << error;
    EXPECT_GT(trace->size(), 2u);
    EXPECT_EQ(trace->back().poll, s->frames);
    EXPECT_EQ(trace->back().room, 2);
    EXPECT_GE(trace->back().x, s->checkpoint->xFrom);
    EXPECT_LE(trace->back().x, s->checkpoint->xTo);
    // The checkpoint holds the hit points the stretch ends with.
    EXPECT_EQ(s->checkpoint->hitPoints, trace->back().hitPoints);
    fs::remove(traceFileOf(file));
    const std::string retrace = std::string(SIXFOLD_ROUTE) + " --retrace --accept '" + file.string() +
                                "' > '" + (f.path / "retrace.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(retrace.c_str()), 0);
    EXPECT_EQ(readTrace(traceFileOf(file), &error), trace) << error;

    expectPlaysToItsCheckpoint(*s, f.path);
}

// A stretch that no longer ends at its checkpoint gets no trace from its replay: the trace would
// take the changed play in as recorded. The retrace names it with the line that records it again.
TEST(RouteFinder, WritesNoTraceForAStretchThatMissesItsCheckpoint) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const Folder f;
    const fs::path file =
        f.write("stage1/01_walk.txt", "# A walk.\n# start: 1:1\n# goal: room 1:2\n# lives: 3\n"
                                      "# frames: 130\n"
                                      "# checkpoint: stage 1 room 2 x 0..40 y 0..200 lives 3\n"
                                      "# record: sixfold_route stage1/01_walk.txt\n"
                                      "0-129 RIGHT\n");
    const fs::path out = f.path / "out.txt";
    const std::string retrace =
        std::string(SIXFOLD_ROUTE) + " --retrace '" + file.string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(retrace.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(out);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("not at its checkpoint; record it again with: sixfold_route stage1/01_walk.txt"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(traceFileOf(file)));
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// --retrace plays the stretches and lists each trace and checkpoint it would change, with the first
// sample that differs, and changes nothing; with --accept it records over them. Here stage 1's
// first two stretches, copied, the gate's trace given a score at poll 1200 that play never gives
// and the hall's checkpoint 7 hit points where the hunter ends with 12: the listing names both,
// the files stay as they were, and --accept writes back exactly the committed recording.
TEST(RouteFinder, RetraceListsWhatWouldChangeAndWritesNothingWithoutAccept) {
    if (!demoHas("data/stage1/data1")) GTEST_SKIP() << "no demo data";
    const Folder f;
    const fs::path from = fs::path(SIXFOLD_TESTS_DIR) / "playthrough" / "data" / "stage1";
    std::map<std::string, std::string> committed;
    for (const char* name : {"01_gate.txt", "01_gate.trace", "02_shutters.txt", "02_shutters.trace"})
        committed[name] = readAll(from / name);
    std::map<std::string, std::string> altered = committed;
    std::string& trace = altered["01_gate.trace"];
    const size_t sample = trace.find("\n1200 room ");
    ASSERT_NE(sample, std::string::npos) << "the gate's run has changed: pick another sample to alter";
    const size_t score = trace.find(" score ", sample);
    trace.replace(score, trace.find(" |", score) - score, " score 99990");
    std::string& shutters = altered["02_shutters.txt"];
    const size_t checkpoint = shutters.find("# checkpoint: ");
    const size_t hp = shutters.find(" hp ", checkpoint);
    ASSERT_NE(hp, std::string::npos);
    ASSERT_EQ(shutters.substr(hp, 6), " hp 12") << "the hall no longer ends with 12 hit points";
    shutters.replace(hp, 6, " hp 7");
    for (const auto& [name, text] : altered)
        f.write("stage1/" + name, text);

    const fs::path out = f.path / "out.txt";
    auto retrace = [&](const char* accept) {
        const std::string command = std::string(SIXFOLD_ROUTE) + " --retrace" + accept + " '" +
                                    (f.path / "stage1" / "01_gate.txt").string() + "' '" +
                                    (f.path / "stage1" / "02_shutters.txt").string() + "' > '" +
                                    out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(retrace(""), 1);
    const std::string said = readAll(out);
    EXPECT_NE(
        said.find("01_gate.txt: its trace would change from poll 1200 (stage 1, room 1): score recorded "
                  "99990, played "),
        std::string::npos)
        << said;
    EXPECT_NE(said.find("02_shutters.txt: its checkpoint's hit points would change from 7 to 12"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("2 traces would change; nothing written"), std::string::npos) << said;
    for (const auto& [name, text] : altered)
        EXPECT_EQ(readAll(f.path / "stage1" / name), text) << name << " was changed without --accept";

    EXPECT_EQ(retrace(" --accept"), 0) << readAll(out);
    for (const auto& [name, text] : committed)
        EXPECT_EQ(readAll(f.path / "stage1" / name), text) << name << " is not the recording written again";
}

// A stretch later in a chain than one not yet found: the finder cannot play the one before it to
// its end (it has no poll limit), so it refuses at once, naming it, instead of playing for ever.
TEST(RouteFinder, RefusesToSearchAfterAStretchNotFoundYet) {
    const Folder f;
    const fs::path first =
        f.write("stage1/01_walk.txt", "# A walk.\n# start: 1:1\n# goal: room 1:2\n# lives: 3\n");
    const fs::path second = f.write("stage1/02_on.txt", "# On.\n# goal: room 1:3\n# lives: 3\n");
    const fs::path out = f.path / "out.txt";
    const std::string finder = "timeout 120 " + std::string(SIXFOLD_ROUTE) + " --jobs 1 '" + second.string() +
                               "' > '" + out.string() + "' 2>&1";
    const int status = std::system(finder.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(out);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find(first.string() + ": no frames line"), std::string::npos) << said;
}

// The credits goal, from the ending room and waiting only: the finder strikes through the credits
// once they may be left (after 2800 of their passes) and ends at the pass of play whose first act
// is the title. The game binary, playing the file, ends there in the ending room, a state saved,
// with the title asked for.
TEST(RouteFinder, WaitsOutTheEndingAndStrikesThroughTheCreditsBackToTheTitle) {
    if (!demoHas("data/stage7/data1")) GTEST_SKIP() << "no demo data";
    const Folder f;
    const fs::path file = f.write("stage7/01_credits.txt",
                                  "# The end.\n# start: 7:1\n# goal: credits\n# lives: 3\n# moves: W\n");
    const std::string finder = std::string(SIXFOLD_ROUTE) + " --jobs 1 --beam 1 --segment 160 '" +
                               file.string() + "' > '" + (f.path / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(finder.c_str()), 0);
    std::string error;
    const auto s = readStretch(file, &error);
    ASSERT_TRUE(s && s->checkpoint) << error;
    EXPECT_EQ(s->checkpoint->stage, 7);
    EXPECT_GT(s->frames, 2800u);

    const GameRun run = expectPlaysToItsCheckpoint(*s, f.path);
    EXPECT_EQ(run.state["gameFlowRequest"], 1); // the title
    EXPECT_TRUE(fs::exists(f.path / "end.state"));
}

} // namespace
