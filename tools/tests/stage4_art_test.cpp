// The fourth stage's climb conveyor reads its strip 16 rows lower or higher each frame: the strip
// must show the same belt at every offset, whatever cells its rows cross.
#include <gtest/gtest.h>

#include <algorithm>

#include "art.h"
#include "demo_data.h"

TEST(Stage4Pictures, TheConveyorStripReadsTheSameAtEveryOffset) {
    const std::vector<Picture> all = drawAllPictures(SIXFOLD_ASSETS_DIR);
    const auto stage = std::find_if(all.begin(), all.end(),
                                    [](const Picture& p) { return p.path == "data/stage4/graphics.png"; });
    ASSERT_NE(stage, all.end());
    // Read from (248, 80 + t) or (248, 96 - t), t below 16, 48 rows tall in the demo room.
    for (int y = 80; y < 128; ++y)
        for (int x = 248; x < 256; ++x)
            ASSERT_TRUE(stage->image.at(x, y) == stage->image.at(x, y + 16)) << x << "," << y;
    EXPECT_FALSE(stage->image.at(251, 90) == kKey) << "a rung";
}
