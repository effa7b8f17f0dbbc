// The approach and the arena: the director's set-up with its field of poles, the carrier birds and
// their two carry slots, the lock and the entrance that starts the fight, the held and hurled poles
// and the heads.
#include <cmath>

#include "actors/stage2/emerging_brute.h"
#include "actors/stage4/pole_boss.h"
#include "actors/stage4/stage4_fixture.h"
#include "core/io.h"
#include "support/media.h"

using namespace pole_boss;

namespace {

// The tests steer the arena through the shared flags: they write the boss's state, hand and pole
// angle themselves and watch how poles, heads and birds answer. Kinds that would disturb a
// measurement are switched off with InertKind.
class PoleArena : public Stage4Test {
  protected:
    void SetUp() override {
        Stage4Test::SetUp();
        writeOgg(dataDir / "bgm" / "14.ogg", 22050, 22050);
        stageRecord.room = 9;
    }
    // A pole as it was made: its place, then its six making parameters in the order spawn takes
    // them, so that whole lists can be compared at once.
    struct Pole {
        int x, y, p0, p1, p2, p3, p4, p5;
        bool operator==(const Pole&) const = default;
    };
    // This reads making parameters only while the pole's kind is switched off. A running pole uses
    // the same slots for its own work: PoleSpeedY holds 75 or 100 at its making, but a real speed
    // once the pole is hurled.
    static std::vector<Pole> poles() {
        std::vector<Pole> out;
        for (ActorRecord* a : live(KindArenaPole))
            out.push_back({a->x, a->y, whole(a->vars[PoleNumber]), whole(a->vars[PoleCell]),
                           whole(a->vars[PoleDepthX]), whole(a->vars[PoleSpeedY]), whole(a->vars[PoleTilt]),
                           whole(a->vars[PoleStanding])});
        return out;
    }
};

TEST_F(PoleArena, TheFirstFrameSetsUpTheBossItsPolesAndTheFieldInSinglePrecision) {
    // The poles must be switched off before the director's first frame, or they would run and
    // overwrite the parameters compared below.
    InertKind inertPoles(KindArenaPole);
    stageRoom(284);
    spawn(KindPoleHurlerBossDirector, 0, 0, 16, 16);
    stepFrame();
    EXPECT_EQ(count(KindPoleHurlerBoss), 1);
    EXPECT_EQ(count(KindPoleHurlerBossTorso), 1);
    EXPECT_EQ(count(KindPoleHurlerBossArm), 2);
    EXPECT_EQ(count(KindHurtBox), 2);
    const std::vector<Pole> got = poles();
    ASSERT_EQ(got.size(), 37u);
    // These 11 poles come first, then 14 in the background and 12 at full scale, 37 in all. The
    // comparison includes their order. Only the four spare poles carry a number of their own, 21
    // to 24.
    std::vector<Pole> want = {
        {-32, -60, 0, 304, 0, 100, 0, 0},   {4236, 160, 21, 308, 0, 100, 0, 1},
        {4260, 160, 22, 308, 0, 100, 4, 1}, {4508, 160, 23, 308, 0, 100, 0, 1},
        {4532, 160, 24, 308, 0, 100, 0, 1}, {0, 168, 0, 308, 4155, 75, 15, 1},
        {0, 160, 0, 308, 4209, 75, 0, 1},   {0, 152, 0, 308, 4262, 75, 5, 1},
        {0, 152, 0, 308, 4402, 75, -5, 1},  {0, 160, 0, 308, 4456, 75, 5, 1},
        {0, 168, 0, 308, 4510, 75, -12, 1},
    };
    // The field, s = 2 to 15: background (p2, y, p4) and, from s = 4, full scale (x, y, p4).
    const int back[][3] = {{2652, 166, 5},   {2747, 161, -15}, {2873, 164, -5},  {2967, 167, 5},
                           {3094, 162, -15}, {3220, 165, -5},  {3314, 160, 5},   {3441, 163, -15},
                           {3535, 166, -5},  {3661, 161, 5},   {3788, 164, -15}, {3882, 167, -5},
                           {4008, 162, 5},   {4103, 165, -15}};
    const int front[][3] = {{2881, 172, 8},   {2977, 163, -12}, {3106, 170, -2},  {3202, 161, 8},
                            {3330, 168, -12}, {3427, 175, -2},  {3555, 166, 8},   {3651, 173, -12},
                            {3780, 164, -2},  {3876, 171, 8},   {4004, 162, -12}, {4101, 169, -2}};
    // The two rows are made in turn, a background pole and then a full-scale one for the same s.
    // At s = 4 that is back[2] at 2652's third neighbour, 2873, followed by front[0] at 2881; s =
    // 2 and 3 give a background pole only.
    for (int s = 2; s <= 15; ++s) {
        const int* b = back[s - 2];
        want.push_back({0, b[1], 0, 308, b[0], 75, b[2], 1});
        if (s >= 4) {
            const int* f = front[s - 4];
            want.push_back({f[0], f[1], 0, 308, 0, 100, f[2], 1});
        }
    }
    EXPECT_EQ(got, want);
}

TEST_F(PoleArena, BirdsComeEveryHundredAndTenFramesAndAtMostTwoCarryABrute) {
    // With birds and brutes switched off, no bird lets its brute go, so both carry slots stay
    // taken and the third bird has to come without one.
    InertKind inertBirds(KindCarrierBird);
    InertKind inertBrutes(KindEmergingBrute);
    InertKind inertPoles(KindArenaPole);
    InertKind inertHeads(KindArenaPoleHead);
    stageRoom(284);
    // The previous camera place is set along with the camera, so the jump to 2200 does not look
    // like scrolling.
    stageRecord.cameraX = stageRecord.prevCameraX = 2200;
    ActorRecord* d = spawn(KindPoleHurlerBossDirector, 0, 0, 16, 16);
    std::vector<int> slots, brutes;
    for (int t = 0; t < 600 && count(KindCarrierBird) < 3; ++t) {
        const int before = count(KindCarrierBird);
        // The clock is read before the step because the director moves it on in that same frame.
        // Birds appear when it reads 1, 111, 221 and so on.
        const double clock = d->vars[ArenaClock];
        stepFrame();
        if (count(KindCarrierBird) == before) continue;
        EXPECT_EQ(whole(clock) % 110, 1);
        const ActorRecord* bird = live(KindCarrierBird).back();
        slots.push_back(whole(bird->vars[BirdSlot]));
        if (slots.size() == 1) { // a side draw of 1 puts the next birds 70 frames later
            EXPECT_EQ(d->vars[ArenaClock], clock + 1 + (d->vars[ArenaSideDraw] == 1 ? 70 : 0));
        }
    }
    for (ActorRecord* b : live(KindEmergingBrute))
        brutes.push_back(whole(b->vars[emerging_brute::BruteCarriedState]));
    // Slot 1 stands for flag A and slot 4 for flag B, and 0 means that the bird carries nothing.
    // The two brutes are told which bird holds them by their states 5 and 6.
    EXPECT_EQ(slots, (std::vector<int>{1, 4, 0}));
    EXPECT_EQ(brutes, (std::vector<int>{5, 6}));
    EXPECT_EQ(flag(kFlagSlotA), 1);
    EXPECT_EQ(flag(kFlagSlotB), 1);
}

TEST_F(PoleArena, ABirdHoldsItsBruteUntilItNearsThePlayerOrDies) {
    struct Case {
        int playerX;
        bool killed;
        int releaseBefore; // frames
    };
    // From 368 at 2 pixels a frame, the bird's middle starts at 392 and comes below 180, 80 right
    // of the player, after 107 frames, within the 110. With the player far off at -400 it flies on
    // for about 368 / 2 = 184 frames. A killed bird lets go almost at once.
    for (const Case c : {Case{100, false, 110}, Case{-400, false, 185}, Case{-400, true, 5}}) {
        SCOPED_TRACE(c.playerX);
        freshRoom();
        player()->x = static_cast<int16_t>(c.playerX);
        flag(kFlagSlotA) = 1;
        ActorRecord* b = spawn(KindCarrierBird, 368, 40, 48, 52, 0, 0, -2, 0, 0, 1);
        ASSERT_EQ(b->facing, FacingLeft);
        stepFrame();
        if (c.killed) b->hitPoints = 0;
        // A carry flag back at 0 is the sign of release, and it also frees the slot for a later
        // bird.
        int frames = runUntil([] { return flag(kFlagSlotA) == 0; }, 300);
        EXPECT_LT(frames, c.releaseBefore);
        if (!c.killed && c.playerX > 0) {
            EXPECT_LT(b->x + 24, c.playerX + 80);
            EXPECT_GT(b->x + 24, c.playerX - 48);
        }
    }
    // While it carries, it writes where the brute hangs.
    freshRoom();
    player()->x = -400;
    flag(kFlagSlotB) = 1;
    ActorRecord* b = spawn(KindCarrierBird, 368, 40, 48, 52, 0, 0, -2, 0, 0, 4);
    stepFrames(3);
    // The two entries after a slot's flag hold the place of the hanging brute: 16 pixels into the
    // bird, and 9 above the bottom of its hit box.
    EXPECT_EQ(flag(kFlagSlotB + 1), b->x + 16);
    EXPECT_EQ(flag(kFlagSlotB + 2), b->y + b->hitY + b->hitH - 9);
}

TEST_F(PoleArena, PastWorldX4384TheCameraLocksAndTheEntranceStartsTheFight) {
    // The boss itself is held still, so it cannot touch the arena flags while the director and the
    // entrance are watched.
    InertKind inertBoss(KindPoleHurlerBoss);
    stageRoom(284);
    ActorRecord* d = spawn(KindPoleHurlerBossDirector, 0, 0, 16, 16);
    stepFrame();
    scrollStep(4200);
    // A song has to be playing, or there would be no fade to measure when the camera locks.
    playBgm("bgm\\14.ptcop");
    ActorRecord* entrance = spawn(KindPoleHurlerBossEntrance, 4370 - 4200, 90, 32, 56);
    // Places are on the screen, so with the camera at 4200 the player at 184 stands at world x
    // 4384 exactly, which is not yet past the line. One pixel more locks the camera.
    player()->x = 184;
    stepFrame();
    EXPECT_EQ(d->vars[ArenaState], ArenaApproaching);
    player()->x = 185;
    stepFrame();
    EXPECT_EQ(d->vars[ArenaState], ArenaLocked);
    EXPECT_EQ(play.scrollLock, ScrollLockX);
    EXPECT_EQ(platformMusicState().fadeRemainingMs, 3000);
    runUntil([] { return flag(kFlagArena) == kArenaEntrance; }, 300);
    // The room is 284 tiles of 16 pixels, 4544 in all, so the camera comes to rest with the screen
    // at the room's right end. The player's screen x falls from 185 to 161 meanwhile, since 161 +
    // 4224 = 4385.
    EXPECT_EQ(stageRecord.cameraX, 4544 - 320);
    EXPECT_EQ(player()->x + stageRecord.cameraX, 4385) << "the player keeps its world place";
    EXPECT_EQ(stageRecord.tiles[0][260], 56);
    EXPECT_EQ(stageRecord.tiles[0][299], 72);
    EXPECT_EQ(render.tileTint1.r, 255) << "the light has turned red";
    // This value is a marker: it must be gone when the fight begins, which shows that the boss's
    // flags were cleared.
    flag(kFlagPoleAngle) = 3;
    stepFrames(61);
    EXPECT_TRUE(songStarted("bgm\\boss.ptcop"));
    EXPECT_EQ(entrance->width, 48);
    stepFrames(4);
    EXPECT_EQ(count(KindSplashDrop), 15);
    EXPECT_EQ(soundCount("splash"), 1);
    const int frames = runUntil([] { return flag(kFlagArena) == kArenaFight; }, 100);
    EXPECT_LT(frames, 40);
    EXPECT_FALSE(alive(entrance));
    EXPECT_EQ(status.bossHp, 96);
    EXPECT_EQ(flag(kFlagPoleAngle), 0) << "entries 7 to 20 cleared";
}

TEST_F(PoleArena, AHurledPoleFliesAtThePlayersMiddleAtYOneHundredEightyAndHurtsWhileTheBossLives) {
    // The same throw is run with the boss alive and dead; the flight is equal in both, and only
    // the harm differs.
    for (int bossHp : {50, 0}) {
        SCOPED_TRACE(bossHp);
        freshRoom();
        flag(kFlagArena) = kArenaFight;
        status.bossHp = static_cast<int16_t>(bossHp);
        // The hurl state and the angle, 110 degrees, are set before the pole's first frame, so it
        // leaves the hand in that frame and its speed can be read at once.
        flag(kFlagBodyState) = BodyHurl;
        flag(kFlagPoleAngle) = 11 * kPi / 18;
        player()->x = 100, player()->y = 140;
        invulnFrames(*player()) = 0;
        ActorRecord* pole = spawn(KindArenaPole, 220, 60, 4, 128, 0, 304, 0, 100, 0, 0);
        stepFrame();
        // The aim is the player's middle, 100 + 16 = 116, but always height 180, whatever the
        // player's own y of 140. Here dx is -104, dy 120 and the length about 158.8, so the speed
        // of 12 splits into about -7.9 and 9.1.
        const double dx = 116 - 220, dy = 180 - 60, length = std::hypot(dx, dy);
        EXPECT_DOUBLE_EQ(pole->vars[PoleSpeedX], 12 * dx / length);
        EXPECT_DOUBLE_EQ(pole->vars[PoleSpeedY], 12 * dy / length);
        // At about 9 pixels a frame the pole needs some ten frames from 60 to pass 150, where its
        // length reaches the player.
        runUntil([pole] { return pole->y > 150; }, 30);
        stepFrame();
        EXPECT_EQ(player()->hitPoints, bossHp > 0 ? 13 : 16);
    }
}

TEST_F(PoleArena, SparePolesHurtNothingUntilTakenAndTheirHeadsStandStill) {
    stageRoom(40);
    flag(kFlagArena) = kArenaFight;
    status.bossHp = 96;
    // The first parameter, 21, is also the number of the flag through which the boss takes this
    // pole.
    ActorRecord* pole = spawn(KindArenaPole, 200, 160, 4, 128, 21, 308, 0, 100, 0, 1);
    scrollStep(330); // past camera x 320 it darkens and grows its head
    ASSERT_EQ(count(KindArenaPoleHead), 1);
    ActorRecord* head = live(KindArenaPoleHead)[0];
    EXPECT_EQ(pole->tintR, 160);
    EXPECT_EQ(head->srcY, 240);
    // The player is placed from the pole's x after the scroll, because that is where the pole now
    // stands on the screen. His middle lies on it, so a pole that could hurt would do so within
    // the 20 frames.
    player()->x = pole->x - 16, player()->y = pole->y - 24;
    invulnFrames(*player()) = 0;
    const int x = head->x, y = head->y;
    stepFrames(20);
    EXPECT_EQ(player()->hitPoints, 16);
    EXPECT_EQ(head->x, x);
    EXPECT_EQ(head->y, y);
    // Taken, it follows the hand and hurts along its length.
    flag(21) = kPoleHeld;
    // The hand is laid on the player's middle, so that the pole still crosses him after it has
    // moved to the hand.
    flag(kFlagHandX) = player()->x + 16;
    flag(kFlagHandY) = player()->y + 24;
    stepFrames(2);
    EXPECT_EQ(pole->tintR, 254);
    EXPECT_EQ(pole->x, player()->x + 16);
    EXPECT_EQ(player()->hitPoints, 13);
}

TEST_F(PoleArena, ASparePoleHurtsOnTheFrameItIsTakenWhereItStands) {
    stageRoom(40);
    flag(kFlagArena) = kArenaFight;
    status.bossHp = 96;
    ActorRecord* pole = spawn(KindArenaPole, 200, 160, 4, 128, 21, 308, 0, 100, 0, 1);
    scrollStep(330);
    player()->x = pole->x - 16, player()->y = pole->y - 24; // astride the standing pole
    invulnFrames(*player()) = 0;
    // With the hand at 20, 20, the harm in this one frame can come only from the place where the
    // pole stood, before it follows the hand.
    flag(kFlagHandX) = 20, flag(kFlagHandY) = 20; // the hand is far from the player
    flag(21) = kPoleHeld;
    stepFrame();
    EXPECT_EQ(pole->vars[PoleStanding], 0);
    EXPECT_EQ(player()->hitPoints, 13);
}

TEST_F(PoleArena, AHeldSpareHeadLightsUpFollowsTheHandAndIsFlungLowInTheSweep) {
    stageRoom(40);
    flag(kFlagArena) = kArenaFight;
    status.bossHp = 96;
    // The player waits far from the hand, so that no touch disturbs what is checked on the head.
    player()->x = 20, player()->y = 40;
    ActorRecord* pole = spawn(KindArenaPole, 200, 160, 4, 128, 22, 308, 0, 100, 0, 1);
    scrollStep(330);
    ASSERT_EQ(count(KindArenaPoleHead), 1);
    ActorRecord* head = live(KindArenaPoleHead)[0];
    stepFrame();
    ASSERT_EQ(head->tintR, 160) << "standing in the dark arena";
    flag(22) = kPoleHeld;
    flag(kFlagBodyState) = BodyWalking;
    flag(kFlagFacing) = FacingRight;
    flag(kFlagHandX) = 150, flag(kFlagHandY) = 170;
    // The pole angle is in radians; a quarter turn here is 90 degrees, clear of the sweep's angles
    // used below.
    flag(kFlagPoleAngle) = kPi / 2;
    stepFrames(2);
    EXPECT_EQ(pole->tintR, 254);
    EXPECT_EQ(head->tintR, 254);
    EXPECT_EQ(head->tintG, 254);
    EXPECT_EQ(head->tintB, 254);
    EXPECT_EQ(head->layer, LayerHazard);
    // The head sits 36 pixels along the pole from the hand.
    EXPECT_NEAR(std::hypot(head->x - 150, head->y - 170), 36, 1.5);
    // Low in the sweep it drops behind the boss; below 135 degrees it is flung.
    flag(kFlagBodyState) = BodySweep;
    // At 140 degrees the head is still on its pole, just above the 135 where it is flung. The
    // scenery layer means that it neither hurts nor can be struck for the moment.
    flag(kFlagPoleAngle) = 140 * (kPi / 180);
    stepFrame();
    EXPECT_GT(head->y, 145);
    EXPECT_EQ(head->layer, LayerScenery);
    EXPECT_EQ(head->tintR, 254);
    flag(kFlagPoleAngle) = 130 * (kPi / 180);
    stepFrames(2);
    // A pole number of -1 marks a head that has left its pole. From then on it flies by its own
    // speed on the enemies' layer, where the lash can reach it, and it keeps its light.
    EXPECT_EQ(head->vars[HeadPole], -1);
    EXPECT_EQ(head->layer, LayerEnemy);
    EXPECT_EQ(head->vars[HeadSpeedX], 5) << "flung the way the boss faces";
    EXPECT_EQ(head->tintR, 254);
}

} // namespace
