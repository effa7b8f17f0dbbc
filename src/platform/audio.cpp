// Sound effects and songs.
//
// Sound effects are Ogg files, one voice per handle: playing a handle again restarts it. A file
// that cannot be loaded still gets a handle, which plays nothing.
//
// Songs are named "bgm\\<name>.ptcop". That format is not decoded here: where the named file
// cannot be played, the Ogg file of the same name ("bgm\\<name>.ogg") is played in its place. The
// song's state (position, loop flag, fade) is kept by one model for both backends, advanced by
// the platform clock: virtual time headless, real time with SDL, where SDL_mixer plays the sound.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/dx.h"
#include "platform/platform_internal.h"
#include "platform/pxtone.h"

namespace plat {
namespace {

bool gAudioOpen = false; // SDL backend with a working audio device
constexpr int kMaxSoundSeconds = 120;

// --- the mixed output ----------------------------------------------------------------------------
// The mixer adds the song and the sound effects in floating point, where the sum may pass full
// scale when several effects sound over a song. A peak limiter on the mixed output brings it
// under a ceiling before it reaches the device: the gain drops at once to hold a peak there and
// comes back over about a tenth of a second, so a quiet mix passes untouched.
constexpr float kOutputCeiling = 0.891f; // -1 dBFS
constexpr double kLimiterReleaseSeconds = 0.1;
int gOutputChannels = 2;
float gLimiterEnvelope = 0;
float gLimiterRelease = 0; // the envelope's fall per sample frame

void limitMixedOutput(void*, Uint8* stream, int bytes) {
    float* samples = reinterpret_cast<float*>(stream);
    const int channels = gOutputChannels;
    const int frames = bytes / static_cast<int>(sizeof(float)) / channels;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        gLimiterEnvelope = std::max(peak, gLimiterEnvelope * gLimiterRelease);
        if (gLimiterEnvelope > kOutputCeiling) {
            const float gain = kOutputCeiling / gLimiterEnvelope;
            for (int c = 0; c < channels; ++c)
                frame[c] *= gain;
        }
    }
}

struct OggInfo {
    int64_t frames = 0; // sample frames
    int rate = 0;       // sample frames per second
};

// Length and rate of an Ogg Vorbis file; false when it is missing or not a readable Ogg file.
bool probeOgg(const std::string& realPath, OggInfo& info) {
    OggVorbis_File vf;
    if (ov_fopen(realPath.c_str(), &vf) != 0) return false;
    vorbis_info* vi = ov_info(&vf, -1);
    ogg_int64_t total = ov_pcm_total(&vf, -1);
    bool ok = vi != nullptr && vi->rate > 0 && total >= 0;
    if (ok) {
        info.frames = total;
        info.rate = static_cast<int>(vi->rate);
    }
    ov_clear(&vf);
    return ok;
}

// --- sound effects -----------------------------------------------------------------------------

struct Sound {
    std::string gamePath;
    bool loaded = false;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    int volume = 255;
    int64_t lengthMicros = 0;
    int64_t startedAt = -1; // clock reading when it last started; -1 when stopped
    bool looping = false;
};
std::map<int, Sound> gSounds;
int gNextSoundHandle = 1;
int gChannelsInUse = 0;

Sound* findSound(int handle) {
    auto it = gSounds.find(handle);
    return it == gSounds.end() ? nullptr : &it->second;
}

void freeSound(Sound& s) {
    if (s.chunk != nullptr) {
        if (s.channel >= 0) Mix_HaltChannel(s.channel);
        Mix_FreeChunk(s.chunk);
        s.chunk = nullptr;
    }
}

// --- the song ------------------------------------------------------------------------------------

struct Music {
    std::string requestedPath; // the game path of the last load, kept until the song is released
    std::string loadedPath;    // the same once a song was actually loaded
    bool loaded = false;
    Mix_Music* music = nullptr;
    int64_t length = 0; // sample frames
    int rate = 44100;
    bool playing = false;
    bool looping = true;      // holds for the playing song and every later one
    int64_t basePosition = 0; // position at baseMicros, unwrapped
    int64_t baseMicros = 0;
    int64_t fadeStartMicros = -1; // -1: no fade under way
    int fadeMs = 0;
    int64_t stoppedPosition = 0;
};
Music gMusic;

int64_t unwrappedPositionAt(int64_t micros) {
    int64_t elapsed = std::max<int64_t>(0, micros - gMusic.baseMicros);
    return gMusic.basePosition + elapsed / kMicrosPerSecond * gMusic.rate +
           (elapsed % kMicrosPerSecond) * gMusic.rate / kMicrosPerSecond;
}

int64_t wrapPosition(int64_t p) {
    if (gMusic.length <= 0) return p;
    if (gMusic.looping) return p % gMusic.length;
    return std::min(p, gMusic.length);
}

void haltMixerMusic() {
    if (gAudioOpen) Mix_HaltMusic();
}

void freeSong() {
    haltMixerMusic();
    if (gMusic.music != nullptr) {
        Mix_FreeMusic(gMusic.music);
        gMusic.music = nullptr;
    }
}

void stopSongAt(int64_t position) {
    gMusic.playing = false;
    gMusic.fadeStartMicros = -1;
    gMusic.stoppedPosition = position;
    haltMixerMusic();
}

} // namespace

void audioStart() {
    if (gAudioOpen) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("no audio device: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // Mixed in floating point (SDL converts to whatever the device takes), so that the sum can
    // pass full scale on its way to the limiter instead of clipping in the mix.
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        logLine(std::string("no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    gOutputChannels = std::max(channels, 1);
    gLimiterEnvelope = 0;
    gLimiterRelease = static_cast<float>(std::exp(-1.0 / (kLimiterReleaseSeconds * rate)));
    if (format == AUDIO_F32SYS) Mix_SetPostMix(limitMixedOutput, nullptr);
    gAudioOpen = true;
}

void audioStop() {
    dropAllSounds();
    resetMusic();
    if (!gAudioOpen) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gAudioOpen = false;
    gChannelsInUse = 0;
}

void dropAllSounds() {
    for (auto& [handle, s] : gSounds)
        freeSound(s);
    gSounds.clear();
}

void resetMusic() {
    freeSong();
    gMusic = Music{};
}

void updateMusic() {
    if (!gMusic.playing) return;
    int64_t now = nowMicros();
    if (gMusic.fadeStartMicros >= 0) {
        int64_t fadeEnd = gMusic.fadeStartMicros + int64_t{gMusic.fadeMs} * 1000;
        if (now >= fadeEnd) {
            stopSongAt(wrapPosition(unwrappedPositionAt(fadeEnd)));
            return;
        }
    }
    if (!gMusic.looping && gMusic.length > 0 && unwrappedPositionAt(now) >= gMusic.length) {
        // The end of a song that does not loop: the mixer, told to play it once, stops by itself
        // (halting it here could cut its last moments off).
        gMusic.playing = false;
        gMusic.fadeStartMicros = -1;
        gMusic.stoppedPosition = gMusic.length;
    }
}

namespace {
// Starts the mixer on the loaded song at a position (sample frames), looping or played once as
// the song's flag says. With a fade-out under way, the mixer fades out over what is left of it.
void startMixerAt(int64_t position, int fadeInMs) {
    if (!gAudioOpen || gMusic.music == nullptr) return;
    double seconds = static_cast<double>(position) / gMusic.rate;
    Mix_HaltMusic(); // a song still fading out would otherwise hold the start until its fade ends
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_FadeInMusicPos(gMusic.music, gMusic.looping ? -1 : 1, std::max(fadeInMs, 0), seconds);
    if (gMusic.fadeStartMicros >= 0) {
        int64_t left = gMusic.fadeStartMicros + int64_t{gMusic.fadeMs} * 1000 - nowMicros();
        if (left > 0) Mix_FadeOutMusic(static_cast<int>((left + 999) / 1000));
    }
}
} // namespace

} // namespace plat

using namespace plat;

// --- sound effects -------------------------------------------------------------------------------

int dxLoadSoundMem(const char* path, int bufferNum, int unionHandle) {
    Sound s;
    s.gamePath = path != nullptr ? path : "";
    std::string real = platformResolvePath(s.gamePath);
    OggInfo info;
    const bool readable = !s.gamePath.empty() && probeOgg(real, info);
    if (readable && info.frames > int64_t{kMaxSoundSeconds} * info.rate) {
        // Sound effects are decoded whole into memory: a file this long is not one.
        logLine("sound " + s.gamePath + " is longer than " + std::to_string(kMaxSoundSeconds) +
                " seconds; not loaded");
    } else if (readable) {
        s.loaded = true;
        s.lengthMicros = info.frames * kMicrosPerSecond / info.rate;
        if (gAudioOpen) {
            s.chunk = Mix_LoadWAV(real.c_str());
            if (s.chunk == nullptr) {
                logLine("cannot play sound " + s.gamePath + ": " + Mix_GetError());
            } else {
                s.channel = gChannelsInUse++;
                if (Mix_AllocateChannels(-1) < gChannelsInUse) Mix_AllocateChannels(gChannelsInUse + 16);
            }
        }
    } else {
        logLine("cannot load sound " + s.gamePath);
    }
    int handle = gNextSoundHandle++;
    gSounds.emplace(handle, std::move(s));
    return handle;
}

int dxPlaySoundMem(int handle, int playType, int topPositionFlag) {
    Sound* s = findSound(handle);
    if (s == nullptr) return -1;
    events().soundsPlayed.push_back(s->gamePath);
    if (!s->loaded) return 0;
    // One voice per handle: playing again starts the sound over. Play type 3 loops; every type
    // plays in the background (the game never waits for a sound).
    s->looping = playType == 3;
    s->startedAt = nowMicros();
    if (s->chunk != nullptr) {
        Mix_HaltChannel(s->channel);
        Mix_Volume(s->channel, s->volume * MIX_MAX_VOLUME / 255);
        Mix_PlayChannel(s->channel, s->chunk, s->looping ? -1 : 0);
    }
    return 0;
}

int dxStopSoundMem(int handle) {
    Sound* s = findSound(handle);
    if (s == nullptr) return -1;
    s->startedAt = -1;
    if (s->chunk != nullptr) Mix_HaltChannel(s->channel);
    return 0;
}

int dxCheckSoundMem(int handle) {
    Sound* s = findSound(handle);
    if (s == nullptr) return -1;
    if (s->chunk != nullptr) return Mix_Playing(s->channel) ? 1 : 0;
    if (!s->loaded || s->startedAt < 0) return 0;
    return s->looping || nowMicros() < s->startedAt + s->lengthMicros ? 1 : 0;
}

int dxChangeVolumeSoundMem(int volume, int handle) {
    Sound* s = findSound(handle);
    if (s == nullptr) return -1;
    s->volume = std::clamp(volume, 0, 255);
    if (s->chunk != nullptr) Mix_Volume(s->channel, s->volume * MIX_MAX_VOLUME / 255);
    return 0;
}

// --- songs ---------------------------------------------------------------------------------------

int pxtone_Ready(int windowHandle, int channels, int samplesPerSecond, int bitsPerSample, float bufferSeconds,
                 int directSound, void* callback) {
    return 1;
}

int pxtone_Reset(int windowHandle, int channels, int samplesPerSecond, int bitsPerSample, float bufferSeconds,
                 int directSound, void* callback) {
    return 1;
}

int pxtone_Release() {
    resetMusic();
    return 1;
}

namespace {
// Finds and opens the song of a game path (or the Ogg file of the same name) into gMusic, which has
// been reset with its path requested; false (silence) when neither can be played.
bool openSong(const std::string& gamePath) {
    std::string real = platformResolvePath(gamePath);
    OggInfo info;
    bool found = probeOgg(real, info);
    if (!found) {
        // The named file cannot be played: the Ogg file of the same name stands in for it.
        size_t dot = gamePath.find_last_of('.');
        size_t sep = gamePath.find_last_of("\\/");
        std::string stem = dot != std::string::npos && (sep == std::string::npos || dot > sep)
                               ? gamePath.substr(0, dot)
                               : gamePath;
        real = platformResolvePath(stem + ".ogg");
        found = probeOgg(real, info);
    }
    if (!found) {
        logLine("no song " + gamePath + " (silence)");
        return false;
    }
    gMusic.loaded = true;
    gMusic.loadedPath = gamePath;
    gMusic.length = info.frames;
    gMusic.rate = info.rate;
    if (gAudioOpen) {
        gMusic.music = Mix_LoadMUS(real.c_str());
        if (gMusic.music == nullptr) logLine("cannot play song " + gamePath + ": " + Mix_GetError());
    }
    return true;
}
} // namespace

int pxtone_Tune_Load(void* module, const char* type, const char* path) {
    // Loading replaces the song: the old one stops and is released.
    bool looping = gMusic.looping;
    resetMusic();
    gMusic.looping = looping;
    if (path == nullptr || *path == 0) return 0;
    gMusic.requestedPath = path;
    return openSong(path) ? 1 : 0;
}

int pxtone_Tune_Start(int position, int fadeInMilliseconds) {
    updateMusic();
    if (!gMusic.requestedPath.empty()) events().songsStarted.push_back(gMusic.requestedPath);
    if (!gMusic.loaded) return 0;
    int64_t start = std::max(position, 0);
    if (gMusic.length > 0 && gMusic.looping) start %= gMusic.length;
    gMusic.playing = true;
    gMusic.basePosition = start;
    gMusic.baseMicros = nowMicros();
    gMusic.fadeStartMicros = -1;
    startMixerAt(start, fadeInMilliseconds);
    updateMusic();
    return 1;
}

int pxtone_Tune_Stop() {
    updateMusic();
    if (gMusic.playing) stopSongAt(wrapPosition(unwrappedPositionAt(nowMicros())));
    return static_cast<int>(std::min<int64_t>(gMusic.stoppedPosition, INT32_MAX));
}

int pxtone_Tune_Release() {
    bool looping = gMusic.looping;
    resetMusic();
    gMusic.looping = looping;
    return 1;
}

int pxtone_Tune_Fadeout(int milliseconds) {
    updateMusic();
    if (!gMusic.playing) return 0;
    if (milliseconds <= 0) {
        stopSongAt(wrapPosition(unwrappedPositionAt(nowMicros())));
        return 1;
    }
    if (gMusic.fadeStartMicros < 0) {
        gMusic.fadeStartMicros = nowMicros();
        gMusic.fadeMs = milliseconds;
        if (gAudioOpen) Mix_FadeOutMusic(milliseconds);
    }
    return 1;
}

int pxtone_Tune_SetLoop(int loop) {
    updateMusic();
    const bool changed = gMusic.looping != (loop != 0);
    if (gMusic.playing) {
        // The playing song keeps its place; from here on it follows the new flag.
        int64_t now = nowMicros();
        gMusic.basePosition = wrapPosition(unwrappedPositionAt(now));
        gMusic.baseMicros = now;
    }
    gMusic.looping = loop != 0;
    // The mixer is told how often to play when it starts: start it again where it is.
    if (changed && gMusic.playing) startMixerAt(gMusic.basePosition, 0);
    return 1;
}

int pxtone_Tune_IsStreaming() {
    updateMusic();
    return gMusic.playing ? 1 : 0;
}

MusicState platformMusicState() {
    const bool mixerPlaying = gAudioOpen && Mix_PlayingMusic() != 0; // as it was, before any update
    updateMusic();
    MusicState m;
    m.mixerPlaying = mixerPlaying;
    m.loadedPath = gMusic.loadedPath;
    m.playing = gMusic.playing;
    m.looping = gMusic.looping;
    m.length = gMusic.length;
    m.position = gMusic.playing ? wrapPosition(unwrappedPositionAt(nowMicros())) : gMusic.stoppedPosition;
    if (gMusic.playing && gMusic.fadeStartMicros >= 0) {
        int64_t left = gMusic.fadeStartMicros + int64_t{gMusic.fadeMs} * 1000 - nowMicros();
        m.fadeRemainingMs = static_cast<int>(std::max<int64_t>(0, (left + 999) / 1000));
    }
    return m;
}

// --- saved states ----------------------------------------------------------------------------------

namespace plat {

namespace {
constexpr size_t kMaxSavedSongPath = 1024;
}

void saveSound(ByteWriter& w) {
    w.number(static_cast<uint32_t>(gSounds.size()));
    for (const auto& [handle, s] : gSounds) {
        w.number(static_cast<int32_t>(handle));
        w.number(s.startedAt);
        w.number(static_cast<uint8_t>(s.looping));
        w.number(static_cast<int32_t>(s.volume));
    }
    updateMusic();
    const Music& m = gMusic;
    w.text(m.requestedPath);
    const int64_t numbers[] = {m.basePosition, m.baseMicros, m.fadeStartMicros, m.fadeMs, m.stoppedPosition};
    for (int64_t v : numbers)
        w.number(v);
    w.number(static_cast<uint8_t>(m.loaded));
    w.number(static_cast<uint8_t>(m.playing));
    w.number(static_cast<uint8_t>(m.looping));
    w.number(m.length);
}

bool loadSound(ByteReader& r, bool apply, int64_t shift, std::string* reason) {
    struct SavedSound {
        int64_t startedAt;
        bool looping;
        int volume;
    };
    std::map<int, SavedSound> sounds;
    const uint32_t count = r.count(17, 4096);
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        const int handle = r.number<int32_t>();
        SavedSound s{r.number<int64_t>(), r.number<uint8_t>() != 0, r.number<int32_t>()};
        if (s.volume < 0 || s.volume > 255) r.fail();
        sounds[handle] = s;
    }
    Music m;
    m.requestedPath = r.text(kMaxSavedSongPath);
    int64_t* const numbers[] = {&m.basePosition, &m.baseMicros, &m.fadeStartMicros, nullptr,
                                &m.stoppedPosition};
    for (int64_t* v : numbers) {
        const int64_t read = r.number<int64_t>();
        if (v != nullptr)
            *v = read;
        else
            m.fadeMs = static_cast<int>(std::clamp<int64_t>(read, 0, 3600000));
    }
    const uint8_t loaded = r.number<uint8_t>(), playing = r.number<uint8_t>(), looping = r.number<uint8_t>();
    const int64_t length = r.number<int64_t>();
    if (!r.ok() || loaded > 1 || playing > 1 || looping > 1 || (playing && !loaded) || m.basePosition < 0 ||
        m.stoppedPosition < 0 || sounds.size() != count) {
        *reason = "the sound and song state is damaged";
        return false;
    }
    if (!apply) return true;

    if (sounds.size() != gSounds.size() ||
        !std::equal(sounds.begin(), sounds.end(), gSounds.begin(),
                    [](const auto& a, const auto& b) { return a.first == b.first; })) {
        *reason = "the sound effects are not the ones this game loads";
        return false;
    }
    for (auto& [handle, s] : gSounds) {
        const SavedSound& saved = sounds[handle];
        s.startedAt = saved.startedAt < 0 ? -1 : saved.startedAt + shift;
        s.looping = saved.looping;
        s.volume = saved.volume;
        if (s.chunk != nullptr) Mix_Volume(s.channel, s.volume * MIX_MAX_VOLUME / 255);
    }

    // The same song stays open; another is opened afresh.
    if (gMusic.requestedPath != m.requestedPath || gMusic.loaded != (loaded != 0)) {
        resetMusic();
        gMusic.requestedPath = m.requestedPath;
        if (loaded && !openSong(m.requestedPath)) {
            *reason = "song " + m.requestedPath + " cannot be played";
            return false;
        }
    }
    if (loaded && gMusic.length != length) {
        *reason = "song " + m.requestedPath + " is not the one the state was saved with";
        return false;
    }
    haltMixerMusic();
    gMusic.basePosition = m.basePosition;
    gMusic.baseMicros = m.baseMicros + shift;
    gMusic.fadeStartMicros = m.fadeStartMicros < 0 ? -1 : m.fadeStartMicros + shift;
    gMusic.fadeMs = m.fadeMs;
    gMusic.stoppedPosition = m.stoppedPosition;
    gMusic.playing = playing != 0;
    gMusic.looping = looping != 0;
    if (gMusic.playing) startMixerAt(wrapPosition(unwrappedPositionAt(nowMicros())), 0);
    return true;
}

} // namespace plat
