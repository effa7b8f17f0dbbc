// The jointed giant's phases: each frame the phase reads the skeleton and chooses the limb turns
// and the shift the body then applies. The giant unfolds, wakes, walks left on the upper floor
// while the camera pans after it, leaps and breaks the floor, falls with the view, and on the
// lower floor steps left and right, leaps to bring down rock showers and throws a boulder; beaten,
// it raises its arms, walks right, makes a last leap, is impaled from the ceiling, folds, darkens
// and sinks, leaving the boss-clear orb. One function per phase.
#include <array>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/jointed_giant.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace giant;

namespace {

// Angles: a turn counter-clockwise as seen is its size; a clockwise one 2 pi less its size.
constexpr double deg(double d) {
    return d * kPi / 180;
}
// Turn sums stay positive this way: cw(deg(3)) comes out as 357 degrees, which moves a limb
// exactly as minus 3 would.
constexpr double cw(double size) {
    return 2 * kPi - size;
}

// One leg of the figure: its three joints and the turns that move them.
struct Leg {
    // The first three are joint numbers for jx and jy; the last three are indexes into Turns::t.
    // Steps and leaps choose a Leg by role, so one body of code serves both feet.
    int knee, ankle, toe;
    int tHip, tKnee, tAnkle;
};
constexpr Leg kFrontLeg{JointFrontKnee, JointFrontAnkle, JointFrontToe, 6, 7, 8};
constexpr Leg kBackLeg{JointBackKnee, JointBackAnkle, JointBackToe, 9, 10, 11};

double jx(int n) {
    return readFlag(jointX(n));
}
double jy(int n) {
    return readFlag(jointY(n));
}

// To lead here means to be further left on the screen, whichever way the giant walks. Equal x
// counts as the front foot leading.
bool backFootLeads() {
    return jx(JointBackToe) < jx(JointFrontToe);
}
double leadingToeX() {
    return backFootLeads() ? jx(JointBackToe) : jx(JointFrontToe);
}

int phaseOf(const ActorRecord* a) {
    return whole(a->vars[BodyPhase]);
}
void setPhase(ActorRecord* a, int phase) {
    a->vars[BodyPhase] = phase;
}
int clockOf(const ActorRecord* a) {
    return whole(a->vars[BodyClock]);
}

// Keeps the standing toe still while its leg turns. BodyHold is last frame's hip-to-toe offset: if
// it was 50 and is now 47, the toe has swung 3 px right of the hip, so the figure shifts 3 px
// left. BodyHold must hold the current offset of this same toe when a step begins, or the first
// frame jumps.
void holdToe(ActorRecord* a, Turns& t, int toe) {
    const double offset = jx(JointHip) - jx(toe);
    t.dx = offset - a->vars[BodyHold] - cameraScrollX();
    a->vars[BodyHold] = offset;
}
// This assigns the vertical shift and does not add to it, so a phase that wants a further drop has
// to add it afterwards.
void standOn(Turns& t, int toe) {
    t.dy = kFloorLine - jy(toe);
}
void quake() {
    stageRecord.shakeOffset = 4;
    playSe(assets.seQuake);
}
void dropShake() {
    stageRecord.shakeOffset = 4;
    playSe(assets.seDrop);
}
// Called at the end of a phase, after any new quake. A quake sets 4 and the same frame takes it to
// 3, so phases that call quake whenever the offset is 0 repeat it every fourth frame.
void countdown() {
    if (stageRecord.shakeOffset > 0) stageRecord.shakeOffset -= 1;
}
// The swinging limb turns faster every frame: pi/(180 - h), then h grows by 4.
double swingTurn(ActorRecord* a) {
    // With h at 1 the turn is 180/179, about 1.01 degrees; ten frames later h is 41 and it is
    // about 1.29. Each call advances h, so call it at most once a frame.
    const double turn = kPi / (180 - a->hitPoints);
    a->hitPoints = wrap16(a->hitPoints + 4);
    return turn;
}
void rock(int x, int delay) {
    spawnActor(KindJointedGiantRockfall, wrap16(x), -22, 24, 22, delay, 0, 0, 0, 224);
}
void deathBurst() {
    // dxGetRand includes its upper bound, so bursts fall within 28 px either side of the hip and
    // from 104 px above it to 24 below.
    const int bx = whole(jx(JointHip) + dxGetRand(56) - 28);
    spawnBurst(bx, whole(jy(JointHip) + dxGetRand(128) - 104));
}

// --- Steps --------------------------------------------------------------------------------------

// The end of a step on the lower floor: the next step, a leap or a throw.
void stepDecision(ActorRecord* a) {
    // Tested before anything else, so a beaten giant goes back to armsUp after each step; armsUp
    // then either starts another step to the right or ends the walk.
    if (status.bossHp <= 0) {
        setPhase(a, PhaseArmsUp);
        a->vars[BodyArmsUp] = 0;
    } else if (a->hitFlag == 0) {
        a->scratch = (phaseOf(a) == PhaseStepRight && a->scratch == 0) ? 1 : 0;
        a->vars[BodyClock] = 0;
        a->vars[BodyHold] = 0;
        // BodyHold changes meaning here: steps keep a hip-to-toe offset in it, windUp reads it as
        // the back toe's screen x, and the 0 left for brace makes the leap go straight up.
        if (player()->x + 48 < a->x && a->x > 176 && backFootLeads()) {
            a->vars[BodyHold] = jx(JointBackToe);
            setPhase(a, PhaseWindUp);
        } else {
            setPhase(a, PhaseBrace);
        }
    } else {
        setPhase(a, PhaseChoose);
    }
}

// The standing leg s carries the figure while w swings past it. The branches run in order as the
// joints reach their marks: lift the swinging leg, lower it to the floor, widen the stance to 50
// px, then end the step.
void stepLeft(ActorRecord* a, Turns& t) {
    const bool backStands = a->scratch == 0;
    const Leg& s = backStands ? kBackLeg : kFrontLeg;
    const Leg& w = backStands ? kFrontLeg : kBackLeg;
    holdToe(a, t, s.toe);
    // Turning the knee back under the hip moves the toe right relative to the hip, and holdToe
    // answers by carrying the whole figure left.
    if (jx(s.knee) < jx(JointHip)) t.t[s.tHip] = t.t[s.tKnee] = kPi / 270;
    const int delay = backStands ? 45 : 48;
    if (jx(w.knee) < jx(w.ankle)) {
        t.t[w.tHip] = t.t[w.tKnee] = cw(kPi / 160);
    } else if (jy(w.toe) < kFloorLine) {
        t.t[w.tHip] = swingTurn(a);
    } else if (jx(s.toe) - jx(w.toe) < 50) {
        t.t[s.tKnee] = deg(1);
        // On the upper floor the walk ends once the camera has panned to 1632 or less. kUpperWalk
        // then gives the coming leap its 2 px drift to the left.
        t.t[w.tHip] = cw(deg(1));
    } else if (stageRecord.cameraX <= 1632 && stageRecord.cameraY < 240) {
        a->scratch = 0;
        setPhase(a, PhaseBrace);
        a->vars[BodyClock] = 0;
        quake();
        a->vars[BodyHold] = kUpperWalk;
    } else if (stageRecord.cameraY < 240) {
        // The legs swap roles for the next step, so the swing counter restarts and BodyHold takes
        // the offset of the toe that has just landed and will now stand.
        a->scratch = backStands ? 1 : 0;
        a->hitPoints = 1;
        quake();
        a->vars[BodyHold] = jx(JointHip) - jx(w.toe);
        rock(dxGetRand(300) - (backStands ? 88 : 60), delay);
    } else {
        quake();
        rock(dxGetRand(296), delay);
        stepDecision(a);
    }
    standOn(t, s.toe);
    countdown();
}

// Mirrors stepLeft, but scratch 0 means that the front leg stands here, where in stepLeft it means
// the back leg. There is no upper-floor branch: each finished step goes to stepDecision.
void stepRight(ActorRecord* a, Turns& t) {
    const bool frontStands = a->scratch == 0;
    const Leg& s = frontStands ? kFrontLeg : kBackLeg;
    const Leg& w = frontStands ? kBackLeg : kFrontLeg;
    holdToe(a, t, s.toe);
    if (jx(s.knee) < jx(s.ankle)) t.t[s.tHip] = t.t[s.tKnee] = cw(kPi / 270);
    if (jx(w.knee) < jx(JointHip)) {
        t.t[w.tHip] = kPi / 160;
        t.t[w.tKnee] = kPi / 140;
    } else if (jy(w.toe) < kFloorLine) {
        t.t[w.tKnee] = cw(swingTurn(a));
    } else if (jx(w.toe) - jx(s.toe) < 50) {
        t.t[s.tHip] = cw(deg(1));
        t.t[w.tKnee] = deg(1);
    } else {
        quake();
        rock(dxGetRand(296), frontStands ? 45 : 48);
        stepDecision(a);
    }
    standOn(t, s.toe);
    countdown();
}

// Starts a step toward `direction`, standing on the toe that does not lead.
void startStep(ActorRecord* a, int direction) {
    // The foot ahead in the walking direction stands and the rear one swings past it. With the
    // back toe leftmost, a left step stands on the back toe and a right step on the front toe;
    // scratch is 0 in both cases.
    const bool back = backFootLeads();
    a->scratch = back ? 0 : 1;
    if (direction == kWalkLeft) {
        setPhase(a, PhaseStepLeft);
        a->vars[BodyHold] = jx(JointHip) - jx(back ? JointBackToe : JointFrontToe);
    } else {
        setPhase(a, PhaseStepRight);
        a->vars[BodyHold] = jx(JointHip) - jx(back ? JointFrontToe : JointBackToe);
    }
}

// --- The rise ---------------------------------------------------------------------------------

void folded(ActorRecord* a, Turns& t) {
    // Half a turn at the front knee and at the back hip folds the legs for a single frame;
    // unfolding then works them back 3 degrees at a time, the front leg first.
    t.t[7] = t.t[9] = kPi;
    t.dy = 100;
    setPhase(a, PhaseUnfolding);
}

void unfolding(ActorRecord* a, Turns& t) {
    if (jy(JointFrontToe) < kFloorLine) {
        t.t[7] = cw(deg(3));
    } else if (jy(JointBackToe) < kFloorLine) {
        // scratch counts the feet already down (0, 1, 2), so each landing shakes the screen once
        // although this branch runs for many frames.
        if (a->scratch == 0) quake(), a->scratch = 1;
        t.t[9] = deg(3);
    } else {
        if (a->scratch == 1) quake(), a->scratch = 2;
        setPhase(a, PhaseWaking);
        a->vars[BodyClock] = 0;
    }
    countdown();
}

void waking(ActorRecord* a, Turns& t) {
    if (a->tintR < 255) {
        // The test against 253 stops the byte from wrapping: 254 goes to 255, not to 0.
        const auto up = [](uint8_t& c) { c = c > 253 ? 255 : static_cast<uint8_t>(c + 2); };
        up(a->tintR), up(a->tintG), up(a->tintB);
    }
    const int c = clockOf(a);
    if (c == 30) {
        input.inputEnabled = 1;
        playBgm("bgm\\boss.ptcop");
    }
    // Small turns add up to the waking pose. Counted from clock 0, they come to 5 and 10 degrees
    // for the trunk, 45 and 55 for the front arm, and 50 and 65 for the back arm.
    if (c < 20) t.t[0] = deg(0.25);
    if (c < 40) t.t[1] = deg(0.25);
    if (c < 45) t.t[2] = deg(1);
    if (c < 55) t.t[3] = cw(deg(1));
    if (c < 50) t.t[4] = deg(1);
    if (c < 65) t.t[5] = cw(deg(1));
    if (c == 160) {
        setPhase(a, PhaseStepLeft);
        a->scratch = 0;
        // holdToe needs this offset on the first frame of the step; scratch 0 above makes the back
        // toe the standing one.
        a->vars[BodyHold] = jx(JointHip) - jx(JointBackToe);
    }
}

// --- Leaps ------------------------------------------------------------------------------------

void brace(ActorRecord* a, Turns& t) {
    // The figure stays put in the world while its legs bend: with no move of its own, it only
    // gives back the camera's scroll.
    t.dx = -cameraScrollX();
    const bool back = backFootLeads();
    if (back) {
        if (clockOf(a) < 15) t.t[7] = deg(2), t.t[9] = cw(deg(2)), t.t[10] = deg(2);
        if (jy(JointBackToe) < jy(JointFrontToe)) t.t[6] = cw(deg(2));
        standOn(t, JointBackToe);
    } else {
        if (clockOf(a) < 15) t.t[10] = deg(2), t.t[6] = cw(deg(2)), t.t[7] = deg(2);
        if (jy(JointFrontToe) < jy(JointBackToe)) t.t[9] = cw(deg(2));
        standOn(t, JointFrontToe);
    }
    // A beaten giant gives up an ordinary leap, which has BodyHold 0. The death leap carries
    // kUpperWalk in it and so passes this test and goes on.
    if (status.bossHp <= 0 && a->vars[BodyHold] == 0) {
        setPhase(a, PhaseRecover);
        a->vars[BodyClock] = 0;
        a->vars[BodyHold] = leadingToeX();
    } else if (clockOf(a) == 30) {
        setPhase(a, PhaseLeap);
        a->vars[BodyClock] = 0;
        // From here until choose resets it, hitPoints is the leg selector: 1 means the back leg
        // pushes off, 2 the front leg. Both leap and landing read it.
        a->hitPoints = back ? 1 : 2;
    }
    countdown();
}

// Two waves of rocks over thirteen columns, never three adjacent ones in a wave.
void rockShower() {
    const int difficulty = settings.difficulty;
    // A square leaves 0 or 1 when divided by 3, so this gives 5 or 7 columns: 5 for difficulty 0,
    // 7 for 1 and 2. More than 7 could hang the loop below, since seven marks can already bar
    // every empty column.
    const int taken = 4 + 2 * ((difficulty * difficulty) % 3) + 1;
    for (int wave = 0; wave < 2; ++wave) {
        std::array<int, 13> marks{};
        int count = 0;
        while (count < taken) {
            const int c = dxGetRand(12);
            // The three cases are the column as the last, the middle and the first of a run of
            // three.
            const bool barred = (c > 1 && marks[c - 2] && marks[c - 1]) ||
                                (c > 0 && c < 12 && marks[c - 1] && marks[c + 1]) ||
                                (c < 11 && marks[c + 1] && marks[c + 2]);
            if (barred) continue;
            marks[c] += 1;
            // A column drawn twice still counts once, so the loop ends with exactly `taken`
            // different columns.
            if (marks[c] == 1) count += 1;
        }
        // Columns stand 24 px apart, the width of a rock. The first wave gets delays of 32 to 52,
        // the second 82 to 102.
        for (int c = 0; c < 13; ++c)
            if (marks[c]) rock(24 * c, 32 + dxGetRand(20) + 50 * wave);
    }
}

void leap(ActorRecord* a, Turns& t) {
    t.dx = a->vars[BodyHold] - cameraScrollX();
    const bool backLed = a->hitPoints == 1;
    const Leg& pushing = backLed ? kBackLeg : kFrontLeg; // still behind the hip: it pushes off
    const Leg& landing = backLed ? kFrontLeg : kBackLeg;
    // Until the pushing knee has come under the hip the giant stays on the floor; the return keeps
    // the rise below from starting early.
    if (jx(pushing.knee) < jx(JointHip)) {
        t.t[pushing.tHip] = deg(9);
        t.t[landing.tAnkle] = deg(6);
        standOn(t, pushing.toe);
        return;
    }
    const int c = clockOf(a);
    // Integer division makes the climb ease off in steps: -4 up to clock 23, -2 at 28, 0 at 36, +2
    // at 44, so the giant rises, hangs and then falls faster and faster.
    a->scratch = -4 + (c > 20 ? (c - 20) / 4 : 0);
    t.dy = a->scratch;
    if (jx(landing.knee) < jx(landing.ankle)) {
        t.t[landing.tKnee] = cw(deg(1.5));
        if (jx(landing.toe) > jx(landing.ankle)) t.t[landing.tAnkle] = t.t[landing.tKnee];
        t.t[pushing.tKnee] = deg(1);
        t.t[pushing.tAnkle] = deg(1);
    }
    // The toe is tested with this frame's fall included and the shift is cut to fit, so the foot
    // ends on the floor line and not below it.
    if (jy(landing.toe) + t.dy > kFloorLine) {
        dropShake();
        t.dy = kFloorLine - jy(landing.toe);
        // Only the death leap has both the drift and no health left. The leap on the upper floor
        // drifts too, but with health remaining, and goes to the ordinary landing.
        if (a->vars[BodyHold] == kUpperWalk && status.bossHp <= 0) {
            setPhase(a, PhaseLastLanding);
        } else {
            setPhase(a, PhaseLanding);
            if (!isDead(a) && stageRecord.cameraY > 240) rockShower();
        }
    }
}

// The floor of the upper level gives way under the giant.
void breakFloor(ActorRecord* a) {
    setPhase(a, PhaseFloorBreaks);
    playSe(assets.seBreak);
    playSe(assets.seDrop);
    play.scrollLock = ScrollLockX;
    // The count is checked first because the floor set may hold no segment to shorten.
    if (stageRecord.segmentCount[SegmentSetFloor] > 0) stageRecord.segments[SegmentSetFloor][0].x2 = 16;
    for (int column = 97; column <= 117; ++column)
        rewriteTileAt(1, 14 * 167 + column, 0);
    // Eleven pieces, 32 px apart from x 16 to 336, cover the width of the 21 tiles just cleared.
    for (int n = 0; n <= 20; n += 2)
        spawnActor(KindTumblingDebris, wrap16(16 + 16 * n), 232, 40, 19, 1, 704, 64, 365);
    a->vars[BodyHold] = 0;
    a->vars[BodyArmsUp] = 0;
}

void landing(ActorRecord* a, Turns& t) {
    const bool frontLed = a->hitPoints == 2;
    const Leg& bent = frontLed ? kFrontLeg : kBackLeg;
    const Leg& other = frontLed ? kBackLeg : kFrontLeg;
    // The leg that pushed off folds until its knee is 11 px above the floor line. The 10 px set
    // here is added to the toe correction below, so the figure sinks further while it folds.
    if (jy(bent.knee) < 211) {
        t.t[other.tHip] = cw(deg(9));
        t.t[other.tKnee] = deg(5);
        t.t[bent.tKnee] = deg(4.5);
        t.t[bent.tAnkle] = t.t[bent.tKnee];
        t.dy = 10;
    }
    t.dy += kFloorLine - jy(other.toe);
    if (stageRecord.shakeOffset == 0) quake();
    // leap did not reset the clock, so 90 and 120 are counted from the start of the leap, not from
    // the landing.
    const int c = clockOf(a);
    if (stageRecord.cameraY > 240 && c > 120) {
        a->vars[BodyHold] = leadingToeX();
        setPhase(a, PhaseRecover);
    } else if (c > 90 && stageRecord.cameraY == 0 && player()->hitPoints > 0 && !isDead(a)) {
        breakFloor(a);
    }
    countdown();
}

void floorBreaks(ActorRecord* a, Turns& t) {
    if (stageRecord.cameraY < 480) {
        // Holding the clock at 0 during the fall makes the impact below begin at its first frame,
        // however long the camera takes to arrive.
        a->vars[BodyClock] = 0;
        speedX(*player()) = 0;
        if (player()->hitPoints > 0) t.t[2] = t.t[4] = deg(0.75);
    } else {
        const int c = clockOf(a);
        if (c < 60) {
            if (c == 1) {
                playSe(assets.seDrop);
                play.scrollLock = ScrollLockBoth;
                for (int column = 113; column <= 132; ++column)
                    rewriteTileAt(0, 1 * 167 + column, 105);
            }
            if (stageRecord.shakeOffset == 0) quake();
            if (c < 8) {
                t.t[0] = deg(9);
                t.t[1] = deg(12);
                if (jy(JointFrontHand) < kFloorLine) {
                    t.t[2] = t.t[4] = cw(deg(10));
                    t.t[3] = t.t[5] = deg(5);
                }
            }
        }
        if (c == 80) {
            setPhase(a, PhaseRecover);
            a->vars[BodyClock] = 0;
        }
    }
    countdown();
}

// The legs settle under the body, standing on the leading toe: the knees and hips turn by `turn`
// degrees, the ankles by `ankle` (slower in the last landing).
void settleLegs(ActorRecord* a, Turns& t, double turn, double ankle) {
    // The leading leg straightens under the hip while the other foot is lowered to the floor. Each
    // turn has its own stop test, so a leg already in place stays still.
    if (backFootLeads()) {
        if (jx(12) < jx(13)) t.t[10] = cw(deg(turn));
        if (jx(12) < jx(JointHip) - 24) t.t[9] = deg(turn);
        if (jy(11) < kFloorLine) t.t[7] = cw(deg(turn));
        if (jx(10) < jx(11)) t.t[8] = cw(deg(ankle));
        // BodyHold is a screen x here, not an offset: the caller must have stored the leading
        // toe's position, or the figure jumps sideways.
        t.dx = a->vars[BodyHold] - jx(JointBackToe);
        standOn(t, JointBackToe);
    } else {
        if (jx(9) < jx(10)) t.t[7] = cw(deg(turn));
        if (jx(9) < jx(JointHip) - 24) t.t[6] = deg(turn);
        if (jy(14) < kFloorLine) t.t[10] = cw(deg(turn));
        if (jx(13) < jx(14)) t.t[11] = cw(deg(ankle));
        t.dx = a->vars[BodyHold] - jx(JointFrontToe);
        standOn(t, JointFrontToe);
    }
}

void recover(ActorRecord* a, Turns& t) {
    // The giant straightens from the trunk up: first the shoulder over the hip, then the head, and
    // only then the legs and the front arm.
    if (jx(1) < jx(2) - 8) {
        t.t[0] = t.t[1] = cw(deg(2));
    } else if (jx(4) < jx(3) - 12) {
        t.t[1] = cw(deg(0.75));
        // breakFloor leaves BodyHold at 0; storing the toe's x here gives settleLegs a real
        // position to hold.
        a->vars[BodyHold] = leadingToeX();
    } else {
        settleLegs(a, t, 1.5, 2.25);
        if (jy(1) + 20 < jy(5)) t.t[2] = deg(1);
        if (jy(5) + 30 < jy(6)) t.t[3] = cw(deg(1));
    }
    // A beaten giant's back arm is left alone here, because armsUp raises it.
    if (status.bossHp > 0) {
        if (jy(1) + 20 < jy(7)) t.t[4] = deg(0.75);
        if (jy(7) + 30 < jy(8)) t.t[5] = cw(deg(0.75));
    }
    // Phases that enter with the clock at 0 leave at 100. landing hands over its clock already
    // past 120, so that recovery ends at 170. The exact tests rely on the clock moving one at a
    // time.
    if (clockOf(a) == 100 || clockOf(a) == 170) setPhase(a, PhaseChoose);
    countdown();
}

void choose(ActorRecord* a) {
    if (a->hitFlag > 0) {
        a->hitFlag -= 1;
    } else {
        a->damage = a->x > 190 ? kWalkLeft : kWalkRight;
        // The draw gives 1 to 3, and the step started now is not counted: with 2 the giant takes
        // three steps, as the count falls to 1, then to 0, before stepDecision sees 0 and picks a
        // leap or a throw.
        a->hitFlag = static_cast<int8_t>(1 + dxGetRand(2));
    }
    // Near either side the direction is reversed even in the middle of a run, keeping the giant on
    // the screen.
    if (a->damage == kWalkLeft && a->x < 144) {
        a->damage = kWalkRight;
    } else if (a->damage == kWalkRight && a->x > 272) {
        a->damage = kWalkLeft;
    }
    // A leap leaves its leg selector here; the swing counter has to start again from 1.
    a->hitPoints = 1;
    if (!isDead(a) && status.bossHp <= 0) {
        setPhase(a, PhaseArmsUp);
        a->vars[BodyClock] = 0;
        a->vars[BodyArmsUp] = 0;
    } else {
        startStep(a, a->damage);
    }
    countdown();
}

// --- The boulder ------------------------------------------------------------------------------

// Beaten while winding up or throwing: back to its stance.
bool beatenMidThrow(ActorRecord* a) {
    // Callers run this after their own branches, so it overrides whatever phase they have just
    // chosen.
    if (status.bossHp > 0) return false;
    a->vars[BodyHold] = jx(JointBackToe);
    setPhase(a, PhaseRecover);
    a->vars[BodyClock] = 0;
    return true;
}

void windUp(ActorRecord* a, Turns& t) {
    const int c = clockOf(a);
    if (backFootLeads() && jy(9) < 211) {
        t.t[9] = cw(kPi / 135);
        t.t[10] = deg(2);
        t.t[7] = t.t[8] = deg(2);
        // The clock is held at 0 while the giant kneels, so the lean back (under 30) and the
        // downward swing (over 40) are timed from the end of the kneeling.
        a->vars[BodyClock] = 0;
        if (jx(JointHip) < jx(9)) t.t[6] = cw(deg(1.5));
    } else if (c < 30) {
        t.t[0] = cw(deg(0.75));
    } else if (jy(JointFrontHand) < 232 && c > 40) {
        t.t[0] = deg(6);
        t.t[1] = deg(4);
        t.t[4] = t.t[5] = t.t[0];
        if (jx(1) - 4 < jx(5)) t.t[2] = cw(deg(6));
        if (jx(6) < jx(5) - 12) t.t[3] = deg(9);
    } else if (jy(JointFrontHand) >= 232) {
        a->vars[BodyClock] = 0;
        setPhase(a, PhaseThrow);
        if (!isDead(a)) spawnActor(KindJointedGiantRock, 0, 0, 28, 26);
    }
    beatenMidThrow(a);
    t.dx = a->vars[BodyHold] - jx(JointBackToe);
    standOn(t, JointBackToe);
    countdown();
}

void throwRock(ActorRecord* a, Turns& t) {
    const int c = clockOf(a);
    if (c < 39 && stageRecord.shakeOffset == 0) {
        quake();
    } else if (c > 40 && c <= 85) {
        if (jx(1) < jx(2) - 8) {
            t.t[0] = cw(deg(1.5));
            if (jx(4) < jx(3)) t.t[1] = t.t[0];
            t.t[4] = t.t[5] = t.t[0];
        }
        if (jy(JointFrontHand) >= 192) t.t[2] = deg(2), t.t[3] = cw(deg(2));
    } else if (c > 85) {
        if (jx(JointFrontHand) < jx(JointShoulder)) {
            t.t[0] = cw(kPi / 160);
            t.t[2] = t.t[3] = cw(deg(6));
        } else {
            a->vars[BodyClock] = 0;
            setPhase(a, PhaseFollowThrough);
        }
    }
    if (c == 1 && status.bossHp > 0 && !isDead(a)) {
        // Each rock falls in its own lane: offsets reach 46 and lanes start 70 px apart, which
        // leaves the 24 px width of a rock between neighbours.
        for (int base : {0, 70, 140, 210}) {
            const int x = base + dxGetRand(46);
            rock(x, 32 + dxGetRand(30));
        }
    }
    beatenMidThrow(a);
    countdown();
}

// No test of the joints here, only the clock: frames 21 to 29 turn the trunk by 36 degrees, the
// front upper arm by 90 and the forearm by 135.
void followThrough(ActorRecord* a, Turns& t) {
    const int c = clockOf(a);
    if (c > 20 && c < 30) {
        t.t[0] = t.t[1] = deg(4);
        t.t[2] = deg(10);
        t.t[3] = deg(15);
    } else if (c >= 30 && c < 35) {
        t.t[2] = t.t[3] = deg(6);
        t.t[4] = t.t[5] = cw(deg(4.5));
    } else if (c == 37) {
        a->vars[BodyHold] = jx(JointBackToe);
        setPhase(a, PhaseRecover);
        a->vars[BodyClock] = 0;
    }
    beatenMidThrow(a);
}

// --- The defeat ---------------------------------------------------------------------------------

void armsUp(ActorRecord* a, Turns& t) {
    if (a->vars[BodyArmsUp] == 0) {
        // Assumes the arm is up, and either unmet test takes that back. The giant therefore moves
        // on only after a frame in which neither part needed a turn.
        a->vars[BodyArmsUp] = 1;
        if (!(jy(1) > jy(7) && jx(7) < jx(1))) t.t[4] = cw(deg(3)), a->vars[BodyArmsUp] = 0;
        if (!(jy(8) < jy(7) && jx(7) + 16 < jx(8))) t.t[5] = cw(deg(3)), a->vars[BodyArmsUp] = 0;
    } else if (jx(JointHip) < 280) {
        startStep(a, kWalkRight);
    } else {
        setPhase(a, PhaseSag);
        a->vars[BodyHold] = 0;
        a->vars[BodyClock] = 0;
    }
    countdown();
}

// Each of the six trunk and arm turns adds two thirds of a degree a frame, about 75 degrees in
// all.
void sag(ActorRecord* a, Turns& t) {
    if (clockOf(a) < 112) {
        for (int i = 0; i < 6; ++i)
            t.t[i] = kPi / 270;
    } else {
        a->vars[BodyClock] = 0;
        // These two marks steer the shared leap code: kUpperWalk keeps brace from giving up and
        // sends leap to lastLanding, and the tint tells lastLanding that the knee has still to
        // fold.
        a->vars[BodyHold] = kUpperWalk;
        setPhase(a, PhaseBrace);
        a->tintR = a->tintG = a->tintB = kDeathLeapTint;
    }
    countdown();
}

void lastLanding(ActorRecord* a, Turns& t) {
    if (a->tintR == kDeathLeapTint) {
        const bool back = backFootLeads();
        const Leg& bent = back ? kFrontLeg : kBackLeg;
        const Leg& other = back ? kBackLeg : kFrontLeg;
        if (jy(bent.knee) < 211) {
            t.t[other.tHip] = cw(deg(9));
            t.t[other.tKnee] = deg(5);
            t.t[bent.tKnee] = deg(4.5);
            t.t[bent.tAnkle] = t.t[bent.tKnee];
            t.dy = 10;
        } else {
            // Full tint switches this phase to its second part. The toe stored next belongs to the
            // leading leg, the one settleLegs will hold in place.
            a->tintR = a->tintG = a->tintB = 255;
            a->vars[BodyHold] = jx(other.toe);
        }
        t.dy += kFloorLine - jy(other.toe);
        // Once the tune is stopped and released the test fails, so the frames that follow do not
        // release it again.
        if (!isDead(a) && pxtone_Tune_IsStreaming() == 1) {
            pxtone_Tune_Stop();
            pxtone_Tune_Release();
        }
        a->vars[BodyClock] = 0;
        if (stageRecord.shakeOffset == 0) quake();
    } else if (clockOf(a) < 120) {
        t.t[0] = t.t[1] = t.t[4] = t.t[5] = deg(0.125);
        t.t[2] = deg(0.5);
        t.t[3] = deg(0.75);
        if (clockOf(a) % 8 == 0 && !isDead(a)) {
            const int x = dxGetRand(296);
            rock(x, 32 + dxGetRand(20));
        }
        settleLegs(a, t, 0.5, 0.75);
        if (stageRecord.shakeOffset == 0) quake();
    } else {
        setPhase(a, PhaseAwaitImpaler);
        playSe(assets.seBreak);
    }
    countdown();
}

void awaitImpaler(ActorRecord* a) {
    // The impaler announces its hit through the blackboard. Copying the phase into the body's own
    // variable makes it last, since the body writes that entry again every frame.
    if (readFlag(kFlagPhase) != PhaseImpaled) return;
    setPhase(a, PhaseImpaled);
    a->vars[BodyClock] = 0;
    // Records the foot that does not lead: its ankle height and toe x are what impaled pins the
    // figure by.
    if (backFootLeads()) {
        a->scratch = whole(jy(JointFrontAnkle));
        a->vars[BodyHold] = jx(JointFrontToe);
    } else {
        a->scratch = whole(jy(JointBackAnkle));
        a->vars[BodyHold] = jx(JointBackToe);
    }
}

// Knees and ankles fold first; the hips turn only when that is done, and only while the knee
// tested is still above y 212.
void foldLegs(Turns& t) {
    const bool back = backFootLeads();
    const bool folding = back ? (jy(12) + 8 < jy(13) || jy(9) < 212) : (jy(9) + 8 < jy(10) || jy(12) < 212);
    if (folding) {
        if (back) {
            if (jy(12) + 8 < jy(13)) t.t[10] = t.t[11] = deg(3);
            if (jy(9) < 212) t.t[7] = t.t[8] = deg(3);
        } else {
            if (jy(12) < 212) t.t[10] = t.t[11] = deg(3);
            if (jy(9) + 8 < jy(10)) t.t[7] = t.t[8] = deg(3);
        }
    } else if (back && jy(12) < 212) {
        t.t[6] = deg(2), t.t[9] = deg(1.5);
    } else if (jx(14) > jx(11) && jy(9) < 212) {
        t.t[9] = deg(2), t.t[6] = deg(1.5);
    }
}

void impaled(ActorRecord* a, Turns& t) {
    const int c = clockOf(a);
    bool fold = true;
    // The strike first jerks the trunk and front arm for at most ten frames, with the legs held;
    // then the body tips over to the right, and last the arms drop amid bursts.
    if (jy(1) + 4 < jy(2) && c < 10) {
        t.t[0] = t.t[1] = t.t[2] = t.t[3] = deg(4);
        fold = false;
    } else if (jx(1) < jx(2) + 20) {
        t.t[0] = t.t[1] = cw(deg(3));
        t.t[2] = t.t[3] = cw(deg(1.5));
        t.t[4] = deg(0.5);
        t.t[5] = deg(0.75);
    } else if (jx(6) < jx(5)) {
        t.t[3] = t.t[5] = deg(1);
        t.t[1] = cw(deg(0.5));
        if (c % 3 == 0) deathBurst();
        if (c % 8 == 0) playSe(assets.seDestroy);
    } else {
        setPhase(a, PhaseDarkening);
    }
    if (fold) foldLegs(t);
    const bool back = backFootLeads();
    // The foot is chosen again each frame, so the stored position fits only as long as the same
    // foot keeps the lead.
    t.dx = a->vars[BodyHold] - jx(back ? JointFrontToe : JointBackToe);
    t.dy = a->scratch - jy(back ? JointFrontAnkle : JointBackAnkle);
    countdown();
}

void darkening(ActorRecord* a) {
    if (a->tintR > 4) {
        const int c = clockOf(a);
        if (c % 3 == 0) deathBurst();
        if (c % 8 == 0) playSe(assets.seDestroy);
        // Steps alternate between 2 and 3, so the fade from 255 takes about a hundred frames. It
        // runs only above 4, so a channel cannot go below 2 and wrap round.
        const int step = 2 + c % 2;
        a->tintR = static_cast<uint8_t>(a->tintR - step);
        a->tintG = static_cast<uint8_t>(a->tintG - step);
        a->tintB = static_cast<uint8_t>(a->tintB - step);
    } else {
        setPhase(a, PhaseSinking);
    }
}

void sinking(ActorRecord* a) {
    const int c = clockOf(a);
    if (c % 3 == 0) {
        const int bx = whole(jx(JointHip) + dxGetRand(80) - 40);
        spawnBurst(bx, a->y - dxGetRand(32));
    }
    // Quick at first, 2 px a frame down to y 208, then 1 px every fourth frame. The test for being
    // fully sunk runs on the frames between, and the orb appears once the upper edge is below 224.
    if (a->y < 208) {
        a->y = wrap16(a->y + 2);
    } else if (c % 4 == 0) {
        a->y = wrap16(a->y + 1);
    } else if (a->y - a->height / 2.0 > 224) {
        a->layer = LayerDead;
        spawnActor(KindBossClearOrb, 0, 0, 16, 16, kOrbX, kOrbY, 0, 0, 0, 1);
    }
}

} // namespace

// Phases write only the turns they need, so `t` must arrive zeroed each frame or old turns would
// repeat. A phase set during the call takes effect on the next one. Sinking is handled by the
// default branch, which also catches a value with no case.
void giant::phaseStep(ActorRecord* a, Turns& t) {
    switch (phaseOf(a)) {
    case PhaseFolded:
        folded(a, t);
        break;
    case PhaseUnfolding:
        unfolding(a, t);
        break;
    case PhaseWaking:
        waking(a, t);
        break;
    case PhaseStepLeft:
        stepLeft(a, t);
        break;
    case PhaseBrace:
        brace(a, t);
        break;
    case PhaseLeap:
        leap(a, t);
        break;
    case PhaseLanding:
        landing(a, t);
        break;
    case PhaseFloorBreaks:
        floorBreaks(a, t);
        break;
    case PhaseRecover:
        recover(a, t);
        break;
    case PhaseStepRight:
        stepRight(a, t);
        break;
    case PhaseChoose:
        choose(a);
        break;
    case PhaseWindUp:
        windUp(a, t);
        break;
    case PhaseThrow:
        throwRock(a, t);
        break;
    case PhaseFollowThrough:
        followThrough(a, t);
        break;
    case PhaseArmsUp:
        armsUp(a, t);
        break;
    case PhaseSag:
        sag(a, t);
        break;
    case PhaseLastLanding:
        lastLanding(a, t);
        break;
    case PhaseAwaitImpaler:
        awaitImpaler(a);
        break;
    case PhaseImpaled:
        impaled(a, t);
        break;
    case PhaseDarkening:
        darkening(a);
        break;
    default:
        sinking(a);
        break;
    }
}
