// Every actor kind of the game and the functions that run it. One line per kind with an arm;
// kinds not listed here have no arm: they exist, are filed and drawn, and do nothing.
#include "actors/kind_table.h"

ActorBehaviour kindTable[256] = {};

namespace {

struct KindEntry {
    int kind;
    ActorBehaviour behaviour;
};

// clang-format off
const KindEntry kKinds[] = {
    // kind, {init, update}
    {-1, {nullptr, nullptr}},
};
// clang-format on

struct FillTable {
    FillTable() {
        for (const KindEntry& e : kKinds)
            if (e.kind >= 0 && e.kind < 256) kindTable[e.kind] = e.behaviour;
    }
} fillTable;

}  // namespace
