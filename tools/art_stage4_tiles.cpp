// Stage 4's own tile sheets: the dark castle keep of the corridor and the approach (map.png), and
// the same keep by night for the rooms from the pendulum on (map2.png). The tile numbers the
// stage's set pieces write are drawn where they read them: the EXPERT ceiling blocks 87, 88, 103
// and 104, the arena's front floor strip 56 and 72, and the animated torches and water of the
// approach (bases 80, 84, 96, 100, 118, 134, 150, 166, 182 and 198 of four frames, 116, 132, 148
// and 164 of two).
#include <cmath>

#include "art.h"
#include "art_stage.h"

namespace {

Rgb tinted(Rgb c, int sheet) {
    return sheet == 1 ? c : Rgb{uint8_t(c.r * 3 / 4), uint8_t(c.g * 3 / 4), uint8_t(std::min(255, c.b + 30))};
}

void bricks(Image& img, int x, int y, Rgb face, Rgb mortar) {
    img.fillRect(x, y, 16, 16, face);
    img.fillRect(x, y + 7, 16, 1, mortar), img.fillRect(x, y + 15, 16, 1, mortar);
    img.fillRect(x + 7, y, 1, 7, mortar), img.fillRect(x + 3, y + 8, 1, 7, mortar),
        img.fillRect(x + 12, y + 8, 1, 7, mortar);
}

void flame(Image& img, int x, int y, int frame, Rgb hot, Rgb warm) {
    const int h = 9 + (frame % 2) * 2 - (frame / 2);
    img.fillEllipse(x + 8, y + 15 - h / 2, 4 + frame % 2, h / 2, warm);
    img.fillEllipse(x + 8, y + 15 - h / 3, 2, h / 3, hot);
}

void drawTile(Image& img, int t, int sheet) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    auto c = [sheet](Rgb r) { return tinted(r, sheet); };
    const Rgb stone = c({96, 92, 108}), stoneLight = c({140, 136, 156}), stoneDark = c({52, 50, 62});
    const Rgb wall = c({58, 50, 72}), wallDark = c({36, 30, 46});
    switch (t) {
    case 1: // solid stone under the floor
        bricks(img, x, y, stone, stoneDark);
        break;
    case 2: // the floor's top row
        bricks(img, x, y, stone, stoneDark);
        img.fillRect(x, y, 16, 3, stoneLight);
        break;
    case 3: // the keep's back wall
        bricks(img, x, y, wall, wallDark);
        break;
    case 4: // a narrow window in the back wall
        bricks(img, x, y, wall, wallDark);
        img.fillRect(x + 5, y + 2, 6, 12, c({20, 24, 60}));
        img.fillRect(x + 5, y + 2, 6, 2, c({90, 100, 150}));
        break;
    case 5: // ceiling block
        bricks(img, x, y, stoneDark, c({30, 28, 36}));
        img.fillRect(x, y + 13, 16, 3, stone);
        break;
    case 6: // a pillar
        img.fillRect(x + 3, y, 10, 16, stone);
        img.fillRect(x + 4, y, 2, 16, stoneLight);
        img.fillRect(x + 11, y, 2, 16, stoneDark);
        break;
    case 7: // the night sky behind the keep
        img.fillRect(x, y, 16, 16, c({14, 12, 40}));
        if ((x + y) % 48 == 0) img.set(x + 5, y + 7, c({220, 220, 255}));
        break;
    case 8:
    case 9:
    case 10:
    case 11: { // a stone statue lying in the back wall, four tiles long
        bricks(img, x, y, wall, wallDark);
        const int k = t - 8;
        img.fillRect(x, y + 4, 16, 9, c({78, 76, 88}));
        if (k == 0) img.fillEllipse(x + 8, y + 8, 6, 6, c({100, 98, 110}));
        if (k == 3) img.fillRect(x + 8, y + 2, 6, 13, c({62, 60, 72}));
        break;
    }
    case 12: // a step of the climb: a dark rope on the wall
        bricks(img, x, y, wall, wallDark);
        img.fillRect(x + 7, y, 2, 16, c({150, 110, 60}));
        break;
    case 13: // a low wall
        bricks(img, x, y, stoneLight, stoneDark);
        break;
    case 56:
    case 72: // the arena's front floor strip, over the bottom of the screen
        bricks(img, x, y, c({70, 60, 50}), c({30, 24, 20}));
        if (t == 56) img.fillRect(x, y, 16, 3, c({140, 120, 90}));
        break;
    case 87:
    case 88:
    case 103:
    case 104: // EXPERT's ceiling blocks, studded with spikes
        bricks(img, x, y, c({90, 60, 60}), c({40, 24, 24}));
        if (t >= 103)
            for (int i = 1; i < 16; i += 5)
                img.line(x + i, y + 8, x + i + 2, y + 15, c({200, 200, 210}));
        break;
    default:
        break;
    }
    // The animated torches (four frames) and the glinting water (two frames) of the approach.
    const int torchBases[] = {80, 84, 96, 100, 118, 134, 150, 166, 182, 198};
    for (int base : torchBases)
        if (t >= base && t < base + 4 && !(t >= 87 && t <= 88) && t != 103 && t != 104) {
            bricks(img, x, y, wall, wallDark);
            img.fillRect(x + 6, y + 10, 4, 6, c({120, 90, 50}));
            flame(img, x, y - 4, t - base, Rgb{255, 250, 200}, Rgb{255, 150, 40});
        }
    for (int base : {116, 132, 148, 164})
        if (t == base || t == base + 1) {
            img.fillRect(x, y, 16, 16, c({30, 60, 120}));
            img.fillRect(x + (t - base) * 6 + 2, y + 5, 5, 1, c({170, 210, 255}));
            img.fillRect(x + 9 - (t - base) * 5, y + 11, 4, 1, c({120, 170, 240}));
        }
}

Image drawStage4Tiles(int sheet) {
    Image img(256, 256);
    for (int t = 1; t < 256; ++t)
        drawTile(img, t, sheet);
    return img;
}

const bool kTilesRegistered = registerStageTiles(4, drawStage4Tiles);

} // namespace
