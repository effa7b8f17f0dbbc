// The fourth stage's demo rooms keep what its set pieces ask of the data: the directors lie in the
// ceiling where the hunter never touches them (a touch would overwrite the corridor's chain growth),
// the corridor's casters name blackboard entries its chain leaves alone, the corridor is 242 tiles
// wide and the arena 284, and every exit leads on to the next room. Skipped until the demo data has
// been built.
#include <gtest/gtest.h>

#include <string>

#include "actors/stage4/corridor.h"
#include "actors/stage4/standalone_pieces.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/demo_stage_fixture.h"
#include "support/run_game.h"

namespace {

class Stage4Rooms : public DemoStageFixture {
  protected:
    Stage4Rooms() : DemoStageFixture(4, 9) {}
    void SetUp() override {
        standPlayer();
        DemoStageFixture::SetUp();
    }
    static std::vector<StageObject> objectsOf(uint8_t kind) {
        std::vector<StageObject> out;
        for (int i = 0; i < stageRecord.objectCount; ++i)
            if (stageRecord.objects[i].kind == kind) out.push_back(stageRecord.objects[i]);
        return out;
    }
};

TEST_F(Stage4Rooms, TheDirectorsLieInTheCeilingOutOfTheHuntersReach) {
    struct Case {
        uint8_t room, kind;
        int width;
    };
    for (const Case c :
         {Case{7, KindScrollCorridorDirector, 242}, Case{9, KindPoleHurlerBossDirector, 284}}) {
        SCOPED_TRACE(int{c.room});
        loadRoom(4, c.room);
        EXPECT_EQ(stageRecord.layerWidth[1], c.width);
        const std::vector<StageObject> directors = objectsOf(c.kind);
        ASSERT_EQ(directors.size(), 1u);
        EXPECT_LE(directors[0].y2, 32) << "within the ceiling's two rows of solid tiles";
        EXPECT_NE(stageRecord.tiles[1][0], 0);
        EXPECT_NE(stageRecord.tiles[1][c.width], 0);
    }
}

TEST_F(Stage4Rooms, TheCorridorsCastersNameEntriesTheChainLeavesAlone) {
    loadRoom(4, 7);
    const std::vector<StageObject> casters = objectsOf(KindHoverCaster);
    ASSERT_FALSE(casters.empty());
    for (const StageObject& o : casters) {
        EXPECT_TRUE(o.param < corridor::kFlagChainPhase || o.param > corridor::chainY(9)) << int{o.param};
        EXPECT_LT(o.param, kStageFlagCount);
    }
}

TEST_F(Stage4Rooms, EveryRoomLeadsOnToTheNext) {
    for (uint8_t room = 1; room <= 8; ++room) {
        SCOPED_TRACE(int{room});
        loadRoom(4, room);
        const std::vector<StageObject> exits = objectsOf(KindEdgeExit);
        if (room == 7) {
            EXPECT_TRUE(exits.empty()) << "the corridor's exit comes with its chain";
            continue;
        }
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].param, room + 1);
        if (room == 8) continue; // left by the rope, below
        const int roomW = 16 * stageRecord.layerWidth[1];
        if (room == 1) {
            // Out of the view's left edge only (the camera resting at the room's end), so that the
            // hunter comes into room 2 at the view's right, where he sees the hall's boulder; it
            // reaches the hunter as he walks out of the view's right edge.
            EXPECT_LT(exits[0].x1, roomW - 320);
            EXPECT_LE(exits[0].x2, roomW);
            EXPECT_GT(exits[0].x2, roomW - 320 + 296 + 9);
            continue;
        }
        EXPECT_GT(exits[0].x2, roomW) << "it sticks out of the room's right edge";
    }
}

TEST_F(Stage4Rooms, ThePendulumsRopeLeadsUpIntoTheNextRoomsRope) {
    loadRoom(4, 8);
    const CollisionSegment rope = stageRecord.segments[SegmentSetClimb][0];
    const std::vector<StageObject> exits = objectsOf(KindEdgeExit);
    ASSERT_EQ(exits.size(), 1u);
    const StageObject& top = exits[0];
    EXPECT_LT(top.y1, 0) << "it sticks out of the top";
    EXPECT_LT(top.x1, rope.x1);
    EXPECT_GT(top.x2, rope.x1);
    EXPECT_LT(rope.y1, -8) << "a climber's hit box rises above the screen on it";
    // The exit's fixed placement leaves a climber at x 56 on the same line index: the next room's
    // rope must be there, reaching the floor.
    loadRoom(4, 9);
    const CollisionSegment below = stageRecord.segments[SegmentSetClimb][0];
    EXPECT_EQ(below.x1, 56 + 16);
    EXPECT_LT(below.y1, 120);
    EXPECT_EQ(below.y2, 208);
}

// A statue lies in the back wall (tile layer 2) where its object wakes; waking clears those four
// tiles, and the wall must go on behind them (layer 3), not a black hole in the keep.
TEST_F(Stage4Rooms, AWokenStatueLeavesTheWallBehindIt) {
    for (uint8_t room : {1, 3, 5, 7}) {
        SCOPED_TRACE(int{room});
        loadRoom(4, room);
        const std::vector<StageObject> statues = objectsOf(KindRisingStatue);
        ASSERT_FALSE(statues.empty());
        for (const StageObject& o : statues) {
            const int row = (o.y1 + 8) / 16, column = (o.x1 - 8) / 16;
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(stageRecord.tiles[2][row * stageRecord.layerWidth[2] + column + k], 8 + k)
                    << o.x1 << "," << o.y1;
                EXPECT_NE(stageRecord.tiles[3][row * stageRecord.layerWidth[3] + column + k], 0)
                    << o.x1 << "," << o.y1;
            }
        }
    }
}

// A boulder's pieces are read over the armoured walker's throwing cells (the sheet's layout puts
// them there), so no boulder may shatter where the hunter sees it: every boulder of the stage is
// the rolling one (placed no lower than y 32), which shatters far down its hall at the room's
// left end, and never one that drops and shatters on the floor in the view.
TEST_F(Stage4Rooms, EveryBoulderRollsAwayToShatterOutOfTheView) {
    int boulders = 0;
    for (uint8_t room = 1; room <= 9; ++room) {
        SCOPED_TRACE(int{room});
        loadRoom(4, room);
        for (const StageObject& o : objectsOf(KindRollingBoulder)) {
            ++boulders;
            EXPECT_LE(o.y1, 32) << "a boulder that drops at " << o.x1 << "," << o.y1;
        }
    }
    EXPECT_GE(boulders, 1);
}

// A statue's object wakes as soon as the view reaches it and clears the niche it lay in from the
// back wall at once: the wall behind must hold the empty niche itself (its ends and middle, tiles
// 28 to 39), or the small dark statue hangs against a plain wall with nothing under it.
TEST_F(Stage4Rooms, AStatueLiesInANicheOfTheWallBehindIt) {
    for (uint8_t room : {1, 3, 5, 7}) {
        SCOPED_TRACE(int{room});
        loadRoom(4, room);
        for (const StageObject& o : objectsOf(KindRisingStatue)) {
            const int row = (o.y1 + 8) / 16, column = (o.x1 - 8) / 16;
            for (int k = 0; k < 4; ++k) {
                const int tile = stageRecord.tiles[3][row * stageRecord.layerWidth[3] + column + k];
                EXPECT_TRUE(tile >= 28 && tile <= 39) << o.x1 << "," << o.y1 << " tile " << tile;
            }
        }
    }
}

// The corridor's lamps hang at screen y 96 (hit box 106 to 112): the hunter breaks one from the
// corridor's floor with a jump and a strike, so the stage's lash upgrade, hearts and sub-weapon
// can be had.
class Stage4CorridorLamps : public Stage4Rooms {
  protected:
    void SetUp() override {
        Stage4Rooms::SetUp();
        if (IsSkipped()) return;
        kindTable[KindPlayer] = realPlayer_;
    }
    ActorBehaviour realPlayer_ = kindTable[KindPlayer];
};

TEST_F(Stage4CorridorLamps, AJumpAndAStrikeFromTheFloorBreaksALamp) {
    int broken = 0;
    bool dropped = false;
    for (int delay = 0; delay <= 24 && broken == 0; delay += 2) {
        SCOPED_TRACE(delay);
        freshRoom();
        loadRoom(4, 7);
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(stageRecord.restartPlayerX);
        p->y = static_cast<int16_t>(stageRecord.restartPlayerY);
        spawn(KindScrollCorridorDirector, 0, 0, 16, 16);
        for (int t = 0; t < 200 && count(KindBreakableLamp) == 0; ++t)
            stepFrame();
        ASSERT_EQ(count(KindBreakableLamp), 14);
        setInput(InputRight);
        stepFrames(12);
        setInput(InputRight | InputJumpDefault);
        stepFrames(1 + delay);
        setInput(InputRight | InputJumpDefault | InputAttackDefault);
        for (int t = 0; t < 40; ++t) {
            stepFrame();
            dropped = dropped || count(KindItemPickup) > 0;
        }
        broken = 14 - count(KindBreakableLamp);
    }
    EXPECT_GT(broken, 0);
    EXPECT_TRUE(dropped) << "the lamp leaves its item";
}

// The long hall's boulder is the one that rolls: wedged in the vault (cell 70), it shakes loose as
// the hunter comes in from room 1, rolls after him, bounces off the end wall by the far door and
// rolls back to shatter against the hall's left end.
TEST_F(Stage4Rooms, TheHallsBoulderRollsBouncesOffTheEndWallAndShattersAtTheLeftEnd) {
    loadRoom(4, 2);
    stageRecord.cameraX = stageRecord.prevCameraX = 1120; // as room 1's exit leaves it
    player()->x = 272, player()->y = 160;
    std::vector<ActorRecord*> boulders;
    for (int t = 0; t < 3 && boulders.empty(); ++t) {
        stepFrame();
        boulders = live(KindRollingBoulder);
    }
    ASSERT_EQ(boulders.size(), 1u);
    ActorRecord* b = boulders[0];
    EXPECT_EQ(b->srcX, 70);
    int bounces = 0, rightmost = 0;
    double speed = 0;
    for (int t = 0; t < 1000 && alive(b); ++t) {
        stepFrame();
        if (!alive(b)) break;
        EXPECT_NE(b->vars[standalone::BoulderState], standalone::BoulderDropping);
        if (speed > 0 && b->vars[standalone::BoulderSpeedX] < 0) ++bounces;
        speed = b->vars[standalone::BoulderSpeedX];
        rightmost = std::max(rightmost, b->x + stageRecord.cameraX);
    }
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(bounces, 1);
    EXPECT_GT(rightmost, 1400) << "it reached the end wall";
    EXPECT_GT(count(KindBlockDebris), 0);
}

// Every layer behind the main one still fills the view where the camera stops at the room's right
// end (the arena's sky ran out a third of the way across the view).
TEST_F(Stage4Rooms, TheBackLayersFillTheViewToTheRoomsRightEnd) {
    for (uint8_t room = 1; room <= 9; ++room) {
        loadRoom(4, room);
        stageRecord.cameraX = static_cast<int16_t>(16 * stageRecord.layerWidth[1] - 320);
        for (int layer = 2; layer <= 5; ++layer) {
            if (stageRecord.layerWidth[layer] == 0) continue;
            EXPECT_LE(layerScrollX(layer) + 320, 16 * stageRecord.layerWidth[layer])
                << "room " << int{room} << " layer " << layer;
        }
    }
}

// The hall's boulder as the hunter meets it, coming in from room 1: its shake shows inside the
// view and clear of the HUD's corner (it shook behind the HUD, at the view's left edge), and the
// hunter who walks on through the far door keeps every hit point, while one who waits by the door
// is run down.
TEST(Stage4Hall, TheBouldersShakeShowsInTheViewAndWalkingOnLeavesItBehind) {
    if (!demoHas("data/stage4/data2")) GTEST_SKIP() << "no stage 4 demo rooms";
    // Room 1 walked through: the hunter's hit points as he leaves it.
    // The first poll in room 2, found by halving: still in room 1 at `low`, past it at `high`.
    int low = 1, high = 600, hitPoints = 0;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        const GameRun run = runGame("--start 4:1 --frames " + std::to_string(mid), "0-599 RIGHT\n");
        if (run.state["stageRecord"]["room"] == 1) {
            low = mid;
            hitPoints = run.state["actors"][0]["hitPoints"];
        } else {
            high = mid;
        }
    }
    const int leftRoom1 = high;
    ASSERT_GT(hitPoints, 0);

    // Waiting by the door: the boulder shakes where the hunter sees it, then runs him down.
    const std::string wait = "0-" + std::to_string(leftRoom1) + " RIGHT\n";
    bool shookInView = false;
    for (int after = 2; after <= 40; after += 6) {
        const GameRun run = runGame("--start 4:1 --frames " + std::to_string(leftRoom1 + after), wait);
        ASSERT_EQ(run.state["stageRecord"]["room"], 2);
        for (const auto& a : run.state["actors"]) {
            if (a["kind"] != KindRollingBoulder) continue;
            SCOPED_TRACE(after);
            const int x = a["x"], y = a["y"];
            EXPECT_TRUE(x - 24 >= 0 && x + 24 <= 320 && y - 24 >= 0 && y + 24 <= 240) << x << "," << y;
            EXPECT_FALSE(x - 24 < 104 && y - 24 < 40) << "under the HUD at " << x << "," << y;
            shookInView = true;
        }
    }
    EXPECT_TRUE(shookInView);
    const GameRun waited = runGame("--start 4:1 --frames " + std::to_string(leftRoom1 + 120), wait);
    EXPECT_LT(waited.state["actors"][0]["hitPoints"].get<int>(), hitPoints) << "the boulder is a hazard";

    // Walking on: through the far door with every hit point kept.
    const GameRun walked = runGame("--start 4:1 --frames " + std::to_string(leftRoom1 + 40), "0-599 RIGHT\n");
    ASSERT_EQ(walked.exitCode, 0) << walked.err;
    EXPECT_EQ(walked.state["stageRecord"]["room"], 3);
    EXPECT_EQ(walked.state["actors"][0]["hitPoints"], hitPoints);
    EXPECT_EQ(walked.state["lives"], 3);
}

} // namespace
