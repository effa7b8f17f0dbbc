// The player's movement, headless: jump arc, walk cadence, slopes, walls, ceilings, climbing,
// scroll lock and the camera and screen clamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/shared/player.h"
#include "core/game_loop.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

class PlayerMovement : public GameFixture {
  protected:
    ActorRecord& p() { return *player(); }
    int worldX() { return stageRecord.cameraX + p().x; }
    int worldY() { return stageRecord.cameraY + p().y; }
    // A room of the given size with no segments at all.
    static RoomDescription bareRoom(int16_t w = 20, int16_t h = 15) {
        RoomDescription room = makeFloorRoom(w, h, 208);
        for (auto& set : room.segments)
            set.clear();
        return room;
    }
    // Steps one frame and gives the player's move on screen.
    std::pair<int, int> stepMove() {
        const int x = p().x, y = p().y;
        stepFrame();
        return {p().x - x, p().y - y};
    }
};

TEST_F(PlayerMovement, StandingStillStaysOnTheFloorEveryFrame) {
    for (int i = 0; i < 10; ++i) {
        stepFrame();
        EXPECT_EQ(p().x, 32);
        EXPECT_EQ(p().y, 160);
        EXPECT_EQ(airClock(p()), 0);
        EXPECT_EQ(playerState(p()), PlayerStateStanding);
    }
    EXPECT_EQ(p().srcX, 0);
    EXPECT_EQ(p().srcY, 0);
}

TEST_F(PlayerMovement, TheKeyboardAndThePadBothDriveThePlayer) {
    // Whole passes of the frame loop, so the input comes through the poll of both devices.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        auto hold = [&](uint8_t key, uint32_t padBits) {
            uint8_t keys[256] = {};
            if (!pad && key != 0) keys[key] = 1;
            headlessSetKeys(keys);
            headlessSetPad(pad ? padBits : 0);
        };
        GameLoopLocals locals;
        int32_t result = 0;
        p().x = 60;
        hold(0, 0);
        ASSERT_TRUE(runGameLoopPass(locals, &result));
        const int x = worldX();
        hold(settings.rightKey, InputRight);
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(runGameLoopPass(locals, &result));
        EXPECT_EQ(worldX() - x, 15); // 2 and 1 pixels in turn
        EXPECT_EQ(p().facing, FacingRight);
        hold(settings.jumpKey, settings.jumpPadMask);
        ASSERT_TRUE(runGameLoopPass(locals, &result));
        EXPECT_EQ(worldY(), 160 - 6);
        hold(settings.attackKey, settings.attackPadMask);
        ASSERT_TRUE(runGameLoopPass(locals, &result));
        EXPECT_EQ(attackClock(p()), PlayerActionAttack);
        hold(0, 0);
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(runGameLoopPass(locals, &result));
        EXPECT_EQ(worldY(), 160);
    }
}

TEST_F(PlayerMovement, JumpRisesFiftyOnePixelsHangsThreeFramesAndLandsBack) {
    stepFrame();
    setInput(InputJumpDefault); // held: only the first frame is a press
    std::vector<int> rise;
    for (int i = 0; i < 19; ++i)
        rise.push_back(-stepMove().second);
    EXPECT_EQ(rise, (std::vector<int>{6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(p().srcY, 96); // the airborne cell
    stepFrames(40);
    EXPECT_EQ(p().y, 160);
    EXPECT_EQ(playerState(p()), PlayerStateStanding);
}

TEST_F(PlayerMovement, WalkingJumpAlternatesOneAndTwoPixels) {
    setInput(InputRight);
    stepFrames(3);
    setInput(InputRight | InputJumpDefault);
    stepFrame();
    int previous = 0;
    for (int i = 0; i < 20; ++i) {
        const int dx = stepMove().first;
        EXPECT_TRUE(dx == 1 || dx == 2) << "frame " << i << " dx " << dx;
        EXPECT_NE(dx, previous) << "frame " << i;
        previous = dx;
    }
}

TEST_F(PlayerMovement, WalkStepsAndCellsOnLevelGround) {
    struct Case {
        uint32_t input;
        std::vector<int> steps;
        int16_t facing;
    };
    for (const Case& c :
         {Case{InputRight, {2, 1, 2, 1}, FacingRight}, Case{InputLeft, {-1, -2, -1, -2}, FacingLeft}}) {
        SCOPED_TRACE(c.input);
        p().x = 140;
        animClock(p()) = 0;
        setInput(c.input);
        std::vector<int> steps;
        for (int i = 0; i < 4; ++i)
            steps.push_back(stepMove().first);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(p().facing, c.facing);
        // Ten frames a cell: 168, 200, 232, then 200 again, then back to 168.
        std::vector<int16_t> cells;
        for (int frame = 5; frame <= 40; ++frame) {
            stepFrame();
            if (frame % 10 == 9 || frame % 10 == 0) cells.push_back(p().srcX);
        }
        EXPECT_EQ(cells, (std::vector<int16_t>{168, 200, 200, 232, 232, 200, 200, 168}));
        setInput(0);
        stepFrame();
        EXPECT_EQ(p().srcX, 0);
        EXPECT_EQ(speedX(p()), 0);
        EXPECT_EQ(playerState(p()), PlayerStateStanding);
    }
}

TEST_F(PlayerMovement, SlopesStepDiagonallyInTheirRows) {
    struct Case {
        uint8_t value;
        CollisionSegment slope; // passes under the foot centre (48, 208)
        uint32_t input;
        int dx, dy;
        int16_t row;
    };
    const CollisionSegment up{0, 256, 256, 0, SegmentSlopeUp};
    const CollisionSegment down{0, 160, 240, 400, SegmentSlopeDown};
    const Case cases[] = {
        {SegmentSlopeUp, up, InputRight, 1, -1, 96},
        {SegmentSlopeUp, up, InputLeft, -1, 1, 144},
        {SegmentSlopeDown, down, InputRight, 1, 1, 144},
        {SegmentSlopeDown, down, InputLeft, -1, -1, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << int(c.value) << " input " << c.input);
        RoomDescription room = bareRoom();
        room.segments[SegmentSetSolid].push_back(c.slope);
        useRoom(room);
        p().x = 32;
        p().y = 160;
        setInput(0);
        stepFrame();
        ASSERT_EQ(playerState(p()), PlayerStateStanding);
        setInput(c.input);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(stepMove(), std::make_pair(c.dx, c.dy));
            EXPECT_EQ(p().srcY, c.row);
        }
        // Released on the slope: the standing cell of the same row, and no slide.
        setInput(0);
        EXPECT_EQ(stepMove(), std::make_pair(0, 0));
        EXPECT_EQ(p().srcX, 0);
        EXPECT_EQ(p().srcY, c.row);
        EXPECT_EQ(stepMove(), std::make_pair(0, 0));
    }
}

TEST_F(PlayerMovement, PlatformSlopePullsThePlayerDownOnItsSecondAirborneFrame) {
    struct Case {
        CollisionSegment below; // 4 px under the foot centre (48, 208)
        int yAfterTwoFrames;
    };
    const Case cases[] = {
        {{0, 212, 300, 212, SegmentFlat}, 162},      // falls 1 px a frame
        {{0, 164, 200, 364, SegmentSlopeDown}, 164}, // pulled onto the slope
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.below.value));
        RoomDescription room = bareRoom();
        room.segments[SegmentSetPlatform].push_back(c.below);
        useRoom(room);
        p().y = 160;
        speedY(p()) = 0;
        airClock(p()) = 0;
        stepFrames(2);
        EXPECT_EQ(p().y, c.yAfterTwoFrames);
    }
}

TEST_F(PlayerMovement, CentreProbesMissWhatOnlyTheFootCornersReach) {
    // A ledge under the right foot corner but not under the foot centre: set 1 holds the player
    // from a corner, sets 0 and 2 look only under the centre.
    struct Case {
        uint8_t set;
        bool holds;
    };
    for (const Case& c :
         {Case{SegmentSetPlatform, false}, Case{SegmentSetFloor, true}, Case{SegmentSetSolid, false}}) {
        SCOPED_TRACE(int(c.set));
        RoomDescription room = bareRoom();
        room.segments[c.set].push_back({52, 208, 120, 208, SegmentFlat});
        useRoom(room);
        p().x = 32;
        p().y = 160;
        speedY(p()) = 0;
        airClock(p()) = 0;
        stepFrames(3);
        EXPECT_EQ(p().y == 160, c.holds);
    }
}

TEST_F(PlayerMovement, CentreProbesTakeTheStepAsRunningLeftToRight) {
    // Falling 2 px sideways onto the end of a solid floor: the crossing lies on the floor either
    // way, but a step running right to left only finds segments reaching past both its ends.
    struct Case {
        double speedX; // doubled by this frame's gravity step
        CollisionSegment floor;
        bool lands;
    };
    const Case cases[] = {
        {1, {49, 208, 300, 208, SegmentFlat}, true},
        {-1, {0, 208, 47, 208, SegmentFlat}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedX);
        RoomDescription room = bareRoom();
        room.segments[SegmentSetSolid].push_back(c.floor);
        useRoom(room);
        p().x = 32;
        p().y = 158; // foot centre (48, 206)
        airClock(p()) = 10;
        speedX(p()) = c.speedX;
        speedY(p()) = 4;
        stepFrame();
        EXPECT_EQ(airClock(p()) == 0, c.lands);
        EXPECT_EQ(p().y, c.lands ? 160 : 162);
    }
}

TEST_F(PlayerMovement, CarriedMovesWrapToSixteenBits) {
    stepFrame();
    carryY(p()) = 65536 - 3;
    EXPECT_EQ(stepMove(), std::make_pair(0, -3));
}

TEST_F(PlayerMovement, WallsStopTheWalkOnEitherSide) {
    RoomDescription room = makeFloorRoom(20, 15, 208);
    room.segments[SegmentSetSolid].push_back({150, 0, 150, 208, SegmentWall});
    room.segments[SegmentSetSolid].push_back({40, 0, 40, 208, SegmentWall});
    useRoom(room);
    p().x = 90;
    setInput(InputRight);
    for (int i = 0; i < 60; ++i) {
        stepFrame();
        ASSERT_LT(p().x + p().hitX + p().hitW, 150);
    }
    EXPECT_GE(p().x + p().hitX + p().hitW, 148);
    setInput(InputLeft);
    for (int i = 0; i < 90; ++i) {
        stepFrame();
        ASSERT_GT(p().x + p().hitX, 40);
    }
    EXPECT_LE(p().x + p().hitX, 42);
}

TEST_F(PlayerMovement, AWallCancelsTheWholeMoveWithBothCarries) {
    struct Case {
        bool wall;
        double presetWallContact;
        int dx, dy;
    };
    const Case cases[] = {
        {false, 0, 5, -3}, // carried freely
        {true, 0, 0, 0},   // a wall 3 px ahead of the hitbox stops both carries
        {false, 1, 0, 0},  // an actor that blocks the player's right does the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wall << " " << c.presetWallContact);
        RoomDescription room = makeFloorRoom(20, 15, 208);
        if (c.wall) room.segments[SegmentSetSolid].push_back({126, 0, 126, 208, SegmentWall});
        useRoom(room);
        p().x = 100;
        p().y = 160;
        stepFrame();
        carryX(p()) = 5;
        carryY(p()) = -3;
        wallContact(p()) = c.presetWallContact;
        EXPECT_EQ(stepMove(), std::make_pair(c.dx, c.dy));
        EXPECT_EQ(carryX(p()), 0);
        EXPECT_EQ(carryY(p()), 0);
        EXPECT_EQ(wallContact(p()), 0);
    }
}

TEST_F(PlayerMovement, ACeilingCutsTheRiseToTheDistanceLeft) {
    RoomDescription room = makeFloorRoom(20, 15, 208);
    room.segments[SegmentSetSolid].push_back({0, 150, 320, 150, SegmentFlat});
    useRoom(room);
    stepFrame();
    setInput(InputJumpDefault);
    int highestHead = p().y + 8;
    for (int i = 0; i < 30; ++i) {
        stepFrame();
        highestHead = std::min(highestHead, p().y + 8);
    }
    EXPECT_EQ(highestHead, 150); // the head reaches the ceiling itself
    stepFrames(30);
    EXPECT_EQ(p().y, 160);
}

class PlayerClimbing : public PlayerMovement {
  protected:
    void SetUp() override {
        PlayerMovement::SetUp();
        RoomDescription room = makeFloorRoom(20, 15, 208);
        room.climbLines.push_back({100, 60, 200});
        useRoom(room);
        p().x = 82; // centre 2 px left of the line
        stepFrame();
        setInput(InputJumpDefault);
        stepFrames(4); // the grab comes with the third airborne frame
        setInput(0);
    }
};

TEST_F(PlayerClimbing, TheGrabCentresThePlayerOnTheLine) {
    EXPECT_EQ(playerState(p()), PlayerStateClimbing);
    EXPECT_EQ(p().x + 16, 100);
    stepFrame();
    EXPECT_EQ(p().srcY, 192);
    EXPECT_EQ(p().height, 50);
    const int y = p().y;
    stepFrames(5);
    EXPECT_EQ(p().y, y); // holding still
    EXPECT_EQ(p().srcX, 0);
}

TEST_F(PlayerClimbing, UpStopsAtTheTopWhereJumpLeaps) {
    setInput(InputUp);
    stepFrame();
    EXPECT_EQ(p().srcX, 168);
    stepFrames(120);
    EXPECT_EQ(worldY(), 60);
    EXPECT_EQ(playerState(p()), PlayerStateClimbing);
    setInput(InputJumpDefault);
    EXPECT_EQ(stepMove().second, -6);
    EXPECT_EQ(playerState(p()), PlayerStateAirborne);
}

TEST_F(PlayerClimbing, DownAndJumpAtTheTopDropsWithoutRising) {
    setInput(InputUp);
    stepFrames(120);
    setInput(InputDown | InputJumpDefault);
    EXPECT_EQ(stepMove().second, 1);
    EXPECT_EQ(airClock(p()), 0);
    EXPECT_NE(playerState(p()), PlayerStateClimbing);
}

TEST_F(PlayerClimbing, JumpBelowTheTopNeedsADirection) {
    setInput(InputJumpDefault);
    EXPECT_EQ(stepMove(), std::make_pair(0, 0));
    EXPECT_EQ(playerState(p()), PlayerStateClimbing);
    setInput(InputRight);
    stepFrame();
    setInput(InputRight | InputJumpDefault);
    EXPECT_EQ(stepMove(), std::make_pair(1, -6));
    EXPECT_EQ(p().facing, FacingRight);
    EXPECT_NE(playerState(p()), PlayerStateClimbing);
}

TEST_F(PlayerClimbing, ClimbingDownOntoTheFloorStandsOnIt) {
    setInput(InputDown);
    stepFrames(60);
    EXPECT_EQ(p().y, 160);
    EXPECT_EQ(playerState(p()), PlayerStateCrouching); // DOWN still held
}

TEST_F(PlayerClimbing, LetsGoOnceOffCentre) {
    carryX(p()) = 3; // something shoves the player sideways
    stepFrame();
    EXPECT_EQ(playerState(p()), PlayerStateClimbing);
    stepFrame();
    EXPECT_EQ(airClock(p()), 0);
    stepFrame();
    EXPECT_EQ(playerState(p()), PlayerStateAirborne);
}

// Two lines close together, drifting right into them in the air: each later line is tested with the
// reach the earlier grab left, so a line beyond that reach does not take the grab away.
TEST_F(PlayerMovement, EachClimbLineIsTestedWithTheReachTheEarlierGrabLeft) {
    const struct {
        int16_t first, second;
        int centre; // world x the grab centres the player on
        int line;   // the line grabbed, by index
    } cases[] = {
        {99, 102, 99, 0},  // after the grab the reach ends at 101: the second line is not reached
        {99, 100, 100, 1}, // still within the reach: the later line replaces the earlier
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        RoomDescription room = makeFloorRoom(20, 15, 208);
        room.climbLines.push_back({c.first, 20, 150});
        room.climbLines.push_back({c.second, 20, 150});
        useRoom(room);
        p().x = 84; // the chest step starts at world x 97
        p().y = 60;
        airClock(p()) = 10;
        speedY(p()) = 0;
        setInput(InputRight);
        stepFrame();
        setInput(0);
        ASSERT_EQ(playerState(p()), PlayerStateClimbing);
        EXPECT_EQ(worldX() + 16, c.centre);
        EXPECT_EQ(climbSegment(p()), c.line);
    }
}

TEST_F(PlayerMovement, ClimbingDownLetsGoOnceTheHitboxTopPassesTheLinesBottom) {
    RoomDescription room = makeFloorRoom(20, 15, 208);
    room.climbLines.push_back({100, 20, 150});
    useRoom(room);
    p().x = 84; // centre on the line
    p().y = 60;
    airClock(p()) = 10;
    speedY(p()) = 0;
    stepFrame();
    ASSERT_EQ(playerState(p()), PlayerStateClimbing);
    setInput(InputDown);
    int lowestClimbing = worldY();
    for (int i = 0; i < 120 && playerState(p()) == PlayerStateClimbing; ++i) {
        lowestClimbing = worldY();
        stepFrame();
    }
    // The frame that starts with the hitbox top (y + 8) below y 150 lets go, still moving 1 px.
    EXPECT_EQ(lowestClimbing, 143);
    EXPECT_EQ(worldY(), 144);
    EXPECT_EQ(airClock(p()), 0);
    stepFrames(60);
    EXPECT_EQ(p().y, 160); // fell to the floor, crouching on it
}

TEST_F(PlayerClimbing, AHitKnocksThePlayerOffTheLine) {
    ASSERT_TRUE(hurtPlayer(1));
    stepFrame();
    EXPECT_EQ(playerState(p()), PlayerStateHurt);
    EXPECT_GE(airClock(p()), 0);
    stepFrame();
    EXPECT_GT(airClock(p()), 0);
}

TEST_F(PlayerMovement, ScrollLockMarginsOfTheRoom) {
    struct Case {
        int wx, wy;
        uint8_t lock;
    };
    // A 640 x 480 room: x locks at 144 and 464, y at 96 and 336.
    const Case cases[] = {
        {144, 200, 2}, {145, 200, 0}, {463, 200, 0}, {464, 200, 2}, {300, 96, 1},
        {300, 97, 0},  {300, 335, 0}, {300, 336, 1}, {144, 96, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wx << "," << c.wy);
        RoomDescription room = bareRoom(40, 30);
        room.segments[SegmentSetFloor].push_back(
            {0, static_cast<int16_t>(c.wy + 48), 640, static_cast<int16_t>(c.wy + 48), SegmentFlat});
        useRoom(room);
        stageRecord.cameraX = static_cast<int16_t>(std::clamp(c.wx - 150, 0, 320));
        stageRecord.cameraY = static_cast<int16_t>(std::clamp(c.wy - 100, 0, 240));
        p().x = static_cast<int16_t>(c.wx - stageRecord.cameraX);
        p().y = static_cast<int16_t>(c.wy - stageRecord.cameraY);
        stepFrame();
        ASSERT_EQ(worldX(), c.wx);
        ASSERT_EQ(worldY(), c.wy);
        EXPECT_EQ(play.playerScrollLock, c.lock);
    }
}

TEST_F(PlayerMovement, TheCameraFollowsBetweenTheMarginsAndStopsAtTheRoomEdge) {
    useRoom(makeFloorRoom(40, 15, 208));
    p().x = 100;
    stepFrame(); // the lock of the first frame is the one left by the last update
    setInput(InputRight);
    stepFrames(60);
    EXPECT_GT(stageRecord.cameraX, 0);
    EXPECT_GE(p().x, 145);
    EXPECT_LE(p().x, 146);
    // Past the right margin the camera stays and the player walks on to the screen clamp.
    stepFrames(400);
    EXPECT_GE(stageRecord.cameraX, 316);
    EXPECT_LE(stageRecord.cameraX, 320);
    EXPECT_GE(p().x, 296); // the screen clamp lets the hitbox end exactly at 320
    EXPECT_LE(p().x, 297);
}

TEST_F(PlayerMovement, AtTheCameraLimitThePlayerShiftsByTheWholeCameraMove) {
    // Previous camera 1, step -2: the camera stops at 0 and the player moves 3 px in the world.
    useRoom(makeFloorRoom(40, 15, 208));
    stageRecord.cameraX = 1;
    p().x = 150;
    stepFrame();
    play.playerScrollLock = 0;
    animClock(p()) = 1; // the next left step is 2 px
    setInput(InputLeft);
    stepFrame();
    EXPECT_EQ(stageRecord.cameraX, 0);
    EXPECT_EQ(p().x, 148);
}

TEST_F(PlayerMovement, AtTheTopCameraLimitTheJumpShiftsThePlayerByTheWholeCameraMove) {
    // Previous camera 1, a jump of 6 taken by the camera: it stops at 0 and the player's screen
    // y moves by the whole -6, so it rises 7 px in the world that frame.
    useRoom(makeFloorRoom(20, 30, 209));
    stageRecord.cameraY = 1;
    p().y = 160;
    stepFrame();
    ASSERT_EQ(play.playerScrollLock, PlayerScrollLockX); // the camera follows on y
    ASSERT_EQ(worldY(), 161);
    setInput(InputJumpDefault);
    stepFrame();
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_EQ(p().y, 154);
    EXPECT_EQ(worldY(), 154);
}

TEST_F(PlayerMovement, TheScreenClampKeepsTheHitboxOnScreen) {
    struct Case {
        int16_t x;
        double animClock;
        uint32_t input;
        int16_t expected;
    };
    // Two-pixel steps; a hitbox exactly at column 0 or ending at 320 is left alone.
    const Case cases[] = {
        {-7, 1, InputLeft, -9},
        {-8, 1, InputLeft, -8},
        {295, 0, InputRight, 297},
        {296, 0, InputRight, 296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        p().x = c.x;
        animClock(p()) = c.animClock;
        setInput(c.input);
        stepFrame();
        EXPECT_EQ(p().x, c.expected);
        setInput(0);
        stepFrame();
    }
}

TEST_F(PlayerMovement, InTheEndingRoomThePlayerIsOnePixelSquare) {
    stageRecord.stage = 7;
    stepFrame();
    EXPECT_EQ(p().width, 1);
    EXPECT_EQ(p().height, 1);
}

} // namespace
