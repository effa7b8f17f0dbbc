// The first stage's two song fades: the entrance gate fades the stage song out as it starts to
// fold behind the player, the twin-arm boss's controller as its pan reaches the room's end.
#include "actors/stage1/ground_walkers.h"
#include "actors/stage1/stage1_fixture.h"
#include "actors/stage1/twin_arm_boss.h"
#include "core/io.h"
#include "platform/platform_fixture.h"

namespace {

class SongFades : public Stage1Test {
  protected:
    void SetUp() override {
        Stage1Test::SetUp();
        // The song that plays, in the fixture's own game folder.
        writeOgg(dataDir / "bgm" / "1.ogg", 22050, 22050);
    }
};

TEST_F(SongFades, TheGateAndTheBossControllerFadeTheSongOutOnTheFrameTheyTakeOver) {
    struct Case {
        const char* name;
        uint8_t kind;
        int x, y, w, h;
        int passAt; // the frame at which the player is put past the gate; 0 for none
        int fadeMs;
        int stateSlot, tookOver; // its state slot, and the state in which it has taken over
    };
    const Case cases[] = {
        {"entrance gate", KindEntranceGate, 40, 128, 49, 80, 4, 500, ground_walkers::GateStateSlot,
         ground_walkers::GateFolding},
        {"boss controller", KindTwinArmBossController, 330, 150, 16, 16, 0, 3000,
         twin_arm_boss::ControllerStateSlot, twin_arm_boss::ControllerBuild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoom();
        stageRecord.room = 8;
        playBgm("bgm\\1.ptcop");
        ASSERT_TRUE(platformMusicState().playing);
        player()->x = 100;
        ActorRecord* a = spawn(c.kind, c.x, c.y, c.w, c.h);
        int frame = 1;
        for (; frame < 300 && a->vars[c.stateSlot] != c.tookOver; ++frame) {
            ASSERT_EQ(platformMusicState().fadeRemainingMs, 0) << "frame " << frame;
            if (frame == c.passAt) player()->x = 106; // past the gate's x + width + 16
            step();
        }
        ASSERT_EQ(a->vars[c.stateSlot], c.tookOver) << "never took over";
        const MusicState music = platformMusicState();
        EXPECT_TRUE(music.playing);
        EXPECT_EQ(music.loadedPath, "bgm\\1.ptcop");
        EXPECT_EQ(music.fadeRemainingMs, c.fadeMs);
        EXPECT_EQ(platformEvents().songsStarted.size(), 1u);
    }
}

} // namespace
