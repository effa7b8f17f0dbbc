// What defines each kind of the fifth stage, measured through play: how many strikes of the lash
// fell it and what it scores, what its touch costs on each difficulty, what the difficulty changes
// in the rooms' directors and the chain boss, and the shape of every spread, throw and volley.
#include <algorithm>

#include "actors/stage5/stage5_fixture.h"

namespace {

// A kind as a room or its spawner makes it: its place, size and parameters.
struct Made {
    uint8_t kind;
    int x, y, w, h;
    int p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0;
};

class KindTables5 : public Stage5Test {
  protected:
    // A fresh room (the clock tower, where the boss and its parts read their entries) with the
    // player standing at the left; make() then makes the kind in it.
    void fresh(uint8_t difficulty = DifficultyNormal, int roomNumber = kClockTowerRoom) {
        freshRoom();
        room(roomNumber, 20, 15);
        settings.difficulty = difficulty;
        placePlayer(20, 160);
        ActorRecord* p = player();
        p->facing = FacingRight;
        p->hitPoints = 16;
        p->hitX = 9, p->hitY = 8, p->hitW = 14, p->hitH = 34;
        flag(kFlagBossX) = 1000; // a thrown blade is never caught
    }
    ActorRecord* make(const Made& m, uint8_t difficulty = DifficultyNormal,
                      int roomNumber = kClockTowerRoom) {
        fresh(difficulty, roomNumber);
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

    // The player's hit box laid on the kind's (on the centre of its hit box, or on its own point
    // for a kind drawn about that point that cuts by an edge of its own), a frame at a time, until
    // the touch costs hit points.
    int touchCost(const ActorRecord* a, bool ownPoint = false) {
        ActorRecord* p = player();
        p->hitPoints = 16;
        invulnFrames(*p) = 0;
        for (int n = 0; n < 4 && p->hitPoints == 16; ++n) {
            const int cx = ownPoint ? a->x : a->x + a->hitX + a->hitW / 2;
            const int cy = ownPoint ? a->y : a->y + a->hitY + a->hitH / 2;
            p->x = static_cast<int16_t>(cx - 16);
            p->y = static_cast<int16_t>(cy - 25);
            stepFrame();
        }
        return 16 - p->hitPoints;
    }

    // A chain boss hovering at (x, y), its gauge in place.
    static ActorRecord* hoveringBoss(int x, int y) {
        ActorRecord* b = spawn(KindChainBoss, x, y, 56, 64);
        b->vars[BossState] = BossHovering;
        b->vars[BossSpeedY] = 0;
        status.bossGaugeY = 8;
        return b;
    }
};

const Made kFlyer{KindWaveFlyer, 150, 100, 19, 21};
const Made kSpitter{KindHoverFireSpitter, 150, 60, 40, 56};
const Made kBoss{KindChainBoss, 100, 50, 56, 64};
const Made kHopper{KindChainBossHopper, 150, 150, 16, 17};
const Made kBlade{KindChainBossBlade, 250, 180, 96, 32};
const Made kWheelShot{KindChainBossSpinShot, 150, 100, 20, 20, 7};
const Made kHubWithABlade{KindRotatingHub, 160, 100, 70, 70, 0, 0, 0, 0, 0, 1};

TEST_F(KindTables5, TheLashFellsEachKindInItsStrikesAndItScores) {
    struct Row {
        const char* name;
        Made made;
        int lashLevel, strikes, leftAfterOne, score;
    };
    const Row rows[] = {
        {"wave flyer", kFlyer, 1, 1, -3, 30},     {"fire spitter", kSpitter, 1, 3, 6, 140},
        {"fire spitter", kSpitter, 2, 2, 4, 140}, {"chain boss", kBoss, 1, 27, 104, 4000},
        {"chain boss", kBoss, 2, 18, 102, 4000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << ", lash level " << r.lashLevel);
        ActorRecord* a = make(r.made);
        if (r.made.kind == KindChainBoss) a->vars[BossState] = BossHovering, status.bossGaugeY = 8;
        status.lashLevel = static_cast<uint8_t>(r.lashLevel);
        status.score = 0;
        stepFrame();
        int strikes = 0, left = 0;
        while (a->hitPoints > 0 && strikes < 40) {
            strike(a);
            if (++strikes == 1) left = a->hitPoints;
        }
        EXPECT_EQ(strikes, r.strikes);
        EXPECT_EQ(left, r.leftAfterOne);
        EXPECT_EQ(status.score, r.score);
    }
}

TEST_F(KindTables5, EachKindsTouchCostsByDifficulty) {
    struct Row {
        const char* name;
        Made made;
        uint8_t watched; // the kind whose touch is measured
        int ready;
        uint8_t difficulty;
        int cost;
    };
    const Row rows[] = {
        {"wave flyer", kFlyer, KindWaveFlyer, 1, DifficultyNormal, 3},
        {"wave flyer", kFlyer, KindWaveFlyer, 1, DifficultyExpert, 6},
        {"fire spitter", kSpitter, KindHoverFireSpitter, 1, DifficultyNormal, 3},
        {"chain boss", kBoss, KindChainBoss, 1, DifficultyNormal, 4},
        {"chain boss", kBoss, KindChainBoss, 1, DifficultyHard, 4},
        {"chain boss", kBoss, KindChainBoss, 1, DifficultyExpert, 8},
        {"hopper", kHopper, KindChainBossHopper, 15, DifficultyNormal, 4},
        {"hopper", kHopper, KindChainBossHopper, 15, DifficultyExpert, 8},
        {"thrown blade", kBlade, KindChainBossBlade, 1, DifficultyNormal, 4},
        {"thrown blade", kBlade, KindChainBossBlade, 1, DifficultyExpert, 8},
        {"wheeling shot", kWheelShot, KindChainBossSpinShot, 32, DifficultyNormal, 3},
        {"wheeling shot", kWheelShot, KindChainBossSpinShot, 32, DifficultyExpert, 6},
        {"hub blade", kHubWithABlade, KindHubBlade, 2, DifficultyNormal, 4},
        {"hub blade", kHubWithABlade, KindHubBlade, 2, DifficultyHard, 4},
        {"hub blade", kHubWithABlade, KindHubBlade, 2, DifficultyExpert, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << ", difficulty " << int{r.difficulty});
        ActorRecord* a = make(r.made, r.difficulty);
        if (r.made.kind == KindChainBoss) a->vars[BossState] = BossHovering, status.bossGaugeY = 8;
        stepFrames(r.ready);
        ASSERT_EQ(count(r.watched), 1);
        EXPECT_EQ(touchCost(first(r.watched), r.watched == KindHubBlade), r.cost);
    }
}

// The boss's chain swung as a blade cuts by its edge, with no factor for the difficulty.
TEST_F(KindTables5, TheSwungChainCostsByDifficulty) {
    struct Row {
        uint8_t difficulty;
        int cost;
    };
    for (const Row r : {Row{DifficultyNormal, 4}, Row{DifficultyHard, 4}, Row{DifficultyExpert, 8}}) {
        SCOPED_TRACE(int{r.difficulty});
        ActorRecord* w = make({KindChainBossWeapon, 0, -100, 88, 72}, r.difficulty);
        flag(kFlagBossCellY) = kPoseHoverRow, flag(kFlagBossCellX) = 0;
        flag(kFlagBossX) = 100, flag(kFlagBossY) = 60, flag(kFlagBossFacing) = 0;
        stepFrame();
        flag(kFlagBossCellY) = 128, flag(kFlagBossCellX) = kPoseSwingColumn;
        stepFrame(); // the first frame of the swing
        ActorRecord* p = player();
        p->x = static_cast<int16_t>((w->vars[WeaponEdgeAX] + w->vars[WeaponEdgeBX]) / 2 - 16);
        p->y = static_cast<int16_t>((w->vars[WeaponEdgeAY] + w->vars[WeaponEdgeBY]) / 2 - 25);
        invulnFrames(*p) = 0;
        stepFrame();
        EXPECT_EQ(16 - p->hitPoints, r.cost);
    }
}

// Every value the difficulty changes in the stage's rooms and in the chain boss, measured through
// play: a count of kinds placed, a length, a place, or the frame (counted from the making of the
// kind that acts, the first frame being 1) at which something first happens; `never` when it does
// not within the frames watched.
TEST_F(KindTables5, WhatTheDifficultyChanges) {
    enum What {
        PendulumRoomBladeSwingers,
        FirstFormsNextMoveAfterTheThrow,
        BossesGapBetweenGatheringShots,
        HubShaftThirdRopesLength,
        HubShaftStripsTop,
        HubShaftStripsHeight,
        HubShaftWayOpened,
        HubShaftFirstFlyer,
        ClimbRoomFirstFlyer,
        FlyerSpawnersFirstFlyer,
        SpittersFromTheRight,
    };
    constexpr int never = 0;
    struct Row {
        What what;
        uint8_t difficulty;
        int value;
    };
    const Row rows[] = {
        {PendulumRoomBladeSwingers, DifficultyNormal, 0},
        {PendulumRoomBladeSwingers, DifficultyHard, 0},
        {PendulumRoomBladeSwingers, DifficultyExpert, 1},
        {FirstFormsNextMoveAfterTheThrow, DifficultyNormal, 191},
        {FirstFormsNextMoveAfterTheThrow, DifficultyHard, 161},
        {FirstFormsNextMoveAfterTheThrow, DifficultyExpert, 131},
        {BossesGapBetweenGatheringShots, DifficultyNormal, 40},
        {BossesGapBetweenGatheringShots, DifficultyHard, 30},
        {BossesGapBetweenGatheringShots, DifficultyExpert, 30},
        {HubShaftThirdRopesLength, DifficultyNormal, 240},
        {HubShaftThirdRopesLength, DifficultyHard, 192},
        {HubShaftThirdRopesLength, DifficultyExpert, 192},
        {HubShaftStripsTop, DifficultyNormal, 320},
        {HubShaftStripsTop, DifficultyHard, 288},
        {HubShaftStripsTop, DifficultyExpert, 288},
        {HubShaftStripsHeight, DifficultyNormal, 176},
        {HubShaftStripsHeight, DifficultyHard, 208},
        {HubShaftStripsHeight, DifficultyExpert, 208},
        {HubShaftWayOpened, DifficultyNormal, 1},
        {HubShaftWayOpened, DifficultyHard, 0},
        {HubShaftWayOpened, DifficultyExpert, 0},
        {HubShaftFirstFlyer, DifficultyNormal, 181},
        {HubShaftFirstFlyer, DifficultyHard, 61},
        {HubShaftFirstFlyer, DifficultyExpert, 61},
        {ClimbRoomFirstFlyer, DifficultyExpert, 61},
        {FlyerSpawnersFirstFlyer, DifficultyExpert, 61},
        {SpittersFromTheRight, DifficultyNormal, 0},
        {SpittersFromTheRight, DifficultyExpert, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows) << ", difficulty " << int{r.difficulty});
        int value = never;
        const auto hubShaft = [&] {
            fresh(r.difficulty, 7);
            hubShaftFromItsFoot();
        };
        switch (r.what) {
        case PendulumRoomBladeSwingers:
            make({KindPendulumRoomDirector, 0, 0, 16, 16}, r.difficulty, 4);
            stepFrame();
            value = count(KindBladeSwinger);
            break;
        case FirstFormsNextMoveAfterTheThrow: {
            // Low in the shaft the form at the centre throws two shots and pauses before it aims.
            fresh(r.difficulty, kRopeShaftRoom);
            stageRecord.cameraY = 1500;
            ActorRecord* f = spawn(KindChainBossFirstForm, 132, 64, 56, 64);
            f->vars[FormState] = FormVolley, f->vars[FormClock] = 8, f->vars[FormSpeedY] = 0;
            f->srcX = 8, f->srcY = 288;
            value =
                firstFrameWhen(400, [f] { return f->vars[FormState] == static_cast<double>(FormMoving); });
            break;
        }
        case BossesGapBetweenGatheringShots: {
            fresh(r.difficulty);
            hoveringBoss(100, 48);
            std::vector<int> made;
            for (int n = 1; n <= 200 && made.size() < 2; ++n) {
                const int before = count(KindChainBossSpinShot);
                stepFrame();
                if (count(KindChainBossSpinShot) > before) made.push_back(n);
            }
            if (made.size() == 2) value = made[1] - made[0];
            break;
        }
        case HubShaftThirdRopesLength: {
            hubShaft();
            stepFrames(2);
            std::vector<int> lengths;
            for (ActorRecord* rope : live(KindHubRope))
                lengths.push_back(rope->height);
            std::sort(lengths.begin(), lengths.end());
            EXPECT_EQ(lengths.size(), 4u);
            if (lengths.size() == 4) value = lengths[2]; // between the two of 144 and the 336
            break;
        }
        case HubShaftStripsTop:
        case HubShaftStripsHeight: {
            InertKind boxes(KindHurtBox);
            hubShaft();
            stepFrame();
            ASSERT_EQ(count(KindHurtBox), 1);
            const ActorRecord* strip = first(KindHurtBox);
            EXPECT_EQ(strip->vars[kHurtBoxDamage], 8);
            value = r.what == HubShaftStripsTop ? strip->y + stageRecord.cameraY : strip->height;
            break;
        }
        case HubShaftWayOpened:
            hubShaft();
            value = stageRecord.tiles[1][362] == 0 && stageRecord.tiles[1][382] == 0;
            break;
        case HubShaftFirstFlyer:
            hubShaft();
            value = firstFrameWhen(300, [] { return count(KindWaveFlyer) > 0; });
            break;
        case ClimbRoomFirstFlyer:
            fresh(r.difficulty, 3);
            room(3, 20, 60);
            placePlayer(20, 96);
            stageRecord.cameraY = 300;
            spawn(KindClimbRoomDirector, 0, 0, 16, 16);
            value = firstFrameWhen(300, [] { return count(KindWaveFlyer) > 0; });
            break;
        case FlyerSpawnersFirstFlyer:
            make({KindWaveFlyerSpawner, 0, 0, 16, 16}, r.difficulty);
            value = firstFrameWhen(300, [] { return count(KindWaveFlyer) > 0; });
            break;
        case SpittersFromTheRight: {
            fresh(r.difficulty);
            stageRecord.cameraX = 300;
            spawn(KindHoverFireSpitterSpawner, 0, 0, 16, 16);
            for (int n = 0; n < 800; ++n) {
                const double before = flag(1);
                stepFrame();
                value += flag(1) > before;
            }
            break;
        }
        }
        EXPECT_EQ(value, r.value);
    }
}

// The fire spitter's three-way spread: each shot's starting point, direction and cell by the side
// the spitter faces. Its shots are held where they are made (their kind switched off), so their
// making parameters stay in their records.
TEST_F(KindTables5, TheSpittersSpreadByItsFacing) {
    enum AimedShotParam { SpreadDirX = 0, SpreadDirY = 1, SpreadCell = 5 };
    struct Row {
        int playerX; // the spitter faces the player
        int shot, dx, dy, dirX, dirY, cell;
    };
    const Row rows[] = {
        {20, 0, 0, 16, -20, -20, 192},  {20, 1, 0, 16, -20, 0, 168},  {20, 2, 0, 16, -20, 20, 216},
        {280, 0, 28, 16, 20, -20, 192}, {280, 1, 28, 16, 20, 0, 168}, {280, 2, 28, 16, 20, 20, 216},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "player at " << r.playerX << ", shot " << r.shot);
        fresh();
        placePlayer(r.playerX, 150);
        InertKind held(KindAimedShot);
        ActorRecord* s = spawn(KindHoverFireSpitter, 150, 60, 40, 56);
        s->vars[SpitterState] = SpitterFiring;
        s->vars[SpitterClock] = 40;
        stepFrame();
        const std::vector<ActorRecord*> shots = live(KindAimedShot);
        ASSERT_EQ(shots.size(), 3u);
        const ActorRecord* shot = shots[static_cast<size_t>(r.shot)];
        EXPECT_EQ(shot->x, 150 + r.dx);
        EXPECT_EQ(shot->y, 60 + r.dy);
        EXPECT_EQ(shot->vars[SpreadDirX], r.dirX);
        EXPECT_EQ(shot->vars[SpreadDirY], r.dirY);
        EXPECT_EQ(shot->vars[SpreadCell], r.cell);
    }
}

// The first form's throws in the rope shaft: low in the shaft two shots thrown level either way,
// high in it a volley of four pairs around the form. Each shot's frame (from the form's volley
// state, the first frame being 1), starting point, pattern and direction or angle.
TEST_F(KindTables5, TheFirstFormsThrowAndVolley) {
    struct Row {
        int cameraY;
        int frame, dx, dy, pattern, direction, angle;
    };
    const Row rows[] = {
        {1500, 1, 28, 24, 0, -1, 0},  {1500, 1, 28, 24, 0, 1, 0},   {400, 3, 28, 24, 3, 0, 144},
        {400, 3, 28, 24, 3, 0, 216},  {400, 13, 28, 24, 3, 0, 108}, {400, 13, 28, 24, 3, 0, 252},
        {400, 23, 28, 24, 3, 0, 72},  {400, 23, 28, 24, 3, 0, 288}, {400, 33, 28, 24, 3, 0, 36},
        {400, 33, 28, 24, 3, 0, 324},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
        fresh(DifficultyNormal, kRopeShaftRoom);
        stageRecord.cameraY = static_cast<int16_t>(r.cameraY);
        InertKind held(KindChainBossSpinShot);
        ActorRecord* f = spawn(KindChainBossFirstForm, 132, 64, 56, 64);
        f->vars[FormState] = FormVolley, f->vars[FormClock] = r.cameraY >= 500 ? 8 : 0,
        f->vars[FormSpeedY] = 0;
        f->srcX = 8, f->srcY = 288;
        const ActorRecord* found = nullptr;
        int frame = 0;
        for (int n = 1; n <= 40 && !found; ++n) {
            const size_t before = live(KindChainBossSpinShot).size();
            stepFrame();
            const std::vector<ActorRecord*> shots = live(KindChainBossSpinShot);
            for (size_t k = before; k < shots.size(); ++k)
                if (shots[k]->vars[ShotA] == r.direction && shots[k]->vars[ShotAngleParam] == r.angle)
                    found = shots[k], frame = n;
        }
        if (!found) {
            ADD_FAILURE() << "no such shot within 40 frames";
            continue;
        }
        EXPECT_EQ(frame, r.frame);
        EXPECT_EQ(found->x, 132 + r.dx);
        EXPECT_EQ(found->y, 64 + r.dy);
        EXPECT_EQ(found->vars[ShotPattern], r.pattern);
    }
}

// What the tower's boss sends out, by the side it faces: its hoppers from the release pose, its
// blade from the throw, and its gathering shots while it hovers. Each is held where it is made.
// The making parameter read back from a held hopper or blade: p5, the side it is sent to.
constexpr int kParamSide = 5;

TEST_F(KindTables5, TheTowerBossesReleasesByItsFacing) {
    enum What { Hopper, Blade, GatheringShot };
    struct Row {
        What what;
        int facing;
        int dx, dy, dyRange; // from the boss's place as it makes it; y within dy .. dy + dyRange
        int param;           // the hopper's and the blade's side, the shot's pattern
    };
    const Row rows[] = {
        {Hopper, 0, -16, 38, 0, 0}, {Hopper, 1, 50, 38, 0, 1},         {Blade, 0, 29, 30, 0, 0},
        {Blade, 1, 48, 30, 0, 1},   {GatheringShot, 0, 28, 64, 32, 5}, {GatheringShot, 1, 28, 64, 32, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&r - rows));
        fresh();
        const uint8_t made = r.what == Hopper  ? KindChainBossHopper
                             : r.what == Blade ? KindChainBossBlade
                                               : KindChainBossSpinShot;
        InertKind held(made);
        ActorRecord* b = hoveringBoss(100, 48);
        b->facing = static_cast<int16_t>(r.facing);
        int x = b->x, y = b->y;
        if (r.what == Hopper) {
            b->vars[BossState] = BossRelease, b->vars[BossClock] = 10;
            b->srcX = 336, b->srcY = 320, b->width = 50, b->height = 95;
        } else if (r.what == Blade) {
            b->vars[BossState] = BossBladeThrow, b->vars[BossClock] = 30;
            b->srcX = 256, b->srcY = 304, b->width = 80, b->height = 65;
        } else {
            b->vars[BossShedding] = 1, b->vars[BossClock] = 80, b->vars[BossDelay] = 400;
            b->vars[BossSpeedX] = 0, b->vars[BossSpeedY] = 0;
        }
        stepFrame();
        ASSERT_EQ(count(made), 1);
        const ActorRecord* a = first(made);
        EXPECT_EQ(a->x, x + r.dx);
        EXPECT_GE(a->y, y + r.dy);
        EXPECT_LE(a->y, y + r.dy + r.dyRange);
        EXPECT_EQ(r.what == GatheringShot ? a->vars[ShotPattern] : a->vars[kParamSide], r.param);
    }
}

} // namespace
