// Stretch files: read, written and checked.
#include "stretch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The carriage return is in the set so that lines of a file with CRLF endings compare equal to
// plain ones. A string of nothing but blanks gives "", and that early return keeps npos out of the
// substr arithmetic.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Reads the form that formatCheckpoint writes, so the two must change together. The whole text has
// to match, with single spaces and the fields in this order; only the hp part may be left out.
// Digits too large for an int make std::stoi throw, which readStretch catches.
std::optional<Checkpoint> parseCheckpoint(const std::string& text) {
    static const std::regex form(
        R"(stage (\d+) room (\d+) x (-?\d+)\.\.(-?\d+) y (-?\d+)\.\.(-?\d+) lives (\d+)( hp (-?\d+))?)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    Checkpoint c;
    // The order here must follow the capture groups of the regex. In "stage 2 room 5 x 320..360 y
    // 96..112 lives 3", group 3 is 320 and goes to xFrom, group 4 is 360 and goes to xTo.
    int* const fields[] = {&c.stage, &c.room, &c.xFrom, &c.xTo, &c.yFrom, &c.yTo, &c.lives};
    for (int i = 0; i < 7; ++i)
        *fields[i] = std::stoi(m[i + 1].str());
    // Group 8 is the optional " hp N" as a whole and group 9 the number inside it. Without that
    // part hitPoints stays unset, and meetsCheckpoint then does not compare hit points.
    if (m[9].matched) c.hitPoints = std::stoi(m[9].str());
    return c;
}

// Checks the form only: "room 2:5" passes whether or not such a room exists. A new kind of goal
// has to be added here and in the message in readStretch.
bool goalWellFormed(const std::string& goal) {
    static const std::regex form(
        R"(room \d+:\d+|place \d+:\d+ -?\d+ -?\d+|beat [A-Za-z0-9]+|boss|clear|map|credits)");
    return std::regex_match(goal, form);
}

} // namespace

// Reads the file in two passes over the same text: the loop takes the settings from the # lines,
// then parseInputScript gets the whole text for the inputs. On failure the result is nullopt and
// *error says why, so error must not be null.
std::optional<Stretch> readStretch(const fs::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();

    Stretch s;
    s.file = file;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message carries the line being read at the moment of
    // the call, counted from 1.
    auto fail = [&](const std::string& reason) {
        *error = file.string() + ":" + std::to_string(number) + ": " + reason;
        return std::nullopt;
    };
    // Only these names followed by a colon count as settings. "# lives: 3" is one, while "# note:
    // jump late" does not match and is kept as free text in about.
    static const std::regex key(R"(#\s*(start|goal|lives|moves|toward|frames|checkpoint|record):\s*(.*))");
    while (std::getline(lines, line)) {
        ++number;
        const std::string t = trimmed(line);
        // Input lines are passed over here but still counted, so that line numbers in messages
        // stay right.
        if (t.empty() || t[0] != '#') continue;
        std::smatch m;
        if (!std::regex_match(t, m, key)) {
            s.about.push_back(trimmed(t.substr(1)));
            continue;
        }
        const std::string name = m[1].str(), value = trimmed(m[2].str());
        // std::stoi and std::stoull throw on text without a leading number and on values out of
        // range; the catch below turns both into a message naming the key.
        try {
            if (name == "start") {
                s.start = value;
            } else if (name == "goal") {
                if (!goalWellFormed(value))
                    return fail(
                        "goal wants 'room S:R', 'place S:R X Y', 'beat KIND', boss, clear, map or credits");
                s.goal = value;
            } else if (name == "lives") {
                s.lives = std::stoi(value);
            } else if (name == "moves") {
                s.moves = value;
            } else if (name == "toward") {
                if (value != "right" && value != "left" && value != "up" && value != "down")
                    return fail("toward wants right, left, up or down");
                s.toward = value;
            } else if (name == "frames") {
                s.frames = std::stoull(value);
                // Zero is refused here because the checks further down take a frames of 0 to mean
                // that there is no frames line.
                if (s.frames == 0) return fail("frames wants a number of polls above 0");
            } else if (name == "checkpoint") {
                s.checkpoint = parseCheckpoint(value);
                if (!s.checkpoint)
                    return fail("checkpoint wants 'stage S room R x A..B y C..D lives L hp H'");
            } else if (name == "record") {
                s.record = value;
            }
        } catch (const std::exception&) {
            return fail("'" + name + "' wants a number");
        }
    }
    auto script = parseInputScript(text, file.string(), error);
    if (!script) return std::nullopt;
    s.script = std::move(*script);
    number = 0;
    if (s.goal.empty()) return fail("no goal");
    // A file with a goal but neither script nor frames is still read; joinStretches and
    // stretchArguments turn it down later through unplayable.
    if (s.frames == 0 && !s.script.empty())
        return fail("a script without a frames line would play without a poll limit; record it with the "
                    "route finder");
    return s;
}

std::string formatCheckpoint(const Checkpoint& c) {
    return "stage " + std::to_string(c.stage) + " room " + std::to_string(c.room) + " x " +
           std::to_string(c.xFrom) + ".." + std::to_string(c.xTo) + " y " + std::to_string(c.yFrom) + ".." +
           std::to_string(c.yTo) + " lives " + std::to_string(c.lives) +
           (c.hitPoints ? " hp " + std::to_string(*c.hitPoints) : "");
}

// Writes what readStretch reads back. The free text comes first and the settings follow in a fixed
// order, so comments that stood between settings move to the top when a file is rewritten.
// Settings that are unset are left out, but goal and lives are written in every case.
std::string formatStretch(const Stretch& s) {
    std::string text;
    for (const std::string& line : s.about)
        text += line.empty() ? "#\n" : "# " + line + "\n";
    if (!s.start.empty()) text += "# start: " + s.start + "\n";
    text += "# goal: " + s.goal + "\n";
    text += "# lives: " + std::to_string(s.lives) + "\n";
    if (!s.moves.empty()) text += "# moves: " + s.moves + "\n";
    if (!s.toward.empty()) text += "# toward: " + s.toward + "\n";
    if (s.frames > 0) text += "# frames: " + std::to_string(s.frames) + "\n";
    if (s.checkpoint) text += "# checkpoint: " + formatCheckpoint(*s.checkpoint) + "\n";
    if (!s.record.empty()) text += "# record: " + s.record + "\n";
    return text + formatInputScript(s.script);
}

// A folder that cannot be opened gives an empty list, not an exception. Directory iteration has no
// set order, so the sort is what fixes the order of play; it compares names as text, which puts
// "10.txt" before "2.txt".
std::vector<fs::path> stretchFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> stageFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(root, ignored))
        if (entry.is_directory() && entry.path().filename().string().rfind("stage", 0) == 0)
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Walks all stages in sorted order and cuts the sequence wherever a stretch has a start of its
// own. Chains can therefore run across stage folders, and each one holds at least one file, which
// chainFromTitle relies on when it takes the front.
std::vector<StretchChain> stretchChains(const fs::path& root) {
    std::vector<StretchChain> chains;
    for (const fs::path& folder : stageFolders(root)) {
        for (const fs::path& file : stretchFiles(folder)) {
            std::string error;
            const std::optional<Stretch> s = readStretch(file, &error);
            // A stretch that cannot be read begins a chain of its own, so the test names it. A stage's
            // first stretch without a start of its own goes on from where the stage before ended.
            if (chains.empty() || !s || !s->start.empty()) {
                // Reduces the name to letters, digits and underscores: stage1/02-boss.txt gives
                // "stage1_02_boss".
                std::string name = folder.filename().string() + "_" + file.stem().string();
                for (char& c : name)
                    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                chains.push_back({name, {}});
            }
            chains.back().files.push_back(file);
        }
    }
    return chains;
}

// Lays the stretches end to end as one script. Each needs a checkpoint and a frames count, and the
// first failure ends the join with its reason in *error. The result has no file set, while
// stretchArguments passes file as the input, so a caller must save it and set file before using it
// there.
std::optional<Stretch> joinStretches(const std::vector<fs::path>& files, std::string* error) {
    Stretch whole;
    uint64_t at = 0; // the poll the next stretch begins at
    for (const fs::path& file : files) {
        std::optional<Stretch> s = readStretch(file, error);
        if (!s) return std::nullopt;
        if (!s->checkpoint) {
            *error = file.string() + ": no checkpoint; record it with the route finder";
            return std::nullopt;
        }
        if (std::string why = unplayable(*s); !why.empty()) {
            *error = std::move(why);
            return std::nullopt;
        }
        // True for the first stretch only, since unplayable has refused a frames of 0 and at grows
        // with every pass.
        if (at == 0) whole.start = s->start;
        whole.about.push_back("poll " + std::to_string(at) + ": " + file.parent_path().filename().string() +
                              "/" + file.filename().string() + " (" + formatCheckpoint(*s->checkpoint) + ")");
        // Ranges count polls from the start of their own stretch, with last included. One that
        // begins after the stretch's end is dropped and one that runs past it is cut, or its
        // inputs would spill into the next stretch. With frames 100, a range 90..120 becomes
        // 90..99, and 5..10 in the second stretch becomes 105..110.
        for (const ScriptRange& r : s->script) {
            if (r.first >= s->frames) continue;
            whole.script.push_back({r.first + at, std::min(r.last, s->frames - 1) + at, r.inputs});
        }
        at += s->frames;
        // Overwritten on each pass, so the joined run is judged by the goal, lives and checkpoint
        // of its last stretch.
        whole.goal = s->goal;
        whole.lives = s->lives;
        whole.checkpoint = s->checkpoint;
    }
    if (files.empty()) {
        *error = "no stretches to join";
        return std::nullopt;
    }
    whole.frames = at;
    return whole;
}

std::optional<StretchChain> chainFromTitle(const fs::path& root) {
    for (const StretchChain& chain : stretchChains(root)) {
        std::string error;
        const std::optional<Stretch> first = readStretch(chain.files.front(), &error);
        if (first && first->start.rfind("title", 0) == 0) return chain;
    }
    return std::nullopt;
}

// Gives the stretches to play before this one. The root is taken as two levels above the file,
// matching the root/stage/file layout. An empty list means the file begins its chain; nullopt
// means it is in no chain.
std::optional<std::vector<fs::path>> stretchesBefore(const fs::path& file) {
    std::error_code ignored;
    for (const StretchChain& chain : stretchChains(fs::absolute(file, ignored).parent_path().parent_path())) {
        for (size_t i = 0; i < chain.files.size(); ++i) {
            // Asks the file system whether both paths name the same file, so a relative path still
            // matches.
            if (fs::equivalent(chain.files[i], file, ignored))
                return std::vector<fs::path>(chain.files.begin(), chain.files.begin() + long(i));
        }
    }
    return std::nullopt;
}

// GoogleTest finds this function by the argument's type, so it must stay in the namespace of
// StretchChain.
void PrintTo(const StretchChain& chain, std::ostream* os) {
    *os << chain.name;
}

// Adds the camera's position to that of the first actor: camera 300 and actor 40 give 340. The
// state must hold these entries, since operator[] on a const json does not create missing ones.
int worldX(const nlohmann::json& state) {
    return state["stageRecord"]["cameraX"].get<int>() + state["actors"][0]["x"].get<int>();
}

int worldY(const nlohmann::json& state) {
    return state["stageRecord"]["cameraY"].get<int>() + state["actors"][0]["y"].get<int>();
}

// Positions may lie anywhere in the ranges, ends included, and lives are a minimum, but hit points
// must match exactly. They count only if the caller asks for them and the checkpoint has them.
// *why is written only on a mismatch or a missing state.
bool meetsCheckpoint(const Checkpoint& c, const nlohmann::json& state, std::string* why, bool withHitPoints) {
    if (!state.is_object() || !state.contains("stageRecord")) {
        *why = "the run left no state";
        return false;
    }
    const int stage = state["stageRecord"]["stage"], room = state["stageRecord"]["room"];
    const int x = worldX(state), y = worldY(state), lives = state["lives"];
    const int hp = state["actors"][0]["hitPoints"];
    const bool ok = stage == c.stage && room == c.room && x >= c.xFrom && x <= c.xTo && y >= c.yFrom &&
                    y <= c.yTo && lives >= c.lives && (!withHitPoints || !c.hitPoints || hp == *c.hitPoints);
    if (!ok) {
        *why = "stage " + std::to_string(stage) + " room " + std::to_string(room) + " x " +
               std::to_string(x) + " y " + std::to_string(y) + " lives " + std::to_string(lives) + " hp " +
               std::to_string(hp) + ", where the checkpoint is " + formatCheckpoint(c);
    }
    return ok;
}

// Returns the reason, or an empty string if the stretch can be played.
std::string unplayable(const Stretch& s) {
    if (s.frames == 0)
        return s.file.string() +
               ": no frames line: it would play without a poll limit; record it with the route finder";
    return "";
}

// Builds the command line for one stretch. Without a start it goes on from previousStateFile; with
// one, that parameter is not used and the fixed seed and difficulty are passed instead.
std::optional<std::vector<std::string>> stretchArguments(const Stretch& s,
                                                         const std::string& previousStateFile,
                                                         const std::string& saveStateFile,
                                                         std::string* error) {
    if (std::string why = unplayable(s); !why.empty()) {
        *error = std::move(why);
        return std::nullopt;
    }
    std::vector<std::string> args;
    if (s.start.empty()) {
        args = {"--load-state", previousStateFile};
    } else {
        args = {"--seed", std::to_string(kStretchSeed), "--difficulty", std::to_string(kStretchDifficulty)};
        // A start beginning with "title" is not passed on, so such a run gets no --start argument
        // at all.
        if (s.start.rfind("title", 0) != 0) args.insert(args.end(), {"--start", s.start});
    }
    args.insert(args.end(), {"--frames", std::to_string(s.frames), "--input", s.file.string(), "--save-state",
                             saveStateFile});
    return args;
}
