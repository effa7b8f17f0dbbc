// The pool boss's splashes and leapers: the ripple's crawl and geysers, the leaper's release, its
// walk, spits and hit pause, its two deaths, and the shot's trail with a full table.
#include "actors/stage3/pool_splashes.h"

#include "actors/stage3/pool_ascent_fixture.h"
#include "actors/stage3/pool_boss.h"

using namespace poolsplash;

namespace {

// Each test drives real actor records frame by frame and reads the result from their fields, the
// room's flags, the sounds and the score. Splashes, leapers, shots and drops spawn one another, so
// later stages are reached by stepping frames or by setting a state by hand.
class PoolSplashTest : public PoolAscentTest {
  protected:
    // The base fixture is set up first, then the room, then the player. At x 32 the player stands
    // left of most spawns, which is why ripples here start at speed -1 and the released leaper
    // faces left.
    void SetUp() override {
        PoolAscentTest::SetUp();
        stage3Room(4, 40);
        player()->x = 32;
        player()->y = 160;
    }
    // Slot 0 is the default for splashes and leapers alike, so this relies on both kinds keeping
    // their state there.
    static int state(const ActorRecord* a, int slot = 0) { return whole(a->vars[slot]); }
    // A drop let fall at x runs until it has opened on the surface: a ripple crawling, or a wide
    // splash that has released its leaper.
    ActorRecord* openedSplash(int x, int type) {
        ActorRecord* s = spawn(KindPoolBossSplash, x, 150, 2, 8, 0, 0, 0, 0, 0, type);
        // A ripple shows it has opened by changing state, but a wide splash is still in
        // SplashOpening when its leaper is out, so the released mark has to be tested as well.
        auto opening = [&] {
            return state(s) == SplashDrop || (state(s) == SplashOpening && s->vars[SplashReleased] == 0);
        };
        // The cap of 200 frames keeps a drop that never opens from hanging the test; the callers'
        // own checks then fail.
        for (int i = 0; i < 200 && opening(); ++i)
            stepFrame();
        return s;
    }
};

TEST_F(PoolSplashTest, ADropOpensIntoARippleThatCrawlsToThePlayerAndShootsUpAsAGeyserInsideThePool) {
    struct Case {
        const char* name;
        int x, playerX;
        bool geyser;
    };
    // Dropped at 150 it crawls to x 104 by its checkpoint; dropped at 30 after a player at the left
    // edge, to x -16.
    const std::vector<Case> cases = {{"well inside the pool", 150, 32, true},
                                     {"at the left edge", 30, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* s = openedSplash(c.x, kSplashTypeRipple);
        ASSERT_EQ(state(s), SplashRipple);
        // Centring a 16 px ripple on a 2 px drop moves x left by 7, and 39 frames at -1 take 39
        // more: 150 - 7 - 39 = 104, and 30 - 7 - 39 = -16.
        EXPECT_EQ(s->width, 16);
        EXPECT_EQ(s->vars[SplashDrawW], 16);
        EXPECT_EQ(s->vars[SplashSpeedX], -1) << "toward the player on its left";
        EXPECT_EQ(s->layer, LayerEffect) << "a ripple is harmless";
        // Its checkpoint comes on its 39th frame as a ripple.
        stepFrames(39);
        EXPECT_EQ(state(s), c.geyser ? SplashGeyser : SplashRipple);
        if (c.geyser) {
            stepFrames(20); // the geyser waits 20 frames
            // Top and drawn height change together while the geyser moves, so their sum, the foot,
            // is the value that must hold still on every frame.
            const int foot = s->y + whole(s->vars[SplashDrawH]);
            const int surface = s->y;
            int top = s->y, hazardFrames = 0;
            // A speed falling by one a frame from 8 to -8 takes 17 frames, the hazard count
            // expected below. The rise is 8 + 7 + ... + 1 = 36 px, and the negative half brings
            // the top back to the surface.
            while (s->vars[SplashGeyserSpeed] >= -8) {
                stepFrame();
                top = std::min<int>(top, s->y);
                if (s->layer == LayerHazard) ++hazardFrames;
                EXPECT_EQ(s->y + whole(s->vars[SplashDrawH]), foot) << "the foot stays on the surface";
            }
            EXPECT_EQ(hazardFrames, 17);
            EXPECT_EQ(surface - top, 36) << "its top climbs 36 px";
            EXPECT_EQ(s->y, surface) << "and comes back down";
            stepFrame();
            EXPECT_EQ(s->layer, LayerEffect);
        } else {
            EXPECT_EQ(s->vars[SplashSpeedX], 1) << "past the player: it turns back";
        }
        // Both cases run in one room, so this splash is retired, with a frame to take effect,
        // before the next is dropped.
        s->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(PoolSplashTest, ARippleShootsUpFiveTimesThenFadesAway) {
    player()->x = 150; // it stays under the player
    ActorRecord* s = openedSplash(150, kSplashTypeRipple);
    int geysers = 0, frames = 0;
    bool wasGeyser = false;
    while (alive(s) && frames++ < 3000) {
        stepFrame();
        const bool isGeyser = state(s) == SplashGeyser;
        // A geyser lasts many frames, so only the frame that enters the state is counted.
        if (isGeyser && !wasGeyser) ++geysers;
        wasGeyser = isGeyser;
    }
    EXPECT_EQ(geysers, 1 + kMoreGeysers);
    EXPECT_FALSE(alive(s));
}

TEST_F(PoolSplashTest, TheBossBeatenSendsARippleToFade) {
    ActorRecord* s = openedSplash(150, kSplashTypeRipple);
    stepFrames(2);
    // Only the shared progress flag is changed and the ripple itself is left alone, so it has to
    // learn of the defeat from that flag.
    flag(poolboss::kFlagProgress) = poolboss::kProgressSinking;
    stepFrames(2);
    EXPECT_EQ(state(s), SplashFading);
    stepFrames(200);
    EXPECT_FALSE(alive(s));
}

TEST_F(PoolSplashTest, AWideSplashReleasesOneLeaperFacingThePlayerAndGoesThirtyOneFramesLater) {
    ActorRecord* s = openedSplash(150, 1);
    EXPECT_EQ(s->vars[SplashDrawW], 40);
    EXPECT_EQ(s->vars[SplashDrawH], 2);
    ASSERT_EQ(count(KindPoolBossLeaper), 1);
    const ActorRecord* l = firstOf(KindPoolBossLeaper);
    EXPECT_EQ(l->facing, FacingLeft);
    // The helper returns once the leaper is out, so the count starts at the release. Checking
    // after 30 frames and again after one more pins the end to exactly the 31st.
    stepFrames(30);
    EXPECT_TRUE(alive(s));
    stepFrame();
    EXPECT_FALSE(alive(s));
    EXPECT_EQ(count(KindPoolBossLeaper), 1);
}

TEST_F(PoolSplashTest, TheLeaperRisesHarmlessWalksToThePlayerAndSpitsEightyFramesAfterSurfacing) {
    ActorRecord* l = spawn(KindPoolBossLeaper, 150, 220, 40, 32, 0, 0, 0, 0, 0, FacingLeft);
    stepFrame();
    EXPECT_EQ(l->layer, LayerScenery) << "rising, it cannot be hit";
    while (state(l) == LeaperRising)
        stepFrame();
    EXPECT_EQ(l->layer, LayerEnemy);
    EXPECT_EQ(l->height, 40);
    EXPECT_EQ(l->drawMode, DrawModeSprite);
    const int surfacedX = l->x;
    int frames = 0;
    while (state(l) == LeaperWalking && frames < 200) {
        stepFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 80);
    EXPECT_LT(l->x, surfacedX) << "it walked toward the player";
    EXPECT_GE(surfacedX - l->x, 52);
    // The frame count carries on from the walk's 80, which leaves up to 220 frames for the spit to
    // produce its shot.
    while (count(KindPoolBossLeaperShot) == 0 && frames++ < 300)
        stepFrame();
    const ActorRecord* shot = firstOf(KindPoolBossLeaperShot);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->vars[ShotSpeedX], -4);
    EXPECT_EQ(soundCount("splash"), 1);
    // Drops may already be in the room, so the trail is measured as an increase over this count.
    const int drops = count(KindSplashDrop);
    stepFrames(3);
    EXPECT_EQ(count(KindSplashDrop) - drops, 3) << "a drop on every frame of the shot's flight";
}

TEST_F(PoolSplashTest, OffScreenTheLeaperOnlyPlaysItsSpit) {
    ActorRecord* l = spawn(KindPoolBossLeaper, 340, 180, 40, 40, 0, 0, 0, 0, 0, FacingLeft);
    // Setting the state by hand skips the rise, so the draw mode and layer that surfacing would
    // have given are set here too.
    l->vars[LeaperState] = LeaperSpitting;
    l->drawMode = DrawModeSprite;
    l->layer = LayerEnemy;
    stepFrames(47);
    EXPECT_EQ(state(l), LeaperWalking);
    EXPECT_EQ(count(KindPoolBossLeaperShot), 0);
    EXPECT_EQ(soundCount("splash"), 0);
}

TEST_F(PoolSplashTest, AStruckLeaperFreezesForTheSwingOrMostOfTheCooldown) {
    struct Case {
        const char* name;
        int hitFlag, hitTimer;
        bool frozen;
    };
    // The cooldown rows sit on either side of the limit: a timer of 6 still freezes the leaper,
    // while 5 lets it move.
    const std::vector<Case> cases = {
        {"struck by the lash", 1, 0, true},
        {"a sub-weapon's cooldown, early", 0, 6, true},
        {"a sub-weapon's cooldown, last five frames", 0, 5, false},
        {"free", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActorRecord* l = spawn(KindPoolBossLeaper, 150, 180, 40, 40, 0, 0, 0, 0, 0, FacingLeft);
        l->vars[LeaperState] = LeaperWalking;
        l->vars[LeaperClock] = 1;
        l->vars[LeaperSpeedX] = -1;
        l->layer = LayerEnemy;
        l->hitFlag = static_cast<int8_t>(c.hitFlag);
        l->hitTimer = c.hitTimer; // the pass counts it down once after the update
        stepFrame();
        // Frozen means that neither the position nor the clock has changed; a change in either one
        // counts as free.
        EXPECT_EQ(l->x == 150 && l->vars[LeaperClock] == 1, c.frozen);
        l->layer = LayerDead;
        stepFrame();
    }
}

TEST_F(PoolSplashTest, StruckDownALeaperScoresButSentAwayByTheBosssDefeatItDoesNotAndBothLeaveASpray) {
    struct Case {
        const char* name;
        bool bossBeaten;
        int score, sounds;
    };
    const std::vector<Case> cases = {{"struck down", false, kLeaperScore, 1},
                                     {"the boss beaten", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status.score = 0;
        platformClearEvents();
        // The flag is written in both cases, so neither depends on what an earlier one left
        // behind.
        flag(poolboss::kFlagProgress) = c.bossBeaten ? poolboss::kProgressSinking : 0;
        ActorRecord* l = spawn(KindPoolBossLeaper, 150, 180, 40, 40, 0, 0, 0, 0, 0, FacingLeft);
        l->vars[LeaperState] = LeaperWalking;
        // Only the struck leaper loses its hit points. The other keeps them, so its death can come
        // only from the boss's flag.
        if (!c.bossBeaten) l->hitPoints = 0;
        stepFrame();
        EXPECT_EQ(status.score, c.score);
        EXPECT_EQ(soundCount("destroy"), c.sounds);
        EXPECT_EQ(l->height, 48) << "it rears up into its dying cell";
        // The foot stays put as the cell grows: 180 + 40 and 172 + 48 are both 220.
        EXPECT_EQ(l->y, 172);
        EXPECT_EQ(l->x, 158) << "facing left, its cell is 8 px narrower on the left";
        ASSERT_EQ(count(KindPoolBossSplash), 1);
        EXPECT_EQ(firstOf(KindPoolBossSplash)->vars[SplashState], SplashSpray);
        int frames = 0;
        while (alive(l) && frames++ < 100)
            stepFrame();
        EXPECT_FALSE(alive(l)) << "it sinks away";
        EXPECT_GT(count(KindSplashDrop), 0);
        // The spray is itself a KindPoolBossSplash record, so the room must be emptied for the
        // next case to count exactly one.
        clearRoom();
    }
}

TEST_F(PoolSplashTest, AShotsTrailWithTheTableFullRefusesItsDropsAndBreaksNothing) {
    // The shot is spawned before the table is filled, so it has its own slot and only its drops
    // are refused.
    ActorRecord* shot = spawn(KindPoolBossLeaperShot, 100, 150, 24, 11, FacingRight, 0, 4);
    while (actorCount < kActorTableSize)
        spawn(kIdleKind, 0, 0, 1, 1);
    stepFrames(10);
    EXPECT_EQ(actorCount, kActorTableSize);
    // Ten frames at 4 px take it from 100 to 140, so the refused drops do not slow the shot.
    EXPECT_EQ(shot->x, 140);
}

} // namespace
