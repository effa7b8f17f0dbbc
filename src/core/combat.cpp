// Combat between the layer lists: the player's weapons against enemies and breakables, enemies and
// hazards against the player, and the touch signal to pickups, triggers and hazards that hurt.
#include "core/actor.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/state.h"

namespace {

// The lash strike shows its extended cell while the player's srcX is 128.
constexpr int16_t kLashExtendedCell = 128;
constexpr int32_t kEnemyHitCooldown = 20;
constexpr int32_t kBreakableHitCooldown = 30;
constexpr double kHurtInvulnerability = 120.0;

bool overlaps(uint8_t a, uint8_t b) {
    return actorsOverlap(a, b) == 1.0;
}

// A weapon hit: the spark appears at the weapon's hitbox corner and flies toward the centre of the
// target's hitbox.
void hitTarget(ActorRecord* weapon, ActorRecord* target, int32_t cooldown) {
    if (weapon->kind == KindLashStrike)
        target->hitFlag = 1;
    else
        target->hitTimer = cooldown;
    target->hitPoints = wrap16(target->hitPoints - weapon->damage);
    weapon->hitPoints = wrap16(weapon->hitPoints - 1);
    spawnActor(KindHitSpark, wrap16(weapon->x + weapon->hitX), wrap16(weapon->y + weapon->hitY), 8, 8, 0,
               target->x + target->hitX + target->hitW / 2, target->y + target->hitY + target->hitH / 2,
               weapon->hitW, weapon->hitH, 0);
    if (target->hitPoints > 0) playSe(assets.seHit);
}

// The lash hits a target once per swing; other weapons only once its cooldown has run out.
bool canHit(const ActorRecord* weapon, const ActorRecord* target) {
    return (weapon->kind > KindLashStrike || target->hitFlag == 0) &&
           (weapon->kind == KindLashStrike || target->hitTimer == 0);
}

} // namespace

int difficultyFactor() {
    const int d = settings.difficulty;
    return 1 + d - (d * d) % 3;
}

void resolveCombat() {
    if (actorCount == 0) return;
    ActorRecord* p = actorTable[0];
    if (p->hitPoints <= 0) return;
    const int factor = difficultyFactor();
    const bool lashExtended = p->srcX == kLashExtendedCell;

    const LayerList& enemies = layerLists[LayerEnemy];
    const LayerList& breakables = layerLists[LayerBreakable];

    for (int n = 0; n < enemies.count; ++n) {
        ActorRecord* e = actorTable[enemies.index[n]];
        if (!lashExtended) e->hitFlag = 0;
        if (overlaps(enemies.index[n], 0) && e->damage != DamageNone && p->vars[VarInvulnerable] <= 0.0) {
            p->hitPoints = wrap16(p->hitPoints - e->damage * factor);
            p->vars[VarInvulnerable] = kHurtInvulnerability;
        }
    }
    for (int n = 0; n < breakables.count; ++n)
        if (!lashExtended) actorTable[breakables.index[n]]->hitFlag = 0;

    const LayerList& weapons = layerLists[LayerPlayerAttack];
    for (int w = 0; w < weapons.count; ++w) {
        ActorRecord* weapon = actorTable[weapons.index[w]];
        for (int n = 0; n < enemies.count; ++n) {
            ActorRecord* e = actorTable[enemies.index[n]];
            if (!overlaps(enemies.index[n], weapons.index[w])) continue;
            if (e->vars[VarTouch] >= 0.0 && canHit(weapon, e)) hitTarget(weapon, e, kEnemyHitCooldown);
            // The straight shot meets at most one enemy a frame, hit or not.
            if (weapon->kind == KindSubWeaponStraight) break;
        }
        for (int n = 0; n < breakables.count; ++n) {
            ActorRecord* b = actorTable[breakables.index[n]];
            if (!lashExtended) b->hitFlag = 0;
            if (overlaps(breakables.index[n], weapons.index[w]) && canHit(weapon, b))
                hitTarget(weapon, b, kBreakableHitCooldown);
        }
    }

    const LayerList& hazards = layerLists[LayerHazard];
    for (int n = 0; n < hazards.count; ++n) {
        ActorRecord* h = actorTable[hazards.index[n]];
        if (overlaps(hazards.index[n], 0) && p->vars[VarInvulnerable] <= 0.0) {
            p->hitPoints = wrap16(p->hitPoints - h->damage * factor);
            h->vars[VarTouch] = TouchSignal;
            p->vars[VarInvulnerable] = kHurtInvulnerability;
        }
    }

    for (uint8_t layer : {static_cast<uint8_t>(LayerPickup), static_cast<uint8_t>(LayerTrigger)}) {
        const LayerList& list = layerLists[layer];
        for (int n = 0; n < list.count; ++n)
            if (overlaps(list.index[n], 0)) actorTable[list.index[n]]->vars[VarTouch] = TouchSignal;
    }
}
