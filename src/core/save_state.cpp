// The state file: a header (the file's mark, the format version, the body's length and checksum)
// and a body of named fields, each a name, a length and its bytes. Loading checks the whole file
// before anything changes: every field of this game present once with its length, no other, and
// values the game can run with.
#include "core/save_state.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <type_traits>

#include "core/actor.h"
#include "core/game_loop.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/byte_stream.h"
#include "platform/platform.h"

namespace {

constexpr char kMark[] = "sixfold state\n";
constexpr size_t kMarkSize = sizeof kMark - 1;
constexpr size_t kHeaderSize = kMarkSize + 4 + 8 + 8;
constexpr size_t kMaxFieldName = 64;

// A field of plain bytes: a global of play copied as it is.
struct PlainField {
    const char* name;
    void* data;
    size_t size;
    // Checks the saved bytes before they are put in force; null when any bytes will do.
    bool (*check)(const uint8_t* bytes, std::string* reason);
};

template <typename T>
PlainField plain(const char* name, T& global, bool (*check)(const uint8_t*, std::string*) = nullptr) {
    static_assert(std::is_trivially_copyable_v<T>, "a saved global must be plain bytes");
    return {name, &global, sizeof(T), check};
}

// Every number play keeps stays far inside this bound: a frame clock after twelve days of play, a
// score no run comes near; positions, speeds, angles and colours (24 bits) are smaller still. A
// value past it is no state play leaves, and refusing it keeps the kinds' arithmetic on their
// slots, which they do in 32-bit integers, clear of overflow.
constexpr double kPlayBound = 67108864.0; // 2^26
// The quakes shake the screen down by at most this many pixels.
constexpr int kMaxShake = 4;

bool fail(std::string* reason, std::string text) {
    *reason = std::move(text);
    return false;
}

bool withinPlay(double v) {
    return std::isfinite(v) && std::fabs(v) <= kPlayBound;
}

// The settings play reads: the difficulty picks rows of the kinds' tables.
bool checkSettings(const uint8_t* bytes, std::string* reason) {
    GameSettings s;
    std::memcpy(&s, bytes, sizeof s);
    if (s.difficulty > DifficultyExpert || s.fullRun > 1 || s.routeProgress > kRouteStepCount) {
        *reason = "the settings hold a difficulty, full-run flag or route progress the game does not have";
        return false;
    }
    return true;
}

bool checkStatus(const uint8_t* bytes, std::string* reason) {
    PlayerStatus s;
    std::memcpy(&s, bytes, sizeof s);
    if (s.score < 0 || s.score > kPlayBound || s.scoreAtLastHud < 0 || s.scoreAtLastHud > kPlayBound) {
        *reason = "the score is one no play reaches";
        return false;
    }
    return true;
}

bool checkPlay(const uint8_t* bytes, std::string* reason) {
    PlayState p;
    std::memcpy(&p, bytes, sizeof p);
    if (bytes[offsetof(PlayState, songLooping)] > 1) {
        *reason = "the song's loop flag is neither on nor off";
        return false;
    }
    if (p.frameCounter < 0 || p.frameCounter > kPlayBound) {
        *reason = "the frame counter is one no play reaches";
        return false;
    }
    return true;
}

bool checkStage(const uint8_t* bytes, std::string* reason) {
    StageRecord* s = new StageRecord;
    std::memcpy(s, bytes, sizeof *s);
    bool ok = s->objectCount <= kMaxObjects;
    for (int layer = 0; layer < kTileLayerCount; ++layer)
        ok = ok && s->layerWidth[layer] >= 0 && s->layerHeight[layer] >= 0 &&
             s->layerWidth[layer] * s->layerHeight[layer] <= kMaxLayerTiles;
    bool flags = true;
    for (double flag : s->stageFlagTable)
        flags = flags && withinPlay(flag);
    const bool shake = s->shakeOffset >= 0 && s->shakeOffset <= kMaxShake;
    delete s;
    if (!ok) return fail(reason, "the stage record's sizes are beyond the room's limits");
    if (!flags) return fail(reason, "a stage flag holds a value play never reaches");
    if (!shake) return fail(reason, "the screen's shake is one no play makes");
    return true;
}

// Every global play keeps, one line each. A new global of play's state belongs here: resuming
// leaves out whatever is not listed.
const PlainField kPlainFields[] = {
    plain("settings", settings, checkSettings),
    plain("input", input),
    plain("status", status, checkStatus),
    plain("play", play, checkPlay),
    plain("render", render),
    plain("assets", assets),
    plain("stageRecord", stageRecord, checkStage),
    plain("layerLists", layerLists),
};

// The fields written by their own code: the actors (the table holds pointers), the play loop's
// own state and the platform's.
constexpr const char* kActorsField = "actors";
constexpr const char* kLoopField = "loop";
constexpr const char* kPlatformField = "platform";

void field(ByteWriter& w, const char* name, std::string_view bytes) {
    w.text(name);
    w.number(static_cast<uint64_t>(bytes.size()));
    w.block(bytes.data(), bytes.size());
}

std::string actorBytes() {
    std::string bytes;
    for (int i = 0; i < actorCount; ++i)
        bytes.append(reinterpret_cast<const char*>(actorTable[i]), sizeof(ActorRecord));
    return bytes;
}

std::string loopBytes(const GameLoopLocals& loop) {
    ByteWriter w;
    w.number(static_cast<int32_t>(loop.cursor));
    w.number(loop.songPosition);
    w.number(loop.pace.mark);
    w.number(static_cast<uint8_t>(loop.pace.marked));
    w.number(loop.result);
    return w.take();
}

bool readLoop(std::string_view bytes, GameLoopLocals* loop) {
    ByteReader r(bytes);
    loop->cursor = r.number<int32_t>();
    loop->songPosition = r.number<int32_t>();
    loop->pace.mark = r.number<int64_t>();
    const uint8_t marked = r.number<uint8_t>();
    loop->pace.marked = marked != 0;
    loop->result = r.number<int32_t>();
    // The frame mark is a clock reading: never negative, and far from the end of the clock's range.
    const bool markOnClock = loop->pace.mark >= 0 && loop->pace.mark < (int64_t{1} << 62);
    return r.atEnd() && marked <= 1 && markOnClock && (loop->cursor == 0 || loop->cursor == 1);
}

uint64_t checksum(std::string_view bytes) {
    // FNV-1a, 64 bits.
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

using Fields = std::map<std::string, std::string_view>;

// Splits the file into its fields, checking the header and that each field this game keeps is
// there once with its length.
bool readFields(std::string_view bytes, Fields* fields, std::string* reason) {
    if (bytes.empty()) return fail(reason, "empty file");
    if (bytes.size() < kMarkSize || bytes.substr(0, kMarkSize) != std::string_view(kMark, kMarkSize))
        return fail(reason, "not a sixfold state file");
    ByteReader header(bytes.substr(kMarkSize));
    const uint32_t version = header.number<uint32_t>();
    const uint64_t length = header.number<uint64_t>();
    const uint64_t sum = header.number<uint64_t>();
    if (!header.ok()) return fail(reason, "truncated in its header");
    if (version != kStateFormatVersion)
        return fail(reason, "format version " + std::to_string(version) + ", this game reads version " +
                                std::to_string(kStateFormatVersion));
    const std::string_view body = bytes.substr(kHeaderSize);
    if (body.size() < length)
        return fail(reason, "truncated (" + std::to_string(body.size()) + " of " + std::to_string(length) +
                                " bytes)");
    if (body.size() > length) return fail(reason, "bytes after the end of the state");
    if (checksum(body) != sum) return fail(reason, "damaged (its checksum does not match)");

    ByteReader r(body);
    while (r.ok() && !r.atEnd()) {
        const std::string name = r.text(kMaxFieldName);
        const uint64_t size = r.number<uint64_t>();
        if (!r.ok() || size > r.left()) return fail(reason, "damaged (a field runs past the end)");
        if (fields->count(name) != 0) return fail(reason, "field '" + name + "' is there twice");
        (*fields)[name] = r.block(static_cast<size_t>(size));
    }
    if (!r.ok()) return fail(reason, "damaged (a field's name runs past the end)");

    for (const PlainField& f : kPlainFields) {
        auto it = fields->find(f.name);
        if (it == fields->end()) return fail(reason, std::string("field '") + f.name + "' is missing");
        if (it->second.size() != f.size)
            return fail(reason, std::string("field '") + f.name + "' has " +
                                    std::to_string(it->second.size()) + " bytes, this game keeps " +
                                    std::to_string(f.size));
    }
    for (const char* name : {kActorsField, kLoopField, kPlatformField})
        if (fields->count(name) == 0) return fail(reason, std::string("field '") + name + "' is missing");
    if (fields->size() != std::size(kPlainFields) + 3) {
        for (const auto& [name, value] : *fields) {
            bool known = name == kActorsField || name == kLoopField || name == kPlatformField;
            for (const PlainField& f : kPlainFields)
                known = known || name == f.name;
            if (!known) return fail(reason, "field '" + name + "' is not one this game keeps");
        }
    }
    return true;
}

// The actors: whole records, the player first; every layer list names actors of the table, and
// every slot holds a value play can hold.
bool checkActors(std::string_view actors, std::string_view lists, std::string* reason) {
    if (actors.size() % sizeof(ActorRecord) != 0) return fail(reason, "the actor table is cut short");
    const size_t count = actors.size() / sizeof(ActorRecord);
    if (count < 1 || count > kActorTableSize)
        return fail(reason, std::to_string(count) + " actors, where the table holds 1 to " +
                                std::to_string(kActorTableSize));
    for (size_t i = 0; i < count; ++i) {
        ActorRecord a;
        std::memcpy(&a, actors.data() + i * sizeof a, sizeof a);
        if (a.layer > LayerDead) return fail(reason, "actor " + std::to_string(i) + " is on no layer");
        for (int k = 0; k < kActorVarCount; ++k)
            if (!withinPlay(a.vars[k]))
                return fail(reason, "actor " + std::to_string(i) + "'s slot " + std::to_string(k) +
                                        " holds a value play never reaches");
        if (!withinPlay(a.scratch) || !withinPlay(a.hitTimer))
            return fail(reason, "actor " + std::to_string(i) + "'s counters hold values play never reaches");
    }
    LayerList copy[kLayerCount];
    std::memcpy(copy, lists.data(), sizeof copy);
    for (const LayerList& l : copy) {
        if (l.count > kActorTableSize) return fail(reason, "a layer list is longer than the table");
        for (int k = 0; k < l.count; ++k)
            if (l.index[k] >= count)
                return fail(reason, "a layer list names an actor the table does not have");
    }
    return true;
}

bool checkFields(const Fields& fields, GameLoopLocals* loop, std::string* reason) {
    for (const PlainField& f : kPlainFields) {
        if (f.check == nullptr) continue;
        if (!f.check(reinterpret_cast<const uint8_t*>(fields.at(f.name).data()), reason)) return false;
    }
    if (!checkActors(fields.at(kActorsField), fields.at("layerLists"), reason)) return false;
    if (!readLoop(fields.at(kLoopField), loop)) return fail(reason, "the play loop's state is damaged");
    std::string platformReason;
    if (!platformCheckState(fields.at(kPlatformField), &platformReason)) return fail(reason, platformReason);
    return true;
}

} // namespace

std::string savePlayState(const GameLoopLocals& loop) {
    ByteWriter body;
    for (const PlainField& f : kPlainFields)
        field(body, f.name, std::string_view(static_cast<const char*>(f.data), f.size));
    field(body, kActorsField, actorBytes());
    field(body, kLoopField, loopBytes(loop));
    field(body, kPlatformField, platformSaveState());
    return sealPlayStateBody(body.bytes());
}

std::string sealPlayStateBody(std::string_view body) {
    ByteWriter file;
    file.block(kMark, kMarkSize);
    file.number(kStateFormatVersion);
    file.number(static_cast<uint64_t>(body.size()));
    file.number(checksum(body));
    file.block(body.data(), body.size());
    return file.take();
}

bool checkPlayState(std::string_view bytes, std::string* reason) {
    Fields fields;
    GameLoopLocals loop;
    return readFields(bytes, &fields, reason) && checkFields(fields, &loop, reason);
}

bool loadPlayState(std::string_view bytes, GameLoopLocals* loop, std::string* reason) {
    Fields fields;
    if (!readFields(bytes, &fields, reason) || !checkFields(fields, loop, reason)) return false;

    // The actors first: freeing the old ones may delete pictures, which the platform's state then
    // puts back exactly as they were saved.
    clearActorTable();
    const std::string_view actors = fields.at(kActorsField);
    for (size_t at = 0; at < actors.size(); at += sizeof(ActorRecord)) {
        ActorRecord a;
        std::memcpy(&a, actors.data() + at, sizeof a);
        restoreActor(a);
    }
    for (const PlainField& f : kPlainFields)
        std::memcpy(f.data, fields.at(f.name).data(), f.size);
    int64_t clockShift = 0;
    if (!platformLoadState(fields.at(kPlatformField), reason, &clockShift)) return false;
    // The frame rhythm goes on from the clock in force: a state saved headless marks its frames on
    // the virtual clock, which a window's real clock may be far from, ahead or behind.
    loop->pace.mark += clockShift;
    return true;
}
