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

// 20 x 15 = 300 cells cover the 320x240 screen.
void BM_TileScreen(benchmark::State& state) {
    headless();
    int tiles = makeTilePicture();
    for (auto _ : state) {
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 20; ++i)
                dxDrawRectGraph(i * 16, j * 16, ((i + j) % 16) * 16, (j % 16) * 16, 16, 16, tiles, 1, 0);
        benchmark::DoNotOptimize(platformFramebuffer().data());
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_TileScreen);

// The same screen alpha-blended and tinted, as a tile layer with alpha and tint draws it.
void BM_TileScreenBlendedAndTinted(benchmark::State& state) {
    headless();
    int tiles = makeTilePicture();
    dxSetDrawBlendMode(1, 128);
    dxSetDrawBright(200, 160, 255);
    for (auto _ : state) {
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 20; ++i)
                dxDrawRectGraph(i * 16, j * 16, ((i + j) % 16) * 16, (j % 16) * 16, 16, 16, tiles, 1, 0);
        benchmark::DoNotOptimize(platformFramebuffer().data());
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_TileScreenBlendedAndTinted);

// A reflected tile layer: 300 cells drawn turned by a half turn and mirrored.
void BM_TileScreenReflected(benchmark::State& state) {
    headless();
    int tiles = makeTilePicture();
    for (auto _ : state) {
        for (int j = 0; j < 15; ++j)
            for (int i = 0; i < 20; ++i)
                dxDrawRectRotaGraph(i * 16 + 8, j * 16 + 8, ((i + j) % 16) * 16, (j % 16) * 16, 16, 16, 1.0,
                                    kPi, tiles, 1, 1);
        benchmark::DoNotOptimize(platformFramebuffer().data());
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_TileScreenReflected);

} // namespace
