// Stage 2's cells for the flooded room, its drawbridge and the mimic boss. The boss is the hunter
// himself in a drowned, violet skin: its rows 240 and below repeat the hunter's own cell layout,
// and its lash, throw pose and copies of the sub-weapons repeat his weapons in the same colours.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kPlank{150, 100, 56}, kPlankDark{96, 60, 30}, kIron{120, 124, 136}, kIronLight{190, 194, 206};
constexpr Rgb kScale{46, 120, 110}, kScaleDark{24, 70, 66}, kFin{220, 120, 60}, kEye{250, 230, 90};
constexpr Rgb kFoam{200, 230, 255}, kFoamDark{120, 170, 230};

// The drowned copy's colours: every pixel's brightness laid over a violet-grey ramp.
Rgb drowned(Rgb c) {
    if (c == kKey) return c;
    const double l = (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0;
    if (l < 0.1) return c; // the outline stays ink
    Rgb r{uint8_t(50 + 150 * l), uint8_t(30 + 110 * l), uint8_t(80 + 150 * l)};
    if (r == kKey) r.b = 254;
    return r;
}
// The flash: a white silhouette.
Rgb flash(Rgb c) {
    return c == kKey ? c : Rgb{255, 250, 240};
}

// A cell copied from another picture, recoloured.
void copyCell(Picture& stage, const std::string& name, const Image& src, int sx, int sy, int w, int h, int dx,
              int dy, Rgb (*recolour)(Rgb)) {
    drawCell(
        stage, name, dx, dy, w, h,
        [&](Image& part) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    part.set(x, y, recolour(src.at(sx + x, sy + y)));
        },
        false);
}

bool hasCellAt(const Picture& pic, int x, int y) {
    return std::any_of(pic.cells.begin(), pic.cells.end(),
                       [&](const Cell& c) { return c.x == x && c.y == y; });
}

// The white flash of the hurt pose, raised to the cell's top: the boss's last sinking frames show
// only the cell's top rows, which the pose itself leaves empty.
void drawMimicFlash(Picture& stage, const Image& src) {
    int top = 0;
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < 32; ++x)
            if (src.at(168 + x, 48 + y) != kKey) return false;
        return true;
    };
    while (top < 47 && rowEmpty(top))
        ++top;
    drawCell(
        stage, "mimic flash", 264, 336, 32, 48,
        [&](Image& part) {
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 32; ++x)
                    part.set(x, y, flash(src.at(168 + x, 48 + top + y)));
        },
        false);
}

// The hunter's layout, drowned, 240 px lower: walking, the swing on every row, the hurt cell and
// a white flash of it.
void drawMimicRows(Picture& stage, const Picture& player) {
    const Image& src = player.image;
    for (int row : {0, 48, 96}) {
        for (int x = 0; x <= 128; x += 32)
            copyCell(stage, "mimic row " + std::to_string(row) + " swing " + std::to_string(x), src, x, row,
                     32, 48, x, 240 + row, drowned);
    }
    for (int x : {168, 200, 232})
        copyCell(stage, "mimic walk " + std::to_string(x), src, x, 0, 32, 48, x, 240, drowned);
    copyCell(stage, "mimic hurt", src, 168, 48, 32, 48, 168, 288, drowned);
    copyCell(stage, "mimic jump", src, 168, 96, 32, 48, 168, 336, drowned);
    drawMimicFlash(stage, src);
}

// The lash on row 192, the throw pose, and the copies of the sub-weapons.
void drawMimicWeapons(Picture& stage, const Picture& player, const Picture& weapons) {
    const Image& w = weapons.image;
    copyCell(stage, "mimic lash back", w, 0, 0, 8, 24, 0, 192, drowned);
    copyCell(stage, "mimic lash raise", w, 8, 0, 24, 26, 8, 192, drowned);
    copyCell(stage, "mimic lash over", w, 32, 0, 32, 48, 32, 192, drowned);
    copyCell(stage, "mimic lash strike", w, 64, 0, 58, 8, 64, 192, drowned);
    copyCell(stage, "mimic throw pose", player.image, 160, 12, 8, 8, 64, 208, drowned);
    copyCell(stage, "mimic dagger", w, 0, 144, 20, 4, 240, 40, drowned);
    for (int k = 0; k < 4; ++k)
        copyCell(stage, "mimic axe " + std::to_string(k), w, 20 * k, 148, 20, 20, 240 + 20 * k, 44, drowned);
    for (int k = 0; k < 3; ++k)
        copyCell(stage, "mimic cross " + std::to_string(k), w, 24 * k, 168, 24, 24, 240 + 24 * k, 64,
                 drowned);
    copyCell(stage, "mimic flask", w, 0, 192, 8, 8, 240, 88, drowned);
    // The flame copy: lit and going out at 0 and 16, first shown at 64, burning at 96, 112, 128.
    copyCell(stage, "mimic fire out", w, 0, 206, 16, 18, 0, 222, drowned);
    copyCell(stage, "mimic fire low", w, 16, 206, 16, 18, 16, 222, drowned);
    copyCell(stage, "mimic fire lit", w, 16, 206, 16, 18, 64, 222, drowned);
    for (int k = 0; k < 3; ++k)
        copyCell(stage, "mimic fire " + std::to_string(k), w, 32 + 16 * k, 206, 16, 18, 96 + 16 * k, 222,
                 drowned);
}

// Draws a figure made facing left into a cell, turned to face right as every sprite does.
void facingRight(Image& img, void (*draw)(Image&)) {
    Image left(img.width, img.height);
    draw(left);
    img.blit(left, 0, 0, img.width, img.height, 0, 0, true);
}

// A fish-man of the flood, facing left, standing or in one of its walking steps.
template <int step> void drawLeaper(Image& img) {
    const int sway = step == 0 ? 0 : (step == 1 ? -3 : 3);
    img.fillEllipse(16, 22, 9, 14, kScale);     // body
    img.fillEllipse(13, 9, 7, 7, kScale);       // head
    img.fillRect(4, 8, 4, 3, kScaleDark);       // mouth
    img.set(10, 6, kEye), img.set(11, 6, kEye); // eye
    for (int k = 0; k < 4; ++k)
        img.line(20, 8 + 7 * k, 25, 5 + 7 * k, kFin);           // back fin
    img.fillEllipse(16, 24, 5, 8, kScaleDark);                  // belly
    thickLine(img, P{10, 20}, P{4, 30}, 1, kScale);             // claw arm
    thickLine(img, P{13, 34}, P{10 + sway, 45}, 1, kScaleDark); // legs
    thickLine(img, P{19, 34}, P{22 - sway, 45}, 1, kScaleDark);
    img.fillRect(7 + sway, 44, 6, 2, kFin);
    img.fillRect(19 - sway, 44, 6, 2, kFin);
}

// The same fish-man stretched out in its forward leap.
void drawLeap(Image& img) {
    img.fillEllipse(24, 18, 18, 9, kScale);
    img.fillEllipse(9, 14, 7, 6, kScale);
    img.set(6, 12, kEye), img.set(7, 12, kEye);
    img.fillRect(2, 15, 4, 2, kScaleDark);
    for (int k = 0; k < 5; ++k)
        img.line(16 + 5 * k, 10, 19 + 5 * k, 5, kFin);
    thickLine(img, P{10, 22}, P{4, 30}, 1, kScale);
    thickLine(img, P{36, 22}, P{45, 30}, 1, kScaleDark);
    thickLine(img, P{30, 24}, P{38, 34}, 1, kScaleDark);
}

void drawFloodCells(Picture& stage) {
    if (!hasCellAt(stage, 64, 64))
        drawCell(stage, "floating platform", 64, 64, 40, 10, [](Image& img) {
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
    if (!hasCellAt(stage, 128, 64))
        drawCell(stage, "leaper leap", 128, 64, 48, 40, [](Image& img) { facingRight(img, drawLeap); });
    void (*const steps[3])(Image&) = {drawLeaper<1>, drawLeaper<0>, drawLeaper<2>};
    for (int k = 0; k < 3; ++k) {
        const int x = 80 + 32 * k;
        if (hasCellAt(stage, x, 105)) continue;
        drawCell(stage, "leaper walk " + std::to_string(x), x, 105, 32, 47,
                 [&](Image& img) { facingRight(img, steps[k]); });
    }
}

void drawBridgeCells(Picture& stage) {
    // The drawbridge: planks on iron bands, drawn upright (the chain's end at the top).
    drawCell(stage, "drawbridge", 304, 96, 16, 112, [](Image& img) {
        img.fillRect(1, 0, 14, 112, kPlank);
        img.fillRect(7, 0, 2, 112, kPlankDark);
        for (int y = 6; y < 112; y += 24)
            img.fillRect(1, y, 14, 3, kIron);
    });
    drawCell(stage, "drawbridge chain", 184, 0, 8, 144, [](Image& img) {
        for (int y = 0; y < 144; y += 6) {
            img.frameRect(1, y, 6, 7, kIron);
            img.set(3, y + 3, kIronLight);
        }
    });
}

} // namespace

void drawFloodedRoomCells(Picture& stage, Picture& common) {
    (void)common;
    // The hunter's pictures, drawn again here to be copied (the font row is not needed).
    Font blank;
    blank.glyphs.assign(44, std::vector<std::string>(7, "     "));
    const Picture player = drawPlayerPicture(blank);
    const Picture weapons = drawWeaponsPicture();
    drawFloodCells(stage);
    drawBridgeCells(stage);
    drawMimicRows(stage, player);
    drawMimicWeapons(stage, player, weapons);
}

namespace {
// Stage 2's sheet is 320 x 384; its groups draw in this order (shared poses go to the first).
const bool kRegistered = registerStageCells(2, "flooded room", drawFloodedRoomCells, 3, 320, 384);
} // namespace
