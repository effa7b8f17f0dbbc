/*
 * Turns the text of a score into voices of timed notes, and those into one buffer of samples.
 * parseScore reads two forms: voices each followed by their notes, or instruments, sections and a
 * play order, which arrange lays out into the same note lists per voice. renderScore then renders
 * each voice by itself, with its filter and echo, adds them up and scales the sum to a set peak.
 * Times are whole steps until rendering turns them into samples. A malformed score is thrown as a
 * ParseError, and the noise starts from a fixed state, so a score renders alike each time.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "audio.h"
#include "source_words.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxSteps = 8192; // about three minutes at the slowest tempo a score is played

Wave scoreWave(const std::string& s, const std::string& where) {
    static const std::pair<const char*, Wave> names[] = {
        {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"sine", Wave::Sine},     {"noise", Wave::Noise},       {"drums", Wave::Drums},
    };
    for (auto [name, wave] : names)
        if (s == name) return wave;
    throw ParseError{where, "unknown wave '" + s + "'"};
}

// "a,b": two numbers within their ranges.
std::pair<double, double> numberPair(const std::string& s, const std::string& where, double hiA, double hiB) {
    // Splits at the first comma; both numbers start from 0, each with its own upper bound.
    const size_t comma = s.find(',');
    if (comma == std::string::npos) throw ParseError{where, "expected two numbers 'A,B', got '" + s + "'"};
    return {numberIn(s.substr(0, comma), where, 0, hiA), numberIn(s.substr(comma + 1), where, 0, hiB)};
}

// The key=value settings of an instrument (or an old-style voice) from word `first` on.
ScoreVoice voiceSettings(const std::vector<std::string>& w, size_t first, Wave wave,
                         const std::string& where) {
    // Starts from the voice's defaults, so a setting left out keeps its own. A key given twice
    // takes the later value.
    ScoreVoice v;
    v.wave = wave;
    for (size_t i = first; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        if (eq == std::string::npos) throw ParseError{where, "expected key=value, got '" + w[i] + "'"};
        const std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
        if (key == "vol")
            v.volume = numberIn(val, where, 0, 4);
        else if (key == "duty")
            v.duty = numberIn(val, where, 0, 1);
        else if (key == "attack")
            v.attack = numberIn(val, where, 0, 5);
        else if (key == "decay")
            v.decay = numberIn(val, where, 0, 60);
        else if (key == "sustain")
            v.sustain = numberIn(val, where, 0, 1);
        else if (key == "release")
            v.release = numberIn(val, where, 0, 5);
        else if (key == "vib")
            std::tie(v.vibratoRate, v.vibratoDepth) = numberPair(val, where, 20, 2);
        else if (key == "pwm")
            v.pwm = numberIn(val, where, 0, 20);
        else if (key == "detune")
            v.detune = numberIn(val, where, 0, 100);
        else if (key == "lowpass")
            v.lowpass = numberIn(val, where, 0, 10000);
        else if (key == "echo") {
            // The feedback's bound of 0.9 matters to renderVoice: its count of repeats ends only
            // because each echo is weaker than the one before.
            const size_t comma = val.find(',');
            if (comma == std::string::npos) throw ParseError{where, "expected echo=STEPS,FEEDBACK"};
            v.echoSteps = wholeIn(val.substr(0, comma), where, 1, 32);
            v.echoFeedback = numberIn(val.substr(comma + 1), where, 0, 0.9);
        } else
            throw ParseError{where, "unknown key '" + key + "'"};
    }
    return v;
}

int noteNumber(const std::string& tok, const std::string& where) {
    // c4, c#4, db4 ... ; middle C is c4 = 60.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (tok.empty() || tok[0] < 'a' || tok[0] > 'g') throw ParseError{where, "bad note '" + tok + "'"};
    int n = base[tok[0] - 'a'];
    size_t i = 1;
    // A 'b' after the letter is a flat only when something follows it. "bb3" is thus b flat: 11 -
    // 1 = 10, and with its octave 12 * 4 + 10 = 58.
    if (i < tok.size() && tok[i] == '#')
        n++, i++;
    else if (i < tok.size() && tok[i] == 'b' && i + 1 < tok.size())
        n--, i++;
    // The octave is exactly one digit and ends the token, so "c", "c10" and "c4x" are all refused.
    if (i >= tok.size() || !std::isdigit(static_cast<unsigned char>(tok[i])) || i + 1 != tok.size())
        throw ParseError{where, "bad note '" + tok + "'"};
    return 12 * (tok[i] - '0' + 1) + n;
}

int drumNumber(const std::string& tok, const std::string& where) {
    static const std::pair<const char*, int> hits[] = {{"k", DrumKick}, {"s", DrumSnare},
                                                       {"h", DrumHat},  {"o", DrumOpenHat},
                                                       {"t", DrumTom},  {"cr", DrumCrash}};
    for (auto [name, hit] : hits)
        if (tok == name) return hit;
    throw ParseError{where, "bad drum hit '" + tok + "' (k s h o t cr)"};
}

// The tokens of a note line, with "|" dropped and "repeat N { ... }" written out.
std::vector<std::string> noteTokens(const std::vector<std::string>& w, size_t first,
                                    const std::string& where) {
    std::vector<std::string> tokens;
    for (size_t i = first; i < w.size(); ++i) {
        if (w[i] == "repeat") {
            // The size is tested before the words after "repeat" are read.
            if (i + 2 >= w.size() || w[i + 2] != "{") throw ParseError{where, "expected: repeat N { ... }"};
            const int times = wholeIn(w[i + 1], where, 1, 64);
            // The first '}' closes the repeat, so repeats do not nest. "repeat 2 { c4/2 e4/2 }" is
            // written out as c4/2 e4/2 c4/2 e4/2.
            const size_t close = size_t(std::find(w.begin() + long(i), w.end(), "}") - w.begin());
            if (close == w.size()) throw ParseError{where, "repeat without its '}'"};
            for (int t = 0; t < times; ++t)
                tokens.insert(tokens.end(), w.begin() + long(i + 3), w.begin() + long(close));
            // Leaves i on the brace, which the loop's own step then passes.
            i = close;
        } else if (w[i] != "|") {
            tokens.push_back(w[i]);
        }
    }
    return tokens;
}

// Appends a line's notes to a voice's list from step *cursor on.
void appendNotes(std::vector<ScoreVoice::Note>& notes, Wave wave, const std::vector<std::string>& tokens,
                 int* cursor, const std::string& where) {
    // Each token is NOTE/STEPS, where NOTE may be a chord joined with '+'. With the cursor at 8,
    // "c4+e4/4" becomes a note at step 8 for 4 steps with pitch 60 and 64 beside it, and the
    // cursor moves to 12.
    for (const std::string& tok : tokens) {
        const size_t slash = tok.find('/');
        if (slash == std::string::npos) throw ParseError{where, "expected NOTE/STEPS, got '" + tok + "'"};
        const int steps = wholeIn(tok.substr(slash + 1), where, 1, 256);
        std::vector<int> pitches;
        std::istringstream chord(tok.substr(0, slash));
        for (std::string one; std::getline(chord, one, '+');) {
            // The rest is tested first, so it works in a drum part too. It becomes -1, which the
            // renderer passes over; it still takes up its steps.
            if (one == "r")
                pitches.push_back(-1);
            else if (wave == Wave::Drums)
                pitches.push_back(drumNumber(one, where));
            else if (one == "x")
                pitches.push_back(0);
            else
                pitches.push_back(noteNumber(one, where));
        }
        // Nothing before the slash leaves the list empty. A rest may only stand alone: the
        // renderer looks for -1 in the first pitch and would take one further on as a note.
        if (pitches.empty() || (pitches.size() > 1 && std::count(pitches.begin(), pitches.end(), -1) > 0))
            throw ParseError{where, "bad note '" + tok + "'"};
        if (pitches.size() > 4) throw ParseError{where, "a chord of at most four notes"};
        notes.push_back({*cursor, steps, pitches[0], std::vector<int>(pitches.begin() + 1, pitches.end())});
        *cursor += steps;
        // Checked after each token, so a long repeat is stopped soon after it passes the limit.
        if (*cursor > kMaxSteps)
            throw ParseError{where, "a part longer than " + std::to_string(kMaxSteps) + " steps"};
    }
}

// A section as written, before it is placed in the song: its notes count their steps from the
// section's own start. Both maps are keyed by the instrument's index in Score::voices, and the
// cursors last from line to line, so a part may be spread over several lines.
struct Section {
    std::string where;                                     // its heading's file:line
    std::map<size_t, std::vector<ScoreVoice::Note>> parts; // by instrument
    std::map<size_t, int> cursors;
    int length() const {
        int steps = 0;
        for (auto [i, c] : cursors)
            steps = std::max(steps, c);
        return steps;
    }
};

// One entry of the play order. Its place in the file is kept because an unknown section can only
// be told once the whole score is read.
struct Played {
    std::string section;
    int transpose;
    std::string where;
};

// Lays the sections out in the order they are played, each as long as its longest part.
void arrange(Score& s, const std::map<std::string, Section>& sections, const std::vector<Played>& order,
             const std::string& fileName) {
    if (order.empty()) throw ParseError{fileName, "a score of sections needs a 'play' line"};
    // The step where the section being placed begins. Playing A (64 steps), B (32) and A^2 puts
    // them at 0, 64 and 96, and a c4 at step 4 of the last becomes step 100, pitch 62.
    int at = 0;
    for (const Played& p : order) {
        auto it = sections.find(p.section);
        if (it == sections.end()) throw ParseError{p.where, "no section '" + p.section + "'"};
        const int length = it->second.length();
        // Sections are checked only as they are played; one that no play line names is not looked
        // at here.
        if (length == 0) throw ParseError{p.where, "section '" + p.section + "' has no notes"};
        // A part that falls short of its section is a slip of the pen: the parts keep time together.
        for (auto [voice, steps] : it->second.cursors)
            if (steps != length)
                throw ParseError{it->second.where, "the part of '" + s.voices[voice].name + "' lasts " +
                                                       std::to_string(steps) + " steps, the section " +
                                                       std::to_string(length)};
        // The two lists grow together, so an index means the same entry in both.
        s.playOrder.push_back(p.section);
        s.sectionStarts.push_back(at);
        for (const auto& [voice, notes] : it->second.parts) {
            // For drums and noise the number is a hit or a hiss rate, not a pitch, so transposing
            // would change the sound itself.
            const bool pitched = s.voices[voice].wave != Wave::Drums && s.voices[voice].wave != Wave::Noise;
            // Copied, not referenced: the section may be played again elsewhere with another
            // shift, and needs its notes as written.
            for (ScoreVoice::Note n : notes) {
                n.startStep += at;
                // A rest must stay at -1; shifted up by 2 it would become 1 and sound.
                if (pitched && n.midi >= 0) {
                    n.midi += p.transpose;
                    for (int& m : n.more)
                        m += p.transpose;
                }
                s.voices[voice].notes.push_back(n);
            }
        }
        at += length;
        if (at > kMaxSteps)
            throw ParseError{p.where, "a song longer than " + std::to_string(kMaxSteps) + " steps"};
    }
}

} // namespace

int Score::totalSteps() const {
    // Rests are notes here too, so one at the end lengthens the song. Without notes the answer is
    // 0, which parseScore refuses.
    int steps = 0;
    for (const auto& v : voices)
        for (const auto& n : v.notes)
            steps = std::max(steps, n.startStep + n.steps);
    return steps;
}

namespace {

// The whole-line settings of a score; false when the line is none of them.
bool scoreSetting(Score& s, const std::vector<std::string>& w, const std::string& where) {
    // A setting is exactly two words. Another line is handed back with false for parseScore to
    // read as something else.
    if (w.size() != 2) return false;
    if (w[0] == "tempo") {
        s.tempo = number(w[1], where);
        // The lower bound also keeps renderScore from dividing by zero.
        if (s.tempo < 30 || s.tempo > 400) throw ParseError{where, "tempo out of 30..400"};
    } else if (w[0] == "loop") {
        if (w[1] != "yes" && w[1] != "no") throw ParseError{where, "loop is yes or no"};
        s.loops = w[1] == "yes";
    } else if (w[0] == "transpose") {
        s.transpose = wholeIn(w[1], where, -48, 48);
    } else {
        return false;
    }
    return true;
}

} // namespace

Score parseScore(const std::string& text, const std::string& fileName) {
    Score s;
    std::istringstream in(text);
    std::string line;
    int cursor = 0;           // the older form's place in its voice
    bool instruments = false; // the score is written in sections
    std::map<std::string, Section> sections;
    Section* section = nullptr;
    std::vector<Played> order;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        auto w = words(line);
        // Settings are accepted on any line, between sections as well, and hold for the whole
        // score; the last one given counts.
        if (w.empty() || scoreSetting(s, w, where)) continue;
        if (w[0] == "voice") {
            if (instruments) throw ParseError{where, "'voice' in a score of instruments"};
            if (w.size() < 2) throw ParseError{where, "expected: voice WAVE ..."};
            s.voices.push_back(voiceSettings(w, 2, scoreWave(w[1], where), where));
            // Each voice of this form starts again at step 0, so the voices sound together and not
            // one after the other.
            cursor = 0;
        } else if (w[0] == "instrument") {
            if (w.size() < 3) throw ParseError{where, "expected: instrument NAME WAVE ..."};
            // Voices without the instruments flag mean that an earlier 'voice' line began the
            // other form, and the two do not mix.
            if ((!instruments && !s.voices.empty()) || section != nullptr)
                throw ParseError{where, "instruments come first, before any section or voice"};
            for (const ScoreVoice& v : s.voices)
                if (v.name == w[1]) throw ParseError{where, "instrument '" + w[1] + "' named twice"};
            instruments = true;
            s.voices.push_back(voiceSettings(w, 3, scoreWave(w[2], where), where));
            s.voices.back().name = w[1];
        } else if (w[0] == "section") {
            if (!instruments || w.size() != 2)
                throw ParseError{where, "expected: section NAME, after the instruments"};
            if (sections.count(w[1])) throw ParseError{where, "section '" + w[1] + "' written twice"};
            // The pointer stays good as more sections are added, since a std::map does not move
            // its elements.
            section = &sections[w[1]];
            section->where = where;
        } else if (w[0] == "play") {
            if (!instruments) throw ParseError{where, "'play' in a score without sections"};
            // Several play lines simply follow each other. "chorus^-2" plays chorus two semitones
            // down; without a caret the shift is 0.
            for (size_t i = 1; i < w.size(); ++i) {
                const size_t caret = w[i].find('^');
                const int shift =
                    caret == std::string::npos ? 0 : wholeIn(w[i].substr(caret + 1), where, -24, 24);
                order.push_back({w[i].substr(0, caret), shift, where});
            }
        } else if (instruments) {
            if (section == nullptr) throw ParseError{where, "notes before the first 'section'"};
            // At least two characters, so that a name is left once the colon is cut off.
            if (w[0].size() < 2 || w[0].back() != ':') throw ParseError{where, "expected: INSTRUMENT: notes"};
            const std::string name = w[0].substr(0, w[0].size() - 1);
            auto v = std::find_if(s.voices.begin(), s.voices.end(),
                                  [&](const ScoreVoice& x) { return x.name == name; });
            if (v == s.voices.end()) throw ParseError{where, "no instrument '" + name + "'"};
            const size_t index = size_t(v - s.voices.begin());
            appendNotes(section->parts[index], v->wave, noteTokens(w, 1, where), &section->cursors[index],
                        where);
        } else {
            if (s.voices.empty()) throw ParseError{where, "notes before the first 'voice'"};
            appendNotes(s.voices.back().notes, s.voices.back().wave, noteTokens(w, 0, where), &cursor, where);
        }
    }
    // Has to come before the check below: in this form the voices hold no notes until the sections
    // are laid out.
    if (instruments) arrange(s, sections, order, fileName);
    if (s.voices.empty() || s.totalSteps() == 0)
        throw ParseError{fileName, "a score needs a voice with notes"};
    return s;
}

namespace {

// A tiny deterministic noise source, the same on every build.
struct Noise {
    // Must not be zero: the shifts and xors in next() would then give zero for ever.
    uint32_t state = 0x2545F491u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Brings the 32-bit state, which is never 0, to between -1 and 1.
        return double(state) / 2147483648.0 - 1.0;
    }
};

double oscillator(Wave wave, double phase, double duty, double held) {
    // Phase is counted in cycles, and only its fraction matters to the shape. The duty is used by
    // the square alone, and held by the noise alone.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return p < duty ? 1.0 : -1.0;
    case Wave::Triangle:
        // Rises from -1 at 0 to 1 at half a cycle and falls back, passing 0 at a quarter and at
        // three quarters.
        return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Saw:
        return 2 * p - 1;
    case Wave::Sine:
        return std::sin(kTwoPi * p);
    case Wave::Noise:
        return held;
    case Wave::Drums:
        // Drum hits are made by renderDrum and do not come through here.
        return 0;
    }
    return 0;
}

// The level of a note i samples in, of count samples, with its release after them.
double envelope(const ScoreVoice& v, size_t i, size_t count, size_t releaseN) {
    const double t = double(i) / kSampleRate;
    double env = 1;
    // At least a millisecond, which avoids a division by zero and a hard edge at the note's start.
    const double attack = std::max(v.attack, 0.001);
    if (t < attack) env = t / attack;
    // Falls towards the sustain level without quite reaching it. After the decay time about 1.8%
    // of the way is left: with a sustain of 0.5 the level is then near 0.509.
    if (v.decay > 0)
        env *= v.sustain + (1 - v.sustain) * std::exp(-4.0 * std::max(0.0, t - attack) / v.decay);
    if (i >= count) env *= 1 - double(i - count) / double(releaseN); // ringing on past the end
    return env;
}

// One pitched note (or a noise voice's hiss) into the voice's buffer.
void renderNote(std::vector<float>& out, size_t from, size_t count, const ScoreVoice& v, double freq,
                Noise& noise) {
    // Without a release of its own a note still fades over its last 64 samples, so it never clicks.
    const size_t releaseN = std::max<size_t>(64, size_t(v.release * kSampleRate));
    // With a release the note rings on after its steps, over whatever follows; without one it ends
    // within them.
    const size_t span = v.release > 0 ? count + releaseN : count;
    // Only ever grows the buffer, which may become longer than the song; renderScore decides what
    // happens to the tail.
    if (out.size() < from + span) out.resize(from + span, 0.0f);
    // A note shorter than 64 samples fades over its whole length.
    const size_t inNoteFade = v.release > 0 ? 0 : std::min<size_t>(count, 64);
    // The second oscillator starts a quarter cycle away, so the detuned pair does not begin in
    // step.
    double phase = 0, phase2 = 0.25, held = noise.next(), lastCycle = 0;
    const double detune = std::pow(2.0, v.detune / 1200.0);
    for (size_t i = 0; i < span; ++i) {
        const double t = double(i) / kSampleRate;
        double f = freq;
        // Vibrato sets in after 0.12 seconds, where its sine is 0, so the pitch does not jump. The
        // depth is in semitones.
        if (v.vibratoDepth > 0 && t > 0.12)
            f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * (t - 0.12)));
        // The phase is added up sample by sample and not worked out from the time, so a changing
        // frequency bends the wave without breaks.
        phase += f / kSampleRate;
        // A new random value is drawn once per cycle and held until the next, so the frequency
        // sets how coarse the hiss is.
        if (v.wave == Wave::Noise && std::floor(phase) != lastCycle) {
            lastCycle = std::floor(phase);
            held = noise.next();
        }
        const double duty = v.pwm > 0 ? v.duty + 0.2 * std::sin(kTwoPi * v.pwm * t) : v.duty;
        double sample = oscillator(v.wave, phase, duty, held);
        if (v.detune > 0) {
            phase2 += f * detune / kSampleRate;
            // Half the sum of the two, so a detuned voice peaks no higher than a plain one.
            sample = 0.5 * (sample + oscillator(v.wave, phase2, duty, held));
        }
        double env = envelope(v, i, count, releaseN);
        // For a note of 1000 samples the factor is 1 at sample 936 and 1/64 at sample 999.
        if (inNoteFade > 0 && i + inNoteFade >= count) env *= double(count - i) / double(inNoteFade);
        // Added to what is there, so chords and notes that overlap sound together.
        out[from + i] += float(v.volume * env * sample);
    }
}

// One drum hit: a falling sine for the kick and tom, filtered noise for the others.
void renderDrum(std::vector<float>& out, size_t from, size_t count, int hit, double volume, Noise& noise) {
    // Times are in seconds. The pitch falls from f0 to f1; tone and hiss are the levels of the
    // sine and the noise, and bright is how far the noise leans to its high end.
    struct Shape {
        double length, decay, f0, f1, tone, hiss, bright;
    };
    static const Shape shapes[] = {
        {0.30, 0.10, 130, 42, 1.0, 0.05, 0},   // kick
        {0.22, 0.07, 200, 160, 0.4, 0.8, 0.5}, // snare
        {0.06, 0.018, 0, 0, 0, 0.5, 1},        // hat
        {0.30, 0.10, 0, 0, 0, 0.45, 1},        // open hat
        {0.35, 0.12, 180, 90, 0.9, 0.1, 0},    // tom
        {1.20, 0.45, 0, 0, 0, 0.5, 0.8},       // crash
    };
    // The row is the hit's number less one, so the rows must keep the order of the drum numbers,
    // counted from 1.
    const Shape& s = shapes[hit - 1];
    const size_t n = std::min(count, size_t(s.length * kSampleRate));
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    double phase = 0, last = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Three factors: the decay, a fade over the last 64 samples so that a cut hit does not
        // click, and a rise over the first half millisecond.
        const double env =
            std::exp(-t / s.decay) * std::min(1.0, double(n - i) / 64.0) * std::min(1.0, t * 2000);
        // The pitch slides from f0 towards f1: the kick starts at 130 Hz and is near 74 Hz after
        // 0.04 seconds.
        phase += (s.f1 + (s.f0 - s.f1) * std::exp(-t / 0.04)) / kSampleRate;
        const double white = noise.next();
        // The difference between neighbouring samples drops the low part of the noise. Bright
        // mixes from plain noise at 0 to that difference alone at 1.
        const double hiss = s.bright * (white - last) * 0.7 + (1 - s.bright) * white;
        last = white;
        out[from + i] += float(volume * env * (s.tone * std::sin(kTwoPi * phase) + s.hiss * hiss));
    }
}

// A voice alone, with its filter and echo; it may ring on past the song's end.
std::vector<float> renderVoice(const Score& score, const ScoreVoice& v, double stepSeconds, size_t total) {
    std::vector<float> out(total, 0.0f);
    // Each voice has a source of its own from the same start, so editing one part does not change
    // another's noise.
    Noise noise;
    for (const auto& n : v.notes) {
        // Both ends are rounded from the step count and not added up from lengths, so rounding
        // does not build up and a note ends on the sample where the next begins.
        const size_t from = size_t(std::llround(n.startStep * stepSeconds * kSampleRate));
        const size_t to = size_t(std::llround((n.startStep + n.steps) * stepSeconds * kSampleRate));
        if (n.midi < 0 || to <= from) continue;
        std::vector<int> pitches{n.midi};
        pitches.insert(pitches.end(), n.more.begin(), n.more.end());
        for (int m : pitches) {
            // A drum hit may ring up to a second past its steps, as far as its own length allows.
            // Noise takes its rate from the note, 2000 to 11200 Hz; other waves are tuned with 69
            // as 440 Hz, after the score's transpose.
            if (v.wave == Wave::Drums)
                renderDrum(out, from, to - from + size_t(kSampleRate), m, v.volume, noise);
            else if (v.wave == Wave::Noise) // the note picks the hiss rate
                renderNote(out, from, to - from, v, 2000.0 + 400.0 * (m % 24), noise);
            else
                renderNote(out, from, to - from, v, 440.0 * std::pow(2.0, (m + score.transpose - 69) / 12.0),
                           noise);
        }
    }
    // A one-pole filter: each output moves a share a of the way to the input. It runs before the
    // echo, so the echoes repeat the filtered sound.
    if (v.lowpass > 0) {
        const double a = 1 - std::exp(-kTwoPi * v.lowpass / kSampleRate);
        double y = 0;
        for (float& x : out)
            x = float(y += a * (double(x) - y));
    }
    if (v.echoSteps > 0 && v.echoFeedback > 0) {
        const size_t delay = size_t(std::llround(v.echoSteps * stepSeconds * kSampleRate));
        const size_t dry = out.size();
        // Counts the echoes until their level is down to 0.02. With a feedback of 0.5 that is 6,
        // the last at about 0.016, and the buffer grows to hold them all.
        size_t repeats = 1;
        for (double g = v.echoFeedback; g > 0.02; g *= v.echoFeedback)
            ++repeats;
        out.resize(dry + delay * repeats, 0.0f);
        // Must run forwards: out[i - delay] already holds its own echo, which is what makes the
        // repeats follow one another.
        for (size_t i = delay; i < out.size(); ++i)
            out[i] += float(v.echoFeedback * out[i - delay]);
    }
    return out;
}

} // namespace

std::vector<float> renderScore(const Score& score) {
    // A step is a quarter of a beat: 0.125 seconds at tempo 120.
    const double stepSeconds = 60.0 / score.tempo / 4.0;
    const size_t total = size_t(std::llround(score.totalSteps() * stepSeconds * kSampleRate));
    std::vector<float> mix(total, 0.0f);
    for (const ScoreVoice& v : score.voices) {
        const std::vector<float> voice = renderVoice(score, v, stepSeconds, total);
        for (size_t i = 0; i < voice.size(); ++i) {
            // What rings on past the end of a looping song sounds again over its start, as it does
            // when the song comes round; a song that plays once is cut there.
            if (i < total)
                mix[i] += voice[i];
            else if (score.loops && total > 0)
                mix[i % total] += voice[i];
        }
    }
    // A song that plays once fades over its last fiftieth of a second, down to 0 at the last
    // sample. A looping one must keep its level there to join its start.
    if (!score.loops) {
        const size_t fade = std::min<size_t>(total, kSampleRate / 50);
        for (size_t i = 0; i < fade; ++i)
            mix[total - 1 - i] *= float(i) / float(fade);
    }
    // The loudest sample is brought to kSongPeak, up or down, so the voices' volumes only count
    // against each other. Silence is left alone, as its peak of 0 cannot be divided by.
    float peak = 0;
    for (float v : mix)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : mix)
            v *= kSongPeak / peak;
    return mix;
}
