// The third stage's enemy gallery: the heavy thrower and its weapon, the leaping crawler and the
// blade swinger with its blades (all read from common.png), and, in the stage's own sheet, the
// hopping walker's tumble, the swinger's rise out of the ground, and the launcher on the wall with
// its weight and homing blade. Every cell faces right; the game mirrors it to face left.
#include <string>

#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kIron{96, 100, 112}, kIronLight{150, 156, 170}, kIronDark{54, 56, 66};
constexpr Rgb kHide{118, 84, 60}, kHideDark{78, 54, 40}, kHideLight{160, 120, 84};
constexpr Rgb kBone{226, 218, 196}, kBoneDark{150, 140, 120};
constexpr Rgb kSteel{200, 210, 222}, kSteelDark{120, 130, 146};
constexpr Rgb kEye{255, 70, 40};
constexpr Rgb kGhoul{150, 170, 130}, kGhoulDark{90, 110, 80};
constexpr Rgb kCarapace{70, 110, 90}, kCarapaceLight{120, 170, 140}, kCarapaceDark{40, 66, 54};
constexpr Rgb kRust{140, 80, 50};

// --- The heavy thrower: a broad, hunched brute in iron plates ----------------------------------

// `arm`: 0 down at its side, 1 drawn back (wind-up), 2 thrust forward (release); `lowThrow` holds
// the weapon at hip height. `step` sets the legs.
void heavyThrower(Image& im, int arm, bool lowThrow, int step) {
    const int w = im.width;
    // Legs.
    thickLine(im, P{12, 34}, P{10 + step, 50}, 2, kIronDark);
    thickLine(im, P{18, 34}, P{20 - step, 50}, 2, kIron);
    // Body: a wide barrel of plate.
    im.fillEllipse(15, 24, 10, 12, kIron);
    im.fillRect(7, 22, 17, 2, kIronLight);
    im.fillRect(7, 28, 17, 1, kIronDark);
    // Head: small under a heavy brow.
    im.fillEllipse(17, 8, 5, 6, kHide);
    im.fillRect(12, 4, 11, 3, kIronDark);
    im.set(20, 8, kEye), im.set(21, 8, kEye);
    // The throwing arm.
    const int shoulderY = 17;
    P hand{};
    if (arm == 0) hand = P{22, 32};
    if (arm == 1) hand = lowThrow ? P{4, 32} : P{4, 6};
    if (arm == 2) hand = lowThrow ? P{w - 3, 33} : P{w - 3, 10};
    thickLine(im, P{20, shoulderY}, hand, 2, kHideDark);
    im.fillEllipse(hand.x, hand.y, 2, 2, kHide);
    if (arm == 1) { // the spinning weapon in hand
        im.fillEllipse(hand.x + 1, hand.y, 3, 3, kSteel);
        im.set(hand.x + 1, hand.y, kSteelDark);
    }
}

void spinner(Image& im, int turn) {
    im.fillEllipse(10, 10, 8, 8, kSteelDark);
    im.fillEllipse(10, 10, 6, 6, kSteel);
    for (int k = 0; k < 4; ++k) {
        const int dx = (turn + k) % 2 ? 9 : 0, dy = (turn + k) % 2 ? 0 : 9;
        const int sx = k < 2 ? 1 : -1;
        thickLine(im, P{10, 10}, P{10 + sx * dx, 10 + sx * dy}, 1, kSteelDark);
    }
    im.fillEllipse(10, 10, 2, 2, kRust);
}

void drawThrowerCells(Picture& common) {
    const int row = 240, h = 51;
    struct Pose {
        const char* name;
        int x, w, arm, step;
        bool low;
    };
    const Pose poses[] = {
        {"thrower low release", 0, 30, 2, 0, true},    {"thrower low wind-up", 30, 30, 1, 0, true},
        {"thrower high release", 60, 30, 2, 0, false}, {"thrower high wind-up", 90, 30, 1, 0, false},
        {"thrower walk 0", 120, 30, 0, -3, false},     {"thrower walk 1", 150, 30, 0, 0, false},
        {"thrower walk 2", 180, 30, 0, 3, false},      {"thrower high throw", 210, 31, 2, 1, false},
        {"thrower low throw", 241, 31, 2, 1, true}};
    for (const Pose& p : poses)
        drawCell(common, p.name, p.x, row, p.w, h,
                 [p](Image& im) { heavyThrower(im, p.arm, p.low, p.step); });
    for (int k = 0; k < 2; ++k)
        drawCell(common, "thrower shot " + std::to_string(k), 20 * k, 196, 20, 20,
                 [k](Image& im) { spinner(im, k); });
    // The pieces it falls apart into: head, legs, arm, chest plate, hand.
    drawCell(common, "thrower piece head", 0, 216, 10, 12, [](Image& im) {
        im.fillEllipse(5, 6, 4, 5, kHide);
        im.fillRect(1, 1, 8, 3, kIronDark);
        im.set(6, 6, kEye);
    });
    drawCell(common, "thrower piece legs", 12, 224, 22, 16, [](Image& im) {
        thickLine(im, P{6, 1}, P{4, 14}, 2, kIronDark);
        thickLine(im, P{15, 1}, P{17, 14}, 2, kIron);
    });
    drawCell(common, "thrower piece arm", 0, 229, 12, 10, [](Image& im) {
        thickLine(im, P{2, 2}, P{9, 7}, 2, kHideDark);
    });
    drawCell(common, "thrower piece plate", 34, 225, 14, 15, [](Image& im) {
        im.fillEllipse(7, 7, 6, 7, kIron);
        im.fillRect(1, 5, 12, 2, kIronLight);
    });
    // The hand's top row is the bottom row of the weapon's second cell: drawn below it.
    drawCell(
        common, "thrower piece hand", 38, 215, 10, 10, [](Image& im) { im.fillEllipse(5, 6, 4, 3, kHide); },
        false);
    common.sharedCells.push_back({"thrower piece hand", "thrower shot 1"});
}

// --- The leaping crawler: a low armoured beast on six short legs ---------------------------------

// `legs` sets the gait; `leap` stretches it out (26 high cells); `rear` shows it rearing back.
void crawler(Image& im, int legs, bool leap, bool rear) {
    const int base = im.height - 3;
    for (int k = 0; k < 3; ++k) {
        const int x = 10 + 11 * k, swing = ((legs + k) % 2 ? 3 : -3);
        if (leap)
            thickLine(im, P{x, base - 8}, P{x - 6, base}, 1, kCarapaceDark);
        else
            thickLine(im, P{x, base - 6}, P{x + swing, base}, 1, kCarapaceDark);
    }
    const int top = leap ? 6 : 5;
    const int tilt = rear ? -3 : 0;
    im.fillEllipse(20, base - 9 + tilt / 2, 17, 7 - (leap ? 0 : 1), kCarapace);
    for (int k = 0; k < 4; ++k)
        im.fillRect(8 + 7 * k, base - 14 + tilt / 2, 2, 9, kCarapaceDark);
    im.fillRect(6, top + (leap ? 4 : 3), 28, 2, kCarapaceLight);
    // Head with mandibles on the right.
    im.fillEllipse(37, base - 9 + tilt, 6, 5, kCarapaceDark);
    thickLine(im, P{40, base - 6 + tilt}, P{43, base - 3 + tilt}, 0, kBone);
    thickLine(im, P{40, base - 11 + tilt}, P{43, base - 13 + tilt}, 0, kBone);
    im.set(39, base - 10 + tilt, kEye), im.set(38, base - 10 + tilt, kEye);
    // Tail spike on the left.
    thickLine(im, P{4, base - 8}, P{0, base - 12}, 0, kCarapaceDark);
}

void drawCrawlerCells(Picture& common) {
    for (int k = 0; k < 3; ++k)
        drawCell(common, "crawler " + std::to_string(k), 276, 144 + 22 * k, 44, 22,
                 [k](Image& im) { crawler(im, k, false, false); });
    drawCell(common, "crawler leap", 276, 210, 44, 26, [](Image& im) { crawler(im, 0, true, false); });
    drawCell(common, "crawler hop back", 232, 210, 44, 26, [](Image& im) { crawler(im, 1, true, true); });
}

// --- The blade swinger: a skeleton knight with a long curved blade ------------------------------

void knightBody(Image& im, int cx, int lean) {
    thickLine(im, P{cx - 3, 30}, P{cx - 5, 47}, 1, kBoneDark);
    thickLine(im, P{cx + 3, 30}, P{cx + 5, 47}, 1, kBone);
    im.fillRect(cx - 6, 15, 12, 16, kIron);
    for (int r = 17; r < 30; r += 4)
        im.fillRect(cx - 5, r, 10, 1, kIronDark);
    im.fillEllipse(cx + lean, 8, 5, 6, kBone);
    im.fillRect(cx - 5 + lean, 2, 11, 3, kIronDark); // helmet rim
    im.set(cx + 2 + lean, 8, kEye);
    im.fillRect(cx - 1 + lean, 11, 4, 1, kBoneDark);
}

// The blade held: level at the shoulder, or slanting down.
void heldBlade(Image& im, P hand, P tip) {
    thickLine(im, hand, tip, 1, kSteel);
    im.line(hand.x, hand.y - 1, tip.x, tip.y - 1, colour::white);
    im.fillRect(hand.x - 1, hand.y - 2, 3, 5, kRust);
}

void drawSwingerCells(Picture& common) {
    const int row = 296;
    // Level stance: cells from x 160. Low stance: from x 0.
    for (int low = 0; low < 2; ++low) {
        const int base = low ? 0 : 160;
        const std::string s = low ? "low" : "level";
        drawCell(common, "swinger " + s + " stance", base, row, 32, 48, [low](Image& im) {
            knightBody(im, 14, 0);
            thickLine(im, P{18, 18}, P{24, 24}, 1, kBone);
            if (low)
                heldBlade(im, P{24, 25}, P{30, 45});
            else
                heldBlade(im, P{24, 24}, P{31, 12});
        });
        drawCell(common, "swinger " + s + " wind-up", base + 32, row, 46, 48, [low](Image& im) {
            knightBody(im, 19, -1);
            thickLine(im, P{16, 18}, P{8, 12}, 1, kBone);
            heldBlade(im, P{8, 12}, low ? P{1, 30} : P{1, 1});
        });
        drawCell(common, "swinger " + s + " swing", base + 78, row, 38, 48, [low](Image& im) {
            knightBody(im, 12, 1);
            thickLine(im, P{16, 18}, P{24, 20}, 1, kBone);
            heldBlade(im, P{24, 20}, low ? P{37, 38} : P{37, 18});
        });
        drawCell(common, "swinger " + s + " follow-through", base + 116, row, 34, 48, [low](Image& im) {
            knightBody(im, 12, 2);
            thickLine(im, P{16, 18}, P{27, low ? 30 : 22}, 1, kBone);
            im.fillRect(26, low ? 28 : 20, 4, 4, kRust); // the empty hand: the blade has flown
        });
    }
    // The blades it sends: level, and slanting down (drawn from top left to bottom right).
    drawCell(common, "swung blade level", 231, 171, 31, 5, [](Image& im) {
        im.fillRect(0, 1, 31, 3, kSteel);
        im.fillRect(0, 1, 31, 1, colour::white);
        im.fillRect(29, 2, 2, 1, kSteelDark);
    });
    drawCell(common, "swung blade diagonal", 231, 144, 23, 23, [](Image& im) {
        thickLine(im, P{1, 1}, P{21, 21}, 1, kSteel);
        im.line(2, 1, 22, 21, colour::white);
    });
}

// --- The stage's own sheet: the hopping walker, the swinger's rise, the launcher ------------------

// The tumbling ghoul. `pose`: 0 upright, 1 leaning, 2 flat in a cartwheel, 3 on its hands, 4 curled.
void ghoul(Image& im, int pose) {
    auto limb = [&](P a, P b) { thickLine(im, a, b, 1, kGhoulDark); };
    switch (pose) {
    case 0:
        limb(P{13, 30}, P{10, 47}), limb(P{19, 30}, P{22, 47});
        im.fillEllipse(16, 22, 6, 10, kGhoul);
        limb(P{12, 16}, P{6, 4}), limb(P{20, 16}, P{26, 4});
        im.fillEllipse(16, 8, 5, 6, kGhoul);
        im.set(18, 7, kEye);
        break;
    case 1:
        limb(P{10, 32}, P{4, 47}), limb(P{16, 33}, P{18, 47});
        im.fillEllipse(16, 24, 7, 9, kGhoul);
        limb(P{20, 18}, P{30, 12}), limb(P{14, 18}, P{20, 6});
        im.fillEllipse(23, 13, 5, 5, kGhoul);
        im.set(25, 12, kEye);
        break;
    case 2:
        limb(P{4, 20}, P{0, 30}), limb(P{6, 26}, P{2, 40});
        im.fillEllipse(16, 26, 11, 6, kGhoul);
        limb(P{26, 24}, P{31, 38}), limb(P{24, 30}, P{28, 44});
        im.fillEllipse(27, 20, 5, 5, kGhoul);
        im.set(29, 19, kEye);
        break;
    case 3:
        limb(P{12, 18}, P{8, 2}), limb(P{20, 18}, P{24, 2});
        im.fillEllipse(16, 26, 6, 10, kGhoul);
        limb(P{12, 36}, P{8, 47}), limb(P{20, 36}, P{24, 47});
        im.fillEllipse(16, 40, 5, 5, kGhoul);
        im.set(18, 41, kEye);
        break;
    default:
        im.fillEllipse(16, 32, 12, 12, kGhoul);
        limb(P{8, 40}, P{6, 47}), limb(P{24, 40}, P{26, 47});
        im.fillEllipse(20, 26, 5, 5, kGhoulDark);
        im.set(22, 25, kEye);
        break;
    }
}

// The swinger rising: broken slabs heaving up (the first cell's top left is a cracked block),
// then helmet and shoulders, then the whole knight half out of the ground.
void drawRiseCells(Picture& stage) {
    drawCell(stage, "swinger rise 0", 208, 0, 32, 32, [](Image& im) {
        // Its left half, a cracked block of the ruins, is also the secret passage block.
        const Rgb stone{128, 132, 112}, light{170, 172, 150}, dark{84, 88, 74}, crack{56, 56, 48};
        im.fillRect(0, 0, 16, 32, stone);
        im.fillRect(0, 0, 16, 1, light), im.fillRect(0, 15, 16, 1, dark), im.fillRect(0, 16, 16, 1, light);
        im.fillRect(15, 0, 1, 32, dark);
        im.line(3, 2, 9, 9, crack), im.line(9, 9, 6, 14, crack), im.line(9, 9, 13, 5, crack);
        im.line(4, 18, 10, 26, crack), im.line(10, 26, 12, 31, crack);
        im.fillRect(16, 26, 16, 6, Rgb{96, 70, 50}); // the ground it heaves up through
        im.fillEllipse(24, 25, 6, 4, kIronDark);     // the helmet's crown breaking out
        im.fillRect(25, 18, 5, 4, stone);
        im.fillRect(17, 21, 4, 3, dark);
    });
    drawCell(stage, "swinger rise 1", 208, 32, 32, 48, [](Image& im) {
        im.fillRect(0, 36, 32, 12, Rgb{96, 70, 50});
        im.fillRect(9, 28, 14, 9, kIron);
        im.fillEllipse(16, 22, 5, 6, kBone);
        im.fillRect(11, 16, 11, 3, kIronDark);
        im.set(18, 22, kEye);
    });
    drawCell(stage, "swinger rise 2", 208, 80, 32, 48, [](Image& im) {
        im.fillRect(0, 40, 32, 8, Rgb{96, 70, 50});
        knightBody(im, 15, 0);
        im.fillRect(0, 40, 32, 8, Rgb{96, 70, 50});
    });
}

void drawLauncherCells(Picture& stage) {
    drawCell(stage, "launcher", 146, 83, 32, 32, [](Image& im) {
        im.fillRect(0, 0, 32, 6, kIronDark); // the bracket on the wall
        im.fillRect(2, 6, 4, 24, kIronDark);
        thickLine(im, P{16, 6}, P{16, 14}, 1, kIron);
        im.fillRect(10, 14, 12, 16, kIron); // the weight it holds
        im.fillRect(10, 14, 12, 2, kIronLight);
        thickLine(im, P{24, 8}, P{31, 30}, 0, kSteel); // the folded blades
        thickLine(im, P{8, 8}, P{6, 30}, 0, kSteel);
    });
    drawCell(stage, "dropped weight", 178, 83, 18, 24, [](Image& im) {
        im.fillRect(7, 0, 4, 5, kIron);
        im.fillRect(1, 5, 16, 18, kIron);
        im.fillRect(1, 5, 16, 3, kIronLight);
        im.fillRect(1, 20, 16, 3, kIronDark);
        im.fillRect(4, 11, 10, 2, kIronDark);
    });
    // The homing blade, pointing down: a hub with a long blade either side of it.
    drawCell(stage, "homing blade", 183, 41, 9, 40, [](Image& im) {
        for (int j = 0; j < 40; ++j) {
            const int half = j < 20 ? j / 5 : (39 - j) / 5;
            im.fillRect(4 - half, j, 2 * half + 1, 1, kSteel);
        }
        im.fillRect(4, 0, 1, 40, colour::white);
        im.fillEllipse(4, 20, 3, 3, kRust);
    });
}

void drawHopperCells(Picture& stage) {
    const struct {
        int x, y, pose;
    } cells[] = {{88, 120, 0}, {120, 120, 1}, {152, 120, 2}, {88, 168, 3}, {120, 168, 4}};
    for (const auto& c : cells)
        drawCell(stage, "hopping walker " + std::to_string(c.pose), c.x, c.y, 32, 48,
                 [p = c.pose](Image& im) { ghoul(im, p); });
}

void drawGalleryCells(Picture& stage, Picture& common) {
    drawThrowerCells(common);
    drawCrawlerCells(common);
    drawSwingerCells(common);
    drawRiseCells(stage);
    drawLauncherCells(stage);
    drawHopperCells(stage);
}

const bool kRegistered = registerStageCells(3, "gallery", drawGalleryCells);

} // namespace
