// The pole-hurling boss in its arena: a whole fight through its four pole sequences to the orb, one
// sequence for a blow that passes two thresholds, backing off, the long leap's direction, the
// torso's joints and its gauge, and the defeat.
#include <cmath>
#include <set>

#include "actors/shared/boss_clear.h"
#include "actors/stage4/pole_boss.h"
#include "actors/stage4/stage4_fixture.h"
#include "core/io.h"
#include "support/media.h"

using namespace pole_boss;

namespace {

class PoleBoss : public Stage4Test {
  protected:
    void SetUp() override {
        Stage4Test::SetUp();
        writeOgg(dataDir / "bgm" / "boss.ogg", 22050, 22050);
    }
    // The arena as the entrance leaves it: the director's set-up made with the camera at the room's
    // start, the camera at its end, the player at screen x 170 past the lock, the floor strip laid
    // and the entrance gone; the fight begins with 96 hit points.
    void arena() {
        stageRoom(284);
        stageRecord.stage = 4;
        stageRecord.room = 9;
        spawn(KindPoleHurlerBossDirector, 0, 0, 16, 16);
        stepFrame();
        scrollStep(4544 - 320);
        player()->x = 170; // world x 4394
        player()->y = 160;
        runUntil([] { return flag(kFlagArena) == kArenaEntrance; }, 200);
        spawn(KindPoleHurlerBossEntrance, 4370 - stageRecord.cameraX, 90, 32, 56);
        runUntil([] { return flag(kFlagArena) == kArenaFight; }, 200);
        ASSERT_EQ(status.bossHp, kBossHitPoints);
        body = live(KindPoleHurlerBoss)[0];
        torso = live(KindPoleHurlerBossTorso)[0];
    }
    // One frame with the player kept unhurt (a puppet does not count its invulnerability down).
    void frame() {
        invulnFrames(*player()) = 1000;
        stepFrame();
    }
    double state() const { return body->vars[BodyState]; }
    ActorRecord* body = nullptr;
    ActorRecord* torso = nullptr;
};

TEST_F(PoleBoss, FallsInAndLandsOnTheArenaFloor) {
    arena();
    int frames = 0;
    while (state() != BodyDeciding && frames++ < 200)
        frame();
    EXPECT_EQ(body->y + body->height, kFloorY);
    EXPECT_EQ(soundCount("quake"), 1);
    EXPECT_EQ(flag(kFlagBodyState), BodyDeciding);
    EXPECT_NEAR(flag(kFlagUpperArm), 17 * kPi / 9, 1e-12) << "the arm at rest";
    EXPECT_EQ(status.bossMaxHp, 96);
}

TEST_F(PoleBoss, EachThresholdStartsOnePoleSequenceThroughEverySpareToTheOrb) {
    arena();
    std::vector<int> sequenceStates;
    std::set<int> statesSeen;
    std::vector<int> taken;
    int hurled = 0;
    const int hurledBefore = count(KindArenaPole);
    for (int t = 0; t < 9000 && state() < BodyGone; ++t) {
        // The player changes sides now and then; a blow of 6 whenever no pole sequence runs.
        if (t % 400 == 0) player()->x = static_cast<int16_t>(t % 800 == 0 ? 60 : 240);
        if (t % 150 == 0 && body->vars[BodySequence] == kSeqNone && state() < BodyDefeated && state() != 0)
            torso->hitPoints = static_cast<int16_t>(torso->hitPoints - 6);
        const int before = whole(state());
        frame();
        statesSeen.insert(whole(state()));
        if (whole(state()) != before && body->vars[BodySequence] != kSeqNone)
            sequenceStates.push_back(whole(state()));
        for (int e = kFirstSparePole; e <= kLastSparePole; ++e)
            if (flag(e) >= kPoleHeld && std::find(taken.begin(), taken.end(), e) == taken.end())
                taken.push_back(e);
        hurled = hurledBefore - count(KindArenaPole);
    }
    ASSERT_EQ(state(), BodyGone);
    for (int s = BodyAirborne; s <= BodyCollapse; ++s)
        EXPECT_TRUE(statesSeen.count(s)) << "state " << s;
    // Four sequences, each spare taken once; the boss's own pole and three spares are hurled.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{21, 22, 23, 24}));
    EXPECT_GE(hurled, 4);
    EXPECT_EQ(status.score, 3000);
    runUntil([] { return count(KindBossClearOrb) > 0; }, 60);
    ASSERT_GE(count(KindBossClearOrb), 1);
    const ActorRecord* orb = live(KindBossClearOrb)[0];
    EXPECT_EQ(orb->scratch, 1) << "the main spark";
    EXPECT_EQ(orb->vars[boss_clear::OrbCentreX], 152);
    EXPECT_EQ(orb->vars[boss_clear::OrbCentreY], 64);
    EXPECT_EQ(status.bossGaugeY, -32);
}

TEST_F(PoleBoss, ABlowPastTwoThresholdsStartsOneSequenceTheNextAfterTheSweep) {
    arena();
    runUntil([this] { return state() == BodyDeciding; }, 200);
    torso->hitPoints = 50;
    frame();
    frame();
    EXPECT_EQ(body->vars[BodyThreshold], 54);
    EXPECT_EQ(body->vars[BodySequence], kSeqCrossed);
    runUntil([this] { return state() == BodySweep; }, 3000);
    ASSERT_EQ(state(), BodySweep);
    EXPECT_EQ(body->vars[BodyThreshold], 54);
    runUntil([this] { return body->vars[BodySequence] == kSeqNone; }, 100);
    frame();
    EXPECT_EQ(body->vars[BodySequence], kSeqCrossed);
    EXPECT_EQ(body->vars[BodyThreshold], 36);
}

TEST_F(PoleBoss, StruckDuringASlowWalkItBacksOffForThirtyFourFrames) {
    arena();
    runUntil([this] { return state() == BodyWalking && std::fabs(body->vars[BodySpeedX]) == 1; }, 1000);
    ASSERT_EQ(state(), BodyWalking);
    torso->hitPoints = 90;
    frame();
    frame();
    EXPECT_EQ(body->vars[BodyMarker], 34);
    EXPECT_EQ(body->vars[BodySpeedX], body->facing == FacingRight ? -2 : 2);
}

TEST_F(PoleBoss, ALongLeapNeverGoesBackwards) {
    struct Case {
        int facing, bossX, playerX, speed;
    };
    const Case cases[] = {
        {FacingRight, 40, 250, 3}, {FacingRight, 40, 80, 1},   {FacingRight, 200, 20, 1},
        {FacingLeft, 200, 20, -4}, {FacingLeft, 200, 210, -1}, {FacingLeft, 40, 250, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.bossX << " " << c.playerX);
        freshRoom();
        arena();
        body->facing = static_cast<int16_t>(c.facing);
        body->x = static_cast<int16_t>(c.bossX);
        body->vars[BodyState] = BodyLongLeap;
        body->vars[BodyClock] = 33;
        player()->x = static_cast<int16_t>(c.playerX + (c.facing == FacingRight ? 14 : -14));
        frame();
        EXPECT_EQ(state(), BodyAirborne);
        EXPECT_EQ(body->vars[BodySpeedX], c.speed);
    }
}

TEST_F(PoleBoss, TheTorsoHangsTheArmFromItsShoulderAndHidesItWhenTurning) {
    arena();
    runUntil([this] { return state() == BodyDeciding; }, 200);
    frame();
    // Pose 0: shoulder 11 px in from the arm's side, 19 down; a 12 px upper arm, a 15 px forearm.
    const bool right = torso->facing == FacingRight;
    const double ax = right ? torso->x + 11 : torso->x + torso->width - 11, ay = torso->y + 19;
    EXPECT_EQ(flag(kFlagShoulderX), ax);
    EXPECT_EQ(flag(kFlagShoulderY), ay);
    const double upper = right ? flag(kFlagUpperArm) : kTwoPi - flag(kFlagUpperArm);
    EXPECT_NEAR(std::hypot(flag(kFlagElbowX) - ax, flag(kFlagElbowY) - ay), 12, 1e-9);
    EXPECT_NEAR(flag(kFlagElbowX), ax + 12 * std::sin(upper), 1e-9);
    EXPECT_NEAR(std::hypot(flag(kFlagHandX) - flag(kFlagElbowX), flag(kFlagHandY) - flag(kFlagElbowY)), 15,
                1e-9);
    // In the 48-wide turning pose both arm segments hide and the hand sits on the torso.
    runUntil([] { return flag(kFlagTorsoPose) == 2; }, 2000);
    ASSERT_EQ(flag(kFlagTorsoPose), 2);
    frame();
    EXPECT_EQ(flag(kFlagShoulderX), kHiddenJoint);
    for (ActorRecord* arm : live(KindPoleHurlerBossArm))
        EXPECT_EQ(arm->layer, LayerTrigger);
}

TEST_F(PoleBoss, DefeatedMidLeapItFallsCrumblesFadesTheSongAndStopsItAtClockEighty) {
    arena();
    playBgm("bgm\\boss.ptcop");
    runUntil([this] { return state() == BodyAirborne && body->vars[BodySpeedY] < 0; }, 3000);
    ASSERT_EQ(state(), BodyAirborne);
    torso->hitPoints = 0;
    frame();
    frame();
    EXPECT_EQ(state(), BodyDefeated);
    EXPECT_EQ(torso->damage, DamageNone);
    EXPECT_EQ(torso->vars[VarTouch], -1) << "no more blows";
    runUntil([this] { return body->y + body->height == kFloorY && body->vars[BodyClock] == 1; }, 200);
    const int gauge = status.bossGaugeY;
    int stoppedAt = -1;
    while (state() == BodyDefeated) {
        const int clock = whole(body->vars[BodyClock]);
        frame();
        if (stoppedAt < 0 && !platformMusicState().playing) stoppedAt = clock;
    }
    EXPECT_EQ(stoppedAt, 80);
    EXPECT_EQ(status.bossGaugeY, std::max(-32, gauge - 117));
    EXPECT_EQ(state(), BodyCollapse);
    runUntil([this] { return state() >= BodyLyingHolding; }, 200);
    EXPECT_EQ(body->srcY, 432);
    frame();
    EXPECT_EQ(torso->srcY, 447);
    EXPECT_EQ(torso->srcX, state() == BodyLyingHolding ? 80 : 112);
}

} // namespace
