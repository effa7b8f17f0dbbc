// Sound for the demo data: short synthesised effects and songs written as text scores, rendered
// to mono samples and encoded to Ogg Vorbis with a fixed stream serial, so the bytes repeat.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "score.h"

inline constexpr int kSampleRate = 22050;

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

// "sounds.txt": blocks "sound NAME" followed by voice lines; throws ParseError.
std::vector<SoundEffect> parseSoundEffects(const std::string& text, const std::string& fileName);

// The loudest a sound effect's samples come: -3 dBFS. Louder effects are turned down to it.
inline constexpr float kEffectCeiling = 0.7079f;

std::vector<float> renderEffect(const SoundEffect& effect);

// Ogg Vorbis bytes of mono samples at the given rate (the demo data's sounds are all kSampleRate).
std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, float quality = 0.1f,
                               int rate = kSampleRate);

// The 37 sound effect files the game loads, in its load order.
extern const char* const kSoundEffectNames[37];
