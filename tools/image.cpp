/*
 * Draws into a plain grid of RGB pixels and converts that grid to and from PNG bytes. The drawing
 * methods all write through set, which ignores points outside the picture, so shapes may hang over
 * an edge. kKey stands for transparency: blit skips it and outline draws only on it. encodePng
 * lays out rows, wraps them in uncompressed zlib blocks and then in chunks, and decodeStoredPng
 * undoes those layers in reverse without comparing checksums.
 */
#include "image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

void Image::fillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, c);
}

void Image::frameRect(int x, int y, int w, int h, Rgb c) {
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y, 1, h, c);
    fillRect(x + w - 1, y, 1, h, c);
}

void Image::line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // dy is negative, so err balances the two axes in integers. From (0, 0) to (3, 1) it starts at
    // 3 - 1 = 2 and the loop sets (0, 0), (1, 0), (2, 1) and (3, 1), both ends included.
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use this one value, taken before err changes, so a single pass can step
        // diagonally.
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Image::fillEllipse(int cx, int cy, int rx, int ry, Rgb c) {
    if (rx <= 0 || ry <= 0) return;
    // This is the ellipse equation multiplied through by both squared radii to avoid division. It
    // needs 64 bits: radii of 300 already give 8,100,000,000.
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
            if (int64_t(i) * i * ry * ry + int64_t(j) * j * rx * rx <= int64_t(rx) * rx * ry * ry)
                set(cx + i, cy + j, c);
}

void Image::blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool mirror) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Mirroring reverses the columns within the block: with w 4, column 0 takes source
            // column 3. Points outside the source read as kKey and are skipped.
            Rgb c = src.at(sx + (mirror ? w - 1 - i : i), sy + j);
            if (!(c == kKey)) set(dx + i, dy + j, c);
        }
}

void Image::outline(int x, int y, int w, int h, Rgb c) {
    // The solid pixels are noted before anything is drawn; otherwise fresh outline pixels would
    // count as solid and the line would spread.
    std::vector<uint8_t> solid(size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            solid[size_t(j) * w + i] = !(at(x + i, y + j) == kKey);
    // Neighbours beyond the rectangle count as empty and nothing is drawn there, so a sprite needs
    // a free pixel at its border for a closed outline.
    auto isSolid = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < w && j < h && solid[size_t(j) * w + i];
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!isSolid(i, j) &&
                (isSolid(i - 1, j) || isSolid(i + 1, j) || isSolid(i, j - 1) || isSolid(i, j + 1)))
                set(x + i, y + j, c);
}

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc) {
    // The table is built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a caller pass an earlier result as crc and continue over
    // the next bytes.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so each fits its 16-bit half. The
        // single byte 1 gives a = 2 and b = 2, or 0x00020002.
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

namespace {

// PNG stores its numbers with the highest byte first.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
    putU32(out, uint32_t(body.size()));
    // The length counts only the body, but the CRC covers type and body, so start is taken after
    // the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    putU32(out, crc32(out.data() + start, out.size() - start));
}

// The caller must make sure that four bytes exist from at on.
uint32_t getU32(const std::vector<uint8_t>& in, size_t at) {
    return uint32_t(in[at]) << 24 | uint32_t(in[at + 1]) << 16 | uint32_t(in[at + 2]) << 8 | in[at + 3];
}

} // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(image.height) * (1 + size_t(image.width) * 3));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < image.width; ++x) {
            Rgb c = image.at(x, y);
            raw.push_back(c.r);
            raw.push_back(c.g);
            raw.push_back(c.b);
        }
    }
    // The two-byte zlib header, which decodeStoredPng steps over by starting at 2.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes, so 100,000 bytes become blocks of 65535 and 34465.
    // The test comes last so that empty data still gets its one final block.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Deflate wants the length low byte first, followed by its complement, unlike the
        // big-endian numbers around it.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    putU32(z, adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putU32(ihdr, uint32_t(image.width));
    putU32(ihdr, uint32_t(image.height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, filter 0, no interlace
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", z);
    putChunk(out, "IEND", {});
    return out;
}

Image decodeStoredPng(const std::vector<uint8_t>& in) {
    // 8 signature bytes plus a 25-byte IHDR chunk is the least that the fixed offsets below can
    // read.
    if (in.size() < 8 + 25 || getU32(in, 12) != 0x49484452) return {};
    int w = int(getU32(in, 16)), h = int(getU32(in, 20));
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || in[24] != 8 || in[25] != 2) return {};
    std::vector<uint8_t> z;
    size_t at = 8;
    // 12 is a chunk's length, type and CRC; a chunk running past the end rejects the file.
    while (at + 12 <= in.size()) {
        uint32_t len = getU32(in, at);
        if (at + 12 + len > in.size()) return {};
        if (getU32(in, at + 4) == 0x49444154)
            z.insert(z.end(), in.begin() + long(at + 8), in.begin() + long(at + 8 + len));
        at += 12 + len;
    }
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (;;) {
        if (p + 5 > z.size()) return {};
        uint8_t head = z[p];
        size_t n = z[p + 1] | size_t(z[p + 2]) << 8;
        // Bits 1 and 2 hold the block type, and zero means stored. Such blocks end on whole bytes,
        // so the next header is at p.
        if ((head & 6) != 0 || p + 5 + n > z.size()) return {};
        raw.insert(raw.end(), z.begin() + long(p + 5), z.begin() + long(p + 5 + n));
        p += 5 + n;
        if (head & 1) break;
    }
    // An exact size match is what keeps the row arithmetic below in range.
    if (raw.size() != size_t(h) * (1 + size_t(w) * 3)) return {};
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each row starts with a filter byte to skip. At width 10 a row takes 31 bytes, so
            // pixel (2, 1) begins at 31 + 1 + 6 = 38.
            const uint8_t* px = &raw[size_t(y) * (1 + size_t(w) * 3) + 1 + size_t(x) * 3];
            img.set(x, y, Rgb{px[0], px[1], px[2]});
        }
    return img;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path p(path);
    // A directory that cannot be created throws here instead of returning false.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write; it also reports errors in
    // flushing buffered bytes.
    return std::fclose(f) == 0 && ok;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}
