// The chain boss's first encounter, in the rope shaft (room 9). The player climbs six ropes while
// the camera creeps up; near the top the climbing song fades and the boss's first form rises from
// below. It cannot be hurt: it flies above the rope column ahead of the player, slams its chain
// down and cuts the rope (the rope tiles vanish, a piece falls, the climb line ends at the cut).
// After a series of cuts it throws a pair of spinning shots from the centre; once the camera is
// near the top it throws a volley of eight and leaves upward, and the climbing song comes back.
//
// The director keeps the camera and the music, the form publishes its state and place on the
// blackboard (entries 0, 2, 3), the eye glint and the red backdrop read them.
#include <cstdlib>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/chain_boss_first_encounter.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

// The form's target y lives in its scratch word.
int32_t& targetY(ActorRecord* a) {
    return a->scratch;
}

constexpr int kCentreX = 132;
constexpr int kCentreY = 64;
constexpr int kRopeRowTiles = 20;  // the shaft's tile rows, as the cut reads them
constexpr int kRopeRestY = 2576;   // the world line where a cut piece of rope comes to rest
constexpr int kCameraHigh = 500;   // above this camera the last series and the volley begin
constexpr int kFadeDistance = 848; // the climbing song fades this far above the room's bottom
constexpr int kFollowDistance = 816;

void setPose(ActorRecord* a, int srcX, int srcY, int w, int h) {
    setCell(a, toI16(srcX), toI16(srcY));
    a->width = toI16(w);
    a->height = toI16(h);
}

bool pausePressed() {
    return newlyPressed(settings.pausePadMask);
}

void followCameraUp(ActorRecord* a) {
    ActorRecord& p = *player();
    const int roomH = stageRecord.layerHeight[1] * 16;
    if (stageRecord.cameraY > roomH - kFollowDistance) return;
    play.scrollLock = ScrollLockY;
    int16_t& camY = stageRecord.cameraY;
    if (p.y + camY < 180 && camY > 0) {
        camY = wrap16(camY - 4);
        p.y = wrap16(p.y + 4);
        if (camY < 0) {
            p.y = wrap16(p.y + camY);
            camY = 0;
        }
    } else if (camY > 0 && whole(a->vars[ShaftDirClock]) % 2 == 0) {
        camY = wrap16(camY - 1);
        p.y = wrap16(p.y + 1);
    }
}

void keepMusic(ActorRecord* a) {
    const int roomH = stageRecord.layerHeight[1] * 16;
    double& clock = a->vars[ShaftDirMusic];
    double& gone = a->vars[ShaftDirBossGone];
    const int form = whole(readFlag(kFlagFormState));
    if (clock == 0 && stageRecord.cameraY <= roomH - kFadeDistance) {
        clock = 1;
        pxtone_Tune_Fadeout(3000);
    } else if (form == 0 && (clock == 210 || (clock > 0 && pausePressed()))) {
        stopAndReleaseSong();
    } else if (form == FormLeaving && stageRecord.cameraY <= 240 && gone == 0) {
        clock = 1;
        gone = 1;
        pxtone_Tune_Fadeout(3000);
    } else if (form == FormLeaving && gone == 1 &&
               (clock == 210 || (clock > 0 && clock < 280 && pausePressed()))) {
        stopAndReleaseSong();
    } else if (clock == 280 && gone == 1) {
        playBgm("bgm\\11.ptcop");
    }
}

// The hovering pose's walking cells 8, 64, 120, 64.
int16_t walkCell(double clock) {
    const int x = 8 + 56 * ((std::abs(whole(clock)) / 2) % 4);
    return toI16(x == 176 ? 64 : x);
}

void changeState(ActorRecord* a, FirstFormState s, double clock = 0) {
    a->vars[FormState] = s;
    a->vars[FormClock] = clock;
}

void spawnGlint(ActorRecord* a) {
    spawnActor(KindChainBossEyeGlint, wrap16(a->x + a->width / 2 - 3), wrap16(a->y + 9), 6, 2);
}

// The rope column at or ahead of the player; the centre when that column was cut last (or its
// neighbour at the edge) or when the series is over.
void chooseTarget(ActorRecord* a) {
    ActorRecord& p = *player();
    const int px = p.x + 16;
    int target;
    if ((px + 8) % 48 == 0)
        target = px;
    else if (px < 40)
        target = 40;
    else if (px > 280)
        target = 280;
    else if (p.facing == FacingRight)
        target = ((px + 8) / 48 + 1) * 48 - 8;
    else
        target = ((px + 8) / 48) * 48 - 8;
    const int column = (8 + target) / 48;
    const int last = whole(a->vars[FormLastColumn]);
    if (a->vars[FormCutsLeft] == 0 || (last == 2 && column == 1) || (last == 5 && column == 6) ||
        last == column) {
        a->vars[FormTargetX] = kCentreX;
        targetY(a) = kCentreY;
    } else {
        a->vars[FormTargetX] = target - 28;
        targetY(a) = 20;
    }
    a->vars[FormStartX] = a->x;
    a->vars[FormStartY] = a->y;
}

// The chain comes down on the rope under the form: its tiles go, a piece of it falls, the impact
// hurts, and the climb line of that column now ends at the cut.
void cutRope(ActorRecord* a) {
    const int column = (8 + 28 + whole(a->vars[FormTargetX])) / 48;
    const int row = (stageRecord.cameraY + a->y + 40) / 16;
    playSe(assets.seChain);
    const int tileColumn = (a->x + a->width / 2) / 16;
    for (int k = 0; k < 15; ++k)
        rewriteTileAt(1, (row + k) * kRopeRowTiles + tileColumn, 0);
    const bool lineKnown = column >= 0 && column < stageRecord.segmentCount[SegmentSetClimb];
    CollisionSegment* line = lineKnown ? &stageRecord.segments[SegmentSetClimb][column] : nullptr;
    const int pieceH = line != nullptr ? line->y2 - row * 16 : 0;
    if (pieceH > 0)
        spawnActor(KindBlockDebris, wrap16(a->x + a->width / 2 - 4),
                   wrap16(row * 16 - stageRecord.cameraY + 16), 6, wrap16(pieceH), 248, 0, 0, 2, 80,
                   kRopeRestY);
    spawnActor(KindHurtBox, wrap16(a->x + 40), wrap16(a->y + 16), 16, 32, 4, 0, 0, 0, 0, 2);
    if (line != nullptr) line->y2 = wrap16(row * 16);
}

void rising(ActorRecord* a) {
    double& vy = a->vars[FormSpeedY];
    if (a->y <= 120 && vy < 3 && whole(a->vars[FormClock]) % 6 == 0) vy += 1;
    if (vy >= 0 && vy < 3) {
        setPose(a, 120 - 56 * whole(vy), 288, 56, 64);
        if (a->x == 140) a->x = 132;
    }
    if (vy == 3 && a->layer != LayerDead) {
        vy = 0;
        changeState(a, FormAiming);
        spawnGlint(a);
    }
}

void aiming(ActorRecord* a) {
    a->srcX = walkCell(a->vars[FormClock]);
    if (a->vars[FormClock] != 40) return;
    if (player()->hitPoints > 0 && a->vars[FormTargetX] == 0 && a->layer != LayerDead) {
        playBgm("bgm\\12.ptcop");
        spawnActor(KindChainBossDimmer, -16, -16, 2, 2);
    }
    chooseTarget(a);
    changeState(a, FormMoving);
}

void moving(ActorRecord* a) {
    const double t = a->vars[FormClock];
    const double tx = a->vars[FormTargetX];
    if (t < 20) {
        a->x = toI16(t * ((tx - a->vars[FormStartX]) / 20) + a->vars[FormStartX]);
        a->y = toI16(t * ((targetY(a) - a->vars[FormStartY]) / 20) + a->vars[FormStartY]);
    } else if (t == 20) {
        a->x = toI16(tx);
        a->y = toI16(targetY(a));
    }
    if (a->srcY > 0) a->srcX = walkCell(t);
    if (t != 30) return;
    if (tx == kCentreX) {
        changeState(a, FormVolley);
    } else {
        setPose(a, 256, 0, 104, 80);
        a->x = wrap16(a->x - 19);
        a->y = wrap16(a->y - 16);
        changeState(a, FormSlamming);
    }
}

void slamming(ActorRecord* a) {
    const int t = whole(a->vars[FormClock]);
    if (t == 12) {
        setPose(a, a->srcX, 80, 96, 96);
        a->y = wrap16(a->y - 16);
    } else if (t == 15) {
        setPose(a, a->srcX, 176, 96, 64);
        a->y = wrap16(a->y + 32);
        if (a->layer != LayerDead) cutRope(a);
    } else if (t == 18) {
        a->srcY = 240;
    } else if (t == 26) {
        a->vars[FormCutsLeft] -= 1;
        if (stageRecord.cameraY < kCameraHigh) a->vars[FormCutsLeft] = 0;
        a->vars[FormLastColumn] = (8 + 28 + whole(a->vars[FormTargetX])) / 48;
        a->x = wrap16(a->x + 19);
        setPose(a, 8, 288, 56, 64);
        changeState(a, FormAiming, 30);
    }
}

void throwPose(ActorRecord* a) {
    a->srcX = 176;
    a->width = 64;
    playSe(assets.seSwish);
}

void volley(ActorRecord* a) {
    const int t = whole(a->vars[FormClock]);
    const bool alive = a->layer != LayerDead;
    const int16_t sx = wrap16(a->x + 28), sy = wrap16(a->y + 24);
    if (stageRecord.cameraY < kCameraHigh && alive) {
        if (t == 1) spawnGlint(a);
        static const int kPairs[4][2] = {{144, 216}, {108, 252}, {72, 288}, {36, 324}};
        if (t >= 2 && t <= 32 && (t - 2) % 10 == 0)
            for (int angle : kPairs[(t - 2) / 10])
                spawnActor(KindChainBossSpinShot, sx, sy, 20, 20, 3, 0, 0, 0, 0, angle);
        if (t == 80) {
            throwPose(a);
            changeState(a, FormVolleyThrow);
        }
    } else if (t == 8 && alive) {
        throwPose(a);
        for (int dir : {-1, 1})
            spawnActor(KindChainBossSpinShot, sx, sy, 20, 20, 0, dir);
        changeState(a, FormThrow);
    }
}

void throwing(ActorRecord* a) {
    if (a->vars[FormClock] != 20) return;
    a->vars[FormCutsLeft] = dxGetRand(2) + 1;
    a->vars[FormLastColumn] = 0;
    setPose(a, 8, 288, 56, 64);
    changeState(a, FormAiming, -130 + 30 * settings.difficulty);
}

void volleyThrow(ActorRecord* a) {
    if (a->vars[FormClock] != 20) return;
    setPose(a, 8, 288, 56, 64);
    changeState(a, FormLeaving);
}

void leaving(ActorRecord* a) {
    const int t = whole(a->vars[FormClock]);
    double& vy = a->vars[FormSpeedY];
    if (t == 240) vy = 3;
    if (t > 240 && t % 5 == 0) vy -= 1; // it speeds up the whole way out
    if (vy == -5 && a->srcY == 288) {
        a->x = wrap16(a->x + 8);
        setPose(a, 96, 352, 40, 72);
    }
    if (a->srcY == 288 && vy >= 0) a->srcX = walkCell(t);
    if (a->y + a->height < -16) a->layer = LayerDead;
}

} // namespace

// --- ChainBossClimbDirector ----------------------------------------------------------------------

void initChainBossClimbDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    if (pxtone_Tune_IsStreaming() == 0) playBgm("bgm\\11.ptcop");
}

void updateChainBossClimbDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (removedThisPass(a)) return;
    followCameraUp(a);
    keepMusic(a);
    if (a->vars[ShaftDirMusic] == 150 && a->vars[ShaftDirBossGone] == 0 && a->layer != LayerDead) {
        spawnActor(KindChainBossFirstForm, 140, 256, 40, 72);
        spawnActor(KindChainBossWeapon, 0, 256, 88, 72);
        for (int i = 0; i < 3; ++i)
            spawnActor(KindHurtBox, 340, 400, 1, 1);
    }
    // The view's top edge holds the hunter on the ropes, and a jump off a rope meets it as a
    // ceiling: he never leaves the top of the view, where the spin shots fly out unseen.
    ActorRecord& p = *player();
    if (p.y < -4) {
        p.y = -4;
        if (airClock(p) >= 0 && speedY(p) < 0) speedY(p) = 0;
    }
    a->vars[ShaftDirClock] += 1;
    if (a->vars[ShaftDirMusic] > 0) a->vars[ShaftDirMusic] += 1;
}

// --- ChainBossFirstForm --------------------------------------------------------------------------

void initChainBossFirstForm(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    setCell(a, 96, 352);
    a->vars[FormSpeedY] = -5;
    a->vars[FormCutsLeft] = 3;
}

void updateChainBossFirstForm(ActorRecord* a) {
    switch (whole(a->vars[FormState])) {
    case FormRising:
        rising(a);
        break;
    case FormAiming:
        aiming(a);
        break;
    case FormMoving:
        moving(a);
        break;
    case FormSlamming:
        slamming(a);
        break;
    case FormVolley:
        volley(a);
        break;
    case FormThrow:
        throwing(a);
        break;
    case FormVolleyThrow:
        volleyThrow(a);
        break;
    case FormLeaving:
        leaving(a);
        break;
    default:
        break;
    }
    if (a->layer == LayerDead) return;
    a->x = wrap16(a->x + whole(a->vars[FormSpeedX]));
    a->y = wrap16(a->y + whole(a->vars[FormSpeedY]));
    writeFlag(kFlagFormState, a->vars[FormState]);
    writeFlag(kFlagFormX, a->x);
    writeFlag(kFlagFormY, a->y);
    a->vars[FormClock] += 1;
}

// --- ChainBossEyeGlint ---------------------------------------------------------------------------

void initChainBossEyeGlint(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 32, 216);
}

void updateChainBossEyeGlint(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    a->layer = whole(a->vars[GlintClock]) % 4 < 2 ? LayerTrigger : LayerScenery;
    const int form = whole(readFlag(kFlagFormState));
    if (form > FormAiming && form != FormVolley) a->layer = LayerDead;
    a->vars[GlintClock] += 1;
}

// --- ChainBossDimmer -----------------------------------------------------------------------------

void initChainBossDimmer(ActorRecord* a) {
    a->layer = LayerAboveTile5;
    a->picture = assets.commonPicture;
    a->drawMode = DrawModeStretched;
    setCell(a, 0, 96);
    a->vars[VarDrawW] = 352;
    a->vars[VarDrawH] = 272;
    a->tintR = a->tintG = a->tintB = 0;
}

void updateChainBossDimmer(ActorRecord* a) {
    a->x = -16;
    a->y = -16;
    double& t = a->vars[DimmerClock];
    double& red = a->vars[DimmerRed];
    if (t <= 40)
        red += 1;
    else if (t <= 120 && whole(t) % 2 == 0)
        red -= 1;
    else if (t == 160)
        t = 0;
    if (whole(readFlag(kFlagFormState)) == FormLeaving && red < 2) a->layer = LayerDead;
    a->tintR = toU8(red);
    t += 1;
}
