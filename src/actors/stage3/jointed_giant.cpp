// The jointed giant's skeleton: the body keeps fourteen joints on the blackboard and moves them
// each frame by a shift and twelve limb turns that its phase chooses (jointed_giant_phases.cpp);
// each of the eleven segments hangs between its two joints, turns along them and fits its hit box
// to them. The head alone can be hurt: it holds the boss's hit points and drives the gauge.
#include "actors/stage3/jointed_giant.h"

#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace giant;

namespace {

// Coordinates stay in doubles, so turns of a degree or two a frame add up instead of being lost in
// whole pixels.
struct Point {
    double x, y;
};

// Joints are numbered from 1. They live on the blackboard rather than in the body's vars because
// the segments read them too.
Point joint(int n) {
    return {readFlag(jointX(n)), readFlag(jointY(n))};
}
void setJoint(int n, Point p) {
    writeFlag(jointX(n), p.x);
    writeFlag(jointY(n), p.y);
}

// Turns joint `j` about joint `about` by `angle` and carries the joints in `carried` along by the
// same displacement.
void turnJoint(ActorRecord* a, int j, int about, double angle, std::initializer_list<int> carried) {
    const Point before = joint(j);
    const Point pivot = joint(about);
    rotatePoint(before.x, before.y, pivot.x, pivot.y, angle, &a->vars[BodyTurnX], &a->vars[BodyTurnY]);
    const Point after{a->vars[BodyTurnX], a->vars[BodyTurnY]};
    setJoint(j, after);
    // Carried joints are shifted, not rotated: if an elbow moves by (3, -1), its hand moves by (3,
    // -1) as well and the forearm keeps its length and slant. Each turn therefore changes the
    // slant of one limb only.
    for (int k : carried) {
        const Point p = joint(k);
        setJoint(k, {p.x + after.x - before.x, p.y + after.y - before.y});
    }
}

// The beaten giant, while its tint is full, rights its body and head and raises its front arm
// whatever its phase asks (and both arms below phase 14).
void deathPose(ActorRecord* a, Turns& t) {
    const int phase = whole(a->vars[BodyPhase]);
    // The tint test ends the pose as soon as darkening takes the red below 255. From PhaseArmsUp
    // on, a set BodyArmsUp leaves the phase's own turns in force.
    if (status.bossHp > 0 || a->tintR != 255 || (phase >= PhaseArmsUp && a->vars[BodyArmsUp] == 1)) return;
    const Point j1 = joint(1), j2 = joint(2), j3 = joint(3), j4 = joint(4), j5 = joint(5), j6 = joint(6);
    const double twoDeg = 2 * kPi / 180, oneDeg = kPi / 180, fourDeg = 4 * kPi / 180;
    // A turn of 2 pi minus two degrees is two degrees the other way. The side is chosen anew each
    // frame, so the body rocks around its goal, a shoulder 16 px left of the hip, rather than
    // stopping there.
    t.t[0] = j1.x < j2.x + 16 ? 2 * kPi - twoDeg : twoDeg;
    t.t[1] = j4.x - 8 < j3.x ? 2 * kPi - oneDeg : oneDeg;
    // The arm turns do stop: the upper arm once the elbow is above and left of the shoulder, the
    // forearm once the hand is above the elbow and more than 16 px to its right.
    t.t[2] = (j1.y > j5.y && j5.x < j1.x) ? 0 : 2 * kPi - fourDeg;
    t.t[3] = (j6.y < j5.y && j5.x + 16 < j6.x) ? 0 : 2 * kPi - fourDeg;
    // A body turn only displaces the arms, so the back arm needs the same angle itself to swing
    // along with the body.
    if (phase < PhaseArmsUp) t.t[4] = t.t[5] = t.t[0];
}

// Applies one frame's twelve turns: body, head, front arm, back arm, front leg, back leg. The legs
// hang from the hip, which is the pivot of the body's turn, so leaning the body does not move
// them.
void applyTurns(ActorRecord* a, const Turns& t) {
    a->vars[BodyAngle] -= t.t[0];
    const Point hip = joint(JointHip);
    rotatePoint(a->vars[BodyPointX], a->vars[BodyPointY], hip.x, hip.y, t.t[0], &a->vars[BodyPointX],
                &a->vars[BodyPointY]);
    // The actor's whole-pixel position is derived from the exact point every time and never fed
    // back into it, so rounding does not build up.
    a->x = toI16(a->vars[BodyPointX]);
    a->y = toI16(a->vars[BodyPointY]);
    turnJoint(a, JointShoulder, JointHip, t.t[0], {5, 6, 7, 8});
    // Saved before the neck turns, but after this frame's shift has already been added to the
    // joints.
    a->vars[BodyOldNeckX] = readFlag(jointX(JointNeck));
    a->vars[BodyOldNeckY] = readFlag(jointY(JointNeck));
    turnJoint(a, JointNeck, JointHip, t.t[0], {4});
    turnJoint(a, JointCrown, JointNeck, t.t[1], {});
    turnJoint(a, JointFrontElbow, JointShoulder, t.t[2], {6});
    turnJoint(a, JointFrontHand, JointFrontElbow, t.t[3], {});
    turnJoint(a, JointBackElbow, JointShoulder, t.t[4], {8});
    turnJoint(a, JointBackHand, JointBackElbow, t.t[5], {});
    turnJoint(a, JointFrontKnee, JointHip, t.t[6], {10, 11});
    turnJoint(a, JointFrontAnkle, JointFrontKnee, t.t[7], {11});
    turnJoint(a, JointFrontToe, JointFrontAnkle, t.t[8], {});
    turnJoint(a, JointBackKnee, JointHip, t.t[9], {13, 14});
    turnJoint(a, JointBackAnkle, JointBackKnee, t.t[10], {14});
    turnJoint(a, JointBackToe, JointBackAnkle, t.t[11], {});
}

// --- Segments ----------------------------------------------------------------------------------

bool isHead(const ActorRecord* a) {
    // All eleven segments are one kind, so a segment is recognised by the picture cell it was
    // given at creation.
    return a->srcX == kHeadCell.x && a->srcY == kHeadCell.y;
}
bool isBackArm(const ActorRecord* a) {
    return (a->srcX == kBackForearm.x && a->srcY == kBackForearm.y) ||
           (a->srcX == kBackUpperArm.x && a->srcY == kBackUpperArm.y);
}

// Centres the segment between its joints. Angle 0 means the second joint is above the first; equal
// x is taken as that case, which also avoids dividing by zero. A second joint at (10, -10) from
// the first gives -pi/4 - pi/2 + pi = pi/4, and one straight to the right gives pi/2.
void fitBetweenJoints(ActorRecord* a, Point first, Point second) {
    a->x = toI16(first.x + (second.x - first.x) / 2);
    a->y = toI16(first.y + (second.y - first.y) / 2);
    double angle = 0;
    if (second.x != first.x) {
        angle = std::atan((second.y - first.y) / (second.x - first.x)) - kPi / 2;
        if (first.x < second.x) angle += kPi;
    }
    a->vars[SegmentAngle] = angle;
}

// Runs the head's states and copies its hit points to status.bossHp, which deathPose and every
// segment's damage depend on. The gauge slides to y 8 while the head is open and back to -32 after
// the defeat.
void headStep(ActorRecord* a) {
    switch (whole(a->vars[SegmentHeadState])) {
    case HeadGuarded:
        a->vars[SegmentGuard] = -1;
        if (stageRecord.cameraY > kHeadOpensBelow) a->vars[SegmentHeadState] = HeadOpen;
        break;
    case HeadOpen:
        a->vars[SegmentGuard] = 0;
        if (status.bossGaugeY < 8) status.bossGaugeY += 1;
        if (a->hitPoints <= 0) {
            a->vars[SegmentHeadState] = HeadDefeated;
            // The clock restarts so that the defeat's timings count from this frame. Leaving
            // HeadOpen here also means the score is given once.
            a->vars[SegmentClock] = 0;
            status.score += kHeadScore;
            playSe(assets.seDestroy);
        }
        break;
    default: {
        a->vars[SegmentGuard] = -1;
        const int t = whole(a->vars[SegmentClock]);
        if (status.bossGaugeY > -32 && t > 30) status.bossGaugeY -= 1;
        // Sounds at 24, 32 and so on up to 136, fifteen times in all.
        if (t > 20 && t < 140 && t % 8 == 0) playSe(assets.seDestroy);
        const Point hip = joint(JointHip);
        // Bursts come every third frame, scattered around the hip and mostly above it, and pause
        // while the shoulder is left of the hip.
        if (t % 3 == 0 && readFlag(kFlagPhase) < PhaseLastLanding &&
            readFlag(jointX(JointShoulder)) >= hip.x) {
            const int bx = whole(hip.x + dxGetRand(56) - 28);
            spawnBurst(bx, whole(hip.y + dxGetRand(128) - 104));
        }
        break;
    }
    }
    status.bossHp = a->hitPoints;
}

// Returns false once the segment has sunk away.
bool fadeAndSink(ActorRecord* a, int phase) {
    // Leaving the scenery layer also ends this arm's own touch test in updateJointedGiantSegment.
    if (phase >= PhaseAwaitImpaler && isBackArm(a) && a->layer == LayerScenery) a->layer = LayerAboveTile2;
    // Steps alternate between 2 and 3, about 100 frames from full tint. Stopping at 4 keeps the
    // bytes from wrapping: the lowest start, 5, ends at 2 or 3. Only red is tested, so the three
    // channels must stay equal.
    if (phase == PhaseDarkening && a->tintR > 4) {
        const int step = 2 + whole(a->vars[SegmentClock]) % 2;
        a->tintR = static_cast<uint8_t>(a->tintR - step);
        a->tintG = static_cast<uint8_t>(a->tintG - step);
        a->tintB = static_cast<uint8_t>(a->tintB - step);
    }
    if (phase == PhaseSinking) {
        // Sinks 2 px a frame down to y 208, then 1 px every fourth frame until the top edge has
        // passed 224. A segment 32 px high goes once y exceeds 240.
        if (a->y < 208) {
            a->y = wrap16(a->y + 2);
        } else if (whole(a->vars[SegmentClock]) % 4 == 0) {
            a->y = wrap16(a->y + 1);
        }
        if (a->y - a->height / 2.0 > 224) {
            a->layer = LayerDead;
            return false;
        }
    }
    return true;
}

void fitHitbox(ActorRecord* a, int phase, Point first, Point second) {
    if (phase >= PhaseDarkening) {
        // Pushes the box far below the segment, so the fading giant no longer meets the player.
        a->hitY = wrap16(a->y + 240);
        return;
    }
    const int iw = whole(a->vars[SegmentInsetW]), ih = whole(a->vars[SegmentInsetH]);
    // The box cannot rotate, so width and height swap when the segment lies flatter than it
    // stands. With a 24 by 48 cell and insets of 6, it is 18 by 42 upright and 42 by 18 lying,
    // centred either way.
    if (std::abs(first.x - second.x) < std::abs(first.y - second.y)) {
        setHitbox(a, -((a->width - iw) / 2), -((a->height - ih) / 2), a->width - iw, a->height - ih);
    } else {
        setHitbox(a, -((a->height - ih) / 2), -((a->width - iw) / 2), a->height - ih, a->width - iw);
    }
}

// A segment behind the figure (the scenery layer) is out of combat: it tests its own touch.
void touchPlayer(ActorRecord* a) {
    ActorRecord& p = *player();
    if (invulnFrames(p) > 0) return;
    if (!rectsOverlap(wrap16(a->x + a->hitX), wrap16(a->y + a->hitY), wrap16(a->x + a->hitX + a->hitW),
                      wrap16(a->y + a->hitY + a->hitH), wrap16(p.x + p.hitX), wrap16(p.y + p.hitY),
                      wrap16(p.x + p.hitX + p.hitW), wrap16(p.y + p.hitY + p.hitH)))
        return;
    p.hitPoints = wrap16(p.hitPoints - a->damage * difficultyFactor());
    // Without these frames the player would be hurt again on every frame of contact.
    invulnFrames(p) = 120;
}

void segmentTint(ActorRecord* a) {
    // Clamped because 254 + 2 would wrap to 0. From black, full tint takes 128 frames.
    const auto up = [](uint8_t& c) { c = c > 253 ? 255 : static_cast<uint8_t>(c + 2); };
    up(a->tintR), up(a->tintG), up(a->tintB);
}

} // namespace

// Creates the seven rear segments, the body, then the four front ones. A segment's place comes
// from its joints, so its spawn position carries the picture cell instead, and its vars carry the
// blackboard slots of its two joints.
void giant::buildGiant() {
    struct Piece {
        CellRect cell;
        uint8_t layer;
        int first, second;
    };
    // The last two numbers are joints, the lower one in the starting pose first. fitBetweenJoints
    // relies on that order to draw the cell upright at angle 0.
    static constexpr Piece kBehind[7] = {
        {kBackUpperArm, LayerScenery, 7, 1}, {kBackForearm, LayerScenery, 8, 7},
        {kBackFoot, LayerScenery, 14, 13},   {kBackThigh, LayerScenery, 12, 2},
        {kBackShin, LayerScenery, 13, 12},   {kFrontFoot, LayerScenery, 11, 10},
        {kFrontThigh, LayerScenery, 9, 2}};
    static constexpr Piece kInFront[4] = {{kFrontShin, LayerHazard, 10, 9},
                                          {kFrontUpperArm, LayerHazard, 5, 1},
                                          {kFrontForearm, LayerHazard, 6, 5},
                                          {kHeadCell, LayerEnemy, 3, 4}};
    const auto segment = [](const Piece& s) {
        spawnActor(KindJointedGiantSegment, s.cell.x, s.cell.y, s.cell.w, s.cell.h, s.layer, 0,
                   jointX(s.first), jointY(s.first), jointX(s.second), jointY(s.second));
    };
    for (const Piece& s : kBehind)
        segment(s);
    spawnActor(KindJointedGiant, kBodyX, kBodyY, kBodyCell.w, kBodyCell.h);
    for (const Piece& s : kInFront)
        segment(s);
}

// --- JointedGiant ------------------------------------------------------------------------------

void initJointedGiant(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = kBodyCell.x,
                .cellY = kBodyCell.y,
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1,
                .damage = kWalkRight});
    a->drawMode = DrawModeRotated;
    a->tintR = a->tintG = a->tintB = 0;
    a->hitFlag = 2;
    a->vars[BodyPointX] = a->x;
    a->vars[BodyPointY] = a->y;
    a->vars[VarScale] = 1;
    a->vars[BodyAngle] = 0;
    const double x0 = a->x, y0 = a->y;
    // Joints 1 to 14 in order, with front and back limbs on the same points. Shifts and turns keep
    // distances, so these offsets fix the limb lengths: thigh and shin are 38 px each, for
    // example.
    const Point start[kJointCount] = {
        {x0, y0 - 7},       {x0 + 1, y0 + 32}, {x0 - 12, y0 - 26}, {x0 - 12, y0 - 56}, {x0, y0 + 17},
        {x0, y0 + 61},      {x0, y0 + 17},     {x0, y0 + 61},      {x0 + 1, y0 + 70},  {x0 + 1, y0 + 108},
        {x0 + 1, y0 + 122}, {x0 + 1, y0 + 70}, {x0 + 1, y0 + 108}, {x0 + 1, y0 + 122}};
    for (int n = 1; n <= kJointCount; ++n)
        setJoint(n, start[n - 1]);
}

// Lets the phase choose the shift and turns, then moves the skeleton as a whole before bending it.
// Below PhaseSinking, applyTurns overwrites x and y from the body point, so a movement lasts only
// if it reaches that point.
void updateJointedGiant(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    Turns t;
    phaseStep(a, t);
    // Must follow phaseStep, since it replaces turns the phase has just chosen.
    deathPose(a, t);
    const bool alive = a->layer != LayerDead;
    if (alive) writeFlag(kFlagPhase, a->vars[BodyPhase]);
    a->vars[BodyClock] += 1;
    a->vars[BodyPointX] += t.dx;
    a->vars[BodyPointY] += t.dy;
    for (int n = 1; n <= kJointCount; ++n) {
        const Point p = joint(n);
        setJoint(n, {p.x + t.dx, p.y + t.dy});
    }
    // From PhaseSinking on the joints are only shifted; the segments have stopped following them
    // by then and sink by themselves.
    if (a->vars[BodyPhase] < PhaseSinking) applyTurns(a, t);
    // Runs on the frame the body dies; later calls return at the top.
    if (!alive) stageRecord.shakeOffset = 0;
}

// --- JointedGiantSegment -----------------------------------------------------------------------

void initJointedGiantSegment(ActorRecord* a) {
    const int layer = whole(a->vars[SegmentLayerParam]);
    // Read before x and y are cleared below, since they hold the cell until then.
    const int16_t cellX = a->x, cellY = a->y;
    setBody(a, {.layer = static_cast<uint8_t>(layer),
                .picture = stageRecord.stagePicture,
                .cellX = cellX,
                .cellY = cellY,
                .hitPoints = kGiantHitPoints,
                .damage = kSegmentDamage});
    a->x = 0, a->y = 0;
    a->vars[SegmentHeadState] = HeadGuarded;
    a->drawMode = DrawModeRotated;
    a->tintR = a->tintG = a->tintB = 0;
    a->vars[VarScale] = 1;
    a->vars[SegmentAngle] = 0;
    status.bossMaxHp = kGiantHitPoints;
    // Only the row is compared, so segments cut from the same row share these insets. They are
    // totals: 18 takes 9 px off each side.
    const bool forearm = cellY == kFrontForearm.y;
    const bool foot = cellY == kFrontFoot.y;
    a->vars[SegmentInsetW] = forearm ? 18 : (foot ? 20 : 6);
    a->vars[SegmentInsetH] = forearm ? 6 : (foot ? 14 : 6);
}

void updateJointedGiantSegment(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    // The vars hold slot numbers, not coordinates, so each value is looked up on the blackboard
    // every frame.
    const Point first{readFlag(a->vars[SegmentFirstX]), readFlag(a->vars[SegmentFirstY])};
    const Point second{readFlag(a->vars[SegmentSecondX]), readFlag(a->vars[SegmentSecondY])};
    moveActorScrolled(a, 0, 0);
    const int phase = whole(readFlag(kFlagPhase));
    // Once this stops, y keeps what fadeAndSink adds to it instead of being reset to the joints'
    // midpoint.
    if (phase < PhaseSinking) fitBetweenJoints(a, first, second);
    if (phase == PhaseWaking) segmentTint(a);
    // From PhaseDarkening on the head fades and sinks like the rest, and status.bossHp is no
    // longer refreshed.
    if (isHead(a) && phase < PhaseDarkening) {
        headStep(a);
    } else if (!fadeAndSink(a, phase)) {
        return;
    }
    fitHitbox(a, phase, first, second);
    // Comes after fitHitbox because it tests the box just fitted.
    if (a->layer == LayerScenery && phase < PhaseDarkening) touchPlayer(a);
    a->damage = status.bossHp <= 0 ? 0 : kSegmentDamage;
    a->vars[SegmentClock] += 1;
}
