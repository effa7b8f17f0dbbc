// The final boss's attacks: the fire orb (a scatter of fireballs, an aimed triple, a falling flame
// column and a ground triple), the chain lightning hanging from both hands, the flame column that
// spreads along the floor, and the segmented beam of the mid-air volley. They read the skeleton on
// the blackboard and vanish when the boss is beaten (the flames burn out by themselves).
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/final_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace final_boss;

namespace {

// The signals from FightDefeated on (8, 9 and 11) lie above the arm-folding ones (3 to 5), so one
// comparison covers the whole death.
bool bossBeaten() {
    return fightSignal() >= FightDefeated;
}
void spawnFireball(int x, int y, int targetX, int targetY, int speed, int turn) {
    spawnActor(KindTargetPointFireball, wrap16(x), wrap16(y), 14, 16, 1, 0, targetX, targetY, speed, turn);
}

// --- FinalBossFireOrb ------------------------------------------------------------------------------

void scatter(ActorRecord* a, int t) {
    // The orb calls this at t = 40, 43 and so on to 64, nine shots in all; t % 6 is 1 at 43, 49,
    // 55 and 61, so every second shot is heard.
    if (t % 6 == 1) playSe(assets.seFire);
    const ActorRecord* p = player();
    // dxGetRand includes its upper bound, so the target lies from 32 pixels left to 64 right of
    // the hunter's x, and from 24 above to 72 below the hunter's y.
    const int tx = p->x - 32 + dxGetRand(96);
    const int ty = p->y - 24 + dxGetRand(96);
    spawnFireball(a->x + 5, a->y + 3, tx, ty, 4, 0);
    if (t == 64) a->layer = LayerDead;
}

void aimedTriple(ActorRecord* a) {
    // Drawn once, from -12 to 12, so that all three fireballs share one aim and differ only in
    // their turn.
    a->vars[OrbAimOffset] = dxGetRand(24) - 12;
    const ActorRecord* p = player();
    for (int turn : {0, 30, -30})
        spawnFireball(a->x + 5, a->y + 3, whole(a->vars[OrbAimOffset] + p->x + 16), p->y + 24, 4, turn);
    a->layer = LayerDead;
    playSe(assets.seFire);
}

// Both sides aim alike: facing left, the shot goes from x + 3 to x + 7 - 100, facing right from x
// + 4 to x + 100. Either way the target is 96 pixels across and 97 down.
void groundTriple(ActorRecord* a) {
    for (int turn : {0, 30, -30}) {
        if (a->facing == 0) {
            spawnFireball(a->x + 3, a->y + 3, a->x + a->width - 100, a->y + 100, 6, turn);
        } else {
            spawnFireball(a->x + 4, a->y + 3, a->x + 100, a->y + 100, 6, turn);
        }
    }
    a->layer = LayerDead;
    playSe(assets.seFire);
}

} // namespace

void initFinalBossFireOrb(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    const int variant = whole(a->vars[OrbVariant]);
    // This variant is placed once, on the side the core faces, and then stays put; the others take
    // their place from the anchor in every update.
    if (variant == OrbGroundTriple) {
        setCell(a, kOrbGround);
        a->width = kOrbGround.w, a->height = kOrbGround.h;
        a->facing = static_cast<int16_t>(whole(entry(kEntryFacing)));
        a->y = toI16(entry(kEntryAnchorY) + 8);
        a->x = toI16(a->facing == 0 ? entry(kEntryAnchorX) - 27 : entry(kEntryAnchorX) + 20);
    } else {
        setCell(a, variant == OrbFlameColumn ? kOrbFlame : kOrb);
        a->width = kOrb.w, a->height = kOrb.h;
    }
}

void updateFinalBossFireOrb(ActorRecord* a) {
    const int variant = whole(a->vars[OrbVariant]), t = whole(a->vars[OrbClock]);
    if (variant != OrbGroundTriple) {
        a->x = toI16(entry(kEntryAnchorX) - 5);
        a->y = toI16(entry(kEntryAnchorY) + 14);
    }
    // A start clock of 20 halves this blinking. The last frame, t = 39, leaves the orb on
    // LayerTrigger, where a scatter stays while it fires.
    if (t < 40) a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    // The first frame to pass is 40, since 40 % 3 is 1. The other variants die on that shot; only
    // the scatter comes back for more.
    if (t >= 40 && t % 3 == 1 && !isDead(a)) {
        switch (variant) {
        case OrbScatter:
            scatter(a, t);
            break;
        case OrbAimedTriple:
            aimedTriple(a);
            break;
        case OrbFlameColumn:
            spawnActor(KindSpreadingFlameColumn, wrap16(a->x - 3), wrap16(a->y - 24), 16, 32);
            a->layer = LayerDead;
            playSe(assets.seFire);
            break;
        default:
            groundTriple(a);
            break;
        }
    }
    if (!isDead(a) && bossBeaten()) a->layer = LayerDead;
    a->vars[OrbClock] += 1;
}

// --- ChainLightning --------------------------------------------------------------------------------
// It hangs from the point a quarter of the way from the wrist to the claw tip, one link every two
// frames down to the floor line, and sways with the arm.

void initChainLightning(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    a->srcX = kLinkTop.x;
    setHitbox(a, 4, 0, 8, a->height);
    a->damage = 4;
}

void updateChainLightning(ActorRecord* a) {
    // The arm is an entry offset: with 2 the wrist is read from entries 12 and 13 and the claw
    // from 16 and 17, the right arm's.
    const int arm = whole(a->vars[LinkArm]), t = whole(a->vars[LinkClock]), n = whole(a->vars[LinkNumber]);
    const double wx = readFlag(kEntryWrist[ArmLeft] + arm), wy = readFlag(kEntryWrist[ArmLeft] + 1 + arm);
    const double cx = readFlag(kEntryClaw[ArmLeft] + arm), cy = readFlag(kEntryClaw[ArmLeft] + 1 + arm);
    a->x = toI16(wx + (cx - wx) / 4 - 8);
    if (n == 0) {
        a->srcY = kLinkTop.y;
        a->srcX = toI16(kLinkTop.x + 16 * ((t / 3) % 2));
        a->y = toI16(wy + (cy - wy) / 4 - 8);
        if (t % 45 == 0) playSe(assets.seDThunder);
    } else {
        // With Q as the hanging point's y, the top link covers Q - 8 to Q + 8, link 1 starts at Q
        // + 32 - 24 = Q + 8 and link 2 at Q + 40, so the links join without a gap.
        a->y = toI16(32 * n + wy + (cy - wy) / 4 - 24);
        const int room = kFloorLine - a->y;
        a->height = wrap16(room < 32 ? room : 32);
        a->srcY = toI16(kLinkLower.y + 16 * ((t / 3) % 2));
        if (t % 5 == 3) a->facing = a->facing == 0 ? 1 : 0;
    }
    // A link grows at most one more below itself. One that reaches the floor keeps LinkGrown at 0,
    // so it can still grow if the arm lifts it later.
    if (a->vars[LinkGrown] == 0 && t >= 2 && a->y + a->height < kFloorLine && !isDead(a)) {
        spawnActor(KindChainLightning, a->x, wrap16(a->y + a->height), 16, 32, n + 1, 0, 0, 0, arm);
        a->vars[LinkGrown] = 1;
    }
    // A chain goes with its own arm's fold signal or with the common one, so when a single arm
    // folds the other chain keeps hanging.
    const int signal = fightSignal();
    if (signal == FightBothArmsFold || signal == FightDefeated ||
        (signal == FightLeftArmFolds && arm == kLinkLeftArm) ||
        (signal == FightRightArmFolds && arm == kLinkRightArm))
        a->layer = LayerDead;
    a->vars[LinkClock] += 1;
}

// --- SpreadingFlameColumn --------------------------------------------------------------------------

namespace {

constexpr int kFlameFloorY = 184;

void fallingColumn(ActorRecord* a, int t) {
    if (t % 3 == 0 && a->srcX < kFlame.x + 48) a->srcX += 16;
    a->y = wrap16(a->y + 6);
    // On first passing the floor line it leaves two floor flames, one spreading left (0) and one
    // right (1). From then on its foot is pinned to the line while the top falls 6 a frame, so the
    // height shrinks until it is under 4.
    if (a->y + a->height > kFloorLine) {
        if (a->vars[FlameDone] == 0 && !isDead(a)) {
            spawnActor(KindSpreadingFlameColumn, a->x, kFlameFloorY, 16, 24, 0, 0, 0, 0, 1);
            spawnActor(KindSpreadingFlameColumn, a->x, kFlameFloorY, 16, 24, 1, 0, 0, 0, 1);
            playSe(assets.seFlame);
            a->vars[FlameDone] = 1;
        }
        a->height = wrap16(kFloorLine - a->y);
    }
    if (a->height < 4) a->layer = LayerDead; // it has sunk into the floor
}

void floorFlame(ActorRecord* a, int t) {
    // The flame changes on odd clocks: it opens at 1, 3 and 5, is clamped and marked done at 7,
    // closes at 9, 11 and 13 and dies at 15.
    if (t % 2 == 1) {
        if (a->vars[FlameDone] == 0) {
            a->srcX += 16;
            if (a->srcX > kFlame.x + 48) a->srcX = kFlame.x + 48, a->vars[FlameDone] = 1;
            const bool right = a->vars[FlameSpread] == 1;
            // The third cell comes up at clock 3, and the next flame is set 16 pixels further on.
            // The closing half passes the same cell in the other branch, so it spawns no second
            // one.
            if (a->srcX == kFlame.x + 32 && !isDead(a) && (right ? a->x < 304 : a->x > 0))
                spawnActor(KindSpreadingFlameColumn, toI16(a->x - 16 + 32 * a->vars[FlameSpread]),
                           kFlameFloorY, 16, 24, whole(a->vars[FlameSpread]), 0, 0, 0, 1);
        } else {
            a->srcX -= 16;
            if (a->srcX < kFlame.x) a->srcX = kFlame.x, a->layer = LayerDead;
        }
    }
    // The hit box grows with the flame.
    switch ((a->srcX - kFlame.x) / 16) {
    // In all four boxes top plus height is 24, so the box keeps its foot on the floor and grows
    // upward only.
    case 0:
        setHitbox(a, 3, 23, 10, 1);
        break;
    case 1:
        setHitbox(a, 3, 16, 10, 8);
        break;
    case 2:
        setHitbox(a, 3, 12, 10, 12);
        break;
    default:
        setHitbox(a, 3, 8, 10, 16);
        break;
    }
}

} // namespace

void initSpreadingFlameColumn(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    setCell(a, kFlame);
    setHitbox(a, 3, 8, 10, 20);
    a->damage = 4;
}

void updateSpreadingFlameColumn(ActorRecord* a) {
    const int t = whole(a->vars[FlameClock]);
    if (a->vars[FlameOnFloor] == 0) {
        fallingColumn(a, t);
    } else {
        floorFlame(a, t);
    }
    a->vars[FlameClock] += 1;
}

// --- SegmentedBeam ---------------------------------------------------------------------------------
// An emitter that blinks, then six segments that arc down and back up one behind the other; the
// first to come back up becomes the head, which opens, aims once at the hunter and flies straight.

namespace {

void emitter(ActorRecord* a, int t) {
    if (t < 30) a->layer = t % 4 < 2 ? LayerEffect : LayerTrigger;
    if (t == 30 && !isDead(a)) {
        // The roles 1, 3, 5, 7, 9 and 11 are the segments' delays, which sets them two frames
        // apart.
        for (a->scratch = 1; a->scratch <= 12; a->scratch += 2)
            spawnActor(KindSegmentedBeam, a->x, a->y, 11, 11, a->scratch, 0, whole(a->vars[BeamNumber]));
        playSe(assets.seBeam);
        a->layer = LayerDead;
    }
}

// Role 100 hands the actor to head() from the next update on. The shift by -8 and -2 keeps the
// centre about in place as the cell grows from 11x11 to 27x16. The sign's slot now holds the exact
// y, so the sign must not be read after this.
void becomeHead(ActorRecord* a) {
    a->vars[BeamRole] = kBeamHead;
    a->vars[BeamClock] = 0;
    setCell(a, kBeamHeadCell);
    a->width = kBeamHeadCell.w, a->height = kBeamHeadCell.h;
    a->x = wrap16(a->x - 8), a->y = wrap16(a->y - 2);
    setHitbox(a, 5, 2, 17, 9);
    a->vars[BeamExactX] = a->x, a->vars[BeamExactY] = a->y;
    a->vars[BeamAimX] = a->vars[BeamAimY] = a->vars[BeamSpare] = 0;
}

void segment(ActorRecord* a, int t) {
    if (t <= a->vars[BeamRole] || isDead(a)) return;
    a->layer = LayerHazard;
    // This is sign * (|number| - 0.5) / 1.6: number 4 drifts 2.1875 pixels a frame, number 1 only
    // 0.3125, so the volley fans out.
    a->vars[BeamExactX] += a->vars[BeamNumber] / 1.6 - 0.5 * a->vars[BeamSign] / 1.6;
    a->x = toI16(a->vars[BeamExactX]);
    a->y = wrap16(a->y + whole(a->vars[BeamSpeedY]));
    a->vars[BeamSpeedY] -= 0.2;
    // The speed starts at 8 and loses 0.2 a frame, so it turns upward after about 40 frames; the
    // sign test keeps a segment that is still going down from ending here.
    if (a->y < 56 && a->vars[BeamSpeedY] < 0) {
        if (a->vars[BeamRole] == 1) {
            becomeHead(a);
        } else {
            a->layer = LayerDead;
        }
    }
}

void head(ActorRecord* a, int t) {
    // Steps at t = 3, 6, 9, 12 and 15 bring it to the sixth cell. Its aim is still zero then, so
    // it stands in place until t = 60.
    if (t % 3 == 0 && a->srcY < kBeamHeadCell.y + 80) {
        a->srcY += 16; // it opens
        return;
    }
    if (t <= 40) return;
    if (t == 60) {
        // Aimed once; the half pixel keeps the aim from ever being a zero vector.
        const ActorRecord* p = player();
        a->vars[BeamAimX] = p->x + 2.5 - a->x;
        a->vars[BeamAimY] = p->y + 16 - a->y;
        // Scaled to length 1 so that the speed does not depend on the distance: an aim of (37.5,
        // 50) has length 62.5 and becomes (0.6, 0.8), which is 1.8 and 2.4 pixels a frame.
        const double length =
            powSafe(a->vars[BeamAimX] * a->vars[BeamAimX] + a->vars[BeamAimY] * a->vars[BeamAimY], 0.5);
        a->vars[BeamAimX] /= length;
        a->vars[BeamAimY] /= length;
    }
    a->vars[BeamExactX] += 3 * a->vars[BeamAimX];
    a->vars[BeamExactY] += 3 * a->vars[BeamAimY];
    a->x = toI16(a->vars[BeamExactX]), a->y = toI16(a->vars[BeamExactY]);
    a->srcY = toI16(kBeamHeadCell.y + 80 + 16 * ((t / 6) % 2));
    if (outsideView(a)) a->layer = LayerDead;
}

} // namespace

void initSegmentedBeam(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    setCell(a, kBeamSegment);
    a->damage = static_cast<int8_t>(settings.difficulty == DifficultyNormal ? 3 : 4);
    a->vars[BeamSpeedY] = 8;
    a->vars[BeamExactX] = a->x;
    a->vars[BeamSign] = a->vars[BeamNumber] > 0 ? 1 : -1;
}

void updateSegmentedBeam(ActorRecord* a) {
    // Read before the dispatch, so a segment that becomes the head in this frame does not also run
    // head().
    const int role = whole(a->vars[BeamRole]), t = whole(a->vars[BeamClock]);
    if (role == kBeamEmitter) {
        emitter(a, t);
    } else if (role < kBeamHead) {
        segment(a, t);
    } else {
        head(a, t);
    }
    a->vars[BeamClock] += 1;
    if (!isDead(a) && bossBeaten()) a->layer = LayerDead;
}
