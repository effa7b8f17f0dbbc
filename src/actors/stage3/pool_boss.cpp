// The pool boss of stage 3's fourth room. An invisible trigger creates it off screen to the right;
// once a gate bar in front of the pool has sunk, the boss bobs in the water, bursts out (breaking a
// few tiles of the wall it hid behind), leaps from side to side, hovers, drops and charges, and
// sends drops into the pool. While it moves it turns over like a flat card, a thin side piece
// following its edge. Beaten, it shakes amid bursts, sinks behind a row of bursts and vanishes; the
// room's panels then turn and the trigger takes a player who walks on into room 5. It shows no
// gauge, starts no song and leaves no orb: it is a mid-stage fight.
#include "actors/stage3/pool_boss.h"

#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/exits.h"
#include "actors/shared/player.h"
#include "actors/stage3/pool_splashes.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace poolboss;

namespace {

// The wall in front of the boss's hiding place, broken when it bursts out: one column and the row
// below the columns left of it, in tile layer 1.
constexpr int kWallColumn = 42;
constexpr int kWallTopRow = 5;
constexpr int kWallBottomRow = 9;
constexpr int kLedgeRow = 10;
constexpr int kLedgeFirstColumn = 37;
constexpr int kLedgeLastColumn = 41;

// Bounds of its moves on the screen.
constexpr int kLeapRightEnd = 280;
constexpr int kLeapLeftEnd = 56;
constexpr int kWaterY = 80;
constexpr int kAirY = 52;
constexpr int kChargeMiddle = 160;
constexpr int kChargeTopSpeed = 8;
// It leaps away from a player more than this far to its left.
constexpr int kLeapAwayReach = 64;
// The splash drop is sent only while the table has room for it.
constexpr int kSplashTableLimit = 30;

int clockOf(const ActorRecord* a) {
    return whole(a->vars[BossClock]);
}

void setPhase(ActorRecord* a, int phase) {
    a->vars[BossPhase] = phase;
}

bool firstFaceAtFullWidth(const ActorRecord* a) {
    return a->vars[BossDrawW] == kBossSize && a->srcY == kFaceFirstY;
}

// The leap direction: away from a player far to its left, else to the right.
int leapDirection(const ActorRecord* a, bool beyondRoomEnd) {
    return a->x > player()->x + kLeapAwayReach || beyondRoomEnd ? kLeapLeft : kLeapRight;
}

void breakWall() {
    const int w = stageRecord.layerWidth[1];
    for (int row = kWallTopRow; row <= kWallBottomRow; ++row)
        rewriteTileAt(1, row * w + kWallColumn, 0);
    for (int col = kLedgeFirstColumn; col <= kLedgeLastColumn; ++col)
        rewriteTileAt(1, kLedgeRow * w + col, 0);
}

// On its 11th update it sets out the gate bar, its side piece and a harmless box; once beaten, it
// starts its defeat.
void startOrDefeat(ActorRecord* a) {
    if (a->vars[BossPhase] == PhaseWaiting && a->vars[BossWaitClock] == 10) {
        spawnActor(KindPoolBossGateBar, wrap16(a->x + 40 + cameraScrollX()), wrap16(a->y + 32), 8, 48);
        spawnActor(KindPoolBossSidePiece, wrap16(a->x + kBossSize), a->y, 6, kBossSize);
        spawnActor(KindHurtBox, 1, 250, 1, 1);
        setPhase(a, PhaseBobbing);
    } else if (a->hitPoints <= 0 && a->vars[BossPhase] < PhaseDefeated) {
        setPhase(a, PhaseDefeated);
        a->vars[BossSpeedX] = 2;
        a->vars[BossSpeedY] = 0;
        status.score += kBossScore;
        if (a->layer != LayerDead) a->layer = LayerScenery;
        playSe(assets.seDestroy);
        a->vars[BossTurning] = 1;
    }
}

void bobbing(ActorRecord* a) {
    if (readFlag(kFlagFightBegun) <= 0) return;
    const int t = clockOf(a);
    if (t % 4 == 1) a->y = wrap16(a->y + 1);
    if (t % 4 == 3) a->y = wrap16(a->y - 1);
    if (a->vars[BossClock] >= 30) {
        setPhase(a, PhaseLeaping);
        a->vars[BossSpeedY] = -5;
        breakWall();
        if (a->layer != LayerDead) a->layer = LayerEnemy;
        a->vars[BossTurning] = leapDirection(a, false);
    }
}

void leaping(ActorRecord* a) {
    const double centre = a->x + a->vars[BossDrawW] / 2;
    if (centre < kLeapRightEnd && a->vars[BossTurning] == kLeapRight) {
        a->vars[BossSpeedX] = 5;
    } else if (centre > kLeapLeftEnd && a->vars[BossTurning] == kLeapLeft) {
        a->vars[BossSpeedX] = -5;
    } else {
        setPhase(a, PhaseResting);
        a->vars[BossClock] = 0;
    }
    if (a->y > kWaterY && a->vars[BossSpeedY] > 0) {
        setPhase(a, PhaseResting);
        a->vars[BossClock] = 0;
    } else if (clockOf(a) % 8 == 0) {
        a->vars[BossSpeedY] += 1;
    }
}

// In the water, at full width showing its first face, it stops turning, sends one drop into the
// pool and leaps again; in the air it hovers, then drops or charges.
void resting(ActorRecord* a) {
    a->vars[BossSpeedX] = 0;
    a->vars[BossSpeedY] = 0;
    if (a->y < kAirY) {
        if (a->vars[BossClock] > 40)
            setPhase(a, a->x + a->vars[BossDrawW] / 2 > player()->x + 16 ? PhaseDropping : PhaseCharging);
        return;
    }
    if (!firstFaceAtFullWidth(a)) return;
    a->vars[BossTurning] = 0;
    if (a->vars[BossClock] >= 40 && a->vars[BossSplashSent] == 0 && actorCount < kSplashTableLimit &&
        a->layer != LayerDead) {
        const int type = dxGetRand(2);
        spawnActor(KindPoolBossSplash, wrap16(a->x + 44 + cameraScrollX()), wrap16(a->y + 76), 2, 8, 0, 0, 0,
                   0, 0, type);
        a->vars[BossSplashSent] = 1;
    } else if (a->vars[BossClock] >= 60) {
        const bool beyondRoomEnd =
            a->x + a->vars[BossDrawW] > stageRecord.layerWidth[1] * 16 - stageRecord.cameraX;
        a->vars[BossTurning] = leapDirection(a, beyondRoomEnd);
        setPhase(a, PhaseLeaping);
        a->vars[BossSpeedY] = -4;
        a->vars[BossSplashSent] = 0;
    }
}

// It falls past the water line, is slowed, rises back and stops.
void dropping(ActorRecord* a) {
    if (clockOf(a) % 6 == 0) a->vars[BossSpeedY] += a->y < kWaterY ? 1 : -1;
    if (a->vars[BossSpeedY] < 0 && a->y < kWaterY) {
        setPhase(a, PhaseResting);
        a->vars[BossSpeedY] = 0;
        a->vars[BossClock] = 0;
    }
}

// It speeds up to the middle of the screen and slows down past it.
void charging(ActorRecord* a) {
    if (clockOf(a) % 4 != 0) return;
    if (a->vars[BossSpeedX] < kChargeTopSpeed && a->x < kChargeMiddle) {
        a->vars[BossSpeedX] += 1;
    } else if (a->x >= kChargeMiddle) {
        a->vars[BossSpeedX] -= 1;
        if (a->vars[BossSpeedX] <= 0) {
            setPhase(a, PhaseResting);
            a->vars[BossClock] = 0;
        }
    }
}

// Beaten, it shakes amid bursts while it turns; its third frame at full width on its first face
// ends the turning and starts it sinking.
void defeated(ActorRecord* a) {
    if (firstFaceAtFullWidth(a)) a->vars[BossTurnsAfterDefeat] += 1;
    if (a->vars[BossTurnsAfterDefeat] == 3) {
        setPhase(a, PhaseSinking);
        a->vars[BossClock] = 0;
        a->vars[BossSpeedX] = 0;
        a->vars[BossTurning] = 0;
        writeFlag(kFlagProgress, kProgressSinking);
    }
    const int t = clockOf(a);
    if (t % 3 == 0) a->vars[BossSpeedX] = -a->vars[BossSpeedX];
    if (t % 8 == 0) playSe(assets.seDestroy);
    if (t % 2 == 0 && a->layer != LayerDead) {
        const int bx = a->x - 8 + dxGetRand(whole(a->vars[BossDrawW]));
        const int by = a->y - 8 + dxGetRand(whole(a->vars[BossDrawH]));
        spawnBurst(bx, by);
    }
}

// It blinks, and from its 62nd frame its lower part is cut away 8 rows at a time behind a row of
// bursts, until nothing is left.
void sinking(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    const int t = clockOf(a);
    a->layer = t % 3 == 1 ? LayerTrigger : LayerScenery;
    if (a->vars[BossClock] >= 62) {
        if (t % 6 == 2) {
            a->height = wrap16(a->height - 8);
            a->vars[BossDrawH] -= 8;
        }
        if (t % 12 == 2) {
            playSe(assets.seDestroy);
            const int by = a->y + a->height - 8;
            for (int i = 0; i <= 4; ++i) {
                spawnBurst(a->x + 16 * i, by);
                if (i < 4) spawnBurst(a->x + 16 * i + 8, by, -6);
            }
        }
    }
    if (a->height <= 0) {
        a->layer = LayerDead;
        writeFlag(kFlagProgress, kProgressGone);
    }
}

// One step of the card turn: the drawn width narrows to nothing, the other face shows, and it
// widens again, x moving by half the step so that the picture keeps its centre.
void turn(ActorRecord* a) {
    double& w = a->vars[BossDrawW];
    if (a->vars[BossTurnStage] == 0) {
        if (w < 20) {
            w -= 16;
            if (w <= 0) {
                w = -w;
                a->vars[BossTurnStage] = 1;
                a->srcY = a->srcY == kFaceOtherY ? kFaceFirstY : kFaceOtherY;
            }
        } else if (w < 40) {
            w -= 12, a->x = wrap16(a->x + 6);
        } else if (w < 60) {
            w -= 8, a->x = wrap16(a->x + 4);
        } else {
            w -= 4, a->x = wrap16(a->x + 2);
        }
        return;
    }
    if (w < 20) {
        w += 16, a->x = wrap16(a->x - 8);
    } else if (w < 40) {
        w += 12, a->x = wrap16(a->x - 6);
    } else if (w < 60) {
        w += 8, a->x = wrap16(a->x - 4);
    } else {
        w += 4, a->x = wrap16(a->x - 2);
        if (w >= kBossSize) {
            w = kBossSize;
            a->vars[BossTurnStage] = 0;
        }
    }
}

} // namespace

// --- PoolBossTrigger ---------------------------------------------------------------------------

void initPoolBossTrigger(ActorRecord* a) {
    a->layer = LayerTrigger;
}

void updatePoolBossTrigger(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->vars[TriggerBossMade] == 0) {
        // The boss's place in the world is where the camera stands on this frame.
        spawnActor(KindPoolBoss, kBossScreenX, kBossScreenY, kBossSize, kBossSize);
        a->vars[TriggerBossMade] = 1;
        return;
    }
    ActorRecord* p = player();
    // It takes only a player standing or walking (not airborne, crouching or hurt).
    if (a->layer == LayerDead || readFlag(kFlagProgress) != kProgressPanelsTurned || p->hitPoints <= 0 ||
        p->srcY != 0 || stageRecord.cameraX + p->x + p->hitX <= kTriggerWorldX)
        return;
    leaveRoom(kNextRoom);
    p->x = 16;
    p->facing = FacingRight;
    stageRecord.cameraX = 0;
    stageRecord.cameraY = kNextRoomCameraY;
    arriveInRoom();
}

// --- PoolBossGateBar ---------------------------------------------------------------------------

void initPoolBossGateBar(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 184, 112);
}

// Once well into the view it sinks, its lower edge in place, 2 px in every 3 frames; on exactly
// its 120th frame of sinking, if it has gone, the fight begins.
void updatePoolBossGateBar(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->vars[BarState] == kBarWaiting) {
        if (a->x < 240) a->vars[BarState] = kBarSinking;
        return;
    }
    a->vars[BarStep] = whole(a->vars[BarClock]) % 3 == 0 ? 0 : 1;
    if (a->height > 0) {
        const int step = whole(a->vars[BarStep]);
        a->y = wrap16(a->y + step);
        a->height = wrap16(a->height - step);
        a->srcY = wrap16(a->srcY + step);
    }
    if (a->height == 0 && a->vars[BarClock] == kBarSignalFrame) {
        a->layer = LayerDead;
        writeFlag(kFlagFightBegun, 1);
    }
    a->vars[BarClock] += 1;
}

// --- PoolBossSidePiece -------------------------------------------------------------------------

void initPoolBossSidePiece(ActorRecord* a) {
    a->layer = LayerScenery;
    a->drawMode = DrawModeStretched;
    a->picture = stageRecord.stagePicture;
    setCell(a, 192, 112);
    a->vars[SideDrawW] = 0;
    a->vars[SideDrawH] = a->height;
}

// The boss's edge seen side-on: 1 px wide when the boss is at full width, 7 px when it is
// edge-on; at its right end while it narrows, at its left while it widens.
void updatePoolBossSidePiece(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    const double bossW = readFlag(kFlagBossWidth);
    const double bossX = readFlag(kFlagBossX);
    a->vars[SideDrawW] = whole(std::floor(6 - bossW * 0.075)) + 1;
    if (readFlag(kFlagBossTurnStage) == 0)
        a->x = toI16(bossW + bossX);
    else
        a->x = toI16(1 + bossX - a->vars[SideDrawW]);
    if (readFlag(kFlagProgress) == kProgressSinking) a->layer = LayerDead;
    a->y = toI16(readFlag(kFlagBossY));
}

// --- PoolBoss ------------------------------------------------------------------------------------

void initPoolBoss(ActorRecord* a) {
    setBody(a, {.layer = LayerAboveTile2,
                .picture = stageRecord.stagePicture,
                .cellX = 104,
                .cellY = kFaceFirstY,
                .hit = {2, 3, wrap16(a->width - 2), 74},
                .hitPoints = kBossHitPoints,
                .damage = 3});
    a->drawMode = DrawModeStretched;
    a->vars[BossDrawW] = a->width;
    a->vars[BossDrawH] = a->height;
}

void updatePoolBoss(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, toI16(a->vars[BossSpeedX]), toI16(a->vars[BossSpeedY]));
    startOrDefeat(a);
    switch (whole(a->vars[BossPhase])) {
    case PhaseBobbing:
        bobbing(a);
        break;
    case PhaseLeaping:
        leaping(a);
        break;
    case PhaseResting:
        resting(a);
        break;
    case PhaseDropping:
        dropping(a);
        break;
    case PhaseCharging:
        charging(a);
        break;
    case PhaseDefeated:
        defeated(a);
        break;
    case PhaseSinking:
        sinking(a);
        break;
    default:
        break;
    }
    if (a->vars[BossTurning] > 0) turn(a);
    a->hitW = toI16(a->vars[BossDrawW] - 2);
    if (readFlag(kFlagFightBegun) > 0)
        a->vars[BossClock] += 1;
    else
        a->vars[BossWaitClock] += 1;
    writeFlag(kFlagBossWidth, a->vars[BossDrawW]);
    writeFlag(kFlagBossTurnStage, a->vars[BossTurnStage]);
    writeFlag(kFlagBossX, a->x);
    writeFlag(kFlagBossY, a->y);
}

// --- MusicFadeTrigger ------------------------------------------------------------------------------

void initMusicFadeTrigger(ActorRecord* a) {
    a->layer = LayerTrigger;
}

// Fades the song out from its 30th frame and lets it go at its 150th, or at a PAUSE pressed after
// the fade began.
void updateMusicFadeTrigger(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    const double t = a->vars[MusicFadeClock];
    const uint32_t pause = settings.pausePadMask;
    const bool pausePressed = (input.inputMask & pause) != 0 && (input.prevInputMask & pause) == 0;
    if (t == kMusicFadeAt) {
        pxtone_Tune_Fadeout(kMusicFadeMs);
    } else if (t == kMusicStopAt || (t > kMusicFadeAt && pausePressed)) {
        pxtone_Tune_Stop();
        pxtone_Tune_Release();
    }
    a->vars[MusicFadeClock] += 1;
}
