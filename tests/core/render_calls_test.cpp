// The renderer's drawing calls as recorded by the platform: what the water reflection draws and
// how, the rotated and circle draw modes, and the tile layers' alpha and tints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arith.h"
#include "core/render.h"
#include "core/state.h"
#include "game_loop_fixture.h"

namespace {

using namespace playtest;

using RenderCalls = PlayTest;

// "tile t" for a tile (its cell gives t), "layer L" for an actor's drawing; other calls by name.
std::string label(const DrawCall& c) {
    // Tiles and sprites both go through these two picture calls, so the name alone can't tell them
    // apart; all other calls are labelled by name.
    if (c.name != "dxDrawRectRotaGraph" && c.name != "dxDrawRectGraph") return c.name;
    if (!c.owner.empty())
        return c.owner.substr(c.owner.find("layer"), c.owner.find(" mode") - c.owner.find("layer"));
    // Arguments 2 and 3 are the source x and y in a sheet of 16 px cells, 16 to a row. Source (64,
    // 96) gives 4 + 6 * 16 = 100.
    return "tile " + std::to_string(int(c.args[2]) / 16 + int(c.args[3]) / 16 * 16);
}

std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (const DrawCall& c : platformDrawCalls())
        out.push_back(label(c));
    return out;
}

// Returns the first call with that label, or null when nothing was drawn under it. The pointer
// leads into the recorded list, so use it before recording more calls or clearing them.
const DrawCall* callOf(const std::string& what) {
    for (const DrawCall& c : platformDrawCalls())
        if (label(c) == what) return &c;
    return nullptr;
}

// Puts one known item on each tile layer and actor list, so that a label in the recorded calls
// identifies the layer or list it came from.
class Reflection : public RenderCalls {
  protected:
    void SetUp() override {
        RenderCalls::SetUp();
        // One tile on each tile layer (tile 10 + layer) and one sprite on each actor list.
        for (int layer = 0; layer < 6; ++layer)
            setTile(layer, 2, 3, static_cast<uint8_t>(10 + layer));
        const int picture = makePlainPicture(64, 64, 0xFFFFFF);
        // List n stands at x 40 + 8 * n, y 150, and is 10 wide and 20 high; the expected positions
        // in the tests are worked out from this. List 1, for instance, is at x 48.
        for (int list = 0; list <= 13; ++list) {
            ActorRecord* a = paint(static_cast<uint8_t>(list), 40 + 8 * list, 150, 10, 20, 0);
            a->drawMode = DrawModeSprite;
            a->picture = picture;
            onList[list] = a;
        }
        updateActors();
        // Recording starts last, so the list holds nothing but what the test itself draws.
        platformRecordDrawCalls(true);
    }
    void TearDown() override {
        platformRecordDrawCalls(false);
        RenderCalls::TearDown();
    }
    // Indexed by list number, 0 to 13, so a test can change an actor after it has been placed.
    ActorRecord* onList[14] = {};
};

// The order matters because later calls cover earlier ones: the back layers come first, the front
// tile layer last, and the water is blended over them all.
TEST_F(Reflection, DrawsTheBackLayersThePlayListsAndTheFrontLayerBelowTheLineThenTheWater) {
    stageRecord.stageFlagTable[7] = 8;
    drawReflection(200);
    const std::vector<std::string> expected = {
        "dxSetDrawArea", "tile 15",
        "tile 14",       "layer 9",
        "tile 11",       "layer 5",
        "layer 10",      "layer 2",
        "layer 4",       "layer 0",
        "layer 1",       "layer 11",
        "tile 10",       "dxSetDrawBlendMode",
        "dxDrawBox",     "dxSetDrawBlendMode",
        "dxSetDrawArea",
    };
    EXPECT_EQ(labels(), expected); // tile layers 2 and 3, lists 6, 7, 8, 12 and 13 are not reflected
    const std::vector<DrawCall>& calls = platformDrawCalls();
    EXPECT_EQ(calls.front().args, (std::vector<double>{0, 200, 320, 240}));
    EXPECT_EQ(calls.back().args, (std::vector<double>{0, 0, 320, 200}));
    // The water: alpha 96 in a blue shifted by entry 7.
    EXPECT_EQ(calls[13].args, (std::vector<double>{1, 96}));
    EXPECT_EQ(calls[14].args, (std::vector<double>{0, 200, 320, 240, double(dxGetColor(32, 50, 152)), 1}));
    EXPECT_EQ(calls[15].args, (std::vector<double>{0, 0}));
}

// A half turn flips a picture both ways. The turn flag flips it left to right once more, which
// leaves just the upside-down image that a water surface shows.
TEST_F(Reflection, TilesAndSpritesTurnHalfAroundAtTheirMirrorImage) {
    stageRecord.cameraX = 20; // the layer's scroll: tile column 2 is drawn second, 4 px to the left
    onList[1]->facing = 1;
    drawReflection(200);
    // Tile (2, 3) of layer 1 at y 48..63 mirrors to 336..351 about y 200, centred at y 344.
    const DrawCall* tile = callOf("tile 11");
    ASSERT_NE(tile, nullptr);
    // The centre is x 16 - 4 + 8 = 20 and y 224 - 48 + 8 + 160 = 344. Source x 176 is tile 11
    // times 16 px, and the final 1 is the turn flag.
    EXPECT_EQ(tile->args, (std::vector<double>{1 * 16 - 4 + 8, 224 - 48 + 8 + 160, 176, 0, 16, 16, 1, kPi,
                                               double(stageRecord.tilePicture), 1, 1}));
    // A sprite 10x20 at (48, 150): centre (53, 2*200 - 150 - 20 + 10); its facing is inverted.
    const DrawCall* sprite = callOf("layer 1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->args[0], 53);
    EXPECT_EQ(sprite->args[1], 240);
    EXPECT_EQ(sprite->args[6], 1.0);
    EXPECT_EQ(sprite->args[7], kPi);
    // Facing 1 would normally turn the sprite. The half turn has already done that, so the flag is
    // 0 here and 1 for an actor that faces 0.
    EXPECT_EQ(sprite->args[10], 0); // facing 1 turned, 0 for facing 0
    EXPECT_EQ(callOf("layer 2")->args[10], 1);
}

TEST_F(Reflection, ARotatedActorMirrorsItsAngleAndABlinkingPlayerIsLeftOut) {
    ActorRecord* a = onList[2];
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1.5;
    a->vars[VarAngle] = 0.25;
    invulnFrames(*onList[0]) = 115; // the player's layer blinking: not drawn this frame, nor its reflection
    drawReflection(200);
    const DrawCall* rotated = callOf("layer 2");
    ASSERT_NE(rotated, nullptr);
    EXPECT_EQ(rotated->args[0], a->x);
    // A rotated actor's position is its centre, so it mirrors as 2 * 200 - y without the size
    // correction that the plain sprite needs.
    EXPECT_EQ(rotated->args[1], 400 - a->y);
    EXPECT_EQ(rotated->args[6], 1.5);
    // Mirroring reverses the sense of rotation, hence the minus sign. 3 * pi is the same direction
    // as pi, the half turn of the other reflections.
    EXPECT_DOUBLE_EQ(rotated->args[7], 3 * kPi - 0.25);
    EXPECT_EQ(rotated->args[10], 1);
    EXPECT_EQ(callOf("layer 0"), nullptr);
}

TEST_F(Reflection, AStandInFigureReplacesThePlayListsWithItsCellAndFacing) {
    double* flags = stageRecord.stageFlagTable;
    flags[0] = 1, flags[2] = 150.7, flags[3] = 215.2, flags[4] = 64, flags[5] = 96, flags[6] = 0;
    drawReflection(200);
    const std::vector<std::string> expected = {"dxSetDrawArea", "tile 15",
                                               "tile 14",       "layer 9",
                                               "tile 11",       "layer 5",
                                               "layer 10",      "tile 100",
                                               "tile 10",       "dxSetDrawBlendMode",
                                               "dxDrawBox",     "dxSetDrawBlendMode",
                                               "dxSetDrawArea"};
    EXPECT_EQ(labels(), expected); // "tile 100" is the stand-in's cell (64, 96), drawn unowned
    EXPECT_EQ(platformDrawCalls()[7].args,
              (std::vector<double>{150, 215, 64, 96, 32, 48, 1, kPi, double(assets.playerPicture), 1, 1}));
}

TEST_F(RenderCalls, RotatedAndCircleModesPassTheirParametersAndResetBlending) {
    platformRecordDrawCalls(true);
    ActorRecord* rotated = paint(LayerEnemy, 60, 70, 16, 24, 0);
    rotated->drawMode = DrawModeRotated;
    // The position, source, size, scale, angle and picture values all differ, so two swapped
    // arguments can't pass unnoticed. The position goes through unchanged as the centre of the
    // rotation.
    rotated->srcX = 8, rotated->srcY = 4, rotated->facing = 1, rotated->picture = 77;
    rotated->vars[VarScale] = 2.5, rotated->vars[VarAngle] = -0.5;
    drawActor(rotated);
    ASSERT_EQ(platformDrawCalls().size(), 1u);
    EXPECT_EQ(platformDrawCalls()[0].args, (std::vector<double>{60, 70, 8, 4, 16, 24, 2.5, -0.5, 77, 1, 1}));

    struct Case {
        double alpha;
        std::vector<std::string> calls;
    };
    // Alpha 0 means no blending at all, not an invisible circle: the circle is drawn without a
    // blend call. Any fraction is cut, so 130.9 blends with 130.
    const Case cases[] = {
        {0, {"dxDrawCircle"}},
        {130.9, {"dxSetDrawBlendMode", "dxDrawCircle", "dxSetDrawBlendMode"}},
    };
    for (const Case& c : cases) {
        platformClearDrawCalls();
        ActorRecord* circle = paint(LayerEnemy, 100, 90, 12, 12, 0);
        circle->drawMode = DrawModeCircle;
        circle->vars[VarAlpha] = c.alpha;
        // Colour and fill are stored as doubles too. The fractions must be cut, not rounded, so
        // that 0x123456 and 1 reach the drawing call.
        circle->vars[VarColour] = 0x123456 + 0.7;
        circle->vars[VarFill] = 1.9;
        drawActor(circle);
        EXPECT_EQ(labels(), c.calls) << c.alpha;
        const std::vector<DrawCall>& calls = platformDrawCalls();
        // With blending, the circle is the second call, between setting the mode and resetting it.
        const DrawCall& draw = calls[c.alpha > 0 ? 1 : 0];
        EXPECT_EQ(draw.args, (std::vector<double>{100, 90, 12, double(0x123456), 1})); // radius = width
        if (c.alpha > 0) {
            EXPECT_EQ(calls[0].args, (std::vector<double>{1, 130}));
            EXPECT_EQ(calls[2].args, (std::vector<double>{0, 0}));
        }
    }
    platformRecordDrawCalls(false);
}

TEST_F(RenderCalls, TileLayersTakeTheirAlphaAndTintAndTheBrightnessIsResetAfter) {
    for (int layer = 0; layer < 6; ++layer)
        setTile(layer, 0, 0, static_cast<uint8_t>(10 + layer));
    render.tileLayerAlpha[4] = 100;
    render.tileTint1 = {200, 255, 255};
    // A single channel one below full is enough to count as a tint. Layers 2 and 3 share this one,
    // while layer 1 has its own.
    render.tileTint23 = {255, 255, 254};
    platformRecordDrawCalls(true);
    drawScene();
    std::vector<std::string> seen;
    for (const DrawCall& c : platformDrawCalls()) {
        std::string s = label(c);
        // Arguments are added just for the two state calls; tiles are identified well enough by
        // their label.
        for (double v : c.args)
            if (c.name == "dxSetDrawBlendMode" || c.name == "dxSetDrawBright")
                s += " " + std::to_string(int(v));
        seen.push_back(s);
    }
    platformRecordDrawCalls(false);
    // Layers run from 5 at the back to 0 at the front. Every layer ends with a blend reset, even
    // where no alpha was set, and a tinted layer restores the brightness before that, so no state
    // leaks into the next layer.
    const std::vector<std::string> expected = {
        "tile 15",
        "dxSetDrawBlendMode 0 0", // layer 5: nothing set
        "dxSetDrawBlendMode 1 100",
        "tile 14",
        "dxSetDrawBlendMode 0 0", // layer 4: alpha
        "dxSetDrawBright 255 255 254",
        "tile 13",
        "dxSetDrawBright 255 255 255", // layer 3: tint 2-3
        "dxSetDrawBlendMode 0 0",
        "dxSetDrawBright 255 255 254",
        "tile 12",
        "dxSetDrawBright 255 255 255", // layer 2: tint 2-3
        "dxSetDrawBlendMode 0 0",
        "dxSetDrawBright 200 255 255",
        "tile 11",
        "dxSetDrawBright 255 255 255", // layer 1: tint 1
        "dxSetDrawBlendMode 0 0",
        "tile 10",
        "dxSetDrawBlendMode 0 0", // layer 0: never tinted
    };
    EXPECT_EQ(seen, expected);
}

} // namespace
