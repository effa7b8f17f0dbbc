// The HUD over the scene (hit points, score or lives, hearts, sub-weapon, boss gauge) and the
// bitmap font every text of the game is drawn with.
#include "core/hud.h"

#include "core/actor.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kGlyphWidth = 7;
constexpr int kFontRowY = 248;
constexpr int kMaxPips = 16;

void drawCell(int x, int y, int srcX, int srcY, int width, int height) {
    dxDrawRectGraph(x, y, srcX, srcY, width, height, assets.playerPicture, 1, 0);
}

// Extra lives come at 20000, 60000, 100000 and so on, judged against the score the previous HUD
// pass saw.
void grantExtraLife() {
    if (status.score % 40000 >= 20000 && status.scoreAtLastHud % 40000 < 20000) {
        status.lives = static_cast<uint8_t>(status.lives + 1);
        playSe(assets.se1up);
    }
    status.scoreAtLastHud = status.score;
}

void drawSubWeaponIcon() {
    int srcX;
    switch (status.heldSubWeapon) {
    case 3:
        srcX = 96;
        break;
    case 2:
        srcX = 112;
        break;
    case 1:
        srcX = 128;
        break;
    case 4:
        srcX = 144;
        break;
    default:
        return;
    }
    drawCell(14, 14, srcX, 288, 16, 16);
}

void drawBossGauge() {
    const int y = status.bossGaugeY;
    drawText("ENEMY", 262, y);
    drawCell(214, y + 6, 224, 256, 90, 16);
    // Cell 0 is the rightmost; the bar empties from the left.
    for (int i = 15; i >= 0; --i) {
        if (status.bossHp > i * static_cast<double>(status.bossMaxHp) / 16.0)
            drawCell(291 - 4 * i, y + 11, 314, 256, 4, 6);
    }
}

} // namespace

void drawHud() {
    grantExtraLife();
    if (status.livesAtLastHud != status.lives) status.lifeDisplayTicks = 300;
    status.livesAtLastHud = status.lives;

    drawCell(8, 8, 0, 256, 96, 32);

    ActorRecord* p = actorCount > 0 ? actorTable[0] : nullptr;
    if (p != nullptr) {
        if (p->hitPoints > kMaxPips) p->hitPoints = kMaxPips;
        for (int i = 0; i < p->hitPoints; ++i)
            drawCell(35 + 4 * i, 19, 116, 256, 4, 6);
    }

    const bool running = play.pauseState == PauseStateRunning;
    if (running && status.lifeDisplayTicks == 0) {
        drawCell(36, 11, 96, 256, 19, 5);
        drawNumber(status.score, 6, 57, 8);
    } else {
        drawText("PLAYER;", 36, 8);
        drawNumber(status.lives, 2, 85, 8);
        if (running && status.lifeDisplayTicks > 0) {
            // Counted in frames of play whether or not every frame is drawn; the count never
            // overshoots below zero, where the score would never come back.
            const int step = settings.frameSkip == FrameSkipOn ? 2 : 1;
            status.lifeDisplayTicks = static_cast<int16_t>(status.lifeDisplayTicks - step);
            if (status.lifeDisplayTicks < 0) status.lifeDisplayTicks = 0;
        }
    }

    drawText("@;", 43, 28);
    if (status.hearts < 0) status.hearts = 0;
    if (status.hearts > 99) status.hearts = 99;
    drawNumber(status.hearts, 2, 57, 28);

    drawSubWeaponIcon();
    drawBossGauge();
}

void drawText(const std::string& text, int x, int y) {
    // One glyph per byte; anything the font has no cell for shows as '['.
    const size_t length = text.size() < 255 ? text.size() : 255;
    for (size_t i = 0; i < length; ++i) {
        int c = static_cast<unsigned char>(text[i]);
        if (c < '0' || c > 'Z') c = '[';
        drawCell(x + kGlyphWidth * static_cast<int>(i), y, kGlyphWidth * (c - '0'), kFontRowY, kGlyphWidth,
                 8);
    }
}

void drawNumber(int32_t value, uint8_t digits, int x, int y) {
    if (digits == 0) return;
    int64_t power = 1;
    for (int k = 1; k < digits; ++k)
        power *= 10;
    for (int k = digits - 1; k >= 0; --k) {
        const int cellX = x + kGlyphWidth * (digits - 1 - k);
        if (value >= power || k == 0) {
            drawText(std::to_string(value), cellX, y);
            return;
        }
        drawText("0", cellX, y);
        power /= 10;
    }
}
