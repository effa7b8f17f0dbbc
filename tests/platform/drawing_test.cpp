// Every drawing operation against small expected pictures, written as rows of letters
// ('.' black, 'R' red, 'G' green, 'B' the colour key, 'W' white, 'Y' yellow).
#include <climits>
#include <cmath>
#include <random>

#include "core/arith.h"
#include "platform/platform_fixture.h"

namespace {

// Most tests here build a picture from letter rows with makePicture, draw it, and read a part of
// the screen back as letters with screenRows. The arguments of screenRows are left, top, width and
// height, so expected rows can include a margin that must stay black.
class Drawing : public PlatformTest {};

TEST_F(Drawing, ColourKeyLeavesKeyPixelsOutOnlyWithTrans) {
    // The same picture goes to x 0 with the trans argument 1 and to x 3 with 0. In the top row the
    // first copy leaves white under its B and the second paints the B itself; columns 2 and 5
    // belong to neither copy and stay white.
    int pic = makePicture({"RB", "BG"});
    dxDrawBox(0, 0, 6, 2, colourOfLetter('W'), 1);
    dxDrawRectGraph(0, 0, 0, 0, 2, 2, pic, 1, 0);
    dxDrawRectGraph(3, 0, 0, 0, 2, 2, pic, 0, 0);
    EXPECT_EQ(screenRows(0, 0, 6, 2), (Rows{"RWWRBW", "WGWBGW"}));
}

TEST_F(Drawing, SeeThroughPixelsOfAPictureAreNeverDrawn) {
    // A space in the letters is a see-through pixel. The trans argument is 0 here, so it is the
    // pixel's own alpha, not the colour key, that lets the white box show through.
    int pic = makePicture({"R G"});
    dxDrawBox(0, 0, 3, 1, colourOfLetter('W'), 1);
    dxDrawGraph(0, 0, pic, 0);
    EXPECT_EQ(screenRows(0, 0, 3, 1), (Rows{"RWG"}));
}

TEST_F(Drawing, TurnMirrorsTheCellWithinItsOwnRectangle) {
    // The cell starts at source column 1 and is three wide, so the outer Y and C columns lie
    // outside it. Mirroring the whole picture in place of the cell would bring one of them onto
    // the screen.
    int pic = makePicture({"YRGWC", "YRRWC"});
    dxDrawRectGraph(0, 0, 1, 0, 3, 2, pic, 0, 1); // the cell RGW / RRW, mirrored
    EXPECT_EQ(screenRows(0, 0, 4, 2), (Rows{"WGR.", "WRR."}));
}

TEST_F(Drawing, DrawAreaClipsWithRightAndBottomExclusive) {
    int pic = makePicture({"WWWW", "WWWW", "WWWW", "WWWW"});
    // The area spans pixels 1 and 2 on both axes. The red outline runs along rows and columns 0
    // and 3 only, so all of it is cut away and just the white middle of the picture remains.
    dxSetDrawArea(1, 1, 3, 3);
    dxDrawGraph(0, 0, pic, 0);
    dxDrawBox(0, 0, 4, 4, colourOfLetter('R'), 0);
    EXPECT_EQ(screenRows(0, 0, 4, 4), (Rows{"....", ".WW.", ".WW.", "...."}));
    dxClearDrawScreen(); // the clear ignores the area: the whole buffer goes black
    // The full area has to be set again before the next draw: with the 1..2 area still in force,
    // nothing at (318, 238) would appear and the edge check would fail.
    dxSetDrawArea(0, 0, 320, 240);
    dxDrawGraph(318, 238, pic, 0); // runs off the right and bottom edges
    EXPECT_EQ(screenRows(316, 236, 4, 4), (Rows{"....", "....", "..WW", "..WW"}));
}

TEST_F(Drawing, AlphaBlendsAndClampsItsParameter) {
    struct Case {
        int alpha;
        uint32_t expected; // red drawn over (0, 0, 200)
    };
    const Case cases[] = {
        {128, (128u << 16) | 99u}, // 255*128/255 red, 200*127/255 blue
        {255, 0xFF0000},
        {300, 0xFF0000}, // above 255 draws opaque
        {0, 0x0000C8},   // nothing
        {-1, 0x0000C8},  // the fade's first step: nothing
    };
    for (const Case& c : cases) {
        // The blend mode outlives the loop pass, so it is put back before the blue base is drawn.
        // Otherwise the base would be mixed with the previous case's red and the expected values
        // would not hold.
        dxSetDrawBlendMode(0, 0);
        dxDrawBox(0, 0, 1, 1, dxGetColor(0, 0, 200), 1);
        dxSetDrawBlendMode(1, c.alpha);
        dxDrawBox(0, 0, 1, 1, dxGetColor(255, 0, 0), 1);
        EXPECT_EQ(screenPixel(0, 0), c.expected) << "alpha " << c.alpha;
    }
}

TEST_F(Drawing, BrightnessMultipliesPicturesBoxesAndCirclesUntilReset) {
    int pic = makePicture({"W"});
    // Each channel is scaled by brightness / 255: white under (128, 255, 0) gives 255*128/255 =
    // 128, 255 and 0, which is 0x80FF00. The circle of radius 0 covers just its centre pixel.
    dxSetDrawBright(128, 255, 0);
    dxDrawGraph(0, 0, pic, 1);
    dxDrawBox(1, 0, 2, 1, dxGetColor(255, 255, 255), 1);
    dxDrawCircle(2, 0, 0, dxGetColor(255, 255, 255), 1);
    EXPECT_EQ(screenPixel(0, 0), 0x80FF00u);
    EXPECT_EQ(screenPixel(1, 0), 0x80FF00u);
    EXPECT_EQ(screenPixel(2, 0), 0x80FF00u);
    dxSetDrawBright(255, 255, 255);
    dxDrawGraph(3, 0, pic, 1);
    EXPECT_EQ(screenPixel(3, 0), 0xFFFFFFu);
}

TEST_F(Drawing, PositiveAngleTurnsClockwiseAboutTheCellCentre) {
    int pic = makePicture({"RG", "WY"});
    // A 2x2 cell centred on (2, 2) covers x 1..2, y 1..2.
    dxDrawRectRotaGraph(2, 2, 0, 0, 2, 2, 1.0, 0.0, pic, 0, 0);
    EXPECT_EQ(screenRows(1, 1, 2, 2), (Rows{"RG", "WY"}));
    // Screen y grows downwards, so a positive angle looks clockwise: R moves from top left to top
    // right, and W from bottom left to top left.
    dxDrawRectRotaGraph(2, 2, 0, 0, 2, 2, 1.0, kPi / 2, pic, 0, 0);
    EXPECT_EQ(screenRows(1, 1, 2, 2), (Rows{"WR", "YG"}));
    // turn mirrors in the cell's own frame first, then the quarter turn applies
    dxDrawRectRotaGraph(2, 2, 0, 0, 2, 2, 1.0, kPi / 2, pic, 0, 1);
    // The order of mirror and turn matters. Mirroring RG / WY gives GR / YW, and the quarter turn
    // then gives YG / WR; turning first and mirroring afterwards would give RW / GY.
    EXPECT_EQ(screenRows(1, 1, 2, 2), (Rows{"YG", "WR"}));
}

TEST_F(Drawing, HalfTurnWithMirrorShowsTheCellUpsideDown) {
    // The water reflection: angle pi with turn inverted keeps left and right, flips top and bottom.
    int pic = makePicture({"RGW", "YYC"});
    // The half turn alone reverses both axes, and the mirror undoes the horizontal part. The width
    // is odd, so the left edge falls at 10 - 1.5 = 8.5, exactly on the centre of pixel 8; that
    // column counts as covered, and the cell fills x 8..10.
    dxDrawRectRotaGraph(10, 10, 0, 0, 3, 2, 1.0, kPi, pic, 0, 1);
    EXPECT_EQ(screenRows(8, 9, 3, 2), (Rows{"YYC", "RGW"}));
}

TEST_F(Drawing, RotatedCellScalesAboutItsCentre) {
    int pic = makePicture({"RG", "WY"});
    // At scale 2 the cell becomes 4x4 around (4, 4) and covers 2..5 on both axes. The 6x6 window
    // starting at 1 therefore has a one-pixel black ring that catches a shift or an oversized
    // cell.
    dxDrawRectRotaGraph(4, 4, 0, 0, 2, 2, 2.0, 0.0, pic, 1, 0);
    EXPECT_EQ(screenRows(1, 1, 6, 6), (Rows{"......", ".RRGG.", ".RRGG.", ".WWYY.", ".WWYY.", "......"}));
}

TEST_F(Drawing, ExtendStretchesTheCellToTheBoxAndMirrorsAReversedBox) {
    int pic = makePicture({"RG"});
    dxDrawRectExtendGraph(0, 0, 4, 2, 0, 0, 2, 1, pic, 0);
    EXPECT_EQ(screenRows(0, 0, 5, 3), (Rows{"RRGG.", "RRGG.", "....."}));
    // With the left side at 8 and the right at 4 the box still covers x 4..7, now mirrored. The
    // height of 1 also shows that the bottom edge is exclusive.
    dxDrawRectExtendGraph(8, 0, 4, 1, 0, 0, 2, 1, pic, 0);
    EXPECT_EQ(screenRows(4, 0, 4, 1), (Rows{"GGRR"}));
    dxDrawRectExtendGraph(0, 5, 0, 9, 0, 0, 2, 1, pic, 0); // no width: nothing
    EXPECT_EQ(screenRows(0, 5, 2, 1), (Rows{".."}));
}

TEST_F(Drawing, BoxCoversRightAndBottomExclusiveAndOutlinesTheSamePixels) {
    dxDrawBox(1, 1, 4, 3, colourOfLetter('W'), 1);
    // The outline from (5, 0) to (9, 4) lies on columns 5 and 8 and rows 0 and 3, inside the same
    // exclusive bounds as a filled box.
    dxDrawBox(5, 0, 9, 4, colourOfLetter('R'), 0);
    EXPECT_EQ(screenRows(0, 0, 10, 4), (Rows{".....RRRR.", ".WWW.R..R.", ".WWW.R..R.", ".....RRRR."}));
}

TEST_F(Drawing, CircleEdgesFilledAndOutlined) {
    // A circle of radius r spans 2r + 1 pixels, centre included: radius 2 about x 3 covers 1..5,
    // and radius 0 is a single pixel. The filled and outlined circles share the same outer edge.
    dxDrawCircle(3, 3, 2, colourOfLetter('W'), 1);
    dxDrawCircle(10, 3, 2, colourOfLetter('R'), 0);
    dxDrawCircle(15, 3, 0, colourOfLetter('G'), 1);
    EXPECT_EQ(screenRows(0, 0, 16, 7), (Rows{
                                           "................",
                                           "..WWW....RRR....",
                                           ".WWWWW..R...R...",
                                           ".WWWWW..R...R..G",
                                           ".WWWWW..R...R...",
                                           "..WWW....RRR....",
                                           "................",
                                       }));
}

TEST_F(Drawing, OutlinedCircleDrawsEachPixelOnceUnderAlpha) {
    // A pixel drawn twice at half opacity would come out brighter than its neighbours.
    dxSetDrawBlendMode(1, 128);
    // White at 128 over black gives 0x80 in each channel. A second pass over the same pixel would
    // give about 128 + 128*127/255 = 191, which the check on the whole framebuffer rejects.
    dxDrawCircle(20, 20, 9, dxGetColor(255, 255, 255), 0);
    dxSetDrawBlendMode(0, 0);
    for (uint32_t px : platformFramebuffer())
        EXPECT_TRUE(px == 0 || px == 0x808080) << std::hex << px;
}

TEST_F(Drawing, ColourSurvivesARoundTripThroughADouble) {
    const int channels[][3] = {{0, 0, 0}, {255, 255, 255}, {24, 50, 160}, {104, 33, 0}};
    for (const auto& c : channels) {
        unsigned colour = dxGetColor(c[0], c[1], c[2]);
        // A 24-bit colour is a whole number far below 2^53, so a double holds it exactly and toI32
        // has nothing to round.
        double stored = colour; // actors keep colours in their doubles
        EXPECT_EQ(static_cast<unsigned>(toI32(stored)), colour);
        EXPECT_EQ(colour, (unsigned(c[0]) << 16) | (unsigned(c[1]) << 8) | unsigned(c[2]));
    }
    EXPECT_EQ(dxGetColor(0, 0, 0), 0u);
}

TEST_F(Drawing, ScreenCopyKeepsWhatWasNeverFlippedAndTheBufferKeepsItsContentAcrossFlips) {
    dxDrawBox(0, 0, 2, 1, colourOfLetter('Y'), 1);
    dxScreenFlip();
    EXPECT_EQ(screenRows(0, 0, 2, 1), (Rows{"YY"}));
    // This green is drawn after the flip, so it exists only in the drawing buffer. The copy has to
    // show Y then G, which proves both that it reads that buffer and that the flip left the
    // earlier yellow in place.
    dxDrawBox(1, 0, 2, 1, colourOfLetter('G'), 1); // drawn, never shown
    int copy = dxMakeGraph(320, 240);
    ASSERT_GT(copy, 0);
    dxGetDrawScreenGraph(0, 0, 320, 240, copy);
    dxClearDrawScreen();
    dxDrawGraph(0, 0, copy, 0);
    EXPECT_EQ(screenRows(0, 0, 3, 1), (Rows{"YG."}));
}

TEST_F(Drawing, CellsReachingPastThePictureOrTheIntegerRangeAreSafe) {
    int pic = makePicture({"RG", "WY"});
    dxDrawRectGraph(0, 0, 1, 1, 4, 4, pic, 0, 0); // only Y lies inside the picture
    EXPECT_EQ(screenRows(0, 0, 3, 2), (Rows{"Y..", "..."}));
    dxClearDrawScreen();
    // The mirror works on the full 4x4 cell, including the part with no picture behind it. Y sits
    // in cell column 0, so it lands in column 3; clipping the cell to the picture before mirroring
    // would put it elsewhere.
    dxDrawRectGraph(0, 0, 1, 1, 4, 4, pic, 0, 1); // mirrored, Y lands in the last column
    EXPECT_EQ(screenRows(0, 0, 4, 2), (Rows{"...Y", "...."}));
    // Sums such as INT_MAX plus a width do not fit an int, and signed overflow is undefined in
    // C++. The draws from here to the large circle have no pixel checks; they only have to return.
    dxDrawRectGraph(INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, pic, 1, 1);
    dxDrawRectExtendGraph(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 2, 2, pic, 1);
    // Comparisons with NaN are false, so a range test written the wrong way round would let the
    // NaN angle pass into a conversion to int.
    dxDrawRectRotaGraph(INT_MAX, INT_MIN, 0, 0, 2, 2, 1e300, NAN, pic, 1, 0);
    dxDrawCircle(INT_MAX, INT_MAX, INT_MAX, 0xFFFFFF, 1);
    dxDrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0x00FF00, 0);
    dxDrawLine(INT_MIN, 0, INT_MAX, 0, 0xFFFFFF);
    // The centre is on the screen, but the outline lies 100000 pixels away from it, so no part of
    // the ring is visible.
    dxDrawCircle(160, 120, 100000, 0xFFFFFF, 0);
    int copy = dxMakeGraph(8, 8);
    EXPECT_EQ(dxGetDrawScreenGraph(INT_MIN, INT_MIN, INT_MAX, INT_MAX, copy), 0);
    EXPECT_EQ(dxDrawGraph(0, 0, -1, 1), -1); // a failed picture draws nothing
}

TEST_F(Drawing, FramebufferSavedAsPngLoadsBackTheSame) {
    int pic = makePicture({"RGBW", "YC.R"});
    dxDrawGraph(5, 7, pic, 0);
    std::string png = (dataDir / "frame.png").string();
    ASSERT_TRUE(platformSaveFramebufferPng(png));
    int loaded = dxLoadGraph(png.c_str()); // an absolute path is taken as it is
    ASSERT_GT(loaded, 0);
    int w = 0, h = 0;
    dxGetGraphSize(loaded, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    dxClearDrawScreen();
    // The source offset (5, 7) matches where the picture was drawn before saving, so its letters
    // come back to the top left. The trans argument is 0, so the saved colour-key pixel is drawn
    // too and reads as B.
    dxDrawRectGraph(0, 0, 5, 7, 4, 2, loaded, 0, 0);
    EXPECT_EQ(screenRows(0, 0, 4, 2), (Rows{"RGBW", "YC.R"}));
}

TEST_F(Drawing, RecordKeepsTheCallsInOrderWithTheirArguments) {
    int pic = makePicture({"R"});
    dxDrawGraph(0, 0, pic, 1); // before recording: not kept
    platformRecordDrawCalls(true);
    dxSetDrawBlendMode(1, 96);
    dxDrawGraph(3, 4, pic, 1);
    dxDrawRectRotaGraph(5, 6, 0, 0, 1, 1, 1.0, kPi, pic, 1, 1);
    dxDrawBox(0, 200, 320, 240, dxGetColor(24, 50, 160), 1);
    dxScreenFlip();
    const auto& calls = platformDrawCalls();
    // The five entries are the blend mode, three draws and the flip. The dxGetColor call made for
    // the box's argument adds no entry.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "dxSetDrawBlendMode");
    EXPECT_EQ(calls[1].name, "dxDrawGraph");
    EXPECT_EQ(calls[1].args, (std::vector<double>{3, 4, double(pic), 1}));
    EXPECT_EQ(calls[2].name, "dxDrawRectRotaGraph");
    // Arguments are kept as doubles in call order, so index 7 is the angle here and index 4 of the
    // box call is its colour.
    EXPECT_EQ(calls[2].args[7], kPi);
    EXPECT_EQ(calls[3].args[4], double(0x1832A0));
    EXPECT_EQ(calls[4].name, "dxScreenFlip");
    // Switching the recording off also empties the list, so calls must be read before this line.
    // The draw that follows then has to leave the list empty.
    platformRecordDrawCalls(false);
    dxDrawGraph(0, 0, pic, 1);
    EXPECT_TRUE(platformDrawCalls().empty());
}

// A cell drawn plainly, turned by no angle at scale 1, and stretched to its own size covers the
// same pixels with the same colours, whatever the brightness, blending, colour key, mirror and
// see-through or half see-through pixels, also where the cell reaches past the picture.
TEST_F(Drawing, PlainTurnedAndStretchedCellsAgreeUnderEveryPen) {
    // The fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    auto randomPicture = [&](int w, int h, bool opaque) {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        for (auto& p : px) {
            // Drawing an index out of six makes half of the pixels opaque on average, one in six
            // fully see-through and two in six partly so.
            uint32_t alphas[] = {0, 255, 255, 255, 128, 37};
            uint32_t a = opaque ? 255 : alphas[rng() % 6];
            // About a quarter of the pixels get the exact colour key, which random colours would
            // hardly ever hit; without them the trans settings of the pens would go almost
            // untested.
            p = (a << 24) | (rng() % 4 == 0 ? 0x0000FFu : (rng() & 0xFFFFFF));
        }
        return platformCreatePicture(w, h, px.data());
    };
    int backdrop = randomPicture(24, 24, true);
    int cells = randomPicture(10, 10, false);
    struct PenCase {
        int mode, param, r, g, b, trans;
    };
    const PenCase pens[] = {{0, 255, 255, 255, 255, 1}, {1, 128, 255, 255, 255, 1},
                            {0, 255, 90, 200, 30, 0},   {1, 77, 255, 40, 128, 1},
                            {1, 300, 0, 0, 0, 1},       {1, 255, 128, 128, 128, 0}};
    // Paints the same opaque backdrop with a neutral pen, then sets the pen under test, draws, and
    // returns the 24x24 pixels. The reset must come first, or the previous pen would tint the
    // backdrop and the shots would differ for a reason unrelated to the draw.
    auto drawWith = [&](const PenCase& pen, auto&& draw) {
        dxSetDrawBlendMode(0, 0);
        dxSetDrawBright(255, 255, 255);
        dxDrawRectGraph(0, 0, 0, 0, 24, 24, backdrop, 0, 0);
        dxSetDrawBlendMode(pen.mode, pen.param);
        dxSetDrawBright(pen.r, pen.g, pen.b);
        draw();
        std::vector<uint32_t> shot;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                shot.push_back(screenPixel(x, y));
        return shot;
    };
    // The picture is 10x10 and the cell 8x6. Source x -3 covers columns -3..4 and source x 4
    // covers 4..11, so the cell overhangs on either side; source y -2 and 5 do the same above and
    // below.
    for (const PenCase& pen : pens)
        for (int srcX : {-3, 0, 4})
            for (int srcY : {-2, 0, 5})
                for (int turn : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "pen " << (&pen - pens) << " src " << srcX << ","
                                                    << srcY << " turn " << turn);
                    auto plain = drawWith(
                        pen, [&] { dxDrawRectGraph(3, 5, srcX, srcY, 8, 6, cells, pen.trans, turn); });
                    auto turned = drawWith(pen, [&] {
                        // The rotating call takes the centre, so half the cell size is added to
                        // the corner (3, 5). Both sizes are even, so the centre is a whole number
                        // and the pixels line up with the plain draw.
                        dxDrawRectRotaGraph(3 + 4, 5 + 3, srcX, srcY, 8, 6, 1.0, 0.0, cells, pen.trans, turn);
                    });
                    EXPECT_EQ(plain, turned);
                    // The stretching call has no turn argument, so only unmirrored cells are
                    // compared with it.
                    if (turn) continue;
                    auto stretched = drawWith(pen, [&] {
                        dxDrawRectExtendGraph(3, 5, 11, 11, srcX, srcY, 8, 6, cells, pen.trans);
                    });
                    EXPECT_EQ(plain, stretched);
                }
}

// A picture with no half see-through pixel is drawn by quicker routes (rows at a time, a half
// turn as reversed rows); it must show exactly what the same cells show in a picture that has
// one such pixel, which is drawn pixel by pixel. Half turns come with and without the mirror,
// the drawing area cuts the cells, and every pen is tried.
TEST_F(Drawing, SolidPicturesShowWhatTheCarefulDrawingShows) {
    std::mt19937 rng(11);
    // The careful picture is one column wider. Apart from the pixel set below, that column stays
    // zero and so fully see-through, which makes cells reaching past column 11 show the same as in
    // the solid picture, where nothing lies there.
    std::vector<uint32_t> solid(12 * 10), careful(13 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            uint32_t c = rng() % 5 == 0 ? 0x0000FFu : (rng() & 0xFFFFFF);
            uint32_t a = rng() % 7 == 0 ? 0 : 255;
            solid[static_cast<size_t>(y) * 12 + x] = (a << 24) | c;
            careful[static_cast<size_t>(y) * 13 + x] = (a << 24) | c;
        }
    // Index 12 is row 0, column 12. The two cells that reach column 12 start at rows 4 and 6, so
    // they miss it; a new case covering this pixel would make the two pictures differ.
    careful[12] = 0x80FFFFFFu; // the one half see-through pixel, outside every cell drawn
    const int solidPic = platformCreatePicture(12, 10, solid.data());
    const int carefulPic = platformCreatePicture(13, 10, careful.data());
    std::vector<uint32_t> backdrop(40 * 30);
    for (auto& p : backdrop)
        p = 0xFF000000u | (rng() & 0xFFFFFF);
    const int backdropPic = platformCreatePicture(40, 30, backdrop.data());

    struct PenCase {
        int mode, param, r, g, b, trans;
    };
    const PenCase pens[] = {{0, 255, 255, 255, 255, 1}, {1, 128, 255, 255, 255, 1}, {0, 255, 90, 200, 30, 0},
                            {1, 77, 255, 40, 128, 1},   {1, 255, 128, 128, 128, 0}, {1, 1, 3, 250, 7, 1}};
    struct DrawCase {
        const char* name;
        void (*draw)(int pic, int trans);
    };
    // The turned cells have even sizes, so turned pixel centres meet cell pixel centres and never
    // a border. Some cases cross the left or top of the screen, and only the part within the 40x30
    // backdrop is compared.
    const DrawCase draws[] = {
        {"plain", [](int pic, int t) { dxDrawRectGraph(5, 4, 2, 1, 8, 6, pic, t, 0); }},
        {"mirrored", [](int pic, int t) { dxDrawRectGraph(-3, 20, 0, 0, 12, 10, pic, t, 1); }},
        {"past the picture", [](int pic, int t) { dxDrawRectGraph(30, 1, 6, 4, 8, 8, pic, t, 0); }},
        {"half turn", [](int pic, int t) { dxDrawRectRotaGraph(14, 12, 2, 2, 8, 6, 1.0, kPi, pic, t, 0); }},
        {"reflected", [](int pic, int t) { dxDrawRectRotaGraph(14, 12, 2, 2, 8, 6, 1.0, kPi, pic, t, 1); }},
        {"whole turn",
         [](int pic, int t) { dxDrawRectRotaGraph(37, 25, 0, 0, 12, 10, 1.0, 2 * kPi, pic, t, 1); }},
        {"half turn past the picture",
         [](int pic, int t) { dxDrawRectRotaGraph(20, 3, 8, 6, 6, 8, 1.0, kPi, pic, t, 1); }},
    };
    for (const PenCase& pen : pens)
        for (const DrawCase& d : draws)
            for (bool cut : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "pen " << (&pen - pens) << ", " << d.name << (cut ? ", cut" : ""));
                std::vector<uint32_t> shots[2];
                for (int which = 0; which < 2; ++which) {
                    // The full area comes back before the backdrop is drawn. With the last cut
                    // still set, pixels outside it could keep what an earlier uncut draw left
                    // there.
                    dxSetDrawArea(0, 0, 320, 240);
                    dxSetDrawBlendMode(0, 0);
                    dxSetDrawBright(255, 255, 255);
                    dxDrawRectGraph(0, 0, 0, 0, 40, 30, backdropPic, 0, 0);
                    // The cut is x 7..32 and y 5..16. It crosses several of the cells and leaves
                    // out others entirely, such as the mirrored one at y 20..29, where the
                    // backdrop must remain untouched.
                    if (cut) dxSetDrawArea(7, 5, 33, 17);
                    dxSetDrawBlendMode(pen.mode, pen.param);
                    dxSetDrawBright(pen.r, pen.g, pen.b);
                    d.draw(which == 0 ? solidPic : carefulPic, pen.trans);
                    for (int y = 0; y < 30; ++y)
                        for (int x = 0; x < 40; ++x)
                            shots[which].push_back(screenPixel(x, y));
                }
                EXPECT_EQ(shots[0], shots[1]);
            }
}

// A cell turned by any angle and scale shows, at each screen pixel, the cell pixel under that
// pixel's centre once the turn, the scale and the mirror are undone.
TEST_F(Drawing, TurnedCellsShowTheCellPixelUnderEachPixelCentre) {
    std::mt19937 rng(5);
    std::vector<uint32_t> px(16 * 12);
    for (auto& p : px)
        p = 0xFF000000u | (rng() & 0xFFFFFF);
    const int pic = platformCreatePicture(16, 12, px.data());
    for (double angle : {0.7, 2.0, -1.1, kPi / 2, 5.5})
        for (double scale : {1.0, 1.5, 0.75, 3.0})
            for (int turn : {0, 1}) {
                SCOPED_TRACE(testing::Message()
                             << "angle " << angle << " scale " << scale << " turn " << turn);
                dxClearDrawScreen();
                // At the largest scale, 3, the corners lie about 3 * 7.1 = 21.3 pixels from (40,
                // 30), so the turned cell always fits the 80x80 scan. The source cell also lies
                // wholly inside the 16x12 picture.
                const int x = 40, y = 30, w = 11, h = 9, srcX = 3, srcY = 2;
                dxDrawRectRotaGraph(x, y, srcX, srcY, w, h, scale, angle, pic, 0, turn);
                const double c = std::cos(angle), s = std::sin(angle);
                int mismatches = 0, covered = 0;
                for (int sy = 0; sy < 80; ++sy)
                    for (int sx = 0; sx < 80; ++sx) {
                        const double rx = sx + 0.5 - x, ry = sy + 0.5 - y;
                        // Undoes the drawing steps in reverse: the turn, the scale, then the
                        // mirror, which affects u only. Adding half the size makes the result
                        // count from the cell's corner. For pixel (40, 30) at angle pi/2, scale 1
                        // and no mirror, rx = ry = 0.5 gives u = 0.5 + 5.5 = 6 and v = -0.5 + 4.5
                        // = 4, which is picture pixel (9, 6).
                        const double u = (rx * c + ry * s) / scale * (turn ? -1 : 1) + w / 2.0;
                        const double v = (-rx * s + ry * c) / scale + h / 2.0;
                        // At a quarter turn the odd cell sizes put pixel centres exactly on cell
                        // pixel borders, where a rounding error in the cosine could tip floor
                        // either way. The small nudge sends those ties to the higher pixel.
                        const double fu = std::floor(u + 1e-7), fv = std::floor(v + 1e-7);
                        uint32_t expected = 0;
                        // The range is tested while the values are still doubles, because
                        // converting a negative double to size_t is undefined. Pixels outside the
                        // cell must keep the black of the clear.
                        if (fu >= 0 && fu < w && fv >= 0 && fv < h) {
                            expected =
                                px[static_cast<size_t>(srcY + fv) * 16 + static_cast<size_t>(srcX + fu)] &
                                0xFFFFFF;
                            ++covered;
                        }
                        if (screenPixel(sx, sy) != expected) ++mismatches;
                    }
                // Guards the comparison itself: if the formula placed the cell nowhere, a blank
                // screen would match with no mismatches.
                EXPECT_GT(covered, 0);
                EXPECT_EQ(mismatches, 0);
            }
}

} // namespace
