// The songs of the demo data: text scores of instruments and sections, and their synthesiser.
//
// A score names its instruments, writes its sections as one line of notes per instrument, and
// plays the sections in an order:
//
//   tempo 132                 quarter notes a minute; a step is a sixteenth
//   loop yes|no
//   instrument lead square vol=0.14 duty=0.25 attack=0.01 decay=0.4 sustain=0.5 vib=5,0.2 echo=3,0.3
//   instrument drums drums vol=0.3
//   section A
//   lead: a4/4 c5/2 e5/2 | a5+c6/8         NOTE[+NOTE...]/STEPS, r a rest, "|" a bar line
//   drums: repeat 4 { k/2 h/2 s/2 h/2 }     drum hits: k kick, s snare, h hat, o open hat, t tom, cr crash
//   play A A B A^2                           sections in order; "^N" moves one up or down N semitones
//
// Every part of a section lasts as long as the section; an instrument may sit one out. The older
// form "voice WAVE key=value..." followed by note lines is one section played once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Wave { Square, Triangle, Saw, Sine, Noise, Drums };

enum DrumHit : int { DrumKick = 1, DrumSnare, DrumHat, DrumOpenHat, DrumTom, DrumCrash };

struct ScoreVoice {
    std::string name;
    Wave wave = Wave::Square;
    double volume = 0.3;
    double duty = 0.5;
    double attack = 0.003;                    // seconds to full level
    double decay = 0;                         // seconds of fall towards the sustain level; 0 holds the note
    double sustain = 0;                       // level the decay falls to
    double release = 0;                       // seconds a note rings on after its end
    double vibratoRate = 0, vibratoDepth = 0; // Hz, semitones
    double pwm = 0;                           // Hz of a slow swing of a square's duty
    double detune = 0;                        // cents of a second oscillator beside the first
    double lowpass = 0;                       // Hz; 0 leaves the voice bright
    int echoSteps = 0;                        // an echo this many steps behind
    double echoFeedback = 0;                  // each repeat this much softer
    struct Note {
        int startStep, steps;
        int midi;              // -1 rest; a drum hit for drums; 0 for a noise voice's hiss
        std::vector<int> more; // the other notes of a chord
    };
    std::vector<Note> notes;
};

struct Score {
    std::string name;
    double tempo = 120; // quarter notes a minute; a step is a sixteenth
    bool loops = true;
    int transpose = 0;
    std::vector<ScoreVoice> voices;
    // The sections as played: their names and the steps they start at, in order.
    std::vector<std::string> playOrder;
    std::vector<int> sectionStarts;
    int totalSteps() const;
};

struct ParseError {
    std::string where; // file:line
    std::string message;
};

// A score file; throws ParseError naming the file and line.
Score parseScore(const std::string& text, const std::string& fileName);

// How loud a song is mastered: its peak, about -4 dBFS, so the encoding never reaches full scale.
inline constexpr float kSongPeak = 0.63f;

// The samples of a score at kSampleRate. A looping song lasts exactly its steps, with what rings
// on past its end wrapped round to its start, so the seam joins without a click; a song that
// plays once fades out over its last few milliseconds.
std::vector<float> renderScore(const Score& score);
