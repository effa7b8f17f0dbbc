// Items and their holders, on the fixture's floor room (floor at world y 208) with a player that
// stands still where the test puts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/shared/effects.h"
#include "actors/shared/exits.h"
#include "actors/shared/items.h"
#include "core/actor.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/platform.h"
#include "platform/platform_fixture.h"
#include "platform/pxtone.h"
#include "support/game_fixture.h"

namespace {

// Spawns items and holders, steps frames and reads the outcome from the status, the player and the
// actor table. The player is only a box placed on an item or moved away, and the test weapon
// delivers the strikes. A new pair needs two frames before its contact counts. Status and stage
// fields carry over between the cases of a loop, so each case sets those it depends on and, where
// frames matter, ends with one that drops the dead actors.
constexpr uint8_t kTestWeapon = 9; // a player's weapon that hits for 1
void initTestWeapon(ActorRecord* a) {
    a->layer = LayerPlayerAttack;
    a->damage = 1;
    a->hitPoints = 99;
}

class Items : public GameFixture {
  protected:
    void SetUp() override {
        standPlayer(); // a player that stands still
        registerKind(kTestWeapon, initTestWeapon, nullptr);
        GameFixture::SetUp();
        player()->hitPoints = 10;
        stageRecord.stage = 1;
        stageRecord.room = 1;
        // The sounds items make.
        for (auto [handle, name] :
             {std::pair{&assets.seHeart, "heart"}, std::pair{&assets.seWeapon, "weapon"},
              std::pair{&assets.seMeat, "meat"}, std::pair{&assets.se1up, "1up"},
              std::pair{&assets.seDestroy, "destroy"}}) {
            // 2205 samples at 22050 Hz make a tenth of a second of sound; the file has to exist
            // before loadSound is given its path.
            writeOgg(dataDir / "data" / "se" / (std::string(name) + ".ogg"), 2205, 22050);
            *handle = loadSound(("data\\se\\" + std::string(name) + ".ogg").c_str());
        }
    }
    // The sounds played since the last call, by file name.
    std::vector<std::string> soundsPlayed() {
        std::vector<std::string> names;
        // Cuts the folder off, so "data\se\heart.ogg" becomes "heart.ogg"; a path without a
        // backslash gives npos + 1 = 0 and stays whole.
        for (const std::string& path : platformEvents().soundsPlayed)
            names.push_back(path.substr(path.find_last_of('\\') + 1));
        platformClearEvents();
        return names;
    }
    // Moves the player's box (32 x 48) away from everything, or onto a screen point.
    void playerAway() { player()->x = -200; }
    // Centres the player on a 16 x 16 item at that point: for 100,180 its box spans 92 to 124 and
    // 164 to 212, leaving 8 pixels at each side and 16 above and below.
    void playerOn(int16_t x, int16_t y) {
        player()->x = static_cast<int16_t>(x - 8);
        player()->y = static_cast<int16_t>(y - 16);
    }
};

TEST_F(Items, EachTypeTakesEffectWhenTouchedAndIsGone) {
    struct Case {
        int type;
        int hearts, lives, held, lash, hitPoints;
        std::vector<std::string> sounds;
    };
    // Start: hearts 5, lives 3, nothing held, lash 1, hit points 10.
    const Case cases[] = {
        {ItemHeart, 6, 3, 0, 1, 10, {"heart.ogg"}},
        {ItemHeartsPlus5, 10, 3, 0, 1, 10, {"heart.ogg"}},
        {ItemLashUpgrade, 5, 3, 0, 2, 10, {"weapon.ogg"}},
        {ItemNothing, 5, 3, 0, 1, 10, {}},
        {ItemExtraLife, 5, 4, 0, 1, 10, {"1up.ogg"}},
        {ItemSubWeaponStraight, 5, 3, 3, 1, 10, {"weapon.ogg"}},
        {ItemSubWeaponReturning, 5, 3, 2, 1, 10, {"weapon.ogg"}},
        {ItemSubWeaponArc, 5, 3, 1, 1, 10, {"weapon.ogg"}},
        {ItemSubWeaponFlask, 5, 3, 4, 1, 10, {"weapon.ogg"}},
        {ItemMeat, 5, 3, 0, 1, 16, {"meat.ogg"}},
        {42, 5, 3, 0, 1, 10, {}}, // an unknown type does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The effects add up in shared state, so each case goes back to the same start before its
        // item is spawned.
        status.hearts = 5;
        status.lives = 3;
        status.heldSubWeapon = 0;
        status.lashLevel = 1;
        player()->hitPoints = 10;
        playerOn(100, 180);
        ActorRecord* item = spawnActor(KindItemPickup, 100, 180, 16, 16, c.type);
        // Called only to throw away earlier sounds, so that the later call reports this item
        // alone.
        soundsPlayed();
        stepFrames(2); // combat sees it from the second frame
        EXPECT_EQ(item->layer, LayerDead);
        EXPECT_EQ(soundsPlayed(), c.sounds);
        EXPECT_EQ(status.hearts, c.hearts);
        EXPECT_EQ(status.lives, c.lives);
        EXPECT_EQ(status.heldSubWeapon, c.held);
        EXPECT_EQ(status.lashLevel, c.lash);
        EXPECT_EQ(player()->hitPoints, c.hitPoints);
        stepFrame();
    }
    // Only the player is left: a taken item leaves the table once a further frame has run.
    EXPECT_EQ(actorCount, 1);
}

TEST_F(Items, AnItemGivingWhatThePlayerHasBecomesAHeart) {
    struct Case {
        int type, held, lash, becomes;
    };
    // Holding the same sub-weapon, or having the lash at level 2, turns the item into a heart;
    // holding a different one leaves it as it is.
    const Case cases[] = {
        {ItemLashUpgrade, 0, 2, ItemHeart},
        {ItemLashUpgrade, 0, 1, ItemLashUpgrade},
        {ItemSubWeaponStraight, 3, 1, ItemHeart},
        {ItemSubWeaponReturning, 2, 1, ItemHeart},
        {ItemSubWeaponArc, 1, 1, ItemHeart},
        {ItemSubWeaponFlask, 4, 1, ItemHeart},
        {ItemSubWeaponStraight, 2, 1, ItemSubWeaponStraight},
        {ItemSubWeaponFlask, 1, 1, ItemSubWeaponFlask},
        {ItemExtraLife, 4, 2, ItemExtraLife},
    };
    playerAway();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        status.heldSubWeapon = static_cast<uint8_t>(c.held);
        status.lashLevel = static_cast<uint8_t>(c.lash);
        ActorRecord* item = spawnActor(KindItemPickup, 100, 100, 16, 16, c.type);
        // Read before any frame runs, so the exchange has to happen at the spawn itself. The
        // picture must follow the new type, in cells 16 pixels wide.
        EXPECT_EQ(item->vars[ItemTypeSlot], c.becomes);
        EXPECT_EQ(item->srcX, 16 * c.becomes);
        item->layer = LayerDead;
    }
}

TEST_F(Items, ADifferentSubWeaponReplacesTheHeldOne) {
    status.heldSubWeapon = 2;
    playerOn(100, 180);
    spawnActor(KindItemPickup, 100, 180, 16, 16, ItemSubWeaponFlask);
    stepFrames(2);
    EXPECT_EQ(status.heldSubWeapon, 4);
}

TEST_F(Items, HopsFallsAndRestsOnTheFloor) {
    playerAway();
    ActorRecord* item = spawnActor(KindItemPickup, 100, 100, 16, 16, ItemHeart);
    stepFrame();
    // The first frame lifts it from 100 to 98 before it starts to fall; at rest its y is 195,
    // since 195 + 13 = 208.
    EXPECT_EQ(item->y, 98); // the hop
    stepFrames(80);
    EXPECT_EQ(item->y + 13, 208); // its foot point on the floor
    stepFrames(20);
    EXPECT_EQ(item->y + 13, 208);
}

TEST_F(Items, BlinksFrom241AndIsGoneAfter300ButStillCanBeTaken) {
    playerAway();
    ActorRecord* item = spawnActor(KindItemPickup, 100, 150, 16, 16, ItemHeart);
    stepFrames(241); // its clock ran 0..240
    EXPECT_EQ(item->layer, LayerPickup);
    std::vector<int> layers;
    // Of the clock values 241 to 246, 243 and 246 divide by 3, which are the third and sixth
    // entries below.
    for (int i = 0; i < 6; ++i) {
        stepFrame();
        layers.push_back(item->layer);
    }
    // frames 241..246: hidden when the frame is a multiple of 3
    EXPECT_EQ(layers, (std::vector<int>{LayerPickup, LayerPickup, LayerTrigger, LayerPickup, LayerPickup,
                                        LayerTrigger}));

    // Touched while hidden, it is taken all the same.
    status.hearts = 5;
    playerOn(item->x, item->y);
    // The item was left hidden by frame 246, so this touch is found in LayerTrigger. One frame is
    // enough, as the item has long been in the table.
    stepFrame();
    EXPECT_EQ(item->layer, LayerDead);
    EXPECT_EQ(status.hearts, 6);

    ActorRecord* left = spawnActor(KindItemPickup, 200, 150, 16, 16, ItemHeart);
    playerAway();
    // The clock reads 300 in the last of these frames and the item is still there; the next frame
    // takes it to 301 and ends it.
    stepFrames(301);
    EXPECT_NE(left->layer, LayerDead);
    stepFrame();
    EXPECT_EQ(live(KindItemPickup).size(), 0u);
}

TEST_F(Items, TheStageClearItemNeverExpiresAndFlashesThreeFramesInTwelve) {
    playerAway();
    ActorRecord* orbItem = spawnActor(KindItemPickup, 100, 150, 16, 16, ItemStageClearOrb);
    ActorRecord* life = spawnActor(KindItemPickup, 200, 150, 16, 16, ItemExtraLife);
    int orbFlashes = 0, lifeFlashes = 0;
    for (int i = 0; i < 12; ++i) {
        stepFrame();
        // The flash is seen as the sheet row at y 304. Twelve frames hold whole cycles of both
        // rhythms, so the counts don't depend on where a cycle starts.
        orbFlashes += orbItem->srcY == 304;
        lifeFlashes += life->srcY == 304;
    }
    EXPECT_EQ(orbFlashes, 3);
    EXPECT_EQ(lifeFlashes, 6);
    // Twice the 300 frames after which other items are gone.
    stepFrames(600);
    EXPECT_EQ(orbItem->layer, LayerPickup);
}

TEST_F(Items, TakingTheStageClearItemStartsTheTallyAndTheClearSong) {
    // Stages 5 and 6 lie on either side of the change from the clear song to the all-clear song.
    for (int stage : {1, 5, 6}) {
        SCOPED_TRACE(stage);
        stageRecord.stage = static_cast<uint8_t>(stage);
        platformClearEvents();
        // Looping and input are switched on first, so that finding them off below shows the item
        // did it.
        pxtone_Tune_SetLoop(1);
        input.inputEnabled = 1;
        player()->hitPoints = 3;
        playerOn(100, 180);
        spawnActor(KindItemPickup, 100, 180, 16, 16, ItemStageClearOrb);
        stepFrames(2);
        // 3 + 16 = 19: the gain is not cut off at the 16 the player has elsewhere.
        EXPECT_EQ(player()->hitPoints, 19);
        EXPECT_EQ(input.inputEnabled, 0);
        EXPECT_FALSE(platformMusicState().looping);
        // Look at the songs before calling soundsPlayed(), which ends by clearing the platform's
        // events.
        const auto& songs = platformEvents().songsStarted;
        ASSERT_FALSE(songs.empty());
        EXPECT_EQ(songs.back(), stage < 6 ? "bgm\\clear.ptcop" : "bgm\\all_clear.ptcop");
        EXPECT_EQ(live(KindStageClearTally).size(), 1u);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"meat.ogg"});
        // Removes the tally too, so that the next stage again finds exactly one.
        clearRoomActors();
        stepFrame();
    }
}

TEST_F(Items, AStruckHolderDropsItsItemWithItsBursts) {
    struct Case {
        uint8_t kind;
        std::vector<int> burstDelays;
        std::vector<int> burstYs;
    };
    // For a holder at y 100 the first burst is based 3 pixels higher, at 97. The stage's holder
    // adds two more, each 13 pixels lower and starting 5 counts later.
    const Case cases[] = {
        {KindStageItemHolder, {0, -5, -10}, {97, 110, 123}},
        {KindItemHolder, {0}, {97}},
    };
    playerAway();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ActorRecord* holder = spawnActor(c.kind, 60, 100, 16, 32, ItemLashUpgrade);
        stepFrames(3);
        EXPECT_EQ(holder->layer, LayerBreakable); // untouched, it stays
        ActorRecord* weapon = spawnActor(kTestWeapon, 64, 110, 8, 8);
        soundsPlayed();
        stepFrames(2);
        EXPECT_EQ(holder->layer, LayerDead);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"destroy.ogg"});
        std::vector<ActorRecord*> items = live(KindItemPickup);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->vars[ItemTypeSlot], ItemLashUpgrade);
        EXPECT_EQ(items[0]->x, 60);
        std::vector<int> delays, ys;
        for (ActorRecord* b : live(KindDestroyBurst)) {
            // A burst that started at -5 reads -4 here, so taking 1 off gives back its starting
            // delay.
            delays.push_back(static_cast<int>(b->vars[effects::BurstCounter]) - 1); // one update has run
            ys.push_back(static_cast<int>(b->vars[effects::BurstBaseY]));
        }
        EXPECT_EQ(delays, c.burstDelays);
        EXPECT_EQ(ys, c.burstYs);
        weapon->layer = LayerDead;
        clearRoomActors();
        stepFrame();
    }
}

// Stands for a door taken earlier in the pass: once armed, it clears the room's actors.
bool clearerArmed = false;
void clearWhenArmed(ActorRecord*) {
    if (clearerArmed) clearRoomActors();
}

TEST_F(Items, AHolderStruckAsItsRoomIsLeftDropsNothingIntoTheNext) {
    registerKind(kIdleKind, nullptr, clearWhenArmed);
    playerAway();
    for (uint8_t kind : {KindStageItemHolder, KindItemHolder}) {
        SCOPED_TRACE(int(kind));
        clearerArmed = false;
        // Actors take their turns in table order, so this one has to be spawned before the holder
        // to clear the room ahead of it.
        spawnActor(kIdleKind, 0, 0, 1, 1)->layer = LayerTrigger; // ahead of the holder in the table
        ActorRecord* holder = spawnActor(kind, 60, 100, 16, 32, ItemMeat);
        spawnActor(kTestWeapon, 64, 110, 8, 8);
        // Lets the weapon and holder settle into the table while the clearer is idle; the strike
        // lands in the next frame.
        stepFrame();
        clearerArmed = true;
        stepFrame(); // struck, and the room is left before the holder's turn
        // Zero hit points prove that the strike did land, so the missing drop comes from the room
        // change and not from a miss.
        EXPECT_EQ(holder->hitPoints, 0);
        EXPECT_EQ(holder->layer, LayerDead);
        // Nothing came alive in the next room: no item, no burst.
        for (int i = 1; i < actorCount; ++i)
            EXPECT_EQ(actorTable[i]->layer, LayerDead) << "kind " << int(actorTable[i]->kind);
        clearerArmed = false;
        stepFrame();
    }
}

TEST_F(Items, HoldersFlickerBetweenTwoCellsFourFramesEach) {
    playerAway();
    stageRecord.stage = 3;
    ActorRecord* stageHolder = spawnActor(KindStageItemHolder, 60, 100, 16, 32, ItemHeart);
    ActorRecord* holder = spawnActor(KindItemHolder, 100, 100, 16, 16, ItemHeart);
    EXPECT_EQ(stageHolder->srcY, 48);
    EXPECT_EQ(holder->srcY, 104);
    std::vector<int> cells;
    // Nine frames cover one full cycle of eight and the return to the first cell.
    for (int i = 0; i < 9; ++i) {
        stepFrame();
        cells.push_back(stageHolder->srcX);
        // Both holders flicker in step; the common one's cells lie 32 pixels further left on the
        // sheet, at 32 and 48.
        EXPECT_EQ(holder->srcX, stageHolder->srcX - 32);
    }
    EXPECT_EQ(cells, (std::vector<int>{64, 64, 64, 64, 80, 80, 80, 80, 64}));
}

TEST_F(Items, OnNormalSomeRoomsSwapTheStraightShotInTheirHolders) {
    struct Case {
        uint8_t difficulty, stage, room;
        int dropped;
    };
    // Two rows show a swap on Normal. The others keep the straight shot: the same rooms on a
    // harder setting, and a Normal room that has no swap.
    const Case cases[] = {
        {DifficultyNormal, 3, 1, ItemSubWeaponArc},       {DifficultyHard, 3, 1, ItemSubWeaponStraight},
        {DifficultyNormal, 4, 9, ItemSubWeaponReturning}, {DifficultyExpert, 4, 9, ItemSubWeaponStraight},
        {DifficultyNormal, 3, 2, ItemSubWeaponStraight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << " " << int(c.stage) << "-" << int(c.room));
        settings.difficulty = c.difficulty;
        stageRecord.stage = c.stage;
        stageRecord.room = c.room;
        // The choice is made at the spawn, so the holder's slot can be read without breaking it.
        EXPECT_EQ(spawnActor(KindItemHolder, 60, 100, 16, 16, ItemSubWeaponStraight)->vars[HolderItem],
                  c.dropped);
        // The stage's own holders keep their item.
        EXPECT_EQ(spawnActor(KindStageItemHolder, 60, 100, 16, 16, ItemSubWeaponStraight)->vars[HolderItem],
                  ItemSubWeaponStraight);
        clearRoomActors();
        stepFrame();
    }
}

} // namespace
