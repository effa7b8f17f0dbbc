// Every demo room as a player meets it: the floors he stands on are drawn, every holder can be
// struck with the lash from a floor, and the gates, doors and foes in the room are not hidden under
// tiles drawn over them. Each check is shown first on a small room made here, then run over every
// room of every stage, and the tiles a room's set pieces write as it starts must be drawn in its
// tile picture. (What comes on later in a room, a boss and its shots, the tiles written in a
// fight, is watched along the recorded run: tests/playthrough/chain_walk.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/room_checks.h"

namespace {

namespace fs = std::filesystem;

// A tile picture made here: tile 1 solid ink, tile 2 empty, tile 3 ink in its top half only.
int makeTileSheet() {
    std::vector<uint32_t> pixels(256 * 256, 0xFF0000FFu); // the colour key
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            pixels[size_t(y) * 256 + 16 + x] = 0xFF806040u;
            if (y < 8) pixels[size_t(y) * 256 + 48 + x] = 0xFF806040u;
        }
    return platformCreatePicture(256, 256, pixels.data());
}

std::string listed(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    return all;
}

// The rooms of the demo data: stage and room.
std::vector<std::pair<int, int>> demoRooms() {
    std::vector<std::pair<int, int>> rooms;
    for (int stage = 1; stage <= 7; ++stage)
        for (int room = 1; room <= 99; ++room)
            if (fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / ("stage" + std::to_string(stage)) /
                           ("data" + std::to_string(room))))
                rooms.emplace_back(stage, room);
    return rooms;
}

class RoomChecks : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        stageRecord.tilePicture = makeTileSheet();
    }

    // How far the lash reaches, measured on the hunter himself in a plain room with a floor at
    // y 208: a strike standing, one crouching, and one begun at every frame of a jump, each hit
    // box taken while the strike can hit.
    LashReach measureReach() {
        LashReach reach;
        const uint32_t kinds[] = {0, InputDown, InputJumpDefault};
        for (uint32_t how : kinds) {
            const int starts = how == InputJumpDefault ? 48 : 1;
            for (int k = 0; k < starts; ++k) {
                freshRoom();
                status.lashLevel = 1;
                stepFrames(40); // standing on the floor
                setInput(how);
                stepFrames(k);
                setInput(how | InputAttackDefault);
                for (int f = 0; f < 40; ++f) {
                    stepFrame();
                    for (ActorRecord* a : live(KindLashStrike)) {
                        if (a->layer != LayerPlayerAttack) continue;
                        const WorldRect box{a->x + a->hitX - player()->x, a->y + a->hitY - 208, a->hitW,
                                            a->hitH};
                        // Facing left, the box is mirrored about the cell.
                        reach.boxes.push_back(a->facing == FacingRight
                                                  ? box
                                                  : WorldRect{32 - box.x - box.w, box.y, box.w, box.h});
                    }
                    if (f == 0) setInput(how);
                }
                setInput(0);
            }
        }
        freshRoom();
        stageRecord.tilePicture = makeTileSheet();
        return reach;
    }
};

TEST_F(RoomChecks, AFloorWithNoTileAlongItIsFoundUnlessAnActorDrawsIt) {
    RoomDescription r = makeFloorRoom(20, 15, 208);             // layer 1: tile 1 from row 13 down
    r.segments[0].push_back({0, 144, 96, 144, SegmentFlat});    // nothing drawn under it
    r.segments[0].push_back({160, 144, 256, 144, SegmentFlat}); // tiles 160-208 only
    r.segments[0].push_back({288, 16, 318, 16, SegmentFlat});   // a top-half tile: drawn
    r.segments[0].push_back({0, 80, 64, 80, SegmentFlat});      // a back wall on behind it
    for (int row = 3; row <= 6; ++row)
        for (int column = 0; column < 4; ++column)
            r.layers[2].tiles[row * 20 + column] = 1;
    r.layers[1].tiles[9 * 20 + 10] = 1;
    r.layers[1].tiles[9 * 20 + 11] = 1;
    r.layers[1].tiles[9 * 20 + 12] = 1;
    r.layers[1].tiles[1 * 20 + 18] = 3;
    r.layers[1].tiles[1 * 20 + 19] = 3;
    useRoom(r);
    std::vector<std::string> faults = undrawnFloors({});
    ASSERT_EQ(faults.size(), 3u) << listed(faults);
    EXPECT_EQ(faults[0], "platform 0 144 96 144: nothing drawn along x 0-96");
    EXPECT_EQ(faults[1], "platform 160 144 256 144: nothing drawn along x 208-256");
    EXPECT_EQ(faults[2], "platform 0 80 64 80: nothing drawn along x 0-64");
    // A bridge an actor draws along the first one; a tall actor standing in front of it does not
    // draw it.
    faults = undrawnFloors({{0, 140, 100, 12}});
    ASSERT_EQ(faults.size(), 2u) << listed(faults);
    faults = undrawnFloors({{0, 100, 100, 60}});
    ASSERT_EQ(faults.size(), 3u) << listed(faults);
}

TEST_F(RoomChecks, AHolderOutOfTheLashsReachIsFound) {
    const LashReach reach = measureReach();
    ASSERT_FALSE(reach.boxes.empty());
    int top = 0, bottom = -999;
    for (const WorldRect& b : reach.boxes)
        top = std::min(top, b.y), bottom = std::max(bottom, b.y + b.h);
    // Standing, the strike is at the hunter's chest; at a jump's peak it reaches higher.
    EXPECT_LT(top, -48);
    EXPECT_GT(bottom, -40);

    RoomDescription r = makeFloorRoom(40, 15, 208);
    r.segments[0].push_back({400, 120, 460, 120, SegmentFlat}); // a ledge
    useRoom(r);
    const std::vector<Holder> holders = {
        {"over the floor", {100, 150, 16, 16}},
        {"at the jump's top", {200, 208 + top, 16, 2}},
        {"a pixel too high", {300, 208 + top - 3, 16, 2}},
        {"over the ledge", {520, 60, 16, 16}},
        {"far from the ledge", {560, 60, 16, 16}},
    };
    const std::vector<std::string> faults = unreachableHolders(holders, reach);
    ASSERT_EQ(faults.size(), 2u) << listed(faults);
    EXPECT_EQ(faults[0].rfind("a pixel too high", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("far from the ledge", 0), 0u) << faults[1];
}

TEST_F(RoomChecks, AGateOrFoeUnderTilesDrawnOverItIsFound) {
    const InertKind gate(KindChainRoomGate);
    RoomDescription r = makeFloorRoom(20, 15, 208);
    for (int row = 2; row <= 12; ++row)
        r.layers[2].tiles[row * 20 + 15] = 1; // a pillar in front, column 15
    useRoom(r);
    struct Case {
        int layer, x;
        bool hidden;
    };
    for (const Case c : {Case{8, 240, true},     // on list 8, under tile layer 2
                         Case{9, 240, false},    // drawn after tile layer 2
                         Case{8, 200, false}}) { // beside the pillar
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " x " << c.x);
        freshRoom();
        useRoom(r);
        stageRecord.tilePicture = makeTileSheet();
        ActorRecord* a = spawn(KindChainRoomGate, c.x, 40, 16, 128);
        a->layer = uint8_t(c.layer);
        a->drawMode = 4; // a box: its whole rectangle counts
        const std::vector<std::string> faults = hiddenActors();
        EXPECT_EQ(faults.size(), c.hidden ? 1u : 0u) << listed(faults);
        if (c.hidden && !faults.empty()) {
            EXPECT_NE(faults[0].find("ChainRoomGate on layer 8"), std::string::npos);
        }
    }
    // Which actors are watched: gates always, bosses and foes while they can hurt.
    struct Watched {
        uint8_t kind, layer;
        int damage;
        bool watched;
    };
    for (const Watched w :
         {Watched{KindChainRoomGate, 8, 0, true}, Watched{KindPoolBoss, 9, 4, true},
          Watched{KindPoolBoss, 9, 0, false}, Watched{kIdleKind, LayerEnemy, 2, true},
          Watched{kIdleKind, LayerHazard, 2, true}, Watched{kIdleKind, LayerEnemy, 0, false},
          Watched{kIdleKind, LayerScenery, 2, false}}) {
        ActorRecord a{};
        a.kind = w.kind, a.layer = w.layer, a.damage = int8_t(w.damage);
        EXPECT_EQ(mustBeSeen(a), w.watched) << kindCalled(w.kind) << " layer " << int{w.layer};
    }
}

TEST_F(RoomChecks, ATileWrittenThatThePictureLeavesEmptyIsFoundOnce) {
    TileWriteWatch watch;
    EXPECT_TRUE(watch.look().empty()); // the room as loaded
    stageRecord.tiles[2][21] = 1;
    stageRecord.tiles[3][5] = 2;
    stageRecord.tiles[3][6] = 2;
    std::vector<std::string> faults = watch.look();
    ASSERT_EQ(faults.size(), 1u) << listed(faults);
    EXPECT_NE(faults[0].find("writes tile 2 into layer 3 (column 5, row 0)"), std::string::npos) << faults[0];
    stageRecord.tiles[3][7] = 2;
    EXPECT_TRUE(watch.look().empty()) << "reported once";
    stageRecord.room = 2;        // another room begins afresh:
    stageRecord.tiles[3][8] = 4; // the new room as it is loaded
    EXPECT_TRUE(watch.look().empty());
}

// The demo rooms, each loaded from the demo data as the game loads it.
class DemoRooms : public RoomChecks {
  protected:
    void SetUp() override {
        RoomChecks::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data";
        if (!fs::exists(demo / "stage1" / "data1")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        for (int stage = 1; stage <= 7; ++stage) {
            const std::string s = "stage" + std::to_string(stage);
            if (fs::exists(demo / s)) fs::copy(demo / s, dataDir / "data" / s, fs::copy_options::recursive);
        }
    }

    // What a room shows as its actors come on: the room let run for a while with the camera where
    // the hunter comes back into it (its set pieces start), then the camera taken over the room a
    // screen at a time (the hunter standing aside, out of everyone's way), each actor seen noted
    // with its world rectangle, hit box and layer.
    struct Seen {
        uint8_t kind, layer;
        WorldRect drawn, hitBox;
    };
    std::vector<Seen> sweep(int stage, int room) {
        standPlayer();
        freshRoom();
        loadRoom(uint8_t(stage), uint8_t(room));
        player()->y = -2000;
        std::vector<Seen> seen;
        std::map<const ActorRecord*, uint8_t> inPlay; // each actor is noted where it is first seen
        hidden.clear();
        written.clear();
        std::set<std::string> hiddenKinds;
        TileWriteWatch writes;
        writes.look(); // the room as loaded
        auto note = [&] {
            for (const std::string& f : writes.look())
                written.push_back(f);
            for (const std::string& f : hiddenActors())
                if (hiddenKinds.insert(f.substr(0, f.find(" on layer"))).second) hidden.push_back(f);
            std::map<const ActorRecord*, uint8_t> now;
            for (int i = 1; i < actorCount; ++i) {
                const ActorRecord& a = *actorTable[i];
                now[&a] = a.kind;
                const auto was = inPlay.find(&a);
                if (was != inPlay.end() && was->second == a.kind) continue;
                const int wx = a.x + stageRecord.cameraX, wy = a.y + stageRecord.cameraY;
                seen.push_back({a.kind,
                                a.layer,
                                {wx, wy, a.width, a.height},
                                {wx + a.hitX, wy + a.hitY, a.hitW, a.hitH}});
            }
            inPlay = std::move(now);
        };
        // The camera put somewhere at once: the actors in play moved as one scroll would move them.
        auto cameraTo = [&](int cx, int cy) {
            const int dx = cx - stageRecord.cameraX, dy = cy - stageRecord.cameraY;
            for (int i = 1; i < actorCount; ++i)
                actorTable[i]->x = int16_t(actorTable[i]->x - dx),
                actorTable[i]->y = int16_t(actorTable[i]->y - dy);
            stageRecord.cameraX = stageRecord.prevCameraX = int16_t(cx);
            stageRecord.cameraY = stageRecord.prevCameraY = int16_t(cy);
        };
        cameraTo(stageRecord.restartCameraX, stageRecord.restartCameraY);
        for (int f = 0; f < 300; ++f) {
            stepFrame();
            note();
        }
        const int w = stageRecord.layerWidth[1] * 16, h = stageRecord.layerHeight[1] * 16;
        for (int cy = 0;; cy = std::min(cy + 240, h - 240)) {
            for (int cx = 0;; cx = std::min(cx + 160, w - 320)) {
                cameraTo(cx, cy);
                for (int f = 0; f < 2; ++f) {
                    stepFrame();
                    note();
                }
                if (cx >= w - 320) break;
            }
            if (cy >= h - 240) break;
        }
        return seen;
    }
    // The actors that must be seen found hidden during the last sweep, once per kind, and the tiles
    // written that the room's picture leaves empty.
    std::vector<std::string> hidden, written;

    // Whether a kind on the breakables' layer leaves an item when struck: one is made alone in a
    // plain room and broken.
    bool dropsAnItem(uint8_t kind) {
        const auto known = drops_.find(kind);
        if (known != drops_.end()) return known->second;
        standPlayer();
        freshRoom();
        ActorRecord* a = spawn(kind, 100, 100, 16, 16, 0, 0, 0);
        stepFrame();
        a->hitPoints = 0;
        stepFrames(2);
        return drops_[kind] = count(KindItemPickup) > 0;
    }

  private:
    std::map<uint8_t, bool> drops_;
};

TEST_F(DemoRooms, EveryFloorAPlayerStandsOnIsDrawn) {
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        const std::vector<Seen> seen = sweep(stage, room);
        std::vector<WorldRect> drawn;
        for (const Seen& s : seen)
            if (s.layer < LayerTrigger) drawn.push_back(s.drawn);
        loadRoom(uint8_t(stage), uint8_t(room)); // the room's own segments, as loaded
        for (const std::string& f : undrawnFloors(drawn))
            all += "\n  room " + std::to_string(stage) + ":" + std::to_string(room) + ": " + f;
    }
    EXPECT_TRUE(all.empty()) << "floors with nothing drawn along them:" << all;
}

TEST_F(DemoRooms, EveryHolderCanBeStruckWithTheLashFromAFloor) {
    const LashReach reach = measureReach();
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        std::vector<Seen> breakables;
        for (const Seen& s : sweep(stage, room))
            if (s.layer == LayerBreakable) breakables.push_back(s);
        std::vector<Holder> holders;
        for (const Seen& s : breakables)
            if (dropsAnItem(s.kind)) holders.push_back({kindCalled(s.kind), s.hitBox});
        loadRoom(uint8_t(stage), uint8_t(room));
        for (const std::string& f : unreachableHolders(holders, reach))
            all += "\n  room " + std::to_string(stage) + ":" + std::to_string(room) + ": " + f;
    }
    EXPECT_TRUE(all.empty()) << "holders the lash reaches from no floor:" << all;
}

TEST_F(DemoRooms, TheGatesDoorsAndFoesInARoomAreNotHiddenUnderItsTiles) {
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        sweep(stage, room);
        for (const std::string& f : hidden)
            all += "\n  room " + std::to_string(stage) + ":" + std::to_string(room) + ": " + f;
    }
    EXPECT_TRUE(all.empty()) << all;
}

TEST_F(DemoRooms, TheTilesARoomWritesAsItRunsAreDrawn) {
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        sweep(stage, room);
        for (const std::string& f : written)
            all += "\n  " + f;
    }
    EXPECT_TRUE(all.empty()) << all;
}

} // namespace
