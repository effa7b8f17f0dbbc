// Stage 5's tile sheet: the inside of a clock tower. Brass and stone, timber beams and iron
// grating, climbing ropes and chains, gears turning in the dark behind, arched windows onto the
// night, spikes, and the great clock face (a 6x6 block of tiles) under which the boss is fought.
#include <cmath>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kStone{118, 108, 96}, kStoneDark{78, 70, 62}, kStoneLight{160, 150, 134};
constexpr Rgb kBack{46, 40, 52}, kBackDark{30, 26, 36}, kBackLight{66, 58, 74};
constexpr Rgb kWood{130, 84, 44}, kWoodDark{82, 52, 26}, kWoodLight{176, 124, 72};
constexpr Rgb kBrass{196, 156, 60}, kBrassDark{120, 90, 30}, kBrassLight{236, 206, 120};
constexpr Rgb kIron{100, 104, 116}, kIronDark{60, 62, 72}, kRope{190, 160, 100}, kRopeDark{120, 96, 56};
constexpr Rgb kNight{16, 18, 48}, kStar{220, 220, 255}, kFace{236, 226, 196}, kNumeral{40, 30, 30};

void bricks(Image& img, int x, int y, Rgb base, Rgb dark, Rgb light) {
    img.fillRect(x, y, 16, 16, base);
    for (int r = 0; r < 2; ++r) {
        img.fillRect(x, y + 8 * r + 7, 16, 1, dark);
        const int off = r % 2 ? 0 : 8;
        img.fillRect(x + off, y + 8 * r, 1, 7, dark);
        img.fillRect(x, y + 8 * r, 16, 1, light);
    }
}

void ropeTile(Image& img, int x, int y) {
    img.fillRect(x + 6, y, 4, 16, kRope);
    for (int j = 0; j < 16; j += 4)
        img.line(x + 6, y + j, x + 9, y + j + 3, kRopeDark);
}

void chainTile(Image& img, int x, int y) {
    for (int j = 0; j < 16; j += 8) {
        img.frameRect(x + 6, y + j, 4, 6, kIron);
        img.fillRect(x + 7, y + j + 5, 2, 4, kIronDark);
    }
}

// A quarter of a background gear in the tile at (x, y), quarter q (0 top-left .. 3 bottom-right).
void gearQuarter(Image& img, int x, int y, int q) {
    img.fillRect(x, y, 16, 16, kBack);
    const int cx = x + (q % 2 ? 0 : 16), cy = y + (q / 2 ? 0 : 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const double d = std::hypot(x + i - cx, y + j - cy);
            const double a = std::atan2(y + j - cy, x + i - cx);
            const bool tooth = d < 15 && d > 11 && std::fmod(a + 6.3, 0.7) < 0.35;
            if ((d < 12 && d > 8) || tooth) img.set(x + i, y + j, kBackLight);
            if (d < 3) img.set(x + i, y + j, kBackLight);
        }
}

// The clock face over tiles 96..181: a 96x96 disc with twelve marks, on the sheet at (0, 96).
void clockFace(Image& img) {
    const int cx = 48, cy = 96 + 48;
    img.fillRect(0, 96, 96, 96, kBack);
    img.fillEllipse(cx, cy, 46, 46, kBrassDark);
    img.fillEllipse(cx, cy, 42, 42, kFace);
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.141592654 / 6;
        const int mx = cx + int(36 * std::sin(a)), my = cy - int(36 * std::cos(a));
        img.fillRect(mx - 1, my - 2, k % 3 == 0 ? 4 : 2, k % 3 == 0 ? 6 : 4, kNumeral);
    }
    img.fillEllipse(cx, cy, 5, 5, kBrass);
}

void drawTile(Image& img, int t) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    switch (t) {
    case 1: // stone wall of the tower
        bricks(img, x, y, kStone, kStoneDark, kStoneLight);
        break;
    case 2: // the dark inner wall behind everything
        bricks(img, x, y, kBack, kBackDark, kBackLight);
        break;
    case 3: // a timber floor: the top of a beam
        img.fillRect(x, y, 16, 16, kWood);
        img.fillRect(x, y, 16, 3, kWoodLight);
        img.fillRect(x, y + 14, 16, 2, kWoodDark);
        img.fillRect(x + 12, y + 5, 2, 2, kWoodDark);
        break;
    case 4: // iron grating, a platform to stand on from above
        img.fillRect(x, y, 16, 4, kIron);
        for (int i = 0; i < 16; i += 4)
            img.fillRect(x + i, y + 4, 2, 4, kIronDark);
        break;
    case 5: // a climbing rope, alone on its tile: what is behind shows either side of it
        ropeTile(img, x, y);
        break;
    case 6: // a hanging chain in the dark
        img.fillRect(x, y, 16, 16, kBack);
        chainTile(img, x, y);
        break;
    case 7: // an arched window onto the night
        bricks(img, x, y, kStone, kStoneDark, kStoneLight);
        img.fillRect(x + 3, y + 5, 10, 11, kNight);
        img.fillEllipse(x + 8, y + 5, 5, 3, kNight);
        img.set(x + 6, y + 9, kStar);
        break;
    case 8: // a window's sill
        bricks(img, x, y, kStone, kStoneDark, kStoneLight);
        img.fillRect(x + 3, y, 10, 10, kNight);
        img.fillRect(x + 2, y + 10, 12, 2, kStoneLight);
        break;
    case 9: // spikes on the wall
        img.fillRect(x, y, 16, 16, kBack);
        for (int j = 0; j < 16; j += 5)
            for (int i = 0; i < 6; ++i)
                img.fillRect(x + 2, y + j + i / 2, 12 - 2 * i, 1, kIron);
        break;
    case 10: // the brass frame of a beam's end
        img.fillRect(x, y, 16, 16, kBrassDark);
        img.fillRect(x + 2, y + 2, 12, 12, kBrass);
        img.fillEllipse(x + 8, y + 8, 2, 2, kBrassLight);
        break;
    case 11: // a stone pillar
        img.fillRect(x, y, 16, 16, kBack);
        img.fillRect(x + 3, y, 10, 16, kStone);
        img.fillRect(x + 3, y, 2, 16, kStoneLight), img.fillRect(x + 11, y, 2, 16, kStoneDark);
        break;
    case 12: // night sky
        img.fillRect(x, y, 16, 16, kNight);
        break;
    case 13: // night sky with a star
        img.fillRect(x, y, 16, 16, kNight);
        img.set(x + 4, y + 5, kStar), img.set(x + 12, y + 12, kStar);
        break;
    case 14: // a timber beam seen from the side, under a floor
        img.fillRect(x, y, 16, 16, kWoodDark);
        img.fillRect(x, y + 6, 16, 2, kWood);
        break;
    case 15: // crumbling stone, the breakable wall's face
        bricks(img, x, y, kStone, kStoneDark, kStoneLight);
        img.line(x + 3, y + 2, x + 10, y + 13, kStoneDark);
        break;
    case 16:
    case 17:
    case 32:
    case 33: // a big gear turning in the dark, four tiles
        gearQuarter(img, x, y, (t % 16) + 2 * (t / 32));
        break;
    default:
        return;
    }
}

Image drawStage5Tiles(int) {
    Image img(256, 256);
    for (int t = 1; t < 96; ++t)
        drawTile(img, t);
    clockFace(img);
    return img;
}

const bool kTilesRegistered = registerStageTiles(5, drawStage5Tiles);

} // namespace
