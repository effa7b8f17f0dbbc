// Saved states of play: any bytes are refused with a reason or resumed, never a crash. An input
// whose first byte is odd has a sound header put before the rest, so the fields inside are reached
// past the checksum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/game_loop.h"
#include "core/save_state.h"
#include "platform/dx.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        platformConfigure(PlatformConfig{Backend::Headless, ".", 1});
        return dxDxLib_Init() == 0;
    }();
    if (!ready) return 0;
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
