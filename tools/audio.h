// Sound for the demo data: short synthesised effects and songs written as text scores, rendered
// to mono samples and encoded to Ogg Vorbis with a fixed stream serial, so the bytes repeat.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// One voice of a sound effect: a tone or noise burst with a pitch glide and an envelope.
struct EffectVoice {
    Wave wave = Wave::Square;
    double start = 0, length = 0.1; // seconds
    double freqFrom = 440, freqTo = 440;
    double volume = 0.5;
    double attack = 0.005;    // seconds to full volume
    bool exponential = false; // decay: exponential instead of linear
    double duty = 0.5;        // square waves
    double vibrato = 0;       // Hz of a +-6% pitch wobble
};

struct SoundEffect {
    std::string name;
    std::vector<EffectVoice> voices;
};

// One note of a score, in samples from the song's start.
struct ScoreVoice {
    Wave wave = Wave::Square;
    double volume = 0.3;
    double duty = 0.5;
    double decay = 0; // seconds of decay per note; 0 holds the note
    struct Note {
        int startStep, steps;
        int midi; // -1 rest
    };
    std::vector<Note> notes;
};

struct Score {
    std::string name;
    double tempo = 120; // quarter notes a minute; a step is a sixteenth
    bool loops = true;
    int transpose = 0;
    std::vector<ScoreVoice> voices;
    int totalSteps() const;
};

struct ParseError {
    std::string where; // file:line
    std::string message;
};

// "sounds.txt": blocks "sound NAME" followed by voice lines; throws ParseError.
std::vector<SoundEffect> parseSoundEffects(const std::string& text, const std::string& fileName);
// A score file; throws ParseError.
Score parseScore(const std::string& text, const std::string& fileName);

// The loudest a sound effect's samples come: -3 dBFS. Louder effects are turned down to it.
inline constexpr float kEffectCeiling = 0.7079f;

std::vector<float> renderEffect(const SoundEffect& effect);
std::vector<float> renderScore(const Score& score);

// Ogg Vorbis bytes of mono samples at the given rate (the demo data's sounds are all kSampleRate).
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, float quality = 0.1f,
                               int rate = kSampleRate);

// The 37 sound effect files the game loads, in its load order.
extern const char* const kSoundEffectNames[37];
