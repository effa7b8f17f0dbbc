// What defines each kind of the fourth stage, measured through play: how many strikes of the lash
// fell it and what it scores and leaves, what its touch costs on each difficulty, when it acts and
// how fast it moves. Each kind is placed alone in a small room, run frame by frame and watched.
#include <utility>

#include "actors/stage4/corridor.h"
#include "actors/stage4/pole_boss.h"
#include "actors/stage4/stage4_fixture.h"

namespace {

// A kind as a room or its spawner makes it: its place, size and parameters.
struct Made {
    uint8_t kind;
    int x, y, w, h;
    int p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0;
    int playerX = 20; // where the player stands when it is made
};

class KindTables4 : public Stage4Test {
  protected:
    // A fresh room 20 tiles wide with a climb line, the chain's head point and link point 4 where a kind
    // riding them shows on the screen, and the kind made in it.
    ActorRecord* make(const Made& m, uint8_t difficulty = DifficultyNormal) {
        freshRoom();
        stageRoom(20, {}, {{100, 40, 120}}); // the pendulum hangs at the foot of climb line 0
        settings.difficulty = difficulty;
        player()->x = static_cast<int16_t>(m.playerX), player()->y = 160, player()->facing = FacingRight;
        flag(corridor::chainX(corridor::kHeadPoint)) = 200,
        flag(corridor::chainY(corridor::kHeadPoint)) = 100;
        flag(corridor::chainX(4)) = 200, flag(corridor::chainY(4)) = 100;
        return spawn(m.kind, m.x, m.y, m.w, m.h, m.p0, m.p1, m.p2, m.p3, m.p4, m.p5);
    }

    // One strike of the lash at the player's lash level, laid over the target's hit box: the strike
    // joins the weapons in one frame and meets the target in the next, and its swing is then over.
    void strike(const ActorRecord* t) {
        player()->srcX = 0;
        ActorRecord* s =
            spawn(KindLashStrike, t->x + t->hitX - 4, t->y + t->hitY - 4, t->hitW + 8, t->hitH + 8);
        s->layer = LayerPlayerAttack;
        stepFrames(2);
    }

    // The player's hit box laid on the centre of the kind's for a frame at a time, until the touch
    // costs hit points; the hit points it cost (0 when nothing within four frames).
    int touchCost(ActorRecord* a) {
        ActorRecord* p = player();
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
        for (int n = 0; n < 4 && p->hitPoints == 16; ++n) {
            p->x = static_cast<int16_t>(a->x + a->hitX + a->hitW / 2 - 16);
            p->y = static_cast<int16_t>(a->y + a->hitY + a->hitH / 2 - 25);
            stepFrame();
        }
        return 16 - p->hitPoints;
    }

    // Kinds that come new into play this frame: spawned in the pass, they have run one update.
    static int newcomers(uint8_t kind, int clockSlot) {
        int n = 0;
        for (ActorRecord* a : live(kind))
            n += a->vars[clockSlot] == 1;
        return n;
    }
};

const Made kWalker{KindArmoredWalker, 150, 160, 20, 48};
const Made kBlade{KindWalkerThrownBlade, 150, 100, 16, 8, 124, 0, 0, 1};
const Made kCaster{KindHoverCaster, 200, 60, 43, 40, 6};
const Made kBall{KindChargedBeamBall, 150, 60, 6, 6, 0, 0, 0, 0, FacingLeft, 9};
const Made kFireball{KindAimedFireball, 150, 100, 14, 14};
const Made kBird{KindCarrierBird, 200, 40, 48, 52, 0, 0, -2};
const Made kHead{KindChainFlail, 368, 112, 0, 0, corridor::kHeadPoint};
const Made kLink{KindChainFlail, 368, 112, 0, 0, 4};
const Made kRootTrap{KindCeilingRootTrap, 100, 32, 32, 26};
const Made kPendulum{KindItemPendulum, 100, 40, 16, 16};
// Its pole's number -1: flung from its pole, it flies free on the enemies' layer.
const Made kFlungHead{KindArenaPoleHead, 150, 100, 32, 32, -1, 0, 0, 100, 0, 240};
// It wakes at once (its wake column lies right of the screen) and falls from high up.
const Made kStatue{KindRisingStatue, 100, 20, 32, 32, 20};
// High, it rolls once it has shaken; it is made only with the player to its right.
const Made kBoulder{KindRollingBoulder, 140, 24, 70, 70, 0, 0, 0, 0, 0, 0, 200};

TEST_F(KindTables4, TheLashFellsEachKindInItsStrikesAndItScoresAndLeaves) {
    struct Row {
        const char* name;
        Made made;
        int ready; // frames before it can be struck
        int lashLevel, strikes, leftAfterOne, score, debris;
    };
    const Row rows[] = {
        {"walker", kWalker, 1, 1, 2, 4, 140, 0},          {"walker", kWalker, 1, 2, 2, 2, 140, 0},
        {"caster", kCaster, 1, 1, 3, 6, 150, 0},          {"caster", kCaster, 1, 2, 2, 4, 150, 0},
        {"thrown blade", kBlade, 1, 1, 1, -3, 10, 0},     {"charged ball", kBall, 31, 2, 1, -5, 10, 0},
        {"fireball", kFireball, 1, 1, 1, -3, 10, 0},      {"carrier bird", kBird, 1, 1, 1, -1, 100, 0},
        {"carrier bird", kBird, 1, 2, 1, -3, 100, 0},     {"chain head", kHead, 1, 1, 10, 36, 600, 3},
        {"chain head", kHead, 1, 2, 7, 34, 600, 3},       {"item pendulum", kPendulum, 1, 1, 21, 78, 0, 5},
        {"item pendulum", kPendulum, 1, 2, 14, 76, 0, 5}, {"flung pole head", kFlungHead, 1, 1, 1, -3, 20, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << ", lash level " << r.lashLevel);
        ActorRecord* a = make(r.made);
        status.lashLevel = static_cast<uint8_t>(r.lashLevel);
        status.score = 0;
        stepFrames(r.ready);
        int strikes = 0, left = 0, hitPoints = a->hitPoints;
        while (hitPoints > 0 && strikes < 40) {
            strike(a);
            hitPoints = a->hitPoints; // struck down, it leaves the table only in the next frame
            if (++strikes == 1) left = hitPoints;
            if (hitPoints <= 0) break;
            // A struck pendulum swings from the next frame on, out of the lash's reach: the next
            // strike waits until it hangs again.
            stepFrame();
            ASSERT_TRUE(alive(a));
            runUntil([a] { return a->layer == LayerEnemy || a->layer == LayerBreakable; }, 200);
        }
        EXPECT_EQ(strikes, r.strikes);
        EXPECT_EQ(left, r.leftAfterOne);
        EXPECT_EQ(status.score, r.score);
        EXPECT_EQ(count(KindBlockDebris), r.debris);
    }
}

TEST_F(KindTables4, TheBossTorsoTakesTheBlowsForItsNinetySixHitPoints) {
    struct Row {
        int lashLevel, strikes, leftAfterOne;
    };
    for (const Row r : {Row{1, 24, 92}, Row{2, 16, 90}}) {
        SCOPED_TRACE(r.lashLevel);
        make({KindPoleHurlerBossTorso, 32, -60, 1, 1});
        flag(pole_boss::kFlagArena) = pole_boss::kArenaFight;
        flag(pole_boss::kFlagTorsoX) = 150, flag(pole_boss::kFlagTorsoY) = 100;
        ActorRecord* torso = live(KindPoleHurlerBossTorso)[0];
        status.lashLevel = static_cast<uint8_t>(r.lashLevel);
        stepFrame();
        int strikes = 0, left = 0;
        while (torso->hitPoints > 0 && strikes < 40) {
            strike(torso);
            if (++strikes == 1) left = torso->hitPoints;
        }
        EXPECT_EQ(strikes, r.strikes);
        EXPECT_EQ(left, r.leftAfterOne);
        EXPECT_EQ(status.bossHp, torso->hitPoints);
    }
}

// A kind that hurts only in part of its life is touched once it is on a layer that hurts.
constexpr int kUntilItHurts = -1;

TEST_F(KindTables4, EachKindsTouchCostsByDifficulty) {
    struct Row {
        const char* name;
        Made made;
        int ready;
        uint8_t difficulty;
        int cost;
    };
    const Row rows[] = {
        {"walker", kWalker, 1, DifficultyNormal, 3},
        {"walker", kWalker, 1, DifficultyExpert, 6},
        {"thrown blade", kBlade, 1, DifficultyNormal, 2},
        {"caster", kCaster, 1, DifficultyNormal, 3},
        {"charged ball", kBall, 31, DifficultyNormal, 2},
        {"charged ball", kBall, 31, DifficultyHard, 3},
        {"charged ball", kBall, 31, DifficultyExpert, 6},
        {"fireball", kFireball, 1, DifficultyNormal, 3},
        {"carrier bird", kBird, 1, DifficultyNormal, 3},
        {"root trap", kRootTrap, 1, DifficultyNormal, 3},
        {"root trap", kRootTrap, 1, DifficultyHard, 6},
        {"root trap", kRootTrap, 1, DifficultyExpert, 12},
        {"chain link", kLink, 1, DifficultyNormal, 4},
        {"chain link", kLink, 1, DifficultyHard, 4},
        {"chain link", kLink, 1, DifficultyExpert, 8},
        {"chain head", kHead, 1, DifficultyNormal, 4},
        {"flung pole head", kFlungHead, 1, DifficultyNormal, 3},
        {"flung pole head", kFlungHead, 1, DifficultyExpert, 6},
        {"falling statue", kStatue, kUntilItHurts, DifficultyNormal, 3},
        {"falling statue", kStatue, kUntilItHurts, DifficultyExpert, 6},
        {"rolling boulder", kBoulder, 42, DifficultyNormal, 4},
        {"rolling boulder", kBoulder, 42, DifficultyExpert, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << ", difficulty " << int{r.difficulty});
        ActorRecord* a = make(r.made, r.difficulty);
        if (r.ready == kUntilItHurts)
            EXPECT_LT(runUntil([a] { return a->layer == LayerEnemy || a->layer == LayerHazard; }, 200), 200);
        else
            stepFrames(r.ready);
        EXPECT_EQ(touchCost(a), r.cost);
    }
}

// The pole the boss hurls hurts by itself along its length, with no factor for the difficulty.
TEST_F(KindTables4, AHurledPoleCostsByDifficulty) {
    struct Row {
        uint8_t difficulty;
        int cost;
    };
    for (const Row r : {Row{DifficultyNormal, 3}, Row{DifficultyHard, 3}, Row{DifficultyExpert, 6}}) {
        SCOPED_TRACE(int{r.difficulty});
        make({KindArenaPole, 220, 60, 4, 128, 0, 304, 0, 100, 0, 0}, r.difficulty);
        ActorRecord* pole = live(KindArenaPole)[0];
        flag(pole_boss::kFlagArena) = pole_boss::kArenaFight;
        status.bossHp = 50;
        flag(pole_boss::kFlagBodyState) = pole_boss::BodyHurl;
        flag(pole_boss::kFlagPoleAngle) = 11 * kPi / 18;
        player()->x = 100, player()->y = 140;
        invulnFrames(*player()) = 0;
        runUntil([] { return player()->hitPoints < 16; }, 40);
        EXPECT_LT(pole->y, 240);
        EXPECT_EQ(16 - player()->hitPoints, r.cost);
    }
}

// When each kind acts, as the frame of play (from its making) in which it is first seen to act;
// `never` for a kind that has not acted within the frames the row watches.
TEST_F(KindTables4, WhenEachKindActsByDifficulty) {
    enum What {
        CasterFirstBall,
        CasterSecondBall,
        WalkerFirstBlade,
        WalkerSecondBlade,
        BallFlies,
        BallHomes,
        TrapScrolledInAt352Warns,
        RowsFirstStandingPlaceWarns,
    };
    constexpr int never = 0;
    struct Row {
        What what;
        uint8_t difficulty;
        int frame;
    };
    const Row rows[] = {
        {CasterFirstBall, DifficultyNormal, 126},
        {CasterSecondBall, DifficultyNormal, 386},
        {WalkerFirstBlade, DifficultyNormal, 80},
        {WalkerSecondBlade, DifficultyNormal, 221},
        {BallFlies, DifficultyNormal, 32},
        {BallHomes, DifficultyNormal, never},
        {BallHomes, DifficultyHard, 47},
        {BallHomes, DifficultyExpert, 47},
        {TrapScrolledInAt352Warns, DifficultyNormal, 9},
        {TrapScrolledInAt352Warns, DifficultyHard, 40}, // made at 353: a phase of 353 mod 7 = 3
        {TrapScrolledInAt352Warns, DifficultyExpert, 40},
        {RowsFirstStandingPlaceWarns, DifficultyNormal, 19},
        {RowsFirstStandingPlaceWarns, DifficultyHard, 9},
        {RowsFirstStandingPlaceWarns, DifficultyExpert, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ", difficulty " << int{r.difficulty});
        int frame = never;
        switch (r.what) {
        case CasterFirstBall:
        case CasterSecondBall: {
            make(kCaster, r.difficulty);
            int balls = 0;
            const int wanted = r.what == CasterFirstBall ? 1 : 2;
            frame = firstFrameWhen(500, [&] {
                return (balls += newcomers(KindChargedBeamBall, corridor::BallClock)) == wanted;
            });
            break;
        }
        case WalkerFirstBlade:
        case WalkerSecondBlade: {
            make(kWalker, r.difficulty);
            int blades = 0;
            const int wanted = r.what == WalkerFirstBlade ? 1 : 2;
            frame = firstFrameWhen(400, [&] {
                return (blades += newcomers(KindWalkerThrownBlade, corridor::BladeClock)) == wanted;
            });
            break;
        }
        case BallFlies: {
            ActorRecord* b = make(kBall, r.difficulty);
            int x = b->x;
            frame = firstFrameWhen(80, [&] { return std::exchange(x, b->x) - b->x == 3; });
            break;
        }
        case BallHomes: {
            ActorRecord* b = make(kBall, r.difficulty);
            frame = firstFrameWhen(80, [&] { return b->vars[corridor::BallState] == corridor::BallHoming; });
            break;
        }
        case TrapScrolledInAt352Warns: {
            ActorRecord* t = make({KindCeilingRootTrap, 353, 32, 32, 26}, r.difficulty);
            for (int n = 1; n <= 60 && frame == never; ++n) {
                scrollFrame(1);
                if (t->srcX == 120) frame = n;
            }
            break;
        }
        case RowsFirstStandingPlaceWarns: {
            make({KindCeilingRootTrap, 40, 32, 32, 26, 5}, r.difficulty);
            ActorRecord* place1 = nullptr;
            frame = firstFrameWhen(60, [&] {
                if (!place1)
                    for (ActorRecord* t : live(KindCeilingRootTrap))
                        if (t->x == 72) place1 = t;
                return place1 && place1->srcX == 120;
            });
            break;
        }
        }
        EXPECT_EQ(frame, r.frame);
    }
}

// Where each kind's shot starts and which way it is sent: the caster's ball, the walker's blade, the
// chain head's fireball and the walker a statue lets out, made at the frame each is thrown, by the
// side the thrower faces. The shots are held where they are made (their kind switched off), so their
// making parameters stay in their records.
// The making parameters read back from a held shot: p0, the height a blade steers toward, and p4,
// the side it is sent to.
constexpr int kParamAimY = 0;
constexpr int kParamSide = 4;

TEST_F(KindTables4, WhereEachKindsShotStartsAndWhichWayItGoes) {
    enum Thrower { Caster, Walker, Head, Statue };
    struct Row {
        Thrower thrower;
        int facing;
        int dx, dy;   // from the thrower's place
        int p0dy, p4; // the blade's chest height below the thrower, the shot's side
    };
    const Row rows[] = {
        {Caster, FacingRight, 41, 22, 0, FacingRight},
        {Caster, FacingLeft, -4, 22, 0, FacingLeft},
        {Walker, FacingRight, 13, 14, 24, FacingRight},
        {Walker, FacingLeft, -3, 14, 24, FacingLeft},
        {Head, FacingRight, 9, 13, 0, 0},
        {Statue, FacingRight, -10, -23, 0, FacingLeft}, // the walker steps out facing the other way
        {Statue, FacingLeft, -10, -23, 0, FacingRight},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
        const uint8_t shotKind = r.thrower == Caster   ? KindChargedBeamBall
                                 : r.thrower == Walker ? KindWalkerThrownBlade
                                 : r.thrower == Head   ? KindAimedFireball
                                                       : KindArmoredWalker;
        ActorRecord* a = make(r.thrower == Caster   ? kCaster
                              : r.thrower == Walker ? kWalker
                              : r.thrower == Head   ? kHead
                                                    : kStatue);
        stepFrame();
        InertKind held(shotKind);
        a->facing = static_cast<int16_t>(r.facing);
        // One frame before the throw, so that the thrower stands as it stands when it throws.
        if (r.thrower == Caster) {
            a->vars[corridor::CasterState] = corridor::CasterCasting, a->vars[corridor::CasterClock] = 34;
            a->vars[corridor::CasterSpeedX] = a->vars[corridor::CasterSpeedY] = 0;
        } else if (r.thrower == Walker) {
            a->vars[corridor::WalkerState] = corridor::WalkerThrowing, a->vars[corridor::WalkerClock] = 37;
            a->vars[corridor::WalkerSpeedX] = a->vars[corridor::WalkerSpeedY] = 0;
        } else if (r.thrower == Head) {
            a->vars[corridor::FlailMouth] = 1, a->vars[corridor::FlailMouthClock] = 44;
        } else {
            a->vars[corridor::StatueState] = corridor::StatueOpening, a->vars[corridor::StatueClock] = 7;
        }
        stepFrames(2);
        ASSERT_EQ(count(shotKind), 1);
        const ActorRecord* shot = live(shotKind)[0];
        EXPECT_EQ(shot->x, a->x + r.dx);
        EXPECT_EQ(shot->y, a->y + r.dy);
        EXPECT_EQ(shot->vars[kParamAimY], r.p0dy ? a->y + r.p0dy : 0);
        EXPECT_EQ(shot->vars[kParamSide], r.p4);
    }
}

// How fast each kind moves, over frames where its speed holds steady.
const Made kBallCastRight{KindChargedBeamBall, 50, 60, 6, 6, 0, 0, 0, 0, FacingRight, 9};
const Made kBirdFromBehind{KindCarrierBird, 200, 40, 48, 52, 0, 0, -2, 0, 1};

TEST_F(KindTables4, HowFastEachKindMoves) {
    struct Row {
        const char* name;
        Made made;
        int from, frames; // the frames watched, counted from its making
        int dx, dy;
    };
    const Row rows[] = {
        {"walker facing right", {KindArmoredWalker, 150, 160, 20, 48, 0, 0, 0, 0, FacingRight}, 8, 16, 12, 0},
        {"walker facing left", {KindArmoredWalker, 150, 160, 20, 48, 0, 0, 0, 0, FacingLeft}, 8, 16, -12, 0},
        {"charged ball cast left", kBall, 32, 10, -30, 30},
        {"charged ball cast right", kBallCastRight, 32, 10, 30, 30},
        {"bird from behind", kBirdFromBehind, 1, 24, 48, 0}, // a whole wing beat: it ends where it began
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ActorRecord* a = make(r.made);
        stepFrames(r.from);
        const int x = a->x, y = a->y;
        stepFrames(r.frames);
        EXPECT_EQ(a->x - x, r.dx);
        EXPECT_EQ(a->y - y, r.dy);
    }
}

} // namespace
