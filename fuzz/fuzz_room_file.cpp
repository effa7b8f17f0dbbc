// Room files: the checked reader, and installing what it accepts into the stage record, then the
// tile and collision queries over the installed room.
#include <cstddef>
#include <cstdint>

#include "core/room_file.h"
#include "core/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto room = parseRoomFile(data, size);
    if (!room) return 0;
    installRoom(*room);
    // The written form reads back the same.
    const auto bytes = writeRoomFile(*room);
    const auto again = parseRoomFile(bytes.data(), bytes.size());
    if (!again || again->objects.size() != room->objects.size()) __builtin_trap();
    for (int layer = 0; layer < kTileLayerCount; ++layer)
        for (int16_t y = -40; y < 280; y += 13)
            for (int16_t x = -40; x < 360; x += 17)
                tileAt(x, y, layer);
    CrossingPoint out;
    findCrossedSet(0, 0, 319, 239, &out);
    findCrossedSet(319, 0, 0, 239, &out);
    return 0;
}
