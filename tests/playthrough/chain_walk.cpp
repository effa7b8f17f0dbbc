// The chain walk: the joined run played in a child process with the state taken at given polls and
// the drawn-cell check watching, then every stretch checked from what was seen.
#include "chain_walk.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/cli.h"
#include "app/game_app.h"
#include "core/game_loop.h"
#include "demo_data.h"
#include "drawn_cells.h"
#include "platform/platform.h"
#include "run_looks.h"

namespace fs = std::filesystem;

namespace {

const StretchLook* lookInto(const WalkedStretch& w) {
    for (const StretchLook& look : stretchLooks())
        if (w.name == "stage" + std::to_string(look.stage) + "/" + look.stretch) return &look;
    return nullptr;
}

// The polls to take the state at: every stretch's end and every look's poll.
std::set<uint64_t> pollsToLookAt(const std::vector<WalkedStretch>& stretches) {
    std::set<uint64_t> polls;
    for (const WalkedStretch& w : stretches) {
        polls.insert(w.end);
        if (const StretchLook* look = lookInto(w)) {
            for (const Probe& p : look->probes)
                polls.insert(w.begin + uint64_t(p.frame));
            for (const Arrival& a : look->arrivals)
                polls.insert(w.begin + uint64_t(a.frame));
        }
    }
    return polls;
}

// In the child: the game binary's code plays the joined run, the state written at each poll asked
// for (one JSON document a line) and each faulty cell with the poll it was first seen at.
// The polls of the walk the stretches' traces sample, each with the stretch's first poll.
std::map<uint64_t, uint64_t> tracedPolls(const std::vector<WalkedStretch>& stretches) {
    std::map<uint64_t, uint64_t> polls;
    for (const WalkedStretch& w : stretches)
        for (const TraceSample& t : w.trace)
            polls.emplace(w.begin + t.poll, w.begin);
    return polls;
}

[[noreturn]] void playWatched(const std::vector<std::string>& args, const std::set<uint64_t>& polls,
                              const std::map<uint64_t, uint64_t>& traced, const fs::path& dir) {
    fs::current_path(dir);
    std::vector<const char*> argv = {"sixfold", "--headless"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ofstream states(dir / "states.jsonl"), faults(dir / "faults.txt"), samples(dir / "traced.txt");
    DrawnCellCheck check(drawAllPictures(SIXFOLD_ASSETS_DIR));
    size_t faultsSeen = 0;
    platformSetPollWatcher([&](uint64_t poll) {
        for (; faultsSeen < check.faults().size(); ++faultsSeen)
            faults << poll << "\t" << check.faults()[faultsSeen] << "\n";
        // A traced poll costs a line of a few numbers.
        if (const auto t = traced.find(poll); t != traced.end())
            samples << poll << "\t" << playAtPassStart() << "\t"
                    << formatTraceSample(traceSampleNow(poll - t->second)) << "\n";
        if (!polls.count(poll)) return;
        nlohmann::json state = dumpState();
        state.erase("soundsPlayed");
        state.erase("songsStarted");
        state["poll"] = poll;
        state["atPassStart"] = playAtPassStart();
        states << state.dump() << "\n";
    });
    installGame();
    const int code = runGameBinary(int(argv.size()), argv.data(), SIXFOLD_DEMO_DIR);
    platformSetPollWatcher({});
    states.close();
    faults.close();
    samples.close();
    std::_Exit(code);
}

// The chain's stretches, read, each with the polls it begins and ends at.
std::vector<WalkedStretch> walkedStretches(const StretchChain& chain, std::string* error) {
    std::vector<WalkedStretch> stretches;
    uint64_t at = 0;
    for (const fs::path& file : chain.files) {
        std::optional<Stretch> s = readStretch(file, error);
        if (!s) return {};
        const uint64_t frames = s->frames;
        WalkedStretch w{std::move(*s),
                        file.parent_path().filename().string() + "/" + file.filename().string(),
                        at,
                        at + frames,
                        {},
                        {}};
        if (std::optional<std::vector<TraceSample>> trace = readTrace(traceFileOf(file), &w.traceError))
            w.trace = std::move(*trace);
        stretches.push_back(std::move(w));
        at += frames;
    }
    return stretches;
}

} // namespace

ChainWalk walkChain(const StretchChain& chain, const fs::path& dir) {
    ChainWalk walk;
    std::optional<Stretch> whole = joinStretches(chain.files, &walk.error);
    if (!whole) return walk;
    walk.stretches = walkedStretches(chain, &walk.error);
    if (walk.stretches.empty()) return walk;
    whole->file = dir / "joined.txt";
    std::ofstream(whole->file) << formatStretch(*whole);
    const std::optional<std::vector<std::string>> args =
        stretchArguments(*whole, "", (dir / "end.state").string(), &walk.error);
    if (!args) return walk;

    const std::set<uint64_t> polls = pollsToLookAt(walk.stretches);
    const pid_t child = ::fork();
    if (child == 0) playWatched(*args, polls, tracedPolls(walk.stretches), dir);
    int status = 0;
    ::waitpid(child, &status, 0);
    walk.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;

    std::ifstream states(dir / "states.jsonl");
    for (std::string line; std::getline(states, line);) {
        nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
        if (state.is_discarded()) continue;
        const uint64_t poll = state["poll"];
        walk.states[poll] = std::move(state);
    }
    std::ifstream samples(dir / "traced.txt");
    for (std::string line; std::getline(samples, line);) {
        std::istringstream fields(line);
        uint64_t poll = 0;
        int inPlay = 0;
        std::string sample;
        if (!(fields >> poll >> inPlay) || !std::getline(fields >> std::ws, sample)) continue;
        if (const std::optional<TraceSample> t = parseTraceSample(sample))
            walk.traced[poll] = PlayedSample{*t, inPlay != 0};
    }
    std::ifstream faults(dir / "faults.txt");
    for (std::string line; std::getline(faults, line);) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            walk.faults.emplace_back(std::stoull(line.substr(0, tab)), line.substr(tab + 1));
    }
    return walk;
}

namespace {

std::string where(const nlohmann::json& state) {
    std::ostringstream s;
    s << "stage " << state["stageRecord"]["stage"] << " room " << state["stageRecord"]["room"]
      << " at world (" << worldX(state) << ", " << worldY(state) << "), lives " << state["lives"];
    return s.str();
}

// The state at a poll of the walk, or null (with a failure) when the run never got there.
const nlohmann::json* stateAt(const ChainWalk& walk, uint64_t poll) {
    const auto found = walk.states.find(poll);
    if (found != walk.states.end()) return &found->second;
    ADD_FAILURE() << "the run ended before poll " << poll;
    return nullptr;
}

void expectLooksSeen(const ChainWalk& walk, const WalkedStretch& w, const StretchLook& look) {
    for (const Probe& p : look.probes) {
        SCOPED_TRACE(testing::Message() << "poll " << p.frame);
        const nlohmann::json* state = stateAt(walk, w.begin + uint64_t(p.frame));
        if (state == nullptr) continue;
        EXPECT_EQ((*state)["stageRecord"]["stage"], look.stage) << where(*state);
        EXPECT_EQ((*state)["stageRecord"]["room"], p.room) << where(*state);
        std::set<std::string> seen;
        for (const auto& a : (*state)["actors"])
            seen.insert(a["kindName"].get<std::string>());
        for (const std::string& kind : p.kinds)
            EXPECT_TRUE(seen.count(kind)) << kind << " not in play; " << where(*state);
    }
    for (const Arrival& a : look.arrivals) {
        SCOPED_TRACE(testing::Message() << "arrival at poll " << a.frame);
        const nlohmann::json* state = stateAt(walk, w.begin + uint64_t(a.frame));
        if (state == nullptr) continue;
        EXPECT_EQ((*state)["stageRecord"]["room"], a.room) << where(*state);
        EXPECT_EQ(worldY(*state) + 48, a.feet) << where(*state);
        EXPECT_EQ((*state)["actors"][0]["vars"][1], 0) << "in the air on arrival; " << where(*state);
    }
}

// A stretch file as the commands to run on it name it: from the project's folder when it is there.
std::string shownPath(const fs::path& file) {
    std::error_code ignored;
    const fs::path relative = fs::relative(file, SIXFOLD_SOURCE_DIR, ignored);
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.string();
}

std::string retraceLine(const Stretch& s) {
    return "build/release/tools/route/sixfold_route --retrace " + shownPath(s.file);
}

// The first traced poll of the stretch where play parted from its recording, told as the game's
// behaviour having changed there, with what the recording had and what play gave; "" when play
// kept to the recording all along.
std::string whereTheRecordingParted(const ChainWalk& walk, const WalkedStretch& w) {
    uint64_t agreedUpTo = 0;
    for (const TraceSample& had : w.trace) {
        std::ostringstream told;
        const TraceSample* gave = nullptr;
        bool inPlay = false;
        if (const auto found = walk.traced.find(w.begin + had.poll); found != walk.traced.end()) {
            gave = &found->second.sample;
            inPlay = found->second.inPlay;
        }
        std::string differs;
        if (gave == nullptr)
            differs = "the run ended before it";
        else if (!inPlay)
            differs = "play was in a scene or menu there, not at a pass of play";
        else
            differs = traceDifference(had, *gave);
        if (differs.empty()) {
            agreedUpTo = had.poll;
            continue;
        }
        told << w.name << ": the game's behaviour changed by poll " << had.poll << " of the stretch (stage "
             << had.stage << ", room " << had.room << "; poll " << w.begin + had.poll << " of the run; ";
        if (agreedUpTo == 0)
            told << "no poll of it played as recorded before";
        else
            told << "at poll " << agreedUpTo << " play still kept to the recording";
        told << "): " << differs << ".";
        return told.str();
    }
    return "";
}

// The stretch plays as its trace recorded it. A miss says first where and how the game's behaviour
// changed, and only then how to take the change in if it was meant: the stretch's trace written
// again when it still ends at its checkpoint, the stretch recorded again when it does not.
// True when it told a miss.
bool expectPlaysAsTraced(const ChainWalk& walk, const WalkedStretch& w, bool endHolds) {
    const Stretch& s = w.stretch;
    if (!w.traceError.empty()) {
        ADD_FAILURE() << w.name << " has no trace to check its play against (" << w.traceError
                      << "); write it from the stretch's play with: " << retraceLine(s);
        return true;
    }
    if (w.trace.back().poll != s.frames) {
        ADD_FAILURE() << w.name << "'s trace ends at poll " << w.trace.back().poll << " and the stretch at "
                      << s.frames
                      << ": the trace is of another recording; write it again with: " << retraceLine(s);
        return true;
    }
    const std::string parted = whereTheRecordingParted(walk, w);
    if (parted.empty()) return false;
    if (endHolds)
        ADD_FAILURE() << parted << " The stretch still ends at its checkpoint; if the change was meant, "
                      << "write its trace again with: " << retraceLine(s);
    else
        ADD_FAILURE() << parted << " The stretch no longer ends at its checkpoint; if the change was "
                      << "meant, record it again with: " << s.record;
    return true;
}

} // namespace

void expectEveryStretchHolds(const ChainWalk& walk) {
    ASSERT_EQ(walk.error, "");
    EXPECT_EQ(walk.exitCode, 0) << "the run failed";
    size_t boxesBefore = 0, fault = 0;
    for (const WalkedStretch& w : walk.stretches) {
        SCOPED_TRACE(w.name);
        const Stretch& s = w.stretch;
        std::vector<std::string> drawn;
        for (; fault < walk.faults.size() && walk.faults[fault].first <= w.end; ++fault)
            drawn.push_back(walk.faults[fault].second);
        std::string listed;
        for (const std::string& f : drawn)
            listed += "\n  " + f;
        EXPECT_TRUE(drawn.empty()) << w.name << ": " << drawn.size() << " faulty cells drawn:" << listed;
        if (const StretchLook* look = lookInto(w)) expectLooksSeen(walk, w, *look);

        const auto found = walk.states.find(w.end);
        const nlohmann::json* end = found == walk.states.end() ? nullptr : &found->second;
        std::string why = "the run ended before it";
        const bool endHolds =
            end != nullptr && meetsCheckpoint(*s.checkpoint, *end, &why) && (*end)["atPassStart"].get<bool>();
        const bool toldParted = expectPlaysAsTraced(walk, w, endHolds);
        if (end == nullptr) {
            ADD_FAILURE() << "the run ended before poll " << w.end;
            return;
        }
        // Where the trace has told how play parted, the checkpoint's miss follows from it.
        if (!toldParted) {
            EXPECT_TRUE(meetsCheckpoint(*s.checkpoint, *end, &why))
                << w.name << " ends at " << why << "; record it again with: " << s.record;
        }
        EXPECT_TRUE((*end)["atPassStart"].get<bool>())
            << w.name << " does not end at a pass of play: no state can be saved there to go on from";
        const nlohmann::json& boxes = (*end)["messageBoxes"];
        EXPECT_EQ(boxes.size(), boxesBefore) << w.name << ": " << boxes.dump();
        boxesBefore = boxes.size();
    }
}
