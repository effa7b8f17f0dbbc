// Stage 6's demo rooms as the hunter meets them: in the corridor (room 1) the wall under a cracked
// slab crumbles as he walks past and a placed slab is part of his way to the door; the crushing
// block of room 5 comes down onto the lower floor, not into it; and the way through the spike shaft
// (room 7) brings the view onto the shaft, so that its creep starts and the view follows the climb.
// Played with the real hunter. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "actors/shared/actor_kit.h"
#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/room_lift.h"
#include "actors/stage6/spike_shaft.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

namespace fs = std::filesystem;

class Stage6DemoRooms : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage6";
        if (!fs::exists(demo / "data7")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage6", fs::copy_options::recursive);
    }

    // The room as an edge exit brings the hunter in: its camera, the hunter at (x, y) on the screen.
    ActorRecord* enter(uint8_t room, int cameraX, int cameraY, int x, int y) {
        clearRoomActors();
        loadRoom(6, room);
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(cameraX);
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(cameraY);
        ActorRecord* p = player();
        initPlayer(p);
        p->x = static_cast<int16_t>(x);
        p->y = static_cast<int16_t>(y);
        setInput(0);
        stepFrames(30);
        return p;
    }

    static int worldX() { return stageRecord.cameraX + player()->x; }
    static bool standing() { return airClock(*player()) == 0; }

    // Steps until done() or the frames run out; false if they ran out.
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int t = 0; t < frames; ++t) {
            if (done()) return true;
            stepFrame();
        }
        return done();
    }

    // Walks to world x (the hunter's left edge) along the floor it stands on.
    bool walkTo(int x) {
        const bool right = worldX() < x;
        setInput(right ? InputRight : InputLeft);
        const bool ok = stepUntil([&] { return right ? worldX() >= x : worldX() <= x; }, 600);
        setInput(0);
        stepFrame();
        return ok;
    }

    // A jump held to its landing; true if it lands standing at world height floorY.
    bool jumpOnto(uint32_t way, int floorY) {
        setInput(way | InputJumpDefault);
        stepFrames(2);
        setInput(way);
        const bool landed = stepUntil(standing, 120);
        setInput(0);
        stepFrame();
        return landed && stageRecord.cameraY + player()->y + 48 == floorY;
    }
};

// Walking left past the first cracked slab, the block of wall under it crumbles from the bottom up
// and the slab breaks last, before his eyes.
TEST_F(Stage6DemoRooms, Room1sWallUnderACrackedSlabCrumblesAsTheHunterWalksPast) {
    enter(1, 1760, 0, 200, 96);
    const int w = stageRecord.layerWidth[1];
    const auto tile = [w](int column, int row) { return stageRecord.tiles[1][row * w + column]; };
    for (int c = 100; c <= 103; ++c)
        ASSERT_EQ(tile(c, 12), 56) << "column " << c;
    ASSERT_TRUE(walkTo(1560));
    stepFrames(120);
    for (int c = 100; c <= 103; ++c) {
        for (int row = 12; row <= 14; ++row)
            EXPECT_EQ(tile(c, row), 0) << "column " << c << " row " << row;
        EXPECT_EQ(tile(c, 11), 33) << "column " << c;
    }
}

// On the way to the door the hunter crosses the placed slab, standing on its own floor.
TEST_F(Stage6DemoRooms, Room1sPlacedSlabIsPartOfTheWayToTheDoor) {
    enter(1, 0, 0, 200, 96);
    bool onTheSlab = false;
    setInput(InputLeft);
    for (int t = 0; t < 120 && worldX() > 40; ++t) {
        stepFrame();
        for (ActorRecord* slab : live(KindFallingSlabPlatform)) {
            const CollisionSegment& s = stageRecord.segments[SegmentSetFloor][whole(slab->vars[SlabSegment])];
            const int feet = worldX() + 16;
            if (standing() && s.x1 <= feet && feet <= s.x2 && stageRecord.cameraY + player()->y + 48 == s.y1)
                onTheSlab = true;
        }
    }
    EXPECT_TRUE(onTheSlab);
    EXPECT_TRUE(standing()) << "by the door";
}

// The block's run ends with its foot on the lower floor: it neither hangs above the floor nor
// sinks into it at any bottom stop.
TEST_F(Stage6DemoRooms, Room5sCrushingBlockComesToRestOnTheLowerFloor) {
    enter(5, 0, 0, 272, 16);
    std::vector<ActorRecord*> blocks;
    for (ActorRecord* a : live(KindRoomLiftPlatform))
        if (whole(a->vars[LiftVariant]) == LiftBlockVertical) blocks.push_back(a);
    ASSERT_EQ(blocks.size(), 1u);
    ActorRecord* block = blocks[0];
    const int16_t footX = static_cast<int16_t>(block->x + 16);
    int bottomStops = 0;
    for (int t = 0; t < 900; ++t) {
        const double moving = block->vars[LiftMoving];
        stepFrame();
        if (moving == 1 && block->vars[LiftMoving] == 0 && block->y > 120) {
            ++bottomStops;
            const int foot = block->y + block->height;
            // The first floor below the block's middle.
            int floorY = 10000;
            for (int i = 0; i < stageRecord.segmentCount[SegmentSetFloor]; ++i) {
                const CollisionSegment& s = stageRecord.segments[SegmentSetFloor][i];
                if (std::min(s.x1, s.x2) <= footX && footX <= std::max(s.x1, s.x2) && s.y1 >= foot - 24)
                    floorY = std::min<int>(floorY, s.y1);
            }
            EXPECT_EQ(foot, floorY) << "bottom stop " << bottomStops;
        }
    }
    EXPECT_GE(bottomStops, 2);
}

// Coming in from room 6, the hunter cannot go straight on along the bottom floor: a wall stands
// across it, too high to jump from the floor or from the spikes' shafts.
TEST_F(Stage6DemoRooms, Room7sWallTurnsTheHunterBackFromTheWayIn) {
    enter(7, 0, 240, 272, 152);
    int farthest = worldX();
    for (int k = 0; k < 30; ++k) {
        jumpOnto(InputRight, 0);
        farthest = std::max(farthest, worldX());
    }
    EXPECT_LT(farthest, 448);
}

// The way round the wall (back left to the low step, up the steps, along the walk over the wall,
// the bottom floor, across the pit on the shuttle and onto the first ledge) brings the view onto the
// shaft: the creep starts and takes the view to 640, and from then on the view follows the climb.
TEST_F(Stage6DemoRooms, Room7sWayRoundTheWallStartsTheCreepOntoTheShaft) {
    enter(7, 0, 240, 272, 152);
    ASSERT_TRUE(walkTo(80));
    ASSERT_TRUE(jumpOnto(InputRight, 400)) << "the low step";
    ASSERT_TRUE(walkTo(140));
    ASSERT_TRUE(jumpOnto(InputRight, 368)) << "the second step";
    ASSERT_TRUE(walkTo(160));
    ASSERT_TRUE(jumpOnto(InputLeft, 336)) << "the third step";
    ASSERT_TRUE(walkTo(140));
    ASSERT_TRUE(jumpOnto(InputRight, 304)) << "the walk over the wall";
    ASSERT_TRUE(walkTo(540)) << "over the wall";
    // Down onto the bottom floor (a spike's shaft reaching out from the shaft's inner wall may
    // catch the fall until it draws back).
    ASSERT_TRUE(stepUntil([] { return standing() && stageRecord.cameraY + player()->y + 48 == 440; }, 600));
    ASSERT_TRUE(walkTo(620)) << "along the bottom floor";
    ASSERT_EQ(stageRecord.cameraY + player()->y + 48, 440);
    // The shuttle at its left turn (its probe meets the pit's stub), then a jump onto it and the
    // ride to its right turn.
    const ActorRecord* shuttle = live(KindShuttlePlatform).at(0);
    ASSERT_TRUE(stepUntil([&] { return stageRecord.cameraX + shuttle->x <= 674; }, 600));
    ASSERT_TRUE(jumpOnto(InputRight, 440)) << "onto the shuttle";
    const auto shuttleX = [&] { return stageRecord.cameraX + shuttle->x; };
    setInput(InputRight);
    ASSERT_TRUE(stepUntil([&] { return worldX() >= shuttleX() + 20; }, 60)) << "to the shuttle's right end";
    setInput(0);
    ASSERT_TRUE(stepUntil([&] { return shuttleX() >= 742; }, 600));
    ASSERT_TRUE(jumpOnto(InputRight, 400)) << "the first ledge";
    ASSERT_TRUE(stepUntil([] { return stageRecord.cameraX >= 640; }, 120))
        << "camera x " << stageRecord.cameraX;
    EXPECT_EQ(play.scrollLock, ScrollLockX);
    // Up a ledge: the view follows the hunter up.
    const int cameraYBefore = stageRecord.cameraY;
    ASSERT_TRUE(jumpOnto(InputRight, 360)) << "the second ledge";
    stepFrames(20);
    EXPECT_LT(stageRecord.cameraY, cameraYBefore);
    EXPECT_GE(player()->y, 0) << "the hunter stays in view";
}

} // namespace
