// Holders broken by the player's own lash, and the item walked into and taken.
#include <gtest/gtest.h>

#include "actors/shared/items.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

// Plays the whole exchange with the real player: one frame of attack input starts the lash, the
// holder breaks, and walking right takes the fallen item. Both holder kinds run through the same
// steps with one player, so each pass first empties the held sub-weapon and puts the player back
// at x 32.
class ItemsWithPlayer : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        stageRecord.stage = 1;
        stageRecord.room = 1;
    }
    ActorRecord* liveOfKind(uint8_t kind) {
        // Starts at 1 because slot 0 is the player; a dead actor still in the table counts as
        // gone.
        for (int i = 1; i < actorCount; ++i)
            if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead) return actorTable[i];
        return nullptr;
    }
};

TEST_F(ItemsWithPlayer, TheLashBreaksAHolderAndTheDroppedItemIsWalkedInto) {
    for (uint8_t kind : {KindItemHolder, KindStageItemHolder}) {
        SCOPED_TRACE(int(kind));
        status.heldSubWeapon = 0;
        player()->x = 32;
        stepFrames(5);
        ActorRecord* holder = spawnActor(kind, 80, 164, 16, 32, ItemSubWeaponFlask);
        stepFrames(20);
        EXPECT_EQ(holder->layer, LayerBreakable); // it waits to be struck

        setInput(InputAttackDefault);
        stepFrame();
        setInput(0);
        int frames = 0;
        // The limit of 30 frames turns a missed swing into a failed assertion instead of an
        // endless loop.
        while (liveOfKind(kind) != nullptr && frames < 30) {
            stepFrame();
            ++frames;
        }
        ASSERT_EQ(liveOfKind(kind), nullptr);
        ActorRecord* item = liveOfKind(KindItemPickup);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->vars[ItemTypeSlot], ItemSubWeaponFlask);
        stepFrames(40); // it lands beside the player
        EXPECT_EQ(item->y + 13, 208);
        // Landing beside the player must not count as a touch; the walk below has to take it.
        EXPECT_EQ(status.heldSubWeapon, 0);

        setInput(InputRight);
        frames = 0;
        while (item->layer != LayerDead && frames < 60) {
            stepFrame();
            ++frames;
        }
        setInput(0);
        EXPECT_EQ(item->layer, LayerDead);
        EXPECT_EQ(status.heldSubWeapon, 4);
        stepFrames(30);
    }
}

} // namespace
