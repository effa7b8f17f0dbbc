// The twin-arm boss: the controller's pan and build, the arms, the claws and their spikes, the
// core with the gauge, and the fall-apart that ends in the boss-clear orb.
#include <cmath>
#include <map>
#include <set>

#include "actors/shared/actor_kit.h"
#include "actors/shared/boss_clear.h"
#include "actors/stage1/stage1_fixture.h"
#include "actors/stage1/twin_arm_boss.h"

namespace {

using namespace twin_arm_boss;

class TwinArmBoss : public Stage1Test {
  protected:
    void SetUp() override {
        Stage1Test::SetUp();
        stageRecord.room = 8;
        buildRoom(40, 15); // 640 px wide: the camera pans to 320
    }
    // The controller, run until it has built both sides. Returns the core.
    ActorRecord* build() {
        controller = spawn(KindTwinArmBossController, 330, 150, 16, 16);
        for (int i = 0; i < 400 && whole(controller->vars[ControllerStateSlot]) != ControllerWait; ++i)
            step();
        auto cores = live(KindTwinArmBossCore);
        return cores.empty() ? nullptr : cores[0];
    }
    ActorRecord* controller = nullptr;
};

TEST_F(TwinArmBoss, ControllerPansToTheRoomsEndThenBuildsTheBossInTwoHalves) {
    controller = spawn(KindTwinArmBossController, 330, 150, 16, 16);
    step();
    EXPECT_EQ(play.scrollLock, ScrollLockX);
    EXPECT_EQ(stageRecord.cameraX, 3);
    EXPECT_EQ(player()->x, 29); // the player keeps its place in the room
    while (whole(controller->vars[ControllerStateSlot]) == ControllerPan)
        step();
    EXPECT_EQ(stageRecord.cameraX, 320);
    step(199);
    EXPECT_EQ(count(KindTwinArmBossCore), 0);
    step();
    EXPECT_TRUE(songStarted("bgm\\boss.ptcop"));
    EXPECT_EQ(count(KindTwinArmBossCore), 1);
    EXPECT_EQ(count(KindTwinArmBossArm), 2);
    EXPECT_EQ(count(KindTwinArmBossClaw), 1);
    step(30);
    EXPECT_EQ(count(KindTwinArmBossArm), 4);
    EXPECT_EQ(count(KindTwinArmBossClaw), 2);
    EXPECT_EQ(controller->vars[ControllerStateSlot], ControllerWait);
    EXPECT_EQ(status.bossMaxHp, 96);
}

TEST_F(TwinArmBoss, ArmFarEndLies56PxAlongIt) {
    ActorRecord* arm = spawn(KindTwinArmBossArm, 100, 0, 14, 128, 0, 0, 0, 0, 80, 0);
    step();
    EXPECT_DOUBLE_EQ(flag(0), arm->x); // angle 0: straight down
    EXPECT_DOUBLE_EQ(flag(4), arm->y + 56);
    ActorRecord* forearm = spawn(KindTwinArmBossArm, 0, 0, 14, 128, 0, 0, 0, 0, 128, 1);
    step();
    EXPECT_EQ(forearm->x, static_cast<int>(flag(0))); // it hangs from the upper arm's far end
    EXPECT_EQ(forearm->y, static_cast<int>(flag(4)) + 2);
    arm->vars[VarAngle] = 3.141592654 / 2 + 3.141592654 / 90; // a quarter turn after this frame's swing
    arm->vars[ArmStateSlot] = ArmSwing;
    step();
    EXPECT_NEAR(flag(0), arm->x - 56, 0.05);
    EXPECT_NEAR(flag(4), arm->y, 0.05);
}

TEST_F(TwinArmBoss, SlammingClawSendsFourSpikePairsOnNormalAndFiveOnHarder) {
    struct Case {
        int difficulty;
        std::vector<int> frames;
    };
    for (const Case& c :
         {Case{0, {70, 80, 90, 100}}, Case{1, {70, 80, 90, 100, 110}}, Case{2, {70, 80, 90, 100, 110}}}) {
        SCOPED_TRACE(c.difficulty);
        freshRoom();
        player()->x = 280;
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        flag(1) = 122; // the left forearm's far end: the claw hangs at (100, 150)
        flag(5) = 158;
        ActorRecord* claw = spawn(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 1);
        flag(8) = 1; // the left side slams
        struct Spike {
            int x, srcX;
        };
        std::map<int, std::vector<Spike>> pairs;
        for (int frame = 0; frame < 130; ++frame) {
            step();
            for (ActorRecord* s : live(KindTwinArmBossFloorSpike)) {
                if (s->height != 4) continue; // only the ones that rose out this frame
                pairs[static_cast<int>(s->vars[SpikeSentAt])].push_back({s->x, s->srcX});
            }
        }
        std::vector<int> frames;
        for (auto& [t, spikes] : pairs) {
            frames.push_back(t);
            ASSERT_EQ(spikes.size(), 2u);
            const int k = (t - 60) / 10;
            const int centre = 100 + 22 - 6;
            EXPECT_EQ(spikes[0].x, centre - 16 * k);
            EXPECT_EQ(spikes[1].x, centre + 16 * k);
            EXPECT_EQ(spikes[0].srcX, t >= 100 ? 72 : 88); // the late spikes
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(soundCount("root"), static_cast<int>(c.frames.size()));
        // The claw reached the floor, reported the end of its slam and drew itself back up.
        EXPECT_EQ(flag(8), 2);
        EXPECT_EQ(claw->vars[ClawStateSlot], ClawIdle);
        EXPECT_EQ(claw->height, 41);
    }
}

TEST_F(TwinArmBoss, ClawAlreadyAtTheFloorReachesItAtOnce) {
    flag(1) = 122;
    flag(5) = 180; // claw at y 172: 172 + 41 is past the floor
    ActorRecord* claw = spawn(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 1);
    flag(8) = 1;
    step(2);
    EXPECT_EQ(claw->height, 208 - 172);
}

TEST_F(TwinArmBoss, CoreTakesTheLashOncePerSwingAndIsNeverImmune) {
    ActorRecord* core = spawn(KindTwinArmBossCore, 159, 104, 16, 32);
    step(40);
    EXPECT_EQ(status.bossGaugeY, 8); // the gauge slid in, a pixel a frame
    EXPECT_EQ(status.bossHp, 96);
    ActorRecord* lash = weapon(KindLashStrike, 150, 100, 40, 40, 2);
    player()->srcX = 128; // the swing's strike frame, held for six frames
    step(6);
    EXPECT_EQ(core->hitPoints, 94);
    EXPECT_EQ(status.bossHp, 94);
    EXPECT_EQ(core->vars[CoreStateSlot], CoreClosing); // it shuts when hit
    lash->layer = LayerDead;                           // the swing ends
    step();
    player()->srcX = 0;
    // A thrown weapon hits it while it is shut, and again only after 30 frames.
    weapon(KindSubWeaponStraight, 150, 100, 40, 40, 1);
    step(2);
    EXPECT_EQ(core->hitPoints, 93);
    step(25);
    EXPECT_EQ(core->hitPoints, 93);
    step(10);
    EXPECT_EQ(core->hitPoints, 92);
}

TEST_F(TwinArmBoss, BothSidesSwingRiseAndSlamWhileTheCoreLives) {
    ActorRecord* core = build();
    ASSERT_NE(core, nullptr);
    bool leftSlam = false, rightSlam = false;
    int spikes = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        step();
        leftSlam |= flag(8) == 1;
        rightSlam |= flag(9) == 1;
        spikes = std::max(spikes, count(KindTwinArmBossFloorSpike));
        for (ActorRecord* arm : live(KindTwinArmBossArm)) {
            ASSERT_GE(arm->vars[VarAngle], 0);
            ASSERT_LE(arm->vars[VarAngle], 6.283185308);
            ASSERT_TRUE(arm->layer == LayerAboveTile3 || arm->layer == LayerScenery);
        }
    }
    EXPECT_TRUE(leftSlam);
    EXPECT_TRUE(rightSlam);
    EXPECT_GT(spikes, 0);
    EXPECT_EQ(core->hitPoints, 96);
}

TEST_F(TwinArmBoss, BeatenBossFallsApartAndLeavesOneOrb) {
    InertKind orbs(KindBossClearOrb);
    ActorRecord* core = build();
    ASSERT_NE(core, nullptr);
    step(100);
    core->hitPoints = 0;
    step();
    EXPECT_EQ(flag(8), 5); // the fall-apart clock starts at 4 and counts this frame
    EXPECT_EQ(core->vars[CoreStateSlot], CoreDestroyed);
    EXPECT_EQ(core->layer, LayerScenery);
    EXPECT_FALSE(platformMusicState().playing);

    int frames = 0, coreGoneAt = -1, clawsGoneAt = -1;
    while (count(KindBossClearOrb) == 0 && frames < 600) {
        step();
        ++frames;
        if (coreGoneAt < 0 && !alive(core)) coreGoneAt = frames;
        if (clawsGoneAt < 0 && count(KindTwinArmBossClaw) == 0) clawsGoneAt = frames;
    }
    EXPECT_NEAR(coreGoneAt, 188 - 4, 2);
    EXPECT_NEAR(clawsGoneAt, 90 - 4, 2);
    EXPECT_EQ(count(KindTwinArmBossArm), 0);
    EXPECT_EQ(status.score, 1500);
    EXPECT_EQ(status.bossGaugeY, -32);
    auto orb = live(KindBossClearOrb);
    ASSERT_EQ(orb.size(), 1u);
    EXPECT_EQ(orb[0]->vars[boss_clear::OrbCentreX], 152);
    EXPECT_EQ(orb[0]->vars[boss_clear::OrbCentreY], 80);
    EXPECT_EQ(orb[0]->vars[boss_clear::OrbMain], 1);
    EXPECT_EQ(flag(9), 120);
    step(50);
    EXPECT_EQ(count(KindBossClearOrb), 1); // exactly one
    EXPECT_EQ(status.score, 1500);
}

TEST_F(TwinArmBoss, OpenCoreOpensThenWatchesThePlayer) {
    struct Case {
        int playerX;
        int srcX, facing;
    };
    // The open core stands at x 152 (159 less the seven frames of opening).
    const Case cases[] = {
        {111, 0, FacingRight}, {112, 16, FacingRight}, {176, 16, FacingRight}, {177, 0, FacingLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerX);
        freshRoom();
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* core = spawn(KindTwinArmBossCore, 159, 104, 16, 32);
        step(7);
        EXPECT_EQ(core->vars[CoreStateSlot], CoreOpen);
        EXPECT_EQ(core->x, 152);
        EXPECT_EQ(core->vars[VarDrawW], 16);
        step();
        EXPECT_EQ(core->drawMode, DrawModeSprite);
        EXPECT_EQ(core->srcX, c.srcX);
        if (c.srcX == 0) {
            EXPECT_EQ(core->facing, c.facing);
        }
    }
}

TEST_F(TwinArmBoss, PartsLeaveOnTheFallApartClock) {
    ActorRecord* core = build();
    ASSERT_NE(core, nullptr);
    step(100);
    auto arms = live(KindTwinArmBossArm);
    auto claws = live(KindTwinArmBossClaw);
    ASSERT_EQ(arms.size(), 4u);
    std::map<ActorRecord*, int> index; // read now: a removed record is gone
    for (ActorRecord* a : arms)
        index[a] = static_cast<int>(a->vars[ArmNumber]);
    core->hitPoints = 0;
    // The clock each part was last seen alive at, and the layers each arm showed while it blinked.
    std::map<ActorRecord*, int> lastSeen;
    std::map<ActorRecord*, std::set<int>> layers;
    for (int frame = 0; frame < 200; ++frame) {
        step();
        // A removed record's memory may come back as a new actor (a burst): match the kind too.
        for (ActorRecord* a : arms)
            if (alive(a) && a->kind == KindTwinArmBossArm) {
                lastSeen[a] = static_cast<int>(flag(8));
                if (flag(8) > 30) layers[a].insert(a->layer);
            }
        for (ActorRecord* c : claws)
            if (alive(c) && c->kind == KindTwinArmBossClaw) lastSeen[c] = static_cast<int>(flag(8));
    }
    for (ActorRecord* a : arms) {
        const bool upper = index[a] % 2 == 0;
        SCOPED_TRACE(index[a]);
        EXPECT_EQ(lastSeen[a], upper ? 150 : 120); // removed once the clock passes it
        const std::set<int> blink = upper ? std::set<int>{LayerAboveTile3, LayerAboveTile2, LayerTrigger}
                                          : std::set<int>{LayerScenery, LayerTrigger};
        EXPECT_EQ(layers[a], blink);
    }
    for (ActorRecord* c : claws)
        EXPECT_EQ(lastSeen[c], 89);
}

TEST_F(TwinArmBoss, TwoArmsInTheSlamMakeTheClawSlamOnceMore) {
    ActorRecord* upper = spawn(KindTwinArmBossArm, 90, 80, 14, 128, 0, 0, 0, 0, 80, 0);
    ActorRecord* forearm = spawn(KindTwinArmBossArm, 0, 0, 14, 128, 0, 0, 0, 0, 128, 1);
    ActorRecord* claw = spawn(KindTwinArmBossClaw, 0, 0, 44, 41, 0, 0, 0, 0, 0, 1);
    upper->vars[ArmStateSlot] = forearm->vars[ArmStateSlot] = ArmSlam; // both in the slam
    claw->vars[ClawStateSlot] = ClawSlam;
    claw->vars[ClawClock] = 120; // its slam is over this frame
    flag(8) = 1;
    step();
    EXPECT_EQ(flag(8), 2);
    EXPECT_EQ(claw->vars[ClawStateSlot], ClawIdle);
    step();
    // The first arm leaves the slam and clears the entry; the second sets it again at once.
    EXPECT_EQ(upper->vars[ArmStateSlot], ArmWind);
    EXPECT_EQ(forearm->vars[ArmStateSlot], ArmSlam);
    EXPECT_EQ(flag(8), 1);
    EXPECT_EQ(claw->vars[ClawStateSlot], ClawSlam);
    EXPECT_EQ(claw->vars[ClawClock], 1);
}

} // namespace
