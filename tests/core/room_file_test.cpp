// The room-file and map.dat formats: writer, checked readers, and installRoom.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "core/room_file.h"
#include "core/stage.h"

namespace {

// A room with something in nearly every field. Negative and large values such as -300 and 480 need
// signed 16-bit storage, and the 255s need unsigned bytes.
RoomDescription sampleRoom() {
    RoomDescription room = makeFloorRoom(20, 15, 208);
    room.restartRoom = 3;
    room.restartCameraX = -300;
    room.restartCameraY = 480;
    room.restartPlayerX = 64;
    room.restartPlayerY = 144;
    room.bgmNumber = 7;
    room.layers[2].scroll = 6;
    room.layers[2].tiles[5] = 0xAB;
    room.layers[3].spareByte = 0x5A;
    // One flat platform and one slope, because installing a room widens the first and leaves the
    // second as it is.
    room.segments[SegmentSetPlatform] = {{100, 50, 140, 50, SegmentFlat}, {200, 60, 240, 40, SegmentSlopeUp}};
    room.segments[SegmentSetSolid] = {{0, 0, 0, 240, SegmentWall}};
    room.climbLines = {{64, 10, 90}};
    room.objects = {{36, 2, 100, 150, 116, 166}, {255, 255, -5, -6, 7, 8}};
    return room;
}

// Goes through the bytes and back. This proves that writer and reader agree with each other, while
// the fixed offsets of the layout are pinned down by the next test.
TEST(RoomFile, WriterAndReaderAgreeFieldByField) {
    const RoomDescription room = sampleRoom();
    const std::vector<uint8_t> bytes = writeRoomFile(room);
    std::string error;
    const auto back = parseRoomFile(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->restartRoom, 3);
    EXPECT_EQ(back->restartCameraX, -300);
    EXPECT_EQ(back->restartCameraY, 480);
    EXPECT_EQ(back->restartPlayerY, 144);
    EXPECT_EQ(back->bgmNumber, 7);
    for (int l = 0; l < kTileLayerCount; ++l) {
        EXPECT_EQ(back->layers[l].width, 20);
        EXPECT_EQ(back->layers[l].tiles, room.layers[l].tiles) << l;
    }
    EXPECT_EQ(back->layers[2].scroll, 6);
    EXPECT_EQ(back->layers[3].spareByte, 0x5A); // the byte after the grid comes through as stored
    EXPECT_EQ(back->layers[2].spareByte, 0);
    ASSERT_EQ(back->segments[SegmentSetPlatform].size(), 2u);
    EXPECT_EQ(back->segments[SegmentSetPlatform][1].y2, 40);
    EXPECT_EQ(back->segments[SegmentSetPlatform][1].value, SegmentSlopeUp);
    ASSERT_EQ(back->climbLines.size(), 1u);
    EXPECT_EQ(back->climbLines[0].y2, 90);
    ASSERT_EQ(back->objects.size(), 2u);
    EXPECT_EQ(back->objects[1].kind, 255);
    EXPECT_EQ(back->objects[1].x1, -5);
    EXPECT_EQ(back->objects[1].y2, 8);
}

// Checks the bytes themselves, since a writer and reader that shared the same mistake would still
// agree.
TEST(RoomFile, LayoutIsLittleEndianWithOneSpareTileBytePerLayer) {
    RoomDescription room;
    room.restartCameraX = 0x1234;
    room.layers[0] = {20, 15, 12, std::vector<uint8_t>(300, 9)};
    const std::vector<uint8_t> bytes = writeRoomFile(room);
    // Byte 0 is the restart room, so the camera x starts at offset 1, low byte first.
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(bytes[10], 20); // layer 0's width
    EXPECT_EQ(bytes[12], 15);
    EXPECT_EQ(bytes[14], 12); // its scroll
    // Header 10, layer 0 5 + 301, five empty layers 5 + 1 each, three segment counts, the climb
    // count and the object count.
    EXPECT_EQ(bytes.size(), 10u + 306 + 5 * 6 + 3 + 1 + 1);
    EXPECT_EQ(bytes[15 + 299], 9);
    EXPECT_EQ(bytes[15 + 300], 0); // the spare byte
}

TEST(RoomFile, ReaderRefusesFilesThatBreakTheFormat) {
    const std::vector<uint8_t> good = writeRoomFile(sampleRoom());
    // Offsets in an empty room: layers at 10, 16, ..., 40; set counts at 46, 47, 48; climb 49;
    // objects 50.
    const std::vector<uint8_t> empty = writeRoomFile(RoomDescription{});
    // The patch offsets below hold for exactly this layout: 10 + 6 * 6 + 3 + 1 + 1 = 51. If the
    // format grows, they have to move with it.
    ASSERT_EQ(empty.size(), 51u);
    // Overwrites bytes in a fresh copy of the empty room, so cases don't build on each other. The
    // length stays at 51, and the new bytes have to fit within it.
    auto patched = [&](size_t offset, std::vector<uint8_t> with) {
        std::vector<uint8_t> b = empty;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(offset));
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The layer of -1 by -1 has a product of 1, so checking the tile count alone would let it
    // through; the sign needs its own check. 15001 is 0x3A99, stored low byte first. The highest
    // counts allowed are one below those listed: 71 segments or climb lines and 41 objects.
    const Case cases[] = {
        {"empty", {}},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 9)},
        {"cut in a tile layer", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
        {"cut in the objects", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"layer of negative width", patched(10, {0xFF, 0xFF, 0xFF, 0xFF})}, // -1 x -1
        {"layer over 15000 tiles", patched(10, {0x99, 0x3A, 0x01, 0x00})},  // 15001 x 1
        {"72 platforms", patched(46, {72})},
        {"72 solids", patched(48, {72})},
        {"72 climb lines", patched(49, {72})},
        {"42 objects", patched(50, {42})},
        {"a count with no records", patched(47, {1})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseRoomFile(c.bytes.data(), c.bytes.size(), &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // At the limits, and with bytes after the objects, the file is good.
    std::vector<uint8_t> atLimit = patched(10, {0x98, 0x3A, 0x01, 0x00}); // 15000 x 1
    // The tiles go in behind layer 0's width, height and scroll, at 10 + 5 = 15. The layer's spare
    // byte, which stood there, moves to the end of the grid where the reader expects it.
    atLimit.insert(atLimit.begin() + 15, 15000, 0);
    EXPECT_TRUE(parseRoomFile(atLimit.data(), atLimit.size()));
    std::vector<uint8_t> trailing = good;
    trailing.push_back(1);
    EXPECT_TRUE(parseRoomFile(trailing.data(), trailing.size()));
}

TEST(RoomFile, WriterRefusesRoomsOverTheLimits) {
    RoomDescription tooMany;
    // One more than the 41 objects a room may hold.
    tooMany.objects.resize(42);
    EXPECT_THROW(writeRoomFile(tooMany), std::invalid_argument);
    RoomDescription tooLarge;
    // 200 * 76 is 15200, over the limit of 15000 tiles. installRoom has to refuse it as well,
    // because a room built in memory never passes through the reader.
    tooLarge.layers[3] = {200, 76, 12, {}};
    EXPECT_THROW(writeRoomFile(tooLarge), std::invalid_argument);
    EXPECT_THROW(installRoom(tooLarge), std::invalid_argument);
    RoomDescription negative;
    // The product is a positive 6, so this one too is caught just by looking at the sign.
    negative.layers[0] = {-2, -3, 12, {}};
    EXPECT_THROW(writeRoomFile(negative), std::invalid_argument);
    RoomDescription segments;
    segments.segments[1].resize(72);
    EXPECT_THROW(writeRoomFile(segments), std::invalid_argument);
}

TEST(TileAnimationFile, ReadsRecordsAndIgnoresEmptyAnimations) {
    // Continue room 4, then split 0xFE, which is -2 as a signed byte, then four records of base,
    // count and period. Base 20 has no frames and base 30 no period, so both are dropped and base
    // 40 ends up second.
    const std::vector<uint8_t> bytes = {4, 0xFE, 10, 4, 8, 20, 0, 5, 30, 2, 0, 40, 3, 6};
    std::string error;
    const auto map = parseTileAnimationFile(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->continueRoom, 4);
    EXPECT_EQ(map->mapSplitRoom, -2);
    ASSERT_EQ(map->animations.size(), 2u);
    EXPECT_EQ(map->animations[0].base, 10);
    EXPECT_EQ(map->animations[1].base, 40);
    EXPECT_EQ(map->animations[1].period, 6);

    TileAnimationDescription desc{2, 5, {{1, 2, 3}}};
    EXPECT_EQ(writeTileAnimationFile(desc), (std::vector<uint8_t>{2, 5, 1, 2, 3}));
    // Keeps the record already there and adds 31 more, which makes 32, one over the limit.
    desc.animations.resize(32, {1, 1, 1});
    EXPECT_THROW(writeTileAnimationFile(desc), std::invalid_argument);
}

TEST(TileAnimationFile, RefusesShortFilesCutRecordsAndTooManyRecords) {
    std::vector<uint8_t> thirtyTwo(2 + 32 * 3, 1);
    std::vector<uint8_t> thirtyOne(2 + 31 * 3, 1);
    // Besides the missing header bytes, these leave one byte of a first record, or one whole
    // record and two bytes of a second. The last case is complete but has 32 records, where 31 is
    // the most allowed.
    const std::vector<uint8_t> cases[] = {{}, {1}, {1, 2, 3}, {1, 2, 3, 4, 5, 6, 7}, thirtyTwo};
    for (const auto& bytes : cases)
        EXPECT_FALSE(parseTileAnimationFile(bytes.data(), bytes.size())) << bytes.size();
    EXPECT_TRUE(parseTileAnimationFile(thirtyOne.data(), thirtyOne.size()));
    // No records at all is a valid file: a stage without animations.
    const std::vector<uint8_t> headerOnly = {1, 2};
    EXPECT_TRUE(parseTileAnimationFile(headerOnly.data(), headerOnly.size()));
}

TEST(InstallRoom, WidensFlatPlatformsAndStoresClimbLinesAsWalls) {
    // stageRecord is global and may hold what another test left there. From zero, each non-zero
    // value checked below must come from installRoom.
    std::memset(static_cast<void*>(&stageRecord), 0, sizeof stageRecord);
    RoomDescription room = sampleRoom();
    // Has the same ends and the same flat type as the first platform, so the set it is in is the
    // one difference that can explain why it isn't widened.
    room.segments[SegmentSetFloor] = {{100, 50, 140, 50, SegmentFlat}};
    installRoom(room);
    const auto& platforms = stageRecord.segments[SegmentSetPlatform];
    // Each end moves out by 2 px: 100 becomes 98 and 140 becomes 142.
    EXPECT_EQ(platforms[0].x1, 98);
    EXPECT_EQ(platforms[0].x2, 142);
    EXPECT_EQ(platforms[1].x1, 200); // a slope keeps its ends
    EXPECT_EQ(platforms[1].x2, 240);
    EXPECT_EQ(stageRecord.segments[SegmentSetFloor][0].x1, 100); // floors are never widened
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetPlatform], 2);
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetSolid], 1);
    // A climb line has one x and two y values, {64, 10, 90}. It is stored as an ordinary vertical
    // segment, with the x in both ends.
    const CollisionSegment& climb = stageRecord.segments[SegmentSetClimb][0];
    EXPECT_EQ(climb.x1, 64);
    EXPECT_EQ(climb.x2, 64);
    EXPECT_EQ(climb.y1, 10);
    EXPECT_EQ(climb.y2, 90);
    EXPECT_EQ(climb.value, SegmentWall);
    EXPECT_EQ(stageRecord.objectCount, 2);
    EXPECT_EQ(stageRecord.objects[0].kind, 36);
    EXPECT_EQ(stageRecord.objects[0].param, 2);
    EXPECT_EQ(stageRecord.tiles[2][5], 0xAB);
    // The grid takes indexes 0 to 299 for 20 by 15 tiles, so the spare byte lands at 300. A
    // layer's array therefore needs room for one byte more than its tiles.
    EXPECT_EQ(stageRecord.tiles[3][20 * 15], 0x5A); // the spare byte follows the grid in the layer
    EXPECT_EQ(stageRecord.layerScroll[2], 6);
    EXPECT_EQ(stageRecord.restartCameraX, -300);
    EXPECT_EQ(stageRecord.bgmNumber, 7);
}

} // namespace
