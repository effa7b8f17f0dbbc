// The game binary: command line, scripted input and the state dump.
#include "app/cli.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game_app.h"
#include "core/actor.h"
#include "core/game_loop.h"
#include "core/kinds.h"
#include "core/save_state.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/replace_file.h"

namespace {

// Succeeds only when the whole string is one number that fits T. Since from_chars stops at the
// first character it cannot use, the ptr == end test is what turns away "12x", though *out already
// holds 12 by then. Leading spaces, a "+" and, for unsigned types, a "-" are refused too, and a
// number too large for T comes back as an error in ec. Callers must ignore *out after false.
template <typename T> bool parseNumber(const std::string& s, T* out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

// The index here is also the bit number in ScriptRange::inputs, and holdInputs casts it to
// ScriptInput, so the order must match that enum. A count raised without a new name leaves a null
// entry, which the string comparison in parseInputScript cannot take.
constexpr const char* kScriptNames[ScriptInputCount] = {"LEFT",   "RIGHT", "UP",    "DOWN", "JUMP",
                                                        "ATTACK", "SUB",   "PAUSE", "ESC",  "F2"};

// Taking off "\r" as well lets scripts with Windows line ends parse like the others. A string of
// blanks alone gives "", which parseInputScript uses to skip the line.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

} // namespace

// Adjacent literals join into one string, so each printed line needs its own "\n". The input
// names, the exit codes and the flags are written out by hand here and have to be kept in step
// with kScriptNames, runGameBinary and parseCommandLine.
const char* const kCommandLineHelp =
    "usage: sixfold [FLAG...]\n"
    "\n"
    "  --data DIR          the game folder holding data/ and bgm/ (default: the demo data built\n"
    "                      with the game)\n"
    "  --headless          no window and no audio device; a virtual clock\n"
    "  --start S:R         skip the title: new game in stage S, room R\n"
    "  --frames N          exit 0 once the Nth input poll has finished\n"
    "  --input FILE        scripted input: lines 'A[-B] NAME[+NAME...]' hold those inputs during\n"
    "                      polls A to B (0-based); names LEFT RIGHT UP DOWN JUMP ATTACK SUB PAUSE\n"
    "                      ESC F2; '#' starts a comment\n"
    "  --seed N            seeds the game's random numbers\n"
    "  --difficulty D      this run's difficulty: 0 NORMAL, 1 HARD, 2 EXPERT (setting.dat keeps\n"
    "                      the player's own)\n"
    "  --dump-state FILE   at exit, the game state as JSON\n"
    "  --dump-frame FILE   at exit, the last frame as PNG\n"
    "  --save-state FILE   at exit, the state of play, to go on from with --load-state (for tests\n"
    "                      and tools; the run must end in play)\n"
    "  --load-state FILE   go straight into play from a state saved with --save-state, at its\n"
    "                      difficulty with the player's own settings; --frames and --input count\n"
    "                      polls from there\n"
    "  --help              this list\n"
    "\n"
    "Keys, as the key settings screens name them (changeable in the option menu; a game pad\n"
    "works too):\n"
    "  LEFT RIGHT UP DOWN  walk, climb, crouch; in the menus, choose\n"
    "  X                   jump\n"
    "  Z                   strike; in the menus, confirm\n"
    "  C                   throw the sub-weapon (it costs hearts)\n"
    "  SPACE               pause; in the menus, confirm\n"
    "  F2                  back to the title, while playing\n"
    "  ESC                 quit, from any screen\n"
    "The option menu is left by its EXIT row, which saves the settings.\n"
    "\n"
    "Exit codes: 0 the game ended, 1 the window or the graphics could not be started, 2 a bad\n"
    "flag, a malformed --input script, a --data folder without data/ in it or a state file that\n"
    "cannot be used.\n";

// Walks the arguments once, writing straight into *out, so after false it may be partly filled and
// only *error is of use. Fields whose flag is absent are left as the caller had them, and a flag
// given twice keeps its last value.
bool parseCommandLine(int argc, const char* const* argv, CommandLine* out, std::string* error) {
    // Takes i by reference and steps it past the value, so the main loop does not read that value
    // as a flag. The next argument is taken as it stands, even when it begins with "--".
    auto value = [&](int& i, const std::string& flag, std::string* v) {
        if (i + 1 >= argc) {
            *error = flag + " needs a value";
            return false;
        }
        *v = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        std::string v;
        if (flag == "--help" || flag == "-h") {
            out->help = true;
            // Ends the parse at once: flags after --help are not looked at, and the --load-state
            // check at the end is skipped. A bad flag before it has already failed.
            return true;
        } else if (flag == "--headless") {
            out->headless = true;
        } else if (flag == "--data") {
            if (!value(i, flag, &out->dataDir)) return false;
        } else if (flag == "--start") {
            if (!value(i, flag, &v)) return false;
            const size_t colon = v.find(':');
            unsigned stage = 0, room = 0;
            // The missing colon is tested first because npos + 1 wraps round to 0, and the room
            // would then be read from the start of the text. "3:12" gives stage 3, room 12;
            // "3:4:5" fails since "4:5" is not a number.
            if (colon == std::string::npos || !parseNumber(v.substr(0, colon), &stage) ||
                !parseNumber(v.substr(colon + 1), &room) || stage < 1 || stage > 7 || room < 1 ||
                room > 255) {
                *error = "--start wants STAGE:ROOM (stage 1-7, room 1-255), not '" + v + "'";
                return false;
            }
            out->start = true;
            // The range checks above keep both numbers within 255, so neither narrowing cast can
            // lose anything.
            out->startStage = static_cast<uint8_t>(stage);
            out->startRoom = static_cast<uint8_t>(room);
        } else if (flag == "--frames") {
            if (!value(i, flag, &v)) return false;
            // Zero is refused because runGameBinary takes frames == 0 to mean that no limit was
            // asked for.
            if (!parseNumber(v, &out->frames) || out->frames == 0) {
                *error = "--frames wants a positive number, not '" + v + "'";
                return false;
            }
        } else if (flag == "--input") {
            if (!value(i, flag, &out->inputFile)) return false;
        } else if (flag == "--seed") {
            if (!value(i, flag, &v)) return false;
            uint32_t seed = 0;
            if (!parseNumber(v, &seed)) {
                *error = "--seed wants a number, not '" + v + "'";
                return false;
            }
            // The seed is set only when the flag is given, so --seed 0 is a real seed and differs
            // from no flag at all.
            out->seed = seed;
        } else if (flag == "--difficulty") {
            if (!value(i, flag, &v)) return false;
            unsigned d = 0;
            // d is unsigned, so "-1" already fails in parseNumber and only the upper end needs a
            // test.
            if (!parseNumber(v, &d) || d > DifficultyExpert) {
                *error = "--difficulty wants 0, 1 or 2, not '" + v + "'";
                return false;
            }
            out->difficulty = static_cast<uint8_t>(d);
        } else if (flag == "--dump-state") {
            if (!value(i, flag, &out->dumpStateFile)) return false;
        } else if (flag == "--dump-frame") {
            if (!value(i, flag, &out->dumpFrameFile)) return false;
        } else if (flag == "--save-state" || flag == "--load-state") {
            std::string& file = flag == "--save-state" ? out->saveStateFile : out->loadStateFile;
            if (!value(i, flag, &file)) return false;
            // An empty name is no file: taken as no flag, a long run would save nothing.
            if (file.empty()) {
                *error = flag + " wants a file name, not ''";
                return false;
            }
        } else {
            *error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    // Checked after the loop so that the order of the flags does not matter. difficulty is tested
    // for being present, not for its value, so --difficulty 0 is refused here as well.
    if (!out->loadStateFile.empty() && (out->start || out->difficulty)) {
        *error = "--load-state goes on from the saved play: it takes no --start or --difficulty";
        return false;
    }
    return true;
}

// Reads the text line by line and stops at the first bad one, returning nullopt with "file:line:
// reason" in *error. Ranges keep the order of the file and may overlap; an empty script gives an
// empty list, not a failure. For example "10-20 LEFT+JUMP" becomes first 10, last 20, inputs 1 |
// 16 = 17.
std::optional<std::vector<ScriptRange>> parseInputScript(const std::string& text, const std::string& fileName,
                                                         std::string* error) {
    std::vector<ScriptRange> ranges;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& reason) {
        *error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // one an editor shows.
        ++lineNumber;
        const size_t hash = line.find('#');
        // The comment is cut before trimming, so the blanks in front of "#" go too and a line
        // holding only a comment ends up empty.
        if (hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;

        // The line is trimmed, so a blank found here has text on both sides: neither the range nor
        // the names can be empty.
        const size_t space = line.find_first_of(" \t");
        if (space == std::string::npos) return fail("expected 'A[-B] NAME[+NAME...]'");
        const std::string range = line.substr(0, space);
        const std::string names = trim(line.substr(space));

        ScriptRange r{};
        const size_t dash = range.find('-');
        if (dash == std::string::npos) {
            if (!parseNumber(range, &r.first)) return fail("bad poll number '" + range + "'");
            // A single number is a range of one poll, since both ends are included: "5 JUMP" holds
            // JUMP during poll 5 only.
            r.last = r.first;
        } else if (!parseNumber(range.substr(0, dash), &r.first) ||
                   !parseNumber(range.substr(dash + 1), &r.last)) {
            return fail("bad poll range '" + range + "'");
        }
        // first == last is allowed; only a reversed range such as "9-4" is turned away.
        if (r.last < r.first) return fail("range '" + range + "' ends before it starts");

        // Without this test "LEFT + JUMP" would be reported as an unknown input "LEFT ", which
        // hides the real cause.
        if (names.find_first_of(" \t") != std::string::npos)
            return fail("names are joined with '+', not spaces");
        size_t start = 0;
        while (true) {
            const size_t plus = names.find('+', start);
            // A doubled or trailing "+" yields an empty name, which matches no entry and fails
            // below as unknown input ''.
            const std::string name =
                names.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            int found = -1;
            for (int k = 0; k < ScriptInputCount; ++k) {
                if (name == kScriptNames[k]) found = k;
            }
            if (found < 0) return fail("unknown input '" + name + "'");
            // Or-ing makes a repeated name harmless: "UP+UP" sets the same bit twice. The mask has
            // 16 bits, which is the limit on how many inputs ScriptInput can list.
            r.inputs = static_cast<uint16_t>(r.inputs | (1u << found));
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        ranges.push_back(r);
    }
    return ranges;
}

// The reverse of parseInputScript: the text it returns parses back to the same ranges, apart from
// those left out for holding nothing. First 3, last 7, inputs 17 is written as "3-7 LEFT+JUMP".
std::string formatInputScript(const std::vector<ScriptRange>& ranges) {
    std::string text;
    for (const ScriptRange& r : ranges) {
        // A line without names would be refused by the parser, and a range that holds no input has
        // no effect on play.
        if (r.inputs == 0) continue;
        text += std::to_string(r.first);
        if (r.last != r.first) text += "-" + std::to_string(r.last);
        // The first name follows a space and the later ones a "+", which is how the parser tells
        // the range from the names.
        char sep = ' ';
        for (int k = 0; k < ScriptInputCount; ++k) {
            if ((r.inputs & (1u << k)) == 0) continue;
            text += sep;
            text += kScriptNames[k];
            sep = '+';
        }
        text += "\n";
    }
    return text;
}

// Renumbers a script so that the given poll becomes poll 0, for play that goes on from there. With
// poll 15, 10-20 becomes 0-5, 18-30 becomes 3-15 and 5-14 is dropped.
std::vector<ScriptRange> inputScriptFrom(const std::vector<ScriptRange>& ranges, uint64_t poll) {
    std::vector<ScriptRange> later;
    for (const ScriptRange& r : ranges) {
        // A range ending exactly at poll still counts and becomes 0-0. Skipping the earlier ones
        // also keeps the unsigned r.last - poll below from wrapping.
        if (r.last < poll) continue;
        later.push_back({r.first > poll ? r.first - poll : 0, r.last - poll, r.inputs});
    }
    return later;
}

// Looks the key up in the current settings on each call, so a script names actions and keeps
// working when the player's keys are changed. Escape and F2 are fixed and do not come from the
// settings.
uint8_t scriptInputKey(ScriptInput in) {
    switch (in) {
    case ScriptLeft:
        return settings.leftKey;
    case ScriptRight:
        return settings.rightKey;
    case ScriptUp:
        return settings.upKey;
    case ScriptDown:
        return settings.downKey;
    case ScriptJump:
        return settings.jumpKey;
    case ScriptAttack:
        return settings.attackKey;
    case ScriptSub:
        return settings.subWeaponKey;
    case ScriptPause:
        return settings.pauseKey;
    case ScriptEscape:
        return DxKeyEscape;
    case ScriptF2:
        return DxKeyF2;
    default:
        return 0;
    }
}

namespace {

// Only sets entries and never clears them, so overlapping ranges add up and the caller has to
// empty the table before each poll.
void holdInputs(uint16_t inputs, uint8_t keys[256]) {
    for (int k = 0; k < ScriptInputCount; ++k) {
        if (inputs & (1u << k)) keys[scriptInputKey(static_cast<ScriptInput>(k))] = 1;
    }
}

} // namespace

// Keeps no state and scans the whole list, so it answers for polls in any order.
// InputScriptCursor::apply gives the same keys with less work as long as polls go forward.
void applyInputScript(const std::vector<ScriptRange>& ranges, uint64_t poll, uint8_t keys[256]) {
    for (const ScriptRange& r : ranges) {
        if (poll >= r.first && poll <= r.last) holdInputs(r.inputs, keys);
    }
}

InputScriptCursor::InputScriptCursor(std::vector<ScriptRange> ranges) : ranges_(std::move(ranges)) {
    // Ordering by first poll lets apply stop at the first range that has not begun.
    std::stable_sort(ranges_.begin(), ranges_.end(),
                     [](const ScriptRange& a, const ScriptRange& b) { return a.first < b.first; });
}

void InputScriptCursor::apply(uint64_t poll, uint8_t keys[256]) {
    // begun_ and next_ describe lastPoll_, and ended ranges are gone from begun_, so an earlier
    // poll is answered from the full list. The cursor itself stays put and carries on when the
    // polls catch up again.
    if (poll < lastPoll_) {
        applyInputScript(ranges_, poll, keys);
        return;
    }
    lastPoll_ = poll;
    // next_ only moves forward, so each range is copied into begun_ once. With 0-2 and 5-9, poll 3
    // has taken in just the first, and poll 5 takes in the second.
    for (; next_ < ranges_.size() && ranges_[next_].first <= poll; ++next_)
        begun_.push_back(ranges_[next_]);
    // Done after the new ranges are added, so one that began and ended between two calls is
    // dropped before it can hold a key: going from poll 0 to 10, 5-9 is added and removed at once.
    std::erase_if(begun_, [poll](const ScriptRange& r) { return r.last < poll; });
    for (const ScriptRange& r : begun_)
        holdInputs(r.inputs, keys);
}

namespace {

// A kind's registered name, or "" for a number no kind has.
std::string kindNameOf(uint8_t kind) {
    const char* name = kindName(kind);
    return name ? name : "";
}

// The raw kind number is written next to its name, so an actor of an unregistered kind, whose name
// is "", can still be identified.
nlohmann::json actorJson(const ActorRecord& a) {
    return {
        {"kindName", kindNameOf(a.kind)},
        {"layer", a.layer},
        {"drawMode", a.drawMode},
        {"x", a.x},
        {"y", a.y},
        {"srcX", a.srcX},
        {"srcY", a.srcY},
        {"width", a.width},
        {"height", a.height},
        {"hitX", a.hitX},
        {"hitY", a.hitY},
        {"hitW", a.hitW},
        {"hitH", a.hitH},
        {"facing", a.facing},
        {"picture", a.picture},
        {"hitPoints", a.hitPoints},
        {"damage", a.damage},
        {"vars", a.vars},
        {"hitFlag", a.hitFlag},
        {"kind", a.kind},
        {"tintR", a.tintR},
        {"tintG", a.tintG},
        {"tintB", a.tintB},
        {"scratch", a.scratch},
        {"hitTimer", a.hitTimer},
    };
}

nlohmann::json stageJson() {
    const StageRecord& s = stageRecord;
    nlohmann::json segments = nlohmann::json::array();
    for (int set = 0; set < kSegmentSetCount; ++set) {
        nlohmann::json list = nlohmann::json::array();
        // The count comes from the record and is capped at the array's size so the loop cannot
        // read past it. segmentCount is written uncapped below, so a count that is too large still
        // shows in the dump.
        for (int k = 0; k < s.segmentCount[set] && k < kMaxSegments; ++k) {
            const CollisionSegment& g = s.segments[set][k];
            list.push_back({{"x1", g.x1}, {"y1", g.y1}, {"x2", g.x2}, {"y2", g.y2}, {"value", g.value}});
        }
        segments.push_back(list);
    }
    nlohmann::json objects = nlohmann::json::array();
    for (int k = 0; k < s.objectCount && k < kMaxObjects; ++k) {
        const StageObject& o = s.objects[k];
        objects.push_back({{"kind", o.kind},
                           {"kindName", kindNameOf(o.kind)},
                           {"param", o.param},
                           {"x1", o.x1},
                           {"y1", o.y1},
                           {"x2", o.x2},
                           {"y2", o.y2}});
    }
    nlohmann::json animated = nlohmann::json::array();
    // No count is consulted here, so the list has one entry for each slot of the array, whether or
    // not it is in use.
    for (const AnimatedTile& t : s.animatedTiles) {
        animated.push_back({{"base", t.base}, {"count", t.count}, {"period", t.period}});
    }
    return {
        {"stage", s.stage},
        {"room", s.room},
        {"cameraX", s.cameraX},
        {"cameraY", s.cameraY},
        {"prevCameraX", s.prevCameraX},
        {"prevCameraY", s.prevCameraY},
        {"restartRoom", s.restartRoom},
        {"restartCameraX", s.restartCameraX},
        {"restartCameraY", s.restartCameraY},
        {"restartPlayerX", s.restartPlayerX},
        {"restartPlayerY", s.restartPlayerY},
        {"bgmNumber", s.bgmNumber},
        {"continueRoom", s.continueRoom},
        {"shakeOffset", s.shakeOffset},
        {"layerWidth", s.layerWidth},
        {"layerHeight", s.layerHeight},
        {"layerScroll", s.layerScroll},
        {"segmentCount", s.segmentCount},
        {"segments", segments},
        {"objectCount", s.objectCount},
        {"objects", objects},
        {"stageFlagTable", s.stageFlagTable},
        {"animatedTiles", animated},
    };
}

} // namespace

// Gathers the game's globals and the platform's event record into one object without changing
// them. nlohmann::json keeps object keys sorted, so the order of these assignments does not affect
// the written file.
nlohmann::json dumpState() {
    nlohmann::json j;
    const GameSettings& g = settings;
    j["jumpPadMask"] = g.jumpPadMask;
    j["attackPadMask"] = g.attackPadMask;
    j["subWeaponPadMask"] = g.subWeaponPadMask;
    j["pausePadMask"] = g.pausePadMask;
    j["leftKey"] = g.leftKey;
    j["rightKey"] = g.rightKey;
    j["upKey"] = g.upKey;
    j["downKey"] = g.downKey;
    j["jumpKey"] = g.jumpKey;
    j["attackKey"] = g.attackKey;
    j["subWeaponKey"] = g.subWeaponKey;
    j["pauseKey"] = g.pauseKey;
    j["screenSize"] = g.screenSize;
    j["frameSkip"] = g.frameSkip;
    j["soundEffects"] = g.soundEffects;
    j["bgmQuality"] = g.bgmQuality;
    j["routeProgress"] = g.routeProgress;
    j["difficulty"] = g.difficulty;
    j["fullRun"] = g.fullRun;
    j["expertUnlocked"] = g.expertUnlocked;

    const PlayerStatus& p = status;
    j["score"] = p.score;
    j["scoreAtLastHud"] = p.scoreAtLastHud;
    j["lives"] = p.lives;
    j["livesAtLastHud"] = p.livesAtLastHud;
    j["lifeDisplayTicks"] = p.lifeDisplayTicks;
    j["hearts"] = p.hearts;
    j["heldSubWeapon"] = p.heldSubWeapon;
    j["lashLevel"] = p.lashLevel;
    j["subWeaponInFlight"] = p.subWeaponInFlight;
    j["bossGaugeY"] = p.bossGaugeY;
    j["bossHp"] = p.bossHp;
    j["bossMaxHp"] = p.bossMaxHp;

    j["frameCounter"] = play.frameCounter;
    j["gameFlowRequest"] = play.gameFlowRequest;
    j["sceneRequest"] = play.sceneRequest;
    j["inputEnabled"] = input.inputEnabled;
    j["inputMask"] = input.inputMask;
    j["scrollLock"] = play.scrollLock;
    j["pauseState"] = play.pauseState;
    j["waterLine"] = render.waterLine;

    j["stageRecord"] = stageJson();

    j["actorCount"] = actorCount;
    nlohmann::json actors = nlohmann::json::array();
    for (int i = 0; i < actorCount && i < kActorTableSize; ++i) {
        // Null slots are skipped, so "actors" can be shorter than actorCount, and a position in
        // the list is not always the slot number in actorTable.
        if (actorTable[i] != nullptr) actors.push_back(actorJson(*actorTable[i]));
    }
    j["actors"] = actors;

    const PlatformEvents& ev = platformEvents();
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& [text, caption] : ev.messageBoxes)
        boxes.push_back({{"text", text}, {"caption", caption}});
    j["messageBoxes"] = boxes;
    j["songsStarted"] = ev.songsStarted;
    const MusicState song = platformMusicState();
    j["song"] = {{"path", song.loadedPath},
                 {"playing", song.playing},
                 {"looping", song.looping},
                 {"position", song.position},
                 {"fadeRemainingMs", song.fadeRemainingMs}};
    j["soundsPlayed"] = ev.soundsPlayed;
    return j;
}

namespace {

// Opened as binary so that a saved state arrives byte for byte. An empty file counts as read and
// gives "", so callers have to judge the content themselves.
bool readWholeFile(const std::string& path, std::string* out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    *out = s.str();
    return true;
}

// The state of play at exit, when the run ended at the start of a pass of play. False (with the
// reason printed) when play was not running there or the file cannot be written.
bool writeSavedState(const std::string& path) {
    // Null means the run did not stop at the start of a pass of play, so there are no loop locals
    // to save beside the globals.
    const GameLoopLocals* loop = playStoppedAtPassStart();
    if (loop == nullptr) {
        std::fprintf(stderr,
                     "sixfold: %s: not saved: the run did not end in play (the title, a menu or a scene)\n",
                     path.c_str());
        return false;
    }
    // As setting.dat is written: a failed save (a full disk) keeps the state that was there.
    std::string why;
    if (!platformReplaceFileWhy(path, savePlayState(*loop), &why)) {
        std::fprintf(stderr, "sixfold: %s: cannot be written (%s)\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

// Why a state cannot be saved at PATH at the end of the run, told before it starts: a folder, or
// a place where its temporary file cannot be made. Empty when it can.
std::string saveStateProblem(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports trouble through ec instead of throwing; a path that does not
    // exist yet is simply not a folder.
    if (std::filesystem::is_directory(path, ec)) return "is a folder";
    const std::string temp = path + ".tmp";
    // Has to be asked before fopen, which creates the file. It decides whether the probe is
    // removed again, so a file that was already there is left in place.
    const bool existed = std::filesystem::exists(temp, ec);
    // Append mode tests for writing without emptying a file that is already there, which "w" would
    // do.
    std::FILE* f = std::fopen(temp.c_str(), "ab");
    if (f == nullptr) return std::string("cannot be written (") + std::strerror(errno) + ")";
    std::fclose(f);
    if (!existed) std::remove(temp.c_str());
    return "";
}

// A dump that cannot be written is reported on stderr but leaves the exit code alone, unlike a
// failed --save-state.
void writeDumps(const CommandLine& cl) {
    if (!cl.dumpStateFile.empty()) {
        std::ofstream f(cl.dumpStateFile);
        if (f) f << dumpState().dump(2) << "\n";
        // Tested after the write, so this one check covers a file that did not open as well as a
        // stream that failed while writing.
        if (!f) std::fprintf(stderr, "sixfold: cannot write %s\n", cl.dumpStateFile.c_str());
    }
    if (!cl.dumpFrameFile.empty() && !platformSaveFramebufferPng(cl.dumpFrameFile)) {
        std::fprintf(stderr, "sixfold: cannot write %s\n", cl.dumpFrameFile.c_str());
    }
}

} // namespace

// Returns "" when the folder will do, otherwise the reason. The entries are listed and compared in
// lower case, so "DATA" or "Data" also passes on a file system that tells case apart.
std::string gameFolderProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return dir + ": no such folder";
    // A folder that cannot be listed sets ec and ends the loop, and is then reported like one
    // without data. increment(ec) is used because ++ would throw.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The cast to unsigned char is needed because tolower is undefined for the negative values
        // that bytes above 127 can have in a plain char.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A plain file called data does not count, so the search goes on past it.
        if (name == "data" && it->is_directory(ec)) return "";
    }
    return dir + ": no data folder here";
}

// Checks the flags, folders, script and state first, returning 2 before the platform is
// configured. Then it starts the game, runs it, writes the dumps and the saved state, and shuts
// down. defaultDataDir is used only when --data gave no folder.
int runGameBinary(int argc, const char* const* argv, const char* defaultDataDir) {
    CommandLine cl;
    std::string error;
    if (!parseCommandLine(argc, argv, &cl, &error)) {
        std::fprintf(stderr, "sixfold: %s; 'sixfold --help' lists the flags\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(kCommandLineHelp, stdout);
        return 0;
    }
    // A wrong game folder is told in one line before any window opens, not by a message box for
    // every file the game would then miss.
    const std::string dataDir = cl.dataDir.empty() ? std::string(defaultDataDir) : cl.dataDir;
    if (const std::string problem = gameFolderProblem(dataDir); !problem.empty()) {
        std::fprintf(stderr, "sixfold: %s\n", problem.c_str());
        return 2;
    }
    std::vector<ScriptRange> script;
    if (!cl.inputFile.empty()) {
        std::string text;
        if (!readWholeFile(cl.inputFile, &text)) {
            std::fprintf(stderr, "sixfold: cannot read %s\n", cl.inputFile.c_str());
            return 2;
        }
        auto parsed = parseInputScript(text, cl.inputFile, &error);
        if (!parsed) {
            // parseInputScript has already put the file name and line number into the message, so
            // neither is added here.
            std::fprintf(stderr, "sixfold: %s\n", error.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }
    // A saved state is read and checked whole before anything starts.
    std::string saved;
    // From here on a non-empty saved is the sign that play resumes from a state; the steps after
    // start-up test it rather than the flag.
    if (!cl.loadStateFile.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(cl.loadStateFile, ec)) {
            std::fprintf(stderr, "sixfold: %s: is a folder\n", cl.loadStateFile.c_str());
            return 2;
        }
        if (!readWholeFile(cl.loadStateFile, &saved)) {
            std::fprintf(stderr, "sixfold: %s: cannot be read\n", cl.loadStateFile.c_str());
            return 2;
        }
        if (!checkPlayState(saved, &error)) {
            std::fprintf(stderr, "sixfold: %s: %s\n", cl.loadStateFile.c_str(), error.c_str());
            return 2;
        }
    }

    if (!cl.saveStateFile.empty()) {
        if (const std::string problem = saveStateProblem(cl.saveStateFile); !problem.empty()) {
            std::fprintf(stderr, "sixfold: %s: %s\n", cl.saveStateFile.c_str(), problem.c_str());
            return 2;
        }
    }
    // A file written past the system's size limit fails to write (and is reported); it does not
    // end the game.
    std::signal(SIGXFSZ, SIG_IGN);

    PlatformConfig config;
    config.backend = cl.headless ? Backend::Headless : Backend::Sdl;
    config.dataDir = dataDir;
    if (cl.seed) config.seed = *cl.seed;
    platformConfigure(config);
    // Tests the file name, not the ranges: a script with no ranges still replaces the input, and
    // no key is held for the whole run.
    if (!cl.inputFile.empty()) {
        // The cursor remembers its place between polls. Behind a shared_ptr, any copies of the
        // callback share that one place.
        auto cursor = std::make_shared<InputScriptCursor>(std::move(script));
        headlessSetInputScript([cursor](uint64_t poll, uint8_t keys[256], uint32_t&) {
            // Clears whatever was in the table first, since the cursor only adds keys; otherwise a
            // key from an earlier range could stay down after its last poll.
            std::fill(keys, keys + 256, uint8_t{0});
            cursor->apply(poll, keys);
        });
    }
    if (cl.frames > 0) headlessSetPollLimit(cl.frames);

    int code = 0;
    bool started = false;
    try {
        started = startUpGame();
        if (!started) {
            code = 1;
        } else {
            // The flag picks this run's difficulty; setting.dat keeps the player's.
            if (cl.difficulty) setRunDifficulty(*cl.difficulty);
            // parseCommandLine refuses --start and --difficulty together with --load-state, so
            // neither of these two steps runs ahead of a loaded state.
            if (cl.start) startPlayAt(cl.startStage, cl.startRoom);
            GameLoopLocals loop;
            if (!saved.empty()) {
                // This has to be a copy, taken before loadPlayState, so that keepPlayersSettings
                // gets the values as they stood before the load.
                const GameSettings own = settings; // the player's, from setting.dat
                // The one refusal that comes after start-up, so it must shut the game down itself.
                // It returns before the dumps and the saved state are written.
                if (!loadPlayState(saved, &loop, &error)) {
                    std::fprintf(stderr, "sixfold: %s: %s\n", cl.loadStateFile.c_str(), error.c_str());
                    shutDownGame();
                    return 2;
                }
                keepPlayersSettings(own);
            }
            // The first argument is true when play should begin at once, and the pointer is null
            // unless a state was loaded. For a --start run it is therefore true with null.
            code = runOuterLoopFrom(cl.start || !saved.empty(), saved.empty() ? nullptr : &loop);
        }
    } catch (const PollLimitReached&) {
        // The last pass asked for has run its course.
        code = 0;
    }
    // The dumps and the saved state read the live globals and the last frame, so both come before
    // shutDownGame. They are also written after a run ended by the poll limit, since its exception
    // is caught above.
    writeDumps(cl);
    // A failed save replaces the run's own exit code with 2, so a script that needs the state can
    // tell that it is missing.
    if (started && !cl.saveStateFile.empty() && !writeSavedState(cl.saveStateFile)) code = 2;
    if (started) shutDownGame();
    return code;
}
