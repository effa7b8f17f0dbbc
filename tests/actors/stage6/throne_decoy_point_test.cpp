// Where the throne boss's decoy swarm flies: each point of the boss has its own one or two decoy
// points across the room, and the decoy swarm's centre is that point.
#include <map>
#include <set>

#include "actors/stage6/stage6_fixture.h"
#include "actors/stage6/throne_boss.h"
#include "actors/stage6/throne_room.h"

namespace {

class ThroneDecoyPoint : public Stage6Test {};

TEST_F(ThroneDecoyPoint, EachPointOfTheBossHasItsOwnDecoyPoints) {
    const std::map<int, std::set<int>> decoys = {{0, {3, 5}}, {1, {4, 6}}, {2, {5}},   {3, {0, 6}},
                                                 {4, {1}},    {5, {0, 2}}, {6, {1, 3}}};
    const int points[7][2] = {{16, 56}, {40, 160}, {96, 112}, {160, 160}, {224, 112}, {280, 160}, {304, 56}};
    stageRecord.room = 8;
    flag(kFlagScene) = SceneDropsGone;
    settings.difficulty = DifficultyHard;
    std::map<int, std::set<int>> seen;
    for (int trial = 0; trial < 300; ++trial) {
        // The boss at the end of a vanish in two-swarm mode, the swarm back from its ring.
        ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
        b->vars[BossState] = BossVanishing;
        b->vars[BossClock] = 30;
        b->vars[BossTwoSwarms] = 1;
        b->hitPoints = 20;
        b->layer = LayerTrigger;
        b->tintR = b->tintG = b->tintB = 0;
        flag(kFlagSwarmRadius) = kSwarmArrived;
        stepFrame();
        ASSERT_EQ(b->vars[BossState], BossWaiting);
        const int point = whole(b->vars[BossPoint]), decoy = whole(b->vars[BossDecoyPoint]);
        SCOPED_TRACE(testing::Message() << "point " << point << ", decoy " << decoy);
        ASSERT_TRUE(decoys.at(point).count(decoy));
        EXPECT_EQ(flag(kFlagSwarm2X), points[decoy][0]);
        EXPECT_EQ(flag(kFlagSwarm2Y), points[decoy][1]);
        EXPECT_EQ(flag(kFlagSwarm1X), points[point][0]);
        EXPECT_EQ(flag(kFlagSwarm1Y), points[point][1]);
        seen[point].insert(decoy);
        b->layer = LayerDead;
        stepFrame();
    }
    EXPECT_EQ(seen, decoys); // both of a pair come up
}

} // namespace
