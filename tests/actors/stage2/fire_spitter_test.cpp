// The fire spitter and its fireballs: the cycle, the side and row it spits from, the fireballs'
// sound, flight and score, and its defeat.
#include "actors/shared/effects.h"
#include "actors/stage2/fire_spitter.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

using namespace fire_spitter;

// Steps the fire spitter and its fireballs frame by frame and compares states, art cells, sounds
// and score. A cycle waits, picks the side from where the player stands, shows a warning, spits
// twice and returns to state 0; the fireballs are then actors of their own, also spawned directly
// for their flight tests. Room and difficulty matter in the last test, where one spitter is
// already dead when its spawn returns.
class Spitter : public Stage2Test {};

TEST_F(Spitter, ChoosesItsSideOncePerCycleAndSpitsTwoFireballs) {
    struct Case {
        int facing, playerX;
        int row;
        int fireX, fireY, fireFacing;
    };
    // Toward the right it spits from x + 32, toward the left from x + 5; the row is its front row
    // on its facing side.
    const Case cases[] = {{0, 250, 144, 132, 110, 0},
                          {0, 20, 192, 105, 126, 1},
                          {1, 250, 192, 132, 126, 0},
                          {1, 20, 144, 105, 110, 1}};
    // Facing 0 with the player at 20 fires behind it: row 192, x 100 + 5 = 105, and y 126, 16 px
    // lower than from the front.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " player " << c.playerX);
        clearActorTable();
        spawn(KindPlayer, c.playerX, 160, 32, 48);
        platformClearEvents();
        ActorRecord* s = spawn(KindFireSpitter, 100, 100, 48, 48, c.facing);
        // The clock starts well into the wait: the 31st step is already frame 200.
        stepFrames(30);
        EXPECT_EQ(s->vars[SpitterState], 0);
        stepFrame(); // frame 200: the side is chosen
        EXPECT_EQ(s->vars[SpitterState], c.fireFacing == 0 ? 1 : 2);
        player()->x = static_cast<int16_t>(c.playerX < 100 ? 250 : 20); // crossing over changes nothing
        std::vector<int> spits;
        for (int t = 201; t <= 310; ++t) {
            // A rise in the count marks a spit; the first ball moves 68 px in the 34 frames
            // between, so it is still on screen and counted.
            const int before = count(KindSpitFireball);
            stepFrame();
            if (count(KindSpitFireball) > before) spits.push_back(t);
            if (t == 204) {
                EXPECT_EQ(s->srcY, c.row); // the warning cell
            }
            if (t == 240) {
                EXPECT_EQ(s->srcX, 96);
            }
            if (t == 246) {
                EXPECT_EQ(s->srcX, 144);
            }
            if (t == 256) {
                ActorRecord* f = live(KindSpitFireball)[0];
                EXPECT_EQ(f->x, c.fireX + (c.fireFacing ? -2 : 2)); // it moved in its first update
                EXPECT_EQ(f->y, c.fireY);
                EXPECT_EQ(f->facing, c.fireFacing);
            }
        }
        EXPECT_EQ(spits, (std::vector<int>{256, 290}));
        EXPECT_EQ(s->vars[SpitterState], 0);
        EXPECT_EQ(s->srcX, 0);
        EXPECT_EQ(s->srcY, 144);
        EXPECT_EQ(soundCount("fire"), 2);
    }
}

TEST_F(Spitter, FireballsSoundOnlyNearTheScreenAndLeaveAtItsEdges) {
    spawn(KindSpitFireball, 330, 100, 11, 8, 1);
    spawn(KindSpitFireball, 340, 100, 11, 8, 1);
    // 330 is past the right edge but close enough to be heard, 340 is not; the sound comes at
    // spawning, before any step.
    EXPECT_EQ(soundCount("fire"), 1);
    ActorRecord* right = spawn(KindSpitFireball, 300, 100, 11, 8, 0);
    int frames = 0;
    while (alive(right) && frames < 100)
        stepFrame(), ++frames;
    // It moves 2 px a frame, and 328 is not yet beyond the limit, so it goes at 330 after 15
    // steps.
    EXPECT_EQ(right->x, 330); // beyond 328
    ActorRecord* struck = spawn(KindSpitFireball, 100, 100, 11, 8, 1);
    struck->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(struck));
    EXPECT_EQ(status.score, 10);
    EXPECT_EQ(count(KindDestroyBurst), 1);
}

TEST_F(Spitter, DefeatScoresAndBreaksIntoFourPartsThatRestOnItsBottom) {
    for (int facing : {0, 1}) {
        SCOPED_TRACE(facing);
        status.score = 0;
        stageRecord.cameraY = stageRecord.prevCameraY = 16;
        ActorRecord* s = spawn(KindFireSpitter, 100, 100, 48, 48, facing);
        s->hitPoints = 0;
        stepFrame();
        EXPECT_FALSE(alive(s));
        EXPECT_EQ(status.score, 220);
        auto parts = live(KindBodyPartDebris);
        ASSERT_EQ(parts.size(), 4u);
        std::vector<int> cells;
        for (ActorRecord* p : parts) {
            // The rest line is in world pixels: camera 16 plus the bottom at 100 + 48.
            EXPECT_EQ(p->vars[effects::PieceFacing], 16 + 148);
            EXPECT_EQ(p->srcY, 42);
            cells.push_back(p->srcX);
        }
        EXPECT_EQ(cells, (std::vector<int>{280, 288, 304, 304}));
        EXPECT_EQ(parts[0]->x, facing ? 100 + 48 - 26 : 118);
        // Parts left alive would be counted with the next facing's four.
        for (ActorRecord* p : parts)
            p->layer = LayerDead;
    }
}

TEST_F(Spitter, TheFourthStagesFifthRoomLacksOneSpitterOnNormal) {
    struct Case {
        int stage, room, worldX, difficulty;
        bool present;
    };
    // Only the first case meets all conditions; each of the others changes one: difficulty, world
    // x or stage.
    const Case cases[] = {{4, 5, 1296, DifficultyNormal, false},
                          {4, 5, 1296, DifficultyHard, true},
                          {4, 5, 1300, DifficultyNormal, true},
                          {2, 5, 1296, DifficultyNormal, true}};
    for (const Case& c : cases) {
        stageRecord.stage = static_cast<uint8_t>(c.stage);
        stageRecord.room = static_cast<uint8_t>(c.room);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        stageRecord.cameraX = 1200;
        ActorRecord* s = spawn(KindFireSpitter, c.worldX - 1200, 100, 48, 48);
        EXPECT_EQ(s->layer != LayerDead, c.present) << c.stage << " " << c.worldX << " " << c.difficulty;
    }
}

} // namespace
