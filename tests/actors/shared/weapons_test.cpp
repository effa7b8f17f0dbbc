// The lash strike and the sub-weapons, headless, against still test targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/shared/player.h"
#include "actors/shared/weapons.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"
#include "support/game_fixture.h"

namespace {

using namespace weapons;

// Tests drive the game one stepped frame at a time through input and read the results from the
// shared status record and the actor table. The frame in which press() acts is already over when
// it returns, so frame counts in the tests start with the frame after it. Tests that loop over
// cases keep the same room state unless they rebuild it, so each case has to let its swing or
// throw finish and remove its targets before the next begins.
class Weapons : public GameFixture {
  protected:
    ActorRecord& p() { return *player(); }

    // A still, harmless target of a kind with no arm: an enemy (layer 2) or a breakable (layer 5).
    ActorRecord* target(uint8_t layer, int16_t x, int16_t y, int16_t w, int16_t h, int16_t hp) {
        ActorRecord* a = spawnActor(3, x, y, w, h);
        a->layer = layer;
        // Hit points go in after the spawn because spawnActor takes only the kind, place and size.
        // Tests choose a value high enough that the target outlives the hits they count.
        a->hitPoints = hp;
        a->damage = DamageNone;
        return a;
    }

    // Returns the first live match in table order, or null when there is none. Entries on
    // LayerDead are passed over because a record can still be read after its actor has ended. The
    // search starts at entry 1, so entry 0 is never returned.
    ActorRecord* find(uint8_t kind) {
        for (int i = 1; i < actorCount; ++i)
            if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead) return actorTable[i];
        return nullptr;
    }

    // Presses a button for one frame.
    void press(uint32_t button) {
        // Replaces the whole input, so a direction held before the call is released too. Tests
        // that need a direction kept down across the press call setInput themselves.
        setInput(button);
        stepFrame();
        setInput(0);
    }

    // Steps until no piece of a throw is left (or the limit runs out).
    void stepUntilNoneInFlight(int limit = 400) {
        // Steps before it looks, so at least one frame passes. The hand actor is checked along
        // with the counter, so that a throw still winding up is not taken for one that has ended.
        for (int i = 0; i < limit; ++i) {
            stepFrame();
            if (status.subWeaponInFlight == 0 && find(KindSubWeaponThrow) == nullptr) return;
        }
        // FAIL returns from this helper only; the calling test carries on with the failure
        // recorded.
        FAIL() << "a sub-weapon never left";
    }
};

// Records the player's cell and the strike's layer side by side for the 22 frames after the press.
// The two lists must line up: the cells before the lash is out last 5 + 3 + 3 = 11 frames, the
// same 11 that the strike spends on LayerEffect, and the 10 frames of cell 128 are the 10 on
// LayerPlayerAttack.
TEST_F(Weapons, SwingCellsAndStrikeLayersFollowTheAttackPress) {
    press(InputAttackDefault);
    ActorRecord* strike = find(KindLashStrike);
    ASSERT_NE(strike, nullptr);
    std::vector<int16_t> cells;
    std::vector<uint8_t> layers;
    for (int i = 0; i < 22; ++i) {
        stepFrame();
        cells.push_back(p().srcX);
        layers.push_back(strike->layer);
    }
    std::vector<int16_t> expectedCells;
    // Each pair is a srcX and the number of frames it is shown; the counts add up to the 22
    // recorded frames.
    for (auto [cell, frames] : {std::pair{32, 5}, {64, 3}, {96, 3}, {128, 10}, {0, 1}})
        expectedCells.insert(expectedCells.end(), frames, static_cast<int16_t>(cell));
    EXPECT_EQ(cells, expectedCells);
    std::vector<uint8_t> expectedLayers(11, LayerEffect);
    expectedLayers.insert(expectedLayers.end(), 10, LayerPlayerAttack);
    expectedLayers.push_back(LayerDead);
    EXPECT_EQ(layers, expectedLayers);
    EXPECT_EQ(attackClock(p()), 0);
}

// Both targets share one spot, so a single strike has to hit the two of them, and each only once
// although the strike is out for ten frames. At level 1 the hit points go 20, 16, 12; at level 2
// they go 20, 14, 8.
TEST_F(Weapons, TheStrikeHitsEachTargetOncePerSwingByLashLevel) {
    struct Case {
        uint8_t lashLevel;
        int16_t width;
        int damage;
    };
    for (const Case& c : {Case{1, 42, 4}, Case{2, 58, 6}}) {
        SCOPED_TRACE(int(c.lashLevel));
        status.lashLevel = c.lashLevel;
        // In reach of both lashes for all ten strike frames.
        ActorRecord* enemy = target(LayerEnemy, 90, 166, 16, 16, 20);
        ActorRecord* block = target(LayerBreakable, 90, 166, 16, 16, 20);
        for (int swing = 1; swing <= 2; ++swing) {
            press(InputAttackDefault);
            ActorRecord* strike = find(KindLashStrike);
            ASSERT_NE(strike, nullptr);
            // The twelfth frame after the press is the first with the strike on LayerPlayerAttack,
            // since the eleven before it are wind-up. The twelve frames stepped further down carry
            // the swing past its end at frame 22, so the second press starts a new one.
            stepFrames(12);
            EXPECT_EQ(strike->layer, LayerPlayerAttack);
            EXPECT_EQ(strike->width, c.width);
            EXPECT_EQ(strike->x, p().x + 32);
            EXPECT_EQ(strike->y, p().y + 12);
            stepFrames(12);
            EXPECT_EQ(enemy->hitPoints, 20 - swing * c.damage);
            EXPECT_EQ(block->hitPoints, 20 - swing * c.damage);
        }
        // Marks the pair dead and steps a frame, so that the next case's targets on the same spot
        // are the only ones the longer lash can meet.
        enemy->layer = LayerDead;
        block->layer = LayerDead;
        stepFrame();
    }
}

// Facing left, the strike has to end where the player's cell begins: the level 1 lash is 42 px
// wide, so an offset of -42 puts its right edge at the player's x.
TEST_F(Weapons, StrikePlacementByFacingAndPosture) {
    struct Case {
        int16_t facing;
        uint32_t held;
        int dx, dy; // strike cell relative to the player, lash level 1
    };
    const Case cases[] = {
        {FacingRight, 0, 32, 12},
        {FacingLeft, 0, -42, 12},
        {FacingRight, InputDown, 32, 24}, // crouching: 12 px lower
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.held);
        p().x = 120;
        p().facing = c.facing;
        setInput(c.held);
        // One frame with the direction alone lets the player crouch before the attack is pressed,
        // because a swing keeps the posture it started in.
        stepFrame();
        setInput(c.held | InputAttackDefault);
        stepFrame();
        ActorRecord* strike = find(KindLashStrike);
        ASSERT_NE(strike, nullptr);
        setInput(0); // a crouching swing stays crouched when DOWN is let go
        stepFrames(12);
        EXPECT_EQ(strike->x - p().x, c.dx);
        EXPECT_EQ(strike->y - p().y, c.dy);
        // With the 12 frames above this makes 32, past the 22 of a swing, so the next case starts
        // with the player free to act.
        stepFrames(20);
    }
}

// Both offsets are 14, against 12 for a standing strike. The player is put in mid-air beside the
// line and catches it without input; the ASSERT on srcY proves the hold before anything is
// measured, and the last check proves that neither action broke it.
TEST_F(Weapons, FromAClimbLineTheStrikeAndTheThrowAreTwoPixelsLower) {
    RoomDescription room = makeFloorRoom(20, 15, 208);
    room.climbLines.push_back({100, 20, 200});
    useRoom(room);
    p().x = 84;
    p().y = 60;
    airClock(p()) = 10;
    stepFrames(2);
    ASSERT_EQ(p().srcY, 192);
    press(InputAttackDefault);
    stepFrames(12);
    ActorRecord* strike = find(KindLashStrike);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->layer, LayerPlayerAttack);
    EXPECT_EQ(strike->y - p().y, 14);
    stepFrames(12);
    status.heldSubWeapon = HeldSubWeaponStraight;
    press(InputSubWeaponDefault);
    // The seventh frame is the release frame, and the hand actor is still live in it, so its
    // height can be read.
    stepFrames(7);
    ActorRecord* hand = find(KindSubWeaponThrow);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->y - p().y, 14);
    EXPECT_EQ(p().srcY, 192); // still on the line
}

// RIGHT stays down through both frames after the walk, so the speed of 0 at the end is the swing's
// doing and not that of a released key.
TEST_F(Weapons, AStrikeSpawnedMidWalkWaitsForTheSwing) {
    setInput(InputRight);
    stepFrames(3);
    setInput(InputRight | InputAttackDefault);
    stepFrame();
    ActorRecord* strike = find(KindLashStrike);
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->layer, LayerEffect); // the player still shows a walk cell
    stepFrame();
    EXPECT_EQ(strike->layer, LayerEffect);
    EXPECT_EQ(strike->srcX, 0); // the first swing cell
    EXPECT_EQ(speedX(p()), 0);  // the swing stopped the walk
}

// Four frames in, the strike is still in its wind-up. One frame after the hit both the strike and
// the attack clock must be gone, instead of running on to the end of the swing.
TEST_F(Weapons, AHitBreaksTheSwingAndTheStrikeGoes) {
    press(InputAttackDefault);
    ActorRecord* strike = find(KindLashStrike);
    stepFrames(4);
    ASSERT_TRUE(hurtPlayer(1));
    stepFrame();
    EXPECT_EQ(strike->layer, LayerDead);
    EXPECT_EQ(attackClock(p()), 0);
}

// A single heart shows both rules at once: it is spent on the release frame and not on the press,
// and with none left the next press starts no throw at all, so there is no hand actor and the
// attack clock stays 0.
TEST_F(Weapons, TheThrowReleasesSevenFramesAfterThePressAndSpendsAHeartThen) {
    status.heldSubWeapon = HeldSubWeaponStraight;
    status.hearts = 1;
    press(InputSubWeaponDefault);
    ASSERT_NE(find(KindSubWeaponThrow), nullptr);
    EXPECT_EQ(attackClock(p()), PlayerActionThrow);
    // For six frames there is neither a shot nor a cost. Cell 32, which opens a lash swing, must
    // not appear in a throw, though the release shares cell 128 with the strike.
    for (int i = 0; i < 6; ++i) {
        stepFrame();
        EXPECT_NE(p().srcX, 32);
        EXPECT_EQ(status.hearts, 1);
        EXPECT_EQ(find(KindSubWeaponStraight), nullptr);
    }
    stepFrame();
    EXPECT_EQ(p().srcX, 128);
    EXPECT_EQ(status.hearts, 0);
    ActorRecord* shot = find(KindSubWeaponStraight);
    ASSERT_NE(shot, nullptr);
    stepUntilNoneInFlight();
    press(InputSubWeaponDefault); // no hearts left
    EXPECT_EQ(find(KindSubWeaponThrow), nullptr);
    EXPECT_EQ(attackClock(p()), 0);
}

// The hit lands two frames into the wind-up, and the ten frames after it run well past the
// seventh, where the weapon would have left and the heart been spent.
TEST_F(Weapons, AHitDuringTheWindUpCancelsTheThrowAtNoCost) {
    status.heldSubWeapon = HeldSubWeaponArc;
    status.hearts = 3;
    press(InputSubWeaponDefault);
    stepFrames(2);
    ASSERT_TRUE(hurtPlayer(1));
    stepFrames(10);
    EXPECT_EQ(status.hearts, 3);
    EXPECT_EQ(find(KindSubWeaponArc), nullptr);
    EXPECT_EQ(find(KindSubWeaponThrow), nullptr);
}

TEST_F(Weapons, OneThrowAtATimeUntilEveryPieceIsGone) {
    struct Case {
        uint8_t weapon;
        uint8_t kind;
    };
    const Case cases[] = {
        {HeldSubWeaponStraight, KindSubWeaponStraight},
        {HeldSubWeaponReturning, KindSubWeaponReturning},
        {HeldSubWeaponArc, KindSubWeaponArc},
        {HeldSubWeaponFlask, KindSubWeaponFlame}, // the flask's flames count too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.weapon));
        status.heldSubWeapon = c.weapon;
        status.hearts = 10;
        press(InputSubWeaponDefault);
        int frames = 0;
        // The wait is capped at 60 frames. For the flask it lasts until the bottle has broken,
        // because the kind looked for is the flame.
        while (find(c.kind) == nullptr && ++frames < 60)
            stepFrame();
        ASSERT_NE(find(c.kind), nullptr);
        stepFrames(25); // the swing is over; the piece is still out
        ASSERT_NE(find(c.kind), nullptr);
        ASSERT_EQ(status.subWeaponInFlight, 1);
        press(InputSubWeaponDefault);
        EXPECT_EQ(find(KindSubWeaponThrow), nullptr);
        // The returning spinner comes back to the player; the others leave or burn out.
        stepUntilNoneInFlight();
        // Nine hearts, not eight: the press made while the piece was out was refused and cost
        // nothing. The next accepted throw brings it to eight.
        EXPECT_EQ(status.hearts, 9);
        press(InputSubWeaponDefault);
        EXPECT_NE(find(KindSubWeaponThrow), nullptr);
        stepUntilNoneInFlight();
        EXPECT_EQ(status.hearts, 8);
    }
}

// Steps are compared as differences between frames, so a wrong starting point fails only the x and
// y checks and leaves the path check meaningful. Facing left must give the same path with dx
// negated. The uneven steps are fractional speeds shown in whole pixels: the arc's 3, 2, 3, 2 is
// 2.5 px a frame, the flask's 1, 2, 2 is 5 px in three frames.
TEST_F(Weapons, EachSubWeaponLeavesTheHandOnItsOwnPath) {
    // Thrown standing at (120, 160): the hand is at (152, 172) facing right and (112, 172)
    // facing left. Each weapon is seen after its first update on the release frame, then step
    // by step.
    struct Case {
        uint8_t weapon;
        uint8_t kind;
        int16_t facing;
        int x, y; // after the first update
        std::vector<int> dx, dy;
    };
    const Case cases[] = {
        {HeldSubWeaponStraight, KindSubWeaponStraight, FacingRight, 162, 174, {6, 6, 6, 6}, {0, 0, 0, 0}},
        {HeldSubWeaponStraight, KindSubWeaponStraight, FacingLeft, 90, 174, {-6, -6, -6, -6}, {0, 0, 0, 0}},
        {HeldSubWeaponReturning, KindSubWeaponReturning, FacingRight, 139, 164, {3, 3, 3, 3}, {0, 0, 0, 0}},
        {HeldSubWeaponReturning,
         KindSubWeaponReturning,
         FacingLeft,
         109,
         164,
         {-3, -3, -3, -3},
         {0, 0, 0, 0}},
        {HeldSubWeaponArc,
         KindSubWeaponArc,
         FacingRight,
         144,
         154,
         {3, 2, 3, 2, 3, 2},
         {-7, -7, -7, -6, -6, -6}},
        {HeldSubWeaponArc,
         KindSubWeaponArc,
         FacingLeft,
         108,
         154,
         {-3, -2, -3, -2, -3, -2},
         {-7, -7, -7, -6, -6, -6}},
        {HeldSubWeaponFlask,
         KindSubWeaponFlask,
         FacingRight,
         148,
         165,
         {1, 2, 2, 1, 2, 2},
         {-2, -2, -2, -1, -1, -1}},
        {HeldSubWeaponFlask,
         KindSubWeaponFlask,
         FacingLeft,
         116,
         165,
         {-1, -2, -2, -1, -2, -2},
         {-2, -2, -2, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weapon " << int(c.weapon) << " facing " << c.facing);
        p().x = 120;
        p().facing = c.facing;
        status.heldSubWeapon = c.weapon;
        // Refilled for each case, so that no throw is refused for want of hearts.
        status.hearts = 5;
        press(InputSubWeaponDefault);
        // Six frames must pass with no weapon; the single step after them is the release frame, in
        // which the weapon also makes its first update.
        stepFrames(6);
        ASSERT_EQ(find(c.kind), nullptr);
        stepFrame();
        ActorRecord* w = find(c.kind);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->x, c.x);
        EXPECT_EQ(w->y, c.y);
        std::vector<int> dx, dy;
        for (size_t i = 0; i < c.dx.size(); ++i) {
            const int x = w->x, y = w->y;
            stepFrame();
            dx.push_back(w->x - x);
            dy.push_back(w->y - y);
        }
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        // A throw is refused while a piece is still out, so the next case's press would do nothing
        // without this wait.
        stepUntilNoneInFlight();
    }
}

// Two targets on the same spot show that the shot ends on its first hit rather than hitting all it
// overlaps: the one spawned earlier goes from 10 to 6 and the other keeps its 10. The third stands
// further along the path and must never be reached.
TEST_F(Weapons, TheStraightShotStopsAtItsFirstTarget) {
    status.heldSubWeapon = HeldSubWeaponStraight;
    ActorRecord* first = target(LayerEnemy, 150, 170, 16, 16, 10);
    ActorRecord* second = target(LayerEnemy, 150, 170, 16, 16, 10);
    ActorRecord* behind = target(LayerEnemy, 200, 170, 16, 16, 10);
    press(InputSubWeaponDefault);
    stepUntilNoneInFlight();
    EXPECT_EQ(first->hitPoints, 6);
    EXPECT_EQ(second->hitPoints, 10);
    EXPECT_EQ(behind->hitPoints, 10);
}

// The targets run 240 px down from the top of the screen, so the arc meets them whatever its
// height at that point. Only a loss of hit points is checked, not how many hits each one took.
TEST_F(Weapons, TheArcPassesThroughEveryTarget) {
    status.heldSubWeapon = HeldSubWeaponArc;
    std::vector<ActorRecord*> targets;
    for (int16_t x : {90, 140, 190})
        targets.push_back(target(LayerEnemy, x, 0, 20, 240, 50));
    press(InputSubWeaponDefault);
    stepUntilNoneInFlight();
    for (ActorRecord* t : targets)
        EXPECT_LT(t->hitPoints, 50);
}

// The flame is spawned directly, inside the target's box, and stays there for its whole life, so
// the gaps between hits come from the target's cooldown alone: 20 frames for an enemy, 30 for a
// breakable.
TEST_F(Weapons, NonStrikeWeaponsHitAgainAfterTheTargetsCooldown) {
    struct Case {
        uint8_t layer;
        int period;
    };
    for (const Case& c : {Case{LayerEnemy, 20}, Case{LayerBreakable, 30}}) {
        SCOPED_TRACE(int(c.layer));
        ActorRecord* t = target(c.layer, 100, 150, 16, 30, 100);
        spawnActor(KindSubWeaponFlame, 100, 160, 16, 18);
        std::vector<int> hitFrames;
        int hp = t->hitPoints;
        // A hundred frames outlast the flame's 97 updates, so nothing but the target is left to
        // remove at the end of the case.
        for (int frame = 0; frame < 100; ++frame) {
            stepFrame();
            if (t->hitPoints != hp) hitFrames.push_back(frame);
            hp = t->hitPoints;
        }
        ASSERT_GE(hitFrames.size(), 3u);
        for (size_t i = 1; i < hitFrames.size(); ++i)
            EXPECT_EQ(hitFrames[i] - hitFrames[i - 1], c.period);
        // Each hit costs 2, so three hits leave 94.
        EXPECT_EQ(t->hitPoints, 100 - 2 * static_cast<int>(hitFrames.size()));
        t->layer = LayerDead;
        stepFrame();
    }
}

// Starting at x 250 keeps the way out short. The spinner moves 3 px a frame, so on the turning
// frame its right edge is 1 to 3 px past 320.
TEST_F(Weapons, TheReturningSpinnerTurnsAtTheScreenEdgeAndIsCaughtOnTheWayBack) {
    status.heldSubWeapon = HeldSubWeaponReturning;
    p().x = 250;
    stepFrame();
    press(InputSubWeaponDefault);
    ActorRecord* spinner = nullptr;
    for (int i = 0; i < 10 && spinner == nullptr; ++i) {
        stepFrame();
        spinner = find(KindSubWeaponReturning);
    }
    ASSERT_NE(spinner, nullptr);
    int rightmost = spinner->x;
    while (spinner->vars[WeaponReturning] == 0) {
        stepFrame();
        rightmost = std::max<int>(rightmost, spinner->x);
    }
    // Turned on the first frame its box passed the screen's right edge (3 px steps).
    EXPECT_GT(rightmost + spinner->width, 320);
    EXPECT_LE(rightmost + spinner->width, 323);
    while (spinner->layer != LayerDead) {
        stepFrame();
        ASSERT_GT(spinner->x, 200) << "flew past the player";
    }
    // Caught in the first update that began with its inner box over the player's hitbox (it
    // still makes that update's 3 px step).
    const int hitboxRight = p().x + p().hitX + p().hitW;
    // Moving left, the spinner began its last update at x + 3 and the one before at x + 6; its
    // inner box starts 10 px in. The first position must overlap the hitbox and the second must
    // not, which leaves three possible values of x, and a 3 px step lands on exactly one of them.
    EXPECT_LT(spinner->x + 3 + 10, hitboxRight);
    EXPECT_GE(spinner->x + 6 + 10, hitboxRight);
    stepFrame();
    EXPECT_EQ(status.subWeaponInFlight, 0);
}

TEST_F(Weapons, TheFlaskIgnoresOneWayFloorsWhileRisingButNotSolids) {
    struct Case {
        uint8_t set;
        bool breaksAtOnce;
    };
    for (const Case& c :
         {Case{SegmentSetFloor, false}, Case{SegmentSetPlatform, false}, Case{SegmentSetSolid, true}}) {
        SCOPED_TRACE(int(c.set));
        RoomDescription room = makeFloorRoom(20, 15, 208);
        // Just above the hand: the flask's first, rising step crosses it.
        room.segments[c.set].push_back({0, 174, 320, 174, SegmentSlopeUp});
        useRoom(room);
        status.heldSubWeapon = HeldSubWeaponFlask;
        status.hearts = 5;
        press(InputSubWeaponDefault);
        ActorRecord* flask = nullptr;
        // Against the solid the flask is dead by the end of the frame it appears in, so find never
        // returns it and the loop runs all ten frames. The flame it left burns far longer than
        // that and is still there to be found.
        for (int i = 0; i < 10 && flask == nullptr; ++i) {
            stepFrame();
            flask = find(KindSubWeaponFlask);
        }
        ActorRecord* flame = find(KindSubWeaponFlame);
        if (c.breaksAtOnce) {
            EXPECT_EQ(flask, nullptr); // gone in its first update
            ASSERT_NE(flame, nullptr);
        } else {
            ASSERT_NE(flask, nullptr);
            EXPECT_EQ(flame, nullptr);
            for (int i = 0; i < 60 && flame == nullptr; ++i) {
                stepFrame();
                flame = find(KindSubWeaponFlame);
            }
            ASSERT_NE(flame, nullptr); // caught on the way down
        }
        EXPECT_EQ(flame->y + flame->height, 174); // the flame stands on the crossing
        stepUntilNoneInFlight();
    }
}

// The loop also records the cell of the update that ends the flame, so the total is 7 + 84 + 6 =
// 97 and the last six cells include the final one.
TEST_F(Weapons, TheFlameIgnitesBurnsAndGoesOut) {
    ActorRecord* flame = spawnActor(KindSubWeaponFlame, 100, 160, 16, 18);
    std::vector<int16_t> cells;
    int updates = 0;
    while (flame->layer != LayerDead) {
        stepFrame();
        cells.push_back(flame->srcX);
        ASSERT_LT(++updates, 200);
    }
    EXPECT_EQ(updates, 97); // 7 igniting, 84 burning, 6 going out
    EXPECT_EQ(std::vector<int16_t>(cells.begin(), cells.begin() + 7),
              (std::vector<int16_t>{0, 0, 0, 16, 16, 16, 16}));
    // The burning cells start at 32 and change every 3 frames in a cycle of three: 7 / 3 is 2 in
    // whole numbers, so the cell here is 32 + 16 * 2 = 64.
    EXPECT_EQ(cells[7], 32 + 16 * ((7 / 3) % 3));
    EXPECT_EQ(std::vector<int16_t>(cells.end() - 6, cells.end()),
              (std::vector<int16_t>{16, 16, 16, 0, 0, 0}));
}

// With no free entry the strike and the hand cannot be spawned. The swing must still run its clock
// and reach cell 128 on the twelfth frame, while the throw must cost nothing.
TEST_F(Weapons, AFullTableLeavesTheSwingWorkingAndTheHeartsUnspent) {
    status.heldSubWeapon = HeldSubWeaponStraight;
    status.hearts = 5;
    while (actorCount < kActorTableSize)
        target(LayerScenery, 0, 0, 1, 1, 1);
    press(InputAttackDefault);
    EXPECT_EQ(attackClock(p()), PlayerActionAttack);
    stepFrames(12);
    EXPECT_EQ(p().srcX, 128);
    stepFrames(12);
    press(InputSubWeaponDefault);
    stepFrames(25);
    EXPECT_EQ(status.hearts, 5);
    // The throw itself got a slot, but the weapon it releases does not.
    actorTable[actorCount - 1]->layer = LayerDead;
    stepFrame();
    press(InputSubWeaponDefault);
    ASSERT_NE(find(KindSubWeaponThrow), nullptr);
    while (actorCount < kActorTableSize)
        target(LayerScenery, 0, 0, 1, 1, 1);
    stepFrames(10);
    EXPECT_EQ(status.hearts, 5);
    EXPECT_EQ(find(KindSubWeaponStraight), nullptr);
}

// The stage-2 boss's copies: hand-built as the boss makes them, by rewriting the kind of an
// actor it set up, with the copy mark in slot kCopyMarkVar.
class WeaponCopies : public Weapons {
  protected:
    // Speeds, phase and first cell are left to the test. The copy deals no damage, so it can pass
    // over the player without hurting it.
    ActorRecord* copy(uint8_t kind, int16_t x, int16_t y, int16_t w, int16_t h) {
        ActorRecord* a = spawnActor(3, x, y, w, h);
        a->layer = LayerEnemy;
        a->damage = DamageNone;
        a->kind = kind;
        a->vars[kCopyMarkVar] = 1;
        return a;
    }
};

// The three copies add up in the stage flag table and leave subWeaponInFlight at 0, the counter
// that goes with the player's own throws. The spinner's cell is not set here, so 240 must come
// from its update, while the arc's first cell is put in by hand.
TEST_F(WeaponCopies, CopiesCountOnTheBossSideAndUseTheirOwnCells) {
    ActorRecord* spinner = copy(KindSubWeaponReturning, 200, 40, 24, 24);
    spinner->vars[WeaponSpeedX] = -3;
    ActorRecord* arc = copy(KindSubWeaponArc, 200, 40, 20, 20);
    arc->srcX = 240;
    arc->vars[WeaponSpeedY] = -8;
    arc->vars[WeaponDirection] = -1;
    ActorRecord* flame = copy(KindSubWeaponFlame, 200, 100, 16, 18);
    flame->vars[FlamePhase] = 1;
    flame->vars[FlameClock] = 7;
    stepFrame();
    EXPECT_EQ(stageRecord.stageFlagTable[kCopyCountEntry], 3);
    EXPECT_EQ(status.subWeaponInFlight, 0);
    EXPECT_EQ(spinner->srcX, 240);
    // The same burning cycle as the player's flame, 64 px further right: 64 + 32 + 16 * 2 = 128.
    EXPECT_EQ(flame->srcX, 64 + 32 + 16 * ((7 / 3) % 3));
    // The arc's cells are 20 px apart and last 4 frames each: 260 after four frames, and after
    // sixteen it has gone through all four and is back at 240.
    stepFrames(3);
    EXPECT_EQ(arc->srcX, 260);
    stepFrames(12);
    EXPECT_EQ(arc->srcX, 240); // four cells, then back to the copy's first
}

TEST_F(WeaponCopies, AReturningCopyIsCaughtByTheBossNotThePlayer) {
    // Returning to the left, through the player first, then into the boss's box.
    stageRecord.stageFlagTable[kCopyCatcherXEntry] = 0;
    stageRecord.stageFlagTable[kCopyCatcherYEntry] = 150;
    p().x = 100;
    stepFrame();
    ActorRecord* spinner = copy(KindSubWeaponReturning, 130, 170, 24, 24);
    spinner->vars[WeaponSpeedX] = -3;
    spinner->vars[WeaponReturning] = 1;
    int x = spinner->x;
    while (spinner->layer != LayerDead) {
        stepFrame();
        // The copy must keep moving left in each frame, also while it crosses the player. The
        // fatal check also ends the loop should it ever stop or turn round.
        ASSERT_LT(spinner->x, x);
        x = spinner->x;
    }
    // The inner box meets the boss's catch box (8..24 across from entry 8).
    EXPECT_LT(x + 10, 24);
    // From x 130 in steps of 3, only x 13 and x 10 satisfy both bounds.
    EXPECT_GE(x + 10, 24 - 3 - 3);
}

} // namespace
