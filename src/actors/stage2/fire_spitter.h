// The fire spitter's and its fireball's slots and states, for their file and their tests.
#pragma once

namespace fire_spitter {

enum SpitterVar { SpitterFacing = 0, SpitterState = 0, SpitterCycle = 1 };

enum SpitterStateValue { SpitterIdle = 0, SpitterRight = 1, SpitterLeft = 2, SpitterDestroyed = 5 };

enum FireballVar { FireballFacing = 0, FireballClock = 1, FireballSpeedX = 2 };

} // namespace fire_spitter
