// The flooded room: the water's swing, splashes, leapers, floating platforms, the pan to the
// room's end and the drawbridge that brings in the mimic boss.
#include <cmath>

#include "actors/shared/effects.h"
#include "actors/stage2/flooded_room.h"
#include "actors/stage2/flooded_room_fixture.h"

namespace {

using namespace flooded_room;

// Checks the flooded room through the values its actors share: the water line, the camera, the
// controls and the player's place. The player here has no behaviour of its own, so it stays where
// a test puts it unless an actor moves it. The director tests follow one director from its swing
// through the pan to the settled water and the bridge. The later tests spawn platforms, leapers
// and bridge pieces without a director and set the water line by hand, so that nothing else moves
// the surface.
class FloodDirectorTest : public FloodedRoomTest {
  protected:
    // The director as the room places it: 1x1 at the screen's corner, away from the player.
    ActorRecord* director() { return spawn(KindFloodDirector, 0, 0, 1, 1); }
};

TEST_F(FloodDirectorTest, WaterRestsAtTheBottomThenRisesSlowingNearTheTop) {
    ActorRecord* d = director();
    // The line is a screen y, so 232 is low water and smaller numbers are higher; it is set at the
    // spawn, before any frame.
    EXPECT_EQ(render.waterLine, 232);
    std::vector<int> lines;
    for (int i = 0; i < 8; ++i) {
        stepFrame();
        lines.push_back(render.waterLine);
    }
    EXPECT_EQ(lines, (std::vector<int>{232, 232, 232, 232, 232, 232, 232, 231}));
    // Within 4 px of the end it moves every 4th frame, within 10 every 3rd, within 18 every 2nd,
    // and 1 px a frame in the middle band.
    int frames = 0;
    // The swing from 232 to 192 is 40 px; the slow bands take 18 at each end, which leaves about 4
    // px, from 214, at full pace.
    while (render.waterLine > 214) {
        stepFrame();
        ++frames;
    }
    EXPECT_EQ(d->vars[DirRest], 8) << "the rest counter is cleared only in the middle band";
    const int atMiddle = frames;
    while (render.waterLine > 192) {
        stepFrame();
        ++frames;
    }
    EXPECT_GT(frames - atMiddle, 192 - 214 + 22) << "slower near the top";
    EXPECT_EQ(d->vars[DirRest], 0);
    for (int i = 0; i < 7; ++i)
        stepFrame();
    EXPECT_EQ(render.waterLine, 192) << "it rests 7 frames at the top";
    stepFrame();
    EXPECT_EQ(render.waterLine, 193) << "and sinks on the 8th";
}

TEST_F(FloodDirectorTest, TheSwingsTopDropsTo144OncePastWorldX1248InTheMiddleBand) {
    buildRoom(100);
    ActorRecord* d = director();
    stageRecord.cameraX = 1200;
    player()->x = 49; // world x 1249
    stepFrames(8);    // still resting at the bottom: the top is kept
    EXPECT_EQ(d->vars[DirTop], 192);
    while (render.waterLine > 214)
        stepFrame();
    stepFrame();
    EXPECT_EQ(d->vars[DirTop], 144);
    int lowest = 232;
    for (int i = 0; i < 600; ++i) {
        stepFrame();
        lowest = std::min<int>(lowest, render.waterLine);
    }
    EXPECT_EQ(lowest, 144);
}

TEST_F(FloodDirectorTest, ThePlayerSplashesOnceWhenItsFeetCrossTheSurface) {
    director();
    // The feet are taken 46 px below y: 170 gives 216 and 190 gives 236, on either side of 232.
    player()->y = 170; // feet at 216, above the water at 232
    stepFrame();
    EXPECT_EQ(count(KindSplashDrop), 0);
    player()->y = 190; // feet at 236
    stepFrame();
    ASSERT_GE(count(KindSplashDrop), 1);
    const ActorRecord* drop = live(KindSplashDrop)[0]; // the chain's first drop
    EXPECT_EQ(drop->vars[effects::DropGeneration], 1);
    EXPECT_EQ(drop->x, 32 + 1);
    EXPECT_LT(drop->y, 190 + 48) << "rising from the feet";
    EXPECT_EQ(soundCount("splash"), 1);
    stepFrames(3);
    EXPECT_EQ(soundCount("splash"), 1) << "standing in the water splashes no more";
}

TEST_F(FloodDirectorTest, LeapersComeUpOnlyInTheirStretchOfTheRoomAtTheSidesOfTheScreen) {
    struct Case {
        int cameraX;
        bool leapers;
    };
    for (const Case c : {Case{0, false}, Case{600, true}, Case{2800, false}}) {
        SCOPED_TRACE(c.cameraX);
        clearActorTable();
        buildRoom(220);
        spawn(KindPlayer, 32, 80, 32, 48);
        // The player's screen x of 32 keeps it short of world x 3280 even with the camera at 2800,
        // so the pan does not cut in.
        stageRecord.cameraX = static_cast<int16_t>(c.cameraX);
        director();
        int leapers = 0;
        for (int i = 0; i < 800; ++i) {
            stepFrame();
            for (ActorRecord* a : live(KindFloodLeaper)) {
                // Clock 1 picks a leaper's first frame, so it is counted once and checked at the
                // place where it came up.
                if (a->vars[LeapClock] != 1) continue; // just come up
                ++leapers;
                const int x = a->x;
                EXPECT_TRUE((x >= 0 && x <= 50) || (x >= 238 && x <= 320)) << x;
            }
        }
        EXPECT_EQ(leapers > 0, c.leapers);
    }
}

TEST_F(FloodDirectorTest, PastWorldX3280ItPansToTheRoomsEndThenSettlesTheWaterAndLowersTheBridge) {
    buildRoom(225); // the camera's right end is 3280
    ActorRecord* d = director();
    stageRecord.cameraX = 3100;
    player()->x = 181; // world x 3281
    player()->facing = FacingLeft;
    stepFrame();
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(play.scrollLock, ScrollLockX);
    EXPECT_EQ(player()->facing, FacingRight);
    // The camera gains 3 px and the player's screen x loses 3, so its world x stays 3100 + 181 =
    // 3281.
    EXPECT_EQ(stageRecord.cameraX, 3103);
    EXPECT_EQ(player()->x, 178);
    while (stageRecord.cameraX < 3280)
        stepFrame();
    stepFrame();
    EXPECT_EQ(stageRecord.cameraX, 3280);
    EXPECT_EQ(d->vars[DirPhase], 1) << "settling";
    EXPECT_EQ(player()->x + stageRecord.cameraX, 3281) << "the player stood still in the room";
    // The bridge may come only when the water has settled, so the loop ends on its first pieces
    // and the line is read right then.
    int frames = 0;
    while (count(KindDrawbridgePiece) == 0 && frames < 1000) {
        stepFrame();
        ++frames;
    }
    EXPECT_EQ(render.waterLine, 161);
    EXPECT_EQ(count(KindDrawbridgePiece), 4);
    EXPECT_EQ(soundCount("bridge"), 1);
    stepFrame();
    EXPECT_FALSE(alive(d)) << "its work is done once the water has settled with the bridge down";
    EXPECT_EQ(render.waterLine, 161);
    EXPECT_EQ(input.inputEnabled, 0) << "the boss gives the controls back";
}

TEST_F(FloodDirectorTest, WithThePlayerDyingTheBridgeWaits) {
    buildRoom(225);
    director();
    // With the camera already at its end, the fixture's player at screen x 32 is at world x 3312,
    // past the mark from the start.
    stageRecord.cameraX = 3280;
    stepFrame();
    player()->hitPoints = 0;
    stepFrames(400);
    EXPECT_EQ(render.waterLine, 161);
    EXPECT_EQ(count(KindDrawbridgePiece), 0);
}

TEST_F(FloodedRoomTest, AFloatingPlatformRidesTheWaterAndDipsUnderThePlayer) {
    render.waterLine = 200;
    ActorRecord* plat = spawn(KindFloatingPlatform, 100, 0, 40, 10);
    EXPECT_EQ(plat->y, 195);
    const int index = static_cast<int>(plat->vars[PlatSegment]);
    ASSERT_EQ(index, stageRecord.segmentCount[SegmentSetPlatform] - 1);
    const CollisionSegment& s = stageRecord.segments[SegmentSetPlatform][index];
    EXPECT_EQ(s.x1, 95);
    EXPECT_EQ(s.x2, 145);
    player()->x = 104;
    player()->y = 150; // feet at 198, on the platform
    // Moving the water before the step tells the two places apart: the segment still uses the old
    // 195, the platform already the new line.
    render.waterLine = 190;
    stepFrame();
    EXPECT_EQ(s.y1, 195 + 2) << "the segment follows the platform's last place";
    EXPECT_EQ(player()->y, s.y1 - 48);
    EXPECT_EQ(plat->vars[PlatRidden], 1);
    // A ridden platform sits 2 px deeper: 187 here, against 185 once the player is off.
    EXPECT_EQ(plat->y, 190 - 3);
    airClock(*player()) = 1; // jumped off
    stepFrame();
    EXPECT_EQ(plat->vars[PlatRidden], 0);
    EXPECT_EQ(plat->y, 190 - 5);
}

// Leapers are spawned here with their first vertical speed as the last parameter, negative for
// rising, positive for falling.
class FloodLeaperTest : public FloodedRoomTest {
  protected:
    // A leaper already up and falling toward the floor at 128 (x 100 to 200).
    ActorRecord* leaperOnLedge(int x) {
        buildRoom(40, {{100, 128, 200, 128, 0}});
        render.waterLine = 232;
        player()->x = 20;
        ActorRecord* a = spawn(KindFloodLeaper, x, 60, 32, 47, 0, 0, 0, 2);
        // The feet start at 60 + 47 = 107, so the 21 px of fall fit into these frames and the rest
        // of them are walked.
        stepFrames(20);
        return a;
    }
};

TEST_F(FloodLeaperTest, ItComesUpOutOfTheWaterAndLandsOnTheFloorExactly) {
    render.waterLine = 232;
    player()->x = 20;
    // It begins below the floor and has to rise through it; only the fall may land it on 128.
    ActorRecord* a = spawn(KindFloodLeaper, 150, 232, 32, 47, 0, 0, 0, -6);
    EXPECT_EQ(a->facing, FacingLeft);
    int frames = 0;
    while (a->vars[LeapState] == 0 && frames < 200) {
        stepFrame();
        ++frames;
    }
    ASSERT_EQ(a->vars[LeapState], 1) << "walking";
    // The frame that changes the state may leave the feet off the line; the next one sets them on
    // it.
    stepFrame();
    EXPECT_EQ(a->y + 47, 128);
    const int x = a->x;
    stepFrames(2);
    EXPECT_EQ(a->x, x - 2) << "1 px a frame toward its facing";
}

TEST_F(FloodLeaperTest, AtTheFloorsEdgeItHopsOnNormalAndLeapsForwardOnHardAndExpert) {
    struct Case {
        uint8_t difficulty;
        int16_t srcY, width;
        double speedX;
    };
    // Normal hops straight up in the 32 px cell; Hard and Expert leave the ledge at 2 px a frame
    // to the left with a 48 px wide one.
    for (const Case c : {Case{0, 105, 32, 0}, Case{1, 64, 48, -2}, Case{2, 64, 48, -2}}) {
        SCOPED_TRACE(c.difficulty);
        settings.difficulty = c.difficulty;
        ActorRecord* a = leaperOnLedge(96);
        ASSERT_EQ(a->vars[LeapState], 1);
        // It walks left to the ledge's end at x 100.
        int frames = 0;
        while (a->vars[LeapState] == 1 && frames < 100) {
            stepFrame();
            ++frames;
        }
        EXPECT_EQ(a->vars[LeapState], 0);
        EXPECT_EQ(a->vars[LeapSpeedY], -4);
        EXPECT_EQ(a->vars[LeapSpeedX], c.speedX);
        EXPECT_EQ(a->srcY, c.srcY);
        EXPECT_EQ(a->width, c.width);
        clearActorTable();
        spawn(KindPlayer, 32, 80, 32, 48);
    }
}

TEST_F(FloodLeaperTest, DefeatedItBlinksWithBurstsForTwelveFramesForFortyPoints) {
    ActorRecord* a = leaperOnLedge(130);
    a->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(status.score, 40);
    EXPECT_EQ(soundCount("destroy"), 1);
    stepFrames(12);
    EXPECT_FALSE(alive(a));
    EXPECT_EQ(count(KindDestroyBurst), 5) << "a burst every third frame, the twelfth included";
    EXPECT_EQ(status.score, 40);
}

TEST_F(FloodLeaperTest, ItSinksAwayBelowTheScreen) {
    buildRoom(40, {});
    render.waterLine = 232;
    ActorRecord* a = spawn(KindFloodLeaper, 260, 232, 32, 47, 0, 0, 0, -6);
    int frames = 0;
    while (alive(a) && frames < 300) {
        stepFrame();
        ++frames;
    }
    EXPECT_FALSE(alive(a));
    // Leaving at the bottom is no defeat and pays nothing.
    EXPECT_EQ(status.score, 0);
}

TEST_F(FloodedRoomTest, TheBridgeTurnsLevelAndItsChainCallsTheBossOnceAtThePlayersX) {
    render.waterLine = 161;
    player()->x = 40;
    ActorRecord* foot = spawn(KindDrawbridgePiece, 296, 136, 16, 48);
    ActorRecord* chain = spawn(KindDrawbridgePiece, 300, -176, 8, 144);
    EXPECT_EQ(chain->layer, LayerAboveTile2);
    // The home y is the piece's middle: -176 plus half of 144.
    EXPECT_EQ(chain->vars[BridgeHomeY], -104);
    int called = -1;
    for (int i = 0; i < 200; ++i) {
        stepFrame();
        if (called < 0 && count(KindMimicBoss) == 1) called = i;
    }
    // -1 means it was never called; 0 would mean it came in the first frame, before the bridge
    // could turn.
    ASSERT_GT(called, 0);
    EXPECT_EQ(count(KindMimicBoss), 1);
    EXPECT_EQ(soundCount("quake"), 1);
    const ActorRecord* boss = live(KindMimicBoss)[0];
    EXPECT_EQ(boss->y, 194);
    // This is three quarters of a turn in radians; an exact match needs the piece to be set to the
    // value, since adding steps would seldom meet it.
    EXPECT_EQ(foot->vars[BridgeAngle], 4.712388981) << "it holds exactly level";
    EXPECT_EQ(foot->vars[BridgeDrawAngle], 4.712388981);
    EXPECT_EQ(chain->vars[BridgeDrawAngle], 0) << "the chain hangs unturned";
    EXPECT_EQ(chain->y, static_cast<int16_t>(chain->vars[BridgeTurnedY]) - 72);
    EXPECT_LT(chain->x, 100) << "the bridge fell to the left";
}

TEST_F(FloodedRoomTest, WithTheTableFullTheChainCallsTheBossAgainUntilItComes) {
    // Input stays off until the boss turns it back on: a call lost to a full table would end the run.
    render.waterLine = 161;
    player()->x = 40;
    spawn(KindDrawbridgePiece, 296, 136, 16, 48);
    spawn(KindDrawbridgePiece, 300, -176, 8, 144);
    std::vector<ActorRecord*> fillers;
    // The pieces are already in the table, so they keep running while no slot is left for the
    // boss.
    while (actorCount < kActorTableSize)
        fillers.push_back(spawn(kIdleKind, 0, 0, 1, 1));
    stepFrames(200);
    EXPECT_EQ(count(KindMimicBoss), 0);
    // The quake goes with a boss that really came, so failed calls must stay silent.
    EXPECT_EQ(soundCount("quake"), 0);
    fillers.back()->layer = LayerDead; // a slot frees
    stepFrames(3);
    EXPECT_EQ(count(KindMimicBoss), 1);
    EXPECT_EQ(soundCount("quake"), 1);
}

} // namespace
