// The final boss's parts and its two boxes. None moves by itself: every frame each reads the
// skeleton the core keeps on the blackboard and takes its layer, cell, size, place and way of
// drawing from the pose. The layer says both whether a part shows and where it falls among the
// tile layers. The hit target carries the boss's hit points and the gauge; the contact box hurts
// the hunter in the jumping form.
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/final_boss.h"
#include "core/state.h"

using namespace final_boss;

namespace {

// A layer change that a dead part never makes.
void setLayer(ActorRecord* a, int layer) {
    // The layer field is a byte, hence the cast. The updates write LayerDead straight to the
    // field, and this guard then keeps a later pose change from bringing the part back.
    if (!isDead(a)) a->layer = static_cast<uint8_t>(layer);
}
// Takes the drawn size from the cell and narrows the position to 16 bits. It leaves the draw mode
// alone, so a caller that may have been drawn rotated or stretched has to set the mode itself.
void show(ActorRecord* a, const CellRect& cell, double x, double y) {
    setCell(a, cell);
    a->width = cell.w, a->height = cell.h;
    a->x = toI16(x), a->y = toI16(y);
}
double anchorX() {
    return entry(kEntryAnchorX);
}
double anchorY() {
    return entry(kEntryAnchorY);
}
int facingNow() {
    return whole(entry(kEntryFacing));
}
// Rests on the order of the pose values: the jumping poses come last. shoulder() and the upper arm
// compare poses by order too, so a new pose must be slotted in with care.
bool jumping(int pose) {
    return pose >= kFirstJumpingPose;
}
// The two tints that fall by 1 a frame while the body or the head dissolves.
void darken(ActorRecord* a) {
    // Only red is tested, so the three tints must be equal on entry, as the body's brightening
    // leaves them. From 255 the fall to 0 takes 255 calls.
    if (a->tintR > 0) a->tintR -= 1, a->tintG -= 1, a->tintB -= 1;
}
// Body and head while dissolving: turned about (X, Y + 56) and shrinking.
void dissolving(ActorRecord* a) {
    // This is the same point the contracting flash follows, so the light closes on the centre of
    // the shrinking boss. Scale and angle come from shared entries, which keeps body and head
    // turning as one.
    a->x = toI16(anchorX()), a->y = toI16(anchorY() + 56);
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = entry(kEntryDissolveScale);
    a->vars[VarAngle] = entry(kEntryDissolveAngle);
    darken(a);
}

// The shoulder of an arm by the pose.
void shoulder(int side, double& x, double& y) {
    // Both forms set the shoulders at equal distances either side of the anchor; only the offsets
    // differ. The result goes out through x and y.
    const bool winged = poseNow() <= PoseArmsOut;
    const double off = winged ? kWingedShoulderX : kJumpingShoulderX;
    x = side == ArmLeft ? anchorX() - off : anchorX() + off;
    y = anchorY() + (winged ? kWingedShoulderY : kJumpingShoulderY);
}
// A segment drawn turned about the midpoint of its two joints.
void placeSegment(ActorRecord* a, double x1, double y1, double x2, double y2, double angle) {
    a->x = toI16((x1 + x2) / 2), a->y = toI16((y1 + y2) / 2);
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    // The skeleton's angle is handed over in the opposite sense: a quarter turn becomes three
    // quarters of a turn.
    a->vars[VarAngle] = kTwoPi - angle;
}
// In the jumping form only the arm on the facing side shows.
int jumpingArmLayer(const ActorRecord* a, int shown) {
    // An arm's facing holds its side, so this comparison needs the boss's facing and the arm sides
    // to share the same numbers.
    return facingNow() == a->facing ? shown : LayerTrigger;
}
int armForm(const ActorRecord* a) {
    return whole(entry(kEntryArmForm[a->facing == ArmRight ? ArmRight : ArmLeft]));
}
int side(const ActorRecord* a) {
    return a->facing == ArmRight ? ArmRight : ArmLeft;
}
void initSegment(ActorRecord* a, int layer, const CellRect& cell) {
    a->layer = static_cast<uint8_t>(layer);
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    // SegmentSide must be filled in before init runs. From here on the segment's facing means its
    // side, and the arm updates read it without changing it; a value other than ArmRight counts as
    // left.
    a->facing = static_cast<int16_t>(whole(a->vars[SegmentSide]) == ArmRight ? ArmRight : ArmLeft);
    setCell(a, cell);
}
// Called last in each arm update, so it overrides the layer the pose has just chosen.
void segmentDiesInDissolve(ActorRecord* a) {
    if (fightSignal() == FightDissolve) a->layer = LayerDead;
}

} // namespace

// --- FinalBossBody ------------------------------------------------------------------------------------

void initFinalBossBody(ActorRecord* a) {
    a->layer = LayerAboveTile5;
    a->picture = stageRecord.stagePicture;
    // Starts at zero because the folded pose counts the tint up from here, and the end of that
    // count opens the fight.
    a->tintR = a->tintG = a->tintB = 0;
}

void updateFinalBossBody(ActorRecord* a) {
    const double x = anchorX(), y = anchorY();
    switch (poseNow()) {
    case PoseFolded:
        show(a, kBodyFolded, x - 44, y - 16);
        // Once the signal leaves FightBefore the tint climbs by 5 a frame: 51 steps bring it from
        // 0 to exactly 255. The step that gets there sets the fight entry to FightOn, and the test
        // on 255 then keeps that from being repeated.
        if (fightSignal() > FightBefore && a->tintR < 255) {
            a->tintR += 5, a->tintG += 5, a->tintB += 5;
            if (a->tintR >= 255) setEntry(kEntryFight, FightOn);
        }
        break;
    case PoseUnfolding:
        show(a, kBodyUnfolding, x - 44, y - 16);
        break;
    case PoseWingsOpen:
        show(a, kBodyWingsOpen, x - 52, y - 16);
        break;
    case PoseArmsOut:
        if (fightSignal() == FightDissolve) {
            // No cell is set here, so the body goes on turning with the one it showed last.
            dissolving(a);
        } else {
            show(a, kBodyArmsOut, x - 120, y - 24);
        }
        break;
    case PoseCrouch:
    case PoseLanding:
        a->facing = static_cast<int16_t>(facingNow());
        // The offset depends on the facing because the cell does not sit evenly about the anchor.
        // With the anchor at 160 the body is placed at 80 for facing 0 and at 112 otherwise.
        show(a, kBodyCrouch, a->facing == 0 ? x - 80 : x - 48, y - 24);
        break;
    // Takes whatever pose is not named above, PoseStretch and PoseStanding among them.
    default:
        a->facing = static_cast<int16_t>(facingNow());
        show(a, kBodyStretch, a->facing == 0 ? x - 59 : x - 45, y - 24);
        break;
    }
    // Body and head last through the dissolve and go at the final burst, the signal on which the
    // flash turns into the white screen. The other drawn parts are already gone when the dissolve
    // begins.
    if (fightSignal() == FightFinalBurst) a->layer = LayerDead;
}

// --- FinalBossRearPart --------------------------------------------------------------------------------

void initFinalBossRearPart(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->hitX = a->hitY = 9000; // it never touches the hunter
}

void updateFinalBossRearPart(ActorRecord* a) {
    const double x = anchorX(), y = anchorY();
    const int pose = poseNow();
    // The winged poses leave the facing as it is; only the jumping form turns this part.
    if (jumping(pose)) a->facing = static_cast<int16_t>(facingNow());
    switch (pose) {
    case PoseWingsOpen:
        setLayer(a, LayerHazard);
        show(a, kRearWingsOpen, x - 64, y - 24);
        break;
    case PoseCrouch:
    case PoseLanding:
        setLayer(a, LayerHazard);
        show(a, kRearCrouch, a->facing == 0 ? x - 16 : x - 48, y - 24);
        break;
    case PoseStretch:
    case PoseStanding:
        setLayer(a, LayerHazard);
        show(a, kRearStretch, a->facing == 0 ? x + 13 : x - 45, y - 24);
        break;
    default:
        // Resting on the trigger layer is how a part is hidden without dying. Its cell and place
        // stay as they were until a pose shows it again.
        setLayer(a, LayerTrigger);
        break;
    }
    if (fightSignal() == FightDissolve) a->layer = LayerDead;
}

// --- FinalBossHeadPart --------------------------------------------------------------------------------

void initFinalBossHeadPart(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
}

void updateFinalBossHeadPart(ActorRecord* a) {
    const double x = anchorX(), y = anchorY();
    const int pose = poseNow();
    if (pose == PoseWingsOpen) {
        setLayer(a, LayerAboveTile2);
        show(a, kHeadWinged, x - 32, y - 16);
    } else if (pose == PoseArmsOut && fightSignal() == FightDissolve) {
        // This branch must come before the plain PoseArmsOut one, which would otherwise catch the
        // dissolve as well. The size is set by hand because dissolving() supplies the place but
        // not the cell.
        setCell(a, kHeadDissolving);
        a->width = kHeadDissolving.w, a->height = kHeadDissolving.h;
        dissolving(a);
    } else if (pose == PoseArmsOut) {
        setLayer(a, LayerAboveTile2);
        // Relies on the order of the fight signals: from FightDefeated on, the beaten head
        // replaces the normal one.
        show(a, fightSignal() < FightDefeated ? kHeadWinged : kHeadBeaten, x - 32, y - 16);
    } else if (jumping(pose)) {
        setLayer(a, LayerScenery);
        a->facing = static_cast<int16_t>(facingNow());
        show(a, kHeadJumping, x - 32, y - 18);
    } else {
        setLayer(a, LayerTrigger);
    }
    if (fightSignal() == FightFinalBurst) a->layer = LayerDead;
}

// --- FinalBossFrontPart -------------------------------------------------------------------------------

void initFinalBossFrontPart(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->vars[VarDrawW] = a->width;
    a->vars[VarDrawH] = a->height;
}

void updateFinalBossFrontPart(ActorRecord* a) {
    const double x = anchorX(), y = anchorY();
    const int pose = poseNow();
    // Outside the jumping form the facing goes back to 0, so a turn made while jumping does not
    // carry over.
    a->facing = static_cast<int16_t>(jumping(pose) ? facingNow() : 0);
    switch (pose) {
    case PoseWingsOpen:
        setLayer(a, LayerScenery);
        show(a, kFrontWingsOpen, x - 25, y + 45);
        break;
    case PoseArmsOut:
        setLayer(a, LayerScenery);
        show(a, kFrontArmsOut, x - 25, y + 45);
        break;
    case PoseCrouch:
    case PoseStretch:
        setLayer(a, LayerAboveTile2);
        show(a, kFrontJumping, a->facing == 0 ? x - 26 : x - 22, y + 46);
        break;
    case PoseLanding:
    case PoseStanding:
        setLayer(a, LayerAboveTile2);
        // The landed poses are drawn stretched, and since that mode does not mirror, the
        // right-hand view needs a cell of its own.
        show(a, a->facing == 0 ? kFrontLanded : kFrontLandedRight, a->facing == 0 ? x - 26 : x - 30, y + 46);
        break;
    default:
        setLayer(a, LayerTrigger);
        break;
    }
    if (fightSignal() == FightDissolve) {
        a->layer = LayerDead;
        return;
    }
    if (pose == PoseLanding || pose == PoseStanding) {
        // Squashed against the floor line at 209; a stretched draw is never mirrored.
        a->drawMode = DrawModeStretched;
        a->vars[VarDrawW] = 56;
        const double h = 209 - (y + 46);
        // The height is what is left between the part's top and the floor line, at most 43. With y
        // at 120 the top is at 166 and the full 43 fits; at 130 only 33 remain.
        a->vars[VarDrawH] = h < 43 ? h : 43;
    } else {
        // Undoes the stretched mode once the boss leaves the landed poses.
        a->drawMode = DrawModeSprite;
    }
}

// --- The arm segments ---------------------------------------------------------------------------------

void initFinalBossLimbOuter(ActorRecord* a) {
    initSegment(a, LayerAboveTile3, kUpperArm);
}

void updateFinalBossLimbOuter(ActorRecord* a) {
    const int pose = poseNow(), s = side(a);
    // The upper arm already shows in the poses after PoseUnfolding, while the forearm and the tip
    // wait for PoseArmsOut.
    setLayer(a, jumping(pose)           ? jumpingArmLayer(a, LayerAboveTile3)
                : pose <= PoseUnfolding ? LayerTrigger
                                        : LayerAboveTile3);
    double sx = 0, sy = 0;
    shoulder(s, sx, sy);
    // A joint takes two neighbouring entries, x and then y, hence the + 1. This segment spans
    // shoulder to elbow, the next elbow to wrist, and the tip wrist to claw.
    placeSegment(a, sx, sy, entry(kEntryElbow[s]), entry(kEntryElbow[s] + 1), entry(kEntryUpperArmAngle[s]));
    segmentDiesInDissolve(a);
}

void initFinalBossLimbInner(ActorRecord* a) {
    initSegment(a, LayerAboveTile4, kForearm);
}

void updateFinalBossLimbInner(ActorRecord* a) {
    const int pose = poseNow(), s = side(a), form = armForm(a);
    const double ex = entry(kEntryElbow[s]), ey = entry(kEntryElbow[s] + 1);
    // Arm forms are ordered too: from ArmClosedClaw up there is a real forearm. Below that, a hand
    // or a stub is drawn upright at the elbow. Each branch sets cell, size and draw mode again
    // because the form can change between frames.
    if (form >= ArmClosedClaw) {
        setCell(a, kForearm);
        a->width = kForearm.w, a->height = kForearm.h;
        placeSegment(a, ex, ey, entry(kEntryWrist[s]), entry(kEntryWrist[s] + 1),
                     entry(kEntryForearmAngle[s]));
    } else if (form == ArmHalfOpen) {
        show(a, kHalfOpenHand, s == ArmLeft ? ex - 25 : ex - 4, ey - 12);
        a->drawMode = DrawModeSprite;
    } else {
        show(a, kArmStub, s == ArmLeft ? ex - 16 : ex - 4, ey - 8);
        a->drawMode = DrawModeSprite;
    }
    if (jumping(pose)) {
        setLayer(a, jumpingArmLayer(a, LayerAboveTile4));
    } else if (pose == PoseArmsOut) {
        // In the arms-out pose the hand and the stub lie on a different layer from the full
        // forearm; in the jumping form all of them share one.
        setLayer(a, form < ArmClosedClaw ? LayerScenery : LayerAboveTile4);
    } else {
        setLayer(a, LayerTrigger);
    }
    segmentDiesInDissolve(a);
}

void initFinalBossLimbTip(ActorRecord* a) {
    initSegment(a, LayerAboveTile3, kClawClosed);
}

void updateFinalBossLimbTip(ActorRecord* a) {
    const int pose = poseNow(), s = side(a);
    setLayer(a, jumping(pose)         ? jumpingArmLayer(a, LayerAboveTile3)
                : pose == PoseArmsOut ? LayerAboveTile3
                                      : LayerTrigger);
    placeSegment(a, entry(kEntryWrist[s]), entry(kEntryWrist[s] + 1), entry(kEntryClaw[s]),
                 entry(kEntryClaw[s] + 1), entry(kEntryHandAngle[s]));
    // The layer is written directly below, so a dead tip has to be kept out here.
    if (!isDead(a)) {
        const int form = armForm(a);
        if (form < ArmClosedClaw) {
            // With no forearm there is no claw: the inner segment draws the hand or stub by
            // itself.
            a->layer = LayerTrigger;
        } else {
            // Only the column changes, so the open and closed claws must share the row and size
            // set at init.
            a->srcX = form == ArmClosedClaw ? kClawClosed.x : kClawOpen.x;
        }
    }
    segmentDiesInDissolve(a);
}

// --- FinalBossHurtbox ---------------------------------------------------------------------------------
// Its touch slot is never cleared: a touch while it rests on the trigger layer keeps it from being
// hit once it is back on the enemy layer.

void initFinalBossHurtbox(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, kHurtboxCell);
    a->hitX = a->hitY = 0;
    a->damage = 4;
    a->hitPoints = kBossHitPoints;
    // HurtboxRole must be set before init. Only the target publishes the gauge's maximum, though
    // both boxes get the same hit points.
    if (whole(a->vars[HurtboxRole]) == HurtboxTarget) status.bossMaxHp = kBossHitPoints;
}

namespace {

// Slides the gauge one pixel a frame between -32 and 8, 40 frames for the whole way, then places
// the box by the pose. At zero hit points the box still follows the boss, but the checks below
// keep it on the trigger layer.
void hitTarget(ActorRecord* a) {
    if (a->hitPoints <= 0) {
        if (status.bossGaugeY > -32) status.bossGaugeY -= 1;
        a->layer = LayerTrigger;
    } else if (status.bossGaugeY < 8 && status.bossHp > 0) {
        status.bossGaugeY += 1;
    }
    const int pose = poseNow();
    const double x = anchorX(), y = anchorY();
    if (pose == PoseArmsOut) {
        if (a->hitPoints > 0) a->layer = LayerEnemy;
        a->x = toI16(x - 12), a->y = toI16(y);
        setHitbox(a, 0, 0, 24, 20);
    } else if (jumping(pose)) {
        if (a->hitPoints > 0) a->layer = LayerEnemy;
        // The two places mirror each other about the anchor: a box 16 wide covers x - 26 to x - 10
        // for facing 0, and x + 10 to x + 26 otherwise.
        a->x = toI16(facingNow() == 0 ? x - 26 : x + 10), a->y = toI16(y - 8);
        setHitbox(a, 0, 0, 16, 32);
    } else {
        a->layer = LayerTrigger;
    }
    // contactBox reads this copy, since the hits are counted on the target's record and not on its
    // own.
    status.bossHp = a->hitPoints;
}

void contactBox(ActorRecord* a) {
    // The box hurts only while the boss has hit points left, so a beaten boss can be touched
    // without harm. It is 40 wide and centred on the anchor.
    if (jumping(poseNow()) && status.bossHp > 0) {
        a->layer = LayerHazard;
        a->x = toI16(anchorX() - 20), a->y = toI16(anchorY());
        setHitbox(a, 0, 0, 40, 88);
    } else {
        a->layer = LayerTrigger;
    }
}

} // namespace

void updateFinalBossHurtbox(ActorRecord* a) {
    // Both helpers write the layer without setLayer's guard, so without this return a dead box
    // would come back to life.
    if (isDead(a)) return;
    if (whole(a->vars[HurtboxRole]) == HurtboxTarget) {
        hitTarget(a);
    } else {
        contactBox(a);
    }
}
