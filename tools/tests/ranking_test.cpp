// The route finder's ranking: hit points kept weigh against the way made (in the boss fight, against
// the boss's hit points taken, at its share of a life), a dying player has lost the life, the beam
// keeps the best of each place, and the search backs up to the places just below it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actor.h"
#include "core/stage.h"
#include "core/state.h"
#include "goal.h"
#include "ranking.h"

namespace {

Standing fighting(int hitPoints, int bossTaken) {
    Standing s;
    s.leg = Standing::Fight;
    s.lives = 3;
    s.hitPoints = hitPoints;
    s.bossMaxHp = 96;
    s.way = 2e6 + kWayPerBossHitPoint * bossTaken;
    return s;
}

Standing walking(int hitPoints, double x) {
    Standing s;
    s.lives = 3;
    s.hitPoints = hitPoints;
    s.way = x;
    return s;
}

// One candidate kept its hit points, the other traded some for way or for the boss's hit points.
struct Trade {
    const char* what;
    Standing kept, traded;
    bool tradeWins;
};

TEST(RouteRanking, AHitTakenRanksBelowUnlessItBoughtMoreThanItsShare) {
    const Trade trades[] = {
        // The boss (96) against a full life (16): a hit point is worth 6 of the boss's, and half as
        // much again.
        {"a hit of 3 for 12 of the boss's", fighting(10, 20), fighting(7, 32), false},
        {"a hit of 3 for 18 of the boss's: only even", fighting(10, 20), fighting(7, 38), false},
        {"a hit of 3 for 28 of the boss's", fighting(10, 20), fighting(7, 48), true},
        {"a blow for nothing", fighting(10, 20), fighting(6, 20), false},
        // On the way, a hit of 3 outweighs four moves' walk, not five.
        {"a hit of 3 to be four moves on", walking(13, 1000), walking(10, 1240), false},
        {"a hit of 3 to be five moves on", walking(13, 1000), walking(10, 1300), true},
    };
    for (const Trade& t : trades)
        EXPECT_EQ(worth(t.traded) > worth(t.kept), t.tradeWins) << t.what;
}

TEST(RouteRanking, HitPointsCountForNothingInTheScenesAfterTheBoss) {
    Standing tally = walking(16, 5e6);
    tally.leg = Standing::Scene;
    Standing hurt = tally;
    hurt.hitPoints = 2;
    EXPECT_EQ(worth(tally), worth(hurt));
}

TEST(RouteRanking, TheBeamKeepsTheBestOfEachPlaceMostLivesFirstAndSparesBehindIt) {
    const std::vector<Ranked> tried = {
        {true, 3, 500, "a"},   // 0
        {true, 3, 900, "b"},   // 1
        {true, 2, 5000, "c"},  // 2: furthest, but a life down
        {true, 3, 700, "b"},   // 3: b again, worse
        {false, 3, 9000, "d"}, // 4: lost
        {true, 3, 600, "e"},   // 5
        {true, 3, 600, "f"},   // 6: ties with e, after it
    };
    const Picked p = pickBeam(tried, 2, 2);
    EXPECT_EQ(p.beam, (std::vector<size_t>{1, 5}));
    EXPECT_EQ(p.spare, (std::vector<size_t>{6, 0}));
    const Picked all = pickBeam(tried, 9, 9);
    EXPECT_EQ(all.beam, (std::vector<size_t>{1, 5, 6, 0, 2}));
    EXPECT_TRUE(all.spare.empty());
}

TEST(RouteRanking, BackingUpGivesTheLatestUsableSparesFirstThenOlderOnesEachOnce) {
    const auto any = [](const std::string&) { return true; };
    BackUps<std::string> backUps(3);
    backUps.keep({"step 0"});
    backUps.keep({"step 1"});
    backUps.keep({"step 2 falling", "step 2"});
    backUps.keep({"step 3 falling"}); // step 0 falls off: three steps are kept
    const auto standing = [](const std::string& s) { return s.find("falling") == std::string::npos; };
    EXPECT_EQ(backUps.backUp(standing), (std::vector<std::string>{"step 2"})); // step 3 passed over
    EXPECT_EQ(backUps.backUp(any), (std::vector<std::string>{"step 1"}));
    EXPECT_EQ(backUps.backUp(any), std::nullopt);
}

class RouteStandingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearActorTable();
        ActorRecord p{};
        p.layer = LayerPlayer;
        p.hitPoints = 5;
        p.x = 100;
        restoreActor(p);
        status.lives = 3;
        status.bossHp = 0;
        status.bossMaxHp = 0;
        stageRecord.stage = 4;
        stageRecord.room = 9;
        stageRecord.cameraX = 0;
        stageRecord.cameraY = 0;
    }
    void TearDown() override {
        clearActorTable();
        status = {};
    }
};

TEST_F(RouteStandingTest, ADyingPlayerHasLostTheLifeBeforeTheCountDrops) {
    const Goal goal = *parseGoal("boss", 1, "");
    EXPECT_EQ(standingNow(goal, {}).lives, 3);
    player()->hitPoints = 0;
    EXPECT_EQ(standingNow(goal, {}).lives, 2);
}

TEST_F(RouteStandingTest, TheFightRunsFromTheGaugeShowingAndWeighsTheBossAgainstThePlayer) {
    const Goal goal = *parseGoal("boss", 1, "");
    Seen seen;
    EXPECT_EQ(standingNow(goal, seen).leg, Standing::Way);
    seen.boss = 1;
    status.bossMaxHp = 96;
    status.bossHp = 60;
    const Standing s = standingNow(goal, seen);
    EXPECT_EQ(s.leg, Standing::Fight);
    EXPECT_EQ(s.bossMaxHp, 96);
    EXPECT_DOUBLE_EQ(s.way, 2e6 + 36 * kWayPerBossHitPoint);
    EXPECT_DOUBLE_EQ(hitPointWorth(s), kWayPerBossHitPoint * 6 * kFightMargin);
}

} // namespace
