// The throne boss. It never walks: it travels as a swarm. It waits until the first swarm has
// closed in on one of seven points, takes shape there out of black, raises its hand, casts three
// fireballs at the hunter's column, lowers its hand, fades, and bursts out as an expanding ring of
// swarm members that hurts, to gather again at a new random point. Low on hit points on HARD and
// EXPERT a second swarm flies as a decoy ring. Beaten, it shakes the room, bursts, gathers the last
// members a few times and vanishes, leaving a black circle that carries play to the final room.
#include "actors/stage6/throne_boss.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/throne_room.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

// Within the casting states srcX alone tells which cell is shown. casting() sets it, and
// defeated() and setHitboxByCell() read it back to tell how far a left-facing body has been
// shifted.
constexpr int16_t kHandUpX = kBossHandUp.x, kCastingX = kBossCasting.x, kCastingWideX = kBossCastingWide.x;

bool facingRight(const ActorRecord* a) {
    return a->facing == 1;
}
bool twoSwarms(const ActorRecord* a) {
    return a->vars[BossTwoSwarms] == 1;
}

// Size goes with the cell because castFireballs() and burstOnBody() measure by it. The position is
// left alone, so a caller that changes the height has to move y itself.
void setPose(ActorRecord* a, const CellRect& p) {
    setCell(a, p);
    a->width = p.w, a->height = p.h;
}

// Clamped before the cast, since a value outside 0..255 would wrap in eight bits. Steps of 51 run
// from 0 to 255 in exactly five.
void setTints(ActorRecord* a, int value) {
    const auto v = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    a->tintR = a->tintG = a->tintB = v;
}

// updateThroneBoss() adds 1 to the clock after the state's handler, so a state entered from
// another handler first runs at clock 1. Dying, entered ahead of the switch, first runs at 0.
void enterState(ActorRecord* a, ThroneBossStateValue s) {
    a->vars[BossState] = s;
    a->vars[BossClock] = 0;
}

void spawnHandSpark(ActorRecord* a, int lowering) {
    // The 9-pixel spark overlaps the outer edge of a 32-pixel body by 8 pixels: facing right it
    // starts at x - 1, facing left at x - 1 + 25 = x + 24.
    spawnActor(KindThroneBossHandSpark, wrap16(a->x - 1 - 25 * (a->facing - 1)), wrap16(a->y + 11), 9, 13,
               lowering, 0, 0, 0, 0, a->facing);
}

void defeated(ActorRecord* a) {
    writeFlag(kFlagScene, SceneBossDown);
    enterState(a, BossDying);
    playSe(assets.seDestroy);
    a->layer = LayerScenery;
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    // A cast cut short facing left has already moved x by 6, or by 6 + 24 = 30 in the wide cell.
    // That is given back here, or the narrowed body would jump left.
    if (!facingRight(a)) {
        if (a->srcX == kCastingX) a->x = wrap16(a->x + 6);
        if (a->srcX == kCastingWideX) a->x = wrap16(a->x + 30);
    }
    a->width = 32;
    a->srcX = 0;
    writeFlag(kFlagSwarm2Mode, SwarmHidden);
    writeFlag(kFlagSwarm1Mode, SwarmHidden);
    writeFlag(kFlagSwarmRadius, 0);
}

// The radius entry doubles as the arrival signal. The centre read below is that of BossPoint,
// because the update that picks a point also writes its coordinates.
void waiting(ActorRecord* a) {
    if (readFlag(kFlagSwarmRadius) != kSwarmArrived) return;
    writeFlag(kFlagSwarm1Mode, SwarmHidden);
    if (twoSwarms(a)) {
        writeFlag(kFlagSwarmRadius, 20);
        writeFlag(kFlagSwarm2Mode, SwarmSpreading);
    }
    setPose(a, kBossGathering);
    a->x = toI16(readFlag(kFlagSwarm1X) - 16);
    a->y = toI16(readFlag(kFlagSwarm1Y) - 8);
    setTints(a, 0);
    if (!isDead(a)) a->layer = LayerScenery;
    enterState(a, BossMaterializing);
}

// Poses change at clocks 3, 6 and 9. Each moves y up 8 while the height grows by 16, so the body
// opens evenly about its middle. The tint then gains 51 at 12, 15, 18, 21 and 24, and at 255 the
// boss joins the enemy layer.
void materializing(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    if (t == 3) {
        a->y = wrap16(a->y - 8), setPose(a, kBossRisingLow);
    } else if (t == 6) {
        a->y = wrap16(a->y - 8), setPose(a, kBossRisingHigh);
    } else if (t == 9) {
        a->y = wrap16(a->y - 8), setPose(a, kBossStanding);
        const int point = whole(a->vars[BossPoint]);
        // At the two end points the boss always faces into the room; elsewhere it turns to the
        // hunter.
        if (point == 0)
            a->facing = 1;
        else if (point == 6)
            a->facing = 0;
        else
            a->facing = player()->x < a->x ? 0 : 1;
    } else if (t % 3 == 0) {
        setTints(a, a->tintR + 51);
        if (a->tintR == 255) {
            enterState(a, BossRaisingHand);
            if (!isDead(a)) a->layer = LayerEnemy;
        }
    }
}

void raisingHand(ActorRecord* a) {
    if (whole(a->vars[BossClock]) == 4) {
        // Cleared before the spark is spawned, so that an old signal can't start the cast early.
        writeFlag(kFlagHandSparkDone, 0);
        spawnHandSpark(a, 0);
    } else if (readFlag(kFlagHandSparkDone) == 1) {
        writeFlag(kFlagHandSparkDone, 0);
        a->srcX = kHandUpX;
        enterState(a, BossCasting);
    }
}

// Three fireballs at points 48 pixels apart in the hunter's column, at 3, 3.5 and 2.5 pixels a
// frame.
void castFireballs(ActorRecord* a) {
    // The two offsets mirror each other in the 62-pixel cell: x + 36 facing right, x + 26 facing
    // left. This relies on the wide cell still being set at clock 11.
    const int s = facingRight(a) ? a->x + a->width - 26 : a->x + 26;
    playSe(assets.seFire);
    const ActorRecord* p = player();
    const int tx = p->x + 16;
    // Each row holds an offset from the hunter's y and a speed in half pixels a frame. With the
    // hunter at y 100 the targets are 76, 124 and 172.
    constexpr int kAims[3][2] = {{-24, 6}, {24, 7}, {72, 5}};
    for (const auto& aim : kAims)
        spawnActor(KindTargetPointFireball, wrap16(s), wrap16(a->y + 40), 16, 32, 0, 0, tx, p->y + aim[0],
                   aim[1], 0);
}

void casting(ActorRecord* a) {
    const int left = facingRight(a) ? 0 : 1; // the wide cells grow to the left when facing left
    // Facing left, x moves by -6, -24, +24 and +6 as the width goes 32, 38, 62, 38, 32. The right
    // edge stays put and the shifts cancel out; a change to one width needs its shift changed too.
    switch (whole(a->vars[BossClock])) {
    case 3:
        a->srcX = kCastingX, a->width = 38, a->x = wrap16(a->x - 6 * left);
        return;
    case 5:
        a->srcX = kCastingWideX, a->width = 62, a->x = wrap16(a->x - 24 * left);
        return;
    case 11:
        castFireballs(a);
        return;
    case 18:
        a->srcX = kCastingX, a->width = 38, a->x = wrap16(a->x + 24 * left);
        return;
    case 26:
        a->srcX = kHandUpX, a->width = 32, a->x = wrap16(a->x + 6 * left);
        return;
    case 34:
        a->srcX = 0, spawnHandSpark(a, 1);
        return;
    default:
        break;
    }
    // raisingHand() used up the first spark's signal, so a 1 here comes after the lowering spark
    // of clock 34.
    if (readFlag(kFlagHandSparkDone) == 1) {
        writeFlag(kFlagHandSparkDone, 0);
        if (twoSwarms(a)) {
            writeFlag(kFlagSwarm2Mode, SwarmGatheringHurts);
            writeFlag(kFlagSwarmRadius, 1);
        }
        enterState(a, BossVanishing);
    }
}

// The decoy swarm's point for each point of the boss.
int decoyPoint(int point) {
    // Every choice lies at least three places from the boss's point, which is 144 pixels or more
    // sideways, so the decoy never gathers on the boss. dxGetRand(1) yields 0 or 1.
    switch (point) {
    case 0:
        return dxGetRand(1) == 0 ? 3 : 5;
    case 1:
        return dxGetRand(1) == 0 ? 4 : 6;
    case 2:
        return 5;
    case 3:
        return dxGetRand(1) == 0 ? 0 : 6;
    case 4:
        return 1;
    case 5:
        return dxGetRand(1) == 0 ? 0 : 2;
    default:
        return dxGetRand(1) == 0 ? 1 : 3;
    }
}

void nextPoint(ActorRecord* a) {
    // The range includes 6, and the same point may come up twice running.
    a->vars[BossPoint] = dxGetRand(6);
    writeFlag(kFlagSwarmRadius, 1);
    writeFlag(kFlagSwarm1Mode, SwarmGathering);
    // Hit points are tested only between appearances, so the second swarm joins at the next
    // gathering after they fall to 36. Once set, it stays for the rest of the fight.
    if (!twoSwarms(a) && a->hitPoints <= kTwoSwarmHp && settings.difficulty >= DifficultyHard) {
        a->vars[BossTwoSwarms] = 1;
        writeFlag(kFlagSwarm2Mode, SwarmGathering);
    }
    if (twoSwarms(a)) {
        a->vars[BossDecoyPoint] = decoyPoint(whole(a->vars[BossPoint]));
        writeFlag(kFlagSwarm2Mode, SwarmGathering);
    }
    enterState(a, BossWaiting);
}

void vanishing(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    // This branch comes first and takes clocks 3 to 15, bringing the tint from 255 to 0. Only then
    // can the pose steps at 18, 21 and 24 run, which undo those of materializing().
    if (t % 3 == 0 && a->tintR > 0) {
        setTints(a, a->tintR - 51);
        if (!isDead(a)) a->layer = LayerScenery;
    } else if (t == 18) {
        a->y = wrap16(a->y + 8), setPose(a, kBossRisingHigh);
    } else if (t == 21) {
        a->y = wrap16(a->y + 8), setPose(a, kBossRisingLow);
    } else if (t == 24) {
        a->y = wrap16(a->y + 8), setPose(a, kBossGathering);
        if (twoSwarms(a)) writeFlag(kFlagSwarm2Mode, SwarmSpreadingStill);
    } else if (t == 27) {
        if (!isDead(a)) a->layer = LayerTrigger;
        // Writing the new radius also wipes an earlier arrival signal, which would otherwise end
        // the wait below at once.
        writeFlag(kFlagSwarmRadius, 320);
        writeFlag(kFlagSwarm1Mode, SwarmSpreadingStill);
        playSe(assets.seDWing);
    } else if (t > 27 && a->layer == LayerTrigger && readFlag(kFlagSwarmRadius) == kSwarmArrived) {
        nextPoint(a);
    }
}

void burstOnBody(const ActorRecord* a) {
    const int bx = a->x + dxGetRand(a->width) - 8;
    const int by = a->y + dxGetRand(a->height) - 8;
    spawnBurst(bx, by, 0, LayerEffect);
}

void dying(ActorRecord* a) {
    // Both swarms now share one point, so they gather together on the dying body.
    a->vars[BossDecoyPoint] = a->vars[BossPoint];
    if (isDead(a)) return;
    const int t = whole(a->vars[BossClock]);
    if (status.bossGaugeY > -32 && t > 30) status.bossGaugeY -= 1;
    a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    if (t < 140) {
        if (t % 8 == 0) playSe(assets.seDestroy);
        if (t % 4 == 0) burstOnBody(a);
        return;
    }
    if (t == 141) {
        // The radius is still the 0 that defeated() wrote, so the swarms close right in.
        writeFlag(kFlagSwarm1Mode, SwarmGathering);
        writeFlag(kFlagSwarm2Mode, SwarmGathering);
        return;
    }
    if (t % 4 == 0 && t < 260) burstOnBody(a);
    if (readFlag(kFlagSwarmRadius) == kSwarmArrived) {
        writeFlag(kFlagSwarm1Mode, SwarmHidden);
        writeFlag(kFlagSwarm2Mode, SwarmHidden);
        // The count goes up on each frame that finds the arrival signal. Counts 0, 3, 6 and 9
        // start a new gathering and clear the signal; the others leave it standing, so the count
        // moves on with the swarms hidden. With the one begun at clock 141 that makes five
        // gatherings, and count 10 ends the state.
        if (a->vars[BossGatherings] == 10) {
            a->layer = LayerScenery;
            enterState(a, BossLastVanish);
        } else if (whole(a->vars[BossGatherings]) % 3 == 0) {
            writeFlag(kFlagSwarm1Mode, SwarmGathering);
            writeFlag(kFlagSwarm2Mode, SwarmGathering);
            writeFlag(kFlagSwarmRadius, 0);
        }
        a->vars[BossGatherings] += 1;
    }
}

// The same folding as vanishing(), in steps of two frames: dark by clock 10, then smaller at 12,
// 14 and 16. The circle opens from the middle of the last 32 by 32 cell, two frames before the
// boss is removed.
void lastVanish(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    if (t % 2 == 0 && a->tintR > 0) {
        setTints(a, a->tintR - 51);
    } else if (t == 12) {
        a->y = wrap16(a->y + 8), setPose(a, kBossRisingHigh);
    } else if (t == 14) {
        a->y = wrap16(a->y + 8), setPose(a, kBossRisingLow);
    } else if (t == 16) {
        a->y = wrap16(a->y + 8), setPose(a, kBossGathering);
        playSe(assets.seBlack);
        spawnActor(KindBlackoutCircleTransition, wrap16(a->x + 16), wrap16(a->y + 16), 8, 0);
    } else if (t == 18) {
        a->layer = LayerDead;
    }
}

void setHitboxByCell(ActorRecord* a) {
    // The box starts 6 pixels into the unshifted body. Facing left, the wider cells begin 6 or 30
    // pixels further left, so 12 and 36 keep it at the same place on screen.
    a->hitX = 6;
    if (!facingRight(a) && a->srcX == kCastingX) a->hitX = 12;
    if (!facingRight(a) && a->srcX == kCastingWideX) a->hitX = 36;
}

} // namespace

// The boss starts unseen, with no position of its own: waiting() places it once the first swarm
// has closed in on the point drawn here.
void initThroneBoss(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setPose(a, kBossStanding);
    setHitbox(a, 6, 13, 20, 64);
    a->damage = 4;
    a->hitPoints = kBossMaxHp;
    status.bossMaxHp = kBossMaxHp;
    a->vars[BossPoint] = dxGetRand(6);
    writeFlag(kFlagSwarmRadius, 1);
    writeFlag(kFlagSwarm1Mode, SwarmGathering);
}

void updateThroneBoss(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // defeated() moves the scene on from SceneDropsGone, so this passes only once. It stands
    // before the switch so that no attack state runs on the frame of defeat.
    if (a->hitPoints <= 0 && whole(readFlag(kFlagScene)) == SceneDropsGone) defeated(a);
    switch (whole(a->vars[BossState])) {
    case BossWaiting:
        waiting(a);
        break;
    case BossMaterializing:
        materializing(a);
        break;
    case BossRaisingHand:
        raisingHand(a);
        break;
    case BossCasting:
        casting(a);
        break;
    case BossVanishing:
        vanishing(a);
        break;
    case BossDying:
        dying(a);
        break;
    case BossLastVanish:
        lastVanish(a);
        break;
    default:
        break;
    }
    a->vars[BossClock] += 1;
    // Runs after the handlers, since they may have changed the cell or the facing this frame.
    setHitboxByCell(a);
    // Play keeps both points in 0..6; a point from anywhere else (a crafted saved state) still
    // names one of the seven.
    auto pointRow = [](double point) { return (whole(point) % 7 + 7) % 7; };
    // The remainder is made positive before it is used as an index: 9 gives 2 and -1 gives 6.
    const int p = pointRow(a->vars[BossPoint]), q = pointRow(a->vars[BossDecoyPoint]);
    writeFlag(kFlagSwarm1X, kBossPoints[p][0]);
    writeFlag(kFlagSwarm1Y, kBossPoints[p][1]);
    writeFlag(kFlagSwarm2X, kBossPoints[q][0]);
    writeFlag(kFlagSwarm2Y, kBossPoints[q][1]);
    status.bossHp = a->hitPoints;
    a->vars[VarTouch] = 0;
}
