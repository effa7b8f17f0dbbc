// The player's hurt, death, life loss and game over, headless, with rooms written as data files.
#include <gtest/gtest.h>

#include <string>

#include "actors/shared/player.h"
#include "core/game_loop.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

// Player tests that share the helpers below. Rooms reach a test only through data files or
// useRoom, so files must be written before the loadRoom that reads them.
class PlayerLife : public GameFixture {
  protected:
    // Asks for the player again on each call, so a check made after a room load does not depend on
    // a reference taken before it.
    ActorRecord& p() { return *player(); }

    // A still actor of a kind with no arm, set up as a target or hazard.
    ActorRecord* dummy(uint8_t layer, int16_t x, int16_t y, int16_t w, int16_t h, int8_t damage) {
        ActorRecord* a = spawnActor(3, x, y, w, h);
        a->layer = layer;
        a->damage = damage;
        return a;
    }

    // Stage 1 on disk: map.dat with continue room 2, and rooms 1 to 3 whose restart room is 2
    // (restart camera (0, 0), player at (40, 150)); each room's song is its number + 10.
    void writeStageOne() {
        TileAnimationDescription map;
        map.continueRoom = 2;
        writeDataFile("data\\stage1\\map.dat", writeTileAnimationFile(map));
        for (int room = 1; room <= 3; ++room) {
            // The floor at 198 puts the feet of a player restarted at y 150 exactly on it, since
            // 150 + 48 = 198.
            RoomDescription r = makeFloorRoom(20, 15, 198);
            r.restartRoom = 2;
            r.restartCameraX = 0;
            r.restartCameraY = 0;
            r.restartPlayerX = 40;
            r.restartPlayerY = 150;
            // A different song per room lets lastSong tell which room was entered: room 2 starts
            // song 12.
            r.bgmNumber = static_cast<uint8_t>(10 + room);
            writeDataFile("data\\stage1\\data" + std::to_string(room), writeRoomFile(r));
        }
    }

    // Records on LayerDead may still sit in the table, so they do not count as present. The scan
    // starts at index 1 and never looks at entry 0.
    bool tableHolds(uint8_t kind) {
        for (int i = 1; i < actorCount; ++i)
            if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead) return true;
        return false;
    }

    // Gives an empty string when nothing has been started, so a comparison fails instead of
    // reading the back of an empty list.
    std::string lastSong() {
        const auto& songs = platformEvents().songsStarted;
        return songs.empty() ? std::string() : songs.back();
    }
};

TEST_F(PlayerLife, AHitKnocksThePlayerBackAwayFromItsFacing) {
    for (int16_t facing : {FacingRight, FacingLeft}) {
        SCOPED_TRACE(facing);
        p().x = 100;
        p().facing = facing;
        // Longer than the 120 invulnerable frames, so the hit of the first pass cannot make the
        // second pass's hurtPlayer refuse.
        stepFrames(130);
        const int x = p().x, y = p().y, hp = p().hitPoints;
        ASSERT_TRUE(hurtPlayer(3));
        EXPECT_FALSE(hurtPlayer(3)); // invulnerable at once
        stepFrame();
        EXPECT_EQ(p().hitPoints, hp - 3);
        EXPECT_EQ(p().x - x, facing == FacingRight ? -1 : 1);
        EXPECT_EQ(p().y - y, -4);
        EXPECT_EQ(playerState(p()), PlayerStateHurt);
        // The hurt cell stays through the flight and goes on landing.
        for (int i = 0; i < 40 && playerShowsHurtCell(p()); ++i) {
            stepFrame();
            // A non-zero air clock means the player is still in flight. Only frames with the clock
            // back at 0 may drop the hurt cell.
            if (airClock(p()) != 0) {
                ASSERT_TRUE(playerShowsHurtCell(p()));
            }
        }
        EXPECT_EQ(p().y, 160);
        EXPECT_FALSE(playerShowsHurtCell(p()));
    }
}

TEST_F(PlayerLife, InvulnerabilityLastsOneHundredTwentyFrames) {
    ASSERT_TRUE(hurtPlayer(1));
    // Tests both sides of the limit: refused after 119 frames, accepted after 120.
    stepFrames(119);
    EXPECT_FALSE(hurtPlayer(1));
    stepFrame();
    EXPECT_TRUE(hurtPlayer(1));
}

TEST_F(PlayerLife, ContactDamageIsScaledByDifficultyAndKnocksBackTheSameFrame) {
    struct Case {
        uint8_t difficulty;
        int loss;
    };
    for (const Case& c : {Case{DifficultyNormal, 3}, Case{DifficultyHard, 3}, Case{DifficultyExpert, 6}}) {
        SCOPED_TRACE(int(c.difficulty));
        settings.difficulty = c.difficulty;
        p().x = 32;
        p().hitPoints = 16;
        // The wait that ends a case is shorter than the invulnerability, so the rest is cleared by
        // hand.
        invulnFrames(p()) = 0;
        ActorRecord* enemy = dummy(LayerEnemy, 40, 170, 16, 16, 3);
        stepFrame(); // files the enemy into its layer list
        stepFrame();
        EXPECT_EQ(p().hitPoints, 16 - c.loss);
        EXPECT_TRUE(playerShowsHurtCell(p()));
        // Takes the enemy out before the wait, so it cannot hit again while the knock-back plays
        // out.
        enemy->layer = LayerDead;
        stepFrames(60);
    }
}

TEST_F(PlayerLife, DamageFloorHurtsByStageAndDifficulty) {
    struct Case {
        uint8_t difficulty, stage;
        int loss;
    };
    // The losses fit a base set by stage (2, 3 or 4) that doubles with each difficulty step: stage
    // 6 at difficulty 2 costs 4 * 4 = 16, the whole bar.
    const Case cases[] = {{0, 1, 2}, {0, 3, 3}, {0, 6, 4}, {1, 1, 4}, {2, 2, 8}, {2, 6, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << " stage " << int(c.stage));
        RoomDescription room = makeFloorRoom(20, 15, 208);
        room.segments[SegmentSetFloor][0].value = SegmentDamage;
        useRoom(room);
        settings.difficulty = c.difficulty;
        stageRecord.stage = c.stage;
        p().hitPoints = 16;
        p().y = 160;
        // The previous case ends with 119 - 100 = 19 invulnerable frames left, which would block
        // this one's damage.
        invulnFrames(p()) = 0;
        stepFrame();
        EXPECT_EQ(p().hitPoints, 16 - c.loss);
        EXPECT_TRUE(playerShowsHurtCell(p())); // knock-back in the same update
        EXPECT_EQ(invulnFrames(p()), 119);
        stepFrames(100); // standing on it again while invulnerable costs nothing
        EXPECT_EQ(p().hitPoints, 16 - c.loss);
    }
}

TEST_F(PlayerLife, NoActionsWhileTheHurtCellShows) {
    // With a sub-weapon in hand, a missing throw is due to the hurt state and not to having
    // nothing to throw.
    status.heldSubWeapon = 3;
    ASSERT_TRUE(hurtPlayer(1));
    stepFrame();
    for (uint32_t button : {uint32_t(InputAttackDefault), uint32_t(InputSubWeaponDefault)}) {
        setInput(button);
        stepFrame();
        setInput(0);
        stepFrame();
        EXPECT_EQ(attackClock(p()), 0);
        EXPECT_FALSE(tableHolds(KindLashStrike));
        EXPECT_FALSE(tableHolds(KindSubWeaponThrow));
    }
}

TEST_F(PlayerLife, KilledByAHitTheBodyFliesBackAndDiesAfterLanding) {
    p().facing = FacingLeft;
    p().x = 100;
    p().hitPoints = 2;
    // Five points against two left: the total must stop at 0, not go below it.
    ASSERT_TRUE(hurtPlayer(5));
    stepFrame();
    ASSERT_TRUE(playerShowsHurtCell(p()));
    int frames = 0;
    // Landing ends the loop. Until then the death clock must stay at 0, and the frame limit turns
    // an endless flight into a failure.
    while (playerShowsHurtCell(p())) {
        ASSERT_EQ(deathClock(p()), 0);
        ASSERT_LT(++frames, 60) << "never landed";
        stepFrame();
    }
    // The landing frame shows a ground cell; the next update dies.
    EXPECT_EQ(deathClock(p()), 0);
    stepFrame();
    EXPECT_EQ(deathClock(p()), 1);
    EXPECT_EQ(p().srcX, 200);
    EXPECT_EQ(p().srcY, 48);
    EXPECT_EQ(p().hitPoints, 0);
    EXPECT_EQ(lastSong(), "bgm\\out.ptcop");
    EXPECT_FALSE(platformMusicState().looping);
    const int x = p().x;
    // The clock goes from 1 to 30 here and the first death cell must still show; the next step
    // makes it 31 and lays the body down.
    stepFrames(29);
    EXPECT_EQ(p().srcX, 200);
    stepFrame();
    EXPECT_EQ(deathClock(p()), 31);
    EXPECT_EQ(p().srcX, 232);
    EXPECT_EQ(p().width, 48);
    EXPECT_EQ(p().x, x - 16); // the lying body is wider, to the left when facing left
    // At most 92 frames have passed since the hit, so a plain countdown from 120 would still be at
    // 28 or more. The death itself sets this value.
    EXPECT_EQ(invulnFrames(p()), 1);
}

TEST_F(PlayerLife, FallingOffTheScreenDiesWhateverTheHitPoints) {
    // One pixel below a screen 240 high. No hit is involved, so the hit points must be emptied by
    // the fall.
    p().y = 241;
    stepFrame();
    EXPECT_EQ(deathClock(p()), 1);
    EXPECT_EQ(p().hitPoints, 0);
}

TEST_F(PlayerLife, ALostLifeRestartsTheRestartRoom) {
    writeStageOne();
    // Room 3 names room 2 as its restart room, so a restart in the wrong room shows up.
    loadRoom(1, 3);
    status.lives = 2;
    status.score = 1234;
    status.hearts = 40;
    status.lashLevel = 2;
    status.heldSubWeapon = 4;
    ActorRecord* other = dummy(LayerEnemy, 200, 100, 16, 16, DamageNone);
    stageRecord.stageFlagTable[3] = 7;
    p().y = 241;
    // The death clock reaches 120 and nothing may have changed yet; the reload belongs to the next
    // frame.
    stepFrames(120);
    EXPECT_EQ(stageRecord.room, 3);
    stepFrame(); // deathClock 121
    EXPECT_EQ(other->layer, LayerDead);
    EXPECT_EQ(stageRecord.room, 2);
    EXPECT_EQ(stageRecord.stageFlagTable[3], 0);
    EXPECT_EQ(status.lives, 1);
    // Score survives a lost life, while hearts, lash level and sub-weapon go back to starting
    // values.
    EXPECT_EQ(status.score, 1234);
    EXPECT_EQ(status.hearts, 5);
    EXPECT_EQ(status.lashLevel, 1);
    EXPECT_EQ(status.heldSubWeapon, 0);
    EXPECT_EQ(p().x, 40);
    EXPECT_EQ(p().y, 150);
    EXPECT_EQ(p().hitPoints, 16);
    EXPECT_EQ(deathClock(p()), 0);
    EXPECT_EQ(play.gameFlowRequest, GameFlowNone);
    EXPECT_TRUE(tableHolds(KindFadeIn));
    EXPECT_EQ(lastSong(), "bgm\\12.ptcop");
    EXPECT_TRUE(platformMusicState().looping);
    // Play goes on in the restart room.
    stepFrames(10);
    EXPECT_EQ(playerState(p()), PlayerStateStanding);
}

TEST_F(PlayerLife, GameOverContinuesFromTheStagesContinueRoom) {
    struct Case {
        uint8_t roomOfDeath, continuedIn;
    };
    // The results fit the lower of the room of death and the continue room: dying in room 1 does
    // not move the player ahead to room 2.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 2}}) {
        SCOPED_TRACE(int(c.roomOfDeath));
        writeStageOne();
        loadRoom(1, c.roomOfDeath);
        status.lives = 0;
        status.score = 500;
        settings.fullRun = 1;
        // The previous case leaves the game over request set.
        play.gameFlowRequest = GameFlowNone;
        p().y = 241;
        stepFrames(121);
        EXPECT_EQ(stageRecord.room, c.continuedIn);
        EXPECT_EQ(play.gameFlowRequest, GameFlowGameOverMenu);
        EXPECT_EQ(status.score, 0);
        EXPECT_EQ(status.lives, 3);
        EXPECT_EQ(settings.fullRun, 0);
        EXPECT_EQ(p().x, 40);
        EXPECT_EQ(p().y, 150);
        EXPECT_EQ(p().hitPoints, 16);
        EXPECT_EQ(lastSong(), "bgm\\gameover.ptcop");
        EXPECT_FALSE(platformMusicState().looping);
        // The fade and the room's song wait until the player confirms the continue.
        EXPECT_FALSE(tableHolds(KindFadeIn));
    }
}

TEST_F(PlayerLife, DamagedFilesNamingNoRoomRestartTheRoomOrTheStage) {
    // A room whose restart room reads 0 restarts itself; a map whose continue room reads 0
    // continues from room 1. Neither asks for a room file that cannot exist.
    struct Case {
        uint8_t lives;
        uint8_t roomAfter;
    };
    // With 2 lives the room's own zero is used and room 3 restarts; with 0 lives the map's zero is
    // used and play resumes in room 1.
    for (const Case& c : {Case{2, 3}, Case{0, 1}}) {
        SCOPED_TRACE(int(c.lives));
        writeStageOne();
        TileAnimationDescription map;
        map.continueRoom = 0;
        // Must follow writeStageOne, whose good files it replaces, and come before loadRoom.
        writeDataFile("data\\stage1\\map.dat", writeTileAnimationFile(map));
        RoomDescription r = makeFloorRoom(20, 15, 198);
        r.restartRoom = 0;
        r.restartPlayerX = 40;
        r.restartPlayerY = 150;
        writeDataFile("data\\stage1\\data3", writeRoomFile(r));
        loadRoom(1, 3);
        ASSERT_EQ(stageRecord.continueRoom, 0);
        status.lives = c.lives;
        p().y = 241;
        stepFrames(121);
        EXPECT_EQ(stageRecord.room, c.roomAfter);
        // A failed load would report the file by name, so no message may mention a data file of
        // this stage.
        for (const auto& box : platformEvents().messageBoxes)
            EXPECT_EQ(box.first.find("stage1\\data"), std::string::npos) << box.first;
        EXPECT_EQ(p().y, 150);
    }
}

TEST_F(PlayerLife, ContinueAfterGameOverPlaysOnInTheContinueRoom) {
    writeStageOne();
    loadRoom(1, 3);
    status.lives = 0;
    p().y = 241;
    stepFrames(121);
    ASSERT_EQ(play.gameFlowRequest, GameFlowGameOverMenu);

    GameLoopLocals locals;
    // Confirming clears the request and starts the fade and the looping song, before any further
    // pass runs.
    ASSERT_TRUE(confirmContinue(locals));
    EXPECT_EQ(play.gameFlowRequest, GameFlowNone);
    EXPECT_TRUE(tableHolds(KindFadeIn));
    EXPECT_EQ(lastSong(), "bgm\\12.ptcop");
    EXPECT_TRUE(platformMusicState().looping);
    int32_t result = 0;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(runGameLoopPass(locals, &result));
    EXPECT_EQ(stageRecord.room, 2);
    EXPECT_EQ(status.lives, 3);
    EXPECT_EQ(p().hitPoints, 16);
    EXPECT_EQ(p().x, 40);
    EXPECT_EQ(p().y, 150);
    EXPECT_EQ(playerState(p()), PlayerStateStanding);
}

} // namespace
