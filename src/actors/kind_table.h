// The actors' side of the dispatch table: the init and update of every kind registered in
// `core/kinds/all.inc`, and the call that puts them into the core's table.
#pragma once

#include "core/kind_table.h"

// Fills kindTable from the kind registry: one {init, update} pair per kind with an arm. The game
// and the tests that run real kinds call it once at start.
void installKinds();

#define KIND(n, Name)                                                                                        \
    void init##Name(ActorRecord* actor);                                                                     \
    void update##Name(ActorRecord* actor);
#define NO_ARM(n, Name)
#include "core/kinds/all.inc"
#undef KIND
#undef NO_ARM
