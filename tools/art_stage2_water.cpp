// Stage 2's cells for the water section, the rope mid-boss, the water hall with its wheel, and the
// window arm: the drifting platform, the water leaper's three poses and the splash drops; the rope
// boss, its side parts, rope, gun and shots; the wheel; the window, arm head and link, and the
// pane's shards.
#include <cmath>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kPlank{150, 104, 60}, kPlankDark{98, 64, 34};
constexpr Rgb kScale{60, 140, 110}, kScaleDark{30, 84, 70}, kBelly{200, 220, 170}, kFin{230, 110, 70};
constexpr Rgb kEye{250, 230, 80}, kFoam{205, 232, 255}, kFoamDark{120, 170, 230};
constexpr Rgb kHide{120, 60, 110}, kHideDark{70, 30, 70}, kHideLight{190, 120, 170};
constexpr Rgb kIron{120, 124, 140}, kIronDark{70, 72, 86}, kIronLight{200, 204, 216};
constexpr Rgb kRope{190, 160, 100}, kRopeDark{130, 100, 60};
constexpr Rgb kWood{130, 84, 44}, kWoodDark{80, 50, 24}, kWoodLight{180, 130, 80};
constexpr Rgb kGlass{150, 200, 240}, kShot{255, 120, 60}, kShotCore{255, 240, 160};

bool hasCellAt(const Picture& pic, int x, int y) {
    for (const Cell& c : pic.cells)
        if (c.x == x && c.y == y) return true;
    return false;
}

// The leaper, a big finned fish, swimming left: body w x h with the head at the left.
void fishBody(Image& img, int w, int h) {
    img.fillEllipse(w / 2, h / 2 + 2, w / 2 - 3, h / 2 - 3, kScale);
    img.fillEllipse(w / 2, h / 2 + 5, w / 2 - 8, h / 4 - 1, kBelly);
    for (int k = 0; k < 5; ++k)
        img.line(w / 4 + 6 * k, 3, w / 4 + 6 * k + 3, h / 2 - 3, kFin);
    img.fillRect(w - 6, h / 2 - 4, 5, 9, kFin); // tail
    img.fillRect(7, h / 2, 3, 2, kEye);
    img.fillRect(3, h / 2 + 4, 6, 1, kScaleDark); // mouth
}

void drawWaterSectionCells(Picture& stage) {
    if (!hasCellAt(stage, 64, 64))
        drawCell(stage, "drifting platform", 64, 64, 40, 10, [](Image& img) {
            img.fillRect(0, 1, 40, 8, kPlank);
            for (int x = 9; x < 40; x += 10)
                img.fillRect(x, 1, 1, 8, kPlankDark);
            img.fillRect(0, 7, 40, 2, kPlankDark);
        });
    if (!hasCellAt(stage, 104, 64))
        drawCell(stage, "splash drop", 104, 64, 6, 6, [](Image& img) { img.fillEllipse(3, 3, 2, 2, kFoam); });
    if (!hasCellAt(stage, 104, 70))
        drawCell(stage, "splash drop small", 104, 70, 6, 6,
                 [](Image& img) { img.fillEllipse(3, 3, 1, 1, kFoamDark); });
    drawCell(stage, "water leaper swim", 64, 80, 64, 25, [](Image& img) { fishBody(img, 64, 25); });
    if (!hasCellAt(stage, 128, 64))
        drawCell(stage, "water leaper rear", 128, 64, 48, 40, [](Image& img) {
            // Half out of the water, head raised.
            img.fillEllipse(24, 26, 18, 12, kScale);
            img.fillEllipse(14, 14, 9, 9, kScale);
            img.fillEllipse(22, 30, 12, 5, kBelly);
            img.fillRect(10, 11, 3, 2, kEye);
            for (int k = 0; k < 4; ++k)
                img.line(22 + 6 * k, 14, 25 + 6 * k, 4, kFin);
            img.fillRect(40, 28, 6, 9, kFin);
        });
    if (!hasCellAt(stage, 112, 105))
        drawCell(stage, "water leaper leap", 112, 105, 32, 47, [](Image& img) {
            // Upright in the air, head up, tail down.
            img.fillEllipse(16, 22, 10, 18, kScale);
            img.fillEllipse(18, 24, 5, 13, kBelly);
            img.fillRect(11, 9, 3, 2, kEye);
            for (int k = 0; k < 5; ++k)
                img.line(6, 12 + 5 * k, 1, 14 + 5 * k, kFin);
            img.fillRect(12, 40, 9, 6, kFin);
        });
}

void drawRopeBossCells(Picture& stage) {
    drawCell(stage, "rope boss", 52, 112, 28, 48, [](Image& img) {
        // A hooded body hanging from the rope, gripping it with both claws.
        img.fillEllipse(14, 28, 12, 18, kHide);
        img.fillEllipse(14, 10, 9, 9, kHideDark);
        img.fillRect(10, 9, 3, 3, kEye), img.fillRect(16, 9, 3, 3, kEye);
        img.fillRect(13, 0, 2, 4, kRope);
        img.fillEllipse(14, 30, 6, 10, kHideLight);
        img.fillRect(5, 44, 6, 4, kHideDark), img.fillRect(17, 44, 6, 4, kHideDark);
    });
    // The side parts: folded wings (cell 0) and spread (cell 1), drawn facing right.
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "rope boss part " + std::to_string(k), 26 * k, 112, 26, 77, [k](Image& img) {
            const int spread = k == 0 ? 4 : 14;
            for (int f = 0; f < 5; ++f)
                thickLine(img, P{4, 6 + 4 * f}, P{4 + spread + 2 * f, 20 + 12 * f}, 1,
                          f % 2 ? kHide : kHideDark);
            img.fillRect(2, 2, 5, 70, kHideDark);
            img.fillEllipse(4, 72, 3, 3, kHideLight);
        });
    drawCell(
        stage, "rope", 176, 0, 4, 152,
        [](Image& img) {
            img.fillRect(0, 0, 4, 152, kRope);
            for (int y = 0; y < 152; y += 4)
                img.line(0, y, 3, y + 3, kRopeDark);
        },
        false);
    // The gun under the boss: closed, opening, open, firing.
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "rope boss gun " + std::to_string(k), 80 + 16 * k, 152, 16, 12, [k](Image& img) {
            img.fillRect(2, 0, 12, 6, kIronDark);
            img.fillRect(3 - (k > 0), 5, 10 + 2 * (k > 0), 4 + k / 2, kIron);
            img.fillRect(6, 9, 4, 3, kIronLight);
            if (k == 3) img.fillRect(5, 9, 6, 3, kShot);
        });
    // Its shots: straight down (8x19, two frames) and slanted (16x16, two frames).
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "aimed shot down " + std::to_string(k), 144 + 8 * k, 152, 8, 19, [k](Image& img) {
            img.fillRect(2, 0, 4, 12, kShot);
            img.fillEllipse(4, 14, 3, 3 + k, kShotCore);
        });
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "aimed shot slant " + std::to_string(k), 160 + 16 * k, 152, 16, 16, [k](Image& img) {
            thickLine(img, P{2, 2}, P{10, 10}, 1, kShot);
            img.fillEllipse(11, 11, 3 + k, 3 + k, kShotCore);
        });
}

void drawHallCells(Picture& stage) {
    drawCell(stage, "water wheel", 192, 96, 102, 102, [](Image& img) {
        // A wooden water wheel: a rim of radius 48, spokes and paddles.
        const int c = 51;
        for (int r = 44; r <= 49; ++r)
            for (int a = 0; a < 720; ++a) {
                const double t = a * 3.141592654 / 360;
                img.set(c + int(std::lround(r * std::cos(t))), c + int(std::lround(r * std::sin(t))),
                        r == 44 || r == 49 ? kWoodDark : kWood);
            }
        for (int s = 0; s < 8; ++s) {
            const double t = s * 3.141592654 / 4;
            thickLine(img, P{c, c}, P{c + int(42 * std::cos(t)), c + int(42 * std::sin(t))}, 1, kWoodLight);
            const int px = c + int(47 * std::cos(t + 0.2)), py = c + int(47 * std::sin(t + 0.2));
            img.fillRect(px - 2, py - 2, 5, 5, kWoodDark);
        }
        img.fillEllipse(c, c, 6, 6, kIron);
        img.fillEllipse(c, c, 2, 2, kIronDark);
    });
}

void drawWindowArmCells(Picture& stage) {
    // The head, 72 wide: its claw end at the left, its socket at the right.
    drawCell(stage, "arm head", 240, 0, 72, 11, [](Image& img) {
        img.fillRect(8, 2, 60, 7, kHide);
        img.fillRect(8, 2, 60, 2, kHideLight);
        img.fillEllipse(66, 5, 4, 4, kHideDark);
        for (int k = 0; k < 3; ++k)
            img.line(0, 1 + 4 * k, 8, 4 + k, kIronLight);
    });
    drawCell(stage, "arm link", 240, 11, 48, 11, [](Image& img) {
        img.fillRect(4, 3, 40, 5, kHideDark);
        img.fillEllipse(4, 5, 4, 4, kHide);
        img.fillEllipse(43, 5, 4, 4, kHide);
    });
    // The window before it breaks, and afterwards the claw that stands in its place.
    drawCell(stage, "window claw", 240, 22, 24, 16, [](Image& img) {
        img.frameRect(1, 1, 22, 14, kWoodDark);
        img.fillRect(2, 2, 20, 12, kGlass);
        img.line(4, 12, 19, 3, colour::white);
        for (int k = 0; k < 3; ++k)
            thickLine(img, P{6 + 5 * k, 13}, P{4 + 5 * k, 7}, 0, kIronDark);
    });
    // The pane's shards, two sizes in two tints.
    for (int sx : {112, 118})
        for (int sy : {64, 70})
            drawCell(stage, "pane shard " + std::to_string(sx) + " " + std::to_string(sy), sx, sy, 6, 6,
                     [sx, sy](Image& img) {
                         const Rgb c = sy == 64 ? kGlass : colour::white;
                         if (sx == 112)
                             img.line(0, 5, 5, 0, c), img.line(1, 5, 5, 1, c);
                         else
                             img.line(1, 1, 4, 4, c);
                     });
}

} // namespace

void drawWaterCells(Picture& stage, Picture& /*common*/) {
    drawWaterSectionCells(stage);
    drawRopeBossCells(stage);
    drawHallCells(stage);
    drawWindowArmCells(stage);
}

namespace {
// Stage 2's sheet is 320 x 384; its groups draw in this order (shared poses go to the first).
const bool kRegistered = registerStageCells(2, "water", drawWaterCells, 2, 320, 384);
} // namespace
