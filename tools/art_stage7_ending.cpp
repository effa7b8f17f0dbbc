// The ending's pictures: the keep on its hill that breaks up and sinks, its falling pieces and
// crumbs, the hunter watching from the foreground, and the tiles of the night around it: sky,
// stars, far hills and the ground.
#include <string>

#include "actors/stage6/ending.h"
#include "art.h"
#include "art_stage.h"

using namespace ending;

namespace {

constexpr Rgb kStone{120, 110, 130}, kStoneLight{170, 160, 180}, kStoneDark{60, 54, 70},
    kWindow{255, 200, 90};
constexpr Rgb kRoof{70, 40, 60}, kCloak{40, 30, 50}, kCloakLight{90, 60, 90}, kSkin{220, 190, 160};
constexpr Rgb kHair{90, 50, 30}, kWhip{150, 110, 60};

// The keep: towers and a hall with lit windows, `h` rows of it from the top of a 96-wide cell.
void keep(Image& im, int h, bool ruined) {
    auto tower = [&](int x, int w, int top) {
        if (!ruined) {
            for (int k = 0; k < w / 2; ++k) // a pointed roof
                im.fillRect(x + k, top - k / 2 - 1, w - 2 * k, 1, kRoof);
        }
        im.fillRect(x, top, w, h - top, kStone);
        im.fillRect(x, top, 2, h - top, kStoneLight);
        for (int y = top + 6; y < h - 6; y += 14)
            im.fillRect(x + w / 2 - 2, y, 4, 6, ruined ? kStoneDark : kWindow);
    };
    tower(6, 18, ruined ? 10 : 30);
    tower(34, 28, ruined ? 4 : 14);
    tower(72, 18, ruined ? 14 : 36);
    im.fillRect(0, h * 2 / 3, 96, h - h * 2 / 3, kStoneDark);
    for (int x = 0; x < 96; x += 8)
        im.fillRect(x, h * 2 / 3, 4, 3, kStone);
    if (ruined)
        for (int k = 0; k < 6; ++k) // jagged broken tops
            im.line(k * 16, 0, k * 16 + 8, 12, kStoneDark);
}

void piece(Image& im) {
    im.fillRect(0, 0, im.width, im.height, kStone);
    im.fillRect(0, 0, 1, im.height, kStoneLight);
    for (int y = 4; y < im.height; y += 8)
        im.fillRect(0, y, im.width, 1, kStoneDark);
}

// The hunter seen from behind, watching, cloak and whip.
void hunter(Image& im) {
    im.fillEllipse(16, 8, 6, 7, kHair);
    im.fillRect(13, 14, 6, 3, kSkin);
    for (int y = 16; y < 66; ++y) {
        const int half = 7 + (y - 16) / 6;
        im.fillRect(16 - half, y, 2 * half, 1, y % 9 == 0 ? kCloakLight : kCloak);
    }
    im.fillRect(9, 66, 5, 6, kStoneDark), im.fillRect(19, 66, 5, 6, kStoneDark);
    im.line(27, 34, 31, 60, kWhip);
}

void drawEndingCells(Picture& stage, Picture& /*common*/) {
    drawCell(stage, "keep", kBuilding.x, kBuilding.y, kBuilding.w, kBuilding.h,
             [](Image& im) { keep(im, kBuilding.h, false); });
    drawCell(stage, "keep ruined", kRuin.x, kRuin.y, kRuin.w, kRuin.h,
             [](Image& im) { keep(im, kRuin.h, true); });
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        const CellRect c = kPieces[i].cell;
        drawCell(stage, "keep piece " + std::to_string(i), c.x, c.y, c.w, c.h, piece);
    }
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "crumb " + std::to_string(k), kCrumb.x, kCrumb.y + 10 * k, kCrumb.w, kCrumb.h,
                 [k](Image& im) { im.fillEllipse(5, 5, 4 - k, 4 - k, k % 2 ? kStone : kStoneLight); });
    drawCell(stage, "hunter watching", kForegroundFigure.x, kForegroundFigure.y, kForegroundFigure.w,
             kForegroundFigure.h, hunter);
}

const bool kRegistered = registerStageCells(7, "ending", drawEndingCells);

// The night's tiles: 1 sky, 2 sky with a star, 3 and 4 the far hills' crest and body, 5 the ground's
// grassy top, 6 earth.
void drawTile(Image& img, int t) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    const Rgb sky{20, 16, 48}, hill{36, 30, 60}, hillLight{56, 46, 84}, grass{40, 70, 40}, earth{60, 44, 34};
    switch (t) {
    case 1:
        img.fillRect(x, y, 16, 16, sky);
        break;
    case 2:
        img.fillRect(x, y, 16, 16, sky);
        img.set(x + 5, y + 6, Rgb{255, 255, 220}), img.set(x + 12, y + 11, Rgb{180, 180, 255});
        break;
    case 3:
        img.fillRect(x, y, 16, 16, sky);
        img.fillEllipse(x + 8, y + 16, 10, 9, hill);
        img.fillRect(x + 4, y + 8, 6, 1, hillLight);
        break;
    case 4:
        img.fillRect(x, y, 16, 16, hill);
        break;
    case 5:
        img.fillRect(x, y, 16, 16, earth);
        img.fillRect(x, y, 16, 4, grass);
        for (int i = 0; i < 16; i += 3)
            img.set(x + i, y + 4, grass);
        break;
    case 6:
        img.fillRect(x, y, 16, 16, earth);
        img.set(x + 4, y + 7, Rgb{90, 70, 56}), img.set(x + 11, y + 12, Rgb{40, 30, 24});
        break;
    default:
        break;
    }
}

Image drawStage7Tiles(int /*sheet*/) {
    Image img(256, 256);
    for (int t = 1; t <= 6; ++t)
        drawTile(img, t);
    return img;
}

const bool kTilesRegistered = registerStageTiles(7, drawStage7Tiles);

} // namespace
