// Stage 5's cells for the climbing rooms: the rotating hub (bladed and rope-carrying), its blade,
// the ropes (one strip serves the hub ropes and the cut pieces of the shaft's ropes), the wave
// flyer, the hovering fire spitter, the pendulum rope and platform, and the shaft's wall piece.
#include <cmath>
#include <string>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kBrass{200, 160, 60}, kBrassDark{130, 96, 30}, kBrassLight{240, 210, 120};
constexpr Rgb kSteel{170, 176, 190}, kSteelDark{90, 96, 110}, kSteelLight{230, 234, 240};
constexpr Rgb kRope{190, 160, 100}, kRopeDark{120, 96, 56};
constexpr Rgb kWing{90, 140, 90}, kWingDark{50, 90, 50}, kEye{255, 230, 60};
constexpr Rgb kSpitter{160, 60, 50}, kSpitterDark{100, 30, 30}, kFlame{255, 160, 40},
    kFlameCore{255, 240, 160};
constexpr Rgb kWood{130, 84, 44}, kWoodDark{80, 50, 24};

// A gear wheel about the centre of a 70x70 cell, with `spokes` spokes.
void gear(Image& img, Rgb rim, Rgb dark, int spokes) {
    const int c = 35;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.141592654 / 6;
        img.fillEllipse(c + int(30 * std::cos(a)), c + int(30 * std::sin(a)), 4, 4, rim);
    }
    img.fillEllipse(c, c, 29, 29, rim);
    img.fillEllipse(c, c, 23, 23, kKey);
    for (int k = 0; k < spokes; ++k) {
        const double a = k * 6.283185308 / spokes;
        thickLine(img, P{c, c}, P{c + int(24 * std::cos(a)), c + int(24 * std::sin(a))}, 2, dark);
    }
    img.fillEllipse(c, c, 7, 7, dark);
    img.fillEllipse(c, c, 3, 3, kBrassLight);
}

void drawHubCells(Picture& pic) {
    drawCell(pic, "hub", 70, 102, 70, 70, [](Image& img) { gear(img, kBrass, kBrassDark, 6); });
    drawCell(pic, "rope hub", 140, 102, 70, 70, [](Image& img) {
        gear(img, kBrassDark, kWoodDark, 4);
        img.fillEllipse(35, 57, 4, 4, kRope); // the rope's ring on the rim
    });
    drawCell(pic, "hub blade", 8, 216, 16, 64, [](Image& img) {
        // Drawn about its centre: a long blade along the spoke.
        img.fillEllipse(8, 32, 6, 30, kSteel);
        img.line(8, 3, 8, 61, kSteelLight);
        img.fillRect(5, 28, 6, 8, kSteelDark);
    });
    Cell strip{"rope strip", 248, 80, 6, 2200};
    strip.readInPart = true;
    for (int y = 0; y < strip.h; ++y)
        for (int x = 0; x < 6; ++x)
            pic.image.set(strip.x + x, strip.y + y,
                          x == 0 || x == 5 ? kRopeDark : ((y / 3 + x) % 3 == 0 ? kRopeDark : kRope));
    pic.cells.push_back(strip);
    pic.cells.push_back({"hub rope", 248, 96, 6, 336});
    pic.sharedCells.push_back({"rope strip", "hub rope"});
}

void drawFlyerCells(Picture& pic) {
    for (int k = 0; k < 2; ++k)
        drawCell(pic, "wave flyer " + std::to_string(k), 228, 78 + 21 * k, 19, 21, [k](Image& img) {
            img.fillEllipse(9, 12, 5, 5, kWingDark);
            img.fillRect(6, 10, 2, 2, kEye), img.fillRect(11, 10, 2, 2, kEye);
            if (k == 0)
                img.fillEllipse(3, 6, 3, 5, kWing), img.fillEllipse(15, 6, 3, 5, kWing);
            else
                img.fillEllipse(3, 16, 3, 4, kWing), img.fillEllipse(15, 16, 3, 4, kWing);
        });
    auto spitter = [](Image& img, int k, bool firing) {
        img.fillEllipse(20, 26, 13, 16, kSpitter);
        img.fillEllipse(20, 30, 8, 10, kSpitterDark);
        img.fillRect(13, 20, 3, 3, kEye), img.fillRect(23, 20, 3, 3, kEye);
        // Its hovering flame underneath, by the cell.
        img.fillEllipse(20, 46 + k % 2, 5, 6 + k, kFlame);
        img.fillEllipse(20, 45, 2, 3, kFlameCore);
        if (firing) img.fillEllipse(8, 30, 5, 4, kFlameCore), img.fillEllipse(32, 30, 5, 4, kFlameCore);
    };
    // The spitters' fire shots, two flickers for each of the three ways they fly.
    for (int way = 0; way < 3; ++way)
        for (int k = 0; k < 2; ++k)
            drawCell(pic, "spitter shot " + std::to_string(way) + " " + std::to_string(k),
                     168 + 24 * way + 12 * k, 176, 12, 10, [way, k](Image& img) {
                         const int tail = way == 0 ? 0 : (way == 1 ? 2 : -2); // the trail, behind its way
                         img.fillEllipse(6 + tail, 3, 3, 2 + k, kFlame);
                         img.fillEllipse(6, 6, 4 - k, 3, kFlame);
                         img.fillEllipse(6, 6, 2, 2 - k, kFlameCore);
                     });
    for (int k = 0; k < 3; ++k) {
        drawCell(pic, "spitter " + std::to_string(k), 48 + 40 * k, 176, 40, 56,
                 [&](Image& img) { spitter(img, k, false); });
        drawCell(pic, "spitter firing " + std::to_string(k), 48 + 40 * k, 232, 40, 56,
                 [&](Image& img) { spitter(img, k, true); });
    }
}

void drawPendulumCells(Picture& pic) {
    drawCell(pic, "pendulum rope", 0, 32, 6, 288, [](Image& img) {
        // Drawn about its pivot, the cell's centre: the rope hangs from there down.
        for (int y = 144; y < 288; ++y)
            img.fillRect(1, y, 4, 1, (y / 3) % 2 ? kRope : kRopeDark);
    });
    drawCell(pic, "pendulum platform", 8, 176, 40, 40, [](Image& img) {
        img.fillRect(2, 4, 36, 8, kWood);
        img.fillRect(2, 10, 36, 2, kWoodDark);
        img.line(20, 0, 4, 4, kRopeDark), img.line(20, 0, 35, 4, kRopeDark);
        img.fillEllipse(20, 1, 2, 2, kBrass);
    });
    pic.sharedCells.push_back({"pendulum rope", "wheel"});
}

// The wheels the climbing rooms share with the second stage: a great timber wheel with a rim the
// player rides, and its second look with a gap at the top that the player drops through. The hub
// shaft's wall piece draws the first wheel's top-left corner, outside its rim, at its 16x16 size:
// nothing; the wall is shown by the shaft's crumbling tiles, which go when it breaks. The rim's
// outline is the circle the player's feet ride (45 from the centre), and stays clear of the
// pendulum rope's column (x 0 to 5) that runs down the first wheel's left edge.
void drawWheelCells(Picture& pic) {
    auto wheel = [](Image& img, bool gap) {
        img.fillEllipse(51, 51, 44, 44, kWoodDark);
        img.fillEllipse(51, 51, 38, 38, kKey);
        for (int k = 0; k < 8; ++k) {
            const double a = k * 3.141592654 / 4;
            thickLine(img, P{51, 51}, P{51 + int(38 * std::cos(a)), 51 + int(38 * std::sin(a))}, 2, kWood);
        }
        img.fillEllipse(51, 51, 8, 8, kBrass);
        if (gap)
            for (int j = 0; j < 20; ++j)
                for (int i = -20; i <= 20; ++i)
                    if (std::abs(i) < 8 + j / 2) img.set(51 + i, 3 + j, kKey);
    };
    drawCell(pic, "wheel", 0, 0, 102, 102, [&](Image& img) { wheel(img, false); });
    pic.cells.push_back({"shaft wall", 0, 0, 16, 16, true});
    pic.sharedCells.push_back({"wheel", "shaft wall"});
    drawCell(pic, "wheel with a gap", 102, 0, 102, 102, [&](Image& img) { wheel(img, true); });
}

void drawClimbingCells(Picture& stage, Picture&) {
    drawHubCells(stage);
    drawFlyerCells(stage);
    drawWheelCells(stage);
    drawPendulumCells(stage);
}

// The sheet is tall: the rope strip runs down it, and the pieces the chain boss cuts from the
// shaft's ropes are read from it at their full length.
const bool kRegistered = registerStageCells(5, "climbing rooms", drawClimbingCells, 0, 480, 2288);

} // namespace
