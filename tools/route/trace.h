// A stretch's trace: a few numbers of its play every 60th poll and at its end, kept beside the
// stretch file (06_crushers.txt's is 06_crushers.trace), so that when play parts from the recording
// the walk of the run names the first poll where it does and what differs there, not only that the
// stretch misses its checkpoint at its end. The tools write it whole from the stretch's own play:
// the route finder when it finds the stretch, `sixfold_route --retrace` for a stretch already
// recorded. Nobody edits one by hand.
//
//     # The play of 02_shutters.txt as recorded, ...
//     60 room 1:2 x 312 y 160 hp 16 lives 3 boss 0 score 0
//     ...
//     1640 room 1:3 x 20 y 160 hp 16 lives 3 boss 0 score 300      (the stretch's last poll)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The game at the start of a poll of a stretch (counted from the stretch's first).
struct TraceSample {
    uint64_t poll = 0;
    int stage = 0, room = 0;
    int x = 0, y = 0; // the player's world position (camera + screen)
    int hitPoints = 0, lives = 0;
    int bossHitPoints = 0; // the boss gauge's
    int score = 0;
    bool operator==(const TraceSample&) const = default;
};

// A sample every this many polls of a stretch, where play is at a pass (not in a scene or menu).
inline constexpr uint64_t kTraceEvery = 60;

// Whether the trace looks at a poll of a stretch of `frames` polls: every 60th while in play, and
// the last (the stretch's end, where the next one begins).
bool tracedPoll(uint64_t poll, uint64_t frames, bool inPlay);
// The game in force, as a sample at the poll.
TraceSample traceSampleNow(uint64_t poll);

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
// What differs between the recorded sample and play's at the same poll, field by field ("x recorded
// 312, played 318; hp recorded 16, played 12"), or "" when they agree.
std::string traceDifference(const TraceSample& recorded, const TraceSample& played);

// Records a stretch's trace as it plays: looked at once at the start of every poll, then given the
// end.
class TraceRecorder {
  public:
    explicit TraceRecorder(uint64_t frames) : frames_(frames) {}
    void look(uint64_t poll, bool inPlay) {
        if (tracedPoll(poll, frames_, inPlay)) samples_.push_back(traceSampleNow(poll));
    }
    // The stretch's last poll (the poll limit ends the run before it is looked at).
    void end() {
        if (samples_.empty() || samples_.back().poll != frames_) samples_.push_back(traceSampleNow(frames_));
    }
    const std::vector<TraceSample>& samples() const { return samples_; }

  private:
    uint64_t frames_;
    std::vector<TraceSample> samples_;
};
