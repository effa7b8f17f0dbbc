// The route finder's tally of hit points taken from enemies that bar the way.
#include "barrier.h"

#include <algorithm>

#include "core/state.h"

void BarrierTally::look() {
    const bool gauge = status.bossHp > 0;
    std::vector<Last> now;
    for (int i = 1; i < actorCount; ++i) {
        const ActorRecord* a = actorTable[i];
        // A marked kind stays marked, so its actors are still credited below the threshold, such
        // as a drop from 5 to 3.
        if (a->layer == LayerEnemy && a->hitPoints >= kBarrierHitPoints && !gauge) seen_.kinds.set(a->kind);
        if (!seen_.kinds.test(a->kind)) continue;
        now.push_back({a, a->kind, a->hitPoints});
        if (!primed_ || gauge) continue;
        const auto was = std::find_if(last_.begin(), last_.end(),
                                      [&](const Last& l) { return l.record == a && l.kind == a->kind; });
        if (was == last_.end()) continue;
        // Clamping at 0 leaves out overkill: 3 to -5 counts 3.
        const int drop = std::max<int>(0, was->hitPoints) - std::max<int>(0, a->hitPoints);
        if (drop > 0) seen_.taken += static_cast<uint32_t>(drop);
    }
    // Refreshed even while the gauge shows, so losses during that time are not credited
    // afterwards.
    last_ = std::move(now);
    primed_ = true;
}
