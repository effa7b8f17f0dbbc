// Stage 2's own tile sheets: the castle road under the night sky, its mossy green-grey ramparts, the
// far castle against the stars, and the water of the flooded halls (map.png); map2.png is the same
// masonry deeper inside, wet and darker. The tiles the stage's set pieces write are drawn where they
// read them: still flood water 124, the released water hall's running water 140 and the broken
// window pane 145.
#include "art.h"
#include "art_stage.h"

namespace {

Rgb tinted(Rgb c, int sheet) {
    return sheet == 1 ? c : Rgb{uint8_t(c.r * 4 / 5), uint8_t(c.g * 4 / 5 + 8), uint8_t(c.b * 4 / 5 + 16)};
}

// Large ashlar blocks, two courses a tile, the joints offset course by course, a mossy lower edge.
void ashlar(Image& img, int x, int y, Rgb face, Rgb joint, Rgb moss) {
    img.fillRect(x, y, 16, 16, face);
    img.fillRect(x, y + 7, 16, 1, joint), img.fillRect(x, y + 15, 16, 1, joint);
    img.fillRect(x + 9, y, 1, 7, joint), img.fillRect(x + 2, y + 8, 1, 7, joint);
    img.set(x + 5, y + 6, moss), img.set(x + 6, y + 6, moss), img.set(x + 13, y + 14, moss);
}

void drawTile(Image& img, int t, int sheet) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    auto c = [sheet](Rgb r) { return tinted(r, sheet); };
    const Rgb stone = c({112, 124, 112}), stoneLight = c({168, 182, 160}), stoneDark = c({62, 72, 64});
    const Rgb moss = c({70, 120, 60});
    const Rgb wall = c({44, 58, 60}), wallDark = c({28, 38, 40});
    const Rgb night = Rgb{10, 14, 38}, star = Rgb{236, 236, 200};
    switch (t) {
    case 1: // the road's paving: blocks with a moonlit top
        ashlar(img, x, y, stone, stoneDark, moss);
        img.fillRect(x, y, 16, 2, stoneLight);
        img.fillRect(x + 3, y + 2, 4, 1, stoneLight);
        break;
    case 2: // rampart blocks
        ashlar(img, x, y, stone, stoneDark, moss);
        break;
    case 3: // the rampart's shadowed inner wall
        ashlar(img, x, y, wall, wallDark, c({40, 70, 44}));
        break;
    case 4: // an iron chain to climb
        for (int k = 0; k < 4; ++k)
            img.frameRect(x + 5, y + 4 * k, 5, 5, c({150, 160, 170}));
        break;
    case 5: // an arrow slit onto the night
        ashlar(img, x, y, wall, wallDark, c({40, 70, 44}));
        img.fillRect(x + 6, y + 2, 4, 13, night);
        img.fillRect(x + 3, y + 7, 10, 2, night);
        img.set(x + 7, y + 4, star);
        break;
    case 6: // a buttress
        img.fillRect(x + 1, y, 14, 16, stone);
        img.fillRect(x + 1, y, 3, 16, stoneLight);
        img.fillRect(x + 12, y, 3, 16, stoneDark);
        img.fillRect(x + 1, y + 12, 14, 1, stoneDark);
        break;
    case 7: // turf on the rampart's top
        ashlar(img, x, y, stone, stoneDark, moss);
        img.fillRect(x, y, 16, 5, c({54, 104, 50}));
        for (int k = 1; k < 16; k += 4)
            img.fillRect(x + k, y + 5, 2, 2, c({54, 104, 50}));
        break;
    case 8: // packed earth below the turf
        img.fillRect(x, y, 16, 16, c({74, 64, 48}));
        img.set(x + 4, y + 5, c({96, 86, 64})), img.set(x + 11, y + 10, c({56, 48, 36}));
        break;
    case 9: // open water's surface
        img.fillRect(x, y + 4, 16, 12, c({30, 80, 110}));
        img.fillRect(x, y + 3, 16, 1, c({160, 220, 230}));
        img.fillRect(x + 5, y + 8, 6, 1, c({90, 150, 180}));
        break;
    case 10: // deep water
        img.fillRect(x, y, 16, 16, c({20, 56, 86}));
        img.fillRect(x + 2, y + 10, 5, 1, c({50, 100, 140}));
        break;
    case 11: // a timber walkway that can be jumped through
        img.fillRect(x, y, 16, 4, c({120, 86, 56}));
        img.fillRect(x, y, 16, 1, c({176, 140, 100}));
        img.fillRect(x + 7, y + 4, 2, 6, c({84, 60, 40}));
        img.line(x + 8, y + 9, x + 14, y + 4, c({84, 60, 40}));
        break;
    case 12:
    case 13: // a brazier on the inner wall, two flicker frames
        ashlar(img, x, y, wall, wallDark, c({40, 70, 44}));
        img.fillRect(x + 4, y + 10, 8, 3, c({70, 70, 80}));
        img.fillRect(x + 7, y + 13, 2, 3, c({70, 70, 80}));
        img.fillEllipse(x + 8 - (t - 12), y + 7, 3, 3, Rgb{90, 200, 255});
        img.fillEllipse(x + 8 - (t - 12), y + 8, 1, 2, Rgb{230, 250, 255});
        break;
    case 14: // the night sky
        img.fillRect(x, y, 16, 16, night);
        break;
    case 15: // the night sky with stars
        img.fillRect(x, y, 16, 16, night);
        img.set(x + 2, y + 11, star), img.set(x + 10, y + 3, star),
            img.set(x + 13, y + 13, Rgb{150, 160, 210});
        break;
    case 16: // the far castle's wall, a lit window
        img.fillRect(x, y, 16, 16, Rgb{26, 34, 48});
        img.fillRect(x + 9, y + 6, 2, 4, Rgb{240, 210, 120});
        break;
    case 17: // the far castle's roofs against the sky
        img.fillRect(x, y, 16, 16, night);
        for (int j = 0; j < 8; ++j)
            img.fillRect(x + 8 - j, y + 8 + j / 2 - 4, 2 * j, 1, Rgb{26, 34, 48});
        img.fillRect(x, y + 8, 16, 8, Rgb{26, 34, 48});
        break;
    case 18: // a ramp rising to the right
        for (int j = 0; j < 16; ++j)
            img.fillRect(x + 15 - j, y + j, j + 1, 1, stone);
        img.line(x, y + 15, x + 15, y, stoneLight);
        img.line(x + 8, y + 15, x + 15, y + 8, stoneDark); // a course joint along the ramp
        break;
    case 19: // a ramp falling to the right
        for (int j = 0; j < 16; ++j)
            img.fillRect(x, y + j, j + 1, 1, stone);
        img.line(x, y, x + 15, y + 15, stoneLight);
        img.line(x, y + 8, x + 7, y + 15, stoneDark); // a course joint along the ramp
        break;
    case 20: // a gateway
        img.fillRect(x, y, 16, 16, Rgb{16, 18, 22});
        img.fillRect(x, y, 3, 16, stoneDark), img.fillRect(x + 13, y, 3, 16, stoneDark);
        break;
    case 21: // rubble
        ashlar(img, x, y, stone, stoneDark, moss);
        img.fillEllipse(x + 10, y + 4, 4, 2, stoneDark);
        break;
    case 124: // still flood water, drawn translucent over the masonry behind
        img.fillRect(x, y, 16, 16, c({30, 96, 130}));
        img.fillRect(x, y, 16, 2, c({170, 230, 240}));
        img.fillRect(x + 2, y + 8, 6, 1, c({80, 150, 190})),
            img.fillRect(x + 9, y + 13, 5, 1, c({80, 150, 190}));
        break;
    case 140: // the released water, running: foam along the flow
        img.fillRect(x, y, 16, 16, c({50, 120, 160}));
        for (int k = 0; k < 3; ++k)
            img.fillRect(x + (k * 5) % 16, y + 2 + 5 * k, 8, 1, c({220, 245, 250}));
        break;
    case 145: // a broken window pane: its leading around a jagged hole onto the night
        ashlar(img, x, y, wall, wallDark, c({40, 70, 44}));
        img.fillRect(x + 3, y + 2, 10, 13, night);
        img.frameRect(x + 3, y + 2, 10, 13, c({90, 90, 100}));
        img.line(x + 4, y + 3, x + 8, y + 8, c({150, 200, 200}));
        img.line(x + 12, y + 4, x + 9, y + 12, c({150, 200, 200}));
        break;
    default:
        break;
    }
}

Image drawStage2Tiles(int sheet) {
    Image img(256, 256);
    for (int t = 1; t < 256; ++t)
        drawTile(img, t, sheet);
    return img;
}

const bool kTilesRegistered = registerStageTiles(2, drawStage2Tiles);

} // namespace
