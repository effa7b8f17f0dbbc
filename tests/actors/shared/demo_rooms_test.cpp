// Every demo room as a player meets it: the floors he stands on are drawn, every holder can be
// struck with the lash from a floor, and the gates, doors and foes in the room are not hidden under
// tiles drawn over them. Each check is shown first on a small room made here, then run over every
// room of every stage, and the tiles a room's set pieces write as it starts must be drawn in its
// tile picture. (What comes on later in a room, a boss and its shots, the tiles written in a
// fight, is watched along the recorded run: tests/playthrough/chain_walk.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage4/standalone_pieces.h"
#include "core/kinds.h"
#include "core/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/room_checks.h"

namespace {

namespace fs = std::filesystem;

// A tile picture made here: tile 1 solid ink, tile 2 empty, tile 3 ink in its top half only.
int makeTileSheet() {
    std::vector<uint32_t> pixels(256 * 256, 0xFF0000FFu); // the colour key
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            pixels[size_t(y) * 256 + 16 + x] = 0xFF806040u;
            if (y < 8) pixels[size_t(y) * 256 + 48 + x] = 0xFF806040u;
        }
    return platformCreatePicture(256, 256, pixels.data());
}

std::string listed(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    return all;
}

// The rooms of the demo data: stage and room.
std::vector<std::pair<int, int>> demoRooms() {
    std::vector<std::pair<int, int>> rooms;
    for (int stage = 1; stage <= 7; ++stage)
        for (int room = 1; room <= 99; ++room)
            if (fs::exists(fs::path(SIXFOLD_DEMO_DIR) / "data" / ("stage" + std::to_string(stage)) /
                           ("data" + std::to_string(room))))
                rooms.emplace_back(stage, room);
    return rooms;
}

// A small search over inputs for a way past a hazard: from a start the set-up puts the game in, the
// hunter goes one way holding the attack on and off, after a wait, jumping never or at a steady
// beat; a plan gets past when the goal is met within the frames given with no life lost and no
// blow from the hazard's kind (other foes may hurt him).
struct WayPast {
    int wait, jumpEvery, jumpPhase;
    bool strikes; // the lash swung every 48 frames (a swing on the ground stops the walk)
};
struct PassSearch {
    uint32_t toward;                             // InputLeft or InputRight
    const char* hazard;                          // the kind whose blows count; "" for lives only
    int frames;                                  // per plan
    bool (*past)(int startStage, int startRoom); // the goal, on the live game
};
std::vector<WayPast> searchPlans() {
    std::vector<WayPast> plans;
    for (const bool strikes : {false, true})
        for (const int wait : {0, 40})
            for (const int every : {0, 48})
                for (int phase = 0; phase < std::max(every, 1); phase += 12)
                    plans.push_back({wait, every, phase, strikes});
    return plans;
}

class RoomChecks : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        stageRecord.tilePicture = makeTileSheet();
    }

    // How far the lash reaches, measured on the hunter himself in a plain room with a floor at
    // y 208: a strike standing, one crouching, and one begun at every frame of a jump, each hit
    // box taken while the strike can hit.
    LashReach measureReach() {
        LashReach reach;
        const uint32_t kinds[] = {0, InputDown, InputJumpDefault};
        for (uint32_t how : kinds) {
            const int starts = how == InputJumpDefault ? 48 : 1;
            for (int k = 0; k < starts; ++k) {
                freshRoom();
                status.lashLevel = 1;
                stepFrames(40); // standing on the floor
                setInput(how);
                stepFrames(k);
                setInput(how | InputAttackDefault);
                for (int f = 0; f < 40; ++f) {
                    stepFrame();
                    for (ActorRecord* a : live(KindLashStrike)) {
                        if (a->layer != LayerPlayerAttack) continue;
                        const WorldRect box{a->x + a->hitX - player()->x, a->y + a->hitY - 208, a->hitW,
                                            a->hitH};
                        // Facing left, the box is mirrored about the cell.
                        reach.boxes.push_back(a->facing == FacingRight
                                                  ? box
                                                  : WorldRect{32 - box.x - box.w, box.y, box.w, box.h});
                    }
                    if (f == 0) setInput(how);
                }
                setInput(0);
            }
        }
        freshRoom();
        stageRecord.tilePicture = makeTileSheet();
        return reach;
    }

    // The first plan that gets past, or none; tries counts the plans played.
    std::optional<WayPast> findWayPast(const std::function<void()>& setUp, const PassSearch& search,
                                       int* tries = nullptr, std::string* lastEnd = nullptr) {
        for (const WayPast& plan : searchPlans()) {
            if (tries != nullptr) *tries += 1;
            setUp();
            const int stage = stageRecord.stage, room = stageRecord.room, lives = status.lives;
            int hp = player()->hitPoints;
            bool lost = false;
            std::set<const ActorRecord*> touching;
            for (int f = 0; f < search.frames && !lost; ++f) {
                uint32_t in = f < plan.wait ? 0 : search.toward;
                const int t = f - plan.wait;
                if (plan.strikes && t >= 0 && t % 48 < 2) in |= InputAttackDefault;
                // A jump held for 20 frames: the whole height.
                if (t >= plan.jumpPhase && plan.jumpEvery > 0 && (t - plan.jumpPhase) % plan.jumpEvery < 20)
                    in |= InputJumpDefault;
                setInput(in);
                stepFrame();
                if (status.lives != lives || deathClock(*player()) > 0) {
                    lost = true;
                    if (lastEnd)
                        *lastEnd = "a life lost at world (" + std::to_string(worldXOf(player())) + ", " +
                                   std::to_string(worldYOf(player())) + ")";
                    break;
                }
                const ActorRecord& p = *player();
                std::set<const ActorRecord*> now;
                const WorldRect body{p.x + p.hitX, p.y + p.hitY, p.hitW, p.hitH};
                for (int i = 1; i < actorCount; ++i) {
                    const ActorRecord& a = *actorTable[i];
                    if (a.layer != LayerDead && kindCalled(a.kind) == search.hazard &&
                        body.overlaps({a.x + a.hitX, a.y + a.hitY, a.hitW, a.hitH}))
                        now.insert(&a);
                }
                if (p.hitPoints < hp && (!now.empty() || !touching.empty())) {
                    lost = true;
                    if (lastEnd)
                        *lastEnd = std::string("struck by ") + search.hazard + " at world (" +
                                   std::to_string(worldXOf(player())) + ", " +
                                   std::to_string(worldYOf(player())) + ")";
                    break;
                }
                hp = p.hitPoints;
                touching = std::move(now);
                if (search.past(stage, room)) {
                    setInput(0);
                    return plan;
                }
            }
            if (!lost && lastEnd)
                *lastEnd = "not past in time, at world (" + std::to_string(worldXOf(player())) + ", " +
                           std::to_string(worldYOf(player())) + ")";
            setInput(0);
        }
        return std::nullopt;
    }
};

TEST_F(RoomChecks, AFloorWithNoTileAlongItIsFoundUnlessAnActorDrawsIt) {
    RoomDescription r = makeFloorRoom(20, 15, 208);             // layer 1: tile 1 from row 13 down
    r.segments[0].push_back({0, 144, 96, 144, SegmentFlat});    // nothing drawn under it
    r.segments[0].push_back({160, 144, 256, 144, SegmentFlat}); // tiles 160-208 only
    r.segments[0].push_back({288, 16, 318, 16, SegmentFlat});   // a top-half tile: drawn
    r.segments[0].push_back({0, 80, 64, 80, SegmentFlat});      // a back wall on behind it
    for (int row = 3; row <= 6; ++row)
        for (int column = 0; column < 4; ++column)
            r.layers[2].tiles[row * 20 + column] = 1;
    r.layers[1].tiles[9 * 20 + 10] = 1;
    r.layers[1].tiles[9 * 20 + 11] = 1;
    r.layers[1].tiles[9 * 20 + 12] = 1;
    r.layers[1].tiles[1 * 20 + 18] = 3;
    r.layers[1].tiles[1 * 20 + 19] = 3;
    useRoom(r);
    std::vector<std::string> faults = undrawnFloors({});
    ASSERT_EQ(faults.size(), 3u) << listed(faults);
    EXPECT_EQ(faults[0], "platform 0 144 96 144: nothing drawn along x 0-96");
    EXPECT_EQ(faults[1], "platform 160 144 256 144: nothing drawn along x 208-256");
    EXPECT_EQ(faults[2], "platform 0 80 64 80: nothing drawn along x 0-64");
    // A bridge an actor draws along the first one; a tall actor standing in front of it does not
    // draw it.
    faults = undrawnFloors({{0, 140, 100, 12}});
    ASSERT_EQ(faults.size(), 2u) << listed(faults);
    faults = undrawnFloors({{0, 100, 100, 60}});
    ASSERT_EQ(faults.size(), 3u) << listed(faults);
}

TEST_F(RoomChecks, AHolderOutOfTheLashsReachIsFound) {
    const LashReach reach = measureReach();
    ASSERT_FALSE(reach.boxes.empty());
    int top = 0, bottom = -999;
    for (const WorldRect& b : reach.boxes)
        top = std::min(top, b.y), bottom = std::max(bottom, b.y + b.h);
    // Standing, the strike is at the hunter's chest; at a jump's peak it reaches higher.
    EXPECT_LT(top, -48);
    EXPECT_GT(bottom, -40);

    RoomDescription r = makeFloorRoom(40, 15, 208);
    r.segments[0].push_back({400, 120, 460, 120, SegmentFlat}); // a ledge
    useRoom(r);
    const std::vector<Holder> holders = {
        {"over the floor", {100, 150, 16, 16}},
        {"at the jump's top", {200, 208 + top, 16, 2}},
        {"a pixel too high", {300, 208 + top - 3, 16, 2}},
        {"over the ledge", {520, 60, 16, 16}},
        {"far from the ledge", {560, 60, 16, 16}},
    };
    const std::vector<std::string> faults = unreachableHolders(holders, reach);
    ASSERT_EQ(faults.size(), 2u) << listed(faults);
    EXPECT_EQ(faults[0].rfind("a pixel too high", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("far from the ledge", 0), 0u) << faults[1];
}

TEST_F(RoomChecks, AGateOrFoeUnderTilesDrawnOverItIsFound) {
    const InertKind gate(KindChainRoomGate);
    RoomDescription r = makeFloorRoom(20, 15, 208);
    for (int row = 2; row <= 12; ++row)
        r.layers[2].tiles[row * 20 + 15] = 1; // a pillar in front, column 15
    useRoom(r);
    struct Case {
        int layer, x;
        bool hidden;
    };
    for (const Case c : {Case{8, 240, true},     // on list 8, under tile layer 2
                         Case{9, 240, false},    // drawn after tile layer 2
                         Case{8, 200, false}}) { // beside the pillar
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " x " << c.x);
        freshRoom();
        useRoom(r);
        stageRecord.tilePicture = makeTileSheet();
        ActorRecord* a = spawn(KindChainRoomGate, c.x, 40, 16, 128);
        a->layer = uint8_t(c.layer);
        a->drawMode = 4; // a box: its whole rectangle counts
        const std::vector<std::string> faults = hiddenActors();
        EXPECT_EQ(faults.size(), c.hidden ? 1u : 0u) << listed(faults);
        if (c.hidden && !faults.empty()) {
            EXPECT_NE(faults[0].find("ChainRoomGate on layer 8"), std::string::npos);
        }
    }
    // Which actors are watched: gates always, bosses and foes while they can hurt.
    struct Watched {
        uint8_t kind, layer;
        int damage;
        bool watched;
    };
    for (const Watched w :
         {Watched{KindChainRoomGate, 8, 0, true}, Watched{KindPoolBoss, 9, 4, true},
          Watched{KindPoolBoss, 9, 0, false}, Watched{kIdleKind, LayerEnemy, 2, true},
          Watched{kIdleKind, LayerHazard, 2, true}, Watched{kIdleKind, LayerEnemy, 0, false},
          Watched{kIdleKind, LayerScenery, 2, false}}) {
        ActorRecord a{};
        a.kind = w.kind, a.layer = w.layer, a.damage = int8_t(w.damage);
        EXPECT_EQ(mustBeSeen(a), w.watched) << kindCalled(w.kind) << " layer " << int{w.layer};
    }
}

TEST_F(RoomChecks, ATileWrittenThatThePictureLeavesEmptyIsFoundOnce) {
    TileWriteWatch watch;
    EXPECT_TRUE(watch.look().empty()); // the room as loaded
    stageRecord.tiles[2][21] = 1;
    stageRecord.tiles[3][5] = 2;
    stageRecord.tiles[3][6] = 2;
    std::vector<std::string> faults = watch.look();
    ASSERT_EQ(faults.size(), 1u) << listed(faults);
    EXPECT_NE(faults[0].find("writes tile 2 into layer 3 (column 5, row 0)"), std::string::npos) << faults[0];
    stageRecord.tiles[3][7] = 2;
    EXPECT_TRUE(watch.look().empty()) << "reported once";
    stageRecord.room = 2;        // another room begins afresh:
    stageRecord.tiles[3][8] = 4; // the new room as it is loaded
    EXPECT_TRUE(watch.look().empty());
}

// The hunter out of the view, his record placed by hand poll by poll: held above it on a step,
// jumping out of its top, carried down through it and lost there, falling through the floor to a
// lost life and climbing at its top edge are found; a fall into a pit to his death, a ride down on a
// floor that sinks with him (a lift's car, its place written a step of the view behind him) and a
// walk out through the room's edge are not.
TEST_F(RoomChecks, AHunterOutOfTheViewIsFoundUnlessHeFallsToHisDeathOrLeavesByTheRoomsEdge) {
    enum Ending { BackInView, LifeLost, NextRoom };
    struct Case {
        const char* what;
        int x, y, dy;     // screen place at the first poll out, and the move each poll
        int air, cameraX; // airClock (-1 climbing), the camera's x
        Ending ending;
        const char* found;       // "" when nothing is
        bool floorUnder = true;  // the room's floor at y 208 under him (none: a pit)
        bool floorSinks = false; // that floor goes down with him, a pixel above his feet
    };
    const Case cases[] = {
        {"held above the view on a step", 100, -100, 0, 0, 0, BackInView,
         "up to 76 px above the view (standing)"},
        {"a jump out of the top", 100, -40, -2, 5, 0, BackInView, "(in the air); he came back"},
        {"carried down through the floor", 100, 220, 2, 0, 0, LifeLost,
         "below the view (standing); it ended in a lost"},
        {"climbing at the top edge", 100, -30, 0, -1, 0, BackInView, "(climbing)"},
        {"past the view's right side mid-room", 310, 100, 0, 0, 0, NextRoom, "right of the view (standing)"},
        {"a fall into a pit", 100, 220, 2, 5, 0, LifeLost, "", false},
        {"a fall through the floor", 100, 220, 2, 5, 0, LifeLost,
         "(in the air); it ended in a lost life after he went down through a floor"},
        {"a walk out through the room's right edge", 310, 160, 0, 0, 320, NextRoom, ""},
        {"a ride down on a sinking floor", 100, 220, 2, 5, 0, LifeLost, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standPlayer();
        freshRoom();
        useRoom(makeFloorRoom(40, 15, 208));
        if (!c.floorUnder) stageRecord.segmentCount[SegmentSetFloor] = 0;
        ActorRecord* p = player();
        p->hitPoints = 16;
        stageRecord.cameraX = int16_t(c.cameraX);
        HunterViewWatch watch;
        std::vector<RoomFault> faults;
        uint64_t poll = 0;
        auto look = [&] {
            for (RoomFault& f : watch.look(++poll))
                faults.push_back(std::move(f));
        };
        p->x = 100, p->y = 160;
        look(); // in the view
        p->x = int16_t(c.x), p->y = int16_t(c.y), airClock(*p) = c.air, speedY(*p) = c.air > 0 ? 3 : 0;
        for (int i = 0; i < 8; ++i, p->y = int16_t(p->y + c.dy)) {
            CollisionSegment& floor = stageRecord.segments[SegmentSetFloor][0];
            if (c.floorSinks) floor.y1 = floor.y2 = int16_t(p->y + 48 - 1);
            look();
        }
        if (c.ending == LifeLost) status.lives -= 1;
        if (c.ending == NextRoom) stageRecord.room += 1;
        p->x = 100, p->y = 160, airClock(*p) = 0; // back in the view, or where the next room starts him
        look();
        for (RoomFault& f : watch.finish())
            faults.push_back(std::move(f));
        if (c.found[0] == 0) {
            EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].what);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].what.find("poll 2: the hunter out of the view for 8 polls"), std::string::npos)
            << faults[0].what;
        EXPECT_NE(faults[0].what.find(c.found), std::string::npos) << faults[0].what;
    }
}

// The real hunter jumping from a walkway along the top of a room one screen tall (the camera
// cannot rise with him) leaves the view at every jump; the same jump from the floor does not.
TEST_F(RoomChecks, AJumpFromAWalkwayAlongTheViewsTopLeavesIt) {
    for (const int walkway : {40, 208}) {
        SCOPED_TRACE(testing::Message() << "walkway at y " << walkway);
        freshRoom();
        RoomDescription r = makeFloorRoom(20, 15, 208);
        r.segments[0].push_back({0, int16_t(walkway), 318, int16_t(walkway), SegmentFlat});
        useRoom(r);
        player()->y = int16_t(walkway - 48);
        HunterViewWatch watch;
        std::vector<RoomFault> faults;
        uint64_t poll = 0;
        stepFrames(20);
        setInput(InputJumpDefault);
        for (int f = 0; f < 60; ++f) {
            stepFrame();
            for (RoomFault& x : watch.look(++poll))
                faults.push_back(std::move(x));
        }
        setInput(0);
        if (walkway == 208) {
            EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].what);
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_NE(faults[0].what.find("above the view (in the air); he came back"), std::string::npos)
                << faults[0].what;
        }
    }
}

// A blow is traced to the foe that touched the hunter, and that foe must have shown on the screen,
// clear of the HUD, for a while before it or all the while it was there: one that came at him from
// above the view, from under the HUD's frame or that showed for a few polls only is found; a shot
// thrown just before, in sight all along, is not.
TEST_F(RoomChecks, ABlowFromAFoeThatHadNotShownOnTheScreenIsFound) {
    struct Case {
        const char* what;
        int x, y;      // where the foe waits for 30 polls
        int shownLast; // of which the last polls in the view, beside the hunter
        bool found;
        int comesAt = 0; // the poll it comes into being at (a shot thrown)
    };
    const Case cases[] = {
        {"a foe in the view", 200, 160, 0, false},
        {"a foe above the view", 100, -60, 0, true},
        {"a foe under the HUD's frame", 40, 16, 0, true},
        {"a foe shown for the last 5 polls only", 100, -60, 5, true},
        {"a foe shown for the last 12 polls", 100, -60, 12, false},
        {"a shot thrown 3 polls before, in sight all along", 100, -60, 3, false, 27},
        {"a shot thrown 8 polls before, above the view for 5", 100, -60, 3, true, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standPlayer();
        freshRoom();
        ActorRecord* p = player();
        p->x = 100, p->y = 160, p->hitPoints = 16, p->layer = LayerPlayer;
        p->hitX = 8, p->hitY = 8, p->hitW = 16, p->hitH = 40;
        ActorRecord* foe = spawn(kIdleKind, c.x, c.y, 16, 16);
        foe->layer = c.comesAt > 0 ? LayerScenery : LayerEnemy, foe->damage = 2, foe->drawMode = 4;
        foe->hitX = 0, foe->hitY = 0, foe->hitW = 16, foe->hitH = 16;
        BlowWatch watch;
        std::vector<RoomFault> faults;
        uint64_t poll = 0;
        auto step = [&] {
            stepFrame();
            for (RoomFault& f : watch.look(++poll))
                faults.push_back(std::move(f));
        };
        for (int i = 0; i < 30; ++i) {
            if (i == 30 - c.shownLast) foe->x = 140, foe->y = 160;
            if (c.comesAt > 0 && i == c.comesAt) foe->layer = LayerEnemy;
            step();
        }
        foe->x = 104, foe->y = 180; // onto the hunter
        step();
        step();
        ASSERT_EQ(watch.blows.size(), 1u) << "the blow lands";
        EXPECT_EQ(faults.size(), c.found ? 1u : 0u) << watch.blows[0];
        if (c.found && !faults.empty()) {
            EXPECT_NE(faults[0].what.find("a blow of 2"), std::string::npos) << faults[0].what;
        }
    }
}

// A hazard's warning must show where it strikes: a boulder (its own behaviour off, its state set by
// hand) that shakes in the view and then rolls is fair; one that shakes under the HUD's frame or
// left of the view and then rolls into sight is found; one that shakes and rolls out of sight is
// no one's concern.
TEST_F(RoomChecks, AWarningUnderTheHUDOrOutOfTheViewBeforeAStrikeInSightIsFound) {
    const InertKind boulder(KindRollingBoulder);
    struct Case {
        const char* what;
        int x, y;   // where it shakes for 40 polls
        int rollTo; // then where it rolls
        bool found;
    };
    const Case cases[] = {
        {"a shake in the view", 200, 100, 150, false},
        {"a shake under the HUD's frame", 40, 16, 150, true},
        {"a shake left of the view", -70, 100, 150, true},
        {"a shake three quarters under the HUD's frame", 92, 16, 150, true},
        {"a shake and a roll out of sight", -70, 100, -200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standPlayer();
        freshRoom();
        ActorRecord* a = spawn(KindRollingBoulder, c.x, c.y, 16, 16);
        a->layer = LayerScenery, a->drawMode = 4;
        WarningWatch watch;
        std::vector<RoomFault> faults;
        uint64_t poll = 0;
        a->vars[standalone::BoulderState] = standalone::BoulderShaking;
        for (int i = 0; i < 40; ++i)
            for (RoomFault& f : watch.look(++poll))
                faults.push_back(std::move(f));
        a->vars[standalone::BoulderState] = standalone::BoulderRolling, a->x = int16_t(c.rollTo),
        a->layer = LayerHazard;
        for (int i = 0; i < WarningWatch::kStrikeWithin; ++i)
            for (RoomFault& f : watch.look(++poll))
                faults.push_back(std::move(f));
        ASSERT_EQ(watch.warnings.size(), 1u) << "the warning is judged once";
        EXPECT_EQ(faults.size(), c.found ? 1u : 0u) << watch.warnings[0];
        if (c.found && !faults.empty()) {
            EXPECT_NE(faults[0].what.find("RollingBoulder at world"), std::string::npos) << faults[0].what;
        }
    }
}

// The search finds a way past a low roller coming at the hunter along the floor (a jump at the
// right beat clears it) and none past one as tall as the room.
TEST_F(RoomChecks, AHazardThatNoPlanGetsPastIsFound) {
    registerKind(
        kIdleKind, [](ActorRecord*) {}, [](ActorRecord* a) { moveActorScrolled(a, -3, 0); });
    for (const int height : {16, 208}) {
        SCOPED_TRACE(testing::Message() << "a roller " << height << " px tall");
        const auto setUp = [&] {
            freshRoom();
            useRoom(makeFloorRoom(40, 15, 208));
            ActorRecord* roller = spawn(kIdleKind, 420, 208 - height, 16, height);
            roller->layer = LayerHazard, roller->damage = 2;
            roller->hitX = 0, roller->hitY = 0, roller->hitW = 16, roller->hitH = int16_t(height);
        };
        const PassSearch search{InputRight, "kind 255", 400,
                                [](int, int) { return worldXOf(player()) > 560; }};
        int tries = 0;
        std::string end;
        const std::optional<WayPast> way = findWayPast(setUp, search, &tries, &end);
        EXPECT_EQ(way.has_value(), height == 16) << "after " << tries << " plans: " << end;
        if (height == 208) {
            EXPECT_EQ(tries, int(searchPlans().size()));
            EXPECT_NE(end.find("struck by kind 255"), std::string::npos) << end;
        }
    }
}

// The demo rooms, each loaded from the demo data as the game loads it.
class DemoRooms : public RoomChecks {
  protected:
    void SetUp() override {
        RoomChecks::SetUp();
        const fs::path demo = fs::path(SIXFOLD_DEMO_DIR) / "data";
        if (!fs::exists(demo / "stage1" / "data1")) GTEST_SKIP() << "no demo rooms at " << demo;
        fs::create_directories(dataDir / "data");
        for (int stage = 1; stage <= 7; ++stage) {
            const std::string s = "stage" + std::to_string(stage);
            if (fs::exists(demo / s)) fs::copy(demo / s, dataDir / "data" / s, fs::copy_options::recursive);
        }
    }

    // What a room shows as its actors come on: the room let run for a while with the camera where
    // the hunter comes back into it (its set pieces start), then the camera taken over the room a
    // screen at a time (the hunter standing aside, out of everyone's way), each actor seen noted
    // with its world rectangle, hit box and layer.
    struct Seen {
        uint8_t kind, layer;
        WorldRect drawn, hitBox;
    };
    std::vector<Seen> sweep(int stage, int room) {
        standPlayer();
        freshRoom();
        loadRoom(uint8_t(stage), uint8_t(room));
        player()->y = -2000;
        std::vector<Seen> seen;
        std::map<const ActorRecord*, uint8_t> inPlay; // each actor is noted where it is first seen
        hidden.clear();
        written.clear();
        std::set<std::string> hiddenKinds;
        TileWriteWatch writes;
        writes.look(); // the room as loaded
        auto note = [&] {
            for (const std::string& f : writes.look())
                written.push_back(f);
            for (const std::string& f : hiddenActors())
                if (hiddenKinds.insert(f.substr(0, f.find(" on layer"))).second) hidden.push_back(f);
            std::map<const ActorRecord*, uint8_t> now;
            for (int i = 1; i < actorCount; ++i) {
                const ActorRecord& a = *actorTable[i];
                now[&a] = a.kind;
                const auto was = inPlay.find(&a);
                if (was != inPlay.end() && was->second == a.kind) continue;
                const int wx = a.x + stageRecord.cameraX, wy = a.y + stageRecord.cameraY;
                seen.push_back({a.kind,
                                a.layer,
                                {wx, wy, a.width, a.height},
                                {wx + a.hitX, wy + a.hitY, a.hitW, a.hitH}});
            }
            inPlay = std::move(now);
        };
        // The camera put somewhere at once: the actors in play moved as one scroll would move them.
        auto cameraTo = [&](int cx, int cy) {
            const int dx = cx - stageRecord.cameraX, dy = cy - stageRecord.cameraY;
            for (int i = 1; i < actorCount; ++i)
                actorTable[i]->x = int16_t(actorTable[i]->x - dx),
                actorTable[i]->y = int16_t(actorTable[i]->y - dy);
            stageRecord.cameraX = stageRecord.prevCameraX = int16_t(cx);
            stageRecord.cameraY = stageRecord.prevCameraY = int16_t(cy);
        };
        cameraTo(stageRecord.restartCameraX, stageRecord.restartCameraY);
        for (int f = 0; f < 300; ++f) {
            stepFrame();
            note();
        }
        const int w = stageRecord.layerWidth[1] * 16, h = stageRecord.layerHeight[1] * 16;
        for (int cy = 0;; cy = std::min(cy + 240, h - 240)) {
            for (int cx = 0;; cx = std::min(cx + 160, w - 320)) {
                cameraTo(cx, cy);
                for (int f = 0; f < 2; ++f) {
                    stepFrame();
                    note();
                }
                if (cx >= w - 320) break;
            }
            if (cy >= h - 240) break;
        }
        return seen;
    }
    // The actors that must be seen found hidden during the last sweep, once per kind, and the tiles
    // written that the room's picture leaves empty.
    std::vector<std::string> hidden, written;

    // Whether a kind on the breakables' layer leaves an item when struck: one is made alone in a
    // plain room and broken.
    bool dropsAnItem(uint8_t kind) {
        const auto known = drops_.find(kind);
        if (known != drops_.end()) return known->second;
        standPlayer();
        freshRoom();
        ActorRecord* a = spawn(kind, 100, 100, 16, 16, 0, 0, 0);
        stepFrame();
        a->hitPoints = 0;
        stepFrames(2);
        return drops_[kind] = count(KindItemPickup) > 0;
    }

    // The hunter probed along every floor of a room he has room to stand on: put down on it at
    // points 192 px apart with the camera where following him brings it (or where a room that locks
    // its view as it starts holds it, when he is in it there), he stands, jumps, and walks
    // a little each way with a jump, the room running all the while; and put down on each lift or
    // moving platform in the room as it loads, he stands still for a ride. The view watch looks at
    // every frame. A probe ends as he leaves the room or loses a life.
    std::vector<RoomFault> probeView(int stage, int room) {
        std::vector<RoomFault> faults;
        freshRoom();
        loadRoom(uint8_t(stage), uint8_t(room));
        // The room as loaded, put back for each probe (loading it again would decode its pictures).
        const auto loaded = std::make_tuple(settings, input, status, play, render, assets, stageRecord);
        const auto reload = [&] {
            clearActorTable();
            std::tie(settings, input, status, play, render, assets, stageRecord) = loaded;
            spawnActor(KindPlayer, 32, 160, 32, 48);
        };
        const std::vector<StandingFloor> floors = standingFloors();
        const int w = stageRecord.layerWidth[1] * 16, h = stageRecord.layerHeight[1] * 16;
        // The view as play brings it into the room, at its restart place, and whether the room holds
        // it there (a director that sets the room up from the view it first sees locks it as well).
        reload();
        const int lockedX = stageRecord.restartCameraX, lockedY = stageRecord.restartCameraY;
        stageRecord.cameraX = stageRecord.prevCameraX = int16_t(lockedX);
        stageRecord.cameraY = stageRecord.prevCameraY = int16_t(lockedY);
        player()->x = stageRecord.restartPlayerX, player()->y = stageRecord.restartPlayerY;
        stepFrames(3);
        const uint8_t lock = play.scrollLock;
        reload();
        std::vector<std::pair<int, int>> points; // the hunter's feet, world
        for (const StandingFloor& f : floors) {
            if (f.value == SegmentDamage || f.x2 - f.x1 < 32) continue;
            const int from = std::max(f.x1 + 16, 16), to = std::min(f.x2 - 16, w - 16);
            for (int x = from + ((to - from) % 192) / 2; x <= to; x += 192) {
                const int y = f.yAt(x);
                if (y < 48 || y > h) continue;
                // Room for him: no other floor less than his height above.
                const bool roomAbove =
                    std::none_of(floors.begin(), floors.end(), [&](const StandingFloor& g) {
                        return &g != &f && g.x1 <= x && x <= g.x2 && g.yAt(x) < y && g.yAt(x) > y - 48;
                    });
                if (roomAbove) points.emplace_back(x, y);
            }
        }
        // And on top of each car or lift that carries him, where he stands still for a ride.
        const size_t onFloors = points.size();
        stepFrames(3); // the machines put their cars out
        for (int i = 1; i < actorCount; ++i) {
            const ActorRecord& a = *actorTable[i];
            const std::string name = kindCalled(a.kind);
            if (a.layer != LayerDead && (name == "LiftCar" || name == "ElevatorPlatform" ||
                                         name == "ShuttlePlatform" || name == "RoomLiftPlatform"))
                points.emplace_back(a.x + stageRecord.cameraX + a.width / 2, a.y + stageRecord.cameraY);
        }
        struct Move {
            uint32_t input;
            int frames;
        };
        const Move moves[] = {{0, 20},
                              {InputJumpDefault, 50},
                              {0, 10},
                              {InputRight, 10},
                              {InputRight | InputJumpDefault, 40},
                              {InputLeft, 20},
                              {InputLeft | InputJumpDefault, 40}};
        const Move ride[] = {{0, 240}};
        for (size_t k = 0; k < points.size(); ++k) {
            const auto [x, y] = points[k];
            reload();
            int cx = std::clamp(x - 16 - 144, 0, std::max(w - 320, 0));
            int cy = std::clamp(y - 48 - 96, 0, std::max(h - 240, 0));
            // A view the room holds still as it loads stays where the room puts it, if he is in it.
            if ((lock & ScrollLockX) != 0 && x - 32 >= lockedX && x + 32 <= lockedX + kScreenW) cx = lockedX;
            if ((lock & ScrollLockY) != 0 && y - 48 >= lockedY && y <= lockedY + kScreenH) cy = lockedY;
            for (int i = 1; i < actorCount; ++i)
                actorTable[i]->x = int16_t(actorTable[i]->x - cx),
                actorTable[i]->y = int16_t(actorTable[i]->y - cy);
            stageRecord.cameraX = stageRecord.prevCameraX = int16_t(cx);
            stageRecord.cameraY = stageRecord.prevCameraY = int16_t(cy);
            player()->x = int16_t(x - 16 - cx), player()->y = int16_t(y - 48 - cy);
            HunterViewWatch watch;
            uint64_t poll = 0;
            const int lives = status.lives;
            bool over = false;
            const bool riding = k >= onFloors;
            for (const Move& m : riding ? std::span<const Move>(ride) : std::span<const Move>(moves)) {
                setInput(m.input);
                for (int f = 0; f < m.frames && !over; ++f) {
                    stepFrame();
                    // The first frames settle the room and the camera on him.
                    if (++poll < 4) continue;
                    for (RoomFault& fault : watch.look(poll)) {
                        fault.what +=
                            " (probe from world (" + std::to_string(x) + ", " + std::to_string(y) + "))";
                        faults.push_back(std::move(fault));
                    }
                    over = stageRecord.room != room || status.lives != lives || deathClock(*player()) > 0;
                }
                if (over) break;
                setInput(0);
            }
            setInput(0);
            if (!over)
                for (RoomFault& fault : watch.finish()) {
                    fault.what +=
                        " (probe from world (" + std::to_string(x) + ", " + std::to_string(y) + "))";
                    faults.push_back(std::move(fault));
                }
        }
        return faults;
    }

  private:
    std::map<uint8_t, bool> drops_;
};

// The rooms known to hold the hunter out of the view today, each until it is mended: their faults
// are told, not failed, and a room listed that no longer shows one fails until it is taken off.
struct KnownViewFault {
    int stage, room;
    const char* what;
};
// clang-format off
const std::vector<KnownViewFault> kKnownViewFaults = {
    {5, 1, "on the pit's floor (y 232) under the sinking planks he goes down through a floor, out of the view"},
    {5, 2, "on the pit's floor (y 232) under the sinking planks he goes down through a floor, out of the view"},
};
// clang-format on

TEST_F(DemoRooms, TheHunterStandingWalkingAndJumpingAlongEveryFloorStaysInTheView) {
    std::map<std::pair<int, int>, std::vector<std::string>> byRoom;
    // With SIXFOLD_PROBE_ROOM=S:R only that room is probed (the list of known faults is then not held to).
    const char* only = std::getenv("SIXFOLD_PROBE_ROOM");
    for (const auto& [stage, room] : demoRooms()) {
        if (only != nullptr && std::to_string(stage) + ":" + std::to_string(room) != only) continue;
        for (const RoomFault& f : probeView(stage, room))
            byRoom[{stage, room}].push_back(f.what);
    }
    for (const KnownViewFault& k : kKnownViewFaults) {
        const auto found = byRoom.find({k.stage, k.room});
        if (found == byRoom.end() && only != nullptr) continue;
        if (found == byRoom.end()) {
            ADD_FAILURE() << "room " << k.stage << ":" << k.room << " is listed as a known view fault ("
                          << k.what << ") but no probe finds one there now: take it off kKnownViewFaults";
            continue;
        }
        std::printf("known room fault, room %d:%d (%s): %zu probes, the first: %s\n", k.stage, k.room, k.what,
                    found->second.size(), found->second.front().c_str());
        byRoom.erase(found);
    }
    std::string all;
    for (const auto& [where, lines] : byRoom)
        for (size_t i = 0; i < lines.size() && i < 6; ++i)
            all += "\n  " + lines[i];
    EXPECT_TRUE(all.empty()) << "the hunter out of the view:" << all;
}

// Each hazard a player must pass, searched from where he meets it: the rolling boulder from the
// long hall's door, the collapsing corridor, the wall spikes of the shaft and the lifts from the
// room's start, each to the next room. (The recorded run keeps every life along the whole game:
// the chain walk's check.)
struct HazardPassed {
    const char* what;
    int stage, room;
    int cameraX, playerX, playerY; // world; -1: the room's restart place
    PassSearch search;
};
bool nextRoom(int stage, int room) {
    return stageRecord.stage != stage || stageRecord.room != room;
}
// clang-format off
const HazardPassed kHazardsPassed[] = {
    {"the rolling boulder of the long hall", 4, 2, 1120, 1136, 160, {InputRight, "RollingBoulder", 900, nextRoom}},
    {"the collapsing corridor", 6, 1, -1, 0, 0, {InputLeft, "", 3600, nextRoom}},
    {"the spike shaft's wall spikes", 3, 8, -1, 0, 0, {InputRight, "WallSpikeTrap", 1500, nextRoom}},
    {"the lifts over the chasm", 3, 7, -1, 0, 0, {InputRight, "", 1500, nextRoom}},
};
// The hazards no plan gets past today, each until its room is mended: told, not failed, and one
// listed that a plan gets past fails until it is taken off.
const std::vector<std::string> kKnownUnpassed = {
};
// clang-format on

TEST_F(DemoRooms, EachHazardOnTheWayHasAWayPastWithoutALostLife) {
    for (const HazardPassed& h : kHazardsPassed) {
        SCOPED_TRACE(h.what);
        const auto setUp = [&] {
            freshRoom();
            loadRoom(uint8_t(h.stage), uint8_t(h.room));
            int cx = stageRecord.restartCameraX, cy = stageRecord.restartCameraY;
            int px = stageRecord.restartPlayerX, py = stageRecord.restartPlayerY;
            if (h.cameraX >= 0) cx = h.cameraX, cy = 0, px = h.playerX - cx, py = h.playerY;
            for (int i = 1; i < actorCount; ++i)
                actorTable[i]->x = int16_t(actorTable[i]->x - cx),
                actorTable[i]->y = int16_t(actorTable[i]->y - cy);
            stageRecord.cameraX = stageRecord.prevCameraX = int16_t(cx);
            stageRecord.cameraY = stageRecord.prevCameraY = int16_t(cy);
            player()->x = int16_t(px), player()->y = int16_t(py);
        };
        int tries = 0;
        std::string end;
        const std::optional<WayPast> way = findWayPast(setUp, h.search, &tries, &end);
        const bool known =
            std::find(kKnownUnpassed.begin(), kKnownUnpassed.end(), h.what) != kKnownUnpassed.end();
        if (known) {
            EXPECT_FALSE(way.has_value())
                << h.what << " is listed in kKnownUnpassed but a plan gets past it now "
                << "(wait " << way->wait << ", jump every " << way->jumpEvery << " from " << way->jumpPhase
                << "): take it off the list";
            std::printf("known room fault, room %d:%d: no way past %s in %d plans (the last: %s)\n", h.stage,
                        h.room, h.what, tries, end.c_str());
            continue;
        }
        EXPECT_TRUE(way.has_value()) << "room " << h.stage << ":" << h.room << ": no way past " << h.what
                                     << " in " << tries << " plans; the last: " << end;
        if (way)
            std::printf("room %d:%d, %s: past with plan %d (wait %d, jump every %d from %d)\n", h.stage,
                        h.room, h.what, tries, way->wait, way->jumpEvery, way->jumpPhase);
    }
}

TEST_F(DemoRooms, EveryFloorAPlayerStandsOnIsDrawn) {
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        const std::vector<Seen> seen = sweep(stage, room);
        std::vector<WorldRect> drawn;
        for (const Seen& s : seen)
            if (s.layer < LayerTrigger) drawn.push_back(s.drawn);
        loadRoom(uint8_t(stage), uint8_t(room)); // the room's own segments, as loaded
        for (const std::string& f : undrawnFloors(drawn))
            all += "\n  room " + std::to_string(stage) + ":" + std::to_string(room) + ": " + f;
    }
    EXPECT_TRUE(all.empty()) << "floors with nothing drawn along them:" << all;
}

TEST_F(DemoRooms, EveryHolderCanBeStruckWithTheLashFromAFloor) {
    const LashReach reach = measureReach();
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        std::vector<Seen> breakables;
        for (const Seen& s : sweep(stage, room))
            if (s.layer == LayerBreakable) breakables.push_back(s);
        std::vector<Holder> holders;
        for (const Seen& s : breakables)
            if (dropsAnItem(s.kind)) holders.push_back({kindCalled(s.kind), s.hitBox});
        loadRoom(uint8_t(stage), uint8_t(room));
        for (const std::string& f : unreachableHolders(holders, reach))
            all += "\n  room " + std::to_string(stage) + ":" + std::to_string(room) + ": " + f;
    }
    EXPECT_TRUE(all.empty()) << "holders the lash reaches from no floor:" << all;
}

TEST_F(DemoRooms, TheGatesDoorsAndFoesInARoomAreNotHiddenUnderItsTiles) {
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        sweep(stage, room);
        for (const std::string& f : hidden)
            all += "\n  room " + std::to_string(stage) + ":" + std::to_string(room) + ": " + f;
    }
    EXPECT_TRUE(all.empty()) << all;
}

TEST_F(DemoRooms, TheTilesARoomWritesAsItRunsAreDrawn) {
    std::string all;
    for (const auto& [stage, room] : demoRooms()) {
        sweep(stage, room);
        for (const std::string& f : written)
            all += "\n  " + f;
    }
    EXPECT_TRUE(all.empty()) << all;
}

} // namespace
