// Fills the dispatch table from the kind registry: one {init, update} pair per kind with an arm.
#include "actors/kind_table.h"

void installKinds() {
#define KIND(n, Name) kindTable[n] = ActorBehaviour{init##Name, update##Name};
#define NO_ARM(n, Name)
#include "core/kinds/all.inc"
#undef KIND
#undef NO_ARM
}
