// Time and chance. The headless clock is virtual: it starts at 0 and moves on by exactly 1/60 s
// per shown frame and by every wait, so a headless run repeats to the microsecond. The SDL clock
// is the real one, and shown frames are paced to 60 per second by sleeping.
#include <SDL.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "platform/dx.h"
#include "platform/platform_internal.h"

namespace plat {
namespace {

// The headless clock in sixtieths of a microsecond, so that frame n lies exactly at
// n * 1000000 / 60 microseconds.
int64_t gVirtualSixtieths = 0;

uint64_t gRealStart = 0; // SDL performance counter at the first reading
// SDL: frame n of the rhythm may be shown at gRhythmStart + n * 1000000 / 60 microseconds
// (counted from its start, so that sixty frames take exactly a second); gNextFrameMicros is the
// next such time, 0 before the first frame.
int64_t gRhythmStart = 0;
int64_t gRhythmFrame = 0;
int64_t gNextFrameMicros = 0;

constexpr int64_t kFrameSixtieths = kMicrosPerSecond; // 1/60 s
constexpr int64_t kFrameMicros = 16667;               // a sixtieth of a second, rounded up

void moveVirtual(int64_t sixtieths) {
    gVirtualSixtieths += sixtieths;
}

int64_t realMicros() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (gRealStart == 0) gRealStart = now;
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t ticks = now - gRealStart;
    return static_cast<int64_t>(ticks / freq * 1000000 + (ticks % freq) * 1000000 / freq);
}

// Asks the system to wake the thread when its sleep is up rather than up to 50 microseconds
// later (the usual slack), once, before the first sleep.
void tightenSleeps() {
    static bool done = false;
    if (done) return;
    done = true;
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

// Sleeps until the real clock reaches the given time. A waking sleep comes some tens of
// microseconds late; the game's frames count from their deadlines, not from when a wait ended,
// so that does not add up, and the thread sleeps right up to the time (spinning through the last
// moments of every wait would cost about a percent of a core at 60 frames a second).
void sleepUntilReal(int64_t micros) {
    tightenSleeps();
    for (;;) {
        const int64_t left = micros - realMicros();
        if (left <= 0) return;
        std::this_thread::sleep_for(std::chrono::microseconds(left));
    }
}

// The game waited (platformWaitUntil, dxWaitTimer) since the last shown frame: it paces its own
// frames, and the flip does not hold it back a second time.
bool gWaitedSinceFlip = false;

// The random numbers: a 64-bit xorshift-multiply generator, seeded from the configuration.
uint64_t gRandState = 0x9E3779B97F4A7C15ull;

uint64_t nextRandom() {
    uint64_t x = gRandState;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    gRandState = x;
    return x * 0x2545F4914F6CDD1Dull;
}

} // namespace

void resetClock() {
    gVirtualSixtieths = 0;
    gWaitedSinceFlip = false;
    gNextFrameMicros = 0;
    gRhythmStart = 0;
    gRhythmFrame = 0;
}

int64_t nowMicros() {
    if (platformIsHeadless()) return gVirtualSixtieths / 60;
    return realMicros();
}

void clockFrameShown() {
    if (platformIsHeadless()) {
        moveVirtual(kFrameSixtieths);
        return;
    }
    // A game that waits for its next frame itself is shown at once: two sleeps a frame would cost
    // twice the wake-ups, and the flip's rhythm and the game's would each find the other's
    // wake-up lateness on their side of a deadline by chance. The next frame that is not paced
    // by the game starts a rhythm afresh.
    if (gWaitedSinceFlip) {
        gWaitedSinceFlip = false;
        gNextFrameMicros = 0;
        return;
    }
    // Sixty frames a second whatever the display does: sleep until this frame's turn. A frame
    // that comes up to two frames late keeps the rhythm (the following ones sleep less until it
    // is caught up); one that comes later starts the rhythm afresh, so a long stall is not made
    // up by a burst of frames.
    int64_t now = realMicros();
    if (gNextFrameMicros == 0 || now > gNextFrameMicros + 2 * kFrameMicros) {
        gRhythmStart = now;
        gRhythmFrame = 0;
        gNextFrameMicros = now;
    }
    sleepUntilReal(gNextFrameMicros);
    ++gRhythmFrame;
    gNextFrameMicros = gRhythmStart + gRhythmFrame * kMicrosPerSecond / 60;
}

void seedRandom(uint32_t seed) {
    // Spread the seed over the whole state; the state must never be 0.
    uint64_t z = (static_cast<uint64_t>(seed) + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    gRandState = z != 0 ? z : 0x9E3779B97F4A7C15ull;
}

void saveClock(ByteWriter& w) {
    w.number(gVirtualSixtieths);
    w.number(gRandState);
}

bool loadClock(ByteReader& r, bool apply, int64_t* savedMicros, std::string* reason) {
    const int64_t sixtieths = r.number<int64_t>();
    const uint64_t rand = r.number<uint64_t>();
    if (!r.ok()) {
        *reason = "the clock is cut short";
        return false;
    }
    if (sixtieths < 0 || rand == 0) {
        *reason = "the clock or the random numbers are out of range";
        return false;
    }
    *savedMicros = sixtieths / 60;
    if (!apply) return true;
    // The real clock (SDL) goes on from now: the song and the sounds are moved to it instead.
    if (platformIsHeadless()) gVirtualSixtieths = sixtieths;
    gRandState = rand;
    return true;
}

} // namespace plat

using namespace plat;

// A reading never moves the clock: the game waits through dxWaitTimer and platformWaitUntil,
// which sleep (SDL) or move the virtual clock (headless).
int64_t dxGetNowHiPerformanceCount(int useRDTSC) {
    return nowMicros();
}

int dxWaitTimer(int milliseconds) {
    if (milliseconds <= 0) return 0;
    if (platformIsHeadless()) {
        moveVirtual(int64_t{milliseconds} * 1000 * 60);
        return 0;
    }
    sleepUntilReal(realMicros() + int64_t{milliseconds} * 1000);
    gWaitedSinceFlip = true;
    return 0;
}

void platformWaitUntil(int64_t micros) {
    if (platformIsHeadless()) {
        micros = std::min<int64_t>(micros, INT64_MAX / 120);
        if (micros * 60 > gVirtualSixtieths) moveVirtual(micros * 60 - gVirtualSixtieths);
        return;
    }
    sleepUntilReal(micros);
    gWaitedSinceFlip = true;
}

void platformSetSeed(uint32_t seed) {
    seedRandom(seed);
}

int dxGetRand(int max) {
    if (max < 1) return 0;
    // Multiply-shift of 32 random bits onto 0..max.
    uint64_t r = nextRandom() >> 32;
    return static_cast<int>((r * (static_cast<uint64_t>(max) + 1)) >> 32);
}
