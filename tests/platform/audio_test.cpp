// Sound effects and the song: the headless state follows the virtual clock, one frame per flip.
#include "platform/platform_fixture.h"
#include "platform/pxtone.h"

namespace {

class Audio : public PlatformTest {
  protected:
    static void flips(int n) {
        for (int i = 0; i < n; ++i)
            dxScreenFlip();
    }
};

// A 1-second song at 22050 frames per second: one frame of the game is 367.5 song frames.
constexpr int kRate = 22050;

TEST_F(Audio, SongOfTheGameNameFallsBackToTheOggOfTheSameName) {
    writeOgg(dataDir / "bgm" / "3.ogg", kRate, kRate);
    EXPECT_EQ(pxtone_Tune_Load(nullptr, nullptr, "bgm\\3.ptcop"), 1);
    MusicState m = platformMusicState();
    EXPECT_EQ(m.loadedPath, "bgm\\3.ptcop");
    EXPECT_EQ(m.length, kRate);
    EXPECT_FALSE(m.playing);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    pxtone_Tune_Start(0, 0);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);
    EXPECT_EQ(platformEvents().songsStarted, (std::vector<std::string>{"bgm\\3.ptcop"}));
}

TEST_F(Audio, StopReturnsThePositionAndStartResumesFromIt) {
    writeOgg(dataDir / "bgm" / "boss.ogg", kRate, kRate);
    pxtone_Tune_Load(nullptr, nullptr, "bgm\\boss.ptcop");
    pxtone_Tune_Start(0, 0);
    flips(30); // half a second
    int kept = pxtone_Tune_Stop();
    EXPECT_EQ(kept, kRate / 2);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    flips(30); // paused: the song stands still
    EXPECT_EQ(platformMusicState().position, kRate / 2);
    pxtone_Tune_Start(kept, 0);
    flips(6); // a tenth of a second more
    EXPECT_EQ(platformMusicState().position, kRate / 2 + kRate / 10);
}

TEST_F(Audio, LoopingSongWrapsAndANonLoopingSongEnds) {
    writeOgg(dataDir / "bgm" / "out.ogg", kRate, kRate);
    pxtone_Tune_Load(nullptr, nullptr, "bgm\\out.ptcop");
    pxtone_Tune_SetLoop(1);
    pxtone_Tune_Start(0, 0);
    flips(90);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);
    EXPECT_EQ(platformMusicState().position, kRate / 2);
    // The loop flag holds for the playing song too: from here it ends at its end.
    pxtone_Tune_SetLoop(0);
    flips(29);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);
    flips(1);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    // ... and for the next song
    pxtone_Tune_Start(0, 0);
    flips(59);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);
    flips(1);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
}

TEST_F(Audio, FadeOutEndsTheSongWhenItsTimeIsUp) {
    writeOgg(dataDir / "bgm" / "1.ogg", kRate, kRate);
    pxtone_Tune_Load(nullptr, nullptr, "bgm\\1.ptcop");
    pxtone_Tune_Start(0, 0);
    pxtone_Tune_Fadeout(1000);
    flips(59);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 1);
    EXPECT_GT(platformMusicState().fadeRemainingMs, 0);
    flips(1);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    dxWaitTimer(500);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
}

TEST_F(Audio, MissingSongIsSilenceAndEveryCallOnItIsHarmless) {
    EXPECT_EQ(pxtone_Tune_Load(nullptr, nullptr, "bgm\\99.ptcop"), 0);
    pxtone_Tune_Start(0, 0);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
    EXPECT_EQ(pxtone_Tune_Fadeout(1000), 0);
    EXPECT_EQ(pxtone_Tune_Stop(), 0);
    pxtone_Tune_Release();
    EXPECT_EQ(platformMusicState().loadedPath, "");
    // What the game asked for is recorded all the same.
    EXPECT_EQ(platformEvents().songsStarted, (std::vector<std::string>{"bgm\\99.ptcop"}));
}

TEST_F(Audio, DamagedSongFileIsSilence) {
    writeDataFile("bgm/2.ogg", "OggS but not really");
    EXPECT_EQ(pxtone_Tune_Load(nullptr, nullptr, "bgm\\2.ptcop"), 0);
    pxtone_Tune_Start(0, 0);
    EXPECT_EQ(pxtone_Tune_IsStreaming(), 0);
}

TEST_F(Audio, SoundEffectsPlayOneVoiceEachAndAreLogged) {
    writeOgg(dataDir / "data" / "se" / "hit.ogg", kRate / 10, kRate); // a tenth of a second
    int hit = dxLoadSoundMem("data\\se\\hit.ogg", 3, -1);
    int missing = dxLoadSoundMem("data\\se\\none.ogg", 3, -1);
    ASSERT_GT(hit, 0);
    ASSERT_GT(missing, 0); // a failed load still gives a handle ...
    EXPECT_NE(hit, missing);
    dxPlaySoundMem(missing, 1, 1); // ... that plays nothing
    EXPECT_EQ(dxCheckSoundMem(missing), 0);
    dxPlaySoundMem(hit, 1, 1);
    EXPECT_EQ(dxCheckSoundMem(hit), 1);
    flips(3);
    dxStopSoundMem(hit);
    dxPlaySoundMem(hit, 1, 1); // restarts: still playing after the first play would have ended
    flips(4);
    EXPECT_EQ(dxCheckSoundMem(hit), 1);
    flips(3);
    EXPECT_EQ(dxCheckSoundMem(hit), 0);
    EXPECT_EQ(platformEvents().soundsPlayed,
              (std::vector<std::string>{"data\\se\\none.ogg", "data\\se\\hit.ogg", "data\\se\\hit.ogg"}));
    EXPECT_EQ(dxChangeVolumeSoundMem(40, hit), 0);
    EXPECT_EQ(dxPlaySoundMem(12345, 1, 1), -1); // an unknown handle
}

} // namespace
