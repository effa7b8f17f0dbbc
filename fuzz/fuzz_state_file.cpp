// Saved states of play: any bytes are refused with a reason or resumed and played on for a few
// passes, never a crash nor a sanitizer's report. An input whose first byte is odd has a sound
// header put before the rest, so the fields inside are reached past the checksum: a state the
// loader takes must play safely, whatever values it holds.
//
// Resuming opens the state's pictures and songs, so the fuzzer plays on the demo data: the folder
// named by SIXFOLD_FUZZ_DATA, or else the one a release, dev or play build of this checkout made.
// Without one it stops at once: without the pictures every load fails alike and most of the
// loader is never reached.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "core/game_loop.h"
#include "core/save_state.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

// Passes played after a load: enough for every actor of the state to run its update, its drawing
// and combat a few times, few enough to keep the fuzzer fast.
constexpr uint64_t kPassesPlayed = 4;

std::string demoData() {
    if (const char* named = std::getenv("SIXFOLD_FUZZ_DATA")) return named;
    for (const char* build : {"release", "dev", "play"}) {
        const std::filesystem::path dir =
            std::filesystem::path(SIXFOLD_SOURCE_DIR) / "build" / build / "demo";
        std::error_code ec;
        if (std::filesystem::is_directory(dir / "data", ec)) return dir.string();
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string data = demoData();
    if (data.empty() || !std::filesystem::is_directory(std::filesystem::path(data) / "data")) {
        std::fprintf(stderr,
                     "fuzz_state_file: no demo data: build the release preset (its demo_data target) or "
                     "name a game folder in SIXFOLD_FUZZ_DATA\n");
        std::exit(1);
    }
    platformConfigure(PlatformConfig{Backend::Headless, data, 1});
    // Started up as the game is: a state names the sound effects the game loads at start.
    installGame();
    if (!startUpGame()) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) != 0) bytes = sealPlayStateBody(bytes.substr(1));
    std::string reason;
    if (checkPlayState(bytes, &reason)) {
        GameLoopLocals loop;
        if (!loadPlayState(bytes, &loop, &reason)) return 0;
        // Play goes on from the state; a scene it asks for (the route map, the ending) ends with
        // the poll limit like the passes of play.
        headlessSetPollLimit(platformPollCount() + kPassesPlayed);
        try {
            int32_t result = 0;
            while (runGameLoopPass(loop, &result)) {
            }
        } catch (const PollLimitReached&) {
        }
        headlessSetPollLimit(0);
    } else if (reason.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    return 0;
}
