// The hatchery (pods, hatchlings and their shots) and the quake event with its roots.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/effects.h"
#include "actors/shared/player.h"
#include "actors/stage1/hatchery_and_quake.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace hatchery;

class Hatchery : public Stage1Test {
  protected:
    // Runs until the pod has released its hatchling and returns it.
    ActorRecord* hatch(ActorRecord* pod) {
        for (int i = 0; i < 100 && count(KindHatchling) == 0; ++i)
            step();
        auto h = live(KindHatchling);
        return h.empty() ? nullptr : h[0];
    }
};

TEST_F(Hatchery, PodGrowsTo38ThenReleasesAHatchlingThatCanBeHitOnlyWhenGrown) {
    ActorRecord* pod = spawn(KindHatchPod, 150, 207, 16, 1, 3);
    ActorRecord* h = hatch(pod);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(pod->height, 38);
    EXPECT_EQ(pod->y, 207 - 37);
    EXPECT_EQ(h->vars[HatchFlag], 3);
    EXPECT_EQ(h->layer, LayerScenery);
    int frames = 0;
    while (h->layer == LayerScenery && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(h->layer, LayerEnemy);
    EXPECT_EQ(h->vars[VarDrawW], 18); // 2 px wider every 3 frames from 2 to 18
    EXPECT_EQ(frames, 22);
}

TEST_F(Hatchery, OnlyLaterOpeningsFireAShotThatFliesLeft) {
    ActorRecord* h = spawn(KindHatchling, 150, 100, 18, 27, 3);
    int openings = 0, shotsAtFirstBob = -1;
    for (int i = 0; i < 1200 && openings < 3; ++i) {
        const double before = h->vars[HatchStateSlot];
        step();
        if (whole(before) == HatchOpen && whole(h->vars[HatchStateSlot]) == HatchBob) {
            ++openings;
            if (openings == 1) shotsAtFirstBob = count(KindHatchlingShot);
            if (openings == 2) {
                auto shots = live(KindHatchlingShot);
                ASSERT_EQ(shots.size(), 1u);
                const int16_t x0 = shots[0]->x;
                step(4);
                EXPECT_EQ(shots[0]->x, x0 - 10); // 2 and 3 px a frame alternately
            }
        }
    }
    EXPECT_EQ(openings, 3);
    EXPECT_EQ(shotsAtFirstBob, 0);
}

TEST_F(Hatchery, ShotGivesTenPointsWhenStruckAndLeavesOffScreen) {
    ActorRecord* struck = spawn(KindHatchlingShot, 150, 100, 9, 8);
    ActorRecord* missed = spawn(KindHatchlingShot, -12, 120, 9, 8);
    step();
    struck->hitPoints = 0;
    step();
    EXPECT_FALSE(alive(struck));
    EXPECT_FALSE(alive(missed)); // past x -16 after two frames
    EXPECT_EQ(status.score, 10);
    auto bursts = live(KindDestroyBurst);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->vars[effects::BurstBaseX], 150 - 2 - 3 - 4);
    EXPECT_EQ(bursts[0]->vars[effects::BurstBaseY], 100 - 8);
}

TEST_F(Hatchery, HatchlingDeathAboveTheLineShrinksItsCeilingPodAway) {
    buildRoom(40, 15); // floor at 208
    ActorRecord* pod = spawn(KindHatchPod, 150, 20, 16, 1, 4);
    ASSERT_EQ(pod->srcY, 28); // a ceiling pod
    ActorRecord* h = hatch(pod);
    ASSERT_NE(h, nullptr);
    step(40);
    h->hitPoints = 0;
    step();
    EXPECT_EQ(flag(4), -1); // it died above y 100
    EXPECT_EQ(status.score, 120);
    const double length = pod->vars[VarDrawH];
    step(5);
    EXPECT_EQ(pod->vars[VarDrawH], length - 5);
    int frames = 0;
    while (alive(pod) && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_FALSE(alive(pod));
    // The hatchling fell until it met the floor and burst there.
    EXPECT_FALSE(alive(h));
    EXPECT_EQ(status.score, 120);
    EXPECT_EQ(soundCount("destroy"), 1);
}

TEST_F(Hatchery, PodNamingAnEntryBeyondTheTableTouchesNothingElse) {
    for (int entry : {31, -1, 255}) {
        SCOPED_TRACE(entry);
        freshRoom();
        // Everything from the table to the end of the stage record, as it was.
        const auto* from = reinterpret_cast<const unsigned char*>(&stageRecord.stageFlagTable);
        const auto* end = reinterpret_cast<const unsigned char*>(&stageRecord + 1);
        const std::vector<unsigned char> before(from, end);
        ActorRecord* pod = spawn(KindHatchPod, 150, 207, 16, 1, entry);
        ActorRecord* h = hatch(pod);
        ASSERT_NE(h, nullptr);
        step(120); // grown, opened and bobbing
        EXPECT_EQ(h->layer, LayerEnemy);
        h->hitPoints = 0;
        step(60);
        EXPECT_FALSE(alive(h)); // it still dies and falls as it should
        EXPECT_EQ(status.score, 120);
        // Neither the table nor what lies past it was written.
        EXPECT_TRUE(std::equal(before.begin(), before.end(), from));
        EXPECT_TRUE(alive(pod)); // its pod hears nothing, and simply stays
    }
}

TEST_F(Hatchery, FloorPodFollowsItsHatchlingsBob) {
    ActorRecord* pod = spawn(KindHatchPod, 150, 207, 16, 1, 6);
    ActorRecord* h = hatch(pod);
    ASSERT_NE(h, nullptr);
    while (h->layer != LayerEnemy)
        step();
    // While it bobs, the pod's top moves with it through their shared entry, a frame behind.
    const int gap = pod->y - h->y;
    int lowest = h->y, highest = h->y;
    for (int i = 0; i < 300; ++i) {
        step();
        lowest = std::max<int>(lowest, h->y);
        highest = std::min<int>(highest, h->y);
        EXPECT_LE(std::abs(pod->y - h->y - gap), 1) << i;
    }
    EXPECT_GT(lowest - highest, 2); // it did bob
}

class Quake : public Stage1Test {
  protected:
    void SetUp() override {
        Stage1Test::SetUp();
        buildRoom(200, 15);
    }
    ActorRecord* armed() {
        ActorRecord* q = spawn(KindQuakeEvent, -64, 0, 64, 240);
        scrollStep(1); // its x passes -64
        return q;
    }
};

TEST_F(Quake, ShakesWithThePlayerFrozenThenSweepsAsAHazard) {
    ActorRecord* q = armed();
    ASSERT_EQ(q->vars[QuakeStateSlot], QuakeShaking);
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(q->layer, LayerTrigger);
    EXPECT_EQ(count(KindHatchPod), 0); // NORMAL: no pod
    step(169);
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(soundCount("quake"), 28); // every 6th frame of 170
    step();
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_EQ(stageRecord.shakeOffset, 0);
    EXPECT_EQ(q->layer, LayerHazard);
    EXPECT_TRUE(songStarted("bgm\\3.ptcop"));
    EXPECT_EQ(q->damage, 2);
}

TEST_F(Quake, ExpertArmsACeilingPodAtWorldX2008) {
    struct Case {
        uint8_t difficulty;
        int damage, pods;
    };
    for (const Case& c :
         {Case{DifficultyNormal, 2, 0}, Case{DifficultyHard, 4, 0}, Case{DifficultyExpert, 4, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        freshRoom();
        buildRoom(200, 15);
        settings.difficulty = c.difficulty;
        ActorRecord* q = armed();
        EXPECT_EQ(q->damage, c.damage);
        auto pods = live(KindHatchPod);
        ASSERT_EQ(static_cast<int>(pods.size()), c.pods);
        if (c.pods == 0) continue;
        EXPECT_NEAR(pods[0]->x + stageRecord.cameraX, 2008, 1); // it shares that frame's scroll
        EXPECT_EQ(pods[0]->vars[PodFlag], 20);
        EXPECT_EQ(pods[0]->srcY, 28);
    }
}

TEST_F(Quake, FrontSpeedFollowsThePlayerAndTheCamera) {
    struct Case {
        const char* what;
        int invuln, cameraX, hitW;
        int growth[3]; // over three frames
    };
    const Case cases[] = {
        // The quake stands at world x 0, so its front lies at world x hitW, screen x hitW - camera.
        {"player just hurt", 50, 100, 200, {0, 1, 0}},   {"front far ahead", 0, 100, 300, {2, 2, 2}},
        {"front near the left", 0, 100, 150, {1, 2, 2}}, {"camera past 1920", 0, 1921, 2200, {3, 3, 3}},
        {"front at 3020", 0, 2800, 3020, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshRoom();
        buildRoom(200, 15);
        ActorRecord* q = spawn(KindQuakeEvent, 0, 0, 16, 240);
        q->vars[QuakeStateSlot] = QuakeSweep;
        q->vars[QuakeClock] = 6; // a frame that is even and a multiple of 3
        q->layer = LayerHazard;
        q->hitW = static_cast<int16_t>(c.hitW);
        q->vars[QuakeNextRootX] = 1e9; // no roots here
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(c.cameraX);
        q->x = static_cast<int16_t>(-c.cameraX);
        invulnFrames(*player()) = c.invuln;
        player()->x = 290; // beyond the front's reach
        for (int g : c.growth) {
            step();
            EXPECT_EQ(q->vars[QuakeGrowth], g);
        }
    }
}

TEST_F(Quake, RootsRiseEvery16PxAndBecomeTiles) {
    ActorRecord* q = spawn(KindQuakeEvent, -800, 0, 16, 240);
    stageRecord.cameraX = stageRecord.prevCameraX = 800;
    q->x = 0;
    q->vars[QuakeStateSlot] = QuakeSweep;
    q->layer = LayerHazard;
    q->hitW = 40; // front at world 840
    player()->x = 290;
    int frames = 0;
    while (count(KindRisingRoot) == 0 && frames < 20) {
        step();
        ++frames;
    }
    auto roots = live(KindRisingRoot);
    ASSERT_EQ(roots.size(), 1u);
    ActorRecord* root = roots[0];
    EXPECT_EQ(root->x + 800, 848);
    const bool second = root->srcX == 16;
    EXPECT_EQ(soundCount("root"), 1);
    EXPECT_EQ(q->vars[QuakeNextRootX], 848 + 16);
    while (alive(root))
        step();
    // Tiles of layer 1 at world column 53 (x 848 + 8), rows 12 and 13 (y 200 and 216).
    const int w = stageRecord.layerWidth[1];
    EXPECT_EQ(stageRecord.tiles[1][12 * w + 53], second ? 143 : 175);
    EXPECT_EQ(stageRecord.tiles[1][13 * w + 53], second ? 159 : 174);
}

TEST_F(Quake, RootBeyondTheLayerWritesNoTile) {
    buildRoom(10, 13); // 160 px wide, 208 px tall: the lower tile row lies outside
    ActorRecord* root = spawn(KindRisingRoot, 200, 223, 16, 1, 0);
    ActorRecord* inside = spawn(KindRisingRoot, 40, 223, 16, 1, 0);
    step(20);
    EXPECT_FALSE(alive(root));
    EXPECT_FALSE(alive(inside));
    const int w = stageRecord.layerWidth[1];
    EXPECT_EQ(stageRecord.tiles[1][12 * w + 3], 175); // row 13 is beyond the layer: skipped
    int written = 0;
    for (int i = 0; i <= kMaxLayerTiles; ++i)
        written += stageRecord.tiles[1][i] != 0;
    EXPECT_EQ(written, 1);
}

} // namespace
