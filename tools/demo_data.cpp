/*
 * Turns the text sources under an assets directory into finished files under an output directory.
 * The builders defined here follow one path: readSource loads a whole source, a parser or
 * converter checks it, and put writes the resulting bytes. They share no state beyond the two
 * directory paths, so the builder for one kind of data can run without the others. Errors travel
 * as exceptions, so the first one ends the run and files already written stay on disk.
 */
#include "demo_data.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "audio.h"
#include "image.h"
#include "key_names.h"

std::string readSource(const std::string& path) {
    // Binary mode hands the parsers the file's exact bytes, with no line-ending translation on any
    // platform.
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
    // The map points into effects, so that vector must not grow or be reordered while byName is in
    // use.
    std::map<std::string, const SoundEffect*> byName;
    for (const auto& e : effects) {
        if (byName.count(e.name)) throw ParseError{"sounds.txt", "sound '" + e.name + "' defined twice"};
        byName[e.name] = &e;
    }
    // Each name the game needs is taken out of the map once written, so whatever remains
    // afterwards is a sound nobody asked for. A missing name is found only when its turn comes,
    // after the earlier files are out.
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

std::vector<SongLine> songList(const std::string& assets) {
    std::istringstream in(readSource(assets + "/songs.txt"));
    std::vector<SongLine> songs;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = "songs.txt:" + std::to_string(lineNo);
        // Without a '#', find gives npos and substr keeps the whole line. A blank or comment-only
        // line then yields no first word and is skipped, though it still counts towards lineNo.
        std::istringstream words(line.substr(0, line.find('#')));
        SongLine song{"", "", {}, where};
        if (!(words >> song.name)) continue;
        if (!(words >> song.scoreFile))
            throw ParseError{where, "expected: NAME SCORE [transpose=N] [tempo=T]"};
        // The name becomes the output file name, so two songs sharing one would overwrite each
        // other.
        for (const SongLine& other : songs)
            if (other.name == song.name) throw ParseError{where, "song '" + song.name + "' listed twice"};
        for (std::string opt; words >> opt;)
            song.options.push_back(opt);
        songs.push_back(song);
    }
    return songs;
}

namespace {

Score songScore(const std::string& assets, const SongLine& song) {
    Score score = parseScore(readSource(assets + "/songs/" + song.scoreFile), "songs/" + song.scoreFile);
    score.name = song.name;
    for (const std::string& opt : song.options) {
        // An option without '=' becomes a key with an empty value. A bare "tempo" therefore makes
        // stod throw and is reported as a bad value.
        const size_t eq = opt.find('=');
        const std::string key = opt.substr(0, eq), val = eq == std::string::npos ? "" : opt.substr(eq + 1);
        try {
            // transpose adds to what the score already has, while tempo replaces it. A score at
            // transpose 2 given transpose=3 ends at 5, and tempo=500 is held to 400.
            if (key == "transpose")
                score.transpose += std::clamp(std::stoi(val), -48, 48);
            else if (key == "tempo")
                score.tempo = std::clamp(std::stod(val), 30.0, 400.0);
            else
                throw ParseError{song.where, "unknown option '" + opt + "'"};
        } catch (const std::logic_error&) {
            throw ParseError{song.where, "bad value in '" + opt + "'"};
        }
    }
    return score;
}

} // namespace

void buildSong(const std::string& assets, const std::string& out, const std::string& name) {
    // The whole list is parsed first, so a malformed line for another song also stops this one;
    // other songs' scores are not read.
    for (const SongLine& song : songList(assets))
        if (song.name == name) {
            put(out + "/bgm/" + name + ".ogg", encodeOgg(renderScore(songScore(assets, song))));
            return;
        }
    throw ParseError{"songs.txt", "no song '" + name + "'"};
}

void buildSongs(const std::string& assets, const std::string& out) {
    // Each song is rendered and encoded on its own, a few at a time.
    const std::vector<SongLine> songs = songList(assets);
    std::vector<Score> scores;
    for (const SongLine& song : songs)
        scores.push_back(songScore(assets, song)); // every source error before any work
    // One slot per song exists before the threads start, so workers fill different elements
    // without a lock and the vector never reallocates under them.
    std::vector<std::vector<uint8_t>> files(songs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one worker, and k keeps the result tied
        // to its song whichever finishes first.
        for (size_t k; (k = next++) < songs.size();)
            files[k] = encodeOgg(renderScore(scores[k]));
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    // The calling thread takes a share too, which is why the loop above starts one thread fewer
    // than the total.
    work();
    for (std::thread& t : workers)
        t.join();
    // Writing waits for the joins, which make every slot of files complete and visible here.
    for (size_t k = 0; k < songs.size(); ++k)
        put(out + "/bgm/" + songs[k].name + ".ogg", files[k]);
}

void buildKeyNames(const std::string& assets, const std::string& out) {
    std::string text = buildKeyNameFile(readSource(assets + "/key_names.txt"), "key_names.txt");
    put(out + "/data/key.txt", std::vector<uint8_t>(text.begin(), text.end()));
}

void buildDemoData(const std::string& assets, const std::string& out, bool withSongs) {
    buildKeyNames(assets, out);
    buildSounds(assets, out);
    if (withSongs) buildSongs(assets, out);
    buildPictures(assets, out);
    buildRooms(assets, out);
}
