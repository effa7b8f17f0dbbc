// sixfold_soak: random input from every room of every stage, each room in a child process of its
// own, headless; reports per room the crashes, the sanitizer findings (in the dev build), message
// boxes, the actor count's peak and the memory in use over time. Not a test: a tool to run for
// hours (docs/soak.md).
//
//     nice -n 19 build/dev/tools/soak/sixfold_soak --stage 1 --frames 27000 --jobs 2 --stay-in-play
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/game_app.h"
#include "core/actor.h"
#include "core/game_loop.h"
#include "core/io.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// One program plays two parts: the parent turns the options into a list of jobs, one for each room
// to play, and starts itself again with --child for each. The child sets up the headless game,
// feeds it random keys through an input script that also takes the measurements, and prints one
// JSON object when the polls run out. The parent waits for children in whatever order they end,
// then reads their output and exit status back from the job's folder. A room that crashes
// therefore ends only its own process, and the rest of the run goes on.
struct Options {
    std::string dataDir = SIXFOLD_DEMO_DIR;
    std::vector<int> stages{1, 2, 3, 4, 5, 6};
    int onlyRoom = 0;            // 0: every room of the stages
    uint64_t frames = 3600;      // polls per room
    uint64_t stageFrames = 0;    // when set: polls per stage, shared out over its rooms
    uint32_t seed = 0;           // 0: from the clock
    int jobs = 1;                // children at once
    bool stayInPlay = false;     // play that would go back to the title restarts the room instead
    uint64_t sampleEvery = 3600; // polls between memory samples
    std::string report;          // the whole report as JSON, when given
    std::string child;           // "S:R": this process is the child playing that room
};

const char* const kUsage =
    "usage: sixfold_soak [--stage S[:R]]... [--frames N | --stage-frames N] [--seed N] [--jobs J]\n"
    "                    [--stay-in-play] [--sample-every N] [--data DIR] [--report FILE]\n"
    "  --stage S[:R]     a stage (every room) or one room; repeatable; default stages 1 to 6\n"
    "  --frames N        polls of random input per room (default 3600, one minute of play)\n"
    "  --stage-frames N  polls per stage, shared out evenly over its rooms (overrides --frames)\n"
    "  --seed N          the first room's input seed (the rooms after it take N+1, N+2, ...)\n"
    "  --jobs J          rooms played at once, each in its own process (default 1)\n"
    "  --stay-in-play    when play would go back to the title (F2, game over then END, the\n"
    "                    credits), restart the room instead, so that random input never reaches\n"
    "                    the title's option menu, pad settings or key settings\n"
    "  --sample-every N  polls between memory samples (default 3600)\n"
    "  --report FILE     the full report as JSON\n";

// --- the child: one room played with random input ----------------------------------------------

// Random input as a player mashing at the pad: a direction held for a while, jumps and strikes
// pressed in short bursts, now and then the sub-weapon, rarely a pause (and its release) or F2.
class RandomPlayer {
  public:
    // The draws depend only on the seed and the counters below, never on the game's state, so the
    // same seed repeats the same key sequence poll for poll.
    explicit RandomPlayer(uint32_t seed) : rng_(seed) {}

    // Called once per poll. The array is cleared first, so a key stays down only as long as each
    // later call presses it again; all the counters are in polls.
    void fill(uint8_t keys[256]) {
        std::fill(keys, keys + 256, uint8_t{0});
        // The poll that draws a direction also presses it, so a hold lasts one poll more than the
        // number drawn: 5 gives 6 polls, and the range is 6 to 125.
        if (directionLeft_-- <= 0) {
            // Shares out of 100: 40 right, 25 left, 10 up, 10 down, and the last 15 no direction
            // at all. The lean to the right makes the player advance more than it retreats.
            const int r = pick(100);
            direction_ = r < 40   ? ScriptRight
                         : r < 65 ? ScriptLeft
                         : r < 75 ? ScriptUp
                         : r < 85 ? ScriptDown
                                  : -1;
            directionLeft_ = 5 + pick(120);
        }
        if (direction_ >= 0) press(keys, static_cast<ScriptInput>(direction_));
        burst(keys, jumpLeft_, ScriptJump, 25, 30);
        burst(keys, attackLeft_, ScriptAttack, 12, 6);
        burst(keys, subLeft_, ScriptSub, 90, 4);
        // The press lasts 1 to 3 polls and the second one is due 30 or more polls later, so the
        // key is always up in between. A new roll during the countdown replaces both counters.
        if (pick(4000) == 0) pauseLeft_ = 1 + pick(3), unpauseIn_ = 30 + pick(300);
        if (pauseLeft_ > 0) --pauseLeft_, press(keys, ScriptPause);
        // This comes after the press above, so the releasing press falls on the next poll and
        // lasts just that one.
        if (unpauseIn_ > 0 && --unpauseIn_ == 0) pauseLeft_ = 1;
        if (pick(60000) == 0) press(keys, ScriptF2);
    }

  private:
    // Both ends of the distribution are inclusive, hence n - 1: pick(100) gives 0 to 99. n must be
    // at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    static void press(uint8_t keys[256], ScriptInput in) { keys[scriptInputKey(in)] = 1; }
    // Held for a random count of polls once started; a new press needs a poll of rest first.
    void burst(uint8_t keys[256], int& left, ScriptInput in, int oneIn, int longest) {
        // The sign of left is the state: above 0 is the number of polls still to press, 0 is idle
        // and rolling, -1 is the rest after a press. The poll that starts a burst only sets the
        // count; with left = 3 the key is down for the three polls after it.
        if (left > 0) {
            --left;
            press(keys, in);
            // Without this state a new roll could follow at once. The rest poll and the rolling
            // poll both leave the key up, so two bursts never run together into one long hold.
            if (left == 0) left = -1; // one poll let go
        } else if (left < 0) {
            left = 0;
        } else if (pick(oneIn) == 0) {
            left = 1 + pick(longest);
        }
    }

    std::mt19937 rng_;
    int direction_ = -1, directionLeft_ = 0;
    int jumpLeft_ = 0, attackLeft_ = 0, subLeft_ = 0, pauseLeft_ = 0, unpauseIn_ = 0;
};

// The heap in use: under the sanitizers their allocator's count (freed blocks held in quarantine
// are not in it), else the C library's.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

long heapKiB() {
    // The symbol is weak, so its address is null when no sanitizer runtime is linked in; calling
    // it without this test would jump to null.
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// The first two fields of statm are the total and the resident size in pages. Pages of 4096 bytes
// give a factor of 4, so 5000 pages are 20000 KiB. If the read fails the result is 0.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The child's measurements, filled by the input script during play and by runChild around it, then
// written out as the JSON that the parent reads.
struct RoomWatch {
    uint64_t polls = 0, playPolls = 0;
    int actorPeak = 0;
    // The first poll that reached the peak, since only a higher count replaces it.
    uint64_t actorPeakPoll = 0;
    int restarts = 0, titles = 0, livesLost = 0;
    std::vector<std::array<long, 3>> memory; // poll, resident KiB, heap in use KiB
    std::vector<std::string> messageBoxes;
    // The count that the next poll in play is compared with. It has to be set again after every
    // start of play, or a fresh game's count would be compared with the old game's.
    uint8_t lastLives = 0;
};

// Keeps what the report needs and drops the headless event log, which would otherwise grow with
// every sound played.
void takeEvents(RoomWatch& w) {
    // The first 20 boxes are kept for the report. The log must be read before it is cleared below,
    // which discards the rest.
    for (const auto& [text, caption] : platformEvents().messageBoxes)
        if (w.messageBoxes.size() < 20) w.messageBoxes.push_back(caption + ": " + text);
    platformClearEvents();
}

// Plays one room until the poll limit, or until the game loop or the title asks to end. A game
// that fails to start returns 3, which the parent reports as "exit 3".
int runChild(const Options& o, int stage, int room) {
    platformConfigure(PlatformConfig{Backend::Headless, o.dataDir, o.seed});
    installGame();
    if (!startUpGame()) {
        std::fprintf(stderr, "sixfold_soak: the game would not start\n");
        return 3;
    }
    RandomPlayer player(o.seed);
    RoomWatch w;
    // The script captures player and w by reference, so both must outlive every poll of the game;
    // they are locals of this function for that reason.
    headlessSetInputScript([&](uint64_t poll, uint8_t keys[256], uint32_t& pad) {
        pad = 0;
        player.fill(keys);
        w.polls = poll + 1;
        const bool inPlay = playAtPassStart();
        if (inPlay) {
            ++w.playPolls;
            // Only a drop counts, and once however large it is; a gained life just moves the
            // baseline.
            if (status.lives < w.lastLives) ++w.livesLost;
            w.lastLives = status.lives;
        }
        if (actorCount > w.actorPeak) w.actorPeak = actorCount, w.actorPeakPoll = poll;
        // Poll 0 is sampled too, which gives a baseline. The event log is emptied before
        // measuring, so that its entries don't pass for growth of the game's heap. The modulo
        // relies on parse refusing an interval of 0.
        if (poll % o.sampleEvery == 0) {
            takeEvents(w);
            w.memory.push_back({static_cast<long>(poll), residentKiB(), heapKiB()});
        }
    });
    // Reaching the limit surfaces as PollLimitReached, caught below, which is the normal way out
    // of the endless loop.
    headlessSetPollLimit(o.frames);
    try {
        startPlayAt(static_cast<uint8_t>(stage), static_cast<uint8_t>(room));
        w.lastLives = status.lives;
        for (;;) {
            int32_t result = runGameLoop();
            if (result != 1) break; // the program would end
            // The room restarts inside the same process, so memory that the game fails to give
            // back keeps adding up across restarts and shows in the samples.
            if (o.stayInPlay) {
                ++w.restarts;
                startPlayAt(static_cast<uint8_t>(stage), static_cast<uint8_t>(room));
                w.lastLives = status.lives;
                continue;
            }
            ++w.titles;
            // A zero result goes on into the game loop again, with the room's song started and the
            // lives baseline taken afresh.
            if (runTitle() != 0) break;
            playBgm(roomSongPath());
            w.lastLives = status.lives;
        }
    } catch (const PollLimitReached&) {
    }
    // Collects the events since the last sample, then adds a closing sample whatever the interval.
    // 27000 polls sampled every 3600 give eight samples, at 0 to 25200, and this one.
    takeEvents(w);
    w.memory.push_back({static_cast<long>(w.polls), residentKiB(), heapKiB()});
    // finishJob and printLine look these keys up by name, so a renamed key must change there as
    // well. endedIn can differ from the room asked for, since play may move on.
    nlohmann::json j = {{"stage", stage},
                        {"room", room},
                        {"seed", o.seed},
                        {"polls", w.polls},
                        {"playPolls", w.playPolls},
                        {"actorPeak", w.actorPeak},
                        {"actorPeakPoll", w.actorPeakPoll},
                        {"livesLost", w.livesLost},
                        {"restarts", w.restarts},
                        {"titles", w.titles},
                        {"endedIn", {{"stage", stageRecord.stage}, {"room", stageRecord.room}}},
                        {"memoryKiB", w.memory}, // [poll, resident, heap in use]
                        {"messageBoxes", w.messageBoxes}};
    std::printf("%s\n", j.dump().c_str());
    // Flushed before the shutdown, so a crash in there still leaves the whole report for the
    // parent, which adds the crash to it.
    std::fflush(stdout);
    shutDownGame();
    return 0;
}

// --- the parent: the rooms, the children and the report ----------------------------------------

struct Job {
    int stage = 0, room = 0;
    uint64_t frames = 0;
    uint32_t seed = 0;
    fs::path dir;
    // The running child, matched against what wait returns; -1 before the start and after the end.
    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
    nlohmann::json result;
};

std::string readText(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Counts data1, data2 and so on up to the first gap: with folders 1, 2 and 4 the answer is 2.
int roomCount(const std::string& dataDir, int stage) {
    int n = 0;
    while (fs::exists(fs::path(dataDir) / "data" / ("stage" + std::to_string(stage)) /
                      ("data" + std::to_string(n + 1))))
        ++n;
    return n;
}

// Returns in the parent as soon as the child is forked. The child's side never returns: it becomes
// a new run of this program or leaves with _exit, 4 for a failed chdir and 5 for a failed exec.
void startJob(Job& job, const Options& o, const char* self) {
    fs::create_directories(job.dir);
    job.started = std::chrono::steady_clock::now();
    job.pid = fork();
    if (job.pid != 0) return;
    // The child: its own working folder (setting.dat), its output and errors to files there.
    if (chdir(job.dir.c_str()) != 0) _exit(4);
    // finishJob reads these two files by the same names from the job's folder.
    const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1), dup2(err, 2);
    std::vector<std::string> args = {self,
                                     "--child",
                                     std::to_string(job.stage) + ":" + std::to_string(job.room),
                                     "--frames",
                                     std::to_string(job.frames),
                                     "--seed",
                                     std::to_string(job.seed),
                                     "--sample-every",
                                     std::to_string(o.sampleEvery),
                                     "--data",
                                     o.dataDir};
    if (o.stayInPlay) args.push_back("--stay-in-play");
    // These pointers lead into the strings of args, so args must not change from here on. execv
    // needs the closing null pointer to find the end.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The link names the running binary itself, so it is found whatever the working folder or
    // PATH; self only fills argv[0].
    execv("/proc/self/exe", argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent by the fork.
    _exit(5);
}

// Lines of the child's errors that a sanitizer wrote, the first few.
std::vector<std::string> sanitizerFindings(const std::string& err) {
    std::vector<std::string> found;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        // Stack frames are taken only while fewer than 12 lines are held, which leaves room for
        // later error and summary lines up to the limit of 24.
        if (line.find("runtime error:") != std::string::npos ||
            line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("SUMMARY:") != std::string::npos || (line.find("    #") == 0 && found.size() < 12))
            found.push_back(line);
        if (found.size() >= 24) break;
    }
    return found;
}

void finishJob(Job& job, int status) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - job.started).count();
    const std::string out = readText(job.dir / "out.txt");
    const std::string err = readText(job.dir / "err.txt");
    // With exceptions off, bad text gives a discarded value instead of a throw. A child that died
    // before printing leaves an empty file, and the small object below then supplies the stage,
    // room and seed that printLine reads without a default.
    nlohmann::json r = nlohmann::json::parse(out, nullptr, false);
    if (r.is_discarded() || !r.is_object())
        r = {{"stage", job.stage}, {"room", job.room}, {"seed", job.seed}};
    r["seconds"] = std::round(seconds * 10) / 10;
    if (WIFSIGNALED(status))
        r["crash"] = std::string("signal ") + strsignal(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        r["crash"] = "exit " + std::to_string(WEXITSTATUS(status));
    r["sanitizer"] = sanitizerFindings(err);
    job.result = r;
    // A message box alone also keeps the folder, although runParent doesn't count it as a fault.
    const bool clean = !r.contains("crash") && r["sanitizer"].empty() &&
                       r.value("messageBoxes", nlohmann::json::array()).empty();
    if (clean)
        fs::remove_all(job.dir);
    else
        r["kept"] = job.dir.string();
    // Stored again because "kept" may have been added to r since the first copy.
    job.result = r;
}

void printLine(const nlohmann::json& r) {
    std::string memory, heap;
    // Missing when the child died before its report. Resident memory is cut to whole MiB, while
    // the heap keeps one decimal so that slow growth shows: 1536 KiB prints as 1.5.
    if (r.contains("memoryKiB"))
        for (const auto& m : r["memoryKiB"]) {
            memory += (memory.empty() ? "" : " ") + std::to_string(m[1].get<long>() / 1024);
            char h[32];
            std::snprintf(h, sizeof h, "%.1f", static_cast<double>(m[2].get<long>()) / 1024);
            heap += (heap.empty() ? "" : " ") + std::string(h);
        }
    // Restarts and titles can share a column because a run counts only one of them, depending on
    // --stay-in-play.
    std::printf("%d:%-2d seed %-10u polls %-7llu actors peak %-3d lives lost %-3d restarts %-3d %s%s\n    "
                "resident MiB %s\n    heap MiB     %s\n",
                r["stage"].get<int>(), r["room"].get<int>(), r["seed"].get<uint32_t>(),
                static_cast<unsigned long long>(r.value("polls", uint64_t{0})), r.value("actorPeak", 0),
                r.value("livesLost", 0), r.value("restarts", 0) + r.value("titles", 0),
                r.contains("crash") ? ("CRASH " + r["crash"].get<std::string>() + " ").c_str() : "",
                r["sanitizer"].empty() ? "" : "SANITIZER ", memory.c_str(), heap.c_str());
    for (const auto& line : r["sanitizer"])
        std::printf("    %s\n", line.get<std::string>().c_str());
    if (r.contains("messageBoxes"))
        for (const auto& box : r["messageBoxes"])
            std::printf("    message box: %s\n", box.get<std::string>().c_str());
    if (r.contains("kept")) std::printf("    output kept in %s\n", r["kept"].get<std::string>().c_str());
    std::fflush(stdout);
}

int runParent(const Options& o, const char* self) {
    const uint32_t seed =
        o.seed != 0
            ? o.seed
            : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
    // The process id in the name keeps two soaks running at the same time out of each other's
    // folders.
    const fs::path root = fs::temp_directory_path() / ("sixfold_soak_" + std::to_string(getpid()));
    std::vector<Job> jobs;
    for (int stage : o.stages) {
        const int rooms = roomCount(o.dataDir, stage);
        if (rooms == 0)
            std::fprintf(stderr, "sixfold_soak: stage %d has no rooms in %s\n", stage, o.dataDir.c_str());
        for (int room = 1; room <= rooms; ++room) {
            if (o.onlyRoom != 0 && room != o.onlyRoom) continue;
            // Rounded up, so the rooms together play at least the polls asked for: 10000 over 3
            // rooms gives 3334 each.
            const uint64_t frames = o.stageFrames ? (o.stageFrames + rooms - 1) / rooms : o.frames;
            // The seed follows the place in the job list, so replaying one room alone needs the
            // seed printed on its line, not the first seed of the run.
            const uint32_t s = seed + static_cast<uint32_t>(jobs.size());
            Job job;
            job.stage = stage, job.room = room, job.frames = frames, job.seed = s;
            job.dir = root / (std::to_string(stage) + "_" + std::to_string(room));
            jobs.push_back(job);
        }
    }
    std::printf("sixfold_soak: %zu rooms, first seed %u, %d at once%s\n", jobs.size(), seed, o.jobs,
                o.stayInPlay ? ", staying in play" : "");
    // Must be flushed before the first fork, or the child would inherit a copy of the pending
    // text.
    std::fflush(stdout);
    size_t next = 0, running = 0, faults = 0;
    while (next < jobs.size() || running > 0) {
        // Fills the free places up to the --jobs limit; the wait below then blocks until one child
        // ends and frees its place.
        while (running < static_cast<size_t>(o.jobs) && next < jobs.size()) {
            startJob(jobs[next++], o, self);
            ++running;
        }
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0) break;
        for (Job& job : jobs) {
            if (job.pid != pid) continue;
            // Cleared because the system may give the same id to a later child, which must not
            // match this finished job.
            job.pid = -1;
            --running;
            finishJob(job, status);
            if (job.result.contains("crash") || !job.result["sanitizer"].empty()) ++faults;
            printLine(job.result);
        }
    }
    if (!o.report.empty()) {
        // Written in the order of the job list, whereas the printed lines come in the order the
        // rooms finished.
        nlohmann::json all = nlohmann::json::array();
        for (const Job& job : jobs)
            all.push_back(job.result);
        std::ofstream(o.report) << all.dump(1) << "\n";
    }
    std::error_code ignored;
    // remove deletes only an empty folder, and the error_code form reports a folder with kept
    // output without throwing.
    fs::remove(root, ignored); // only when every room ran clean and left nothing
    std::printf("sixfold_soak: %zu rooms, %zu with a crash or a sanitizer finding\n", jobs.size(), faults);
    return faults == 0 ? 0 : 1;
}

// Returns false for an unknown option, a missing value, a number that can't be read or a count of
// zero; main then prints the usage and exits with 2.
bool parse(int argc, char** argv, Options* o) {
    bool stagesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        // Steps i past the value and converts to the type of the field given. stoull throws when
        // there are no digits, which the catch below turns into false.
        auto number = [&](auto& into) {
            into = static_cast<std::remove_reference_t<decltype(into)>>(std::stoull(argv[++i]));
        };
        try {
            if (a == "--stay-in-play")
                o->stayInPlay = true;
            else if (!hasValue)
                return false;
            else if (a == "--frames")
                number(o->frames);
            else if (a == "--stage-frames")
                number(o->stageFrames);
            else if (a == "--seed")
                number(o->seed);
            else if (a == "--jobs")
                number(o->jobs);
            else if (a == "--sample-every")
                number(o->sampleEvery);
            else if (a == "--data")
                o->dataDir = argv[++i];
            else if (a == "--report")
                o->report = argv[++i];
            else if (a == "--child")
                o->child = argv[++i];
            else if (a == "--stage") {
                const std::string v = argv[++i];
                // The first --stage replaces the default six stages; later ones add to the list.
                if (!stagesGiven) o->stages.clear(), stagesGiven = true;
                // stoi stops at the colon, so "3:2" gives stage 3 here and room 2 from the text
                // after the colon.
                o->stages.push_back(std::stoi(v));
                if (const size_t colon = v.find(':'); colon != std::string::npos)
                    o->onlyRoom = std::stoi(v.substr(colon + 1));
            } else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    // Zero jobs would leave the parent's loop with nothing ever started, and a zero interval would
    // be a division by zero in the child.
    return o->jobs >= 1 && o->frames >= 1 && o->sampleEvery >= 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, &o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Only startJob is expected to pass --child; its value has the form "3:2", for stage 3 and
    // room 2.
    if (!o.child.empty()) {
        const size_t colon = o.child.find(':');
        return runChild(o, std::stoi(o.child), std::stoi(o.child.substr(colon + 1)));
    }
    return runParent(o, argv[0]);
}
