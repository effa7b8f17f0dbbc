// The route finder's goals: what a stretch must reach (a room, a place, a beaten foe, the boss, the
// tally, the map, the credits), whether the game in force has reached it, and how far along the way
// to it the game stands. Everything here reads the game's state in force (the actor table, the room,
// the status), so one run is looked at pass by pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "barrier.h"
#include "ranking.h"

struct Goal {
    enum Kind { Room, Place, Beat, Boss, Clear, Map, Credits } kind = Room;
    int foe = -1; // the kind a Beat goal beats
    int stage = 0, room = 0;
    int x = 0, y = 0; // a place's world position
    int minLives = 1;
    int towardX = 1, towardY = 0; // the way to go while nothing better is known
};

// What a run has seen so far, carried from move to move.
struct Seen {
    uint8_t boss = 0;        // the boss gauge showed hit points
    uint8_t map = 0;         // the route map ran
    uint8_t foe = 0;         // a Beat goal's kind was met with hit points
    BarrierSeen barrier;     // hit points taken from enemies that bar the way
    uint8_t credits = 0;     // the ending's credits rolled
    int32_t staleGauge = -1; // the gauge a lost life left behind, until the boss is met again
};

// A goal as a stretch file writes it ("room 2:3", "place 4:9 1200 150", "beat FlailHead", "boss",
// "clear", "map", "credits"), with the lives to keep and the way to go while nothing better is known
// ("right", "left", "up", "down"; empty: right). nullopt for a goal not understood.
std::optional<Goal> parseGoal(const std::string& text, int lives, const std::string& toward);

// The credits goal: the credits have rolled and are over, and play is at the pass whose first act
// is the title (a state to save from, the last of the game's run).
bool creditsOver(const Seen& seen, bool inPlay);

// The move that waits for a scene to give play back: a strike while the credits roll (only a strike
// or pause ends them), standing still otherwise.
char waitMove(const Goal& g);

// Whether the boss gauge shows the boss met: a life lost leaves the last fight's gauge standing
// while the room begins anew without the boss, and that gauge is not the boss met again until
// it changes (the boss drops in and fills it).
void watchBossGauge(Seen& seen);

// The hit points left to actors of a kind, or -1 when none of them has any.
int foeHitPoints(int kind);

bool goalReached(const Goal& g, const Seen& seen);

// Where the game in force stands on the way to the goal, for the ranking.
Standing standingNow(const Goal& g, const Seen& seen);

// A place on the way, for keeping the beam's candidates apart.
std::string placeKey(const Seen& seen);
