// A headless game with a room built in memory, stand-in actor kinds the tests steer, and
// pictures made of plain colours so that what is drawn can be read back from the back buffer.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <unistd.h>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/io.h"
#include "core/kind_table.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"

namespace playtest {

// Kinds that no room of the game uses, for the tests' own actors.
inline constexpr uint8_t kPaintKind = 250;  // a filled box: p0 layer, p1 colour, p2 draw mode
inline constexpr uint8_t kScriptKind = 251; // runs onScriptUpdate every frame
// The paint kind's slots as created.
enum PaintVar { PaintLayer = 0, PaintColour = 1, PaintDrawMode = 2 };

inline std::function<void(ActorRecord*)> onScriptUpdate;
inline int playerInits = 0;

inline void stubPlayerInit(ActorRecord* a) {
    ++playerInits;
    a->layer = LayerPlayer;
    a->drawMode = 99; // draws nothing, so it hides nothing the tests look at
    a->hitPoints = 16;
}
inline void paintInit(ActorRecord* a) {
    a->layer = static_cast<uint8_t>(a->vars[PaintLayer]);
    a->drawMode = static_cast<uint8_t>(a->vars[PaintDrawMode] == 0 ? static_cast<double>(DrawModeBox)
                                                                   : a->vars[PaintDrawMode]);
    a->vars[VarColour] = a->vars[PaintColour];
    a->vars[VarFill] = 1;
}
inline void scriptInit(ActorRecord* a) {
    a->layer = LayerTrigger;
}
inline void scriptUpdate(ActorRecord* a) {
    if (onScriptUpdate) onScriptUpdate(a);
}

// An opaque colour for pictures (0xAARRGGBB).
inline uint32_t solid(uint32_t rgb) {
    return 0xFF000000u | rgb;
}
// The colour of tile t in the test tile picture: every tile its own.
inline uint32_t tileColour(int t) {
    return (static_cast<uint32_t>(t) << 16) | ((255u - t) << 8) | 0x40u;
}

class PlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("sixfold_play_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        PlatformConfig config;
        config.backend = Backend::Headless;
        config.dataDir = dataDir_.string();
        platformConfigure(config);
        resetGameState();
        std::memcpy(savedKinds_, kindTable, sizeof kindTable);
        kindTable[0] = {stubPlayerInit, nullptr};
        kindTable[kPaintKind] = {paintInit, nullptr};
        kindTable[kScriptKind] = {scriptInit, scriptUpdate};
        onScriptUpdate = nullptr;
        playerInits = 0;

        uint8_t noKeys[256] = {};
        headlessSetKeys(noKeys);
        headlessSetPad(0);
        dxDxLib_Init();
        dxSetTransColor(0, 0, 255);
        dxSetDrawArea(0, 0, 320, 240);
        loadSharedAssets(); // the sounds play (and are logged) even without their files
        assets.playerPicture = makePlayerPicture();
        installRoom(emptyRoom());
        stageRecord.stage = 1;
        stageRecord.room = 1;
        stageRecord.tilePicture = makeTilePicture();
        spawnActor(0, 32, 160, 32, 48);
        platformClearEvents();
    }
    void TearDown() override {
        onScriptUpdate = nullptr;
        resetGameState();
        std::memcpy(kindTable, savedKinds_, sizeof kindTable);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Six layers of 40 x 20 empty tiles, scrolling with the camera.
    static RoomDescription emptyRoom() {
        RoomDescription room;
        for (RoomLayer& l : room.layers) {
            l.width = 40;
            l.height = 20;
            l.scroll = 12;
            l.tiles.assign(40 * 20, 0);
        }
        return room;
    }
    static void setTile(int layer, int column, int row, uint8_t t) {
        stageRecord.tiles[layer][row * stageRecord.layerWidth[layer] + column] = t;
    }
    // 256 x 256: tile t is a solid cell of tileColour(t).
    static int makeTilePicture() {
        std::vector<uint32_t> pixels(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                pixels[y * 256 + x] = solid(tileColour((y / 16) * 16 + x / 16));
        return platformCreatePicture(256, 256, pixels.data());
    }
    // The cells of the player picture that the HUD, the font and the game-over menu use, each in
    // a colour of its own; everything else is see-through.
    static constexpr uint32_t kPip = 0xFF8000, kScoreLabel = 0x00FFFF, kGaugeCell = 0xFF00FF,
                              kBanner = 0x22CC22;
    static uint32_t glyphColour(char c) { return 0x800000u | (static_cast<uint32_t>(c) << 8) | 0x11u; }
    static uint32_t iconColour(int weapon) { return 0xA00000u | static_cast<uint32_t>(weapon); }
    static int makePlayerPicture() {
        const int w = 320, h = 304;
        std::vector<uint32_t> pixels(w * h, 0);
        auto fill = [&](int x0, int y0, int cw, int ch, uint32_t rgb) {
            for (int y = y0; y < y0 + ch; ++y)
                for (int x = x0; x < x0 + cw; ++x)
                    pixels[y * w + x] = solid(rgb);
        };
        for (int c = '0'; c <= '['; ++c)
            fill(7 * (c - '0'), 248, 7, 8, glyphColour(static_cast<char>(c)));
        fill(116, 256, 4, 6, kPip);
        fill(96, 256, 19, 5, kScoreLabel);
        fill(314, 256, 4, 6, kGaugeCell);
        fill(96, 272, 103, 11, kBanner);
        const int iconX[] = {0, 128, 112, 96, 144};
        for (int weapon = 1; weapon <= 4; ++weapon)
            fill(iconX[weapon], 288, 16, 16, iconColour(weapon));
        return platformCreatePicture(w, h, pixels.data());
    }
    // How often a sound effect has been played ("1up" for data\se\1up.ogg).
    static int timesPlayed(const std::string& name) {
        int n = 0;
        for (const std::string& s : platformEvents().soundsPlayed)
            n += s == "data\\se\\" + name + ".ogg";
        return n;
    }
    // A picture of one colour.
    static int makePlainPicture(int width, int height, uint32_t rgb) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, solid(rgb));
        return platformCreatePicture(width, height, pixels.data());
    }

    static ActorRecord* paint(uint8_t layer, int x, int y, int w, int h, uint32_t colour) {
        return spawnActor(kPaintKind, static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<int16_t>(w), static_cast<int16_t>(h), layer,
                          static_cast<int32_t>(colour));
    }
    static uint32_t pixel(int x, int y) { return platformFramebuffer()[y * 320 + x] & 0xFFFFFFu; }

    std::filesystem::path dataDir_;
    ActorBehaviour savedKinds_[256];
};

} // namespace playtest
