// Edge flyers with their spawner, and the perched leaper with the leaper it wakes into.
#include <cmath>

#include "actors/shared/actor_kit.h"
#include "actors/shared/items.h"
#include "actors/stage1/edge_flyers_and_leapers.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace edge_flyers;

class Flyers : public Stage1Test {};

TEST_F(Flyers, ItemCarrierLeavesWhatThePlayerLacks) {
    struct Case {
        int hearts, held;
        int item; // 0: nothing
    };
    // No hearts decides first, whatever is held: item 1. With hearts left, held values 0 and 4
    // give item 6, while 1 and 2 give nothing.
    const Case cases[] = {{0, 2, 1}, {0, 0, 1}, {3, 0, 6}, {3, 4, 6}, {3, 2, 0}, {3, 1, 0}};
    InertKind inertItems(KindItemPickup);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hearts " << c.hearts << " held " << c.held);
        freshRoom();
        status.hearts = static_cast<int8_t>(c.hearts);
        status.heldSubWeapon = static_cast<uint8_t>(c.held);
        ActorRecord* f = spawn(KindEdgeFlyer, 200, 100, 18, 18, 0, 0, 0, 0, 0, 1);
        step();
        f->hitPoints = 0;
        step();
        EXPECT_FALSE(alive(f));
        EXPECT_EQ(status.score, 30);
        auto items = live(KindItemPickup);
        if (c.item == 0) {
            EXPECT_TRUE(items.empty());
        } else {
            // Stops here unless there is exactly one item, because the next line indexes the list.
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0]->vars[ItemTypeSlot], c.item);
        }
    }
}

TEST_F(Flyers, FlyerWavesAboutItsLineAcrossTheScreen) {
    ActorRecord* f = spawn(KindEdgeFlyer, 320, 100, 18, 18);
    ASSERT_EQ(f->facing, FacingLeft);
    int minY = 1000, maxY = -1000, frames = 0;
    while (alive(f) && frames < 1000) {
        step();
        ++frames;
        if (alive(f) && f->srcY != 124) {
            minY = std::min<int>(minY, f->y);
            maxY = std::max<int>(maxY, f->y);
        }
    }
    EXPECT_FALSE(alive(f));                     // it left by the left edge
    // From x 320 until its 18 px are past the left edge it covers 338 px, which at 2 px every 3
    // frames takes 507 frames.
    EXPECT_NEAR(frames, (320 + 18) * 3 / 2, 6); // 2 px every 3 frames
    EXPECT_LT(minY, 116); // it swings above and below its flight line, 16 px below where it began
    EXPECT_GT(maxY, 116);
}

TEST_F(Flyers, SpawnerSendsAFlyerEvery300FramesOnlyWhenAllowed) {
    struct Case {
        const char* what;
        int cameraY, playerX, extraActors;
        int flyers;
    };
    // Each case after the first changes a single condition of the allowed one, so a flyer
    // appearing there points to the check that failed. The spawner stands at x 50, which puts a
    // player at 40 to its left.
    const Case cases[] = {
        {"allowed", 0, 100, 0, 2},
        {"camera low", 32, 100, 0, 0},
        {"player left of it", 0, 40, 0, 0},
        {"crowded", 0, 100, 38, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshRoom();
        // Both camera values are set together, so that the new position does not look like a
        // scroll during the first step.
        stageRecord.cameraY = stageRecord.prevCameraY = static_cast<int16_t>(c.cameraY);
        player()->x = static_cast<int16_t>(c.playerX);
        spawn(KindEdgeFlyerSpawner, 50, 0, 16, 16, 100);
        for (int i = 0; i < c.extraActors; ++i)
            spawn(KindShutterPiece, 0, 0, 1, 1);
        int flyers = 0;
        // 600 frames take in the sends at 4 and 304 and end before a third would be due at 604.
        for (int frame = 0; frame < 600; ++frame) {
            step();
            for (ActorRecord* f : live(KindEdgeFlyer)) {
                ++flyers;
                // A clock of 1 shows that the flyer already ran once in the frame that made it.
                EXPECT_EQ(f->vars[FlyerClock], 1);
                EXPECT_TRUE(frame == 4 || frame == 304) << frame;
                // Removed at once, so that the next frame does not count the same flyer again and
                // the room does not fill up.
                f->layer = LayerDead;
            }
        }
        EXPECT_EQ(flyers, c.flyers);
    }
}

TEST_F(Flyers, PerchedLeaperWakesNearThePlayerOrAfter120FramesOnScreen) {
    struct Case {
        const char* what;
        int playerX, perchX;
        int wakesAfter;
    };
    // The wake test adds 8 to the player's x and compares it with the perch's x less 120. A
    // wakesAfter of 121 is the 120 frames of waiting and the one that wakes it; -1 means it must
    // still be perched when the loop ends.
    const Case cases[] = {
        {"player within 120 px", 40, 150, 1}, // 48 > 150 - 120
        {"player just beyond", 22, 150, 121}, // 30 is not > 30: it waits out the 120 frames
        {"partly off screen", 22, 300, -1},   // never fully on screen: never wakes alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshRoom();
        player()->x = static_cast<int16_t>(c.playerX);
        ActorRecord* p = spawn(KindPerchedLeaper, c.perchX, 80, 14, 16);
        int frames = 0;
        // The limit of 200 lies well beyond 121, so a perch that never wakes has had time for the
        // on-screen wait to run out.
        while (alive(p) && frames < 200) {
            step();
            ++frames;
        }
        if (c.wakesAfter < 0) {
            EXPECT_TRUE(alive(p));
            continue;
        }
        EXPECT_EQ(frames, c.wakesAfter);
        // The perch is gone and its leaper present after the same step, with the wing sound played
        // once for the change.
        auto leapers = live(KindLeaper);
        ASSERT_EQ(leapers.size(), 1u);
        EXPECT_EQ(soundCount("wing"), 1);
    }
}

TEST_F(Flyers, LeaperSwoopsThrough112DegreesAboutAPivotToItsSide) {
    player()->x = 250;
    player()->y = 150; // low: the leaper passes under its pivot
    ActorRecord* l = spawn(KindLeaper, 100, 100, 29, 1, 1);
    l->vars[LeaperClock] = 40; // the next hover frame chooses
    // Force the swoop: the choice is 2 + dxGetRand(1); draw until it picks 2.
    for (int tries = 0; tries < 50 && whole(l->vars[LeaperStateSlot]) != LeaperSwoop; ++tries) {
        // State, clock and position are all put back before each draw, so that a try which chose
        // the other move leaves nothing behind for the next.
        l->vars[LeaperStateSlot] = LeaperHover;
        l->vars[LeaperClock] = 40;
        l->x = 100;
        l->y = 100;
        step();
    }
    // Fifty draws may still all miss the swoop, and the checks below would then mean nothing.
    ASSERT_EQ(l->vars[LeaperStateSlot], LeaperSwoop);
    // The player at x 250 is to the right of the leaper at 100, hence plus 64 and a positive turn.
    EXPECT_EQ(l->vars[LeaperPivotX], l->vars[LeaperSwoopX] + 64); // the pivot lies 64 px toward the player
    EXPECT_GT(l->vars[LeaperSwoopTurn], 0);
    // The step that chose the swoop did not turn yet, so the count starts at 0 and matches the
    // number of turns in the angle.
    int frames = 0;
    while (whole(l->vars[LeaperStateSlot]) == LeaperSwoop && frames < 200) {
        step();
        ++frames;
    }
    // pi/76 a frame until more than 112.5 degrees: 48 frames.
    EXPECT_EQ(frames, 48);
    // One step is 180 / 76, about 2.37 degrees: 47 steps make 111.3, still short of 112.5, and 48
    // make 113.7.
    EXPECT_NEAR(l->vars[LeaperSwoopAngle], 48 * 3.1415926 / 76, 1e-9);
}

TEST_F(Flyers, DestroyedLeaperScattersBitsAndScores) {
    ActorRecord* l = spawn(KindLeaper, 100, 100, 29, 1, 1);
    step();
    l->hitPoints = 0;
    step();
    EXPECT_FALSE(alive(l));
    EXPECT_EQ(status.score, 80);
    // The number of bits varies from one death to the next, so only its range of 4 to 8 is
    // checked.
    EXPECT_GE(count(KindScatterBit), 4);
    EXPECT_LE(count(KindScatterBit), 8);
    EXPECT_EQ(count(KindDestroyBurst), 1);
}

TEST_F(Flyers, PerchedLeaperStruckBeforeItWakesScattersFourBitsOnly) {
    // 10 + 8 = 18 is far below 200 - 120 = 80, and a single step is far short of the 120 frame
    // wait, so only the blow can end the perch.
    player()->x = 10; // too far to wake it
    ActorRecord* p = spawn(KindPerchedLeaper, 200, 80, 14, 16);
    step();
    p->hitPoints = 0;
    step();
    EXPECT_FALSE(alive(p));
    EXPECT_EQ(count(KindLeaper), 0);
    EXPECT_EQ(count(KindScatterBit), 4);
    EXPECT_EQ(count(KindDestroyBurst), 1);
    EXPECT_EQ(status.score, 80);
    EXPECT_EQ(soundCount("destroy"), 1);
    // The wing sound belongs to waking, so its absence confirms that no leaper was made even
    // briefly.
    EXPECT_EQ(soundCount("wing"), 0);
}

} // namespace
