// The route map, run headless over the fixture map: highlight and marker by stage, the row of
// cells, the ways out and the hand-over into the new stage.
#include "core/kinds.h"
#include "frontend/frontend.h"
#include "platform/pxtone.h"
#include "screen_harness.h"

using namespace screen_test;

namespace {

class RouteMapTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        stageRecord.stage = 2;
        stageRecord.bgmNumber = 12;
    }
};

TEST_F(RouteMapTest, HighlightAndMarkerBlinkByStageOnceTheCoverHasFaded) {
    struct Probe {
        int x, y;
        uint32_t colour;
        bool absent = false; // the colour must not show there
    };
    struct Case {
        uint8_t stage;
        uint64_t pass;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // Pass 50: the cover is still up (alpha 5): no highlight, no marker.
        {2, 50, {{40, 130, kHighlight, true}, {121, 161, kMarkerOn, true}, {121, 161, kMarkerOff, true}}},
        // Pass 51 (51 mod 16 = 3): the stage's box and the marker's first cell.
        {2, 51, {{40, 130, kHighlight}, {121, 161, kMarkerOn}, {100, 100, kMapFrame}}},
        // Pass 56 (mod 16 = 8): no box, the marker's second cell.
        {2, 56, {{40, 130, kMapFrame}, {121, 161, kMarkerOff}}},
        {2, 64, {{40, 130, kHighlight}, {121, 161, kMarkerOn}}},
        {1, 51, {{50, 50, kHighlight}, {78, 118, kMarkerOn}, {40, 130, kMapFrame}}},
        // Stage 4 lights two boxes.
        {4, 51, {{200, 190, kHighlight}, {260, 175, kHighlight}, {286, 169, kMarkerOn}}},
        {6, 51, {{200, 60, kHighlight}, {184, 51, kMarkerOn}}},
        // A stage outside 1 to 6 lights nothing and never shows a marker.
        {7, 51, {{40, 130, kMapFrame}, {121, 161, kMapFrame}, {200, 190, kMapFrame}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " pass " << c.pass);
        SetUp();
        stageRecord.stage = c.stage;
        EXPECT_FALSE(runUntilPoll(runRouteMap, c.pass + 1));
        for (const Probe& p : c.probes) {
            EXPECT_EQ(pixel(p.x, p.y) == p.colour, !p.absent) << p.x << "," << p.y;
        }
        TearDown();
    }
}

TEST_F(RouteMapTest, RowCellsFadeInOneAfterAnother) {
    struct Case {
        uint64_t pass;
        bool cell0Opaque, cell5Opaque;
    };
    for (const Case c :
         {Case{136, false, false}, Case{137, true, false}, Case{186, true, false}, Case{187, true, true}}) {
        SCOPED_TRACE(c.pass);
        SetUp();
        EXPECT_FALSE(runUntilPoll(runRouteMap, c.pass + 1));
        EXPECT_EQ(pixel(127, 114) == kRowCell, c.cell0Opaque);
        EXPECT_EQ(pixel(195, 116) == kRowCell, c.cell5Opaque);
        TearDown();
    }
}

TEST_F(RouteMapTest, LeavesOnPass360AndHandsOverToTheStage) {
    input.inputEnabled = 0; // the stage clear held the controls
    pxtone_Tune_SetLoop(0);
    EXPECT_EQ(runRouteMap(), 0);
    EXPECT_EQ(polls(), 361u);
    EXPECT_EQ(flips(), 360u + 65u); // the leaving pass is not flipped; the fade flips 65 times
    EXPECT_EQ(input.inputEnabled, 1);
    EXPECT_TRUE(platformMusicState().looping);
    const auto& songs = platformEvents().songsStarted;
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0], "bgm\\map.ptcop");
    EXPECT_EQ(songs[1], "bgm\\12.ptcop");
    ASSERT_EQ(actorCount, 2);
    EXPECT_EQ(actorTable[1]->kind, KindFadeIn);
    EXPECT_EQ(actorTable[1]->x, 0);
    EXPECT_EQ(actorTable[1]->width, 1);
}

TEST_F(RouteMapTest, AttackOrPauseLeavesOnTheirFirstNewPress) {
    struct Case {
        std::function<uint32_t(uint64_t)> pad;
        uint32_t heldBefore;
        uint64_t polls;
    };
    const Case cases[] = {
        // Held when the screen opens after a poll that saw nothing: leaves on pass 0.
        {[](uint64_t) { return kPadAttack; }, 0, 1},
        {pressesAt({{10, kPadPause}}), 0, 11},
        // Held from the previous poll: not new until released and pressed again.
        {[](uint64_t p) { return p < 20 || p == 21 ? kPadAttack : 0u; }, kPadAttack, 22},
        // JUMP does not leave.
        {[](uint64_t p) { return p == 10   ? kPadJump
                                 : p == 30 ? kPadAttack
                                           : 0u; }, 0, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.polls);
        SetUp();
        input.inputMask = c.heldBefore;
        script(c.pad);
        EXPECT_EQ(runRouteMap(), 0);
        EXPECT_EQ(polls(), c.polls);
        EXPECT_EQ(flips(), c.polls - 1 + 65);
        EXPECT_EQ(actorCount, 2);
        TearDown();
    }
}

TEST_F(RouteMapTest, TheRoomSongIsNamedByItsSignedNumber) {
    struct Case {
        uint8_t bgmNumber;
        const char* song;
    } const cases[] = {{5, "bgm\\5.ptcop"}, {127, "bgm\\127.ptcop"}, {200, "bgm\\-56.ptcop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        SetUp();
        stageRecord.bgmNumber = c.bgmNumber;
        script([](uint64_t) { return kPadAttack; });
        EXPECT_EQ(runRouteMap(), 0);
        const auto& songs = platformEvents().songsStarted;
        ASSERT_EQ(songs.size(), 2u);
        EXPECT_EQ(songs[1], c.song);
        TearDown();
    }
}

TEST_F(RouteMapTest, EscapeQuitsWithoutHandingOver) {
    input.inputEnabled = 0;
    script(nullptr, 10);
    EXPECT_EQ(runRouteMap(), -1);
    EXPECT_EQ(polls(), 11u);
    EXPECT_EQ(flips(), 11u);
    EXPECT_EQ(input.inputEnabled, 0);
    EXPECT_EQ(actorCount, 1);
    ASSERT_EQ(platformEvents().songsStarted.size(), 1u);
    EXPECT_EQ(platformEvents().songsStarted[0], "bgm\\map.ptcop");
}

TEST_F(RouteMapTest, AttackWinsOverEscapeInTheSamePass) {
    script(pressesAt({{5, kPadAttack}}), 5);
    EXPECT_EQ(runRouteMap(), 0);
    EXPECT_EQ(actorCount, 2);
}

TEST_F(RouteMapTest, PacedAtSixtyPassesPerSecond) {
    script(nullptr, 120);
    const int64_t start = dxGetNowHiPerformanceCount(0);
    EXPECT_EQ(runRouteMap(), -1);
    const double frames = double(dxGetNowHiPerformanceCount(0) - start) / (1e6 / 60);
    EXPECT_GE(frames, 119.5);
    EXPECT_LE(frames, 122.5);
}

TEST_F(RouteMapTest, MissingMapPictureIsNotReportedAndTheScreenRunsItsCourse) {
    useEmptyGameFolder();
    EXPECT_EQ(runRouteMap(), 0);
    EXPECT_EQ(polls(), 361u);
    EXPECT_TRUE(platformEvents().messageBoxes.empty());
    EXPECT_EQ(actorCount, 2);
}

} // namespace
