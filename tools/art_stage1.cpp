// Stage 1's pictures: graphics.png (gate, shutters, the hatchery, the patroller and charger, the
// twin-arm boss) and the tile sheets map.png / map2.png.
#include <cmath>
#include <functional>

#include "art.h"
#include "art_stage.h"
#include "core/arith.h"

namespace {

constexpr Rgb kIron{90, 96, 110}, kIronLight{150, 156, 170}, kIronDark{50, 54, 66};
constexpr Rgb kFlesh{200, 110, 140}, kFleshDark{140, 60, 90}, kEye{250, 250, 240}, kPupil{200, 20, 20};
constexpr Rgb kBone{232, 228, 210}, kBoneDark{160, 150, 130}, kGreen{90, 170, 70}, kGreenDark{50, 110, 40};
constexpr Rgb kRoot{120, 80, 50}, kRootDark{80, 50, 30}, kRust{150, 70, 40};

void portcullis(Image& im, int w, int h) {
    for (int x = 2; x < w; x += 6)
        im.fillRect(x, 0, 3, h, kIron);
    for (int y = 4; y < h; y += 10)
        im.fillRect(0, y, w, 2, kIronDark);
    for (int x = 2; x < w; x += 6)
        im.fillRect(x, h - 4, 3, 4, kIronLight);
}

// Stage 1's sprite sheet, graphics.png, 256 x 272.
void drawStage1Cells(Picture& pic, Picture& /*common*/) {
    // The entrance gate: open (two wings folded back), then the closing door.
    drawCell(pic, "gate open", 16, 0, 49, 80, [](Image& im) {
        im.fillRect(0, 0, 49, 8, Rgb{110, 100, 90});
        im.fillRect(0, 0, 6, 80, Rgb{110, 100, 90});
        im.fillRect(43, 0, 6, 80, Rgb{110, 100, 90});
        for (int y = 8; y < 80; y += 8)
            im.fillRect(0, y, 6, 1, Rgb{70, 64, 60}), im.fillRect(43, y, 6, 1, Rgb{70, 64, 60});
        Image wing(10, 70);
        portcullis(wing, 10, 70);
        im.blit(wing, 0, 0, 10, 70, 7, 9);
        im.blit(wing, 0, 0, 10, 70, 32, 9);
    });
    drawCell(pic, "gate door", 0, 0, 16, 80, [](Image& im) { portcullis(im, 16, 80); });

    // The eight-way chaser: a floating eye, four cells.
    for (int k = 0; k < 4; ++k)
        drawCell(pic, "chaser " + std::to_string(k), 72, 20 * k, 20, 20, [k](Image& im) {
            im.fillEllipse(10, 10, 8, 8, kFlesh);
            im.fillEllipse(10, 10, 5, 5, kEye);
            int dx = k == 1 ? 2 : k == 3 ? -2 : 0, dy = k == 2 ? 2 : 0;
            im.fillEllipse(10 + dx, 10 + dy, 2, 2, kPupil);
            for (int v = 0; v < 3; ++v)
                im.set(4 + v * 5, 3 + (v % 2) * 2, kFleshDark);
        });
    // The hatchery: three hatchling cells, its shot, the pods.
    for (int k = 0; k < 3; ++k)
        drawCell(pic, "hatchling " + std::to_string(k), 132 - 18 * k, 0, 18, 27, [k](Image& im) {
            im.fillEllipse(9, 15, 7, 10, kGreen);
            for (int s = 0; s < 4; ++s)
                im.fillRect(3, 8 + s * 5, 12, 1, kGreenDark);
            int open = k * 2;
            im.fillRect(6, 5, 6, 2 + open, Rgb{60, 10, 20});
            im.set(6, 10 + open, kEye), im.set(11, 10 + open, kEye);
        });
    drawCell(
        pic, "hatchling shot", 151, 0, 9, 8,
        [](Image& im) {
            im.fillEllipse(4, 4, 3, 3, Rgb{200, 240, 80});
            im.set(3, 3, colour::white);
        },
        false);
    drawCell(pic, "ceiling pod", 112, 28, 16, 38, [](Image& im) {
        im.fillEllipse(8, 19, 7, 18, Rgb{190, 170, 120});
        for (int y = 6; y < 36; y += 5)
            im.fillRect(2, y, 12, 1, Rgb{150, 130, 90});
    });
    drawCell(pic, "floor pod", 96, 28, 16, 52, [](Image& im) {
        im.fillEllipse(8, 30, 7, 21, Rgb{190, 170, 120});
        for (int y = 12; y < 50; y += 5)
            im.fillRect(2, y, 12, 1, Rgb{150, 130, 90});
    });

    // The twin-arm boss's core, two cells (shut, open).
    for (int k = 0; k < 2; ++k)
        drawCell(pic, "core " + std::to_string(k), 16 * (1 - k), 80, 16, 32, [k](Image& im) {
            im.fillEllipse(8, 16, 7, 15, kIronDark);
            if (k)
                im.fillEllipse(8, 16, 4, 10, Rgb{255, 60, 80}),
                    im.fillEllipse(8, 14, 2, 4, Rgb{255, 220, 220});
            else
                im.fillRect(3, 15, 10, 2, kIronLight);
        });
    // Roots that the quake pushes up. A root grows in steps of 3 and is last drawn 34 high: its
    // two bottom rows are the top of the shell pieces below, which the pieces leave empty (the
    // root's foot is buried in the floor as it shows).
    for (int k = 0; k < 2; ++k) {
        drawCell(pic, "root " + std::to_string(k), 16 * k, 112, 16, 32, [k](Image& im) {
            thickLine(im, P{8, 31}, P{7 + k * 2, 2}, 2, kRoot);
            thickLine(im, P{8, 20}, P{2 + k * 10, 10}, 1, kRootDark);
            im.fillRect(6 + k, 0, 3, 3, kRootDark);
        });
        pic.cells.back().h = 34;
    }
    pic.sharedCells.push_back({"root 0", "shell 0"});
    pic.sharedCells.push_back({"root 0", "shell 1"});
    pic.sharedCells.push_back({"root 1", "shell 1"});
    pic.sharedCells.push_back({"root 1", "shell 2"});
    // Falling shell pieces: two 11-px columns and a 10-px one, which ends where the chain's
    // column begins. Each piece is 14 rows under two empty ones: the roots' feet.
    for (int k = 0; k < 3; ++k) {
        const int w = k == 2 ? 10 : 11;
        drawCell(
            pic, "shell " + std::to_string(k), 11 * k, 144, w, 16,
            [k, w](Image& im) {
                im.fillRect(0, 2, w, 14, Rgb{170, 150, 120});
                im.fillRect(0, 2, w, 3, Rgb{200, 185, 150});
                if (k == 1) im.fillEllipse(5, 10, 3, 3, kFlesh);
                im.frameRect(0, 2, w, 14, Rgb{110, 95, 75});
            },
            false);
    }
    // The shutters: the door piece (also the quake's sweeping front), and the shutter body.
    drawCell(
        pic, "shutter piece", 0, 160, 32, 16,
        [](Image& im) {
            im.fillRect(0, 0, 32, 16, kIronDark);
            for (int x = 1; x < 32; x += 5)
                im.fillRect(x, 0, 2, 16, kIron);
            im.fillRect(0, 12, 32, 4, kRust);
        },
        false);
    pic.cells.push_back({"quake front", 0, 160, 32, 16});
    pic.sharedCells.push_back({"quake front", "shutter piece"});
    drawCell(
        pic, "shutter closed", 0, 176, 32, 32, [](Image& im) { portcullis(im, 32, 32); }, false);
    drawCell(
        pic, "shutter", 32, 176, 32, 32,
        [](Image& im) {
            portcullis(im, 32, 32);
            im.fillRect(0, 28, 32, 4, kRust);
        },
        false);
    // The chain that the shutter of the upper ledge lets down: the shutter grows upward through
    // its picture, so the column above its cell is the chain the hunter climbs. It reaches up to
    // the open gate's cell (y 80), as far as a shutter hung from y 74 or lower ever reads.
    drawCell(
        pic, "chain", 32, 80, 32, 96,
        [](Image& im) {
            for (int y = 0; y < 96; y += 8) {
                im.frameRect(13, y, 6, 6, kIronLight);
                im.fillRect(14, y + 1, 4, 4, kIronDark);
                im.fillRect(15, y + 5, 2, 4, kIron);
            }
        },
        false);
    pic.cells.back().readInPart = true;
    // The retracting scenery: a column of carved stone.
    drawCell(
        pic, "scenery", 64, 96, 16, 64,
        [](Image& im) {
            im.fillRect(0, 0, 16, 64, Rgb{120, 110, 130});
            for (int y = 0; y < 64; y += 8)
                im.fillRect(0, y, 16, 1, Rgb{80, 72, 90});
            for (int y = 4; y < 64; y += 16)
                im.fillEllipse(8, y + 2, 2, 2, Rgb{200, 60, 60});
        },
        false);
    // Floor spikes of the boss's claws.
    for (int k = 0; k < 2; ++k)
        drawCell(pic, "spike " + std::to_string(k), 72 + 16 * k, 176, 16, 32, [k](Image& im) {
            // The tip is the cell's top row: a spike rising out of the floor shows from its first frame.
            for (int j = 0; j < 32; ++j)
                im.fillRect(8 - j / 4, j, 2 * (j / 4) + 1, 1, k ? kIronLight : Rgb{220, 200, 120});
        });
    // The segment patroller: crawling (two directions, four cells each) and rolling.
    for (int dir = 0; dir < 2; ++dir)
        for (int k = 0; k < 4; ++k)
            drawCell(pic, "patroller " + std::to_string(dir) + " " + std::to_string(k), 104 + 28 * dir,
                     80 + 28 * k, 28, 28, [dir, k](Image& im) {
                         im.fillEllipse(14, 16, 10, 7, Rgb{170, 120, 60});
                         for (int s = 0; s < 4; ++s)
                             im.fillRect(6 + s * 5, 10, 1, 12, Rgb{120, 80, 40});
                         for (int l = 0; l < 4; ++l)
                             im.fillRect(6 + l * 5 + ((k + l) % 2), 23, 2, 3, Rgb{90, 60, 30});
                         int hx = dir ? 24 : 4;
                         im.fillEllipse(hx, 14, 3, 3, Rgb{200, 150, 80});
                         im.set(hx, 13, kPupil);
                     });
    for (int k = 0; k < 4; ++k)
        drawCell(pic, "roll " + std::to_string(k), 80, 80 + 24 * k, 24, 24, [k](Image& im) {
            im.fillEllipse(12, 12, 10, 10, Rgb{170, 120, 60});
            double a = k * kPi / 4;
            for (int s = 0; s < 3; ++s) {
                double b = a + s * kPi / 3;
                thickLine(im, P{12 - toI32(9 * std::cos(b)), 12 - toI32(9 * std::sin(b))},
                          P{12 + toI32(9 * std::cos(b)), 12 + toI32(9 * std::sin(b))}, 0, Rgb{120, 80, 40});
            }
        });
    // The wide charger: crouched waiting, then four running cells (the run cycles through all
    // four, a stride and a bound each way).
    auto charger = [](Image& im, int legs, int h, int lift) {
        int base = h - 4 - lift;
        im.fillEllipse(30, base - 10, 22, 9, Rgb{120, 60, 50});
        im.fillEllipse(52, base - 12, 8, 6, Rgb{140, 70, 60});
        im.fillRect(56, base - 14, 5, 2, kBone);
        im.set(54, base - 14, Rgb{255, 230, 0});
        for (int l = 0; l < 4; ++l) {
            int x = 14 + l * 10, swing = ((l + legs) % 2) ? 3 : -3;
            thickLine(im, P{x, base - 4}, P{x + swing, base + 3}, 1, Rgb{90, 40, 30});
        }
    };
    drawCell(pic, "charger wait", 176, 0, 62, 32, [&](Image& im) { charger(im, 0, 32, 0); });
    for (int k = 0; k < 4; ++k)
        drawCell(pic, "charger run " + std::to_string(k), 176, 32 + 32 * k, 62, 32,
                 [&, k](Image& im) { charger(im, k + 1, 32, k / 2); });

    // The twin-arm boss: its head on the wall (the controller), an arm, the claws.
    drawCell(pic, "boss head", 0, 208, 64, 48, [](Image& im) {
        im.fillEllipse(32, 22, 28, 20, kBone);
        im.fillEllipse(20, 20, 7, 8, colour::ink), im.fillEllipse(44, 20, 7, 8, colour::ink);
        im.fillEllipse(20, 21, 2, 3, Rgb{255, 60, 40}), im.fillEllipse(44, 21, 2, 3, Rgb{255, 60, 40});
        im.fillRect(18, 36, 28, 10, kBoneDark);
        for (int t = 0; t < 7; ++t)
            im.fillRect(19 + t * 4, 36, 3, 7, kBone);
    });
    // The arm's top 13 rows are where the right claw, slamming, reads its reach at its deepest
    // (61 rows): the bone and its outline begin below them.
    drawCell(pic, "arm", 160, 80, 14, 128, [](Image& im) {
        im.fillRect(3, 14, 8, 114, kBoneDark);
        im.fillRect(4, 14, 4, 114, kBone);
        for (int y = 32; y < 128; y += 32)
            im.fillEllipse(7, y + 3, 6, 3, kBone);
        im.fillEllipse(7, 17, 6, 3, kBone);
    });
    auto claw = [](Image& im, bool right) {
        im.fillEllipse(22, 10, 14, 9, kIronDark);
        for (int f = 0; f < 4; ++f) {
            int x = 6 + f * 10;
            thickLine(im, P{x, 14}, P{x + (right ? -3 : 3), 38}, 1, kIronLight);
            im.set(x + (right ? -3 : 3), 40, colour::white);
        }
    };
    // A slamming claw reaches the floor: it is read up to 61 rows deep, its wrist below the
    // claw; the right claw's lowest rows are the tops of the patroller and arm cells beneath it.
    auto reach = [](Image& im) { im.fillRect(16, 0, 12, 7, kIronDark), im.fillRect(19, 0, 6, 7, kIron); };
    drawCell(pic, "claw left", 128, 208, 44, 41, [&](Image& im) { claw(im, false); });
    drawCell(pic, "claw left reach", 128, 249, 44, 7, reach, false);
    pic.cells.pop_back();
    pic.cells[pic.cells.size() - 1].h = 61;
    drawCell(pic, "claw right", 128, 32, 44, 41, [&](Image& im) { claw(im, true); });
    drawCell(pic, "claw right reach", 128, 73, 44, 7, reach, false);
    pic.cells.pop_back();
    pic.cells[pic.cells.size() - 1].h = 61;
    for (const char* beneath : {"patroller 0 0", "patroller 1 0", "arm"})
        pic.sharedCells.push_back({"claw right", beneath});
}

} // namespace

namespace {

Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(x + (y - x) * t); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The walls of rooms 2 to 8, each room a set of its own: tile 22 + 3 (room - 2) is its back wall,
// the next its front wall and the next its pillar.
inline constexpr int kRoomWallFirstTile = 22, kRoomWallLastTile = 42;

void drawRoomWallTile(Image& img, int t, Rgb tint) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    const int room = 2 + (t - kRoomWallFirstTile) / 3, part = (t - kRoomWallFirstTile) % 3;
    auto c = [&](Rgb base) { return shade(mix(base, tint, 0.3), 1.0); };
    auto px = [&](int i, int j, Rgb col) { img.set(x + i, y + j, col); };
    // Back walls are dark, front walls light; each room has its own stone.
    static const Rgb stones[7] = {{112, 116, 126}, {138, 124, 96},  {104, 118, 84}, {150, 140, 128},
                                  {146, 112, 84},  {120, 120, 116}, {84, 80, 92}};
    const Rgb stone = stones[room - 2];
    const Rgb fill = part == 0 ? shade(c(stone), 0.45) : c(stone);
    const Rgb dark = shade(fill, 0.65), light = shade(fill, 1.3);
    img.fillRect(x, y, 16, 16, fill);
    if (part == 2) { // the room's pillar: a shaft with its light and shadow sides
        img.fillRect(x, y, 16, 16, shade(c(stone), 0.45));
        img.fillRect(x + 2, y, 12, 16, c(stone));
        img.fillRect(x + 3, y, 2, 16, light);
        img.fillRect(x + 11, y, 2, 16, dark);
    }
    switch (room) {
    case 2: // the hall of shutters: iron-banded ashlar, rivets along the bands
        if (part < 2) {
            img.fillRect(x, y + 7, 16, 1, dark);
            img.fillRect(x + 8, y, 1, 7, dark);
            img.fillRect(x, y + 11, 16, 3, c({80, 84, 96}));
            for (int i = 2; i < 16; i += 5)
                px(i, 12, c({170, 176, 190}));
        } else {
            for (int j = 3; j < 16; j += 8)
                img.fillRect(x + 2, y + j, 12, 2, c({80, 84, 96})), px(4, j, c({170, 176, 190}));
        }
        break;
    case 3: // the patroller's slope: rounded fieldstones in thick mortar
        if (part < 2) {
            img.fillRect(x, y, 16, 16, dark);
            img.fillEllipse(x + 4, y + 4, 3, 3, fill), img.fillEllipse(x + 12, y + 3, 3, 2, fill);
            img.fillEllipse(x + 8, y + 10, 4, 3, fill), img.fillEllipse(x + 1, y + 13, 2, 2, fill);
            img.fillEllipse(x + 14, y + 12, 2, 3, fill);
            px(3, 3, light), px(11, 2, light), px(7, 9, light);
        } else {
            for (int j = 2; j < 16; j += 5)
                img.fillRect(x + 2, y + j, 12, 1, dark);
        }
        break;
    case 4: // the hatchery: bricks under creeping roots and moss
        if (part < 2) {
            for (int r = 0; r < 2; ++r) {
                img.fillRect(x, y + 8 * r + 7, 16, 1, dark);
                img.fillRect(x + (r ? 5 : 13), y + 8 * r, 1, 7, dark);
            }
            thickLine(img, P{x + 2, y}, P{x + 6, y + 15}, 0, c({110, 72, 44}));
            thickLine(img, P{x + 6, y + 8}, P{x + 12, y + 12}, 0, c({110, 72, 44}));
            if (part == 1) img.fillRect(x, y, 16, 2, c({80, 150, 60}));
            px(10, 4, c({90, 160, 70})), px(13, 3, c({90, 160, 70}));
        } else {
            thickLine(img, P{x + 2, y + 2}, P{x + 13, y + 8}, 0, c({80, 150, 60}));
            thickLine(img, P{x + 13, y + 9}, P{x + 2, y + 15}, 0, c({80, 150, 60}));
        }
        break;
    case 5: // the lower hall: great dressed blocks, bevelled
        if (part < 2) {
            const int h = part == 0 ? 8 : 16;
            for (int j = 0; j < 16; j += h) {
                img.fillRect(x, y + j, 16, 1, light);
                img.fillRect(x, y + j + h - 1, 16, 1, dark);
            }
            img.fillRect(x + 15, y, 1, 16, dark);
            img.fillRect(x, y, 1, 16, light);
        } else { // fluted
            for (int i = 5; i < 11; i += 2)
                img.fillRect(x + i, y, 1, 16, dark);
        }
        break;
    case 6: // the gallery: wooden panelling over a wainscot
        if (part == 0) {
            const Rgb wood = shade(c({130, 86, 52}), 0.7);
            img.fillRect(x, y, 16, 16, wood);
            img.frameRect(x + 2, y + 2, 12, 12, shade(wood, 0.7));
            img.fillRect(x + 3, y + 3, 10, 1, shade(wood, 1.3));
        } else if (part == 1) {
            img.fillRect(x, y + 3, 16, 2, light);
            img.fillRect(x, y + 5, 16, 1, dark);
            img.fillRect(x + 7, y + 6, 1, 10, dark);
        } else {
            img.fillRect(x + 2, y, 12, 2, light);
            img.fillRect(x + 2, y + 14, 12, 2, light);
        }
        break;
    case 7: // the spiders' hall: cracked stone, webs in the corners
        if (part < 2) {
            img.fillRect(x, y + 15, 16, 1, dark), img.fillRect(x + 15, y, 1, 16, dark);
            img.line(x + 3, y + 2, x + 6, y + 8, dark), img.line(x + 6, y + 8, x + 4, y + 14, dark);
            img.line(x + 6, y + 8, x + 11, y + 10, dark);
        }
        img.line(x, y, x + 6, y + 6, c({210, 210, 220}));
        img.line(x, y + 4, x + 4, y, c({210, 210, 220}));
        img.line(x, y + 7, x + 7, y, c({190, 190, 200}));
        break;
    default: // the twin-arm boss's hall: riveted iron plates
        img.frameRect(x, y, 16, 16, dark);
        img.fillRect(x + 1, y + 1, 14, 1, light);
        for (int k = 0; k < 4; ++k)
            px(3 + (k % 2) * 10, 3 + (k / 2) * 10, light);
        if (part == 2) img.fillRect(x + 6, y, 4, 16, dark);
        break;
    }
}

// One tile drawn by its kind; `tint` recolours the sheet for the rooms inside the castle.
void drawTile(Image& img, int t, Rgb tint) {
    if (t >= kRoomWallFirstTile && t <= kRoomWallLastTile) {
        drawRoomWallTile(img, t, tint);
        return;
    }
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    auto c = [&](Rgb base) { return shade(mix(base, tint, 0.3), 1.0); };
    const Rgb brick = c({150, 130, 110}), brickDark = c({100, 86, 74}), brickLight = c({190, 170, 150});
    const Rgb back = c({60, 52, 70}), backDark = c({40, 34, 50});
    auto bricks = [&](Rgb fill, Rgb mortar, Rgb light) {
        img.fillRect(x, y, 16, 16, fill);
        for (int r = 0; r < 2; ++r) {
            img.fillRect(x, y + 8 * r + 7, 16, 1, mortar);
            img.fillRect(x + (r ? 3 : 11), y + 8 * r, 1, 7, mortar);
            img.fillRect(x, y + 8 * r, 16, 1, light);
        }
    };
    switch (t) {
    case 1: // floor: bricks with a worn top edge
        bricks(brick, brickDark, brickLight);
        img.fillRect(x, y, 16, 2, c({220, 210, 190}));
        break;
    case 2: // solid wall bricks
        bricks(brick, brickDark, brickLight);
        break;
    case 3: // the castle's back wall, dark
        bricks(back, backDark, c({76, 68, 90}));
        break;
    case 4: // a hanging chain to climb
        for (int k = 0; k < 4; ++k)
            img.frameRect(x + 6, y + 4 * k, 4, 5, c({200, 200, 210}));
        break;
    case 5: // an arched window with the night sky
        bricks(back, backDark, c({76, 68, 90}));
        img.fillRect(x + 4, y + 4, 8, 12, Rgb{20, 24, 70});
        img.fillEllipse(x + 8, y + 5, 4, 3, Rgb{20, 24, 70});
        img.set(x + 6, y + 8, Rgb{230, 230, 255});
        break;
    case 6: // a pillar
        img.fillRect(x + 2, y, 12, 16, c({170, 160, 150}));
        img.fillRect(x + 4, y, 2, 16, c({210, 200, 190}));
        img.fillRect(x + 11, y, 2, 16, c({120, 110, 100}));
        break;
    case 7: // grass on earth
        img.fillRect(x, y, 16, 16, c({100, 70, 40}));
        img.fillRect(x, y, 16, 4, c({70, 140, 50}));
        for (int k = 0; k < 16; k += 3)
            img.set(x + k, y + 4, c({70, 140, 50}));
        break;
    case 8: // earth
        img.fillRect(x, y, 16, 16, c({100, 70, 40}));
        for (int k = 0; k < 5; ++k)
            img.set(x + (k * 7) % 16, y + (k * 5) % 16, c({80, 54, 30}));
        break;
    case 9: // water surface
        img.fillRect(x, y + 3, 16, 13, Rgb{40, 80, 170});
        for (int k = 0; k < 16; k += 4)
            img.fillRect(x + k, y + 2 + (k / 4) % 2, 3, 1, Rgb{150, 200, 255});
        break;
    case 10: // deep water
        img.fillRect(x, y, 16, 16, Rgb{30, 60, 140});
        img.set(x + 5, y + 6, Rgb{60, 100, 190}), img.set(x + 11, y + 12, Rgb{60, 100, 190});
        break;
    case 11: // a wooden ledge that can be jumped through
        img.fillRect(x, y, 16, 5, c({150, 100, 50}));
        img.fillRect(x, y, 16, 1, c({200, 150, 90}));
        img.fillRect(x + 2, y + 5, 2, 4, c({110, 70, 30}));
        img.fillRect(x + 12, y + 5, 2, 4, c({110, 70, 30}));
        break;
    case 12:
    case 13: // a torch, two flicker frames
        bricks(back, backDark, c({76, 68, 90}));
        img.fillRect(x + 7, y + 8, 2, 6, Rgb{110, 70, 30});
        img.fillEllipse(x + 8 + (t - 12), y + 5, 2, 3, Rgb{255, 170, 40});
        img.set(x + 8, y + 5, Rgb{255, 250, 200});
        break;
    case 14: // night sky
        img.fillRect(x, y, 16, 16, Rgb{18, 16, 48});
        break;
    case 15: // night sky with stars
        img.fillRect(x, y, 16, 16, Rgb{18, 16, 48});
        img.set(x + 3, y + 4, Rgb{220, 220, 255}), img.set(x + 12, y + 11, Rgb{180, 180, 230});
        break;
    case 16: // a far castle silhouette: wall
        img.fillRect(x, y, 16, 16, Rgb{34, 28, 60});
        img.fillRect(x + 6, y + 4, 2, 3, Rgb{200, 170, 80});
        break;
    case 17: // battlements over the far wall
        img.fillRect(x, y, 16, 16, Rgb{18, 16, 48});
        img.fillRect(x, y + 8, 16, 8, Rgb{34, 28, 60});
        img.fillRect(x + 2, y + 4, 4, 4, Rgb{34, 28, 60});
        img.fillRect(x + 10, y + 4, 4, 4, Rgb{34, 28, 60});
        break;
    case 18: // slope rising to the right
        for (int j = 0; j < 16; ++j)
            img.fillRect(x + 15 - j, y + j, j + 1, 1, brick);
        thickLine(img, P{x, y + 15}, P{x + 15, y}, 0, c({220, 210, 190}));
        break;
    case 19: // slope falling to the right
        for (int j = 0; j < 16; ++j)
            img.fillRect(x, y + j, j + 1, 1, brick);
        thickLine(img, P{x, y}, P{x + 15, y + 15}, 0, c({220, 210, 190}));
        break;
    case 20: // a door frame (room exit)
        img.fillRect(x, y, 16, 16, Rgb{30, 20, 20});
        img.fillRect(x, y, 2, 16, c({120, 80, 40})), img.fillRect(x + 14, y, 2, 16, c({120, 80, 40}));
        break;
    case 21: // rubble on the floor of the boss hall
        bricks(brick, brickDark, brickLight);
        img.fillEllipse(x + 5, y + 3, 3, 2, brickDark);
        break;
    case 124: // still water of a flooded floor (drawn translucent over what lies behind)
        img.fillRect(x, y, 16, 16, Rgb{40, 90, 190});
        img.fillRect(x, y, 16, 2, Rgb{150, 200, 255});
        img.fillRect(x + 3, y + 7, 5, 1, Rgb{90, 140, 230}),
            img.fillRect(x + 10, y + 12, 4, 1, Rgb{90, 140, 230});
        break;
    case 140: // running water, released: light streaks along the flow
        img.fillRect(x, y, 16, 16, Rgb{60, 120, 210});
        for (int k = 0; k < 3; ++k)
            img.fillRect(x + (k * 6) % 16, y + 3 + 5 * k, 7, 1, Rgb{210, 235, 255});
        break;
    case 145: // a broken window pane: the frame with a jagged hole onto the dark
        bricks(back, backDark, c({76, 68, 90}));
        img.fillRect(x + 3, y + 3, 10, 12, Rgb{10, 10, 30});
        img.frameRect(x + 3, y + 3, 10, 12, c({120, 90, 60}));
        img.line(x + 4, y + 4, x + 7, y + 9, Rgb{180, 200, 230});
        img.line(x + 12, y + 5, x + 9, y + 11, Rgb{180, 200, 230});
        break;
    case 174:
    case 175: // broken root, bottom and top
    case 143:
    case 159:
        img.fillRect(x, y, 16, 16, c({100, 70, 40}));
        thickLine(img, P{x + 8, y + 15}, P{x + 7 + (t % 2), y}, 2, Rgb{120, 80, 50});
        if (t == 175 || t == 143) img.fillRect(x + 6, y, 4, 3, Rgb{80, 50, 30});
        break;
    default:
        return;
    }
}

} // namespace

Image drawStageTiles(Rgb tint) {
    Image img(256, 256);
    for (int t = 1; t < 256; ++t)
        drawTile(img, t, tint);
    return img;
}

namespace {

// Stage 1's own tile sheets: outside the castle (map.png), and inside it (map2.png, a colder stone).
Image drawStage1Tiles(int sheet) {
    return drawStageTiles(sheet == 1 ? Rgb{150, 130, 110} : Rgb{90, 90, 160});
}

const bool kCellsRegistered = registerStageCells(1, "stage 1", drawStage1Cells, 0, 256, 272);
const bool kTilesRegistered = registerStageTiles(1, drawStage1Tiles);

} // namespace

bool stageTileDrawn(int t) {
    Image img(256, 256);
    drawTile(img, t, Rgb{128, 128, 128});
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (!(img.at(x + i, y + j) == kKey)) return true;
    return false;
}
