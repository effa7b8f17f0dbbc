// The stage select's starting points and route boxes.
#pragma once

#include <cstdint>

struct StageSelectEntry {
    const char* label;
    int8_t stage, room;
    int16_t playerX, playerY;
    int16_t cameraX, cameraY;
    int16_t cellX, cellY;
    int cellMirrored;
};
inline constexpr int kStageSelectEntryCount = 13;
extern const StageSelectEntry stageSelectEntries[kStageSelectEntryCount];

struct RouteBox {
    int x1, y1, x2, y2;
};
extern const RouteBox routeBoxes[13];

// The input the hidden sequence expects at each of its ten steps (bindings read at the call).
uint32_t unlockSequenceInput(int step);
