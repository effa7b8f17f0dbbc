// Start-up, the outer loop that alternates the title and play, and the in-game frame loop with
// pause, the game-over menu, the scene requests, frame skip and pacing.
#include "core/game_loop.h"

#include "core/actor.h"
#include "core/hud.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

namespace {

constexpr const char* kErrorCaption = "エラー";

// The room's song: its number is a byte every reader takes as signed.
std::string roomSongPath() { return bgmPath(static_cast<int8_t>(stageRecord.bgmNumber)); }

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
    for (LayerList& list : layerLists) list.count = 0;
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

// Waits out the rest of the frame. The deadline is held in whole microseconds so that pacing
// stays exact however long the clock has run; a late frame is not made up.
void paceFrame(GameLoopLocals& locals) {
    if (locals.marked) {
        const int64_t deadline = locals.frameMark + kFrameMicros;
        if (dxGetNowHiPerformanceCount(0) < deadline) {
            platformWaitUntil(deadline);
            // The wait sleeps rather than spins, so it wakes a little after the deadline; the
            // next frame still counts from the deadline, or the game would run slow by that much
            // every frame. Only a wake-up later than a whole frame starts a new rhythm.
            const int64_t woke = dxGetNowHiPerformanceCount(0);
            locals.frameMark = woke - deadline < kFrameMicros ? deadline : woke;
            return;
        }
    }
    locals.frameMark = dxGetNowHiPerformanceCount(0);
    locals.marked = true;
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
        if (runRouteMap() != 0) return false;
        play.sceneRequest = SceneRequestNone;
    } else if (scene == SceneRequestEnding) {
        if (runEndingCredits() != 0) return false;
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
    paceFrame(locals);
    if (play.frameCounter % 10 == 0) dxClsDx();
    return true;
}

}  // namespace

bool runGameLoopPass(GameLoopLocals& locals, int32_t* result) {
    *result = locals.result;
    if (dxProcessMessage() - dxCheckHitKey(DxKeyEscape) != 0) return false;

    readInput(0);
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

int32_t runGameLoop() {
    GameLoopLocals locals;
    int32_t result = 0;
    while (runGameLoopPass(locals, &result)) {
    }
    return result;
}

bool startUpGame() {
    dxSetOutApplicationLogValidFlag(0);
    loadSettings();
    applyScreenMode(1);
    if (dxDxLib_Init() == -1) {
        platformMessageBox("DirectXの初期化に失敗しました。", kErrorCaption);
        return false;
    }
    play.mainWindow = dxGetMainWindowHandle();
    pxtone_Ready(play.mainWindow, 1, settings.bgmQuality == BgmQualityLow ? 22050 : 44100, 16, 0.1f, 1, nullptr);
    dxSetWindowSizeExtendRate(settings.screenSize == ScreenSizeWindowDouble ? 2.0 : 1.0);
    dxSetDrawArea(0, 0, 320, 240);
    dxSetDrawScreen(-2);
    dxSetTransColor(0, 0, 255);
    dxSetUseDXArchiveFlag(1);
    loadSharedAssets();
    // The player lives in table slot 0 for the whole run.
    spawnActor(KindPlayer, 32, 160, 32, 48, 0, 0, 0, 0, 0, 0);
    return true;
}

void startPlayAt(uint8_t stage, uint8_t room) {
    newGameReset();
    loadRoom(stage, room);
    stageRecord.cameraX = stageRecord.restartCameraX;
    stageRecord.cameraY = stageRecord.restartCameraY;
    stageRecord.prevCameraX = stageRecord.cameraX;
    stageRecord.prevCameraY = stageRecord.cameraY;
    if (actorCount > 0 && actorTable[0] != nullptr) {
        actorTable[0]->x = stageRecord.restartPlayerX;
        actorTable[0]->y = stageRecord.restartPlayerY;
    }
    playBgm(roomSongPath());
}

int runOuterLoopFrom(bool inPlay) {
    if (inPlay) {
        play.mainLoopResult = runGameLoop();
        if (play.mainLoopResult != 1) return 0;
    }
    // Only a title result of 0 leads into play, and only a play result of 1 back to the title.
    do {
        play.mainLoopResult = runTitle();
        if (play.mainLoopResult == 0) {
            playBgm(roomSongPath());
            play.mainLoopResult = runGameLoop();
        }
    } while (play.mainLoopResult == 1);
    return 0;
}

int runOuterLoop() { return runOuterLoopFrom(false); }

void shutDownGame() {
    dxDxLib_End();
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    pxtone_Release();
}

int startUp() {
    if (!startUpGame()) return 1;
    const int code = runOuterLoop();
    shutDownGame();
    return code;
}

void exitProgram() {
    // Only a failed start comes here: the program did not run, and says so in its exit code.
    platformExit(1);
}
