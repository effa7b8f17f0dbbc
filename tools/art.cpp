/*
 * Drawing primitives and a font reader that the picture code builds on. Everything ends as pixels
 * set on an Image, where kKey marks a pixel to leave undrawn. Font::parse validates the glyph text
 * up front, so drawText can index rows and columns without checks, and drawCell pairs each drawing
 * with its entry in the cell list.
 */
#include "art.h"

#include <algorithm>
#include <sstream>

#include "audio.h"

void thickLine(Image& img, P a, P b, int r, Rgb c) {
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    // Stepping along the longer axis moves at most one pixel at a time, so the line has no gaps.
    // From (0,0) to (4,2), n is 4 and y runs 0, 0, 1, 1, 2.
    int n = std::max(dx, dy);
    for (int i = 0; i <= n; ++i) {
        // When both ends coincide n is 0; the test avoids dividing by it and still draws one dot.
        int x = n ? a.x + (b.x - a.x) * i / n : a.x;
        int y = n ? a.y + (b.y - a.y) * i / n : a.y;
        if (r <= 0)
            img.set(x, y, c);
        else
            img.fillEllipse(x, y, r, r, c);
    }
}

Rgb Palette::operator[](char ch) const {
    for (auto& [k, v] : colours)
        if (k == ch) return v;
    return kKey;
}

void drawGrid(Image& img, int x, int y, const std::vector<std::string>& rows, const Palette& pal,
              bool mirror) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            Rgb c = pal[rows[j][i]];
            if (c == kKey) continue;
            // Mirroring uses this row's own length, so in a 5-character row column 0 lands at x +
            // 4.
            int px = mirror ? x + int(rows[j].size()) - 1 - int(i) : x + int(i);
            img.set(px, y + int(j), c);
        }
}

Font Font::parse(const std::string& text, const std::string& fileName) {
    Font f;
    f.glyphs.assign(44, {});
    std::istringstream in(text);
    std::string line;
    int current = -1;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        const std::string where = fileName + ":" + std::to_string(lineNo);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("# ", 0) == 0) continue; // glyph rows start with '#' too
        if (line.size() == 1) {
            int c = static_cast<unsigned char>(line[0]);
            if (c < 48 || c > 91) throw ParseError{where, "the font holds codes 48..91 only"};
            current = c - 48;
            if (!f.glyphs[size_t(current)].empty()) throw ParseError{where, "glyph defined twice"};
            continue;
        }
        if (current < 0) throw ParseError{where, "glyph rows before a glyph name"};
        if (line.size() != 5 || line.find_first_not_of(".#") != std::string::npos)
            throw ParseError{where, "a glyph row is 5 characters of '.' and '#'"};
        if (f.glyphs[size_t(current)].size() == 7) throw ParseError{where, "a glyph has 7 rows"};
        f.glyphs[size_t(current)].push_back(line);
    }
    // Also catches glyphs that never appeared, so a parsed font has all 44 complete.
    for (size_t i = 0; i < f.glyphs.size(); ++i)
        if (f.glyphs[i].size() != 7)
            throw ParseError{fileName, std::string("glyph '") + char(48 + i) + "' needs 7 rows"};
    return f;
}

const std::vector<std::string>& Font::glyph(char c) const {
    int i = static_cast<unsigned char>(c) - 48;
    // Characters outside the range, such as a space, fall back to the last glyph, code 91.
    if (i < 0 || i > 43) i = 43;
    return glyphs[size_t(i)];
}

void drawText(Image& img, const Font& font, int x, int y, const std::string& text, Rgb ink, int sx, int sy,
              int advance, const Rgb* shadow) {
    for (size_t k = 0; k < text.size(); ++k) {
        const auto& g = font.glyph(text[k]);
        // Pass 0 lays the shadow one pixel right and down at any scale; pass 1 then covers it with
        // ink.
        for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
            for (int j = 0; j < 7; ++j)
                for (int i = 0; i < 5; ++i)
                    if (g[size_t(j)][size_t(i)] == '#')
                        img.fillRect(x + int(k) * advance + i * sx + (pass ? 0 : 1),
                                     y + j * sy + (pass ? 0 : 1), sx, sy, pass ? ink : *shadow);
    }
}

void drawCell(Picture& pic, const std::string& name, int x, int y, int w, int h,
              const std::function<void(Image&)>& fn, bool outline) {
    Image part(w, h);
    fn(part);
    if (outline) part.outline(0, 0, w, h, colour::ink);
    pic.image.blit(part, 0, 0, w, h, x, y);
    pic.cells.push_back({name, x, y, w, h});
}

Rgb shade(Rgb c, double f) {
    // Adding 0.5 rounds to nearest, and the clamp stops wrapping: 200 at factor 1.5 gives 255, not
    // 300.
    auto s = [f](uint8_t v) { return uint8_t(std::clamp(int(v * f + 0.5), 0, 255)); };
    Rgb r{s(c.r), s(c.g), s(c.b)};
    if (r == kKey) r.b = 254; // never the colour key by accident
    return r;
}
