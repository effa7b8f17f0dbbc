// Stretch traces: taken from the game in force, written, read and compared.
#include "trace.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/actor.h"
#include "core/game_loop.h"
#include "core/kinds.h"
#include "core/save_state.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/byte_stream.h"

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits, carried on from h.
uint64_t digestOf(std::string_view bytes, uint64_t h) {
    // The cast to an unsigned byte matters: a negative char would spread its sign over all 64 bits
    // of h. Because h is carried on, digesting a text in pieces gives the same result as digesting
    // it whole.
    for (char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// The digest of the state of play in force: every field of a saved state but the play loop's own
// (its frame mark is a clock reading) and the platform's, of which only the random numbers count
// (the platform's field begins with the clock, 8 bytes, then the random numbers' 8). The clock,
// the pictures in memory and the back buffer are the same play however it was paused and resumed,
// but not the same bytes.
uint64_t stateDigestNow() {
    // The play loop's locals are plain defaults here, which does no harm since the "loop" field is
    // left out of the digest below.
    const std::string file = savePlayState(GameLoopLocals{});
    // The header: the mark, the version (4 bytes), the body's length and its checksum (8 each).
    const size_t header = std::strlen("sixfold state\n") + 4 + 8 + 8;
    // The min keeps substr from throwing when the file is shorter than its header: the reader then
    // gets nothing, and the digest stays at its starting value.
    ByteReader r(std::string_view(file).substr(std::min(header, file.size())));
    uint64_t h = 0xcbf29ce484222325ull;
    // Each field is a name, an 8-byte size and that many bytes. A read that fails ends the walk
    // before the broken field is counted.
    while (!r.atEnd() && r.ok()) {
        const std::string name = r.text(64);
        const uint64_t size = r.number<uint64_t>();
        const std::string_view bytes = r.block(static_cast<size_t>(size));
        if (!r.ok()) break;
        if (name == "loop") continue;
        // The name goes in ahead of the bytes, so the same bytes under another field's name give
        // another digest.
        h = digestOf(name, h);
        // Takes bytes 8 to 15 of the platform's field. That field must hold at least 8 bytes, or
        // substr throws.
        h = digestOf(name == "platform" ? bytes.substr(8, 8) : bytes, h);
    }
    return h;
}

} // namespace

bool tracedPoll(uint64_t poll, uint64_t frames, bool inPlay, bool startsFromBefore) {
    // The end is tested first, so it is sampled even when play is in a scene or menu. For 130
    // frames, all in play, going on from a stretch before, the polls taken are 0, 60, 120 and 130.
    if (poll == frames) return true;
    // Poll 0 has to be settled before the modulo below: 0 % 60 is 0, so a stretch with a start of
    // its own would be sampled there too.
    if (poll == 0) return startsFromBefore;
    return inPlay && poll < frames && poll % kTraceEvery == 0;
}

TraceSample traceSampleNow(uint64_t poll, bool withStartState) {
    TraceSample s;
    s.poll = poll;
    s.stage = stageRecord.stage;
    s.room = stageRecord.room;
    // Without a player, the position and hit points stay 0.
    if (const ActorRecord* p = player()) {
        s.x = stageRecord.cameraX + p->x;
        s.y = stageRecord.cameraY + p->y;
        s.hitPoints = p->hitPoints;
    }
    s.lives = status.lives;
    s.bossHitPoints = status.bossHp;
    s.score = status.score;
    // Slot 0 is the player's, told above. An empty slot leaves no entry: with slots 1 and 3
    // filled, the sample lists two actors, and the comparisons below number them 1 and 2 by their
    // place in that list.
    for (int i = 1; i < actorCount; ++i) {
        if (const ActorRecord* a = actorTable[i])
            s.actors.push_back(
                {a->kind, stageRecord.cameraX + a->x, stageRecord.cameraY + a->y, a->hitPoints});
    }
    // The digest costs a whole saved state, so it is made only on request; the recorder asks for
    // it at poll 0 alone.
    if (withStartState) s.startState = stateDigestNow();
    return s;
}

fs::path traceFileOf(const fs::path& stretchFile) {
    fs::path trace = stretchFile;
    return trace.replace_extension(".trace");
}

std::string formatTraceSample(const TraceSample& s) {
    std::ostringstream line;
    // The words, their order and the single spaces are what the pattern in parseTraceSample
    // matches, so the two must change together.
    line << s.poll << " room " << s.stage << ":" << s.room << " x " << s.x << " y " << s.y << " hp "
         << s.hitPoints << " lives " << s.lives << " boss " << s.bossHitPoints << " score " << s.score;
    if (s.startState) {
        // Sixteen hex digits and the closing zero. The padding matters, as the reader wants
        // exactly sixteen digits: 0x2a is written 000000000000002a.
        char digest[17];
        std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(*s.startState));
        line << " state " << digest;
    }
    // The bar is written even when no actor follows, because a line without one is refused on
    // reading.
    line << " |";
    for (const TraceActor& a : s.actors)
        line << " " << a.kind << ":" << a.x << "," << a.y << "," << a.hitPoints;
    return line.str();
}

std::string formatTrace(const fs::path& stretchFile, const std::vector<TraceSample>& samples) {
    // Only the last folder and the file's name are told ("stage2/01_road.txt"), so the text does
    // not depend on where the tree lies.
    const std::string name =
        stretchFile.parent_path().filename().string() + "/" + stretchFile.filename().string();
    std::string text =
        "# The play of " + name +
        " as recorded: its first poll when it goes on from the stretch\n"
        "# before (with a digest of the whole state it starts from), every " +
        std::to_string(kTraceEvery) +
        " polls of play and its end, the poll counted\n"
        "# from the stretch's first: room, the player's world position, hit points and lives, the boss\n"
        "# gauge's hit points, the score; after the bar each other actor in play, in table order, as\n"
        "# KIND:X,Y,HP (its world position). Written by the route finder from the stretch's own play,\n"
        "# never by hand: sixfold_route --retrace --accept STRETCH_FILE writes it again.\n";
    for (const TraceSample& s : samples)
        text += formatTraceSample(s) + "\n";
    return text;
}

bool writeTrace(const fs::path& stretchFile, const std::vector<TraceSample>& samples) {
    std::ofstream out(traceFileOf(stretchFile), std::ios::trunc);
    // A stream that failed to open ignores the write and stays failed, so the result below covers
    // that case too.
    out << formatTrace(stretchFile, samples);
    return bool(out);
}

namespace {

// A whole number of the text at *at, moved past it; false when there is none.
bool numberAt(const std::string& text, size_t* at, int* value) {
    // from_chars takes a leading minus but no space or plus sign, and reports a number too big for
    // an int as an error. On failure *at is left where it was.
    const char* first = text.data() + *at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, *value);
    if (error != std::errc() || end == first) return false;
    *at += static_cast<size_t>(end - first);
    return true;
}

// The actors after the bar: " KIND:X,Y,HP" each.
bool parseActors(const std::string& text, std::vector<TraceActor>* actors) {
    size_t at = 0;
    // Empty text is a sample without other actors, and passes. A space must be followed by a whole
    // actor, so a trailing space makes the line malformed.
    while (at < text.size()) {
        if (text[at] != ' ') return false;
        ++at;
        TraceActor a;
        // Each bounds test stands before the text[at++] that eats a separator. In " 31:160,120,1"
        // the kind ends at 3, x at 7, y at 11 and the hit points at 13, the text's end.
        if (!numberAt(text, &at, &a.kind) || at >= text.size() || text[at++] != ':' ||
            !numberAt(text, &at, &a.x) || at >= text.size() || text[at++] != ',' ||
            !numberAt(text, &at, &a.y) || at >= text.size() || text[at++] != ',' ||
            !numberAt(text, &at, &a.hitPoints))
            return false;
        actors->push_back(a);
    }
    return true;
}

} // namespace

std::optional<TraceSample> parseTraceSample(const std::string& line) {
    // Groups 1 to 9 are the numbers from the poll to the score. Group 10 only makes the state part
    // optional; its digits are group 11.
    static const std::regex form(R"((\d+) room (\d+):(\d+) x (-?\d+) y (-?\d+) hp (-?\d+) lives (\d+) boss )"
                                 R"((-?\d+) score (\d+)( state ([0-9a-f]{16}))? \|)");
    const size_t bar = line.find('|');
    if (bar == std::string::npos) return std::nullopt;
    const std::string head = line.substr(0, bar + 1);
    std::smatch m;
    if (!std::regex_match(head, m, form)) return std::nullopt;
    TraceSample s;
    // The pattern checks the form but not the size of the numbers: one that does not fit makes
    // stoi or stoull throw, and the line then counts as malformed.
    try {
        s.poll = std::stoull(m[1].str());
        // The pointers stand in the order of the pattern's groups, so entry i takes group i + 2:
        // the stage is group 2, the score group 9.
        int* const fields[] = {&s.stage, &s.room,          &s.x,    &s.y, &s.hitPoints,
                               &s.lives, &s.bossHitPoints, &s.score};
        for (int i = 0; i < 8; ++i)
            *fields[i] = std::stoi(m[i + 2].str());
        if (m[11].matched) s.startState = std::stoull(m[11].str(), nullptr, 16);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!parseActors(line.substr(bar + 1), &s.actors)) return std::nullopt;
    return s;
}

std::optional<std::vector<TraceSample>> readTrace(const fs::path& traceFile, std::string* error) {
    std::ifstream in(traceFile);
    if (!in) {
        *error = traceFile.string() + ": cannot be read";
        return std::nullopt;
    }
    std::vector<TraceSample> samples;
    int number = 0;
    auto fail = [&](const std::string& reason) {
        *error = traceFile.string() + ":" + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Comment and empty lines are skipped after they are counted, so a reported line number is
        // the file's own.
        if (line.empty() || line[0] == '#') continue;
        const std::optional<TraceSample> s = parseTraceSample(line);
        if (!s)
            return fail("a sample wants 'POLL room S:R x X y Y hp H lives L boss B score N [state DIGEST] | "
                        "KIND:X,Y,HP ...'");
        // Equal polls are refused as well as falling ones. firstTraceChange walks two traces side
        // by side and relies on this order to tell which of them has an extra sample.
        if (!samples.empty() && s->poll <= samples.back().poll) return fail("the polls do not rise");
        samples.push_back(*s);
    }
    if (samples.empty()) {
        *error = traceFile.string() + ": no samples";
        return std::nullopt;
    }
    return samples;
}

std::string describeActor(size_t number, const TraceActor& a) {
    // A kind without a registered name gives null, told as "unregistered" below.
    const char* name = kindName(static_cast<uint8_t>(a.kind));
    return "actor " + std::to_string(number) + " (kind " + std::to_string(a.kind) + ", " +
           (name != nullptr ? name : "unregistered") + ") at " + std::to_string(a.x) + "," +
           std::to_string(a.y) + " hp " + std::to_string(a.hitPoints);
}

namespace {

std::string kindOf(const TraceActor& a) {
    const char* name = kindName(static_cast<uint8_t>(a.kind));
    return "kind " + std::to_string(a.kind) + ", " + (name != nullptr ? name : "unregistered");
}

std::string placeOf(const TraceActor& a) {
    return "at " + std::to_string(a.x) + "," + std::to_string(a.y) + " hp " + std::to_string(a.hitPoints);
}

} // namespace

std::string firstActorDifference(const TraceSample& recorded, const TraceSample& played) {
    // Actors are matched by their place in the list, not by identity. If the first of two is gone
    // from play, the second moves up and is told as a change of actor 1.
    const size_t most = std::max(recorded.actors.size(), played.actors.size());
    for (size_t i = 0; i < most; ++i) {
        // Null stands for a list that has ended. As i stays below the longer length, at most one
        // of the two is null.
        const TraceActor* had = i < recorded.actors.size() ? &recorded.actors[i] : nullptr;
        const TraceActor* gave = i < played.actors.size() ? &played.actors[i] : nullptr;
        if (had != nullptr && gave != nullptr && *had == *gave) continue;
        const std::string number = "actor " + std::to_string(i + 1);
        if (gave == nullptr)
            return number + " (" + kindOf(*had) + ") recorded " + placeOf(*had) + ", played absent";
        if (had == nullptr)
            return number + " (" + kindOf(*gave) + ") recorded absent, played " + placeOf(*gave);
        // An actor of the same kind has its kind told once; when the kinds differ, the line below
        // gives both.
        if (had->kind == gave->kind)
            return number + " (" + kindOf(*had) + ") recorded " + placeOf(*had) + ", played " +
                   placeOf(*gave);
        return number + " recorded (" + kindOf(*had) + ") " + placeOf(*had) + ", played (" + kindOf(*gave) +
               ") " + placeOf(*gave);
    }
    return "";
}

std::string traceDifference(const TraceSample& recorded, const TraceSample& played) {
    std::string differs = firstActorDifference(recorded, played);
    // Adds one field if its two texts differ, with "; " between entries. The polls are not
    // compared, so the caller must pair samples of the same poll.
    auto field = [&](const char* name, const std::string& had, const std::string& gave) {
        if (had == gave) return;
        if (!differs.empty()) differs += "; ";
        differs += std::string(name) + " recorded " + had + ", played " + gave;
    };
    auto number = [](int n) { return std::to_string(n); };
    field("room", number(recorded.stage) + ":" + number(recorded.room),
          number(played.stage) + ":" + number(played.room));
    field("x", number(recorded.x), number(played.x));
    field("y", number(recorded.y), number(played.y));
    field("hp", number(recorded.hitPoints), number(played.hitPoints));
    field("lives", number(recorded.lives), number(played.lives));
    field("boss", number(recorded.bossHitPoints), number(played.bossHitPoints));
    field("score", number(recorded.score), number(played.score));
    return differs;
}

std::string firstTraceChange(const std::vector<TraceSample>& recorded,
                             const std::vector<TraceSample>& played) {
    for (size_t i = 0; i < std::max(recorded.size(), played.size()); ++i) {
        const TraceSample* had = i < recorded.size() ? &recorded[i] : nullptr;
        const TraceSample* gave = i < played.size() ? &played[i] : nullptr;
        // Whole samples are compared here, the start digest included, so a changed start is found
        // even when every visible field agrees.
        if (had != nullptr && gave != nullptr && *had == *gave) continue;
        auto where = [](const TraceSample& at) {
            return "poll " + std::to_string(at.poll) + " (stage " + std::to_string(at.stage) + ", room " +
                   std::to_string(at.room) + "): ";
        };
        // A sample one of them has and the other has not: the earlier of the two polls.
        if (had == nullptr || (gave != nullptr && gave->poll < had->poll))
            return where(*gave) + "a sample the recording does not have";
        // The test above has dealt with a missing recorded sample, so had can be read here. With
        // 120 recorded and 90 played at the same place, that test has already reported poll 90.
        if (gave == nullptr || had->poll < gave->poll) return where(*had) + "a sample play no longer takes";
        // From here both samples exist and share a poll, so what differs is a field, an actor or
        // the start digest.
        std::string differs = traceDifference(*had, *gave);
        if (had->startState != gave->startState) {
            const std::string start =
                std::string(kStartedElsewhere) +
                (differs.empty() ? " (the random numbers or the rest of the state of play)" : "");
            // The changed start is told first, followed by the fields that differ with it.
            differs = differs.empty() ? start : start + "; " + differs;
        }
        return where(*had) + differs;
    }
    return "";
}
