// The shared effects and shots.
#include "actors/shared/effects.h"

#include "actors/shared/actor_kit.h"

#include "core/actor.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace effects;

namespace {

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

constexpr int kAimedShotScore = 10;

} // namespace

// --- DestroyBurst --------------------------------------------------------------------------------

void initDestroyBurst(ActorRecord* a) {
    // A layer of 0 asks for the default. The choice is written back to the slot because the update
    // puts the burst on this layer again after a wait.
    if (a->vars[BurstLayer] == 0) a->vars[BurstLayer] = LayerScenery;
    a->layer = toU8(a->vars[BurstLayer]);
    // This has to follow the layer assignment, which would otherwise undo it. A burst refused here
    // stays dead, since the update only picks a layer for one that is not.
    if (actorCount > kBurstTableGuard) a->layer = LayerDead;
    a->picture = assets.commonPicture;
}

// The base point is kept apart from the drawn position: each step adds its own offset to x and y,
// and without reloading the base first those offsets would pile up frame after frame.
void updateDestroyBurst(ActorRecord* a) {
    // The base point rides with the world.
    a->x = toI16(a->vars[BurstBaseX]);
    a->y = toI16(a->vars[BurstBaseY]);
    moveActorScrolled(a, 0, 0);
    a->vars[BurstBaseX] = a->x;
    a->vars[BurstBaseY] = a->y;

    if (a->layer != LayerDead) {
        if (a->vars[BurstCounter] >= 0) {
            a->layer = toU8(a->vars[BurstLayer]);
            // Counters 0 to 2 give step 0 and 18 to 20 give step 6. At 21 the step is 7, past the
            // table, and the burst is removed without reading it.
            int64_t step = whole(a->vars[BurstCounter]) / 3;
            if (step >= kBurstStepCount) {
                a->layer = LayerDead;
            } else {
                const BurstStep& s = kBurstSteps[step];
                setCell(a, s.srcX, s.srcY);
                a->width = s.width;
                a->height = s.height;
                a->x = wrap16(a->x + s.offX);
                a->y = wrap16(a->y + s.offY);
            }
        } else {
            a->layer = LayerTrigger; // still waiting: hidden
        }
    }
    a->vars[BurstCounter] += 1;
}

// --- HitSpark --------------------------------------------------------------------------------------

void initHitSpark(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = assets.commonPicture;
    // The weapon box's point nearest the target's centre, horizontally.
    double targetX = a->vars[SparkTargetX];
    // The spark is expected to be spawned at the weapon box's top-left corner. The edge is worked
    // out before x changes. With x 100 and a width of 20, a target at 130 gives 120, one at 110
    // gives 110, and one at 90 leaves 100.
    double rightEdge = a->vars[SparkWeaponW] + a->x;
    if (targetX > rightEdge)
        a->x = toI16(rightEdge);
    else if (targetX >= a->x)
        a->x = toI16(targetX);
    // Vertically the middle of the weapon box is used, whatever the target's height. A box at y 50
    // that is 16 high gives 58, then 53 after the shift below.
    a->y = wrap16(a->y + whole(a->vars[SparkWeaponH]) / 2);
    a->x = wrap16(a->x - 4);
    a->y = wrap16(a->y - 5);
    setCell(a, 0, 88);
}

void updateHitSpark(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // Counted before the test, so a clock starting at 0 removes the spark on its fifth update.
    a->vars[SparkClock] += 1;
    if (a->vars[SparkClock] >= 5) a->layer = LayerDead;
}

// --- FadeIn ----------------------------------------------------------------------------------------

void initFadeIn(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updateFadeIn(ActorRecord* a) {
    if (stageRecord.stage == 7) {
        // The ending stays dark until its clock has run for a while.
        if (readFlag(1) > 120) a->vars[FadeBright] += 1;
    } else {
        // From 0 this passes 255 on the eighth frame: 224 after seven, then 256, which is cut back
        // below.
        a->vars[FadeBright] += 32;
    }
    // The clamp comes before the brightness is applied, so the last frame sets exactly 255 and
    // leaves the screen fully lit once this actor has gone.
    if (a->vars[FadeBright] > 255) {
        a->vars[FadeBright] = 255;
        a->layer = LayerDead;
    }
    int bright = static_cast<int>(toI32(a->vars[FadeBright]));
    dxSetDrawBright(bright, bright, bright);
}

// --- BreakPiece ------------------------------------------------------------------------------------

void initBreakPiece(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = assets.commonPicture;
    // The random bound is inclusive: patterns run from 0 to 3 and the starting speed from -1 to
    // -5, upwards.
    a->vars[PiecePattern] = dxGetRand(3);
    a->vars[PieceSpeedY] = -(dxGetRand(4) + 1);
    // Away from the player's side.
    a->vars[PieceSide] = (player() != nullptr && player()->x + 10 < a->x) ? 1 : -1;
    a->facing = toI16(a->vars[PieceFacing]);
    setCell(a, toI16(a->vars[PieceCellX]), toI16(a->vars[PieceCellY]));
}

void updateBreakPiece(ActorRecord* a) {
    // The move uses the speeds left by the previous update; those worked out below take effect on
    // the next frame.
    moveActorScrolled(a, toI16(a->vars[PieceSpeedX]), toI16(a->vars[PieceSpeedY]));
    const int t = whole(a->vars[PieceClock]);
    // Pattern 0 alternates 1 and 2 pixels a frame, pattern 3 alternates 0 and 1, and patterns 1
    // and 2 keep a steady speed of that many pixels.
    switch (whole(a->vars[PiecePattern])) {
    case 0:
        a->vars[PieceSpeedX] = static_cast<double>(t % 2 + 1);
        break;
    case 3:
        a->vars[PieceSpeedX] = static_cast<double>(t % 2);
        break;
    default:
        a->vars[PieceSpeedX] = a->vars[PiecePattern];
        break;
    }
    // The speed was just rewritten without a sign, so applying the side each frame does not flip
    // it back and forth.
    a->vars[PieceSpeedX] *= a->vars[PieceSide];
    fallStep(a->vars[PieceSpeedY], t, 3, 1, 6);
    if (belowView(a)) a->layer = LayerDead;
    a->vars[PieceClock] += 1;
}

// --- ScatterBit ------------------------------------------------------------------------------------

void initScatterBit(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = assets.commonPicture;
    // The drifting slot arrives holding a row offset for the cell. It must be read here before it
    // is cleared to become the update's state flag.
    setCell(a, toI16(8 * a->vars[BitFirstCell]), toI16(a->vars[BitDrifting] + 82));
    a->vars[BitDrifting] = 0;
}

void updateScatterBit(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[BitSpeedX]), toI16(a->vars[BitSpeedY]));
    if (outsideView(a)) a->layer = LayerDead;
    const int t = whole(a->vars[BitClock]);
    // The spawned speed is kept until the clock exactly equals the flying time; from then on the
    // drift sets both speeds.
    if (a->vars[BitDrifting] == 0 && a->vars[BitClock] == a->vars[BitFlyFrames]) a->vars[BitDrifting] = 1;
    if (a->vars[BitDrifting] == 1) {
        // Drifting down like a feather, swaying with its cell.
        if (t % 6 == 0) {
            // The cells at 0, 8, 16 and 24 follow one another, and 32 wraps to 0. The first two
            // sway left and the last two right, about 12 frames each way.
            a->srcX = wrap16(a->srcX + 8);
            if (a->srcX > 24) a->srcX = 0;
        }
        a->vars[BitSpeedX] = a->srcX <= 8 ? -1 : 1;
        a->vars[BitSpeedY] = 1;
    }
    a->vars[BitClock] += 1;
}

// --- HurtBox ---------------------------------------------------------------------------------------

void initHurtBox(ActorRecord* a) {
    a->layer = LayerHazard;
    // Zero or more makes a damaging box with no drawn size; a negative value makes a piece of
    // stage scenery on a layer and cell of its own.
    if (a->vars[HurtDamage] >= 0) {
        a->damage = toI8(a->vars[HurtDamage]);
        // On NORMAL the stage's standard contact damage is halved.
        int standard = (stageRecord.stage + 1) / 2 + 1;
        // Integer division gives 2 for stages 1 and 2, and 3 for stages 3 and 4. Only an exact
        // double is lowered: in stage 3, 6 becomes 3 while 5 stays 5.
        if (settings.difficulty == DifficultyNormal && a->damage == 2 * standard) a->damage = toI8(standard);
        a->picture = assets.commonPicture;
        // The spawned size becomes the hit box before it is zeroed; the other way round the box
        // would be empty.
        a->hitW = a->width;
        a->hitH = a->height;
        a->width = 0;
        a->height = 0;
    } else {
        a->layer = toU8(a->vars[HurtLayer]);
        a->picture = stageRecord.stagePicture;
        setCell(a, toI16(a->vars[HurtCellX]), toI16(a->vars[HurtCellY]));
    }
}

void updateHurtBox(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    bool remove = false;
    if (a->vars[HurtClock] == 360 && a->layer == LayerAboveTile4) remove = true;
    if (stageRecord.stage == 7 && a->layer == LayerFront && readFlag(1) > 1280) {
        // The ending's foreground fades to black, then goes.
        auto lower = [](uint8_t v) -> uint8_t { return v > 5 ? static_cast<uint8_t>(v - 5) : 0; };
        a->tintR = lower(a->tintR);
        a->tintG = lower(a->tintG);
        a->tintB = lower(a->tintB);
        // Red alone decides the end. From 255, at 5 a frame, it reaches 0 on the 51st.
        if (a->tintR == 0) remove = true;
    }
    if (stageRecord.stage == 6 && stageRecord.room == 7 && stageRecord.cameraY == 0 &&
        stageRecord.cameraX + a->x < 896)
        remove = true;
    // A lifetime of 0 or less sets no limit, and before stage 5 the value is ignored.
    if (a->vars[HurtLifetime] > 0 && a->vars[HurtClock] == a->vars[HurtLifetime] && stageRecord.stage >= 5)
        remove = true;
    if (remove) a->layer = LayerDead;
    a->vars[HurtClock] += 1;
}

// --- BlockDebris and BodyPartDebris ----------------------------------------------------------------

namespace {

// The falling part shared by both debris kinds: steps 1, 3 (not landed), 4 and 5 around the
// kind's own landed step.
template <typename Landed> void updateDebris(ActorRecord* a, bool landed, Landed onLanded) {
    // The caller tests for landing after its move. The landed count grows after the callback, so
    // the callback sees 0 on its first frame.
    if (landed) {
        a->vars[DebrisSpeedX] = 0;
        a->vars[DebrisSpeedY] = 0;
        onLanded();
        a->vars[DebrisLanded] += 1;
    } else {
        // The speed grows on clocks 3, 7, 11 and so on: a piece thrown up at -2 stops rising after
        // clock 7.
        fallStep(a->vars[DebrisSpeedY], whole(a->vars[DebrisClock]), 4, 3, kNoFallCap);
    }
    // Drag against the x speed.
    if (whole(a->vars[DebrisClock]) % 2 == 0) {
        // The position is nudged and the speed left alone: at speed 3, two frames cover 5 pixels
        // instead of 6. Landed debris has no x speed and is not nudged.
        if (a->vars[DebrisSpeedX] < 0)
            a->x = wrap16(a->x + 1);
        else if (a->vars[DebrisSpeedX] > 0)
            a->x = wrap16(a->x - 1);
    }
    a->vars[DebrisClock] += 1;
}

// The bottom edge in world coordinates, so a landing line stays valid while the camera moves.
int worldBottom(const ActorRecord* a) {
    return stageRecord.cameraY + a->y + a->height;
}

} // namespace

void initBlockDebris(ActorRecord* a) {
    a->layer = (stageRecord.stage == 6 && stageRecord.room == 1) ? LayerAboveTile2 : LayerEffect;
    a->picture = stageRecord.stagePicture;
    setCell(a, toI16(a->vars[BlockCellX]), toI16(a->vars[BlockCellY]));
}

void updateBlockDebris(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[DebrisSpeedX]), toI16(a->vars[DebrisSpeedY]));
    // Some stage 5 blocks blink while still falling. This runs before the shared step, whose
    // landed part then sets the layer by its own count.
    if (stageRecord.stage == 5 && a->layer != LayerDead && (a->srcX == 248 || stageRecord.room == 10))
        a->layer = blinkLayer(whole(a->vars[DebrisClock]), LayerScenery);
    updateDebris(a, worldBottom(a) > a->vars[BlockLine], [a] {
        if (a->layer != LayerDead) a->layer = blinkLayer(whole(a->vars[DebrisLanded]), LayerScenery);
        // Counts 0 to 20 blink and 21 removes the block.
        if (a->vars[DebrisLanded] > 20) a->layer = LayerDead;
    });
}

void initBodyPartDebris(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = assets.commonPicture;
    setCell(a, toI16(a->vars[PartCellX]), toI16(a->vars[PartCellY]));
    a->facing = toI16(a->vars[PartFacing]);
    a->vars[PartFacing] = 0;
}

void updateBodyPartDebris(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[DebrisSpeedX]), toI16(a->vars[DebrisSpeedY]));
    updateDebris(a, worldBottom(a) >= a->vars[PartLine], [a] {
        // Returning for a dead part keeps its bursts from being spawned a second time.
        if (a->layer == LayerDead) return;
        a->layer = blinkLayer(whole(a->vars[DebrisLanded]), LayerScenery);
        if (a->vars[DebrisLanded] <= 10) return;
        a->layer = LayerDead;
        if (a->srcY < 80) {
            // A burst fills a 16x16 box, so a part 8 wide needs it 4 pixels further left to be
            // centred.
            int s = a->width < 10 ? 4 : 0;
            spawnBurst(wrap16(a->x - s), a->y);
            if (a->height > 20) spawnBurst(wrap16(a->x - s), wrap16(a->y + 14));
        } else if (a->width > 70) {
            // Five bursts side by side cover 80 pixels from 2 left of the part, centred on its
            // height: a part 8 high puts them 4 pixels above its top.
            int16_t by = toI16(a->y - (16 - a->height) / 2.0);
            for (int i = 0; i < 5; ++i)
                spawnBurst(wrap16(a->x - 2 + 16 * i), by);
        } else {
            spawnBurst(toI16(a->x - (16 - a->width) / 2.0), toI16(a->y - (16 - a->height) / 2.0));
        }
    });
}

// --- SplashDrop ------------------------------------------------------------------------------------

void initSplashDrop(ActorRecord* a) {
    a->layer = LayerEffect;
    a->picture = stageRecord.stagePicture;
    // The clock slot arrives as the cell's x, with 0 standing for 104, and is cleared afterwards
    // so that counting starts from 0.
    setCell(a, a->vars[DropClock] == 0 ? 104 : toI16(a->vars[DropClock]), toI16(a->vars[DropCellY]));
    a->vars[DropClock] = 0;
    // Without a given line, the drop's own spawn height in the world is where it ends. Later drops
    // of the row are handed the first one's line.
    if (a->vars[DropLine] == 0) a->vars[DropLine] = stageRecord.cameraY + a->y;
    a->vars[DropSpeedY] = -dxGetRand(2) - a->vars[DropJump];
}

void updateSplashDrop(ActorRecord* a) {
    // On its first update each drop spawns the next one to its right, before moving itself.
    // Starting from generation 0 this makes a row of six; if a spawn is refused, the row ends
    // there.
    if (a->vars[DropClock] == 0 && a->vars[DropGeneration] < 5) {
        int32_t srcY = 64 + 6 * dxGetRand(1);
        spawnActor(KindSplashDrop, wrap16(a->x + a->width), a->y, 6, 6, toI32(a->vars[DropGeneration] + 1), 0,
                   0, toI32(a->vars[DropJump]), srcY, toI32(a->vars[DropLine]));
    }
    moveActorScrolled(a, toI16(a->vars[DropSpeedX]), toI16(a->vars[DropSpeedY]));
    fallStep(a->vars[DropSpeedY], whole(a->vars[DropClock]), 4, 0, kNoFallCap);
    // The test is strict, so a drop starting exactly on its line is not removed before it has
    // jumped.
    if (stageRecord.cameraY + a->y > a->vars[DropLine]) a->layer = LayerDead;
    a->vars[DropClock] += 1;
}

// --- AimedShot -------------------------------------------------------------------------------------

void initAimedShot(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->picture = stageRecord.stagePicture;
    a->hitPoints = 1;
    a->damage = 2;
    a->srcX = toI16(a->vars[AimCellX]);
    // The cell's x is kept in scratch as the base of the stage 5 animation, because its slot is
    // cleared next and srcX is rewritten as the shot flies.
    a->scratch = toI32(a->vars[AimCellX]);
    a->vars[AimCellX] = 0;
    uint8_t stage = stageRecord.stage;
    // Stages 1 to 4 use their own number as the speed; later ones use 2.3.
    a->vars[AimSpeed] = stage < 5 ? static_cast<double>(stage) : 2.3;
    setAimSteps(0, 0, toI16(a->vars[AimX]), toI16(a->vars[AimY]), a->vars[AimSpeed], &a->vars[AimSteps]);
    if (a->vars[AimSteps] < 0) a->facing = FacingLeft;
    switch (stage) {
    case 2: // the hitbox is the head, at the leading end
        a->srcY = 152;
        // Facing must be settled before this, as the offset depends on it: for a width of 16 it is
        // 8 when facing is 0 and 0 when it is 1.
        setHitbox(a, a->width - 8 - 8 * a->facing, a->height - 8, 8, 8);
        playSe(assets.seBeam);
        break;
    case 3:
        a->srcY = 192;
        if (a->srcX == 160) setHitbox(a, 2, 2, 8, 8);
        break;
    case 5:
        a->srcY = 176;
        setHitbox(a, 2, 2, 8, 6);
        a->damage = 3;
        playSe(assets.seFire);
        break;
    default:
        break;
    }
}

void updateAimedShot(ActorRecord* a) {
    const int t = whole(a->vars[AimClock]);
    int step = static_cast<int>(t % 3);
    // Three steps for each axis are played in turn, so clocks 0, 3 and 6 use the first.
    moveActorScrolled(a, toI16(a->vars[AimSteps + step]), toI16(a->vars[AimStepY + step]));
    // Leaving the view is tested first, so a shot struck down on that same frame gives no points.
    // The dead test below keeps the score from being added twice.
    if (outsideView(a)) {
        a->layer = LayerDead;
    } else if (a->hitPoints <= 0 && a->layer != LayerDead) {
        defeatSilently(a, kAimedShotScore, toI16(a->x + a->width / 2.0 - 8),
                       toI16(a->y + a->height / 2.0 - 8));
    }
    if (stageRecord.stage == 2)
        a->srcX = wrap16(128 + 2 * a->width + a->width * loopCell(t, 3, 2));
    else if (stageRecord.stage == 5)
        a->srcX = wrap16(a->scratch + 12 * loopCell(t, 4, 2));
    a->vars[AimClock] += 1;
}
