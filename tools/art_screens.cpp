// data/title.png and data/routemap.png.
#include <cmath>
#include <iterator>

#include "art.h"

Picture drawTitlePicture(const Font& font) {
    Picture pic{"data/title.png", Image(264, 128), {}, {}};
    Image& img = pic.image;
    // The first cell: a castle on a crag under a full moon, framed in the night sky.
    {
        Image part(120, 128, Rgb{16, 14, 40});
        for (int y = 0; y < 128; ++y)
            part.fillRect(0, y, 120, 1, Rgb{uint8_t(16 + y / 8), uint8_t(12 + y / 10), uint8_t(40 + y / 4)});
        part.fillEllipse(86, 28, 14, 14, Rgb{250, 240, 200});
        part.fillEllipse(81, 24, 3, 2, Rgb{225, 215, 180});
        const Rgb stone{28, 24, 40};
        part.fillRect(0, 104, 120, 24, stone);
        part.fillEllipse(60, 110, 56, 18, stone);
        part.fillRect(30, 62, 60, 48, stone);
        for (int t : {24, 52, 80}) {
            part.fillRect(t, 40 + (t == 52 ? -18 : 0), 16, 70, stone);
            for (int b = 0; b < 4; ++b)
                part.fillRect(t + b * 4, 36 + (t == 52 ? -18 : 0), 2, 4, stone);
        }
        for (int w : {30, 58, 86})
            for (int r = 0; r < 3; ++r)
                part.fillRect(w, 52 + r * 14 + (w == 58 ? -14 : 0), 3, 5, Rgb{250, 200, 90});
        for (int i = 0; i < 14; ++i)
            part.set((i * 37) % 118 + 1, (i * 23) % 40 + 2, Rgb{220, 220, 255});
        part.frameRect(0, 0, 120, 128, Rgb{120, 100, 60});
        img.blit(part, 0, 0, 120, 128, 0, 0);
        pic.cells.push_back({"title art", 0, 0, 120, 128});
    }
    // The logo area: the game's name, big, in gold over a dark red band (rows 19..88 are the
    // part the intro opens up).
    {
        Image part(144, 96);
        part.fillRect(0, 22, 144, 64, Rgb{90, 10, 20});
        part.fillRect(0, 20, 144, 2, Rgb{200, 160, 60});
        part.fillRect(0, 86, 144, 2, Rgb{200, 160, 60});
        const Rgb shadow{30, 0, 0};
        drawText(part, font, 2, 30, "SIXFOLD", Rgb{250, 210, 80}, 4, 5, 20, &shadow);
        drawText(part, font, 28, 70, "A NIGHT OF HUNTING", Rgb{230, 220, 200}, 1, 1, 6, &shadow);
        img.blit(part, 0, 0, 144, 96, 120, 0);
        pic.cells.push_back({"logo", 120, 0, 144, 96});
        pic.cells.push_back({"logo rows", 120, 19, 144, 70});
        pic.sharedCells.push_back({"logo rows", "logo"});
    }
    // The wipe bar.
    for (int x = 0; x < 96; ++x)
        img.fillRect(128 + x, 96, 1, 5,
                     x > 88 ? Rgb{255, 255, 255} : Rgb{uint8_t(120 + x), uint8_t(60 + x), 20});
    pic.cells.push_back({"bar", 128, 96, 96, 5});
    return pic;
}

namespace {

struct Box {
    int x1, y1, x2, y2; // as the game fills them: x1..x2-1, y1..y2-1
    bool holds(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

} // namespace

// The boxes the route map and the stage select fill under the map: where the map lets them show.
const RouteMapBox kRouteMapHighlights[7] = {
    {41, 43, 114, 121},   {34, 126, 122, 196}, {128, 144, 215, 168}, {188, 180, 226, 207},
    {224, 169, 287, 207}, {252, 90, 291, 172}, {190, 55, 251, 89},
};
const RouteMapBox kRouteMapStretches[13] = {
    {32, 32, 101, 85},    {64, 64, 118, 121},   {40, 126, 84, 152},   {32, 136, 41, 178},
    {40, 160, 123, 191},  {126, 166, 175, 175}, {160, 128, 224, 168}, {176, 168, 226, 198},
    {224, 173, 300, 208}, {240, 125, 300, 175}, {252, 86, 288, 128},  {203, 66, 257, 90},
    {176, 48, 205, 69},
};

namespace {

// The colours of the map: old paper, brown ink, and the dark red of the box behind the map, which
// the road is painted in where no box lights it, so that lit and unlit stretches join seamlessly.
const Rgb kPaper{214, 192, 142}, kPaperDark{196, 172, 122}, kInk{86, 54, 28}, kRoadRed{104, 33, 0};
const Rgb kGreen{104, 124, 66}, kGreenDark{66, 86, 44}, kWater{104, 146, 190}, kWaterDark{64, 104, 150};
const Rgb kRock{156, 126, 90}, kRockDark{110, 84, 58}, kStone{136, 128, 120}, kStoneDark{84, 78, 80};

// The road from the first stage's edge of the forest to the keep, through every stretch the stage
// select lights and every stage's area the route map lights; its points are where the hunter's
// feet stand at each starting point and the bends between them.
const P kRoadPoints[] = {
    {40, 46},   {58, 52},   {78, 60},   {96, 68},   {104, 76},  {104, 92},  {94, 108},  {84, 122},
    {72, 134},  {54, 140},  {38, 146},  {37, 160},  {37, 174},  {46, 182},  {66, 186},  {90, 184},
    {110, 178}, {122, 168}, {150, 167}, {172, 167}, {178, 156}, {190, 143}, {206, 139}, {216, 148},
    {214, 160}, {210, 172}, {204, 184}, {214, 192}, {226, 196}, {246, 200}, {270, 200}, {284, 190},
    {289, 172}, {262, 168}, {256, 150}, {258, 130}, {260, 114}, {258, 98},  {254, 88},  {240, 82},
    {222, 76},  {206, 68},  {196, 62},  {186, 56},  {182, 50},
};

void tree(Image& m, int x, int y) {
    m.fillRect(x, y + 3, 1, 3, kInk);
    m.fillEllipse(x, y, 3, 3, kGreenDark);
    m.fillEllipse(x - 1, y - 1, 2, 2, kGreen);
}

void mountain(Image& m, int x, int y, int h) {
    for (int j = 0; j < h; ++j) {
        m.fillRect(x - j, y - h + j, j + 1, 1, kRock);
        m.fillRect(x + 1, y - h + j, j, 1, kRockDark);
    }
    m.line(x - h + 1, y, x, y - h, kInk);
    m.line(x, y - h, x + h - 1, y, kInk);
    m.fillRect(x - 1, y - h + 1, 3, 2, Rgb{236, 228, 214}); // snow
}

// A tower of stone: w wide, from y top down to y bottom, with a pointed roof.
void tower(Image& m, int x, int top, int w, int bottom) {
    m.fillRect(x, top, w, bottom - top, kStone);
    m.fillRect(x + w - 2, top, 2, bottom - top, kStoneDark);
    m.frameRect(x, top, w, bottom - top, kInk);
    for (int j = 0; j < w / 2 + 2; ++j)
        m.fillRect(x - 1 + j, top - 1 - j, w + 2 - 2 * j, 1, Rgb{120, 40, 40});
    m.fillRect(x + w / 2 - 1, top + 4, 2, 3, Rgb{40, 30, 40});
}

// The land the route crosses, one place per stage.
void drawPlaces(Image& m) {
    // Stage 1: a forest at dusk, the hamlet the hunter sets out from, the gate in the wall.
    m.fillRect(22, 36, 9, 6, Rgb{170, 120, 80});
    for (int j = 0; j < 5; ++j)
        m.fillRect(21 + j, 35 - j, 11 - 2 * j, 1, Rgb{120, 40, 40});
    m.fillRect(25, 38, 2, 4, kInk);
    for (P t : {P{50, 66}, P{62, 72}, P{44, 80}, P{58, 86}, P{74, 82}, P{86, 90}, P{70, 98}, P{52, 100},
                P{82, 106}, P{62, 112}, P{116, 56}, P{50, 34}, P{70, 40}, P{86, 46}, P{112, 100}})
        tree(m, t.x, t.y);
    m.fillRect(110, 64, 14, 12, kStone); // the gatehouse
    m.frameRect(110, 64, 14, 12, kInk);
    m.fillRect(114, 69, 6, 7, Rgb{40, 30, 40});
    for (int b = 0; b < 4; ++b)
        m.fillRect(110 + b * 4, 61, 2, 3, kStone);
    // Stage 2: the open fields round a lake, and the hall over the water.
    m.fillEllipse(80, 158, 26, 13, kWaterDark);
    m.fillEllipse(80, 157, 24, 11, kWater);
    for (int w = 0; w < 3; ++w)
        m.fillRect(64 + w * 11, 152 + (w % 2) * 5, 5, 1, Rgb{200, 224, 240});
    m.fillRect(86, 148, 16, 9, kStone);
    m.frameRect(86, 148, 16, 9, kInk);
    for (int c = 0; c < 4; ++c)
        m.fillRect(88 + c * 4, 153, 2, 4, kWaterDark); // arches over the water
    m.line(106, 158, 124, 150, kWaterDark);            // the river from the hills
    m.line(124, 150, 140, 154, kWaterDark);
    // Stage 3: the hills and their caverns, the arena in the rock.
    for (P k : {P{150, 160}, P{166, 152}, P{232, 160}, P{238, 146}, P{196, 164}})
        mountain(m, k.x, k.y, 14);
    mountain(m, 222, 138, 10);
    for (P cave : {P{166, 151}, P{196, 163}, P{238, 145}}) // cave mouths at the hills' feet
        m.fillRect(cave.x - 2, cave.y - 3, 5, 3, Rgb{40, 30, 40});
    // Stage 4: the long corridor to the tower.
    m.fillRect(194, 208, 100, 9, kStone);
    m.fillRect(194, 214, 100, 3, kStoneDark);
    m.frameRect(194, 208, 100, 9, kInk);
    for (int a = 0; a < 12; ++a)
        m.fillRect(198 + a * 8, 210, 3, 4, Rgb{40, 30, 40});
    for (int b = 0; b < 25; ++b)
        m.fillRect(194 + b * 4, 206, 2, 2, kStone);
    // Stage 5: the clock tower.
    tower(m, 268, 92, 16, 164);
    m.fillEllipse(275, 104, 5, 5, Rgb{236, 228, 200});
    m.line(275, 104, 275, 100, kInk);
    m.line(275, 104, 278, 105, kInk);
    for (int r = 0; r < 4; ++r)
        m.fillRect(273, 116 + r * 12, 4, 5, Rgb{40, 30, 40});
    // Stage 6: the keep and its throne room.
    m.fillRect(148, 38, 32, 20, kStone);
    m.fillRect(176, 38, 4, 20, kStoneDark);
    m.frameRect(148, 38, 32, 20, kInk);
    tower(m, 142, 34, 8, 58);
    tower(m, 160, 34, 9, 38);
    tower(m, 178, 38, 8, 58);
    m.fillRect(160, 46, 8, 12, Rgb{40, 30, 40});
    m.fillRect(163, 46, 2, 4, Rgb{250, 200, 90}); // a light in the throne room
}

} // namespace

Picture drawRouteMapPicture(const Font& font) {
    Picture pic{"data/routemap.png", Image(336, 256), {}, {}};
    Image& img = pic.image;
    // The map: old paper with the land of the route on it and the road drawn through its places.
    // Where a box of the route map or the stage select lies under the road, the road is cut out,
    // so those boxes light it up as a road; nothing else of the map lets them through.
    Image map(320, 240, Rgb{150, 120, 80});
    map.fillRect(8, 8, 304, 224, kPaper);
    for (int y = 8; y < 232; ++y)
        for (int x = 8; x < 312; ++x)
            if (((x * 7 + y * 13) % 29) == 0) map.set(x, y, kPaperDark);
    drawPlaces(map);
    for (size_t k = 0; k + 1 < std::size(kRoadPoints); ++k)
        thickLine(map, kRoadPoints[k], kRoadPoints[k + 1], 2, kInk);
    for (size_t k = 0; k + 1 < std::size(kRoadPoints); ++k)
        thickLine(map, kRoadPoints[k], kRoadPoints[k + 1], 1, kRoadRed);
    auto lit = [](int x, int y) {
        for (const RouteMapBox& b : kRouteMapHighlights)
            if (Box{b.x1, b.y1, b.x2, b.y2}.holds(x, y)) return true;
        for (const RouteMapBox& b : kRouteMapStretches)
            if (Box{b.x1, b.y1, b.x2, b.y2}.holds(x, y)) return true;
        return false;
    };
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (map.at(x, y) == kRoadRed && lit(x, y)) map.set(x, y, kKey);
    map.frameRect(8, 8, 304, 224, Rgb{90, 60, 30});
    map.frameRect(10, 10, 300, 220, Rgb{120, 90, 50});
    // A compass in the corner.
    thickLine(map, P{28, 200}, P{28, 216}, 0, kInk);
    thickLine(map, P{20, 208}, P{36, 208}, 0, kInk);
    drawText(map, font, 26, 191, "N", kInk);
    img.blit(map, 0, 0, 320, 240, 0, 0);
    pic.cells.push_back({"map", 0, 0, 320, 240});

    // The marker: a red pennant, and a darker one for the blink.
    for (int k = 0; k < 2; ++k) {
        Image part(12, 17);
        part.fillRect(1, 0, 2, 17, Rgb{60, 40, 20});
        for (int j = 0; j < 7; ++j)
            part.fillRect(3, 1 + j, 8 - j, 1, k ? Rgb{140, 20, 20} : Rgb{255, 40, 40});
        part.outline(0, 0, 12, 17, colour::ink);
        img.blit(part, 0, 0, 12, 17, 320, 24 * k);
        pic.cells.push_back({"marker " + std::to_string(k), 320, 24 * k, 12, 17});
    }
    // The stage select's entry cell: the hunter's head and scarf.
    {
        Image part(14, 24);
        part.fillEllipse(7, 7, 5, 6, Rgb{236, 188, 140});
        part.fillEllipse(6, 4, 5, 3, Rgb{150, 72, 30});
        part.set(9, 7, colour::ink);
        part.fillRect(2, 14, 10, 3, Rgb{204, 40, 40});
        part.fillRect(3, 17, 8, 6, Rgb{52, 118, 70});
        part.outline(0, 0, 14, 24, colour::ink);
        img.blit(part, 0, 0, 14, 24, 320, 48);
        pic.cells.push_back({"entry", 320, 48, 14, 24});
    }
    // The row: five footsteps leading to each stage's emblem.
    for (int k = 0; k < 5; ++k) {
        Image part(16, 16);
        part.fillEllipse(5 + (k % 2) * 5, 8, 2, 3, Rgb{80, 50, 30});
        img.blit(part, 0, 0, 16, 16, 16 * k, 240);
        pic.cells.push_back({"step " + std::to_string(k), 16 * k, 240, 16, 16});
    }
    const Rgb emblem[7] = {{180, 60, 60},   {60, 120, 200}, {120, 160, 80}, {160, 120, 60},
                           {150, 150, 170}, {130, 60, 160}, {240, 220, 120}};
    for (int s = 1; s <= 7; ++s) {
        Image part(16, 16);
        part.fillRect(3, 5, 10, 10, emblem[s - 1]);
        for (int b = 0; b < 3; ++b)
            part.fillRect(3 + b * 4, 2, 2, 3, emblem[s - 1]);
        part.fillRect(7, 10, 2, 5, colour::ink);
        const Rgb dark = shade(emblem[s - 1], 0.4);
        drawText(part, font, 6, 5, std::string(1, char('0' + (s % 10))), colour::white, 1, 1, 6, &dark);
        part.outline(0, 0, 16, 16, colour::ink);
        img.blit(part, 0, 0, 16, 16, 64 + 16 * s, 240);
        pic.cells.push_back({"stage " + std::to_string(s), 64 + 16 * s, 240, 16, 16});
    }
    return pic;
}
