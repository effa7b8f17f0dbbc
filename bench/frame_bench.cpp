// One full running pass of the in-game loop (input, combat, actor pass, scene, HUD, flip) in a
// crowded room: all six tile layers full, and 100 actors spread over every draw mode and layer.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/actor.h"
#include "core/game_loop.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/kind_table.h"
#include "core/render.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t kBenchKind = 250;

void benchPlayerInit(ActorRecord* a) {
    a->layer = LayerPlayer;
    a->picture = assets.playerPicture;
    a->hitPoints = 16;
}
void benchPlayerUpdate(ActorRecord*) {}

// A drawn-only actor that drifts with the camera like every actor of the game, spawned with its
// layer, draw mode and whether it is tinted.
enum CrowdVar : int { CrowdLayer = 0, CrowdDrawMode = 1, CrowdTinted = 2 };
void crowdInit(ActorRecord* a) {
    a->layer = static_cast<uint8_t>(a->vars[CrowdLayer]);
    a->drawMode = static_cast<uint8_t>(a->vars[CrowdDrawMode]);
    a->picture = assets.commonPicture;
    a->damage = DamageNone;
    a->vars[VarAlpha] = 128;
    if (a->drawMode == DrawModeRotated) {
        a->vars[VarScale] = 1.5;
        a->vars[VarAngle] = 0.7;
    } else if (a->drawMode == DrawModeStretched) {
        a->vars[VarDrawW] = 48;
        a->vars[VarDrawH] = 40;
    } else {
        a->vars[VarColour] = 0x30A060;
        a->vars[VarFill] = 1;
    }
    a->tintR = a->vars[CrowdTinted] != 0 ? 200 : 255;
}
void crowdUpdate(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[VarAngle] += a->drawMode == DrawModeRotated ? 0.01 : 0;
}

int picture(int w, int h, uint32_t colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0xFF000000u | colour);
    for (int i = 0; i < w * h; i += 7)
        pixels[i] = 0xFF0000FFu; // some see-through pixels
    return platformCreatePicture(w, h, pixels.data());
}

void setUpCrowdedRoom() {
    PlatformConfig config;
    config.backend = Backend::Headless;
    config.dataDir = "/nonexistent";
    platformConfigure(config);
    resetGameState();
    dxDxLib_Init();
    dxSetTransColor(0, 0, 255);
    kindTable[0] = {benchPlayerInit, benchPlayerUpdate};
    kindTable[kBenchKind] = {crowdInit, crowdUpdate};
    assets.playerPicture = picture(320, 304, 0xC0C0C0);
    assets.commonPicture = picture(256, 256, 0x806040);

    RoomDescription room;
    for (int l = 0; l < kTileLayerCount; ++l) {
        RoomLayer& layer = room.layers[l];
        layer.width = 60;
        layer.height = 30;
        layer.scroll = static_cast<int8_t>(12 - l);
        layer.tiles.resize(60 * 30);
        for (size_t i = 0; i < layer.tiles.size(); ++i)
            layer.tiles[i] = static_cast<uint8_t>(1 + (i * 7 + l) % 200);
    }
    installRoom(room);
    stageRecord.stage = 1;
    stageRecord.room = 1;
    stageRecord.cameraX = 100;
    stageRecord.cameraY = 50;
    stageRecord.tilePicture = picture(256, 256, 0x4080C0);
    for (int k = 0; k < 8; ++k)
        stageRecord.animatedTiles[k] = {static_cast<uint8_t>(10 + k), 4, 8};
    render.tileLayerAlpha[4] = 128;
    render.tileTint23 = {200, 180, 255};

    spawnActor(0, 140, 150, 32, 48);
    // Layers that combat leaves alone, so the room stays the same from pass to pass.
    const uint8_t layers[] = {2, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int i = 0; i < 100; ++i) {
        spawnActor(kBenchKind, static_cast<int16_t>((i * 37) % 300), static_cast<int16_t>((i * 53) % 220), 32,
                   32, layers[i % 10], i % 5, i % 3 == 0);
    }
    status.bossGaugeY = 8;
    status.bossMaxHp = 96;
    status.bossHp = 50;
}

void BM_CrowdedRunningPass(benchmark::State& state) {
    setUpCrowdedRoom();
    GameLoopLocals locals;
    int32_t result = 0;
    for (auto _ : state) {
        runGameLoopPass(locals, &result);
        benchmark::DoNotOptimize(result);
    }
    state.counters["actors"] = actorCount;
    resetGameState();
}
BENCHMARK(BM_CrowdedRunningPass)->Unit(benchmark::kMicrosecond);

// The two halves of that pass: the game's logic, and the drawing of the scene and the HUD.
void BM_CrowdedLogic(benchmark::State& state) {
    setUpCrowdedRoom();
    for (auto _ : state) {
        resolveCombat();
        removeDeadActors();
        updateActors();
        benchmark::DoNotOptimize(actorCount);
    }
    resetGameState();
}
BENCHMARK(BM_CrowdedLogic)->Unit(benchmark::kMicrosecond);

void BM_CrowdedDrawing(benchmark::State& state) {
    setUpCrowdedRoom();
    updateActors();
    for (auto _ : state) {
        dxClearDrawScreen();
        drawScene();
        drawHud();
        benchmark::DoNotOptimize(platformFramebuffer().data());
    }
    resetGameState();
}
BENCHMARK(BM_CrowdedDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
