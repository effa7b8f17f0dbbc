// Stage 6's cells for the keep: the swoopers of the collapsing corridor with its rubble and slabs,
// the thrusting walker (its pieces are read from common.png), the room lifts, and the shuttle and
// wall spikes of the spike shaft.
#include <algorithm>
#include <string>

#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/room_lift.h"
#include "actors/stage6/spike_shaft.h"
#include "actors/stage6/thrusting_walker.h"
#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kStone{112, 104, 120}, kStoneLight{156, 148, 164}, kStoneDark{70, 64, 82};
constexpr Rgb kMortar{46, 40, 56}, kRubbleDust{132, 120, 110};
constexpr Rgb kWing{96, 40, 70}, kWingDark{58, 22, 44}, kWingBone{168, 120, 130};
constexpr Rgb kHide{140, 60, 80}, kEye{255, 210, 60}, kFang{240, 236, 220};
constexpr Rgb kArmour{120, 132, 150}, kArmourLight{186, 196, 210}, kArmourDark{64, 72, 90};
constexpr Rgb kCloth{120, 30, 40}, kSpear{150, 110, 70}, kSpearTip{220, 224, 232};
constexpr Rgb kIron{92, 96, 108}, kIronLight{150, 156, 170}, kIronDark{50, 52, 62}, kRust{140, 80, 50};

// Masonry: stones with mortar lines; `rows` of 8 px, the bottom edge broken when `jagged`.
void masonry(Image& im, int w, int h, bool jagged) {
    im.fillRect(0, 0, w, h, kStone);
    im.fillRect(0, 0, w, 2, kStoneLight);
    for (int y = 7; y < h; y += 8)
        im.fillRect(0, y, w, 1, kMortar);
    for (int y = 0; y < h; y += 8)
        for (int x = (y / 8) % 2 ? 6 : 0; x < w; x += 12)
            im.fillRect(x, y, 1, std::min(7, h - y), kMortar);
    if (!jagged) return;
    for (int x = 0; x < w; ++x) {
        const int cut = 2 + ((x * 7) % 11) + ((x / 5) % 3) * 3;
        for (int y = h - cut; y < h; ++y)
            im.set(x, y, kKey);
    }
}

// A chunk of broken stone of size w x h, lit from above.
void chunk(Image& im, int w, int h, int seed) {
    im.fillEllipse(w / 2, h / 2, std::max(1, w / 2 - 1), std::max(1, h / 2 - 1), kStone);
    im.fillEllipse(w / 2 - 1, h / 3, std::max(1, w / 4), std::max(1, h / 6), kStoneLight);
    for (int x = seed % 3; x < w; x += 4)
        im.set(x, h / 2 + (x + seed) % 3, kStoneDark);
}

// The swooper: a winged fiend. `span` the wings' half-span, `lift` how far the wing tips rise (up
// positive), body centred at (cx, cy) with body half-size s.
void fiend(Image& im, int cx, int cy, int span, int lift, int s) {
    const int tipY = cy - lift;
    for (int k = 0; k < 3; ++k) { // the membranes, between three finger bones
        const int fx = span * (3 - k) / 3, fy = tipY + k * s / 2;
        thickLine(im, P{cx, cy}, P{cx - fx, fy}, std::max(1, s / 4), kWing);
        thickLine(im, P{cx, cy}, P{cx + fx, fy}, std::max(1, s / 4), kWing);
    }
    for (int i = 0; i <= 8; ++i) { // fill the wing between the bones
        const double t = i / 8.0;
        const int x = int(span * t), y1 = int(tipY + (cy - tipY) * t), y2 = cy + s / 2;
        im.line(cx - x, y1, cx - x, std::min(y2, y1 + s + 2), kWingDark);
        im.line(cx + x, y1, cx + x, std::min(y2, y1 + s + 2), kWingDark);
    }
    thickLine(im, P{cx, cy}, P{cx - span, tipY}, 0, kWingBone);
    thickLine(im, P{cx, cy}, P{cx + span, tipY}, 0, kWingBone);
    im.fillEllipse(cx, cy, s, s + s / 3, kHide);
    im.fillEllipse(cx, cy - s, s * 2 / 3 + 1, s * 2 / 3 + 1, kHide); // head
    im.set(cx - s / 3 - 1, cy - s - 1, kEye), im.set(cx + s / 3 + 1, cy - s - 1, kEye);
    im.set(cx - 1, cy - s / 2, kFang), im.set(cx + 1, cy - s / 2, kFang);
    im.set(cx - s / 2, cy - s * 2, kHide), im.set(cx + s / 2, cy - s * 2, kHide); // horns
}

// The thrusting walker: an armoured spearman facing right, body top-left at (bx, by), 16 x 44,
// with its spear held out at height sy from x0 to x1 (none when x1 <= x0). `step` moves its legs.
void spearman(Image& im, int bx, int by, int h, int step, int sy, int x0, int x1) {
    const int legs = by + h * 2 / 3;
    im.fillRect(bx + 2 + step, legs, 5, by + h - legs, kArmourDark);
    im.fillRect(bx + 9 - step, legs, 5, by + h - legs, kArmourDark);
    im.fillRect(bx, by + 10, 16, legs - by - 10, kArmour);
    im.fillRect(bx + 1, by + 11, 14, 3, kArmourLight);
    im.fillRect(bx + 2, by + 18, 12, 6, kCloth);
    im.fillEllipse(bx + 8, by + 5, 6, 6, kArmour);
    im.fillRect(bx + 9, by + 4, 5, 2, kMortar); // the visor
    im.fillRect(bx + 6, by, 4, 2, kCloth);      // plume
    if (x1 > x0) {
        im.fillRect(x0, sy, x1 - x0 - 6, 2, kSpear);
        for (int i = 0; i < 6; ++i)
            im.fillRect(x1 - 6 + i, sy - 2 + i / 2, 1, 6 - i, kSpearTip);
        im.fillRect(bx + 10, sy - 2, 6, 5, kArmourLight); // the gauntlet
    }
}

void liftPlatform(Image& im) {
    im.fillRect(0, 12, 32, 12, kIron);
    im.fillRect(0, 12, 32, 2, kIronLight);
    im.fillRect(0, 22, 32, 2, kIronDark);
    for (int x = 3; x < 32; x += 8)
        im.set(x, 17, kIronLight);
    for (int x = 2; x < 30; x += 4) // teeth on its underside
        im.fillRect(x, 24, 2, 4 - (x / 4) % 2, kRust);
}

void crushingBlock(Image& im) {
    im.fillRect(1, 1, 30, 30, kIron);
    im.frameRect(1, 1, 30, 30, kIronDark);
    im.fillRect(3, 3, 26, 2, kIronLight);
    for (int i = 0; i < 4; ++i) { // spikes all round
        const int p = 4 + 7 * i;
        im.line(p, 0, p + 2, 0, kSpearTip), im.line(p, 31, p + 2, 31, kSpearTip);
        im.line(0, p, 0, p + 2, kSpearTip), im.line(31, p, 31, p + 2, kSpearTip);
    }
    im.fillEllipse(16, 16, 6, 6, kIronDark);
    im.fillEllipse(16, 16, 3, 3, kRust);
}

void drawStage6KeepCells(Picture& stage, Picture& common) {
    // The swoopers far in the background: wings up, half, level and down (the body lower by 11).
    const int lifts[4] = {7, 3, 0, -5};
    for (int k = 0; k < 4; ++k)
        drawCell(
            stage, "swooper far " + std::to_string(k), kSwooperFar.x + 16 * k, kSwooperFar.y, kSwooperFar.w,
            kSwooperFar.h, [k, lifts](Image& im) { fiend(im, 8, k == 3 ? 16 : 9, 7, lifts[k], 2); }, false);
    // Dived: wings raised, spread and folded down.
    drawCell(stage, "swooper wings up", kSwooperWingsUp.x, kSwooperWingsUp.y, kSwooperWingsUp.w,
             kSwooperWingsUp.h, [](Image& im) { fiend(im, 38, 36, 36, 30, 8); });
    drawCell(stage, "swooper wings spread", kSwooperWingsSpread.x, kSwooperWingsSpread.y,
             kSwooperWingsSpread.w, kSwooperWingsSpread.h, [](Image& im) { fiend(im, 54, 20, 52, 6, 8); });
    drawCell(stage, "swooper wings down", kSwooperWingsDown.x, kSwooperWingsDown.y, kSwooperWingsDown.w,
             kSwooperWingsDown.h, [](Image& im) { fiend(im, 25, 18, 23, -28, 8); });

    // Rubble, the three pieces of a bursting block and the shards of a crumbling slab.
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "rubble " + std::to_string(k), kRubble.x + 8 * k, kRubble.y, kRubble.w, kRubble.h,
                 [k](Image& im) { chunk(im, 8, 8, k); });
    drawCell(stage, "block top", kBlockTop.x, kBlockTop.y, kBlockTop.w, kBlockTop.h,
             [](Image& im) { masonry(im, 18, 13, true); });
    drawCell(stage, "block middle", kBlockMiddle.x, kBlockMiddle.y, kBlockMiddle.w, kBlockMiddle.h,
             [](Image& im) { chunk(im, 16, 9, 3); });
    drawCell(stage, "block bottom", kBlockBottom.x, kBlockBottom.y, kBlockBottom.w, kBlockBottom.h,
             [](Image& im) { chunk(im, 14, 15, 4); });
    for (int k = 0; k < 2; ++k) {
        drawCell(stage, "shard narrow " + std::to_string(k), kShardNarrow.x, kShardNarrow.y + 9 * k,
                 kShardNarrow.w, kShardNarrow.h, [k](Image& im) { chunk(im, 11, 9, 5 + k); });
        drawCell(stage, "shard wide " + std::to_string(k), kShardWide.x, kShardWide.y + 14 * k, kShardWide.w,
                 kShardWide.h, [k](Image& im) { chunk(im, 17, 14, 7 + k); });
    }
    // The slabs of floor that fall: a floor piece and the big slab under the corridor's end.
    drawCell(stage, "floor piece", kFloorPiece.x, kFloorPiece.y, kFloorPiece.w, kFloorPiece.h,
             [](Image& im) { masonry(im, 56, 37, true); });
    // A slab a room places takes the room's size at (160, 0), its walking line 7 px down: the
    // corridor's, 48x32, hangs by the door level with the floor's top.
    drawCell(stage, "placed slab", 160, 0, 48, 32, [](Image& im) {
        Image slab(48, 25);
        masonry(slab, 48, 25, true);
        im.blit(slab, 0, 0, 48, 25, 0, 7);
        im.fillRect(0, 7, 48, 3, kStoneLight);
    });
    drawCell(stage, "big slab", kBigSlab.x, kBigSlab.y, kBigSlab.w, kBigSlab.h, [](Image& im) {
        masonry(im, 104, 96, true);
        im.fillRect(40, 24, 24, 60, kStoneDark); // the pillar it stood on
        im.fillRect(42, 24, 4, 60, kStone);
    });

    // The thrusting walker: crouching, rising, half-turned, and walking with the spear out.
    drawCell(stage, "walker crouch", kWalkerCrouch.x, kWalkerCrouch.y, kWalkerCrouch.w, kWalkerCrouch.h,
             [](Image& im) {
                 im.fillRect(4, 60, 20, 15, kArmourDark);
                 spearman(im, 6, 30, 36, 0, 0, 0, 0);
                 im.fillRect(2, 66, 24, 4, kSpear);
             });
    drawCell(stage, "walker rising", kWalkerRise.x, kWalkerRise.y, kWalkerRise.w, kWalkerRise.h,
             [](Image& im) { spearman(im, 6, 22, 48, 1, 0, 0, 0); });
    drawCell(stage, "walker half turned", kWalkerHalf.x, kWalkerHalf.y, kWalkerHalf.w, kWalkerHalf.h,
             [](Image& im) {
                 spearman(im, 7, 6, 48, 0, 0, 0, 0);
                 im.fillRect(2, 20, 50, 2, kSpear); // the spear held across
             });
    const int steps[3] = {0, 2, -2};
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "walker spear " + std::to_string(k), kWalkerSpear.x, kWalkerSpear.y - 52 * k,
                 kWalkerSpear.w, kWalkerSpear.h,
                 [k, steps](Image& im) { spearman(im, 21, 4, 48, steps[k], 29, 20, 72); });
    // Its pieces when beaten, in common.png: the helmet, a pauldron, the breastplate, a gauntlet,
    // the greaves and the spear.
    const char* pieceNames[6] = {"helmet", "pauldron", "breastplate", "gauntlet", "greaves", "spear"};
    for (int i = 0; i < 6; ++i) {
        const CellRect p = kWalkerPieces[i];
        drawCell(common, std::string("walker ") + pieceNames[i], p.x, p.y, p.w, p.h, [p](Image& im) {
            if (p.w == 75) {
                im.fillRect(0, 6, 68, 2, kSpear);
                for (int k = 0; k < 7; ++k)
                    im.fillRect(68 + k, 4 + k / 2, 1, 6 - k, kSpearTip);
                return;
            }
            im.fillEllipse(p.w / 2, p.h / 2, p.w / 2 - 1, p.h / 2 - 1, kArmour);
            im.fillRect(2, 2, p.w - 4, 2, kArmourLight);
        });
    }

    // The room lifts: a platform with a floor on top and teeth below, and a crushing block.
    drawCell(stage, "lift platform", kLiftPlatform.x, kLiftPlatform.y, kLiftPlatform.w, kLiftPlatform.h,
             liftPlatform);
    drawCell(stage, "lift block", kLiftBlock.x, kLiftBlock.y, kLiftBlock.w, kLiftBlock.h, crushingBlock);

    // The shaft's shuttle platform and its wall spikes: one spear with a tip at each end, read
    // from the left for a spike that shoots left and from the right for one that shoots right.
    drawCell(stage, "shuttle", kShaftShuttle.x, kShaftShuttle.y, kShaftShuttle.w, kShaftShuttle.h,
             [](Image& im) {
                 im.fillRect(0, 0, 32, 6, kIron);
                 im.fillRect(0, 0, 32, 2, kIronLight);
                 im.fillRect(4, 6, 4, 2, kIronDark), im.fillRect(24, 6, 4, 2, kIronDark);
             });
    Image spear(192, 8);
    spear.fillRect(8, 3, 176, 2, kIronLight);
    spear.fillRect(8, 5, 176, 1, kIronDark);
    for (int i = 0; i < 8; ++i) {
        spear.fillRect(i, 4 - i / 2, 1, 1 + i, kSpearTip);
        spear.fillRect(191 - i, 4 - i / 2, 1, 1 + i, kSpearTip);
    }
    stage.image.blit(spear, 0, 0, 192, 8, kShaftSpikeLeft.x, kShaftSpikeLeft.y);
    stage.cells.push_back({"wall spike left", kShaftSpikeLeft.x, kShaftSpikeLeft.y, kShaftSpikeLeft.w,
                           kShaftSpikeLeft.h, false, true});
    stage.cells.push_back({"wall spike right", kShaftSpikeRight.x, kShaftSpikeRight.y, kShaftSpikeRight.w,
                           kShaftSpikeRight.h, false, true});
    stage.sharedCells.push_back({"wall spike left", "wall spike right"});
}

// The stage's sprite sheet is 512 x 640; the final room's cells are drawn into it too.
const bool kRegistered = registerStageCells(6, "keep", drawStage6KeepCells, 0, 512, 640);

} // namespace
