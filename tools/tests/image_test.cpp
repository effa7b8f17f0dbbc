/*
 * Tests the PNG writer with its checksums and matching decoder, then the drawing calls of Image at
 * and past the picture's edges.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "image.h"

// The first value is the CRC that closes every PNG file, since its IEND chunk has no data.
TEST(Png, ChecksumsMatchKnownValues) {
    const char* iend = "IEND";
    EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>(iend), 4), 0xAE426082u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(adler32(reinterpret_cast<const uint8_t*>(wiki), std::strlen(wiki)), 0x11E60398u);
}

TEST(Png, RoundTripsAPictureLargerThanOneStoredBlock) {
    // 200x120 RGB is 72120 bytes of scan lines: two stored blocks.
    Image img(200, 120);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.set(x, y, Rgb{uint8_t(x), uint8_t(y), uint8_t(x ^ y)});
    // Each scan line is a filter byte and 600 colour bytes, 601 x 120 in all; a stored deflate
    // block holds at most 65535.
    std::vector<uint8_t> png = encodePng(img);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(0, std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));
    Image back = decodeStoredPng(png);
    ASSERT_EQ(back.width, 200);
    ASSERT_EQ(back.height, 120);
    EXPECT_TRUE(back.pixels == img.pixels);
    EXPECT_EQ(encodePng(img), png); // the same bytes every time
}

TEST(Png, DecoderRefusesDamagedFiles) {
    Image img(4, 4);
    std::vector<uint8_t> png = encodePng(img);
    // The signature and the IHDR chunk take 33 bytes, so the cut falls 7 bytes later, before any
    // pixel data. A refusal is a picture of width 0.
    std::vector<uint8_t> cut(png.begin(), png.begin() + 40);
    EXPECT_EQ(decodeStoredPng(cut).width, 0);
    EXPECT_EQ(decodeStoredPng({}).width, 0);
}

TEST(Image, DrawingStaysInsideThePicture) {
    Image img(8, 8);
    img.fillRect(-4, -4, 20, 20, Rgb{1, 2, 3});
    img.line(-10, 3, 30, 3, Rgb{9, 9, 9});
    img.fillEllipse(7, 7, 5, 5, Rgb{4, 4, 4});
    img.blit(img, 0, 0, 8, 8, 5, 5, true);
    EXPECT_EQ(img.pixels.size(), 64u);
    EXPECT_EQ(img.at(0, 0), (Rgb{1, 2, 3}));
    // Reading outside the picture gives the key colour, not a neighbouring row's pixel.
    EXPECT_EQ(img.at(-1, 0), kKey);
}

TEST(Image, OutlineDrawsOnlyAroundSolidPixels) {
    Image img(5, 5);
    img.set(2, 2, Rgb{200, 0, 0});
    img.outline(0, 0, 5, 5, Rgb{0, 0, 0});
    EXPECT_EQ(img.at(2, 2), (Rgb{200, 0, 0}));
    for (auto [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}})
        EXPECT_EQ(img.at(x, y), (Rgb{0, 0, 0}));
    EXPECT_EQ(img.at(1, 1), kKey); // diagonals stay clear
    EXPECT_EQ(img.at(0, 0), kKey);
}
