// Stage 3's cells for the ascent and its turning wall panels: the panel's two faces and its edge
// seen side-on, the elevator in its three positions of the drive wheel, the rope strip that falls
// when a rope is cut, the stone chips of the crumbling floor, the pacing chaser in its four poses
// and the ring blade.
#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kStone{150, 140, 128}, kStoneDark{92, 84, 78}, kStoneLight{196, 188, 176};
constexpr Rgb kBrass{196, 160, 80}, kBrassDark{128, 96, 40}, kCrest{170, 40, 50};
constexpr Rgb kIron{110, 114, 128}, kIronDark{60, 62, 74}, kIronLight{190, 196, 210};
constexpr Rgb kRope{190, 160, 100}, kRopeDark{130, 100, 60};
constexpr Rgb kBat{96, 60, 120}, kBatDark{56, 30, 76}, kBatWing{150, 110, 170}, kEye{255, 80, 60};
constexpr Rgb kSteel{210, 220, 235}, kSteelDark{120, 130, 150};

// A panel face: a carved stone slab, its crest on the face seen facing right. The room before
// reads its elevator platform from the face's top 16 rows: the crest begins below them.
void panelFace(Image& img, bool crest) {
    img.fillRect(0, 0, 26, 64, kStoneDark);
    img.fillRect(1, 1, 24, 62, kStone);
    img.frameRect(4, 4, 18, 56, kStoneLight);
    if (crest) {
        img.fillEllipse(13, 24, 6, 8, kCrest);
        img.fillRect(12, 34, 3, 18, kBrass);
    } else {
        for (int y = 10; y < 60; y += 10)
            img.line(5, y, 20, y + 4, kStoneDark);
    }
}

void drawPanelCells(Picture& stage) {
    drawCell(
        stage, "panel face right", 0, 0, 26, 64, [](Image& img) { panelFace(img, true); }, false);
    drawCell(
        stage, "panel face left", 38, 0, 26, 64, [](Image& img) { panelFace(img, false); }, false);
    for (int k = 0; k < 2; ++k)
        drawCell(
            stage, k == 0 ? "panel edge right" : "panel edge left", 26 + 6 * k, 0, 6, 64,
            [](Image& img) {
                img.fillRect(0, 0, 6, 64, kStoneDark);
                img.fillRect(1, 0, 3, 64, kIronLight);
                for (int y = 6; y < 64; y += 8)
                    img.fillRect(0, y, 6, 2, kIron);
            },
            false);
}

// The elevator: a brass cage floor, 86 wide, its drive wheel turned to one of three positions.
void drawElevatorCells(Picture& stage) {
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "elevator " + std::to_string(k), 0, 120 + 32 * k, 86, 32, [k](Image& img) {
            img.fillRect(0, 0, 86, 6, kBrassDark);
            img.fillRect(1, 1, 84, 3, kBrass);
            for (int x = 6; x < 86; x += 16)
                img.fillRect(x, 6, 3, 18, kIronDark);
            img.fillRect(0, 22, 86, 4, kBrassDark);
            img.fillEllipse(43, 26, 6, 5, kIron);
            const int spoke = 3 * (k - 1);
            img.line(43 - spoke, 21, 43 + spoke, 31, kIronLight);
            img.line(38, 26 + spoke / 2, 48, 26 - spoke / 2, kIronLight);
        });
    drawCell(
        stage, "falling rope", 202, 0, 6, 224,
        [](Image& img) {
            for (int y = 0; y < 224; ++y) {
                img.fillRect(2, y, 2, 1, kRope);
                if (y % 4 == 0) img.set(2 + (y / 4) % 2, y, kRopeDark);
            }
        },
        false);
    drawCell(stage, "floor chip", 64, 48, 13, 6, [](Image& img) { img.fillRect(0, 0, 13, 6, kStone); });
    drawCell(stage, "floor shard", 80, 52, 7, 12, [](Image& img) { img.fillRect(0, 0, 7, 12, kStoneDark); });
    drawCell(stage, "floor shard light", 87, 52, 7, 12,
             [](Image& img) { img.fillRect(0, 0, 7, 12, kStoneLight); });
}

// The pacing chaser: a bat-winged imp rising, facing right; wings folded, half open, spread.
void chaser(Image& img, int w, int h, int spread) {
    const int cx = w / 2;
    img.fillEllipse(cx, h / 2, 6, h / 4, kBat);
    img.fillEllipse(cx + 1, h / 2 - h / 4 - 4, 5, 5, kBat);
    img.set(cx + 3, h / 2 - h / 4 - 5, kEye);
    for (int side : {-1, 1}) {
        const int tip = cx + side * (6 + spread);
        img.line(cx, h / 2 - 4, tip, h / 2 - 10 - spread / 3, kBatDark);
        img.line(tip, h / 2 - 10 - spread / 3, cx + side * 3, h / 2 + 6, kBatWing);
        img.line(cx, h / 2 - 2, tip, h / 2 - 8 - spread / 3, kBatWing);
    }
    img.fillRect(cx - 3, h - 8, 2, 6, kBatDark);
    img.fillRect(cx + 2, h - 8, 2, 6, kBatDark);
}

void drawAscentEnemyCells(Picture& stage) {
    drawCell(stage, "chaser rising", 128, 0, 21, 45, [](Image& img) { chaser(img, 21, 45, 0); });
    drawCell(stage, "chaser", 149, 0, 21, 45, [](Image& img) { chaser(img, 21, 45, 3); });
    drawCell(stage, "chaser fast", 170, 0, 32, 41, [](Image& img) { chaser(img, 32, 41, 9); });
    drawCell(stage, "chaser faster", 146, 45, 37, 38, [](Image& img) { chaser(img, 37, 38, 12); });
    // The ring blade is the homing blade's cell: whichever group draws first draws it.
    for (const Cell& c : stage.cells)
        if (c.x == 183 && c.y == 41) return;
    drawCell(stage, "ring blade", 183, 41, 9, 40, [](Image& img) {
        img.fillRect(3, 0, 3, 30, kSteel);
        img.fillRect(4, 1, 1, 28, kSteelDark);
        img.fillRect(0, 30, 9, 3, kBrassDark);
        img.fillRect(3, 33, 3, 7, kBrass);
    });
}

void drawAscentCells(Picture& stage, Picture& /*common*/) {
    drawPanelCells(stage);
    drawElevatorCells(stage);
    drawAscentEnemyCells(stage);
}

// Stage 3's sheet is at least 384 x 448: the pool boss's leapers reach row 432.
const bool kRegistered = registerStageCells(3, "ascent", drawAscentCells, 10, 384, 448);

} // namespace
