// Looks into the recorded runs where the checkpoints do not look: at a number of polls into a
// stretch, the room the run must be in and the kinds in play there, and the rooms the hunter comes
// into standing on their floor. The chain walk (chain_walk.h) makes them as it passes.
#pragma once

#include <set>
#include <string>
#include <vector>

// A number of polls into a stretch: the room it must be in and kinds in play.
struct Probe {
    int frame, room;
    std::set<std::string> kinds;
};
// An arrival: a number of polls into a stretch (just past the exit it ends at, the run going on
// into the next), the hunter's feet must be on the floor at this world height, and he not in the air.
struct Arrival {
    int frame, room, feet;
};
struct StretchLook {
    int stage;           // the stage folder, stageN
    const char* stretch; // the stretch file in it
    std::vector<Probe> probes;
    std::vector<Arrival> arrivals;
};

// Every stage's looks.
const std::vector<StretchLook>& stretchLooks();

// A look that holds however the run is recorded again: somewhere along a stage's run, while the game
// is in the named room, the condition holds at the start of a pass of play at least once. A look
// that waits for its room to be made so names what it waits for, and is watched but not yet held
// to.
struct RoomLook {
    int stage, room;
    const char* what; // what a player must meet there
    bool (*holds)();  // on the live game
    const char* waitsFor = nullptr;
};
const std::vector<RoomLook>& roomLooks();

// The checks of what is fair to a player along the run.
enum class FairCheck { InView, BlowShown, LifeKept, WarningShown };
const char* fairCheckName(FairCheck check);
// A room known to fail one of them today, until the room is mended: its faults there are told but
// do not fail the walk, and a room listed that no longer fails fails the walk until it is taken off.
struct KnownRoomFault {
    FairCheck check;
    int stage, room;
    const char* what;
};
const std::vector<KnownRoomFault>& knownRoomFaults();
// Two kinds whose cells share inked pixels in a picture: on purpose, where their code has both
// read one drawing (the walk lets it pass), or as a known fault of the picture until it is mended
// (told, not failed; one listed that is no longer found fails until it is taken off).
struct SharedDrawing {
    const char* picture; // its path, "data/stage3/graphics.png"
    const char *kind, *otherKind;
    const char* why;
};
const std::vector<SharedDrawing>& sharedDrawings();
// Two kinds whose cells the sheet's layout lays over each other, so that what both must show lies
// in the same pixels and no drawing can keep them apart: let pass as the shared drawings are.
const std::vector<SharedDrawing>& overlapsTheSheetForces();
const std::vector<SharedDrawing>& knownPictureFaults();
