#include "demo_data.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "audio.h"
#include "image.h"
#include "key_names.h"

std::string readSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParseError{path, "cannot read the file"};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

void put(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!writeFile(path, bytes)) throw std::runtime_error("cannot write " + path);
}

} // namespace

void buildSounds(const std::string& assets, const std::string& out) {
    const std::string file = assets + "/sounds.txt";
    std::vector<SoundEffect> effects = parseSoundEffects(readSource(file), "sounds.txt");
    std::map<std::string, const SoundEffect*> byName;
    for (const auto& e : effects) {
        if (byName.count(e.name)) throw ParseError{"sounds.txt", "sound '" + e.name + "' defined twice"};
        byName[e.name] = &e;
    }
    for (const char* name : kSoundEffectNames) {
        auto it = byName.find(name);
        if (it == byName.end())
            throw ParseError{"sounds.txt", std::string("the game needs a sound '") + name + "'"};
        put(out + "/data/se/" + name + ".ogg", encodeOgg(renderEffect(*it->second)));
        byName.erase(it);
    }
    if (!byName.empty())
        throw ParseError{"sounds.txt", "sound '" + byName.begin()->first + "' is not one the game loads"};
}

void buildSongs(const std::string& assets, const std::string& out) {
    std::istringstream in(readSource(assets + "/songs.txt"));
    std::string line;
    std::map<std::string, bool> seen;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = "songs.txt:" + std::to_string(lineNo);
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name, scoreFile, opt;
        if (!(words >> name)) continue;
        if (!(words >> scoreFile)) throw ParseError{where, "expected: NAME SCORE [transpose=N] [tempo=T]"};
        if (seen[name]) throw ParseError{where, "song '" + name + "' listed twice"};
        seen[name] = true;
        Score score = parseScore(readSource(assets + "/songs/" + scoreFile), "songs/" + scoreFile);
        while (words >> opt) {
            size_t eq = opt.find('=');
            std::string key = opt.substr(0, eq), val = eq == std::string::npos ? "" : opt.substr(eq + 1);
            try {
                if (key == "transpose")
                    score.transpose += std::clamp(std::stoi(val), -48, 48);
                else if (key == "tempo")
                    score.tempo = std::clamp(std::stod(val), 30.0, 400.0);
                else
                    throw ParseError{where, "unknown option '" + opt + "'"};
            } catch (const std::logic_error&) {
                throw ParseError{where, "bad value in '" + opt + "'"};
            }
        }
        put(out + "/bgm/" + name + ".ogg", encodeOgg(renderScore(score)));
    }
}

void buildKeyNames(const std::string& assets, const std::string& out) {
    std::string text = buildKeyNameFile(readSource(assets + "/key_names.txt"), "key_names.txt");
    put(out + "/data/key.txt", std::vector<uint8_t>(text.begin(), text.end()));
}

void buildDemoData(const std::string& assets, const std::string& out) {
    buildKeyNames(assets, out);
    buildSounds(assets, out);
    buildSongs(assets, out);
    buildPictures(assets, out);
    buildRooms(assets, out);
}
