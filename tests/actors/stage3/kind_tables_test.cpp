// What defines each kind of the third stage, met in play: what its touch costs the player on each
// difficulty, who is left out on NORMAL, how far it moves, its hit points and the strikes of the lash
// at each level that fell it and what it scores, and the shape of each throw, fan, spit, swing and
// burst of pieces: each one's cell, starting point and flight.
#include <string>
#include <vector>

#include "actors/stage3/arena_fixture.h"
#include "actors/stage3/giant_rocks.h"
#include "actors/stage3/heavy_thrower.h"
#include "actors/stage3/pool_ascent_fixture.h"
#include "actors/stage3/pool_boss.h"
#include "actors/stage3/pool_splashes.h"
#include "actors/stage3/stage3_fixture.h"

namespace {

// The lash strikes for 4, and for 6 once it is lengthened.
constexpr int kShortLash = 4, kLongLash = 6;
// A weapon of 1 point counts the hit points; then the lash at each level.
constexpr int kStrikes[3] = {1, kShortLash, kLongLash};

// A kind put into the room as its spawner would.
ActorRecord* put(uint8_t kind, int x, int y, int w, int h, int p0 = 0, int p1 = 0, int p2 = 0, int p3 = 0,
                 int p4 = 0, int p5 = 0) {
    return spawnActor(kind, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                      static_cast<int16_t>(h), p0, p1, p2, p3, p4, p5);
}

struct Felled {
    int strikes, score;
};

const char* difficultyName(uint8_t d) {
    return d == DifficultyNormal ? "NORMAL" : d == DifficultyHard ? "HARD" : "EXPERT";
}

// The measures of the tables, on any of the stage's fixtures.
template <class Room> class Measured : public Room {
  protected:
    // The player's hit box (9, 8, 14, 34) put over the middle of `a`'s.
    static void coverWithPlayer(const ActorRecord* a) {
        ActorRecord* p = player();
        p->x = static_cast<int16_t>(a->x + a->hitX + a->hitW / 2 - 16);
        p->y = static_cast<int16_t>(a->y + a->hitY + a->hitH / 2 - 25);
    }

    // Keeps the player, at 16 hit points and not invulnerable, over the first live actor of `kind` for
    // up to `frames` frames; what the first hurt cost it (0 if none came).
    int touchCost(uint8_t kind, int frames) {
        player()->hitPoints = 16;
        invulnFrames(*player()) = 0;
        for (int f = 0; f < frames; ++f) {
            std::vector<ActorRecord*> all = Room::live(kind);
            if (!all.empty()) coverWithPlayer(all.front());
            this->stepFrame();
            if (player()->hitPoints != 16) return 16 - player()->hitPoints;
        }
        return 0;
    }

    // Strikes `a` with a weapon of `damage` whenever it can be struck (a fighting enemy whose last hit
    // has worn off), the player kept unhurt, until the kind scores: the strikes that took its hit
    // points and the score it gave.
    Felled fell(ActorRecord* a, int damage, int frames = 3000) {
        const int before = status.score;
        int strikes = 0;
        for (int f = 0; f < frames && status.score == before; ++f) {
            player()->hitPoints = 16;
            invulnFrames(*player()) = 999;
            ActorRecord* w = nullptr;
            if (Room::alive(a) && a->layer == LayerEnemy && a->hitTimer == 0 && a->hitPoints > 0)
                w = GameFixture::weapon(KindSubWeaponStraight, a->x + a->hitX, a->y + a->hitY, a->hitW,
                                        a->hitH, damage);
            const int hp = a->hitPoints;
            this->stepFrame();
            if (a->hitPoints < hp) ++strikes;
            if (w) w->layer = LayerDead;
        }
        return {strikes, status.score - before};
    }
};

class KindTables3 : public Measured<Stage3Test> {
  protected:
    void SetUp() override {
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
        Measured<Stage3Test>::SetUp();
    }
};

// --- What a touch costs ---------------------------------------------------------------------------

// Where a row's kind is met: as placed, in room 3, in the last stage, with the giant alive (its
// boulder in its front hand at (150, 120)).
enum Setting { AsPlaced, InRoom3, InLastStage, GiantAlive };

// A kind as its spawner puts it: size and parameters p0..p5.
struct Put {
    uint8_t kind;
    int x, y, w, h;
    int p[6];
};

ActorRecord* place(const Put& k, Setting setting) {
    if (setting == InRoom3) stageRecord.room = 3;
    if (setting == InLastStage) stageRecord.stage = 6;
    if (setting == GiantAlive) {
        status.bossHp = 50;
        stageRecord.stageFlagTable[giant::jointX(giant::JointFrontHand)] = 150;
        stageRecord.stageFlagTable[giant::jointY(giant::JointFrontHand)] = 120;
    }
    return put(k.kind, k.x, k.y, k.w, k.h, k.p[0], k.p[1], k.p[2], k.p[3], k.p[4], k.p[5]);
}

struct TouchRow {
    const char* name;
    Put put;
    Setting setting;
    uint8_t touched; // the kind whose touch is measured (the placed one or what it brings)
    int frames;      // how long the player stays on it
    int cost[3];     // NORMAL, HARD, EXPERT
};

// An enemy's or a hazard's touch costs its damage times 1, 1 and 2; the crusher and the spikes hurt
// more from HARD on.
const TouchRow kTouchRows[] = {
    {"pool creature, once risen",
     {KindPoolBossLeaper, 150, 180, 40, 40, {0, 0, 0, 0, 0, FacingLeft}},
     AsPlaced,
     KindPoolBossLeaper,
     60,
     {3, 3, 6}},
    {"pool creature's shot",
     {KindPoolBossLeaperShot, 100, 150, 24, 11, {FacingRight, 0, 4}},
     AsPlaced,
     KindPoolBossLeaperShot,
     10,
     {2, 2, 4}},
    {"turning panel's edge in room 3",
     {KindTurningWallPanel, 100, 144, 26, 64, {6, 0, FacingRight}},
     InRoom3,
     KindTurningPanelEdge,
     300,
     {3, 3, 6}},
    {"pacing chaser", {KindPacingChaser, 150, 150, 21, 45, {22}}, AsPlaced, KindPacingChaser, 10, {2, 2, 4}},
    {"dropped weight", {KindDroppedWeight, 100, 40, 18, 24, {}}, AsPlaced, KindDroppedWeight, 10, {3, 3, 6}},
    {"heavy thrower", {KindHeavyThrower, 150, 157, 30, 51, {5}}, AsPlaced, KindHeavyThrower, 10, {3, 3, 6}},
    {"heavy thrower's weapon",
     {KindHeavyThrowerShot, 100, 100, 20, 20, {5, 0, 0, 0, 1, 1}},
     AsPlaced,
     KindHeavyThrowerShot,
     10,
     {3, 3, 6}},
    {"leaping crawler",
     {KindLeapingCrawler, 150, 186, 44, 22, {}},
     AsPlaced,
     KindLeapingCrawler,
     10,
     {3, 3, 6}},
    {"hopping walker, once started",
     {KindHoppingWalker, 150, 160, 32, 48, {88}},
     AsPlaced,
     KindHoppingWalker,
     60,
     {3, 3, 6}},
    {"blade swinger", {KindBladeSwinger, 150, 160, 32, 48, {}}, AsPlaced, KindBladeSwinger, 10, {2, 2, 4}},
    {"level swung blade",
     {KindSwungBladeSegment, 100, 100, 31, 5, {}},
     AsPlaced,
     KindSwungBladeSegment,
     10,
     {3, 3, 6}},
    {"chain crusher", {KindChainCrusher, 100, 40, 48, 24, {}}, AsPlaced, KindChainCrusher, 10, {3, 6, 12}},
    {"wall spike", {KindWallSpikeTrap, 200, 100, 16, 8, {}}, AsPlaced, KindWallSpikeTrap, 450, {3, 6, 12}},
    {"wall spike in the last stage",
     {KindWallSpikeTrap, 200, 100, 16, 8, {}},
     InLastStage,
     KindWallSpikeTrap,
     450,
     {4, 8, 16}},
    {"winged thrower", {KindWingedThrower, 280, 100, 33, 28, {}}, AsPlaced, KindWingedThrower, 10, {3, 3, 6}},
    {"falling rock",
     {KindJointedGiantRockfall, 100, -22, 24, 22, {1, 0, 0, 0, 224}},
     GiantAlive,
     KindJointedGiantRockfall,
     60,
     {3, 3, 6}},
    {"giant's boulder, held",
     {KindJointedGiantRock, 0, 0, 28, 26, {}},
     GiantAlive,
     KindJointedGiantRock,
     10,
     {4, 4, 8}},
    {"rock shard",
     {KindJointedGiantRockShard, 100, 100, 14, 14, {0, 0, 3, -6}},
     AsPlaced,
     KindJointedGiantRockShard,
     10,
     {3, 3, 6}},
    {"reassembling walker",
     {KindReassemblingWalker, 100, 162, 24, 46, {7}},
     AsPlaced,
     KindReassemblingWalker,
     10,
     {3, 3, 6}},
    {"trail chain head",
     {KindTrailChainHead, 150, 120, 16, 19, {5}},
     AsPlaced,
     KindTrailChainHead,
     10,
     {3, 3, 6}},
    {"trail chain link",
     {KindTrailChainLink, 150, 120, 22, 18, {5, 1}},
     AsPlaced,
     KindTrailChainLink,
     10,
     {3, 3, 6}},
};

TEST_F(KindTables3, WhatATouchCostsOnEachDifficulty) {
    for (const TouchRow& row : kTouchRows) {
        for (uint8_t d : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
            SCOPED_TRACE(std::string(row.name) + " on " + difficultyName(d));
            freshRoom();
            settings.difficulty = d;
            place(row.put, row.setting);
            EXPECT_EQ(touchCost(row.touched, row.frames), row.cost[d]);
        }
    }
}

// --- How fast it moves --------------------------------------------------------------------------

// The pool creature, once surfaced (its 32nd frame), walks 2 px in 3 frames the way it faces; the
// heavy thrower's weapon flies out 3 and 2 px on alternate frames for its first 60.
TEST_F(KindTables3, HowFarItMovesOverItsFirstFrames) {
    struct Row {
        const char* name;
        Put put;
        int playerX;
        int settle, frames, moved; // x moved over `frames` frames after the first `settle`
    };
    const Row rows[] = {
        {"pool creature walking left",
         {KindPoolBossLeaper, 150, 180, 40, 40, {0, 0, 0, 0, 0, FacingLeft}},
         20,
         40,
         30,
         -20},
        {"pool creature walking right",
         {KindPoolBossLeaper, 150, 180, 40, 40, {0, 0, 0, 0, 0, FacingRight}},
         280,
         40,
         30,
         20},
        {"heavy thrower's weapon thrown right",
         {KindHeavyThrowerShot, 100, 100, 20, 20, {5, 0, 0, 0, 1, 1}},
         0,
         0,
         61,
         150},
        {"heavy thrower's weapon thrown left",
         {KindHeavyThrowerShot, 250, 100, 20, 20, {5, 0, 0, 0, 1, -1}},
         0,
         0,
         61,
         -150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        freshRoom();
        placePlayer(row.playerX, 208);
        ActorRecord* a = place(row.put, AsPlaced);
        stepFrames(row.settle);
        const int x = a->x;
        stepFrames(row.frames);
        EXPECT_EQ(a->x - x, row.moved);
    }
}

// --- Who is left out on NORMAL -------------------------------------------------------------------

// A swinger with room parameter 1, an emergence with trigger 103 and a hopping walker of phase 216
// are left out on NORMAL and met on HARD and EXPERT; their neighbours are met on every difficulty.
TEST_F(KindTables3, WhoIsLeftOutOnNormal) {
    struct Row {
        const char* name;
        Put put;
        bool met[3]; // NORMAL, HARD, EXPERT
    };
    const Row rows[] = {
        {"swinger with parameter 1", {KindBladeSwinger, 150, 160, 32, 48, {1}}, {false, true, true}},
        {"swinger with parameter 2", {KindBladeSwinger, 150, 160, 32, 48, {2}}, {true, true, true}},
        {"emergence at trigger 103", {KindSwingerEmergence, 150, 160, 32, 32, {103}}, {false, true, true}},
        {"emergence at trigger 102", {KindSwingerEmergence, 150, 160, 32, 32, {102}}, {true, true, true}},
        {"hopping walker of phase 216", {KindHoppingWalker, 150, 160, 32, 48, {216}}, {false, true, true}},
        {"hopping walker of phase 184", {KindHoppingWalker, 150, 160, 32, 48, {184}}, {true, true, true}},
    };
    for (const Row& row : rows) {
        for (uint8_t d : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
            SCOPED_TRACE(std::string(row.name) + " on " + difficultyName(d));
            freshRoom();
            settings.difficulty = d;
            placePlayer(300, 208);
            ActorRecord* a = place(row.put, AsPlaced);
            stepFrame();
            EXPECT_EQ(alive(a), row.met[d]);
        }
    }
}

// --- How many strikes fell it, and what it scores ------------------------------------------------

struct FellRow {
    const char* name;
    uint8_t difficulty;
    Put put;
    int strikes[3]; // of a 1-point weapon (its hit points as met), of the short lash, of the long one
    int score;
};

const FellRow kFellRows[] = {
    {"heavy thrower", DifficultyNormal, {KindHeavyThrower, 150, 157, 30, 51, {5}}, {22, 6, 4}, 350},
    {"heavy thrower", DifficultyHard, {KindHeavyThrower, 150, 157, 30, 51, {5}}, {28, 7, 5}, 350},
    {"heavy thrower", DifficultyExpert, {KindHeavyThrower, 150, 157, 30, 51, {5}}, {28, 7, 5}, 350},
    {"heavy thrower's weapon",
     DifficultyNormal,
     {KindHeavyThrowerShot, 100, 100, 20, 20, {5, 0, 0, 0, 1, 1}},
     {1, 1, 1},
     10},
    {"leaping crawler", DifficultyNormal, {KindLeapingCrawler, 150, 186, 44, 22, {}}, {8, 2, 2}, 120},
    {"hopping walker", DifficultyNormal, {KindHoppingWalker, 150, 160, 32, 48, {88}}, {1, 1, 1}, 60},
    {"blade swinger", DifficultyNormal, {KindBladeSwinger, 150, 160, 32, 48, {}}, {1, 1, 1}, 80},
    {"pool creature",
     DifficultyNormal,
     {KindPoolBossLeaper, 150, 180, 40, 40, {0, 0, 0, 0, 0, FacingLeft}},
     {10, 3, 2},
     100},
    {"winged thrower", DifficultyNormal, {KindWingedThrower, 280, 100, 33, 28, {}}, {6, 2, 1}, 120},
    {"reassembling walker, each collapse",
     DifficultyNormal,
     {KindReassemblingWalker, 100, 162, 24, 46, {7}},
     {1, 1, 1},
     10},
    {"trail chain head", DifficultyNormal, {KindTrailChainHead, 150, 120, 16, 19, {5}}, {22, 6, 4}, 500},
};

TEST_F(KindTables3, StrikesOfEachLashToFellItAndItsScore) {
    for (const FellRow& row : kFellRows) {
        for (int level = 0; level < 3; ++level) {
            SCOPED_TRACE(std::string(row.name) + " on " + difficultyName(row.difficulty) + " struck for " +
                         std::to_string(kStrikes[level]));
            freshRoom();
            settings.difficulty = row.difficulty;
            placePlayer(300, 208);
            ActorRecord* a = place(row.put, AsPlaced);
            const Felled got = fell(a, kStrikes[level]);
            EXPECT_EQ(got.strikes, row.strikes[level]);
            EXPECT_EQ(got.score, row.score);
        }
    }
}

// --- The shape of each throw, fan and burst ---------------------------------------------------

// A shot as it leaves its thrower: its cell, where it is made from the thrower's point and its size,
// the step it takes in the frame it is made (a shot made by an actor before it in the table moves
// at once), and its flight over the next `flown` frames.
struct ShotRow {
    const char* name;
    int cellX, cellY;   // -1: not told
    int dx, dy, w, h;   // made at the thrower's point + (dx, dy)
    int firstX, firstY; // its first step
    int flyX, flyY;     // then over `flown` frames
};

class ShotShapes : public KindTables3 {
  protected:
    // Checks shot `s` against its row, from the thrower's point (x, y), and flies it `flown` frames.
    void expectShot(ActorRecord* s, const ShotRow& row, int x, int y, int flown) {
        ASSERT_NE(s, nullptr);
        if (row.cellX >= 0) {
            EXPECT_EQ(s->srcX, row.cellX);
        }
        if (row.cellY >= 0) {
            EXPECT_EQ(s->srcY, row.cellY);
        }
        EXPECT_EQ(s->x - x, row.dx + row.firstX);
        EXPECT_EQ(s->y - y, row.dy + row.firstY);
        EXPECT_EQ(s->width, row.w);
        EXPECT_EQ(s->height, row.h);
        const int sx = s->x, sy = s->y;
        stepFrames(flown);
        EXPECT_EQ(s->x - sx, row.flyX);
        EXPECT_EQ(s->y - sy, row.flyY);
    }
    static ActorRecord* first(uint8_t kind) {
        std::vector<ActorRecord*> all = live(kind);
        return all.empty() ? nullptr : all.front();
    }
};

// The winged thrower's fan of three, thrown at its hover's clock 50 from its throwing pose (42
// wide): 30, 45 and 60 degrees below the level toward the side it faces, at the stage's speed 3 in
// three-frame steps (flat 9 and 5, middle 8 and 8, steep 5 and 9).
TEST_F(ShotShapes, TheWingedThrowersFanOfThree) {
    struct Row {
        ShotRow shot;
        int playerX, throwerX;
    };
    const Row rows[] = {
        {{"flat, facing left", 172, 192, 1, 18, 14, 7, -2, 1, -9, 5}, 20, 200},
        {{"middle, facing left", 160, 192, 3, 18, 12, 12, -2, 2, -8, 8}, 20, 200},
        {{"steep, facing left", 153, 192, 8, 18, 7, 14, -1, 2, -5, 9}, 20, 200},
        {{"flat, facing right", 172, 192, 42 - 13, 18, 14, 7, 2, 1, 9, 5}, 280, 60},
        {{"middle, facing right", 160, 192, 42 - 15, 18, 12, 12, 2, 2, 8, 8}, 280, 60},
        {{"steep, facing right", 153, 192, 42 - 20, 18, 7, 14, 1, 2, 5, 9}, 280, 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shot.name);
        freshRoom();
        placePlayer(row.playerX, 208);
        ActorRecord* a = put(KindWingedThrower, row.throwerX, 60, 33, 28, 2, 0, 0, 0, 1);
        int frames = 0;
        while (count(KindAimedShot) == 0 && frames++ < 100)
            stepFrame();
        EXPECT_EQ(frames, 51) << "thrown on its 51st update, at its clock 50";
        ASSERT_EQ(count(KindAimedShot), 3);
        ActorRecord* s = nullptr;
        for (ActorRecord* c : live(KindAimedShot))
            if (c->srcX == row.shot.cellX) s = c;
        expectShot(s, row.shot, a->x, a->y, 3);
    }
}

// The heavy thrower's weapon, high or low, leaves its hand at throw clock 16 (the thrower's point
// taken after it leans into the throw), stays a frame and flies out 3 and then 2 px.
TEST_F(ShotShapes, TheHeavyThrowersWeaponHighAndLow) {
    struct Row {
        ShotRow shot;
        int playerX, height;
    };
    const Row rows[] = {
        {{"high, facing right", 0, 196, 4, 5, 20, 20, 0, 0, 5, 0}, 300, 60},
        {{"low, facing right", 0, 196, 4, 29, 20, 20, 0, 0, 5, 0}, 300, 0},
        {{"high, facing left", 0, 196, 7, 5, 20, 20, 0, 0, -5, 0}, 0, 60},
        {{"low, facing left", 0, 196, 7, 29, 20, 20, 0, 0, -5, 0}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shot.name);
        freshRoom();
        placePlayer(row.playerX, 208);
        ActorRecord* t = put(KindHeavyThrower, 150, 157, 30, 51, 5);
        int frames = 0;
        while (t->vars[thrower::ThrowerState] != thrower::ThrowerThrowing && frames++ < 200)
            stepFrame();
        t->vars[thrower::ThrowerThrowHeight] = row.height;
        while (count(KindHeavyThrowerShot) == 0 && frames++ < 200)
            stepFrame();
        expectShot(first(KindHeavyThrowerShot), row.shot, t->x, t->y, 2);
    }
}

// The pool creature spits at its spit's clock 36, its body drawn back to its walking width, from 4 px
// before its left edge or 20 px into it, at 4 px a frame.
TEST_F(ShotShapes, ThePoolCreaturesSpit) {
    struct Row {
        ShotRow shot;
        int facing;
    };
    const Row rows[] = {
        {{"facing left", 104, 24, -4, 29, 24, 11, -4, 0, -8, 0}, FacingLeft},
        {{"facing right", 104, 24, 20, 29, 24, 11, 4, 0, 8, 0}, FacingRight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shot.name);
        freshRoom();
        placePlayer(row.facing == FacingLeft ? 20 : 280, 208);
        ActorRecord* l = put(KindPoolBossLeaper, 150, 180, 40, 40, 0, 0, 0, 0, 0, row.facing);
        l->vars[poolsplash::LeaperState] = poolsplash::LeaperSpitting;
        l->drawMode = DrawModeSprite;
        l->layer = LayerEnemy;
        int frames = 0;
        while (count(KindPoolBossLeaperShot) == 0 && frames++ < 60)
            stepFrame();
        EXPECT_EQ(frames, 37) << "at its clock 36";
        expectShot(first(KindPoolBossLeaperShot), row.shot, l->x, l->y, 2);
    }
}

// The giant's boulder, thrown, flies left 9 px a frame and bursts at the screen's left edge into
// three shards, the top one flung highest, all flying back to the right at 3 px a frame and
// falling faster every third frame.
TEST_F(ShotShapes, TheBouldersThreeShards) {
    const ShotRow rows[] = {
        {"top shard", 256, 336, 0, -18, 14, 14, 3, -6, 6, -11},
        {"middle shard", 256, 336, 0, -12, 14, 14, 3, -2, 6, -3},
        {"low shard", 256, 336, 0, -6, 14, 14, 3, 2, 6, 5},
    };
    for (const ShotRow& row : rows) {
        SCOPED_TRACE(row.name);
        freshRoom();
        status.bossHp = 50;
        flag(giant::jointX(giant::JointFrontHand)) = 150, flag(giant::jointY(giant::JointFrontHand)) = 120;
        flag(giant::jointX(giant::JointFrontElbow)) = 140;
        ActorRecord* b = put(KindJointedGiantRock, 0, 0, 28, 26);
        stepFrame();
        flag(giant::kFlagPhase) = giant::PhaseFollowThrough;
        flag(giant::jointX(giant::JointFrontHand)) = 130;
        stepFrame();
        ASSERT_EQ(b->vars[rocks::BoulderState], rocks::BoulderThrown);
        int frames = 0;
        while (count(KindJointedGiantRockShard) == 0 && frames++ < 40) {
            const int x = b->x;
            stepFrame();
            EXPECT_EQ(b->x - x, -9);
        }
        ASSERT_EQ(count(KindJointedGiantRockShard), 3);
        ActorRecord* s = nullptr;
        for (ActorRecord* c : live(KindJointedGiantRockShard))
            if (c->y - b->y == row.dy + row.firstY) s = c;
        expectShot(s, row, 0, b->y, 2);
    }
}

// The blade swinger's blade, sent at its swing's clock 28: level from its level stance (the player
// at its height or above), diagonal downward from its low one.
TEST_F(ShotShapes, TheBladeSwingersBlades) {
    struct Row {
        ShotRow shot;
        int playerX, playerFeet;
    };
    const Row rows[] = {
        {{"level, to the left", 231, 171, -4, 11, 31, 5, -7, 0, -7, 0}, 40, 208},
        {{"level, to the right", 231, 171, 7, 11, 31, 5, 7, 0, 7, 0}, 280, 208},
        {{"down to the left", 231, 144, -2, 15, 23, 23, -5, 5, -5, 5}, 40, 260},
        {{"down to the right", 231, 144, 13, 15, 23, 23, 5, 5, 5, 5}, 280, 260},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shot.name);
        freshRoom();
        placePlayer(row.playerX, row.playerFeet);
        ActorRecord* w = put(KindBladeSwinger, 150, 160, 32, 48, 0);
        int frames = 0;
        while (count(KindSwungBladeSegment) == 0 && frames++ < 100)
            stepFrame();
        expectShot(first(KindSwungBladeSegment), row.shot, w->x, w->y, 1);
    }
}

// The heavy thrower, beaten, falls apart 15 frames later into five body pieces, placed by the side
// it faces; some hop up 1 px a frame, the rest start still.
TEST_F(ShotShapes, TheHeavyThrowersFiveBodyPieces) {
    struct Row {
        ShotRow piece;
        int playerX; // to its right: it faces right
    };
    const Row rows[] = {
        {{"head, facing right", 0, 216, 9, 5, 10, 12, 0, -1, 0, -3}, 300},
        {{"legs, facing right", 12, 224, 0, 33, 22, 16, 0, 0, 0, 0}, 300},
        {{"hand, facing right", 0, 229, 6, 24, 12, 10, 0, -1, 0, -3}, 300},
        {{"chest, facing right", 34, 225, 5, 15, 14, 15, 0, 0, 0, 0}, 300},
        {{"arm, facing right", 38, 215, 12, 23, 10, 10, 0, -1, 0, -3}, 300},
        {{"head, facing left", 0, 216, 11, 5, 10, 12, 0, -1, 0, -3}, 0},
        {{"legs, facing left", 12, 224, 8, 33, 22, 16, 0, 0, 0, 0}, 0},
        {{"hand, facing left", 0, 229, 12, 24, 12, 10, 0, -1, 0, -3}, 0},
        {{"chest, facing left", 34, 225, 11, 15, 14, 15, 0, 0, 0, 0}, 0},
        {{"arm, facing left", 38, 215, 8, 23, 10, 10, 0, -1, 0, -3}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.piece.name);
        freshRoom();
        placePlayer(row.playerX, 208);
        ActorRecord* t = put(KindHeavyThrower, 150, 157, 30, 51, 5);
        stepFrame();
        t->hitPoints = 0;
        int frames = 0, x = t->x;
        while (count(KindBodyPartDebris) == 0 && frames++ < 40) {
            x = t->x; // it goes far off once it has fallen apart
            stepFrame();
        }
        EXPECT_EQ(frames, 16) << "its defeat frame, then 15 more";
        ASSERT_EQ(count(KindBodyPartDebris), 5);
        ActorRecord* s = nullptr;
        for (ActorRecord* c : live(KindBodyPartDebris))
            if (c->srcX == row.piece.cellX && c->srcY == row.piece.cellY) s = c;
        expectShot(s, row.piece, x, t->y, 3);
    }
}

// The winged thrower, beaten, scatters eight bits from the middle of its body, each on its own
// line: one and two px a frame to either side, up or down.
TEST_F(ShotShapes, TheWingedThrowersEightScatteredBits) {
    placePlayer(40, 208);
    ActorRecord* a = put(KindWingedThrower, 200, 100, 33, 28);
    stepFrame();
    a->hitPoints = 0;
    stepFrame();
    const int x = a->x + a->hitX + a->hitW / 2 - 4, y = a->y + a->hitY + a->hitH / 2 - 2;
    const int lines[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
    std::vector<ActorRecord*> bits = live(KindScatterBit);
    ASSERT_EQ(bits.size(), 8u);
    for (const auto& line : lines) {
        SCOPED_TRACE(testing::Message() << line[0] << "," << line[1]);
        int on = 0;
        for (const ActorRecord* b : bits) {
            if (b->x - x != line[0] || b->y - y != line[1]) continue;
            ++on;
            EXPECT_EQ(b->srcY, 262 + 82);
            EXPECT_EQ(b->width, 8);
            EXPECT_EQ(b->height, 4);
        }
        EXPECT_EQ(on, 1) << "one bit took its first step along this line";
    }
}

// The reassembling walker, over a lower floor, comes apart into six pieces six frames apart, each
// placed by the side it faces, hanging a frame before it falls.
TEST_F(ShotShapes, TheReassemblingWalkersSixPieces) {
    struct Row {
        ShotRow piece;
        int walkerX; // right of the room's middle it faces left
    };
    const Row rows[] = {
        {{"piece 0, facing right", 0, 16, 13, 2, 9, 10, 0, 0, 0, 4}, 120},
        {{"piece 1, facing right", 0, 26, 7, 21, 11, 11, 0, 0, 0, 4}, 120},
        {{"piece 2, facing right", 11, 16, 5, 8, 17, 15, 0, 0, 0, 4}, 120},
        {{"piece 3, facing right", 0, 37, 10, 18, 7, 8, 0, 0, 0, 4}, 120},
        {{"piece 4, facing right", 11, 32, 6, 24, 12, 13, 0, 0, 0, 4}, 120},
        {{"piece 5, facing right", 100, 131, 4, 35, 17, 11, 0, 0, 0, 4}, 120},
        {{"piece 0, facing left", 0, 16, 2, 2, 9, 10, 0, 0, 0, 4}, 200},
        {{"piece 1, facing left", 0, 26, 6, 21, 11, 11, 0, 0, 0, 4}, 200},
        {{"piece 2, facing left", 11, 16, 2, 8, 17, 15, 0, 0, 0, 4}, 200},
        {{"piece 3, facing left", 0, 37, 7, 18, 7, 8, 0, 0, 0, 4}, 200},
        {{"piece 4, facing left", 11, 32, 6, 24, 12, 13, 0, 0, 0, 4}, 200},
        {{"piece 5, facing left", 100, 131, 3, 35, 17, 11, 0, 0, 0, 4}, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.piece.name);
        freshRoom();
        room(40, {}, {}, {{40, 100, 260, 100, SegmentFlat}}); // a ledge at 100 over the floor at 208
        placePlayer(20, 208);
        ActorRecord* w = put(KindReassemblingWalker, row.walkerX, 100 - 46, 24, 46, 16);
        ActorRecord* s = nullptr;
        int x = w->x, y = w->y, frames = 0;
        std::vector<int> made; // the frames on which a piece appears
        while (!s && frames++ < 400) {
            x = w->x, y = w->y;
            const int pieces = count(KindReassemblingWalkerPiece);
            stepFrame();
            if (count(KindReassemblingWalkerPiece) > pieces) made.push_back(frames);
            for (ActorRecord* c : live(KindReassemblingWalkerPiece))
                if (c->srcX == row.piece.cellX && c->srcY == row.piece.cellY) s = c;
        }
        for (size_t i = 1; i < made.size(); ++i)
            EXPECT_EQ(made[i] - made[i - 1], 6);
        expectShot(s, row.piece, x, y, 4);
    }
}

// --- The two bosses ------------------------------------------------------------------------------

class PoolBossTables : public Measured<PoolAscentTest> {
  protected:
    void SetUp() override {
        Measured<PoolAscentTest>::SetUp();
        stage3Room(4, 110);
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
    }
};

// The pool boss has 92 hit points: 23 strikes of the short lash, 16 of the long; beaten it scores 1800.
TEST_F(PoolBossTables, StrikesOfEachLashToBeatThePoolBossAndItsScore) {
    const int strikes[] = {92, 23, 16};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(kStrikes[level]);
        freshRoom();
        stage3Room(4, 110);
        ActorRecord* b = spawn(KindPoolBoss, 200, 80, 80, 80);
        stepFrames(11);
        flag(poolboss::kFlagFightBegun) = 1;
        const Felled got = fell(b, kStrikes[level], 6000);
        EXPECT_EQ(got.strikes, strikes[level]);
        EXPECT_EQ(got.score, 1800);
    }
}

// Out of the water and fighting, the pool boss's touch costs 3, times 1, 1 and 2.
TEST_F(PoolBossTables, WhatThePoolBossCostsATouchOnEachDifficulty) {
    const int costs[] = {3, 3, 6};
    for (uint8_t d : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
        SCOPED_TRACE(difficultyName(d));
        freshRoom();
        stage3Room(4, 110);
        settings.difficulty = d;
        ActorRecord* b = spawn(KindPoolBoss, 200, 80, 80, 80);
        stepFrames(11);
        flag(poolboss::kFlagFightBegun) = 1;
        stepFrames(31);
        ASSERT_EQ(b->layer, LayerEnemy);
        EXPECT_EQ(touchCost(KindPoolBoss, 10), costs[d]);
    }
}

// A ripple that shoots up as a geyser inside the pool costs 3 a touch while the geyser moves, times
// 1, 1 and 2.
TEST_F(PoolBossTables, WhatAGeyserCostsOnEachDifficulty) {
    const int costs[] = {3, 3, 6};
    for (uint8_t d : {DifficultyNormal, DifficultyHard, DifficultyExpert}) {
        SCOPED_TRACE(difficultyName(d));
        freshRoom();
        stage3Room(4, 40);
        settings.difficulty = d;
        player()->x = 32, player()->y = 160;
        ActorRecord* s = spawn(KindPoolBossSplash, 150, 150, 2, 8, 0, 0, 0, 0, 0, 0);
        int frames = 0;
        while (s->layer != LayerHazard && frames++ < 300)
            stepFrame();
        ASSERT_EQ(s->vars[poolsplash::SplashState], poolsplash::SplashGeyser);
        EXPECT_EQ(touchCost(KindPoolBossSplash, 5), costs[d]);
    }
}

class GiantTables : public Measured<ArenaTest> {
  protected:
    void SetUp() override {
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
        Measured<ArenaTest>::SetUp();
    }
    // A segment of `cell` between joints 1 and 2 at the given points.
    static ActorRecord* segmentBetween(const CellRect& cell, uint8_t layer, double ax, double ay, double bx,
                                       double by) {
        using namespace giant;
        flag(jointX(1)) = ax, flag(jointY(1)) = ay;
        flag(jointX(2)) = bx, flag(jointY(2)) = by;
        return spawn(KindJointedGiantSegment, cell.x, cell.y, cell.w, cell.h, layer, 0, jointX(1), jointY(1),
                     jointX(2), jointY(2));
    }
};

// Each bone of the giant costs 4 a touch while it lives, times 1, 1 and 2: one behind the figure
// by its own touch, one in front through the combat pass.
TEST_F(GiantTables, WhatABoneOfTheGiantCostsOnEachDifficulty) {
    struct Row {
        uint8_t layer;
        uint8_t difficulty;
        int cost;
    };
    const Row rows[] = {
        {LayerScenery, DifficultyNormal, 4}, {LayerScenery, DifficultyHard, 4},
        {LayerScenery, DifficultyExpert, 8}, {LayerHazard, DifficultyNormal, 4},
        {LayerHazard, DifficultyHard, 4},    {LayerHazard, DifficultyExpert, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "layer " << int(row.layer) << " on " << difficultyName(row.difficulty));
        freshRoom();
        settings.difficulty = row.difficulty;
        status.bossHp = 50;
        segmentBetween(giant::kBackShin, row.layer, 100, 150, 100, 206);
        EXPECT_EQ(touchCost(KindJointedGiantSegment, 3), row.cost);
    }
}

// The giant's head has 116 hit points once the fight is downstairs: 29 strikes of the short lash, 20 of the
// long; beaten it scores 3000.
TEST_F(GiantTables, StrikesOfEachLashToBeatTheGiantsHeadAndItsScore) {
    const int strikes[] = {116, 29, 20};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(kStrikes[level]);
        freshRoom();
        ActorRecord* h = segmentBetween(giant::kHeadCell, LayerEnemy, 100, 40, 100, 10);
        stepFrame();
        stageRecord.cameraY = 473;
        stepFrames(3);
        const Felled got = fell(h, kStrikes[level], 6000);
        EXPECT_EQ(got.strikes, strikes[level]);
        EXPECT_EQ(got.score, 3000);
    }
}

} // namespace
