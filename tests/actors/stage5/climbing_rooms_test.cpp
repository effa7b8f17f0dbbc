// The climbing rooms' directors, the sinking floor and the push zone.
#include "actors/shared/items.h"
#include "actors/stage5/stage5_fixture.h"

namespace {

class Stage5Climb : public Stage5Test {};

TEST_F(Stage5Climb, DirectorHoldsThePlayerAtNinetySixBetweenTheRoomsTopAndBottom) {
    // A room 60 tiles tall: the bottom camera is (60 - 15) * 16 = 720.
    struct Case {
        int cameraY, playerY;
        int wantCamera, wantPlayer;
    };
    const Case cases[] = {{400, 150, 454, 96}, {400, 40, 344, 96}, {20, 40, 0, 60}, {700, 200, 720, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerY);
        clearActorTable();
        room(3, 20, 60);
        spawn(KindPlayer, 100, c.playerY, 32, 48);
        stageRecord.cameraY = static_cast<int16_t>(c.cameraY);
        spawn(KindClimbRoomDirector, 0, 0, 16, 16);
        EXPECT_EQ(play.scrollLock, ScrollLockY);
        stepFrame();
        EXPECT_EQ(stageRecord.cameraY, c.wantCamera);
        EXPECT_EQ(player()->y, c.wantPlayer);
    }
}

TEST_F(Stage5Climb, FlyersComeOnTheirBeatFromThePlayersFarSide) {
    struct Case {
        int difficulty, playerX;
        std::vector<int> frames;
        int fromX;
    };
    const Case cases[] = {{0, 20, {180, 420}, 320}, {1, 200, {60, 180, 300, 420}, -19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        clearActorTable();
        room(3, 20, 60);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        spawn(KindPlayer, c.playerX, 96, 32, 48);
        stageRecord.cameraY = 300;
        spawn(KindClimbRoomDirector, 0, 0, 16, 16);
        std::vector<int> frames;
        for (int t = 0; t < 480; ++t) {
            const int before = count(KindWaveFlyer);
            stepFrame();
            if (count(KindWaveFlyer) > before) {
                frames.push_back(t);
                EXPECT_EQ(live(KindWaveFlyer).back()->facing, c.fromX > 0 ? FacingLeft : FacingRight);
            }
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(Stage5Climb, WheelRoomPlacesItsSetPieceAndSendsItsSpittersOnce) {
    room(6, 60, 30);
    stageRecord.cameraY = 100;
    placePlayer(100, 96);
    spawn(KindClimbRoomDirector, 0, 0, 16, 16);
    stepFrame();
    EXPECT_EQ(count(KindRotatingWheel), 5);
    EXPECT_EQ(count(KindRotatingHub), 4);
    EXPECT_EQ(count(KindHurtBox), 5);
    EXPECT_EQ(live(KindRotatingHub)[0]->y, 184 - 100);
    stepFrames(5);
    EXPECT_EQ(count(KindHoverFireSpitter), 0);
    // In the window 672 < world x < 784, above world y 256.
    stageRecord.cameraX = 600;
    stageRecord.cameraY = 0;
    placePlayer(100, 96);
    stepFrames(3);
    EXPECT_EQ(count(KindHoverFireSpitter), 3);
    EXPECT_EQ(flag(0), 3);
    stepFrames(3);
    EXPECT_EQ(live(KindHoverFireSpitter).size(), 3u);
}

TEST_F(Stage5Climb, SinkingFloorGivesWayUnderAStandingPlayerUpToThirtySixPixels) {
    room(1, 20, 15);
    ActorRecord* f = spawn(KindSinkingFloorSegment, 100, 100, 32, 16);
    const CollisionSegment& s =
        stageRecord.segments[SegmentSetFloor][stageRecord.segmentCount[SegmentSetFloor] - 1];
    EXPECT_EQ(s.y1, 116);
    placePlayer(100, 116 - 48, 0);
    int frames = 0;
    while (frames < 60) {
        const int before = s.y1;
        stepFrame();
        if (s.y1 == before + 1) {
            EXPECT_EQ(carryY(*player()), 1);
            player()->y = static_cast<int16_t>(s.y1 - 48); // the player sinks with it
            carryY(*player()) = 0;
            ++frames;
        } else {
            break;
        }
    }
    // Once the feet reach y + 52 the floor is no longer held: it settles at the feet, at most
    // y + 51, and narrows back.
    EXPECT_EQ(frames, 36);
    EXPECT_EQ(s.y1, f->y + 51);
    EXPECT_EQ(s.x2 - s.x1, 32);
    // A player who has left it: it waits at its top.
    placePlayer(100, 20, 0);
    stepFrame();
    EXPECT_EQ(s.y1, f->y + 16);
}

TEST_F(Stage5Climb, PushZoneMovesAStandingPlayerOnlyWhenTouched) {
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        clearActorTable();
        spawn(KindPlayer, 100, 160, 32, 48);
        player()->layer = LayerPlayer;
        ActorRecord* z = spawn(KindPlayerPushTrigger, 0, 0, 16, 16, direction);
        stepFrame();
        EXPECT_EQ(carryX(*player()), 0);
        z->vars[VarTouch] = TouchSignal;
        airClock(*player()) = 3;
        stepFrame();
        EXPECT_EQ(carryX(*player()), 0);
        z->vars[VarTouch] = TouchSignal;
        airClock(*player()) = 0;
        stepFrame();
        EXPECT_EQ(carryX(*player()), direction == 0 ? -1 : 1);
        EXPECT_EQ(z->vars[VarTouch], 0);
    }
}

TEST_F(Stage5Climb, HubShaftOpensOnNormalAndPlacesItsHubsAndTheDamagingStrip) {
    hubShaftFromItsFoot();
    EXPECT_EQ(stageRecord.tiles[1][362], 0); // opened on NORMAL
    EXPECT_EQ(stageRecord.tiles[1][382], 0);
    {
        InertKind boxes(KindHurtBox);
        stepFrame();
        ASSERT_EQ(count(KindHurtBox), 1);
        EXPECT_EQ(first(KindHurtBox)->height, 176); // the damaging strip, its top at world y 320
        EXPECT_EQ(first(KindHurtBox)->y, 320 - 720);
        EXPECT_EQ(first(KindHurtBox)->vars[kHurtBoxDamage], 8);
    }
    EXPECT_EQ(count(KindRotatingHub), 4);
}

// At the top the director becomes the wall piece and stays where it stands in the world: the camera
// no longer follows, so a player who lands right of it at the floor finds it there and breaks it
// with a real lash.
TEST_F(Stage5Climb, HubShaftWallStaysPutForTheLashAndLeavesAnExtraLife) {
    registerKind(KindPlayer, initPlayer, updatePlayer);
    hubShaftRoom(5);
    initPlayer(player());
    ActorRecord* d = spawn(KindHubShaftDirector, 0, 0, 16, 32);
    stepFrames(2);
    // The player comes over the wall's top at the top of the shaft and drops to the floor right of it.
    stageRecord.cameraY = stageRecord.prevCameraY = 0;
    placePlayer(180, 40, 10);
    player()->facing = FacingLeft;
    stepFrame();
    ASSERT_EQ(d->vars[ClimbState], ShaftWall);
    EXPECT_EQ(d->layer, LayerBreakable);
    EXPECT_EQ(d->x, 162);
    EXPECT_EQ(d->y, 168);
    stepFrames(40);
    ASSERT_EQ(airClock(*player()), 0);
    EXPECT_EQ(player()->y + 48, 208); // on the floor, low on the screen
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_EQ(d->y, 168); // level with the player, not sunk under the floor
    setInput(InputAttackDefault);
    stepFrame();
    setInput(0);
    stepFrames(20);
    EXPECT_EQ(d->layer, LayerTrigger);
    EXPECT_EQ(count(KindSplashDrop), 12);
    for (int tile : {210, 230, 250})
        EXPECT_EQ(stageRecord.tiles[1][tile], 0);
    EXPECT_EQ(stageRecord.segments[SegmentSetSolid][0].x1, 160);
    ASSERT_EQ(count(KindItemPickup), 1);
    EXPECT_EQ(first(KindItemPickup)->vars[ItemTypeSlot], ItemExtraLife);
    EXPECT_EQ(soundCount("break"), 1);
}

} // namespace

namespace {

// Guards against room data that lacks what a kind writes into: the sinking floor whose segment is
// gone (a room change cleared the sets), the shaft's wall in a room without solids and the tower's
// anchor whose climb line is gone leave the segment sets alone and go on.
TEST_F(Stage5Climb, KindsWhoseSegmentIsMissingLeaveTheSetsAlone) {
    ActorRecord* f = spawn(KindSinkingFloorSegment, 100, 150, 32, 16);
    ActorRecord* anchor = spawn(KindClockChainAnchor, 153, 90, 72, 27);
    stepFrame();
    const CollisionSegment stale{1, 2, 3, 4, SegmentFlat};
    for (int set = 0; set < 4; ++set) {
        stageRecord.segmentCount[set] = 0;
        for (CollisionSegment& g : stageRecord.segments[set])
            g = stale;
    }
    placePlayer(96, 118, 0); // standing on where the floor was
    ActorRecord* d = spawn(KindHubShaftDirector, 0, 0, 16, 32);
    d->vars[ClimbState] = ShaftWall;
    d->layer = LayerBreakable;
    d->hitPoints = 0;
    stageRecord.room = kClockTowerRoom;
    flag(0) = 176; // the boss's slam: the anchor breaks
    stepFrame();
    for (int set = 0; set < 4; ++set) {
        EXPECT_EQ(stageRecord.segmentCount[set], 0);
        for (const CollisionSegment& g : stageRecord.segments[set])
            ASSERT_TRUE(g.x1 == 1 && g.y1 == 2 && g.x2 == 3 && g.y2 == 4) << "set " << set;
    }
    EXPECT_EQ(d->layer, LayerTrigger); // the wall broke all the same
    EXPECT_EQ(count(KindItemPickup), 1);
    EXPECT_TRUE(alive(f));
    EXPECT_EQ(anchor->vars[AnchorBroken], 1);
}

// A director taken earlier in the pass (a room change clears the table while the pass runs on)
// does nothing more: it neither moves the new room's camera and player nor places its set pieces.
TEST_F(Stage5Climb, ADirectorTakenEarlierInThePassLeavesTheNewRoomAlone) {
    struct Case {
        uint8_t kind;
        int room;
    };
    for (const Case& c :
         {Case{KindClimbRoomDirector, 6}, Case{KindHubShaftDirector, 5},
          Case{KindChainBossClimbDirector, kRopeShaftRoom}, Case{KindPendulumRoomDirector, 8}}) {
        SCOPED_TRACE(int(c.kind));
        clearActorTable();
        spawn(KindPlayer, 100, 160, 32, 48);
        player()->layer = LayerPlayer;
        room(c.room, 20, 180);
        ActorRecord* d = spawn(c.kind, 0, 0, 16, 16);
        stageRecord.cameraY = stageRecord.prevCameraY = 1000;
        d->layer = LayerDead;
        updateActors();
        EXPECT_EQ(stageRecord.cameraY, 1000);
        EXPECT_EQ(player()->y, 160);
        EXPECT_EQ(count(KindRotatingWheel) + count(KindRotatingHub) + count(KindPendulumRope), 0);
    }
}

} // namespace
