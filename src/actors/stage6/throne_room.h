// The throne room's scene: the director's phases, the props, the backdrop, the melting figure and
// its drops, and the blackboard entries they share with the throne boss.
#pragma once

#include "actors/shared/actor_kit.h"

// ThroneRoomDirector.
enum ThroneDirectorVar { ThronePhase = 0, ThroneClock = 1, ThroneCameraStep = 6 };
enum ThronePhaseValue { ThroneWalkIn = 0, ThronePan = 1, ThroneDim = 2, ThroneScene = 3, ThroneFight = 4 };

// ThroneRoomProp.
enum ThronePropVar { PropState = 0, PropClock = 1 };
// ThroneRoomBackdrop.
enum BackdropVar { BackdropY = 4 };
// MeltingFigure.
enum FigureVar { FigureClock = 1 };
// FlowingDroplet.
enum DropletVar {
    DropletMirror = 0, // 0 the drop, 1 its mirror image on the floor
    DropletClock = 1,
    DropletDriftX = 2,
    DropletSpeedY = 3,
    DropletSlot = 4, // the drop's blackboard entry: its y there, its x in the next
    DropletHasMirror = 6,
    DropletStretch = 7,
};

// The scene's phase on the blackboard.
inline constexpr int kFlagScene = 0;
enum SceneValue {
    SceneWalkingIn = 0,
    SceneSet = 1,       // the camera is at the left edge and the scene is set
    SceneDropsGone = 2, // the last marked drop is gone: the fight may start
    SceneBossDown = 3,
    SceneSwarmBroken = 4,
    SceneClosing = 5, // every scene actor removes itself
};
inline constexpr int kLastDropSlot = 7;   // the drop whose leaving starts the fight
inline constexpr int kMirrorFloorY = 182; // the floor line the drops are mirrored on

inline constexpr const char* kThroneTilePicture = "data\\stage6\\map2b.png";

// The cells: the props' four side by side from kPropCell (26 apart, the burnt-out one first).
inline constexpr CellRect kPropCell{248, 0, 26, 24};
inline constexpr CellRect kBackdrop{108, 160, 72, 80};
inline constexpr CellRect kFigure{174, 272, 20, 48};
inline constexpr CellRect kFigureMelting{194, 272, 28, 48};
inline constexpr CellRect kFigureMelted{222, 272, 36, 48}; // whose lower rows show as it sinks
inline constexpr CellRect kDrop{172, 320, 10, 6};          // and its second row below
inline constexpr CellRect kDropMirror{182, 320, 10, 6};
