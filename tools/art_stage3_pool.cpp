// Stage 3's cells for the pool boss's room: the boss, a great pale pool creature drawn flat like a
// card, its face on one side and its finned back on the other, with the thin side seen edge-on;
// the gate bar before the pool; the drop it lets fall, the ripple, the geyser and the spray; the
// leapers that rise out of the pool in their rising, walking, spitting and dying cells, and their
// shot.
#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kHide{214, 206, 170}, kHideDark{150, 140, 104}, kHideShade{182, 172, 134};
constexpr Rgb kBack{92, 122, 110}, kBackDark{52, 76, 68}, kBackLight{140, 170, 150};
constexpr Rgb kMouth{120, 30, 40}, kTooth{250, 246, 230}, kEye{250, 210, 60}, kPupil{30, 20, 20};
constexpr Rgb kIron{110, 114, 128}, kIronLight{190, 196, 210}, kIronDark{60, 62, 74};
constexpr Rgb kFoam{214, 236, 255}, kWater{110, 170, 230}, kWaterDark{60, 110, 190};
constexpr Rgb kFrog{70, 150, 90}, kFrogDark{36, 92, 54}, kFrogBelly{200, 220, 150}, kFrogEye{255, 220, 80};
constexpr Rgb kSpit{120, 220, 200}, kSpitCore{230, 255, 250};

// The first face: a wide head with round eyes and a toothed mouth, two claws below.
void drawBossFace(Image& img) {
    img.fillEllipse(40, 42, 37, 36, kHideDark);
    img.fillEllipse(40, 41, 35, 34, kHide);
    img.fillEllipse(40, 58, 26, 14, kHideShade);
    for (int side : {-1, 1}) {
        img.fillEllipse(40 + 17 * side, 24, 9, 10, kTooth);
        img.fillEllipse(40 + 17 * side, 25, 6, 7, kEye);
        img.fillEllipse(40 + 17 * side, 26, 3, 4, kPupil);
        // A claw on each side at the foot.
        img.fillEllipse(40 + 30 * side, 70, 8, 6, kHideDark);
        for (int k = 0; k < 3; ++k)
            img.fillRect(40 + 30 * side - 6 + 5 * k, 74, 2, 5, kTooth);
    }
    img.fillEllipse(40, 50, 22, 9, kMouth);
    for (int x = 22; x <= 56; x += 6) {
        img.fillRect(x, 42, 3, 4, kTooth);
        img.fillRect(x + 3, 55, 3, 4, kTooth);
    }
}

// The other face: its back, dark and ridged, a row of fins down the middle.
void drawBossBack(Image& img) {
    img.fillEllipse(40, 42, 37, 36, kBackDark);
    img.fillEllipse(40, 41, 35, 34, kBack);
    for (int k = 0; k < 6; ++k) {
        const int y = 10 + 11 * k;
        img.fillEllipse(40, y, 5, 5, kBackLight);
        img.line(40, y - 6, 40, y + 4, kBackDark);
    }
    for (int side : {-1, 1})
        for (int k = 0; k < 4; ++k)
            img.fillEllipse(40 + side * (16 + 3 * k), 22 + 14 * k, 5, 3, kBackLight);
}

void drawBossCells(Picture& stage) {
    drawCell(stage, "pool boss", 104, 224, 80, 80, drawBossFace);
    drawCell(stage, "pool boss back", 104, 304, 80, 80, drawBossBack);
    drawCell(stage, "pool boss side", 192, 112, 6, 80, [](Image& img) {
        img.fillRect(1, 4, 4, 72, kHideDark);
        img.fillRect(2, 6, 2, 68, kBackDark);
    });
    drawCell(stage, "pool gate bar", 184, 112, 8, 48, [](Image& img) {
        img.fillRect(1, 0, 6, 48, kIron);
        img.fillRect(2, 0, 2, 48, kIronLight);
        for (int y = 4; y < 48; y += 12)
            img.fillRect(0, y, 8, 3, kIronDark);
    });
}

void drawWaterCells(Picture& stage) {
    drawCell(
        stage, "pool drop", 96, 24, 2, 8, [](Image& img) { img.fillRect(0, 0, 2, 8, kFoam); }, false);
    drawCell(
        stage, "pool ripple", 112, 0, 16, 3,
        [](Image& img) {
            img.fillRect(0, 1, 16, 2, kWater);
            img.fillRect(2, 0, 12, 1, kFoam);
        },
        false);
    drawCell(stage, "pool geyser", 208, 128, 16, 24, [](Image& img) {
        img.fillRect(3, 0, 10, 24, kWater);
        img.fillRect(5, 0, 6, 24, kFoam);
        img.fillEllipse(8, 3, 6, 3, kFoam);
        img.fillRect(1, 20, 14, 4, kWaterDark);
    });
    drawCell(
        stage, "pool spray", 192, 430, 32, 2,
        [](Image& img) {
            for (int x = 0; x < 32; x += 3)
                img.fillRect(x, 0, 2, 2, x % 2 ? kFoam : kWater);
        },
        false);
    drawCell(stage, "pool splash drop", 112, 4, 6, 6, [](Image& img) { img.fillEllipse(3, 3, 2, 2, kFoam); });
    drawCell(stage, "pool splash drop small", 112, 10, 6, 6,
             [](Image& img) { img.fillEllipse(3, 3, 1, 1, kWater); });
}

// The leaper, a big frog of the pool, facing right: crouched (h = 40), reared up to spit (h = 48,
// 32 wide) or sinking (dying).
void frog(Image& img, int w, int h, int step, bool mouthOpen) {
    const int cx = w / 2, base = h - 2;
    img.fillEllipse(cx - 2, base - 13, w / 2 - 4, 12, kFrogDark);
    img.fillEllipse(cx - 2, base - 14, w / 2 - 6, 10, kFrog);
    img.fillEllipse(cx, base - 10, w / 2 - 10, 5, kFrogBelly);
    img.fillEllipse(cx + w / 4, base - 24, 8, 7, kFrog); // head
    img.fillEllipse(cx + w / 4, base - 30, 3, 3, kFrogEye);
    img.set(cx + w / 4 + 1, base - 30, kPupil);
    if (mouthOpen)
        img.fillEllipse(cx + w / 4 + 6, base - 21, 4, 3, kMouth);
    else
        img.fillRect(cx + w / 4 + 2, base - 20, 6, 1, kFrogDark);
    const int kick = step == 1 ? 3 : (step == 2 ? -3 : 0);
    img.fillEllipse(cx - w / 4 + kick, base - 2, 6, 3, kFrogDark); // back leg
    img.fillEllipse(cx + w / 6 - kick, base - 1, 4, 2, kFrogDark); // front leg
}

void drawLeaperCells(Picture& stage) {
    drawCell(stage, "pool leaper rising right", 184, 352, 40, 32,
             [](Image& img) { frog(img, 40, 32, 0, false); });
    drawCell(stage, "pool leaper rising left", 224, 352, 40, 32, [](Image& img) {
        Image right(40, 32);
        frog(right, 40, 32, 0, false);
        img.blit(right, 0, 0, 40, 32, 0, 0, true);
    });
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "pool leaper walk " + std::to_string(k), 40 * k, 384, 40, 40,
                 [k](Image& img) { frog(img, 40, 40, k, false); });
    drawCell(stage, "pool leaper spit", 120, 384, 40, 40, [](Image& img) { frog(img, 40, 40, 0, true); });
    drawCell(stage, "pool leaper rear", 160, 384, 32, 48, [](Image& img) {
        img.fillEllipse(16, 30, 12, 16, kFrog);
        img.fillEllipse(17, 32, 7, 11, kFrogBelly);
        img.fillEllipse(19, 10, 8, 7, kFrog);
        img.fillEllipse(20, 6, 3, 3, kFrogEye);
        img.fillEllipse(25, 13, 3, 2, kMouth);
        img.fillEllipse(12, 45, 6, 2, kFrogDark);
    });
    // The dying cells are read whole standing, or in part while a sinking leaper shrinks: the
    // sinking one from its top down to its last two rows, so its head is at the very top.
    for (int k = 0; k < 2; ++k) {
        const int up = 8 * k;
        drawCell(stage, k == 0 ? "pool leaper dying" : "pool leaper sinking", 224 - 32 * k, 384, 32,
                 k == 0 ? 48 : 46, [k, up](Image& img) {
                     img.fillEllipse(16, 30 - up, 12 - 2 * k, 15, kFrogDark);
                     img.fillEllipse(16, 28 - up, 10 - 2 * k, 12, kFrog);
                     img.fillEllipse(18, 10 + 4 * k - up, 7, 6, kFrog);
                     img.line(14, 8 + 4 * k - up, 20, 13 + 4 * k - up, kPupil);
                     img.line(20, 8 + 4 * k - up, 14, 13 + 4 * k - up, kPupil);
                 });
        stage.cells.back().readInPart = true;
    }
    // Read at its tallest, the sinking leaper takes in the spray's top row below it: the water
    // it sinks into.
    stage.cells.back().h = 47;
    stage.sharedCells.emplace_back("pool leaper sinking", "pool spray");
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "pool leaper shot " + std::to_string(k), 104, 24 + 11 * k, 24, 11, [k](Image& img) {
            img.fillEllipse(14, 5, 7 - k, 4, kSpit);
            img.fillEllipse(15, 5, 3, 2, kSpitCore);
            img.fillRect(2 + 2 * k, 4, 5, 2, kSpit);
        });
}

// The breakable wall block's second look and its debris lie where the pool's drop, ripple, spray
// drops and the leaper's shot lie in the stage picture: those cells share their pixels.
void shareWithWallBlock(Picture& stage, size_t firstOwn) {
    const size_t own = stage.cells.size();
    for (size_t i = 0; i < firstOwn; ++i) {
        const Cell& c = stage.cells[i];
        if (c.name.rfind("wall block", 0) != 0) continue;
        for (size_t j = firstOwn; j < own; ++j) {
            const Cell& d = stage.cells[j];
            if (c.x < d.x + d.w && d.x < c.x + c.w && c.y < d.y + d.h && d.y < c.y + c.h)
                stage.sharedCells.emplace_back(c.name, d.name);
        }
    }
}

void drawPoolBossCells(Picture& stage, Picture& /*common*/) {
    const size_t firstOwn = stage.cells.size();
    drawBossCells(stage);
    drawWaterCells(stage);
    drawLeaperCells(stage);
    shareWithWallBlock(stage, firstOwn);
}

// Stage 3's sheet is at least 384 x 448: the pool boss's leapers reach row 432.
const bool kRegistered = registerStageCells(3, "pool boss", drawPoolBossCells, 20, 384, 448);

} // namespace
