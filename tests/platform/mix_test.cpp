// The SDL backend's mix as the device receives it, through SDL's disk audio driver: the loudest
// song of the demo data under its eight loudest sound effects, all at once, never reaches full
// scale.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "platform/platform_fixture.h"
#include "platform/pxtone.h"

namespace {

namespace fs = std::filesystem;

// The largest sample of an Ogg Vorbis file as decoded (0 when unreadable).
float decodedPeak(const fs::path& p) {
    OggVorbis_File vf;
    if (ov_fopen(p.c_str(), &vf) != 0) return 0;
    const int channels = ov_info(&vf, -1)->channels;
    float peak = 0, **pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) > 0;)
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < n; ++i)
                peak = std::max(peak, std::abs(pcm[c][i]));
    ov_clear(&vf);
    return peak;
}

// The stems of the Ogg files in a folder, loudest first.
std::vector<std::string> loudestFirst(const fs::path& dir) {
    std::vector<std::pair<float, std::string>> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".ogg")
            files.emplace_back(decodedPeak(e.path()), e.path().stem().string());
    std::sort(files.rbegin(), files.rend());
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back(f.second);
    return names;
}

TEST(SdlMix, LoudestSongUnderEightLoudestEffectsNeverReachesFullScale) {
    const fs::path demo(SIXFOLD_DEMO_DIR);
    const std::vector<std::string> songs = loudestFirst(demo / "bgm");
    const std::vector<std::string> effects = loudestFirst(demo / "data" / "se");
    ASSERT_FALSE(songs.empty());
    ASSERT_GE(effects.size(), 8u);

    const fs::path out = fs::temp_directory_path() / ("sixfold_mix_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    unsetenv("DISPLAY");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    PlatformConfig config;
    config.backend = Backend::Sdl;
    config.dataDir = demo.string();
    platformConfigure(config);
    const bool started = dxDxLib_Init() == 0;
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!started) GTEST_SKIP() << "no off-screen display in this SDL";

    ASSERT_EQ(pxtone_Tune_Load(nullptr, nullptr, ("bgm\\" + songs[0] + ".ptcop").c_str()), 1);
    pxtone_Tune_Start(0, 0);
    const bool mixing = platformMusicState().mixerPlaying;
    std::vector<int> handles;
    for (int i = 0; i < 8; ++i)
        handles.push_back(dxLoadSoundMem(("data\\se\\" + effects[i] + ".ogg").c_str()));
    dxWaitTimer(100);
    for (int h : handles)
        dxPlaySoundMem(h, 1, 1);
    dxWaitTimer(600);
    dxDxLib_End(); // closes the device and its file
    if (!mixing) GTEST_SKIP() << "no disk audio driver in this SDL";

    // The device takes the mix as 32-bit floating point samples, where full scale is 1.
    std::ifstream file(out, std::ios::binary);
    std::vector<float> samples;
    for (float v; file.read(reinterpret_cast<char*>(&v), sizeof v);)
        samples.push_back(v);
    fs::remove(out);
    ASSERT_GT(samples.size(), 44100u * 2 / 4) << "a quarter of a second of stereo at the least";
    float peak = 0;
    size_t full = 0;
    for (float v : samples) {
        peak = std::max(peak, std::abs(v));
        full += std::abs(v) >= 1.0f;
    }
    EXPECT_EQ(full, 0u) << songs[0] << " and " << effects[0] << ".. peak at " << peak;
    EXPECT_GT(peak, 0.5f); // the mix is heard, not held down
}

} // namespace
