// Room files and tile-animation files: an in-memory description, the writer that produces the
// binary formats the game loads, and the checked readers. Shared by the loader, the tests and the
// demo data builder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/stage.h"

struct RoomLayer {
    int16_t width = 0, height = 0;
    int8_t scroll = 12;
    std::vector<uint8_t> tiles; // width * height tiles, row by row
    uint8_t spareByte = 0;      // stored after the grid and never drawn, kept as the file has it
};

struct RoomDescription {
    int8_t restartRoom = 1;
    int16_t restartCameraX = 0, restartCameraY = 0;
    int16_t restartPlayerX = 32, restartPlayerY = 160;
    uint8_t bgmNumber = 1;
    RoomLayer layers[kTileLayerCount];
    std::vector<CollisionSegment> segments[3]; // platforms, floors, solids
    struct ClimbLine {
        int16_t x, y1, y2;
    };
    std::vector<ClimbLine> climbLines;
    std::vector<StageObject> objects;
};

struct TileAnimationDescription {
    int8_t continueRoom = 1;
    int8_t mapSplitRoom = 100;
    std::vector<AnimatedTile> animations;
};

// The binary forms. Both throw std::invalid_argument when a limit of the format is exceeded. The
// animation writer lets count or period 0 through (the reader ignores such records).
std::vector<uint8_t> writeRoomFile(const RoomDescription& room);
std::vector<uint8_t> writeTileAnimationFile(const TileAnimationDescription& map);

// Checked readers: nullopt (with a reason) for a file that breaks the format's limits or ends early
// (in map.dat also a cut-short last record). Bytes after a room's objects are ignored; animation
// records with count or period 0 are dropped.
std::optional<RoomDescription> parseRoomFile(const uint8_t* data, size_t size, std::string* error = nullptr);
std::optional<TileAnimationDescription> parseTileAnimationFile(const uint8_t* data, size_t size,
                                                               std::string* error = nullptr);

// Puts a room straight into the stage record, as loadRoom's reading step would (platform
// segments of value 0 widened by 2 px at both ends, climb lines as value-1 verticals). Tests use
// it to build rooms in memory.
// Throws std::invalid_argument for a room over the format's limits.
void installRoom(const RoomDescription& room);

// A plain room for tests and tools: every tile layer widthTiles x heightTiles, moving with the
// camera; layer 1 filled with tile 1 from the floor's row down; one flat floor segment across the
// whole width at world y floorY.
RoomDescription makeFloorRoom(int16_t widthTiles, int16_t heightTiles, int16_t floorY);
