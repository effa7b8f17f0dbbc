// The test card program draws its card headless and saves it as a PNG.
#include <cstdlib>
#include <string>

#include "platform/platform_fixture.h"

namespace {

class TestCard : public PlatformTest {};

TEST_F(TestCard, HeadlessRunDumpsTheCard) {
    std::string png = (dataDir / "card.png").string();
    std::string command = std::string(SIXFOLD_TESTCARD) + " --headless --frames 3 --dump " + png;
    ASSERT_EQ(std::system(command.c_str()), 0);
    int card = dxLoadGraph(png.c_str());
    ASSERT_GT(card, 0);
    dxDrawGraph(0, 0, card, 0);
    EXPECT_EQ(screenPixel(20, 60), 0x2850C8u); // the filled box
    EXPECT_EQ(screenPixel(92, 60), 0xC83CC8u); // the filled circle's centre
    EXPECT_EQ(screenPixel(6, 6), 0x0000FFu);   // the sprite drawn without its colour key
}

} // namespace
