// Stage 2's cells for the cloud bands, breakable scenery, the floor chasers' opening, the flyer
// opening with its flyers, and the props. (The brute, the bar-thrusting walker, the floor chasers,
// the fire spitter and the winged flyer are read from common.png.)
#include <algorithm>
#include <functional>
#include <string>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kCloud{244, 246, 252}, kCloudShade{196, 206, 226};
constexpr Rgb kStone{150, 140, 120}, kStoneLight{190, 180, 158}, kStoneDark{96, 88, 74};
constexpr Rgb kCrack{40, 32, 28};
constexpr Rgb kHole{30, 20, 36}, kGlow{250, 190, 70};
constexpr Rgb kBat{110, 60, 140}, kBatDark{70, 36, 96}, kBatEye{255, 230, 60};

// A puff of cloud: overlapping ellipses with a shaded underside.
void cloud(Image& im, int w, int h) {
    const int cy = h / 2 + 1;
    im.fillEllipse(w / 2, cy + 1, w / 2 - 1, h / 2 - 1, kCloudShade);
    im.fillEllipse(w / 3, cy - 1, w / 4, h / 2 - 2, kCloud);
    im.fillEllipse(2 * w / 3, cy - 2, w / 4, h / 2 - 1, kCloud);
    im.fillEllipse(w / 2, cy, w / 3, h / 2 - 2, kCloud);
}

// Masonry: a face of stone with mortar lines, and cracks drawn over it by `cracks` (0 to 3).
void masonry(Image& im, int w, int h, int cracks) {
    im.fillRect(0, 0, w, h, kStone);
    im.fillRect(0, 0, w, 2, kStoneLight);
    for (int y = 7; y < h; y += 8)
        im.fillRect(0, y, w, 1, kStoneDark);
    for (int y = 0; y < h; y += 8)
        for (int x = (y / 8) % 2 ? 8 : 0; x < w; x += 16)
            im.fillRect(x, y, 1, std::min(7, h - y), kStoneDark);
    if (cracks >= 1) im.line(w / 2, 0, w / 2 - 3, h / 2, kCrack);
    if (cracks >= 2)
        im.line(w / 2 - 3, h / 2, w / 2 + 4, h - 1, kCrack), im.line(4, h - 1, 10, h / 2, kCrack);
    if (cracks >= 3) im.line(w - 4, 0, w - 10, h - 1, kCrack), im.line(0, h / 2, w - 1, h / 2 + 2, kCrack);
}

// The little bat-winged creature the flyer opening releases. `wings`: 0 folded, 1 up, 2 down.
void flyerBody(Image& im, int cx, int cy, int wings, bool blink = false) {
    if (wings == 1) {
        thickLine(im, P{cx - 3, cy}, P{cx - 15, cy - 12}, 1, kBatDark);
        thickLine(im, P{cx + 3, cy}, P{cx + 15, cy - 12}, 1, kBatDark);
    } else if (wings == 2) {
        thickLine(im, P{cx - 3, cy}, P{cx - 15, cy + 5}, 1, kBatDark);
        thickLine(im, P{cx + 3, cy}, P{cx + 15, cy + 5}, 1, kBatDark);
    } else {
        im.fillEllipse(cx - 5, cy + 1, 3, 5, kBatDark);
        im.fillEllipse(cx + 5, cy + 1, 3, 5, kBatDark);
    }
    im.fillEllipse(cx, cy, 5, 5, kBat);
    im.set(cx - 3, cy - 5, kBatDark), im.set(cx + 3, cy - 5, kBatDark); // ears
    if (blink) {
        im.fillRect(cx - 3, cy - 1, 2, 1, kBatDark), im.fillRect(cx + 2, cy - 1, 2, 1, kBatDark);
    } else {
        im.set(cx - 2, cy - 1, kBatEye), im.set(cx + 2, cy - 1, kBatEye);
    }
}

// A 1x1 cell a hidden actor reads at the clear corner of another cell's drawing.
void hiddenCorner(Picture& pic, const std::string& name, int x, int y, const std::string& drawing) {
    pic.cells.push_back({name, x, y, 1, 1, true});
    pic.sharedCells.push_back({name, drawing});
}

} // namespace

void drawOpenAirCells(Picture& stage, Picture& common) {
    // The emerging brute waits unseen as one clear pixel of its first cell.
    hiddenCorner(common, "brute waiting", 128, 48, "brute 0");
    // The cloud bands: a small and a large cloud, stretched by the bands.
    drawCell(
        stage, "cloud small", 0, 0, 56, 16, [](Image& im) { cloud(im, 56, 16); }, false);
    drawCell(
        stage, "cloud large", 0, 16, 60, 24, [](Image& im) { cloud(im, 60, 24); }, false);

    // The crumbling block and its cracks (rows 48 to 96); its broken row 112 is never drawn (the
    // block hides the frame it breaks), so the rope's swaying parts below use that place.
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "crumbling block " + std::to_string(k), 0, 48 + 16 * k, 32, 16,
                 [k](Image& im) { masonry(im, 32, 16, k); });
    // Its debris: four chips of the same stone.
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "block debris " + std::to_string(k), 8 * k, 40, 8, 8, [k](Image& im) {
            im.fillRect(0, 0, 8, 8, kStone);
            im.fillRect(0, 0, 8, 2, kStoneLight);
            im.line(k, 7, 7, k, kStoneDark);
        });

    // The wall block, and the eight pieces it breaks into (they tile the block below it).
    drawCell(stage, "breakable wall", 32, 40, 32, 32, [](Image& im) {
        masonry(im, 32, 32, 0);
        im.line(6, 6, 12, 12, kStoneDark), im.line(22, 20, 27, 26, kStoneDark);
    });
    struct Piece {
        int x, y, w, h;
    };
    const Piece pieces[8] = {{32, 72, 11, 11}, {43, 72, 12, 11}, {55, 72, 9, 8},   {32, 83, 11, 11},
                             {55, 80, 9, 16},  {43, 84, 12, 10}, {32, 94, 13, 11}, {45, 95, 10, 10}};
    for (int k = 0; k < 8; ++k) {
        const Piece p = pieces[k];
        drawCell(stage, "wall debris " + std::to_string(k), p.x, p.y, p.w, p.h, [p, k](Image& im) {
            im.fillRect(0, 0, p.w, p.h, kStone);
            im.fillRect(0, 0, p.w, 1, kStoneLight);
            im.line(0, p.h - 1 - k % 3, p.w - 1, p.h - 3, kStoneDark);
        });
    }

    // The flyer opening: a slit in the wall that glows when it opens.
    drawCell(
        stage, "flyer opening", 32, 107, 20, 5,
        [](Image& im) {
            im.fillRect(0, 0, 20, 5, kHole);
            im.fillRect(2, 1, 16, 1, kGlow);
            im.fillRect(4, 3, 12, 1, Rgb{200, 110, 40});
        },
        false);

    // The floor chasers' opening: a burrow mouth, opening over three cells.
    auto burrow = [](Image& im, int open) {
        im.fillEllipse(10, 20, 10, 12, kStoneDark);
        im.fillEllipse(10, 22, 3 + 2 * open, 3 + 3 * open, kHole);
        if (open == 2) im.set(8, 20, Rgb{255, 60, 40}), im.set(12, 20, Rgb{255, 60, 40});
        im.fillRect(0, 30, 21, 2, kStone);
    };
    drawCell(stage, "chaser opening 0", 128, 32, 21, 32, [&](Image& im) { burrow(im, 0); });
    drawCell(stage, "chaser opening 1", 149, 32, 21, 32, [&](Image& im) { burrow(im, 1); });
    drawCell(stage, "chaser opening 2", 149, 0, 21, 32, [&](Image& im) { burrow(im, 2); });
    // Between releases the opening shrinks to one clear pixel of the cell it shows last (and of
    // its first cell before its first release).
    hiddenCorner(stage, "chaser opening hidden", 128, 32, "chaser opening 0");
    hiddenCorner(stage, "chaser opening hidden again", 149, 0, "chaser opening 2");

    // The emitted flyer: springing out (two cells), flying (wings up, wings down) and settled.
    drawCell(stage, "flyer spring 0", 52, 176, 28, 16, [](Image& im) { flyerBody(im, 14, 9, 0); });
    drawCell(stage, "flyer spring 1", 52, 160, 28, 16, [](Image& im) { flyerBody(im, 14, 8, 2); });
    drawCell(stage, "flyer flight 0", 80, 164, 36, 27, [](Image& im) { flyerBody(im, 18, 19, 1); });
    // The settled cell (116, 171) and the wings-down flight cell (116, 174) are one drawing: the
    // flight reads it from its fourth row.
    drawCell(stage, "flyer settled 0", 116, 171, 36, 21, [](Image& im) { flyerBody(im, 18, 12, 2); });
    stage.cells.push_back({"flyer flight 1", 116, 174, 36, 17});
    stage.sharedCells.push_back({"flyer flight 1", "flyer settled 0"});
    drawCell(stage, "flyer settled 1", 152, 171, 36, 21, [](Image& im) { flyerBody(im, 18, 12, 0, true); });

    // The prop: a standing statue, whole and then cracked open once the special flyer is beaten.
    auto statue = [](Image& im, bool broken) {
        im.fillRect(8, 40, 32, 8, kStoneDark);
        im.fillRect(12, 36, 24, 4, kStone);
        im.fillEllipse(24, 22, 9, 14, broken ? kStoneDark : kStoneLight);
        im.fillEllipse(24, 7, 6, 6, broken ? kStoneDark : kStoneLight);
        if (broken) {
            im.line(18, 4, 30, 34, kCrack), im.line(30, 10, 16, 30, kCrack);
            im.fillRect(20, 18, 8, 6, kHole);
        } else {
            im.set(22, 6, kGlow), im.set(26, 6, kGlow);
        }
    };
    drawCell(stage, "prop", 192, 0, 48, 48, [&](Image& im) { statue(im, false); });
    drawCell(stage, "prop changed", 192, 48, 48, 48, [&](Image& im) { statue(im, true); });
}

namespace {
// Stage 2's sheet is 320 x 384; its groups draw in this order (shared poses go to the first).
const bool kRegistered = registerStageCells(2, "open air", drawOpenAirCells, 1, 320, 384);
} // namespace
