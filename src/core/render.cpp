// Drawing the scene: the six tile layers interleaved with the actor layers, the water reflection
// below a water line, and the blocking fade to black.
#include "core/render.h"

#include <charconv>
#include <initializer_list>
#include <string>

#include "core/actor.h"
#include "core/arith.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

constexpr int kTileRows = 17;
constexpr int kTileColumns = 22;
constexpr int kNoTileLayer = -1;

struct SceneStep {
    int tileLayer;
    int actorList;
};
// Back to front: the far tile layers each with the actor layer that stands in front of it, then
// the play layers, and the front tile layer with its overlay last.
constexpr SceneStep kSceneOrder[] = {
    {5, 6},
    {4, 7},
    {3, 8},
    {2, 9},
    {1, 5},
    {kNoTileLayer, 10},
    {kNoTileLayer, 2},
    {kNoTileLayer, 4},
    {kNoTileLayer, 3},
    {kNoTileLayer, 0},
    {kNoTileLayer, 1},
    {kNoTileLayer, 11},
    {kNoTileLayer, 12},
    {0, 13},
};

// Tile t as drawn in this frame: each animation entry whose base it matches replaces it in turn,
// so one animation can hand over to the next.
uint8_t animatedTile(uint8_t t) {
    for (const AnimatedTile& a : stageRecord.animatedTiles) {
        if (t != a.base) continue;
        // An entry without frames or period has nothing to show; it leaves the tile as it is.
        if (a.count == 0 || a.period == 0) continue;
        t = static_cast<uint8_t>(a.base + (play.frameCounter / a.period) % a.count);
    }
    return t;
}

bool isBlinking(const ActorRecord* actor) {
    return actor->layer == LayerPlayer && actor->vars[VarInvulnerable] > 0 &&
           truncToI64(actor->vars[VarInvulnerable]) % 5 == 0;
}

// While a check of the drawing watches, each actor's drawing calls carry its kind and state: the
// kind, the layer, the draw mode and the twelve private values, where every kind keeps its state.
class DrawOwner {
  public:
    explicit DrawOwner(const ActorRecord* actor) : named_(platformDrawOwnersWanted()) {
        if (!named_) return;
        // Built for every actor drawn while a check watches a whole run: numbers written the
        // quick way (the shortest text that reads back the same value).
        char text[48 + kActorVarCount * 26];
        char* end = text + sizeof text;
        char* at = text;
        auto put = [&](const char* word, double v) {
            for (; *word != 0 && at < end; ++word)
                *at++ = *word;
            at = std::to_chars(at, end, v).ptr;
        };
        put("kind ", actor->kind);
        put(" layer ", actor->layer);
        put(" mode ", actor->drawMode);
        const char* label = " vars ";
        for (double v : actor->vars) {
            put(label, v);
            label = " ";
        }
        platformSetDrawOwner(std::string(text, at));
    }
    ~DrawOwner() {
        if (named_) platformSetDrawOwner("");
    }
    DrawOwner(const DrawOwner&) = delete;
    DrawOwner& operator=(const DrawOwner&) = delete;

  private:
    bool named_;
};

void drawActorList(int list) {
    const LayerList& l = layerLists[list];
    for (int k = 0; k < l.count; ++k) {
        const ActorRecord* actor = actorTable[l.index[k]];
        if (actor != nullptr) drawActor(actor);
    }
}

void reflectActorList(int list, int16_t waterY) {
    const LayerList& l = layerLists[list];
    for (int k = 0; k < l.count; ++k) {
        const ActorRecord* actor = actorTable[l.index[k]];
        if (actor != nullptr) drawActorReflection(actor, waterY);
    }
}

void drawTintedTileLayer(int layer, uint8_t alpha, const Rgb* tint) {
    if (alpha > 0) dxSetDrawBlendMode(1, alpha);
    const bool tinted = tint != nullptr && (tint->r < 255 || tint->g < 255 || tint->b < 255);
    if (tinted) dxSetDrawBright(tint->r, tint->g, tint->b);
    drawTileLayer(layer);
    if (tinted) dxSetDrawBright(255, 255, 255);
    dxSetDrawBlendMode(0, 0);
}

} // namespace

void drawScene() {
    for (const SceneStep& step : kSceneOrder) {
        if (step.tileLayer != kNoTileLayer) {
            const Rgb* tint = nullptr;
            if (step.tileLayer == 1) tint = &render.tileTint1;
            if (step.tileLayer == 2 || step.tileLayer == 3) tint = &render.tileTint23;
            drawTintedTileLayer(step.tileLayer, render.tileLayerAlpha[step.tileLayer], tint);
        }
        drawActorList(step.actorList);
    }
}

void drawTileLayer(int layer) {
    const int offsetX = layerScrollX(layer) % 16;
    const int offsetY = layerScrollY(layer) % 16;
    for (int j = 0; j < kTileRows; ++j) {
        for (int i = 0; i < kTileColumns; ++i) {
            uint8_t t = tileAt(static_cast<int16_t>(i * 16), static_cast<int16_t>(j * 16), layer);
            if (t == 0) continue;
            t = animatedTile(t);
            dxDrawRectGraph(i * 16 - offsetX, j * 16 - offsetY + stageRecord.shakeOffset, (t % 16) * 16,
                            (t / 16) * 16, 16, 16, stageRecord.tilePicture, 1, 0);
        }
    }
}

void drawActor(const ActorRecord* actor) {
    const DrawOwner owner(actor);
    const bool tinted = actor->tintR + actor->tintG + actor->tintB < 765;
    if (tinted) dxSetDrawBright(actor->tintR, actor->tintG, actor->tintB);
    const int x = actor->x, y = actor->y, w = actor->width, h = actor->height;
    switch (actor->drawMode) {
    case DrawModeSprite: {
        // Only a sprite is culled; touching the screen's edge counts as on screen.
        const bool onScreen = x <= 320 && x + w >= 0 && y <= 240 && y + h >= 0;
        if (onScreen && !isBlinking(actor)) {
            dxDrawRectGraph(x, y, actor->srcX, actor->srcY, w, h, actor->picture, 1, actor->facing);
        }
        break;
    }
    case DrawModeStretched:
        dxDrawRectExtendGraph(x, y, toI32(x + actor->vars[VarDrawW]), toI32(y + actor->vars[VarDrawH]),
                              actor->srcX, actor->srcY, w, h, actor->picture, 1);
        break;
    case DrawModeRotated:
        dxDrawRectRotaGraph(x, y, actor->srcX, actor->srcY, w, h, actor->vars[VarScale],
                            actor->vars[VarAngle], actor->picture, 1, actor->facing);
        break;
    case DrawModeCircle:
    case DrawModeBox: {
        const bool blended = actor->vars[VarAlpha] > 0;
        if (blended) dxSetDrawBlendMode(1, toI32(actor->vars[VarAlpha]));
        const auto colour = static_cast<unsigned int>(toI32(actor->vars[VarColour]));
        const int fill = toI32(actor->vars[VarFill]);
        if (actor->drawMode == DrawModeCircle) {
            dxDrawCircle(x, y, w, colour, fill);
        } else {
            dxDrawBox(x, y, x + w, y + h, colour, fill);
        }
        if (blended) dxSetDrawBlendMode(0, 0);
        break;
    }
    default:
        break;
    }
    if (tinted) dxSetDrawBright(255, 255, 255);
}

void drawReflection(int16_t waterY) {
    const int offset = 2 * waterY - 240;
    // Below the water line only: the room upside down, then the water over it.
    dxSetDrawArea(0, waterY, 320, 240);
    drawTileLayerReflection(5, offset);
    drawTileLayerReflection(4, offset);
    reflectActorList(9, waterY);
    drawTileLayerReflection(1, offset);
    reflectActorList(5, waterY);
    reflectActorList(10, waterY);

    const double* flags = stageRecord.stageFlagTable;
    if (flags[0] == 0) {
        for (int list : {2, 4, 0, 1, 11})
            reflectActorList(list, waterY);
    } else {
        // A stand-in figure is mirrored in place of the play layers.
        dxDrawRectRotaGraph(toI32(flags[2]), toI32(flags[3]), toI32(flags[4]), toI32(flags[5]), 32, 48, 1.0,
                            kPi, assets.playerPicture, 1, toI32(flags[6] + 1) % 2);
    }
    drawTileLayerReflection(0, offset);

    dxSetDrawBlendMode(1, 96);
    dxDrawBox(0, waterY, 320, 240, dxGetColor(toI32(24 + flags[7]), 50, toI32(160 - flags[7])), 1);
    dxSetDrawBlendMode(0, 0);
    // The scene and the HUD of this frame stay above the water.
    dxSetDrawArea(0, 0, 320, waterY);
}

void drawActorReflection(const ActorRecord* actor, int16_t waterY) {
    const DrawOwner owner(actor);
    const int turn = (actor->facing + 1) % 2;
    if (actor->drawMode == DrawModeSprite) {
        if (isBlinking(actor)) return;
        const int cx = toI32(actor->x + actor->width / 2.0);
        const int cy = toI32(2 * waterY - actor->y - actor->height + actor->height / 2.0);
        dxDrawRectRotaGraph(cx, cy, actor->srcX, actor->srcY, actor->width, actor->height, 1.0, kPi,
                            actor->picture, 1, turn);
    } else if (actor->drawMode == DrawModeRotated) {
        dxDrawRectRotaGraph(actor->x, 2 * waterY - actor->y, actor->srcX, actor->srcY, actor->width,
                            actor->height, actor->vars[VarScale], 3 * kPi - actor->vars[VarAngle],
                            actor->picture, 1, turn);
    }
}

void drawTileLayerReflection(int layer, int offset) {
    const int offsetX = layerScrollX(layer) % 16;
    const int offsetY = layerScrollY(layer) % 16;
    for (int j = 0; j < kTileRows; ++j) {
        for (int i = 0; i < kTileColumns; ++i) {
            const uint8_t t = tileAt(static_cast<int16_t>(i * 16), static_cast<int16_t>(j * 16), layer);
            if (t == 0) continue;
            dxDrawRectRotaGraph(i * 16 - offsetX + 8, 224 - (j * 16 - offsetY) + 8 + offset, (t % 16) * 16,
                                (t / 16) * 16, 16, 16, 1.0, kPi, stageRecord.tilePicture, 1, 1);
        }
    }
}

void fadeToBlack(int16_t n) {
    // A fade needs at least one step; the steps' darkness is counted in n.
    if (n < 1) return;
    const int copy = dxMakeGraph(320, 240);
    dxGetDrawScreenGraph(0, 0, 320, 240, copy);
    const unsigned int black = dxGetColor(0, 0, 0);
    for (int i = 0; i <= n; ++i) {
        dxProcessMessage();
        dxClearDrawScreen();
        dxDrawGraph(0, 0, copy, 0);
        int alpha = (256 / n) * i - 1;
        if (alpha < 0) alpha = 0; // the first step shows the picture as it was
        dxSetDrawBlendMode(1, alpha);
        dxDrawBox(0, 0, 320, 240, black, 1);
        dxSetDrawBlendMode(0, 0);
        dxScreenFlip();
    }
    dxDeleteGraph(copy);
}
