// data/title.png and data/routemap.png.
#include <cmath>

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
    int x1, y1, x2, y2;
};

// Where the route map and the stage select draw their coloured boxes under the map.
const Box kRouteHoles[] = {
    // The route map's stage highlights.
    {41, 43, 114, 121},
    {34, 126, 122, 196},
    {128, 144, 215, 168},
    {188, 180, 226, 207},
    {224, 169, 287, 207},
    {252, 90, 291, 172},
    {190, 55, 251, 89},
    // The stage select's thirteen route boxes.
    {32, 32, 101, 85},
    {64, 64, 118, 121},
    {40, 126, 84, 152},
    {32, 136, 41, 178},
    {40, 160, 123, 191},
    {126, 166, 175, 175},
    {160, 128, 224, 168},
    {176, 168, 226, 198},
    {224, 173, 300, 208},
    {240, 125, 300, 175},
    {252, 86, 288, 128},
    {203, 66, 257, 90},
    {176, 48, 205, 69},
};

} // namespace

Picture drawRouteMapPicture(const Font& font) {
    Picture pic{"data/routemap.png", Image(336, 256), {}, {}};
    Image& img = pic.image;
    // The map: an old parchment with the land, rivers and mountains; the areas of the route are
    // cut out, so the boxes drawn under the map light them up.
    Image map(320, 240, Rgb{150, 120, 80});
    map.fillRect(8, 8, 304, 224, Rgb{206, 180, 130});
    for (int y = 8; y < 232; ++y)
        for (int x = 8; x < 312; ++x)
            if (((x * 7 + y * 13) % 29) == 0) map.set(x, y, Rgb{186, 160, 110});
    for (int k = 0; k < 9; ++k) { // mountains
        int mx = 20 + k * 33, my = 212 - (k % 3) * 6;
        for (int j = 0; j < 10; ++j)
            map.fillRect(mx - j, my - 10 + j, 2 * j + 1, 1, Rgb{140, 110, 80});
    }
    thickLine(map, P{10, 100}, P{60, 130}, 1, Rgb{90, 130, 200}); // a river
    thickLine(map, P{60, 130}, P{130, 200}, 1, Rgb{90, 130, 200});
    map.frameRect(8, 8, 304, 224, Rgb{90, 60, 30});
    map.frameRect(10, 10, 300, 220, Rgb{120, 90, 50});
    for (const Box& b : kRouteHoles)
        map.fillRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, kKey);
    for (const Box& b : kRouteHoles)
        map.frameRect(b.x1 - 1, b.y1 - 1, b.x2 - b.x1 + 2, b.y2 - b.y1 + 2, Rgb{70, 40, 20});
    for (const Box& b : kRouteHoles)
        map.fillRect(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, kKey);
    const Rgb shadow{60, 40, 20};
    drawText(map, font, 130, 14, "ROUTE", Rgb{90, 40, 20}, 1, 1, 6, &shadow);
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
