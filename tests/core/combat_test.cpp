// Combat between the layer lists, with inert stand-ins for the player, its weapons and the spark.
#include <gtest/gtest.h>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

constexpr uint8_t kTarget = 3; // a kind without an arm in the game

// Tests that drive combat by hand follow one order: make the actors, set their fields, call
// file(), then resolveCombat(). An actor's new layer counts for combat only after file() has
// rebuilt the lists. Tests about timing across frames use stepFrame() instead.
class Combat : public GameFixture {
  protected:
    void SetUp() override {
        // Null handlers leave these kinds without behaviour of their own, so positions, damage and
        // hit points stay as a test sets them and a changed value comes from combat. They are
        // registered before the base SetUp, after which player() is expected to return a record.
        for (uint8_t kind :
             {KindPlayer, KindLashStrike, KindSubWeaponStraight, KindSubWeaponArc, KindHitSpark})
            registerKind(kind, nullptr, nullptr);
        GameFixture::SetUp();
        p = player();
        // The expected player values below count down from this 16, for example 16 - 3 = 13.
        p->hitPoints = 16;
        p->x = 100;
        p->y = 100; // hitbox (100, 100)-(132, 148)
    }
    // The layer is set after the spawn and replaces whatever the spawn gave. The default size is
    // 16 x 16, so an actor at (110, 110) lies inside the player's hitbox and one at (10, 10) lies
    // clear of it.
    ActorRecord* make(uint8_t kind, uint8_t layer, int16_t x, int16_t y, int16_t w = 16, int16_t h = 16) {
        ActorRecord* a = spawnActor(kind, x, y, w, h);
        a->layer = layer;
        return a;
    }
    // Files every actor into its layer's list, as the end of an actor pass does.
    void file() { updateActors(); }
    // Scans the table rather than a layer list, so it also counts sparks that combat has just
    // spawned and that no file() has filed yet.
    int sparks() {
        int n = 0;
        for (int i = 0; i < actorCount; ++i)
            n += actorTable[i]->kind == KindHitSpark;
        return n;
    }
    ActorRecord* p = nullptr;
};

TEST_F(Combat, ContactDamageIsScaledByDifficulty) {
    struct Case {
        uint8_t difficulty;
        int factor;
        int16_t hpAfter;
    };
    // Difficulties 0 and 1 share factor 1, so 3 damage leaves 16 - 3 = 13. Difficulty 2 doubles it
    // to 6 and leaves 10.
    for (const Case& c : {Case{0, 1, 13}, Case{1, 1, 13}, Case{2, 2, 10}}) {
        settings.difficulty = c.difficulty;
        EXPECT_EQ(difficultyFactor(), c.factor);
        p->hitPoints = 16;
        // The previous case's hit left 120 frames of invulnerability, which would block this one.
        invulnFrames(*p) = 0;
        ActorRecord* e = make(kTarget, LayerEnemy, 110, 110);
        e->damage = 3;
        file();
        resolveCombat();
        EXPECT_EQ(p->hitPoints, c.hpAfter) << int(c.difficulty);
        EXPECT_EQ(invulnFrames(*p), 120.0);
        // The enemy has to go before the next case, or two harmful enemies would overlap the
        // player.
        e->layer = LayerDead;
        removeDeadActors();
    }
}

TEST_F(Combat, OnlyTheFirstEnemyTouchingThePlayerHurtsItAndHarmlessOnesNever) {
    ActorRecord* harmless = make(kTarget, LayerEnemy, 110, 110);
    harmless->damage = DamageNone;
    ActorRecord* first = make(kTarget, LayerEnemy, 105, 105);
    first->damage = 2;
    ActorRecord* second = make(kTarget, LayerEnemy, 115, 115);
    second->damage = 5;
    file();
    resolveCombat();
    // The harmless enemy comes first in the table but does not use up the turn: the next one takes
    // 16 - 2 = 14, and the third's 5 is not added.
    EXPECT_EQ(p->hitPoints, 14);
    // Still invulnerable next frame: nothing more.
    resolveCombat();
    EXPECT_EQ(p->hitPoints, 14);
    // Once the count has run out, the first harmful one in table order hurts again.
    invulnFrames(*p) = 0;
    resolveCombat();
    EXPECT_EQ(p->hitPoints, 12);
}

TEST_F(Combat, HazardsHurtAndAreToldWhilePickupsAndTriggersAreToldEveryFrame) {
    ActorRecord* hazard = make(kTarget, LayerHazard, 110, 110);
    hazard->damage = 4;
    ActorRecord* pickup = make(kTarget, LayerPickup, 110, 110);
    // The trigger's box spans (0, 0)-(320, 240), so the player is inside it, while the far pickup
    // at (200, 10) lies outside the player's box and must stay untold.
    ActorRecord* trigger = make(kTarget, LayerTrigger, 0, 0, 320, 240);
    ActorRecord* farPickup = make(kTarget, LayerPickup, 200, 10);
    file();
    resolveCombat();
    EXPECT_EQ(p->hitPoints, 12);
    EXPECT_EQ(hazard->vars[VarTouch], TouchSignal);
    EXPECT_EQ(pickup->vars[VarTouch], TouchSignal);
    EXPECT_EQ(trigger->vars[VarTouch], TouchSignal);
    EXPECT_EQ(farPickup->vars[VarTouch], 0.0);

    // While the player is invulnerable the hazard neither hurts nor is told; the others still are.
    hazard->vars[VarTouch] = pickup->vars[VarTouch] = trigger->vars[VarTouch] = 0;
    // The signals were zeroed by hand just before, so a value found after this pass was written by
    // this pass and is not left over from the first.
    resolveCombat();
    EXPECT_EQ(p->hitPoints, 12);
    EXPECT_EQ(hazard->vars[VarTouch], 0.0);
    EXPECT_EQ(pickup->vars[VarTouch], TouchSignal);
    EXPECT_EQ(trigger->vars[VarTouch], TouchSignal);
}

TEST_F(Combat, NothingIsResolvedOnceThePlayerIsDown) {
    p->hitPoints = 0;
    ActorRecord* pickup = make(kTarget, LayerPickup, 110, 110);
    ActorRecord* enemy = make(kTarget, LayerEnemy, 10, 10);
    enemy->hitPoints = 5;
    // The weapon overlaps the enemy and the pickup overlaps the player, so both pairs would react
    // if the player had hit points left. The zero alone stops them.
    ActorRecord* weapon = make(KindSubWeaponArc, LayerPlayerAttack, 10, 10);
    weapon->damage = 2;
    file();
    resolveCombat();
    EXPECT_EQ(pickup->vars[VarTouch], 0.0);
    EXPECT_EQ(enemy->hitPoints, 5);
    EXPECT_EQ(sparks(), 0);
}

// Both points come from hitboxes, not from the actors' x and y. The weapon's corner is (0 + 2, 15
// + 4) = (2, 19), and the centre uses whole-number halves, 11 / 2 = 5 and 7 / 2 = 3.
TEST_F(Combat, WeaponHitSpawnsASparkAtTheWeaponsCornerAimedAtTheTargetsCentre) {
    ActorRecord* enemy = make(kTarget, LayerEnemy, 10, 20, 16, 16);
    enemy->hitX = 3;
    enemy->hitY = 1;
    enemy->hitW = 11; // centre 10 + 3 + 5 = 18
    enemy->hitH = 7;  // centre 20 + 1 + 3 = 24
    enemy->hitPoints = 5;
    ActorRecord* weapon = make(KindSubWeaponArc, LayerPlayerAttack, 0, 15, 24, 10);
    weapon->hitX = 2;
    weapon->hitY = 4;
    weapon->hitW = 20;
    weapon->hitH = 6;
    weapon->damage = 2;
    weapon->hitPoints = 99;
    file();
    resolveCombat();
    EXPECT_EQ(enemy->hitPoints, 3);
    EXPECT_EQ(enemy->hitTimer, 20);
    // A hit costs the weapon one hit point whatever its damage: 99 becomes 98 although the target
    // lost 2.
    EXPECT_EQ(weapon->hitPoints, 98);
    ASSERT_EQ(actorTable[actorCount - 1]->kind, KindHitSpark);
    const ActorRecord* spark = actorTable[actorCount - 1];
    EXPECT_EQ(spark->x, 2);
    EXPECT_EQ(spark->y, 19);
    EXPECT_EQ(spark->width, 8);
    EXPECT_EQ(spark->height, 8);
    const double params[6] = {0, 18, 24, 20, 6, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(spark->vars[i], params[i]) << i;
}

TEST_F(Combat, HitSoundPlaysOnlyForTargetsThatSurviveTheHit) {
    assets.seHit = dxLoadSoundMem("data\\se\\hit.ogg", 3, -1); // plays are logged without the file
    struct Case {
        uint8_t layer;
        int16_t hitPoints;
        size_t sounds;
    };
    // With 2 damage, 3 hit points leave 1 and the sound plays. An enemy with 2 ends at exactly 0,
    // which already counts as not surviving, and a breakable with 1 ends at -1, as hit points are
    // not clamped at 0.
    for (const Case& c : {Case{LayerEnemy, 3, 1}, Case{LayerEnemy, 2, 0}, Case{LayerBreakable, 3, 1},
                          Case{LayerBreakable, 1, 0}}) {
        ActorRecord* target = make(kTarget, c.layer, 10, 10);
        target->hitPoints = c.hitPoints;
        ActorRecord* weapon = make(KindSubWeaponArc, LayerPlayerAttack, 10, 10);
        weapon->damage = 2;
        file();
        // Cleared right before combat so that the count below holds only this pass's sounds.
        platformClearEvents();
        resolveCombat();
        EXPECT_EQ(target->hitPoints, c.hitPoints - 2);
        EXPECT_EQ(platformEvents().soundsPlayed.size(), c.sounds) << int(c.layer) << " " << c.hitPoints;
        target->layer = weapon->layer = LayerDead;
        // The hit's sparks are marked dead along with the pair, so the next case does not start
        // with leftovers.
        for (int i = 0; i < actorCount; ++i)
            if (actorTable[i]->kind == KindHitSpark) actorTable[i]->layer = LayerDead;
        removeDeadActors();
    }
}

TEST_F(Combat, LashHitsEachTargetOncePerSwing) {
    ActorRecord* enemy = make(kTarget, LayerEnemy, 10, 10);
    enemy->hitPoints = 20;
    ActorRecord* block = make(kTarget, LayerBreakable, 12, 12);
    block->hitPoints = 20;
    ActorRecord* lash = make(KindLashStrike, LayerPlayerAttack, 0, 0, 40, 40);
    lash->damage = 2;
    lash->hitPoints = 50;
    p->srcX = 128; // the extended cell
    // Several frames of overlap must still cost only one hit, 20 - 2 = 18. The target's hitFlag
    // marks it as already struck in this swing.
    for (int frame = 0; frame < 6; ++frame)
        stepFrame();
    EXPECT_EQ(enemy->hitPoints, 18);
    EXPECT_EQ(block->hitPoints, 18);
    EXPECT_EQ(enemy->hitFlag, 1);
    EXPECT_EQ(enemy->hitTimer, 0); // the lash leaves the cooldown alone
    // The swing ends (another cell, the strike gone) and a new one begins: one more hit each.
    p->srcX = 96;
    lash->layer = LayerEffect;
    // The layer change has to reach the lists before the step, or combat would still find the lash
    // among the player's attacks.
    file();
    stepFrame();
    EXPECT_EQ(enemy->hitFlag, 0);
    EXPECT_EQ(block->hitFlag, 0);
    p->srcX = 128;
    lash->layer = LayerPlayerAttack;
    file();
    stepFrames(3);
    EXPECT_EQ(enemy->hitPoints, 16);
    EXPECT_EQ(block->hitPoints, 16);
}

TEST_F(Combat, OtherWeaponsHitAgainAfterTheTargetsCooldown) {
    ActorRecord* enemy = make(kTarget, LayerEnemy, 10, 10);
    enemy->hitPoints = 100;
    ActorRecord* block = make(kTarget, LayerBreakable, 12, 12);
    block->hitPoints = 100;
    ActorRecord* arc = make(KindSubWeaponArc, LayerPlayerAttack, 0, 0, 40, 40);
    arc->damage = 1;
    arc->hitPoints = 99;
    stepFrame(); // files the lists
    // 61 passes are just enough for both rhythms to land their last hit on the same pass; with 60
    // the enemy would have taken 3 hits and the block 2.
    stepFrames(61);
    // Hits in the passes that start with the cooldown at 0: every 20 and every 30 passes.
    EXPECT_EQ(enemy->hitPoints, 100 - 4); // passes 1, 21, 41, 61
    EXPECT_EQ(block->hitPoints, 100 - 3); // passes 1, 31, 61
    // The arc pays for hits on both targets: 4 on the enemy and 3 on the block make 7.
    EXPECT_EQ(arc->hitPoints, 99 - 7);
}

TEST_F(Combat, StraightShotMeetsOnlyTheFirstEnemyInListOrder) {
    ActorRecord* immune = make(kTarget, LayerEnemy, 10, 10);
    immune->hitPoints = 5;
    // A touch value of -1 makes an enemy immune to the shot, yet it still counts as the enemy the
    // shot met.
    immune->vars[VarTouch] = -1;
    ActorRecord* behind = make(kTarget, LayerEnemy, 12, 12);
    behind->hitPoints = 5;
    ActorRecord* block = make(kTarget, LayerBreakable, 12, 12);
    block->hitPoints = 5;
    block->vars[VarTouch] = -1; // breakables have no immunity
    ActorRecord* shot = make(KindSubWeaponStraight, LayerPlayerAttack, 0, 0, 40, 40);
    shot->damage = 1;
    file();
    resolveCombat();
    EXPECT_EQ(immune->hitPoints, 5);
    EXPECT_EQ(behind->hitPoints, 5); // the immune one stopped the shot
    // The limit of one target applies to enemies only, so the same pass also damages the block,
    // which gives the single spark.
    EXPECT_EQ(block->hitPoints, 4);
    EXPECT_EQ(sparks(), 1);

    immune->layer = LayerEffect; // out of the way: now the one behind is first
    block->layer = LayerEffect;
    file();
    resolveCombat();
    EXPECT_EQ(behind->hitPoints, 4);
}

TEST_F(Combat, AnySpentWeaponStillHitsEveryTargetItOverlapsThatFrame) {
    ActorRecord* a = make(kTarget, LayerEnemy, 10, 10);
    ActorRecord* b = make(kTarget, LayerEnemy, 14, 14);
    a->hitPoints = b->hitPoints = 3;
    ActorRecord* arc = make(KindSubWeaponArc, LayerPlayerAttack, 0, 0, 40, 40);
    arc->damage = 1; // one hit point, from the constructor
    file();
    // The arc falls from 1 to 0 on the first enemy and to -1 on the second: reaching 0 does not
    // end its pass over the targets.
    resolveCombat();
    EXPECT_EQ(a->hitPoints, 2);
    EXPECT_EQ(b->hitPoints, 2);
    EXPECT_EQ(arc->hitPoints, -1);
    EXPECT_EQ(sparks(), 2);
}

TEST_F(Combat, SparksIntoAFullTableAreRefusedSafely) {
    // The fillers sit on the effect layer at (300, 300), away from the fight. Two slots stay free
    // for the targets made next, which fill the table exactly.
    while (actorCount < kActorTableSize - 2)
        make(kTarget, LayerEffect, 300, 300);
    ActorRecord* a = make(kTarget, LayerEnemy, 10, 10);
    a->hitPoints = 9;
    ActorRecord* b = make(kTarget, LayerBreakable, 10, 10);
    b->hitPoints = 9;
    ASSERT_EQ(actorCount, kActorTableSize);
    // The first filler becomes a weapon, so the table is full when it hits.
    actorTable[1]->kind = KindSubWeaponArc;
    // Slot 0 holds the player, so slot 1 is the first filler. Its 40 x 40 hitbox at the origin
    // covers both targets at (10, 10).
    actorTable[1]->layer = LayerPlayerAttack;
    actorTable[1]->x = 0;
    actorTable[1]->y = 0;
    actorTable[1]->hitW = actorTable[1]->hitH = 40;
    actorTable[1]->damage = 1;
    actorTable[1]->hitPoints = 99;
    file();
    resolveCombat();
    // Both targets still lose their hit point, so damage does not depend on whether a spark finds
    // a slot, and the count stays at the table's size.
    EXPECT_EQ(a->hitPoints, 8);
    EXPECT_EQ(b->hitPoints, 8);
    EXPECT_EQ(actorCount, kActorTableSize);
}

} // namespace
