// The throne boss: materializing at its points, when it can be hit, its cast and its vanish into
// a hurting ring, the decoy swarm on the harder settings, its defeat and the black circle that
// hands play over to the final room; the swarm's modes and the cast fireballs.
#include "actors/stage6/throne_boss.h"

#include <cmath>

#include "actors/stage6/stage6_fixture.h"
#include "actors/stage6/throne_room.h"

namespace {

class ThroneBoss : public Stage6Test {
  protected:
    void SetUp() override {
        Stage6Test::SetUp();
        stageRecord.room = 8;
        flag(kFlagScene) = SceneDropsGone;
    }
    // The boss at a chosen point, with the swarm that has just closed in on it.
    ActorRecord* bossAt(int point) {
        ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
        b->vars[BossPoint] = point;
        stepFrame();
        flag(kFlagSwarmRadius) = kSwarmArrived;
        return b;
    }
    // The 32 members as the throne room's director places them.
    static void swarms() {
        flag(kFlagSwarm1Mode) = flag(kFlagSwarm2Mode) = SwarmHidden;
        for (int i = 0; i < 32; ++i)
            spawn(KindRingSwarmMember, 1000, 1000, 26, 14, 0, i < 16 ? kFlagSwarm1Mode : kFlagSwarm2Mode,
                  i < 16 ? kFlagSwarm1X : kFlagSwarm2X, i < 16 ? kFlagSwarm1Y : kFlagSwarm2Y, i,
                  i % 16 < 8 ? 320 : 640);
    }
    template <typename Done> int runUntil(Done done, int most = 3000) {
        int frames = 0;
        while (!done() && frames < most)
            stepFrame(), ++frames;
        return frames;
    }
};

TEST_F(ThroneBoss, MaterializesAtItsPointFacingTheHunterAndFacingInwardAtTheEnds) {
    struct Case {
        int point, playerX, facing;
    };
    for (Case c : {Case{0, 300, 1}, Case{6, 0, 0}, Case{3, 0, 0}, Case{3, 300, 1}, Case{0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "point " << c.point << " player " << c.playerX);
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* b = bossAt(c.point);
        stepFrame();
        EXPECT_EQ(b->vars[BossState], BossMaterializing);
        EXPECT_EQ(b->x, kBossPoints[c.point][0] - 16);
        EXPECT_EQ(b->y, kBossPoints[c.point][1] - 8);
        EXPECT_EQ(b->layer, LayerScenery);
        EXPECT_EQ(b->tintR, 0);
        EXPECT_EQ(flag(kFlagSwarm1Mode), SwarmHidden);
        stepFrames(9);
        EXPECT_EQ(b->srcY, 256);
        EXPECT_EQ(b->height, 80);
        EXPECT_EQ(b->y, kBossPoints[c.point][1] - 32);
        EXPECT_EQ(b->facing, c.facing);
        runUntil([&] { return b->layer == LayerEnemy; }, 40);
        EXPECT_EQ(b->tintR, 255);
        EXPECT_EQ(b->vars[BossState], BossRaisingHand);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

// Play keeps the boss's points in 0..6; a point from anywhere else (a crafted saved state) still
// names one of the seven, counted round from the last, and the swarms gather there.
TEST_F(ThroneBoss, APointOutsideTheSevenStillNamesOneOfThem) {
    struct Case {
        double point;
        int row;
    };
    for (Case c : {Case{-1, 6}, Case{4294967295.0, 6}, Case{-3, 4}, Case{9, 2}}) {
        SCOPED_TRACE(testing::Message() << "point " << c.point);
        ActorRecord* b = bossAt(0);
        b->vars[BossPoint] = c.point;
        b->vars[BossDecoyPoint] = c.point;
        stepFrame();
        const int row = c.row;
        EXPECT_EQ(flag(kFlagSwarm1X), kBossPoints[row][0]);
        EXPECT_EQ(flag(kFlagSwarm1Y), kBossPoints[row][1]);
        EXPECT_EQ(flag(kFlagSwarm2X), kBossPoints[row][0]);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

TEST_F(ThroneBoss, ItCanBeHitOnlyOnceFullyShown) {
    ActorRecord* b = bossAt(3);
    stepFrames(3);
    GameFixture::weapon(kIdleKind, b->x, b->y, 32, 64, 2);
    stepFrames(5);
    EXPECT_EQ(b->hitPoints, 96); // fading in
    runUntil([&] { return b->layer == LayerEnemy; }, 40);
    stepFrame();
    EXPECT_LT(b->hitPoints, 96);
    EXPECT_EQ(status.bossHp, b->hitPoints);
}

// One whole cycle with the swarm: closing in, materializing, the hand, three fireballs at the
// hunter's column, the vanish into an expanding ring that hurts, and a new point.
TEST_F(ThroneBoss, OneCycleFromTheSwarmToANewPoint) {
    swarms();
    ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
    player()->x = 200, player()->y = 150;
    const int closing = runUntil([&] { return whole(b->vars[BossState]) == BossMaterializing; });
    EXPECT_NEAR(closing, 107, 3);
    runUntil([&] { return whole(b->vars[BossState]) == BossCasting; }, 100);
    EXPECT_EQ(b->srcX, 32);
    runUntil([&] { return count(KindTargetPointFireball) == 3; }, 40);
    ASSERT_EQ(count(KindTargetPointFireball), 3);
    EXPECT_EQ(soundCount("fire"), 1);
    std::vector<double> speeds;
    for (ActorRecord* f : live(KindTargetPointFireball))
        speeds.push_back(std::hypot(f->vars[FireballVelX], f->vars[FireballVelY]));
    EXPECT_EQ(speeds, (std::vector<double>{3, 3.5, 2.5}));
    runUntil([&] { return whole(b->vars[BossState]) == BossVanishing; }, 60);
    runUntil([&] { return b->layer == LayerTrigger; }, 60);
    EXPECT_EQ(flag(kFlagSwarm1Mode), SwarmSpreadingStill);
    EXPECT_EQ(soundCount("d_wing"), 1);
    stepFrame();
    for (ActorRecord* m : live(KindRingSwarmMember))
        EXPECT_EQ(m->layer, m->vars[SwarmIndex] < 16 ? LayerHazard : LayerTrigger);
    runUntil([&] { return whole(b->vars[BossState]) == BossWaiting; }, 300);
    EXPECT_EQ(b->vars[BossState], BossWaiting);
    EXPECT_EQ(flag(kFlagSwarmRadius), 1);
    EXPECT_EQ(flag(kFlagSwarm1Mode), SwarmGathering);
}

TEST_F(ThroneBoss, TheDecoySwarmJoinsOnlyOnHardAndExpertAtThirtySixHitPoints) {
    struct Case {
        uint8_t difficulty;
        int hp;
        bool two;
    };
    for (Case c : {Case{DifficultyNormal, 10, false}, Case{DifficultyHard, 37, false},
                   Case{DifficultyHard, 36, true}, Case{DifficultyExpert, 20, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << " " << c.hp);
        settings.difficulty = c.difficulty;
        ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
        b->vars[BossState] = BossVanishing;
        b->vars[BossClock] = 30;
        b->hitPoints = static_cast<int16_t>(c.hp);
        b->layer = LayerTrigger;
        b->tintR = b->tintG = b->tintB = 0;
        flag(kFlagSwarm2Mode) = SwarmHidden;
        flag(kFlagSwarmRadius) = kSwarmArrived;
        stepFrame();
        EXPECT_EQ(b->vars[BossState], BossWaiting);
        EXPECT_EQ(b->vars[BossTwoSwarms], c.two ? 1 : 0);
        EXPECT_EQ(flag(kFlagSwarm2Mode), c.two ? SwarmGathering : SwarmHidden);
        if (c.two) {
            EXPECT_NE(b->vars[BossDecoyPoint], b->vars[BossPoint]);
        }
        b->layer = LayerDead;
        stepFrame();
    }
}

// The defeat to the hand-over: the song let go, the swarm broken up, the gatherings, the last
// vanish and the black circle, which closes the throne room, loads the final room with its own
// tile picture and opens again once the final boss is in place.
TEST_F(ThroneBoss, BeatenItVanishesAndTheBlackCircleCarriesPlayToTheFinalRoom) {
    playBgm("bgm\\vespern.ptcop");
    writePngFile(dataDir / "data" / "stage6" / "map2d.png", 256, 256,
                 std::vector<uint32_t>(256 * 256, 0x404040));
    swarms();
    ActorRecord* director = spawn(KindThroneRoomDirector, 0, 0, 16, 16);
    director->vars[ThronePhase] = ThroneFight;
    director->vars[ThroneClock] = 30;
    ActorRecord* b = bossAt(2);
    runUntil([&] { return b->layer == LayerEnemy; }, 60);
    b->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(flag(kFlagScene), SceneBossDown);
    stepFrame(); // the members see their swarms hidden
    EXPECT_EQ(flag(kFlagScene), SceneSwarmBroken);
    EXPECT_EQ(b->vars[BossState], BossDying);
    EXPECT_TRUE(platformMusicState().loadedPath.empty());
    EXPECT_EQ(count(KindRingSwarmMember), 8); // only the first swarm's outer ring stays
    stepFrames(140);
    EXPECT_EQ(b->layer == LayerScenery || b->layer == LayerTrigger, true);
    EXPECT_GE(count(KindDestroyBurst), 1);
    EXPECT_EQ(stageRecord.shakeOffset, whole(director->vars[ThroneClock] - 1) % 3);
    runUntil([&] { return whole(b->vars[BossState]) == BossLastVanish; }, 1500);
    ASSERT_EQ(b->vars[BossState], BossLastVanish);
    EXPECT_EQ(b->vars[BossGatherings], 11);
    runUntil([&] { return count(KindBlackoutCircleTransition) == 1; }, 30);
    EXPECT_EQ(soundCount("black"), 1);
    ActorRecord* circle = live(KindBlackoutCircleTransition)[0];
    stepFrames(2);
    // counted by kind: a record freed frames ago may hold a newer actor by now
    EXPECT_EQ(count(KindThroneBoss), 0);
    // The circle grows by 4 a frame to cover the screen, then the room closes and room 9 loads.
    runUntil([&] { return stageRecord.room == 9; }, 200);
    EXPECT_EQ(stageRecord.room, 9);
    EXPECT_GE(circle->width, 360);
    EXPECT_EQ(count(KindRingSwarmMember), 0);
    EXPECT_EQ(count(KindThroneRoomDirector), 0);
    PictureView view;
    ASSERT_TRUE(platformPictureView(stageRecord.tilePicture, &view));
    EXPECT_EQ(view.path, "data\\stage6\\map2d.png");
    stepFrames(2);
    EXPECT_EQ(circle->layer, LayerAboveTile4);
    EXPECT_EQ(count(KindSummoningWisp), 1);
    stepFrames(30); // held black until the final boss is in place
    EXPECT_EQ(circle->vars[BlackoutState], BlackoutLoading);
    flag(kFlagFinalBossPlaced) = 160;
    stepFrame();
    EXPECT_EQ(songsStartedCount("bgm\\vespern2.ptcop"), 1);
    EXPECT_EQ(circle->x, 160);
    EXPECT_EQ(circle->y, 96);
    runUntil([&] { return !alive(circle); }, 100);
    EXPECT_EQ(flag(kFlagFightSignal), 1);
}

TEST_F(ThroneBoss, TheSwarmsModeDecidesWhetherItHurtsAndSpins) {
    struct Case {
        int mode;
        uint8_t layer;
        bool spins;
    };
    for (Case c : {Case{SwarmGathering, LayerScenery, true}, Case{SwarmGatheringHurts, LayerHazard, true},
                   Case{SwarmSpreading, LayerHazard, true}, Case{SwarmSpreadingStill, LayerHazard, false},
                   Case{SwarmHidden, LayerTrigger, false}}) {
        SCOPED_TRACE(c.mode);
        flag(kFlagSwarm1Mode) = c.mode;
        flag(kFlagSwarm1X) = 160, flag(kFlagSwarm1Y) = 120;
        flag(kFlagSwarmRadius) = c.mode < SwarmSpreading ? 1 : 320;
        ActorRecord* m =
            spawn(KindRingSwarmMember, 0, 0, 26, 14, 0, kFlagSwarm1Mode, kFlagSwarm1X, kFlagSwarm1Y, 2, 100);
        stepFrame();
        const double angle = m->vars[SwarmAngle];
        stepFrame();
        EXPECT_EQ(m->layer, c.layer);
        EXPECT_EQ(m->vars[SwarmAngle] != angle, c.spins);
        m->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(ThroneBoss, ACastFireballFliesAtItsPointAndIsStruckDownForTenPoints) {
    ActorRecord* f = spawn(KindTargetPointFireball, 100, 100, 16, 32, 0, 0, 100, 200, 6, 0);
    EXPECT_NEAR(f->vars[VarAngle], 3.141592654, 1e-9); // pointing down
    stepFrames(3);
    EXPECT_EQ(f->x, 100);
    EXPECT_EQ(f->y, 106); // the drawn place trails one step
    f->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(f));
    EXPECT_EQ(status.score, 10);
    // One aimed at its own start point is gone at once; one that leaves the view goes 32 px out.
    ActorRecord* still = spawn(KindTargetPointFireball, 100, 100, 16, 32, 0, 0, 100, 100, 6, 0);
    EXPECT_EQ(still->layer, LayerDead);
    ActorRecord* away = spawn(KindTargetPointFireball, 300, 100, 16, 32, 0, 0, 400, 100, 8, 0);
    int lastX = away->x;
    runUntil(
        [&] {
            if (!alive(away)) return true;
            lastX = away->x;
            return false;
        },
        100);
    EXPECT_GT(lastX, 320 + 32 - 4);
    EXPECT_LE(lastX, 320 + 32);
}

} // namespace
