// The water section: the flood, the current and the deep passage, the splash, the camera between
// the room's halves, the drifting platforms, the water leapers and the carrier spawner.
#include "actors/stage2/water_fixture.h"
#include "actors/stage2/water_section.h"

namespace {

using namespace water_section;

class WaterSection : public WaterTest {
  protected:
    // The water section's room: 80x27 tiles, the director at the world origin.
    void SetUp() override {
        WaterTest::SetUp();
        freshRoom(80, 27);
    }
    ActorRecord* director() { return spawn(KindWaterSectionDirector, 0, 0, 1, 1); }
    // Puts the player at a world position with the camera where it is.
    void placePlayer(int wx, int wy) {
        player()->x = static_cast<int16_t>(wx - stageRecord.cameraX);
        player()->y = static_cast<int16_t>(wy - stageRecord.cameraY);
    }
};

TEST_F(WaterSection, DirectorMakesTheFrontLayerTranslucentAndFreesTheScroll) {
    play.scrollLock = ScrollLockY;
    director();
    EXPECT_EQ(render.tileLayerAlpha[0], 96);
    EXPECT_EQ(play.scrollLock, 0);
}

TEST_F(WaterSection, FloodFillsFromRightToLeftOneColumnEveryThirdFrame) {
    ActorRecord* d = director();
    step(10);
    EXPECT_EQ(count(KindDriftingPlatform), 0) << "nothing before the wall breaks";
    EXPECT_EQ(tile(0, 1840 + 49), 0);
    flag(0) = 1; // the dam wall broke
    step();
    EXPECT_EQ(flag(0), 2);
    EXPECT_EQ(tile(0, 1840 + 49), 124);
    EXPECT_EQ(tile(0, 1920 + 49), 124);
    EXPECT_EQ(tile(0, 2000 + 49), 0) << "the third row only in the first 11 columns";
    step(2);
    EXPECT_EQ(flag(0), 2);
    step();
    EXPECT_EQ(flag(0), 3);
    step(200);
    EXPECT_EQ(flag(0), 51);
    EXPECT_EQ(d->vars[DirFloodClock], 148) << "the clock holds once the water is in";
    for (int c = 0; c <= 49; ++c) {
        EXPECT_EQ(tile(0, 1840 + c), 124) << c;
        EXPECT_EQ(tile(0, 2000 + c), c < 11 ? 124 : 0) << c;
    }
}

TEST_F(WaterSection, FloodBringsFourteenPlatformsOnceAndTheLeaperCycle) {
    struct Case {
        int difficulty, cycle;
    };
    for (const Case c :
         {Case{DifficultyNormal, 288}, Case{DifficultyHard, 192}, Case{DifficultyExpert, 192}}) {
        SCOPED_TRACE(c.difficulty);
        freshRoom(80, 27);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        player()->x = 0; // far from the leapers' path, so they only swim
        ActorRecord* d = director();
        flag(0) = 1;
        step(2);
        EXPECT_EQ(count(KindDriftingPlatform), 14);
        EXPECT_EQ(stageRecord.segmentCount[SegmentSetPlatform], 14);
        // Per cycle: one leaper at its drawn frame (24..72), and on HARD and EXPERT a second one 96
        // frames later when the first came before frame 40.

        for (int cycle = 0; cycle < 6; ++cycle) {
            int first = -1, second = -1;
            for (int t = 0; t < c.cycle; ++t) {
                const int at = static_cast<int>(d->vars[DirCycleClock]);
                const int drawn = static_cast<int>(d->vars[DirNextLeaper]);
                step();
                // A leaper made in this frame has run one update.
                int made = 0;
                for (ActorRecord* l : live(KindWaterLeaper))
                    made += l->vars[LeaperClock] == 1 ? 1 : 0;
                if (made > 0) {
                    if (first < 0) {
                        first = at;
                        EXPECT_EQ(at, drawn);
                    } else {
                        second = at;
                    }
                }
            }
            ASSERT_GE(first, 24);
            EXPECT_LE(first, 72);
            const int expectedSecond = c.difficulty != DifficultyNormal && first < 40 ? first + 96 : -1;
            EXPECT_EQ(second, expectedSecond);
        }
        EXPECT_EQ(count(KindDriftingPlatform), 14) << "made once";
    }
}

TEST_F(WaterSection, CurrentPushesLeftRightOfTheFrontAndTheDeepPassageStopsAnUprightPlayer) {
    stageRecord.cameraY = 192;
    director();
    ActorRecord& p = *player();
    struct Case {
        int wx, wy, front;
        int16_t facing, srcY;
        int carry, wall;
    };
    const Case cases[] = {
        {900, 340, 0, FacingRight, 0, -1, 0},  // right of the unflooded front (column 51), in the water
        {900, 320, 0, FacingRight, 0, 0, 0},   // above the water line
        {500, 340, 0, FacingRight, 0, 0, 0},   // left of the front
        {700, 350, 0, FacingRight, 0, 0, 1},   // deep passage, facing right
        {700, 350, 0, FacingLeft, 0, 0, 2},    // facing left
        {700, 350, 0, FacingLeft, 48, 0, 0},   // crouching: through, and the current does not push
        {700, 340, 51, FacingLeft, 0, -1, 0},  // head above the passage's top: only the current
        {500, 340, 31, FacingRight, 0, -1, 0}, // the front has passed it (column 20)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wx << "," << c.wy << " front " << c.front);
        placePlayer(c.wx, c.wy);
        p.facing = c.facing;
        p.srcY = c.srcY;
        carryX(p) = 0;
        wallContact(p) = 0;
        airClock(p) = 0;
        flag(0) = c.front;
        step();
        EXPECT_EQ(carryX(p), c.carry);
        EXPECT_EQ(wallContact(p), c.wall);
    }
}

TEST_F(WaterSection, PlayerSplashesWhenItsFeetMeetOrLeaveTheWaterLowInTheRoom) {
    stageRecord.cameraY = 192;
    // Water in the front layer under world (200..215, 368..383).
    room.layers[0].tiles[23 * 80 + 12] = 124;
    reinstall();
    stageRecord.cameraY = 192;
    director();
    placePlayer(192, 300); // feet point (x, y + 45) dry
    airClock(*player()) = 0;
    step(2);
    EXPECT_EQ(count(KindSplashDrop), 0);
    placePlayer(192, 330); // (192, 375): the water tile
    step();
    EXPECT_EQ(soundCount("splash"), 1);
    EXPECT_GE(count(KindSplashDrop), 1);
    step();
    EXPECT_EQ(soundCount("splash"), 1) << "only on the change";
    placePlayer(192, 300);
    step();
    EXPECT_EQ(soundCount("splash"), 2) << "and on leaving";
}

TEST_F(WaterSection, CameraStepFollowsAGrowingFallSpeedAndAlternatesInASteadyFall) {
    director();
    ActorRecord& p = *player();
    airClock(p) = 5;
    speedY(p) = 6;
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        stageRecord.cameraY = 16;
        p.y = 97; // feet at world 159: the upper band
        step();
        steps.push_back(16 - stageRecord.cameraY);
        stageRecord.cameraY = 16;
        EXPECT_EQ(p.y, 97 + steps.back());
    }
    EXPECT_EQ(steps, (std::vector<int>{6, 4, 6, 4}));
    EXPECT_EQ(play.scrollLock, ScrollLockY);
}

TEST_F(WaterSection, CameraClampsAtTheTopAndBottomMovingThePlayerByTheClampedAmount) {
    ActorRecord& p = *player();
    director();
    airClock(p) = 0;
    // Upper band, the camera 3 px from the top: it moves 3, and so does the player.
    stageRecord.cameraY = 3;
    p.y = 100; // feet at world 149
    step();
    EXPECT_EQ(stageRecord.cameraY, 0);
    EXPECT_EQ(p.y, 103);
    // Lower band, 2 px from the lowest camera.
    stageRecord.cameraY = 190;
    p.y = 150; // feet at world 386
    step();
    EXPECT_EQ(stageRecord.cameraY, 192);
    EXPECT_EQ(p.y, 148);
    step();
    EXPECT_EQ(stageRecord.cameraY, 192);
    EXPECT_EQ(p.y, 148);
}

TEST_F(WaterSection, MiddleBandBringsThePlayerBackToScreenY96AndReleasesTheLock) {
    ActorRecord& p = *player();
    director();
    airClock(p) = 0;
    stageRecord.cameraY = 50;
    p.y = 150; // feet at world 246
    play.scrollLock = ScrollLockY;
    step();
    EXPECT_EQ(stageRecord.cameraY, 54);
    EXPECT_EQ(p.y, 146);
    for (int i = 0; i < 20 && play.scrollLock != 0; ++i)
        step();
    EXPECT_EQ(play.scrollLock, 0);
    EXPECT_LE(p.y, 96);
    const int16_t camera = stageRecord.cameraY;
    step(3);
    EXPECT_EQ(stageRecord.cameraY, camera) << "unlocked, the middle band leaves the camera alone";
}

TEST_F(WaterSection, DriftingPlatformCarriesDipsAndLoopsWithItsSegment) {
    ActorRecord* a = spawn(KindDriftingPlatform, 100, 180, 40, 10);
    ASSERT_EQ(stageRecord.segmentCount[0], 1);
    const CollisionSegment& seg = stageRecord.segments[0][0];
    EXPECT_EQ(seg.x1, 96);
    EXPECT_EQ(seg.x2, 144);
    EXPECT_EQ(seg.y1, 182);
    ActorRecord& p = *player();
    p.x = 110;
    p.y = 134; // feet at 182
    airClock(p) = 0;
    step();
    EXPECT_EQ(a->x, 99);
    EXPECT_EQ(seg.x1, 95);
    EXPECT_EQ(carryX(p), -1);
    EXPECT_EQ(a->y, 182) << "dips under the player";
    step();
    EXPECT_EQ(a->y, 182);
    carryX(p) = 0;
    airClock(p) = 3; // jumped off
    step();
    EXPECT_EQ(a->y, 180);
    EXPECT_EQ(carryX(p), 0);
    EXPECT_EQ(seg.y1, 182) << "the segment keeps its height";
    // Left of the room's edge it comes back 1352 px to the right, segment and all.
    while (a->x > -40)
        step(); // its right edge at the room's left edge
    const int16_t x1 = seg.x1;
    step();
    EXPECT_EQ(a->x, -41 + 1352);
    EXPECT_EQ(seg.x1, x1 - 1 + 1352);
}

TEST_F(WaterSection, LeaperSwimsRisesRearsUpLeapsAndResurfaces) {
    stageRecord.cameraY = 192;
    ActorRecord& p = *player();
    placePlayer(300, 330); // low in the room, feet above the leaper's belly
    ActorRecord* a = spawn(KindWaterLeaper, 330, 368 - 192, 64, 25);
    EXPECT_EQ(a->vars[LeaperHomeDepth], 368);
    std::vector<int> states{0};
    int minY = a->y, frames = 0;
    while (frames < 600 && alive(a)) {
        step();
        ++frames;
        p.x = static_cast<int16_t>(a->x); // keep the player near
        const int s = static_cast<int>(a->vars[LeaperStateSlot]);
        if (s != states.back()) states.push_back(s);
        minY = std::min<int>(minY, a->y);
        if (states.size() == 6) break;
    }
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_LT(minY, 368 - 192 - 40) << "it leaps clear of the water";
    EXPECT_EQ(soundCount("splash"), 2) << "out of and back into the water";
    EXPECT_EQ(a->srcX, 64);
    EXPECT_EQ(a->srcY, 80);
    EXPECT_EQ(a->hitW, 52);
}

TEST_F(WaterSection, LeaperBreaksApartForFortyPointsAndLeavesAtTheLeftEdge) {
    ActorRecord* a = spawn(KindWaterLeaper, 200, 100, 64, 25);
    step(3);
    a->hitPoints = 0;
    step();
    EXPECT_EQ(status.score, 40);
    EXPECT_EQ(soundCount("destroy"), 1);
    step(12);
    EXPECT_FALSE(alive(a));
    EXPECT_EQ(status.score, 40);
    ActorRecord* b = spawn(KindWaterLeaper, -70, 100, 64, 25);
    step(10);
    EXPECT_FALSE(alive(b));
}

TEST_F(WaterSection, CarrierSpawnerDropsTwoCarriersPerTenSecondsOnlyUpTop) {
    struct Case {
        const char* name;
        int cameraX, cameraY, playerX, extraActors;
        int expected;
    };
    const Case cases[] = {
        {"plain", 0, 0, 100, 0, 2},
        {"camera low", 0, 32, 100, 0, 0},
        {"past the limit", 320, 0, 100, 0, 0},
        {"player left of it", 0, 0, 10, 0, 0},
        {"crowded", 0, 0, 100, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoom(80, 27);
        stageRecord.cameraX = static_cast<int16_t>(c.cameraX);
        stageRecord.cameraY = static_cast<int16_t>(c.cameraY);
        player()->x = static_cast<int16_t>(c.playerX);
        // Other spawners, inert with the player left of them, fill the table.
        for (int i = 0; i < c.extraActors; ++i)
            spawn(KindDropCarrierSpawner, 300, 0, 1, 1, 20);
        flag(2) = 5;
        flag(3) = 5;
        spawn(KindDropCarrierSpawner, 50, 0, 1, 1, 20); // limit 320
        int carriers = 0;
        for (int t = 1; t <= 600; ++t) {
            const int before = count(KindDropCarrier);
            step();
            if (count(KindDropCarrier) > before) {
                ++carriers;
                EXPECT_TRUE(t == 200 || t == 500) << t;
                ActorRecord* dc = live(KindDropCarrier).back();
                EXPECT_EQ(dc->y, -24);
                EXPECT_GE(dc->x, 148 + 80);
                EXPECT_LE(dc->x, 148 + 140);
            }
        }
        EXPECT_EQ(carriers, c.expected);
        if (c.expected) {
            EXPECT_NE(flag(2), 5);
            EXPECT_NE(flag(3), 5);
        }
    }
}

} // namespace
