// The game's global state outside the stage record and the actor table: settings, input, player
// status and boss gauge, play flow, render state and the shared assets. One reset serves tests.
#pragma once

#include <cstdint>

enum ScreenSize : uint8_t { ScreenSizeWindow = 0, ScreenSizeWindowDouble = 1, ScreenSizeFull = 2 };
enum FrameSkip : uint8_t { FrameSkipOn = 30, FrameSkipOff = 60 };
enum BgmQuality : uint8_t { BgmQualityOff = 0, BgmQualityLow = 1, BgmQualityHigh = 2 };
enum Difficulty : uint8_t { DifficultyNormal = 0, DifficultyHard = 1, DifficultyExpert = 2 };

struct GameSettings {
    uint32_t jumpPadMask = 0x20;
    uint32_t attackPadMask = 0x10;
    uint32_t subWeaponPadMask = 0x40;
    uint32_t pausePadMask = 0x80;
    uint8_t leftKey = 0xCB;
    uint8_t rightKey = 0xCD;
    uint8_t upKey = 0xC8;
    uint8_t downKey = 0xD0;
    uint8_t jumpKey = 0x2D;      // X
    uint8_t attackKey = 0x2C;    // Z
    uint8_t subWeaponKey = 0x2E; // C
    uint8_t pauseKey = 0x39;     // space
    uint8_t screenSize = ScreenSizeWindowDouble;
    uint8_t frameSkip = FrameSkipOff;
    uint8_t soundEffects = 1;
    uint8_t bgmQuality = BgmQualityHigh;
    uint8_t routeProgress = 0; // route points reached, 0..14
    uint8_t difficulty = DifficultyNormal;
    uint8_t fullRun = 0; // play began at stage 1 room 1; not saved
    uint8_t expertUnlocked = 0;
};

enum InputBit : uint32_t {
    InputDown = 1,
    InputLeft = 2,
    InputRight = 4,
    InputUp = 8,
    InputAttackDefault = 16,
    InputJumpDefault = 32,
    InputSubWeaponDefault = 64,
    InputPauseDefault = 128,
};

struct InputState {
    uint32_t inputMask = 0;
    uint32_t prevInputMask = 0;
    uint8_t keyState[256] = {};
    uint8_t inputEnabled = 1;
    uint8_t unused[3] = {}; // kept 0: a saved state holds every byte of the record
};

struct PlayerStatus {
    int32_t score = 0;
    int32_t scoreAtLastHud = 0;
    uint8_t lives = 3;
    uint8_t livesAtLastHud = 3;
    int16_t lifeDisplayTicks = 0;
    int8_t hearts = 5;
    uint8_t heldSubWeapon = 0; // HeldSubWeapon
    uint8_t lashLevel = 1;
    uint8_t subWeaponInFlight = 0;
    // The boss gauge.
    int16_t bossGaugeY = -32;
    int16_t bossHp = 0;
    int16_t bossMaxHp = 0;
    uint8_t unused[2] = {}; // kept 0: a saved state holds every byte of the record
};

enum GameFlowRequest : uint8_t { GameFlowNone = 0, GameFlowTitle = 1, GameFlowGameOverMenu = 2 };
enum SceneRequestValue : uint8_t { SceneRequestNone = 0, SceneRequestRouteMap = 1, SceneRequestEnding = 2 };
enum PauseStateValue : int8_t { PauseStateRunning = -1, PauseStatePaused = 1 };
enum ScrollLockValue : uint8_t { ScrollLockX = 1, ScrollLockY = 2, ScrollLockBoth = 3 };
enum PlayerScrollLockValue : uint8_t { PlayerScrollLockY = 1, PlayerScrollLockX = 2 };

struct PlayState {
    uint8_t gameFlowRequest = GameFlowNone;
    uint8_t sceneRequest = SceneRequestNone;
    int8_t pauseState = PauseStateRunning;
    uint8_t unused1 = 0; // the unused fields are kept 0: a saved state holds every byte
    int32_t frameCounter = 0;
    int32_t mainLoopResult = 0;
    int32_t mainWindow = 0;
    uint8_t scrollLock = 0;       // set by directors and bosses
    uint8_t playerScrollLock = 0; // rebuilt by the player every frame
    bool songLooping = true;      // the music layer's loop flag as last set by the game
    uint8_t unused2 = 0;
};

struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
};

struct RenderState {
    uint8_t tileLayerAlpha[6] = {};
    Rgb tileTint1;
    Rgb tileTint23;
    int16_t waterLine = 0;
};

// Handles of the shared pictures and of the 37 sound effects, in their load order.
struct Assets {
    int32_t commonPicture = 0;
    int32_t playerPicture = 0;
    int32_t weaponsPicture = 0;
    int32_t seStart = 0, seSwish = 0, seShock = 0, seDestroy = 0, seHeart = 0, seWeapon = 0, seClose = 0,
            seWing = 0, seHit = 0, seMeat = 0, seHwater = 0, sePause = 0, seCross = 0, seQuake = 0,
            seRoot = 0, se1up = 0, seBurst = 0, seMball = 0, seBreak = 0, seCrack = 0, seStream = 0,
            seSplash = 0, sePane = 0, seBridge = 0, seThunder = 0, seCrash = 0, seDrop = 0, seChain = 0,
            seThrow = 0, seFire = 0, seBlack = 0, seDWing = 0, seDThunder = 0, seBeam = 0, seFlame = 0,
            seConverge = 0, seGbat = 0;
};

extern GameSettings settings;
extern InputState input;
extern PlayerStatus status;
extern PlayState play;
extern RenderState render;
extern Assets assets;

// The 37 sound-effect file names in load order, and the handle field each one fills.
inline constexpr int kSoundEffectCount = 37;
extern const char* const kSoundEffectFiles[kSoundEffectCount];
int32_t* soundEffectHandle(int index);

// Puts every global (these, the stage record and the actor table) back to its start-up value,
// freeing every actor. For tests and for a fresh start.
void resetGameState();
