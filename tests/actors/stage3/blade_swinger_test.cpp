// The blade swinger: its swing schedule and stances, the blades' forms and their line test, the
// swingers left out on NORMAL, the rise out of the ground, and its defeat.
#include "actors/stage3/blade_swinger.h"
#include "actors/stage3/stage3_fixture.h"

using namespace swinger;

namespace {

// Places swingers, their blades or an emergence in a room, steps whole frames and compares the
// outcome with exact frame numbers and positions. The player's place steers much of it: the side
// and height decide the blade's form, and the height can trigger an emergence. Tests that loop
// over cases with stepping call for a fresh room first, so that actors from one case cannot act in
// the next. Blade timing is read from outside, by watching the actor table for new segments.
class Swinger : public Stage3Test {
  protected:
    ActorRecord* swingerAt(int x, int y, int s = 0) { return spawn(KindBladeSwinger, x, y, 32, 48, s); }
    // The frames (counted from 1) on which a new blade appears, over `frames` frames.
    std::vector<int> bladeFrames(int frames) {
        std::vector<int> out;
        int seen = 0;
        for (int f = 1; f <= frames; ++f) {
            stepFrame();
            int made = 0;
            for (int i = 0; i < actorCount; ++i)
                if (actorTable[i]->kind == KindSwungBladeSegment) ++made;
            // Only a growing count marks a frame. Storing the count afterwards, even when it
            // falls, lets the next blade register once the last has gone. Frames are numbered from
            // this call, so the swinger has to be spawned just before it.
            if (made > seen) out.push_back(f);
            seen = made;
        }
        return out;
    }
};

TEST_F(Swinger, SwingsFiftyFramesAfterItAppearsThenAHundredAfterEachSwing) {
    struct Case {
        int playerFeet;
        int form;
        uint8_t layer;
    };
    // The swinger's feet are at 160 + 48 = 208. A player with feet level with them draws the level
    // blade; one 52 px lower draws the diagonal, which is in another layer and cuts by its own
    // edge.
    for (const Case c : {Case{208, FormLevelLeft, LayerHazard}, Case{260, FormDownLeft, LayerEffect}}) {
        SCOPED_TRACE(c.playerFeet);
        freshRoom();
        placePlayer(40, c.playerFeet);
        ActorRecord* s = swingerAt(200, 160);
        // Stops one frame short of the blade: the body is already in its wider swinging pose, and
        // the next step must bring the blade.
        stepFrames(78);
        EXPECT_EQ(s->width, 38);
        stepFrame();
        auto blades = live(KindSwungBladeSegment);
        ASSERT_EQ(blades.size(), 1u);
        EXPECT_EQ(blades[0]->vars[SegmentForm], c.form);
        EXPECT_EQ(blades[0]->layer, c.layer);
        EXPECT_EQ(soundCount("swish"), 1);
        stepFrames(16);
        EXPECT_EQ(s->x, 200); // back in its stance, its body where it stood
        EXPECT_EQ(s->width, 32);
        EXPECT_EQ(s->srcX, c.form == FormLevelLeft ? kLevelStanceX : kLowStanceX);
    }
    freshRoom();
    placePlayer(40, 208);
    swingerAt(200, 160);
    // After the fifty-frame wait the blade comes 29 frames into the swing, 50 + 29 = 79. The swing
    // then takes 15 more frames, and the next wait and swing give 79 + 15 + 100 + 29 = 223.
    EXPECT_EQ(bladeFrames(230), (std::vector<int>{79, 223}));
}

TEST_F(Swinger, SomeSwingersAreLeftOutOnNormal) {
    struct Case {
        uint8_t stage, room, difficulty;
        int x, y, s;
        bool present;
    };
    // Neighbouring values pin each limit: in stage 5 room 3, x 207 stays and 208 is left out; in
    // room 7, y 80 stays and 81 is left out.
    const Case cases[] = {
        {3, 1, DifficultyNormal, 100, 100, 1, false}, {3, 1, DifficultyHard, 100, 100, 1, true},
        {3, 1, DifficultyNormal, 100, 100, 2, true},  {5, 3, DifficultyNormal, 208, 100, 0, false},
        {5, 3, DifficultyNormal, 207, 100, 0, true},  {5, 7, DifficultyNormal, 100, 81, 0, false},
        {5, 7, DifficultyNormal, 100, 80, 0, true},   {5, 7, DifficultyExpert, 100, 81, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stage) << ":" << int(c.room) << " " << c.x << "," << c.y);
        stageRecord.stage = c.stage;
        stageRecord.room = c.room;
        settings.difficulty = c.difficulty;
        // No frame is stepped before the check, so a swinger that is left out must already be dead
        // when spawn returns.
        EXPECT_EQ(alive(swingerAt(c.x, c.y, c.s)), c.present);
    }
    settings.difficulty = DifficultyNormal;
    EXPECT_FALSE(alive(spawn(KindSwingerEmergence, 100, 100, 32, 32, kEmergeNormalAbsent)));
    settings.difficulty = DifficultyHard;
    EXPECT_TRUE(alive(spawn(KindSwingerEmergence, 100, 100, 32, 32, kEmergeNormalAbsent)));
}

TEST_F(Swinger, ItSwingsOnlyInViewAndWithAParameterOnlyFacingRight) {
    struct Case {
        int playerX, y, s;
        bool swings;
    };
    // The last two stand just outside the view: 48 px tall at y -48 ends at the top edge, and y
    // 240 begins at the bottom edge.
    const Case cases[] = {{40, 160, 2, false}, {280, 160, 2, true}, {40, -48, 0, false}, {40, 240, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << " " << c.y << " " << c.s);
        freshRoom();
        // On HARD the omissions of NORMAL do not apply, so a missing blade cannot be put down to a
        // missing swinger.
        settings.difficulty = DifficultyHard;
        placePlayer(c.playerX, 208);
        swingerAt(150, c.y, c.s);
        // 200 frames reach well past the first blade, due on frame 79, so an empty list means that
        // the swing was withheld and not merely late.
        EXPECT_EQ(bladeFrames(200).empty(), !c.swings);
    }
}

TEST_F(Swinger, ADiagonalBladeCutsByItsOwnEdgeTimesTheDifficultyFactor) {
    struct Case {
        uint8_t difficulty;
        int invulnerable, cut;
    };
    const Case cases[] = {
        {DifficultyNormal, 0, 3}, {DifficultyHard, 0, 3}, {DifficultyExpert, 0, 6}, {DifficultyExpert, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << " " << c.invulnerable);
        freshRoom();
        settings.difficulty = c.difficulty;
        // Feet at 160 put the player's top at 112. The edge from 95,100 to 118,123 passes that
        // height at x 107 and ends 11 px inside.
        ActorRecord* p = placePlayer(100, 160);
        invulnFrames(*p) = c.invulnerable;
        // Its edge runs from its top left to its bottom right, through the player's box.
        ActorRecord* b = spawn(KindSwungBladeSegment, 95, 100, 23, 23, 0, 0, 0, 0, 0, FormDownRight);
        // The blade would otherwise move during the step, and the crossing worked out for its
        // spawn place might no longer hold.
        b->vars[SegmentSpeedX] = b->vars[SegmentSpeedY] = 0;
        stepFrame();
        EXPECT_EQ(p->hitPoints, 16 - c.cut);
    }
}

TEST_F(Swinger, AnEmergenceRisesWhenItsTriggerIsReachedAndBecomesASwinger) {
    struct Case {
        int g, playerY, x;
        bool rises;
    };
    // g below 100: the player's world height; from 100: the emergence's own screen column.
    const Case cases[] = {
        {10, 160, 150, false}, {10, 159, 150, true}, {110, 160, 160, false}, {110, 160, 159, true}};
    // Both kinds of trigger count in 16 px tiles and need a value strictly below the limit: 10
    // gives 10 * 16 = 160, and 110 gives (110 - 100) * 16 = 160.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g << " " << c.playerY << " " << c.x);
        freshRoom();
        placePlayer(40, c.playerY + 48);
        ActorRecord* e = spawn(KindSwingerEmergence, c.x, 176, 32, 32, c.g);
        stepFrame();
        EXPECT_EQ(e->layer, c.rises ? LayerScenery : LayerTrigger);
        if (!c.rises) continue;
        std::vector<int> cells;
        for (int i = 0; i < 24; ++i) {
            // Read before the step, so entry 0 is the picture on the frame the rise began. Each of
            // the three pictures lasts 8 frames, and the 24th step replaces the emergence with the
            // swinger.
            cells.push_back(e->srcY);
            stepFrame();
        }
        EXPECT_EQ(cells[0], 0);
        EXPECT_EQ(cells[8], 32);
        EXPECT_EQ(cells[16], 80);
        EXPECT_FALSE(alive(e));
        auto swingers = live(KindBladeSwinger);
        ASSERT_EQ(swingers.size(), 1u);
        EXPECT_EQ(swingers[0]->x, c.x - 2 + 4); // it faces left, toward the middle
    }
}

TEST_F(Swinger, BeatenItBurstsSixTimesAndFallsIntoTenPieces) {
    placePlayer(40, 208);
    ActorRecord* s = swingerAt(200, 160);
    stepFrame();
    s->hitPoints = 0;
    // The whole defeat happens in this one step, so the bursts and pieces are counted as soon as
    // they are made.
    stepFrame();
    EXPECT_FALSE(alive(s));
    EXPECT_EQ(count(KindDestroyBurst), 6);
    EXPECT_EQ(count(KindBreakPiece), 10);
    EXPECT_EQ(status.score, kSwingerScore);
    EXPECT_EQ(soundCount("destroy"), 1);
}

} // namespace
