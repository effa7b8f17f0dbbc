// The route finder: searches input for one stretch of a stage's run, move by move, each candidate
// played from the saved state its moves so far ended in, on several cores, and writes the stretch's
// script, frames and checkpoint, and the stretch's trace beside it; or plays stretches already
// recorded in their chains and lists each trace (and checkpoint's hit points) their play would
// change, writing them anew only with --accept. See docs/route-finder.md.
//
//     sixfold_route [--jobs N] [--beam W] [--segment S] [--max-frames F] [--trace] STRETCH_FILE
//     sixfold_route (--start S:R | --load-state FILE) --goal G [--lives N] [--moves M] --out FILE
//     sixfold_route --retrace [--accept] STRETCH_FILE...
//     sixfold_route --retrace-all [--accept] [--runs DIR]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "barrier.h"
#include "core/actor.h"
#include "core/stage.h"
#include "core/state.h"
#include "engine.h"
#include "goal.h"
#include "platform/byte_stream.h"
#include "stretch.h"
#include "trace.h"

namespace fs = std::filesystem;

namespace {

// --- moves -----------------------------------------------------------------------------------------

constexpr const char* kDefaultMoves = "MRJHAL";

struct Held {
    int from, to; // polls within the move
    uint16_t inputs;
};

constexpr uint16_t bit(ScriptInput in) {
    return static_cast<uint16_t>(1u << in);
}

// The inputs of one move of seg polls, by its letter.
std::vector<Held> moveInputs(char move, int seg) {
    const int end = seg - 1;
    switch (move) {
    case 'M':
        return {{0, end, bit(ScriptRight)}}; // walk right
    case 'R':
        return {{0, end, bit(ScriptRight)}, {2, 2, bit(ScriptAttack)}, {22, 22, bit(ScriptAttack)}};
    case 'J':
        return {{0, end, bit(ScriptRight)}, {0, 14, bit(ScriptJump)}, {4, 4, bit(ScriptAttack)}};
    case 'H':
        return {{0, 14, bit(ScriptJump)}, {4, 4, bit(ScriptAttack)}}; // hop and strike
    case 'A':
        return {{2, 2, bit(ScriptAttack)}, {22, 22, bit(ScriptAttack)}}; // strike in place
    case 'C':
        return {{0, end, bit(ScriptDown)}, {2, 2, bit(ScriptAttack)}, {22, 22, bit(ScriptAttack)}};
    case 'L':
        return {{0, end, bit(ScriptLeft)}, {2, 2, bit(ScriptAttack)}}; // back, striking
    case 'N':
        return {{0, end, bit(ScriptLeft)}}; // walk left
    case 'K':
        return {{0, end, bit(ScriptLeft)}, {0, 14, bit(ScriptJump)}, {4, 4, bit(ScriptAttack)}};
    case 'S':
        return {{2, 2, bit(ScriptSub)}, {22, 22, bit(ScriptAttack)}}; // throw, strike
    case 'T':
        return {{0, 14, bit(ScriptJump)}, {4, 4, bit(ScriptSub)}}; // jump and throw
    case 'V':
        return {{20, 34, bit(ScriptJump)}, {24, 24, bit(ScriptAttack)}}; // stand, then hop and strike
    case 'X':
        return {{0, end, bit(ScriptLeft)}, {20, 34, bit(ScriptJump)}, {24, 24, bit(ScriptAttack)}};
    case 'U':
        return {{0, end, bit(ScriptUp)}}; // climb up
    case 'D':
        return {{0, end, bit(ScriptDown)}}; // climb down
    case 'G':
        return {{0, 14, bit(ScriptJump)}, {0, end, bit(ScriptUp)}}; // jump up onto a climb line
    case 'E':
        return {{0, end, static_cast<uint16_t>(bit(ScriptUp) | bit(ScriptRight))}}; // up and right
    case 'F':
        return {{0, end, static_cast<uint16_t>(bit(ScriptUp) | bit(ScriptLeft))}}; // up and left
    default:
        return {}; // W: wait
    }
}

// The script of a list of moves, the first starting at poll offset.
std::vector<ScriptRange> movesScript(const std::string& moves, int seg, uint64_t offset) {
    std::vector<ScriptRange> script;
    for (size_t i = 0; i < moves.size(); ++i) {
        const uint64_t t = offset + i * static_cast<uint64_t>(seg);
        for (const Held& h : moveInputs(moves[i], seg))
            script.push_back({t + static_cast<uint64_t>(h.from), t + static_cast<uint64_t>(h.to), h.inputs});
    }
    return script;
}

// The script with every range cut off before a poll.
std::vector<ScriptRange> scriptBefore(const std::vector<ScriptRange>& script, uint64_t poll) {
    std::vector<ScriptRange> cut;
    for (ScriptRange r : script) {
        if (r.first >= poll) continue;
        r.last = std::min(r.last, poll - 1);
        cut.push_back(r);
    }
    return cut;
}

// --- the search ------------------------------------------------------------------------------------

struct Node {
    std::string moves;
    std::string state;
    Seen seen;
    Standing standing;
};

struct Tried {
    bool alive = false;   // neither the lives nor the game were lost
    bool reached = false; // the goal, at poll `polls` of the move
    uint64_t polls = 0;
    uint32_t waits = 0; // W moves after the move, while a scene ran (the tally, the route map)
    Seen seen;
    Standing standing;
    int bossHp = 0, x = 0, y = 0; // for the trace
    std::string key;
    std::string state;
};

// The most a move waits for a scene to give play back, in moves of waiting.
constexpr uint32_t kMostWaits = 128;

Tried tryMove(const Node& from, char move, const Goal& goal, int seg) {
    Tried t;
    Seen seen = from.seen;
    bool lost = false, reached = false;
    BarrierTally barrier(from.seen.barrier);
    const EngineWatch watch = [&](uint64_t, bool inPlay) {
        barrier.look();
        watchBossGauge(seen);
        if (play.sceneRequest == SceneRequestRouteMap) seen.map = 1;
        if (play.sceneRequest == SceneRequestEnding && !inPlay) seen.credits = 1;
        if (goal.kind == Goal::Beat && foeHitPoints(goal.foe) > 0) seen.foe = 1;
        if (!inPlay) return false;
        if (status.lives < goal.minLives || play.gameFlowRequest == GameFlowGameOverMenu ||
            (player()->hitPoints <= 0 && status.lives <= goal.minLives)) {
            lost = true;
            return true;
        }
        reached = goalReached(goal, seen);
        return reached;
    };
    // A move that ends while a scene runs (no state to go on from) waits on, more each time, until
    // play is back.
    EngineRun run;
    for (uint32_t waits = 0;; waits = waits == 0 ? 1 : waits * 2) {
        seen = from.seen;
        barrier = BarrierTally(from.seen.barrier);
        lost = reached = false;
        const std::string moves = std::string(1, move) + std::string(waits, waitMove(goal));
        run = enginePlay(from.state, movesScript(moves, seg, 0), uint64_t(seg) * moves.size(), watch);
        t.waits = waits;
        if (lost || run.state || waits >= kMostWaits) break;
    }
    if (lost || !run.state) return t;
    barrier.look(); // the last poll's blows
    seen.barrier = barrier.seen();
    t.alive = true;
    t.reached = reached;
    t.polls = run.polls;
    t.seen = seen;
    t.standing = standingNow(goal, seen);
    t.bossHp = status.bossHp;
    t.x = stageRecord.cameraX + player()->x;
    t.y = stageRecord.cameraY + player()->y;
    t.key = placeKey(seen);
    t.state = *run.state;
    return t;
}

void writeSeen(ByteWriter& w, const Seen& seen) {
    w.number(seen.boss);
    w.number(seen.map);
    w.number(seen.foe);
    w.number(seen.barrier.taken);
    for (int word = 0; word < 4; ++word) {
        uint64_t bits = 0;
        for (int b = 0; b < 64; ++b)
            if (seen.barrier.kinds.test(word * 64 + b)) bits |= uint64_t{1} << b;
        w.number(bits);
    }
    w.number(seen.credits);
    w.number(seen.staleGauge);
}

Seen readSeen(ByteReader& r) {
    Seen seen;
    seen.boss = r.number<uint8_t>();
    seen.map = r.number<uint8_t>();
    seen.foe = r.number<uint8_t>();
    seen.barrier.taken = r.number<uint32_t>();
    for (int word = 0; word < 4; ++word) {
        const uint64_t bits = r.number<uint64_t>();
        for (int b = 0; b < 64; ++b)
            seen.barrier.kinds.set(word * 64 + b, (bits >> b) & 1);
    }
    seen.credits = r.number<uint8_t>();
    seen.staleGauge = r.number<int32_t>();
    return seen;
}

void writeTried(ByteWriter& w, const Tried& t) {
    w.number(static_cast<uint8_t>(t.alive));
    w.number(static_cast<uint8_t>(t.reached));
    w.number(t.polls);
    w.number(t.waits);
    writeSeen(w, t.seen);
    w.number(static_cast<uint8_t>(t.standing.leg));
    w.number(static_cast<int32_t>(t.standing.lives));
    w.number(static_cast<int32_t>(t.standing.hitPoints));
    w.number(static_cast<int64_t>(std::llround(t.standing.way * 16)));
    w.number(static_cast<int32_t>(t.standing.bossMaxHp));
    w.number(static_cast<int32_t>(t.bossHp));
    w.number(static_cast<int32_t>(t.x));
    w.number(static_cast<int32_t>(t.y));
    w.text(t.key);
    w.text(t.state);
}

Tried readTried(ByteReader& r) {
    Tried t;
    t.alive = r.number<uint8_t>() != 0;
    t.reached = r.number<uint8_t>() != 0;
    t.polls = r.number<uint64_t>();
    t.waits = r.number<uint32_t>();
    t.seen = readSeen(r);
    t.standing.leg = static_cast<Standing::Leg>(r.number<uint8_t>());
    t.standing.lives = r.number<int32_t>();
    t.standing.hitPoints = r.number<int32_t>();
    t.standing.way = static_cast<double>(r.number<int64_t>()) / 16;
    t.standing.bossMaxHp = r.number<int32_t>();
    t.bossHp = r.number<int32_t>();
    t.x = r.number<int32_t>();
    t.y = r.number<int32_t>();
    t.key = r.text(1 << 10);
    t.state = r.text(1u << 30);
    return t;
}

struct Candidate {
    size_t node;
    char move;
};

// --- the workers -----------------------------------------------------------------------------------

bool writeAll(int fd, std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

// One message on a pipe: its length (64 bits), then its bytes. False when the pipe broke or closed.
bool writeMessage(int fd, std::string_view bytes) {
    ByteWriter length;
    length.number(static_cast<uint64_t>(bytes.size()));
    return writeAll(fd, length.bytes()) && writeAll(fd, bytes);
}

bool readExactly(int fd, size_t size, std::string* bytes) {
    bytes->resize(size);
    for (size_t at = 0; at < size;) {
        const ssize_t n = ::read(fd, bytes->data() + at, size - at);
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> readMessage(int fd) {
    std::string length, bytes;
    if (!readExactly(fd, 8, &length)) return std::nullopt;
    ByteReader r(length);
    if (!readExactly(fd, r.number<uint64_t>(), &bytes)) return std::nullopt;
    return bytes;
}

// A worker's part of a step: the places its candidates start from (their states and what they have
// seen), then the candidates, each a place among those and a move.
std::string requestOf(const std::vector<Node>& beam, const std::vector<Candidate>& cands, size_t first,
                      size_t last) {
    const size_t from = cands[first].node, to = cands[last - 1].node;
    ByteWriter w;
    w.number(static_cast<uint32_t>(to - from + 1));
    for (size_t n = from; n <= to; ++n) {
        w.text(beam[n].state);
        writeSeen(w, beam[n].seen);
    }
    w.number(static_cast<uint32_t>(last - first));
    for (size_t i = first; i < last; ++i) {
        w.number(static_cast<uint32_t>(cands[i].node - from));
        w.number(static_cast<uint8_t>(cands[i].move));
    }
    return w.take();
}

// A worker plays the candidates of each request it is sent and answers with how each went, until
// its pipe closes.
[[noreturn]] void workerLoop(int in, int out, const Goal& goal, int seg) {
    // A folder of the worker's own: the game writes its settings file in the working folder.
    const fs::path own = std::to_string(::getpid());
    fs::create_directories(own);
    fs::current_path(own);
    while (const std::optional<std::string> request = readMessage(in)) {
        ByteReader r(*request);
        std::vector<Node> nodes(r.number<uint32_t>());
        for (Node& n : nodes) {
            n.state = r.text(1u << 30);
            n.seen = readSeen(r);
        }
        // An answer of its own for each candidate: a state is large, and answers gathered in one
        // message would be copied over and over as it grows.
        const uint32_t count = r.number<uint32_t>();
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t node = r.number<uint32_t>();
            const char move = static_cast<char>(r.number<uint8_t>());
            ByteWriter w;
            writeTried(w, r.ok() && node < nodes.size() ? tryMove(nodes[node], move, goal, seg) : Tried{});
            if (!writeMessage(out, w.bytes())) std::_Exit(0);
        }
    }
    std::_Exit(0);
}

// The processes that play the candidates (the game's state is a process's own), forked once for the
// search: a process forked anew for every step pays for every page it writes of its parent's.
class Workers {
  public:
    Workers(int jobs, const Goal& goal, int seg) {
        for (int j = 0; j < std::max(1, jobs); ++j) {
            int request[2], answer[2];
            if (::pipe(request) != 0 || ::pipe(answer) != 0) std::exit(3);
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                for (const Worker& w : workers_) { // the other workers' pipes are theirs alone
                    ::close(w.request);
                    ::close(w.answer);
                }
                ::close(request[1]);
                ::close(answer[0]);
                workerLoop(request[0], answer[1], goal, seg);
            }
            ::close(request[0]);
            ::close(answer[1]);
            workers_.push_back({pid, request[1], answer[0]});
        }
    }
    ~Workers() {
        for (const Worker& w : workers_) {
            ::close(w.request);
            ::close(w.answer);
            int status = 0;
            ::waitpid(w.pid, &status, 0);
        }
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Plays every candidate, in runs of neighbours split over the workers (each is sent only the
    // places its run starts from).
    std::vector<Tried> tryAll(const std::vector<Node>& beam, const std::vector<Candidate>& cands) {
        std::vector<Tried> results(cands.size());
        const size_t jobs = std::min(workers_.size(), cands.size());
        for (size_t j = 0; j < jobs; ++j) {
            const size_t first = cands.size() * j / jobs, last = cands.size() * (j + 1) / jobs;
            if (!writeMessage(workers_[j].request, requestOf(beam, cands, first, last))) fail();
        }
        for (size_t j = 0; j < jobs; ++j) {
            for (size_t i = cands.size() * j / jobs; i < cands.size() * (j + 1) / jobs; ++i) {
                const std::optional<std::string> answer = readMessage(workers_[j].answer);
                if (!answer) fail();
                ByteReader r(*answer);
                results[i] = readTried(r);
            }
        }
        return results;
    }

  private:
    struct Worker {
        pid_t pid;
        int request, answer;
    };
    [[noreturn]] static void fail() {
        std::fprintf(stderr, "sixfold_route: a worker playing the candidates was lost\n");
        std::exit(3);
    }
    std::vector<Worker> workers_;
};

struct SearchOptions {
    int beam = 6;
    int seg = 40;
    uint64_t maxPolls = 9000;
    int jobs = 4;
    bool trace = false; // every candidate of every step on stderr
};

struct Found {
    std::string moves;
    uint64_t polls = 0; // from the search's start to the goal
};

// How many steps back the search keeps places to back up to, when every move from the beam loses a
// life, and how often one search backs up at most.
constexpr size_t kBackUpSteps = 8;
constexpr int kMostBackUps = 64;

int mostLives(const std::vector<Node>& nodes) {
    int most = -1;
    for (const Node& n : nodes)
        most = std::max(most, n.standing.lives);
    return most;
}

// When every move from the beam lost a life it had (or the game), the places just below the beam a
// step or more before that still have it, while the search may back up again; nullopt to go on.
std::optional<std::vector<Node>> backUpFrom(const std::vector<Node>& beam, const std::vector<Node>& next,
                                            BackUps<Node>& backUps, int* backUpsLeft) {
    const int had = mostLives(beam);
    if (mostLives(next) >= had || *backUpsLeft <= 0) return std::nullopt;
    std::optional<std::vector<Node>> back =
        backUps.backUp([&](const Node& n) { return n.standing.lives >= had; });
    if (back) --*backUpsLeft;
    return back;
}

// The candidate that reached the goal with most lives and hit points, then the soonest; -1 for none.
int bestReached(const std::vector<Tried>& tried) {
    int best = -1;
    auto rank = [](const Tried& t) { return std::make_tuple(t.standing.lives, t.standing.hitPoints); };
    for (size_t i = 0; i < tried.size(); ++i) {
        const Tried& t = tried[i];
        if (!t.reached) continue;
        if (best < 0 || rank(t) > rank(tried[best]) ||
            (rank(t) == rank(tried[best]) && t.polls < tried[best].polls))
            best = static_cast<int>(i);
    }
    return best;
}

Node nodeOf(const Node& from, char move, Tried& t, const Goal& goal) {
    Node n;
    n.moves = from.moves + move + std::string(t.waits, waitMove(goal));
    n.state = std::move(t.state);
    n.seen = t.seen;
    n.standing = t.standing;
    return n;
}

// The next beam (empty when every move lost a life) and, kept to back up to, the places just below it.
std::vector<Node> nextBeam(const std::vector<Node>& beam, const std::vector<Candidate>& cands,
                           std::vector<Tried>& tried, const Goal& goal, size_t width,
                           BackUps<Node>& backUps) {
    std::vector<Ranked> ranked;
    for (const Tried& t : tried)
        ranked.push_back({t.alive, t.standing.lives, worth(t.standing), t.key});
    const Picked picked = pickBeam(ranked, width, width);
    std::vector<Node> next, spare;
    for (size_t i : picked.beam)
        next.push_back(nodeOf(beam[cands[i].node], cands[i].move, tried[i], goal));
    for (size_t i : picked.spare)
        spare.push_back(nodeOf(beam[cands[i].node], cands[i].move, tried[i], goal));
    backUps.keep(std::move(spare));
    return next;
}

// Every candidate of a step, for watching a search go wrong.
void traceStep(int step, const std::vector<Node>& beam, const std::vector<Candidate>& cands,
               const std::vector<Tried>& tried) {
    for (size_t i = 0; i < tried.size(); ++i) {
        const Tried& t = tried[i];
        const std::string& moves = beam[cands[i].node].moves;
        std::fprintf(stderr, "  %3d  ..%-12s%c  %s  lives %d  hp %2d  boss %3d  at %5d,%4d  worth %.0f\n",
                     step, moves.substr(moves.size() > 12 ? moves.size() - 12 : 0).c_str(), cands[i].move,
                     t.alive ? (t.reached ? "goal" : "    ") : "lost", t.standing.lives, t.standing.hitPoints,
                     t.bossHp, t.x, t.y, t.alive ? worth(t.standing) : 0.0);
    }
}

std::optional<Found> search(const std::string& start, int startLives, const Goal& goal,
                            const std::string& moveSet, const SearchOptions& o) {
    Workers workers(o.jobs, goal, o.seg);
    std::vector<Node> beam(1);
    beam[0].state = start;
    beam[0].standing.lives = startLives;
    BackUps<Node> backUps(kBackUpSteps);
    int backUpsLeft = kMostBackUps;
    for (int step = 0; beam[0].moves.size() * static_cast<uint64_t>(o.seg) < o.maxPolls; ++step) {
        std::vector<Candidate> cands;
        for (size_t n = 0; n < beam.size(); ++n)
            for (char m : moveSet)
                cands.push_back({n, m});
        std::vector<Tried> tried = workers.tryAll(beam, cands);
        if (o.trace) traceStep(step, beam, cands, tried);

        // A candidate that reached the goal ends the search.
        if (const int best = bestReached(tried); best >= 0) {
            const Node& from = beam[cands[best].node];
            return Found{from.moves + cands[best].move + std::string(tried[best].waits, waitMove(goal)),
                         from.moves.size() * o.seg + tried[best].polls};
        }
        std::vector<Node> next = nextBeam(beam, cands, tried, goal, static_cast<size_t>(o.beam), backUps);
        if (std::optional<std::vector<Node>> back = backUpFrom(beam, next, backUps, &backUpsLeft)) {
            std::fprintf(stderr, "step %3d  every move loses a life: backing up to poll %zu\n", step,
                         back->front().moves.size() * static_cast<size_t>(o.seg));
            next = std::move(*back);
        }
        if (next.empty()) {
            std::fprintf(stderr, "sixfold_route: every move loses a life or the game at step %d\n", step);
            return std::nullopt;
        }
        beam = std::move(next);
        const Node& b = beam[0];
        std::fprintf(stderr, "step %3d  poll %5zu  best ..%-24s lives %d  hp %2d  worth %.0f\n", step,
                     b.moves.size() * static_cast<size_t>(o.seg),
                     b.moves.substr(b.moves.size() > 24 ? b.moves.size() - 24 : 0).c_str(), b.standing.lives,
                     b.standing.hitPoints, worth(b.standing));
    }
    std::fprintf(stderr, "sixfold_route: the goal was not reached within %llu polls\n",
                 static_cast<unsigned long long>(o.maxPolls));
    return std::nullopt;
}

// --- the stretch file ------------------------------------------------------------------------------

// The checkpoint of the state in force: where the player is, give or take a little, and his hit
// points.
Checkpoint checkpointHere(int lives) {
    const ActorRecord& p = *player();
    const int x = stageRecord.cameraX + p.x, y = stageRecord.cameraY + p.y;
    return Checkpoint{stageRecord.stage, stageRecord.room, x - 24, x + 24, y - 24, y + 24, lives,
                      p.hitPoints};
}

struct Options {
    SearchOptions search;
    std::string dataDir = SIXFOLD_DEMO_DIR;
    std::string file; // the stretch to record
    std::string start, loadState, goal, moves, out, toward;
    int lives = 1;
    bool retrace = false, retraceAll = false; // write the traces of stretches already recorded
    bool accept = false;                      // and record over the ones that changed
    std::vector<std::string> retraced;        // the stretches --retrace names
    std::string runs = std::string(SIXFOLD_SOURCE_DIR) + "/tests/playthrough/data";
};

// Whether the game in force meets the checkpoint's place and lives (and its hit points, unless
// withHitPoints is false); if not, *why says where the player is.
bool hereMeets(const Checkpoint& c, std::string* why, bool withHitPoints = true) {
    const ActorRecord& p = *player();
    const int x = stageRecord.cameraX + p.x, y = stageRecord.cameraY + p.y;
    const bool ok = stageRecord.stage == c.stage && stageRecord.room == c.room && x >= c.xFrom &&
                    x <= c.xTo && y >= c.yFrom && y <= c.yTo && status.lives >= c.lives &&
                    (!withHitPoints || !c.hitPoints || p.hitPoints == *c.hitPoints);
    if (!ok) *why = formatCheckpoint(checkpointHere(status.lives));
    return ok;
}

// The first stretch's own start: the state at its room, or nullopt for one from the title (whose
// state before play is no place to save from).
std::optional<std::string> roomStart(const std::string& start) {
    unsigned stage = 0, room = 0;
    if (std::sscanf(start.c_str(), "%u:%u", &stage, &room) != 2) return std::nullopt;
    return engineStateAtRoom(static_cast<uint8_t>(stage), static_cast<uint8_t>(room), kStretchSeed,
                             kStretchDifficulty);
}

// The state a stretch ends in, played from the state the one before ended in (none: its own start).
std::optional<std::string> playStretch(const Stretch& st, const std::optional<std::string>& before) {
    unsigned at = 0;
    if (!before && std::sscanf(st.start.c_str(), "title@%u", &at) == 1)
        return engineStateFromTitle(st.script, st.frames, kStretchSeed, kStretchDifficulty);
    const std::optional<std::string> from = before ? before : roomStart(st.start);
    if (!from) return std::nullopt;
    return enginePlay(*from, st.script, st.frames).state;
}

// The state the stretch starts from: its own start, or the end of the stretches before it in its
// chain, each played in turn (each must meet its checkpoint). A start from the title gives the
// polls its search begins at and the script's lines before them.
std::optional<std::string> stateBefore(const Stretch& s, uint64_t* offset, std::vector<ScriptRange>* prefix) {
    *offset = 0;
    unsigned at = 0;
    if (std::sscanf(s.start.c_str(), "title@%u", &at) == 1) {
        *prefix = scriptBefore(s.script, at);
        *offset = at;
        return engineStateFromTitle(*prefix, at, kStretchSeed, kStretchDifficulty);
    }
    if (!s.start.empty()) return roomStart(s.start);

    // The stretches before it in its chain, the stages before its own included where they join.
    const auto files = stretchesBefore(s.file);
    if (!files) {
        std::fprintf(stderr, "%s: not among the stretches of its folder\n", s.file.c_str());
        return std::nullopt;
    }
    std::vector<Stretch> chain;
    for (const fs::path& f : *files) {
        std::string error;
        std::optional<Stretch> before = readStretch(f, &error);
        if (!before) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return std::nullopt;
        }
        chain.push_back(std::move(*before));
    }
    if (chain.empty() || chain.front().start.empty()) {
        std::fprintf(stderr, "%s: the first stretch of a chain needs a start\n", s.file.c_str());
        return std::nullopt;
    }
    std::optional<std::string> state;
    for (const Stretch& before : chain) {
        // A stretch before this one that has not been found yet has no poll limit to play to.
        if (const std::string why = unplayable(before); !why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return std::nullopt;
        }
        state = playStretch(before, state);
        if (!state) {
            std::fprintf(stderr, "%s: does not end in play; record it again first\n", before.file.c_str());
            return std::nullopt;
        }
        std::string where;
        if (before.checkpoint && !hereMeets(*before.checkpoint, &where, false)) {
            std::fprintf(stderr, "%s: ends at %s, not at its checkpoint; record it again first\n",
                         before.file.c_str(), where.c_str());
            return std::nullopt;
        }
        if (before.checkpoint && !hereMeets(*before.checkpoint, &where)) {
            std::fprintf(
                stderr,
                "%s: ends at %s, not with the hit points of its checkpoint (%s); if the change was meant, "
                "record over it first with --retrace --accept (a decision to name in the closing "
                "note)\n",
                before.file.c_str(), where.c_str(), formatCheckpoint(*before.checkpoint).c_str());
            return std::nullopt;
        }
    }
    return state;
}

// --- traces ----------------------------------------------------------------------------------------

// Plays a stretch from the state the one before ended in (none: its own start), its trace taken as
// it plays; the state it ends in, or nullopt when it does not end in play.
std::optional<std::string> playTraced(const Stretch& st, const std::optional<std::string>& before,
                                      TraceRecorder* trace) {
    unsigned at = 0;
    std::optional<std::string> from = before;
    std::vector<ScriptRange> script = st.script;
    uint64_t offset = 0;
    if (!before && std::sscanf(st.start.c_str(), "title@%u", &at) == 1) {
        // As the finder played it: through the title to the first poll of play, then on from there.
        offset = at;
        from = engineStateFromTitle(scriptBefore(st.script, at), at, kStretchSeed, kStretchDifficulty);
        script = inputScriptFrom(st.script, at);
    } else if (!before) {
        from = roomStart(st.start);
    }
    if (!from || offset > st.frames) return std::nullopt;
    const EngineWatch watch = [&](uint64_t poll, bool inPlay) {
        trace->look(offset + poll, inPlay);
        return false;
    };
    const EngineRun run = enginePlay(*from, script, st.frames - offset, watch);
    trace->end();
    return run.state;
}

// A file as the listing names it: from the caller's folder when it is there.
std::string shown(const fs::path& file, const fs::path& caller) {
    std::error_code ignored;
    const fs::path relative = fs::relative(file, caller, ignored);
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.string();
}

// The stretch file with its checkpoint line put anew (its other lines as they stand).
bool writeCheckpoint(const fs::path& file, const Checkpoint& c) {
    std::ifstream in(file);
    std::string text, line;
    bool put = false;
    while (std::getline(in, line)) {
        if (!put && line.rfind("# checkpoint:", 0) == 0) {
            line = "# checkpoint: " + formatCheckpoint(c);
            put = true;
        }
        text += line + "\n";
    }
    in.close();
    if (!put) return false;
    std::ofstream out(file, std::ios::trunc);
    out << text;
    return bool(out);
}

struct Retrace {
    bool accept = false;
    fs::path caller;
    int changed = 0, written = 0;
};

// Plays a chain's stretches in turn, each from where the one before ended, as far as the last one
// wanted, and compares the trace of each wanted (every one when none is named) and its checkpoint's
// hit points with its play: each that would change is listed with its first differing sample, and
// written only when the change is accepted. False, with the reason told, at the first that cannot
// be read or played or misses its checkpoint's place: the stretches after it would start from a
// state no recording starts from.
bool retraceChain(const StretchChain& chain, const std::set<fs::path>& wanted, Retrace* r) {
    size_t last = chain.files.size();
    if (!wanted.empty()) {
        last = 0;
        for (size_t i = 0; i < chain.files.size(); ++i)
            if (wanted.count(fs::weakly_canonical(chain.files[i]))) last = i + 1;
    }
    std::optional<std::string> state;
    for (size_t i = 0; i < last; ++i) {
        std::string error;
        const std::optional<Stretch> st = readStretch(chain.files[i], &error);
        if (!st) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        if (const std::string why = unplayable(*st); !why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return false;
        }
        TraceRecorder trace(st->frames, st->start.empty());
        state = playTraced(*st, state, &trace);
        if (!state) {
            std::fprintf(stderr, "%s: does not end in play; record it again with: %s\n", st->file.c_str(),
                         st->record.c_str());
            return false;
        }
        std::string where;
        if (st->checkpoint && !hereMeets(*st->checkpoint, &where, false)) {
            std::fprintf(stderr, "%s: ends at %s, not at its checkpoint; record it again with: %s\n",
                         st->file.c_str(), where.c_str(), st->record.c_str());
            return false;
        }
        if (!wanted.empty() && !wanted.count(fs::weakly_canonical(chain.files[i]))) continue;

        // What would change: the trace from its first differing sample, the checkpoint's hit points.
        const std::string name = shown(st->file, r->caller);
        std::vector<std::string> changes;
        const std::optional<std::vector<TraceSample>> had = readTrace(traceFileOf(st->file), &error);
        if (!had)
            changes.push_back("its trace would be written anew (" + error + ")");
        else if (const std::string change = firstTraceChange(*had, trace.samples()); !change.empty())
            changes.push_back("its trace would change from " + change);
        std::optional<Checkpoint> checkpoint = st->checkpoint;
        const bool hitPointsChange = checkpoint && checkpoint->hitPoints != player()->hitPoints;
        if (hitPointsChange) {
            changes.push_back("its checkpoint's hit points would change from " +
                              (checkpoint->hitPoints ? std::to_string(*checkpoint->hitPoints) : "none") +
                              " to " + std::to_string(player()->hitPoints));
            checkpoint->hitPoints = player()->hitPoints;
        }
        if (changes.empty()) continue;
        ++r->changed;
        for (const std::string& c : changes)
            std::printf("%s: %s\n", name.c_str(), c.c_str());
        if (!r->accept) continue;
        if (!writeTrace(st->file, trace.samples())) {
            std::fprintf(stderr, "%s: cannot be written\n", traceFileOf(st->file).c_str());
            return false;
        }
        if (hitPointsChange && !writeCheckpoint(st->file, *checkpoint)) {
            std::fprintf(stderr, "%s: its checkpoint cannot be written\n", st->file.c_str());
            return false;
        }
        ++r->written;
    }
    return true;
}

// --retrace and --retrace-all: the traces of stretches already recorded (the hand-made ones too),
// each from its own play in its chain; each chain is played once. Without --accept nothing is
// written: the traces that would change are listed, and the run fails.
int retraceStretches(const Options& o, const fs::path& caller) {
    std::set<fs::path> wanted;
    std::set<fs::path> roots;
    if (o.retraceAll) {
        roots.insert(fs::weakly_canonical(caller / o.runs));
    } else {
        for (const std::string& f : o.retraced) {
            const fs::path file = fs::weakly_canonical(caller / f);
            if (!fs::exists(file)) {
                std::fprintf(stderr, "%s: no such stretch\n", file.c_str());
                return 2;
            }
            wanted.insert(file);
            roots.insert(file.parent_path().parent_path());
        }
    }
    Retrace r{o.accept, caller};
    size_t found = 0;
    bool ok = true;
    for (const fs::path& root : roots) {
        for (const StretchChain& chain : stretchChains(root)) {
            size_t here = 0;
            for (const fs::path& f : chain.files)
                here += wanted.count(fs::weakly_canonical(f));
            if (!o.retraceAll && here == 0) continue;
            found += here;
            ok = retraceChain(chain, o.retraceAll ? std::set<fs::path>{} : wanted, &r) && ok;
        }
    }
    if (!o.retraceAll && found < wanted.size()) {
        std::fprintf(stderr, "sixfold_route: %zu of the stretches named are in no chain of their folders\n",
                     wanted.size() - found);
        ok = false;
    }
    if (o.accept) {
        std::printf("sixfold_route: %d traces written\n", r.written);
    } else if (r.changed > 0) {
        std::printf("sixfold_route: %d traces would change; nothing written. --accept records over them: a "
                    "decision to name in the closing note\n",
                    r.changed);
        ok = false;
    } else {
        std::printf("sixfold_route: every trace plays as recorded\n");
    }
    return ok ? 0 : 1;
}

// Where the game in force stands, for the finder's report: the room, the lives and hit points.
std::string standingHere() {
    return "stage " + std::to_string(stageRecord.stage) + " room " + std::to_string(stageRecord.room) +
           ", lives " + std::to_string(status.lives) + ", hit points " + std::to_string(player()->hitPoints);
}

int usage() {
    std::fputs(
        "usage: sixfold_route [--jobs N] [--beam W] [--segment S] [--max-frames F] [--trace] STRETCH_FILE\n"
        "       sixfold_route (--start S:R | --load-state FILE) --goal G [--lives N] [--moves M]\n"
        "                     [--toward right|left|up|down] --out FILE\n"
        "       sixfold_route --retrace [--accept] STRETCH_FILE...\n"
        "       sixfold_route --retrace-all [--accept] [--runs DIR]\n",
        stderr);
    return 2;
}

bool parseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--jobs")
            o->search.jobs = std::atoi(value().c_str());
        else if (a == "--beam")
            o->search.beam = std::atoi(value().c_str());
        else if (a == "--segment")
            o->search.seg = std::atoi(value().c_str());
        else if (a == "--max-frames")
            o->search.maxPolls = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--trace")
            o->search.trace = true;
        else if (a == "--data")
            o->dataDir = value();
        else if (a == "--start")
            o->start = value();
        else if (a == "--load-state")
            o->loadState = value();
        else if (a == "--goal")
            o->goal = value();
        else if (a == "--lives")
            o->lives = std::atoi(value().c_str());
        else if (a == "--moves")
            o->moves = value();
        else if (a == "--toward")
            o->toward = value();
        else if (a == "--out")
            o->out = value();
        else if (a == "--retrace")
            o->retrace = true;
        else if (a == "--retrace-all")
            o->retraceAll = true;
        else if (a == "--accept")
            o->accept = true;
        else if (a == "--runs")
            o->runs = value();
        else if (!a.empty() && a[0] != '-' && o->retrace)
            o->retraced.push_back(a);
        else if (!a.empty() && a[0] != '-' && o->file.empty())
            o->file = a;
        else
            return false;
    }
    if (o->retrace || o->retraceAll)
        return o->retrace != o->retraceAll && (o->retraceAll || !o->retraced.empty());
    if (o->accept) return false;
    return o->search.jobs > 0 && o->search.beam > 0 && o->search.seg >= 16 &&
           (!o->file.empty() ||
            (!o->out.empty() && !o->goal.empty() && (!o->start.empty() || !o->loadState.empty())));
}

// The command that finds a stretch again: the search's options that differ from the defaults, then
// the file (the number of jobs is the machine's business, not the stretch's).
std::string recordLine(const SearchOptions& o, const std::string& file) {
    const SearchOptions plain;
    std::string line = "build/release/tools/route/sixfold_route";
    if (o.beam != plain.beam) line += " --beam " + std::to_string(o.beam);
    if (o.seg != plain.seg) line += " --segment " + std::to_string(o.seg);
    if (o.maxPolls != plain.maxPolls) line += " --max-frames " + std::to_string(o.maxPolls);
    return line + " " + file;
}

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The game runs in a folder of its own, gone when the finder ends however it ends: no setting.dat
// of the caller's is read, and none is left behind.
struct WorkFolder {
    const fs::path caller = fs::current_path();
    const fs::path own = fs::temp_directory_path() / ("sixfold_route_" + std::to_string(::getpid()));
    WorkFolder() {
        fs::create_directories(own);
        fs::current_path(own);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::current_path(caller, ignored);
        fs::remove_all(own, ignored);
    }
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    o.search.jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    if (!parseOptions(argc, argv, &o)) return usage();
    if (o.retrace || o.retraceAll) {
        const WorkFolder work;
        if (!engineStartUp(o.dataDir)) return 1;
        return retraceStretches(o, work.caller);
    }

    Stretch s;
    if (!o.file.empty()) {
        std::string error;
        auto read = readStretch(o.file, &error);
        if (!read) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        s = std::move(*read);
        s.file = fs::absolute(o.file);
    } else {
        s.file = fs::absolute(o.out);
        s.start = o.start;
        s.goal = o.goal;
        s.lives = o.lives;
        s.moves = o.moves;
        s.about = {"Found by the route finder."};
    }
    if (s.moves.empty()) s.moves = kDefaultMoves;
    if (!o.toward.empty()) s.toward = o.toward;
    const std::optional<Goal> goal = parseGoal(s.goal, s.lives, s.toward);
    if (!goal) return usage();

    const WorkFolder work;
    const fs::path& here = work.caller;
    if (!engineStartUp(o.dataDir)) return 1;

    const auto began = std::chrono::steady_clock::now();
    uint64_t offset = 0;
    std::vector<ScriptRange> prefix;
    std::optional<std::string> start;
    if (!o.loadState.empty())
        start = readAll((here / o.loadState).string());
    else
        start = stateBefore(s, &offset, &prefix);
    if (!start || !engineLoad(*start)) return 1;
    std::fprintf(stderr, "sixfold_route: from %s\n", standingHere().c_str());

    const std::optional<Found> found = search(*start, status.lives, *goal, s.moves, o.search);
    if (!found) return 1;

    // The script, played once more from the start as the game binary will, gives the checkpoint.
    std::vector<ScriptRange> script = prefix;
    for (const ScriptRange& r :
         scriptBefore(movesScript(found->moves, o.search.seg, offset), offset + found->polls))
        script.push_back(r);
    s.script = script;
    s.frames = offset + found->polls;
    // The stretch's trace is taken on the way.
    TraceRecorder trace(s.frames, s.start.empty());
    const EngineWatch tracing = [&](uint64_t poll, bool inPlay) {
        trace.look(offset + poll, inPlay);
        return false;
    };
    const EngineRun check = enginePlay(*start, inputScriptFrom(script, offset), found->polls, tracing);
    trace.end();
    if (!check.state) {
        std::fprintf(stderr, "sixfold_route: the found script does not end in play when played again\n");
        return 1;
    }
    s.checkpoint = checkpointHere(s.lives);
    const std::string ending = standingHere();
    if (!o.file.empty()) {
        s.record = recordLine(o.search, fs::relative(s.file, fs::path(SIXFOLD_SOURCE_DIR)).string());
    }
    std::ofstream(s.file) << formatStretch(s);
    if (!writeTrace(s.file, trace.samples())) {
        std::fprintf(stderr, "sixfold_route: cannot write %s\n", traceFileOf(s.file).c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%s: %llu frames, moves %s, %s, ending at %s (found in %.1f s)\n", s.file.c_str(),
                static_cast<unsigned long long>(s.frames), found->moves.c_str(),
                formatCheckpoint(*s.checkpoint).c_str(), ending.c_str(), seconds);
    return 0;
}
