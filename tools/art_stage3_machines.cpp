// The third stage's machines and breakables, in the stage's own sheet: the chain crusher and its
// chain, the shuttle platform, the wall spikes, the dropping lift's car and machine, the breakable
// wall block with its debris, and the secret passage block with its chips.
//
// Some of these cells share pixels by the game's own layout: the wall block's two looks read the
// crusher and the shuttle above and beside them, the secret block reads the corner of the
// swinger's first rising cell, the lift machine's dropping cell the middle of its two others, and
// the two spikes one strip. Those drawings are made to serve both.
#include <algorithm>
#include <string>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kStone{128, 132, 112}, kStoneLight{170, 172, 150}, kStoneDark{84, 88, 74};
constexpr Rgb kIron{96, 100, 112}, kIronLight{150, 156, 170}, kIronDark{54, 56, 66};
constexpr Rgb kRust{140, 80, 50}, kRustLight{190, 120, 70};
constexpr Rgb kWood{120, 84, 50}, kWoodLight{170, 124, 80}, kWoodDark{80, 54, 32};
constexpr Rgb kSteel{200, 210, 222}, kSteelDark{120, 130, 146};

void share(Picture& pic, const std::string& name, int x, int y, int w, int h,
           std::initializer_list<const char*> with, bool readInPart = false) {
    pic.cells.push_back({name, x, y, w, h, false, readInPart});
    for (const char* other : with)
        pic.sharedCells.push_back({name, other});
}

// Masonry with mortar courses 8 px apart.
void masonry(Image& im, int x0, int y0, int w, int h) {
    im.fillRect(x0, y0, w, h, kStone);
    for (int y = y0; y < y0 + h; y += 8) {
        im.fillRect(x0, y, w, 1, kStoneLight);
        if (y + 7 < y0 + h) im.fillRect(x0, y + 7, w, 1, kStoneDark);
        for (int x = x0 + ((y - y0) / 8 % 2 ? 4 : 12); x < x0 + w; x += 16)
            im.fillRect(x, y, 1, 7, kStoneDark);
    }
}

void drawCrusherCells(Picture& stage) {
    // The crusher: a block of masonry bound in iron, the chain's ring on top, teeth below.
    drawCell(stage, "chain crusher", 64, 0, 48, 24, [](Image& im) {
        masonry(im, 0, 0, 48, 24);
        im.fillRect(0, 9, 48, 3, kIronDark);
        im.fillRect(0, 9, 48, 1, kIronLight);
        im.frameRect(20, 1, 8, 6, kIronDark);
        for (int x = 2; x < 46; x += 6)
            im.fillRect(x, 21, 3, 3, kIronDark);
    });
    // Its chain: one strip of links, read from its bottom up as far as the block hangs.
    drawCell(
        stage, "crusher chain", 240, 0, 16, 208,
        [](Image& im) {
            for (int y = 0; y < 208; y += 8) {
                im.frameRect(5, y, 6, 9, kIronLight);
                im.fillRect(7, y + 4, 2, 1, kIronDark);
            }
        },
        false);
    stage.cells.back().readInPart = true;
}

void drawShuttleAndSpikes(Picture& stage) {
    drawCell(stage, "shuttle platform", 64, 24, 32, 8, [](Image& im) {
        im.fillRect(0, 0, 32, 8, kIron);
        im.fillRect(0, 0, 32, 2, kIronLight);
        for (int x = 3; x < 32; x += 8)
            im.set(x, 4, kRustLight);
        im.fillRect(0, 6, 32, 2, kIronDark);
    });
    // One strip serves both spikes: a tip pointing left at its left end, one pointing right at
    // its right end, the shaft between. A spike going left reads from the left end, one going
    // right from the right end, as far as it is out.
    // The shaft: a bright bar with a dark edge; the tips: full-height points.
    auto shaft = [](Image& im, int x0, int w) {
        im.fillRect(x0, 2, w, 4, kSteelDark);
        im.fillRect(x0, 2, w, 1, colour::white);
        im.fillRect(x0, 3, w, 2, kSteel);
    };
    // One column of a point, `fromTip` pixels back from its tip.
    auto point = [](Image& im, int x, int fromTip) {
        const int half = (fromTip + 1) / 2;
        im.fillRect(x, 4 - half, 1, std::min(2 * half + 1, 8), fromTip < 2 ? colour::white : kSteel);
    };
    drawCell(
        stage, "wall spike left", 0, 216, 132, 8,
        [&](Image& im) {
            for (int i = 0; i < 8; ++i) // the point, widening to the right
                point(im, i, i);
            shaft(im, 8, 124);
        },
        false);
    stage.cells.back().readInPart = true;
    drawCell(
        stage, "wall spike right", 132, 216, 60, 8,
        [&](Image& im) {
            shaft(im, 0, 52);
            for (int i = 0; i < 8; ++i)
                point(im, 59 - i, i);
        },
        false);
    stage.cells.pop_back();
    share(stage, "wall spike right", 60, 216, 132, 8, {"wall spike left"}, true);
}

void liftMachine(Image& im, int turn) {
    im.fillRect(0, 0, 80, 8, kWood);
    im.fillRect(0, 0, 80, 2, kWoodLight);
    im.fillRect(0, 7, 80, 1, kWoodDark);
    im.fillRect(4, 8, 72, 20, kIronDark);
    for (int g = 0; g < 3; ++g) {
        const int cx = 16 + 24 * g, cy = 18;
        im.fillEllipse(cx, cy, 8, 8, kIron);
        im.fillEllipse(cx, cy, 3, 3, kIronDark);
        for (int k = 0; k < 4; ++k) {
            const int dx = (k + turn + g) % 2 ? 7 : 5, dy = (k + turn + g) % 2 ? 5 : 7;
            im.set(cx + (k < 2 ? dx : -dx), cy + (k % 2 ? dy : -dy), kRustLight);
        }
    }
}

void drawLiftCells(Picture& stage) {
    // The car: a cage on a hook, its floor 34 px below its top.
    drawCell(stage, "lift car", 0, 64, 64, 56, [](Image& im) {
        im.fillRect(30, 0, 4, 8, kIronDark); // hook and cable
        im.frameRect(26, 6, 12, 5, kIron);
        thickLine(im, P{31, 10}, P{4, 22}, 0, kIron);
        thickLine(im, P{32, 10}, P{59, 22}, 0, kIron);
        im.fillRect(2, 22, 60, 2, kIron);
        for (int x = 4; x < 62; x += 8)
            im.fillRect(x, 24, 1, 10, kIronDark);
        im.fillRect(0, 34, 64, 6, kWood);
        im.fillRect(0, 34, 64, 2, kWoodLight);
        im.fillRect(6, 40, 52, 16, kWoodDark);
        im.fillRect(10, 44, 44, 2, kIronDark);
    });
    drawCell(stage, "lift machine 0", 64, 64, 80, 28, [](Image& im) { liftMachine(im, 0); });
    drawCell(stage, "lift machine 1", 64, 92, 80, 28, [](Image& im) { liftMachine(im, 1); });
    share(stage, "lift machine dropping", 64, 70, 80, 22, {"lift machine 0", "lift machine 1"});
}

void drawBlockCells(Picture& stage) {
    // The wall block's looks sit over the crusher and the shuttle; its pieces below them.
    share(stage, "wall block 0", 64, 0, 32, 36, {"chain crusher", "shuttle platform"});
    share(stage, "wall block 1", 96, 0, 32, 36, {"chain crusher"});
    const struct {
        int x, y, w, h;
    } pieces[] = {{64, 36, 14, 4},  {64, 40, 7, 7},   {78, 36, 8, 14},   {87, 36, 8, 13},
                  {96, 36, 10, 10}, {106, 36, 11, 8}, {117, 36, 10, 10}, {96, 46, 8, 9}};
    for (const auto& p : pieces)
        drawCell(stage, "wall block piece " + std::to_string(p.x) + "," + std::to_string(p.y), p.x, p.y, p.w,
                 p.h, [p](Image& im) {
                     im.fillRect(0, 0, p.w, p.h, kStone);
                     im.fillRect(0, 0, p.w, 1, kStoneLight);
                     im.line(0, p.h - 1, p.w - 1, p.h / 2, kStoneDark);
                 });
    // The secret block reads the cracked slab in the corner of the swinger's first rising cell.
    share(stage, "secret passage block", 208, 0, 16, 32, {"swinger rise 0"});
    // Its chips as it crumbles.
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "secret block chip " + std::to_string(k), 106 + 7 * (k % 2), 48 + 7 * (k / 2), 6, 6,
                 [k](Image& im) {
                     im.fillRect(0, 0, 6, 6, kStone);
                     im.fillRect(0, 0, 6, 1, kStoneLight);
                     im.set(k % 6, 5, kStoneDark);
                 });
}

// The machines come after the gallery: the secret block shares the swinger's rising cell.
void drawMachineCells(Picture& stage, Picture& /*common*/) {
    drawCrusherCells(stage);
    drawShuttleAndSpikes(stage);
    drawLiftCells(stage);
    drawBlockCells(stage);
}

const bool kRegistered = registerStageCells(3, "machines", drawMachineCells, 1);

} // namespace
