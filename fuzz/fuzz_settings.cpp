// setting.dat: decoding any bytes leaves every value in its range.
#include <cstddef>
#include <cstdint>

#include "core/settings.h"
#include "core/state.h"

// Decodes at most 64 bytes over freshly reset settings, so no value carries over from the input
// before, and traps when a checked field ends out of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    settings = GameSettings{};
    decodeSettings(data, static_cast<int>(size > 64 ? 64 : size));
    const GameSettings& s = settings;
    if (s.frameSkip != FrameSkipOn && s.frameSkip != FrameSkipOff) __builtin_trap();
    if (s.screenSize > 2 || s.bgmQuality > 2 || s.difficulty > 2 || s.expertUnlocked > 1 ||
        s.routeProgress > 14)
        __builtin_trap();
    return 0;
}
