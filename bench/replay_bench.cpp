// The cost of the busiest frame: each stage's recorded run (its stretches under
// tests/playthrough/data/stageN/) replayed headless in this process, every pass of play timed; a
// stage whose run goes on from the stage before (the run from the title) begins where that one ends.
// Per stage: the median and the slowest pass, the slowest pass's update and drawing, and the actor
// count at the slowest pass.
//
// A pass is the time from one poll of play to the next (input, combat, the actor pass, drawing, the
// HUD and the flip). Its drawing is timed by drawing the same picture again at the start of the
// next pass, before anything has moved (the scene, its reflection and the HUD's picture draws); the
// update is the pass less that drawing. The replay is checked to end exactly as without the second
// drawing.
//
//     build/release/bench/sixfold_replay_bench [--benchmark_filter=Stage3]
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/game_loop.h"
#include "core/render.h"
#include "core/stage.h"
#include "core/state.h"
#include "engine.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "stretch.h"

namespace fs = std::filesystem;

namespace {

// Passes are timed by this thread's CPU time, so that a shared machine's other work does not count.
struct Clock {
    using time_point = std::chrono::nanoseconds;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

struct Pass {
    double micros = 0, drawMicros = 0;
    int actors = 0;           // in the table at the end of the pass: the ones its picture drew
    int room = 0;             // where the pass began
    bool roomChanged = false; // it loaded a room (files read, pictures decoded)
};

struct Replay {
    std::vector<Pass> passes;
    std::string endState; // where the last chain ended, to compare runs
    bool complete = true; // every stretch played to its end in play
};

// The picture of the pass just made, drawn again: the same calls as a drawn running pass, less the
// HUD (whose drawing also counts down its own timers).
double redrawMicros() {
    const Clock::time_point t0 = Clock::now();
    dxClearDrawScreen();
    if (render.waterLine > 0) drawReflection(render.waterLine);
    drawScene();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The state each stretch file without a start of its own begins in, kept as the runs are replayed.
std::map<fs::path, std::string> gStateBefore;

// Plays a stretch from the state the one before it ended in (or its own start), the watch looking
// at every poll of play; the state it ends in, or nullopt when it does not end in play. A stretch
// from the title plays its polls before play untimed.
std::optional<std::string> playStretch(const Stretch& s, const std::optional<std::string>& before,
                                       const EngineWatch& watch) {
    std::optional<std::string> from = before;
    if (!s.start.empty()) {
        unsigned at = 0;
        if (std::sscanf(s.start.c_str(), "title@%u", &at) == 1)
            return engineStateFromTitle(s.script, s.frames, kStretchSeed, kStretchDifficulty);
        int stage = 0, room = 0;
        std::sscanf(s.start.c_str(), "%d:%d", &stage, &room);
        from = engineStateAtRoom(static_cast<uint8_t>(stage), static_cast<uint8_t>(room), kStretchSeed,
                                 kStretchDifficulty);
    } else if (!from) {
        return std::nullopt;
    } else {
        gStateBefore[s.file] = *from;
    }
    return enginePlay(*from, s.script, s.frames, watch).state;
}

// The state a stage's first stretch begins in when it has no start of its own: where the stretches
// before it in its chain (the stages before, from the title) end, replayed untimed the first time.
std::optional<std::string> stateBefore(const fs::path& file, const GameSettings& fresh) {
    if (const auto found = gStateBefore.find(file); found != gStateBefore.end()) return found->second;
    const std::optional<std::vector<fs::path>> before = stretchesBefore(file);
    if (!before || before->empty()) return std::nullopt;
    // From the last of them whose start is known (the stage before's last stretch, once that stage
    // was replayed), else from the chain's own start.
    size_t from = before->size();
    while (from > 0 && !gStateBefore.count((*before)[from - 1]))
        --from;
    std::optional<std::string> state;
    if (from > 0) {
        state = gStateBefore[(*before)[--from]];
    } else {
        settings = fresh;
    }
    for (size_t i = from; i < before->size(); ++i) {
        const fs::path& f = (*before)[i];
        std::string error;
        const std::optional<Stretch> s = readStretch(f, &error);
        if (!s || !unplayable(*s).empty()) return std::nullopt;
        state = playStretch(*s, state, nullptr);
    }
    return state;
}

// Plays every stretch of a stage's folder, each from the state the one before ended in (the first
// from its own start, or where the stage before ended), timing each pass of play that follows
// another pass of play.
Replay replayStage(const fs::path& folder, bool timeDrawing, const GameSettings& fresh) {
    Replay replay;
    const std::vector<fs::path> files = stretchFiles(folder);
    std::optional<std::string> state;
    if (!files.empty()) state = stateBefore(files.front(), fresh);
    // The settings as a fresh process has them: how far the route was reached changes the title.
    settings = fresh;
    std::optional<Clock::time_point> last;
    int lastRoom = 0, lastStage = 0;
    bool lastWasDrawnPlay = false;
    uint64_t lastFlips = 0;
    const EngineWatch watch = [&](uint64_t, bool inPlay) {
        const Clock::time_point now = Clock::now();
        const uint64_t flips = platformFlipCount();
        if (inPlay && last && lastWasDrawnPlay) {
            const bool changed = stageRecord.room != lastRoom || stageRecord.stage != lastStage;
            Pass p{std::chrono::duration<double, std::micro>(now - *last).count(), 0, actorCount, lastRoom,
                   changed};
            // Only a pass that showed its picture (not a paused pass, a menu or a hidden frame).
            if (flips == lastFlips + 1) {
                if (timeDrawing) p.drawMicros = redrawMicros();
                replay.passes.push_back(p);
            }
        }
        lastWasDrawnPlay =
            inPlay && play.pauseState == PauseStateRunning && play.gameFlowRequest == GameFlowNone;
        lastRoom = stageRecord.room;
        lastStage = stageRecord.stage;
        lastFlips = platformFlipCount();
        last = Clock::now();
        return false;
    };
    for (const fs::path& file : files) {
        std::string error;
        std::optional<Stretch> s = readStretch(file, &error);
        if (s && !unplayable(*s).empty()) error = unplayable(*s), s.reset();
        if (!s) {
            std::fprintf(stderr, "%s\n", error.c_str());
            replay.complete = false;
            return replay;
        }
        if (!s->start.empty() || state) {
            last.reset();
            state = playStretch(*s, state, watch);
        }
        if (!state) {
            replay.complete = false;
            return replay;
        }
    }
    // Where the run ended: the room, the player, the score, the lives and hearts and the frame count.
    if (state) {
        const ActorRecord* p = actorCount > 0 ? actorTable[0] : nullptr;
        replay.endState = std::to_string(stageRecord.stage) + ":" + std::to_string(stageRecord.room) +
                          " at " + std::to_string(stageRecord.cameraX + (p ? p->x : 0)) + "," +
                          std::to_string(stageRecord.cameraY + (p ? p->y : 0)) + " score " +
                          std::to_string(status.score) + " lives " + std::to_string(status.lives) +
                          " hearts " + std::to_string(status.hearts) + " frame " +
                          std::to_string(play.frameCounter) + " actors " + std::to_string(actorCount);
    }
    return replay;
}

// The value below which the given fraction of the values lie.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void BM_RecordedRun(benchmark::State& st, fs::path folder) {
    // The game's setting.dat goes to a folder of the benchmark's own, and every replay starts with
    // the settings of a fresh start.
    struct WorkFolder {
        fs::path path = fs::temp_directory_path() / ("sixfold_replay_" + std::to_string(getpid()));
        ~WorkFolder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const WorkFolder work;
    static bool started =
        fs::create_directories(work.path) && (fs::current_path(work.path), engineStartUp(SIXFOLD_DEMO_DIR));
    static const GameSettings fresh = settings;
    if (!started) {
        st.SkipWithError("the game would not start on the demo data");
        return;
    }
    Replay r;
    for (auto _ : st)
        r = replayStage(folder, true, fresh);
    if (r.passes.empty()) {
        st.SkipWithError("no pass of play was timed");
        return;
    }
    // The second drawing must leave the game as it was: the same run without it ends the same.
    const Replay plain = replayStage(folder, false, fresh);
    if (plain.endState != r.endState) {
        std::fprintf(stderr, "with the second drawing: %s\nwithout it: %s\n", r.endState.c_str(),
                     plain.endState.c_str());
        st.SkipWithError("drawing the picture again changed the run");
    }

    std::vector<double> totals, draws, updates;
    for (const Pass& p : r.passes) {
        totals.push_back(p.micros);
        draws.push_back(p.drawMicros);
        updates.push_back(std::max(0.0, p.micros - p.drawMicros));
    }
    const auto slowest = std::max_element(r.passes.begin(), r.passes.end(),
                                          [](const Pass& a, const Pass& b) { return a.micros < b.micros; });
    st.counters["passes"] = static_cast<double>(r.passes.size());
    st.counters["median_us"] = quantile(totals, 0.5);
    st.counters["p99_us"] = quantile(totals, 0.99);
    st.counters["slowest_us"] = slowest->micros;
    st.counters["median_update_us"] = quantile(updates, 0.5);
    st.counters["median_draw_us"] = quantile(draws, 0.5);
    st.counters["slowest_update_us"] = std::max(0.0, slowest->micros - slowest->drawMicros);
    st.counters["slowest_draw_us"] = slowest->drawMicros;
    st.counters["max_draw_us"] = *std::max_element(draws.begin(), draws.end());
    st.counters["actors_at_slowest"] = slowest->actors;
    // The slowest pass that stayed in its room: the busiest frame of play itself.
    const Pass* steady = nullptr;
    for (const Pass& p : r.passes)
        if (!p.roomChanged && (steady == nullptr || p.micros > steady->micros)) steady = &p;
    if (steady != nullptr) {
        st.counters["steady_slowest_us"] = steady->micros;
        st.counters["steady_slowest_update_us"] = std::max(0.0, steady->micros - steady->drawMicros);
        st.counters["steady_slowest_draw_us"] = steady->drawMicros;
        st.counters["actors_at_steady_slowest"] = steady->actors;
        st.counters["room_at_steady_slowest"] = steady->room;
    }
    const auto crowded = std::max_element(r.passes.begin(), r.passes.end(),
                                          [](const Pass& a, const Pass& b) { return a.actors < b.actors; });
    st.counters["actor_peak"] = crowded->actors;
    st.counters["room_at_actor_peak"] = crowded->room;
    st.counters["room_at_slowest"] = slowest->room;
    st.counters["complete"] = r.complete ? 1 : 0;
}

// One benchmark per stage folder with a recorded run.
const bool registered = [] {
    const fs::path root = fs::path(SIXFOLD_SOURCE_DIR) / "tests" / "playthrough" / "data";
    for (const fs::path& folder : stageFolders(root)) {
        std::string name = folder.filename().string();
        name[0] = 'S';
        benchmark::RegisterBenchmark(("BM_RecordedRun/" + name).c_str(), BM_RecordedRun, folder)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
