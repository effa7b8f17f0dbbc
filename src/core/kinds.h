// Actor kind numbers by name, made from the kind registry (`core/kinds/all.inc`), and the name of a
// kind for rooms and the state dump.
#pragma once

#include <cstdint>

enum ActorKind : uint8_t {
#define KIND(n, Name) Kind##Name = n,
#define NO_ARM(n, Name) Kind##Name = n,
#include "core/kinds/all.inc"
#undef KIND
#undef NO_ARM
};

// The registered name of a kind ("GroundWalker"), or nullptr for a number no kind has.
const char* kindName(uint8_t kind);
// The kind of a registered name, or -1.
int kindNumber(const char* name);
