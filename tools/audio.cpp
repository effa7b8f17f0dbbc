/*
 * Turns a text description of sound effects into audio: the text is parsed into effects made of
 * voices, an effect's voices are summed into one mono float buffer, and a separate encoder packs
 * any such buffer into Ogg Vorbis bytes in memory. Malformed text is reported by throwing
 * ParseError, while the encoder signals refused settings by returning an empty vector. Rendering
 * is repeatable because each effect starts its own noise generator from the same seed. Voices
 * share that generator, so reordering them can change how the noisy ones sound.
 */
#include "audio.h"

#include "source_words.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

const char* const kSoundEffectNames[37] = {
    "start",  "swish",  "shock",     "destroy", "heart",   "weapon",   "close", "wing",  "hit",   "meat",
    "hwater", "pause",  "cross",     "quake",   "root",    "1up",      "burst", "mball", "break", "crack",
    "stream", "splash", "pane",      "bridge",  "thunder", "crash",    "drop",  "chain", "throw", "fire",
    "black",  "d_wing", "d_thunder", "beam",    "flame",   "converge", "gbat",
};

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A tiny deterministic noise source, the same on every build.
struct Noise {
    // Must not be zero: the shifts and xors below would then yield zero for ever.
    uint32_t state = 0x1234567u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1..1; a state of 2147483648, for instance, gives 0.
        return double(state) / 2147483648.0 - 1.0;
    }
};

// The phase counts cycles, not radians, and only its fraction matters. The triangle starts at -1,
// crosses 0 at a quarter cycle and peaks at 1 halfway.
double waveSample(Wave wave, double phase, double duty, double held) {
    double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return p < duty ? 1.0 : -1.0;
    case Wave::Triangle:
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Noise:
        return held;
    case Wave::Drums:
        return 0; // drums are songs' alone
    }
    return 0;
}

Wave waveNamed(const std::string& s, const std::string& where) {
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "sine") return Wave::Sine;
    if (s == "noise") return Wave::Noise;
    throw ParseError{where, "unknown wave '" + s + "'"};
}

// Renders one tone into out from sample `from`, `count` samples long.
void renderTone(std::vector<float>& out, size_t from, size_t count, Wave wave, double f0, double f1,
                double volume, double attack, double decay, bool exponential, double duty, double vibrato,
                Noise& noise) {
    // Grows the buffer but never shrinks it, so a short voice can be added over a longer one, and
    // a gap before a late voice is filled with silence.
    if (out.size() < from + count) out.resize(from + count, 0.0f);
    // A noise value is drawn even for waves that don't use it, so every voice moves the shared
    // sequence on.
    double phase = 0, held = noise.next(), lastCycle = 0;
    const size_t attackN = size_t(attack * kSampleRate);
    const size_t releaseN = std::min<size_t>(count, 64); // a short release keeps notes click-free
    for (size_t i = 0; i < count; ++i) {
        // Runs from 0 on the first sample to 1 on the last, so a glide lands exactly on f1; a
        // single sample would otherwise divide by zero.
        double t = count > 1 ? double(i) / double(count - 1) : 0;
        double f = f0 + (f1 - f0) * t;
        if (vibrato > 0) f *= 1 + 0.06 * std::sin(kTwoPi * vibrato * double(i) / kSampleRate);
        // Summing the steps keeps the wave continuous while the frequency glides or wobbles;
        // multiplying the current frequency by the elapsed time would bend the pitch wrongly.
        phase += f / kSampleRate;
        // Noise keeps its value for a whole cycle, so the frequency sets how often it changes: at
        // 1000 Hz, about 1000 new values a second.
        if (wave == Wave::Noise && std::floor(phase) != lastCycle) {
            lastCycle = std::floor(phase);
            held = noise.next();
        }
        double env = 1;
        if (attackN > 0 && i < attackN) env = double(i) / double(attackN);
        if (decay > 0) {
            double s = double(i) / kSampleRate;
            // After `decay` seconds the linear fade reaches 0, while the exponential one is at
            // exp(-4), about 0.018.
            env *= exponential ? std::exp(-4.0 * s / decay) : std::max(0.0, 1 - s / decay);
        }
        // With 64 release samples the factor falls from 64/64 to 1/64 on the last one. A tone
        // shorter than that fades over its whole length.
        if (i + releaseN >= count) env *= double(count - i) / double(releaseN);
        out[from + i] += float(volume * env * waveSample(wave, phase, duty, held));
    }
}

} // namespace

// Reads line by line: "sound NAME" opens an effect, and each later line adds a voice to it, such
// as "square f=880:440 len=0.2 decay=exp". Keys may come in any order, and a repeated key
// overwrites the earlier value.
std::vector<SoundEffect> parseSoundEffects(const std::string& text, const std::string& fileName) {
    std::vector<SoundEffect> out;
    std::istringstream in(text);
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        auto w = words(line);
        if (w.empty()) continue;
        if (w[0] == "sound") {
            if (w.size() != 2) throw ParseError{where, "expected: sound NAME"};
            out.push_back(SoundEffect{w[1], {}});
            continue;
        }
        if (out.empty()) throw ParseError{where, "voice before the first 'sound'"};
        EffectVoice v;
        v.wave = waveNamed(w[0], where);
        for (size_t i = 1; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            if (eq == std::string::npos) throw ParseError{where, "expected key=value, got '" + w[i] + "'"};
            std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
            if (key == "f") {
                size_t colon = val.find(':');
                // "880:440" glides from 880 to 440. Without a colon the substr takes the whole
                // value, and both ends get the same frequency.
                v.freqFrom = numberIn(val.substr(0, colon), where, 1, 20000);
                v.freqTo = colon == std::string::npos ? v.freqFrom
                                                      : numberIn(val.substr(colon + 1), where, 1, 20000);
            } else if (key == "at")
                v.start = number(val, where);
            else if (key == "len")
                v.length = number(val, where);
            else if (key == "vol")
                v.volume = numberIn(val, where, 0, 4);
            else if (key == "attack")
                v.attack = numberIn(val, where, 0, 5);
            else if (key == "duty")
                v.duty = numberIn(val, where, 0, 1);
            else if (key == "vib")
                v.vibrato = numberIn(val, where, 0, 200);
            else if (key == "decay") {
                if (val != "exp" && val != "lin") throw ParseError{where, "decay is exp or lin"};
                v.exponential = val == "exp";
            } else
                throw ParseError{where, "unknown key '" + key + "'"};
        }
        // Checked once the line is read, so that defaults left in place are tested too. Together
        // the limits keep an effect within 10 seconds.
        if (v.length <= 0 || v.length > 5 || v.start < 0 || v.start > 5)
            throw ParseError{where, "a voice lasts 0..5 s and starts within 5 s"};
        out.back().voices.push_back(v);
    }
    // An effect is only known to be complete when the next one begins or the text ends, hence this
    // late check, which names the file but no line.
    for (const auto& e : out)
        if (e.voices.empty()) throw ParseError{fileName, "sound '" + e.name + "' has no voice"};
    return out;
}

std::vector<float> renderEffect(const SoundEffect& effect) {
    std::vector<float> out;
    Noise noise;
    for (const EffectVoice& v : effect.voices) {
        size_t from = size_t(v.start * kSampleRate), count = size_t(v.length * kSampleRate);
        // The voice's length is passed as its decay time too, so the fade always spans the whole
        // voice.
        renderTone(out, from, count, v.wave, v.freqFrom, v.freqTo, v.volume, v.attack, v.length,
                   v.exponential, v.duty, v.vibrato, noise);
    }
    // Mastered with headroom: an effect whose voices add up past the ceiling is turned down as a
    // whole (never clipped), so that it still leaves room when it sounds over a song.
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::abs(v));
    // One gain for all samples keeps the balance between voices: a peak at twice the ceiling
    // halves everything. Quieter effects are not raised.
    if (peak > kEffectCeiling)
        for (float& v : out)
            v *= kEffectCeiling / peak;
    return out;
}

std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, float quality, int rate) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        // Only `vi` has been set up at this point, so nothing else needs clearing.
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x5F1F01D); // a fixed serial: the same bytes on every build

    std::vector<uint8_t> out;
    // The page points into memory owned by the stream, which later calls may reuse, so its bytes
    // are copied at once.
    auto putPage = [&](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    // Flushing forces the three headers out now, since Vorbis requires audio to begin on a fresh
    // page.
    while (ogg_stream_flush(&os, &og) != 0)
        putPage(og);

    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // 2500 samples go in as 1024, 1024 and 452; the next pass gets 0, which marks the end.
        size_t n = std::min<size_t>(1024, samples.size() - pos);
        if (n == 0) {
            // Writing zero samples tells the encoder that the input is over, so that it can finish
            // its last blocks and flag the final packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buffer[0], samples.data() + pos, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        // One write may complete no block or several, so everything ready is drained before more
        // input goes in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    putPage(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        // Writes out whatever is still buffered after the end of input, then ends the loop even if
        // no page carried the end flag.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &og) != 0) {
                putPage(og);
                if (ogg_page_eos(&og)) eos = true;
            }
            eos = true;
        }
    }
    // The encoder state refers to `vi`, so `vi` is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
