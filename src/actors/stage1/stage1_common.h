// What the first stage's kinds share beyond the actor kit.
#pragma once

#include "actors/shared/actor_kit.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/stage.h"

namespace stage1 {} // namespace stage1
