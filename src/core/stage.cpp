// The stage record and loadRoom: the room state reset, the stage's tile animations and pictures,
// the room file, and the route progress.
#include "core/stage.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/io.h"
#include "core/room_file.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/dx.h"

StageRecord stageRecord;

// Row 13 is the ending room: stage 7, any room.
const RouteStep kRouteSteps[kRouteStepCount] = {
    {1, 1}, {1, 5}, {2, 1}, {2, 5}, {2, 8}, {3, 1}, {3, 5},
    {4, 1}, {4, 6}, {5, 1}, {5, 6}, {6, 1}, {6, 8}, {7, 0},
};

namespace {

// No room or animation file comes near this size; anything larger is not one.
constexpr int64_t kMaxDataFileBytes = 1 << 20;

// Reads a whole data file; nullopt when it cannot be opened or is far too large.
std::optional<std::vector<uint8_t>> readDataFile(const std::string& path) {
    const int handle = dxFileRead_open(path.c_str());
    if (handle == 0) return std::nullopt;
    const int64_t size = dxFileRead_size(handle);
    std::optional<std::vector<uint8_t>> bytes;
    if (size >= 0 && size <= kMaxDataFileBytes) {
        std::vector<uint8_t> data(static_cast<size_t>(size));
        const int got = size > 0 ? dxFileRead_read(data.data(), static_cast<int>(size), handle) : 0;
        if (got == size) bytes = std::move(data);
    } else {
        std::fprintf(stderr, "%s: %lld bytes is too large for a data file\n", path.c_str(),
                     static_cast<long long>(size));
    }
    dxFileRead_close(handle);
    return bytes;
}

void resetRoomState() {
    StageRecord& s = stageRecord;
    s.cameraX = s.cameraY = 0;
    s.prevCameraX = s.prevCameraY = 0;
    input.inputEnabled = 1;
    play.scrollLock = 0;
    s.shakeOffset = 0;
    render.waterLine = 0;
    for (uint8_t& alpha : render.tileLayerAlpha)
        alpha = 0;
    dxSetDrawArea(0, 0, 320, 240);
    render.tileTint1 = Rgb{};
    render.tileTint23 = Rgb{};
    std::memset(s.segments, 0, sizeof s.segments);
    std::memset(s.objects, 0, sizeof s.objects);
    for (double& flag : s.stageFlagTable)
        flag = 0.0;
    // (0, 1, 1) matches no drawn tile.
    for (AnimatedTile& a : s.animatedTiles)
        a = {0, 1, 1};
}

void advanceRoute(uint8_t stage, uint8_t room) {
    const uint8_t progress = settings.routeProgress;
    if (progress >= kRouteStepCount) return; // the whole route is reached (or the file said more)
    const RouteStep& step = kRouteSteps[progress];
    const bool reached =
        progress == kRouteStepCount - 1 ? stage == step.stage : (stage == step.stage && room == step.room);
    if (!reached) return;
    settings.routeProgress = static_cast<uint8_t>(progress + 1);
    saveSettings();
}

} // namespace

void loadRoom(uint8_t stage, uint8_t room) {
    StageRecord& s = stageRecord;
    s.stage = stage;
    s.room = room;
    resetRoomState();

    const std::string folder = "data\\stage" + std::to_string(stage) + "\\";

    // Tile animations, the continue room and the room from which the second tile picture is used.
    int splitRoom = 0;
    const std::string mapPath = folder + "map.dat";
    const auto mapBytes = readDataFile(mapPath);
    std::optional<TileAnimationDescription> map;
    std::string why;
    if (mapBytes) map = parseTileAnimationFile(mapBytes->data(), mapBytes->size(), &why);
    if (map) {
        s.continueRoom = map->continueRoom;
        splitRoom = map->mapSplitRoom;
        for (size_t i = 0; i < map->animations.size(); ++i)
            s.animatedTiles[i] = map->animations[i];
    } else {
        if (mapBytes) std::fprintf(stderr, "%s: %s\n", mapPath.c_str(), why.c_str());
        reportFileError(mapPath.c_str());
    }

    dxDeleteGraph(s.tilePicture);
    s.tilePicture = loadGraphOrReport((folder + (splitRoom > room ? "map.png" : "map2.png")).c_str());
    dxDeleteGraph(s.stagePicture);
    s.stagePicture = loadGraphOrReport((folder + "graphics.png").c_str());

    // The room itself. A missing or damaged file leaves the previous room's layers in place.
    const std::string roomPath = folder + "data" + std::to_string(room);
    const auto roomBytes = readDataFile(roomPath);
    std::optional<RoomDescription> desc;
    if (roomBytes) desc = parseRoomFile(roomBytes->data(), roomBytes->size(), &why);
    if (desc) {
        installRoom(*desc);
    } else {
        if (roomBytes) std::fprintf(stderr, "%s: %s\n", roomPath.c_str(), why.c_str());
        reportFileError(roomPath.c_str());
    }

    advanceRoute(stage, room);
}
