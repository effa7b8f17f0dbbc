// The shared effects and shots: bursts, sparks, the fade-in, falling pieces, drops, the hurt box
// and the aimed shot, on the fixture's floor room with a player that stands still.
#include <gtest/gtest.h>

#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/effects.h"
#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

using namespace effects;

// The number only has to be the one that SetUp registers with initTestWeapon. Tests that need a
// player's attack spawn this kind.
constexpr uint8_t kTestWeapon = 9; // a player's weapon that hits for 1
// The kind is registered without an update function, so a test weapon gets its layer, its damage
// of 1 and its 99 hit points here, and has no behaviour of its own afterwards.
void initTestWeapon(ActorRecord* a) {
    a->layer = LayerPlayerAttack;
    a->damage = 1;
    a->hitPoints = 99;
}

// Every test starts in stage 1 room 1 with the player parked at x -200. Tests about other stages
// overwrite stageRecord themselves, before spawning when the value matters at spawn.
class Effects : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer(); // a player that stands still
        registerKind(kTestWeapon, initTestWeapon, nullptr);
        GameFixture::SetUp();
        player()->hitPoints = 16;
        player()->x = -200; // out of the way unless a test moves it
        stageRecord.stage = 1;
        stageRecord.room = 1;
    }
    // Pads the actor table with 1x1 idle actors until actorCount reaches count, counting whatever
    // is already there. It adds nothing if the table already holds that many. The spawn result is
    // used unchecked, so count has to stay within the table's size.
    void fillTableTo(int count) {
        while (actorCount < count)
            spawnActor(kIdleKind, 0, 0, 1, 1)->layer = LayerScenery;
    }
};

// --- DestroyBurst ------------------------------------------------------------------------------------

TEST_F(Effects, ABurstMadeWithTheTableNearlyFullHidesAtOnce) {
    // The limit lies between two neighbouring spawns. With 116 actors present the first burst
    // becomes the 117th and stays, and the second becomes the 118th and is dead as soon as it is
    // spawned, before any frame runs.
    fillTableTo(116);
    EXPECT_EQ(spawnBurst(50, 50)->layer, LayerScenery); // the 117th actor
    EXPECT_EQ(spawnBurst(50, 50)->layer, LayerDead);    // the 118th
}

TEST_F(Effects, ABurstWaitsHiddenThenShowsSevenStepsCentredOnItsBox) {
    ActorRecord* b = spawnBurst(100, 50, -5, LayerFront);
    // One frame's copy of the burst's visible state. The burst changes in place, so each frame has
    // to be copied out before the next one runs.
    struct Shown {
        int layer, srcX, srcY, width, height, x, y;
    };
    std::vector<Shown> seen;
    // 27 frames cover the whole life: 5 hidden, then 7 steps of 3 frames, which is 21, then the
    // one in which it dies.
    for (int i = 0; i < 27; ++i) {
        stepFrame();
        seen.push_back({b->layer, b->srcX, b->srcY, b->width, b->height, b->x, b->y});
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(seen[i].layer, LayerTrigger) << i;
    // For the first six steps x is 100 + (16 - width) / 2, so the 4 wide step sits at 106 and the
    // 14 wide one at 101. The last step is 12 wide but sits at 103, and y starts 9 below the base
    // and settles at 1 below. The offsets therefore belong to each step and do not all follow from
    // its size.
    const Shown steps[7] = {
        {LayerFront, 8, 88, 4, 7, 106, 59},    {LayerFront, 8, 95, 6, 9, 105, 57},
        {LayerFront, 14, 88, 10, 16, 103, 51}, {LayerFront, 24, 88, 14, 16, 101, 51},
        {LayerFront, 38, 88, 12, 16, 102, 51}, {LayerFront, 50, 88, 10, 8, 103, 51},
        {LayerFront, 50, 96, 12, 8, 103, 51},
    };
    for (int s = 0; s < 7; ++s)
        for (int f = 0; f < 3; ++f) {
            // Skips the 5 hidden frames, then takes three per step. Step 0 reads seen[5] to
            // seen[7] and step 6 ends at seen[25], which leaves seen[26] for the death check.
            const Shown& got = seen[5 + 3 * s + f];
            SCOPED_TRACE(testing::Message() << "step " << s << " frame " << f);
            EXPECT_EQ(got.layer, steps[s].layer);
            EXPECT_EQ(got.srcX, steps[s].srcX);
            EXPECT_EQ(got.srcY, steps[s].srcY);
            EXPECT_EQ(got.width, steps[s].width);
            EXPECT_EQ(got.height, steps[s].height);
            EXPECT_EQ(got.x, steps[s].x);
            EXPECT_EQ(got.y, steps[s].y);
        }
    EXPECT_EQ(seen[26].layer, LayerDead);
}

// An actor update receives only its record, so the test hands moveCamera its scroll amounts
// through these two. While they are zero the camera stands still.
int16_t cameraStepX = 0, cameraStepY = 0;
void moveCamera(ActorRecord*) {
    stageRecord.cameraX = static_cast<int16_t>(stageRecord.cameraX + cameraStepX);
    stageRecord.cameraY = static_cast<int16_t>(stageRecord.cameraY + cameraStepY);
}

TEST_F(Effects, ABurstStaysPutInTheWorldWhileTheCameraMoves) {
    // Replaces the update of the player's kind, so the camera scrolls once in every frame, as part
    // of that frame.
    registerKind(0, nullptr, moveCamera); // a player that scrolls the camera
    ActorRecord* b = spawnBurst(100, 50);
    // This frame runs with both camera steps still zero, so the burst takes its first position
    // before any scrolling.
    stepFrame();
    cameraStepX = 10;
    cameraStepY = 4;
    stepFrame();
    // The base of 100, 50 becomes 90, 46 on the screen once the camera has moved by 10, 4. The
    // first step's offset of 6, 9 is then added, and it has to be right in the very frame of the
    // scroll.
    EXPECT_EQ(b->x, 90 + 6);
    EXPECT_EQ(b->y, 46 + 9);
}

// --- HitSpark ----------------------------------------------------------------------------------------

TEST_F(Effects, ASparkSitsOnTheWeaponBoxPointNearestTheTargetCentre) {
    struct Case {
        int targetX, sparkX;
    };
    // The weapon box runs from x 100 to 140, y 60 to 72.
    for (const Case& c : {Case{150, 136}, Case{120, 116}, Case{90, 96}}) {
        // The target's centre x is clamped to the box and 4, half the spark's width, is taken off.
        // Centre 150 clamps to 140 and gives 136, 120 lies inside and gives 116, and 90 clamps to
        // 100 and gives 96.
        ActorRecord* s = spawnActor(KindHitSpark, 100, 60, 8, 8, 0, c.targetX, 70, 40, 12);
        EXPECT_EQ(s->x, c.sparkX) << c.targetX;
        // Height ignores the target: the spark goes to the middle of the weapon box, 60 + 12 / 2,
        // less 5. The target's y of 70 is inside the box too, but does not move the spark to it.
        EXPECT_EQ(s->y, 60 + 6 - 5);
        EXPECT_EQ(s->layer, LayerEffect);
    }
}

TEST_F(Effects, AWeaponHitMakesASparkThatLivesFiveUpdates) {
    ActorRecord* target = spawnActor(kIdleKind, 120, 100, 16, 16);
    target->layer = LayerEnemy;
    // Five hit points against a weapon that hits for 1 let the target outlive the hit, so the
    // spark is seen apart from any death.
    target->hitPoints = 5;
    target->damage = DamageNone;
    spawnActor(kTestWeapon, 100, 104, 40, 8);
    stepFrames(2);
    std::vector<ActorRecord*> sparks = live(KindHitSpark);
    // The assertion stops the test here if there is no spark, since the lines below index the
    // list.
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->x, 128 - 4); // the target's centre lies within the box
    EXPECT_EQ(sparks[0]->y, 104 + 4 - 5);
    // The spark is still up after three more frames and gone on the fourth. For a life of five
    // updates, one of them has to fall within the two frames already run.
    stepFrames(3);
    EXPECT_EQ(sparks[0]->layer, LayerEffect);
    stepFrame();
    EXPECT_EQ(sparks[0]->layer, LayerDead);
}

// --- FadeIn --------------------------------------------------------------------------------------------

TEST_F(Effects, AFadeInBrightensBy32AndEndsAtFullOnItsEighthUpdate) {
    stageRecord.stage = 3;
    ActorRecord* f = spawnActor(KindFadeIn, 0, 0, 1, 1);
    EXPECT_EQ(f->layer, LayerTrigger);
    for (int i = 1; i <= 7; ++i) {
        stepFrame();
        EXPECT_EQ(f->vars[FadeBright], 32 * i);
        EXPECT_EQ(f->layer, LayerTrigger);
    }
    // Seven updates reach 224. The eighth would make 256, so the value is held at 255, and the
    // actor dies in that same update.
    stepFrame();
    EXPECT_EQ(f->vars[FadeBright], 255);
    EXPECT_EQ(f->layer, LayerDead);
}

TEST_F(Effects, InTheEndingTheFadeInWaitsForTheEndingClock) {
    stageRecord.stage = 7;
    ActorRecord* f = spawnActor(KindFadeIn, 0, 0, 1, 1);
    // stageFlagTable[1] is the clock here. At 120 the fade still waits and at 121 it runs, and
    // then it brightens by 1 a frame instead of 32, so ten frames give 10.
    stageRecord.stageFlagTable[1] = 120;
    stepFrames(10);
    EXPECT_EQ(f->vars[FadeBright], 0);
    stageRecord.stageFlagTable[1] = 121;
    stepFrames(10);
    EXPECT_EQ(f->vars[FadeBright], 10);
}

// --- BreakPiece, ScatterBit ---------------------------------------------------------------------------

TEST_F(Effects, ABreakPieceFliesAwayFromThePlayersSide) {
    for (int playerX : {20, 200}) {
        // The player is placed before the piece is spawned, because the side he stands on decides
        // the flight. From x 20 the piece at 120 must go right, and from x 200 it must go left.
        player()->x = static_cast<int16_t>(playerX);
        ActorRecord* piece = spawnActor(KindBreakPiece, 120, 100, 12, 12, 0, 0, 0, 0, 32, 120);
        stepFrames(12);
        if (playerX < 120)
            EXPECT_GT(piece->x, 120);
        else
            EXPECT_LT(piece->x, 120);
        int frames = 12;
        // The count goes on from the 12 frames already run. The cap of 200 turns a piece that
        // never dies into a failed check instead of an endless loop.
        while (piece->layer != LayerDead && frames < 200) {
            stepFrame();
            ++frames;
        }
        EXPECT_LT(frames, 200); // it fell off the bottom
        stepFrame();
    }
}

TEST_F(Effects, AScatterBitFliesThenDriftsDown) {
    ActorRecord* bit = spawnActor(KindScatterBit, 100, 100, 8, 4, 0, 0, 2, -1, 6, 1);
    EXPECT_EQ(bit->srcY, 82);
    EXPECT_EQ(bit->srcX, 8);
    // Six frames at 2 right and 1 up take the bit from 100, 100 to 112, 94. The next frame is the
    // first of the drift.
    stepFrames(6);
    EXPECT_EQ(bit->x, 112);
    EXPECT_EQ(bit->y, 94);
    stepFrame(); // frame 6: drifting, the cell turns to 16, so it drifts right and down
    EXPECT_EQ(bit->srcX, 16);
    EXPECT_EQ(bit->vars[BitSpeedX], 1);
    EXPECT_EQ(bit->vars[BitSpeedY], 1);
}

// --- HurtBox -------------------------------------------------------------------------------------------

TEST_F(Effects, OnNormalAHurtBoxOfTheStagesStandardDamageIsHalved) {
    struct Case {
        uint8_t difficulty, stage;
        int placed, damage, dealt;
    };
    // On normal the standard value is halved as the box is made: 6 in stage 3, 4 in stage 1 and 8
    // in stage 6. A 5 in stage 3 is not standard and stays 5. Expert leaves the box's own damage
    // alone and doubles what the player loses, so a 6 costs 12.
    const Case cases[] = {
        {DifficultyNormal, 3, 6, 3, 3}, {DifficultyHard, 3, 6, 6, 6},    {DifficultyExpert, 3, 6, 6, 12},
        {DifficultyNormal, 3, 5, 5, 5}, {DifficultyExpert, 3, 5, 5, 10}, {DifficultyNormal, 1, 4, 2, 2},
        {DifficultyNormal, 6, 8, 4, 4},
    };
    player()->x = 100;
    player()->y = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << " stage " << int(c.stage) << " " << c.placed);
        settings.difficulty = c.difficulty;
        stageRecord.stage = c.stage;
        player()->hitPoints = 16;
        // The same player serves all the cases, so hit points and invulnerability are reset, or
        // one case's hit would carry over into the next. Starting from 16, even the largest loss
        // of 12 leaves him alive.
        invulnFrames(*player()) = 0;
        ActorRecord* box = spawnActor(KindHurtBox, 110, 120, 20, 20, c.placed);
        EXPECT_EQ(box->damage, c.damage);
        EXPECT_EQ(box->width, 0); // nothing is drawn
        EXPECT_EQ(box->hitW, 20);
        stepFrames(2);
        EXPECT_EQ(player()->hitPoints, 16 - c.dealt);
        EXPECT_EQ(box->vars[VarTouch], -1);
        // The box outlasts its hit, so the test removes it and runs a frame before the next case
        // is set up.
        box->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(Effects, AHurtBoxSpriteTakesItsLayerAndCell) {
    // A placed value of -1 makes a sprite instead of a hurting box: the next three arguments
    // become its layer and its cell, and it keeps its drawn width, where a hurting box has width
    // 0.
    ActorRecord* s = spawnActor(KindHurtBox, 10, 10, 32, 16, -1, LayerFront, 48, 96);
    EXPECT_EQ(s->layer, LayerFront);
    EXPECT_EQ(s->srcX, 48);
    EXPECT_EQ(s->srcY, 96);
    EXPECT_EQ(s->width, 32);
}

TEST_F(Effects, AHurtBoxLifetimeCountsFromStageFive) {
    for (uint8_t stage : {4, 5}) {
        stageRecord.stage = stage;
        // The last argument, 30, is the lifetime. In stage 5 the box lasts through frame 30 and
        // dies on the next, while in stage 4 the same argument does not remove it.
        ActorRecord* box = spawnActor(KindHurtBox, 200, 10, 8, 8, 2, 0, 0, 0, 0, 30);
        stepFrames(30);
        EXPECT_NE(box->layer, LayerDead);
        stepFrame();
        EXPECT_EQ(box->layer == LayerDead, stage == 5) << int(stage);
        clearRoomActors();
        stepFrame();
    }
}

TEST_F(Effects, HurtBoxRemovalRulesOfTheLaterRooms) {
    // A sprite on layer 7 goes after 360 frames.
    ActorRecord* sprite = spawnActor(KindHurtBox, 10, 10, 8, 8, -1, LayerAboveTile4);
    stepFrames(360);
    EXPECT_EQ(sprite->layer, LayerAboveTile4);
    stepFrame();
    EXPECT_EQ(sprite->layer, LayerDead);

    // In stage 6 room 7 boxes left of world x 896 go while the camera is at the top.
    stageRecord.stage = 6;
    stageRecord.room = 7;
    // With the camera at 600, screen x 295 is world x 895 and goes, while 296 is exactly 896 and
    // stays.
    stageRecord.cameraX = 600;
    ActorRecord* left = spawnActor(KindHurtBox, 295, 10, 8, 8, 2);
    ActorRecord* right = spawnActor(KindHurtBox, 296, 10, 8, 8, 2);
    stepFrame();
    EXPECT_EQ(left->layer, LayerDead);
    EXPECT_EQ(right->layer, LayerHazard);

    // In the ending a foreground sprite fades over 51 frames once the clock passes 1280.
    stageRecord.stage = 7;
    stageRecord.room = 1;
    stageRecord.cameraX = 0;
    ActorRecord* front = spawnActor(KindHurtBox, 10, 10, 8, 8, -1, LayerFront);
    stepFrames(5);
    EXPECT_EQ(front->tintR, 255);
    stageRecord.stageFlagTable[1] = 1281;
    // Each frame takes 5 off the tint: after 50 frames 255 - 250 leaves 5, and the 51st uses up
    // the rest and removes the sprite.
    stepFrames(50);
    EXPECT_EQ(front->tintR, 5);
    EXPECT_EQ(front->tintB, 5);
    EXPECT_EQ(front->layer, LayerFront);
    stepFrame();
    EXPECT_EQ(front->layer, LayerDead);
}

// --- BlockDebris, BodyPartDebris ------------------------------------------------------------------------

TEST_F(Effects, BlockDebrisLandsOnItsLineBlinksAndGoes) {
    // Falls from y 100 to the world line 150.
    ActorRecord* d = spawnActor(KindBlockDebris, 100, 100, 8, 8, 16, 0, 0, 2, 32, 150);
    int frames = 0;
    while (d->vars[DebrisLanded] == 0 && frames < 200) {
        stepFrame();
        ++frames;
    }
    ASSERT_LT(frames, 200);
    // The landing is noticed once the bottom edge has passed the line, and the piece is not moved
    // back up to it, so the test records where it stopped instead of expecting a fixed y.
    EXPECT_GT(d->y + 8, 150);
    int16_t landedY = d->y;
    std::vector<int> layers;
    // The first entry is one frame after landing. Counts 1, 4 and 5 show the piece and 2 and 3
    // hide it, and so on up to 20, while the 21st entry is the removal.
    for (int i = 0; i < 21; ++i) {
        stepFrame();
        layers.push_back(d->layer);
        EXPECT_EQ(d->y, landedY);
    }
    // Blinking two frames of four by the frames since landing (1 to 20), then gone.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(layers[i], (i + 1) % 4 < 2 ? LayerScenery : LayerTrigger) << i;
    EXPECT_EQ(layers[20], LayerDead);
}

TEST_F(Effects, BodyPartsBurstOnLandingByTheirSize) {
    // Wide parts burst once per 16 pixels: 80 / 16 gives five bursts, from x 98 to 162. The 24
    // high part gives two, at its top, y 76, and 14 lower at 90. The 8 wide one is centred on a 16
    // pixel burst, 100 - (16 - 8) / 2 = 96.
    struct Case {
        int width, height, srcY;
        std::vector<std::pair<int, int>> bursts; // base points
    };
    // Each lands on the world line 100 at y 100 - height (given that it starts there).
    const Case cases[] = {
        {8, 16, 40, {{96, 84}}},
        {12, 24, 40, {{100, 76}, {100, 90}}},
        {80, 16, 96, {{98, 84}, {114, 84}, {130, 84}, {146, 84}, {162, 84}}},
        {12, 10, 96, {{98, 87}}}, // centred: 100 - (16 - 12) / 2, 90 - (16 - 10) / 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ActorRecord* part = spawnActor(KindBodyPartDebris, 100, static_cast<int16_t>(100 - c.height),
                                       static_cast<int16_t>(c.width), static_cast<int16_t>(c.height), 100, 0,
                                       0, 0, 0, c.srcY);
        // The part dies and its bursts appear in the same frame, the twelfth. The checks on either
        // side pin both to that frame.
        stepFrames(11);
        EXPECT_NE(part->layer, LayerDead);
        EXPECT_TRUE(live(KindDestroyBurst).empty());
        stepFrame();
        EXPECT_EQ(part->layer, LayerDead);
        std::vector<std::pair<int, int>> bursts;
        // The base points are read because a burst's own x and y include the offset of the step it
        // is showing.
        for (ActorRecord* b : live(KindDestroyBurst))
            bursts.emplace_back(static_cast<int>(b->vars[BurstBaseX]), static_cast<int>(b->vars[BurstBaseY]));
        // The lists are compared in order, so the sequence in which live returns the bursts counts
        // as well as their positions.
        EXPECT_EQ(bursts, c.bursts);
        clearRoomActors();
        stepFrame();
    }
}

// --- SplashDrop ----------------------------------------------------------------------------------------

TEST_F(Effects, ASplashDropOfGenerationZeroMakesARowOfSix) {
    // A drop of generation g brings the row up to generation 5 within one frame, so 0 gives six
    // drops, 3 gives three (3, 4 and 5), and 5 gives only itself.
    for (int generation : {0, 3, 5}) {
        spawnActor(KindSplashDrop, 100, 150, 6, 6, generation, 0, 0, 3, 64);
        stepFrame();
        std::vector<ActorRecord*> drops = live(KindSplashDrop);
        ASSERT_EQ(drops.size(), static_cast<size_t>(6 - generation)) << generation;
        for (size_t i = 0; i < drops.size(); ++i) {
            EXPECT_EQ(drops[i]->vars[DropGeneration], generation + static_cast<int>(i));
            EXPECT_EQ(drops[i]->vars[DropLine], 150); // each vanishes below the first one's line
        }
        EXPECT_EQ(drops[0]->srcX, 104);
        // They rise, fall back and vanish below their starting line.
        stepFrames(60);
        EXPECT_TRUE(live(KindSplashDrop).empty());
        stepFrame();
    }
}

TEST_F(Effects, ChainsStopAtAFullTableAndEveryKindStillRuns) {
    // Leaves so little room that the splash row, up to six drops, and the five bursts of an 80
    // wide part compete for the last places. Spawns that find no place must neither push the count
    // past the table nor stop the others from running.
    fillTableTo(124);
    spawnActor(KindSplashDrop, 100, 150, 6, 6, 0, 0, 0, 3, 64);
    spawnActor(KindBodyPartDebris, 100, 80, 80, 16, 100, 0, 0, 0, 0, 96);
    stepFrames(5);
    EXPECT_LE(actorCount, kActorTableSize);
    stepFrames(30); // the debris bursts into a full table
    EXPECT_LE(actorCount, kActorTableSize);
    stepFrames(60);
    EXPECT_LE(actorCount, 125); // everything that could run has run its course
}

// --- AimedShot -----------------------------------------------------------------------------------------

TEST_F(Effects, AnAimedShotStepsAlongItsAimByStage) {
    struct Case {
        uint8_t stage;
        int damage, srcY, hitX, hitY, hitW, hitH;
        int x, y; // after three steps
    };
    // Aimed right and down along (3, 4) at the stage's speed (2, 3, 2.3): three steps go a
    // little further than three times the speed, the third step making up for the second only.
    const Case cases[] = {
        {2, 2, 152, 4, 0, 8, 8, 104, 55}, // the head of a 12x8 shot
        {3, 2, 192, 0, 0, 12, 8, 105, 58},
        {5, 3, 176, 2, 2, 8, 6, 104, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stage));
        stageRecord.stage = c.stage;
        ActorRecord* shot = spawnActor(KindAimedShot, 100, 50, 12, 8, 3, 4, 0, 0, 0, 128);
        EXPECT_EQ(shot->damage, c.damage);
        EXPECT_EQ(shot->srcY, c.srcY);
        EXPECT_EQ(shot->hitX, c.hitX);
        EXPECT_EQ(shot->hitY, c.hitY);
        EXPECT_EQ(shot->hitW, c.hitW);
        EXPECT_EQ(shot->hitH, c.hitH);
        // The aim (3, 4) has length 5, so at stage 3's speed of 3 a step is 1.8 right and 2.4
        // down. Three of them make 5.4 and 7.2, and the shot ends 5 right and 8 down.
        stepFrames(3);
        EXPECT_EQ(shot->x, c.x);
        EXPECT_EQ(shot->y, c.y);
        clearRoomActors();
        stepFrame();
    }
}

TEST_F(Effects, AStruckShotScoresTenAndBurstsButOneLeavingTheScreenGivesNothing) {
    stageRecord.stage = 3;
    ActorRecord* struck = spawnActor(KindAimedShot, 100, 100, 8, 8, -1, 0, 0, 0, 0, 0);
    // This weapon covers x 90 to 106 and y 96 to 112, so it meets the first shot and stays clear
    // of the one at x 2.
    spawnActor(kTestWeapon, 90, 96, 16, 16);
    ActorRecord* leaving = spawnActor(KindAimedShot, 2, 100, 8, 8, -1, 0, 0, 0, 0, 0);
    status.score = 0;
    stepFrames(2);
    EXPECT_EQ(struck->layer, LayerDead);
    EXPECT_EQ(status.score, 10);
    ASSERT_EQ(live(KindDestroyBurst).size(), 1u);
    stepFrame(); // its third step takes it to x -10, off the screen
    EXPECT_EQ(leaving->layer, LayerDead);
    EXPECT_EQ(status.score, 10);
    // The count is still one because the struck shot's burst is still playing. A second would mean
    // that leaving the screen had made one too.
    EXPECT_EQ(live(KindDestroyBurst).size(), 1u);
}

} // namespace
