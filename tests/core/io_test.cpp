// Input through the bindings, sound effects, songs and the shared pictures.
#include "core/io.h"

#include "core/state.h"
#include "game_loop_fixture.h"
#include "platform/pxtone.h"

namespace {

using namespace playtest;

using IoTest = PlayTest;

// Each row is one poll: a held key, the pad bits and the mode go in, and the resulting inputMask
// must match exactly, so a stray bit fails too. Mode 0 merges both sources, as in X with pad down
// giving jump and down together. The Return row gives 0 because no default binding uses that key.
TEST_F(IoTest, KeysSetTheBitsOfTheirBindingsAndThePadJoinsThem) {
    struct Case {
        int key;
        uint32_t pad;
        uint8_t mode;
        uint32_t mask;
    };
    const Case cases[] = {
        {DxKeyX, 0, 0, InputJumpDefault},
        {DxKeyZ, 0, 0, InputAttackDefault},
        {DxKeyC, 0, 0, InputSubWeaponDefault},
        {DxKeySpace, 0, 0, InputPauseDefault},
        {DxKeyLeft, 0, 0, InputLeft},
        {DxKeyRight, 0, 0, InputRight},
        {DxKeyUp, 0, 0, InputUp},
        {DxKeyDown, 0, 0, InputDown},
        {DxKeyX, InputDown, 0, InputJumpDefault | InputDown},
        {DxKeyX, InputDown, 1, InputDown},        // pad only
        {DxKeyX, InputDown, 2, InputJumpDefault}, // keyboard only
        {DxKeyReturn, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The whole key table and the pad are overwritten for every case, so nothing held in one
        // row carries over into the next.
        uint8_t keys[256] = {};
        keys[c.key] = 1;
        headlessSetKeys(keys);
        headlessSetPad(c.pad);
        readInput(c.mode);
        EXPECT_EQ(input.inputMask, c.mask) << "key " << c.key << " mode " << int(c.mode);
    }
}

TEST_F(IoTest, RebindingMovesAKeyToAnotherBit) {
    // The bit a key sets is read from the settings at each poll: X now gives 0x100 instead of the
    // default jump bit. Once the jump key is Return, X gives nothing although it is still held.
    settings.jumpPadMask = 0x100;
    headlessSetKey(DxKeyX, true);
    readInput(0);
    EXPECT_EQ(input.inputMask, 0x100u);
    settings.jumpKey = DxKeyReturn;
    readInput(0);
    EXPECT_EQ(input.inputMask, 0u);
    headlessSetKey(DxKeyReturn, true);
    readInput(0);
    EXPECT_EQ(input.inputMask, 0x100u);
}

TEST_F(IoTest, PadOnlyPollsKeepTheLastKeyboardSnapshot) {
    headlessSetKey(DxKeyF2, true);
    readInput(0);
    // The key is already up here, but a mode 1 poll leaves keyState alone, so firstPressedKey,
    // which goes by that snapshot, still reports F2. The next mode 0 poll refreshes it.
    headlessSetKey(DxKeyF2, false);
    readInput(1);
    EXPECT_EQ(input.keyState[DxKeyF2], 1);
    EXPECT_EQ(firstPressedKey(), DxKeyF2);
    readInput(0);
    EXPECT_EQ(input.keyState[DxKeyF2], 0);
    EXPECT_EQ(firstPressedKey(), 0);
}

TEST_F(IoTest, AButtonHeldThroughAScenePressesAnewWhenInputReturns) {
    headlessSetKey(DxKeyZ, true);
    readInput(0);
    EXPECT_TRUE(newlyPressed(InputAttackDefault));
    readInput(0);
    EXPECT_FALSE(newlyPressed(InputAttackDefault));

    // Z stays down from here to the end. The polls with input disabled leave both the current and
    // the previous mask at 0, so the first enabled poll sees the attack bit as new, where an
    // ordinary second poll does not.
    input.inputEnabled = 0;
    headlessSetKey(DxKeyF2, true);
    readInput(0);
    readInput(0);
    EXPECT_EQ(input.inputMask, 0u);
    EXPECT_EQ(input.prevInputMask, 0u);
    EXPECT_EQ(input.keyState[DxKeyF2], 0) << "no snapshot while a scene holds the controls";

    input.inputEnabled = 1;
    readInput(0);
    EXPECT_TRUE(newlyPressed(InputAttackDefault));
}

TEST_F(IoTest, EveryPollIsCountedByThePlatform) {
    const uint64_t before = platformPollCount();
    readInput(0);
    // A poll that ignores the controls still has to reach the platform and be counted.
    input.inputEnabled = 0;
    readInput(0);
    EXPECT_EQ(platformPollCount() - before, 2u);
}

TEST_F(IoTest, FirstPressedKeyIsTheLowestHeldCode) {
    // Down is pressed first, yet C is reported: the key code decides, not the order of pressing.
    headlessSetKey(DxKeyDown, true);
    headlessSetKey(DxKeyC, true);
    readInput(0);
    EXPECT_EQ(firstPressedKey(), DxKeyC);
}

TEST_F(IoTest, SoundEffectsPlayOnlyWhenSwitchedOn) {
    playSe(assets.seHit);
    playSe(assets.seHit);
    EXPECT_EQ(timesPlayed("hit"), 2);
    settings.soundEffects = 0;
    playSe(assets.seHit);
    EXPECT_EQ(timesPlayed("hit"), 2);
}

TEST_F(IoTest, SongsReplaceEachOtherAndNoneLoadsWithMusicOff) {
    EXPECT_EQ(bgmPath(5), "bgm\\5.ptcop");
    // The number goes into the path as it is, sign included.
    EXPECT_EQ(bgmPath(-3), "bgm\\-3.ptcop");
    playBgm(bgmPath(5));
    playBgm("bgm\\boss.ptcop");
    ASSERT_EQ(platformEvents().songsStarted.size(), 2u);
    EXPECT_EQ(platformEvents().songsStarted[1], "bgm\\boss.ptcop");

    // With music off, playBgm still drops the loaded song but starts no other, so the list of
    // started songs stays at two.
    settings.bgmQuality = BgmQualityOff;
    playBgm(bgmPath(6));
    EXPECT_EQ(platformEvents().songsStarted.size(), 2u);
    EXPECT_EQ(platformMusicState().loadedPath, "") << "the old song is released";
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
}

TEST_F(IoTest, SharedAssetsLoadInOrderAndAMissingPictureIsReported) {
    platformClearEvents();
    // The test's data directory holds no pictures, so each of the three loads fails and reports
    // itself, and the boxes show the loading order. A failed load leaves -1 as the handle.
    loadSharedAssets();
    const auto& boxes = platformEvents().messageBoxes;
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].first, "ERROR:\ndata\\common.png");
    EXPECT_EQ(boxes[1].first, "ERROR:\ndata\\player.png");
    EXPECT_EQ(boxes[2].first, "ERROR:\ndata\\weapons.png");
    EXPECT_EQ(boxes[0].second, "エラー");
    EXPECT_EQ(assets.playerPicture, -1);
    // The sound effects have handles in their table order even without their files.
    for (int i = 1; i < kSoundEffectCount; ++i)
        EXPECT_GT(*soundEffectHandle(i), *soundEffectHandle(i - 1));
    playSe(assets.seGbat);
    EXPECT_EQ(platformEvents().soundsPlayed.back(), "data\\se\\gbat.ogg");
}

TEST_F(IoTest, ScreenModeFromTheMenuReloadsThePicturesForThePlayer) {
    // This is the picture the fixture built. The reload replaces it, and the player's record must
    // receive the new handle as well, or it would keep drawing from the old one.
    const int32_t old = assets.playerPicture;
    applyScreenMode(0);
    EXPECT_NE(assets.playerPicture, old);
    EXPECT_EQ(player()->picture, assets.playerPicture);
    EXPECT_EQ(platformEvents().messageBoxes.size(), 3u);
    platformClearEvents();
    applyScreenMode(1); // at start-up the pictures are not touched
    EXPECT_EQ(platformEvents().messageBoxes.size(), 0u);
}

} // namespace
