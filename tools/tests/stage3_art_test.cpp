// The third stage's sheet lays some cells over others' corners: where a cell reads only the edge
// of another's, the edge is drawn clear, so that neither shows a piece of the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art.h"
#include "demo_data.h"

namespace {

const Cell* findCell(const Picture& p, const std::string& name) {
    for (const Cell& c : p.cells)
        if (c.name == name) return &c;
    return nullptr;
}

} // namespace

TEST(Stage3Pictures, CellsThatTouchAtAnEdgeShareNoInk) {
    const std::vector<Picture> all = drawAllPictures(SIXFOLD_ASSETS_DIR);
    const auto stage = std::find_if(all.begin(), all.end(),
                                    [](const Picture& p) { return p.path == "data/stage3/graphics.png"; });
    ASSERT_NE(stage, all.end());
    const struct {
        const char *a, *b;
    } pairs[] = {
        {"wall block 0", "flame 0"},          // a hovering block would show flame tips at its foot
        {"wall block 1", "flame 1"},          //
        {"crusher chain", "window breaking"}, // every long chain would have a line of frame beside it
        {"crusher chain", "window open"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair.a) + " / " + pair.b);
        const Cell* a = findCell(*stage, pair.a);
        const Cell* b = findCell(*stage, pair.b);
        ASSERT_TRUE(a && b);
        const int x1 = std::max(a->x, b->x), x2 = std::min(a->x + a->w, b->x + b->w);
        const int y1 = std::max(a->y, b->y), y2 = std::min(a->y + a->h, b->y + b->h);
        ASSERT_TRUE(x1 < x2 && y1 < y2) << "the cells meet";
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                EXPECT_TRUE(stage->image.at(x, y) == kKey) << x << "," << y;
    }
}
