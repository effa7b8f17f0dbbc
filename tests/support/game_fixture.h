// GameFixture: a headless game for actor tests.
//
// SetUp configures the headless platform on a fresh temporary data folder (also the working
// directory, so setting.dat lands there), resets every global, installs a plain floor room
// (20 x 15 tiles, floor at world y 208) and spawns the player into table slot 0 at (32, 160),
// 32 x 48, running whatever kind 0 does in kindTable.
//
//     class MyKindTest : public GameFixture {};
//     TEST_F(MyKindTest, WalksLeft) {
//         ActorRecord* a = spawnActor(KindMine, 100, 160, 16, 16);
//         setInput(InputLeft);
//         stepFrames(10);
//         EXPECT_LT(a->x, 100);
//     }
//
// To replace a kind's behaviour for one test (a stand-in player, a test-only kind), call
// registerKind before GameFixture::SetUp or inside the test; TearDown puts the table back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/kind_table.h"
#include "core/actor.h"
#include "core/room_file.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One running pass of the game loop as far as actors go: the input poll (prevInputMask takes
    // inputMask, inputMask takes the held mask, or 0 while inputEnabled is 0), combat, removal of
    // the dead, the camera remembered as the previous camera, then the actor pass.
    void stepFrame();
    void stepFrames(int frames);
    // The input bits held from the next frame on (InputLeft, InputJumpDefault, ...). A bit held
    // over several frames is newly pressed in the first of them only.
    void setInput(uint32_t mask) { heldInput_ = mask; }

    // Replaces the room: the stage record's room fields as loadRoom would read them from a file.
    void useRoom(const RoomDescription& room);
    // Overrides kind's arms until the end of the test.
    void registerKind(uint8_t kind, ActorStep init, ActorStep update);

    // Writes a file into the data folder; the path is a game path ("data\\stage1\\map.dat").
    void writeDataFile(const std::string& gamePath, const std::vector<uint8_t>& bytes);

    // The temporary data folder (removed after the test).
    std::filesystem::path dataDir;
    uint32_t seed = 1;

private:
    uint32_t heldInput_ = 0;
    std::map<uint8_t, ActorBehaviour> savedKinds_;
    std::filesystem::path previousWorkingDir_;
};
