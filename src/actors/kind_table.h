// The behaviour dispatch table: for each of the 256 kind values, the kind's initialisation and
// per-frame update. A kind without an arm has two null entries and does nothing.
#pragma once

struct ActorRecord;

using ActorStep = void (*)(ActorRecord* actor);

struct ActorBehaviour {
    ActorStep init;
    ActorStep update;
};

// Filled in kind_table.cpp. Tests may overwrite entries to register kinds of their own.
extern ActorBehaviour kindTable[256];
