// The cost of the drawing the game does most: a full screen of colour-keyed 16x16 tiles.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/arith.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

// A 256x256 tile picture (16 tiles per row), a quarter of each tile on the colour key.
int makeTilePicture() {
    std::vector<uint32_t> px(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            px[static_cast<size_t>(y) * 256 + x] = (x % 16 < 8 && y % 16 < 8)
                                                       ? 0xFF0000FFu
                                                       : 0xFF000000u | static_cast<uint32_t>(x * 131 + y * 7);
    return platformCreatePicture(256, 256, px.data());
}

void headless() {
    PlatformConfig c;
    c.backend = Backend::Headless;
    platformConfigure(c);
    dxSetTransColor(0, 0, 255);
}

// 20 x 15 = 300 cells cover the 320x240 screen: each pass draws every one of them with
// drawCell(x, y, srcX, srcY, tiles).
template <typename DrawCell> void tileScreen(benchmark::State& state, int tiles, DrawCell drawCell) {
    for (auto _ : state) {
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 20; ++i)
                drawCell(i * 16, j * 16, ((i + j) % 16) * 16, (j % 16) * 16, tiles);
        benchmark::DoNotOptimize(platformFramebuffer().data());
    }
    state.SetItemsProcessed(state.iterations() * 300);
}

void plainCell(int x, int y, int srcX, int srcY, int tiles) {
    dxDrawRectGraph(x, y, srcX, srcY, 16, 16, tiles, 1, 0);
}

void BM_TileScreen(benchmark::State& state) {
    headless();
    tileScreen(state, makeTilePicture(), plainCell);
}
BENCHMARK(BM_TileScreen);

// The same screen alpha-blended and tinted, as a tile layer with alpha and tint draws it.
void BM_TileScreenBlendedAndTinted(benchmark::State& state) {
    headless();
    int tiles = makeTilePicture();
    dxSetDrawBlendMode(1, 128);
    dxSetDrawBright(200, 160, 255);
    tileScreen(state, tiles, plainCell);
}
BENCHMARK(BM_TileScreenBlendedAndTinted);

// A reflected tile layer: 300 cells drawn turned by a half turn and mirrored.
void BM_TileScreenReflected(benchmark::State& state) {
    headless();
    tileScreen(state, makeTilePicture(), [](int x, int y, int srcX, int srcY, int tiles) {
        dxDrawRectRotaGraph(x + 8, y + 8, srcX, srcY, 16, 16, 1.0, kPi, tiles, 1, 1);
    });
}
BENCHMARK(BM_TileScreenReflected);

} // namespace
