// The throne boss's swarm and spells: the winged members that fly in rings about the points the
// boss names, the spark of its raised hand, the fireballs it casts at a point (the final boss's
// fire orbs cast them too), and the black circle that covers the screen when it is gone, loads
// the final room and opens again on the final boss.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/throne_boss.h"
#include "actors/stage6/throne_room.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

constexpr int kCircleFull = 360; // the radius that covers the screen

// Indices 0 to 15 form the first swarm, whose members report the arrival of the rings for both
// swarms in flyRing; 16 and up are the second.
bool inFirstSwarm(const ActorRecord* a) {
    return a->vars[SwarmIndex] < 16;
}
// The inner ring (speed factor 1) and the outer ring (2) of each swarm.
int ringFactor(const ActorRecord* a) {
    return whole(a->vars[SwarmIndex]) % 16 < 8 ? 1 : 2;
}

// The first time a member sees its swarm hidden after the boss's defeat, the swarm breaks up:
// only the first swarm's outer ring stays.
void breakUpSwarm(ActorRecord* a) {
    // This mark keeps updateRingSwarmMember from breaking up the same member twice.
    a->scratch = 1;
    const int i = whole(a->vars[SwarmIndex]);
    // Indices 0 to 7 go without a burst, 16 and up go with one, and 8 to 15 pass both tests and
    // live on.
    if (i >= 16) spawnBurst(a->x + 5, a->y - 2, 0, LayerEffect);
    if (i < 8 || i >= 16) a->layer = LayerDead;
    a->vars[SwarmRadius] = 320;
    // The new value still compares as at least SceneBossDown, so members updated after this one
    // break up as well.
    writeFlag(kFlagScene, SceneSwarmBroken);
}

// Steps the radius toward the shared target, then turns the member. Modes below SwarmSpreading
// close the rings, the others open them. The target entry doubles as the signal: the first-swarm
// member that passes the target overwrites it with kSwarmArrived, and both swarms then hold their
// radius until another target is written.
void flyRing(ActorRecord* a, int mode, bool bossDown) {
    const int k = ringFactor(a);
    double& radius = a->vars[SwarmRadius];
    const double target = readFlag(kFlagSwarmRadius);
    const bool reports = inFirstSwarm(a);
    if (mode < SwarmSpreading) {
        if (target != kSwarmArrived) {
            // With k = 1 and a target of 100, a radius of 102 drops to 99 and gets 2.5 back, so it
            // rests at 101.5.
            radius -= bossDown ? 10 : 3 * k;
            if (radius < target) {
                radius += 2.5 * k;
                if (reports) writeFlag(kFlagSwarmRadius, kSwarmArrived);
            }
        }
    } else if (target != kSwarmArrived) {
        // The outer ring aims at twice the target with twice the step, so rings opening from 0
        // arrive together: for a target of 50, one goes to 50 by 2 and the other to 100 by 4. The
        // step that overshoots is taken back whole.
        radius += 2 * k;
        if (radius > k * target) {
            radius -= 2 * k;
            if (reports) writeFlag(kFlagSwarmRadius, kSwarmArrived);
        }
    }
    if (mode % 4 < 2) {
        a->vars[SwarmAngle] += k == 1 ? 4 : -4;
        // While its ring is all but closed, a second-swarm member is put back on its 45 degree
        // place, so the ring opens evenly spaced.
        if (radius < 2 && !inFirstSwarm(a)) a->vars[SwarmAngle] = 45 * a->vars[SwarmIndex];
    }
    a->layer = mode % 2 == 0 ? LayerScenery : LayerHazard;
}

} // namespace

// --- RingSwarmMember ---------------------------------------------------------------------------------

void initRingSwarmMember(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    setCell(a, 192, 320);
    a->damage = 3;
    setHitbox(a, 7, 1, 12, 12);
    // The spawner passes the number of a blackboard entry here, not a mode; the update reads the
    // mode through it each frame, as it does the centre.
    a->vars[SwarmModeEntry] = a->vars[SwarmStartMode];
    a->vars[SwarmCellBase] = 192;
}

void updateRingSwarmMember(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int mode = whole(readFlag(a->vars[SwarmModeEntry]));
    const bool bossDown = whole(readFlag(kFlagScene)) >= SceneBossDown;
    if (mode == SwarmHidden && bossDown && a->scratch == 0) breakUpSwarm(a);
    if (a->layer == LayerDead) return;
    if (mode == SwarmHidden) {
        // A ring that comes out of hiding after the boss's defeat closes in from this far out.
        if (bossDown) a->vars[SwarmRadius] = 320;
        a->vars[SwarmAngle] = 45 * a->vars[SwarmIndex];
        a->vars[SwarmClock] = 0;
        a->layer = LayerTrigger;
    } else {
        flyRing(a, mode, bossDown);
    }
    const double cx = readFlag(a->vars[SwarmCentreX]), cy = readFlag(a->vars[SwarmCentreY]);
    double px = 0, py = 0;
    // Angle 0 is straight above the centre. Position follows from centre, radius and angle alone,
    // which replaces whatever the scrolled move left in x and y.
    rotatePoint(cx, cy - a->vars[SwarmRadius], cx, cy, kPi * a->vars[SwarmAngle] / 180, &px, &py);
    a->x = toI16(px - 13);
    a->y = toI16(py + 5);
    const int t = whole(a->vars[SwarmClock]);
    int base = 192;
    if (a->layer == LayerHazard) {
        // The base runs 192, 244, 296, 244, nine frames each, and the second cell of each pair
        // lies 26 further on. At t = 20 the base is 296 and the cell 322.
        base = 192 + 52 * ((t / 9) % 4);
        if (base == 348) base = 244;
    }
    a->vars[SwarmCellBase] = base;
    a->srcX = toI16(base + 26 * ((t / 4) % 2));
    if (whole(readFlag(kFlagScene)) == SceneClosing) a->layer = LayerDead;
    a->vars[SwarmClock] += 1;
}

// --- ThroneBossHandSpark -----------------------------------------------------------------------------

void initThroneBossHandSpark(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcY = 115;
    const bool lowering = a->vars[SparkLowering] == 1;
    // Raising shows the cells 56, 65, 74 and lowering shows them backwards, changing at frames 3
    // and 6.
    a->vars[SparkStep] = lowering ? -9 : 9;
    a->srcX = lowering ? 74 : 56;
    a->facing = toI16(a->vars[SparkFacing]);
}

void updateThroneBossHandSpark(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[SparkSignalled] == 1) a->layer = LayerDead;
    const int t = whole(a->vars[SparkClock]);
    const int signalFrame = a->vars[SparkLowering] == 1 ? 9 : 12;
    if (t == 3 || t == 6) {
        a->srcX = toI16(a->srcX + whole(a->vars[SparkStep]));
    } else if (t == signalFrame) {
        writeFlag(kFlagHandSparkDone, 1);
        // The spark is removed at the start of its next update, one frame after the signal.
        a->vars[SparkSignalled] = 1;
    }
    a->vars[SparkClock] += 1;
}

// --- TargetPointFireball -----------------------------------------------------------------------------

void initTargetPointFireball(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    a->hitPoints = 1;
    a->damage = 3;
    setCell(a, 96, 120);
    setHitbox(a, -6, -6, 12, 12);
    if (a->vars[FireballIgniting] == 1) setCell(a, 50, 136), a->width = 14, a->height = 16;
    // The target, turned about the start by p5 degrees.
    double tx = 0, ty = 0;
    rotatePoint(a->vars[FireballTargetX], a->vars[FireballTargetY], a->x, a->y,
                a->vars[FireballTurn] * kPi / 180, &tx, &ty);
    const double dx = tx - a->x, dy = ty - a->y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The slot holds twice the speed in pixels a frame: 6 gives 3.
    const double speed = a->vars[FireballSpeed] / 2;
    a->vars[FireballExactX] = a->x;
    a->vars[FireballExactY] = a->y;
    // A target on the start point gives no direction: the fireball is gone before it is aimed.
    if (d == 0) {
        a->layer = LayerDead;
        a->vars[FireballVelX] = a->vars[FireballVelY] = 0;
        return;
    }
    const double angle = angleBetween(0, -20, dx, dy);
    // The angle is measured from straight up, and a target to the left takes the rest of the full
    // turn: a quarter turn becomes three quarters.
    a->vars[VarAngle] = dx < 0 ? 2 * kPi - angle : angle;
    a->vars[FireballVelX] = speed * dx / d;
    a->vars[FireballVelY] = speed * dy / d;
}

void updateTargetPointFireball(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->x = toI16(a->vars[FireballExactX]);
    a->y = toI16(a->vars[FireballExactY]);
    // The fractions are kept here, since x and y hold whole pixels and would lose them every
    // frame. The step comes after the copy, so the first update still shows the start point.
    a->vars[FireballExactX] += a->vars[FireballVelX];
    a->vars[FireballExactY] += a->vars[FireballVelY];
    const int t = whole(a->vars[FireballClock]);
    if (a->vars[FireballIgniting] == 0) {
        a->srcX = toI16(96 + 16 * ((t / 4) % 2));
    } else {
        // Igniting shows 50, 64 and 78 for four frames each; the fourth step reaches 92 and
        // switches to the larger flight cells.
        a->srcX = toI16(50 + 14 * (t / 4));
        if (a->srcX >= 92) {
            a->vars[FireballIgniting] = 0;
            setCell(a, 96, 120), a->width = 16, a->height = 32;
        }
    }
    a->vars[FireballClock] += 1;
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        spawnBurst(a->x - 8, a->y - 8, 0, LayerEffect);
        status.score += 10;
        a->layer = LayerDead;
    }
    if (outsideView(a, 32)) a->layer = LayerDead;
}

// --- BlackoutCircleTransition ------------------------------------------------------------------------

void initBlackoutCircleTransition(ActorRecord* a) {
    a->layer = LayerScenery;
    a->drawMode = DrawModeCircle;
    a->vars[BlackoutColour] = dxGetColor(0, 0, 0);
    a->vars[BlackoutFilled] = 1;
}

// The circle's frame counter starts again at each of its states.
void updateBlackoutCircleTransition(ActorRecord* a) {
    const int t = whole(a->vars[BlackoutClock]);
    switch (whole(a->vars[BlackoutState])) {
    case BlackoutGrowing:
        a->width = wrap16(a->width + 4);
        // The clock is also advanced at the end of this update, so the next state first sees t =
        // 1.
        if (a->width >= kCircleFull) a->vars[BlackoutState] = BlackoutLoading, a->vars[BlackoutClock] = 0;
        break;
    case BlackoutLoading:
        // The scene's actors get two frames to see SceneClosing and remove themselves before the
        // room is replaced at t = 4.
        if (t == 2) writeFlag(kFlagScene, SceneClosing);
        if (t == 4) {
            loadRoom(6, 9);
            // The old picture is freed before its handle is overwritten, as nothing here could
            // free it afterwards.
            dxDeleteGraph(stageRecord.tilePicture);
            stageRecord.tilePicture = loadGraphOrReport(kFinalRoomTilePicture);
        }
        if (t == 6) {
            a->layer = LayerAboveTile4;
            spawnActor(KindSummoningWisp, wrap16(a->x - 6), wrap16(a->y - 16), 12, 6, 0, 0, 154, 64);
        }
        // The screen stays covered until the final boss reports its place, however long that
        // takes.
        if (t > 6 && readFlag(kFlagFinalBossPlaced) == 160) {
            a->vars[BlackoutState] = BlackoutShrinking;
            a->vars[BlackoutClock] = 0;
            playBgm("bgm\\vespern2.ptcop");
            a->x = 160, a->y = 96;
        }
        break;
    case BlackoutShrinking:
        a->width = wrap16(a->width - 8);
        if (a->width <= 0) {
            a->layer = LayerDead;
            // The fight is signalled once the circle has closed completely, 45 frames after it
            // starts to shrink from 360.
            writeFlag(kFlagFightSignal, 1);
        }
        break;
    default:
        break;
    }
    a->vars[BlackoutClock] += 1;
}
