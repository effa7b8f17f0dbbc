// Headless harness for the front-end screens: a scratch game folder with small pictures whose
// cells are solid colours, scripted input per poll, and reads of the back buffer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/io.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/media.h"

namespace screen_test {

inline constexpr uint32_t kPadDown = 1, kPadLeft = 2, kPadRight = 4, kPadUp = 8;
inline constexpr uint32_t kPadAttack = 16, kPadJump = 32, kPadSub = 64, kPadPause = 128;

// Colours of the fixture pictures (0xRRGGBB); blue is the transparent colour.
inline constexpr uint32_t kClear = 0x0000FF;
inline constexpr uint32_t kTitleArt = 0xC00000;
inline constexpr uint32_t kLogo = 0x00C000;
inline constexpr uint32_t kBar = 0xFFFF00;
inline constexpr uint32_t kFont = 0xFFFFFF;
inline constexpr uint32_t kCursor = 0xFF00FF;
inline constexpr uint32_t kClosing = 0x00FFFF;
inline constexpr uint32_t kMarkerOn = 0x112233;
inline constexpr uint32_t kMarkerOff = 0x445566;
inline constexpr uint32_t kRowCell = 0x808080;
inline constexpr uint32_t kMapFrame = 0x682100;  // dxGetColor(104, 33, 0)
inline constexpr uint32_t kHighlight = 0xAC2100; // dxGetColor(172, 33, 0)

// An RGB picture for the fixture folder.
struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, uint32_t fill = kClear) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    void fill(int x, int y, int w, int h, uint32_t colour) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                pixels[size_t(yy) * width + xx] = colour;
    }
};

// The picture as a PNG file, through the demo data's own writer.
inline void writePng(const std::filesystem::path& path, const Picture& pic) {
    writePngFile(path, pic.width, pic.height, pic.pixels);
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// The scratch game folder: title.png, routemap.png, player.png with the cells the screens use,
// and a plain stage 1 room 1. Built once per test program and removed when it ends.
struct FixtureFolder {
    std::filesystem::path path;
    ~FixtureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
inline const std::filesystem::path& fixtureFolder() {
    static const FixtureFolder folder{[] {
        namespace fs = std::filesystem;
        fs::path d = fs::temp_directory_path() / ("sixfold_screens_" + std::to_string(::getpid()));
        fs::create_directories(d / "data" / "stage1");
        fs::create_directories(d / "bgm");

        Picture title(264, 128);
        title.fill(0, 0, 120, 128, kTitleArt);
        title.fill(120, 0, 144, 96, kLogo);
        title.fill(128, 96, 96, 5, kBar);
        writePng(d / "data" / "title.png", title);

        Picture map(336, 256); // the map itself is transparent, so the boxes under it show
        map.fill(320, 0, 12, 17, kMarkerOn);
        map.fill(320, 24, 12, 17, kMarkerOff);
        map.fill(0, 240, 176, 16, kRowCell);
        writePng(d / "data" / "routemap.png", map);

        Picture player(320, 304);
        player.fill(0, 248, 7 * 44, 8, kFont);
        player.fill(96, 292, 16, 8, kCursor);
        player.fill(208, 272, 76, 11, kClosing);
        writePng(d / "data" / "player.png", player);

        RoomDescription room;
        for (auto& layer : room.layers) {
            layer.width = 20;
            layer.height = 15;
            layer.tiles.assign(20 * 15, 0);
        }
        room.bgmNumber = 3;
        writeBytes(d / "data" / "stage1" / "data1", writeRoomFile(room));
        writeBytes(d / "data" / "stage1" / "map.dat", writeTileAnimationFile(TileAnimationDescription{}));
        return d;
    }()};
    return folder.path;
}

// A pixel of the back buffer, and how often a sound effect was played.
inline uint32_t pixel(int x, int y) {
    return platformFramebuffer()[size_t(y) * 320 + x] & 0xFFFFFF;
}
inline int countSounds(const std::string& name) {
    int n = 0;
    for (const auto& s : platformEvents().soundsPlayed)
        if (s.find(name) != std::string::npos) ++n;
    return n;
}

// Puts the game back to its start, with a headless platform on the fixture folder, the shared
// pictures and sound handles loaded, and the player in slot 0. The working directory is the
// fixture folder, so a saved setting.dat lands there.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState();
        PlatformConfig config;
        config.backend = Backend::Headless;
        config.dataDir = fixtureFolder().string();
        platformConfigure(config);
        ASSERT_EQ(dxDxLib_Init(), 0);
        dxSetTransColor(0, 0, 255);
        dxSetDrawArea(0, 0, 320, 240);
        if (oldCwd_.empty()) oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(fixtureFolder());
        std::filesystem::remove(fixtureFolder() / "setting.dat");
        loadSharedAssets();
        spawnActor(0, 32, 160, 32, 48);
        platformClearEvents();
        flipsAtStart_ = platformFlipCount();
        pollsAtStart_ = platformPollCount();
    }
    void TearDown() override {
        headlessSetPollLimit(0);
        headlessSetInputScript(nullptr);
        std::filesystem::current_path(oldCwd_);
        resetGameState();
    }

    // Pad bits held at each poll (0-based, counted from the start of the test), and the first poll
    // from which Escape is held.
    void script(std::function<uint32_t(uint64_t)> pad, uint64_t escapeFrom = UINT64_MAX) {
        const uint64_t base = platformPollCount();
        headlessSetInputScript([pad, escapeFrom, base](uint64_t poll, uint8_t keys[256], uint32_t& padWord) {
            const uint64_t p = poll - base;
            padWord = pad ? pad(p) : 0;
            keys[DxKeyEscape] = p >= escapeFrom ? 1 : 0;
        });
    }
    // Runs the screen, stopping it at the start of the given poll, so that every pass before it has
    // run in full. Returns false when the limit stopped it, true when the screen returned.
    bool runUntilPoll(const std::function<int32_t()>& screen, uint64_t poll, int32_t* result = nullptr) {
        headlessSetPollLimit(platformPollCount() + poll);
        try {
            int32_t r = screen();
            if (result) *result = r;
            return true;
        } catch (const PollLimitReached&) {
            return false;
        }
    }

    // Points the platform at an empty game folder: every picture fails to load.
    void useEmptyGameFolder() {
        const std::filesystem::path empty = fixtureFolder() / "empty";
        std::filesystem::create_directories(empty);
        PlatformConfig config;
        config.backend = Backend::Headless;
        config.dataDir = empty.string();
        platformConfigure(config);
        ASSERT_EQ(dxDxLib_Init(), 0);
        platformClearEvents();
        flipsAtStart_ = platformFlipCount();
        pollsAtStart_ = platformPollCount();
    }

    uint64_t flips() const { return platformFlipCount() - flipsAtStart_; }
    uint64_t polls() const { return platformPollCount() - pollsAtStart_; }

  private:
    std::filesystem::path oldCwd_;
    uint64_t flipsAtStart_ = 0, pollsAtStart_ = 0;
};

// Pressed on exactly the listed polls, released on all others.
inline std::function<uint32_t(uint64_t)> pressesAt(std::vector<std::pair<uint64_t, uint32_t>> presses) {
    return [presses](uint64_t p) {
        uint32_t bits = 0;
        for (const auto& [poll, b] : presses)
            if (poll == p) bits |= b;
        return bits;
    };
}

} // namespace screen_test
