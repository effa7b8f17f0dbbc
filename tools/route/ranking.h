// How the route finder ranks the candidates of a step and keeps its beam: lives first, then the way
// along the goal with the player's hit points counted into it (so a candidate that took a hit the
// others dodged ranks below them unless it made up for it), and the places it backs up to when every
// move from the beam loses a life.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// A fresh life's hit points.
inline constexpr int kFullHitPoints = 16;
// The way one hit point taken from the boss is worth, and one taken from an enemy that bars the way.
inline constexpr double kWayPerBossHitPoint = 1000;
inline constexpr double kWayPerBarrierHitPoint = 24;
// On the way, a hit point kept is worth this many pixels of it: a hit of 3 or 4 points outweighs four
// to six moves' walk, so a candidate that waited for a foe to pass outranks one that ran into it.
inline constexpr double kWayPerHitPoint = 96;
// In the boss fight a hit point kept is worth the boss's share of a full life (its gauge over the
// player's 16) and half as much again: a blow traded for a blow at that rate still leaves the fight
// lost, and only a better one is worth a hit.
inline constexpr double kFightMargin = 1.5;

// Where a candidate stands after its move.
struct Standing {
    enum Leg { Way, Fight, Scene } leg = Way; // Fight: from the boss gauge's showing to the orb
    int lives = 0;                            // a player already dying counts the life as lost
    int hitPoints = 0;
    double way = 0;    // along the goal, the player's hit points aside (each leg outranks the ones before)
    int bossMaxHp = 0; // in the fight: the gauge's full
};

// What a hit point kept is worth on the candidate's leg (nothing in the scenes after the boss).
double hitPointWorth(const Standing& s);
// The way with the hit points counted into it.
double worth(const Standing& s);

// A candidate as the beam sees it.
struct Ranked {
    bool alive = false; // it lost neither more lives than allowed nor the game
    int lives = 0;
    double worth = 0;
    std::string place; // candidates at one place stand for each other: the beam keeps the best of each
};

// The candidates kept: the best of each place, most lives first, then the most worth (the earlier
// candidate first where they tie), at most `width` in the beam and `spares` more behind it.
struct Picked {
    std::vector<size_t> beam, spare;
};
Picked pickBeam(const std::vector<Ranked>& candidates, size_t width, size_t spares);

// The places ranked just below the beam at the last few steps, to back up to when every move from the
// beam loses a life: the latest step's usable places first, then the step before it's, each step's
// given once (a step without a usable place is passed over and dropped).
template <class Node> class BackUps {
  public:
    explicit BackUps(size_t depth) : depth_(depth) {}
    void keep(std::vector<Node> spares) {
        steps_.push_back(std::move(spares));
        if (steps_.size() > depth_) steps_.pop_front();
    }
    template <class Usable> std::optional<std::vector<Node>> backUp(const Usable& usable) {
        while (!steps_.empty()) {
            std::vector<Node> spares = std::move(steps_.back());
            steps_.pop_back();
            std::erase_if(spares, [&](const Node& n) { return !usable(n); });
            if (!spares.empty()) return spares;
        }
        return std::nullopt;
    }

  private:
    size_t depth_;
    std::deque<std::vector<Node>> steps_;
};
