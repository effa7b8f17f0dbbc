// The pieces that stand alone: the item pendulum's song, swing, hearts and break; the boulder's
// start, drop, roll, bounce and shatter; the conveyor's carry.
#include <cmath>

#include "actors/shared/effects.h"
#include "actors/stage4/stage4_fixture.h"
#include "actors/stage4/standalone_pieces.h"
#include "core/io.h"
#include "support/media.h"

using namespace standalone;

namespace {

// The song files and the room are prepared here; the tests then change a piece's hit points or the
// player's place directly and step frames, so each effect can be tied to one cause.
class StandAlone : public Stage4Test {
  protected:
    // The songs are asked for as bgm\8.ptcop and bgm\9.ptcop, while the files that stand in the
    // data folder end in .ogg. They are written after the base set-up.
    void SetUp() override {
        Stage4Test::SetUp();
        writeOgg(dataDir / "bgm" / "8.ogg", 22050, 22050);
        writeOgg(dataDir / "bgm" / "9.ogg", 22050, 22050);
    }
    ActorRecord* pendulum() {
        stageRoom(20, {}, {{160, 0, 60}});
        player()->x = 60;
        return spawn(KindItemPendulum, 0, 0, 16, 40);
    }
    static int degrees(double radians) { return static_cast<int>(std::lround(radians / kDegree)); }
};

TEST_F(StandAlone, ThePendulumHangsAtTheFootOfClimbLineZeroAndStartsItsSongOnlyInSilence) {
    ActorRecord* p = pendulum();
    EXPECT_EQ(p->x, 160);
    EXPECT_EQ(p->y, 63);
    EXPECT_TRUE(songStarted("bgm\\8.ptcop"));
    freshRoom();
    // Song 9 must be playing before the second pendulum is made, because that pendulum has to find
    // the silence already broken.
    playBgm("bgm\\9.ptcop");
    pendulum();
    EXPECT_FALSE(songStarted("bgm\\8.ptcop"));
}

TEST_F(StandAlone, ABlowSwingsThePendulumAwayAndBackAndNoBlowCountsWhileItSwings) {
    ActorRecord* p = pendulum();
    p->hitPoints -= 1;
    stepFrame(); // the blow is seen: it starts to swing away from the player, on its right
    std::vector<int> angles;
    do {
        stepFrame();
        EXPECT_EQ(p->layer, p->vars[PendulumState] == PendulumSwinging ? LayerScenery : LayerBreakable);
        // An angle can hold for several frames, so it is noted only when it changes. Rounding to
        // whole degrees keeps small floating-point differences out of the comparison.
        if (angles.empty() || angles.back() != degrees(p->vars[PendulumAngle]))
            angles.push_back(degrees(p->vars[PendulumAngle]));
    } while (p->vars[PendulumState] == PendulumSwinging && angles.size() < 100);
    // Six steps of 4 degrees out and back, then three the other way.
    const std::vector<int> want = {-24, -44, -60, -72, -80, -84, -80, -72, -60,
                                   -44, -24, 0,   12,  20,  24,  20,  12,  0};
    // The steps shrink by 4 degrees towards each turning point: 24 + 20 + 16 + 12 + 8 + 4 = 84 on
    // the way out, then the same steps in reverse order to 0. The other side takes 12 + 8 + 4 =
    // 24.
    EXPECT_EQ(angles, want);
    EXPECT_EQ(p->layer, LayerBreakable);
    EXPECT_EQ(count(KindItemPickup), 1);
}

TEST_F(StandAlone, ThePendulumGivesFiveHeartsAtMostAndBreaksIntoALife) {
    ActorRecord* p = pendulum();
    for (int blow = 0; blow < 7; ++blow) {
        p->hitPoints -= 10;
        stepFrame();
        // A blow counts only on a hanging pendulum, so each one waits for the last swing to end.
        // Seven blows of 10 take 70 hit points and leave it whole, two blows more than it has
        // hearts to give.
        runUntil([p] { return p->vars[PendulumState] == PendulumHanging; }, 60);
        stepFrame();
    }
    EXPECT_EQ(p->vars[PendulumHearts], 5);
    int hearts = 0;
    for (ActorRecord* i : live(KindItemPickup))
        hearts += whole(i->vars[ItemTypeSlot]) == ItemHeart;
    EXPECT_EQ(hearts, 5);
    p->hitPoints = 0;
    stepFrame();
    EXPECT_FALSE(alive(p));
    EXPECT_EQ(count(KindBlockDebris), 5);
    EXPECT_EQ(whole(live(KindItemPickup).back()->vars[ItemTypeSlot]), ItemExtraLife);
    EXPECT_EQ(soundCount("break"), 1);
}

TEST_F(StandAlone, ABoulderLeftOfThePlayerOnlyIsPlacedAndParameter255TurnsThePlayer) {
    // The first boulder, at 200, is right of the player and is refused while being made. The
    // second, at the player's own 100, is accepted and centred on its place: 100 - 70 / 2 = 65.
    player()->x = 100;
    ActorRecord* left = spawn(KindRollingBoulder, 200, 100, 70, 70, 50);
    EXPECT_EQ(left->layer, LayerDead);
    ActorRecord* b = spawn(KindRollingBoulder, 100, 100, 70, 70, 255);
    EXPECT_EQ(b->layer, LayerScenery);
    EXPECT_EQ(b->x, 65);
    EXPECT_EQ(player()->facing, FacingLeft);
    stepFrames(100);
    EXPECT_EQ(b->vars[BoulderState], BoulderWaiting) << "a start of 200 or more never comes";
}

TEST_F(StandAlone, ALowBoulderDropsAndShattersOnTheFloorBelow) {
    stageRoom(20);
    player()->x = 250;
    ActorRecord* b = spawn(KindRollingBoulder, 135, 104, 70, 70, 50);
    EXPECT_EQ(b->srcX, 70);
    stepFrame();
    EXPECT_EQ(b->vars[BoulderState], BoulderShaking);
    // With the frame above this makes 42 frames from its making, the last of which turns the
    // shaking into the drop and puts it on a layer that hurts.
    stepFrames(41);
    EXPECT_EQ(b->vars[BoulderState], BoulderDropping);
    EXPECT_EQ(b->layer, LayerHazard);
    // The boulder is gone once it shatters, so its height is noted in each frame it is still alive
    // and the last one is judged.
    int lastY = 0;
    runUntil(
        [b, &lastY] {
            if (!alive(b)) return true;
            lastY = b->y;
            return false;
        },
        200);
    EXPECT_GE(lastY + 25, 200) << "on the floor";
    // A low boulder leaves 9 pieces more than the 8 that a rolling one breaks into in the next
    // test.
    EXPECT_EQ(count(KindBlockDebris), 9 + 8);
    EXPECT_EQ(soundCount("break"), 1);
}

TEST_F(StandAlone, AHighBoulderRollsRightBouncesOffAWallAndBreaksAtTheRoomsLeftEnd) {
    stageRoom(20, {{300, 0, 300, 208, SegmentWall}});
    player()->x = 250;
    ActorRecord* b = spawn(KindRollingBoulder, 135, 20, 70, 70, 50);
    runUntil([b] { return b->vars[BoulderState] == BoulderRolling; }, 100);
    EXPECT_EQ(b->vars[BoulderSpeedX], 4);
    runUntil([b] { return b->vars[BoulderSpeedX] < 0; }, 200);
    EXPECT_LE(b->x + 25, 300);
    EXPECT_EQ(b->y + 32, 208) << "it rolls on the floor";
    std::vector<int> pushes;
    runUntil([b] { return !alive(b); }, 300);
    for (ActorRecord* d : live(KindBlockDebris))
        pushes.push_back(whole(d->vars[effects::DebrisSpeedX]));
    ASSERT_EQ(pushes.size(), 8u);
    // Each checked speed is the piece's own push with 4 taken off: the first has -2 and ends at
    // -6, the third has 0 and ends at -4.
    EXPECT_EQ(pushes[0], -2 - 4) << "every piece thrown 4 further left";
    EXPECT_EQ(pushes[2], -4);
}

TEST_F(StandAlone, TheConveyorCarriesOnlyAClimbingPlayerInFrontOfItsLowerPart) {
    struct Case {
        int param, playerY;
        double airClock;
        int carry;
    };
    for (const Case c : {Case{0, 60, -1, 1}, Case{1, 60, -1, -1}, Case{0, 60, 0, 0}, Case{0, -40, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.param << " " << c.playerY << " " << c.airClock);
        freshRoom();
        ActorRecord* conveyor = spawn(KindClimbConveyor, 100, 0, 16, 160, c.param);
        // At 92 the player's middle, 16 pixels in, lies on the conveyor's middle at 108, so only
        // the height and the air clock can rule out the carry.
        player()->x = 92, player()->y = static_cast<int16_t>(c.playerY);
        airClock(*player()) = c.airClock;
        carryY(*player()) = 0;
        stepFrames(3);
        // After three frames the carry is still 1 or -1 and not three times that, so it does not
        // pile up. The picture follows the parameter alone, even when nobody is carried.
        EXPECT_EQ(carryY(*player()), c.carry);
        EXPECT_EQ(conveyor->srcY, c.param == 0 ? 94 : 82);
    }
}

} // namespace
