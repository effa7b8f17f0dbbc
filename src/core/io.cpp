// Input, sound effects, songs and the shared pictures.
#include "core/io.h"

#include <cstring>

#include "core/actor.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "platform/pxtone.h"

// Merges pad and keyboard into one bit mask per poll, and wraps the sound, song and picture calls
// for the rest of the game. readInput shifts the old mask aside before taking the new one, and
// newlyPressed compares the two, so a second poll in the same pass would swallow a fresh press.
// The shared picture handles are filled by loadSharedAssets and replaced by applyScreenMode when
// called outside start-up.
void readInput(uint8_t mode) {
    // Every screen polls once per pass; the platform counts the polls (scripted input, frame limit).
    platformBeginPoll();
    input.prevInputMask = input.inputMask;
    if (input.inputEnabled == 0) {
        // A scene holds the controls: nothing is read, and the keyboard snapshot stays as it was.
        input.inputMask = 0;
        // The mask was zeroed, so a button still held when the controls come back counts as newly
        // pressed at that poll.
        return;
    }
    input.inputMask = static_cast<uint32_t>(dxGetJoypadInputState(1));
    // Leaves before the keyboard is read, so keyState still holds the keys of an earlier poll.
    if (mode == 1) return;
    if (mode == 2) input.inputMask = 0;

    dxGetHitKeyStateAll(reinterpret_cast<char*>(input.keyState));
    // Each key sets the same bit as its pad button, so callers test one mask for both devices.
    const struct {
        uint8_t key;
        uint32_t mask;
    } bindings[] = {
        {settings.leftKey, InputLeft},
        {settings.rightKey, InputRight},
        {settings.downKey, InputDown},
        {settings.upKey, InputUp},
        {settings.attackKey, settings.attackPadMask},
        {settings.jumpKey, settings.jumpPadMask},
        {settings.subWeaponKey, settings.subWeaponPadMask},
        {settings.pauseKey, settings.pausePadMask},
    };
    for (const auto& b : bindings) {
        if (input.keyState[b.key] == 1) input.inputMask |= b.mask;
    }
}

bool newlyPressed(uint32_t mask) {
    return (input.inputMask & mask) != 0 && (input.prevInputMask & mask) == 0;
}

// The lowest code wins when several keys are down; 0 means none was found.
uint8_t firstPressedKey() {
    for (int code = 0; code < 256; ++code) {
        if (input.keyState[code] == 1) return static_cast<uint8_t>(code);
    }
    return 0;
}

void playSe(int32_t handle) {
    if (settings.soundEffects != 1) return;
    // Stopping first makes a repeated effect start over.
    dxStopSoundMem(handle);
    dxPlaySoundMem(handle, 1, 1);
}

void playBgm(const std::string& path) {
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    // By now the old song is stopped and released, so switching music off leaves silence.
    if (settings.bgmQuality == BgmQualityOff) return;
    pxtone_Tune_Load(nullptr, nullptr, path.c_str());
    pxtone_Tune_Start(0, 0);
}

std::string bgmPath(int number) {
    return "bgm\\" + std::to_string(number) + ".ptcop";
}

int32_t loadSound(const char* path) {
    return dxLoadSoundMem(path, 3, -1);
}

int32_t loadGraph(const char* path) {
    return dxLoadGraph(path, 0);
}

namespace {

void loadSharedPictures() {
    assets.commonPicture = loadGraphOrReport("data\\common.png");
    assets.playerPicture = loadGraphOrReport("data\\player.png");
    assets.weaponsPicture = loadGraphOrReport("data\\weapons.png");
}

} // namespace

void applyScreenMode(uint8_t startingUp) {
    const int windowed = settings.screenSize == ScreenSizeFull ? 0 : 1;
    const double scale = settings.screenSize == ScreenSizeWindowDouble ? 2.0 : 1.0;
    dxSetGraphMode(320, 240, 16, -1);
    // If the requested mode is refused, the game falls back to a window.
    if (dxChangeWindowMode(windowed) != 0) dxChangeWindowMode(1);
    if (startingUp) return;

    // From the option menu: the new screen needs the drawing state and the shared pictures again.
    dxSetWindowSizeExtendRate(scale);
    dxSetDrawScreen(-2);
    dxSetTransColor(0, 0, 255);
    dxSetDrawArea(0, 0, 320, 240);
    int32_t* const pictures[] = {&assets.commonPicture, &assets.playerPicture, &assets.weaponsPicture};
    for (int32_t* p : pictures) {
        if (*p != 0) dxDeleteGraph(*p);
    }
    loadSharedPictures();
    // The player's record keeps its own copy of the handle, and the reload has just deleted the
    // picture behind it.
    if (actorCount > 0 && actorTable[0] != nullptr) actorTable[0]->picture = assets.playerPicture;
}

void loadSharedAssets() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        const std::string path = std::string("data\\se\\") + kSoundEffectFiles[i] + ".ogg";
        *soundEffectHandle(i) = loadSound(path.c_str());
    }
    loadSharedPictures();
}
