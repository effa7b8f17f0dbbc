// Stage 6's demo rooms as the hunter meets them: in the corridor (room 1) the wall under a cracked
// slab crumbles as he walks past and a placed slab is part of his way to the door; the crushing
// block of room 5 comes down onto the lower floor, not into it; and the way through the spike shaft
// (room 7) brings the view onto the shaft, so that its creep starts and the view follows the climb.
// The high floors under the view's top edge have their stone roof as a ceiling, so a jump there
// keeps the hunter in view; in the corridor the swoopers come into the play plane only once the
// floor has gone; and the drop off the east end of the walk over room 7's wall is clear of the
// spikes. Played with the real hunter. Skipped until the demo data has been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/shared/actor_kit.h"
#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "actors/stage3/shuttle_and_spikes.h"
#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/room_lift.h"
#include "actors/stage6/spike_shaft.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/demo_stage_fixture.h"

namespace {

class Stage6DemoRooms : public DemoStageFixture {
  protected:
    Stage6DemoRooms() : DemoStageFixture(6, 7) {}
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
            if (standing() && s.x1 <= feet && feet <= s.x2 && feetY() == s.y1) onTheSlab = true;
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
    ASSERT_TRUE(stepUntil([] { return standing() && feetY() == 440; }, 600));
    ASSERT_TRUE(walkTo(620)) << "along the bottom floor";
    ASSERT_EQ(feetY(), 440);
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

// A jump from the floors that lie under the view's top edge (the high ledge of room 4 and the lift
// at its top, room 5's upper floor, the walk over room 7's wall) meets the stone roof: the hunter's
// cell stays in the view, and he comes into room 5 from room 4 in view.
TEST_F(Stage6DemoRooms, AJumpFromAHighFloorStaysInTheView) {
    struct Case {
        uint8_t room;
        int cameraY, x, y;
    };
    for (const Case& c :
         {Case{4, 0, 100, 16}, Case{5, 0, 260, 16}, Case{7, 240, 300, 16}, Case{7, 240, 400, 16}}) {
        SCOPED_TRACE("room " + std::to_string(c.room) + " x " + std::to_string(c.x));
        enter(c.room, 0, c.cameraY, c.x, c.y);
        ASSERT_TRUE(standing());
        for (uint32_t way : {0u, uint32_t{InputLeft}, uint32_t{InputRight}})
            EXPECT_GE(highestInAJump(way), 0) << "way " << way;
    }
}

// The corridor's break starts near enough to where the floor goes that a hunter walking on ahead
// of it meets no swooper in the play plane before the floor has gone; he jumps off the falling slab
// onto the floor beyond and keeps his life, and the first swooper to have dived comes down to him
// there.
TEST_F(Stage6DemoRooms, Room1sSwoopersComeIntoPlayOnlyOnceTheFloorHasGone) {
    enter(1, 3648, 0, 256, 96);
    const int lives = status.lives;
    bool swooperInPlay = false, jumped = false;
    setInput(InputLeft);
    for (int t = 0; t < 4000 && worldX() > 300; ++t) {
        stepFrame();
        for (ActorRecord* s : live(KindWaveSwooper))
            if (s->layer == LayerEnemy) {
                swooperInPlay = true;
                EXPECT_EQ(readFlag(kFlagCollapsePhase), 2)
                    << "a swooper in play while the floor breaks, at x " << worldX();
            }
        // Off the slab once it has started to fall under him.
        if (!jumped && readFlag(kFlagCollapsePhase) == 2 && feetY() >= 156) {
            jumped = true;
            setInput(InputLeft | InputJumpDefault);
            stepFrames(2);
            setInput(InputLeft);
        }
        ASSERT_GT(player()->hitPoints, 0) << "at x " << worldX();
    }
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(swooperInPlay);
    EXPECT_EQ(status.lives, lives);
    EXPECT_LE(worldX(), 300);
}

// Off the east end of the walk over room 7's wall, down to the bottom floor, at every phase of the
// spike cycle, holding on toward the shaft until he lands: no spike's tip meets the drop (the second
// low spike's shaft, when it is out, catches him and lets him down as it draws back).
TEST_F(Stage6DemoRooms, Room7sDropOffTheWalksEastEndIsClearOfTheSpikes) {
    for (int phase = 0; phase < 200; phase += 10) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        enter(7, 0, 240, 400, 16);
        ASSERT_TRUE(standing());
        writeFlag(spikes::kRoomClockEntry, 200 * 4 + phase);
        const int hp = player()->hitPoints;
        setInput(InputRight);
        ASSERT_TRUE(stepUntil([] { return !standing(); }, 120));
        ASSERT_TRUE(stepUntil(standing, 120));
        setInput(0);
        EXPECT_TRUE(stepUntil([] { return standing() && feetY() == 440; }, 300));
        EXPECT_EQ(player()->hitPoints, hp);
    }
}

} // namespace
