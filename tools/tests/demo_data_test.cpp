#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "audio.h"
#include "demo_data.h"

namespace fs = std::filesystem;

namespace {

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
    ASSERT_EQ(lines.size(), 256u);
    EXPECT_EQ(lines[0x01], "ESC");
    EXPECT_EQ(lines[0x2D], "X");
    EXPECT_EQ(lines[0xCB], "LEFT");
}

TEST(DemoData, SongsThatPlayOnceEndAndTheOthersLoop) {
    std::istringstream manifest(readSource(std::string(SIXFOLD_ASSETS_DIR) + "/songs.txt"));
    int checked = 0;
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream w(line.substr(0, line.find('#')));
        std::string name, file;
        if (!(w >> name >> file)) continue;
        Score s = parseScore(readSource(std::string(SIXFOLD_ASSETS_DIR) + "/songs/" + file), file);
        const bool once =
            name == "out" || name == "clear" || name == "all_clear" || name == "ending" || name == "gameover";
        EXPECT_EQ(s.loops, !once) << name;
        if (s.loops) {
            EXPECT_EQ(s.totalSteps() % 16, 0) << name << " loops on a whole bar";
        }
        ++checked;
    }
    EXPECT_GE(checked, 24);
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
        EXPECT_GT(peak, 0.05f) << se;
        EXPECT_LT(peak, 0.891f) << se << " peaks above -1 dBFS";
    }
}
