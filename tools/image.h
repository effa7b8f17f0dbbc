// A plain RGB picture for the demo data builder, with the few drawing operations the sprite
// sources need, and a deterministic PNG writer (stored deflate blocks, no compression library).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 255;
    bool operator==(const Rgb&) const = default;
};

// The colour key: every transparent pixel of every picture is exactly this blue.
inline constexpr Rgb kKey{0, 0, 255};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill = kKey) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb at(int x, int y) const { return inside(x, y) ? pixels[size_t(y) * width + x] : kKey; }
    void set(int x, int y, Rgb c) {
        if (inside(x, y)) pixels[size_t(y) * width + x] = c;
    }
    void fillRect(int x, int y, int w, int h, Rgb c);
    void frameRect(int x, int y, int w, int h, Rgb c);
    void line(int x0, int y0, int x1, int y1, Rgb c);
    void fillEllipse(int cx, int cy, int rx, int ry, Rgb c);
    // Copies a w x h block; key pixels of the source are skipped.
    void blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool mirror = false);
    // Draws a one-pixel outline in colour c around every non-key pixel of the rectangle, onto
    // key pixels only (sprites read against any background).
    void outline(int x, int y, int w, int h, Rgb c);
};

// PNG bytes of the picture: 8-bit RGB, one IDAT of stored deflate blocks.
std::vector<uint8_t> encodePng(const Image& image);
// Reads back a PNG written by encodePng (stored blocks only); empty image on anything else.
Image decodeStoredPng(const std::vector<uint8_t>& bytes);

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t adler32(const uint8_t* data, size_t size);

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool writeTextFile(const std::string& path, const std::string& text);
