/*
 * Turns rows of letters into pictures and framebuffer pixels back into letters, both through one
 * colour table, so a test can compare what it drew with what it reads back. Around each test, the
 * fixture makes a fresh folder, points the headless platform at it with a fixed seed, and later
 * shuts the platform down before deleting the folder.
 */
#include "platform/platform_fixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {
struct Letter {
    char c;
    uint32_t rgb;
};
constexpr Letter kLetters[] = {{'.', 0x000000}, {'R', 0xFF0000}, {'G', 0x00FF00}, {'B', 0x0000FF},
                               {'W', 0xFFFFFF}, {'Y', 0xFFFF00}, {'C', 0x00FFFF}};
} // namespace

uint32_t colourOfLetter(char c) {
    for (const Letter& l : kLetters)
        if (l.c == c) return l.rgb;
    // This grey is not in the table, so a pixel drawn from an unknown letter reads back as '?'.
    return 0x808080;
}

char letterOfColour(uint32_t rgb) {
    for (const Letter& l : kLetters)
        if (l.rgb == (rgb & 0xFFFFFF)) return l.c;
    return '?';
}

int makePicture(const Rows& rows) {
    // The first row sets the width, so there must be at least one row and all must be equally
    // long.
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<uint32_t> px;
    for (const std::string& r : rows)
        for (char c : r)
            px.push_back(c == ' ' ? 0u : 0xFF000000u | colourOfLetter(c));
    return platformCreatePicture(w, h, px.data());
}

uint32_t screenPixel(int x, int y) {
    // Rows are 320 pixels wide and x is not checked: (320, 0) would give the first pixel of row 1.
    return platformFramebuffer()[static_cast<size_t>(y) * 320 + x];
}

Rows screenRows(int x, int y, int w, int h) {
    Rows out;
    for (int j = 0; j < h; ++j) {
        std::string row;
        for (int i = 0; i < w; ++i)
            row += letterOfColour(screenPixel(x + i, y + j));
        out.push_back(row);
    }
    return out;
}

void PlatformTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixfold-platform-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a zero byte.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dataDir = buf.data();
    PlatformConfig config;
    config.backend = Backend::Headless;
    config.dataDir = dataDir.string();
    config.seed = 7;
    platformConfigure(config);
    ASSERT_EQ(dxDxLib_Init(), 0);
}

void PlatformTest::TearDown() {
    dxDxLib_End();
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void PlatformTest::writeDataFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = dataDir / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}
