// The chain walk: the joined run played in a child process with the state taken at given polls and
// the drawn-cell check watching, then every stretch checked from what was seen.
#include "chain_walk.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "app/cli.h"
#include "app/game_app.h"
#include "core/game_loop.h"
#include "core/stage.h"
#include "demo_data.h"
#include "drawn_cells.h"
#include "platform/platform.h"
#include "run_looks.h"
#include "support/room_checks.h"

namespace fs = std::filesystem;

const std::vector<StretchChain>& recordedChains() {
    static const std::vector<StretchChain> chains =
        stretchChains(fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data");
    return chains;
}

const StretchChain* recordedChainFromTheTitle() {
    static const StretchChain* const fromTitle = [] {
        for (const StretchChain& chain : recordedChains()) {
            std::string error;
            const std::optional<Stretch> first = readStretch(chain.files.front(), &error);
            if (first && first->start.rfind("title", 0) == 0) return &chain;
        }
        return static_cast<const StretchChain*>(nullptr);
    }();
    return fromTitle;
}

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

// The polls of the walk the stretches' traces sample, each with the stretches (by their place in the
// chain) that sample it: a stretch's first poll is the one before's last.
std::map<uint64_t, std::vector<size_t>> tracedPolls(const std::vector<WalkedStretch>& stretches) {
    std::map<uint64_t, std::vector<size_t>> polls;
    for (size_t i = 0; i < stretches.size(); ++i)
        for (const TraceSample& t : stretches[i].trace)
            polls[stretches[i].begin + t.poll].push_back(i);
    return polls;
}

// In the child: the game binary's code plays the joined run, the state written at each poll asked
// for (one JSON document a line), each traced poll's sample for each stretch that samples it, and
// each faulty cell with the poll it was first seen at.
[[noreturn]] void playWatched(const std::vector<std::string>& args, const std::set<uint64_t>& polls,
                              const std::vector<WalkedStretch>& stretches, const fs::path& dir,
                              const std::function<void()>& alterGame) {
    const std::map<uint64_t, std::vector<size_t>> traced = tracedPolls(stretches);
    fs::current_path(dir);
    std::vector<const char*> argv = {"sixfold", "--headless"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ofstream states(dir / "states.jsonl"), faults(dir / "faults.txt"), samples(dir / "traced.txt"),
        unseen(dir / "unseen.txt"), looks(dir / "looks.txt"), unfair(dir / "unfair.txt"),
        blows(dir / "blows.txt"), shared(dir / "shared.txt");
    std::vector<bool> held(roomLooks().size());
    DrawnCellCheck check(drawAllPictures(SIXFOLD_ASSETS_DIR));
    size_t faultsSeen = 0;
    TileWriteWatch tileWrites;
    size_t blowsTold = 0, warningsTold = 0;
    std::set<std::string> hiddenSeen;
    HunterViewWatch view;
    BlowWatch blowWatch;
    WarningWatch warningWatch;
    int livesBefore = -1, stageBefore = -1, roomBefore = -1;
    // Each unfair thing with the room it happened in (a fault told as a stretch out of the view
    // ends may be told in the next room: its own room is in its text).
    auto tell = [&](FairCheck c, uint64_t poll, int stage, int room, const std::string& what) {
        unfair << int(c) << "\t" << poll << "\t" << stage << "\t" << room << "\t" << what << "\n";
    };
    // With SIXFOLD_UNSEEN_FRAMES naming a folder, the screen is kept there (POLL.png) as each
    // hidden actor is first seen, for whoever mends the room.
    const char* framesDir = std::getenv("SIXFOLD_UNSEEN_FRAMES");
    platformSetPollWatcher([&](uint64_t poll) {
        for (; faultsSeen < check.faults().size(); ++faultsSeen)
            faults << poll << "\t" << check.faults()[faultsSeen] << "\n";
        // A traced poll costs a line of a few numbers a stretch: the player's and each actor's (and
        // at a stretch's first poll, the digest of the state it starts from).
        if (const auto t = traced.find(poll); t != traced.end()) {
            for (const size_t i : t->second) {
                const uint64_t begin = stretches[i].begin;
                samples << i << "\t" << playAtPassStart() << "\t"
                        << formatTraceSample(traceSampleNow(poll - begin, poll == begin)) << "\n";
            }
        }
        if (playAtPassStart()) {
            for (const std::string& f : tileWrites.look())
                unseen << poll << "\t" << f << "\n";
            const std::string room =
                "room " + std::to_string(stageRecord.stage) + ":" + std::to_string(stageRecord.room) + ": ";
            for (const std::string& f : hiddenActors())
                if (hiddenSeen.insert(room + f.substr(0, f.find(" on layer"))).second) {
                    unseen << poll << "\t" << room << f << "\n";
                    if (framesDir != nullptr)
                        platformSaveFramebufferPng(std::string(framesDir) + "/" + std::to_string(poll) +
                                                   ".png");
                }
            for (const RoomFault& f : view.look(poll))
                tell(FairCheck::InView, poll, f.stage, f.room, f.what);
            for (const RoomFault& f : blowWatch.look(poll))
                tell(FairCheck::BlowShown, poll, f.stage, f.room, f.what);
            for (; blowsTold < blowWatch.blows.size(); ++blowsTold)
                blows << blowWatch.blows[blowsTold] << "\n";
            for (const RoomFault& f : warningWatch.look(poll))
                tell(FairCheck::WarningShown, poll, f.stage, f.room, f.what);
            for (; warningsTold < warningWatch.warnings.size(); ++warningsTold)
                blows << warningWatch.warnings[warningsTold] << "\n";
            if (livesBefore >= 0 && int(livesLeft()) < livesBefore)
                tell(FairCheck::LifeKept, poll, stageBefore, roomBefore,
                     "room " + std::to_string(stageBefore) + ":" + std::to_string(roomBefore) + ", poll " +
                         std::to_string(poll) + ": a life lost (" + std::to_string(livesBefore) + " to " +
                         std::to_string(livesLeft()) + ")");
            livesBefore = livesLeft(), stageBefore = stageRecord.stage, roomBefore = stageRecord.room;
            for (size_t i = 0; i < roomLooks().size(); ++i) {
                const RoomLook& look = roomLooks()[i];
                if (held[i] || stageRecord.stage != look.stage || stageRecord.room != look.room ||
                    !look.holds())
                    continue;
                held[i] = true;
                looks << poll << "\t" << i << "\n";
            }
        }
        if (!polls.count(poll)) return;
        nlohmann::json state = dumpState();
        state.erase("soundsPlayed");
        state.erase("songsStarted");
        state["poll"] = poll;
        state["atPassStart"] = playAtPassStart();
        states << state.dump() << "\n";
    });
    installGame();
    if (alterGame) alterGame();
    const int code = runGameBinary(int(argv.size()), argv.data(), SIXFOLD_DEMO_DIR);
    platformSetPollWatcher({});
    for (const RoomFault& f : view.finish())
        tell(FairCheck::InView, 0, f.stage, f.room, f.what);
    std::vector<DrawnCellCheck::SharedInk> allowed;
    for (const auto* list : {&sharedDrawings(), &overlapsTheSheetForces()})
        for (const SharedDrawing& d : *list)
            allowed.push_back({d.picture, d.kind, d.otherKind});
    for (const std::string& line : check.sharedInk(allowed))
        shared << line << "\n";
    shared.close();
    unfair.close();
    blows.close();
    states.close();
    faults.close();
    samples.close();
    unseen.close();
    looks.close();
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

ChainWalk walkChain(const StretchChain& chain, const fs::path& dir, const std::function<void()>& alterGame) {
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
    if (child == 0) playWatched(*args, polls, walk.stretches, dir, alterGame);
    int childStatus = 0;
    ::waitpid(child, &childStatus, 0);
    walk.exitCode = WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : -1;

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
        size_t stretch = 0;
        int inPlay = 0;
        std::string sample;
        if (!(fields >> stretch >> inPlay) || !std::getline(fields >> std::ws, sample)) continue;
        if (const std::optional<TraceSample> t = parseTraceSample(sample);
            t && stretch < walk.stretches.size())
            walk.stretches[stretch].played[t->poll] = PlayedSample{*t, inPlay != 0};
    }
    for (const auto& [file, list] : {std::pair{"faults.txt", &walk.faults}, {"unseen.txt", &walk.unseen}}) {
        std::ifstream in(dir / file);
        for (std::string line; std::getline(in, line);) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos)
                list->emplace_back(std::stoull(line.substr(0, tab)), line.substr(tab + 1));
        }
    }
    std::ifstream looks(dir / "looks.txt");
    for (uint64_t poll = 0, i = 0; looks >> poll >> i;)
        walk.roomLooksHeld[i] = poll;
    std::ifstream unfair(dir / "unfair.txt");
    for (std::string line; std::getline(unfair, line);) {
        std::istringstream fields(line);
        int check = 0;
        ChainWalk::Unfair u{};
        if (fields >> check >> u.poll >> u.stage >> u.room && std::getline(fields >> std::ws, u.what)) {
            u.check = FairCheck(check);
            walk.unfair.push_back(std::move(u));
        }
    }
    for (const auto& [file, list] : {std::pair{"blows.txt", &walk.blows}, {"shared.txt", &walk.sharedInk}}) {
        std::ifstream in(dir / file);
        for (std::string line; std::getline(in, line);)
            list->push_back(line);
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

// How a stretch's end stands against its checkpoint.
struct EndStanding {
    bool atPlace = false;     // the room, the place and the lives, at the start of a pass of play
    bool hitPointsAs = false; // and the hit points the checkpoint holds
    std::string why;          // where it ends, when it misses
};

EndStanding endStanding(const Stretch& s, const nlohmann::json* end) {
    EndStanding e;
    e.why = "the run ended before it";
    if (end == nullptr) return e;
    e.atPlace = meetsCheckpoint(*s.checkpoint, *end, &e.why, false) && (*end)["atPassStart"].get<bool>();
    e.hitPointsAs = meetsCheckpoint(*s.checkpoint, *end, &e.why);
    return e;
}

// What to do when the change was meant, after what changed: record over the trace (and the
// checkpoint's hit points) when the stretch still ends at its checkpoint's place, find the stretch
// again when it does not.
std::string ifMeant(const Stretch& s, const EndStanding& e) {
    const std::string retrace = "build/release/tools/route/sixfold_route --retrace " + shownPath(s.file);
    const std::string decision = " (it lists what changes; recording over a change is a decision to name in "
                                 "the closing note)";
    if (e.atPlace && e.hitPointsAs)
        return "The stretch still ends at its checkpoint; if the change was meant, record over its trace "
               "with: " +
               retrace + " --accept" + decision;
    if (e.atPlace)
        return "The stretch still ends at its checkpoint's place, not with its hit points (" + e.why +
               "); if the change was meant, record over its trace and checkpoint with: " + retrace +
               " --accept" + decision;
    return "The stretch no longer ends at its checkpoint; if the change was meant, record it again with: " +
           s.record;
}

// Whether the stretch started from the state it was recorded from: "" when it did (or starts a chain,
// where nothing before it can change its start), else what differs at its first poll.
std::string howTheStartDiffers(const WalkedStretch& w) {
    const TraceSample& had = w.trace.front();
    if (had.poll != 0 || !had.startState) return "";
    const auto found = w.played.find(0);
    if (found == w.played.end()) return "the run ended before it";
    const TraceSample& gave = found->second.sample;
    const std::string differs = traceDifference(had, gave);
    if (!differs.empty()) return differs;
    if (gave.startState != had.startState)
        return "the player and the actors are as recorded; the random numbers or the rest of the state of "
               "play "
               "differ";
    return "";
}

// The first traced poll of the stretch where play parted from its recording, told as the game's
// behaviour having changed there, with the first actor that differs and the player's fields, as
// the recording had them and play gave them; "" when play kept to the recording all along.
std::string whereTheRecordingParted(const WalkedStretch& w) {
    uint64_t agreedUpTo = 0;
    for (const TraceSample& had : w.trace) {
        std::ostringstream told;
        const auto found = w.played.find(had.poll);
        const PlayedSample* gave = found == w.played.end() ? nullptr : &found->second;
        std::string differs;
        if (gave == nullptr)
            differs = "the run ended before it";
        else if (!gave->inPlay)
            differs = "play was in a scene or menu there, not at a pass of play";
        else
            differs = traceDifference(had, gave->sample);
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

// The stretch starts as recorded and plays as its trace recorded it. A miss says first where and
// how the game's behaviour changed (or, for a stretch that started from another state, that an
// earlier stretch changed), and only then how to take the change in if it was meant.
// True when it told a miss.
bool expectPlaysAsTraced(const WalkedStretch& w, const EndStanding& end) {
    const Stretch& s = w.stretch;
    if (!w.traceError.empty()) {
        ADD_FAILURE() << w.name << " has no trace to check its play against (" << w.traceError
                      << "); write it from the stretch's play with: " << retraceLine(s) << " --accept";
        return true;
    }
    const bool wantsStart = s.start.empty();
    if (w.trace.back().poll != s.frames ||
        (wantsStart && (w.trace.front().poll != 0 || !w.trace.front().startState))) {
        ADD_FAILURE() << w.name << "'s trace does not span the stretch (" << w.trace.front().poll << " to "
                      << w.trace.back().poll << " of 0 to " << s.frames
                      << (wantsStart ? ", with its start" : "")
                      << "): the trace is of another recording; write it again with: " << retraceLine(s)
                      << " --accept";
        return true;
    }
    if (const std::string start = howTheStartDiffers(w); !start.empty()) {
        ADD_FAILURE()
            << w.name << ": " << kStartedElsewhere << " (at its first poll, poll " << w.begin
            << " of the run, stage " << w.trace.front().stage << ", room " << w.trace.front().room << ": "
            << start << ")" << (end.atPlace && end.hitPointsAs ? "" : "; it no longer ends at its checkpoint")
            << ". The stretch itself is not the first that changed: mend the first stretch named "
               "before it (or take its change in there); then this one starts as recorded again, or "
               "sixfold_route --retrace-all lists what it would record over.";
        return true;
    }
    const std::string parted = whereTheRecordingParted(w);
    if (parted.empty()) return false;
    ADD_FAILURE() << parted << " " << ifMeant(s, end);
    return true;
}

// What is not fair to a player along the run, check by check and room by room. A room listed as a
// known fault of a check is told, not failed, until it is mended; once the run finds nothing there
// the list must let it go.
void expectFairPlay(const ChainWalk& walk) {
    std::map<std::tuple<int, int, int>, std::vector<std::string>> byRoom;
    for (const ChainWalk::Unfair& u : walk.unfair)
        byRoom[{int(u.check), u.stage, u.room}].push_back(u.what);
    auto walked = [&](int stage) {
        const std::string folder = "stage" + std::to_string(stage) + "/";
        return std::any_of(walk.stretches.begin(), walk.stretches.end(),
                           [&](const WalkedStretch& w) { return w.name.rfind(folder, 0) == 0; });
    };
    for (const KnownRoomFault& k : knownRoomFaults()) {
        if (!walked(k.stage)) continue;
        const auto found = byRoom.find({int(k.check), k.stage, k.room});
        if (found == byRoom.end()) {
            ADD_FAILURE() << "room " << k.stage << ":" << k.room << " is listed as a known fault of \""
                          << fairCheckName(k.check) << "\" (" << k.what
                          << ") but the run finds none there now: take it off kKnownRoomFaults";
            continue;
        }
        std::printf("known room fault, %s, room %d:%d (%s): %zu found, the first: %s\n",
                    fairCheckName(k.check), k.stage, k.room, k.what, found->second.size(),
                    found->second.front().c_str());
        byRoom.erase(found);
    }
    for (const auto& [key, lines] : byRoom) {
        std::string listed;
        for (size_t i = 0; i < lines.size() && i < 12; ++i)
            listed += "\n  " + lines[i];
        if (lines.size() > 12) listed += "\n  and " + std::to_string(lines.size() - 12) + " more";
        ADD_FAILURE() << fairCheckName(FairCheck(std::get<0>(key))) << ": " << lines.size()
                      << " times in room " << std::get<1>(key) << ":" << std::get<2>(key) << listed;
    }
    // With SIXFOLD_FAIR_BLOWS set, every blow and every warning along the run is printed.
    if (std::getenv("SIXFOLD_FAIR_BLOWS") != nullptr)
        for (const std::string& line : walk.blows)
            std::printf("%s\n", line.c_str());
    std::string shared;
    std::set<size_t> knownFound;
    for (const std::string& line : walk.sharedInk) {
        bool known = false;
        for (size_t i = 0; i < knownPictureFaults().size(); ++i) {
            const SharedDrawing& k = knownPictureFaults()[i];
            const std::string a = k.kind < std::string(k.otherKind) ? k.kind : k.otherKind;
            const std::string b = a == k.kind ? k.otherKind : k.kind;
            if (line.rfind(std::string(k.picture) + ": " + a + "'s cell", 0) == 0 &&
                line.find(" and " + b + "'s cell") != std::string::npos) {
                known = true;
                if (knownFound.insert(i).second)
                    std::printf("known picture fault (%s): %s\n", k.why, line.c_str());
            }
        }
        if (!known) shared += "\n  " + line;
    }
    // Only a walk that draws the whole game sees every picture.
    if (!walk.stretches.empty() && walk.stretches.back().stretch.goal == "credits")
        for (size_t i = 0; i < knownPictureFaults().size(); ++i)
            if (!knownFound.count(i)) {
                const SharedDrawing& k = knownPictureFaults()[i];
                ADD_FAILURE() << k.picture << ": " << k.kind << " and " << k.otherKind
                              << " are listed as a known picture fault (" << k.why
                              << ") but their cells share no ink now: take them off kKnownPictureFaults";
            }
    EXPECT_TRUE(shared.empty()) << "picture cells drawn by two kinds share inked pixels:" << shared;
}

} // namespace

void expectEveryStretchHolds(const ChainWalk& walk) {
    ASSERT_EQ(walk.error, "");
    EXPECT_EQ(walk.exitCode, 0) << "the run failed";
    size_t boxesBefore = 0, fault = 0, unseen = 0;
    for (const WalkedStretch& w : walk.stretches) {
        SCOPED_TRACE(w.name);
        const Stretch& s = w.stretch;
        // First what changed: the trace's word on the stretch comes before every other check's.
        const auto found = walk.states.find(w.end);
        const nlohmann::json* end = found == walk.states.end() ? nullptr : &found->second;
        const EndStanding standing = endStanding(s, end);
        const bool toldParted = expectPlaysAsTraced(w, standing);

        std::vector<std::string> drawn;
        for (; fault < walk.faults.size() && walk.faults[fault].first <= w.end; ++fault)
            drawn.push_back(walk.faults[fault].second);
        std::string listed;
        for (const std::string& f : drawn)
            listed += "\n  " + f;
        EXPECT_TRUE(drawn.empty()) << w.name << ": " << drawn.size() << " faulty cells drawn:" << listed;
        std::string hidden;
        for (; unseen < walk.unseen.size() && walk.unseen[unseen].first <= w.end; ++unseen)
            hidden += "\n  poll " + std::to_string(walk.unseen[unseen].first - w.begin) + ": " +
                      walk.unseen[unseen].second;
        EXPECT_TRUE(hidden.empty()) << w.name << ": what a player must see is not shown:" << hidden;
        if (const StretchLook* look = lookInto(w)) expectLooksSeen(walk, w, *look);

        if (end == nullptr) {
            ADD_FAILURE() << "the run ended before poll " << w.end;
            return;
        }
        EXPECT_TRUE(s.checkpoint->hitPoints.has_value())
            << w.name << "'s checkpoint holds no hit points; write them with: " << retraceLine(s)
            << " --accept";
        // Where the trace has told how play parted, the checkpoint's miss follows from it.
        if (!toldParted) {
            std::string why;
            EXPECT_TRUE(meetsCheckpoint(*s.checkpoint, *end, &why))
                << w.name << " ends at " << why << "; " << ifMeant(s, standing);
        }
        EXPECT_TRUE((*end)["atPassStart"].get<bool>())
            << w.name << " does not end at a pass of play: no state can be saved there to go on from";
        const nlohmann::json& boxes = (*end)["messageBoxes"];
        EXPECT_EQ(boxes.size(), boxesBefore) << w.name << ": " << boxes.dump();
        boxesBefore = boxes.size();
    }
    // The room looks of the stages the walk plays.
    for (size_t i = 0; i < roomLooks().size(); ++i) {
        const RoomLook& look = roomLooks()[i];
        const std::string folder = "stage" + std::to_string(look.stage) + "/";
        if (std::none_of(walk.stretches.begin(), walk.stretches.end(),
                         [&](const WalkedStretch& w) { return w.name.rfind(folder, 0) == 0; }))
            continue;
        const bool seen = walk.roomLooksHeld.count(i) > 0;
        if (look.waitsFor != nullptr) {
            std::printf("room %d:%d, %s: %s (waits for %s)\n", look.stage, look.room, look.what,
                        seen ? "holds" : "not seen", look.waitsFor);
            continue;
        }
        EXPECT_TRUE(seen) << "room " << look.stage << ":" << look.room
                          << ": never along the run: " << look.what;
    }
    expectFairPlay(walk);
}
