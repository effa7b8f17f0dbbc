// data/common.png: the common enemies, effects, holders and the boss-clear orb.
#include <cmath>
#include <functional>

#include "art.h"

namespace {

constexpr Rgb kZombie{110, 160, 90}, kZombieDark{70, 110, 60}, kRags{110, 80, 120};
constexpr Rgb kBone{232, 228, 210}, kBoneDark{160, 150, 130}, kArmour{90, 100, 130};
constexpr Rgb kHead{200, 210, 90}, kWing{170, 120, 200}, kBat{110, 60, 150}, kBatDark{70, 30, 100};
constexpr Rgb kSpider{150, 40, 40}, kFire1{255, 250, 200}, kFire2{255, 200, 60}, kFire3{230, 90, 30};

// The ground walker, hunched, arms reaching ahead; `step` swings its legs.
void walker(Image& im, int step, int h) {
    const int top = 0; // a shorter cell shows the top of the figure, the rest still underground
    (void)h;
    int lift = step == 1 ? 0 : (step == 0 ? 2 : -2);
    thickLine(im, P{12, top + 22}, P{10 - lift, 43}, 1, kZombieDark);
    thickLine(im, P{13, top + 22}, P{14 + lift, 43}, 1, kRags);
    thickLine(im, P{11, top + 10}, P{12, top + 24}, 3, kRags);
    im.fillEllipse(15, top + 7, 4, 5, kZombie);
    im.set(17, top + 6, Rgb{255, 40, 40});
    thickLine(im, P{13, top + 13}, P{22, top + 16}, 1, kZombie);
    thickLine(im, P{10, top + 13}, P{19, top + 18}, 1, kZombieDark);
}

} // namespace

Picture drawCommonPicture() {
    // 352 rows: the later stages' cells below row 240 (the fourth stage's bird feathers at 344).
    Picture pic{"data/common.png", Image(320, 352), {}, {}};

    // Ground walkers (kind 30): three walking cells; the rising form reuses the last one.
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "walker " + std::to_string(k), 48 + 24 * k, 0, 24, 44,
                 [&](Image& im) { walker(im, k, 44); });
    pic.cells.push_back({"rise 36", 96, 0, 24, 36});
    pic.sharedCells.push_back({"rise 36", "walker 2"});
    // The rising form: hands, then head and shoulders break out of the ground.
    drawCell(pic, "rise hands", 0, 0, 24, 24, [](Image& im) {
        for (int x : {6, 15}) {
            // The fingertips in the top row: the first rows that break the ground show them.
            thickLine(im, P{x, 23}, P{x + 1, 2}, 1, kZombie);
            im.fillRect(x - 1, 0, 4, 3, kZombie);
        }
        im.fillRect(2, 21, 20, 3, Rgb{90, 70, 50});
    });
    drawCell(pic, "rise 16", 24, 0, 24, 16, [](Image& im) {
        im.fillEllipse(12, 8, 4, 5, kZombie);
        im.set(14, 7, Rgb{255, 40, 40});
        im.fillRect(2, 13, 20, 3, Rgb{90, 70, 50});
    });
    drawCell(pic, "rise 20", 0, 24, 24, 20, [](Image& im) { walker(im, 1, 20); });
    drawCell(pic, "rise 28", 24, 16, 24, 28, [](Image& im) { walker(im, 1, 28); });

    // Arc throwers (kind 41): an armoured bone warrior, walking, then throwing.
    for (int k = 0; k < 6; ++k) {
        int w = k == 5 ? 28 : 24;
        drawCell(pic, "thrower " + std::to_string(k), 120 + 24 * k, 0, w, 48, [k](Image& im) {
            int swingLeg = (k % 2) ? 3 : -3;
            thickLine(im, P{12, 28}, P{12 + swingLeg, 47}, 1, kBone);
            thickLine(im, P{12, 28}, P{12 - swingLeg, 47}, 1, kBoneDark);
            im.fillRect(7, 14, 10, 15, kArmour);
            for (int r = 16; r < 28; r += 3)
                im.fillRect(8, r, 8, 1, kBoneDark);
            im.fillEllipse(12, 8, 5, 6, kBone);
            im.fillRect(13, 6, 2, 2, colour::ink), im.fillRect(9, 6, 2, 2, colour::ink);
            im.fillRect(10, 11, 4, 1, colour::ink);
            if (k == 5)
                thickLine(im, P{14, 16}, P{25, 6}, 1, kBone); // the throwing arm raised
            else if (k == 4)
                thickLine(im, P{12, 16}, P{4, 8}, 1, kBone);
            else
                thickLine(im, P{14, 16}, P{18, 26}, 1, kBone);
        });
    }
    // Its spinning bone.
    for (int k = 0; k < 2; ++k)
        drawCell(pic, "thrower shot " + std::to_string(k), 32, 120 + 12 * k, 12, 12, [k](Image& im) {
            P a = k ? P{2, 6} : P{6, 2}, b = k ? P{9, 6} : P{6, 9};
            thickLine(im, a, b, 0, kBone);
            im.fillEllipse(a.x, a.y, 1, 1, kBone), im.fillEllipse(b.x, b.y, 1, 1, kBone);
        });
    // What flies off a beaten bone warrior or knight beside its scattered bones: the skull, and a
    // dented piece of the knight's armour.
    drawCell(pic, "broken skull", 44, 120, 12, 12, [](Image& im) {
        im.fillEllipse(6, 5, 4, 4, kBone);
        im.fillRect(4, 8, 5, 3, kBone);
        im.fillRect(3, 4, 2, 2, colour::ink), im.fillRect(7, 4, 2, 2, colour::ink);
        im.set(6, 7, kBoneDark), im.fillRect(5, 10, 3, 1, kBoneDark);
    });
    drawCell(pic, "broken plate", 44, 132, 12, 12, [](Image& im) {
        im.fillRect(2, 3, 8, 6, Rgb{120, 140, 170});
        im.fillRect(2, 3, 8, 1, Rgb{170, 185, 210});
        im.fillRect(3, 9, 6, 1, Rgb{70, 80, 110});
        im.set(5, 5, Rgb{70, 80, 110}), im.set(6, 6, Rgb{70, 80, 110});
    });

    // Edge flyers (kind 44): a flying head with flapping wings.
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "flyer " + std::to_string(k), 64, 88 + 18 * k, 18, 18, [k](Image& im) {
            int wy = k == 0 ? 2 : k == 1 ? 7 : 13;
            thickLine(im, P{3, wy}, P{8, 9}, 1, kWing);
            thickLine(im, P{14, wy}, P{10, 9}, 1, kWing);
            im.fillEllipse(9, 10, 4, 5, kHead);
            im.set(11, 9, Rgb{255, 40, 40}), im.set(7, 9, Rgb{255, 40, 40});
            im.fillRect(8, 13, 3, 1, colour::ink);
        });
    // Leapers (kinds 45, 46): a bat, wings up, spread and down, and hanging perched.
    drawCell(pic, "leaper up", 0, 44, 29, 31, [](Image& im) {
        im.fillEllipse(14, 22, 4, 5, kBat);
        thickLine(im, P{11, 20}, P{3, 2}, 1, kBatDark), thickLine(im, P{17, 20}, P{25, 2}, 1, kBatDark);
        thickLine(im, P{3, 2}, P{6, 14}, 0, kBatDark), thickLine(im, P{25, 2}, P{22, 14}, 0, kBatDark);
        im.set(13, 21, Rgb{255, 220, 0}), im.set(15, 21, Rgb{255, 220, 0});
    });
    drawCell(pic, "leaper spread", 29, 44, 29, 16, [](Image& im) {
        im.fillEllipse(14, 8, 4, 5, kBat);
        thickLine(im, P{11, 7}, P{1, 4}, 1, kBatDark), thickLine(im, P{17, 7}, P{27, 4}, 1, kBatDark);
        im.set(13, 7, Rgb{255, 220, 0}), im.set(15, 7, Rgb{255, 220, 0});
    });
    drawCell(pic, "leaper down", 29, 60, 29, 21, [](Image& im) {
        im.fillEllipse(14, 7, 4, 5, kBat);
        thickLine(im, P{11, 8}, P{3, 18}, 1, kBatDark), thickLine(im, P{17, 8}, P{25, 18}, 1, kBatDark);
        im.set(13, 6, Rgb{255, 220, 0}), im.set(15, 6, Rgb{255, 220, 0});
    });
    drawCell(pic, "leaper perched", 58, 44, 22, 16, [](Image& im) {
        im.fillRect(9, 0, 4, 2, kBatDark);
        im.fillEllipse(11, 8, 5, 7, kBatDark);
        im.fillEllipse(11, 9, 3, 5, kBat);
        im.set(10, 11, Rgb{255, 220, 0}), im.set(12, 11, Rgb{255, 220, 0});
    });

    // Scatter bits (kind 47, row 82): chips of stone.
    for (int k = 0; k < 4; ++k)
        drawCell(
            pic, "bit " + std::to_string(k), 8 * k, 82, 8, 4,
            [k](Image& im) {
                im.fillRect(1 + k % 2, 0 + k / 2, 5, 3, Rgb{170, 160, 150});
                im.set(2 + k % 2, 1, Rgb{230, 220, 210});
            },
            false);

    // Hit spark and the seven steps of the destruction burst.
    drawCell(
        pic, "spark", 0, 88, 8, 8,
        [](Image& im) {
            thickLine(im, P{0, 0}, P{7, 7}, 0, kFire1), thickLine(im, P{7, 0}, P{0, 7}, 0, kFire1);
            im.fillRect(3, 3, 2, 2, colour::white);
        },
        false);
    struct Step {
        int x, y, w, h;
    };
    const Step steps[7] = {{8, 88, 4, 7},    {8, 95, 6, 9},   {14, 88, 10, 16}, {24, 88, 14, 16},
                           {38, 88, 12, 16}, {50, 88, 10, 8}, {50, 96, 12, 8}};
    for (int k = 0; k < 7; ++k) {
        Step s = steps[k];
        drawCell(
            pic, "burst " + std::to_string(k), s.x, s.y, s.w, s.h,
            [s, k](Image& im) {
                int cx = s.w / 2, cy = s.h / 2;
                if (k >= 5) { // rising smoke
                    im.fillEllipse(cx, cy, s.w / 2 - 1, s.h / 2 - 1, Rgb{150, 140, 140});
                    im.fillEllipse(cx - 1, cy - 1, s.w / 4, s.h / 4, Rgb{200, 190, 190});
                    return;
                }
                im.fillEllipse(cx, cy, std::max(1, s.w / 2 - 1), std::max(1, s.h / 2 - 1), kFire3);
                im.fillEllipse(cx, cy, std::max(1, s.w / 3), std::max(1, s.h / 3), kFire2);
                im.fillEllipse(cx, cy, std::max(0, s.w / 6), std::max(0, s.h / 6), kFire1);
            },
            false);
    }

    // The boss-clear orb (kind 69).
    drawCell(pic, "orb", 64, 72, 16, 16, [](Image& im) {
        im.fillEllipse(8, 8, 6, 6, Rgb{255, 80, 60});
        im.fillEllipse(8, 8, 3, 3, Rgb{255, 200, 150});
        im.set(6, 5, colour::white);
    });

    // The drop carrier (kind 59), a spider, and its thread (kind 60).
    drawCell(pic, "carrier", 168, 112, 24, 24, [](Image& im) {
        for (int s : {-1, 1})
            for (int l = 0; l < 3; ++l) {
                thickLine(im, P{12, 11 + l * 3}, P{12 + s * 7, 7 + l * 5}, 0, colour::ink);
                thickLine(im, P{12 + s * 7, 7 + l * 5}, P{12 + s * 10, 13 + l * 4}, 0, colour::ink);
            }
        im.fillEllipse(12, 12, 5, 6, kSpider);
        im.fillEllipse(12, 5, 3, 3, kSpider);
        im.set(11, 5, Rgb{255, 255, 0}), im.set(13, 5, Rgb{255, 255, 0});
        im.fillRect(11, 0, 2, 2, Rgb{220, 220, 220});
    });
    drawCell(
        pic, "carrier thread", 80, 48, 2, 2,
        [](Image& im) {
            im.fillRect(0, 0, 2, 2, Rgb{220, 220, 230});
        },
        false);

    // Holders: the stage 1 candle stand (kind 35) and the lantern (kind 37), two flicker cells each.
    for (int k = 0; k < 2; ++k) {
        drawCell(pic, "candle " + std::to_string(k), 16 * k, 104, 16, 16, [k](Image& im) {
            im.fillRect(7, 6, 3, 8, Rgb{240, 230, 200});
            im.fillRect(4, 14, 9, 2, Rgb{180, 150, 60});
            im.fillEllipse(8 + k, 3, 1, 2, kFire2);
            im.set(8 + k, 3, kFire1);
        });
        drawCell(pic, "lantern " + std::to_string(k), 32 + 16 * k, 104, 16, 16, [k](Image& im) {
            im.fillRect(7, 0, 2, 3, Rgb{90, 90, 90});
            im.fillRect(4, 3, 8, 11, Rgb{120, 90, 40});
            im.fillRect(5, 5, 6, 7, k ? kFire2 : kFire1);
            im.fillRect(3, 14, 10, 2, Rgb{120, 90, 40});
        });
    }

    // Stage 2's common enemies.
    // The emerging brute: waiting, emerging, and hopping (rising, falling).
    const Rgb brute{150, 110, 70}, bruteDark{100, 70, 40};
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "brute " + std::to_string(k), 128 + 24 * k, 48, 24, 22, [&, k](Image& im) {
            int h = 6 + 7 * k;
            im.fillEllipse(12, 22 - h / 2, 10, h / 2, brute);
            im.fillRect(2, 20, 20, 2, Rgb{90, 70, 50});
            if (k) im.set(9, 22 - h + 3, Rgb{255, 230, 0}), im.set(15, 22 - h + 3, Rgb{255, 230, 0});
        });
    for (int k = 0; k < 2; ++k)
        drawCell(pic, "brute hop " + std::to_string(k), 128 + 32 * k, 70, 32, 42, [&, k](Image& im) {
            im.fillEllipse(16, 18, 12, 13, brute);
            im.fillEllipse(16, 8, 7, 6, bruteDark);
            im.set(13, 7, Rgb{255, 230, 0}), im.set(19, 7, Rgb{255, 230, 0});
            int legs = k ? 40 : 34;
            thickLine(im, P{10, 28}, P{7, legs}, 2, bruteDark),
                thickLine(im, P{22, 28}, P{25, legs}, 2, bruteDark);
            thickLine(im, P{6, 16}, P{2, k ? 4 : 24}, 1, brute),
                thickLine(im, P{26, 16}, P{30, k ? 4 : 24}, 1, brute);
        });
    // The bar-thrusting walker: an armoured knight, walking and thrusting; its bar.
    const Rgb knight{120, 140, 170}, knightDark{70, 80, 110};
    auto drawKnight = [&](Image& im, int step, bool thrust) {
        thickLine(im, P{11, 28}, P{9 - step, 43}, 1, knightDark);
        thickLine(im, P{13, 28}, P{15 + step, 43}, 1, knightDark);
        im.fillRect(6, 12, 12, 17, knight);
        im.fillEllipse(12, 7, 5, 6, knight);
        im.fillRect(13, 6, 4, 2, colour::ink);
        thickLine(im, P{14, 16}, P{thrust ? 23 : 18, thrust ? 16 : 24}, 1, knightDark);
    };
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "bar walker " + std::to_string(k), 208 + 24 * k, 48, 24, 44,
                 [&, k](Image& im) { drawKnight(im, k - 1, false); });
    for (int k = 0; k < 2; ++k)
        drawCell(pic, "bar walker thrust " + std::to_string(k), 272 + 24 * k, 0, 24, 44,
                 [&, k](Image& im) { drawKnight(im, 0, k == 1); });
    drawCell(pic, "thrust bar", 144, 136, 26, 8, [](Image& im) {
        im.fillRect(0, 3, 22, 2, Rgb{200, 200, 210});
        for (int j = 0; j < 4; ++j)
            im.fillRect(22 + j, 1 + j / 2, 1, 6 - j, Rgb{230, 230, 240});
    });
    // The spitter's fireball, two cells.
    for (int k = 0; k < 2; ++k)
        drawCell(
            pic, "fireball " + std::to_string(k), 170 + 11 * k, 136, 11, 8,
            [k](Image& im) {
                im.fillEllipse(4 + k, 4, 3, 3, kFire3);
                im.fillEllipse(4 + k, 4, 1, 1, kFire1);
                im.set(9 - k, 2 + k * 3, kFire2);
            },
            false);
    // Floor chasers: a running hound, eight cells over two rows.
    for (int k = 0; k < 8; ++k)
        drawCell(pic, "floor chaser " + std::to_string(k), 192 + 24 * (k % 4), 96 + 24 * (k / 4), 24, 24,
                 [k](Image& im) {
                     im.fillEllipse(11, 13, 8, 5, Rgb{90, 90, 100});
                     im.fillEllipse(19, 10, 4, 3, Rgb{110, 110, 120});
                     im.set(20, 9, Rgb{255, 60, 40});
                     int a = (k % 4) - 1;
                     thickLine(im, P{6, 16}, P{4 + a, 22}, 0, Rgb{60, 60, 70});
                     thickLine(im, P{15, 16}, P{17 - a, 22}, 0, Rgb{60, 60, 70});
                     thickLine(im, P{3, 12}, P{0, 9 + (k % 2)}, 0, Rgb{90, 90, 100});
                 });
    // The fire spitter: a plant-like head on a stalk, resting, warning and opening (two rows).
    // Its rest cell is always (0, 144): (0, 192) is never read, and other kinds' cells lie there.
    for (int row = 0; row < 2; ++row)
        for (int k = row; k < 4; ++k)
            drawCell(pic, "spitter " + std::to_string(row) + " " + std::to_string(k), 48 * k, 144 + 48 * row,
                     48, 48, [k, row](Image& im) {
                         // Row 144 opens its mouth on the drawing's right, row 192 on its left.
                         const Rgb leaf = row ? Rgb{60, 150, 110} : Rgb{70, 160, 60};
                         auto mx = [row](int x) { return row ? 47 - x : x; };
                         thickLine(im, P{24, 47}, P{24, 24}, 2, Rgb{50, 110, 40});
                         im.fillEllipse(mx(24), 20, 14, 12, leaf);
                         int open = k == 0 ? 0 : k == 1 ? 2 : k == 2 ? 6 : 9;
                         im.fillRect(row ? mx(38) : 30, 20 - open / 2, 9, open + 1, Rgb{140, 20, 30});
                         im.fillEllipse(mx(20), 14, 2, 2, k == 1 ? Rgb{255, 60, 40} : Rgb{250, 240, 120});
                     });
    // What a beaten spitter breaks into, read from row 42: a piece of its stalk (280, 8x17) and the
    // two halves of its head (288 and 304, 16x28). Their top two rows are the feet of the knight's
    // thrusting cells above, so each piece is drawn from row 44.
    {
        const Rgb leaf{70, 160, 60}, stalk{50, 110, 40}, mouth{140, 20, 30};
        auto piece = [&](const std::string& name, int x, int w, int h, const std::function<void(Image&)>& fn,
                         std::initializer_list<const char*> sharedWith) {
            Image part(w, h - 2);
            fn(part);
            part.outline(0, 0, w, h - 2, colour::ink);
            pic.image.blit(part, 0, 0, w, h - 2, x, 44);
            pic.cells.push_back({name, x, 42, w, h});
            for (const char* other : sharedWith)
                pic.sharedCells.push_back({name, other});
        };
        piece("spitter stalk piece", 280, 8, 17, [&](Image& im) { im.fillRect(2, 1, 4, 13, stalk); },
              {"bar walker thrust 0"});
        piece("spitter head left", 288, 16, 28,
              [&](Image& im) {
                  im.fillEllipse(14, 13, 12, 11, leaf);
                  im.fillEllipse(10, 8, 2, 2, Rgb{250, 240, 120});
              },
              {"bar walker thrust 0", "bar walker thrust 1"});
        piece("spitter head right", 304, 16, 28,
              [&](Image& im) {
                  im.fillEllipse(1, 13, 12, 11, leaf);
                  im.fillRect(4, 12, 9, 3, mouth);
              },
              {"bar walker thrust 1"});
    }
    // The winged flyer: perched, alerted, and three wing cells of its flight.
    const Rgb hawk{150, 90, 60}, hawkDark{100, 56, 40};
    // The feathers a beaten winged flyer scatters, four 8x4 bits at (0..24, 192).
    for (int k = 0; k < 4; ++k) {
        Image bit(8, 4);
        bit.fillRect(1, 1, 6, 2, k % 2 ? hawk : hawkDark);
        bit.set(1 + (k * 2) % 5, 1, Rgb{220, 200, 170});
        bit.outline(0, 0, 8, 4, colour::ink);
        pic.image.blit(bit, 0, 0, 8, 4, 8 * k, 192);
        const std::string name = "feather " + std::to_string(k);
        pic.cells.push_back({name, 8 * k, 192, 8, 4});
    }
    drawCell(pic, "winged perched", 303, 70, 17, 34, [&](Image& im) {
        im.fillEllipse(8, 18, 6, 12, hawkDark);
        im.fillEllipse(8, 7, 4, 4, hawk);
        im.set(10, 6, Rgb{255, 230, 0});
    });
    drawCell(pic, "winged alerted", 303, 104, 17, 34, [&](Image& im) {
        im.fillEllipse(8, 18, 7, 12, hawkDark);
        im.fillEllipse(9, 6, 4, 4, hawk);
        im.set(11, 5, Rgb{255, 60, 40});
    });
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "winged " + std::to_string(k), 192, 144 + 32 * k,
                 k == 0   ? 39
                 : k == 1 ? 69
                          : 35,
                 32, [&, k](Image& im) {
                     // The flyer reads 39, 69 and 35 pixels of these cells and keeps its body over its
                     // hitbox (x offset 13, 28, 11; 13 wide), so each drawing centres the body there.
                     const int cx = k == 0 ? 19 : k == 1 ? 34 : 17, reach = k == 1 ? 32 : 16;
                     int wy = k == 0 ? 2 : k == 1 ? 14 : 28;
                     thickLine(im, P{cx - 4, 16}, P{cx - reach, wy}, 2, hawkDark);
                     thickLine(im, P{cx + 4, 16}, P{cx + reach, wy}, 2, hawkDark);
                     im.fillEllipse(cx, 17, 6, 8, hawk);
                     im.fillEllipse(cx, 8, 3, 3, hawk);
                     im.set(cx + 1, 7, Rgb{255, 230, 0});
                 });
    return pic;
}
