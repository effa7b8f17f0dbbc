// Stage 6's cells for the final boss: the wisp that summons it, its winged form (folded, unfolding,
// wings open, arms spread, beaten and dissolving), its jumping form (a horned beast crouching and
// leaping), its arms in their forms, and its attacks: the fire orbs, the chain lightning, the
// flames, the segmented beam and the puffs of its death.
#include <algorithm>
#include <string>

#include "actors/stage6/final_boss.h"
#include "art.h"
#include "art_stage.h"

using namespace final_boss;

namespace {

constexpr Rgb kHide{120, 24, 40}, kHideLight{190, 60, 70}, kHideDark{60, 10, 24}, kBone{230, 220, 190};
constexpr Rgb kWing{70, 20, 60}, kWingLight{130, 50, 110}, kWingBone{40, 8, 30};
constexpr Rgb kEye{255, 230, 60}, kFire{255, 170, 40}, kFireHot{255, 250, 200}, kFireRed{220, 60, 20};
constexpr Rgb kBolt{200, 220, 255}, kBoltCore{255, 255, 255}, kBoltDim{110, 130, 255};
constexpr Rgb kWispGlow{200, 150, 255}, kMane{40, 30, 40}, kDust{200, 190, 170};

// A bat wing spreading from the shoulder (sx, sy) out to the tip (tx, ty) with `ribs` ribs.
void wing(Image& im, int sx, int sy, int tx, int ty, int ribs) {
    for (int r = 0; r <= ribs; ++r) {
        const int ex = tx + (sx - tx) * r / (ribs + 1), ey = ty + (im.height - 8 - ty) * r / (ribs + 1);
        for (int k = 0; k <= 20; ++k) { // the membrane between shoulder, tip and rib end
            const int ax = sx + (tx - sx) * k / 20, ay = sy + (ty - sy) * k / 20;
            im.line(ax, ay, ex + (tx - ex) * k / 40, ey, k % 5 == 0 ? kWingLight : kWing);
        }
        thickLine(im, P{sx, sy}, P{ex, ey}, 0, kWingBone);
    }
    thickLine(im, P{sx, sy}, P{tx, ty}, 1, kWingBone);
}

// The torso of the winged form, centred on x cx with the anchor at y ay.
void torso(Image& im, int cx, int ay) {
    im.fillEllipse(cx, ay + 30, 20, 34, kHide);
    im.fillEllipse(cx - 6, ay + 24, 6, 12, kHideLight);
    for (int k = 0; k < 4; ++k) // ribs
        im.line(cx - 12, ay + 30 + 6 * k, cx + 12, ay + 30 + 6 * k, kHideDark);
}

// A horned head of the winged form: beaten shows it cracked with its eyes out.
void hornedHead(Image& im, bool beaten) {
    thickLine(im, P{20, 24}, P{4, 2}, 2, kBone);
    thickLine(im, P{44, 24}, P{60, 2}, 2, kBone);
    im.fillEllipse(32, 34, 16, 20, kHide);
    im.fillEllipse(32, 44, 10, 8, kHideDark); // the jaw
    im.fillRect(24, 48, 16, 2, kBone);
    if (beaten) {
        im.line(26, 20, 36, 50, kHideDark), im.line(36, 24, 30, 40, kHideDark);
    } else {
        im.fillRect(23, 30, 5, 3, kEye), im.fillRect(36, 30, 5, 3, kEye);
    }
}

// The beast of the jumping form faces left: its head with the mouth on the left.
void beastHead(Image& im) {
    thickLine(im, P{44, 16}, P{58, 2}, 2, kBone);
    thickLine(im, P{36, 14}, P{40, 2}, 2, kBone);
    im.fillEllipse(34, 36, 22, 24, kHide);
    im.fillEllipse(14, 32, 12, 9, kHideDark); // the snout, open
    im.fillRect(3, 26, 12, 2, kBone), im.fillRect(3, 36, 12, 2, kBone);
    im.fillRect(22, 22, 6, 4, kEye);
    for (int k = 0; k < 6; ++k) // the mane
        thickLine(im, P{44 + k * 2, 20 + k * 8}, P{58, 28 + k * 9}, 1, kMane);
}

// The beast's body, crouched (low) or stretched: a hunched back, facing left.
void beastBody(Image& im, bool stretched) {
    const int w = im.width, h = im.height;
    im.fillEllipse(w / 2, h / 2, w / 2 - 4, h / 2 - (stretched ? 6 : 16), kHide);
    im.fillEllipse(w / 2 - 8, h / 2 - 10, w / 4, h / 6, kHideLight);
    for (int k = 0; k < 5; ++k) // spines down the back
        thickLine(im, P{w / 2 + k * 8 - 12, h / 2 - h / 3 + k * 4},
                  P{w / 2 + k * 8 - 6, h / 2 - h / 3 - 10 + k * 4}, 1, kBone);
}

// A claw, open or closed, hanging from the top middle of a 32x32 cell.
void claw(Image& im, bool open) {
    im.fillEllipse(16, 8, 7, 7, kHide);
    const int spread = open ? 10 : 3;
    for (int k = -1; k <= 1; ++k)
        thickLine(im, P{16 + 3 * k, 12}, P{16 + spread * k, 30}, 1, kBone);
}

// A bolt zigzagging down a w x h cell; `phase` shifts its kinks.
void bolt(Image& im, int phase) {
    int x = im.width / 2;
    for (int y = 0; y < im.height; y += 4) {
        const int nx = std::clamp(im.width / 2 + (((y / 4 + phase) % 3) - 1) * 4, 2, im.width - 3);
        thickLine(im, P{x, y}, P{nx, y + 4}, 1, kBoltDim);
        im.line(x, y, nx, y + 4, kBoltCore);
        x = nx;
    }
}

// A flame rising from the bottom of a 16x32 cell, `size` 0 (embers) to 3 (full).
void flame(Image& im, int size) {
    const int top = 30 - 7 * (size + 1);
    for (int y = top; y < 32; ++y) {
        const int half = std::max(1, (y - top) * 6 / std::max(1, 32 - top));
        im.fillRect(8 - half, y, 2 * half, 1, y - top < 4 ? kFireHot : (y % 3 == 0 ? kFireRed : kFire));
    }
}

void drawWingedForm(Picture& stage) {
    drawCell(stage, "final boss folded", kBodyFolded.x, kBodyFolded.y, kBodyFolded.w, kBodyFolded.h,
             [](Image& im) {
                 im.fillEllipse(44, 80, 34, 66, kWing); // the wings wrapped round
                 for (int k = 0; k < 5; ++k)
                     im.line(44, 18, 14 + 15 * k, 146, kWingBone);
                 im.fillEllipse(44, 20, 12, 14, kHide);
                 im.fillRect(38, 18, 4, 2, kEye), im.fillRect(47, 18, 4, 2, kEye);
             });
    drawCell(stage, "final boss unfolding", kBodyUnfolding.x, kBodyUnfolding.y, kBodyUnfolding.w,
             kBodyUnfolding.h, [](Image& im) {
                 wing(im, 36, 30, 4, 8, 3);
                 wing(im, 52, 30, 84, 8, 3);
                 torso(im, 44, 16);
                 im.fillEllipse(44, 20, 12, 14, kHide);
                 im.fillRect(38, 18, 4, 2, kEye), im.fillRect(47, 18, 4, 2, kEye);
             });
    drawCell(stage, "final boss wings open", kBodyWingsOpen.x, kBodyWingsOpen.y, kBodyWingsOpen.w,
             kBodyWingsOpen.h, [](Image& im) {
                 wing(im, 40, 30, 2, 2, 4);
                 wing(im, 64, 30, 102, 2, 4);
                 torso(im, 52, 16);
             });
    drawCell(stage, "final boss arms spread", kBodyArmsOut.x, kBodyArmsOut.y, kBodyArmsOut.w, kBodyArmsOut.h,
             [](Image& im) {
                 wing(im, 104, 30, 2, 4, 5);
                 wing(im, 136, 30, 238, 4, 5);
                 // The burning eyes on the wings' lower tips; the left one is also the hit target's
                 // cell, drawn on the chest.
                 for (int x : {12, 228}) {
                     im.fillEllipse(x, 106, 11, 8, kHideDark);
                     im.fillEllipse(x, 106, 6, 5, kFire);
                     im.fillEllipse(x, 106, 2, 2, kFireHot);
                 }
                 torso(im, 120, 24);
                 // The heart the hunter strikes, under the breast.
                 im.fillEllipse(120, 32, 8, 7, kHideDark);
                 im.fillEllipse(120, 32, 4, 4, kFire);
             });
    // The hit target's cell lies in the left wing of the spread pose: one drawing serves both.
    stage.cells.push_back(
        {"final boss hit target", kHurtboxCell.x, kHurtboxCell.y, kHurtboxCell.w, kHurtboxCell.h});
    stage.sharedCells.push_back({"final boss arms spread", "final boss hit target"});
    // The rear part is drawn over the body and the head. Its right half is also the beast's
    // haunch (drawn in the jumping form), so only the left wing's trailing edge is drawn here,
    // clear of the body.
    drawCell(stage, "final boss wings behind", kRearWingsOpen.x, kRearWingsOpen.y, kRearWingsOpen.w,
             kRearWingsOpen.h, [](Image& im) {
                 for (int k = 0; k < 4; ++k) // membranes trailing from the shoulder
                     thickLine(im, P{12, 20}, P{2 + 3 * k, 70 + 18 * k}, 0, k % 2 ? kWing : kWingLight);
                 thickLine(im, P{12, 20}, P{4, 124}, 1, kWingBone);
             });
    drawCell(stage, "final boss head", kHeadWinged.x, kHeadWinged.y, kHeadWinged.w, kHeadWinged.h,
             [](Image& im) { hornedHead(im, false); });
    drawCell(stage, "final boss head beaten", kHeadBeaten.x, kHeadBeaten.y, kHeadBeaten.w, kHeadBeaten.h,
             [](Image& im) { hornedHead(im, true); });
    drawCell(stage, "final boss dissolving", kHeadDissolving.x, kHeadDissolving.y, kHeadDissolving.w,
             kHeadDissolving.h, [](Image& im) {
                 // Drawn turned about its centre: the whole upper body fading into light.
                 im.fillEllipse(49, 80, 40, 70, kHideLight);
                 im.fillEllipse(49, 40, 18, 22, kHide);
                 im.fillRect(40, 36, 6, 3, kFireHot), im.fillRect(53, 36, 6, 3, kFireHot);
                 for (int k = 0; k < 8; ++k)
                     im.line(49, 80, 4 + 12 * k, 156, kBone);
             });
    drawCell(stage, "final boss legs", kFrontArmsOut.x, kFrontArmsOut.y, kFrontArmsOut.w, kFrontArmsOut.h,
             [](Image& im) {
                 thickLine(im, P{18, 0}, P{12, 52}, 4, kHide), thickLine(im, P{32, 0}, P{38, 52}, 4, kHide);
                 im.fillRect(4, 50, 14, 4, kBone), im.fillRect(32, 50, 14, 4, kBone);
             });
    drawCell(stage, "final boss legs drawn up", kFrontWingsOpen.x, kFrontWingsOpen.y, kFrontWingsOpen.w,
             kFrontWingsOpen.h, [](Image& im) {
                 thickLine(im, P{18, 0}, P{8, 40}, 4, kHide), thickLine(im, P{32, 0}, P{42, 40}, 4, kHide);
                 im.fillRect(2, 40, 12, 4, kBone), im.fillRect(36, 40, 12, 4, kBone);
             });
}

void drawJumpingForm(Picture& stage) {
    drawCell(stage, "beast crouched", kBodyCrouch.x, kBodyCrouch.y, kBodyCrouch.w, kBodyCrouch.h,
             [](Image& im) { beastBody(im, false); });
    drawCell(stage, "beast stretched", kBodyStretch.x, kBodyStretch.y, kBodyStretch.w, kBodyStretch.h,
             [](Image& im) { beastBody(im, true); });
    // Drawn over the head, 16 px right of the head's cell and 6 px above it (mirrored alike when
    // the beast faces right): the haunch keeps to the back, clear of the face and the mane, and the
    // hind foot stands on the floor line (row 112, level with the forelegs' feet).
    drawCell(stage, "beast haunch", kRearCrouch.x, kRearCrouch.y, kRearCrouch.w, kRearCrouch.h,
             [](Image& im) {
                 thickLine(im, P{58, 76}, P{61, 22}, 1, kHideDark); // the tail
                 im.fillEllipse(48, 82, 14, 26, kHide);
                 im.fillEllipse(51, 76, 6, 12, kHideLight);
                 for (int k = 0; k < 3; ++k) // spines down the haunch
                     thickLine(im, P{40 + 6 * k, 62 + 2 * k}, P{44 + 6 * k, 54 + 2 * k}, 0, kBone);
                 thickLine(im, P{48, 98}, P{42, 107}, 3, kHide); // the hind leg
                 im.fillRect(32, 107, 16, 5, kBone);
             });
    stage.sharedCells.push_back({"final boss wings behind", "beast haunch"});
    // Drawn 24 px above the anchor as the haunch is, its hind foot on the floor line too (row 112,
    // level with the landed forelegs' feet): the leg stands on the floor, not in its bricks.
    drawCell(stage, "beast tail", kRearStretch.x, kRearStretch.y, kRearStretch.w, kRearStretch.h,
             [](Image& im) {
                 thickLine(im, P{6, 60}, P{26, 20}, 3, kHideDark);
                 thickLine(im, P{6, 60}, P{14, 103}, 4, kHide);
                 im.fillRect(6, 107, 18, 5, kBone);
             });
    drawCell(stage, "beast head", kHeadJumping.x, kHeadJumping.y, kHeadJumping.w, kHeadJumping.h,
             [](Image& im) { beastHead(im); });
    drawCell(stage, "beast forelegs", kFrontJumping.x, kFrontJumping.y, kFrontJumping.w, kFrontJumping.h,
             [](Image& im) {
                 thickLine(im, P{30, 0}, P{10, 66}, 4, kHide), thickLine(im, P{38, 0}, P{30, 66}, 4, kHide);
                 im.fillRect(2, 66, 14, 5, kBone), im.fillRect(24, 66, 14, 5, kBone);
             });
    for (const auto& [name, cell, mirror] : {std::tuple{"beast landed", kFrontLanded, false},
                                             std::tuple{"beast landed right", kFrontLandedRight, true}})
        drawCell(stage, name, cell.x, cell.y, cell.w, cell.h, [mirror](Image& im) {
            Image legs(56, 43);
            thickLine(legs, P{34, 0}, P{10, 36}, 5, kHide), thickLine(legs, P{42, 0}, P{36, 36}, 5, kHide);
            legs.fillRect(0, 37, 18, 5, kBone), legs.fillRect(28, 37, 18, 5, kBone);
            im.blit(legs, 0, 0, 56, 43, 0, 0, mirror);
        });
}

void drawArms(Picture& stage) {
    // The upper arm keeps a column in from its cell's left: the arm stub's cell takes in that
    // column's lowest rows (x 424 to 427 from row 352), and the arm's outline stays clear of it.
    drawCell(stage, "final boss upper arm", kUpperArm.x, kUpperArm.y, kUpperArm.w, kUpperArm.h,
             [](Image& im) {
                 thickLine(im, P{9, 2}, P{9, 33}, 4, kHide);
             });
    drawCell(stage, "final boss forearm", kForearm.x, kForearm.y, kForearm.w, kForearm.h, [](Image& im) {
        thickLine(im, P{8, 2}, P{8, 29}, 3, kHideLight);
        im.line(8, 4, 8, 28, kHideDark);
    });
    drawCell(stage, "final boss hand half open", kHalfOpenHand.x, kHalfOpenHand.y, kHalfOpenHand.w,
             kHalfOpenHand.h, [](Image& im) {
                 im.fillEllipse(14, 8, 10, 6, kHide);
                 for (int k = 0; k < 3; ++k)
                     thickLine(im, P{8 + 6 * k, 10}, P{4 + 9 * k, 21}, 1, kBone);
             });
    drawCell(stage, "final boss arm stub", kArmStub.x, kArmStub.y, kArmStub.w, kArmStub.h, [](Image& im) {
        im.fillEllipse(10, 14, 8, 8, kHide);
        im.fillRect(6, 20, 8, 2, kBone);
    });
    stage.sharedCells.push_back({"final boss upper arm", "final boss arm stub"});
    drawCell(stage, "final boss claw", kClawClosed.x, kClawClosed.y, kClawClosed.w, kClawClosed.h,
             [](Image& im) { claw(im, false); });
    drawCell(stage, "final boss claw open", kClawOpen.x, kClawOpen.y, kClawOpen.w, kClawOpen.h,
             [](Image& im) { claw(im, true); });
}

void drawAttacks(Picture& stage) {
    drawCell(stage, "summoning wisp", kWisp.x, kWisp.y, kWisp.w, kWisp.h, [](Image& im) {
        im.fillEllipse(6, 3, 5, 2, kWispGlow);
        im.fillRect(5, 2, 2, 2, kBoltCore);
    });
    for (const auto& [name, cell, hot] :
         {std::tuple{"fire orb", kOrb, kFire}, std::tuple{"flame orb", kOrbFlame, kFireRed}})
        drawCell(
            stage, name, cell.x, cell.y, cell.w, cell.h,
            [hot](Image& im) {
                im.fillRect(1, 0, 8, 4, hot);
                im.fillRect(3, 1, 4, 2, kFireHot);
            },
            false);
    drawCell(
        stage, "ground orb", kOrbGround.x, kOrbGround.y, kOrbGround.w, kOrbGround.h,
        [](Image& im) {
            im.fillEllipse(3, 3, 3, 3, kFire);
            im.set(3, 3, kFireHot);
        },
        false);
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "lightning top " + std::to_string(k), kLinkTop.x + 16 * k, kLinkTop.y, kLinkTop.w,
                 kLinkTop.h, [k](Image& im) {
                     im.fillEllipse(8, 5, 5, 4, kBoltDim);
                     bolt(im, k);
                 });
    // The lower links are one strip read 32 high from two places 16 apart.
    drawCell(stage, "lightning link", kLinkLower.x, kLinkLower.y, kLinkLower.w, 48,
             [](Image& im) { bolt(im, 0); });
    stage.cells.back().readInPart = true;
    for (int k = 0; k < 4; ++k)
        drawCell(
            stage, "flame " + std::to_string(k), kFlame.x + 16 * k, kFlame.y, kFlame.w, kFlame.h,
            [k](Image& im) { flame(im, k); }, false);
    drawCell(stage, "beam head", kBeamHeadCell.x, kBeamHeadCell.y, kBeamHeadCell.w, 7 * 16, [](Image& im) {
        for (int k = 0; k < 7; ++k) { // opening in five steps, then two flickering open cells
            const int open = std::min(k, 4);
            im.fillEllipse(13, 16 * k + 8, 4 + 2 * open, 3 + open / 2, k >= 5 && k % 2 ? kBoltCore : kBolt);
            im.fillEllipse(13, 16 * k + 8, 2 + open, 1 + open / 3, kBoltCore);
        }
    });
    stage.cells.back().readInPart = true;
    stage.cells.push_back({"beam segment", kBeamSegment.x, kBeamSegment.y, kBeamSegment.w, kBeamSegment.h});
    stage.sharedCells.push_back({"beam head", "beam segment"});
    drawCell(
        stage, "death puff", kDebris.x, kDebris.y, kDebris.w, 10 * 16,
        [](Image& im) {
            for (int k = 0; k < 10; ++k)
                im.fillEllipse(8, 16 * k + 8, 2 + (k < 5 ? k : 9 - k), 2 + (k < 5 ? k : 9 - k),
                               k % 2 ? kDust : kFireHot);
        },
        false);
    stage.cells.back().readInPart = true;
    stage.sharedCells.push_back({"flame 3", "death puff"});
}

void drawFinalBossCells(Picture& stage, Picture& /*common*/) {
    drawWingedForm(stage);
    drawJumpingForm(stage);
    drawArms(stage);
    drawAttacks(stage);
}

const bool kRegistered = registerStageCells(6, "final_boss", drawFinalBossCells, 2, 512, 640);

} // namespace
