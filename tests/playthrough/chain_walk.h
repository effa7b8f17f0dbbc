// A recorded run's chain walked once, as anyone watching it plays it: its stretches joined into one
// --input script (as sixfold_join joins the run from the title) and played in one process from the
// first stretch's start. The game's code runs in a child of the test with eyes on it: at the poll
// each stretch ends and at the polls of the looks along the run (run_looks.h), the state of the game;
// all along, every cell the actors draw (the drawn-cell check).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "run_looks.h"
#include "stretch.h"
#include "trace.h"

// The game at a traced poll of the walk, as the stretch's trace has it (its poll the stretch's).
struct PlayedSample {
    TraceSample sample;
    bool inPlay = false; // at a pass of play, not in a scene or menu
};

struct WalkedStretch {
    Stretch stretch;
    std::string name;               // "stage3/05_caves.txt"
    uint64_t begin = 0;             // the poll of the walk it begins at
    uint64_t end = 0;               // and the poll it ends at (the next one's begin)
    std::vector<TraceSample> trace; // its trace as recorded (none: traceError says why)
    std::string traceError;
    std::map<uint64_t, PlayedSample> played; // the game at each poll its trace samples
};

struct ChainWalk {
    std::string error; // why the chain could not be walked: a stretch unreadable or unrecorded
    int exitCode = -1; // the run's, -1 when it did not end by itself
    std::vector<WalkedStretch> stretches;
    // The game at the start of a poll (as a run of that many polls ends): a --dump-state document
    // without the sounds and songs, with "atPassStart" telling whether play could be saved there.
    std::map<uint64_t, nlohmann::json> states;
    // Each faulty cell drawn, with the first poll the walk saw it at.
    std::vector<std::pair<uint64_t, std::string>> faults;
    // What a player could not see, with the first poll the walk saw it at (support/room_checks.h):
    // a gate, door, boss or foe hidden under tiles drawn over it (once per room and kind), a tile
    // written that the room's tile picture leaves empty (once per room and tile).
    std::vector<std::pair<uint64_t, std::string>> unseen;
    // The room looks (run_looks.h) that held, by their place in the list, with the first poll.
    std::map<size_t, uint64_t> roomLooksHeld;
    // What is not fair to a player, each with its poll and room (support/room_checks.h): the hunter
    // out of the view, a blow from something that had not shown on the screen, a life lost.
    struct Unfair {
        FairCheck check;
        uint64_t poll;
        int stage, room;
        std::string what;
    };
    std::vector<Unfair> unfair;
    // Every blow along the run, as told by the blow watch.
    std::vector<std::string> blows;
    // The cells two kinds drew from one picture that share inked pixels.
    std::vector<std::string> sharedInk;
};

// The recorded runs under tests/playthrough/data, as chains (stretchChains), read once in a process:
// the walks' tests are made in every test process as it starts, and each would read every stretch.
const std::vector<StretchChain>& recordedChains();
// Of those, the chain that begins at the title (chainFromTitle), if any.
const StretchChain* recordedChainFromTheTitle();

// Walks the chain in the working folder dir, taking the state at the polls the stretches end at and
// at the looks' polls. A test's change to the game (alterGame: a kind's arm swapped in the kind
// table, say) is made in the child that plays, once the game is installed, before its first poll.
ChainWalk walkChain(const StretchChain& chain, const std::filesystem::path& dir,
                    const std::function<void()>& alterGame = {});

// Checks the walk, stretch by stretch: it starts from the state it was recorded from (when it goes
// on from the stretch before) and plays as its trace recorded it (a miss names the first poll where
// play parted from the recording, the first actor that differs there and the player's fields that
// do, then how to take the change in if it was meant; a stretch that started elsewhere says so
// first, as the knock-on of an earlier stretch's change); it ends at its checkpoint (with the hit
// points recorded), at the start of a pass of play (the route finder goes on from there), with no
// message box shown, no faulty cell drawn and nothing a player must see hidden; and the looks into
// its stretches and rooms see what they expect. The trace's message comes first of a stretch's.
void expectEveryStretchHolds(const ChainWalk& walk);
