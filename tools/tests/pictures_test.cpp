#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "art.h"
#include "art_stage.h"
#include "demo_data.h"
#include "frontend/stage_select.h"

namespace {

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = drawAllPictures(SIXFOLD_ASSETS_DIR);
    return all;
}

const Picture& picture(const std::string& path) {
    for (const Picture& p : pictures())
        if (p.path == path) return p;
    throw std::runtime_error("no picture " + path);
}

bool shared(const Picture& p, const Cell& a, const Cell& b) {
    for (auto& [x, y] : p.sharedCells)
        if ((x == a.name && y == b.name) || (x == b.name && y == a.name)) return true;
    return false;
}

bool cellHasInk(const Image& img, const Cell& c) {
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x)
            if (!(img.at(x, y) == kKey)) return true;
    return false;
}

} // namespace

TEST(Pictures, EveryCellLiesInsideItsPictureAndShowsSomething) {
    for (const Picture& p : pictures())
        for (const Cell& c : p.cells) {
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= p.image.width && c.y + c.h <= p.image.height)
                << p.path << " " << c.name;
            if (!c.mayBeEmpty) {
                EXPECT_TRUE(cellHasInk(p.image, c)) << p.path << " " << c.name << " is empty";
            }
        }
}

TEST(Pictures, CellsOverlapOnlyWhereOneDrawingServesBoth) {
    for (const Picture& p : pictures())
        for (size_t i = 0; i < p.cells.size(); ++i)
            for (size_t j = i + 1; j < p.cells.size(); ++j) {
                const Cell &a = p.cells[i], &b = p.cells[j];
                bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                EXPECT_FALSE(overlap && !shared(p, a, b)) << p.path << ": " << a.name << " / " << b.name;
            }
}

TEST(Pictures, NothingIsDrawnOutsideTheListedCells) {
    for (const Picture& p : pictures()) {
        if (p.cells.empty()) continue; // tile sheets and blank sheets have no cell list
        int stray = 0;
        for (int y = 0; y < p.image.height; ++y)
            for (int x = 0; x < p.image.width; ++x) {
                if (p.image.at(x, y) == kKey) continue;
                bool inside = std::any_of(p.cells.begin(), p.cells.end(), [&](const Cell& c) {
                    return x >= c.x && y >= c.y && x < c.x + c.w && y < c.y + c.h;
                });
                stray += !inside;
            }
        EXPECT_EQ(stray, 0) << p.path;
    }
}

TEST(Pictures, SharedPicturesHaveTheSizeTheGameReads) {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"data/player.png", {320, 320}}, {"data/weapons.png", {122, 224}},  {"data/common.png", {320, 352}},
        {"data/title.png", {264, 128}},  {"data/routemap.png", {334, 256}},
    };
    for (auto [path, wh] : sizes) {
        EXPECT_GE(picture(path).image.width, wh.first) << path;
        EXPECT_GE(picture(path).image.height, wh.second) << path;
    }
}

TEST(Pictures, FontGlyphsAreDistinctAndSitInTheirRow) {
    const Image& img = picture("data/player.png").image;
    std::set<std::string> seen;
    for (int c = 48; c <= 90; ++c) {
        std::string bits;
        for (int y = 248; y < 256; ++y)
            for (int x = 7 * (c - 48); x < 7 * (c - 47); ++x)
                bits += img.at(x, y) == kKey ? '.' : '#';
        EXPECT_TRUE(seen.insert(bits).second) << "glyph " << char(c) << " looks like another";
    }
    for (int x = 7 * 43; x < 7 * 44; ++x)
        for (int y = 248; y < 256; ++y)
            EXPECT_EQ(img.at(x, y), kKey) << "'[' is the blank";
}

TEST(Pictures, MenuCursorIsTheMiddleOfTheDaggerItem) {
    // The game-over and option cursors read (96, 292) 16x8, inside the dagger item at (96, 288):
    // the dagger fills those rows and nothing of it lies outside them.
    const Image& img = picture("data/player.png").image;
    EXPECT_TRUE(cellHasInk(img, Cell{"cursor", 96, 292, 16, 8}));
    EXPECT_FALSE(cellHasInk(img, Cell{"above", 96, 288, 16, 4}));
    EXPECT_FALSE(cellHasInk(img, Cell{"below", 96, 300, 16, 4}));
}

// The route map is a map with a road on it: the boxes the game fills under the picture show only
// through the road, every box lights a stretch of it, and the road runs unbroken past every place
// the stage select starts from.
TEST(Pictures, RouteMapLightsItsRoadThroughEveryBoxAndNowhereElse) {
    const Image& img = picture("data/routemap.png").image;
    for (int n = 0; n < 13; ++n) {
        const RouteMapBox& a = kRouteMapStretches[n];
        const RouteBox& b = routeBoxes[n];
        EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) << "stretch " << n + 1;
    }
    std::vector<RouteMapBox> boxes(std::begin(kRouteMapStretches), std::end(kRouteMapStretches));
    boxes.insert(boxes.end(), std::begin(kRouteMapHighlights), std::end(kRouteMapHighlights));
    auto inside = [](const RouteMapBox& b, int x, int y) {
        return x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2;
    };
    // The road: the cut-out stretches and the dark red between them, found from the first start.
    const Rgb unlit{104, 33, 0};
    std::vector<std::vector<bool>> road(240, std::vector<bool>(320, false));
    std::vector<std::pair<int, int>> todo{{44, 47}};
    ASSERT_TRUE(img.at(44, 47) == kKey || img.at(44, 47) == unlit);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= 320 || y >= 240 || road[y][x]) continue;
        if (!(img.at(x, y) == kKey || img.at(x, y) == unlit)) continue;
        road[y][x] = true;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    std::vector<int> lit(boxes.size(), 0);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (!(img.at(x, y) == kKey)) continue;
            EXPECT_TRUE(road[y][x]) << "a hole off the road at " << x << "," << y;
            bool inAny = false;
            for (size_t k = 0; k < boxes.size(); ++k)
                if (inside(boxes[k], x, y)) inAny = true, ++lit[k];
            EXPECT_TRUE(inAny) << "a hole no box lights at " << x << "," << y;
        }
    for (size_t k = 0; k < boxes.size(); ++k) {
        // A stretch of road, not the box filled whole.
        const int area = (boxes[k].x2 - boxes[k].x1) * (boxes[k].y2 - boxes[k].y1);
        EXPECT_GE(lit[k], 20) << (k < 13 ? "stretch " : "stage area ") << (k < 13 ? k + 1 : k - 12);
        EXPECT_LT(lit[k], area / 2) << (k < 13 ? "stretch " : "stage area ") << (k < 13 ? k + 1 : k - 12);
    }
    // Each starting point's figure stands on the road (its feet within a few pixels of it).
    for (const StageSelectEntry& e : stageSelectEntries) {
        const int fx = e.cellX + 7, fy = e.cellY + 24;
        bool near = false;
        for (int y = fy - 6; y <= fy + 6; ++y)
            for (int x = fx - 6; x <= fx + 6; ++x)
                near = near || (x >= 0 && y >= 0 && x < 320 && y < 240 && road[y][x]);
        EXPECT_TRUE(near) << e.label;
    }
}

TEST(Pictures, TileSheetsHoldTheTilesTheRoomsAndTheQuakeWrite) {
    EXPECT_FALSE(stageTileDrawn(0)); // tile 0 is empty
    for (int t : {1, 2, 3, 4, 9, 10, 124, 140, 143, 145, 159, 174, 175})
        EXPECT_TRUE(stageTileDrawn(t)) << t;
}

TEST(Pictures, WrittenFilesDecodeToTheSamePixels) {
    for (const char* path : {"data/player.png", "data/stage1/graphics.png", "data/routemap.png"}) {
        std::ifstream in(std::string(SIXFOLD_DEMO_DIR) + "/" + path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        Image back = decodeStoredPng(bytes);
        EXPECT_TRUE(back.pixels == picture(path).image.pixels) << path;
    }
}

TEST(Pictures, PiecesReadFromComputedCoordinatesShowSomething) {
    // Cells reached through parameters rather than named in the art code's lists: the pieces a
    // beaten bone warrior or knight throws off, the feathers of a beaten winged flyer (row offset
    // 110 from row 82), the pieces of a beaten spitter (below the rows it shares with the knight's
    // thrusting cells), and every stretch of the column that the shutter
    // of the upper ledge shows as it grows upward into its chain (read 32 wide from y 94 to 207).
    const struct {
        const char* path;
        Cell cell;
    } reads[] = {
        {"data/common.png", {"skull piece", 44, 120, 12, 12}},
        {"data/common.png", {"armour piece", 44, 132, 12, 12}},
        {"data/common.png", {"feather 0", 0, 192, 8, 4}},
        {"data/common.png", {"feather 1", 8, 192, 8, 4}},
        {"data/common.png", {"feather 2", 16, 192, 8, 4}},
        {"data/common.png", {"feather 3", 24, 192, 8, 4}},
        {"data/common.png", {"spitter stalk", 280, 44, 8, 15}},
        {"data/common.png", {"spitter head", 288, 44, 16, 26}},
        {"data/common.png", {"spitter head", 304, 44, 16, 26}},
    };
    for (const auto& r : reads)
        EXPECT_TRUE(cellHasInk(picture(r.path).image, r.cell)) << r.path << " " << r.cell.name;
    const Image& stage = picture("data/stage1/graphics.png").image;
    for (int y = 80; y < 176; y += 8)
        EXPECT_TRUE(cellHasInk(stage, Cell{"chain", 32, y, 32, 8})) << "the chain has a gap at y " << y;
}

TEST(Pictures, TheHuntersPosesDifferFromOneAnother) {
    // Standing, the three walk cells, crouching, airborne, hurt, dying, and the three climbing
    // cells (50 high): no two may look alike, or a pose change would not show.
    const Image& img = picture("data/player.png").image;
    const std::pair<int, int> poses[] = {{0, 0},    {168, 0},  {200, 0}, {232, 0},   {0, 48},   {0, 96},
                                         {168, 48}, {200, 48}, {0, 192}, {168, 192}, {200, 192}};
    auto pixels = [&](std::pair<int, int> at) {
        std::vector<Rgb> px;
        for (int y = at.second; y < at.second + 48; ++y)
            for (int x = at.first; x < at.first + 32; ++x)
                px.push_back(img.at(x, y));
        return px;
    };
    for (size_t i = 0; i < std::size(poses); ++i)
        for (size_t j = i + 1; j < std::size(poses); ++j) {
            std::vector<Rgb> a = pixels(poses[i]), b = pixels(poses[j]);
            size_t differing = 0;
            for (size_t k = 0; k < a.size(); ++k)
                differing += !(a[k] == b[k]);
            EXPECT_GT(differing, a.size() / 20)
                << "poses at (" << poses[i].first << ", " << poses[i].second << ") and (" << poses[j].first
                << ", " << poses[j].second << ")";
        }
}

namespace {

// A stage's art as a new art_stageN_<group>.cpp registers it: two groups, the later-ordered one
// asking for a taller sheet and given common.png, and no tile function of its own.
constexpr int kTestStage = 99;
const Rgb kInk{200, 40, 40};
const Picture* commonSeen = nullptr;
void drawSecondGroup(Picture& stage, Picture& common) {
    drawCell(stage, "second", 0, 300, 8, 8, [](Image& im) { im.fillRect(1, 1, 6, 6, kInk); });
    commonSeen = &common;
}
void drawFirstGroup(Picture& stage, Picture& /*common*/) {
    ASSERT_TRUE(stage.cells.empty()) << "the first group draws first";
    drawCell(stage, "first", 0, 0, 8, 8, [](Image& im) { im.fillRect(1, 1, 6, 6, kInk); });
}
// Registers a test stage for the life of the guard.
struct TestStageArt {
    explicit TestStageArt(int s) : stage(s) {}
    ~TestStageArt() { forgetStageArt(stage); }
    int stage;
};

Image ownTiles(int sheet) {
    Image img(256, 256);
    img.fillRect(16, 0, 16, 16, sheet == 1 ? kInk : colour::white);
    return img;
}

} // namespace

TEST(StagePictures, AStageIsDrawnFromWhatItsFilesRegistered) {
    const TestStageArt guard(kTestStage);
    registerStageCells(kTestStage, "a second", drawSecondGroup, 2, 64, 320);
    registerStageCells(kTestStage, "z first", drawFirstGroup, 1, 128, 64);
    Picture common{"data/common.png", Image(16, 16), {}, {}};
    const std::vector<Picture> own = drawStagePictures(kTestStage, common);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].path, "data/stage99/graphics.png");
    // The sheet is as wide and as tall as the largest group asks.
    EXPECT_EQ(own[0].image.width, 256);
    EXPECT_EQ(own[0].image.height, 320);
    ASSERT_EQ(own[0].cells.size(), 2u);
    EXPECT_EQ(own[0].cells[0].name, "first");
    EXPECT_EQ(commonSeen, &common);
    // Without a tile function of its own, the stage's sheets are the recoloured stand-in.
    EXPECT_EQ(own[1].path, "data/stage99/map.png");
    EXPECT_EQ(own[2].path, "data/stage99/map2.png");
    EXPECT_FALSE(own[1].image.at(16, 0) == kKey);
    std::vector<int> stages = registeredStages();
    EXPECT_TRUE(std::find(stages.begin(), stages.end(), kTestStage) != stages.end());
    // The game's own stages 1 and 2 register themselves the same way.
    EXPECT_TRUE(std::find(stages.begin(), stages.end(), 1) != stages.end());
    EXPECT_TRUE(std::find(stages.begin(), stages.end(), 2) != stages.end());
    forgetStageArt(kTestStage);
    stages = registeredStages();
    EXPECT_TRUE(std::find(stages.begin(), stages.end(), kTestStage) == stages.end());
}

TEST(StagePictures, AStageDrawsItsOwnTilesAndRegistersThemOnce) {
    const TestStageArt guard(kTestStage + 1);
    registerStageTiles(kTestStage + 1, ownTiles);
    EXPECT_THROW(registerStageTiles(kTestStage + 1, ownTiles), std::logic_error);
    Picture common{"data/common.png", Image(16, 16), {}, {}};
    const std::vector<Picture> own = drawStagePictures(kTestStage + 1, common);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[1].image.at(16, 0), kInk);
    EXPECT_EQ(own[2].image.at(16, 0), colour::white);
    EXPECT_EQ(own[1].image.at(40, 0), kKey);
}

namespace {
Image extraSheet() {
    Image img(256, 256);
    img.fillRect(0, 16, 16, 16, colour::white);
    return img;
}
} // namespace

TEST(StagePictures, AStagesFurtherTileSheetsFollowItsOwnAndAreRegisteredOnce) {
    const TestStageArt guard(kTestStage + 2);
    registerStageTileSheet(kTestStage + 2, "map2x.png", extraSheet);
    EXPECT_THROW(registerStageTileSheet(kTestStage + 2, "map2x.png", extraSheet), std::logic_error);
    Picture common{"data/common.png", Image(16, 16), {}, {}};
    const std::vector<Picture> own = drawStagePictures(kTestStage + 2, common);
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[3].path, "data/stage101/map2x.png");
    EXPECT_EQ(own[3].image.at(0, 16), colour::white);
    forgetStageArt(kTestStage + 2);
    EXPECT_EQ(drawStagePictures(kTestStage + 2, common).size(), 3u);
}

// Stage 2 draws its own tile sheets: every tile its rooms name through the legend, and every tile
// its set pieces write while they run (the flood's 124, the water hall's running water 140, the
// broken window pane 145), shows something in both of its sheets.
TEST(StagePictures, StageTwosOwnTilesHoldEveryTileItsRoomsAndSetPiecesUse) {
    const std::string dir = std::string(SIXFOLD_ASSETS_DIR) + "/stage2/";
    std::map<char, int> legend;
    std::ifstream legendFile(dir + "legend.txt");
    ASSERT_TRUE(legendFile);
    for (std::string line; std::getline(legendFile, line);) {
        std::istringstream in(line);
        std::string ch;
        int tile = 0;
        if (line.empty() || line[0] == '#' || !(in >> ch >> tile) || ch.size() != 1) continue;
        legend[ch[0]] = tile;
    }
    std::set<int> used{124, 140, 145};
    for (int room = 1; room <= 8; ++room) {
        std::ifstream roomFile(dir + "room" + std::to_string(room) + ".txt");
        ASSERT_TRUE(roomFile) << room;
        bool inLayer = false;
        for (std::string line; std::getline(roomFile, line);) {
            if (line.rfind("layer", 0) == 0) {
                inLayer = true;
            } else if (line == "end") {
                inLayer = false;
            } else if (inLayer) {
                for (char ch : line)
                    if (legend.count(ch)) used.insert(legend[ch]);
            }
        }
    }
    EXPECT_GT(used.size(), 10u); // the rooms were read
    // Its own drawings, not stage 1's recoloured: a recolouring keeps which pixels of a tile share a
    // colour, and no tile of more than one colour keeps stage 1's pattern.
    auto pattern = [](const Image& img, int t) {
        std::vector<int> labels;
        std::vector<Rgb> seen;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const Rgb c = img.at((t % 16) * 16 + x, (t / 16) * 16 + y);
                const auto at = std::find(seen.begin(), seen.end(), c);
                labels.push_back(static_cast<int>(at - seen.begin()));
                if (at == seen.end()) seen.push_back(c);
            }
        return labels;
    };
    for (int t : used) {
        const std::vector<int> first = pattern(picture("data/stage1/map.png").image, t);
        if (*std::max_element(first.begin(), first.end()) == 0) continue; // one colour: nothing to tell
        EXPECT_NE(pattern(picture("data/stage2/map.png").image, t), first) << "tile " << t;
    }
    for (const char* sheet : {"data/stage2/map.png", "data/stage2/map2.png"})
        for (int t : used)
            EXPECT_TRUE(cellHasInk(picture(sheet).image, Cell{"tile", (t % 16) * 16, (t / 16) * 16, 16, 16}))
                << sheet << " tile " << t;
}
