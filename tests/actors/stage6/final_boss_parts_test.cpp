// The final boss's parts and boxes: each placed from the skeleton by the pose, the arm away from
// the facing hidden in the jumping form, the front part squashed on the floor, and the two boxes:
// when the hit target can be hit, the gauge, the contact box, and the touch it never forgets.
#include "actors/stage6/final_boss_fixture.h"

using namespace final_boss;

namespace {

class FinalBossParts : public FinalBossTest {
  protected:
    // The parts as the core spawns them, under a skeleton the test writes; the core itself is
    // left out so that nothing but the test moves the skeleton.
    void parts() {
        spawn(KindFinalBossBody, 0, 0, 88, 152);
        spawn(KindFinalBossRearPart, 0, 0, 128, 136);
        spawn(KindFinalBossHeadPart, 0, 0, 64, 64);
        spawn(KindFinalBossFrontPart, 0, 0, 50, 56);
        for (int side : {ArmLeft, ArmRight}) {
            spawn(KindFinalBossLimbOuter, 0, 0, 16, 36, 0, 0, 0, 0, side);
            spawn(KindFinalBossLimbInner, 0, 0, 16, 32, 0, 0, 0, 0, side);
            spawn(KindFinalBossLimbTip, 0, 0, 32, 32, 0, 0, 0, 0, side);
        }
        spawn(KindFinalBossHurtbox, 0, 0, 24, 20, HurtboxContact);
        spawn(KindFinalBossHurtbox, 0, 0, 24, 20, HurtboxTarget);
        flag(kEntryAnchorX) = 160;
        flag(kEntryAnchorY) = 100;
    }
    static ActorRecord* one(uint8_t kind) { return live(kind).at(0); }
    static ActorRecord* arm(uint8_t kind, int side) {
        for (ActorRecord* a : live(kind))
            if (a->facing == side) return a;
        return nullptr;
    }
};

TEST_F(FinalBossParts, EachPartTakesItsCellAndPlaceFromThePose) {
    parts();
    struct Case {
        int pose, facing;
        uint8_t kind;
        CellRect cell;
        int x, y, layer;
    };
    const Case cases[] = {
        {PoseWingsOpen, 0, KindFinalBossBody, kBodyWingsOpen, 108, 84, LayerAboveTile5},
        {PoseArmsOut, 0, KindFinalBossBody, kBodyArmsOut, 40, 76, LayerAboveTile5},
        {PoseCrouch, 1, KindFinalBossBody, kBodyCrouch, 112, 76, LayerAboveTile5},
        {PoseStanding, 0, KindFinalBossBody, kBodyStretch, 101, 76, LayerAboveTile5},
        {PoseWingsOpen, 0, KindFinalBossRearPart, kRearWingsOpen, 96, 76, LayerHazard},
        {PoseStretch, 1, KindFinalBossRearPart, kRearStretch, 115, 76, LayerHazard},
        {PoseArmsOut, 0, KindFinalBossHeadPart, kHeadWinged, 128, 84, LayerAboveTile2},
        {PoseLanding, 0, KindFinalBossHeadPart, kHeadJumping, 128, 82, LayerScenery},
        {PoseArmsOut, 0, KindFinalBossFrontPart, kFrontArmsOut, 135, 145, LayerScenery},
        {PoseCrouch, 1, KindFinalBossFrontPart, kFrontJumping, 138, 146, LayerAboveTile2},
        {PoseStanding, 1, KindFinalBossFrontPart, kFrontLandedRight, 130, 146, LayerAboveTile2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(k.kind) << " pose " << k.pose);
        flag(kEntryPose) = k.pose;
        flag(kEntryFacing) = k.facing;
        stepFrame();
        const ActorRecord* a = one(k.kind);
        EXPECT_EQ(a->srcX, k.cell.x);
        EXPECT_EQ(a->srcY, k.cell.y);
        EXPECT_EQ(a->width, k.cell.w);
        EXPECT_EQ(a->height, k.cell.h);
        EXPECT_EQ(a->x, k.x);
        EXPECT_EQ(a->y, k.y);
        EXPECT_EQ(a->layer, k.layer);
    }
    // Poses that hide a part leave it on the trigger layer.
    flag(kEntryPose) = PoseUnfolding;
    stepFrame();
    for (uint8_t k : {KindFinalBossRearPart, KindFinalBossHeadPart, KindFinalBossFrontPart})
        EXPECT_EQ(one(k)->layer, LayerTrigger);
}

TEST_F(FinalBossParts, TheFrontPartIsSquashedAgainstTheFloorLine) {
    parts();
    flag(kEntryPose) = PoseLanding;
    for (auto [y, drawn] : {std::pair{128, 35}, std::pair{120, 43}}) {
        flag(kEntryAnchorY) = y;
        stepFrame();
        const ActorRecord* f = one(KindFinalBossFrontPart);
        EXPECT_EQ(f->drawMode, DrawModeStretched);
        EXPECT_EQ(f->vars[VarDrawH], drawn);
    }
}

TEST_F(FinalBossParts, TheArmsFollowTheirFormsAndOnlyTheFacingArmShowsInTheJumpingForm) {
    parts();
    flag(kEntryPose) = PoseArmsOut;
    flag(kEntryArmForm[ArmLeft]) = ArmOpenClaw;
    flag(kEntryArmForm[ArmRight]) = ArmStub;
    flag(kEntryWrist[ArmLeft]) = 100, flag(kEntryWrist[ArmLeft] + 1) = 120;
    flag(kEntryClaw[ArmLeft]) = 70, flag(kEntryClaw[ArmLeft] + 1) = 120;
    flag(kEntryHandAngle[ArmLeft]) = 270 * kDegree;
    flag(kEntryElbow[ArmRight]) = 190, flag(kEntryElbow[ArmRight] + 1) = 110;
    stepFrame();
    const ActorRecord* claw = arm(KindFinalBossLimbTip, ArmLeft);
    EXPECT_EQ(claw->layer, LayerAboveTile3);
    EXPECT_EQ(claw->srcX, kClawOpen.x);
    EXPECT_EQ(claw->x, 85);
    EXPECT_EQ(claw->y, 120);
    EXPECT_NEAR(claw->vars[VarAngle], 90 * kDegree, 1e-9);
    EXPECT_EQ(arm(KindFinalBossLimbTip, ArmRight)->layer, LayerTrigger); // a stub has no claw
    const ActorRecord* stub = arm(KindFinalBossLimbInner, ArmRight);
    EXPECT_EQ(stub->srcX, kArmStub.x);
    EXPECT_EQ(stub->drawMode, DrawModeSprite);
    EXPECT_EQ(stub->x, 186);
    EXPECT_EQ(stub->y, 102);
    EXPECT_EQ(stub->layer, LayerScenery);

    flag(kEntryPose) = PoseStretch;
    flag(kEntryArmForm[ArmRight]) = ArmOpenClaw;
    for (int facing : {0, 1}) {
        flag(kEntryFacing) = facing;
        stepFrame();
        for (uint8_t k : {KindFinalBossLimbOuter, KindFinalBossLimbInner, KindFinalBossLimbTip}) {
            EXPECT_NE(arm(k, facing)->layer, LayerTrigger) << int(k);
            EXPECT_EQ(arm(k, 1 - facing)->layer, LayerTrigger) << int(k);
        }
    }
    flag(kEntryFight) = FightDissolve;
    stepFrame();
    EXPECT_EQ(count(KindFinalBossLimbOuter) + count(KindFinalBossLimbInner) + count(KindFinalBossLimbTip), 0);
}

TEST_F(FinalBossParts, TheBodyFadesInOnlyOnceTheCircleHasClosed) {
    parts();
    stepFrames(20);
    const ActorRecord* body = one(KindFinalBossBody);
    EXPECT_EQ(body->tintR, 0);
    flag(kEntryFight) = FightCircleClosed;
    stepFrames(50);
    EXPECT_EQ(body->tintR, 250);
    EXPECT_EQ(flag(kEntryFight), FightCircleClosed);
    stepFrame();
    EXPECT_EQ(body->tintR, 255);
    EXPECT_EQ(flag(kEntryFight), FightOn);
}

// The hit target is on the enemy layer only in the pose with the arms out and in the jumping form;
// the gauge comes in the frame after the hit points first show and goes once they are spent.
TEST_F(FinalBossParts, TheHitTargetCanBeHitOnlyInThePosesThatShowItAndKeepsTheGauge) {
    parts();
    ActorRecord* target = hitTarget();
    ActorRecord* contact = live(KindFinalBossHurtbox).at(0);
    for (int pose : {PoseFolded, PoseUnfolding, PoseWingsOpen}) {
        flag(kEntryPose) = pose;
        stepFrame();
        EXPECT_EQ(target->layer, LayerTrigger) << pose;
    }
    EXPECT_EQ(status.bossGaugeY, -32 + 2);
    flag(kEntryPose) = PoseArmsOut;
    stepFrame();
    EXPECT_EQ(target->layer, LayerEnemy);
    EXPECT_EQ(target->x, 148);
    EXPECT_EQ(target->y, 100);
    EXPECT_EQ(contact->layer, LayerTrigger);
    GameFixture::weapon(kIdleKind, target->x, target->y, 8, 8, 10);
    stepFrames(2); // filed in its layer at the end of the first
    EXPECT_EQ(target->hitPoints, kBossHitPoints - 10);
    EXPECT_EQ(status.bossHp, kBossHitPoints - 10);

    flag(kEntryPose) = PoseStanding;
    flag(kEntryFacing) = 1;
    stepFrame();
    EXPECT_EQ(target->x, 170);
    EXPECT_EQ(target->y, 92);
    EXPECT_EQ(target->hitW, 16);
    EXPECT_EQ(target->hitH, 32);
    EXPECT_EQ(contact->layer, LayerHazard);
    EXPECT_EQ(contact->x, 140);
    EXPECT_EQ(contact->hitH, 88);

    target->hitPoints = 0;
    const int gauge = status.bossGaugeY;
    stepFrame();
    EXPECT_EQ(target->layer, LayerTrigger);
    EXPECT_EQ(status.bossGaugeY, gauge - 1);
    stepFrame();
    EXPECT_EQ(contact->layer, LayerTrigger);
}

// The hit target never clears its touch slot: a touch while it rests on the trigger layer keeps it
// from being hit once it shows again.
TEST_F(FinalBossParts, ATouchOnTheTriggerLayerMakesTheHitTargetImmune) {
    parts();
    ActorRecord* target = hitTarget();
    flag(kEntryPose) = PoseArmsOut;
    stepFrame();
    flag(kEntryPose) = PoseFolded;
    stepFrame();
    ASSERT_EQ(target->layer, LayerTrigger);
    player()->x = static_cast<int16_t>(target->x - 8);
    player()->y = static_cast<int16_t>(target->y - 10);
    stepFrame();
    EXPECT_EQ(target->vars[VarTouch], TouchSignal);
    player()->x = -200;
    flag(kEntryPose) = PoseArmsOut;
    stepFrame();
    ASSERT_EQ(target->layer, LayerEnemy);
    GameFixture::weapon(kIdleKind, target->x, target->y, 8, 8, 10);
    stepFrames(2);
    EXPECT_EQ(target->hitPoints, kBossHitPoints);
}

} // namespace
