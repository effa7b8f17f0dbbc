// The cloud bands: the spawner's rows, the bands' paces and the wrap at the left edge.
#include <map>

#include "actors/stage2/cloud_bands.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

class CloudBands : public Stage2Test {};

TEST_F(CloudBands, SpawnerLaysOutTheStagesBandsOnceAndLeaves) {
    struct Case {
        int stage, clouds, perBand;
    };
    for (const Case c : {Case{2, 33, 11}, Case{6, 14, 7}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.stage);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
        stageRecord.stage = static_cast<uint8_t>(c.stage);
        ActorRecord* s = spawn(KindCloudLayerSpawner, 0, 0, 16, 16);
        stepFrames(2);
        EXPECT_FALSE(alive(s));
        auto clouds = live(KindParallaxCloud);
        ASSERT_EQ(static_cast<int>(clouds.size()), c.clouds);
        std::map<int, int> perLayer;
        for (ActorRecord* a : clouds) {
            perLayer[a->layer] += 1;
            EXPECT_EQ(a->drawMode, DrawModeStretched);
            if (c.stage == 2) {
                EXPECT_TRUE((a->srcY == 0 && a->width == 56 && a->height == 16) ||
                            (a->srcY == 16 && a->width == 60 && a->height == 24));
            } else {
                EXPECT_EQ(a->srcX, 56);
                EXPECT_EQ(a->srcY, 104);
                EXPECT_EQ(a->width, 48);
            }
            // The drawn size: the width stretched by p2, the height cut by p3.
            EXPECT_EQ(a->vars[VarDrawW], a->width + a->vars[cloud_bands::CloudExtraWidth]);
            EXPECT_EQ(a->vars[VarDrawH], a->height - a->vars[cloud_bands::CloudHeightCut]);
        }
        for (const auto& [layer, n] : perLayer)
            EXPECT_EQ(n, c.perBand) << "layer " << layer;
    }
}

TEST_F(CloudBands, EachBandDriftsAtItsOwnPaceAndWrapsToTheRightEdge) {
    // Near (layer 8) 3 px, middle 2 px, far 1 px every 6 frames; the camera does not move them.
    struct Case {
        int layer, speed;
    };
    for (const Case c : {Case{8, 3}, Case{7, 2}, Case{6, 1}}) {
        ActorRecord* cloud = spawn(KindParallaxCloud, 100, 20, 0, 0, c.layer, c.speed, 0, 0);
        for (int i = 0; i < 60; ++i)
            scrollFrame(4);
        EXPECT_EQ(cloud->x, 100 - 10 * c.speed) << "layer " << c.layer;
    }
    ActorRecord* edge = spawn(KindParallaxCloud, -68, 20, 0, 0, 8, 3, 0, 0);
    stepFrame();
    EXPECT_EQ(edge->x, kScreenW); // x + 68 < 0 after its step: back at the right edge, never removed
    stepFrames(2000);
    EXPECT_TRUE(alive(edge));
}

} // namespace
