// Drawing helpers and the cell lists of the demo pictures. Each picture is drawn by code from
// simple shapes plus text-grid sprites, and lists the cells the game reads from it, so that the
// tests can check every cell lies inside the picture, is not left empty and overlaps no other.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image.h"

struct Cell {
    std::string name;
    int x, y, w, h;
    bool mayBeEmpty = false; // a cell the game reads but that shows nothing on purpose
    bool readInPart = false; // a strip the game reads a stretch of at a time, never whole
};

struct Picture {
    std::string path; // under the output folder, e.g. "data/player.png"
    Image image;
    std::vector<Cell> cells;
    // Pairs of cell names that share pixels on purpose (one drawing serves both).
    std::vector<std::pair<std::string, std::string>> sharedCells;
};

struct P {
    int x, y;
};

// A line of round brush strokes, radius r.
void thickLine(Image& img, P a, P b, int r, Rgb c);
// Text-grid sprites: rows of characters, each looked up in the palette (missing = key).
struct Palette {
    std::vector<std::pair<char, Rgb>> colours;
    Rgb operator[](char ch) const;
};
void drawGrid(Image& img, int x, int y, const std::vector<std::string>& rows, const Palette& pal,
              bool mirror = false);

// The bitmap font of the game (font.txt): glyph index c-48 for c in 48..91, 5x7 each.
struct Font {
    std::vector<std::vector<std::string>> glyphs; // 44 glyphs of 7 rows
    static Font parse(const std::string& text, const std::string& fileName);
    const std::vector<std::string>& glyph(char c) const;
};
// Writes text with the font at scale sx x sy (pixels), ink colour and optional shadow.
void drawText(Image& img, const Font& font, int x, int y, const std::string& text, Rgb ink, int sx = 1,
              int sy = 1, int advance = 6, const Rgb* shadow = nullptr);

// Common colours.
namespace colour {
inline constexpr Rgb ink{24, 16, 32};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
} // namespace colour

Rgb shade(Rgb c, double f);

// Draws one cell of a picture alone (so nothing strays into its neighbours) with fn, outlines it
// in ink unless told not to, and lists it under its name among the cells the game reads.
void drawCell(Picture& pic, const std::string& name, int x, int y, int w, int h,
              const std::function<void(Image&)>& fn, bool outline = true);

Picture drawPlayerPicture(const Font& font);
Picture drawWeaponsPicture();
Picture drawCommonPicture();
Picture drawTitlePicture(const Font& font);
Picture drawRouteMapPicture(const Font& font);
// The boxes the route map (a stage's area) and the stage select (a stretch of the route) fill
// under data/routemap.png, as the game passes them to its box drawing.
struct RouteMapBox {
    int x1, y1, x2, y2;
};
extern const RouteMapBox kRouteMapHighlights[7];
extern const RouteMapBox kRouteMapStretches[13];
