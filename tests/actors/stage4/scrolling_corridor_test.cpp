// The corridor's director: its fade-in with the lamps, the scroll that carries the player, EXPERT's
// ceiling blocks and root traps; the chain event with its growth, snap-back and curl; the links,
// the head's fireballs and the gate.
#include <cmath>

#include "actors/shared/exits.h"
#include "actors/stage4/corridor.h"
#include "actors/stage4/stage4_fixture.h"
#include "platform/pxtone.h"
#include "support/media.h"

using namespace corridor;

namespace {

class Corridor : public Stage4Test {
  protected:
    void SetUp() override {
        Stage4Test::SetUp();
        writeOgg(dataDir / "bgm" / "9.ogg", 22050, 22050);
    }
    // The corridor (tile layer 1 `width` tiles wide), the player standing at screen x 100.
    ActorRecord* corridor(int width, uint8_t difficulty = DifficultyNormal) {
        stageRoom(width);
        settings.difficulty = difficulty;
        player()->x = 100;
        return spawn(KindScrollCorridorDirector, 0, 0, 16, 16);
    }
    // Runs until the chain event starts; the director then scrolls 80 px further.
    void untilChain(ActorRecord* d) {
        runUntil([] { return count(KindChainFlail) > 0; }, 4000);
        ASSERT_EQ(count(KindChainFlail), 10);
        (void)d;
    }
    static double point(int j, bool y) { return flag(y ? chainY(j) : chainX(j)); }
    static ActorRecord* head() {
        for (ActorRecord* a : live(KindChainFlail))
            if (a->vars[FlailPoint] == kHeadPoint) return a;
        return nullptr;
    }
};

TEST_F(Corridor, OpensDarkPlacesTheLampsAtFrame121FadesInThenCarriesThePlayer) {
    ActorRecord* d = corridor(242);
    EXPECT_EQ(render.tileLayerAlpha[1], 1);
    EXPECT_EQ(play.scrollLock, ScrollLockX);
    stepFrames(121);
    EXPECT_EQ(count(KindBreakableLamp), 0);
    stepFrame();
    EXPECT_TRUE(songStarted("bgm\\9.ptcop"));
    ASSERT_EQ(count(KindBreakableLamp), 14);
    const std::vector<ActorRecord*> lamps = live(KindBreakableLamp);
    const int items[] = {ItemHeartsPlus5, ItemHeart, ItemLashUpgrade, ItemSubWeaponStraight, ItemHeart};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(lamps[k]->vars[LampItem], items[k]) << "lamp " << k;
    EXPECT_EQ(lamps[13]->x, 3496);
    EXPECT_EQ(render.tileLayerAlpha[3], 41);
    // 107 frames raise the alpha by 2 to 255; the camera has not moved.
    stepFrames(107);
    EXPECT_EQ(render.tileLayerAlpha[2], 255);
    EXPECT_EQ(d->vars[DirState], DirFadeIn);
    stepFrame();
    EXPECT_EQ(d->vars[DirState], DirScrolling);
    EXPECT_EQ(stageRecord.cameraX, 0);
    // Half a pixel a frame, the player keeping its world place.
    stepFrames(40);
    EXPECT_EQ(stageRecord.cameraX, 20);
    EXPECT_EQ(player()->x + stageRecord.cameraX, 100);
    EXPECT_EQ(lamps[1]->x + stageRecord.cameraX, 104);
}

TEST_F(Corridor, OnlyExpertRepaintsTheCeilingAndSendsOneRootTrapAtEachOfFourPlaces) {
    for (uint8_t difficulty : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
        SCOPED_TRACE(int{difficulty});
        freshRoom();
        ActorRecord* d = corridor(242, difficulty);
        runUntil([d] { return d->vars[DirState] == DirScrolling; }, 400);
        const bool expert = difficulty == DifficultyExpert;
        const int tiles[][2] = {{587, 87}, {588, 88}, {829, 103}, {830, 104},
                                {593, 87}, {594, 88}, {835, 103}, {836, 104}};
        for (const auto& t : tiles)
            EXPECT_EQ(stageRecord.tiles[1][t[0]], expert ? t[1] : 0) << "tile " << t[0];
        int traps = 0;
        while (stageRecord.cameraX + 320 < 1760) {
            const int before = count(KindCeilingRootTrap);
            stepFrame();
            if (count(KindCeilingRootTrap) > before) ++traps;
        }
        EXPECT_EQ(traps, expert ? 4 : 0);
    }
}

TEST_F(Corridor, TheChainHangsFromItsRootAndLengthensUntilItsGrowthReachesTen) {
    ActorRecord* d = corridor(40);
    untilChain(d);
    // Set up 80 px before the end, as a row four pixels apart running left from the root.
    EXPECT_EQ(stageRecord.cameraX + 320, 640 - 80);
    for (int j = 0; j < kChainPoints; ++j) {
        EXPECT_EQ(point(j, false), 288 - 4 * j);
        EXPECT_EQ(point(j, true), 112);
    }
    EXPECT_EQ(count(KindChainRoomGate), 1);
    ASSERT_EQ(count(KindEdgeExit), 1);
    EXPECT_EQ(live(KindEdgeExit)[0]->vars[exits::ExitTarget], 8);
    // The links ride their points, placed with the distance still to scroll.
    ActorRecord* link0 = live(KindChainFlail)[0];
    stepFrames(2);
    EXPECT_EQ(link0->x, whole(640 - stageRecord.cameraX - 320 + point(0, false)) - 7);
    // The growth speeds up to 0.16 a frame and stops once the chain has grown by 10.
    stepFrames(20);
    EXPECT_NEAR(d->vars[DirGrowth], -0.16, 1e-9);
    runUntil([d] { return d->vars[DirGrowthSum] <= -10; }, 400);
    stepFrames(3);
    const double sum = d->vars[DirGrowthSum];
    stepFrames(100);
    EXPECT_EQ(d->vars[DirGrowth], 0);
    EXPECT_EQ(d->vars[DirGrowthSum], sum);
    EXPECT_EQ(stageRecord.cameraX + 320, 640); // the scroll has stopped at the room's end
    EXPECT_EQ(point(0, false), 288);           // the root never moves
    EXPECT_EQ(point(0, true), 112);
}

TEST_F(Corridor, AHitSnapsTheChainBackButNeverShorterThanAtTheStart) {
    ActorRecord* d = corridor(40);
    untilChain(d);
    stepFrames(150);
    ASSERT_LT(d->vars[DirGrowthSum], -5);
    for (int blow = 0; blow < 6; ++blow) {
        head()->hitPoints -= 1;
        stepFrame();
        EXPECT_EQ(flag(kFlagChainPhase), kPhaseHeadHit) << "the head asks";
        stepFrame();
        EXPECT_EQ(flag(kFlagChainPhase), 0) << "the director answers at once";
        for (int t = 0; t < 10; ++t) {
            stepFrame();
            ASSERT_LT(d->vars[DirGrowthSum], 0);
        }
    }
    // Blow after blow the growth has run back to its start and stops there.
    EXPECT_GT(d->vars[DirGrowthSum], -0.8 - 0.4);
}

TEST_F(Corridor, AKillingBlowEndsTheEventTheLinksFallFromTheHeadAndTheGateRises) {
    ActorRecord* d = corridor(40);
    untilChain(d);
    stepFrames(200); // the camera stands at the room's end
    ASSERT_TRUE(platformMusicState().playing);
    ActorRecord* gate = live(KindChainRoomGate)[0];
    const int segment = whole(gate->vars[GateSegment]);
    const int score = status.score;
    head()->hitPoints = 0;
    stepFrame();
    EXPECT_EQ(flag(kFlagChainPhase), kPhaseHeadDestroyed) << "never left at the hit request";
    EXPECT_EQ(status.score, score + 600);
    EXPECT_EQ(count(KindBlockDebris), 3);
    stepFrame();
    EXPECT_EQ(flag(kFlagChainPhase), kPhaseEndStart);
    EXPECT_EQ(platformMusicState().fadeRemainingMs, 4000);
    // Link j falls at 170 - 15j, link 8 first.
    std::vector<int> fallAt(9, -1);
    while (flag(kFlagChainPhase) < 200) {
        stepFrame();
        std::vector<bool> standing(9, false);
        for (ActorRecord* l : live(KindChainFlail))
            if (l->vars[FlailPoint] < kHeadPoint) standing[whole(l->vars[FlailPoint])] = true;
        for (int j = 0; j < 9; ++j)
            if (!standing[j] && fallAt[j] < 0) fallAt[j] = whole(flag(kFlagChainPhase));
    }
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(fallAt[j], 170 - 15 * j) << "link " << j;
    // The gate rises a pixel every other frame from 160, its wall with it, and stops at 130.
    runUntil([] { return flag(kFlagChainPhase) > 400; }, 400);
    EXPECT_EQ(gate->y + gate->height, 130);
    EXPECT_EQ(stageRecord.segments[SegmentSetSolid][segment].y1, gate->y);
    EXPECT_EQ(stageRecord.segments[SegmentSetSolid][segment].y2, 130);
    EXPECT_FALSE(platformMusicState().playing);
}

TEST_F(Corridor, PauseDuringTheEndStopsTheSongAtOnce) {
    ActorRecord* d = corridor(40);
    untilChain(d);
    head()->hitPoints = 0;
    stepFrames(3);
    ASSERT_TRUE(platformMusicState().playing);
    setInput(settings.pausePadMask);
    stepFrame();
    EXPECT_FALSE(platformMusicState().playing);
    EXPECT_LT(flag(kFlagChainPhase), kPhaseSongStops);
}

TEST_F(Corridor, PointsOnTopOfEachOtherLeaveTheChainWhole) {
    ActorRecord* d = corridor(40);
    untilChain(d);
    for (int j = 0; j < kChainPoints; ++j) {
        flag(chainX(j)) = 288;
        flag(chainY(j)) = 112;
    }
    stepFrames(5);
    for (int j = 0; j < kChainPoints; ++j) {
        EXPECT_TRUE(std::isfinite(point(j, false))) << j;
        EXPECT_TRUE(std::isfinite(point(j, true))) << j;
    }
}

TEST_F(Corridor, TheLinksHurtByThemselvesWithoutTheDifficultyFactor) {
    for (uint8_t difficulty : {DifficultyNormal, DifficultyExpert}) {
        SCOPED_TRACE(int{difficulty});
        freshRoom();
        ActorRecord* d = corridor(40, difficulty);
        untilChain(d);
        stepFrames(200);
        ActorRecord* link = live(KindChainFlail)[4];
        player()->x = link->x, player()->y = wrap16(link->y - 8);
        invulnFrames(*player()) = 0;
        player()->hitPoints = 16;
        stepFrame();
        EXPECT_EQ(player()->hitPoints, 16 - (difficulty == DifficultyExpert ? 8 : 4));
        EXPECT_EQ(invulnFrames(*player()), 120);
    }
}

TEST_F(Corridor, TheHeadSpitsAFireballAtTheFortyFifthFrameOfAnOpenMouth) {
    ActorRecord* d = corridor(40);
    untilChain(d);
    ActorRecord* h = head();
    runUntil([h] { return h->vars[FlailMouth] == 1; }, 600);
    EXPECT_EQ(h->srcY, 79);
    EXPECT_EQ(h->height, 29);
    int frames = runUntil([] { return count(KindAimedFireball) > 0; }, 100);
    EXPECT_EQ(frames, 45);
    EXPECT_EQ(soundCount("fire"), 1);
    runUntil([h] { return h->vars[FlailMouth] == 0; }, 100);
    EXPECT_EQ(h->srcY, 0);
    EXPECT_EQ(h->height, 21);
}

TEST_F(Corridor, TheFireballAimsInStagesFourAndSixAndStaysPutElsewhere) {
    struct Case {
        int stage;
        int minMove, maxMove; // over three moves, toward the player
    };
    for (const Case c : {Case{4, 11, 13}, Case{6, 5, 8}, Case{1, 0, 0}}) {
        SCOPED_TRACE(c.stage);
        freshRoom();
        stageRecord.stage = static_cast<uint8_t>(c.stage);
        player()->x = 200, player()->y = 93;
        ActorRecord* f = spawn(KindAimedFireball, 100, 100, 14, 14);
        stepFrames(4); // the first frame does not move
        const int moved = static_cast<int>(std::lround(std::hypot(f->x - 100, f->y - 100)));
        EXPECT_GE(moved, c.minMove);
        EXPECT_LE(moved, c.maxMove);
    }
}

} // namespace
