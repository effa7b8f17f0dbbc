// Saved states in memory: what a state puts back besides play itself (the frame rhythm on the
// clock in force), and what loading refuses. The binary's --save-state and --load-state, and exact
// resumes of the demo data, are tested in tests/app/resume_test.cpp.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/frame_pace.h"
#include "core/game_loop.h"
#include "core/save_state.h"
#include "game_loop_fixture.h"

namespace {

using namespace playtest;

class SavedState : public PlayTest {
  protected:
    // The state of play now, saved with a loop whose frame rhythm was last marked now.
    static std::string saveWithFrameMarked() {
        GameLoopLocals loop;
        paceFrame(loop.pace);
        return savePlayState(loop);
    }
};

// A state saved headless marks its frames on the virtual clock, which counts from 0 at start-up;
// the real clock of a window is anywhere else. The rhythm goes on from the clock in force, so the
// first frame after loading waits at most one frame, not until the real clock reaches the mark.
TEST_F(SavedState, InAWindowTheFrameRhythmGoesOnFromTheRealClock) {
    // A platform of its own on both sides, holding no sound or picture file (the window's would
    // open nothing in this empty data folder).
    PlatformConfig headless;
    headless.backend = Backend::Headless;
    headless.dataDir = dataDir_.string();
    platformConfigure(headless);
    ASSERT_EQ(dxDxLib_Init(), 0);
    platformWaitUntil(915'000'000); // a run a quarter of an hour long (poll 54,900)
    const std::string bytes = saveWithFrameMarked();

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    unsetenv("DISPLAY");
    PlatformConfig window;
    window.backend = Backend::Sdl;
    window.dataDir = dataDir_.string();
    platformConfigure(window);
    if (dxDxLib_Init() != 0) GTEST_SKIP() << "no off-screen display in this SDL";
    GameLoopLocals loop;
    std::string reason;
    const bool loaded = loadPlayState(bytes, &loop, &reason);
    const int64_t now = dxGetNowHiPerformanceCount();
    dxDxLib_End();
    ASSERT_TRUE(loaded) << reason;
    EXPECT_TRUE(loop.pace.marked);
    EXPECT_LE(loop.pace.mark, now);
    EXPECT_GT(loop.pace.mark + kFrameMicros, now - 60'000'000) << "the rhythm starts a minute back or more";
}

// Headless, the saved clock is put back with the mark, so a resumed run paces exactly as the run
// in one go would.
TEST_F(SavedState, HeadlessTheFrameMarkComesBackAsSaved) {
    platformWaitUntil(20'000'000);
    GameLoopLocals saved;
    paceFrame(saved.pace);
    const std::string bytes = savePlayState(saved);
    platformWaitUntil(90'000'000);
    GameLoopLocals loop;
    std::string reason;
    ASSERT_TRUE(loadPlayState(bytes, &loop, &reason)) << reason;
    EXPECT_EQ(loop.pace.mark, saved.pace.mark);
    EXPECT_EQ(dxGetNowHiPerformanceCount(), 20'000'000);
}

// What a saved state holds is checked like the rest of the file before it is put in force: a slot
// no play can leave, or settings the game has no row of tables for, are refused with the reason.
TEST_F(SavedState, SlotsAndSettingsPlayCannotHoldAreRefused) {
    ActorRecord* a = paint(LayerEnemy, 40, 40, 8, 8, 0xFF0000);
    struct Case {
        const char* what;
        void (*spoil)(ActorRecord*);
        const char* reason;
    };
    const Case cases[] = {
        {"a slot of 1e308", [](ActorRecord* r) { r->vars[PaintColour] = 1e308; }, "slot 1 holds a value"},
        {"a slot of minus infinity", [](ActorRecord* r) { r->vars[VarFill] = -HUGE_VAL; }, "holds a value"},
        {"a slot of NaN", [](ActorRecord* r) { r->vars[PaintLayer] = std::nan(""); }, "holds a value"},
        {"a slot just past 2^26", [](ActorRecord* r) { r->vars[PaintLayer] = -67108865.0; }, "holds a value"},
        {"a colour past 24 bits", [](ActorRecord* r) { r->vars[VarColour] = 4294967295.0; }, "holds a value"},
        {"a difficulty of 3", [](ActorRecord*) { settings.difficulty = 3; }, "difficulty"},
        {"a route progress of 15", [](ActorRecord*) { settings.routeProgress = kRouteStepCount + 1; },
         "route progress"},
    };
    for (const Case& c : cases) {
        const ActorRecord kept = *a;
        const GameSettings keptSettings = settings;
        c.spoil(a);
        const std::string bytes = saveWithFrameMarked();
        *a = kept;
        settings = keptSettings;
        std::string reason;
        EXPECT_FALSE(checkPlayState(bytes, &reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
    // Large values play does hold (a white, a far position, a clock after twelve days) are kept.
    a->vars[PaintColour] = 16777215.0;
    a->vars[VarFill] = -70000.5;
    a->vars[PaintDrawMode] = 67108864.0;
    std::string reason;
    EXPECT_TRUE(checkPlayState(saveWithFrameMarked(), &reason)) << reason;
}

// Sets every byte between a record's fields (and after its last) to 0xA5, as the memory an
// earlier copy of the record came from may have held there. For records of a few hundred bytes:
// GCC 12 finds the padding of arrays inside a record as large as the stage record wrongly.
template <typename T> void poisonPadding(T& record) {
    static_assert(sizeof(T) <= 1024);
    std::vector<unsigned char> probe(sizeof(T), 0xFF);
    __builtin_clear_padding(reinterpret_cast<T*>(probe.data()));
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (size_t i = 0; i < sizeof(T); ++i)
        if (probe[i] == 0) bytes[i] = 0xA5;
}

// The same play saves the same bytes whatever lies between the fields of its records (the build
// refuses records with padding; this is the proof on the ones play copies most).
TEST_F(SavedState, TheSamePlaySavesTheSameBytesWhateverLiesBetweenFields) {
    paint(LayerEnemy, 40, 40, 8, 8, 0xFF0000);
    addSegment(0, 0, 208, 320, 208, SegmentFlat);
    const std::string clean = saveWithFrameMarked();
    poisonPadding(input);
    poisonPadding(status);
    poisonPadding(play);
    for (auto& set : stageRecord.segments)
        for (CollisionSegment& segment : set)
            poisonPadding(segment);
    for (int i = 0; i < actorCount; ++i)
        poisonPadding(*actorTable[i]);
    const std::string poisoned = saveWithFrameMarked();
    ASSERT_EQ(poisoned.size(), clean.size());
    size_t differ = 0;
    for (size_t i = 0; i < clean.size(); ++i)
        differ += clean[i] != poisoned[i];
    EXPECT_EQ(differ, 0u) << "bytes of the file that differ";
}

} // namespace
