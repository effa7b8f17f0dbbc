// Stage 6's cells for the throne room: the burning props, the backdrop, the melting figure and its
// drops, the throne boss in its poses, its swarm, the spark of its hand and the fireballs it casts.
#include <algorithm>
#include <string>

#include "actors/stage6/throne_boss.h"
#include "actors/stage6/throne_room.h"
#include "art.h"
#include "art_stage.h"

namespace {

constexpr Rgb kGold{210, 170, 60}, kGoldDark{140, 100, 30}, kFlame{255, 200, 60}, kFlameHot{255, 250, 200};
constexpr Rgb kFlameRed{230, 90, 30}, kSmoke{110, 104, 120};
constexpr Rgb kRobe{60, 20, 80}, kRobeLight{110, 50, 140}, kRobeDark{30, 10, 44}, kSkin{210, 200, 220};
constexpr Rgb kEyeRed{255, 60, 60}, kGlowViolet{200, 120, 255}, kShadow{24, 14, 34};
constexpr Rgb kBlood{150, 20, 40}, kBloodLight{210, 60, 80};
constexpr Rgb kBat{70, 40, 90}, kBatHurt{150, 30, 60};

// A candelabrum with three flames; `flame` 0 to 2 the flicker, 3 burnt out.
void candelabrum(Image& im, int flame) {
    im.fillRect(12, 10, 2, 12, kGold);
    im.fillRect(6, 22, 14, 2, kGoldDark);
    im.fillRect(4, 10, 18, 2, kGold);
    for (int k = 0; k < 3; ++k) {
        const int x = 4 + 8 * k;
        im.fillRect(x, 6, 2, 4, kSkin); // the candles
        if (flame == 3) {
            im.set(x, 4 - k % 2, kSmoke), im.set(x + 1, 2, kSmoke);
            continue;
        }
        const int h = 3 + (flame + k) % 3;
        im.fillEllipse(x + 1, 5 - h / 2, 1, h / 2 + 1, kFlame);
        im.set(x + 1, 5, kFlameHot);
    }
}

// The throne boss: a hooded sorcerer facing left, its body (20 wide) from x bx, from y by down
// `h` pixels; `arm` 0 at rest, 1 raised, 2 reaching out, 3 cape spread wide to the left.
void sorcerer(Image& im, int bx, int by, int h, int arm) {
    const int w = 20;
    for (int y = by + 10; y < by + h; ++y) { // a robe widening to the floor
        const int spread = (y - by) / 8;
        im.fillRect(bx - spread / 2, y, w + spread, 1, y % 7 == 0 ? kRobeDark : kRobe);
    }
    im.fillRect(bx + 4, by + 12, 3, h - 14, kRobeLight);
    im.fillEllipse(bx + 9, by + 7, 7, 8, kRobe); // the hood
    im.fillEllipse(bx + 7, by + 8, 4, 5, kShadow);
    im.set(bx + 5, by + 8, kEyeRed), im.set(bx + 8, by + 8, kEyeRed);
    if (arm == 1) {
        thickLine(im, P{bx + 4, by + 18}, P{bx - 1, by + 8}, 1, kRobeLight);
        im.fillEllipse(bx - 1, by + 6, 2, 2, kSkin);
    } else if (arm >= 2) {
        thickLine(im, P{bx + 2, by + 20}, P{bx - 10, by + 30}, 1, kRobeLight);
        im.fillEllipse(bx - 11, by + 31, 2, 2, kSkin);
    }
    if (arm == 3)
        for (int i = 0; i < 30; ++i) // the cape thrown wide
            im.line(bx, by + 14, bx - 34 + i / 2, by + 30 + i * 2, i % 6 == 0 ? kRobeDark : kRobeLight);
}

// A dark swirl gathering into the sorcerer, `size` across at the bottom of a w x h cell.
void swirl(Image& im, int w, int h, int size) {
    for (int i = 0; i < size; ++i) {
        const int y = h - 1 - i * (h - 4) / std::max(1, size);
        const int half = std::max(1, (size - i) / 3 + 2);
        im.fillRect(w / 2 - half, y, 2 * half, 2, i % 3 == 0 ? kGlowViolet : kRobe);
    }
    im.fillEllipse(w / 2, h - 4, w / 2 - 2, 3, kRobeDark);
}

// A bat of the swarm, wings up (flap 0) or down (1), hurting ones red.
void bat(Image& im, int flap, bool hurts) {
    const Rgb body = hurts ? kBatHurt : kBat;
    if (flap == 0) {
        thickLine(im, P{12, 8}, P{1, 1}, 1, body), thickLine(im, P{13, 8}, P{24, 1}, 1, body);
    } else {
        thickLine(im, P{12, 7}, P{1, 12}, 1, body), thickLine(im, P{13, 7}, P{24, 12}, 1, body);
    }
    im.fillEllipse(13, 7, 4, 4, body);
    im.set(11, 6, hurts ? kFlameHot : kEyeRed), im.set(15, 6, hurts ? kFlameHot : kEyeRed);
}

// A fireball pointing up: a bright head at the top and a tail of flame below.
void risingFlame(Image& im, int w, int h, int phase) {
    for (int y = 0; y < h; ++y) {
        const int half = std::max(1, (w / 2 - 1) * (h - y) / h + ((y + phase) % 4 == 0 ? 1 : 0));
        im.fillRect(w / 2 - half, y + h / 4 > h - 1 ? h - 1 : y, 2 * half, 1, y < h / 3 ? kFlame : kFlameRed);
    }
    im.fillEllipse(w / 2, w / 2 + 1, w / 2 - 2, w / 2 - 2, kFlameHot);
}

void drawStage6ThroneCells(Picture& stage, Picture& /*common*/) {
    // The props: three flickering cells, and the burnt-out one they run down to.
    for (int k = 0; k < 4; ++k)
        drawCell(stage, "candelabrum " + std::to_string(k), kPropCell.x + 26 * k, kPropCell.y, kPropCell.w,
                 kPropCell.h, [k](Image& im) { candelabrum(im, k == 0 ? 3 : k - 1); });
    // The backdrop: a dark arch with a violet glow, behind the figure.
    drawCell(stage, "throne backdrop", kBackdrop.x, kBackdrop.y, kBackdrop.w, kBackdrop.h, [](Image& im) {
        im.fillRect(4, 24, 64, 56, kShadow);
        im.fillEllipse(36, 26, 32, 24, kShadow);
        im.fillEllipse(36, 40, 18, 30, kRobeDark);
        for (int y = 30; y < 80; y += 10)
            im.fillRect(8, y, 2, 6, kGoldDark), im.fillRect(62, y, 2, 6, kGoldDark);
        im.fillEllipse(36, 8, 5, 5, kGlowViolet);
    });
    // The figure standing, then wider as it melts; the lower rows of the last are read as it sinks.
    drawCell(stage, "figure", kFigure.x, kFigure.y, kFigure.w, kFigure.h,
             [](Image& im) { sorcerer(im, 0, 0, 48, 0); });
    drawCell(stage, "figure melting", kFigureMelting.x, kFigureMelting.y, kFigureMelting.w, kFigureMelting.h,
             [](Image& im) {
                 sorcerer(im, 4, 2, 46, 0);
                 im.fillEllipse(14, 44, 13, 3, kBlood);
             });
    drawCell(stage, "figure melted", kFigureMelted.x, kFigureMelted.y, kFigureMelted.w, kFigureMelted.h,
             [](Image& im) {
                 for (int y = 4; y < 48; ++y) {
                     const int half = std::min(17, 4 + (y - 4) * 13 / 44 + (y % 5 == 0 ? 1 : 0));
                     im.fillRect(18 - half, y, 2 * half, 1, y < 30 ? kRobe : kBlood);
                 }
                 im.fillEllipse(18, 8, 5, 5, kRobe);
                 im.set(16, 8, kEyeRed), im.set(20, 8, kEyeRed);
                 im.fillRect(6, 40, 24, 2, kBloodLight);
             });
    for (int k = 0; k < 2; ++k) {
        drawCell(stage, "drop " + std::to_string(k), kDrop.x, kDrop.y + 6 * k, kDrop.w, kDrop.h,
                 [k](Image& im) {
                     im.fillEllipse(5, 3 + k, 2 + k, 2, kBloodLight);
                     im.set(5, 1, kFlameHot);
                 });
        drawCell(
            stage, "drop mirror " + std::to_string(k), kDropMirror.x, kDropMirror.y + 6 * k, kDropMirror.w,
            kDropMirror.h, [k](Image& im) { im.fillEllipse(5, 3 - k, 4 - k, 2, kBlood); }, false);
    }

    // The throne boss: gathering out of black, rising, standing, the hand up, casting, cape wide.
    drawCell(stage, "boss gathering", kBossGathering.x, kBossGathering.y, kBossGathering.w, kBossGathering.h,
             [](Image& im) { swirl(im, 32, 32, 10); });
    drawCell(stage, "boss rising low", kBossRisingLow.x, kBossRisingLow.y, kBossRisingLow.w, kBossRisingLow.h,
             [](Image& im) { swirl(im, 32, 48, 22); });
    drawCell(stage, "boss rising high", kBossRisingHigh.x, kBossRisingHigh.y, kBossRisingHigh.w,
             kBossRisingHigh.h, [](Image& im) {
                 swirl(im, 32, 64, 16);
                 sorcerer(im, 6, 14, 40, 0);
             });
    drawCell(stage, "boss standing", kBossStanding.x, kBossStanding.y, kBossStanding.w, kBossStanding.h,
             [](Image& im) { sorcerer(im, 6, 10, 70, 0); });
    drawCell(stage, "boss hand up", kBossHandUp.x, kBossHandUp.y, kBossHandUp.w, kBossHandUp.h,
             [](Image& im) { sorcerer(im, 6, 10, 70, 1); });
    drawCell(stage, "boss casting", kBossCasting.x, kBossCasting.y, kBossCasting.w, kBossCasting.h,
             [](Image& im) { sorcerer(im, 12, 10, 70, 2); });
    drawCell(stage, "boss casting wide", kBossCastingWide.x, kBossCastingWide.y, kBossCastingWide.w,
             kBossCastingWide.h, [](Image& im) { sorcerer(im, 36, 10, 70, 3); });
    // The swarm: calm bats (192, 218) and the hurting ones (244 to 347).
    for (int k = 0; k < 6; ++k)
        drawCell(stage, "swarm " + std::to_string(k), kSwarmCell.x + 26 * k, kSwarmCell.y, kSwarmCell.w,
                 kSwarmCell.h, [k](Image& im) { bat(im, k % 2, k >= 2); });
    // The spark of the raised hand, growing.
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "hand spark " + std::to_string(k), kHandSpark.x + 9 * k, kHandSpark.y, kHandSpark.w,
                 kHandSpark.h, [k](Image& im) {
                     im.fillEllipse(4, 6, 1 + k, 2 + 2 * k, kGlowViolet);
                     im.fillEllipse(4, 6, k, 1 + k, kFlameHot);
                 });
    // The cast fireballs (pointing up) and their igniting start.
    for (int k = 0; k < 2; ++k)
        drawCell(stage, "cast fireball " + std::to_string(k), kCastFireball.x + 16 * k, kCastFireball.y,
                 kCastFireball.w, kCastFireball.h, [k](Image& im) { risingFlame(im, 16, 32, 2 * k); });
    for (int k = 0; k < 3; ++k)
        drawCell(stage, "fireball igniting " + std::to_string(k), kFireballIgniting.x + 14 * k,
                 kFireballIgniting.y, kFireballIgniting.w, kFireballIgniting.h, [k](Image& im) {
                     im.fillEllipse(7, 9, 2 + 2 * k, 2 + 2 * k, kFlameRed);
                     im.fillEllipse(7, 9, 1 + k, 1 + k, kFlame);
                 });
}

const bool kRegistered = registerStageCells(6, "throne", drawStage6ThroneCells, 1, 512, 640);

} // namespace
