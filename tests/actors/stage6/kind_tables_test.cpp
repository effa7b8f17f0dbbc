// What defines each kind of the sixth stage as the hunter meets it, a table per question: how many
// swings of the lash (at each level) it takes and what it pays, what a touch of it costs, how fast
// it goes and when it acts. Each row places the kind in a small room, runs it and watches it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "actors/shared/player.h"
#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/final_boss_fixture.h"
#include "actors/stage6/throne_boss.h"
#include "actors/stage6/throne_room.h"
#include "actors/stage6/thrusting_walker.h"

using namespace final_boss;

namespace {

class KindTables6 : public FinalBossTest {
  protected:
    void SetUp() override {
        FinalBossTest::SetUp();
        registerKind(KindPlayer, nullptr, &swingingHunter);
        reset();
    }
    // The room emptied for the next row: the hunter alone, a clean blackboard, no score.
    static void next() {
        reset();
        stageRecord.room = 9;
        status.score = 0;
        status.bossHp = 0;
        settings.difficulty = DifficultyNormal;
    }

    // The hunter's only motion here: the cell of its swing, which the lash strike follows.
    static inline int16_t swingCell = 0;
    static void swingingHunter(ActorRecord* p) { p->srcX = swingCell; }

    // One swing of the lash at the hunter's lash level, its tip reaching over the target's hitbox:
    // the strike is spawned with the swing; the hands coming down have cleared the lash's mark on
    // its targets; the swing reaches its extended cell and the strike meets what it overlaps; then
    // the swing ends and the strike with it. True when it landed.
    bool swingAt(const ActorRecord* target) {
        ActorRecord* p = player();
        p->facing = FacingRight;
        p->srcY = 0;
        p->hitPoints = 16;
        invulnFrames(*p) = 120; // the target's touch must not end the hunter first
        p->x = static_cast<int16_t>(target->x + target->hitX - 40);
        p->y = static_cast<int16_t>(target->y + target->hitY - 10);
        spawn(KindLashStrike, p->x, p->y, 1, 1);
        swingCell = kPlayerStrikeCellX;
        stepFrame();
        const int before = target->hitPoints;
        stepFrame();
        const bool landed = target->hitPoints < before;
        swingCell = 0;
        stepFrame();
        return landed;
    }

    // Places the hunter's hitbox on the centre of the actor's.
    static void touch(const ActorRecord* a) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(a->x + a->hitX + a->hitW / 2 - (p->hitX + p->hitW / 2));
        p->y = static_cast<int16_t>(a->y + a->hitY + a->hitH / 2 - (p->hitY + p->hitH / 2));
    }

    template <typename Done> int runUntil(Done done, int most = 3000) {
        int frames = 0;
        while (!done() && frames < most)
            stepFrame(), ++frames;
        return frames;
    }

    // The kinds as they come into play.
    ActorRecord* swooperInThePlane() {
        flag(kFlagCollapsePhase) = 1;
        ActorRecord* s = placeSwooperInThePlane(7, 120, 90);
        stepFrame();
        return s;
    }
    ActorRecord* walkerOnItsFeet() {
        player()->x = 300;
        ActorRecord* w = spawn(KindThrustingWalker, 100, 133, 28, 75);
        runUntil([&] { return whole(w->vars[ThrustState]) == ThrustWalking; }, 40);
        return w;
    }
    ActorRecord* throneBossShown() {
        stageRecord.room = 8;
        flag(kFlagScene) = SceneDropsGone;
        player()->x = 200;
        ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
        b->vars[BossPoint] = 2;
        stepFrame();
        flag(kFlagSwarmRadius) = kSwarmArrived;
        runUntil([&] { return b->layer == LayerEnemy; }, 60);
        return b;
    }
    // The throne boss with its swarm played by the test: whenever the boss has gone into the swarm,
    // the swarm has closed in again.
    static void swarmCloses(const ActorRecord* b) {
        if (b->layer == LayerTrigger && flag(kFlagSwarmRadius) != kSwarmArrived)
            flag(kFlagSwarmRadius) = kSwarmArrived;
    }
    ActorRecord* finalBossHitTarget(int pose) {
        flag(kEntryPose) = pose;
        flag(kEntryAnchorX) = 160, flag(kEntryAnchorY) = 96;
        flag(kEntryFight) = FightOn;
        ActorRecord* target = spawn(KindFinalBossHurtbox, 0, 0, 24, 20, HurtboxTarget);
        stepFrame();
        return target;
    }
    ActorRecord* finalBossContactBox() {
        flag(kEntryPose) = PoseStanding;
        flag(kEntryAnchorX) = 160, flag(kEntryAnchorY) = 120;
        flag(kEntryFight) = FightOn;
        status.bossHp = kBossHitPoints;
        ActorRecord* box = spawn(KindFinalBossHurtbox, 0, 0, 24, 20, HurtboxContact);
        stepFrame();
        return box;
    }
    ActorRecord* castFireball() {
        ActorRecord* f = spawn(KindTargetPointFireball, 100, 60, 16, 32, 0, 0, 100, 200, 1, 0);
        stepFrame();
        return f;
    }
};

// Hit points as the hunter meets them: the blows of a one-point weapon held on the kind until it
// is beaten (its hit points), the swings of the lash that land before it is beaten at level 1 (4 a
// swing) and level 2 (6 a swing), and the points it pays. The throne boss is played through its
// cycles, hittable only while fully shown.
TEST_F(KindTables6, SwingsOfTheLashEachKindTakesAndWhatItPays) {
    struct Row {
        const char* kind;
        std::function<ActorRecord*()> place;
        std::function<bool(const ActorRecord*)> beaten;
        int hitPoints, swingsAtLevel1, swingsAtLevel2, points;
    };
    const Row rows[] = {
        {"wave swooper", [&] { return swooperInThePlane(); },
         [](const ActorRecord* a) { return whole(a->vars[SwooperState]) == SwooperDying; }, 10, 3, 2, 500},
        {"thrusting walker", [&] { return walkerOnItsFeet(); },
         [](const ActorRecord* a) { return !alive(a); }, 8, 2, 2, 100},
        {"throne boss", [&] { return throneBossShown(); },
         [](const ActorRecord* a) { return whole(a->vars[BossState]) == BossDying; }, 96, 24, 16, 0},
        {"final boss", [&] { return finalBossHitTarget(PoseArmsOut); },
         [](const ActorRecord*) { return status.bossHp <= 0; }, 144, 36, 24, 0},
        {"cast fireball", [&] { return castFireball(); }, [](const ActorRecord* a) { return !alive(a); }, 1,
         1, 1, 10},
    };
    for (const Row& r : rows)
        for (int level : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << r.kind << (level == 0 ? ", one-point blows" : ", lash level ")
                                            << (level == 0 ? std::string() : std::to_string(level)));
            next();
            status.lashLevel = static_cast<uint8_t>(std::max(level, 1));
            ActorRecord* a = r.place();
            ASSERT_EQ(a->layer, LayerEnemy);
            ActorRecord* blows = nullptr;
            int landed = 0, frames = 0;
            while (!r.beaten(a) && frames < 12000) {
                // The hunter keeps out of the way of the throne boss's fireballs: only the row's kind
                // is struck.
                for (ActorRecord* f : live(KindTargetPointFireball))
                    if (f != a) f->layer = LayerDead;
                if (a->layer != LayerEnemy) {
                    swarmCloses(a);
                    stepFrame(), ++frames;
                } else if (level > 0) {
                    landed += swingAt(a) ? 1 : 0;
                    frames += 3;
                } else {
                    // A weapon of one point over the kind, striking whenever its last blow has worn off.
                    if (blows == nullptr) blows = GameFixture::weapon(kIdleKind, 0, 0, 1, 1, 1);
                    blows->x = static_cast<int16_t>(a->x + a->hitX),
                    blows->y = static_cast<int16_t>(a->y + a->hitY);
                    blows->width = blows->hitW = a->hitW, blows->height = blows->hitH = a->hitH;
                    blows->hitPoints = 99;
                    player()->hitPoints = 16;
                    const int before = a->hitPoints;
                    stepFrame(), ++frames;
                    landed += a->hitPoints < before ? 1 : 0;
                }
            }
            stepFrame();
            EXPECT_TRUE(r.beaten(a));
            const int expected[] = {r.hitPoints, r.swingsAtLevel1, r.swingsAtLevel2};
            EXPECT_EQ(landed, expected[level]);
            EXPECT_EQ(status.score, r.points);
        }
}

// What one touch of each kind takes from the hunter on NORMAL (the settings' factor is the combat's
// own), and that it then leaves him the usual 120 frames unhurt.
TEST_F(KindTables6, WhatATouchOfEachKindCosts) {
    struct Row {
        const char* kind;
        std::function<ActorRecord*()> place;
        int cost;
    };
    const Row rows[] = {
        {"wave swooper in the play plane", [&] { return swooperInThePlane(); }, 4},
        {"thrusting walker's body", [&] { return walkerOnItsFeet(); }, 3},
        {"throne boss", [&] { return throneBossShown(); }, 4},
        {"throne swarm member, spreading",
         [&] {
             flag(kFlagSwarm1X) = 160, flag(kFlagSwarm1Y) = 120, flag(kFlagSwarm1Mode) = SwarmSpreading;
             flag(kFlagSwarmRadius) = 320;
             ActorRecord* m = spawn(KindRingSwarmMember, 1000, 1000, 26, 14, 0, kFlagSwarm1Mode, kFlagSwarm1X,
                                    kFlagSwarm1Y, 0, 40);
             stepFrames(2);
             return m;
         },
         3},
        {"cast fireball", [&] { return castFireball(); }, 3},
        {"final boss, winged", [&] { return finalBossHitTarget(PoseArmsOut); }, 4},
        {"final boss, jumping form's body", [&] { return finalBossContactBox(); }, 4},
        {"chain lightning",
         [&] {
             flag(kEntryWrist[ArmLeft]) = 100, flag(kEntryWrist[ArmLeft] + 1) = 70;
             flag(kEntryClaw[ArmLeft]) = 100, flag(kEntryClaw[ArmLeft] + 1) = 102;
             flag(kEntryFight) = FightOn;
             ActorRecord* l = spawn(KindChainLightning, 400, 400, 16, 16, 0, 0, 0, 0, kLinkLeftArm);
             stepFrame();
             return l;
         },
         4},
        {"flame column",
         [&] {
             ActorRecord* f = spawn(KindSpreadingFlameColumn, 150, 40, 16, 32);
             stepFrame();
             return f;
         },
         4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        next();
        ActorRecord* a = r.place();
        player()->hitPoints = 16;
        invulnFrames(*player()) = 0;
        touch(a);
        stepFrame();
        EXPECT_EQ(16 - player()->hitPoints, r.cost);
        EXPECT_EQ(invulnFrames(*player()), 120);
    }
}

} // namespace
