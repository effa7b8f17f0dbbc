// The sixth stage's beast: standing or landed, the final boss draws its rear part (the haunch, or
// the stretched rear with its hind leg) 24 px above its anchor and its landed forelegs 46 px below
// it, so a hind foot that reaches lower than 70 rows under the forelegs' feet stands in the floor's
// bricks, not on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art.h"
#include "demo_data.h"

namespace {

// The lowest row of a cell with anything drawn in it, counted from the cell's top.
int lowestInkedRow(const Picture& pic, const std::string& name) {
    const auto cell =
        std::find_if(pic.cells.begin(), pic.cells.end(), [&](const Cell& c) { return c.name == name; });
    if (cell == pic.cells.end()) return -1;
    for (int y = cell->h - 1; y >= 0; --y)
        for (int x = 0; x < cell->w; ++x)
            if (!(pic.image.at(cell->x + x, cell->y + y) == kKey)) return y;
    return -1;
}

TEST(Stage6Pictures, TheBeastsHindFootStandsLevelWithItsForelegs) {
    const std::vector<Picture> all = drawAllPictures(SIXFOLD_ASSETS_DIR);
    const auto pic = std::find_if(all.begin(), all.end(), [](const Picture& p) {
        return std::any_of(p.cells.begin(), p.cells.end(),
                           [](const Cell& c) { return c.name == "beast landed"; });
    });
    ASSERT_NE(pic, all.end());
    const int forefeet = lowestInkedRow(*pic, "beast landed");
    ASSERT_GT(forefeet, 30);
    for (const char* rear : {"beast haunch", "beast tail"}) {
        const int hindFoot = lowestInkedRow(*pic, rear);
        ASSERT_GT(hindFoot, 0) << rear;
        EXPECT_LE(hindFoot - 24, forefeet + 46) << rear << ": its foot sinks into the floor";
        EXPECT_GE(hindFoot - 24, forefeet + 46 - 4) << rear << ": its foot hangs over the floor";
    }
}

} // namespace
