// Stage 3's cells for the collapse arena and the rooms around it: the jointed giant (a stone
// figure whose limbs hang from round joints: its torso, thighs, shins, feet, arms and a horned
// head), its rocks, pebbles, boulder and shards and the ceiling impaler; the winged thrower with
// its four wing cells and its fan of shots; the window it bursts from and the glass shards; the
// tumbling slabs, the pillars, the flames, the wall's backdrop and debris; and the cells of the
// room populator's cast.
//
// The elevator platform, the trail chain and the reassembling walker read cells that the game
// lays over the turning panels, the lift and the chasers of the rooms before: those are listed as
// shared with whatever they lie over and drawn only where nothing else is.
#include <algorithm>
#include <functional>
#include <string>

#include "actors/stage3/collapse_arena.h"
#include "actors/stage3/giant_rocks.h"
#include "actors/stage3/jointed_giant.h"
#include "actors/stage3/reassembling_walker.h"
#include "actors/stage3/room_populator.h"
#include "actors/stage3/trail_chain.h"
#include "actors/stage3/winged_thrower.h"
#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kStone{150, 138, 118}, kStoneLight{196, 186, 160}, kStoneDark{96, 86, 72};
constexpr Rgb kBackStone{104, 96, 84}, kBackStoneLight{138, 128, 110}, kBackStoneDark{64, 58, 50};
constexpr Rgb kJoint{70, 60, 54}, kJointLight{120, 108, 96}, kEyeGlow{255, 150, 40};
constexpr Rgb kWing{70, 50, 90}, kWingLight{130, 100, 160}, kFlesh{150, 110, 90}, kClaw{230, 220, 200};
constexpr Rgb kShot{250, 240, 160}, kShotCore{255, 255, 255};
constexpr Rgb kGlass{170, 210, 230}, kGlassDark{90, 130, 160}, kFrame{90, 70, 50};
constexpr Rgb kFlame{255, 170, 40}, kFlameCore{255, 240, 160}, kIron{90, 92, 104};
constexpr Rgb kSpike{200, 204, 214}, kSpikeDark{110, 114, 128};

// A cell the game reads over other cells: listed, shared with every cell it lies over, and drawn
// only where the sheet is still empty.
void overlay(Picture& stage, const std::string& name, const CellRect& c,
             const std::function<void(Image&)>& fn) {
    Image part(c.w, c.h);
    fn(part);
    for (const Cell& other : stage.cells)
        if (other.x < c.x + c.w && c.x < other.x + other.w && other.y < c.y + c.h && c.y < other.y + other.h)
            stage.sharedCells.push_back({name, other.name});
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (stage.image.at(c.x + x, c.y + y) == kKey && part.at(x, y) != kKey)
                stage.image.set(c.x + x, c.y + y, part.at(x, y));
    stage.cells.push_back({name, c.x, c.y, c.w, c.h, false, false});
}

struct Limb {
    Rgb body, light, dark;
};
constexpr Limb kFront{kStone, kStoneLight, kStoneDark};
constexpr Limb kBack{kBackStone, kBackStoneLight, kBackStoneDark};

// A limb standing upright in its cell: a tapering stone shaft between two round joints.
void drawShaft(Image& im, int w, int h, const Limb& l, int topR, int bottomR) {
    const int cx = w / 2;
    for (int y = topR; y < h - bottomR; ++y) {
        const int half = (topR + (bottomR - topR) * (y - topR) / std::max(1, h - topR - bottomR)) - 1;
        im.fillRect(cx - half, y, 2 * half + 1, 1, l.body);
        im.fillRect(cx - half, y, 2, 1, l.light);
        im.fillRect(cx + half - 1, y, 2, 1, l.dark);
    }
    im.fillEllipse(cx, topR, topR, topR, kJoint);
    im.fillEllipse(cx - 1, topR - 1, topR / 2, topR / 2, kJointLight);
    im.fillEllipse(cx, h - bottomR - 1, bottomR, bottomR, kJoint);
    // Cracks across the stone.
    for (int y = topR + 8; y < h - bottomR - 4; y += 11)
        im.line(cx - 3, y, cx + 2, y + 2, l.dark);
}

void drawForearm(Image& im, const Limb& l) {
    drawShaft(im, 28, 59, l, 5, 4);
    // The fist at the hand's end (the lower end).
    im.fillEllipse(14, 50, 11, 8, l.body);
    im.fillEllipse(12, 48, 6, 4, l.light);
    for (int k = 0; k < 4; ++k)
        im.fillRect(6 + 5 * k, 53, 3, 4, l.dark);
}

void drawFoot(Image& im, const Limb& l) {
    // A flat stone foot, the toes to the left, the ankle's knob on top at the heel.
    im.fillRect(2, 7, 48, 10, l.body);
    im.fillRect(2, 7, 48, 2, l.light);
    im.fillRect(2, 15, 48, 2, l.dark);
    for (int k = 0; k < 4; ++k)
        im.fillEllipse(4 + 5 * k, 13, 3, 4, l.dark);
    im.fillEllipse(34, 6, 6, 5, kJoint);
}

void drawTorso(Image& im) {
    // Shoulders on top, a chest of stacked stone, the waist and the hip block below.
    im.fillEllipse(21, 24, 20, 16, kStone);
    im.fillEllipse(16, 20, 9, 7, kStoneLight);
    im.fillRect(11, 36, 22, 22, kStone);
    im.fillRect(11, 36, 3, 22, kStoneLight);
    im.fillRect(30, 36, 3, 22, kStoneDark);
    for (int y = 40; y < 58; y += 6)
        im.fillRect(12, y, 20, 1, kStoneDark);
    im.fillRect(7, 58, 30, 12, kStoneDark);
    im.fillRect(8, 59, 28, 9, kStone);
    im.fillEllipse(21, 71, 6, 5, kJoint);
    // A glowing core in the chest.
    im.fillEllipse(21, 28, 5, 5, kEyeGlow);
    im.fillEllipse(21, 28, 2, 2, kFlameCore);
}

void drawHead(Image& im) {
    im.fillEllipse(13, 20, 11, 12, kStone);
    im.fillEllipse(10, 16, 5, 5, kStoneLight);
    // Two horns, an eye glowing to the left, a jaw.
    im.line(6, 10, 2, 1, kStoneDark);
    im.line(7, 10, 3, 1, kStoneDark);
    im.line(19, 10, 23, 1, kStoneDark);
    im.line(18, 10, 22, 1, kStoneDark);
    im.fillEllipse(7, 19, 3, 2, kEyeGlow);
    im.fillRect(4, 26, 14, 3, kStoneDark);
    for (int x = 5; x < 17; x += 3)
        im.fillRect(x, 26, 1, 2, kClaw);
    im.fillEllipse(13, 33, 5, 3, kJoint);
}

void drawGiantCells(Picture& stage) {
    using namespace giant;
    drawCell(stage, "giant body", kBodyCell.x, kBodyCell.y, kBodyCell.w, kBodyCell.h, drawTorso);
    drawCell(stage, "giant head", kHeadCell.x, kHeadCell.y, kHeadCell.w, kHeadCell.h, drawHead);
    struct Shaft {
        const char* name;
        CellRect cell;
        const Limb* limb;
        int topR, bottomR;
    };
    const Shaft shafts[] = {{"giant front thigh", kFrontThigh, &kFront, 9, 6},
                            {"giant back thigh", kBackThigh, &kBack, 9, 6},
                            {"giant front shin", kFrontShin, &kFront, 7, 5},
                            {"giant back shin", kBackShin, &kBack, 7, 5},
                            {"giant front upper arm", kFrontUpperArm, &kFront, 7, 5},
                            {"giant back upper arm", kBackUpperArm, &kBack, 7, 5}};
    for (const Shaft& s : shafts)
        drawCell(stage, s.name, s.cell.x, s.cell.y, s.cell.w, s.cell.h,
                 [&s](Image& im) { drawShaft(im, s.cell.w, s.cell.h, *s.limb, s.topR, s.bottomR); });
    drawCell(stage, "giant front forearm", kFrontForearm.x, kFrontForearm.y, kFrontForearm.w, kFrontForearm.h,
             [](Image& im) { drawForearm(im, kFront); });
    // The back forearm's cell reaches into the front one's: drawn where that one leaves room.
    overlay(stage, "giant back forearm", kBackForearm, [](Image& im) { drawForearm(im, kBack); });
    drawCell(stage, "giant front foot", kFrontFoot.x, kFrontFoot.y, kFrontFoot.w, kFrontFoot.h,
             [](Image& im) { drawFoot(im, kFront); });
    drawCell(stage, "giant back foot", kBackFoot.x, kBackFoot.y, kBackFoot.w, kBackFoot.h,
             [](Image& im) { drawFoot(im, kBack); });
}

void drawRock(Image& im, int w, int h) {
    im.fillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, kStone);
    im.fillEllipse(w / 2 - w / 6, h / 2 - h / 6, w / 5, h / 5, kStoneLight);
    im.line(w / 3, h / 2, w / 2, h - 3, kStoneDark);
}

void drawRockCells(Picture& stage) {
    using namespace rocks;
    drawCell(stage, "giant rock", kRockCell.x, kRockCell.y, kRockCell.w, kRockCell.h,
             [](Image& im) { drawRock(im, 24, 22); });
    // The pebbles lie where the secret block's chips are: one drawing serves both.
    for (int i = 0; i < 4; ++i) {
        const CellRect c{int16_t(kPebbleCell.x + kPebbleStep * (i % 2)),
                         int16_t(kPebbleCell.y + kPebbleStep * (i / 2)), 6, 6};
        overlay(stage, "giant pebble " + std::to_string(i), c, [](Image& im) { drawRock(im, 6, 6); });
    }
    drawCell(stage, "giant boulder", kBoulderCell.x, kBoulderCell.y, kBoulderCell.w, kBoulderCell.h,
             [](Image& im) { drawRock(im, 28, 26); });
    drawCell(stage, "giant rock shard", kShardCell.x, kShardCell.y, kShardCell.w, kShardCell.h,
             [](Image& im) {
                 for (int k = 0; k < 7; ++k)
                     im.fillRect(6 - k / 2, 1 + 2 * k, 2 + k, 2, k % 2 ? kStoneDark : kStone);
             });
    // The impaler: a long iron spike, its base on top, the point down.
    drawCell(stage, "ceiling impaler", kImpalerCell.x, kImpalerCell.y, kImpalerCell.w, kImpalerCell.h,
             [](Image& im) {
                 im.fillRect(20, 0, 24, 10, kIron);
                 for (int y = 10; y < 143; ++y) {
                     const int half = std::max(1, 10 - y / 14);
                     im.fillRect(32 - half, y, 2 * half, 1, kSpike);
                     im.fillRect(32 - half, y, 1, 1, kSpikeDark);
                 }
             });
}

// The winged thrower: a squat dark body with a pale face and claws, its two wings at `wingY`
// (negative: raised above the body, 0 level, positive: lowered).
void drawThrower(Image& im, int w, int bodyTop, int wingSpread, bool throwing) {
    const int cx = w - 17;
    im.fillEllipse(cx, bodyTop + 14, 9, 11, kWing);
    im.fillEllipse(cx - 3, bodyTop + 9, 5, 5, kFlesh);
    im.fillRect(cx - 6, bodyTop + 8, 2, 2, kEyeGlow);
    for (int side : {-1, 1}) {
        const int tipX = cx + side * 16, baseY = bodyTop + 10;
        im.line(cx + side * 6, baseY, tipX, baseY + wingSpread, kWingLight);
        im.line(cx + side * 6, baseY + 1, tipX, baseY + wingSpread + 1, kWing);
        im.line(cx + side * 6, baseY + 6, tipX, baseY + wingSpread + 2, kWing);
        im.line(tipX, baseY + wingSpread, tipX, baseY + wingSpread + 6, kWingLight);
    }
    im.fillRect(cx - 4, bodyTop + 24, 2, 3, kClaw);
    im.fillRect(cx + 2, bodyTop + 24, 2, 3, kClaw);
    if (throwing) {
        im.line(cx - 8, bodyTop + 14, 2, bodyTop + 20, kFlesh);
        im.fillRect(0, bodyTop + 18, 4, 4, kClaw);
    }
}

void drawThrowerCells(Picture& stage) {
    using namespace winged;
    drawCell(stage, "winged thrower rest", kWingsRest.x, kWingsRest.y, kWingsRest.w, kWingsRest.h,
             [](Image& im) { drawThrower(im, 33, 1, 6, false); });
    // The raised wings' cell starts inside the resting one.
    overlay(stage, "winged thrower wings up", kWingsUp,
            [](Image& im) { drawThrower(im, 33, 21, -20, false); });
    drawCell(stage, "winged thrower wings level", kWingsLevel.x, kWingsLevel.y, kWingsLevel.w, kWingsLevel.h,
             [](Image& im) { drawThrower(im, 33, 1, 0, false); });
    drawCell(stage, "winged thrower wings down", kWingsDown.x, kWingsDown.y, kWingsDown.w, kWingsDown.h,
             [](Image& im) { drawThrower(im, 42, 2, 12, true); });
    drawCell(stage, "thrower shot flat", kShotFlat.x, kShotFlat.y, kShotFlat.w, kShotFlat.h, [](Image& im) {
        im.fillEllipse(7, 3, 6, 2, kShot);
        im.fillEllipse(9, 3, 2, 1, kShotCore);
    });
    drawCell(stage, "thrower shot middle", kShotMiddle.x, kShotMiddle.y, kShotMiddle.w, kShotMiddle.h,
             [](Image& im) {
                 im.fillEllipse(6, 6, 5, 5, kShot);
                 im.fillEllipse(7, 7, 2, 2, kShotCore);
             });
    drawCell(stage, "thrower shot steep", kShotSteep.x, kShotSteep.y, kShotSteep.w, kShotSteep.h,
             [](Image& im) {
                 im.fillEllipse(3, 7, 2, 6, kShot);
                 im.fillEllipse(3, 9, 1, 2, kShotCore);
             });
}

// The frame fills the cell's first 32 columns, a window's two tiles; the 33rd is the crusher
// chain strip's first and stays clear, or every long chain would show a line of frame beside it.
void drawWindow(Image& im, bool open) {
    im.fillRect(0, 0, 32, 17, kFrame);
    if (!open) {
        im.fillRect(2, 2, 28, 13, kGlass);
        im.line(3, 13, 14, 3, kGlassDark);
        im.line(16, 14, 28, 4, kGlassDark);
    } else {
        im.fillRect(2, 2, 28, 13, colour::black);
        im.line(2, 2, 8, 8, kGlass);
        im.line(29, 2, 24, 9, kGlass);
    }
}

void drawArenaProps(Picture& stage) {
    using namespace arena;
    // The window's cells touch the crusher's chain strip by one column, left clear.
    overlay(stage, "window breaking", kWindowBreaking, [](Image& im) { drawWindow(im, false); });
    overlay(stage, "window open", kWindowOpen, [](Image& im) { drawWindow(im, true); });
    // Glass shards: three sets of 2x3 cells of 8x8, by the window's place in the hall.
    const int shardSets[3][2] = {{176, 168}, {208, 192}, {224, 192}};
    for (const auto& s : shardSets)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                drawCell(
                    stage,
                    "glass shard " + std::to_string(s[0]) + "," + std::to_string(i) + std::to_string(j),
                    s[0] + 8 * i, s[1] + 8 * j, 8, 8,
                    [i, j](Image& im) {
                        im.line(1 + i, 1, 6, 6 - j, kGlass);
                        im.line(1, 6, 6 - j, 1 + i, kGlassDark);
                    },
                    false);
    drawCell(stage, "arena statue", kStaticSprite.x, kStaticSprite.y, kStaticSprite.w, kStaticSprite.h,
             [](Image& im) {
                 im.fillRect(8, 2, 8, 20, kStoneDark);
                 im.fillEllipse(12, 6, 5, 5, kStone);
                 im.fillRect(4, 20, 16, 4, kStone);
             });
    drawCell(stage, "arena wall backdrop", kWallBackdrop.x, kWallBackdrop.y, kWallBackdrop.w, kWallBackdrop.h,
             [](Image& im) {
                 for (int y = 0; y < 128; y += 8)
                     for (int x = (y / 8) % 2 ? 0 : 8; x < 66; x += 16) {
                         im.fillRect(x, y, 15, 7, kBackStone);
                         im.fillRect(x, y, 15, 1, kBackStoneLight);
                     }
             });
    drawCell(stage, "falling slab", kDebrisSlab.x, kDebrisSlab.y, kDebrisSlab.w, kDebrisSlab.h,
             [](Image& im) {
                 im.fillRect(2, 0, 44, 112, kStone);
                 for (int y = 0; y < 112; y += 14) {
                     im.fillRect(2, y, 44, 2, kStoneLight);
                     im.line(8, y + 6, 30, y + 9, kStoneDark);
                 }
             });
    drawCell(stage, "floor slab", kFloorSlab.x, kFloorSlab.y, kFloorSlab.w, kFloorSlab.h, [](Image& im) {
        im.fillRect(0, 2, 40, 15, kStone);
        im.fillRect(0, 2, 40, 3, kStoneLight);
        im.line(6, 8, 30, 14, kStoneDark);
    });
    const auto pillar = [](Image& im, int w, int h) {
        im.fillRect(2, 6, w - 4, h - 12, kStone);
        im.fillRect(0, 0, w, 6, kStoneDark);
        im.fillRect(0, h - 6, w, 6, kStoneDark);
        for (int x = 6; x < w - 4; x += 8)
            im.fillRect(x, 8, 2, h - 16, kStoneLight);
    };
    drawCell(stage, "upper pillar", kUpperPillar.x, kUpperPillar.y, kUpperPillar.w, kUpperPillar.h,
             [&](Image& im) { pillar(im, 40, 72); });
    drawCell(stage, "lower pillar", kLowerPillar.x, kLowerPillar.y, kLowerPillar.w, kLowerPillar.h,
             [&](Image& im) { pillar(im, 48, 80); });
    for (int k = 0; k < 6; ++k)
        for (int x : {kCollapseDebrisX, kCollapseDebrisX + 20})
            drawCell(stage, "wall debris " + std::to_string(x) + "," + std::to_string(k), x,
                     kCollapseDebrisY + 20 * k, 20, 20, [k](Image& im) {
                         im.fillRect(2 + k % 3, 3, 15 - k, 14 - k % 2, kStone);
                         im.fillRect(2 + k % 3, 3, 15 - k, 2, kStoneLight);
                     });
    overlay(stage, "flame drop 0", {120, 4, 4, 6}, [](Image& im) { im.fillEllipse(2, 3, 1, 2, kFlame); });
    overlay(stage, "flame drop 1", {124, 4, 4, 6}, [](Image& im) { im.fillEllipse(2, 3, 1, 2, kFlameCore); });
}

void drawCastCells(Picture& stage) {
    using namespace arena;
    // The flames' top four rows are the wall block's looks' last: the flames burn below them, or
    // their tips would show under every block.
    overlay(stage, "flame 0", kFlameA, [](Image& im) {
        im.fillEllipse(9, 9, 5, 5, kFlame);
        im.fillEllipse(9, 10, 3, 3, kFlameCore);
    });
    overlay(stage, "flame 1", kFlameB, [](Image& im) {
        im.fillEllipse(9, 9, 4, 5, kFlame);
        im.fillEllipse(9, 10, 2, 3, kFlameCore);
    });
    overlay(stage, "elevator platform", populator::kElevatorCell, [](Image& im) {
        im.fillRect(0, 8, 32, 8, kIron);
        im.fillRect(0, 8, 32, 2, kSpike);
    });
    overlay(stage, "trail chain head", chain::kHeadCell, [](Image& im) {
        im.fillEllipse(8, 9, 7, 9, kWing);
        im.fillRect(5, 3, 2, 2, kEyeGlow);
        im.fillRect(10, 3, 2, 2, kEyeGlow);
    });
    overlay(stage, "trail chain link", chain::kLinkCell, [](Image& im) {
        im.fillEllipse(11, 9, 9, 7, kWing);
        im.fillEllipse(11, 9, 4, 3, kWingLight);
    });
    using namespace reassembling;
    for (int i = 0; i < 3; ++i)
        overlay(stage, "walker walk " + std::to_string(i), {int16_t(24 * i), kWalkerRow, kWalkerW, kWalkerH},
                [](Image& im) {
                    im.fillEllipse(12, 8, 6, 7, kStoneLight);
                    im.fillRect(8, 15, 8, 20, kStoneLight);
                    im.fillRect(8, 35, 3, 11, kStoneLight);
                    im.fillRect(14, 35, 3, 11, kStoneLight);
                });
    for (int x = kHeapFirst; x <= kHeapLast; x += 24)
        overlay(stage, "walker heap " + std::to_string(x), {int16_t(x), kWalkerRow, kWalkerW, kWalkerH},
                [](Image& im) { im.fillEllipse(12, 40, 10, 5, kStoneLight); });
    overlay(stage, "walker heap trembling", {kHeapLast - 1, kWalkerRow, kWalkerW, kWalkerH},
            [](Image& im) { im.fillEllipse(12, 40, 10, 5, kStoneLight); });
    for (int x = 0; x <= 96; x += 24)
        overlay(stage, "walker apart " + std::to_string(x), {int16_t(x), kWalkerApartRow, kWalkerW, kWalkerH},
                [](Image& im) { im.fillRect(8, 20, 8, 24, kStoneLight); });
    for (int n = 0; n < kPieceCount; ++n)
        overlay(stage, "walker piece " + std::to_string(n), kPieces[n].cell,
                [](Image& im) { im.fillRect(1, 1, im.width - 2, im.height - 2, kStoneLight); });
}

void drawArenaCells(Picture& stage, Picture&) {
    drawGiantCells(stage);
    drawRockCells(stage);
    drawThrowerCells(stage);
    drawArenaProps(stage);
    drawCastCells(stage);
}

const bool kRegistered = registerStageCells(3, "arena", drawArenaCells, 30, 384, 448);

} // namespace
