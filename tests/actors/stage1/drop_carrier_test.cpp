// The drop carrier and its line.
#include "actors/shared/actor_kit.h"
#include "actors/stage1/drop_carrier.h"
#include "actors/stage1/stage1_fixture.h"

namespace {

using namespace drop_carrier;

class DropCarrier : public Stage1Test {};

TEST_F(DropCarrier, SeventhRoomHasNoCarrierOnNormal) {
    struct Case {
        int room, difficulty;
        bool present;
    };
    // Room 7 on difficulty 0 is the one case without a carrier. The others change either the room
    // or the difficulty, which shows that neither alone keeps it away.
    for (const Case c : {Case{7, 0, false}, Case{7, 1, true}, Case{7, 2, true}, Case{6, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "room " << c.room << " difficulty " << c.difficulty);
        freshRoom();
        stageRecord.room = static_cast<uint8_t>(c.room);
        settings.difficulty = static_cast<uint8_t>(c.difficulty);
        spawn(KindDropCarrier, 100, 0, 24, 24, 2);
        step();
        // The carrier is spawned in every case, so an absent one must have removed itself in its
        // first step, before making a line.
        EXPECT_EQ(count(KindDropCarrier), c.present ? 1 : 0);
        EXPECT_EQ(count(KindDropCarrierLine), c.present ? 1 : 0);
    }
}

TEST_F(DropCarrier, DescendsToTheFloorClimbsOutAndTakesItsLineAlong) {
    player()->x = 280;
    ActorRecord* c = spawn(KindDropCarrier, 100, 0, 24, 24, 2);
    step();
    auto lines = live(KindDropCarrierLine);
    ASSERT_EQ(lines.size(), 1u);
    ActorRecord* line = lines[0];
    // Counting starts at 1 because the step that made the line has already run; turnFrame stays -1
    // until the carrier first moves up.
    int frames = 1, turnFrame = -1;
    while (alive(c) && frames < 400) {
        const int16_t before = c->y;
        // Read before the step, since the step itself may end the descent.
        const bool descending = whole(c->vars[CarrierStateSlot]) == CarrierDescend;
        step();
        ++frames;
        if (turnFrame < 0 && c->y < before) turnFrame = frames;
        // On the way down the line's lower end keeps pace with the carrier.
        if (descending) {
            EXPECT_EQ(line->y + line->vars[VarDrawH], c->y + 1 + 2) << frames;
        }
        EXPECT_LE(c->y + c->height, 208 + 4);
    }
    EXPECT_FALSE(alive(c));
    // With a height of 24, a y below -24 puts the whole carrier above the top of the screen.
    EXPECT_LT(c->y, -24);
    // The 184 px are 208 less the carrier's height of 24, so the turn is due at about frame 122.7.
    EXPECT_NEAR(turnFrame, 184 / 1.5, 4); // 1.5 px a frame down to 208
    step(3);
    EXPECT_FALSE(alive(line));
    EXPECT_EQ(status.score, 0);
}

TEST_F(DropCarrier, DestroyedCarrierLeavesItsLineToCrumble) {
    ActorRecord* c = spawn(KindDropCarrier, 100, 0, 24, 24, 2);
    step(60);
    ActorRecord* line = live(KindDropCarrierLine)[0];
    c->hitPoints = 0;
    step();
    EXPECT_FALSE(alive(c));
    // The last spawn argument, 2, names this table entry; the dying carrier writes -1 there in the
    // step that removes it.
    EXPECT_EQ(flag(2), -1);
    EXPECT_EQ(status.score, 40);
    EXPECT_EQ(soundCount("destroy"), 1);
    const int bursts = count(KindDestroyBurst); // the carrier's, and the line's first
    EXPECT_EQ(bursts, 2);
    const double length = line->vars[VarDrawH];
    int frames = 0;
    while (alive(line) && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_FALSE(alive(line));
    EXPECT_NEAR(frames, (length - 16) / 6, 2); // 6 px a frame on average, gone at 16
    // Asks for roughly one burst every four frames: 14 frames would need at least 14 / 4 - 1 = 2
    // beyond those counted before the loop.
    EXPECT_GE(count(KindDestroyBurst) - bursts, frames / 4 - 1);
}

TEST_F(DropCarrier, CarrierNamingAnEntryBeyondTheTableHangsOnNoLine) {
    ActorRecord* c = spawn(KindDropCarrier, 100, 0, 24, 24, 200);
    step(20);
    EXPECT_TRUE(alive(c));
    EXPECT_EQ(count(KindDropCarrierLine), 0);
    // Dying has to work without a usable entry too, and still gives the 40 points.
    c->hitPoints = 0;
    step();
    EXPECT_FALSE(alive(c));
    EXPECT_EQ(status.score, 40);
}

} // namespace
