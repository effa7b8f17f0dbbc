#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio.h"

namespace {

std::string errorOf(const std::string& text, bool score) {
    try {
        if (score)
            parseScore(text, "s.txt");
        else
            parseSoundEffects(text, "fx.txt");
    } catch (const ParseError& e) {
        return e.where + " " + e.message;
    }
    return "";
}

} // namespace

TEST(SoundSources, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        bool score;
        const char* where;
    };
    const Case cases[] = {
        {"sound a\nsquare len=0.1\nsquare len=x\n", false, "fx.txt:3 "},
        {"square len=0.1\n", false, "fx.txt:1 "},
        {"sound a\nkazoo len=0.1\n", false, "fx.txt:2 "},
        {"sound a\nsquare len=9\n", false, "fx.txt:2 "},
        {"sound a\n", false, "fx.txt "},
        {"tempo 120\nvoice square\nc4/4 h4/4\n", true, "s.txt:3 "},
        {"voice square\nc4/0\n", true, "s.txt:2 "},
        {"c4/4\n", true, "s.txt:1 "},
        {"tempo 5\n", true, "s.txt:1 "},
        {"voice square\nrepeat 2 { c4/4\n", true, "s.txt:2 "},
        {"tempo 120\n", true, "s.txt "},
        // Numbers a conversion could not hold are refused, not converted.
        {"sound a\nsquare attack=-1\n", false, "fx.txt:2 "},
        {"sound a\nsquare f=1e300\n", false, "fx.txt:2 "},
        {"transpose 1e30\n", true, "s.txt:1 "},
        {"voice square\nc4/2.5\n", true, "s.txt:2 "},
        {"voice square\nrepeat 1e12 { c4/4 }\n", true, "s.txt:2 "},
        {"voice square\nrepeat 20 { c4/256 }\n", true, "s.txt:2 "},
    };
    for (const Case& c : cases) {
        std::string err = errorOf(c.text, c.score);
        EXPECT_EQ(err.rfind(c.where, 0), 0u) << c.text << " -> " << err;
    }
}

TEST(Scores, NotesRepeatsAndRestsFillTheirSteps) {
    Score s = parseScore("tempo 120\nloop no\nvoice square\nrepeat 3 { c4/2 } | r/2 bb3/4\n", "s.txt");
    ASSERT_EQ(s.voices.size(), 1u);
    const auto& n = s.voices[0].notes;
    ASSERT_EQ(n.size(), 5u);
    EXPECT_EQ(n[3].midi, -1);
    EXPECT_EQ(n[4].midi, 58); // b flat below middle C
    EXPECT_EQ(n[4].startStep, 8);
    EXPECT_EQ(s.totalSteps(), 12);
    EXPECT_FALSE(s.loops);
    // 12 sixteenths at 120 a minute last 1.5 s: a looping song ends exactly on its bar.
    EXPECT_EQ(renderScore(s).size(), size_t(kSampleRate * 3 / 2));
}

TEST(Effects, RenderWithinRangeAndLastAsLongAsTheLongestVoice) {
    auto fx = parseSoundEffects("sound a\nsquare at=0.1 len=0.2 f=440:880 vol=3\nnoise len=0.05\n", "fx.txt");
    std::vector<float> s = renderEffect(fx[0]);
    EXPECT_EQ(s.size(), size_t(0.3 * kSampleRate));
    // Three times full scale is turned down to the ceiling as a whole: its peak lies on the
    // ceiling, and its fade is kept (clipped, the square would be flat at full scale throughout).
    float loudest = 0;
    for (float v : s)
        loudest = std::max(loudest, std::abs(v));
    EXPECT_NEAR(loudest, kEffectCeiling, 1e-4);
    EXPECT_GT(std::abs(s[size_t(0.15 * kSampleRate)]), std::abs(s[size_t(0.25 * kSampleRate)]) + 0.1f);
    // An effect under the ceiling keeps its level.
    auto quiet = parseSoundEffects("sound q\nsquare len=0.1 vol=0.3 attack=0\n", "fx.txt");
    float peak = 0;
    for (float v : renderEffect(quiet[0]))
        peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.3f, 1e-4);
}

TEST(Ogg, EncodingRepeatsByteForByte) {
    std::vector<float> tone(kSampleRate / 4);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = (i / 25) % 2 ? 0.3f : -0.3f;
    std::vector<uint8_t> a = encodeOgg(tone), b = encodeOgg(tone);
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(0, std::memcmp(a.data(), "OggS", 4));
    EXPECT_EQ(a, b);
    EXPECT_GT(encodeOgg({}).size(), 0u); // an empty sound is still a valid stream
}
