// The reassembling walker on EXPERT: it hurries (a pixel every frame, its legs three times as quick
// as the walk's cycle allows) while the player is level with it; and the real hunter, standing on
// the floor below a walker's ledge, sees it come apart, fall in pieces, rebuild beside it and run
// into it.
#include <filesystem>
#include <vector>

#include "actors/shared/exits.h"

#include "actors/stage3/reassembling_walker.h"
#include "actors/stage3/stage3_fixture.h"

using namespace reassembling;

namespace {

constexpr int kEntry = 16;

class WalkerChase : public Stage3Test {};

TEST_F(WalkerChase, OnExpertItHurriesWhileThePlayersTopLiesWithinFiftyOnePixelsAboveItsOwn) {
    // The walker's top at y 162 on the floor at 208, walking right from x 100.
    struct Case {
        uint8_t difficulty;
        int playerY;
        bool chases;
    };
    const Case cases[] = {{DifficultyExpert, 110, false}, {DifficultyExpert, 111, true},
                          {DifficultyExpert, 160, true},  {DifficultyExpert, 161, true},
                          {DifficultyExpert, 162, false}, {DifficultyHard, 160, false},
                          {DifficultyNormal, 160, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.difficulty) << " at y " << c.playerY);
        freshRoom();
        room(20);
        settings.difficulty = c.difficulty;
        ActorRecord* p = placePlayer(10, 208);
        p->y = static_cast<int16_t>(c.playerY);
        ActorRecord* w = spawn(KindReassemblingWalker, 100, 208 - kWalkerH, kWalkerW, kWalkerH, kEntry);
        std::vector<int> cells;
        for (int f = 0; f < 61; ++f) {
            stepFrame();
            cells.push_back(w->srcX);
        }
        ASSERT_EQ(w->vars[WalkerState], WalkerWalking);
        // 60 moves in 61 frames (the first frame's step is taken in the second), or one in three.
        EXPECT_EQ(w->x - 100, c.chases ? 60 : 20);
        // Its legs: the cycle 0, 24, 48, 24 by tens of frames, or by twenty-fours.
        const int beat = c.chases ? 10 : 24;
        for (int f = 0; f < 61; ++f) {
            static constexpr int kCycle[] = {0, 24, 48, 24};
            EXPECT_EQ(cells[f], kCycle[(f / beat) % 4]) << "frame " << f;
        }
    }
}

// The real hunter, its own update running, on EXPERT.
class WalkerMetByTheHunter : public StageFixture {
  protected:
    WalkerMetByTheHunter() : StageFixture(3) {}
};

TEST_F(WalkerMetByTheHunter, OnExpertItComesApartAboveTheHunterRebuildsBesideItAndRunsIntoIt) {
    // A ledge (a floor) at y 100 from x 40 to 260 over the room's floor at 208; the hunter stands
    // on the floor at x 20, the walker on the ledge at x 100, walking right, away from it.
    RoomDescription r = makeFloorRoom(20, 15, 208);
    r.segments[SegmentSetFloor].push_back({40, 100, 260, 100, SegmentFlat});
    useRoom(r);
    settings.difficulty = DifficultyExpert;
    ActorRecord* p = player();
    p->x = 20, p->y = 160;
    stepFrames(5);
    ASSERT_EQ(p->y, 160);
    ASSERT_EQ(airClock(*p), 0);
    spawn(KindReassemblingWalker, 100, 100 - kWalkerH, kWalkerW, kWalkerH, kEntry);
    int frames = 0;
    while (count(KindReassemblingWalkerPiece) < 6 && frames++ < 120)
        stepFrame();
    ASSERT_EQ(count(KindReassemblingWalkerPiece), 6) << "it came apart over the hunter";
    frames = 0;
    while (count(KindReassemblingWalker) == 0 && frames++ < 300)
        stepFrame();
    ASSERT_EQ(count(KindReassemblingWalker), 1) << "its pieces landed and rebuilt it";
    ActorRecord* w = live(KindReassemblingWalker)[0];
    EXPECT_EQ(w->y + kWalkerH, 208) << "on the hunter's floor";
    EXPECT_EQ(p->hitPoints, 16);
    // It rises facing the hunter and, level with it on EXPERT, hurries into it.
    frames = 0;
    while (w->vars[WalkerState] != WalkerWalking && frames++ < 200)
        stepFrame();
    ASSERT_EQ(w->vars[WalkerState], WalkerWalking);
    EXPECT_EQ(w->facing, FacingLeft);
    const int startX = w->x;
    frames = 0;
    while (p->hitPoints == 16 && frames++ < 200)
        stepFrame();
    EXPECT_EQ(p->hitPoints, 16 - 3 * 2) << "its touch, doubled on EXPERT";
    const int walked = std::abs(w->x - startX);
    EXPECT_GE(walked, frames - 2) << "a pixel a frame";
    EXPECT_GT(walked, 0);
}

// --- In the stage's own room 5 ------------------------------------------------------------------

namespace fs = std::filesystem;

class WalkerInRoomFive : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data" / "stage3";
        if (!fs::exists(demo / "data5")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        fs::copy(demo, dataDir / "data" / "stage3", fs::copy_options::recursive);
    }
    // Room 5 entered as from the pool's room (the view at (0, 240)) on `difficulty`, the populator
    // run; then the view and every actor but the hunter taken `dx` to the right at once, and the
    // hunter put at screen (x, y) there.
    void roomFive(uint8_t difficulty, int dx, int x, int y) {
        settings.difficulty = difficulty;
        clearRoomActors();
        stageRecord.stage = 3;
        loadRoom(3, 5);
        stageRecord.cameraX = stageRecord.prevCameraX = 0;
        stageRecord.cameraY = stageRecord.prevCameraY = 240;
        initPlayer(player());
        player()->x = 32, player()->y = 176;
        stepFrames(2);
        stageRecord.cameraX = stageRecord.prevCameraX = static_cast<int16_t>(dx);
        for (int i = 1; i < actorCount; ++i)
            actorTable[i]->x = static_cast<int16_t>(actorTable[i]->x - dx);
        player()->x = static_cast<int16_t>(x), player()->y = static_cast<int16_t>(y);
    }
};

TEST_F(WalkerInRoomFive, OnExpertTheHunterMeetsAWalkerOnItsFloorWhichHurriesAtItAndFallsToItsLash) {
    roomFive(DifficultyNormal, 0, 32, 176);
    EXPECT_EQ(count(KindReassemblingWalker), 0) << "none on NORMAL";
    // On EXPERT the first walker paces the floor at world y 448 from x 992 to 1200; the hunter
    // stands on that floor at world x 1150, the view at x 900.
    roomFive(DifficultyExpert, 900, 250, 160);
    ASSERT_EQ(count(KindReassemblingWalker), 2);
    ActorRecord* w = live(KindReassemblingWalker)[0];
    ActorRecord* p = player();
    stepFrames(10);
    ASSERT_EQ(airClock(*p), 0);
    ASSERT_EQ(stageRecord.cameraY + p->y + 48, 448) << "the hunter on the walker's floor";
    ASSERT_EQ(stageRecord.cameraY + w->y + kWalkerH, 448);
    // Its beat takes it toward the hunter sooner or later; level with it, it hurries.
    int frames = 0;
    while (p->hitPoints == 16 && frames++ < 600)
        stepFrame();
    EXPECT_EQ(p->hitPoints, 16 - 6) << "its touch, doubled on EXPERT";
    // The hunter turns on it and lashes it: it collapses and, later, rises again.
    frames = 0;
    while (w->vars[WalkerState] == WalkerWalking && frames++ < 300) {
        if (frames % 24 == 0) p->facing = w->x < p->x ? FacingLeft : FacingRight;
        setInput(frames % 24 == 0 ? uint32_t{InputAttackDefault} : 0u);
        stepFrame();
    }
    setInput(0);
    EXPECT_EQ(w->vars[WalkerState], WalkerCollapsed);
    frames = 0;
    while (w->vars[WalkerState] != WalkerWalking && frames++ < 300)
        stepFrame();
    EXPECT_EQ(w->vars[WalkerState], WalkerWalking);
    EXPECT_TRUE(alive(w));
}

} // namespace
