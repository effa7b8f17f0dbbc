// A stretch's trace: the game as the stretch played when it was recorded, every 60th poll and at its
// end (and, for a stretch that goes on from the one before, at its first poll), kept beside the
// stretch file (06_crushers.txt's is 06_crushers.trace), so that when play parts from the recording
// the walk of the run names the first poll where it does, the first actor that differs there and
// what differs, not only that the stretch misses its checkpoint at its end. The tools write it
// whole from the stretch's own play: the route finder when it finds the stretch, `sixfold_route
// --retrace --accept` for a stretch already recorded. Nobody edits one by hand.
//
//     # The play of 02_shutters.txt as recorded, ...
//     0 room 1:2 x 20 y 160 hp 16 lives 3 boss 0 score 0 state 3f09c2d1a8e4b7f6 | 31:160,120,1 ...
//     60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0 | 31:166,120,1 4:330,152,0 ...
//     ...
//     1640 room 1:3 x 20 y 160 hp 16 lives 3 boss 0 score 300 | ...     (the stretch's last poll)
//
// After the bar, the actors in play besides the player, in the order of the actor table (actor 1,
// 2, ...): each its kind, its world position (camera + screen, as the player's) and hit points.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// An actor in play at a sample.
struct TraceActor {
    int kind = 0;
    int x = 0, y = 0; // world position (camera + screen)
    int hitPoints = 0;
    bool operator==(const TraceActor&) const = default;
};

// The game at the start of a poll of a stretch (counted from the stretch's first).
struct TraceSample {
    uint64_t poll = 0;
    int stage = 0, room = 0;
    int x = 0, y = 0; // the player's world position (camera + screen)
    int hitPoints = 0, lives = 0;
    int bossHitPoints = 0; // the boss gauge's
    int score = 0;
    // At the first poll of a stretch that goes on from the one before: a digest of the whole state
    // of play it starts from (every global of play, the actor table, the random numbers; not the
    // clock), so that a start other than the recorded one is told from a change of the stretch's own.
    std::optional<uint64_t> startState;
    std::vector<TraceActor> actors; // actor 1, 2, ... of the table (the player is actor 0)
    bool operator==(const TraceSample&) const = default;
};

// A sample every this many polls of a stretch, where play is at a pass (not in a scene or menu).
inline constexpr uint64_t kTraceEvery = 60;

// Whether the trace looks at a poll of a stretch of `frames` polls: its first when it goes on from
// the stretch before (startsFromBefore), every 60th while in play, and the last (the stretch's end,
// where the next one begins).
bool tracedPoll(uint64_t poll, uint64_t frames, bool inPlay, bool startsFromBefore);
// The game in force, as a sample at the poll; with the digest of the whole state when asked for
// (the game must be at the start of a pass of play).
TraceSample traceSampleNow(uint64_t poll, bool withStartState = false);

// The trace file beside a stretch file.
std::filesystem::path traceFileOf(const std::filesystem::path& stretchFile);
// One sample as its line, and the whole file (its comment lines name the stretch and the command
// that writes it again).
std::string formatTraceSample(const TraceSample& s);
std::string formatTrace(const std::filesystem::path& stretchFile, const std::vector<TraceSample>& samples);
// A sample's line read back; nullopt for a malformed one.
std::optional<TraceSample> parseTraceSample(const std::string& line);
// Writes a stretch's trace whole; false when it cannot.
bool writeTrace(const std::filesystem::path& stretchFile, const std::vector<TraceSample>& samples);
// Reads a trace file; nullopt with "FILE:LINE: reason" in *error for a missing or malformed one.
std::optional<std::vector<TraceSample>> readTrace(const std::filesystem::path& traceFile, std::string* error);

// An actor of a sample told with its kind's registered name: "actor 5 (kind 12, GroundWalker) at
// 340,160 hp 3".
std::string describeActor(size_t number, const TraceActor& a);
// The first actor that differs between the recorded sample and play's ("actor 5 (kind 12,
// GroundWalker) recorded at 340,160 hp 3, played at 352,160 hp 3"; one present in only one of them
// is "absent" in the other), or "" when the actors agree.
std::string firstActorDifference(const TraceSample& recorded, const TraceSample& played);
// What differs between the recorded sample and play's at the same poll: the first actor that
// differs, then the player's fields one by one ("x recorded 312, played 318; hp recorded 16, played
// 12"), or "" when they agree. The digest of the start state is not looked at here.
std::string traceDifference(const TraceSample& recorded, const TraceSample& played);

// The first sample where two traces of a stretch differ, told as "poll N (stage S, room R): what
// differs" ("" when they agree): for --retrace, which lists the traces it would change.
std::string firstTraceChange(const std::vector<TraceSample>& recorded,
                             const std::vector<TraceSample>& played);

// The words a stretch's miss begins with when it did not start from its recorded start.
inline constexpr const char* kStartedElsewhere = "started from a different state: an earlier stretch changed";

// Records a stretch's trace as it plays: looked at once at the start of every poll, then given the
// end.
class TraceRecorder {
  public:
    TraceRecorder(uint64_t frames, bool startsFromBefore) : frames_(frames), fromBefore_(startsFromBefore) {}
    void look(uint64_t poll, bool inPlay) {
        if (tracedPoll(poll, frames_, inPlay, fromBefore_))
            samples_.push_back(traceSampleNow(poll, poll == 0));
    }
    // The stretch's last poll (the poll limit ends the run before it is looked at).
    void end() {
        if (samples_.empty() || samples_.back().poll != frames_) samples_.push_back(traceSampleNow(frames_));
    }
    const std::vector<TraceSample>& samples() const { return samples_; }

  private:
    uint64_t frames_;
    bool fromBefore_;
    std::vector<TraceSample> samples_;
};
