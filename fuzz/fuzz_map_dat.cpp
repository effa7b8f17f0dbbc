// map.dat: the checked reader of tile animations.
#include <cstddef>
#include <cstdint>

#include "core/room_file.h"

// Traps when a file the reader accepted holds more than kMaxAnimatedTiles animations, or one with
// a count or period of zero.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto map = parseTileAnimationFile(data, size);
    if (!map) return 0;
    if (map->animations.size() > static_cast<size_t>(kMaxAnimatedTiles)) __builtin_trap();
    for (const AnimatedTile& a : map->animations)
        if (a.count == 0 || a.period == 0) __builtin_trap();
    return 0;
}
