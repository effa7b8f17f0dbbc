// data/player.png (the hunter's poses, items, HUD, font, game-over and closing pictures) and
// data/weapons.png (the lash in its swing cells and the sub-weapons).
#include <cmath>

#include "art.h"
#include "core/arith.h"

namespace {

constexpr Rgb kSkin{236, 188, 140}, kHair{150, 72, 30}, kTunic{52, 118, 70}, kTunicDark{34, 80, 48};
constexpr Rgb kBelt{130, 86, 40}, kLeg{96, 66, 48}, kLegBack{64, 44, 34}, kBoot{70, 40, 30},
    kScarf{204, 40, 40};
constexpr Rgb kSteel{200, 208, 220}, kSteelDark{110, 118, 136}, kGold{240, 200, 60}, kRed{220, 30, 40};
constexpr Rgb kLash{150, 96, 50}, kLashLight{200, 150, 90}, kChainLash{190, 196, 210};

// The hunter's body, facing right, in cell coordinates.
struct Pose {
    P head, shoulder, hip;
    P frontKnee, frontFoot, backKnee, backFoot;
    P frontElbow, frontHand, backElbow, backHand;
};

Pose moved(Pose p, int dx, int dy) {
    for (P* q : {&p.head, &p.shoulder, &p.hip, &p.frontKnee, &p.frontFoot, &p.backKnee, &p.backFoot,
                 &p.frontElbow, &p.frontHand, &p.backElbow, &p.backHand})
        q->x += dx, q->y += dy;
    return p;
}

void drawFigure(Image& img, int ox, int oy, const Pose& p) {
    auto at = [&](P q) { return P{ox + q.x, oy + q.y}; };
    // Back limbs first, darker.
    thickLine(img, at(p.shoulder), at(p.backElbow), 1, kTunicDark);
    thickLine(img, at(p.backElbow), at(p.backHand), 1, shade(kSkin, 0.8));
    thickLine(img, at(p.hip), at(p.backKnee), 2, kLegBack);
    thickLine(img, at(p.backKnee), at(p.backFoot), 1, kLegBack);
    img.fillRect(ox + p.backFoot.x - 2, oy + p.backFoot.y - 1, 5, 2, shade(kBoot, 0.8));
    // Torso and belt.
    thickLine(img, at(p.shoulder), at(p.hip), 3, kTunic);
    P belt{(p.hip.x * 3 + p.shoulder.x) / 4, (p.hip.y * 3 + p.shoulder.y) / 4};
    thickLine(img, P{ox + belt.x - 3, oy + belt.y}, P{ox + belt.x + 3, oy + belt.y}, 0, kBelt);
    // Front leg with its boot.
    thickLine(img, at(p.hip), at(p.frontKnee), 2, kLeg);
    thickLine(img, at(p.frontKnee), at(p.frontFoot), 1, kLeg);
    img.fillRect(ox + p.frontFoot.x - 2, oy + p.frontFoot.y - 2, 6, 3, kBoot);
    // Head: face, hair swept back, an eye looking ahead, the red scarf at the neck.
    P h = at(p.head);
    img.fillEllipse(h.x, h.y, 4, 5, kSkin);
    img.fillEllipse(h.x - 1, h.y - 3, 4, 3, kHair);
    img.fillRect(h.x - 5, h.y - 2, 3, 5, kHair);
    img.set(h.x + 2, h.y, colour::ink);
    P s = at(p.shoulder);
    thickLine(img, P{s.x - 2, s.y - 2}, P{s.x + 2, s.y - 2}, 1, kScarf);
    thickLine(img, P{s.x - 2, s.y - 2}, P{s.x - 6, s.y + 1}, 0, kScarf);
    // Front arm over the body.
    thickLine(img, at(p.shoulder), at(p.frontElbow), 1, kTunic);
    thickLine(img, at(p.frontElbow), at(p.frontHand), 1, kSkin);
}

const Pose kStand{{17, 8},  {16, 17}, {16, 29}, {18, 38}, {19, 45}, {14, 38},
                  {12, 45}, {19, 23}, {20, 28}, {13, 23}, {12, 28}};
const Pose kWalk1{{18, 8}, {17, 17}, {16, 29}, {21, 37}, {24, 45}, {12, 38},
                  {8, 45}, {14, 23}, {12, 28}, {20, 22}, {22, 27}};
const Pose kWalk2{{17, 9},  {16, 18}, {16, 30}, {18, 38}, {17, 45}, {15, 39},
                  {14, 45}, {17, 24}, {18, 29}, {15, 24}, {14, 29}};
const Pose kWalk3{{18, 8},  {17, 17}, {16, 29}, {13, 38}, {9, 45}, {20, 37},
                  {23, 45}, {20, 22}, {23, 27}, {13, 23}, {11, 28}};
const Pose kCrouch{{19, 24}, {17, 32}, {14, 41}, {22, 39}, {22, 45}, {9, 44},
                   {4, 45},  {21, 36}, {24, 39}, {14, 37}, {13, 41}};
const Pose kAir{{17, 6}, {16, 15}, {16, 27}, {22, 31}, {20, 39}, {12, 34},
                {9, 41}, {21, 13}, {24, 9},  {11, 14}, {8, 11}};
const Pose kHurt{{11, 12}, {13, 20}, {17, 31}, {22, 38}, {25, 45}, {15, 39},
                 {12, 45}, {20, 15}, {25, 10}, {8, 18},  {4, 13}};
const Pose kDying{{21, 27}, {18, 32}, {13, 40}, {20, 42}, {21, 46}, {10, 45},
                  {4, 46},  {21, 38}, {22, 43}, {14, 38}, {15, 43}};
const Pose kLying{{41, 42}, {34, 43}, {21, 43}, {12, 42}, {4, 43}, {13, 45},
                  {5, 46},  {30, 45}, {26, 46}, {36, 45}, {40, 46}};
// Climbing: both hands grip the chain or ladder just ahead of the body, one above the other, the
// elbows out in front, so that the arms stand clear of the face and the climb reads at a glance.
const Pose kClimb{{15, 11}, {15, 20}, {15, 32}, {20, 38}, {18, 46}, {12, 41},
                  {12, 48}, {22, 15}, {20, 4},  {22, 24}, {19, 18}};
const Pose kClimb1{{15, 10}, {15, 19}, {15, 31}, {20, 35}, {19, 42}, {12, 40},
                   {12, 48}, {23, 11}, {20, 1},  {22, 27}, {19, 22}};
const Pose kClimb2{{15, 12}, {15, 21}, {15, 33}, {20, 41}, {18, 49}, {12, 37},
                   {13, 44}, {22, 25}, {19, 19}, {22, 14}, {20, 5}};

Pose slope(Pose p, int lean) {
    p.head.x += lean, p.shoulder.x += lean;
    return p;
}

// The swing's four cells: the front arm draws back, rises and strikes forward.
Pose swing(Pose p, int step) {
    static const P elbows[4] = {{12, 21}, {12, 15}, {16, 9}, {24, 16}};
    static const P hands[4] = {{7, 23}, {9, 13}, {15, 3}, {30, 15}};
    int dy = p.shoulder.y - 17;
    p.frontElbow = P{elbows[step].x, elbows[step].y + dy};
    p.frontHand = P{hands[step].x, hands[step].y + dy};
    return p;
}

void drawItem(Image& img, int type, int x, int y, bool flash) {
    Rgb glow = flash ? colour::white : kGold;
    switch (type) {
    case 0: // a small heart
        img.fillEllipse(x + 6, y + 7, 2, 2, kRed), img.fillEllipse(x + 9, y + 7, 2, 2, kRed);
        for (int j = 0; j < 4; ++j)
            img.fillRect(x + 5 + j, y + 8 + j, 6 - 2 * j, 1, kRed);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 1: // a big heart
        img.fillEllipse(x + 5, y + 6, 3, 3, kRed), img.fillEllipse(x + 10, y + 6, 3, 3, kRed);
        for (int j = 0; j < 7; ++j)
            img.fillRect(x + 2 + j, y + 7 + j, 12 - 2 * j, 1, kRed);
        img.set(x + 4, y + 5, colour::white);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 2: // a coiled chain lash
        for (int k = 0; k < 3; ++k)
            img.frameRect(x + 3 + k * 2, y + 3 + k * 2, 10 - k * 4, 10 - k * 4, kChainLash);
        img.fillRect(x + 1, y + 11, 5, 3, kLash);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 3: // the stage-clear orb
        img.fillEllipse(x + 8, y + 8, 6, 6, flash ? colour::white : Rgb{80, 160, 255});
        img.fillEllipse(x + 8, y + 8, 3, 3, flash ? kGold : Rgb{200, 230, 255});
        img.set(x + 6, y + 5, colour::white);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 4: // nothing: a faint sparkle
        img.set(x + 8, y + 6, Rgb{255, 255, 200}), img.set(x + 8, y + 10, Rgb{255, 255, 200});
        img.set(x + 6, y + 8, Rgb{255, 255, 200}), img.set(x + 10, y + 8, Rgb{255, 255, 200});
        break;
    case 5: // an extra life: the hunter's head
        img.fillEllipse(x + 8, y + 8, 5, 6, kSkin);
        img.fillEllipse(x + 7, y + 5, 5, 3, kHair);
        img.set(x + 10, y + 8, colour::ink);
        img.fillRect(x + 4, y + 13, 9, 2, glow == colour::white ? colour::white : kScarf);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 6: // the dagger; its middle rows serve as the menu cursor
        img.fillRect(x + 1, y + 5, 4, 2, kBelt);
        img.fillRect(x + 5, y + 4, 2, 4, kGold);
        img.fillRect(x + 7, y + 5, 7, 2, kSteel);
        img.set(x + 14, y + 5, kSteel);
        img.fillRect(x + 7, y + 6, 7, 1, kSteelDark);
        img.outline(x, y + 4, 16, 4, colour::ink);
        break;
    case 7: // the returning cross
        img.fillRect(x + 6, y + 2, 4, 12, kSteel), img.fillRect(x + 2, y + 6, 12, 4, kSteel);
        img.fillRect(x + 7, y + 7, 2, 2, kRed);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 8: // the axe
        thickLine(img, P{x + 4, y + 14}, P{x + 11, y + 4}, 0, kBelt);
        img.fillEllipse(x + 10, y + 5, 4, 3, kSteel);
        img.fillRect(x + 8, y + 4, 2, 3, kSteelDark);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 9: // the flask of holy water
        img.fillEllipse(x + 8, y + 10, 4, 4, Rgb{90, 150, 255});
        img.fillRect(x + 7, y + 3, 3, 4, Rgb{170, 200, 255});
        img.fillRect(x + 6, y + 2, 5, 1, kBelt);
        img.set(x + 6, y + 9, colour::white);
        img.outline(x, y, 16, 16, colour::ink);
        break;
    case 10: // meat on the bone
        img.fillEllipse(x + 9, y + 8, 5, 4, Rgb{170, 70, 50});
        img.fillEllipse(x + 8, y + 7, 2, 1, Rgb{220, 120, 90});
        img.fillRect(x + 1, y + 9, 4, 2, Rgb{240, 230, 210});
        img.outline(x, y, 16, 16, colour::ink);
        break;
    }
}

void drawBoldText(Image& img, const Font& font, int x, int y, int h, const std::string& text, Rgb top,
                  Rgb bottom, int advance) {
    for (size_t k = 0; k < text.size(); ++k) {
        const auto& g = font.glyph(text[k]);
        for (int yy = 0; yy < h - 1; ++yy) {
            int j = yy * 7 / (h - 1);
            Rgb c = yy < (h - 1) / 2 ? top : bottom;
            for (int i = 0; i < 5; ++i)
                if (g[size_t(j)][size_t(i)] == '#') {
                    img.fillRect(x + int(k) * advance + i * 2, y + yy, 2, 1, c);
                    img.fillRect(x + int(k) * advance + i * 2 + 1, y + yy + 1, 2, 1, colour::ink);
                }
        }
        for (int yy = 0; yy < h - 1; ++yy) {
            int j = yy * 7 / (h - 1);
            Rgb c = yy < (h - 1) / 2 ? top : bottom;
            for (int i = 0; i < 5; ++i)
                if (g[size_t(j)][size_t(i)] == '#')
                    img.fillRect(x + int(k) * advance + i * 2, y + yy, 2, 1, c);
        }
    }
}

// The small caps of the HUD's "SCORE" label, 3x5 each.
const std::vector<std::string> kTinyScore = {
    "###.###.###.###.###", "#...#...#.#.#.#.#..", "###.#...#.#.##..##.",
    "..#.#...#.#.#.#.#..", "###.###.###.#.#.###",
};

} // namespace

Picture drawPlayerPicture(const Font& font) {
    Picture pic{"data/player.png", Image(320, 320), {}, {}};
    Image& img = pic.image;
    auto cell = [&](const std::string& name, int x, int y, int w, int h, bool mayBeEmpty = false) {
        pic.cells.push_back({name, x, y, w, h, mayBeEmpty});
    };
    auto figure = [&](const std::string& name, int x, int y, const Pose& p, int w = 32, int h = 48) {
        Image part(w, h); // drawn alone, so no limb strays into the next cell
        drawFigure(part, 0, 0, p);
        part.outline(0, 0, w, h, colour::ink);
        img.blit(part, 0, 0, w, h, x, y);
        cell(name, x, y, w, h);
    };

    // Rows 0 (flat), 48 (crouch), 96 (up a slope, airborne), 144 (down a slope), 192 (climbing).
    const Pose rowBase[5] = {kStand, kCrouch, kAir, slope(kStand, -1), kClimb};
    const int rowY[5] = {0, 48, 96, 144, 192};
    for (int r = 0; r < 5; ++r) {
        int h = r == 4 ? 50 : 48;
        figure("row" + std::to_string(rowY[r]) + " still", 0, rowY[r], rowBase[r], 32, h);
        for (int s = 0; s < 4; ++s)
            figure("row" + std::to_string(rowY[r]) + " swing " + std::to_string(32 + 32 * s), 32 + 32 * s,
                   rowY[r], swing(rowBase[r], s), 32, h);
    }
    // In the ending the hunter is shrunk to 1x1 at its cell's corner: it shows nothing.
    cell("ending shrunk", 0, 0, 1, 1, true);
    pic.sharedCells.push_back({"ending shrunk", "row0 still"});
    const Pose walks[3] = {kWalk1, kWalk2, kWalk3};
    for (int k = 0; k < 3; ++k) {
        figure("walk " + std::to_string(168 + 32 * k), 168 + 32 * k, 0, walks[k]);
        figure("walk up " + std::to_string(168 + 32 * k), 168 + 32 * k, 96, moved(slope(walks[k], 2), 0, -1));
        figure("walk down " + std::to_string(168 + 32 * k), 168 + 32 * k, 144, slope(walks[k], -2));
    }
    figure("hurt", 168, 48, kHurt);
    figure("dying", 200, 48, kDying);
    figure("lying", 232, 48, kLying, 48, 48);
    figure("climb 168", 168, 192, kClimb1, 32, 50);
    figure("climb 200", 200, 192, kClimb2, 32, 50);

    // The sub-weapon at the hand while it is thrown.
    thickLine(img, P{161, 18}, P{166, 13}, 0, kSteel);
    img.set(162, 18, kBelt), img.set(161, 19, kBelt);
    img.outline(160, 12, 8, 8, colour::ink);
    cell("throw", 160, 12, 8, 8);

    // Game over: a grave with the lash laid over it.
    {
        const int x = 280, y = 0;
        img.fillRect(x + 6, y + 62, 28, 10, Rgb{70, 60, 50});
        img.fillRect(x + 10, y + 18, 20, 46, Rgb{140, 140, 150});
        img.fillEllipse(x + 20, y + 18, 10, 8, Rgb{140, 140, 150});
        img.fillRect(x + 18, y + 20, 4, 22, Rgb{90, 90, 100});
        img.fillRect(x + 13, y + 26, 14, 4, Rgb{90, 90, 100});
        thickLine(img, P{x + 4, y + 60}, P{x + 14, y + 50}, 0, kLash);
        thickLine(img, P{x + 14, y + 50}, P{x + 28, y + 56}, 0, kLash);
        thickLine(img, P{x + 28, y + 56}, P{x + 36, y + 50}, 0, kLash);
        img.outline(x, y, 40, 74, colour::ink);
        cell("game over picture", x, y, 40, 74);
    }

    // The font row.
    for (int c = 48; c <= 91; ++c) {
        const Rgb shadow{40, 40, 60};
        drawText(img, font, 7 * (c - 48), 248, std::string(1, char(c)), Rgb{240, 240, 240}, 1, 1, 6, &shadow);
        cell(std::string("glyph ") + char(c), 7 * (c - 48), 248, 7, 8, c == 91);
    }

    // HUD panel, with its sub-weapon frame and the health trough.
    {
        const int x = 0, y = 256;
        img.fillRect(x, y, 96, 32, Rgb{20, 24, 48});
        img.frameRect(x, y, 96, 32, Rgb{150, 150, 190});
        img.frameRect(x + 1, y + 1, 94, 30, Rgb{60, 60, 100});
        img.frameRect(x + 4, y + 4, 20, 20, Rgb{200, 180, 90});
        img.fillRect(x + 26, y + 10, 66, 8, Rgb{50, 10, 14});
        cell("hud panel", x, y, 96, 32);
    }
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 19; ++i)
            if (kTinyScore[size_t(j)][size_t(i)] == '#') img.set(96 + i, 256 + j, Rgb{255, 220, 120});
    cell("score label", 96, 256, 19, 5);
    img.fillRect(116, 256, 3, 6, Rgb{230, 40, 40});
    img.fillRect(116, 256, 3, 2, Rgb{255, 140, 140});
    cell("health pip", 116, 256, 4, 6);
    {
        const int x = 224, y = 256;
        img.fillRect(x, y, 90, 16, Rgb{20, 24, 48});
        img.frameRect(x, y, 90, 16, Rgb{150, 150, 190});
        img.fillRect(x + 16, y + 4, 66, 8, Rgb{50, 10, 14});
        img.fillRect(x + 4, y + 5, 9, 6, Rgb{180, 60, 200});
        // The ENEMY label stands on the frame's top edge (its lowest two rows fall on the frame's
        // first two), so the edge stops short of the label there and the glyphs show whole.
        img.fillRect(x + 47, y, 38, 2, kKey);
        cell("boss gauge", x, y, 90, 16);
        img.fillRect(314, 256, 3, 6, Rgb{255, 150, 30});
        img.fillRect(314, 256, 3, 2, Rgb{255, 230, 140});
        cell("boss gauge pip", 314, 256, 4, 6);
    }
    drawBoldText(img, font, 98, 272, 11, "GAME OVER", Rgb{255, 80, 60}, Rgb{180, 20, 20}, 11);
    cell("game over banner", 96, 272, 103, 11);
    drawBoldText(img, font, 211, 272, 11, "THE END", Rgb{255, 230, 150}, Rgb{220, 160, 60}, 10);
    cell("closing picture", 208, 272, 76, 11);

    for (int t = 0; t <= 10; ++t) {
        Image part(16, 16);
        drawItem(part, t, 0, 0, false);
        img.blit(part, 0, 0, 16, 16, 16 * t, 288);
        cell("item " + std::to_string(t), 16 * t, 288, 16, 16, t == 4);
    }
    drawItem(img, 3, 48, 304, true);
    cell("item 3 flash", 48, 304, 16, 16);
    drawItem(img, 5, 80, 304, true);
    cell("item 5 flash", 80, 304, 16, 16);
    cell("menu cursor", 96, 292, 16, 8);
    pic.sharedCells.push_back({"menu cursor", "item 6"});
    return pic;
}

namespace {

// One lash cell: a braided line through the given points.
void lashPath(Image& img, const std::vector<P>& pts, bool chain) {
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        thickLine(img, pts[i], pts[i + 1], chain ? 1 : 0, chain ? kChainLash : kLash);
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        for (int k = 0; k < 8; k += 3) {
            int x = pts[i].x + (pts[i + 1].x - pts[i].x) * k / 8,
                y = pts[i].y + (pts[i + 1].y - pts[i].y) * k / 8;
            img.set(x, y, chain ? kSteelDark : kLashLight);
        }
}

} // namespace

Picture drawWeaponsPicture() {
    Picture pic{"data/weapons.png", Image(128, 224), {}, {}};
    Image& img = pic.image;
    auto cell = [&](const std::string& name, int x, int y, int w, int h) {
        pic.cells.push_back({name, x, y, w, h});
    };
    // Lash rows: 0 the chain lash (level 2), 48 the leather lash (level 1). The cells sit where
    // the strike places them around the hunter, so each picks up from the hand of that swing cell.
    for (int level = 2; level >= 1; --level) {
        const int y = level == 2 ? 0 : 48;
        const bool chain = level == 2;
        lashPath(img, {{5, y + 1}, {4, y + 8}, {5, y + 15}, {3, y + 22}}, chain); // hanging back
        img.outline(0, y, 8, 24, colour::ink);
        cell("lash " + std::to_string(level) + " back", 0, y, 8, 24);
        // Before its first update a new strike is 1x1 at its row's corner: it shows nothing.
        cell("lash " + std::to_string(level) + " thrown", 0, y, 1, 1);
        pic.cells.back().mayBeEmpty = true;
        pic.sharedCells.push_back(
            {"lash " + std::to_string(level) + " thrown", "lash " + std::to_string(level) + " back"});
        lashPath(img, {{8 + 21, y + 1}, {8 + 14, y + 6}, {8 + 7, y + 14}, {8 + 2, y + 24}},
                 chain); // trailing low
        img.outline(8, y, 24, 26, colour::ink);
        cell("lash " + std::to_string(level) + " raise", 8, y, 24, 26);
        lashPath(img,
                 {{32 + 29, y + 4},
                  {32 + 20, y + 2},
                  {32 + 10, y + 6},
                  {32 + 4, y + 16},
                  {32 + 2, y + 30},
                  {32 + 4, y + 44}},
                 chain); // arcing over the head
        img.outline(32, y, 32, 48, colour::ink);
        cell("lash " + std::to_string(level) + " over", 32, y, 32, 48);
        const int w = chain ? 58 : 42;
        lashPath(img, {{64, y + 3}, {64 + w - 4, y + 3}}, chain); // straight out
        img.fillRect(64 + w - 4, y + 2, 3, 3, chain ? kGold : kLashLight);
        img.outline(64, y, w, 8, colour::ink);
        cell("lash " + std::to_string(level) + " strike", 64, y, w, 8);
    }
    // The dagger flying straight.
    img.fillRect(0, 145, 5, 2, kBelt);
    img.fillRect(5, 144, 2, 4, kGold);
    img.fillRect(7, 145, 12, 2, kSteel);
    img.set(19, 145, kSteel);
    cell("dagger", 0, 144, 20, 4);
    // The axe turning in four cells.
    for (int k = 0; k < 4; ++k) {
        const int x = 20 * k, y = 148;
        double a = k * kPi / 2;
        P c{x + 10, y + 10};
        P head{c.x + int(std::lround(6 * std::cos(a))), c.y + int(std::lround(6 * std::sin(a)))};
        P tail{c.x - int(std::lround(7 * std::cos(a))), c.y - int(std::lround(7 * std::sin(a)))};
        thickLine(img, tail, head, 0, kBelt);
        img.fillEllipse(head.x, head.y, 3, 3, kSteel);
        img.outline(x, y, 20, 20, colour::ink);
        cell("axe " + std::to_string(k), x, y, 20, 20);
    }
    // The returning cross spinning in three cells.
    for (int k = 0; k < 3; ++k) {
        const int x = 24 * k, y = 168;
        double a = k * kPi / 6;
        for (int arm = 0; arm < 4; ++arm) {
            double b = a + arm * kPi / 2;
            thickLine(
                img, P{x + 12, y + 12},
                P{x + 12 + int(std::lround(9 * std::cos(b))), y + 12 + int(std::lround(9 * std::sin(b)))}, 1,
                kSteel);
        }
        img.fillRect(x + 11, y + 11, 2, 2, kRed);
        img.outline(x, y, 24, 24, colour::ink);
        cell("cross " + std::to_string(k), x, y, 24, 24);
    }
    // The flask.
    img.fillEllipse(4, 196, 3, 3, Rgb{90, 150, 255});
    img.fillRect(3, 192, 2, 2, Rgb{170, 200, 255});
    cell("flask", 0, 192, 8, 8);
    // Holy fire: igniting, then burning in three flickers.
    for (int k = 0; k < 5; ++k) {
        const int x = 16 * k, y = 206;
        int h = k == 0 ? 6 : k == 1 ? 12 : 17;
        int sway = k >= 2 ? (k - 3) : 0;
        img.fillEllipse(x + 8, y + 17 - h / 2, 6, h / 2, Rgb{90, 140, 255});
        img.fillEllipse(x + 8 + sway, y + 17 - h / 2 + 1, 3, h / 3, Rgb{200, 230, 255});
        cell("fire " + std::to_string(k), x, y, 16, 18);
    }
    return pic;
}
