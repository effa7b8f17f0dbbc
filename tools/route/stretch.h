// A stretch of a stage's recorded run: one input script from one room's entrance to the next (or
// through a boss to the route map), played from the state the stretch before it ended in. A stage's
// run is the stretch files of its folder (tests/playthrough/data/stageN/), in the order of their
// names. A file is an --input script whose comment lines at the top say what it is:
//
//     # The castle road, from STAGE 2A to the crumbling causeway.
//     # start: 2:1                 the first stretch only: --start S:R, or title@P (from the title,
//                                  the lines before poll P pressing through it)
//     # goal: room 2:2             room S:R (its entrance), place S:R X Y (within 16 pixels of a
//                                  world position), beat KIND (every actor of that kind out of hit
//                                  points), boss, clear or map
//     # lives: 3                   kept at least (the search's bound and the checkpoint's)
//     # moves: MRJHAL              the route finder's move set (see docs/route-finder.md)
//     # toward: left               optional: the way to go while nothing better is known
//     # frames: 1779               the polls the stretch plays (above 0; none before it is found)
//     # checkpoint: stage 2 room 2 x 12..76 y 100..180 lives 3 hp 16
//     # record: build/release/tools/route/sixfold_route tests/playthrough/data/stage2/01_road.txt
//     0-39 RIGHT
//     ...
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cli.h"

struct Checkpoint {
    int stage = 0, room = 0;
    int xFrom = 0, xTo = 0; // the player's world position (camera + screen), inclusive
    int yFrom = 0, yTo = 0;
    int lives = 0; // at least
    // The player's hit points as the stretch ends, exactly (a line written before they were kept
    // has none).
    std::optional<int> hitPoints;
};

struct Stretch {
    std::filesystem::path file;
    std::vector<std::string> about; // the comment lines that are not keys
    std::string start;              // "" (go on from the stretch before), "S:R" or "title@P"
    std::string goal;               // "room S:R", "place S:R X Y", "beat KIND", "boss", "clear" or "map"
    int lives = 1;
    std::string moves;
    std::string toward; // "" (right), "left", "up" or "down": the way while nothing better is known
    uint64_t frames = 0;
    std::optional<Checkpoint> checkpoint;
    std::string record;
    std::vector<ScriptRange> script;
};

// Reads a stretch file; nullopt with "FILE:LINE: reason" in *error for a malformed one (a script
// without a frames line among them: it would play without a poll limit). A stretch still to be
// found by the route finder has neither.
std::optional<Stretch> readStretch(const std::filesystem::path& file, std::string* error);
// The stretch as its file's text.
std::string formatStretch(const Stretch& s);
// The stretch files of a stage's folder, in order.
std::vector<std::filesystem::path> stretchFiles(const std::filesystem::path& folder);

// A recorded run played as one: stretches one after the other, each from the state the one before
// ended in, the first with a start of its own. A stretch with a start of its own begins another
// chain (a room in between not yet built); a stage folder whose first stretch has none goes on from
// the last stretch of the folder before, so the stages whose runs join are one chain from the title:
// the game's random numbers, lives and score carry from stage to stage, and a stage's run found
// from a new game in its first room would not play the same from the stage before.
struct StretchChain {
    std::string name; // the folder and the first stretch: "stage2_01_road"
    std::vector<std::filesystem::path> files;
};
// The stage folders under root (stage1/, stage2/, ...), in order.
std::vector<std::filesystem::path> stageFolders(const std::filesystem::path& root);
// The chains of every stage folder under root, in order.
std::vector<StretchChain> stretchChains(const std::filesystem::path& root);
// The stretches played before a stretch file in its chain (the stage folders beside its own are
// looked at too), in order; nullopt when the file is in no chain.
std::optional<std::vector<std::filesystem::path>> stretchesBefore(const std::filesystem::path& file);
// A chain in a test's name and messages: its name.
void PrintTo(const StretchChain& chain, std::ostream* os);

// A chain's stretches as one: their scripts one after the other, each cut at its own frames and
// shifted by the polls of those before it, with the first's start and the last's goal, lives and
// checkpoint, and a line for each stretch joined (the poll it begins at). One process playing it
// from its start plays the chain. nullopt with the reason in *error for a stretch that cannot be
// read or has no checkpoint.
std::optional<Stretch> joinStretches(const std::vector<std::filesystem::path>& files, std::string* error);
// The chain that begins at the title: the recorded run from GAME START as far as it joins.
std::optional<StretchChain> chainFromTitle(const std::filesystem::path& root);

std::string formatCheckpoint(const Checkpoint& c);
// Whether a --dump-state document meets the checkpoint (its hit points too, unless withHitPoints is
// false); if not, *why says where the player is.
bool meetsCheckpoint(const Checkpoint& c, const nlohmann::json& state, std::string* why,
                     bool withHitPoints = true);
// The player's world position in a --dump-state document.
int worldX(const nlohmann::json& state);
int worldY(const nlohmann::json& state);

// Why the stretch cannot be played as it stands ("FILE: reason"), or "" when it can: one without
// frames (not recorded yet) would play without a poll limit.
std::string unplayable(const Stretch& s);
// The game binary's arguments that play the stretch and save the state it ends in (after --headless
// and --data): where it starts (--start S:R, or the title, with the seed and difficulty of every
// recorded run, for a stretch with a start of its own; --load-state the state the stretch before
// ended in for the others), --frames, the stretch file as --input, --save-state. nullopt, with the
// reason in *error, for a stretch that cannot be played.
std::optional<std::vector<std::string>> stretchArguments(const Stretch& s,
                                                         const std::string& previousStateFile,
                                                         const std::string& saveStateFile,
                                                         std::string* error);
// Every recorded run is made with these.
inline constexpr uint32_t kStretchSeed = 1;
inline constexpr uint8_t kStretchDifficulty = 0;
