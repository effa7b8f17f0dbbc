// The corridor's enemies: the statues and casters NORMAL leaves out, the statue's waking, fall and
// walker, the walker's clock, landing turn and throws, the caster's entry and its balls, the ball's
// cells by speed, and the root traps' rows.
#include <cmath>

#include "actors/stage4/corridor.h"
#include "actors/stage4/stage4_fixture.h"

using namespace corridor;

namespace {

// Places the corridor's actors one at a time, sometimes sets their state or hit points by hand,
// and checks the result frame by frame. Several rules pass between actors: the statue lets out a
// walker, the walker throws blades, and the caster tells its balls of its death through a
// blackboard entry. Tables of cases call freshRoom() before each case so that nothing carries
// over.
class CorridorEnemies : public Stage4Test {};

TEST_F(CorridorEnemies, NormalLeavesOutFiveStatuesAndTheCastersOfEntryTwo) {
    struct Case {
        uint8_t kind;
        int worldX, y, param;
        bool placedOnNormal;
    };
    // Position decides for statues: at world x 1104 the one at y 112 is left out and the one at y
    // 64 stays, while y 112 is kept at x 1200. For casters the entry decides, 2 against 3.
    const Case cases[] = {
        {KindRisingStatue, 1008, 150, 5, false}, {KindRisingStatue, 1104, 112, 5, false},
        {KindRisingStatue, 1104, 64, 5, true},   {KindRisingStatue, 2384, 64, 5, false},
        {KindRisingStatue, 2672, 112, 5, false}, {KindRisingStatue, 3248, 30, 5, false},
        {KindRisingStatue, 1200, 112, 5, true},  {KindHoverCaster, 1000, 100, 2, false},
        {KindHoverCaster, 1000, 100, 3, true},
    };
    for (const Case& c : cases)
        for (uint8_t difficulty : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
            SCOPED_TRACE(testing::Message() << int{c.kind} << " at " << c.worldX << "," << c.y
                                            << " difficulty " << int{difficulty});
            freshRoom();
            stageRoom(242);
            settings.difficulty = difficulty;
            // Set before the spawn because the choice is made from the world position at birth:
            // screen x 108 with the camera at 900 is world x 1008.
            stageRecord.cameraX = 900;
            ActorRecord* a = spawn(c.kind, c.worldX - 900, c.y, 16, 54, c.param);
            const bool placed = difficulty != DifficultyNormal || c.placedOnNormal;
            // No frame is run; an actor left out is already on the dead layer when spawn returns.
            EXPECT_EQ(a->layer != LayerDead, placed);
        }
}

TEST_F(CorridorEnemies, TheStatueErasesItsBackgroundPictureButNothingOutsideTheLayer) {
    stageRoom(20);
    // Tiles are indexed row * 20 + column. This one, at row 3, column 9, lies just left of the
    // erased four and must survive.
    stageRecord.tiles[2][3 * 20 + 9] = 7;
    stageRecord.tiles[2][3 * 20 + 13] = 7;
    for (int k = 0; k < 4; ++k)
        stageRecord.tiles[2][3 * 20 + 10 + k] = 9;
    spawn(KindRisingStatue, 168, 40, 16, 54, 5); // row (40 + 8) / 16, column (168 - 8) / 16
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(stageRecord.tiles[2][3 * 20 + 10 + k], 0);
    EXPECT_EQ(stageRecord.tiles[2][3 * 20 + 9], 7);
    EXPECT_EQ(stageRecord.tiles[2][3 * 20 + 14], 0);
    // At the layer's corners its four tiles reach past the grid: those are left alone.
    const std::vector<uint8_t> before(stageRecord.tiles[2], stageRecord.tiles[2] + 20 * 15);
    // Index 300 is the first one past a grid of 20 by 15, used here as a marker.
    stageRecord.tiles[2][20 * 15] = 5;
    // Row (-30 + 8) / 16 truncates to -1, above the grid, and the columns run from -3 to 0.
    spawn(KindRisingStatue, -40, -30, 16, 54, 5);
    // Row 238 / 16 = 14 is the last one, and the columns start at 292 / 16 = 18. The four are 18
    // to 21, so the third would land on index 14 * 20 + 20 = 300, the marker.
    spawn(KindRisingStatue, 300, 230, 16, 54, 5);
    EXPECT_EQ(stageRecord.tiles[2][20 * 15], 5);
}

TEST_F(CorridorEnemies, TheStatueWakesSwellsTipsUpFallsAndLetsOutAWalker) {
    stageRoom(20);
    player()->x = 250;
    // The parameter counts tiles of 16 px: 8 * 16 = 128, so at x 120 it is still 8 px short of
    // waking.
    ActorRecord* s = spawn(KindRisingStatue, 120, 100, 16, 54, 8); // wakes at screen x 128
    EXPECT_EQ(s->facing, FacingLeft);
    EXPECT_EQ(s->tintR, 105);
    // Three quarters of a full turn, 3 * pi / 2; it has come to 0 once the statue stands.
    EXPECT_NEAR(s->vars[StatueAngle], 4.712388981, 1e-12);
    stepFrames(5);
    EXPECT_EQ(s->vars[StatueState], StatueAsleep);
    scrollStep(8); // its screen x becomes 128
    EXPECT_EQ(s->vars[StatueState], StatueSwelling);
    stepFrames(15);
    EXPECT_EQ(s->tintR, 255);
    runUntil([s] { return s->vars[StatueState] == StatueFalling; }, 40);
    EXPECT_GE(s->vars[StatueScale], 1);
    EXPECT_EQ(s->facing, FacingLeft) << "it is left of the player: its cells face left, mirrored";
    bool hazard = false;
    runUntil(
        [&] {
            // Gathered over the whole fall, because the statue has already left the hazard layer
            // by the time it cracks.
            hazard = hazard || s->layer == LayerHazard;
            return s->vars[StatueState] == StatueCracking;
        },
        200);
    EXPECT_TRUE(hazard) << "it hurts while it falls";
    EXPECT_EQ(s->y + 28, 208) << "standing on the floor";
    EXPECT_EQ(s->layer, LayerAboveTile2);
    EXPECT_EQ(soundCount("quake"), 1);
    EXPECT_EQ(s->vars[StatueAngle], 0);
    runUntil([] { return count(KindArmoredWalker) > 0; }, 200);
    ASSERT_EQ(count(KindArmoredWalker), 1);
    ActorRecord* w = live(KindArmoredWalker)[0];
    EXPECT_EQ(w->facing, FacingRight) << "it steps out toward the player";
    EXPECT_EQ(s->srcX, 197);
    stepFrames(82);
    EXPECT_FALSE(alive(s));
}

TEST_F(CorridorEnemies, TheWalkerTurnsToThePlayerOnLandingAndThrowsTwoBladesOnly) {
    stageRoom(20);
    player()->x = 20;
    // Spawned with its feet at 168, 40 px above the floor, and facing away from the player so that
    // the turn on landing can be seen.
    ActorRecord* w = spawn(KindArmoredWalker, 200, 120, 20, 48, 0, 0, 0, 0, FacingRight);
    runUntil([w] { return w->y + 48 == 208; }, 100);
    stepFrame();
    EXPECT_EQ(w->y + 48, 208);
    EXPECT_EQ(w->facing, FacingLeft) << "turned to the player on the landing frame";
    int throws = 0;
    for (int t = 0; t < 800; ++t) {
        // The throws so far appear on both sides of the later comparison, so it asks that the
        // living blades rise by exactly one in that step.
        const int before = count(KindWalkerThrownBlade) + throws;
        // Looked at before the step: the blade comes out in the update that begins with the clock
        // at 38.
        if (w->vars[WalkerState] == WalkerThrowing && w->vars[WalkerClock] == 38) {
            stepFrame();
            EXPECT_EQ(count(KindWalkerThrownBlade) + throws, before + 1);
            ++throws;
            continue;
        }
        stepFrame();
        if (!alive(w)) break;
        // Blades past the left edge are taken out after ordinary frames, so they do not stay in
        // the count for the next throw.
        for (ActorRecord* b : live(KindWalkerThrownBlade))
            if (b->x < 0) b->layer = LayerDead;
    }
    EXPECT_EQ(throws, 2);
    EXPECT_EQ(w->scratch, 2);
}

TEST_F(CorridorEnemies, AStruckWalkersClockStandsStill) {
    stageRoom(20);
    // 160 + 48 = 208 puts its feet on the floor at once, so no fall disturbs the clock.
    ActorRecord* w = spawn(KindArmoredWalker, 200, 160, 20, 48, 0, 0, 0, 0, FacingLeft);
    stepFrames(3);
    const double clock = w->vars[WalkerClock];
    const int x = w->x;
    w->hitTimer = 30; // a sub-weapon's blow
    // Fewer frames than the timer's 30, so the walker is still in its struck pause at the checks.
    stepFrames(20);
    EXPECT_EQ(w->vars[WalkerClock], clock);
    EXPECT_EQ(w->x, x);
    w->hitTimer = 0;
    stepFrame();
    EXPECT_EQ(w->vars[WalkerClock], clock + 1);
}

TEST_F(CorridorEnemies, TheBladeWeavesAboutItsThrowersChestAtOneAndAHalfPixelsAFrame) {
    stageRoom(20);
    // The parameter 110 is the height it weaves about; it starts 10 px above that.
    ActorRecord* b = spawn(KindWalkerThrownBlade, 300, 100, 16, 8, 110, 0, 0, 1, FacingLeft);
    // Starting values outside the screen's range, so the first frame sets both.
    int low = 1000, high = -1000;
    for (int t = 0; t < 120; ++t) {
        stepFrame();
        low = std::min<int>(low, b->y);
        high = std::max<int>(high, b->y);
    }
    // The first of the 120 frames does not move it. The other 119 are 60 steps of 1 and 59 of 2:
    // 60 + 118 = 178.
    EXPECT_EQ(b->x, 300 - 178); // 1, 2, 1, 2 ... from its second frame
    EXPECT_LT(low, 110);
    EXPECT_GT(high, 110);
}

TEST_F(CorridorEnemies, TheCastersBallsVanishWithItUnlessTheyHome) {
    struct Case {
        uint8_t difficulty;
        int castFrames; // frames after the cast at which the caster dies
        bool ballSurvives;
    };
    for (const Case c : {Case{DifficultyNormal, 10, false}, Case{DifficultyNormal, 40, false},
                         Case{DifficultyHard, 70, true}}) {
        SCOPED_TRACE(c.castFrames);
        freshRoom();
        stageRoom(20);
        settings.difficulty = c.difficulty;
        player()->x = 40, player()->y = 160;
        ActorRecord* caster = spawn(KindHoverCaster, 200, 60, 43, 40, 6);
        runUntil([] { return count(KindChargedBeamBall) > 0; }, 200);
        ASSERT_EQ(count(KindChargedBeamBall), 1);
        ActorRecord* ball = live(KindChargedBeamBall)[0];
        // The ball keeps its caster's entry number, which is how it can learn of the death without
        // a pointer to the caster.
        EXPECT_EQ(ball->vars[BallEntry], 6);
        stepFrames(c.castFrames);
        // Proves the ball was still flying before the caster died, so its disappearance below
        // comes from that death.
        ASSERT_TRUE(alive(ball));
        caster->hitPoints = 0;
        // The death takes two frames to reach the ball: in the first the caster writes -1 to its
        // entry, and by the end of the second a ball that does not home has gone.
        stepFrame();
        EXPECT_EQ(flag(6), -1);
        stepFrame();
        EXPECT_EQ(alive(ball), c.ballSurvives);
    }
}

TEST_F(CorridorEnemies, ACasterWhoseEntryIsOffTheBlackboardWritesNothingAndItsBallsFlyOn) {
    stageRoom(20);
    ActorRecord* caster = spawn(KindHoverCaster, 200, 60, 43, 40, 200);
    runUntil([] { return count(KindChargedBeamBall) > 0; }, 200);
    ActorRecord* ball = live(KindChargedBeamBall)[0];
    // A copy of the whole table, since a wrong write could land on any entry.
    const std::vector<double> before(stageRecord.stageFlagTable,
                                     stageRecord.stageFlagTable + kStageFlagCount);
    caster->hitPoints = 0;
    // The same two frames that are enough to remove a ball when the entry is valid.
    stepFrames(2);
    EXPECT_EQ(std::vector<double>(stageRecord.stageFlagTable, stageRecord.stageFlagTable + kStageFlagCount),
              before);
    EXPECT_TRUE(alive(ball));
}

TEST_F(CorridorEnemies, AHomingBallTakesItsCellFromItsSpeedKeepingItsCentre) {
    struct Case {
        int vx, vy;
        int facing, row, w, h, hitX, hitY, cls;
    };
    // The ratio of the speeds picks the cell: 2 to 1, as in (2, -4), still takes the 16 by 16
    // diagonal; 3 to 1, as in (1, 3), takes the tall one; 4 to 1, as in (4, -1), the wide one. The
    // hit box moves to the leading end, for instance hitY 12 in the tall cell when flying down.
    const Case cases[] = {
        {-1, -1, FacingLeft, 96, 16, 16, 0, 0, 160}, {-3, 2, FacingLeft, 112, 16, 16, 0, 6, 160},
        {2, -4, FacingRight, 96, 16, 16, 6, 0, 160}, {1, 1, FacingRight, 112, 16, 16, 6, 6, 160},
        {0, -2, FacingLeft, 118, 10, 22, 0, 0, 192}, {1, 3, FacingLeft, 96, 10, 22, 0, 12, 192},
        {-3, 0, FacingLeft, 96, 22, 10, 0, 0, 212},  {4, -1, FacingRight, 96, 22, 10, 12, 0, 212},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << "," << c.vy);
        freshRoom();
        player()->x = 150, player()->y = 100;
        ActorRecord* b = spawn(KindChargedBeamBall, 100, 100, 6, 6, 0, 0, 0, 0, FacingLeft, 9);
        b->vars[BallState] = BallHoming;
        b->vars[BallClock] = 1; // no steering this frame
        // Both records of the class say 160, so the ball counts as 16 by 16 before the step,
        // whatever size it was spawned with.
        b->vars[BallLastClass] = 160;
        b->scratch = 160;
        b->vars[BallSpeedX] = c.vx;
        b->vars[BallSpeedY] = c.vy;
        stepFrame();
        EXPECT_EQ(b->facing, c.facing);
        EXPECT_EQ(b->srcY, c.row);
        EXPECT_EQ(b->width, c.w);
        EXPECT_EQ(b->height, c.h);
        EXPECT_EQ(b->hitX, c.hitX);
        EXPECT_EQ(b->hitY, c.hitY);
        EXPECT_EQ(b->scratch, c.cls);
        EXPECT_EQ(b->srcX, c.cls);
        // Half the change in size from 16 by 16: a cell 10 wide and 22 tall moves 3 right and 3
        // up, the wide one the reverse. For speed (1, 3) this gives x 100 + 1 + 3 = 104 and y 100
        // + 3 - 3 = 100, and the centre has moved by exactly the speed.
        const int shift = c.cls == 192 ? 3 : c.cls == 212 ? -3 : 0;
        EXPECT_EQ(b->x, 100 + c.vx + shift);
        EXPECT_EQ(b->y, 100 + c.vy - shift);
    }
}

TEST_F(CorridorEnemies, AStruckBallsDyingCellsStepEveryThirdClockFromItsFirstDyingFrame) {
    ActorRecord* b = spawn(KindChargedBeamBall, 100, 100, 6, 6, 0, 0, 0, 0, FacingLeft, 9);
    // Lets the ball's clock run on first, so the dying cells have to start at the first one
    // whatever age the ball had.
    stepFrames(40);
    b->hitPoints = 0;
    std::vector<std::pair<int, int>> cells;
    for (int t = 0; t < 20 && alive(b); ++t) {
        stepFrame();
        // Checked after the step so that the frame that removes the ball adds no cell. The list
        // must then hold exactly 15, five cells of three frames.
        if (alive(b)) cells.emplace_back(b->srcX, b->srcY);
    }
    const std::pair<int, int> a{212, 112}, c{222, 112}, d{232, 112}, e{212, 128}, f{222, 128};
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{a, a, a, c, c, c, d, d, d, e, e, e, f, f, f}));
}

TEST_F(CorridorEnemies, ARootTrapRowLeavesEveryThirdPlaceEmpty) {
    for (uint8_t difficulty : {DifficultyNormal, DifficultyHard}) {
        SCOPED_TRACE(int{difficulty});
        freshRoom();
        settings.difficulty = difficulty;
        spawn(KindCeilingRootTrap, 40, 32, 32, 26, 5);
        stepFrame();
        std::vector<int> places;
        // Turns x back into a place number, 32 px a place: the four traps stand at x 72, 104, 168
        // and 200, with places 0 and 3 empty.
        for (ActorRecord* t : live(KindCeilingRootTrap))
            places.push_back((t->x - 40) / 32);
        // The order of the actor list is not what is tested, only which places are filled.
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<int>{1, 2, 4, 5}));
        if (difficulty == DifficultyNormal)
            for (ActorRecord* t : live(KindCeilingRootTrap)) {
                const int placeCount = 5 - (t->x - 40) / 32;
                // Whole-number division makes groups: places 1 and 2 have 4 and 3 left, giving -10
                // + 1 = -9, while places 4 and 5 have 1 and 0, giving 1. The right-hand traps
                // therefore run 10 frames ahead; the 1 is the frame already stepped.
                EXPECT_EQ(t->vars[RootClock], -10 * (placeCount / 3) + 1) << "place " << (t->x - 40) / 32;
            }
    }
}

TEST_F(CorridorEnemies, ARootTrapStrikesOnItsCycleAndHurtsOnTouchInEveryPhase) {
    settings.difficulty = DifficultyHard;
    ActorRecord* t = spawn(KindCeilingRootTrap, 100, 32, 32, 26);
    stepFrames(13);
    // Mid-strike the cell is 10 px taller than the 26 it was spawned with and drawn 3 px further
    // left; x has to return to 100 afterwards.
    EXPECT_EQ(t->srcX, 152);
    EXPECT_EQ(t->height, 36);
    EXPECT_EQ(t->x, 97);
    EXPECT_EQ(soundCount("root"), 1);
    stepFrames(50);
    EXPECT_EQ(t->srcX, 120);
    EXPECT_EQ(t->x, 100);
    stepFrames(46);
    // 13 + 50 + 46 = 109 frames, one into the second cycle.
    EXPECT_EQ(t->vars[RootClock], 1) << "a 108-frame cycle";
    // Resting, it still hurts whoever touches it, through the next frame's combat.
    player()->x = 100, player()->y = 20;
    // Cleared so that leftover invulnerability cannot hide the touch.
    invulnFrames(*player()) = 0;
    stepFrame();
    EXPECT_EQ(t->layer, LayerHazard);
    stepFrame();
    EXPECT_EQ(player()->hitPoints, 16 - 6 * difficultyFactor());
}

} // namespace
