// The route finder's tally of hit points taken from enemies that bar the way without a gauge: what
// it credits and what it must not (a weak enemy, one that leaves with hit points, a boss shown by
// its gauge).
#include <gtest/gtest.h>

#include "barrier.h"
#include "core/actor.h"
#include "core/state.h"

namespace {

constexpr uint8_t kHead = 40, kBat = 41;

class BarrierTallyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearActorTable();
        status.bossHp = 0;
        file(0, LayerPlayer, 16); // the player, never counted
    }
    void TearDown() override {
        clearActorTable();
        status.bossHp = 0;
    }
    static ActorRecord* file(uint8_t kind, uint8_t layer, int16_t hitPoints) {
        ActorRecord r{};
        r.kind = kind;
        r.layer = layer;
        r.hitPoints = hitPoints;
        restoreActor(r);
        return actorTable[actorCount - 1];
    }
};

TEST_F(BarrierTallyTest, CreditsEveryBlowToABarringEnemyDownToItsFall) {
    ActorRecord* head = file(kHead, LayerEnemy, 40);
    ActorRecord* bat = file(kBat, LayerEnemy, 3);
    BarrierTally tally({});
    tally.look(); // learns who is there
    head->hitPoints = 37;
    bat->hitPoints = 0;
    tally.look();
    EXPECT_EQ(tally.seen().taken, 3u); // the bat is no barrier
    head->hitPoints = -2;
    head->layer = LayerDead;
    tally.look();
    EXPECT_EQ(tally.seen().taken, 40u); // the fall counts to 0, not below
    EXPECT_TRUE(tally.seen().kinds.test(kHead));
    EXPECT_FALSE(tally.seen().kinds.test(kBat));
}

TEST_F(BarrierTallyTest, ALeavingEnemyAndABossUnderItsGaugeAreNotCredited) {
    ActorRecord* head = file(kHead, LayerEnemy, 40);
    ActorRecord* boss = file(kBat, LayerEnemy, 30);
    BarrierTally tally({});
    tally.look();
    head->layer = LayerDead;
    removeDeadActors(); // the head leaves the table with its hit points
    status.bossHp = 30;
    boss->hitPoints = 20;
    tally.look();
    EXPECT_EQ(tally.seen().taken, 0u);
}

// A move begins from the last one's state: a head worn below the mark is still known by its kind,
// and the move's first look credits nothing that the move before already counted.
TEST_F(BarrierTallyTest, AWornHeadIsStillCreditedInTheNextMove) {
    ActorRecord* head = file(kHead, LayerEnemy, 40);
    BarrierTally first({});
    first.look();
    head->hitPoints = 5;
    first.look();
    BarrierTally next(first.seen());
    next.look();
    EXPECT_EQ(next.seen().taken, 35u);
    head->hitPoints = 1;
    next.look();
    EXPECT_EQ(next.seen().taken, 39u);
}

} // namespace
