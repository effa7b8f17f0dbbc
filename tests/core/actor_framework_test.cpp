// The actor table, its passes and the shared movement and aiming routines, with small test-only
// kinds (kind values that have no arm in the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/actor.h"
#include "core/arith.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "support/game_fixture.h"

namespace {

constexpr uint8_t kRecorder = 3; // logs its updates by its tag
constexpr uint8_t kKiller = 8;   // sets the actor in the table slot its tag names dead in its update
constexpr uint8_t kSpawner = 9;  // spawns a recorder with its own tag in its first update
// The test kinds' slots: the tag they are created with (p0), and whether the spawner has spawned.
enum TestVar { Tag = 0, Spawned = 1 };
constexpr uint8_t kInitProbe = 10;
constexpr uint8_t kInitSpawner = 13; // spawns a recorder from its initialisation

// Tags in the order the updates ran. It is shared by the test kinds, so one list shows both who
// ran and in what order; SetUp empties it before each test.
std::vector<int> updates;
// -1 means that initProbe has not run; the full table test relies on telling that apart from a
// real count.
int countSeenByInit = -1;
// Starts true so that a false can only come from initProbe having run and looked.
bool tabledDuringInit = true;

void recorderUpdate(ActorRecord* a) {
    updates.push_back(static_cast<int>(a->vars[Tag]));
}
void killerUpdate(ActorRecord* a) {
    // The offset keeps a killer's entry apart from a recorder's: tag 2 logs 1002 here and 2 in its
    // victim.
    updates.push_back(static_cast<int>(a->vars[Tag]) + 1000);
    actorTable[static_cast<int>(a->vars[Tag])]->layer = LayerDead;
}
void spawnerUpdate(ActorRecord* a) {
    // The flag limits the spawner to one recorder, however many frames a test steps.
    if (a->vars[Spawned] == 0) spawnActor(kRecorder, 0, 0, 8, 8, static_cast<int32_t>(a->vars[Tag]));
    a->vars[Spawned] = 1;
}
// Notes how far the spawn had got when the initialiser was called, then sets a layer and hit
// points unlike those a kind without an initialiser ends up with, so the test can see that they
// are not overwritten afterwards.
void initProbe(ActorRecord* a) {
    countSeenByInit = actorCount;
    tabledDuringInit = false;
    for (int i = 0; i < kActorTableSize; ++i)
        if (actorTable[i] == a) tabledDuringInit = true;
    a->layer = LayerEnemy;
    a->hitPoints = 7;
}

void initSpawner(ActorRecord* a) {
    spawnActor(kRecorder, 0, 0, 8, 8, 55);
}

class ActorFramework : public GameFixture {
  protected:
    void SetUp() override {
        // The player takes slot 0, so the first actor a test spawns lands in slot 1. Expected
        // counts and indices below include the player.
        standPlayer(); // a player that stands still
        // The two functions are the initialiser and the update; a kind may have only one of them,
        // with null for the other.
        registerKind(kRecorder, nullptr, recorderUpdate);
        registerKind(kKiller, nullptr, killerUpdate);
        registerKind(kSpawner, nullptr, spawnerUpdate);
        registerKind(kInitProbe, initProbe, nullptr);
        registerKind(kInitSpawner, initSpawner, nullptr);
        updates.clear();
        GameFixture::SetUp();
    }
    // An actor whose kind has no initialiser starts in LayerPlayer, so the layer is set by hand
    // after the spawn. Without that, recorders would be filed beside the player.
    ActorRecord* recorder(int tag, uint8_t layer = LayerEnemy) {
        ActorRecord* a = spawnActor(kRecorder, 0, 0, 8, 8, tag);
        a->layer = layer;
        return a;
    }
    // Copies a layer's entries as table indices, not tags. They reflect the last pass, so a layer
    // changed since then does not show.
    std::vector<int> list(int layer) {
        return {layerLists[layer].index, layerLists[layer].index + layerLists[layer].count};
    }
};

TEST_F(ActorFramework, ConstructorSetsItsFieldsAndRunsInitBeforeTheActorIsTabled) {
    // The arguments after the size fill vars from slot 0, and the slots not given stay 0. The
    // largest int32 checks that the value arrives exactly.
    ActorRecord* a = spawnActor(kInitProbe, -5, 300, 24, 40, 1, -2, 3, -4, 5, 2147483647);
    EXPECT_EQ(countSeenByInit, 2); // the player and the new actor
    EXPECT_FALSE(tabledDuringInit);
    EXPECT_EQ(actorTable[1], a);
    EXPECT_EQ(a->kind, kInitProbe);
    EXPECT_EQ(a->x, -5);
    EXPECT_EQ(a->y, 300);
    EXPECT_EQ(a->hitX, 0);
    EXPECT_EQ(a->hitY, 0);
    EXPECT_EQ(a->hitW, 24);
    EXPECT_EQ(a->hitH, 40);
    EXPECT_EQ(a->hitPoints, 7); // what init set survives
    EXPECT_EQ(a->layer, LayerEnemy);
    EXPECT_EQ(a->tintR + a->tintG + a->tintB, 3 * 255);
    const double expected[12] = {1, -2, 3, -4, 5, 2147483647, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(a->vars[i], expected[i]) << i;
    EXPECT_EQ(a->picture, 0);
    EXPECT_EQ(a->scratch, 0);
}

// The parent is already counted but not yet in its slot when its initialiser spawns. The child
// must therefore take slot 2 and leave slot 1 for the parent.
TEST_F(ActorFramework, AnInitialisationThatSpawnsLeavesBothActorsTabled) {
    ActorRecord* parent = spawnActor(kInitSpawner, 0, 0, 8, 8);
    ASSERT_EQ(actorCount, 3);
    EXPECT_EQ(actorTable[1], parent);
    EXPECT_EQ(actorTable[2]->kind, kRecorder);
    stepFrame();
    // The child logs its tag once; the parent has no update and adds nothing.
    EXPECT_EQ(updates, std::vector<int>{55});
}

TEST_F(ActorFramework, KindWithoutArmKeepsItsConstructorFields) {
    // Kind 12 is not registered by this fixture, so neither an initialiser nor an update changes
    // what the constructor wrote.
    ActorRecord* a = spawnActor(12, 40, 50, 16, 16, 9);
    stepFrames(3);
    EXPECT_EQ(a->layer, LayerPlayer);
    EXPECT_EQ(a->x, 40);
    EXPECT_EQ(a->drawMode, DrawModeSprite);
    EXPECT_EQ(a->hitPoints, 1);
    // With the default layer, the actor is filed in the player's list, after the player at index
    // 0.
    EXPECT_EQ(list(LayerPlayer), (std::vector<int>{0, 1}));
}

TEST_F(ActorFramework, RoomObjectsSpawnOnceWhenTheyOverlapTheView) {
    RoomDescription room = makeFloorRoom(40, 15, 208);
    // Each entry is a kind, a tag and the left, top, right and bottom edges in the room. The
    // actor's size comes from the edges: 351 - 319 = 32 wide and 52 - 20 = 32 high.
    room.objects = {
        {kRecorder, 11, 320, 10, 340, 30}, // touches the view's right edge only
        {kRecorder, 12, 319, 20, 351, 52}, // one pixel inside
        {0, 13, 0, 0, 50, 50},             // no kind: never spawned
    };
    useRoom(room);
    stepFrame();
    ASSERT_EQ(actorCount, 2);
    ActorRecord* a = actorTable[1];
    EXPECT_EQ(a->vars[Tag], 12);
    EXPECT_EQ(a->x, 319);
    EXPECT_EQ(a->y, 20);
    EXPECT_EQ(a->width, 32);
    EXPECT_EQ(a->height, 32);
    EXPECT_EQ(updates, std::vector<int>{12}); // updated in the pass that spawned it

    // It dies; the view leaves and comes back: it is not spawned again. The other one now is, at
    // its screen position.
    a->layer = LayerDead;
    // The view now starts at 100, so the object at 320 to 340 is well inside it. Object 12 still
    // overlaps the view too, but has been spent.
    stageRecord.cameraX = 100;
    stepFrame();
    stageRecord.cameraX = 0;
    stepFrame();
    ASSERT_EQ(actorCount, 2);
    EXPECT_EQ(actorTable[1]->vars[Tag], 11);
    // The spawn turned room position 320 into screen position 220. A recorder does not move
    // itself, so the camera's return to 0 leaves that x as it was.
    EXPECT_EQ(actorTable[1]->x, 320 - 100);
}

TEST_F(ActorFramework, ActorKilledByAnEarlierOneStillUpdatesThenLeavesTheListsAndIsFreedNextFrame) {
    spawnActor(kKiller, 0, 0, 8, 8, 2); // slot 1 kills slot 2
    ActorRecord* victim = recorder(2);
    recorder(3);
    stepFrame();
    // Death is only a layer value during the pass: the victim in slot 2 still gets its update
    // after the killer in slot 1 has marked it.
    EXPECT_EQ(updates, (std::vector<int>{1002, 2, 3}));
    EXPECT_EQ(victim->layer, LayerDead);
    // The lists are filed by the layer each actor has after its update, so only index 3 is left.
    // The killer kept the default layer and is not an enemy.
    EXPECT_EQ(list(LayerEnemy), std::vector<int>{3});
    EXPECT_EQ(actorCount, 4);
    removeDeadActors();
    EXPECT_EQ(actorCount, 3);
    EXPECT_EQ(actorTable[2]->vars[Tag], 3); // the last actor took the freed slot
}

TEST_F(ActorFramework, RemovalExaminesTheMovedActorSoTwoDeadInARowAreBothFreed) {
    ActorRecord* a = recorder(1);
    recorder(2);
    ActorRecord* c = recorder(3);
    ActorRecord* d = recorder(4);
    a->layer = LayerDead;
    d->layer = LayerDead; // moves into slot 1 when a goes, and must go too
    // Slot 1 is filled from the end of the table, first by d and then, as d is dead as well, by c.
    // Stepping on after the first move would leave d in the table.
    removeDeadActors();
    ASSERT_EQ(actorCount, 3);
    EXPECT_EQ(actorTable[1]->vars[Tag], 3);
    EXPECT_EQ(actorTable[1], c);
    EXPECT_EQ(actorTable[2]->vars[Tag], 2);
}

TEST_F(ActorFramework, RemovalDeletesAnActorsOwnPictureButNeverASharedOne) {
    // A handle counts as alive while its size can be queried; the size itself is not needed, hence
    // the null outputs.
    auto alive = [](int handle) { return dxGetGraphSize(handle, nullptr, nullptr) == 0; };
    assets.playerPicture = dxMakeGraph(8, 8);
    assets.weaponsPicture = dxMakeGraph(8, 8);
    assets.commonPicture = dxMakeGraph(8, 8);
    stageRecord.stagePicture = dxMakeGraph(8, 8);
    const int own = dxMakeGraph(8, 8);
    // The last entry, 0, is an actor without a picture, which removal must also accept.
    const int pictures[] = {
        assets.playerPicture, assets.weaponsPicture, assets.commonPicture, stageRecord.stagePicture, own, 0};
    for (int picture : pictures) {
        ActorRecord* a = recorder(0);
        a->picture = picture;
        a->layer = LayerDead;
    }
    removeDeadActors();
    // Only the player is left, so all six actors went, whatever their picture.
    EXPECT_EQ(actorCount, 1);
    EXPECT_FALSE(alive(own));
    for (int shared :
         {assets.playerPicture, assets.weaponsPicture, assets.commonPicture, stageRecord.stagePicture})
        EXPECT_TRUE(alive(shared)) << shared;
}

TEST_F(ActorFramework, ActorsSpawnedDuringThePassUpdateInThatPass) {
    spawnActor(kSpawner, 0, 0, 8, 8, 77);
    // The recorder is appended at slot 2 while the pass is at slot 1. The pass has to follow the
    // growing count; an end fixed at the start would miss it.
    stepFrame();
    EXPECT_EQ(updates, std::vector<int>{77});
    EXPECT_EQ(actorCount, 3);
}

TEST_F(ActorFramework, HitTimerCountsDownAfterEachUpdateAndStopsAtZero) {
    struct Case {
        int32_t start;
        int frames;
        int32_t after;
    };
    // A start of 20 over 5 frames leaves 15. Zero must not go on to -1, and a negative start is
    // left alone rather than counted either way.
    for (const Case& c : {Case{1, 1, 0}, Case{0, 2, 0}, Case{20, 5, 15}, Case{-3, 1, -3}}) {
        ActorRecord* a = recorder(0);
        a->hitTimer = c.start;
        stepFrames(c.frames);
        EXPECT_EQ(a->hitTimer, c.after) << c.start;
        // Retires this case's actor, so the next case steps with a fresh one.
        a->layer = LayerDead;
    }
}

TEST_F(ActorFramework, LayerListsHoldEveryLiveLayerInTableOrder) {
    recorder(1, LayerTrigger);
    recorder(2, LayerEnemy);
    recorder(3, LayerTrigger);
    recorder(4, 200); // no list for an unknown layer
    stepFrame();
    // The player holds slot 0 and the recorders follow in spawn order, so here each index equals
    // the recorder's tag.
    EXPECT_EQ(list(LayerTrigger), (std::vector<int>{1, 3}));
    EXPECT_EQ(list(LayerEnemy), std::vector<int>{2});
    EXPECT_EQ(list(LayerPlayer), std::vector<int>{0});
}

TEST_F(ActorFramework, FullTableRefusesSpawnsWithoutWritingPastIt) {
    // The fillers go into LayerEffect, so the enemy list stays empty and would reveal a refused
    // record that was filed by mistake.
    while (actorCount < kActorTableSize)
        recorder(0, LayerEffect);
    ActorRecord* last = actorTable[kActorTableSize - 1];
    countSeenByInit = -1;
    ActorRecord* refused = spawnActor(kInitProbe, 5, 6, 7, 8, 42);
    // A refused spawn still returns a record holding its arguments, so callers can write to the
    // result without testing for null. spawnRefused tells it from a tabled actor.
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(spawnRefused(refused));
    EXPECT_FALSE(spawnRefused(last));
    EXPECT_EQ(actorCount, kActorTableSize);
    EXPECT_EQ(countSeenByInit, -1); // its initialisation never ran
    EXPECT_EQ(refused->vars[Tag], 42);
    refused->layer = LayerEnemy; // the caller may write to it
    refused->x = 999;
    stepFrame();
    EXPECT_EQ(actorCount, kActorTableSize);
    EXPECT_EQ(actorTable[kActorTableSize - 1], last);
    // Every slot but the player's holds an effect.
    EXPECT_EQ(layerLists[LayerEffect].count, kActorTableSize - 1);
    EXPECT_EQ(layerLists[LayerEnemy].count, 0); // the refused record is never filed

    // Room for one again: the next spawn is tabled.
    last->layer = LayerDead;
    removeDeadActors();
    EXPECT_FALSE(spawnRefused(spawnActor(kRecorder, 0, 0, 1, 1)));
    EXPECT_EQ(actorCount, kActorTableSize);
}

// A room object is spent by setting its kind to 0, and that may happen only once its actor has
// been tabled. Otherwise an object met while the table is full would be lost for good.
TEST_F(ActorFramework, RoomObjectRefusedByAFullTableComesInOnceThereIsRoom) {
    RoomDescription room = makeFloorRoom(40, 15, 208);
    room.objects = {{kRecorder, 21, 100, 100, 116, 116}};
    useRoom(room);
    while (actorCount < kActorTableSize)
        recorder(0, LayerEffect);
    stepFrame();
    EXPECT_EQ(actorCount, kActorTableSize);
    EXPECT_EQ(stageRecord.objects[0].kind, kRecorder); // not spent on a refused spawn

    // Any slot but the player's would do.
    actorTable[5]->layer = LayerDead;
    updates.clear();
    stepFrame(); // frees the dead one, then the object comes in
    EXPECT_EQ(actorCount, kActorTableSize);
    EXPECT_EQ(stageRecord.objects[0].kind, 0);
    // Removal moves the last actor into slot 5, which leaves the end of the table free for the
    // object.
    EXPECT_EQ(actorTable[kActorTableSize - 1]->vars[Tag], 21);
    EXPECT_EQ(actorTable[kActorTableSize - 1]->x, 100);
    EXPECT_EQ(std::count(updates.begin(), updates.end(), 21), 1);
}

TEST_F(ActorFramework, MoveActorScrolledKeepsTheActorPutInTheWorld) {
    ActorRecord* a = recorder(0);
    a->x = 100;
    a->y = 50;
    stageRecord.prevCameraX = 10;
    stageRecord.cameraX = 13;
    stageRecord.prevCameraY = 0;
    stageRecord.cameraY = -2;
    // The camera's step since the previous frame is subtracted from the position: 100 - (13 - 10)
    // = 97 and 50 - (-2 - 0) = 52.
    moveActorScrolled(a, 0, 0);
    EXPECT_EQ(a->x, 97);
    EXPECT_EQ(a->y, 52);
    // The actor's own step is added on top of the same camera step: 97 + 5 - 3 = 99 and 52 - 1 + 2
    // = 53.
    moveActorScrolled(a, 5, -1);
    EXPECT_EQ(a->x, 99);
    EXPECT_EQ(a->y, 53);
    a->x = 32767;
    // With no camera step, the wrap below comes from the move of 1 alone.
    stageRecord.cameraX = stageRecord.prevCameraX;
    moveActorScrolled(a, 1, 0);
    EXPECT_EQ(a->x, -32768); // 16-bit wrap
}

TEST_F(ActorFramework, MoveOrScrollFollowsTheScrollLocks) {
    struct Case {
        uint8_t scrollLock, playerScrollLock;
        bool playerMovesX, playerMovesY;
    };
    // The two locks number the axes in opposite ways. In scrollLock, 1 makes the player move in x
    // and 2 in y; in playerScrollLock, 1 is y and 2 is x. In both, 3 covers both axes, and with
    // neither set the camera takes the whole step.
    const Case cases[] = {
        {0, 0, false, false}, {1, 0, true, false}, {2, 0, false, true}, {3, 0, true, true},
        {0, 1, false, true},  {0, 2, true, false}, {0, 3, true, true},
    };
    ActorRecord* p = player();
    for (const Case& c : cases) {
        play.scrollLock = c.scrollLock;
        play.playerScrollLock = c.playerScrollLock;
        p->x = 100;
        p->y = 100;
        stageRecord.cameraX = 0;
        stageRecord.cameraY = 0;
        moveOrScroll(p, 3, -4);
        EXPECT_EQ(p->x, c.playerMovesX ? 103 : 100) << int(c.scrollLock) << "/" << int(c.playerScrollLock);
        // On each axis exactly one of the two moves: the player by the step, or the camera by the
        // same amount.
        EXPECT_EQ(stageRecord.cameraX, c.playerMovesX ? 0 : 3);
        EXPECT_EQ(p->y, c.playerMovesY ? 96 : 100);
        EXPECT_EQ(stageRecord.cameraY, c.playerMovesY ? 0 : -4);
    }
}

TEST_F(ActorFramework, ActorsOverlapByTheirHitboxes) {
    ActorRecord* a = recorder(0);
    ActorRecord* b = recorder(0);
    a->x = 0;
    a->y = 0;
    a->hitX = 4;
    a->hitW = 10; // 4..14
    b->x = 14;
    b->y = 0;
    b->hitW = 8;
    // The arguments are table indices. The hitbox is placed relative to the actor, so a covers 0 +
    // 4 to 14 and b starts at 14; one pixel further left they share a column.
    EXPECT_EQ(actorsOverlap(1, 2), 0.0); // edges touch
    b->x = 13;
    EXPECT_EQ(actorsOverlap(1, 2), 1.0);
    EXPECT_EQ(actorsOverlap(2, 1), 1.0);
}

} // namespace

// Rectangles are given as left, top, right and bottom. A shared edge or side has no area and does
// not count, while one rectangle wholly inside the other does.
TEST(ActorGeometry, RectsOverlapOnlyWhenTheyShareArea) {
    EXPECT_EQ(rectsOverlap(0, 0, 10, 10, 10, 0, 20, 10), 0);
    EXPECT_EQ(rectsOverlap(0, 0, 10, 10, 0, 10, 10, 20), 0);
    EXPECT_EQ(rectsOverlap(0, 0, 10, 10, 9, 9, 20, 20), 1);
    EXPECT_EQ(rectsOverlap(0, 0, 10, 10, 2, 2, 4, 4), 1);
    EXPECT_EQ(rectsOverlap(0, 0, 10, 10, -5, -5, 0, 20), 0);
}

TEST(ActorGeometry, AimStepsSpreadTheSpeedOverThreeFrames) {
    // -7 is a marker that shows whether the call wrote to the array at all.
    double out[6] = {-7, -7, -7, -7, -7, -7};
    setAimSteps(5, 5, 5, 5, 3.0, out);
    for (double v : out)
        EXPECT_EQ(v, -7); // equal points: untouched

    // The third step is 3 * v minus the second step alone.
    setAimSteps(0, 0, 3, 4, 5.0, out);
    // The three x steps come first, then the three y steps. The velocity is (3, 4), so the third
    // steps are 3 * 3 - 3 = 6 and 3 * 4 - 4 = 8.
    const double straight[6] = {3, 3, 6, 4, 4, 8};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(out[i], straight[i]) << i;

    // The first two steps are whole numbers, 2 and 3, and the third keeps the fraction: 3 * 2.5 -
    // 3 = 4.5.
    setAimSteps(0, 0, 10, 0, 2.5, out); // vx 2.5
    EXPECT_DOUBLE_EQ(out[0], 2);
    EXPECT_DOUBLE_EQ(out[1], 3);
    EXPECT_DOUBLE_EQ(out[2], 4.5);
    EXPECT_DOUBLE_EQ(out[3], 0);

    setAimSteps(0, 0, -3, -4, 5.0, out); // truncation toward zero on the negative side
    EXPECT_DOUBLE_EQ(out[0], -3);
    EXPECT_DOUBLE_EQ(out[3], -4);
}

TEST(ActorGeometry, RotatePointTurnsCounterClockwiseOnScreen) {
    double x = 0, y = 0;
    // Screen y grows downward, so a quarter turn counterclockwise takes the point right of the
    // centre to the one above it, at y = -10.
    rotatePoint(10, 0, 0, 0, kPi / 2, &x, &y);
    EXPECT_NEAR(x, 0, 1e-8);
    EXPECT_NEAR(y, -10, 1e-8);
    rotatePoint(15, 5, 5, 5, kPi, &x, &y);
    EXPECT_NEAR(x, -5, 1e-8);
    EXPECT_NEAR(y, 5, 1e-8);
}

TEST(ActorGeometry, AngleBetweenVectors) {
    EXPECT_NEAR(angleBetween(1, 0, 0, 1), kPi / 2, 1e-9);
    EXPECT_NEAR(angleBetween(1, 0, -2, 0), std::acos(-1.0), 1e-9);
    // The cosine is 36 / (sqrt(18) * sqrt(72)), which can round to just above 1, where a plain arc
    // cosine gives NaN. NaN equals nothing, so this comparison would catch it.
    EXPECT_EQ(angleBetween(3, 3, 6, 6), 0.0); // rounding beyond 1 stays a number
    EXPECT_EQ(angleBetween(0, 0, 1, 0), 0.0); // no length: 0, not NaN
    EXPECT_EQ(angleBetween(1, 2, 0, 0), 0.0);
}
