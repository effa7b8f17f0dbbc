// Crumbling blocks, wall blocks with their segments and the flood rule, and hidden spawners.
#include "actors/shared/effects.h"
#include "actors/shared/player.h"
#include "actors/stage1/edge_flyers_and_leapers.h"
#include "actors/stage2/breakable_scenery.h"
#include "actors/stage2/emerging_brute.h"
#include "actors/stage2/stage2_fixture.h"

namespace {

using namespace breakable_scenery;

// Checks crumbling blocks, breakable walls and hidden spawners by stepping whole frames and
// reading back their records, the sounds and the debris. The kinds meet in the stage's segment
// tables: a block adds its entries when it is spawned and moves them above the screen when it
// breaks, and a spawner takes the loss of the floor over it as the sign to release. Since segments
// and actors outlive a case, loops either measure the change in a count or start again with a
// cleared table and a new player.
class Breakable : public Stage2Test {
  protected:
    // The player standing with its feet at screen y `feet`, its hitbox over screen x `over`.
    void standAt(int over, int feet) {
        ActorRecord* p = player();
        // The hitbox starts 9 px inside the record, so 110 gives x 101; the feet are at its lower
        // edge, so 160 gives y 112.
        p->x = static_cast<int16_t>(over - 9);
        p->y = static_cast<int16_t>(feet - 48);
        airClock(*p) = 0;
    }
    static CollisionSegment& floorSeg(double index) {
        return stageRecord.segments[SegmentSetFloor][int(index)];
    }
};

TEST_F(Breakable, CrumblingBlockCracksUnderfootAndBreaksOnTheThirtyFirstFrame) {
    ActorRecord* b = spawn(KindCrumblingBlock, 100, 160, 32, 16, 208);
    const double seg = b->vars[BlockSegment];
    EXPECT_EQ(floorSeg(seg).y1, 160);
    standAt(110, 160);
    std::vector<int> rows;
    for (int frame = 1; frame <= 31; ++frame) {
        // The five frames with the feet at 148 are not recorded, so rows still holds one entry per
        // stood frame: entry 14 is the fifteenth.
        if (frame == 15) { // stepping off and back on keeps the count
            player()->y = 100;
            stepFrames(5);
            player()->y = 112;
        }
        stepFrame();
        rows.push_back(b->srcY);
    }
    // The art rows are 16 px apart from 48, the whole block: cracks at stood frames 1, 11 and 21,
    // then the broken row 112 at 31.
    EXPECT_EQ(rows[0], 64);
    EXPECT_EQ(rows[10], 80);
    EXPECT_EQ(rows[20], 96);
    EXPECT_EQ(rows[29], 96);
    EXPECT_EQ(rows[30], 112);
    EXPECT_EQ(soundCount("crack"), 3);
    EXPECT_EQ(soundCount("break"), 1);
    EXPECT_EQ(b->layer, LayerTrigger);
    // The entry is moved off the screen and not deleted, so the index stays good for putting the
    // floor back.
    EXPECT_EQ(floorSeg(seg).y1, -100);
    auto debris = live(KindBlockDebris);
    ASSERT_EQ(debris.size(), 6u);
    for (ActorRecord* d : debris) {
        EXPECT_EQ(d->srcY, 40);
        EXPECT_EQ(d->vars[effects::BlockLine], 208); // they fall to the block's parameter line
    }
    // It stays broken in view, and comes back with its floor only once scrolled out of sight.
    stepFrames(30);
    EXPECT_EQ(floorSeg(seg).y1, -100);
    for (int i = 0; i < 30; ++i)
        scrollFrame(8);
    EXPECT_EQ(b->layer, LayerScenery);
    EXPECT_EQ(b->srcY, 48);
    EXPECT_EQ(floorSeg(seg).y1, 160);
}

TEST_F(Breakable, CracksHealWhenTheBlockLeavesTheView) {
    ActorRecord* b = spawn(KindCrumblingBlock, 100, 160, 32, 16, 208);
    standAt(110, 160);
    stepFrames(12);
    EXPECT_EQ(b->srcY, 80);
    // With y 0 the feet are at 48, far above the floor at 160, so the count cannot grow while the
    // block scrolls away.
    player()->y = 0;
    for (int i = 0; i < 30; ++i)
        scrollFrame(8);
    EXPECT_EQ(b->srcY, 48);
    EXPECT_EQ(b->vars[BlockStoodFrames], 0);
}

TEST_F(Breakable, CrumblingBlocksBeyondTheSecondRoomsLimitAreAbsentOnExpert) {
    struct Case {
        int room, worldX, difficulty;
        bool present;
    };
    // On Expert in room 2, x 2112 stays and 2200 goes; the last two cases change only the
    // difficulty or only the room, so the conditions are needed together.
    const Case cases[] = {{2, 2200, DifficultyExpert, false},
                          {2, 2112, DifficultyExpert, true},
                          {2, 2200, DifficultyHard, true},
                          {3, 2200, DifficultyExpert, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "room " << c.room << " x " << c.worldX << " difficulty " << c.difficulty);
        stageRecord.room = static_cast<uint8_t>(c.room);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        stageRecord.cameraX = 2000;
        const int floors = stageRecord.segmentCount[SegmentSetFloor];
        ActorRecord* b = spawn(KindCrumblingBlock, c.worldX - 2000, 160, 32, 16);
        EXPECT_EQ(b->layer != LayerDead, c.present);
        EXPECT_EQ(stageRecord.segmentCount[SegmentSetFloor] - floors, c.present ? 1 : 0);
    }
}

TEST_F(Breakable, WallBlockAddsTheSegmentsOfItsBitsAndTakesThemAlongWhenBroken) {
    struct Case {
        int bits, solids, floors, depth;
    };
    // Bits 1, 2 and 8 add a solid each and bit 4 a floor. The others set how far the debris falls:
    // 32 px with none, 64 with 16, 96 with 32, 160 with 32 and 64 together.
    for (const Case c : {Case{0, 0, 0, 32}, Case{1 | 2, 2, 0, 32}, Case{4 | 16, 0, 1, 64},
                         Case{8 | 32, 1, 0, 96}, Case{15 | 64 | 32, 3, 1, 160}}) {
        SCOPED_TRACE(c.bits);
        room(20);
        platformClearEvents();
        const int solids = stageRecord.segmentCount[SegmentSetSolid];
        const int floors = stageRecord.segmentCount[SegmentSetFloor];
        ActorRecord* w = spawn(KindBreakableWall, 100, 144, 32, 32, c.bits);
        EXPECT_EQ(stageRecord.segmentCount[SegmentSetSolid] - solids, c.solids);
        EXPECT_EQ(stageRecord.segmentCount[SegmentSetFloor] - floors, c.floors);
        stepFrame();
        EXPECT_TRUE(alive(w));
        weapon(100, 144, 32, 32, 1);
        stepFrames(2); // the weapon is filed, then it strikes
        EXPECT_FALSE(alive(w));
        EXPECT_EQ(soundCount("break"), 1);
        EXPECT_EQ(soundCount("stream"), 0);
        // Counts taken before the spawn mark where the wall's own entries begin, so the room's
        // earlier segments are not tested.
        for (int i = solids; i < stageRecord.segmentCount[SegmentSetSolid]; ++i)
            EXPECT_LE(stageRecord.segments[SegmentSetSolid][i].y2, -100);
        for (int i = floors; i < stageRecord.segmentCount[SegmentSetFloor]; ++i)
            EXPECT_EQ(stageRecord.segments[SegmentSetFloor][i].y1, -132);
        auto debris = live(KindBlockDebris);
        ASSERT_EQ(debris.size(), 8u);
        for (ActorRecord* d : debris)
            EXPECT_EQ(d->vars[effects::BlockLine], 144 + c.depth);
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

TEST_F(Breakable, TheFloodRowBreaksAheadOfItsFrontInEveryRoom) {
    // Entry 0 is 0 in this room (not the water section): the front stands at world x 816, so the
    // row's blocks beyond world x 792 break at once; the one at 768 waits for a weapon, and
    // breaking it starts the flood.
    stageRecord.room = 3;
    stageRecord.cameraY = stageRecord.prevCameraY = 200;
    ActorRecord* far = spawn(KindBreakableWall, 800, 168, 32, 32, 1);
    // 793 is the first x past the limit, 816 - 24 = 792, so this is the nearest block that breaks
    // unaided.
    ActorRecord* edge = spawn(KindBreakableWall, 793 - 24 + 24, 168, 32, 32);
    ActorRecord* trigger = spawn(KindBreakableWall, 768, 168, 32, 32);
    ActorRecord* otherRow = spawn(KindBreakableWall, 900, 100, 32, 32);
    stepFrame();
    EXPECT_FALSE(alive(far));
    EXPECT_FALSE(alive(edge));
    EXPECT_TRUE(alive(trigger));
    EXPECT_TRUE(alive(otherRow));
    // Blocks taken by the front leave the flag at 0; breaking the trigger is what sets it below.
    EXPECT_EQ(flag(0), 0);
    weapon(768, 168, 32, 32, 1);
    stepFrames(2);
    EXPECT_FALSE(alive(trigger));
    EXPECT_EQ(flag(0), 1);
    EXPECT_EQ(soundCount("stream"), 1);
}

TEST_F(Breakable, HiddenSpawnerReleasesItsContentsOnceTheFloorAboveIsGone) {
    struct Case {
        int room, contents, delay;
        uint8_t kind;
        int dy;
    };
    const Case cases[] = {{1, 0, 9, KindEmergingBrute, 0},
                          {4, 0, 9, KindEmergingBrute, 0},
                          {1, 10, 0, KindItemPickup, 0},
                          {1, 82, 0, KindFireSpitter, -64}};
    registerKind(KindItemPickup, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room << " contents " << c.contents);
        room(20);
        stageRecord.room = static_cast<uint8_t>(c.room);
        // Bit 4 gives the wall a floor at its top, 20 px above the spawner and so within the 32 px
        // it searches.
        ActorRecord* w = spawn(KindBreakableWall, 100, 150, 32, 32, 4);
        ActorRecord* s = spawn(KindHiddenSpawner, 108, 170, 8, 8, c.contents);
        registerKind(c.kind, nullptr, nullptr); // the released actor keeps its parameters
        stepFrames(20);
        EXPECT_EQ(count(c.kind), 0);
        w->hitPoints = 0;
        int frames = 0;
        while (count(c.kind) == 0 && frames < 30) {
            stepFrame();
            ++frames;
        }
        // The first step after the wall's hit points run out counts as delay 0, so a brute due
        // after 9 comes in the tenth.
        EXPECT_EQ(frames - 1, c.delay);
        ASSERT_EQ(count(c.kind), 1);
        ActorRecord* out = live(c.kind)[0];
        EXPECT_EQ(out->x, 108);
        EXPECT_EQ(out->y, 170 + c.dy);
        if (c.kind == KindEmergingBrute) {
            EXPECT_EQ(out->vars[emerging_brute::BruteParam], c.room == 4 ? 0 : -8);
        }
        if (c.kind == KindItemPickup) {
            // The brute's name is used only for its index: a pickup receives the contents number
            // in the same slot.
            EXPECT_EQ(out->vars[emerging_brute::BruteParam], c.contents);
        }
        EXPECT_FALSE(alive(s));
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

TEST_F(Breakable, FlyerItemSpawnerSendsAssistingFlyersOnlyWhileTheyAreWanted) {
    struct Case {
        const char* what;
        int held, hearts, flood, crowd, flyers;
    };
    // A held value of 0 or 4, or no hearts, brings flyers; 2 with 5 hearts does not. A flood or a
    // crowd of 40 actors stops them even for an unarmed player.
    const Case cases[] = {{"unarmed", 0, 5, 0, 0, 2},   {"flask", 4, 5, 0, 0, 2},
                          {"no hearts", 2, 0, 0, 0, 2}, {"armed", 2, 5, 0, 0, 0},
                          {"flooding", 0, 5, 1, 0, 0},  {"crowded", 0, 5, 0, 40, 0}};
    registerKind(KindItemPickup, nullptr, nullptr);
    registerKind(KindEdgeFlyer, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        room(20);
        status.heldSubWeapon = static_cast<uint8_t>(c.held);
        status.hearts = static_cast<int8_t>(c.hearts);
        flag(0) = c.flood;
        spawn(KindCrumblingBlock, 100, 150, 32, 16);
        ActorRecord* s = spawn(KindHiddenSpawner, 108, 170, 8, 8, 7);
        // Entry 0 is the room's floor and entry 1 the crumbling block's; moving it by hand opens
        // the spawner without waiting for the block to break.
        stageRecord.segments[SegmentSetFloor][1].y1 = -100;
        while (actorCount < c.crowd)
            spawnActor(KindStaticProp, 0, 0, 1, 1);
        stepFrames(902);
        EXPECT_EQ(count(KindItemPickup), 1);
        EXPECT_EQ(count(KindEdgeFlyer), c.flyers); // at 600 and 900, none at 300
        EXPECT_TRUE(alive(s));
        for (ActorRecord* f : live(KindEdgeFlyer)) {
            EXPECT_EQ(f->x, -32);
            EXPECT_EQ(f->vars[edge_flyers::FlyerCarrier], 1);
        }
        clearActorTable();
        spawn(KindPlayer, 32, 160, 32, 48);
    }
}

TEST_F(Breakable, HiddenSpawnerWithNoFloorAboveWatchesTheFirstFloor) {
    // With nothing within 32 px above it, the spawner watches floor 0: here the room's own floor.
    registerKind(KindItemPickup, nullptr, nullptr);
    ActorRecord* s = spawn(KindHiddenSpawner, 100, 100, 8, 8, 3);
    EXPECT_EQ(s->scratch, 0);
    stepFrames(5);
    EXPECT_TRUE(alive(s));
    stageRecord.segments[SegmentSetFloor][0].y1 = -1;
    stepFrame();
    EXPECT_EQ(count(KindItemPickup), 1);
}

} // namespace

namespace {

TEST_F(Breakable, AHiddenSpawnerKeepsItsContentsUntilTheFullTableHasRoom) {
    registerKind(KindItemPickup, nullptr, nullptr);
    ActorRecord* w = spawn(KindBreakableWall, 100, 150, 32, 32, 4);
    ActorRecord* s = spawn(KindHiddenSpawner, 108, 170, 8, 8, 10);
    stepFrame();
    stageRecord.segments[SegmentSetFloor][whole(w->vars[WallTop])].y1 = -132; // the floor above is gone
    crowdTable();
    // Releasing into a full table gives nothing, so the spawner has to stay and try again in later
    // frames.
    stepFrames(3);
    EXPECT_TRUE(alive(s));
    EXPECT_EQ(count(KindItemPickup), 0);
    // Marking records leaves actorCount as it is, so the loop can walk the table meanwhile; the
    // slots come free in the frames stepped after it.
    for (int i = 0; i < actorCount; ++i)
        if (actorTable[i]->kind == KindStaticProp) actorTable[i]->layer = LayerDead;
    stepFrames(2);
    EXPECT_FALSE(alive(s));
    EXPECT_EQ(count(KindItemPickup), 1);
}

} // namespace
