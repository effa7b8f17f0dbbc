// The shared effects and shots.
#include "actors/shared/effects.h"

#include "core/actor.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"

namespace {

bool isDead(const ActorRecord* a) {
    return a->layer == LayerDead;
}

bool offScreen(const ActorRecord* a) {
    return a->x + a->width < 0 || a->x > 320 || a->y > 240 || a->y + a->height < 0;
}

// The burst's seven steps: cell, size, and the offset that centres the cell in a 16x16 box.
struct BurstStep {
    int16_t srcX, srcY, width, height, offX, offY;
};
constexpr BurstStep kBurstSteps[] = {
    {8, 88, 4, 7, 6, 9},    {8, 95, 6, 9, 5, 7},   {14, 88, 10, 16, 3, 1}, {24, 88, 14, 16, 1, 1},
    {38, 88, 12, 16, 2, 1}, {50, 88, 10, 8, 3, 1}, {50, 96, 12, 8, 3, 1},
};
constexpr int kBurstStepCount = sizeof(kBurstSteps) / sizeof(kBurstSteps[0]);

// A burst is hidden from birth when the table holds more than this many actors, itself included.
constexpr int kBurstTableGuard = 117;

} // namespace

ActorRecord* spawnDestroyBurst(int16_t x, int16_t y, int32_t delay, int32_t layer) {
    return spawnActor(KindDestroyBurst, 0, 0, 1, 1, delay, x, y, 0, 0, layer);
}

// --- DestroyBurst --------------------------------------------------------------------------------

void initDestroyBurst(ActorRecord* a) {
    if (a->vars[5] == 0) a->vars[5] = LayerScenery;
    a->layer = toU8(a->vars[5]);
    if (actorCount > kBurstTableGuard) a->layer = LayerDead;
    a->picture = assets.commonPicture;
}

void updateDestroyBurst(ActorRecord* a) {
    // The base point rides with the world.
    a->x = toI16(a->vars[1]);
    a->y = toI16(a->vars[2]);
    moveActorScrolled(a, 0, 0);
    a->vars[1] = a->x;
    a->vars[2] = a->y;

    if (!isDead(a)) {
        if (a->vars[0] >= 0) {
            a->layer = toU8(a->vars[5]);
            int64_t step = whole(a->vars[0]) / 3;
            if (step >= kBurstStepCount) {
                a->layer = LayerDead;
            } else {
                const BurstStep& s = kBurstSteps[step];
                a->srcX = s.srcX;
                a->srcY = s.srcY;
                a->width = s.width;
                a->height = s.height;
                a->x = wrap16(a->x + s.offX);
                a->y = wrap16(a->y + s.offY);
            }
        } else {
            a->layer = LayerTrigger; // still waiting: hidden
        }
    }
    a->vars[0] += 1;
}

// --- HitSpark --------------------------------------------------------------------------------------

void initHitSpark(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = assets.commonPicture;
    // The weapon box's point nearest the target's centre, horizontally.
    double targetX = a->vars[1];
    double rightEdge = a->vars[3] + a->x;
    if (targetX > rightEdge)
        a->x = toI16(rightEdge);
    else if (targetX >= a->x)
        a->x = toI16(targetX);
    a->y = wrap16(a->y + whole(a->vars[4]) / 2);
    a->x = wrap16(a->x - 4);
    a->y = wrap16(a->y - 5);
    a->srcX = 0;
    a->srcY = 88;
}

void updateHitSpark(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->vars[0] += 1;
    if (a->vars[0] >= 5) a->layer = LayerDead;
}

// --- FadeIn ----------------------------------------------------------------------------------------

void initFadeIn(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateFadeIn(ActorRecord* a) {
    if (stageRecord.stage == 7) {
        // The ending stays dark until its clock has run for a while.
        if (stageRecord.stageFlagTable[1] > 120) a->vars[1] += 1;
    } else {
        a->vars[1] += 32;
    }
    if (a->vars[1] > 255) {
        a->vars[1] = 255;
        a->layer = LayerDead;
    }
    int bright = static_cast<int>(toI32(a->vars[1]));
    dxSetDrawBright(bright, bright, bright);
}

// --- BreakPiece ------------------------------------------------------------------------------------

void initBreakPiece(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = assets.commonPicture;
    a->vars[7] = dxGetRand(3);
    a->vars[3] = -(dxGetRand(4) + 1);
    // Away from the player's side.
    a->vars[6] = (player() != nullptr && player()->x + 10 < a->x) ? 1 : -1;
    a->facing = toI16(a->vars[0]);
    a->srcX = toI16(a->vars[4]);
    a->srcY = toI16(a->vars[5]);
}

void updateBreakPiece(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    int64_t t = whole(a->vars[1]);
    switch (whole(a->vars[7])) {
    case 0:
        a->vars[2] = static_cast<double>(t % 2 + 1);
        break;
    case 3:
        a->vars[2] = static_cast<double>(t % 2);
        break;
    default:
        a->vars[2] = a->vars[7];
        break;
    }
    a->vars[2] *= a->vars[6];
    if (t % 3 == 1 && a->vars[3] < 6) a->vars[3] += 1;
    if (a->y > 240) a->layer = LayerDead;
    a->vars[1] += 1;
}

// --- ScatterBit ------------------------------------------------------------------------------------

void initScatterBit(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = assets.commonPicture;
    a->srcY = toI16(a->vars[0] + 82);
    a->srcX = toI16(8 * a->vars[5]);
    a->vars[0] = 0;
}

void updateScatterBit(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    if (offScreen(a)) a->layer = LayerDead;
    int64_t t = whole(a->vars[1]);
    if (a->vars[0] == 0 && a->vars[1] == a->vars[4]) a->vars[0] = 1;
    if (a->vars[0] == 1) {
        // Drifting down like a feather, swaying with its cell.
        if (t % 6 == 0) {
            a->srcX = wrap16(a->srcX + 8);
            if (a->srcX > 24) a->srcX = 0;
        }
        a->vars[2] = a->srcX <= 8 ? -1 : 1;
        a->vars[3] = 1;
    }
    a->vars[1] += 1;
}

// --- HurtBox ---------------------------------------------------------------------------------------

void initHurtBox(ActorRecord* a) {
    a->layer = LayerHazard;
    if (a->vars[0] >= 0) {
        a->damage = toI8(a->vars[0]);
        // On NORMAL the stage's standard contact damage is halved.
        int standard = (stageRecord.stage + 1) / 2 + 1;
        if (settings.difficulty == DifficultyNormal && a->damage == 2 * standard) a->damage = toI8(standard);
        a->picture = assets.commonPicture;
        a->hitW = a->width;
        a->hitH = a->height;
        a->width = 0;
        a->height = 0;
    } else {
        a->layer = toU8(a->vars[1]);
        a->picture = stageRecord.stagePicture;
        a->srcX = toI16(a->vars[2]);
        a->srcY = toI16(a->vars[3]);
    }
}

void updateHurtBox(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    bool remove = false;
    if (a->vars[6] == 360 && a->layer == LayerAboveTile4) remove = true;
    if (stageRecord.stage == 7 && a->layer == LayerFront && stageRecord.stageFlagTable[1] > 1280) {
        // The ending's foreground fades to black, then goes.
        auto lower = [](uint8_t v) -> uint8_t { return v > 5 ? static_cast<uint8_t>(v - 5) : 0; };
        a->tintR = lower(a->tintR);
        a->tintG = lower(a->tintG);
        a->tintB = lower(a->tintB);
        if (a->tintR == 0) remove = true;
    }
    if (stageRecord.stage == 6 && stageRecord.room == 7 && stageRecord.cameraY == 0 &&
        stageRecord.cameraX + a->x < 896)
        remove = true;
    if (a->vars[5] > 0 && a->vars[6] == a->vars[5] && stageRecord.stage >= 5) remove = true;
    if (remove) a->layer = LayerDead;
    a->vars[6] += 1;
}

// --- BlockDebris and BodyPartDebris ----------------------------------------------------------------

namespace {

// Blinking on the scenery layer: shown two frames of four.
void blink(ActorRecord* a, double clock) {
    a->layer = whole(clock) % 4 < 2 ? LayerScenery : LayerTrigger;
}

// The falling part shared by both debris kinds: steps 1, 3 (not landed), 4 and 5 around the
// kind's own landed step.
template <typename Landed> void updateDebris(ActorRecord* a, bool landed, Landed onLanded) {
    if (landed) {
        a->vars[2] = 0;
        a->vars[3] = 0;
        onLanded();
        a->vars[6] += 1;
    } else if (whole(a->vars[1]) % 4 == 3) {
        a->vars[3] += 1;
    }
    // Drag against the x speed.
    if (whole(a->vars[1]) % 2 == 0) {
        if (a->vars[2] < 0)
            a->x = wrap16(a->x + 1);
        else if (a->vars[2] > 0)
            a->x = wrap16(a->x - 1);
    }
    a->vars[1] += 1;
}

int worldBottom(const ActorRecord* a) {
    return stageRecord.cameraY + a->y + a->height;
}

} // namespace

void initBlockDebris(ActorRecord* a) {
    a->layer = (stageRecord.stage == 6 && stageRecord.room == 1) ? LayerAboveTile2 : LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->srcX = toI16(a->vars[0]);
    a->srcY = toI16(a->vars[4]);
}

void updateBlockDebris(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    if (stageRecord.stage == 5 && !isDead(a) && (a->srcX == 248 || stageRecord.room == 10))
        blink(a, a->vars[1]);
    updateDebris(a, worldBottom(a) > a->vars[5], [a] {
        if (!isDead(a)) blink(a, a->vars[6]);
        if (a->vars[6] > 20) a->layer = LayerDead;
    });
}

void initBodyPartDebris(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = assets.commonPicture;
    a->srcX = toI16(a->vars[4]);
    a->srcY = toI16(a->vars[5]);
    a->facing = toI16(a->vars[1]);
    a->vars[1] = 0;
}

void updateBodyPartDebris(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    updateDebris(a, worldBottom(a) >= a->vars[0], [a] {
        if (isDead(a)) return;
        blink(a, a->vars[6]);
        if (a->vars[6] <= 10) return;
        a->layer = LayerDead;
        if (a->srcY < 80) {
            int s = a->width < 10 ? 4 : 0;
            spawnDestroyBurst(wrap16(a->x - s), a->y);
            if (a->height > 20) spawnDestroyBurst(wrap16(a->x - s), wrap16(a->y + 14));
        } else if (a->width > 70) {
            int16_t by = toI16(a->y - (16 - a->height) / 2.0);
            for (int i = 0; i < 5; ++i)
                spawnDestroyBurst(wrap16(a->x - 2 + 16 * i), by);
        } else {
            spawnDestroyBurst(toI16(a->x - (16 - a->width) / 2.0), toI16(a->y - (16 - a->height) / 2.0));
        }
    });
}

// --- SplashDrop ------------------------------------------------------------------------------------

void initSplashDrop(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    a->srcX = a->vars[1] == 0 ? 104 : toI16(a->vars[1]);
    a->vars[1] = 0;
    a->srcY = toI16(a->vars[4]);
    if (a->vars[5] == 0) a->vars[5] = stageRecord.cameraY + a->y;
    a->vars[6] = -dxGetRand(2) - a->vars[3];
}

void updateSplashDrop(ActorRecord* a) {
    if (a->vars[1] == 0 && a->vars[0] < 5) {
        int32_t srcY = 64 + 6 * dxGetRand(1);
        spawnActor(KindSplashDrop, wrap16(a->x + a->width), a->y, 6, 6, toI32(a->vars[0] + 1), 0, 0,
                   toI32(a->vars[3]), srcY, toI32(a->vars[5]));
    }
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[6]));
    if (whole(a->vars[1]) % 4 == 0) a->vars[6] += 1;
    if (stageRecord.cameraY + a->y > a->vars[5]) a->layer = LayerDead;
    a->vars[1] += 1;
}

// --- AimedShot -------------------------------------------------------------------------------------

void initAimedShot(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->hitPoints = 1;
    a->damage = 2;
    a->srcX = toI16(a->vars[5]);
    a->scratch = toI32(a->vars[5]);
    a->vars[5] = 0;
    uint8_t stage = stageRecord.stage;
    a->vars[10] = stage < 5 ? static_cast<double>(stage) : 2.3;
    setAimSteps(0, 0, toI16(a->vars[0]), toI16(a->vars[1]), a->vars[10], &a->vars[2]);
    if (a->vars[2] < 0) a->facing = FacingLeft;
    switch (stage) {
    case 2: // the hitbox is the head, at the leading end
        a->srcY = 152;
        a->hitX = wrap16(a->width - 8 - 8 * a->facing);
        a->hitY = wrap16(a->height - 8);
        a->hitW = 8;
        a->hitH = 8;
        playSe(assets.seBeam);
        break;
    case 3:
        a->srcY = 192;
        if (a->srcX == 160) {
            a->hitX = 2;
            a->hitY = 2;
            a->hitW = 8;
            a->hitH = 8;
        }
        break;
    case 5:
        a->srcY = 176;
        a->hitX = 2;
        a->hitY = 2;
        a->hitW = 8;
        a->hitH = 6;
        a->damage = 3;
        playSe(assets.seFire);
        break;
    default:
        break;
    }
}

void updateAimedShot(ActorRecord* a) {
    int64_t t = whole(a->vars[8]);
    int step = static_cast<int>(t % 3);
    moveActorScrolled(a, toI16(a->vars[2 + step]), toI16(a->vars[5 + step]));
    if (offScreen(a)) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && !isDead(a)) {
        a->layer = LayerDead;
        status.score += 10;
        spawnDestroyBurst(toI16(a->x + a->width / 2.0 - 8), toI16(a->y + a->height / 2.0 - 8));
    }
    if (stageRecord.stage == 2)
        a->srcX = wrap16(128 + 2 * a->width + a->width * ((t / 3) % 2));
    else if (stageRecord.stage == 5)
        a->srcX = wrap16(a->scratch + 12 * ((t / 4) % 2));
    a->vars[8] += 1;
}
