// The route finder's reward for wearing down an enemy that bars the way and shows no boss gauge (the
// corridor's flail head, whose fall raises the gate): the hit points such enemies lose while a run is
// watched, counted toward the way as the player's own hit points are.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "core/actor.h"

// An enemy of a kind first met with this many hit points or more bars the way: one strike does not
// clear it, and the way past it waits on it.
inline constexpr int kBarrierHitPoints = 12;

// What carries from move to move: the hit points taken so far and the kinds known to bar the way.
struct BarrierSeen {
    uint32_t taken = 0;
    std::bitset<256> kinds;
};

// Looks at the actor table once a poll. The first look of a run only learns who is there; each later
// one credits every drop in the hit points of an enemy of a barring kind since the look before (its
// fall to 0 included, a removal without a fall not). Nothing is credited while the boss gauge shows:
// the boss is rewarded by its gauge.
class BarrierTally {
  public:
    explicit BarrierTally(const BarrierSeen& seen) : seen_(seen) {}
    void look();
    const BarrierSeen& seen() const { return seen_; }

  private:
    struct Last {
        const ActorRecord* record;
        uint8_t kind;
        int16_t hitPoints;
    };
    BarrierSeen seen_;
    std::vector<Last> last_;
    bool primed_ = false;
};
