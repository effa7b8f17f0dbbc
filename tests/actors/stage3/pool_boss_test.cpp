// The pool boss: the gate bar's signal, the wait and the burst out of the wall, the card turn and
// its side piece, the leap direction, a scripted fight to its defeat and the way on into room 5,
// and the music fade trigger.
#include "actors/stage3/pool_boss.h"

#include <set>

#include "actors/stage3/pool_ascent_fixture.h"
#include "actors/stage3/pool_splashes.h"
#include "core/io.h"
#include "platform/pxtone.h"
#include "support/media.h"

using namespace poolboss;

namespace {

class PoolBossTest : public PoolAscentTest {
  protected:
    void SetUp() override {
        PoolAscentTest::SetUp();
        stage3Room(4, 110);
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
    }
    static int phase(const ActorRecord* b) { return whole(b->vars[BossPhase]); }
    // A boss past its wait, in the given phase, at full width on its first face.
    ActorRecord* bossIn(int phaseNow, int x, int y) {
        ActorRecord* b = spawn(KindPoolBoss, x, y, 80, 80);
        b->vars[BossPhase] = phaseNow;
        b->layer = LayerEnemy;
        return b;
    }
    uint8_t tile(int row, int column) {
        return stageRecord.tiles[1][row * stageRecord.layerWidth[1] + column];
    }
};

TEST_F(PoolBossTest, TheGateBarSinksItsTopAndSignalsOnExactlyItsHundredAndTwentiethFrameOfSinking) {
    ActorRecord* bar = spawn(KindPoolBossGateBar, 200, 120, 8, 48);
    stepFrame(); // well into the view: it starts sinking
    int frames = 0;
    while (flag(kFlagFightBegun) == 0 && frames < 400) {
        stepFrame();
        ++frames;
        if (alive(bar)) {
            EXPECT_EQ(bar->y + bar->height, 168) << "its lower edge stays";
            EXPECT_EQ(bar->srcY - 112, bar->y - 120) << "it shows the lower part of its cell";
        }
        if (frames == 72) {
            EXPECT_EQ(bar->height, 0) << "48 px gone in 72 frames";
        }
    }
    EXPECT_EQ(frames, 121) << "frames 0 to 120 of its sinking";
    EXPECT_FALSE(alive(bar));
}

TEST_F(PoolBossTest, ItWaitsHarmlessThenBurstsOutOfTheWallOnTheFrameItBecomesHittable) {
    ActorRecord* b = spawn(KindPoolBoss, 200, 80, 80, 80);
    stepFrames(10);
    EXPECT_EQ(count(KindPoolBossGateBar), 0);
    stepFrame();
    EXPECT_EQ(phase(b), PhaseBobbing) << "its 11th update sets out the bar, the side piece and a box";
    EXPECT_EQ(count(KindPoolBossGateBar), 1);
    EXPECT_EQ(count(KindPoolBossSidePiece), 1);
    EXPECT_EQ(count(KindHurtBox), 1);
    // A weapon on it takes nothing while it waits and bobs.
    ActorRecord* w = weapon(b->x + 20, b->y + 20, 16, 16, 4);
    flag(kFlagFightBegun) = 1;
    for (int i = 0; i < 30; ++i) {
        stepFrame();
        w->x = static_cast<int16_t>(b->x + 20);
        EXPECT_EQ(b->hitPoints, kBossHitPoints) << i;
        EXPECT_EQ(tile(5, 42), 1);
    }
    stepFrame();
    EXPECT_EQ(phase(b), PhaseLeaping) << "30 frames of bobbing after the fight began";
    EXPECT_EQ(b->layer, LayerEnemy);
    for (int row = 5; row <= 9; ++row)
        EXPECT_EQ(tile(row, 42), 0) << row;
    for (int col = 37; col <= 41; ++col)
        EXPECT_EQ(tile(10, col), 0) << col;
    EXPECT_EQ(tile(4, 42), 1);
    EXPECT_EQ(tile(10, 36), 1);
    EXPECT_EQ(tile(10, 42), 1);
    stepFrame();
    EXPECT_LT(b->hitPoints, kBossHitPoints) << "hittable from the burst-out frame on";
}

TEST_F(PoolBossTest, ATurnNarrowsToNothingShowsTheOtherFaceAndWidensAboutItsCentre) {
    ActorRecord* b = bossIn(PhaseResting, 100, 40); // in the air, the fight not begun: it stays
    spawn(KindPoolBossSidePiece, 180, 40, 6, 80);
    b->vars[BossTurning] = 1;
    const std::vector<int> widths = {76, 72, 68, 64, 60, 56, 48, 40, 32, 20, 8,
                                     8,  24, 36, 48, 56, 64, 68, 72, 76, 80};
    std::vector<int> seen;
    for (size_t i = 0; i < widths.size(); ++i) {
        stepFrame();
        seen.push_back(whole(b->vars[BossDrawW]));
        EXPECT_EQ(b->hitW, whole(b->vars[BossDrawW]) - 2);
        if (i == 10) {
            EXPECT_EQ(b->x, 136) << "narrowed about its centre";
        }
        EXPECT_EQ(b->srcY, i < 11 ? kFaceFirstY : kFaceOtherY) << i;
    }
    EXPECT_EQ(seen, widths);
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(b->vars[BossTurnStage], 0);
    // Its side piece: 1 px at full width, against its right end while it narrows.
    stepFrame();
    const ActorRecord* side = firstOf(KindPoolBossSidePiece);
    EXPECT_EQ(side->vars[VarDrawW], 1) << "the boss is 76 wide";
    EXPECT_EQ(side->x, b->x + 76);
    EXPECT_EQ(side->y, b->y);
}

TEST_F(PoolBossTest, ItLeapsAwayFromAPlayerFarToItsLeftOrFromBeyondTheRoomsEnd) {
    struct Case {
        const char* name;
        int from;
        int bossX, playerX, cameraX;
        int expected;
    };
    const std::vector<Case> cases = {
        {"bursting out, 65 px right of the player", PhaseBobbing, 97, 32, 0, kLeapLeft},
        {"bursting out, 64 px right of the player", PhaseBobbing, 96, 32, 0, kLeapRight},
        {"leaving a rest near the player", PhaseResting, 96, 32, 0, kLeapRight},
        {"leaving a rest beyond the room's right end", PhaseResting, 96, 32, 1700, kLeapLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(c.cameraX);
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* b = bossIn(c.from, c.bossX, 100);
        flag(kFlagFightBegun) = 1;
        b->vars[BossClock] = c.from == PhaseBobbing ? 30 : 60;
        b->vars[BossSplashSent] = 1;
        stepFrame();
        EXPECT_EQ(phase(b), PhaseLeaping);
        EXPECT_EQ(b->vars[BossTurning], c.expected);
        b->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(PoolBossTest, BeatenWhileRestingAtFullWidthItCountsThatFrameAsItsFirstTurnAndSinksAfterTwoMore) {
    ActorRecord* b = bossIn(PhaseResting, 120, 100);
    spawn(KindPoolBossSidePiece, 200, 100, 6, 80);
    flag(kFlagFightBegun) = 1;
    b->hitPoints = 0;
    int updates = 0;
    while (phase(b) != PhaseSinking && updates < 200) {
        stepFrame();
        ++updates;
        if (updates == 1) {
            EXPECT_EQ(status.score, kBossScore);
            EXPECT_EQ(b->layer, LayerScenery) << "out of combat";
            EXPECT_EQ(b->vars[BossTurnsAfterDefeat], 1);
        }
    }
    EXPECT_EQ(updates, 1 + 2 * 42) << "two full turns of 42 frames after the defeat frame";
    EXPECT_EQ(flag(kFlagProgress), kProgressSinking);
    EXPECT_EQ(status.score, kBossScore) << "scored once";
    stepFrame();
    EXPECT_EQ(count(KindPoolBossSidePiece), 0);
    EXPECT_EQ(b->vars[BossDrawW], 80) << "it no longer turns";
}

// The whole fight on a scripted weapon that strikes the boss whenever it can: the trigger creates
// it off screen, the view scrolls to it, the bar sinks, the boss bursts out, leaps, rests, sends
// drops into the pool, and is worn down to its defeat; it sinks away, the panels turn, and the
// trigger takes the player standing at the right end on into room 5.
TEST_F(PoolBossTest, AScriptedFightFromTheTriggerToTheWayOnIntoRoomFive) {
    spawn(KindPoolBossTrigger, 0, 0, 16, 16);
    spawn(KindTurningWallPanel, 1600 - 0, 144, 26, 64, 6, 0, FacingRight);
    stepFrame();
    ActorRecord* b = firstOf(KindPoolBoss);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, kBossScreenX);
    // The player walks on: the view follows until the bar has sunk.
    int frames = 0;
    while (flag(kFlagFightBegun) == 0 && frames++ < 600) {
        const ActorRecord* bar = firstOf(KindPoolBossGateBar);
        const bool scroll = bar == nullptr ? frames < 10 : bar->x >= 200;
        scrollStep(scroll ? 4 : 0);
    }
    ASSERT_EQ(flag(kFlagFightBegun), 1);
    const int bossWorldX = stageRecord.cameraX + b->x;
    EXPECT_GT(bossWorldX, 560);
    std::set<int> phases;
    int splashes = 0;
    ActorRecord* w = weapon(0, 0, 24, 24, 2);
    frames = 0;
    while (phase(b) < PhaseDefeated && frames++ < 4000) {
        w->x = static_cast<int16_t>(b->x + 2);
        w->y = static_cast<int16_t>(b->y + 20);
        const int before = count(KindPoolBossSplash);
        stepFrame();
        phases.insert(phase(b));
        if (count(KindPoolBossSplash) > before) ++splashes;
        EXPECT_GE(b->y, -200);
    }
    ASSERT_EQ(phase(b), PhaseDefeated);
    w->layer = LayerDead;
    EXPECT_TRUE(phases.count(PhaseLeaping) && phases.count(PhaseResting)) << "it leapt and rested";
    EXPECT_GT(splashes, 0) << "it sent drops into the pool";
    EXPECT_EQ(status.score, kBossScore);
    EXPECT_EQ(status.bossMaxHp, 0) << "no gauge";
    frames = 0;
    while (flag(kFlagProgress) < kProgressGone && frames++ < 1000)
        stepFrame();
    EXPECT_FALSE(alive(b));
    EXPECT_EQ(count(KindBossClearOrb), 0) << "a mid-stage fight leaves no orb";
    frames = 0;
    while (flag(kFlagProgress) != kProgressPanelsTurned && frames++ < 200)
        stepFrame();
    ASSERT_EQ(flag(kFlagProgress), kProgressPanelsTurned);
    // The player walks to the right end, standing.
    stageRecord.cameraX = stageRecord.prevCameraX = 1440;
    player()->x = 200;
    player()->srcY = 0;
    player()->hitPoints = 16;
    stepFrame();
    EXPECT_EQ(stageRecord.room, kNextRoom);
    EXPECT_EQ(stageRecord.cameraX, 0);
    EXPECT_EQ(stageRecord.cameraY, kNextRoomCameraY);
    EXPECT_EQ(player()->x, 16);
    EXPECT_EQ(player()->facing, FacingRight);
    EXPECT_EQ(count(KindFadeIn), 1);
}

TEST_F(PoolBossTest, TheTriggerTakesOnlyAStandingPlayerPastTheThresholdOnceThePanelsHaveTurned) {
    struct Case {
        const char* name;
        double progress;
        int srcY, hitPoints, worldLeft;
        bool takes;
    };
    const std::vector<Case> cases = {
        {"the way open", kProgressPanelsTurned, 0, 16, 1649, true},
        {"at the threshold", kProgressPanelsTurned, 0, 16, 1648, false},
        {"crouching", kProgressPanelsTurned, 48, 16, 1700, false},
        {"airborne", kProgressPanelsTurned, 96, 16, 1700, false},
        {"dead", kProgressPanelsTurned, 0, 0, 1700, false},
        {"the boss sinking", kProgressSinking, 0, 16, 1700, false},
        {"the boss gone, panels not turned", kProgressGone, 0, 16, 1700, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage3Room(4, 110);
        ActorRecord* t = spawn(KindPoolBossTrigger, 0, 0, 16, 16);
        t->vars[TriggerBossMade] = 1;
        flag(kFlagProgress) = c.progress;
        stageRecord.cameraX = stageRecord.prevCameraX = 1440;
        player()->x = static_cast<int16_t>(c.worldLeft - 1440 - player()->hitX);
        player()->srcY = static_cast<int16_t>(c.srcY);
        player()->hitPoints = static_cast<int16_t>(c.hitPoints);
        stepFrame();
        EXPECT_EQ(stageRecord.room == kNextRoom, c.takes);
        clearRoom();
    }
}

// The room change clears the table in the middle of the pass: the panels after the trigger in the
// table are gone with their room and write nothing into the next room's blackboard.
TEST_F(PoolBossTest, TheWayOnLeavesNothingOfRoomFourInRoomFivesBlackboard) {
    ActorRecord* t = spawn(KindPoolBossTrigger, 0, 0, 16, 16);
    t->vars[TriggerBossMade] = 1;
    spawn(KindTurningWallPanel, 100, 144, 26, 64, 6, 0, FacingRight);
    stepFrame();
    flag(kFlagProgress) = kProgressPanelsTurned;
    stageRecord.cameraX = stageRecord.prevCameraX = 1440;
    player()->x = 300;
    stepFrame();
    ASSERT_EQ(stageRecord.room, kNextRoom);
    for (int e = 0; e < kStageFlagCount; ++e)
        EXPECT_EQ(flag(e), 0) << e;
}

TEST_F(PoolBossTest, TheMusicFadeTriggerFadesAtThirtyLetsTheSongGoAtOneFiftyAndIgnoresAnEarlyPause) {
    writeOgg(dataDir / "bgm" / "3.ogg", 20 * 22050, 22050);
    playBgm("bgm\\3.ptcop");
    ASSERT_TRUE(platformMusicState().playing);
    spawn(KindMusicFadeTrigger, 0, 0, 16, 16);
    setInput(InputPauseDefault); // held from the start: newly pressed in the first frame only
    stepFrames(30);
    EXPECT_EQ(platformMusicState().fadeRemainingMs, 0) << "no fade yet, and the early PAUSE ignored";
    EXPECT_TRUE(platformMusicState().playing);
    stepFrame();
    EXPECT_GT(platformMusicState().fadeRemainingMs, 0) << "the fade began on its 31st update";
    stepFrames(119);
    EXPECT_FALSE(platformMusicState().loadedPath.empty());
    stepFrame();
    EXPECT_TRUE(platformMusicState().loadedPath.empty()) << "stopped and released on its 151st update";
}

} // namespace
