// The demo rooms' far layers: every layer behind the room's own that shows anything covers the
// whole view at every camera position the room allows, so that no black band or hard edge opens
// in the sky as the camera travels. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class DemoFarLayers : public GameFixture {};

bool showsAnything(int layer) {
    const int tiles = stageRecord.layerWidth[layer] * stageRecord.layerHeight[layer];
    for (int i = 0; i < tiles && i < kMaxLayerTiles; ++i)
        if (stageRecord.tiles[layer][i] != 0) return true;
    return false;
}

// A point of the view where the far layer has nothing to draw because it lies past the layer's
// edge, and no nearer layer (1 up to the far one) draws a tile over it: a hole in the sky.
bool holeAt(int layer, int x, int y) {
    const int X = x + layerScrollX(layer), Y = y + layerScrollY(layer);
    const bool past =
        X < 0 || Y < 0 || X >= stageRecord.layerWidth[layer] * 16 || Y >= stageRecord.layerHeight[layer] * 16;
    if (!past) return false;
    for (int nearer = 1; nearer < layer; ++nearer)
        if (tileAt(static_cast<int16_t>(x), static_cast<int16_t>(y), nearer) != 0) return false;
    return true;
}

TEST_F(DemoFarLayers, EveryFarLayerCoversTheViewWhereverTheCameraGoes) {
    const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data";
    if (!fs::exists(demo / "stage1" / "data1")) GTEST_SKIP() << "no demo rooms at " << demo;
    int layersChecked = 0;
    for (int stage = 1; stage <= 9; ++stage) {
        const std::string name = "stage" + std::to_string(stage);
        if (!fs::exists(demo / name)) continue;
        fs::create_directories(dataDir / "data");
        fs::copy(demo / name, dataDir / "data" / name, fs::copy_options::recursive);
        for (int room = 1; fs::exists(dataDir / "data" / name / ("data" + std::to_string(room))); ++room) {
            loadRoom(static_cast<uint8_t>(stage), static_cast<uint8_t>(room));
            // The camera's reach: the room's own layer in view, edge to edge, in steps of 32 px and
            // at the far ends.
            const int maxX = std::max(0, stageRecord.layerWidth[1] * 16 - 320);
            const int maxY = std::max(0, stageRecord.layerHeight[1] * 16 - 240);
            for (int layer = 2; layer < kTileLayerCount; ++layer) {
                if (!showsAnything(layer)) continue;
                ++layersChecked;
                int holes = 0;
                for (int cx = 0; cx <= maxX + 31 && holes == 0; cx += 32)
                    for (int cy = 0; cy <= maxY + 31 && holes == 0; cy += 32) {
                        stageRecord.cameraX = static_cast<int16_t>(std::min(cx, maxX));
                        stageRecord.cameraY = static_cast<int16_t>(std::min(cy, maxY));
                        for (int y = 0; y < 240 && holes == 0; y += 8)
                            for (int x = 0; x < 320; x += 8)
                                if (holeAt(layer, x, y)) {
                                    ++holes;
                                    ADD_FAILURE()
                                        << "stage " << stage << " room " << room << " layer " << layer
                                        << ": camera (" << stageRecord.cameraX << ", " << stageRecord.cameraY
                                        << ") shows nothing at screen (" << x << ", " << y << ")";
                                    break;
                                }
                    }
            }
        }
    }
    EXPECT_GT(layersChecked, 0);
}

} // namespace
