// Room files and tile-animation files: writer, checked readers and the step that puts a room into
// the stage record.
#include "core/room_file.h"

#include <cstring>
#include <stdexcept>

#include "core/arith.h"

namespace {

// The reader, checkRoom and installRoom loop to this bound while writeRoomFile walks the whole of
// room.segments, so it has to stay equal to that array's size. The climb set is filled separately
// from climbLines.
constexpr int kFileSegmentSets = 3; // platforms, floors, solids; climb lines have their own form

// --- writing ---------------------------------------------------------------------------------

struct Writer {
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    // Going through uint16_t splits a negative number into its two's-complement bytes, low byte
    // first: -2 is 0xFFFE and is stored as FE FF. Reader::i16 undoes exactly this.
    void i16(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
};

// --- reading ---------------------------------------------------------------------------------

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    // pos never passes size, so the subtraction cannot wrap, whereas pos + n could overflow for a
    // huge n. u8 and i16 do no checking themselves, so a successful need must cover their bytes
    // first.
    bool need(size_t n) const { return size - pos >= n; }
    uint8_t u8() { return data[pos++]; }
    int16_t i16() {
        const uint16_t v = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return static_cast<int16_t>(v);
    }
};

// Returning false lets a checker report and fail in one statement. The reason is dropped when the
// caller passed no string.
bool fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

bool checkLayerSize(int width, int height, int layer, std::string* error) {
    // The signs are tested before the product, because two negative sides would multiply to an
    // acceptable positive area.
    if (width < 0 || height < 0)
        return fail(error, "tile layer " + std::to_string(layer) + " has a negative size");
    if (static_cast<int64_t>(width) * height > kMaxLayerTiles)
        return fail(error, "tile layer " + std::to_string(layer) + " holds more than 15000 tiles");
    return true;
}

// The limits every room must keep, for the writer and for installRoom.
void checkRoom(const RoomDescription& room) {
    std::string error;
    for (int l = 0; l < kTileLayerCount; ++l) {
        const RoomLayer& layer = room.layers[l];
        // This must come before the tile count test: a negative side cast to size_t would become a
        // huge number and let any grid through.
        if (!checkLayerSize(layer.width, layer.height, l, &error)) throw std::invalid_argument(error);
        // Only a surplus of tiles is refused. A grid shorter than width * height is allowed, and
        // tileOf fills in the rest.
        if (layer.tiles.size() > static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height))
            throw std::invalid_argument("tile layer " + std::to_string(l) + " has more tiles than its size");
    }
    // Besides the format's limit, this keeps each count small enough for the single byte it is
    // stored in.
    for (int s = 0; s < kFileSegmentSets; ++s)
        if (room.segments[s].size() > static_cast<size_t>(kMaxSegments))
            throw std::invalid_argument("segment set " + std::to_string(s) + " holds more than 71 segments");
    if (room.climbLines.size() > static_cast<size_t>(kMaxSegments))
        throw std::invalid_argument("more than 71 climb lines");
    if (room.objects.size() > static_cast<size_t>(kMaxObjects))
        throw std::invalid_argument("more than 41 objects");
}

// Reads a cell past the end of the vector as tile 0, so a 20 x 10 layer with no tiles at all is
// written and installed as 200 zeros.
uint8_t tileOf(const RoomLayer& layer, size_t i) {
    return i < layer.tiles.size() ? layer.tiles[i] : 0;
}

} // namespace

// The limits are checked before the first byte, so a refused room yields no partial output. The
// fields carry no tags, so any change of order or width here has to be matched in parseRoomFile.
std::vector<uint8_t> writeRoomFile(const RoomDescription& room) {
    checkRoom(room);
    Writer w;
    w.u8(static_cast<uint8_t>(room.restartRoom));
    w.i16(room.restartCameraX);
    w.i16(room.restartCameraY);
    w.i16(room.restartPlayerX);
    w.i16(room.restartPlayerY);
    w.u8(room.bgmNumber);
    for (const RoomLayer& layer : room.layers) {
        w.i16(layer.width);
        w.i16(layer.height);
        w.u8(static_cast<uint8_t>(layer.scroll));
        const size_t n = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        for (size_t i = 0; i < n; ++i)
            w.u8(tileOf(layer, i));
        w.u8(layer.spareByte); // the byte stored after the grid
    }
    for (const auto& set : room.segments) {
        w.u8(static_cast<uint8_t>(set.size()));
        for (const CollisionSegment& s : set) {
            w.i16(s.x1);
            w.i16(s.y1);
            w.i16(s.x2);
            w.i16(s.y2);
            w.u8(s.value);
        }
    }
    // A climb line is vertical, so it stores one x and two y values, 6 bytes, where a segment
    // takes 9.
    w.u8(static_cast<uint8_t>(room.climbLines.size()));
    for (const auto& c : room.climbLines) {
        w.i16(c.x);
        w.i16(c.y1);
        w.i16(c.y2);
    }
    w.u8(static_cast<uint8_t>(room.objects.size()));
    for (const StageObject& o : room.objects) {
        w.i16(o.x1);
        w.i16(o.y1);
        w.i16(o.x2);
        w.i16(o.y2);
        w.u8(o.kind);
        w.u8(o.param);
    }
    // bytes is a member of w and not a local variable itself, so without std::move the return
    // would copy the whole buffer.
    return std::move(w.bytes);
}

// No record count is stored: the reader works it out from the file's size, so nothing may be
// appended after the last record.
std::vector<uint8_t> writeTileAnimationFile(const TileAnimationDescription& map) {
    if (map.animations.size() > static_cast<size_t>(kMaxAnimatedTiles))
        throw std::invalid_argument("more than 31 tile animations");
    Writer w;
    w.u8(static_cast<uint8_t>(map.continueRoom));
    w.u8(static_cast<uint8_t>(map.mapSplitRoom));
    for (const AnimatedTile& a : map.animations) {
        w.u8(a.base);
        w.u8(a.count);
        w.u8(a.period);
    }
    return std::move(w.bytes);
}

// Each block is checked with need before it is read, and the room is built in a local, so a
// failure at any point gives the caller nullopt and never half a room.
std::optional<RoomDescription> parseRoomFile(const uint8_t* data, size_t size, std::string* error) {
    Reader r{data, size};
    RoomDescription room;
    const auto endsEarly = [&](const char* what) {
        fail(error, std::string("the file ends early, in ") + what);
        return std::nullopt;
    };
    // 10 bytes: the room number, four 16-bit coordinates and the music number.
    if (!r.need(10)) return endsEarly("the restart point");
    room.restartRoom = static_cast<int8_t>(r.u8());
    room.restartCameraX = r.i16();
    room.restartCameraY = r.i16();
    room.restartPlayerX = r.i16();
    room.restartPlayerY = r.i16();
    room.bgmNumber = r.u8();
    for (int l = 0; l < kTileLayerCount; ++l) {
        RoomLayer& layer = room.layers[l];
        if (!r.need(5)) return endsEarly("a tile layer's size");
        layer.width = r.i16();
        layer.height = r.i16();
        layer.scroll = static_cast<int8_t>(r.u8());
        // Must precede the computation of n: it keeps both sides from being negative, and so keeps
        // n + 1 small and meaningful.
        if (!checkLayerSize(layer.width, layer.height, l, error)) return std::nullopt;
        const size_t n = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        // The extra byte is the spare one after the grid, which is present even when the layer has
        // no tiles.
        if (!r.need(n + 1)) return endsEarly("a tile layer");
        layer.tiles.assign(data + r.pos, data + r.pos + n);
        layer.spareByte = data[r.pos + n];
        r.pos += n + 1;
    }
    for (int s = 0; s < kFileSegmentSets; ++s) {
        if (!r.need(1)) return endsEarly("a segment count");
        const int count = r.u8();
        // The count byte can say up to 255, so it is held to the table's limit before any record
        // is read.
        if (count > kMaxSegments) {
            fail(error, "segment set " + std::to_string(s) + " holds more than 71 segments");
            return std::nullopt;
        }
        // Four 16-bit coordinates and a value byte make 9, so a count of 3 needs 27 bytes. One
        // check covers the whole loop below.
        if (!r.need(static_cast<size_t>(count) * 9)) return endsEarly("the segments");
        for (int i = 0; i < count; ++i) {
            CollisionSegment seg;
            seg.x1 = r.i16();
            seg.y1 = r.i16();
            seg.x2 = r.i16();
            seg.y2 = r.i16();
            seg.value = r.u8();
            room.segments[s].push_back(seg);
        }
    }
    if (!r.need(1)) return endsEarly("the climb-line count");
    const int climbs = r.u8();
    if (climbs > kMaxSegments) {
        fail(error, "more than 71 climb lines");
        return std::nullopt;
    }
    if (!r.need(static_cast<size_t>(climbs) * 6)) return endsEarly("the climb lines");
    for (int i = 0; i < climbs; ++i) {
        RoomDescription::ClimbLine c;
        c.x = r.i16();
        c.y1 = r.i16();
        c.y2 = r.i16();
        room.climbLines.push_back(c);
    }
    if (!r.need(1)) return endsEarly("the object count");
    const int objects = r.u8();
    if (objects > kMaxObjects) {
        fail(error, "more than 41 objects");
        return std::nullopt;
    }
    // Each object takes four 16-bit coordinates plus kind and param, 10 bytes.
    if (!r.need(static_cast<size_t>(objects) * 10)) return endsEarly("the objects");
    for (int i = 0; i < objects; ++i) {
        StageObject o;
        o.x1 = r.i16();
        o.y1 = r.i16();
        o.x2 = r.i16();
        o.y2 = r.i16();
        o.kind = r.u8();
        o.param = r.u8();
        room.objects.push_back(o);
    }
    return room;
}

std::optional<TileAnimationDescription> parseTileAnimationFile(const uint8_t* data, size_t size,
                                                               std::string* error) {
    // Tested first because size is unsigned: size - 2 below would wrap to a huge number for a file
    // of 0 or 1 bytes.
    if (size < 2) {
        fail(error, "the file ends early, before the split room");
        return std::nullopt;
    }
    // A file of 8 bytes holds two records, while one of 9 leaves a byte over and is refused. The
    // loop below relies on this to read pos + 2 without a check.
    if ((size - 2) % 3 != 0) {
        fail(error, "the last tile animation is cut short");
        return std::nullopt;
    }
    // Counts the records as stored, before the empty ones are dropped, so 32 records are refused
    // even if some would be ignored.
    if ((size - 2) / 3 > static_cast<size_t>(kMaxAnimatedTiles)) {
        fail(error, "more than 31 tile animations");
        return std::nullopt;
    }
    TileAnimationDescription map;
    map.continueRoom = static_cast<int8_t>(data[0]);
    map.mapSplitRoom = static_cast<int8_t>(data[1]);
    for (size_t pos = 2; pos < size; pos += 3) {
        const AnimatedTile a{data[pos], data[pos + 1], data[pos + 2]};
        // An animation of no frames or of no period would divide by zero when drawn: ignored.
        if (a.count == 0 || a.period == 0) continue;
        map.animations.push_back(a);
    }
    return map;
}

// Checking first means a room that throws leaves the stage record untouched. Only the room's own
// fields are written, and table entries beyond the new counts keep their old contents, so users
// must go by the counts.
void installRoom(const RoomDescription& room) {
    checkRoom(room);
    StageRecord& s = stageRecord;
    s.restartRoom = room.restartRoom;
    s.restartCameraX = room.restartCameraX;
    s.restartCameraY = room.restartCameraY;
    s.restartPlayerX = room.restartPlayerX;
    s.restartPlayerY = room.restartPlayerY;
    s.bgmNumber = room.bgmNumber;
    for (int l = 0; l < kTileLayerCount; ++l) {
        const RoomLayer& layer = room.layers[l];
        s.layerWidth[l] = layer.width;
        s.layerHeight[l] = layer.height;
        s.layerScroll[l] = layer.scroll;
        const size_t n = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        for (size_t i = 0; i < n; ++i)
            s.tiles[l][i] = tileOf(layer, i);
        // The spare byte lands just past the grid, so a full layer of 15000 tiles writes index
        // 15000 and the array needs one place more than the tile limit.
        s.tiles[l][n] = layer.spareByte;
    }
    for (int set = 0; set < kFileSegmentSets; ++set) {
        s.segmentCount[set] = static_cast<uint8_t>(room.segments[set].size());
        for (size_t i = 0; i < room.segments[set].size(); ++i) {
            // A copy, so the widening stays out of the description: writing or installing the same
            // room again does not widen it twice.
            CollisionSegment seg = room.segments[set][i];
            // Flat platforms reach 2 px further at both ends than the file says.
            if (set == SegmentSetPlatform && seg.value == SegmentFlat) {
                // x1 is taken as the left end: a platform from 32 to 64 is installed as 30 to 66.
                seg.x1 = wrap16(seg.x1 - 2);
                seg.x2 = wrap16(seg.x2 + 2);
            }
            s.segments[set][i] = seg;
        }
    }
    s.segmentCount[SegmentSetClimb] = static_cast<uint8_t>(room.climbLines.size());
    for (size_t i = 0; i < room.climbLines.size(); ++i) {
        const auto& c = room.climbLines[i];
        // The single x serves both ends: x 50 with y 16 and 96 becomes the segment
        // (50,16)-(50,96).
        s.segments[SegmentSetClimb][i] = {c.x, c.y1, c.x, c.y2, SegmentWall};
    }
    s.objectCount = static_cast<uint8_t>(room.objects.size());
    for (size_t i = 0; i < room.objects.size(); ++i)
        s.objects[i] = room.objects[i];
}

// Nothing is checked here, and the limits apply only once the room is written or installed. The
// sizes and floorY must not be negative, as they size and index the grid. The first solid row is
// floorY / 16 rounded down, so floorY 170 fills from row 10, whose top is at y 160.
RoomDescription makeFloorRoom(int16_t widthTiles, int16_t heightTiles, int16_t floorY) {
    RoomDescription room;
    for (RoomLayer& layer : room.layers) {
        layer.width = widthTiles;
        layer.height = heightTiles;
        layer.scroll = 12;
        layer.tiles.assign(static_cast<size_t>(widthTiles) * static_cast<size_t>(heightTiles), 0);
    }
    // Solid tiles from the floor down on layer 1, so the floor shows.
    for (int row = floorY / 16; row < heightTiles; ++row)
        for (int col = 0; col < widthTiles; ++col)
            room.layers[1].tiles[static_cast<size_t>(row) * widthTiles + col] = 1;
    // The width is in pixels, 16 to a tile: 20 tiles give a floor from 0 to 320. From 2048 tiles
    // on, the product no longer fits in 16 bits.
    room.segments[SegmentSetFloor].push_back({0, floorY, wrap16(widthTiles * 16), floorY, SegmentFlat});
    return room;
}
