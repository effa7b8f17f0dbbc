// The third stage's tile set: caverns under the castle and the ruins built into them. Rough cave
// rock with a lit top edge, dark cave walls behind, old masonry of the ruins, mossy rubble, the
// rock of the front layer that hides the lower cave, and the shaft walls with their spike holes.
// The second sheet is the same set deeper underground, in a colder light.
#include <algorithm>
#include <cstdint>

#include "art.h"
#include "art_stage.h"

namespace {

struct TilePalette {
    Rgb rock, rockDark, rockLight, edge;
    Rgb cave, caveDark, caveLight;
    Rgb stone, stoneDark, stoneLight;
    Rgb moss, mossDark, earth, crystal;
};

TilePalette paletteFor(int sheet) {
    if (sheet == 2)
        return {{92, 90, 112},  {58, 56, 78}, {134, 132, 156}, {180, 190, 214}, {30, 32, 52},
                {18, 20, 36},   {44, 48, 72}, {110, 118, 126}, {70, 76, 88},    {150, 160, 170},
                {60, 120, 110}, {36, 80, 76}, {64, 58, 70},    {140, 220, 255}};
    return {{118, 96, 78}, {78, 62, 52}, {160, 136, 110}, {214, 196, 160}, {44, 36, 40},
            {28, 22, 28},  {62, 52, 56}, {128, 132, 112}, {84, 88, 74},    {170, 172, 150},
            {84, 132, 60}, {52, 90, 40}, {96, 70, 50},    {120, 230, 200}};
}

// A little deterministic noise so that rock does not look stamped.
int speck(int t, int k) {
    return (t * 37 + k * 53 + (t * k) % 11) % 16;
}

void roughRock(Image& img, int x, int y, int t, Rgb fill, Rgb dark, Rgb light) {
    img.fillRect(x, y, 16, 16, fill);
    for (int k = 0; k < 7; ++k) {
        const int px = speck(t, k), py = speck(t + 3, k + 5);
        img.fillRect(x + px, y + py, 2, 1, dark);
        img.set(x + (px + 5) % 16, y + (py + 9) % 16, light);
    }
    // A crack across the block.
    img.line(x + speck(t, 9) % 8, y + 9, x + 8 + speck(t, 2) % 8, y + 13, dark);
}

void masonry(Image& img, int x, int y, Rgb fill, Rgb mortar, Rgb light, int offset = 0) {
    img.fillRect(x, y, 16, 16, fill);
    for (int r = 0; r < 2; ++r) {
        img.fillRect(x, y + 8 * r, 16, 1, light);
        img.fillRect(x, y + 8 * r + 7, 16, 1, mortar);
        img.fillRect(x + ((r + offset) % 2 ? 4 : 12), y + 8 * r, 1, 7, mortar);
    }
}

// A few blunt prisms of dull crystal standing in a dark crack at the foot of a far-wall tile: lit
// on their left faces, shadowed on the right, a glint on the tallest. Dimmed towards the wall's
// own colour so that they stay behind the play.
Rgb toward(Rgb a, Rgb b, double f) {
    auto c = [f](uint8_t u, uint8_t v) { return static_cast<uint8_t>(u + (v - u) * f); };
    return {c(a.r, b.r), c(a.g, b.g), c(a.b, b.b)};
}

void crystalPrism(Image& img, int left, int foot, int w, int h, Rgb lit, Rgb face, Rgb shadow, Rgb edge) {
    const int half = w / 2;
    for (int j = 0; j < h; ++j) {
        // The point: the top rows narrow to the middle.
        const int inset = std::max(0, half - j);
        const int y = foot - h + j;
        for (int i = inset; i < w - inset; ++i)
            img.set(left + i, y, i < half ? lit : (i == half && w % 2 ? face : shadow));
        img.set(left + inset - 1, y, edge);
        img.set(left + w - inset, y, edge);
    }
    if (w % 2)
        img.set(left + half, foot - h - 1, edge);
    else
        img.fillRect(left + half - 1, foot - h - 1, 2, 1, edge);
}

void crystalCluster(Image& img, int x, int y, const TilePalette& p) {
    const Rgb face = toward(p.crystal, p.cave, 0.45), lit = toward(p.crystal, p.cave, 0.2),
              shadow = toward(p.crystal, p.caveDark, 0.7), edge = p.caveDark;
    img.fillRect(x + 2, y + 13, 12, 3, p.caveDark); // the crack they grow from
    crystalPrism(img, x + 3, y + 14, 4, 7, lit, face, shadow, edge);
    crystalPrism(img, x + 11, y + 14, 3, 5, lit, face, shadow, edge);
    crystalPrism(img, x + 7, y + 14, 4, 11, lit, face, shadow, edge);
    img.set(x + 8, y + 6, toward(p.crystal, colour::white, 0.5));
}

// The shaft wall with a hole a spike shoots out of, the opening on the left or right.
void spikeHole(Image& img, int x, int y, const TilePalette& p, bool left, bool rows) {
    masonry(img, x, y, p.stone, p.stoneDark, p.stoneLight, rows ? 1 : 0);
    const int hx = left ? x : x + 8;
    img.fillRect(hx, y + 4, 8, 8, p.caveDark);
    img.frameRect(hx, y + 4, 8, 8, p.stoneDark);
    img.fillRect(left ? x + 2 : x + 10, y + 7, 4, 2, Rgb{200, 200, 210}); // the spike's tip inside
}

// The storm over the collapse arena: pale cloud banks, drawn light because the room shows its far
// layer dimmed to a third and lights it fully only when lightning strikes.
void stormCloud(Image& img, int x, int y, int t) {
    const Rgb sky{128, 136, 170}, dark{96, 104, 140}, light{176, 182, 208};
    img.fillRect(x, y, 16, 16, sky);
    // Wind-torn bands of cloud running across the tile, so that neighbours join into long streaks.
    for (int k = 0; k < 3; ++k) {
        const int by = y + 2 + 5 * k + speck(t, k) % 3;
        const int from = speck(t + 1, k) % 6, len = 8 + speck(t + 2, k) % 9;
        img.fillRect(x + from, by, std::min(len, 16 - from), 1, k == 1 ? dark : light);
    }
    if (t == 26) img.fillRect(x, y + 13, 16, 3, dark); // the underside of a cloud bank
}

// A stone of the fallen wall, lit from above.
void rubbleStone(Image& img, int x, int y, int w, int h, const TilePalette& p) {
    img.fillRect(x, y, w, h, p.stone);
    img.fillRect(x, y, w, 1, p.stoneLight);
    img.fillRect(x, y + h - 1, w, 1, p.stoneDark);
    img.fillRect(x + w - 1, y + 1, 1, h - 1, p.stoneDark);
}

// The wall of the arena where it broke: masonry up to a ragged edge, open on the broken side.
void brokenEdge(Image& img, int x, int y, int t, const TilePalette& p, bool openRight) {
    for (int j = 0; j < 16; ++j) {
        const int keep = 6 + speck(t, j / 3) % 7;
        for (int i = 0; i < keep; ++i) {
            const int px = openRight ? x + i : x + 15 - i;
            const bool mortar = j % 8 == 7 || (i == (j < 8 ? 4 : 11) % keep);
            img.set(px, y + j, mortar ? p.stoneDark : (j % 8 == 0 ? p.stoneLight : p.stone));
        }
        img.set(openRight ? x + keep - 1 : x + 16 - keep, y + j, p.stoneDark);
    }
}

// A window of the arena's walls, 2x2 tiles: mullioned glass in a stone frame (intact), or the
// same frame with the glass smashed and the dark of the hall behind.
void windowQuarter(Image& img, int x, int y, int q, bool broken, const TilePalette& p) {
    const bool left = q % 2 == 0, top = q < 2;
    const Rgb glass{70, 96, 140}, lead{40, 44, 60}, hole{14, 14, 24};
    img.fillRect(x, y, 16, 16, broken ? hole : glass);
    // The frame: a stone jamb on the outer side, the arch on top, the sill below.
    img.fillRect(left ? x : x + 13, y, 3, 16, p.stone);
    if (top) img.fillRect(x, y, 16, 3, p.stone), img.fillRect(x, y, 16, 1, p.stoneLight);
    if (!top) img.fillRect(x, y + 12, 16, 4, p.stone), img.fillRect(x, y + 12, 16, 1, p.stoneLight);
    if (!broken) {
        img.fillRect(left ? x + 15 : x, y, 1, 16, lead); // the mullion
        img.fillRect(x, top ? y + 9 : y + 5, 16, 1, lead);
        img.line(left ? x + 4 : x + 3, top ? y + 5 : y + 2, left ? x + 9 : x + 8, top ? y + 8 : y + 9,
                 Rgb{150, 180, 220}); // a gleam on the pane
        return;
    }
    // Shards left in the frame.
    const int sx = left ? x + 3 : x + 12;
    for (int k = 0; k < 5; ++k)
        img.set(left ? sx + k / 2 : sx - k / 2, (top ? y + 3 : y + 11) + (top ? k : -k), glass);
    img.fillRect(left ? x + 3 : x + 11, top ? y + 3 : y + 10, 2, 2, glass);
}

void drawTile(Image& img, int t, const TilePalette& p) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    switch (t) {
    case 17: // cave floor: rock with a lit, worn top
        roughRock(img, x, y, t, p.rock, p.rockDark, p.rockLight);
        img.fillRect(x, y, 16, 2, p.edge);
        img.fillRect(x, y + 2, 16, 1, p.rockLight);
        break;
    case 1: // rain driven in through the breach where the far wall fell
        for (int k = 0; k < 2; ++k) {
            const int rx = x + 3 + (speck(t, k) + 7 * k) % 12, ry = y + speck(t + 5, k) % 10;
            img.line(rx, ry, rx - 1, ry + 4, Rgb{128, 140, 168});
        }
        break;
    case 25: // the stormy sky over the arena
    case 26:
    case 27:
        stormCloud(img, x, y, t);
        if (t == 27) img.line(x + 9, y, x + 6, y + 15, Rgb{226, 230, 246}); // a far flash in the clouds
        break;
    case 253: // the sky seen through the breach, lit from within the storm
        stormCloud(img, x, y, t);
        img.line(x + 10, y, x + 7, y + 7, colour::white);
        img.line(x + 7, y + 7, x + 9, y + 9, colour::white);
        img.line(x + 9, y + 9, x + 5, y + 15, colour::white);
        break;
    case 28: // the footing of the far wall, on the floor
        masonry(img, x, y, shade(p.stone, 0.8), p.stoneDark, p.stoneLight);
        img.fillRect(x, y, 16, 2, p.stoneLight);
        break;
    case 119: // a window of the arena, glass intact: its four quarters
    case 120:
    case 135:
    case 136:
        windowQuarter(img, x, y, (t == 120) + 2 * (t >= 135) + (t == 136), false, p);
        break;
    case 103: // the same window smashed, as the thrower bursts out (front layer)
    case 104:
    case 254:
    case 255:
        windowQuarter(img, x, y, (t == 104) + 2 * (t >= 254) + (t == 255), true, p);
        break;
    case 121: // the window's recess in the far wall behind it, upper and lower quarters
    case 122:
    case 41:
    case 42:
        img.fillRect(x, y, 16, 16, Rgb{22, 22, 34});
        img.fillRect(t == 121 || t == 41 ? x : x + 12, y, 4, 16, shade(p.stone, 0.55));
        if (t == 41 || t == 42) img.fillRect(x, y + 12, 16, 4, shade(p.stone, 0.55));
        break;
    case 185: // the far wall's broken edge on the breach's left (two looks)
    case 203:
        brokenEdge(img, x, y, t, p, true);
        break;
    case 202: // and on its right
    case 204:
        brokenEdge(img, x, y, t, p, false);
        break;
    case 137: // the breach's lower corners: the wall's stump with rubble against it
    case 138:
        brokenEdge(img, x, y, t, p, t == 137);
        rubbleStone(img, t == 137 ? x + 6 : x + 2, y + 10, 8, 6, p);
        break;
    case 186: // the fallen wall heaped on its footing across the breach
    case 187:
    case 188:
    case 189:
    case 190:
    case 191: {
        const int rise = 3 + 2 * std::min(t - 186, 191 - t); // highest in the middle
        for (int k = 0; k < 4; ++k) {
            const int w = 5 + speck(t, k) % 5, h = 3 + speck(t + 2, k) % 3;
            const int sx = x + (4 * k + speck(t, k + 4) % 3) % 13;
            const int sy = y + 16 - h - (k % 2 ? rise : rise / 3);
            rubbleStone(img, sx, std::max(y, sy), std::min(w, x + 16 - sx), h, p);
        }
        rubbleStone(img, x, y + 12, 16, 4, p);
        break;
    }
    case 105: // the lower hall's floor seen from in front, strewn with the fallen floor's rubble
        roughRock(img, x, y, t, p.rockDark, shade(p.rockDark, 0.6), p.rock);
        rubbleStone(img, x + 1, y + 1, 7, 4, p);
        rubbleStone(img, x + 9, y + 3, 6, 3, p);
        break;
    case 29: // a stone step under a brazier: its top 8 px down the tile, whole and at its ends
    case 30:
    case 31:
    case 45: // and the block under it
    case 46:
    case 47: {
        const bool upper = t < 32;
        const int from = (t == 30 || t == 46) ? 0 : (t == 31 || t == 47) ? 10 : 0;
        const int to = (t == 30 || t == 46) ? 6 : 16;
        const int top = upper ? 8 : 0;
        img.fillRect(x + from, y + top, to - from, 16 - top, p.stone);
        img.fillRect(x + from, y + 15, to - from, 1, p.stoneDark);
        if (upper) img.fillRect(x + from, y + top, to - from, 2, p.stoneLight);
        if (t == 30 || t == 46) img.fillRect(x + to - 1, y + top, 1, 16 - top, p.stoneDark);
        if (t == 31 || t == 47) img.fillRect(x + from, y + top, 1, 16 - top, p.stoneLight);
        if (!upper) img.fillRect(x + from, y + 7, to - from, 1, p.stoneDark);
        break;
    }
    case 2: // cave rock
        roughRock(img, x, y, t, p.rock, p.rockDark, p.rockLight);
        break;
    case 3: // the dark cave wall far behind
        roughRock(img, x, y, t, p.cave, p.caveDark, p.caveLight);
        break;
    case 4: // the far cave wall with a glistening seam
        roughRock(img, x, y, t, p.cave, p.caveDark, p.caveLight);
        img.line(x + 3, y, x + 9, y + 15, p.caveLight);
        break;
    case 5: // old masonry of the ruins
        masonry(img, x, y, p.stone, p.stoneDark, p.stoneLight);
        break;
    case 6: // a ruined column
        img.fillRect(x + 2, y, 12, 16, p.stone);
        img.fillRect(x + 4, y, 2, 16, p.stoneLight);
        img.fillRect(x + 11, y, 2, 16, p.stoneDark);
        img.fillRect(x + 8, y + 5, 1, 6, p.stoneDark);
        break;
    case 7: // mossy rubble
        roughRock(img, x, y, t, p.earth, p.rockDark, p.rock);
        img.fillRect(x, y, 16, 3, p.moss);
        for (int k = 1; k < 16; k += 4)
            img.fillRect(x + k, y + 3, 2, 2, p.mossDark);
        break;
    case 8: // packed earth
        roughRock(img, x, y, t, p.earth, p.rockDark, p.rock);
        break;
    case 9: // the ruins' wall behind, in shadow
        masonry(img, x, y, shade(p.stone, 0.55), shade(p.stoneDark, 0.5), shade(p.stoneLight, 0.6), 1);
        break;
    case 10: // crystals grown out of a crack in the far wall
        roughRock(img, x, y, t, p.cave, p.caveDark, p.caveLight);
        crystalCluster(img, x, y, p);
        break;
    case 11: // a rock ledge that can be jumped through
        img.fillRect(x, y, 16, 6, p.rock);
        img.fillRect(x, y, 16, 2, p.edge);
        img.fillRect(x + 3, y + 6, 3, 3, p.rockDark);
        img.fillRect(x + 10, y + 6, 4, 4, p.rockDark);
        break;
    case 12: // stalactites under a ceiling
        img.fillRect(x, y, 16, 4, p.rock);
        for (int k : {2, 8, 13})
            for (int j = 0; j < 10 - (k % 3) * 2; ++j)
                img.fillRect(x + k - (9 - j) / 5, y + 4 + j, 1 + (9 - j) / 3, 1, p.rockDark);
        break;
    case 13: // a stalagmite standing on the floor below
        for (int j = 0; j < 12; ++j)
            img.fillRect(x + 8 - j / 3, y + 4 + j, 1 + 2 * (j / 3), 1, p.rockDark);
        img.fillRect(x + 7, y + 4, 1, 6, p.rockLight);
        break;
    case 14: // the deep dark of the caves
        img.fillRect(x, y, 16, 16, p.caveDark);
        break;
    case 15: // moss-grown rock
        roughRock(img, x, y, t, p.rock, p.rockDark, p.rockLight);
        img.fillRect(x, y, 16, 2, p.moss);
        img.fillRect(x + 2, y + 2, 5, 2, p.mossDark), img.fillRect(x + 10, y + 2, 3, 3, p.moss);
        break;
    case 16: // the rock of the front layer (in front of the player), its top
    case 32: // and below
        roughRock(img, x, y, t, shade(p.rock, 0.7), shade(p.rockDark, 0.6), p.rock);
        if (t == 16) img.fillRect(x, y, 16, 2, p.rockLight);
        break;
    case 20: // a dark passage leading on
        img.fillRect(x, y, 16, 16, Rgb{8, 6, 10});
        img.fillRect(x, y, 2, 16, p.stoneDark), img.fillRect(x + 14, y, 2, 16, p.stoneDark);
        break;
    case 21: // a rusted chain hanging in the dark
        roughRock(img, x, y, t, p.cave, p.caveDark, p.caveLight);
        for (int k = 0; k < 4; ++k)
            img.frameRect(x + 6, y + 4 * k, 4, 5, Rgb{150, 110, 80});
        break;
    case 22: // the top of a column
        img.fillRect(x, y + 8, 16, 8, p.stone);
        img.fillRect(x, y + 8, 16, 2, p.stoneLight);
        img.fillRect(x + 2, y, 12, 8, p.stone);
        img.fillRect(x + 4, y, 2, 8, p.stoneLight);
        break;
    case 71: // the masonry edge of a niche, its ends
    case 87: // and its middle
        masonry(img, x, y, p.stone, p.stoneDark, p.stoneLight);
        img.fillRect(x, y, 3, 16, p.stoneDark);
        if (t == 87) img.fillRect(x + 3, y + 6, 2, 4, p.caveDark);
        break;
    case 85: // the front rock's end, on its right
    case 86: // and on its left
        roughRock(img, x, y, t, shade(p.rock, 0.7), shade(p.rockDark, 0.6), p.rock);
        img.fillRect(x, y, 16, 2, p.rockLight);
        img.fillRect(t == 85 ? x + 12 : x, y, 4, 16, p.rockDark);
        break;
    case 101: // the front rock's lower edge
    case 102:
        roughRock(img, x, y, t, shade(p.rock, 0.7), shade(p.rockDark, 0.6), p.rock);
        img.fillRect(x, y + 13, 16, 3, p.rockDark);
        if (t == 102) img.fillRect(x + 6, y + 10, 5, 6, p.caveDark);
        break;
    case 181: // the shaft wall where a hole is bricked up, left and right half
    case 182:
        masonry(img, x, y, p.stone, p.stoneDark, p.stoneLight, t == 182 ? 1 : 0);
        img.fillRect(t == 181 ? x + 8 : x, y + 4, 8, 8, shade(p.stone, 0.85));
        break;
    case 23: // the pool's surface, 4 px from the tile's foot: water with a bright rippled top
        img.fillRect(x, y + 12, 16, 4, Rgb{40, 90, 150});
        img.fillRect(x, y + 12, 16, 1, Rgb{170, 210, 240});
        img.fillRect(x + speck(t, 1) % 10, y + 14, 5, 1, Rgb{110, 160, 210});
        break;
    case 24: // the pool's deep water
        img.fillRect(x, y, 16, 16, Rgb{30, 70, 130});
        img.fillRect(x + speck(t, 4) % 12, y + 6, 4, 1, Rgb{60, 110, 170});
        break;
    case 213: // the shaft wall with a hole a spike shoots left out of
    case 244:
        spikeHole(img, x, y, p, true, t == 244);
        break;
    case 214: // and a hole a spike shoots right out of
    case 245:
        spikeHole(img, x, y, p, false, t == 245);
        break;
    default:
        return;
    }
}

Image drawStage3Tiles(int sheet) {
    const TilePalette p = paletteFor(sheet);
    Image img(256, 256);
    for (int t = 1; t < 256; ++t)
        drawTile(img, t, p);
    return img;
}

const bool kRegistered = registerStageTiles(3, drawStage3Tiles);

} // namespace
