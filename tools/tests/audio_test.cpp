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
        {"voice square\nrepeat 40 { c4/256 }\n", true, "s.txt:2 "},
        // Scores of instruments and sections.
        {"instrument a square\nsection A\nb: c4/4\n", true, "s.txt:3 "},
        {"instrument a square\na: c4/4\n", true, "s.txt:2 "},
        {"instrument a square\nsection A\na: c4/4\nplay A B\n", true, "s.txt:4 "},
        {"instrument a square\nsection A\na: c4/4\n", true, "s.txt "},
        {"instrument d drums\nsection A\nd: k/4 q/4\n", true, "s.txt:3 "},
        {"instrument a square echo=3\n", true, "s.txt:1 "},
        {"instrument a square vib=5,9\n", true, "s.txt:1 "},
        {"voice square\nc4/4\ninstrument a square\n", true, "s.txt:3 "},
        {"instrument a square\ninstrument b saw\nsection A\na: c4/4\nb: c4/8\nplay A\n", true, "s.txt:3 "},
        {"instrument a square\nsection A\na: c4+r/4\n", true, "s.txt:3 "},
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

TEST(Scores, SectionsArePlayedInTheirOrderAndMovedAsAsked) {
    const Score s = parseScore("tempo 120\n"
                               "instrument lead square\n"
                               "instrument drums drums\n"
                               "section A\n"
                               "lead: c4/4 e4+g4/4\n"
                               "drums: k/2 s/6\n"
                               "section B\n"
                               "lead: r/4 d4/12\n"
                               "play A B A^2\n",
                               "s.txt");
    EXPECT_EQ(s.playOrder, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(s.sectionStarts, (std::vector<int>{0, 8, 24}));
    EXPECT_EQ(s.totalSteps(), 32);
    const auto& lead = s.voices[0].notes;
    ASSERT_EQ(lead.size(), 6u);
    EXPECT_EQ(lead[1].midi, 64);
    EXPECT_EQ(lead[1].more, std::vector<int>{67}); // the chord's other note
    EXPECT_EQ(lead[4].startStep, 24);
    EXPECT_EQ(lead[4].midi, 62); // moved up a whole tone
    EXPECT_EQ(lead[5].more, std::vector<int>{69});
    const auto& drums = s.voices[1].notes; // B leaves the drums out; hits are never moved
    ASSERT_EQ(drums.size(), 4u);
    EXPECT_EQ(drums[2].startStep, 24);
    EXPECT_EQ(drums[2].midi, DrumKick);
}

// What rings on past the end of a looping song sounds over its start, so the seam joins; a song
// that plays once ends in silence.
TEST(Scores, ALoopingSongJoinsAtItsSeamAndAJingleEndsInSilence) {
    auto render = [](const char* loop) {
        return renderScore(parseScore(std::string("tempo 120\nloop ") + loop +
                                          "\ninstrument a sine vol=0.5 release=0.4\n"
                                          "instrument b triangle vol=0.2\n"
                                          "section A\na: r/12 a4/4\nb: c3/16\nplay A\n",
                                      "s.txt"));
    };
    const std::vector<float> loop = render("yes"), once = render("no");
    ASSERT_EQ(loop.size(), size_t(2 * kSampleRate));
    ASSERT_EQ(once.size(), loop.size());
    float peak = 0;
    for (float v : loop)
        peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, kSongPeak, 1e-3);
    // The sine's release is heard over the start of the next time round...
    float startLoop = 0, startOnce = 0;
    for (size_t i = 0; i < size_t(kSampleRate / 10); ++i) {
        startLoop = std::max(startLoop, std::abs(loop[i]));
        startOnce = std::max(startOnce, std::abs(once[i]));
    }
    EXPECT_GT(startLoop, startOnce + 0.1f);
    // ...so going round from the last sample to the first carries on the wave's course.
    const float predicted = 2 * loop[loop.size() - 1] - loop[loop.size() - 2];
    EXPECT_LT(std::abs(loop.front() - predicted), 0.03f);
    EXPECT_LT(std::abs(once.back()), 1e-4f);
}

TEST(Scores, AnEchoRepeatsANoteSofterAfterItsSteps) {
    const std::vector<float> s = renderScore(parseScore("tempo 120\nloop no\n"
                                                        "instrument a square echo=4,0.5\n"
                                                        "instrument b square vol=0.01\n"
                                                        "section A\na: c5/1 r/15\nb: r/15 c2/1\nplay A\n",
                                                        "s.txt"));
    auto loudest = [&](double from, double to) {
        float peak = 0;
        for (size_t i = size_t(from * kSampleRate); i < size_t(to * kSampleRate); ++i)
            peak = std::max(peak, std::abs(s[i]));
        return peak;
    };
    // A step is 1/8 s: the note, silence, its echo half as loud four steps on, then a quarter.
    const float note = loudest(0, 0.1), gap = loudest(0.15, 0.45), echo = loudest(0.5, 0.6),
                second = loudest(1.0, 1.1);
    EXPECT_LT(gap, note * 0.05f);
    EXPECT_NEAR(echo / note, 0.5f, 0.05f);
    EXPECT_NEAR(second / note, 0.25f, 0.05f);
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
