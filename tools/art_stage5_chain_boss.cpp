// Stage 5's cells for the chain boss and its clock tower: the boss's poses (shared by its first
// form in the rope shaft), its chain weapon hanging and as a blade, the spin shot, the eye glint,
// the thrown blade, the hoppers, the remains, the clock's anchor with its pieces, the hand and the
// chain; and the red backdrop's cell in common.png.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kCloak{70, 40, 90}, kCloakDark{40, 20, 56}, kCloakLight{120, 80, 150};
constexpr Rgb kBone{220, 210, 180}, kBoneDark{150, 140, 110}, kEyeRed{255, 60, 40};
constexpr Rgb kSteel{170, 176, 190}, kSteelDark{90, 96, 110}, kSteelLight{230, 234, 240};
constexpr Rgb kBrass{200, 160, 60}, kBrassDark{130, 96, 30};
constexpr Rgb kShot{255, 200, 120}, kShotCore{255, 255, 220};

// The boss: a hooded reaper-like figure with a skull face, drawn in a w x h cell. `arms` raises
// its arms (0 down, 1 up), `clawIn` brings the claw that many pixels in from the cell's left;
// the picture looks left.
void bossBody(Image& img, int w, int h, int bob, int arms, int clawIn = 0) {
    const int cx = w / 2, top = 4 + bob;
    img.fillEllipse(cx, top + h / 2, w / 2 - 6, h / 2 - 8, kCloak);
    img.fillEllipse(cx + 4, top + h / 2 + 4, w / 4, h / 3, kCloakDark);
    img.fillEllipse(cx - 4, top + 14, 10, 11, kCloakDark); // hood
    img.fillEllipse(cx - 6, top + 16, 6, 7, kBone);        // skull face
    img.fillRect(cx - 10, top + 14, 3, 2, kEyeRed);
    img.fillRect(cx - 5, top + 14, 3, 2, kEyeRed);
    img.fillRect(cx - 9, top + 20, 6, 1, kBoneDark);
    const int ay = arms ? top + 6 : top + h / 2, ax = cx - w / 2 + 6 + clawIn;
    thickLine(img, P{cx - 2, top + h / 2 - 6}, P{ax, ay}, 2, kCloakLight);
    img.fillEllipse(ax, ay, 3, 3, kBone); // claw
    for (int k = 0; k < 4; ++k)           // tattered hem
        img.line(cx - 14 + 8 * k, top + h - 14, cx - 12 + 8 * k, top + h - 6, kCloakDark);
}

// A chain of links from a to b.
void chainLinks(Image& img, P a, P b) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, int(len / 5));
    for (int k = 0; k <= n; ++k) {
        const int x = a.x + (b.x - a.x) * k / n, y = a.y + (b.y - a.y) * k / n;
        img.fillEllipse(x, y, 2, 2, k % 2 ? kSteelDark : kSteel);
    }
}

// A curved blade (a crescent) about (cx, cy).
void crescent(Image& img, int cx, int cy, int r) {
    img.fillEllipse(cx, cy, r, r / 2, kSteel);
    img.fillEllipse(cx, cy + r / 5, r - 3, r / 2 - 2, kKey);
    img.line(cx - r, cy, cx + r, cy, kSteelLight);
}

// The clock hand's cell (168, 224) 16x96 turns about its centre, so its lower half is empty; it
// reaches down to row 320, over the top of the third hovering pose's right end and the throwing
// pose's left end. Those poses keep their ink, outline and all, out of it: `cleared(x, y)` names
// the pixels of the pose's cell left empty before its outline is drawn.
template <class Cleared> void keepClear(Image& img, Cleared cleared) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (cleared(x, y)) img.set(x, y, kKey);
}

void drawBossPoses(Picture& pic) {
    // Every hovering pose keeps to what the third can, so the cloak's shoulder does not change
    // from one to the next: clear of columns 47 on (x 167 on in the third) down to row 32, then
    // widening back to the full cloak by row 36. The outline is drawn in the cleared column 47.
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "chain boss hovering " + std::to_string(k), 8 + 56 * k, 288, 56, 64, [k](Image& img) {
            bossBody(img, 56, 60, k == 1 ? 1 : 0, 0);
            img.fillEllipse(10 + 2 * k, 58, 4, 3, kCloakDark);
            keepClear(img, [](int x, int y) { return x >= 47 + std::max(0, y - 32); });
        });
    drawCell(pic, "chain boss rising", 96, 352, 40, 72, [](Image& img) {
        bossBody(img, 40, 64, 0, 1);
        chainLinks(img, P{20, 60}, P{20, 70});
    });
    // The throwing pose stands 3 px in from its cell's left, its claw 4 px further in, so that its
    // first nine columns (x 176 to 184, the outline in the last) stay empty down to row 32.
    drawCell(pic, "chain boss throwing", 176, 288, 64, 64, [](Image& img) {
        Image pose(64, 64);
        bossBody(pose, 48, 60, 0, 1, 4);
        chainLinks(pose, P{12, 10}, P{57, 30});
        img.blit(pose, 0, 0, 61, 64, 3, 0);
        keepClear(img, [](int x, int y) { return x <= 8 && y <= 32; });
    });
    drawCell(pic, "chain boss wind-up", 256, 0, 104, 80, [](Image& img) {
        bossBody(img, 56, 72, 4, 1);
        chainLinks(img, P{14, 12}, P{70, 20});
        crescent(img, 84, 30, 18);
    });
    drawCell(pic, "chain boss slam rising", 256, 80, 96, 96, [](Image& img) {
        bossBody(img, 56, 64, 0, 1);
        chainLinks(img, P{14, 10}, P{64, 60});
        crescent(img, 72, 80, 18);
    });
    drawCell(pic, "chain boss slam", 256, 176, 96, 64, [](Image& img) {
        bossBody(img, 56, 60, 0, 0);
        chainLinks(img, P{12, 30}, P{60, 54});
        crescent(img, 76, 54, 18);
    });
    drawCell(pic, "chain boss slam end", 256, 240, 96, 64, [](Image& img) {
        bossBody(img, 56, 60, 2, 0);
        chainLinks(img, P{12, 34}, P{60, 58});
        crescent(img, 76, 58, 16);
    });
    drawCell(pic, "chain boss throw ready", 256, 304, 80, 65, [](Image& img) {
        bossBody(img, 56, 60, 0, 1);
        crescent(img, 62, 20, 14);
    });
    drawCell(pic, "chain boss thrown", 256, 369, 64, 60, [](Image& img) { bossBody(img, 56, 58, 0, 0); });
    drawCell(pic, "chain boss swing", 384, 128, 80, 64, [](Image& img) {
        bossBody(img, 56, 60, 0, 1);
        chainLinks(img, P{32, 6}, P{74, 40});
    });
    drawCell(pic, "chain boss release", 336, 320, 50, 95, [](Image& img) {
        bossBody(img, 48, 70, 10, 1);
        img.fillEllipse(30, 80, 9, 6, kCloakDark); // the brood under its cloak
    });
    drawCell(pic, "chain boss struck", 368, 192, 41, 65, [](Image& img) {
        bossBody(img, 41, 58, 4, 0);
        img.line(6, 10, 34, 40, kEyeRed);
    });
    drawCell(pic, "chain boss struck cracked", 416, 192, 41, 65, [](Image& img) {
        bossBody(img, 41, 58, 4, 0);
        img.line(6, 10, 34, 40, kEyeRed), img.line(30, 8, 8, 44, kEyeRed);
    });
    drawCell(pic, "chain boss collapsing", 416, 258, 41, 65, [](Image& img) {
        bossBody(img, 41, 58, 6, 0);
        img.line(6, 10, 34, 40, kEyeRed), img.line(30, 8, 8, 44, kEyeRed);
    });
    drawCell(pic, "chain boss crumbling", 416, 324, 41, 65, [](Image& img) {
        for (int k = 0; k < 4; ++k)
            img.fillEllipse(20, 8 + 16 * k, 16 - 2 * k, 7, k % 2 ? kCloakDark : kCloak);
        img.fillEllipse(14, 8, 5, 5, kBone);
    });
}

void drawBossPieces(Picture& pic) {
    drawCell(pic, "chain weapon hanging", 8, 352, 88, 72, [](Image& img) {
        chainLinks(img, P{30, 2}, P{30, 50});
        crescent(img, 44, 58, 24);
    });
    drawCell(pic, "chain weapon blade", 136, 352, 104, 72, [](Image& img) {
        chainLinks(img, P{52, 36}, P{30, 12});
        crescent(img, 64, 40, 36);
        img.fillRect(48, 34, 8, 8, kSteelDark);
    });
    drawCell(pic, "spin shot", 28, 240, 20, 20, [](Image& img) {
        for (int k = 0; k < 4; ++k)
            thickLine(img, P{10, 10}, P{10 + int(8 * std::cos(k * 1.57)), 10 + int(8 * std::sin(k * 1.57))},
                      1, kShot);
        img.fillEllipse(10, 10, 3, 3, kShotCore);
    });
    drawCell(
        pic, "eye glint", 32, 216, 6, 2, [](Image& img) { img.fillRect(0, 0, 6, 2, kEyeRed); }, false);
    for (int k = 0; k < 4; ++k)
        drawCell(pic, "thrown blade " + std::to_string(k), 368, 32 * k, 96, 32, [k](Image& img) {
            img.fillEllipse(48, 16, 44 - 8 * k, 10 - k, kSteel);
            img.fillEllipse(48, 16, 6, 6, kSteelDark);
            img.line(8 + 8 * k, 16, 88 - 8 * k, 16, kSteelLight);
        });
    for (int k = 0; k < 5; ++k)
        drawCell(pic, "hopper hatching " + std::to_string(k), 384 + 16 * k, 398, 16, 17, [k](Image& img) {
            img.fillEllipse(8, 10, 5 + k / 2, 5, kCloakDark);
            if (k >= 2) img.fillRect(5, 8, 2, 2, kEyeRed);
        });
    for (int k = 0; k < 6; ++k)
        drawCell(pic, "hopper " + std::to_string(k), 368 + 16 * k, 415, 16, 17, [k](Image& img) {
            img.fillEllipse(8, 8 - (k % 3), 6, 5, kCloak);
            img.fillRect(4, 6 - (k % 3), 2, 2, kEyeRed);
            img.line(3, 13, 1 + (k % 2) * 2, 16, kCloakDark),
                img.line(12, 13, 14 - (k % 2) * 2, 16, kCloakDark);
        });
    drawCell(pic, "remains torso", 368, 258, 14, 24,
             [](Image& img) { img.fillEllipse(7, 12, 6, 11, kCloak); });
    drawCell(pic, "remains rib", 401, 266, 10, 4, [](Image& img) { img.fillRect(0, 1, 10, 2, kBone); });
    drawCell(pic, "remains bone", 401, 270, 4, 10, [](Image& img) { img.fillRect(1, 0, 2, 10, kBone); });
    drawCell(pic, "remains claw", 401, 258, 8, 8, [](Image& img) { img.fillEllipse(4, 4, 3, 3, kBoneDark); });
    drawCell(pic, "remains arm", 396, 258, 5, 18, [](Image& img) { img.fillRect(1, 0, 3, 18, kCloakLight); });
    drawCell(pic, "remains head", 384, 268, 10, 11, [](Image& img) {
        img.fillEllipse(5, 5, 4, 5, kBone);
        img.set(3, 4, kEyeRed), img.set(6, 4, kEyeRed);
    });
}

void drawTowerPieces(Picture& pic) {
    drawCell(pic, "clock anchor", 168, 192, 72, 27, [](Image& img) {
        img.fillRect(2, 2, 68, 10, kBrass);
        img.fillRect(2, 10, 68, 3, kBrassDark);
        img.fillEllipse(46, 18, 8, 7, kBrass);
        img.fillEllipse(46, 18, 4, 3, kKey);
    });
    drawCell(pic, "clock anchor broken", 200, 224, 32, 15, [](Image& img) {
        img.fillRect(0, 2, 30, 8, kBrass);
        img.line(22, 2, 30, 12, kBrassDark);
    });
    drawCell(pic, "anchor piece", 200, 240, 40, 27, [](Image& img) {
        img.fillRect(2, 2, 36, 9, kBrass);
        img.fillEllipse(14, 18, 8, 7, kBrassDark);
    });
    drawCell(pic, "anchor bolt", 224, 160, 8, 6, [](Image& img) { img.fillRect(1, 1, 6, 4, kBrassDark); });
    drawCell(pic, "anchor rivet", 232, 160, 8, 6, [](Image& img) { img.fillRect(2, 1, 4, 4, kBrass); });
    drawCell(pic, "clock hand", 168, 224, 16, 96, [](Image& img) {
        // Drawn about its centre: the hand points up from the middle of the cell.
        img.fillRect(7, 8, 3, 40, kSteelDark);
        for (int j = 0; j < 8; ++j)
            img.fillRect(8 - j / 2, 8 + j, 1 + j, 1, kSteelDark);
        img.fillEllipse(8, 48, 4, 4, kBrass);
    });
    drawCell(pic, "tower chain", 240, 128, 4, 240, [](Image& img) {
        for (int y = 0; y < 240; y += 6)
            img.fillRect(0, y, 4, 4, y % 12 ? kSteelDark : kSteel);
    });
    drawCell(pic, "tower chain end", 184, 224, 16, 64, [](Image& img) {
        for (int y = 0; y < 48; y += 6)
            img.fillRect(6, y, 4, 4, y % 12 ? kSteelDark : kSteel);
        img.fillEllipse(8, 54, 7, 8, kSteel);
        img.fillEllipse(8, 54, 3, 4, kKey);
    });
    pic.sharedCells.push_back({"clock hand", "chain boss throwing"});
    pic.sharedCells.push_back({"clock hand", "chain boss hovering 2"});
    pic.sharedCells.push_back({"chain boss release", "hopper hatching 0"});
}

void drawChainBossCells(Picture& stage, Picture& common) {
    drawBossPoses(stage);
    drawBossPieces(stage);
    drawTowerPieces(stage);
    drawCell(
        common, "red backdrop", 0, 96, 2, 2, [](Image& img) { img.fillRect(0, 0, 2, 2, colour::white); },
        false);
}

// The sheet is tall because one strip of rope runs down it (the climbing rooms' group draws it).
const bool kRegistered = registerStageCells(5, "chain boss", drawChainBossCells, 1, 480, 2288);

} // namespace
