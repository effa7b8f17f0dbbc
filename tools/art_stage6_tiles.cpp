// Stage 6's tile sheets: the keep (map.png), the torchlit throne room (map2.png), the throne room
// once the scene has begun (map2b.png, cold and bare) and the final room (map2d.png, crimson).
// Every sheet holds the same tiles in its own light.
#include <algorithm>

#include "art.h"
#include "art_stage.h"

namespace {

struct Theme {
    Rgb stone, stoneLight, stoneDark, mortar;
    Rgb sky, star, glass;
    Rgb carpet, gold, cloth, wood;
};

// clang-format off
constexpr Theme kKeep{{112, 104, 120}, {156, 148, 164}, {70, 64, 82}, {46, 40, 56},
                      {18, 22, 52}, {230, 230, 255}, {120, 150, 210},
                      {120, 24, 36}, {200, 160, 60}, {110, 30, 60}, {110, 70, 40}};
constexpr Theme kThrone{{128, 104, 96}, {176, 150, 132}, {82, 62, 58}, {52, 36, 34},
                        {30, 18, 40}, {255, 230, 200}, {230, 170, 90},
                        {150, 20, 36}, {220, 180, 70}, {120, 24, 70}, {120, 72, 40}};
constexpr Theme kThroneBare{{84, 96, 112}, {120, 136, 156}, {48, 56, 70}, {28, 32, 44},
                            {10, 14, 30}, {200, 220, 255}, {90, 120, 170},
                            {60, 40, 70}, {120, 120, 140}, {50, 40, 70}, {70, 60, 60}};
constexpr Theme kCrimson{{110, 40, 48}, {160, 70, 70}, {60, 18, 26}, {30, 6, 12},
                         {40, 0, 10}, {255, 160, 120}, {200, 60, 40},
                         {90, 10, 20}, {230, 120, 40}, {70, 10, 30}, {80, 30, 20}};
// clang-format on

void bricks(Image& im, int x, int y, const Theme& th, Rgb face, int course = 8) {
    im.fillRect(x, y, 16, 16, face);
    for (int r = 0; r < 16; r += course) {
        im.fillRect(x, y + r + course - 1, 16, 1, th.mortar);
        const int off = (r / course) % 2 ? 8 : 0;
        im.fillRect(x + off, y + r, 1, course - 1, th.mortar);
        im.fillRect(x + r % 16, y + r, 4, 1, shade(face, 1.2));
    }
}

void brokenEdge(Image& im, int x, int y, bool keepLeft) {
    for (int j = 0; j < 16; ++j) {
        const int cut = 7 + (j * 5) % 6; // a ragged edge
        for (int i = 0; i < 16; ++i) {
            const bool gone = keepLeft ? i > cut : i < 15 - cut;
            if (gone) im.set(x + i, y + j, kKey);
        }
    }
}

void drawTile(Image& im, int t, const Theme& th) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    switch (t) {
    case 1: // floor top
        bricks(im, x, y, th, th.stone);
        im.fillRect(x, y, 16, 3, th.stoneLight);
        break;
    case 2:
        bricks(im, x, y, th, th.stone);
        break;
    case 3:
        bricks(im, x, y, th, th.stoneDark);
        break;
    case 4: // a support pillar
        im.fillRect(x + 3, y, 10, 16, th.stone);
        im.fillRect(x + 4, y, 2, 16, th.stoneLight);
        im.fillRect(x + 11, y, 2, 16, th.stoneDark);
        break;
    case 5:
        bricks(im, x, y, th, shade(th.stoneDark, 0.8));
        break;
    case 6: // a window's lower part
        im.fillRect(x, y, 16, 16, th.stoneDark);
        im.fillRect(x + 2, y, 12, 16, th.glass);
        im.fillRect(x + 7, y, 2, 16, th.mortar);
        im.fillRect(x + 2, y + 8, 12, 1, th.mortar);
        break;
    case 7: // a window's arch
        im.fillRect(x, y, 16, 16, th.stoneDark);
        im.fillEllipse(x + 8, y + 16, 6, 12, th.glass);
        im.fillRect(x + 7, y + 6, 2, 10, th.mortar);
        break;
    case 8:
        im.fillRect(x, y, 16, 16, th.sky);
        break;
    case 9:
        im.fillRect(x, y, 16, 16, th.sky);
        im.set(x + 6, y + 5, th.star), im.set(x + 5, y + 5, shade(th.star, 0.6)),
            im.set(x + 7, y + 5, shade(th.star, 0.6));
        break;
    case 10:
    case 11:
    case 26:
    case 27: { // the moon, 32 px across four tiles
        const int qx = (t == 11 || t == 27) ? 16 : 0, qy = t >= 26 ? 16 : 0;
        im.fillRect(x, y, 16, 16, th.sky);
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const int dx = qx + i - 16, dy = qy + j - 16;
                if (dx * dx + dy * dy < 13 * 13)
                    im.set(x + i, y + j, (dx + dy) % 7 == 0 ? shade(th.star, 0.85) : th.star);
            }
        break;
    }
    case 12: // a far tower
        im.fillRect(x, y, 16, 16, shade(th.sky, 0.5));
        if ((y / 16) % 3 == 0) im.fillRect(x + 6, y + 5, 3, 5, th.glass);
        break;
    case 13: // its roof
        for (int j = 0; j < 16; ++j)
            im.fillRect(x + 8 - j / 2, y + j, j + 1, 1, shade(th.sky, 0.5));
        break;
    case 14: // an arcade column
        im.fillRect(x + 2, y, 12, 16, th.stone);
        im.fillRect(x + 3, y, 3, 16, th.stoneLight);
        im.fillRect(x + 12, y, 2, 16, th.stoneDark);
        break;
    case 15: // the arcade's arches
        im.fillRect(x, y, 16, 6, th.stone);
        im.fillRect(x, y, 16, 2, th.stoneLight);
        im.fillRect(x, y + 6, 16, 2, th.stoneDark);
        break;
    case 16: // a floor whose top lies half a tile down
        bricks(im, x, y + 8, th, th.stone);
        im.fillRect(x, y, 16, 8, kKey);
        im.fillRect(x, y + 8, 16, 2, th.stoneLight);
        break;
    case 17: // a door's arch
        im.fillRect(x, y, 16, 16, th.stoneDark);
        im.fillEllipse(x + 8, y + 16, 8, 12, th.wood);
        break;
    case 18: // the door
        im.fillRect(x, y, 16, 16, th.wood);
        for (int i = 3; i < 16; i += 4)
            im.fillRect(x + i, y, 1, 16, shade(th.wood, 0.6));
        im.fillRect(x + 12, y + 6, 2, 2, th.gold);
        break;
    case 19: // a banner
        im.fillRect(x + 2, y, 12, 16, th.carpet);
        im.fillRect(x + 2, y, 2, 16, th.gold), im.fillRect(x + 12, y, 2, 16, th.gold);
        break;
    case 20: // its pointed end
        for (int j = 0; j < 10; ++j)
            im.fillRect(x + 2 + j * 6 / 10, y + j, 12 - 2 * (j * 6 / 10), 1, th.carpet);
        break;
    case 21: // a marble pillar
        im.fillRect(x + 3, y, 10, 16, th.stoneLight);
        im.fillRect(x + 5, y, 2, 16, shade(th.stoneLight, 1.2));
        im.fillRect(x + 11, y, 2, 16, th.stone);
        break;
    case 22: // its capital
        im.fillRect(x + 1, y + 8, 14, 8, th.stoneLight);
        im.fillRect(x, y + 8, 16, 3, th.gold);
        break;
    case 23: // the hall's floor under the carpet
        bricks(im, x, y, th, th.stone);
        im.fillRect(x, y, 16, 4, th.carpet);
        im.fillRect(x, y + 4, 16, 1, th.gold);
        break;
    case 24: // the dais
        bricks(im, x, y, th, th.stoneDark);
        im.fillRect(x, y, 16, 2, th.gold);
        break;
    case 28:
    case 29:
    case 30:
    case 31:
    case 44:
    case 45: { // the throne, 32 x 48
        const bool right = t == 29 || t == 31 || t == 45;
        const int part = t <= 29 ? 0 : t <= 31 ? 1 : 2;
        im.fillRect(x, y, 16, 16, th.carpet);
        if (part == 0) im.fillRect(x + (right ? 0 : 4), y + 2, 12, 14, th.cloth);
        if (part == 0) im.fillRect(x + (right ? 8 : 6), y, 2, 4, th.gold);
        im.fillRect(x + (right ? 12 : 0), y, 4, 16, th.gold);
        if (part == 2) im.fillRect(x, y + 4, 16, 4, th.gold);
        break;
    }
    case 33: // a broken slab foot
        bricks(im, x, y, th, th.stoneDark);
        im.fillRect(x, y, 16, 6, kKey);
        for (int i = 0; i < 16; i += 3)
            im.fillRect(x + i, y + 6, 2, 1 + i % 4, kKey);
        break;
    case 34: // a chain
        for (int j = 0; j < 16; j += 4)
            im.frameRect(x + 6, y + j, 4, 5, th.gold);
        break;
    case 35: // a drape
        im.fillRect(x, y, 16, 6, th.cloth);
        im.fillEllipse(x + 8, y + 6, 8, 5, th.cloth);
        im.fillRect(x, y + 2, 16, 1, th.gold);
        break;
    case 36: // a sconce with its flame
        bricks(im, x, y, th, shade(th.stoneDark, 0.8));
        im.fillRect(x + 6, y + 8, 4, 6, th.gold);
        im.fillEllipse(x + 8, y + 5, 2, 3, Rgb{255, 200, 60});
        break;
    case 37:
    case 38: // stairs rising to the left (38) or the right (37)
        for (int j = 0; j < 16; ++j) {
            const int edge = t == 38 ? j : 15 - j;
            const int from = t == 38 ? 0 : edge, to = t == 38 ? edge + 1 : 16;
            im.fillRect(x + from, y + j, to - from, 1, (j % 4 == 0) ? th.stoneLight : th.stone);
        }
        break;
    case 40: // a cracked slab that will give way
        bricks(im, x, y, th, th.stoneDark);
        im.line(x + 2, y, x + 7, y + 9, th.mortar), im.line(x + 7, y + 9, x + 13, y + 15, th.mortar);
        break;
    case 46: // a grate
        im.fillRect(x, y, 16, 16, shade(th.mortar, 0.8));
        for (int i = 1; i < 16; i += 5)
            im.fillRect(x + i, y, 2, 16, th.stone);
        im.fillRect(x, y + 7, 16, 2, th.stone);
        break;
    case 47: // a chandelier
        im.fillRect(x, y + 10, 16, 2, th.gold);
        for (int i = 2; i < 16; i += 6) {
            im.fillRect(x + i, y + 6, 2, 4, Rgb{240, 230, 210});
            im.set(x + i, y + 4, Rgb{255, 200, 60});
        }
        break;
    case 48: // the wall below the corridor's floor, falling away into the dark
        for (int j = 0; j < 16; ++j) {
            const double light = 0.55 * (15 - j) / 15.0;
            im.fillRect(x, y + j, 16, 1, shade(th.stoneDark, light));
            if (j < 8 && j % 4 == 3) im.fillRect(x, y + j, 16, 1, shade(th.mortar, light));
        }
        im.fillRect(x + (y / 16) % 2 * 8, y, 1, 3, th.mortar);
        break;
    case 49: // the dark below it, where a fall ends
        im.fillRect(x, y, 16, 16, shade(th.stoneDark, 0.0));
        break;
    case 56: // a wall about to crumble
        bricks(im, x, y, th, th.stone);
        im.line(x + 3, y + 2, x + 9, y + 12, th.mortar);
        break;
    case 69:
    case 70:
    case 71:
    case 72: // the same wall cracked through, in four pieces
        bricks(im, x, y, th, th.stoneDark);
        im.line(x, y + (t - 69) * 3, x + 15, y + 15 - (t - 69) * 2, th.mortar);
        im.line(x + 4 + (t - 69) * 2, y, x + 8, y + 15, th.mortar);
        for (int i = 0; i < 16; i += 5)
            im.set(x + i, y + (i + t) % 16, kKey);
        break;
    case 138:
    case 170: // the shaft's wall with the slot a spike shoots out of
        bricks(im, x, y, th, th.stone);
        im.fillRect(x, y + (t == 138 ? 4 : 6), 6, 4, th.mortar);
        break;
    case 177:
    case 193:
    case 209: // the floor broken off on its right
    case 178:
    case 194:
    case 210: // and on its left
        bricks(im, x, y, th, t < 180 ? th.stone : th.stoneDark);
        if (t == 177 || t == 178) im.fillRect(x, y, 16, 3, th.stoneLight);
        brokenEdge(im, x, y, t % 2 == 1);
        break;
    default:
        break;
    }
}

Image drawSheet(const Theme& th) {
    Image img(256, 256);
    for (int t = 1; t < 256; ++t)
        drawTile(img, t, th);
    return img;
}

Image drawStage6Tiles(int sheet) {
    return drawSheet(sheet == 1 ? kKeep : kThrone);
}
Image drawThroneBareTiles() {
    return drawSheet(kThroneBare);
}
Image drawFinalRoomTiles() {
    return drawSheet(kCrimson);
}

const bool kTilesRegistered = registerStageTiles(6, drawStage6Tiles);
// The throne room's picture once its scene begins, and the final room's.
const bool kThroneBareRegistered = registerStageTileSheet(6, "map2b.png", drawThroneBareTiles);
const bool kFinalRoomRegistered = registerStageTileSheet(6, "map2d.png", drawFinalRoomTiles);

} // namespace
