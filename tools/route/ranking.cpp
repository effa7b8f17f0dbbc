// The route finder's ranking of a step's candidates.
#include "ranking.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <tuple>

double hitPointWorth(const Standing& s) {
    switch (s.leg) {
    case Standing::Way:
        return kWayPerHitPoint;
    case Standing::Fight:
        // The double constant comes first, so the division by 16 drops no fraction: a gauge of 8
        // gives 1000 * 8 / 16 * 1.5 = 750.
        return kWayPerBossHitPoint * s.bossMaxHp / kFullHitPoints * kFightMargin;
    case Standing::Scene:
        break;
    }
    return 0;
}

double worth(const Standing& s) {
    return s.way + hitPointWorth(s) * s.hitPoints;
}

Picked pickBeam(const std::vector<Ranked>& candidates, size_t width, size_t spares) {
    std::vector<size_t> order;
    // Lost candidates never enter the order, so both lists come back empty when none is alive.
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i].alive) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(candidates[a].lives, candidates[a].worth) >
               std::tie(candidates[b].lives, candidates[b].worth);
    });
    Picked picked;
    std::set<std::string> places;
    for (size_t i : order) {
        if (picked.spare.size() >= spares && picked.beam.size() >= width) break;
        // The order runs best first, so the first candidate seen at a place is its best; later
        // ones are dropped and don't use up a slot in the beam or the spares.
        if (!places.insert(candidates[i].place).second) continue;
        (picked.beam.size() < width ? picked.beam : picked.spare).push_back(i);
    }
    return picked;
}
