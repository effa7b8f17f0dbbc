// The ending: a director that takes the controls away, counts the ending's clock, rumbles, places
// a building that breaks into falling pieces and sinks below the ground line shedding crumbs, a
// figure in the foreground, then lays a black veil over the picture, starts the ending song and
// asks for the credits.
#include "actors/stage6/ending.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace ending;

namespace {

// The clock sits in a blackboard entry that the director advances, so the scene's actors keep time
// with it.
int clockNow() {
    return whole(readFlag(kEntryClock));
}

} // namespace

// --- EndingDirector ---------------------------------------------------------------------------------

void initEndingDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    // The controls stay off until the credits step of updateEndingDirector turns them on again.
    input.inputEnabled = 0;
    pxtone_Tune_Stop();
}

// The steps test the clock for equality, so it has to pass through each value; the write at the
// end moves it on by one per update.
void updateEndingDirector(ActorRecord* a) {
    const int t = clockNow();
    double& volume = a->vars[DirectorRumble];
    // The rumble is struck again on every sixth clock value. Its volume moves by 1 a strike, so a
    // climb from 0 to 96 would take 576 frames; from kClockBreak on it falls back toward 0.
    if (t % 6 == 0 && t < kClockVeil) {
        dxChangeVolumeSoundMem(whole(volume), assets.seQuake);
        playSe(assets.seQuake);
        if (volume < 96 && t < kClockBreak) {
            volume += 1;
        } else if (volume > 0 && t >= kClockBreak) {
            volume -= 1;
        }
    }
    if (t == 0) {
        spawnActor(KindEndingCollapseScene, 112, 68, kBuilding.w, kBuilding.h);
        spawnActor(KindHurtBox, 144, 168, kForegroundFigure.w, kForegroundFigure.h, -1, LayerFront,
                   kForegroundFigure.x, kForegroundFigure.y);
    } else if (t == kClockVeil) {
        spawnActor(KindEndingDarkOverlay, 0, 0, kScreenW, kScreenH);
        // Looping is turned off in both the player and the play state before the song starts.
        pxtone_Tune_SetLoop(0);
        play.songLooping = false;
        playBgm("bgm\\ending.ptcop");
        // The rumble left its own volume on this shared sound, so full volume is put back once the
        // strikes have ended.
        dxChangeVolumeSoundMem(255, assets.seQuake);
    } else if (t == kClockCredits) {
        play.sceneRequest = SceneRequestEnding;
        input.inputEnabled = 1;
        a->layer = LayerDead;
    }
    writeFlag(kEntryClock, t + 1);
}

// --- EndingCollapseScene --------------------------------------------------------------------------

namespace {

// The pieces are placed by offsets from the whole building's corner, so they must be spawned
// before y moves down to the ruin's top.
void breakUp(ActorRecord* a) {
    for (const Piece& p : kPieces)
        spawnActor(KindEndingCollapsePiece, wrap16(a->x + p.dx), wrap16(a->y + p.dy), p.cell.w, p.cell.h, 0,
                   0, p.cell.x, p.cell.y, 0, p.delay);
    setCell(a, kRuin);
    a->height = kRuin.h;
    a->y = wrap16(a->y + 44);
    a->vars[SceneExactY] = a->y;
}

} // namespace

void initEndingCollapseScene(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
    setCell(a, kBuilding);
}

void updateEndingCollapseScene(ActorRecord* a) {
    const int t = clockNow();
    if (t == kClockBreak) {
        breakUp(a);
    } else if (t > kClockBreak) {
        // It sinks a tenth of a pixel a frame; what lies under the ground line is cut off.
        a->vars[SceneExactY] += 0.1;
        a->y = toI16(a->vars[SceneExactY]);
        // Height shrinks as y grows, which holds the bottom edge on the ground line. Once y
        // reaches that line the height is 0 and the scene ends.
        while (a->y + a->height > kGroundLine && a->height > 0)
            a->height -= 1;
        if (a->height <= 0) a->layer = LayerDead;
    }
    // The height test holds crumbs back while the picture is taller than the ruin. dxGetRand
    // includes its upper bound, so a width of 40 gives x - 5 to x + 35.
    if (t % 6 == 0 && a->height <= kRuin.h && !isDead(a)) {
        const int x = a->x - 5 + dxGetRand(a->width);
        const int y = a->y + a->height - 8 - dxGetRand(a->height);
        spawnActor(KindEndingCollapseDebris, wrap16(x), wrap16(y), kCrumb.w, kCrumb.h);
    }
    a->vars[SceneClock] += 1;
}

// --- EndingCollapsePiece --------------------------------------------------------------------------

namespace {

// The turn of a falling piece a frame, told by its height.
double turnOf(int height) {
    // The steps are radians, a quarter or half degree a frame. A piece whose height has no case
    // here falls without turning.
    switch (height) {
    case 52:
        return -0.004363323130555556;
    case 10:
        return 0.008726646261111111;
    case 14:
        return 0.004363323130555556;
    case 28:
        return -0.008726646261111111;
    case 48:
        return 0.008726646261111111;
    default:
        return 0;
    }
}

} // namespace

void initEndingCollapsePiece(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = 0;
    setCell(a, whole(a->vars[PieceCellX]), whole(a->vars[PieceCellY]));
    // The spawn gave the top left corner; x and y now become the centre, so a piece 52 high moves
    // down 26. The rest height must be taken after this.
    a->x = wrap16(a->x + a->width / 2);
    a->y = wrap16(a->y + a->height / 2);
    a->vars[PieceRestY] = a->y;
    a->vars[PieceFall] = 0.1;
}

// Before its delay a piece sinks, on the delay frame it sounds, and afterwards it turns and falls.
void updateEndingCollapsePiece(ActorRecord* a) {
    const double t = a->vars[PieceClock], delay = a->vars[PieceDelay];
    if (t == delay) playSe(assets.seThunder);
    if (t > delay) {
        double& angle = a->vars[VarAngle];
        // Turning goes on after landing, up to about a quarter turn: 180 frames at half a degree.
        if (angle > -kPi / 2 && angle < kPi / 2) angle += turnOf(a->height);
        if (a->y < kGroundLine) {
            // The fall is steady, not accelerating: offsets from the rest height run 0.2, 0.6,
            // 1.0, or 0.4 a frame.
            a->y = toI16(a->vars[PieceRestY] + 2 * a->vars[PieceFall]);
            a->vars[PieceFall] += 0.2;
            // The landing sounds once, since the enclosing test fails from the next frame on.
            if (a->y >= kGroundLine) playSe(assets.seThunder);
        }
    } else if (t < delay) {
        a->vars[PieceRestY] += 0.1; // it sinks with the building
        a->y = toI16(a->vars[PieceRestY]);
    }
    a->vars[PieceClock] += 1;
}

// --- EndingCollapseDebris -------------------------------------------------------------------------

void initEndingCollapseDebris(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, kCrumb);
    a->vars[CrumbExactY] = a->y;
    a->vars[CrumbSpeed] = 0.1;
}

void updateEndingCollapseDebris(ActorRecord* a) {
    const int t = whole(a->vars[CrumbClock]);
    // Clock values 0 to 31 show four cells for eight frames each; at 32 the fifth step marks the
    // end.
    a->srcY = toI16(kCrumb.y + 10 * ((t / 8) % 5));
    if (a->srcY == kCrumb.y + 40) a->layer = LayerDead; // after four cells
    a->vars[CrumbExactY] += a->vars[CrumbSpeed];
    a->y = toI16(a->vars[CrumbExactY]);
    a->vars[CrumbClock] += 1;
    // Speed rises from 0.1 after each fourth frame, giving a drop of about 12 pixels over 32
    // frames.
    if (whole(a->vars[CrumbClock]) % 4 == 0) a->vars[CrumbSpeed] += 0.08;
}

// --- EndingDarkOverlay ----------------------------------------------------------------------------

void initEndingDarkOverlay(ActorRecord* a) {
    a->layer = LayerEffect;
    a->drawMode = DrawModeBox;
    a->vars[VeilColour] = dxGetColor(0, 0, 0);
    a->vars[VeilFill] = 1;
    a->vars[VeilAlpha] = 1;
}

void updateEndingDarkOverlay(ActorRecord* a) {
    // From 1 in steps of 2 the alpha lands exactly on 255 after 127 updates; an even start would
    // overshoot to 256.
    if (a->vars[VeilAlpha] < 255) {
        a->vars[VeilAlpha] += 2;
    } else {
        render.tileLayerAlpha[5] = 1; // the farthest tile layer shows faintly through the veil
    }
}
