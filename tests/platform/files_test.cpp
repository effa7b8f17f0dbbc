// Data files under the data folder, reached by Windows paths, and the settings file.
#include <cstring>
#include <fstream>

#include "platform/platform_fixture.h"

namespace {

class Files : public PlatformTest {};

TEST_F(Files, WindowsPathsResolveWhateverTheLetterCase) {
    writeDataFile("data/Stage1/MAP.dat", "x");
    writeDataFile("bgm/map.ogg", "y");
    const char* paths[] = {"data\\stage1\\map.dat", "DATA\\STAGE1\\Map.Dat", "data/Stage1/MAP.dat",
                           "data\\\\stage1\\.\\map.dat"};
    for (const char* p : paths) {
        EXPECT_EQ(platformResolvePath(p), (dataDir / "data/Stage1/MAP.dat").string()) << p;
        int h = dxFileRead_open(p);
        EXPECT_GT(h, 0) << p;
        dxFileRead_close(h);
    }
    EXPECT_EQ(platformResolvePath("BGM\\Map.ogg"), (dataDir / "bgm/map.ogg").string());
    // Nothing matches: the best guess keeps the game's own spelling.
    EXPECT_EQ(platformResolvePath("data\\stage9\\Data1"), (dataDir / "data/stage9/Data1").string());
    EXPECT_EQ(dxFileRead_open("data\\stage9\\data1"), 0);
    EXPECT_EQ(dxFileRead_open("data\\stage1"), 0); // a folder is not a file
}

TEST_F(Files, ReadGivesTheBytesInOrderAndStopsAtTheEnd) {
    writeDataFile("data/stage1/data1", std::string("\x01\x02\x03\x04\x05", 5));
    int h = dxFileRead_open("data\\stage1\\data1");
    ASSERT_GT(h, 0);
    EXPECT_EQ(dxFileRead_size(h), 5);
    uint8_t buf[8] = {};
    EXPECT_EQ(dxFileRead_read(buf, 2, h), 2);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[1], 2);
    EXPECT_EQ(dxFileRead_eof(h), 0);
    std::memset(buf, 0xEE, sizeof buf);
    EXPECT_EQ(dxFileRead_read(buf, 8, h), 3); // a short read of a truncated file
    EXPECT_EQ(buf[2], 5);
    EXPECT_EQ(buf[3], 0xEE); // nothing written past what was read
    EXPECT_NE(dxFileRead_eof(h), 0);
    EXPECT_EQ(dxFileRead_read(buf, 1, h), 0);
    EXPECT_EQ(dxFileRead_read(buf, -4, h), 0);
    dxFileRead_close(h);
    EXPECT_EQ(dxFileRead_read(buf, 1, h), 0); // a closed handle reads nothing
    EXPECT_NE(dxFileRead_eof(h), 0);
}

TEST_F(Files, GetsReadsOneLineAtATimeAndDropsTheRestOfALongLine) {
    writeDataFile("data/key.txt", "ESC\r\nLONGERTHANTEN\n\nLAST");
    int h = dxFileRead_open("data\\key.txt");
    ASSERT_GT(h, 0);
    char name[11];
    EXPECT_EQ(dxFileRead_gets(name, 11, h), 3);
    EXPECT_STREQ(name, "ESC");
    EXPECT_EQ(dxFileRead_gets(name, 11, h), 10);
    EXPECT_STREQ(name, "LONGERTHAN");
    EXPECT_EQ(dxFileRead_gets(name, 11, h), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(dxFileRead_gets(name, 11, h), 4);
    EXPECT_STREQ(name, "LAST");
    std::strcpy(name, "junk");
    EXPECT_EQ(dxFileRead_gets(name, 11, h), -1);
    EXPECT_STREQ(name, "");
    dxFileRead_close(h);
    std::strcpy(name, "junk");
    EXPECT_EQ(dxFileRead_gets(name, 11, 0), -1); // the failed open's handle
    EXPECT_STREQ(name, "");
}

TEST_F(Files, FileHandlesAreNeverReused) {
    writeDataFile("a", "1");
    int first = dxFileRead_open("a");
    dxFileRead_close(first);
    int second = dxFileRead_open("a");
    EXPECT_NE(first, second);
    dxFileRead_close(second);
    dxFileRead_close(second); // a second close is harmless
    dxFileRead_close(0);
}

TEST_F(Files, SettingsFileIsWrittenWholeAndReadBack) {
    std::string name = (dataDir / "setting.dat").string();
    uint8_t buf[64];
    EXPECT_EQ(platformReadSettingsFile(name.c_str(), buf, 31), -1); // missing
    uint8_t data[31];
    for (int i = 0; i < 31; ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(platformWriteSettingsFile(name.c_str(), data, 31));
    EXPECT_FALSE(std::filesystem::exists(name + ".tmp"));
    EXPECT_EQ(platformReadSettingsFile(name.c_str(), buf, 64), 31);
    EXPECT_EQ(std::memcmp(buf, data, 31), 0);
    EXPECT_EQ(platformReadSettingsFile(name.c_str(), buf, 10), 10); // at most maxBytes
    // A folder that cannot be written: the old file stays as it was.
    std::string unwritable = (dataDir / "nowhere" / "setting.dat").string();
    EXPECT_FALSE(platformWriteSettingsFile(unwritable.c_str(), data, 31));
}

} // namespace
