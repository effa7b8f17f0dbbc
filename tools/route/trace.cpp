// Stretch traces: taken from the game in force, written, read and compared.
#include "trace.h"

#include <fstream>
#include <regex>
#include <sstream>

#include "core/actor.h"
#include "core/stage.h"
#include "core/state.h"

namespace fs = std::filesystem;

bool tracedPoll(uint64_t poll, uint64_t frames, bool inPlay) {
    if (poll == frames) return true;
    return inPlay && poll > 0 && poll < frames && poll % kTraceEvery == 0;
}

TraceSample traceSampleNow(uint64_t poll) {
    TraceSample s;
    s.poll = poll;
    s.stage = stageRecord.stage;
    s.room = stageRecord.room;
    if (const ActorRecord* p = player()) {
        s.x = stageRecord.cameraX + p->x;
        s.y = stageRecord.cameraY + p->y;
        s.hitPoints = p->hitPoints;
    }
    s.lives = status.lives;
    s.bossHitPoints = status.bossHp;
    s.score = status.score;
    return s;
}

fs::path traceFileOf(const fs::path& stretchFile) {
    fs::path trace = stretchFile;
    return trace.replace_extension(".trace");
}

std::string formatTraceSample(const TraceSample& s) {
    std::ostringstream line;
    line << s.poll << " room " << s.stage << ":" << s.room << " x " << s.x << " y " << s.y << " hp "
         << s.hitPoints << " lives " << s.lives << " boss " << s.bossHitPoints << " score " << s.score;
    return line.str();
}

std::string formatTrace(const fs::path& stretchFile, const std::vector<TraceSample>& samples) {
    const std::string name =
        stretchFile.parent_path().filename().string() + "/" + stretchFile.filename().string();
    std::string text =
        "# The play of " + name + " as recorded: every " + std::to_string(kTraceEvery) +
        " polls of play and its end, the poll counted from the\n"
        "# stretch's first: room, the player's world position, hit points and lives, the boss gauge's\n"
        "# hit points, the score. Written by the route finder from the stretch's own play, never by\n"
        "# hand: sixfold_route --retrace STRETCH_FILE (or --retrace-all) writes it again.\n";
    for (const TraceSample& s : samples)
        text += formatTraceSample(s) + "\n";
    return text;
}

bool writeTrace(const fs::path& stretchFile, const std::vector<TraceSample>& samples) {
    std::ofstream out(traceFileOf(stretchFile), std::ios::trunc);
    out << formatTrace(stretchFile, samples);
    return bool(out);
}

std::optional<TraceSample> parseTraceSample(const std::string& line) {
    static const std::regex form(
        R"((\d+) room (\d+):(\d+) x (-?\d+) y (-?\d+) hp (-?\d+) lives (\d+) boss (-?\d+) score (\d+))");
    std::smatch m;
    if (!std::regex_match(line, m, form)) return std::nullopt;
    TraceSample s;
    try {
        s.poll = std::stoull(m[1].str());
        int* const fields[] = {&s.stage, &s.room,          &s.x,    &s.y, &s.hitPoints,
                               &s.lives, &s.bossHitPoints, &s.score};
        for (int i = 0; i < 8; ++i)
            *fields[i] = std::stoi(m[i + 2].str());
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
        if (line.empty() || line[0] == '#') continue;
        const std::optional<TraceSample> s = parseTraceSample(line);
        if (!s) return fail("a sample wants 'POLL room S:R x X y Y hp H lives L boss B score N'");
        if (!samples.empty() && s->poll <= samples.back().poll) return fail("the polls do not rise");
        samples.push_back(*s);
    }
    if (samples.empty()) {
        *error = traceFile.string() + ": no samples";
        return std::nullopt;
    }
    return samples;
}

std::string traceDifference(const TraceSample& recorded, const TraceSample& played) {
    std::string differs;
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
