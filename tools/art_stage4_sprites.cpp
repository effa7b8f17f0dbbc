// Stage 4's sprite sheet, graphics.png (320x480), in three registered groups: the corridor's lamps, chain,
// flail head and gate; its statues, armoured walkers, blades, casters, beam balls and root traps; the item
// pendulum, the boulder and the climb conveyor; the approach's carrier birds, entrance, poles and heads; and
// the pole-hurling boss's body, torso and arm. Every cell lies where the game reads it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kBrass{214, 170, 70}, kBrassDark{140, 100, 40}, kFlame{255, 214, 90}, kFlameHot{255, 250, 200};
constexpr Rgb kIron{110, 112, 124}, kIronLight{170, 172, 186}, kIronDark{60, 60, 72};
constexpr Rgb kStone{120, 118, 130}, kStoneLight{170, 168, 182}, kStoneDark{70, 68, 80};
constexpr Rgb kArmour{80, 96, 140}, kArmourLight{130, 150, 200}, kArmourDark{44, 52, 84};
constexpr Rgb kRobe{120, 50, 130}, kRobeDark{70, 26, 80}, kSkin{230, 190, 150};
constexpr Rgb kBeam{120, 230, 255}, kBeamCore{235, 255, 255};
constexpr Rgb kRoot{110, 76, 40}, kRootDark{64, 42, 20}, kLeaf{80, 130, 60};
constexpr Rgb kWood{150, 104, 60}, kWoodDark{96, 64, 34};
constexpr Rgb kBird{60, 60, 70}, kBirdLight{120, 120, 140}, kBeak{240, 180, 60};
constexpr Rgb kHide{120, 150, 90}, kHideDark{70, 96, 52}, kHideLight{170, 196, 130}, kEye{255, 60, 40};
constexpr Rgb kWater{70, 140, 220}, kWaterLight{170, 220, 255};
constexpr Rgb kMask{230, 220, 190}, kMaskDark{150, 140, 110};

// --- Drawings ------------------------------------------------------------------------------------

void lamp(Image& im, int flicker) {
    im.fillRect(3, 10, 10, 6, kBrass);
    im.fillRect(3, 14, 10, 2, kBrassDark);
    im.fillRect(7, 6, 2, 4, kBrassDark);
    const int h = 4 + flicker;
    im.fillEllipse(8, 9 - h / 2, 3, h / 2 + 1, kFlame);
    im.fillEllipse(8, 9 - h / 2 + 1, 1, h / 2, kFlameHot);
}

void chainLink(Image& im) {
    im.fillEllipse(7, 9, 6, 8, kIronDark);
    im.fillEllipse(7, 9, 4, 6, kKey);
    im.frameRect(5, 2, 5, 14, kIronLight);
}

// The flail head: a spiked iron skull with a jaw that opens by `open` pixels.
void flailHead(Image& im, int open, int h) {
    im.fillEllipse(16, 9, 14, 8, kIron);
    im.fillEllipse(16, 6, 10, 4, kIronLight);
    for (int x = 4; x < 30; x += 6)
        im.line(x, 2, x + 2, 0, kIronDark);
    im.fillRect(8, 7, 4, 3, kEye), im.fillRect(20, 7, 4, 3, kEye);
    im.fillRect(6, 13 + open, 22, std::min(6, h - 14 - open), kIronDark);
    if (open > 0) im.fillRect(9, 14, 16, open, Rgb{180, 30, 20});
    for (int x = 8; x < 26; x += 4)
        im.set(x, 13 + open, kIronLight), im.set(x + 1, 13, kIronLight);
}

void gate(Image& im) {
    im.fillRect(0, 0, 18, 74, kIronDark);
    for (int x = 2; x < 18; x += 5)
        im.fillRect(x, 0, 2, 74, kIronLight);
    for (int y = 8; y < 74; y += 16)
        im.fillRect(0, y, 18, 3, kIron);
    for (int x = 2; x < 18; x += 5)
        im.fillRect(x, 70, 2, 4, kIronLight);
}

// The statue: a dark stone knight standing on its plinth, its hands on the hilt of a sword held
// point down, its outer shell cracking open by `crack` (0 to 5). At rest it lies in the wall at
// six tenths of its size, so its helm, its sword and its plinth are drawn bold.
void statue(Image& im, int w, int h, int crack) {
    const int cx = w / 2;
    const Rgb ink{30, 28, 36}, blade{214, 214, 226};
    im.fillRect(cx - 5, 31, 4, h - 37, kStone), im.fillRect(cx + 1, 31, 4, h - 37, kStone); // the legs
    im.fillRect(cx - 5, 38, 4, 3, kStoneLight), im.fillRect(cx + 1, 38, 4, 3, kStoneLight); // the knees
    im.fillRect(cx - 6, 14, 12, 17, kStone);                                                // the body
    im.fillRect(cx - 6, 14, 12, 2, kStoneLight);
    im.fillRect(cx - 6, 28, 12, 2, kStoneDark);                                                   // the belt
    im.fillEllipse(cx - 5, 15, 3, 3, kStoneLight), im.fillEllipse(cx + 5, 15, 3, 3, kStoneLight); // pauldrons
    im.fillRect(cx - 1, 20, 2, h - 27, blade);     // the sword, point down
    im.fillRect(cx - 4, 19, 8, 2, blade);          // its cross-guard
    im.fillRect(cx - 3, 16, 6, 3, kStoneLight);    // the hands on the hilt
    im.fillEllipse(cx, 6, 5, 6, kStoneLight);      // the helm
    im.fillRect(cx - 4, 6, 8, 2, ink);             // its visor
    im.fillRect(cx - 1, 0, 2, 2, kStoneLight);     // its crest
    im.fillRect(cx - 3, 12, 6, 2, kStoneDark);     // the gorget
    im.fillRect(cx - 7, h - 6, 14, 6, kStoneDark); // the plinth
    im.fillRect(cx - 7, h - 6, 14, 1, kStone);
    for (int k = 0; k < crack; ++k)
        im.line(cx - 6 + 3 * k, 10 + 7 * k, cx + 5 - 2 * k, 16 + 8 * k, ink);
    if (crack >= 4) {
        // Opened wide: the halves of the shell stand apart.
        im.fillRect(cx - 4, 10, 8, h - 16, Rgb{30, 26, 40});
        im.fillRect(0, 12, 4, h - 18, kStone), im.fillRect(w - 4, 12, 4, h - 18, kStone);
    }
}

void armouredWalker(Image& im, int w, int step, bool throwing, int arm) {
    const int cx = 10;
    im.fillEllipse(cx, 7, 6, 6, kArmourLight);
    im.fillRect(cx - 4, 5, 8, 2, kArmourDark);
    im.fillRect(cx - 6, 13, 12, 18, kArmour);
    im.fillRect(cx - 6, 13, 12, 3, kArmourLight);
    const int lx = step == 1 ? 2 : 0, rx = step == 1 ? -2 : 0;
    im.fillRect(cx - 5 + lx, 31, 4, 15, kArmourDark), im.fillRect(cx + 1 + rx, 31, 4, 15, kArmourDark);
    im.fillRect(cx - 6 + lx, 45, 6, 3, kIronDark), im.fillRect(cx + rx, 45, 6, 3, kIronDark);
    if (throwing) {
        const int ax = std::min(w - 3, cx + 6 + 4 * arm);
        thickLine(im, P{cx + 4, 16}, P{ax, 12 + 3 * arm}, 1, kArmourLight);
        im.fillRect(ax - 2, 10 + 3 * arm, 6, 2, kIronLight);
    } else {
        im.fillRect(cx + 4, 16, 3, 12, kArmourLight);
    }
}

void blade(Image& im, int turn) {
    if (turn == 0) {
        im.fillRect(1, 3, 14, 2, kIronLight), im.fillRect(6, 1, 4, 6, kIron);
    } else {
        im.fillRect(6, 0, 4, 8, kIronLight), im.fillRect(2, 3, 12, 2, kIron);
    }
}

void caster(Image& im, bool casting) {
    im.fillEllipse(21, 10, 7, 7, kSkin);
    im.fillRect(14, 4, 15, 4, kRobeDark);
    im.fillRect(15, 17, 13, 18, kRobe);
    im.fillEllipse(21, 36, 9, 3, kRobeDark);
    im.set(19, 10, kIronDark), im.set(23, 10, kIronDark);
    if (casting) {
        thickLine(im, P{26, 20}, P{38, 16}, 1, kRobe);
        im.fillEllipse(39, 15, 3, 3, kBeam);
    } else {
        thickLine(im, P{26, 20}, P{30, 30}, 1, kRobe);
    }
}

void beamBall(Image& im, int w, int h, int phase) {
    im.fillEllipse(w / 2, h / 2, std::max(1, w / 2 - 1), std::max(1, h / 2 - 1), kBeam);
    im.fillEllipse(w / 2, h / 2, std::max(1, w / 4 - phase), std::max(1, h / 4 - phase), kBeamCore);
}

void rootTrap(Image& im, int w, int h, int reach) {
    im.fillRect(0, 0, w, 6, kRootDark);
    for (int x = 3; x < w - 2; x += 7)
        thickLine(im, P{x, 4}, P{x + 2, 8 + reach}, 1, kRoot);
    im.fillEllipse(w / 2, 5, w / 3, 3, kLeaf);
    if (reach > 10)
        for (int x = 6; x < w - 4; x += 9)
            thickLine(im, P{x, 8}, P{x - 2, h - 2}, 1, kRoot);
    (void)h;
}

void bird(Image& im, int h, int wings) {
    const int cy = h - 14;
    im.fillEllipse(26, cy, 13, 6, kBird);
    im.fillEllipse(39, cy - 3, 5, 4, kBird);
    im.fillRect(43, cy - 3, 5, 2, kBeak);
    im.set(40, cy - 5, kEye);
    if (wings == 0) {
        thickLine(im, P{22, cy - 2}, P{10, 2}, 2, kBirdLight);
    } else if (wings == 1) {
        thickLine(im, P{22, cy - 2}, P{4, cy - 10}, 2, kBirdLight);
    } else {
        thickLine(im, P{22, cy}, P{8, cy + 8}, 2, kBirdLight);
    }
    im.fillRect(18, cy + 5, 3, 6, kBeak), im.fillRect(28, cy + 5, 3, 6, kBeak); // talons
}

// The entrance: a dark pool of water in the floor, bubbling, then bursting.
void entrance(Image& im, int w, int stage) {
    im.fillEllipse(w / 2, 46, w / 2 - 1, 8, kWater);
    im.fillEllipse(w / 2, 44, w / 2 - 4, 4, kWaterLight);
    if (stage >= 1)
        for (int x = 4; x < w - 4; x += 8)
            thickLine(im, P{x, 40}, P{x + 2, 14 + (x % 3) * 6}, 1, kWaterLight);
    if (stage == 2) im.fillEllipse(w / 2, 20, w / 3, 14, kHide);
}

void pole(Image& im, bool own) {
    im.fillRect(0, 0, 4, 128, own ? kWoodDark : kWood);
    im.fillRect(1, 0, 1, 128, own ? kWood : Rgb{190, 140, 90});
    im.fillRect(0, 0, 4, 3, kIronLight);
}

void poleHead(Image& im, bool eyesShut, int variant) {
    im.fillEllipse(16, 16, 13, 14, variant ? kMask : kMaskDark);
    im.fillRect(14, 28, 4, 4, kWoodDark);
    if (eyesShut) {
        im.fillRect(8, 13, 6, 2, Rgb{40, 30, 20}), im.fillRect(18, 13, 6, 2, Rgb{40, 30, 20});
    } else {
        im.fillEllipse(11, 13, 3, 3, kEye), im.fillEllipse(21, 13, 3, 3, kEye);
    }
    im.fillRect(10, 21, 12, 3, Rgb{60, 40, 30});
}

// The boss's body: a squat beast seen from the side, facing right; `pose` 0 stand, 1 crouch,
// 2 rise, 3 stretch, 4 turn, 5 fallen; `step` the walking frame.
void beast(Image& im, int w, int h, int pose, int step) {
    const int legH = pose == 1 ? 8 : pose == 5 ? 0 : 14;
    const int bodyTop = pose == 3 ? 10 : pose == 5 ? h - 24 : 4;
    const int bodyBottom = h - legH - 2;
    const int cx = w / 2;
    im.fillEllipse(cx, (bodyTop + bodyBottom) / 2, std::min(w / 2 - 4, 34), (bodyBottom - bodyTop) / 2 + 1,
                   kHide);
    im.fillEllipse(cx, bodyTop + 6, std::min(w / 2 - 10, 24), 5, kHideLight);
    if (pose != 4) {
        im.fillEllipse(w - 12, bodyTop + 14, 10, 9, kHide); // head, facing right
        im.fillRect(w - 8, bodyTop + 10, 4, 3, kEye);
        im.fillRect(w - 12, bodyTop + 18, 10, 3, kHideDark);
    } else {
        im.fillEllipse(cx, bodyTop + 10, 9, 8, kHideDark);
    }
    if (legH > 0) {
        const int d = (step % 3) * 3 - 3;
        im.fillRect(cx - 22 + d, h - legH - 2, 9, legH + 2, kHideDark);
        im.fillRect(cx + 12 - d, h - legH - 2, 9, legH + 2, kHideDark);
    }
}

// The climb conveyor's strip: a moving ladder, one brass rung every 16 rows with nothing between,
// so it reads the same at every offset the conveyor scrolls through. The gaps leave room for the
// cells whose corners the strip crosses (the level beam's tail, a pendulum piece, the rider's
// pennant), which keep to the rung rows there. `row` is the sheet's row.
Rgb rungPixel(int column, int row) {
    const int r = row % 16;
    if (r < 10) return kKey;
    if (r == 10) return kFlameHot;
    if (r == 15 || column == 0 || column == 7) return kBrassDark;
    return kBrass;
}

// The rider carries a pennant on a staff at its back, the pennant a rung of the conveyor's strip
// (which reads the first 8 columns of the standing rider's top 16 rows).
void rider(Image& im, int w, int h, bool fallen) {
    if (fallen) {
        im.fillEllipse(w / 2, 8, 6, 6, kMask);
        im.fillRect(w / 2 - 6, 14, 12, h - 16, kRobe);
        im.fillRect(w / 2 - 6, 14, 12, 3, kRobeDark);
        im.line(2, h - 4, w - 3, 4, kRobeDark);
        return;
    }
    for (int j = 10; j < 16; ++j)
        for (int i = 0; i < 8; ++i)
            im.set(i, j, rungPixel(i, j));
    const int cx = (w + 8) / 2 + 1;
    im.fillEllipse(cx, 8, 5, 6, kMask);
    im.fillRect(cx - 5, 15, 11, h - 17, kRobe);
    im.fillRect(cx - 5, 15, 11, 3, kRobeDark);
    im.fillRect(3, 16, 2, h - 18, kWoodDark); // the staff
}

void armSegment(Image& im, int h) {
    im.fillRect(2, 0, 4, h, kRobe);
    im.fillRect(2, 0, 4, 2, kSkin), im.fillRect(2, h - 2, 4, 2, kSkin);
}

bool insideAnyCell(const Picture& pic, int x, int y) {
    for (const Cell& c : pic.cells)
        if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) return true;
    return false;
}

// A cell the game reads over other cells' pixels (the boulder's pieces, the conveyor's strip, the
// ball's first fading cell): listed as sharing with every cell it cuts into, and its pixels that
// no other cell owns filled with its own texture.
void listOverlapping(Picture& pic, const std::string& name, int x, int y, int w, int h, Rgb c, Rgb dark) {
    for (const Cell& other : pic.cells)
        if (x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h)
            pic.sharedCells.push_back({name, other.name});
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!insideAnyCell(pic, x + i, y + j) && (i + j) % 5 != 0)
                pic.image.set(x + i, y + j, (i * 3 + j) % 7 ? c : dark);
    pic.cells.push_back({name, x, y, w, h});
}

// --- The groups of cells -------------------------------------------------------------------------

void drawCorridorCells(Picture& stage, Picture& common) {
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "lamp " + std::to_string(k), 96, 16 * k, 16, 16, [k](Image& im) { lamp(im, k); });
    drawCell(stage, "chain link", 289, 0, 15, 18, chainLink);
    drawCell(stage, "flail head", 256, 0, 33, 21, [](Image& im) { flailHead(im, 0, 21); });
    drawCell(stage, "flail head chew 0", 256, 21, 33, 29, [](Image& im) { flailHead(im, 4, 29); });
    drawCell(stage, "flail head chew 1", 256, 50, 33, 29, [](Image& im) { flailHead(im, 8, 29); });
    drawCell(stage, "flail head open", 256, 79, 33, 29, [](Image& im) { flailHead(im, 10, 29); });
    drawCell(stage, "gate", 289, 22, 18, 74, gate);
    drawCell(stage, "head debris 0", 192, 144, 25, 19, [](Image& im) { flailHead(im, 0, 19); });
    drawCell(stage, "head debris 1", 217, 144, 10, 12, [](Image& im) { im.fillRect(1, 1, 8, 10, kIron); });
    drawCell(stage, "head debris 2", 192, 163, 28, 18, [](Image& im) {
        im.fillRect(2, 2, 24, 14, kIronDark);
        im.fillRect(4, 4, 20, 3, kIronLight);
    });
    // The head's fireball, read from common.png by every stage that spits it.
    for (int k = 0; k < 2; ++k)
        drawCell(common, "aimed fireball " + std::to_string(k), 82, 48 + 14 * k, 14, 14, [k](Image& im) {
            im.fillEllipse(7, 7, 6 - k, 6 - k, Rgb{255, 120, 30});
            im.fillEllipse(7, 7, 3, 3, kFlame);
        });

    for (int k = 0; k < 3; ++k)
        drawCell(stage, "walker " + std::to_string(k), 112 + 20 * k, 0, 20, 48,
                 [k](Image& im) { armouredWalker(im, 20, k, false, 0); });
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "walker throw " + std::to_string(k), 176 + 26 * k, 0, 26, 48,
                 [k](Image& im) { armouredWalker(im, 26, 0, true, k); });
    drawCell(stage, "walker dying", 120, 96, 26, 48, [](Image& im) {
        armouredWalker(im, 26, 1, false, 0);
        im.line(2, 10, 24, 40, Rgb{250, 240, 200});
    });
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "thrown blade " + std::to_string(k), 32 + 16 * k, 40, 16, 8,
                 [k](Image& im) { blade(im, k); });

    const int statueX[] = {0, 16, 37, 63, 89, 115, 153, 197};
    const int statueW[] = {16, 21, 26, 26, 26, 38, 44, 44};
    for (int k = 0; k < 8; ++k) {
        const int w = statueW[k];
        drawCell(stage, "statue " + std::to_string(k), statueX[k], 184, w, 54,
                 [w, k](Image& im) { statue(im, w, 54, std::max(0, k - 2)); });
    }
    drawCell(stage, "caster", 0, 144, 43, 40, [](Image& im) { caster(im, false); });
    drawCell(stage, "caster casting", 43, 144, 43, 40, [](Image& im) { caster(im, true); });
    drawCell(stage, "root trap", 88, 144, 32, 26, [](Image& im) { rootTrap(im, 32, 26, 0); });
    drawCell(stage, "root trap warn", 120, 144, 32, 26, [](Image& im) { rootTrap(im, 32, 26, 6); });
    drawCell(stage, "root trap strike", 152, 144, 38, 36, [](Image& im) { rootTrap(im, 38, 36, 20); });

    drawCell(stage, "beam charge", 48, 0, 6, 6, [](Image& im) { beamBall(im, 6, 6, 0); });
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "beam diagonal " + std::to_string(k), 160 + 16 * (k % 2), 96 + 16 * (k / 2), 16, 16,
                 [k](Image& im) { beamBall(im, 16, 16, k % 2); });
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "beam upright " + std::to_string(k), 192 + 10 * (k % 2), 96 + 22 * (k / 2), 10, 22,
                 [k](Image& im) { beamBall(im, 10, 22, k % 2); });
    // Flying level the ball leads with its head (the cell's left, mirrored when it flies right) and
    // flickers its tail, the short one clear of the conveyor's strip over the second cell's end.
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "beam level " + std::to_string(k), 212 + 22 * k, 96, 22, 10, [k](Image& im) {
            const int tail = k == 0 ? 21 : 13;
            im.fillEllipse(tail / 2 + 3, 5, tail / 2 - 2, 2, kBeam);
            im.fillEllipse(6, 5, 5, 4, kBeam);
            im.fillEllipse(6, 5, 2, 2, kBeamCore);
        });
    // The ball fading out: five cells, the first over the upright cells' right column.
    const int fadeX[] = {212, 222, 232, 212};
    const int fadeY[] = {112, 112, 112, 128};
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "beam fading " + std::to_string(k + 1), fadeX[k], fadeY[k], 10, 16, [k](Image& im) {
            for (int d = 0; d < 6 - k; ++d)
                im.set(2 + (d * 3) % 7, 3 + (d * 5) % 11, kBeam);
        });
    listOverlapping(stage, "beam fading 0", 202, 112, 10, 16, kBeam, kBeamCore);
}

void drawStandAloneCells(Picture& stage) {
    // The pendulum turns about the cell's centre, where it hangs: the upper half is empty, the cord
    // runs down from the centre to the weight, which lies over its hit box.
    drawCell(stage, "item pendulum", 227, 136, 20, 44, [](Image& im) {
        im.fillRect(9, 22, 2, 8, kBrassDark);
        im.fillEllipse(10, 35, 7, 7, kBrassDark);
        im.fillEllipse(10, 35, 6, 6, kBrass);
        im.fillEllipse(10, 35, 3, 3, kFlameHot);
    });
    const int debrisX[] = {242, 245, 257, 260, 271};
    const int debrisW[] = {3, 12, 3, 11, 9};
    const int debrisH[] = {11, 5, 11, 14, 14};
    for (int k = 0; k < 5; ++k)
        drawCell(
            stage, "pendulum piece " + std::to_string(k), debrisX[k], 112, debrisW[k], debrisH[k],
            [k](Image& im) { im.fillRect(0, 0, 12, 14, k % 2 ? kBrass : kBrassDark); }, false);
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "boulder " + std::to_string(k), 70 * k, 102, 42, 42, [k](Image& im) {
            im.fillEllipse(21, 21, 19, 19, k ? kStoneDark : kStone);
            im.fillEllipse(15, 14, 7, 6, kStoneLight);
            im.line(8, 28, 30, 34, Rgb{40, 38, 48});
        });
    // The boulder's pieces and the conveyor's strip lie where this stage's other cells are drawn.
    struct Piece {
        int x, y, w, h;
    };
    const Piece pieces[] = {{210, 80, 17, 39}, {210, 119, 17, 39}, {217, 0, 39, 17}, {217, 17, 39, 17},
                            {225, 44, 14, 12}, {239, 44, 14, 12},  {217, 34, 8, 15}, {217, 56, 22, 22},
                            {225, 34, 8, 9},   {233, 34, 7, 10},   {240, 34, 7, 10}, {240, 56, 10, 8},
                            {240, 64, 10, 8}};
    int n = 0;
    for (const Piece& p : pieces)
        listOverlapping(stage, "boulder piece " + std::to_string(n++), p.x, p.y, p.w, p.h, kStone,
                        kStoneDark);
    // The conveyor's strip is read over the level beam's tail, a pendulum piece and the standing
    // rider's pennant: its rungs and gaps are drawn through them all.
    for (const Cell& other : stage.cells)
        if (248 < other.x + other.w && other.x < 256 && 80 < other.y + other.h && other.y < 144)
            stage.sharedCells.push_back({"climb conveyor", other.name});
    for (int j = 80; j < 144; ++j)
        for (int i = 0; i < 8; ++i)
            stage.image.set(248 + i, j, rungPixel(i, j));
    stage.cells.push_back({"climb conveyor", 248, 80, 8, 64, false, true});
}

void drawArenaCells(Picture& stage, Picture& common) {
    const int birdH[] = {52, 36, 29};
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "carrier bird " + std::to_string(k), 48 * k, 240, 48, birdH[k],
                 [k, &birdH](Image& im) { bird(im, birdH[k], k); });
    drawCell(stage, "entrance", 144, 240, 32, 56, [](Image& im) { entrance(im, 32, 0); });
    drawCell(stage, "entrance shaking", 176, 240, 48, 56, [](Image& im) { entrance(im, 48, 1); });
    drawCell(stage, "entrance burst", 224, 240, 48, 56, [](Image& im) { entrance(im, 48, 2); });
    drawCell(
        stage, "boss pole", 304, 192, 4, 128, [](Image& im) { pole(im, true); }, false);
    drawCell(
        stage, "arena pole", 308, 192, 4, 128, [](Image& im) { pole(im, false); }, false);
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "pole head " + std::to_string(k), 272, 176 + 32 * k, 32, 32,
                 [k](Image& im) { poleHead(im, k % 2 == 1, k / 2); });
    for (int k = 0; k < 2; ++k)
        drawCell(
            stage, "splash " + std::to_string(k), 240, 80 + 6 * k, 6, 6,
            [](Image& im) { im.fillEllipse(3, 3, 2, 2, kWaterLight); }, false);
    // The feathers of a beaten bird, read from common.png's row 344.
    for (int k = 0; k < 4; ++k)
        drawCell(
            common, "bird feather " + std::to_string(k), 8 * k, 344, 8, 4,
            [k](Image& im) { im.fillRect(1, 1, 6, 2, k % 2 ? kBird : kBirdLight); }, false);

    for (int k = 0; k < 4; ++k)
        drawCell(stage, "beast walk " + std::to_string(k), 80 * k, 326, 80, 58,
                 [k](Image& im) { beast(im, 80, 58, 0, k); });
    drawCell(stage, "beast crouch", 0, 384, 80, 46, [](Image& im) { beast(im, 80, 46, 1, 0); });
    drawCell(stage, "beast rise", 80, 384, 80, 59, [](Image& im) { beast(im, 80, 59, 2, 0); });
    drawCell(stage, "beast stretch", 160, 384, 80, 69, [](Image& im) { beast(im, 80, 69, 3, 0); });
    drawCell(stage, "beast turn", 240, 384, 48, 72, [](Image& im) { beast(im, 48, 72, 4, 0); });
    drawCell(stage, "beast fallen", 0, 432, 80, 41, [](Image& im) { beast(im, 80, 41, 5, 0); });
    drawCell(stage, "rider", 248, 128, 20, 42, [](Image& im) { rider(im, 20, 42, false); });
    drawCell(stage, "rider leaning", 268, 128, 24, 35, [](Image& im) { rider(im, 24, 35, false); });
    drawCell(stage, "rider turned", 292, 128, 27, 37, [](Image& im) { rider(im, 27, 37, false); });
    drawCell(stage, "rider fallen holding", 80, 447, 29, 33, [](Image& im) { rider(im, 29, 33, true); });
    drawCell(stage, "rider fallen", 112, 447, 29, 33, [](Image& im) { rider(im, 29, 33, true); });
    drawCell(stage, "forearm", 296, 104, 8, 20, [](Image& im) { armSegment(im, 20); });
    // The upper arm's cell reaches one column into the flail head's open cell.
    drawCell(stage, "upper arm", 288, 104, 8, 16, [](Image& im) { armSegment(im, 16); });
    stage.sharedCells.push_back({"upper arm", "flail head open"});
}

void drawStandAloneGroup(Picture& stage, Picture&) {
    drawStandAloneCells(stage);
}

// The stand-alone pieces come last: their cells are read over the others' pixels.
const bool kCorridorRegistered = registerStageCells(4, "corridor", drawCorridorCells, 1, 320, 480);
const bool kArenaRegistered = registerStageCells(4, "arena", drawArenaCells, 2, 320, 480);
const bool kStandAloneRegistered =
    registerStageCells(4, "stand-alone pieces", drawStandAloneGroup, 3, 320, 480);

} // namespace
