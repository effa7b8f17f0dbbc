// loadRoom against a data folder: the resets, map.dat, the pictures, the room file and the route.
#include <gtest/gtest.h>

#include <fstream>

#include "core/room_file.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

// Each test writes its files into the data folder, calls loadRoom and then checks the global state
// and the message boxes. Files a test doesn't write count as missing, and a missing file shows up
// as an error box naming its path.
class LoadRoom : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer();
        GameFixture::SetUp();
    }
    void writeMap(int stage, const TileAnimationDescription& map) {
        writeDataFile("data\\stage" + std::to_string(stage) + "\\map.dat", writeTileAnimationFile(map));
    }
    void writeRoom(int stage, int room, const RoomDescription& desc) {
        writeDataFile("data\\stage" + std::to_string(stage) + "\\data" + std::to_string(room),
                      writeRoomFile(desc));
    }
    // Collects the box texts and also checks each caption on the way, so a test that calls
    // reported() fails on a box with another caption even when the path it asked for is there.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& [text, caption] : platformEvents().messageBoxes) {
            EXPECT_EQ(caption, "エラー");
            out.push_back(text);
        }
        return out;
    }
    // Compares the whole text, so the path must be spelled as loadRoom builds it, with backslashes
    // and no leading folder. Call platformClearEvents before the load under test, or a box left by
    // an earlier load would count as a match.
    bool reported(const std::string& path) {
        for (const std::string& e : errors())
            if (e == "ERROR:\n" + path) return true;
        return false;
    }
    // The BGM number serves as a marker: reading it back from stageRecord tells which room file
    // was installed last. The one object, of kind 36, does the same for the object table.
    static RoomDescription roomWithBgm(uint8_t bgm) {
        RoomDescription r = makeFloorRoom(30, 15, 192);
        r.bgmNumber = bgm;
        r.objects = {{36, 1, 10, 10, 20, 20}};
        return r;
    }
};

TEST_F(LoadRoom, ReadsTheRoomAndTheStagesAnimations) {
    writeMap(2, {5, 3, {{10, 4, 8}, {20, 0, 5}, {30, 2, 6}}});
    RoomDescription room = roomWithBgm(9);
    // A flat platform is widened by 2 px at each end on install, so the x1 of 100 written here is
    // read back as 98 below.
    room.segments[SegmentSetPlatform] = {{100, 50, 140, 50, SegmentFlat}};
    writeRoom(2, 4, room);
    platformClearEvents();
    loadRoom(2, 4);
    EXPECT_EQ(stageRecord.stage, 2);
    EXPECT_EQ(stageRecord.room, 4);
    EXPECT_EQ(stageRecord.continueRoom, 5);
    EXPECT_EQ(stageRecord.bgmNumber, 9);
    EXPECT_EQ(stageRecord.layerWidth[1], 30);
    EXPECT_EQ(stageRecord.segments[SegmentSetPlatform][0].x1, 98);
    EXPECT_EQ(stageRecord.objectCount, 1);
    // The empty animation is ignored; the rest of the table matches no tile.
    EXPECT_EQ(stageRecord.animatedTiles[0].base, 10);
    // The record with base 20 has a count of 0 and takes no slot, so base 30 moves up from the
    // third record to index 1.
    EXPECT_EQ(stageRecord.animatedTiles[1].base, 30);
    EXPECT_EQ(stageRecord.animatedTiles[2].base, 0);
    EXPECT_EQ(stageRecord.animatedTiles[2].count, 1);
    EXPECT_EQ(stageRecord.animatedTiles[2].period, 1);
    // Only the room file and map.dat are checked here, because the folder holds no pictures and
    // boxes for those are expected.
    EXPECT_FALSE(reported("data\\stage2\\data4"));
    EXPECT_FALSE(reported("data\\stage2\\map.dat"));
}

// Rooms from the split number upwards use map2.png, lower ones map.png: with split 3, room 3 gets
// the second picture and room 2 the first. Split -1 guards the sign: read as an unsigned 255 it
// would put room 1 below the split and ask for map.png.
TEST_F(LoadRoom, SplitRoomChoosesTheTilePicture) {
    struct Case {
        int split;
        int room;
        const char* picture;
    };
    const Case cases[] = {{3, 3, "map2.png"}, {3, 2, "map.png"}, {-1, 1, "map2.png"}, {100, 99, "map.png"}};
    for (const Case& c : cases) {
        writeMap(1, {1, static_cast<int8_t>(c.split), {}});
        writeRoom(1, c.room, roomWithBgm(1));
        platformClearEvents();
        loadRoom(1, static_cast<uint8_t>(c.room));
        // No pictures in this data folder: the one asked for is the one reported.
        EXPECT_TRUE(reported(std::string("data\\stage1\\") + c.picture)) << c.split << "/" << c.room;
        EXPECT_TRUE(reported("data\\stage1\\graphics.png"));
        // A picture that fails to load leaves -1 as its handle.
        EXPECT_EQ(stageRecord.tilePicture, -1);
    }
}

TEST_F(LoadRoom, MissingMapKeepsTheContinueRoomAndUsesTheSecondPicture) {
    // Set to a value no file supplies, so reading 6 back proves that the load left it alone.
    stageRecord.continueRoom = 6;
    writeRoom(3, 1, roomWithBgm(1));
    platformClearEvents();
    loadRoom(3, 1);
    EXPECT_TRUE(reported("data\\stage3\\map.dat"));
    EXPECT_TRUE(reported("data\\stage3\\map2.png"));
    EXPECT_EQ(stageRecord.continueRoom, 6);
    // A count of 1 is the reset state of an unused entry, so the table is reset even when there is
    // no map to fill it.
    EXPECT_EQ(stageRecord.animatedTiles[0].count, 1);
}

TEST_F(LoadRoom, DamagedMapIsReportedAndTreatedAsMissing) {
    stageRecord.continueRoom = 6;
    writeRoom(1, 1, roomWithBgm(1));
    // A map is taken whole or not at all. The second case holds continue room 9, split 50 and one
    // complete record, yet none of it is used: split 50 would have chosen map.png for room 1, and
    // the record would have left base 1 in the first entry.
    const std::vector<std::vector<uint8_t>> damaged = {
        {9},                                 // ends before the split room
        {9, 50, 1, 2, 3, 4},                 // a cut-short record
        std::vector<uint8_t>(2 + 32 * 3, 1), // 32 animations
    };
    for (const auto& bytes : damaged) {
        writeDataFile("data\\stage1\\map.dat", bytes);
        platformClearEvents();
        loadRoom(1, 1);
        EXPECT_TRUE(reported("data\\stage1\\map.dat")) << bytes.size();
        EXPECT_TRUE(reported("data\\stage1\\map2.png"));
        EXPECT_EQ(stageRecord.continueRoom, 6);
        EXPECT_EQ(stageRecord.animatedTiles[0].base, 0);
    }
}

TEST_F(LoadRoom, MissingOrDamagedRoomKeepsThePreviousLayersWithSegmentsAndObjectsCleared) {
    writeMap(1, {1, 10, {}});
    writeRoom(1, 2, roomWithBgm(4));
    loadRoom(1, 2);
    ASSERT_EQ(stageRecord.bgmNumber, 4);
    // The cut file still holds its whole 10-byte header with BGM 8. That the BGM stays 4 below
    // shows that nothing is installed from a file that fails part way.
    std::vector<uint8_t> cut = writeRoomFile(roomWithBgm(8));
    cut.resize(cut.size() / 2);
    writeDataFile("data\\stage1\\data3", cut);
    for (int room : {3, 5}) { // room 3 is cut short, room 5 missing
        platformClearEvents();
        loadRoom(1, static_cast<uint8_t>(room));
        EXPECT_TRUE(reported("data\\stage1\\data" + std::to_string(room)));
        // The room number changes even though the room file failed, so stageRecord.room doesn't
        // prove that the layers belong to that room.
        EXPECT_EQ(stageRecord.room, room);
        EXPECT_EQ(stageRecord.bgmNumber, 4);
        EXPECT_EQ(stageRecord.layerWidth[1], 30);
        EXPECT_EQ(stageRecord.segmentCount[SegmentSetFloor], 1); // counts stay
        // The count is still 1 but the record behind it is zeroed, so code that walks the floor
        // set meets a segment with all its ends at 0.
        EXPECT_EQ(stageRecord.segments[SegmentSetFloor][0].x2, 0);
        EXPECT_EQ(stageRecord.objects[0].kind, 0);
    }
}

TEST_F(LoadRoom, ResetsTheRoomStateEvenWhenReloadingItself) {
    writeMap(1, {1, 10, {}});
    writeRoom(1, 1, roomWithBgm(1));
    loadRoom(1, 1);
    // Every value set from here to the second load differs from its reset value, otherwise a reset
    // that was left out would go unnoticed.
    stageRecord.cameraX = 50;
    stageRecord.prevCameraY = 8;
    stageRecord.stageFlagTable[30] = 2.5;
    stageRecord.shakeOffset = 3;
    render.waterLine = 100;
    render.tileLayerAlpha[4] = 128;
    render.tileTint23 = {1, 2, 3};
    play.scrollLock = ScrollLockBoth;
    play.playerScrollLock = 2;
    input.inputEnabled = 0;
    // Adds a solid segment at run time that the room file doesn't hold; the reload must drop it
    // and bring the count back to 0.
    addSegment(SegmentSetSolid, 0, 0, 10, 10, 1);
    status.bossHp = 12;
    loadRoom(1, 1);
    EXPECT_EQ(stageRecord.cameraX, 0);
    EXPECT_EQ(stageRecord.prevCameraY, 0);
    for (double f : stageRecord.stageFlagTable)
        EXPECT_EQ(f, 0.0);
    EXPECT_EQ(stageRecord.shakeOffset, 0);
    EXPECT_EQ(render.waterLine, 0);
    EXPECT_EQ(render.tileLayerAlpha[4], 0);
    // One check for the three channels: the tint is back at full white when they add up to 765.
    EXPECT_EQ(render.tileTint23.r + render.tileTint23.g + render.tileTint23.b, 3 * 255);
    EXPECT_EQ(play.scrollLock, 0);
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_EQ(stageRecord.segmentCount[SegmentSetSolid], 0);
    EXPECT_EQ(stageRecord.objects[0].kind, 36); // spawnable again
    EXPECT_EQ(play.playerScrollLock, 2);        // not the room's
    EXPECT_EQ(status.bossHp, 12);
}

// Progress moves when the room entered is the one that the current row waits for: at 4, room 2:8
// gives 5, while at 3 or 5 the same room changes nothing. At 13 both rooms tried in stage 7 give
// 14, and values past the route, such as 200, stay as they are.
TEST_F(LoadRoom, RouteProgressAdvancesOneRowInTurnAndSavesTheSettings) {
    struct Case {
        uint8_t progress, stage, room, after;
    };
    const Case cases[] = {
        {0, 1, 1, 1},   {4, 2, 8, 5},   {3, 2, 8, 3},   {5, 2, 8, 5},     {12, 6, 8, 13},
        {13, 7, 1, 14}, {13, 7, 4, 14}, {14, 7, 1, 14}, {200, 1, 1, 200}, {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        writeMap(c.stage, {1, 10, {}});
        writeRoom(c.stage, c.room, roomWithBgm(1));
        // Without this, a file saved by an earlier case would look like a save made by this one.
        std::filesystem::remove("setting.dat");
        settings.routeProgress = c.progress;
        loadRoom(c.stage, c.room);
        EXPECT_EQ(settings.routeProgress, c.after)
            << int(c.progress) << " " << int(c.stage) << ":" << int(c.room);
        std::ifstream file("setting.dat", std::ios::binary);
        // The settings are written just when the progress changed, so the file's existence must
        // agree with the comparison.
        EXPECT_EQ(file.good(), c.after != c.progress);
        if (file.good()) {
            // The route progress is the first byte of the saved file.
            EXPECT_EQ(file.get(), c.after);
        }
    }
}

} // namespace
