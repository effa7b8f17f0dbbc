// The records a saved state holds as they lie in memory leave no byte to padding: every byte is a
// field's, so the same play always saves the same bytes (padding would hold whatever memory held
// when the record was last copied, and differ between builds). A field that leaves a gap stops the
// build here: fill the gap with an unused field kept 0.
#pragma GCC diagnostic error "-Wpadded"
#include "core/actor.h"
#include "core/stage.h"
#include "core/state.h"
