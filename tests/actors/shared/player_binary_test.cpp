// The game binary on the demo data: the hunter walks, jumps, strikes and throws in stage 1
// room 1 from scripted input, and the state dump shows where that left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"

namespace {

class PlayerOnDemoData : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!demoHas("data/stage1/data1"))
            GTEST_SKIP() << "no demo data at " << SIXFOLD_DEMO_DIR << " (stage 1 room 1 not built)";
    }
    static GameRun run(const std::string& script, int frames, const std::string& start = "1:1") {
        return runGame("--start " + start + " --frames " + std::to_string(frames), script);
    }
    static long countOf(const nlohmann::json& list, const std::string& suffix) {
        return std::count_if(list.begin(), list.end(), [&](const nlohmann::json& s) {
            const std::string name = s.get<std::string>();
            return name.size() >= suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    }
};

TEST_F(PlayerOnDemoData, WalksJumpsStrikesAndThrowsInTheFirstRoom) {
    const std::string script =
        "# walk right, jump on the move, strike in the air, crouch and strike, then throw\n"
        "0-99 RIGHT\n"
        "100 RIGHT+JUMP\n"
        "101-115 RIGHT\n"
        "116 ATTACK\n"
        "150-159 DOWN\n"
        "160 DOWN+ATTACK\n"
        "161-175 DOWN\n"
        "200 SUB\n";
    const GameRun game = run(script, 260);
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const nlohmann::json j = game.state;
    const nlohmann::json& hunter = j["actors"][0];
    const nlohmann::json& room = j["stageRecord"];
    ASSERT_EQ(hunter["kind"], 0);
    EXPECT_EQ(room["stage"], 1);
    EXPECT_EQ(room["room"], 1);

    // About 1.5 px a frame: 100 frames of walking, then a jump of about 40 frames that keeps the
    // walk's speed; the camera follows past the left margin.
    const int worldX = room["cameraX"].get<int>() + hunter["x"].get<int>();
    EXPECT_GE(worldX, 32 + 170);
    EXPECT_LE(worldX, 32 + 230);
    EXPECT_GT(room["cameraX"].get<int>(), 0);
    EXPECT_EQ(hunter["facing"], 0);
    // Back on the ground, standing, with the swing over.
    EXPECT_EQ(hunter["y"].get<int>() + room["cameraY"].get<int>(), 160);
    EXPECT_EQ(hunter["vars"][1], 0.0); // airClock
    EXPECT_EQ(hunter["vars"][8], 0.0); // attackClock
    EXPECT_EQ(hunter["srcX"], 0);
    EXPECT_EQ(hunter["srcY"], 0);
    EXPECT_EQ(hunter["hitPoints"], 16);
    // Two swings, each with its swish and its crack; with no sub-weapon held the throw does
    // nothing and spends nothing.
    EXPECT_EQ(countOf(j["soundsPlayed"], "swish.ogg"), 2);
    EXPECT_EQ(countOf(j["soundsPlayed"], "shock.ogg"), 2);
    EXPECT_EQ(j["hearts"], 5);
    EXPECT_EQ(j["subWeaponInFlight"], 0);
    for (const nlohmann::json& a : j["actors"]) {
        const int kind = a["kind"].get<int>();
        EXPECT_TRUE(kind != 1 && kind != 2) << "a weapon outlived its swing: kind " << kind;
    }
}

TEST_F(PlayerOnDemoData, StrikesOpenTheHoldersAndTheFoundSubWeaponIsThrown) {
    // Room 1 holds a heart at x 560, the lash upgrade at 800 and the straight shot at 1040. The
    // hunter walks to each, strikes it open and walks over what falls out; then it throws the
    // shot and jumps while the shot flies.
    const std::string script = "0-399 RIGHT\n"
                               "400 ATTACK\n"
                               "430-579 RIGHT\n"
                               "580 ATTACK\n"
                               "610-759 RIGHT\n"
                               "760 ATTACK\n"
                               "790-829 RIGHT\n"
                               "840 SUB\n"
                               "860 JUMP\n";
    const GameRun game = run(script, 866);
    ASSERT_EQ(game.exitCode, 0) << game.err;
    const nlohmann::json j = game.state;
    const nlohmann::json& hunter = j["actors"][0];
    const nlohmann::json& room = j["stageRecord"];
    ASSERT_EQ(room["room"], 1);

    // One heart found and one spent on the throw; the long lash; the shot still held.
    EXPECT_EQ(j["hearts"], 5);
    EXPECT_EQ(j["lashLevel"], 2);
    EXPECT_EQ(j["heldSubWeapon"], 3);
    EXPECT_EQ(hunter["hitPoints"], 16);
    EXPECT_EQ(countOf(j["soundsPlayed"], "shock.ogg"), 3);
    EXPECT_EQ(countOf(j["soundsPlayed"], "swish.ogg"), 4); // three swings and the throw
    EXPECT_EQ(countOf(j["soundsPlayed"], "heart.ogg"), 1);
    EXPECT_EQ(countOf(j["soundsPlayed"], "weapon.ogg"), 2);

    // The shot flies right at 6 px a frame, counted in flight.
    EXPECT_EQ(j["subWeaponInFlight"], 1);
    long shots = 0;
    for (const nlohmann::json& a : j["actors"]) {
        if (a["kind"] != 4) continue;
        ++shots;
        EXPECT_EQ(a["vars"][2], 6.0);
        EXPECT_GT(a["x"].get<int>(), hunter["x"].get<int>() + 32);
    }
    EXPECT_EQ(shots, 1);

    // Six frames into the jump from the ground at y 160: 6 + 5 + 5 + 5 + 4 + 4 pixels up, in the
    // airborne cell, rising 4 next.
    EXPECT_EQ(hunter["y"].get<int>() + room["cameraY"].get<int>(), 160 - 29);
    EXPECT_EQ(hunter["vars"][1], 5.0);  // airClock
    EXPECT_EQ(hunter["vars"][3], -4.0); // speedY
    EXPECT_EQ(hunter["srcX"], 0);
    EXPECT_EQ(hunter["srcY"], 96);
}

TEST_F(PlayerOnDemoData, ClimbsTheGallerysChainAndLeapsOffAtTheTop) {
    // Stage 1 room 6: over the gap in the floor, into the chain at x 800 (top y 96) with a jump,
    // up to its top, and off to the left onto the upper walk at y 96.
    const std::string climb = "0-269 RIGHT\n"
                              "270 RIGHT+JUMP\n"
                              "271-537 RIGHT\n"
                              "538 RIGHT+JUMP\n"
                              "539-549 RIGHT\n"
                              "550-699 UP\n";
    const GameRun climbed = run(climb, 700, "1:6");
    ASSERT_EQ(climbed.exitCode, 0) << climbed.err;
    nlohmann::json j = climbed.state;
    {
        const nlohmann::json& hunter = j["actors"][0];
        const nlohmann::json& room = j["stageRecord"];
        ASSERT_EQ(room["room"], 6);
        EXPECT_EQ(room["cameraX"].get<int>() + hunter["x"].get<int>() + 16, 800); // centred on the chain
        EXPECT_EQ(room["cameraY"].get<int>() + hunter["y"].get<int>(), 96);       // at its top
        EXPECT_EQ(hunter["vars"][1], -5.0);                                       // airClock: holding
        EXPECT_EQ(hunter["srcY"], 192);
        EXPECT_EQ(hunter["height"], 50);
    }

    const GameRun leapt = run(climb + "700 LEFT+JUMP\n701-729 LEFT\n", 731, "1:6");
    ASSERT_EQ(leapt.exitCode, 0) << leapt.err;
    j = leapt.state;
    const nlohmann::json& hunter = j["actors"][0];
    const nlohmann::json& room = j["stageRecord"];
    EXPECT_EQ(room["cameraY"].get<int>() + hunter["y"].get<int>() + 48, 96); // feet on the upper walk
    EXPECT_LT(room["cameraX"].get<int>() + hunter["x"].get<int>() + 16, 800);
    EXPECT_EQ(hunter["vars"][1], 0.0); // standing
    EXPECT_EQ(hunter["facing"], 1);
    EXPECT_EQ(hunter["height"], 48);
}

} // namespace
