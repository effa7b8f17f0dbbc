// The game as a program: hook wiring, start-up, the outer loop and shutdown.
#include "app/game_app.h"

#include "actors/kind_table.h"
#include "core/actor.h"
#include "core/game_loop.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/settings.h"
#include "core/stage.h"
#include "core/state.h"
#include "frontend/frontend.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

namespace {

// Brings the game up in a fixed order, alternates title and play, and takes the platform and music
// down again. Settings are loaded first because the sound rate and window size are chosen from
// them. Start-up leaves the player in the actor table, and a direct start then moves that same
// actor instead of spawning another.
constexpr const char* kErrorCaption = "エラー";

} // namespace

void installGame() {
    installKinds();
    sceneHooks.routeMap = runRouteMap;
    sceneHooks.endingCredits = runEndingCredits;
}

bool startUpGame() {
    dxSetOutApplicationLogValidFlag(0);
    loadSettings();
    applyScreenMode(1);
    if (dxDxLib_Init() == -1) {
        platformMessageBox("DirectXの初期化に失敗しました。", kErrorCaption);
        return false;
    }
    // The window exists only once DxLib has started, and pxtone needs its handle.
    play.mainWindow = dxGetMainWindowHandle();
    pxtone_Ready(play.mainWindow, 1, settings.bgmQuality == BgmQualityLow ? 22050 : 44100, 16, 0.1f, 1,
                 nullptr);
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
    // Actors are shifted by camera minus previous camera, so both must match here: a jump from 0
    // to 320 would push scrolled actors 320 pixels left.
    stageRecord.prevCameraX = stageRecord.cameraX;
    stageRecord.prevCameraY = stageRecord.cameraY;
    if (actorCount > 0 && actorTable[0] != nullptr) {
        actorTable[0]->x = stageRecord.restartPlayerX;
        actorTable[0]->y = stageRecord.restartPlayerY;
    }
    playBgm(roomSongPath());
}

int runOuterLoopFrom(bool inPlay, const GameLoopLocals* resume) {
    if (inPlay) {
        // The resume state serves this first entry only; play reached later from the title starts
        // without it.
        play.mainLoopResult = runGameLoop(resume);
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
    // The exit code is 0 whichever result ended the loop.
    return 0;
}

void shutDownGame() {
    dxDxLib_End();
    // The tune is stopped, then released, before pxtone itself goes.
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    pxtone_Release();
}
