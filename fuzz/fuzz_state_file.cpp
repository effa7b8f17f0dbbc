// Saved states of play: any bytes are refused with a reason or resumed, never a crash. An input
// whose first byte is odd has a sound header put before the rest, so the fields inside are reached
// past the checksum.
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

#include "core/game_loop.h"
#include "core/save_state.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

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
    if (dxDxLib_Init() != 0) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1) != 0) bytes = sealPlayStateBody(bytes.substr(1));
    std::string reason;
    if (checkPlayState(bytes, &reason)) {
        GameLoopLocals loop;
        loadPlayState(bytes, &loop, &reason);
    } else if (reason.empty()) {
        __builtin_trap(); // a refusal always says why
    }
    return 0;
}
