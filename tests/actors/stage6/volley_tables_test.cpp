// The shape and the timing of every volley of the sixth stage, and the pace of its movers, as
// tables: each shot's cell, the point it leaves from and its heading and speed; the frames of the
// volleys; and what the kinds leave behind.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "actors/shared/effects.h"
#include "actors/stage6/collapsing_floor.h"
#include "actors/stage6/final_boss_fixture.h"
#include "actors/stage6/throne_boss.h"
#include "actors/stage6/throne_room.h"
#include "actors/stage6/thrusting_walker.h"

using namespace final_boss;

namespace {

constexpr double kGamePi = 3.141592654; // the game's own pi

// One fireball of a volley as its spawner sends it: where it leaves from, the point it is sent
// toward, that point's turn about the start (degrees, counter-clockwise as seen) and its speed
// parameter (twice its pixels per frame).
struct Shot {
    int x, y;
    double targetX, targetY;
    int turn;
    int speed;
};

class VolleyTables : public FinalBossTest {
  protected:
    void SetUp() override {
        FinalBossTest::SetUp();
        reset();
    }
    static void next() {
        reset();
        stageRecord.room = 9;
        settings.difficulty = DifficultyNormal;
    }
    template <typename Done> int runUntil(Done done, int most = 3000) {
        int frames = 0;
        while (!done() && frames < most)
            stepFrame(), ++frames;
        return frames;
    }
    // Checks the fireballs in play against the volley: the start, the cell and the velocity, which
    // is the speed toward the target turned about the start.
    static void expectVolley(const std::vector<Shot>& shots, CellRect cell) {
        std::vector<ActorRecord*> balls = live(KindTargetPointFireball);
        ASSERT_EQ(balls.size(), shots.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "shot " << i);
            const Shot& s = shots[i];
            const ActorRecord* b = balls[i];
            EXPECT_EQ(b->x, s.x);
            EXPECT_EQ(b->y, s.y);
            EXPECT_EQ(b->srcX, cell.x);
            EXPECT_EQ(b->srcY, cell.y);
            EXPECT_EQ(b->width, cell.w);
            EXPECT_EQ(b->height, cell.h);
            const double a = s.turn * kGamePi / 180;
            const double dx = s.targetX - s.x, dy = s.targetY - s.y;
            const double tx = dx * std::cos(a) + dy * std::sin(a), ty = dy * std::cos(a) - dx * std::sin(a);
            const double d = std::hypot(tx, ty);
            EXPECT_NEAR(b->vars[FireballVelX], s.speed / 2.0 * tx / d, 1e-9);
            EXPECT_NEAR(b->vars[FireballVelY], s.speed / 2.0 * ty / d, 1e-9);
        }
    }
};

constexpr CellRect kIgniting{50, 136, 14, 16};
constexpr CellRect kFlying{96, 120, 16, 32};

// The fans: the final boss's aimed triple (from the orb under the anchor toward the hunter's
// middle, the point turned 30 degrees either way), its ground triple from before the mouth, down
// and away on the side it faces, and the throne boss's cast from its raised hand toward three points
// 48 apart in the hunter's column.
TEST_F(VolleyTables, EachShotOfTheFansLeavesFromItsPointOnItsHeading) {
    struct Row {
        const char* volley;
        std::function<std::vector<Shot>()> fire; // runs it until the volley flies; the volley as given
        CellRect cell;
    };
    const Row rows[] = {
        {"aimed triple, hunter left",
         [&] {
             player()->x = 40, player()->y = 160;
             flag(kEntryAnchorX) = 160.5, flag(kEntryAnchorY) = 64;
             ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 10, 4, OrbAimedTriple, 20);
             runUntil([&] { return !alive(o); }, 40);
             const double aim = o->vars[OrbAimOffset] + 40 + 16;
             return std::vector<Shot>{
                 {160, 81, aim, 184, 0, 4}, {160, 81, aim, 184, 30, 4}, {160, 81, aim, 184, -30, 4}};
         },
         kIgniting},
        {"aimed triple, hunter right and high",
         [&] {
             player()->x = 250, player()->y = 20;
             flag(kEntryAnchorX) = 100, flag(kEntryAnchorY) = 80.7;
             ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 10, 4, OrbAimedTriple, 20);
             runUntil([&] { return !alive(o); }, 40);
             const double aim = o->vars[OrbAimOffset] + 250 + 16;
             return std::vector<Shot>{
                 {100, 97, aim, 44, 0, 4}, {100, 97, aim, 44, 30, 4}, {100, 97, aim, 44, -30, 4}};
         },
         kIgniting},
        {"ground triple, facing left",
         [&] {
             flag(kEntryFacing) = 0;
             flag(kEntryAnchorX) = 150, flag(kEntryAnchorY) = 120;
             ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 7, 7, OrbGroundTriple, 20);
             runUntil([&] { return !alive(o); }, 40);
             // the orb at (123, 128), 7 wide
             return std::vector<Shot>{
                 {126, 131, 30, 228, 0, 6}, {126, 131, 30, 228, 30, 6}, {126, 131, 30, 228, -30, 6}};
         },
         kIgniting},
        {"ground triple, facing right",
         [&] {
             flag(kEntryFacing) = 1;
             flag(kEntryAnchorX) = 150, flag(kEntryAnchorY) = 120;
             ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 7, 7, OrbGroundTriple, 20);
             runUntil([&] { return !alive(o); }, 40);
             // the orb at (170, 128)
             return std::vector<Shot>{
                 {174, 131, 270, 228, 0, 6}, {174, 131, 270, 228, 30, 6}, {174, 131, 270, 228, -30, 6}};
         },
         kIgniting},
        {"throne boss's cast, facing left",
         [&] {
             stageRecord.room = 8;
             flag(kFlagScene) = SceneDropsGone;
             player()->x = 20, player()->y = 150;
             ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
             b->vars[BossPoint] = 2; // (96, 112)
             stepFrame();
             flag(kFlagSwarmRadius) = kSwarmArrived;
             runUntil([&] { return count(KindTargetPointFireball) > 0; }, 200);
             return std::vector<Shot>{
                 {76, 120, 36, 126, 0, 6}, {76, 120, 36, 174, 0, 7}, {76, 120, 36, 222, 0, 5}};
         },
         kFlying},
        {"throne boss's cast, facing right",
         [&] {
             stageRecord.room = 8;
             flag(kFlagScene) = SceneDropsGone;
             player()->x = 260, player()->y = 100;
             ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
             b->vars[BossPoint] = 3; // (160, 160)
             stepFrame();
             flag(kFlagSwarmRadius) = kSwarmArrived;
             runUntil([&] { return count(KindTargetPointFireball) > 0; }, 200);
             return std::vector<Shot>{
                 {180, 168, 276, 76, 0, 6}, {180, 168, 276, 124, 0, 7}, {180, 168, 276, 172, 0, 5}};
         },
         kFlying},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.volley);
        next();
        const std::vector<Shot> shots = r.fire();
        expectVolley(shots, r.cell);
    }
}

// The scatter: nine fireballs from under the anchor, one every third frame from the orb's frame
// 40, each at 2 pixels a frame toward a point of the 96-pixel square about the hunter.
TEST_F(VolleyTables, TheScatterOrbsNineShotsLeaveFromUnderTheAnchorEveryThirdFrame) {
    player()->x = 100, player()->y = 120;
    flag(kEntryAnchorX) = 200, flag(kEntryAnchorY) = 50;
    ActorRecord* o = spawn(KindFinalBossFireOrb, 400, 2, 10, 4, OrbScatter);
    std::vector<int> frames;
    for (int t = 0; t <= 70; ++t) {
        const int before = count(KindTargetPointFireball);
        stepFrame();
        if (count(KindTargetPointFireball) == before) continue;
        frames.push_back(t);
        const ActorRecord* newest = live(KindTargetPointFireball).back();
        EXPECT_EQ(newest->x, 200); // the orb at (195, 64)
        EXPECT_EQ(newest->y, 67);
        EXPECT_EQ(newest->srcX, kIgniting.x);
        EXPECT_EQ(newest->srcY, kIgniting.y);
    }
    EXPECT_EQ(frames, (std::vector<int>{40, 43, 46, 49, 52, 55, 58, 61, 64}));
    EXPECT_FALSE(alive(o));
    for (const ActorRecord* b : live(KindTargetPointFireball)) {
        EXPECT_NEAR(std::hypot(b->vars[FireballVelX], b->vars[FireballVelY]), 2, 1e-9);
        EXPECT_LT(b->vars[FireballVelX], 0); // the hunter's square lies left of and below the start
        EXPECT_GT(b->vars[FireballVelY], 0);
    }
}

// The mid-air volley: four beams, one every 30 frames once the arms are up, each leaving from the
// claw tip on the side the boss faces with the numbers 4, 3, 2, 1 (negative facing left); each
// emitter blinks 30 frames and lets six segments go, two frames apart, sideways at
// (|n| - 0.5) / 1.6 pixels a frame.
TEST_F(VolleyTables, TheBeamVolleyLeavesFromTheFacingClawFourBeamsThirtyFramesApart) {
    struct Row {
        int facing;
        int sign;
        int clawEntry, dx;
    };
    for (Row r : {Row{0, -1, kEntryClaw[ArmLeft], 1}, Row{1, 1, kEntryClaw[ArmRight], -12}}) {
        SCOPED_TRACE(r.facing);
        next();
        ActorRecord* c = core();
        runToPhase(c, PhaseBeams, 4000);
        ASSERT_EQ(phaseOf(c), PhaseBeams);
        c->facing = static_cast<int16_t>(r.facing);
        std::vector<int> frames, numbers;
        std::set<const ActorRecord*> seen;
        int frame = 0;
        while (phaseOf(c) == PhaseBeams && frame < 400) {
            stepFrame(), ++frame;
            std::set<const ActorRecord*> emitters;
            for (ActorRecord* e : live(KindSegmentedBeam)) {
                if (whole(e->vars[BeamRole]) != kBeamEmitter) continue;
                emitters.insert(e);
                if (seen.count(e) > 0) continue;
                frames.push_back(whole(c->vars[CoreClock]) - 1);
                numbers.push_back(whole(e->vars[BeamNumber]));
                EXPECT_EQ(e->x, whole(flag(r.clawEntry) + r.dx));
                EXPECT_EQ(e->y, whole(flag(r.clawEntry + 1) - 5));
            }
            seen = emitters;
        }
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames[1] - frames[0], 30);
        EXPECT_EQ(frames[2] - frames[1], 30);
        EXPECT_EQ(frames[3] - frames[2], 30);
        EXPECT_EQ(frames[0] % 30, 0);
        EXPECT_EQ(numbers, (std::vector<int>{4 * r.sign, 3 * r.sign, 2 * r.sign, 1 * r.sign}));
    }
    // One beam's segments: six of them, each leaving two frames after the one before, sideways at
    // the beam's pace.
    next();
    flag(kEntryFight) = FightOn;
    ActorRecord* emitter = spawn(KindSegmentedBeam, 100, 80, 11, 11, kBeamEmitter, 0, -3);
    stepFrames(31);
    ASSERT_FALSE(alive(emitter));
    std::vector<ActorRecord*> segments = live(KindSegmentedBeam);
    ASSERT_EQ(segments.size(), 6u);
    std::vector<int> delays;
    for (ActorRecord* s : segments) {
        delays.push_back(whole(s->vars[BeamRole]));
        EXPECT_EQ(s->x, 100);
        EXPECT_EQ(s->y, 80);
    }
    EXPECT_EQ(delays, (std::vector<int>{1, 3, 5, 7, 9, 11}));
    std::vector<double> lastX(6);
    for (size_t i = 0; i < 6; ++i)
        lastX[i] = segments[i]->vars[BeamExactX];
    std::vector<int> firstMove(6, -1);
    for (int t = 1; t <= 15; ++t) {
        stepFrame();
        for (size_t i = 0; i < 6; ++i) {
            const double x = segments[i]->vars[BeamExactX];
            if (x != lastX[i]) {
                if (firstMove[i] < 0) firstMove[i] = t;
                EXPECT_NEAR(x - lastX[i], -(3 - 0.5) / 1.6, 1e-9);
            }
            lastX[i] = x;
        }
    }
    // made in the emitter's last frame and first seen there, the segment of delay d first moves
    // on its (d + 2)th frame
    EXPECT_EQ(firstMove, (std::vector<int>{2, 4, 6, 8, 10, 12}));
}

// When the boss acts, by setting: the aimed triple's orbs come at frames 100, 160, 220 and 280 of
// the arms-spread phase and on HARD and EXPERT also at 340; the flame-column orb at 470.
TEST_F(VolleyTables, TheArmsSpreadPhasesOrbsComeOnTheirFramesBySetting) {
    struct Row {
        uint8_t difficulty;
        std::vector<std::pair<int, int>> orbs; // frame of the phase, variant
    };
    const std::vector<std::pair<int, int>> normal{{100, OrbAimedTriple},
                                                  {160, OrbAimedTriple},
                                                  {220, OrbAimedTriple},
                                                  {280, OrbAimedTriple},
                                                  {470, OrbFlameColumn}};
    std::vector<std::pair<int, int>> harder = normal;
    harder.insert(harder.begin() + 4, {340, OrbAimedTriple});
    for (const Row& r :
         {Row{DifficultyNormal, normal}, Row{DifficultyHard, harder}, Row{DifficultyExpert, harder}}) {
        SCOPED_TRACE(int(r.difficulty));
        next();
        settings.difficulty = r.difficulty;
        ActorRecord* c = core();
        runToPhase(c, PhaseArmsSpread);
        std::vector<std::pair<int, int>> orbs;
        std::set<const ActorRecord*> seen;
        for (int t = 0; t < 600; ++t) {
            stepFrame();
            std::set<const ActorRecord*> now;
            for (ActorRecord* o : live(KindFinalBossFireOrb)) {
                now.insert(o);
                if (seen.count(o) == 0)
                    orbs.emplace_back(whole(c->vars[CoreClock]) - 1, whole(o->vars[OrbVariant]));
            }
            seen = now;
        }
        EXPECT_EQ(orbs, r.orbs);
    }
}

// How fast the movers go: the background swooper's crossing, the final boss's hover, the throne
// swarm's rings closing in (3 a frame, the outer ring twice that) and spreading out (2, and 4).
TEST_F(VolleyTables, HowFastTheMoversGo) {
    struct Row {
        const char* mover;
        std::function<std::function<double()>()> place; // places it; what to watch
        int frames;
        double change;
    };
    const Row rows[] = {
        {"background swooper",
         [&] {
             flag(kFlagCollapsePhase) = 1;
             flag(kFlagSwoopersMade) = 1; // the second: it never dives
             ActorRecord* s = spawn(KindWaveSwooper, 300, 95, 16, 23);
             return std::function<double()>([s] { return s->x; });
         },
         20, -40},
        {"final boss hovering",
         [&] {
             ActorRecord* c = core();
             player()->x = 300;
             c->vars[CoreSpeedX] = 1;
             stepFrames(60);
             return std::function<double()>([] { return flag(kEntryAnchorX); });
         },
         40, 10},
        {"inner ring closing in",
         [&] {
             flag(kFlagSwarm1Mode) = SwarmGathering;
             flag(kFlagSwarmRadius) = 1;
             ActorRecord* m = spawn(KindRingSwarmMember, 1000, 1000, 26, 14, 0, kFlagSwarm1Mode, kFlagSwarm1X,
                                    kFlagSwarm1Y, 0, 320);
             stepFrame();
             return std::function<double()>([m] { return m->vars[SwarmRadius]; });
         },
         10, -30},
        {"outer ring closing in",
         [&] {
             flag(kFlagSwarm1Mode) = SwarmGathering;
             flag(kFlagSwarmRadius) = 1;
             ActorRecord* m = spawn(KindRingSwarmMember, 1000, 1000, 26, 14, 0, kFlagSwarm1Mode, kFlagSwarm1X,
                                    kFlagSwarm1Y, 8, 640);
             stepFrame();
             return std::function<double()>([m] { return m->vars[SwarmRadius]; });
         },
         10, -60},
        {"inner ring spreading",
         [&] {
             flag(kFlagSwarm1Mode) = SwarmSpreading;
             flag(kFlagSwarmRadius) = 320;
             ActorRecord* m = spawn(KindRingSwarmMember, 1000, 1000, 26, 14, 0, kFlagSwarm1Mode, kFlagSwarm1X,
                                    kFlagSwarm1Y, 0, 0);
             stepFrame();
             return std::function<double()>([m] { return m->vars[SwarmRadius]; });
         },
         10, 20},
        {"outer ring spreading",
         [&] {
             flag(kFlagSwarm1Mode) = SwarmSpreading;
             flag(kFlagSwarmRadius) = 320;
             ActorRecord* m = spawn(KindRingSwarmMember, 1000, 1000, 26, 14, 0, kFlagSwarm1Mode, kFlagSwarm1X,
                                    kFlagSwarm1Y, 8, 0);
             stepFrame();
             return std::function<double()>([m] { return m->vars[SwarmRadius]; });
         },
         10, 40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mover);
        next();
        const std::function<double()> watch = r.place();
        const double before = watch();
        stepFrames(r.frames);
        EXPECT_NEAR(watch() - before, r.change, 1e-9);
    }
}

// How long each kind waits before it acts: the throne boss's fireballs on the eleventh frame of its
// cast; the thrusting walker's 22 frames of rising, 50 of walking, 8 of pausing and 24 of turning.
TEST_F(VolleyTables, WhenEachKindActs) {
    struct Row {
        const char* what;
        std::function<int()> measure; // the frames from the start of the wait to the act
        int frames;
    };
    ActorRecord* w = nullptr;
    const auto walker = [&](int hunterX) {
        player()->x = static_cast<int16_t>(hunterX);
        w = spawn(KindThrustingWalker, 120, 133, 28, 75);
        runUntil([&] { return w->layer == LayerEnemy; }, 10);
    };
    const auto state = [&] { return whole(w->vars[ThrustState]); };
    const Row rows[] = {
        {"throne boss: casting to its fireballs",
         [&] {
             stageRecord.room = 8;
             flag(kFlagScene) = SceneDropsGone;
             ActorRecord* b = spawn(KindThroneBoss, 0, 0, 32, 80);
             stepFrame();
             flag(kFlagSwarmRadius) = kSwarmArrived;
             runUntil([&] { return whole(b->vars[BossState]) == BossCasting; }, 200);
             return runUntil([&] { return count(KindTargetPointFireball) == 3; }, 40);
         },
         11},
        {"walker: waking to walking",
         [&] {
             walker(300);
             return runUntil([&] { return state() == ThrustWalking; }, 60);
         },
         22},
        {"walker: walking to its pause",
         [&] {
             walker(300);
             runUntil([&] { return state() == ThrustWalking; }, 60);
             return runUntil([&] { return state() == ThrustPausing; }, 100);
         },
         50},
        {"walker: its pause, the hunter ahead",
         [&] {
             walker(300);
             runUntil([&] { return state() == ThrustPausing; }, 100);
             return runUntil([&] { return state() == ThrustWalking; }, 100);
         },
         8},
        {"walker: its turn, the hunter behind",
         [&] {
             walker(300);
             runUntil([&] { return state() == ThrustPausing; }, 100);
             player()->x = 0;
             runUntil([&] { return state() == ThrustTurning; }, 100);
             return runUntil([&] { return state() == ThrustWalking; }, 100);
         },
         24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        next();
        EXPECT_EQ(r.measure(), r.frames);
    }
}

// The largest step a frame of the movers that speed up: the swooper in the play plane steering
// across the screen (6 a frame while left of x 240), the final boss gliding over the hunter (4).
TEST_F(VolleyTables, TheTopSpeedsOfTheMoversThatSpeedUp) {
    struct Row {
        const char* mover;
        std::function<std::function<double()>()> place; // places it; what to watch
        int frames;
        double top;
    };
    const Row rows[] = {
        {"swooper in the play plane",
         [&] {
             flag(kFlagCollapsePhase) = 1;
             ActorRecord* s = placeSwooperInThePlane(7, 20, 90);
             return std::function<double()>([s] { return s->x; });
         },
         60, 6},
        {"final boss gliding over the hunter",
         [&] {
             ActorRecord* c = core();
             player()->x = 300;
             runToPhase(c, PhaseGlide);
             return std::function<double()>([] { return flag(kEntryAnchorX); });
         },
         40, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mover);
        next();
        const std::function<double()> watch = r.place();
        double top = 0, last = watch();
        for (int t = 0; t < r.frames; ++t) {
            stepFrame();
            top = std::max(top, std::abs(watch() - last));
            last = watch();
        }
        EXPECT_EQ(top, r.top);
    }
}

// The swooper's fireball grows for 40 frames and looses its aimed fireball from its own centre.
TEST_F(VolleyTables, TheSwoopersFireballLoosesItsAimedFireballFromItsCentre) {
    flag(10) = 1; // its swooper, number 10, is in play
    InertKind still(KindAimedFireball);
    ActorRecord* f = spawn(KindWaveSwooperFireball, 100, 90, 14, 14, 0, 0, 0, 0, 0, 10);
    const int frames = runUntil([&] { return !alive(f); }, 60);
    EXPECT_EQ(frames, 40);
    ASSERT_EQ(count(KindAimedFireball), 1);
    const ActorRecord* shot = live(KindAimedFireball)[0];
    EXPECT_EQ(shot->x, 100 - 7);
    EXPECT_EQ(shot->y, 90 - 7);
    EXPECT_EQ(shot->width, 14);
    EXPECT_EQ(shot->height, 14);
}

// What the thrusting walker leaves: its six pieces, placed by its facing (mirrored about its
// 75-pixel cell when it faces left, the spear shaft excepted), each with its cell and the line of
// its bottom to fall to.
TEST_F(VolleyTables, TheThrustingWalkerFallsApartIntoSixPiecesPlacedByItsFacing) {
    struct Piece {
        int dx, dy, w, h, p3, cellX, cellY;
        bool fromRight; // placed from its right edge when it faces left
    };
    const Piece pieces[6] = {{26, 2, 11, 13, -1, 130, 128, true}, {15, 13, 24, 12, 0, 89, 88, true},
                             {19, 21, 15, 14, 0, 113, 88, true},  {18, 29, 19, 10, 0, 82, 128, true},
                             {11, 37, 29, 15, 0, 101, 128, true}, {0, 18, 75, 14, 0, 82, 114, false}};
    for (int facing : {0, 1}) {
        SCOPED_TRACE(facing);
        next();
        InertKind still(KindBodyPartDebris);
        player()->x = facing == 0 ? 300 : 0;
        ActorRecord* w = spawn(KindThrustingWalker, 120, 133, 28, 75);
        runUntil([&] { return whole(w->vars[ThrustState]) == ThrustWalking; }, 40);
        ASSERT_EQ(w->facing, facing);
        w->hitPoints = 0;
        stepFrame();
        const int x = w->x, y = w->y; // where it fell, its last step taken
        std::vector<ActorRecord*> debris = live(KindBodyPartDebris);
        ASSERT_EQ(debris.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const Piece& k = pieces[i];
            const ActorRecord* d = debris[i];
            const int px = facing == 1 && k.fromRight ? x + 75 - (k.dx + k.w) : x + k.dx;
            EXPECT_EQ(d->x, px);
            EXPECT_EQ(d->y, y + k.dy);
            EXPECT_EQ(d->width, k.w);
            EXPECT_EQ(d->height, k.h);
            EXPECT_EQ(d->vars[effects::PartLine], y + 52); // its bottom
            EXPECT_EQ(d->vars[effects::PartFacing], facing);
            EXPECT_EQ(d->vars[effects::DebrisSpeedY], k.p3);
            EXPECT_EQ(d->vars[effects::PartCellX], k.cellX);
            EXPECT_EQ(d->vars[effects::PartCellY], k.cellY);
        }
    }
}

} // namespace
