// The scene as drawn: its order, tile scrolling, shake and animation, the actors' draw modes, the
// water reflection and the fade.
#include "core/render.h"

#include "core/state.h"
#include "game_loop_fixture.h"

namespace {

using namespace playtest;

using RenderTest = PlayTest;

// Gives each of the 20 entries its own colour. Red grows by 11 and green by 5 per step; at k = 19
// they reach 225 and 95, so no channel overflows into the next.
uint32_t actorColour(int k) {
    return 0x100099u + static_cast<uint32_t>(k) * 0x0B0500u;
}

// Twenty entries fill the 20 tile columns of the 320 px screen, one column each. Swapping any two
// neighbours in the drawing order changes a checked pixel.
TEST_F(RenderTest, SceneDrawsTileLayersAndActorLayersInTheirFixedOrder) {
    // Each entry overlaps the one before it; whatever is drawn later shows on the overlap.
    struct Item {
        bool tile;
        int layer;
    };
    const Item order[] = {{true, 5},   {false, 6},  {true, 4},   {false, 7}, {true, 3},
                          {false, 8},  {true, 2},   {false, 9},  {true, 1},  {false, 5},
                          {false, 10}, {false, 2},  {false, 4},  {false, 3}, {false, 0},
                          {false, 1},  {false, 11}, {false, 12}, {true, 0},  {false, 13}};
    for (int k = 0; k < 20; ++k) {
        if (order[k].tile) {
            setTile(order[k].layer, k, 0, static_cast<uint8_t>(1 + order[k].layer));
        } else {
            // An actor covers x 16k - 8 to 16k + 23, so it reaches into the column before its own
            // and half-way into the one after it.
            paint(static_cast<uint8_t>(order[k].layer), 16 * k - 8, 0, 32, 16, actorColour(k));
        }
    }
    paint(LayerTrigger, 0, 100, 50, 50, 0xFFFFFF); // invisible triggers are never drawn
    updateActors();
    dxClearDrawScreen();
    drawScene();

    EXPECT_EQ(pixel(4, 8), tileColour(6));
    // Both points lie on the overlap with entry k - 1 and clear of entry k + 1, which starts at
    // 16k + 8 at the earliest. The pixel therefore shows which of the two neighbours was drawn
    // later.
    for (int k = 1; k < 20; ++k) {
        if (order[k].tile) {
            EXPECT_EQ(pixel(16 * k + 4, 8), tileColour(1 + order[k].layer))
                << "tile layer " << order[k].layer;
        } else {
            EXPECT_EQ(pixel(16 * k - 4, 8), actorColour(k)) << "actor layer " << order[k].layer;
        }
    }
    // This point is inside the trigger's box, which must leave the background black.
    EXPECT_EQ(pixel(20, 120), 0u);
}

TEST_F(RenderTest, TileLayersFollowTheirScrollAndShakeActorsDoNot) {
    setTile(0, 1, 0, 9);
    stageRecord.cameraX = 20; // factor 12: the layer scrolls 20 px, the first column starts at x -4
    paint(LayerEnemy, 100, 100, 10, 10, 0x00FF00);
    updateActors();

    struct Case {
        int shake, x, y;
        bool tileShown;
    };
    // The tile covers x -4 to 11 and y 0 to 15, so the cases probe its last pixel and the first
    // one beyond. Shake 3 moves it down to y 3 to 18 and leaves x alone.
    const Case cases[] = {
        {0, 0, 0, true},  {0, 11, 15, true}, {0, 12, 0, false}, {0, 11, 16, false},
        {3, 5, 2, false}, {3, 5, 3, true},   {3, 5, 18, true},  {3, 5, 19, false},
    };
    for (const Case& c : cases) {
        stageRecord.shakeOffset = c.shake;
        dxClearDrawScreen();
        drawScene();
        // Compares two truth values, so a case fails both when the tile is missing and when it
        // shows where it shouldn't.
        EXPECT_EQ(pixel(c.x, c.y) == tileColour(9), c.tileShown)
            << "shake " << c.shake << " at " << c.x << "," << c.y;
        EXPECT_EQ(pixel(100, 100), 0x00FF00u) << "actors do not shake";
    }
}

// An entry of base, count and period shows base + (frame / period) % count. With {40, 4, 8}, frame
// 31 gives 43 and frame 32 starts again at 40.
TEST_F(RenderTest, AnimatedTilesStepByTheFrameCounterAndChain) {
    setTile(0, 0, 0, 40);
    struct Case {
        AnimatedTile first, second;
        int frame;
        int shown;
    };
    const AnimatedTile none{0, 0, 0};
    // Entries apply in table order, each to the result of the one before. At frame 9 the first
    // turns 40 into 41 and the second turns 41 into 42. At frame 16 the first gives 42, which is
    // not the second's base, so the second leaves it alone.
    const Case cases[] = {
        {{40, 4, 8}, none, 0, 40},       {{40, 4, 8}, none, 7, 40},       {{40, 4, 8}, none, 8, 41},
        {{40, 4, 8}, none, 16, 42},      {{40, 4, 8}, none, 31, 43},      {{40, 4, 8}, none, 32, 40},
        {{40, 4, 8}, {41, 2, 1}, 8, 41}, {{40, 4, 8}, {41, 2, 1}, 9, 42}, {{40, 4, 8}, {41, 2, 1}, 16, 42},
        {{40, 4, 0}, none, 5, 40}, // an entry without a period leaves the tile as it is
    };
    for (const Case& c : cases) {
        stageRecord.animatedTiles[0] = c.first;
        stageRecord.animatedTiles[1] = c.second;
        play.frameCounter = c.frame;
        dxClearDrawScreen();
        drawTileLayer(0);
        EXPECT_EQ(pixel(8, 8), tileColour(c.shown)) << "frame " << c.frame;
    }
}

TEST_F(RenderTest, SpritesBlinkOnlyForThePlayerAndTintsApplyBelowFullWhite) {
    const int white = makePlainPicture(16, 16, 0xFFFFFF);
    struct Case {
        uint8_t layer;
        double blink;
        uint8_t tintB;
        uint32_t expected;
    };
    // At 115 the player is in a hidden frame of the blink, at 114 in a shown one. The enemy with
    // the same 115 stays visible, and a blue tint of 254 turns white into 0xFFFFFE.
    const Case cases[] = {
        {LayerPlayer, 115, 255, 0},       {LayerPlayer, 114, 255, 0xFFFFFF}, {LayerPlayer, 0, 255, 0xFFFFFF},
        {LayerEnemy, 115, 255, 0xFFFFFF}, {LayerEnemy, 0, 254, 0xFFFFFE},
    };
    for (const Case& c : cases) {
        ActorRecord* a = paint(c.layer, 50, 50, 16, 16, 0);
        a->drawMode = DrawModeSprite;
        a->picture = white;
        a->srcX = a->srcY = 0;
        a->layer = c.layer;
        invulnFrames(*a) = c.blink; // the player's blink; no other layer's
        a->tintB = c.tintB;
        dxClearDrawScreen();
        drawActor(a);
        EXPECT_EQ(pixel(55, 55), c.expected) << "layer " << int(c.layer) << " blink " << c.blink;
        // Whatever comes after a tinted actor is drawn at full brightness again.
        dxDrawBox(0, 0, 4, 4, 0xFFFFFF, 1);
        EXPECT_EQ(pixel(1, 1), 0xFFFFFFu);
    }
}

TEST_F(RenderTest, DrawModesShapeTheActor) {
    const int white = makePlainPicture(16, 16, 0xFFFFFF);
    struct Case {
        uint8_t mode;
        double alpha;
        int x, y;
        uint32_t expected;
    };
    // The stretched cell covers x 50 to 81 and y 50 to 57. The first case is its last pixel, the
    // next two lie just outside. A box is opaque both at alpha 0, which means no blending, and at
    // 255.
    const Case cases[] = {
        {DrawModeStretched, 0, 50 + 31, 50 + 7, 0xFFFFFF}, // the 16x16 cell stretched to 32x8
        {DrawModeStretched, 0, 50 + 32, 50, 0},
        {DrawModeStretched, 0, 50, 50 + 8, 0},
        {DrawModeBox, 0, 55, 55, 0xFF0000},
        {DrawModeBox, 255, 55, 55, 0xFF0000},
        {7, 0, 55, 55, 0}, // not a draw mode
    };
    for (const Case& c : cases) {
        ActorRecord* a = paint(LayerEnemy, 50, 50, 16, 16, 0);
        a->drawMode = c.mode;
        a->picture = white;
        a->vars[VarAlpha] = c.alpha;
        // The stretched mode takes its size from these two variables and not from the actor's own
        // 16x16.
        if (c.mode == DrawModeStretched)
            a->vars[VarDrawW] = 32, a->vars[VarDrawH] = 8;
        else
            a->vars[VarColour] = 0xFF0000, a->vars[VarFill] = 1;
        dxClearDrawScreen();
        drawActor(a);
        EXPECT_EQ(pixel(c.x, c.y), c.expected) << "mode " << int(c.mode) << " at " << c.x << "," << c.y;
    }
}

TEST_F(RenderTest, ReflectionShowsBelowTheWaterLineAndTheSceneStaysAbove) {
    const int white = makePlainPicture(16, 16, 0xFFFFFF);
    ActorRecord* sprite = paint(LayerEnemy, 100, 180, 16, 16, 0);
    sprite->drawMode = DrawModeSprite;
    sprite->picture = white;
    paint(LayerEnemy, 200, 190, 10, 20, 0x00FF00); // reaches across the water line
    updateActors();

    dxClearDrawScreen();
    // The reflection has to come before the scene: it leaves drawing confined to the area above
    // the line, and that is what keeps the scene out of the water.
    drawReflection(200);
    drawScene();
    // The colour of the water with nothing beneath it, used as the reference: a pixel that differs
    // from it has a reflection under the tint.
    const uint32_t water = pixel(300, 230); // water over nothing
    EXPECT_NE(water, 0u);
    EXPECT_EQ(pixel(205, 195), 0x00FF00u);
    EXPECT_EQ(pixel(205, 205), water) << "the scene is cut off at the water line";
    EXPECT_EQ(pixel(108, 190), 0xFFFFFFu);
    // The sprite's mirror image: rows 204 to 219, under the water's tint.
    EXPECT_NE(pixel(108, 205), water);
    EXPECT_NE(pixel(108, 218), water);
    // Rows 201 and 222 lie just outside the mirror image, so they must show plain water.
    EXPECT_EQ(pixel(108, 201), water);
    EXPECT_EQ(pixel(108, 222), water);

    // The HUD drawn later in the frame stays above the water too.
    dxDrawBox(0, 0, 320, 240, 0xFF0000, 1);
    EXPECT_EQ(pixel(5, 199), 0xFF0000u);
    EXPECT_EQ(pixel(5, 200), water);
}

TEST_F(RenderTest, AStandInFigureIsReflectedInPlaceOfThePlayLayers) {
    assets.playerPicture = makePlainPicture(64, 64, 0xFFFFFF);
    ActorRecord* sprite = paint(LayerEnemy, 100, 180, 16, 16, 0);
    sprite->drawMode = DrawModeSprite;
    sprite->picture = makePlainPicture(16, 16, 0xFFFFFF);
    updateActors();
    double* flags = stageRecord.stageFlagTable;
    flags[0] = 1;
    flags[2] = 250;
    flags[3] = 215;

    dxClearDrawScreen();
    drawReflection(200);
    const uint32_t water = pixel(20, 230);
    EXPECT_NE(pixel(250, 215), water);
    // The enemy sprite's reflection would cover this point, as it spans rows 204 to 219. Plain
    // water here shows that the play layers were replaced, not added to.
    EXPECT_EQ(pixel(108, 210), water);
}

TEST_F(RenderTest, FadeToBlackFlipsOnceMoreThanItsStepsAndEndsBlack) {
    struct Case {
        int16_t steps;
        uint64_t flips;
        uint32_t last;
    };
    // Steps run from 0 to the given number inclusive, one flip each, so 16 steps take 17 flips.
    // Zero or a negative number does nothing and leaves the white picture.
    const Case cases[] = {{16, 17, 0}, {64, 65, 0}, {1, 2, 0}, {0, 0, 0xFFFFFF}, {-3, 0, 0xFFFFFF}};
    for (const Case& c : cases) {
        dxClearDrawScreen();
        dxDrawBox(0, 0, 320, 240, 0xFFFFFF, 1);
        // The counter isn't reset between cases, so the flips of one fade are taken as a
        // difference.
        const uint64_t before = platformFlipCount();
        fadeToBlack(c.steps);
        EXPECT_EQ(platformFlipCount() - before, c.flips) << "fade of " << c.steps;
        EXPECT_EQ(pixel(160, 120), c.last) << "fade of " << c.steps;
    }
}

} // namespace

namespace {

using RenderFadeTest = playtest::PlayTest;

TEST_F(RenderFadeTest, FadeDarkensFromNothingToFullBlackInEvenSteps) {
    struct Case {
        int16_t steps;
        int second, third;
    };
    // Step i darkens with alpha 255 * i / steps, cut to a whole number. For 16 steps that is 15.9
    // and 31.9, hence 15 and 31; for 64 it is 3.98 and 7.97, hence 3 and 7.
    for (const Case c : {Case{16, 15, 31}, Case{32, 7, 15}, Case{64, 3, 7}}) {
        platformRecordDrawCalls(true);
        fadeToBlack(c.steps);
        std::vector<int> alphas;
        for (const DrawCall& call : platformDrawCalls()) {
            // Keeps the calls that set alpha blending and skips those that reset the mode to 0.
            if (call.name == "dxSetDrawBlendMode" && call.args[0] == 1)
                alphas.push_back(static_cast<int>(call.args[1]));
        }
        platformRecordDrawCalls(false);
        // Stops the test on a wrong count, since the lines below index into the list.
        ASSERT_EQ(alphas.size(), static_cast<size_t>(c.steps) + 1);
        EXPECT_EQ(alphas[0], 0) << "the first step shows the picture undarkened";
        EXPECT_EQ(alphas[1], c.second);
        EXPECT_EQ(alphas[2], c.third);
        EXPECT_EQ(alphas.back(), 255);
    }
}

} // namespace
