/*
 * Checks the built demo data in SIXFOLD_DEMO_DIR against the assets it comes from and the names
 * the game loads. One test builds it again into a temporary folder and compares bytes; the others
 * read the assets or the folder as it stands. Songs are tested from both ends: their scores are
 * parsed for length, looping and tune, then the Ogg files are decoded and measured against those
 * scores through seconds(). The readers report a file they cannot open by value (an empty vector,
 * -1 or a rate of 0), which the tests have to rule out.
 */
#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "audio.h"
#include "demo_data.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, so a missing counterpart shows as a
// difference from any file with content.
std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// The largest sample of an Ogg Vorbis file as decoded, in full scales (-1 when unreadable).
float decodedPeak(const fs::path& p) {
    OggVorbis_File vf;
    if (ov_fopen(p.c_str(), &vf) != 0) return -1;
    float peak = 0, **pcm = nullptr;
    int section = 0;
    // n counts samples per channel; 0 is the end of the stream and a negative value an error, and
    // both end the loop with the peak so far.
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        for (int c = 0; c < ov_info(&vf, -1)->channels; ++c)
            for (long i = 0; i < n; ++i)
                peak = std::max(peak, std::abs(pcm[c][i]));
    ov_clear(&vf);
    return peak;
}

} // namespace

TEST(DemoData, ABuildRepeatsTheSameBytes) {
    const fs::path again = fs::temp_directory_path() / ("sixfold_demo_" + std::to_string(::getpid()));
    buildDemoData(SIXFOLD_ASSETS_DIR, again.string());
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), again);
        EXPECT_EQ(bytesOf(e.path()), bytesOf(fs::path(SIXFOLD_DEMO_DIR) / rel)) << rel;
        ++files;
    }
    fs::remove_all(again);
    // Keeps the comparison from passing because the walk found little to compare: at least 62
    // files must have been seen.
    EXPECT_GT(files, 37u + 24u);
}

TEST(DemoData, HoldsEverySoundSongAndKeyNameTheGameAsksFor) {
    const fs::path demo(SIXFOLD_DEMO_DIR);
    for (const char* se : kSoundEffectNames)
        EXPECT_TRUE(fs::exists(demo / "data/se" / (std::string(se) + ".ogg"))) << se;
    for (const char* song : {"map",     "select",   "out", "gameover", "clear", "all_clear", "boss", "ending",
                             "vespern", "vespern2", "1",   "2",        "3",     "4",         "5",    "6",
                             "7",       "8",        "9",   "11",       "12",    "14"})
        EXPECT_TRUE(fs::exists(demo / "bgm" / (std::string(song) + ".ogg"))) << song;
    std::ifstream keys(demo / "data/key.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(keys, l);)
        lines.push_back(l);
    // A line's index is its key code, so 0xCB is line index 203; a short file must stop the test
    // before these lookups.
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0x01], "ESC");
    EXPECT_EQ(lines[0x2D], "X");
    EXPECT_EQ(lines[0xCB], "LEFT");
}

namespace {

bool playsOnce(const std::string& song) {
    return song == "out" || song == "clear" || song == "all_clear" || song == "ending" || song == "gameover";
}

// A step lasts 15 / tempo seconds, a quarter of a beat with the tempo in beats per minute: at 120
// it is 0.125 s, so 16 steps take 2 s.
double seconds(const Score& s) {
    return s.totalSteps() * 15.0 / s.tempo;
}

// The steps between the notes of a song's first tuned part: a tune moved to another key or played
// faster keeps them, so two songs alike in them are one song twice.
std::vector<int> tuneShape(const Score& s) {
    for (const ScoreVoice& v : s.voices) {
        if (v.wave == Wave::Drums || v.wave == Wave::Noise) continue;
        std::vector<int> steps;
        int last = -1;
        for (const auto& n : v.notes) {
            // A negative midi is skipped without touching last, so the step is measured across it:
            // 60, -1, 64, 67 gives 4, 3.
            if (n.midi < 0) continue;
            if (last >= 0) steps.push_back(n.midi - last);
            last = n.midi;
            if (steps.size() == 24) break;
        }
        // A voice with fewer than four steps is passed over for the next tuned one; if none has
        // enough, the empty result means no tune.
        if (steps.size() >= 4) return steps;
    }
    return {};
}

struct Decoded {
    std::vector<float> samples;
    int rate = 0;
};

// Keeps the first channel only, so samples.size() / rate is the length in seconds whatever the
// channel count.
Decoded decode(const fs::path& p) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(p.c_str(), &vf) != 0) return d;
    d.rate = int(ov_info(&vf, -1)->rate);
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
    ov_clear(&vf);
    return d;
}

} // namespace

TEST(DemoSongs, EachIsAPieceOfItsOwnLongEnoughToLoop) {
    const std::vector<SongLine> songs = songList(SIXFOLD_ASSETS_DIR);
    ASSERT_GE(songs.size(), 24u);
    std::map<std::string, std::string> scoreOf, shapeOf;
    for (const SongLine& song : songs) {
        SCOPED_TRACE(song.name);
        EXPECT_TRUE(scoreOf.emplace(song.scoreFile, song.name).second)
            << song.scoreFile << " is " << scoreOf[song.scoreFile] << "'s score too";
        EXPECT_TRUE(song.options.empty()) << "a song is its own score, not another moved";
        const Score s = parseScore(readSource(std::string(SIXFOLD_ASSETS_DIR) + "/songs/" + song.scoreFile),
                                   song.scoreFile);
        EXPECT_EQ(s.loops, !playsOnce(song.name));
        const std::set<std::string> sections(s.playOrder.begin(), s.playOrder.end());
        if (s.loops) {
            EXPECT_GE(seconds(s), 45.0);
            EXPECT_EQ(s.totalSteps() % 16, 0) << "loops on a whole bar";
            EXPECT_GE(sections.size(), 2u);
        }
        const std::vector<int> shape = tuneShape(s);
        // Built from iterators, the key keeps steps of 0 instead of ending at them; a step fits
        // its char while it lies between -128 and 127.
        std::string key(shape.begin(), shape.end());
        // Checked before the lookup, or two songs without a tune would be reported as sharing one.
        ASSERT_FALSE(shape.empty()) << "no tune";
        EXPECT_TRUE(shapeOf.emplace(key, song.name).second) << "the tune of " << shapeOf[key];
    }
}

// What a player hears: each file as long as its score, under full scale, a jingle ending in
// silence and a looping song going round without a jump.
TEST(DemoSongs, BuiltFilesKeepTheirLengthNeverClipAndJoinCleanly) {
    for (const SongLine& song : songList(SIXFOLD_ASSETS_DIR)) {
        SCOPED_TRACE(song.name);
        const Score s = parseScore(readSource(std::string(SIXFOLD_ASSETS_DIR) + "/songs/" + song.scoreFile),
                                   song.scoreFile);
        const Decoded d = decode(fs::path(SIXFOLD_DEMO_DIR) / "bgm" / (song.name + ".ogg"));
        ASSERT_EQ(d.rate, kSampleRate);
        ASSERT_GT(d.samples.size(), 3u);
        EXPECT_NEAR(double(d.samples.size()) / d.rate, seconds(s), 0.002);
        float peak = 0;
        for (float v : d.samples)
            peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 0.891f) << "peaks above -1 dBFS";
        EXPECT_GT(peak, 0.3f) << "barely heard";
        const size_t n = d.samples.size();
        if (s.loops) {
            // Going round from the last sample to the first is a step like those around it, not
            // a jump out of a quiet or smooth stretch.
            float nearby = 0;
            // Finds the largest sample-to-sample step in the first and last 20 ms; at i = 1 the
            // pairs are samples 0 and 1, and n - 2 and n - 1.
            for (size_t i = 1; i < size_t(d.rate / 50); ++i)
                nearby = std::max({nearby, std::abs(d.samples[i] - d.samples[i - 1]),
                                   std::abs(d.samples[n - i] - d.samples[n - i - 1])});
            // A nearby step of 0.04 allows 0.07 at the join; the added 0.01 leaves room for a tiny
            // step in near silence.
            EXPECT_LE(std::abs(d.samples[0] - d.samples[n - 1]), 1.5f * nearby + 0.01f)
                << "a click where the song comes round";
        } else {
            float tail = 0;
            for (size_t i = n - size_t(d.rate / 100); i < n; ++i)
                tail = std::max(tail, std::abs(d.samples[i]));
            EXPECT_LT(tail, 0.02f) << "does not end in silence";
        }
    }
}

TEST(DemoData, EverySoundEffectSoundsItsOwn) {
    // 37 files the game loads by name: none may be a copy of another, so each event is heard apart.
    std::vector<std::vector<uint8_t>> files;
    for (const char* se : kSoundEffectNames)
        files.push_back(bytesOf(fs::path(SIXFOLD_DEMO_DIR) / "data/se" / (std::string(se) + ".ogg")));
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_GT(files[i].size(), 100u) << kSoundEffectNames[i];
        for (size_t j = i + 1; j < files.size(); ++j)
            EXPECT_NE(files[i], files[j]) << kSoundEffectNames[i] << " and " << kSoundEffectNames[j];
    }
}

TEST(DemoData, SoundEffectsLeaveHeadroomAsDecoded) {
    // Mastered at -3 dBFS; the encoding may overshoot a little, but no effect comes near full scale.
    for (const char* se : kSoundEffectNames) {
        const float peak = decodedPeak(fs::path(SIXFOLD_DEMO_DIR) / "data/se" / (std::string(se) + ".ogg"));
        // The lower bound also catches the -1 of an unreadable file, which would pass the upper
        // one.
        EXPECT_GT(peak, 0.05f) << se;
        EXPECT_LT(peak, 0.891f) << se << " peaks above -1 dBFS";
    }
}
