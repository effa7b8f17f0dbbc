// The blade swinger: a standing enemy that turns to face the player, takes a level stance when the
// player is at its height or above and a low one when he is below, and every so often swings,
// sending a blade that flies off level or diagonally downward. It may also rise out of the ground:
// an emergence, unseen until the player passes a height or the view reaches it, plays a short
// rising animation and turns into a swinger. Some are left out on NORMAL.
#include "actors/stage3/blade_swinger.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace swinger;

namespace {

constexpr int16_t kSwingerRow = 296;
constexpr int kSwingEnd = 44;

// On NORMAL a swinger with parameter 1 is left out, and so are some in the fifth stage's rooms.
bool absentOnNormal(const ActorRecord* a) {
    if (settings.difficulty != DifficultyNormal) return false;
    if (a->vars[SwingerParam] == 1) return true;
    if (stageRecord.stage == 5 && stageRecord.room == 3 && a->x >= 208) return true;
    return stageRecord.stage == 5 && stageRecord.room == 7 && a->y > 80;
}

void facePlayerSide(ActorRecord* a) {
    a->facing = a->x < player()->x ? FacingRight : FacingLeft;
}

void breakUp(ActorRecord* a) {
    rewardDefeat(kSwingerScore);
    const int shift = (a->width - 32) * a->facing;
    // Two rounds of three bursts down its body, then the pieces: one from its head, nine more.
    for (int round = 0; round < 2; ++round)
        for (int dy : {0, 9, 18}) {
            const int bx = a->x + 4 - 8 + dxGetRand(24) + shift;
            spawnBurst(bx, a->y + dxGetRand(9) + dy);
        }
    spawnActor(KindBreakPiece, wrap16(a->x + 11 - 5 * a->facing + shift), wrap16(a->y + 6), 12, 12, a->facing,
               0, 0, 0, 44, 120);
    for (int i = 0; i < 9; ++i) {
        const int px = a->x - 3 + dxGetRand(a->width - 18);
        const int py = a->y + 8 + dxGetRand(28);
        const int side = dxGetRand(1);
        const int cellY = 120 + 12 * dxGetRand(1);
        spawnActor(KindBreakPiece, wrap16(px), wrap16(py), 12, 12, side, 0, 0, 0, 32, cellY);
    }
    a->layer = LayerDead;
}

void waiting(ActorRecord* a) {
    const int t = whole(a->vars[SwingerClock]);
    if (t % 50 == 0) {
        facePlayerSide(a);
        const bool inView = a->y + a->height > 0 && a->y < kScreenH;
        if (inView && (a->vars[SwingerKind] == 0 || a->facing == FacingRight)) {
            a->srcX = a->y + a->height > player()->y ? kLevelStanceX : kLowStanceX;
            if (t % 150 == 100) {
                a->vars[SwingerClock] = 0;
                a->vars[SwingerState] = SwingerSwinging;
            }
        }
    }
    a->hitX = 8, a->hitW = 16;
}

void throwBlade(ActorRecord* a) {
    const bool level = a->srcX >= kLevelStanceX;
    const int dy = stageRecord.cameraY - stageRecord.prevCameraY;
    if (a->facing == FacingLeft) {
        a->x = wrap16(a->x + 4);
        if (level) {
            spawnActor(KindSwungBladeSegment, wrap16(a->x - 4), wrap16(a->y + 11 + dy), 31, 5, 0, 0, 0, 0, 0,
                       FormLevelLeft);
        } else {
            spawnActor(KindSwungBladeSegment, wrap16(a->x - 2), wrap16(a->y + 15 + dy), 23, 23, 0, 0, 0, 0, 0,
                       FormDownLeft);
        }
    } else if (level) {
        spawnActor(KindSwungBladeSegment, wrap16(a->x + 7), wrap16(a->y + 11 + dy), 31, 5, 0, 0, 0, 0, 0,
                   FormLevelRight);
    } else {
        spawnActor(KindSwungBladeSegment, wrap16(a->x + 13), wrap16(a->y + 15 + dy), 23, 23, 0, 0, 0, 0, 0,
                   FormDownRight);
    }
}

// The swing: three cells of growing and shrinking width, the blade sent on the third, and back to
// the stance. The body keeps its place as the cells change width.
void swinging(ActorRecord* a) {
    const int t = whole(a->vars[SwingerClock]);
    const bool left = a->facing == FacingLeft;
    if (t == 10) {
        a->srcX = wrap16(a->srcX + a->width);
        a->width = 46;
        a->x = wrap16(a->x + (left ? -19 : 5));
    } else if (t == 16) {
        a->srcX = wrap16(a->srcX + a->width);
        a->width = 38;
        if (left) a->x = wrap16(a->x + 8);
    } else if (t == 28) {
        a->srcX = wrap16(a->srcX + a->width);
        a->width = 34;
        if (a->x + a->width > 0 && a->x < kScreenW && a->y + a->height > -16 && a->y < 256)
            playSe(assets.seSwish);
        if (a->layer != LayerDead) throwBlade(a);
    } else if (t == kSwingEnd) {
        a->srcX = wrap16(a->srcX - 116);
        a->width = 32;
        a->x = wrap16(a->x + (left ? 7 : -5));
        a->vars[SwingerClock] = 0;
        a->vars[SwingerState] = SwingerWaiting;
    }
    a->hitX = left ? wrap16(a->width - 19) : 3;
    a->hitW = 16;
}

} // namespace

// --- BladeSwinger ------------------------------------------------------------------------------

void initBladeSwinger(ActorRecord* a) {
    if (absentOnNormal(a)) {
        a->layer = LayerDead;
        return;
    }
    a->layer = LayerEnemy;
    a->hitPoints = 1;
    a->damage = 2;
    a->picture = assets.commonPicture;
    a->srcX = kLowStanceX, a->srcY = kSwingerRow;
    a->hitX = 8, a->hitW = 16;
    a->hitY = 8, a->hitH = 38;
    a->vars[SwingerKind] = a->vars[SwingerParam];
    a->vars[SwingerState] = SwingerWaiting;
    a->vars[SwingerClock] = 50;
    facePlayerSide(a);
}

void updateBladeSwinger(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->hitPoints <= 0) {
        breakUp(a);
    } else if (a->vars[SwingerState] == SwingerSwinging) {
        swinging(a);
    } else {
        waiting(a);
    }
    a->vars[SwingerClock] += 1;
}

// --- SwingerEmergence --------------------------------------------------------------------------

void initSwingerEmergence(ActorRecord* a) {
    if (settings.difficulty == DifficultyNormal && a->vars[EmergeTriggerParam] == kEmergeNormalAbsent) {
        a->layer = LayerDead;
        return;
    }
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    a->srcX = 208, a->srcY = 0;
    a->vars[EmergeTrigger] = a->vars[EmergeTriggerParam];
    a->vars[EmergeState] = 0;
    a->vars[EmergeCellStep] = 32;
}

void updateSwingerEmergence(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    const double g = a->vars[EmergeTrigger];
    if (a->vars[EmergeState] == 0) {
        const bool reached = g < 100 ? player()->y + stageRecord.cameraY < 16 * g : a->x < 16 * (g - 100);
        if (reached) {
            a->layer = LayerScenery;
            a->vars[EmergeState] = 1;
            a->facing = a->x > 120 ? FacingLeft : FacingRight;
        }
        return;
    }
    a->vars[EmergeClock] += 1;
    if (whole(a->vars[EmergeClock]) % 8 != 0) return;
    a->srcY = wrap16(a->srcY + whole(a->vars[EmergeCellStep]));
    if (a->srcY == 32) {
        a->height = 48;
        a->vars[EmergeCellStep] = 48;
    } else if (a->srcY == 128) {
        a->layer = LayerDead;
        const int dy = stageRecord.cameraY - stageRecord.prevCameraY;
        spawnActor(KindBladeSwinger, wrap16(a->x - 2 + 4 * a->facing), wrap16(a->y + dy), 32, 48, 0);
    }
}

// --- SwungBladeSegment -------------------------------------------------------------------------

void initSwungBladeSegment(ActorRecord* a) {
    a->picture = assets.commonPicture;
    a->srcX = 231;
    a->damage = 3;
    struct Form {
        int16_t cellY, facing;
        double speedX, speedY;
        uint8_t layer;
    };
    static constexpr Form kForms[4] = {{171, FacingRight, 7, 0, LayerHazard},
                                       {171, FacingLeft, -7, 0, LayerHazard},
                                       {144, FacingRight, 5, 5, LayerEffect},
                                       {144, FacingLeft, -5, 5, LayerEffect}};
    const int form = whole(a->vars[SegmentForm]);
    const Form& f = kForms[form >= 0 && form < 4 ? form : 0];
    a->srcY = f.cellY;
    a->facing = f.facing;
    a->vars[SegmentSpeedX] = f.speedX;
    a->vars[SegmentSpeedY] = f.speedY;
    a->layer = f.layer;
}

void updateSwungBladeSegment(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, toI16(a->vars[SegmentSpeedX]), toI16(a->vars[SegmentSpeedY]));
    ActorRecord& p = *player();
    if (a->layer == LayerEffect && invulnFrames(p) <= 0) {
        // The diagonal blade is drawn over the scene and hurts by its own edge.
        const bool downLeft = a->vars[SegmentForm] == FormDownLeft;
        const int x1 = a->x, x2 = a->x + a->width;
        const int y1 = downLeft ? a->y + a->height : a->y;
        const int y2 = downLeft ? a->y : a->y + a->height;
        const int pl = p.x + p.hitX, pt = p.y + p.hitY;
        if (segmentTouchesRect(wrap16(x1), wrap16(y1), wrap16(x2), wrap16(y2), wrap16(pl), wrap16(pt),
                               wrap16(pl + p.hitW), wrap16(pt + p.hitH))) {
            p.hitPoints = wrap16(p.hitPoints - a->damage * difficultyFactor());
            invulnFrames(p) = 120;
        }
    }
    if (a->x + a->width < 0 || a->x > kScreenW) a->layer = LayerDead;
}
