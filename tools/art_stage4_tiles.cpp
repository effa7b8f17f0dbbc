// Stage 4's own tile sheets: the dark castle keep of the corridor and the approach (map.png), and
// the same keep by night for the rooms from the pendulum on (map2.png). The tile numbers the
// stage's set pieces write are drawn where they read them: the EXPERT ceiling blocks 87, 88, 103
// and 104, the arena's front floor strip 56 and 72, and the animated torches and water of the
// approach (bases 80, 84, 96, 100, 118, 134, 150, 166, 182 and 198 of four frames, 116, 132, 148
// and 164 of two).
#include <cmath>

#include "art.h"
#include "art_stage.h"

namespace {

Rgb tinted(Rgb c, int sheet) {
    return sheet == 1 ? c : Rgb{uint8_t(c.r * 3 / 4), uint8_t(c.g * 3 / 4), uint8_t(std::min(255, c.b + 30))};
}

void bricks(Image& img, int x, int y, Rgb face, Rgb mortar) {
    img.fillRect(x, y, 16, 16, face);
    img.fillRect(x, y + 7, 16, 1, mortar), img.fillRect(x, y + 15, 16, 1, mortar);
    img.fillRect(x + 7, y, 1, 7, mortar), img.fillRect(x + 3, y + 8, 1, 7, mortar),
        img.fillRect(x + 12, y + 8, 1, 7, mortar);
}

void flame(Image& img, int x, int y, int frame, Rgb hot, Rgb warm) {
    const int h = 9 + (frame % 2) * 2 - (frame / 2);
    img.fillEllipse(x + 8, y + 15 - h / 2, 4 + frame % 2, h / 2, warm);
    img.fillEllipse(x + 8, y + 15 - h / 3, 2, h / 3, hot);
}

void drawTile(Image& img, int t, int sheet) {
    const int x = (t % 16) * 16, y = (t / 16) * 16;
    auto c = [sheet](Rgb r) { return tinted(r, sheet); };
    const Rgb stone = c({96, 92, 108}), stoneLight = c({140, 136, 156}), stoneDark = c({52, 50, 62});
    const Rgb wall = c({58, 50, 72}), wallDark = c({36, 30, 46});
    switch (t) {
    case 1: // solid stone under the floor
        bricks(img, x, y, stone, stoneDark);
        break;
    case 2: // the floor's top row
        bricks(img, x, y, stone, stoneDark);
        img.fillRect(x, y, 16, 3, stoneLight);
        break;
    case 3: // the keep's back wall
        bricks(img, x, y, wall, wallDark);
        break;
    case 4: // a narrow window in the back wall
        bricks(img, x, y, wall, wallDark);
        img.fillRect(x + 5, y + 2, 6, 12, c({20, 24, 60}));
        img.fillRect(x + 5, y + 2, 6, 2, c({90, 100, 150}));
        break;
    case 5: // ceiling block
        bricks(img, x, y, stoneDark, c({30, 28, 36}));
        img.fillRect(x, y + 13, 16, 3, stone);
        break;
    case 6: // a pillar
        img.fillRect(x + 3, y, 10, 16, stone);
        img.fillRect(x + 4, y, 2, 16, stoneLight);
        img.fillRect(x + 11, y, 2, 16, stoneDark);
        break;
    case 7: // the night sky behind the keep
        img.fillRect(x, y, 16, 16, c({14, 12, 40}));
        if ((x + y) % 48 == 0) img.set(x + 5, y + 7, c({220, 220, 255}));
        break;
    case 8:
    case 9:
    case 10:
    case 11: { // a stone effigy lying in a niche of the back wall, four tiles long, head to the left
        // Only the niche and the figure are drawn: the room's own wall shows round them (the
        // wall behind, in the layer under, shows when the statue wakes and its tiles are cleared).
        const int k = t - 8;
        const Rgb niche = c({24, 20, 32}), rim = c({110, 106, 122});
        const Rgb marble = c({176, 172, 186}), marbleLight = c({214, 212, 224}),
                  marbleDark = c({112, 108, 124});
        img.fillRect(x, y + 3, 16, 12, niche);
        img.fillRect(x, y + 15, 16, 1, rim); // the niche's sill
        if (k == 0) img.fillRect(x, y + 3, 2, 12, rim), img.fillEllipse(x + 4, y + 5, 3, 2, niche);
        if (k == 3) img.fillRect(x + 14, y + 3, 2, 12, rim);
        switch (k) {
        case 0: // the head on a pillow: hair, a face looking up, the nose and the closed eyes
            img.fillRect(x + 3, y + 11, 13, 4, marbleDark); // the pillow
            img.fillEllipse(x + 10, y + 9, 5, 4, marble);
            img.fillRect(x + 6, y + 6, 5, 2, marbleDark);                            // the hair over the brow
            img.set(x + 12, y + 8, marbleDark), img.set(x + 12, y + 10, marbleDark); // the eyes
            img.fillRect(x + 14, y + 9, 2, 1, marbleLight);                          // the nose
            img.fillRect(x + 10, y + 5, 5, 1, marbleLight);
            break;
        case 1: // the shoulders and the chest, the hands folded on it
            img.fillRect(x, y + 7, 16, 8, marble);
            img.fillRect(x, y + 6, 4, 1, marble); // the neck
            img.fillRect(x + 1, y + 7, 14, 1, marbleLight);
            img.fillEllipse(x + 11, y + 8, 3, 2, marbleLight); // the folded hands
            img.line(x + 9, y + 8, x + 13, y + 8, marbleDark);
            img.fillRect(x, y + 14, 16, 1, marbleDark);
            break;
        case 2: // the robe over the legs, in long folds
            img.fillRect(x, y + 8, 16, 7, marble);
            img.fillRect(x, y + 8, 16, 1, marbleLight);
            for (int i = 2; i < 16; i += 5)
                img.fillRect(x + i, y + 10, 4, 1, marbleDark);
            img.fillRect(x, y + 14, 16, 1, marbleDark);
            break;
        default: // the feet pointing up at the end of the robe
            img.fillRect(x, y + 8, 7, 7, marble);
            img.fillRect(x, y + 8, 7, 1, marbleLight);
            img.fillRect(x + 7, y + 5, 3, 10, marble);
            img.fillRect(x + 7, y + 5, 3, 1, marbleLight);
            img.fillRect(x + 10, y + 12, 3, 3, marbleDark);
            img.fillRect(x, y + 14, 13, 1, marbleDark);
            break;
        }
        break;
    }
    case 12: // a step of the climb: a dark rope on the wall
        bricks(img, x, y, wall, wallDark);
        img.fillRect(x + 7, y, 2, 16, c({150, 110, 60}));
        break;
    case 13: // a low wall
        bricks(img, x, y, stoneLight, stoneDark);
        break;
    // Each room of the keep has its own wall and furnishings.
    case 14: // the gate hall: great ashlar blocks
        img.fillRect(x, y, 16, 16, c({78, 80, 92}));
        img.fillRect(x, y + 7, 16, 1, c({44, 44, 54})), img.fillRect(x, y + 15, 16, 1, c({44, 44, 54}));
        img.fillRect(x + 11, y, 1, 7, c({44, 44, 54})), img.fillRect(x + 4, y + 8, 1, 7, c({44, 44, 54}));
        img.fillRect(x, y, 11, 1, c({104, 106, 118})), img.fillRect(x + 5, y + 8, 11, 1, c({104, 106, 118}));
        break;
    case 15:
    case 16: { // the gate hall: a crimson banner on a gilt rod, over the ashlar
        drawTile(img, 14, sheet);
        const Rgb red = c({150, 28, 36}), redDark = c({96, 16, 24}), gold = c({220, 180, 60});
        if (t == 15) {
            img.fillRect(x, y + 2, 16, 2, gold);
            img.fillRect(x + 2, y + 4, 12, 12, red);
            img.fillRect(x + 2, y + 5, 12, 1, gold);
            img.fillEllipse(x + 8, y + 11, 3, 3, gold); // the crest
            img.fillEllipse(x + 8, y + 11, 1, 1, redDark);
        } else {
            img.fillRect(x + 2, y, 12, 9, red);
            img.fillRect(x + 2, y, 1, 9, redDark), img.fillRect(x + 13, y, 1, 9, redDark);
            for (int i = 0; i < 6; ++i) // the swallowtail
                img.fillRect(x + 2 + i, y + 9 + i, 1, 1, red), img.fillRect(x + 13 - i, y + 9 + i, 1, 1, red);
            img.fillRect(x + 2, y + 9, 6, 1, red), img.fillRect(x + 8, y + 9, 6, 1, red);
        }
        break;
    }
    case 17: // the long hall: warm red brick
        bricks(img, x, y, c({92, 54, 48}), c({52, 28, 26}));
        break;
    case 18:
    case 19: { // the long hall: a green tapestry with a woven lozenge
        drawTile(img, 17, sheet);
        const Rgb green = c({40, 90, 62}), greenDark = c({22, 54, 36}), thread = c({200, 170, 90});
        img.fillRect(x + 1, y, 14, 16, green);
        img.fillRect(x + 1, y, 1, 16, greenDark), img.fillRect(x + 14, y, 1, 16, greenDark);
        if (t == 18) {
            img.fillRect(x, y + 1, 16, 2, c({120, 80, 40})); // the rod
            img.line(x + 8, y + 6, x + 12, y + 15, thread), img.line(x + 8, y + 6, x + 4, y + 15, thread);
        } else {
            img.line(x + 4, y, x + 8, y + 9, thread), img.line(x + 12, y, x + 8, y + 9, thread);
            for (int i = 2; i < 14; i += 3)
                img.fillRect(x + i, y + 14, 1, 2, thread); // the fringe
        }
        break;
    }
    case 20: // the gallery: dark oak panelling
        img.fillRect(x, y, 16, 16, c({70, 52, 38}));
        img.frameRect(x + 2, y + 2, 12, 12, c({44, 32, 24}));
        img.fillRect(x + 3, y + 3, 10, 1, c({96, 74, 54}));
        break;
    case 21:
    case 22: { // the gallery: a gilt-framed painting of a hill by moonlight
        const Rgb frame = c({200, 160, 60}), frameDark = c({130, 96, 36});
        img.fillRect(x, y, 16, 16, frame);
        if (t == 21) {
            img.fillRect(x, y, 16, 2, frameDark);
            img.fillRect(x + 2, y + 2, 12, 14, c({30, 40, 80}));      // the sky
            img.fillEllipse(x + 10, y + 7, 2, 2, c({240, 236, 200})); // the moon
        } else {
            img.fillRect(x, y + 14, 16, 2, frameDark);
            img.fillRect(x + 2, y, 12, 14, c({30, 40, 80}));
            img.fillEllipse(x + 6, y + 14, 8, 8, c({40, 70, 44})); // the hill
        }
        break;
    }
    case 23: // the falling stone's room: rough, cracked rock
        img.fillRect(x, y, 16, 16, c({66, 60, 58}));
        img.fillEllipse(x + 4, y + 4, 3, 2, c({86, 80, 76})),
            img.fillEllipse(x + 12, y + 11, 3, 3, c({86, 80, 76}));
        img.line(x + 1, y + 9, x + 7, y + 13, c({34, 30, 30})),
            img.line(x + 9, y + 2, x + 14, y + 6, c({34, 30, 30}));
        break;
    case 24: // the chapel: pale dressed stone
        img.fillRect(x, y, 16, 16, c({100, 96, 112}));
        img.fillRect(x, y + 15, 16, 1, c({70, 66, 82})), img.fillRect(x + 15, y, 1, 16, c({70, 66, 82}));
        img.fillRect(x, y, 15, 1, c({122, 118, 134}));
        break;
    case 25:
    case 26: { // the chapel: a stained-glass window, its arched head and its panes
        drawTile(img, 24, sheet);
        const Rgb lead = c({30, 26, 36});
        const Rgb panes[4] = {c({200, 40, 50}), c({40, 90, 200}), c({230, 190, 50}), c({50, 160, 90})};
        if (t == 25) {
            img.fillEllipse(x + 8, y + 16, 6, 12, lead);
            img.fillEllipse(x + 8, y + 16, 5, 11, panes[1]);
            img.fillEllipse(x + 8, y + 12, 2, 2, panes[2]);
        } else {
            img.fillRect(x + 2, y, 12, 15, lead);
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i)
                    img.fillRect(x + 3 + 6 * i, y + 1 + 7 * j, 4, 6, panes[(i + 2 * j + 1) % 4]);
        }
        break;
    }
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39: { // an empty niche in a room's wall (ashlar, panelling, pale stone, the keep's wall):
        // its left end, its middle and its right end, where a woken statue lay
        const int walls[] = {14, 20, 24, 3};
        const int wallTile = walls[(t - 28) / 3], part = (t - 28) % 3;
        const int wx = (wallTile % 16) * 16, wy = (wallTile / 16) * 16;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                img.set(x + i, y + j, img.at(wx + i, wy + j));
        const Rgb niche = c({24, 20, 32}), rim = c({110, 106, 122});
        img.fillRect(x, y + 3, 16, 12, niche);
        img.fillRect(x, y + 15, 16, 1, rim); // the sill
        if (part == 0) img.fillRect(x, y + 3, 2, 12, rim), img.fillEllipse(x + 4, y + 5, 3, 2, niche);
        if (part == 2) img.fillRect(x + 14, y + 3, 2, 12, rim);
        break;
    }
    case 27: // the dark of the corridor's last doorway, behind its gate
        img.fillRect(x, y, 16, 16, c({12, 10, 18}));
        img.fillRect(x, y + 7, 16, 1, c({22, 20, 30}));
        break;
    case 56:
    case 72: // the arena's front floor strip, over the bottom of the screen
        bricks(img, x, y, c({70, 60, 50}), c({30, 24, 20}));
        if (t == 56) img.fillRect(x, y, 16, 3, c({140, 120, 90}));
        break;
    case 87:
    case 88:
    case 103:
    case 104: // EXPERT's ceiling blocks, studded with spikes
        bricks(img, x, y, c({90, 60, 60}), c({40, 24, 24}));
        if (t >= 103)
            for (int i = 1; i < 16; i += 5)
                img.line(x + i, y + 8, x + i + 2, y + 15, c({200, 200, 210}));
        break;
    default:
        break;
    }
    // The animated torches (four frames) and the glinting water (two frames) of the approach.
    const int torchBases[] = {80, 84, 96, 100, 118, 134, 150, 166, 182, 198};
    for (int base : torchBases)
        if (t >= base && t < base + 4 && !(t >= 87 && t <= 88) && t != 103 && t != 104) {
            // Base 96 is the sconce alone, for the rooms whose own wall shows behind it.
            if (base != 96) bricks(img, x, y, wall, wallDark);
            img.fillRect(x + 6, y + 10, 4, 6, c({120, 90, 50}));
            flame(img, x, y - 4, t - base, Rgb{255, 250, 200}, Rgb{255, 150, 40});
        }
    for (int base : {116, 132, 148, 164})
        if (t == base || t == base + 1) {
            img.fillRect(x, y, 16, 16, c({30, 60, 120}));
            img.fillRect(x + (t - base) * 6 + 2, y + 5, 5, 1, c({170, 210, 255}));
            img.fillRect(x + 9 - (t - base) * 5, y + 11, 4, 1, c({120, 170, 240}));
        }
}

Image drawStage4Tiles(int sheet) {
    Image img(256, 256);
    for (int t = 1; t < 256; ++t)
        drawTile(img, t, sheet);
    return img;
}

const bool kTilesRegistered = registerStageTiles(4, drawStage4Tiles);

} // namespace
