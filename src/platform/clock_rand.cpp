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
// Reads of the headless clock since it last moved: a game that waits busily for the clock keeps
// reading it, and from the third read on each read moves it on by one microsecond, so such a
// wait ends instead of spinning forever.
int gReadsSinceMove = 0;

uint64_t gRealStart = 0; // SDL performance counter at the first reading
// SDL: frame n of the rhythm may be shown at gRhythmStart + n * 1000000 / 60 microseconds
// (counted from its start, so that sixty frames take exactly a second); gNextFrameMicros is the
// next such time, 0 before the first frame.
int64_t gRhythmStart = 0;
int64_t gRhythmFrame = 0;
int64_t gNextFrameMicros = 0;

constexpr int64_t kFrameSixtieths = kMicrosPerSecond; // 1/60 s
constexpr int64_t kFrameMicros = 16667;               // a sixtieth of a second, rounded up
constexpr int64_t kBusyReadSleepMicros = 100;
// The screens that wait for the clock wait a sixtieth of a second from their last mark (held in
// whole microseconds, or as a real number: rounded up, the one microsecond covers both).
constexpr int64_t kPaceMicros = 1000000 / 60 + 1;
// The run of clock readings in progress (SDL): how many, the last, and when the wait that the run
// makes is expected to end (-1: not known).
int gRunReads = 0;
int64_t gRunLast = 0;
int64_t gExpectedWaitEnd = -1;
int gReadsPastExpected = 0;

void moveVirtual(int64_t sixtieths) {
    gVirtualSixtieths += sixtieths;
    gReadsSinceMove = 0;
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

// How late a sleep wakes on this machine, in microseconds: followed closely when wakes come
// later, let down slowly when they come sooner, so that it sits near the late end of the usual
// wakes and a rare long one fades away.
int64_t gWakeLateness = 100;
constexpr int64_t kMinWakeMargin = 20;
constexpr int64_t kMaxWakeMargin = 250;

void noteWake(int64_t late) {
    late = std::clamp<int64_t>(late, 0, kMaxWakeMargin);
    if (late > gWakeLateness)
        gWakeLateness += (late - gWakeLateness + 3) / 4;
    else
        gWakeLateness -= (gWakeLateness - late) / 32;
}

// Sleeps until the real clock reaches the given time; a waking sleep comes tens of microseconds
// late. That is all a flip or a wait of the game's frame loop needs: frames count from their
// deadlines, not from when the wait ended. A screen that waits by reading the clock marks the
// time its wait ended and counts its next frame from there, so there the lateness would slow
// every frame down: such a wait is exact, sleeping until a little before the time (by as much as
// sleeps wake late here) and yielding through the rest, awake.
void sleepUntilReal(int64_t micros, bool exact = false) {
    tightenSleeps();
    for (;;) {
        const int64_t now = realMicros();
        const int64_t left = micros - now;
        if (left <= 0) return;
        const int64_t margin =
            exact ? std::clamp<int64_t>(gWakeLateness + kMinWakeMargin, kMinWakeMargin, kMaxWakeMargin) : 0;
        if (left > 1500 + margin) {
            std::this_thread::sleep_for(std::chrono::microseconds(left - margin - 1000));
        } else if (!exact || left > margin + 50) {
            std::this_thread::sleep_for(std::chrono::microseconds(left - margin));
            if (exact) noteWake(realMicros() - (now + left - margin));
        } else {
            std::this_thread::yield();
        }
    }
}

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

void noteHostCall() {
    if (!platformIsHeadless()) gReadsSinceMove = 0; // headless, only the clock moving counts
}

void resetClock() {
    gVirtualSixtieths = 0;
    gReadsSinceMove = 0;
    gNextFrameMicros = 0;
    gRhythmStart = 0;
    gRhythmFrame = 0;
    gRunReads = 0;
    gRunLast = 0;
    gExpectedWaitEnd = -1;
    gReadsPastExpected = 0;
    gWakeLateness = 100;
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
    gReadsSinceMove = 0;
}

void seedRandom(uint32_t seed) {
    // Spread the seed over the whole state; the state must never be 0.
    uint64_t z = (static_cast<uint64_t>(seed) + 1) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    gRandState = z != 0 ? z : 0x9E3779B97F4A7C15ull;
}

} // namespace plat

using namespace plat;

int64_t dxGetNowHiPerformanceCount(int useRDTSC) {
    if (!platformIsHeadless()) {
        if (gReadsSinceMove == 0) {
            // A new run of readings. When the last run was a wait for the clock, the screens'
            // frame rhythm says when this one ends: a sixtieth of a second after the reading that
            // ended the last (taken as the screen's mark).
            gExpectedWaitEnd = gRunReads >= 3 ? gRunLast + kPaceMicros : -1;
            gReadsPastExpected = 0;
        }
        // A loop that does nothing but read the clock is waiting for it: let it wait asleep
        // instead of spinning a core. Where the end of the wait is expected, sleep until then, and
        // let the reading that follows the one that ended it (the mark) through at once; else
        // sleep a tenth of a millisecond per reading.
        if (gReadsSinceMove >= 2) {
            tightenSleeps();
            int64_t now = realMicros();
            bool expected = gExpectedWaitEnd >= 0 && gExpectedWaitEnd - now <= kPaceMicros + 1000;
            // Past the expected end, the reading that ends the wait and the mark after it pass at
            // once; a loop that goes on reading was waiting for something else.
            if (expected && now < gExpectedWaitEnd)
                sleepUntilReal(gExpectedWaitEnd, true);
            else if (!expected || ++gReadsPastExpected > 2)
                std::this_thread::sleep_for(std::chrono::microseconds(kBusyReadSleepMicros));
        }
        ++gReadsSinceMove;
        gRunReads = gReadsSinceMove;
        gRunLast = realMicros();
        return gRunLast;
    }
    if (gReadsSinceMove >= 2) gVirtualSixtieths += 60; // a busy wait: let one microsecond pass
    ++gReadsSinceMove;
    return gVirtualSixtieths / 60;
}

int dxWaitTimer(int milliseconds) {
    if (milliseconds <= 0) return 0;
    if (platformIsHeadless()) {
        moveVirtual(int64_t{milliseconds} * 1000 * 60);
        return 0;
    }
    sleepUntilReal(realMicros() + int64_t{milliseconds} * 1000);
    gReadsSinceMove = 0;
    return 0;
}

void platformWaitUntil(int64_t micros) {
    if (platformIsHeadless()) {
        micros = std::min<int64_t>(micros, INT64_MAX / 120);
        if (micros * 60 > gVirtualSixtieths) moveVirtual(micros * 60 - gVirtualSixtieths);
        return;
    }
    sleepUntilReal(micros);
    gReadsSinceMove = 0;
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
