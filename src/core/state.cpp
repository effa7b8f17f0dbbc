// The global state outside the stage record and the actor table.
#include "core/state.h"

#include <cstring>

#include "core/actor.h"
#include "core/settings.h"
#include "core/stage.h"

// Defines the globals that the rest of the game shares, links each sound-effect file name to the
// handle field it fills, and puts all of play back to its start-up state. The name table and the
// handle table are joined by index alone, so a new effect goes at the same place in both.
GameSettings settings;
InputState input;
PlayerStatus status;
PlayState play;
RenderState render;
Assets assets;

const char* const kSoundEffectFiles[kSoundEffectCount] = {
    "start",  "swish",  "shock",     "destroy", "heart",   "weapon",   "close", "wing",  "hit",   "meat",
    "hwater", "pause",  "cross",     "quake",   "root",    "1up",      "burst", "mball", "break", "crack",
    "stream", "splash", "pane",      "bridge",  "thunder", "crash",    "drop",  "chain", "throw", "fire",
    "black",  "d_wing", "d_thunder", "beam",    "flame",   "converge", "gbat",
};

int32_t* soundEffectHandle(int index) {
    // Index 15 is "1up" in kSoundEffectFiles and se1up here; an entry left out would shift the
    // later ones and leave a null at the end.
    int32_t* const handles[kSoundEffectCount] = {
        &assets.seStart,    &assets.seSwish,  &assets.seShock,    &assets.seDestroy, &assets.seHeart,
        &assets.seWeapon,   &assets.seClose,  &assets.seWing,     &assets.seHit,     &assets.seMeat,
        &assets.seHwater,   &assets.sePause,  &assets.seCross,    &assets.seQuake,   &assets.seRoot,
        &assets.se1up,      &assets.seBurst,  &assets.seMball,    &assets.seBreak,   &assets.seCrack,
        &assets.seStream,   &assets.seSplash, &assets.sePane,     &assets.seBridge,  &assets.seThunder,
        &assets.seCrash,    &assets.seDrop,   &assets.seChain,    &assets.seThrow,   &assets.seFire,
        &assets.seBlack,    &assets.seDWing,  &assets.seDThunder, &assets.seBeam,    &assets.seFlame,
        &assets.seConverge, &assets.seGbat,
    };
    // An index outside 0 to 36 gives null.
    return (index >= 0 && index < kSoundEffectCount) ? handles[index] : nullptr;
}

void resetGameState() {
    settings = GameSettings{};
    // Forgets the difficulty setRunDifficulty put aside; otherwise the next saveSettings would
    // write it in place of the reset one.
    keepDifficultyChosen();
    input = InputState{};
    status = PlayerStatus{};
    play = PlayState{};
    render = RenderState{};
    assets = Assets{};
    clearActorTable();
    // Clears the unused fields too, which must stay 0 for saved states.
    std::memset(static_cast<void*>(&stageRecord), 0, sizeof stageRecord);
}
