// GameFixture: the one fixture of the actor tests, a headless game in a room built in memory.
//
// SetUp configures the headless platform on a fresh temporary data folder (also the working
// directory, so setting.dat lands there) and calls freshRoom(): every global reset, a plain floor
// room (20 x 15 tiles, floor at world y 208), the player in table slot 0 at (32, 160), 32 x 48,
// running whatever kind 0 does in kindTable. A stage's fixture extends it thinly, overriding
// freshRoom() for its own room and calling standPlayer() for a player the tests place by hand.
//
//     class MyKindTest : public GameFixture {};
//     TEST_F(MyKindTest, WalksLeft) {
//         ActorRecord* a = spawn(KindMine, 100, 160, 16, 16);
//         setInput(InputLeft);
//         stepFrames(10);
//         EXPECT_LT(a->x, 100);
//         EXPECT_EQ(count(KindDestroyBurst), 0);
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

#include "core/actor.h"
#include "core/game_loop.h"
#include "core/kind_table.h"
#include "core/room_file.h"
#include "core/stage.h"

// Switches a kind's behaviour off for the life of the guard, so that its creation parameters stay
// readable in its record.
struct InertKind {
    explicit InertKind(uint8_t k) : kind(k), saved(kindTable[k]) { kindTable[k] = ActorBehaviour{}; }
    ~InertKind() { kindTable[kind] = saved; }
    uint8_t kind;
    ActorBehaviour saved;
};

class GameFixture : public ::testing::Test {
  protected:
    // A kind that does nothing at all, to fill the table or stand in a room as an object.
    static constexpr uint8_t kIdleKind = 255;

    void SetUp() override;
    void TearDown() override;

    // Everything back to the fixture's room with the player at (32, 160), and the events (sounds,
    // songs, message boxes) cleared.
    virtual void freshRoom();

    // One running pass of the game loop as far as actors go: the input poll (prevInputMask takes
    // inputMask, inputMask takes the held mask, or 0 while inputEnabled is 0), combat, removal of
    // the dead, the camera remembered as the previous camera, then the actor pass.
    void stepFrame();
    void stepFrames(int frames);
    // Steps up to limit frames; the first of them (1..limit) after which happened() holds, or 0.
    template <class Happened> int firstFrameWhen(int limit, Happened happened) {
        for (int n = 1; n <= limit; ++n) {
            stepFrame();
            if (happened()) return n;
        }
        return 0;
    }
    // One frame in which the camera scrolls by (dx, dy) at the start of the actor pass, as the
    // player's own update does, so that every other actor sees the scroll.
    void scrollStep(int dx, int dy = 0);
    // The input bits held from the next frame on (InputLeft, InputJumpDefault, ...). A bit held
    // over several frames is newly pressed in the first of them only.
    void setInput(uint32_t mask) { heldInput_ = mask; }

    // Replaces the room: the stage record's room fields as loadRoom would read them from a file.
    void useRoom(const RoomDescription& room);
    // A room of the given size in tiles with a floor (set 1) at y 208 across it, plus any extra
    // platforms (set 0) and solids (set 2); the camera at the origin.
    void buildRoom(int widthTiles, int heightTiles, std::vector<CollisionSegment> platforms = {},
                   std::vector<CollisionSegment> solids = {}, bool floor = true);
    // Overrides kind's arms until the end of the test.
    void registerKind(uint8_t kind, ActorStep init, ActorStep update);
    // The player without behaviour: it stands where the test puts it. Call before
    // GameFixture::SetUp or inside the test.
    void standPlayer();
    // Gives every sound effect its handle, so that what is played is logged by file name.
    static void loadSoundHandles();

    static ActorRecord* spawn(uint8_t kind, int x, int y, int w, int h, int p0 = 0, int p1 = 0, int p2 = 0,
                              int p3 = 0, int p4 = 0, int p5 = 0);
    // A weapon of the player's (layer 1) that stands still where it is put.
    static ActorRecord* weapon(uint8_t kind, int x, int y, int w, int h, int damage);

    // The living actors of a kind, in table order, and how many there are.
    static std::vector<ActorRecord*> live(uint8_t kind);
    static int count(uint8_t kind) { return static_cast<int>(live(kind).size()); }
    // Whether the actor is still in the table and not dead.
    static bool alive(const ActorRecord* a);
    // How often a sound effect was played ("destroy" for data\se\destroy.ogg).
    static int soundCount(const std::string& name);
    static bool songStarted(const std::string& path);
    static double& flag(int i) { return stageRecord.stageFlagTable[i]; }

    // The frame loop's game-over menu, cursor on CONTINUE, confirmed with ATTACK: one pass of the
    // loop with ATTACK newly pressed. Returns whether the loop goes on (locals holds its state for
    // the passes after).
    static bool confirmContinue(GameLoopLocals& locals);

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
