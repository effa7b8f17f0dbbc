// The behaviour dispatch table: for each of the 256 kind values, the kind's initialisation and
// per-frame update, filled from the kind registry (`actors/kinds.inc`). A kind without an arm has
// two null entries and does nothing. Also declares the init and update of every registered kind.
#pragma once

#include "core/kinds.h"

struct ActorRecord;

using ActorStep = void (*)(ActorRecord* actor);

struct ActorBehaviour {
    ActorStep init;
    ActorStep update;
};

// Filled in kind_table.cpp. Tests may overwrite entries to register kinds of their own.
extern ActorBehaviour kindTable[256];

#define KIND(n, Name)                                                                                                  \
    void init##Name(ActorRecord* actor);                                                                               \
    void update##Name(ActorRecord* actor);
#define NO_ARM(n, Name)
#include "actors/kinds.inc"
#undef KIND
#undef NO_ARM
