// The behaviour dispatch table: for each of the 256 kind values, the kind's initialisation and
// per-frame update. The core runs actors through it without knowing any kind; the actors library
// fills it (`installKinds()` in actors/kind_table.h) when the game starts. An entry left null does
// nothing, so a kind without an arm keeps the fields it was made with.
#pragma once

#include "core/kinds.h"

struct ActorRecord;

using ActorStep = void (*)(ActorRecord* actor);

struct ActorBehaviour {
    ActorStep init;
    ActorStep update;
};

// All null until installKinds(). Tests may overwrite entries to register kinds of their own.
extern ActorBehaviour kindTable[256];
