// The wall fixture that lets go of a weight and two homing blades: the names of their vars slots,
// shared by the kinds and their tests.
#pragma once

namespace launcher {

// TwinLauncher: the release column c (it lets go once its screen x < 16 c).
enum LauncherVar { LauncherColumn = 0 };

// DroppedWeight: frames since its last landing, its fall speed and the crossing of its foot probe.
enum WeightVar { WeightSinceLanding = 1, WeightSpeedY = 3, WeightProbeX = 10, WeightProbeY = 11 };

// HomingBlade: state, clock, speed, the working values of the turn and the aim, the player's
// direction, the spun end of the blade, its draw scale and its heading (radians from straight
// down, 0 to 2 pi). Its speed counter is kept in `scratch` (speed = scratch / 12 px a frame).
enum BladeVar {
    BladeState = 0,
    BladeClock = 1,
    BladeSpeedX = 2,
    BladeSpeedY = 3,
    BladeStartAngle = 4, // at creation: the start angle in degrees
    BladeSide = 5,       // at creation: 0 flies left, 1 right
    BladeTurnLeft = 4,   // then: how far the heading lies past the target, and short of it
    BladeTurnRight = 5,
    BladeTipX = 6,
    BladeTipY = 7,
    BladeTarget = 8,
    BladeScale = 10,
    BladeHeading = 11,
};
inline constexpr int BladeLaunched = 0, BladeHunting = 1, BladeDestroyed = 3;

inline constexpr int kBladeScore = 80;

} // namespace launcher
