// The in-game frame loop with pause, the game-over menu, the scene requests, frame skip and pacing.
#include "core/game_loop.h"

#include "core/actor.h"
#include "core/frame_pace.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

SceneHooks sceneHooks;

namespace {
// The pass whose poll is being made, before anything of it has changed; null otherwise.
GameLoopLocals* gPassStarting = nullptr;
// The loop as it was when play last stopped at the start of a pass.
GameLoopLocals gStoppedLoop;
bool gStoppedAtPassStart = false;
} // namespace

std::string roomSongPath() {
    return bgmPath(static_cast<int8_t>(stageRecord.bgmNumber));
}

namespace {

void drawPlayerCell(int x, int y, int srcX, int srcY, int width, int height) {
    dxDrawRectGraph(x, y, srcX, srcY, width, height, assets.playerPicture, 1, 0);
}

// Back to the title: the song goes, the player starts afresh and every other actor is marked
// dead (the first running pass of the next game frees them).
void returnToTitle() {
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    if (actorCount > 0 && actorTable[0] != nullptr) runActor(actorTable[0], ActorModeInit);
    for (int i = 1; i < actorCount; ++i) {
        if (actorTable[i] != nullptr) actorTable[i]->layer = LayerDead;
    }
    for (LayerList& list : layerLists)
        list.count = 0;
}

void gameOverMenuPass(GameLoopLocals& locals) {
    dxClearDrawScreen();
    drawPlayerCell(43 + 132 * locals.cursor, 184, 96, 292, 16, 8);
    drawPlayerCell(108, 48, 96, 272, 103, 11);
    drawPlayerCell(140, 88, 280, 0, 40, 74);
    drawText("CONTINUE", 66, 184);
    drawText("  END", 198, 184);
    dxScreenFlip();

    if (newlyPressed(InputRight) || newlyPressed(InputLeft)) {
        locals.cursor = (locals.cursor + 1) % 2;
        playSe(assets.seShock);
    } else if (newlyPressed(settings.attackPadMask) || newlyPressed(settings.pausePadMask)) {
        playSe(assets.seWeapon);
        pxtone_Tune_Fadeout(1000);
        if (locals.cursor == 0) {
            play.gameFlowRequest = GameFlowNone;
            fadeToBlack(64);
            spawnActor(KindFadeIn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0);
            pxtone_Tune_SetLoop(1);
            play.songLooping = true;
            playBgm(roomSongPath());
        } else {
            play.gameFlowRequest = GameFlowTitle;
            fadeToBlack(64);
        }
    }
}

void pausedPass(GameLoopLocals& locals) {
    // The picture of the pausing frame stays in the back buffer; the HUD goes over it.
    drawHud();
    dxScreenCopy();
    if (newlyPressed(settings.pausePadMask)) {
        play.pauseState = static_cast<int8_t>(-play.pauseState);
        playSe(assets.sePause);
        pxtone_Tune_Start(locals.songPosition, 0);
    }
}

// A scene the game has not installed ends at once and lets play go on.
int32_t runScene(int32_t (*scene)()) {
    return scene != nullptr ? scene() : 0;
}

// Returns false when the running pass ends the loop (a scene reported an end of the program).
bool runningPass(GameLoopLocals& locals) {
    resolveCombat();
    removeDeadActors();
    stageRecord.prevCameraX = stageRecord.cameraX;
    stageRecord.prevCameraY = stageRecord.cameraY;
    updateActors();

    if (newlyPressed(settings.pausePadMask)) {
        play.pauseState = static_cast<int8_t>(-play.pauseState);
        playSe(assets.sePause);
        locals.songPosition = pxtone_Tune_Stop();
    }

    const uint8_t scene = play.sceneRequest;
    if (scene == SceneRequestRouteMap) {
        if (runScene(sceneHooks.routeMap) != 0) return false;
        play.sceneRequest = SceneRequestNone;
    } else if (scene == SceneRequestEnding) {
        if (runScene(sceneHooks.endingCredits) != 0) return false;
        play.sceneRequest = SceneRequestNone;
        play.gameFlowRequest = GameFlowTitle;
    } else if (scene == SceneRequestNone) {
        // With frame skip on only every second frame is drawn; the pausing frame always is.
        const int drawEvery = settings.frameSkip == FrameSkipOn ? 2 : 1;
        if (play.frameCounter % drawEvery == 0 || play.pauseState == PauseStatePaused) {
            dxClearDrawScreen();
            if (render.waterLine > 0) drawReflection(render.waterLine);
            drawScene();
            // The pausing frame shows no HUD and is not flipped; the paused passes take over.
            if (play.pauseState == PauseStatePaused) return true;
            if (stageRecord.stage < 7) drawHud();
            // A frame in which an actor asked for the title or the game-over menu is not shown.
            if (play.gameFlowRequest == GameFlowNone) dxScreenFlip();
        }
    }

    play.frameCounter += 1;
    paceFrame(locals.pace);
    if (play.frameCounter % 10 == 0) dxClsDx();
    return true;
}

} // namespace

bool runGameLoopPass(GameLoopLocals& locals, int32_t* result) {
    *result = locals.result;
    gPassStarting = &locals;
    if (dxProcessMessage() - dxCheckHitKey(DxKeyEscape) != 0) return false;

    readInput(0);
    gPassStarting = nullptr;
    if (input.keyState[DxKeyF2] == 1) play.gameFlowRequest = GameFlowTitle;

    if (play.gameFlowRequest == GameFlowTitle) {
        play.gameFlowRequest = GameFlowNone;
        locals.result = 1;
        *result = 1;
        returnToTitle();
        return false;
    }
    if (play.gameFlowRequest == GameFlowGameOverMenu) {
        gameOverMenuPass(locals);
        return true;
    }
    if (play.pauseState == PauseStateRunning) {
        if (!runningPass(locals)) {
            *result = 0;
            return false;
        }
        return true;
    }
    pausedPass(locals);
    return true;
}

int32_t runGameLoop(const GameLoopLocals* resume) {
    GameLoopLocals locals = resume != nullptr ? *resume : GameLoopLocals{};
    int32_t result = 0;
    gStoppedAtPassStart = false;
    gPassStarting = nullptr;
    // Whether play stops at the start of a pass (a place to save from), or anywhere else.
    auto noteStop = [&] {
        gStoppedAtPassStart = gPassStarting == &locals;
        if (gStoppedAtPassStart) gStoppedLoop = locals;
        gPassStarting = nullptr;
    };
    try {
        while (runGameLoopPass(locals, &result)) {
        }
    } catch (...) {
        noteStop();
        throw;
    }
    noteStop();
    return result;
}

const GameLoopLocals* playStoppedAtPassStart() {
    return gStoppedAtPassStart ? &gStoppedLoop : nullptr;
}

bool playAtPassStart() {
    return gPassStarting != nullptr;
}
