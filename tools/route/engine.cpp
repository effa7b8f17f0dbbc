// The game in this process, played from saved states.
#include "engine.h"

#include <algorithm>
#include <cstdio>

#include "app/game_app.h"
#include "core/actor.h"
#include "core/game_loop.h"
#include "core/save_state.h"
#include "core/state.h"
#include "platform/platform.h"

namespace {

// The script's polls count from `base`, the platform's poll count when the run begins.
void setScript(const std::vector<ScriptRange>& script, const EngineWatch& watch, uint64_t base = 0) {
    headlessSetInputScript([&script, &watch, base](uint64_t poll, uint8_t keys[256], uint32_t&) {
        if (watch && watch(poll - base, playAtPassStart())) throw PollLimitReached{poll};
        applyInputScript(script, poll - base, keys);
    });
}

// A game begun afresh holds the player alone, as at start-up: the actors an earlier run of this
// process left in the table go, and the player starts anew as on a return to the title.
void freshActorTable() {
    for (int i = 1; i < actorCount; ++i)
        if (actorTable[i] != nullptr) actorTable[i]->layer = LayerDead;
    removeDeadActors();
    for (LayerList& list : layerLists)
        list.count = 0;
    if (actorCount > 0 && actorTable[0] != nullptr) runActor(actorTable[0], ActorModeInit);
}

// Runs the outer loop (into play, or the title) until the poll limit or the watch ends it.
void runUntilStopped(bool inPlay, const GameLoopLocals* loop) {
    try {
        runOuterLoopFrom(inPlay, loop);
    } catch (const PollLimitReached&) {
    }
}

std::optional<std::string> stateIfInPlay() {
    const GameLoopLocals* loop = playStoppedAtPassStart();
    if (loop == nullptr) return std::nullopt;
    return savePlayState(*loop);
}

} // namespace

bool engineStartUp(const std::string& dataDir) {
    platformConfigure(PlatformConfig{Backend::Headless, dataDir, 1});
    installGame();
    return startUpGame();
}

std::string engineStateAtRoom(uint8_t stage, uint8_t room, uint32_t seed, uint8_t difficulty) {
    freshActorTable();
    platformSetSeed(seed);
    settings.difficulty = difficulty;
    platformClearEvents();
    startPlayAt(stage, room);
    return savePlayState(GameLoopLocals{});
}

std::optional<std::string> engineStateFromTitle(const std::vector<ScriptRange>& script, uint64_t polls,
                                                uint32_t seed, uint8_t difficulty) {
    freshActorTable();
    platformSetSeed(seed);
    settings.difficulty = difficulty;
    const EngineWatch none;
    // The polls of an earlier run in this process are not counted.
    const uint64_t base = platformPollCount();
    setScript(script, none, base);
    headlessSetPollLimit(base + polls);
    runUntilStopped(false, nullptr);
    headlessSetPollLimit(0);
    headlessSetInputScript(nullptr);
    return stateIfInPlay();
}

bool engineLoad(const std::string& state) {
    GameLoopLocals loop;
    std::string reason;
    return loadPlayState(state, &loop, &reason);
}

EngineRun enginePlay(const std::string& state, const std::vector<ScriptRange>& script, uint64_t polls,
                     const EngineWatch& watch) {
    EngineRun run;
    GameLoopLocals loop;
    std::string reason;
    if (!loadPlayState(state, &loop, &reason)) {
        std::fprintf(stderr, "sixfold_route: a saved state would not load: %s\n", reason.c_str());
        return run;
    }
    bool stoppedByWatch = false;
    const EngineWatch noting = [&](uint64_t poll, bool inPlay) {
        if (watch && watch(poll, inPlay)) {
            stoppedByWatch = true;
            return true;
        }
        return false;
    };
    setScript(script, noting);
    headlessSetPollLimit(polls);
    runUntilStopped(true, &loop);
    headlessSetPollLimit(0);
    headlessSetInputScript(nullptr);
    run.polls = platformPollCount();
    run.stopped = stoppedByWatch;
    run.state = stateIfInPlay();
    return run;
}
