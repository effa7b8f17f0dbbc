// Collision segments as the actors see them, the probes that cross them, and the tile queries with
// parallax.
#include <algorithm>

#include "core/arith.h"
#include "core/stage.h"

namespace {

bool between(double v, double a, double b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

// Slope and intercept of the line through (x1, y1)-(x2, y2), which must not be vertical.
double slopeOf(int x1, int y1, int x2, int y2) {
    return static_cast<double>(y1 - y2) / (x1 - x2);
}
double interceptOf(int x1, int y1, int x2, int y2) {
    return y1 - static_cast<double>(static_cast<int64_t>(x1) * (y1 - y2)) / (x1 - x2);
}

} // namespace

void addSegment(uint8_t set, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t value) {
    if (set >= kSegmentSetCount) return;
    const int16_t cx = stageRecord.cameraX, cy = stageRecord.cameraY;
    uint8_t& count = stageRecord.segmentCount[set];
    // The count is a byte: past 255 segments the add lands in the set's last entry, which no live
    // index names, and the count stays.
    CollisionSegment& s = stageRecord.segments[set][count];
    s = {wrap16(x1 + cx), wrap16(y1 + cy), wrap16(x2 + cx), wrap16(y2 + cy), value};
    if (count < kSegmentCapacity - 1) count += 1;
}

int segmentsIntersect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
                      int16_t y4, CrossingPoint* out) {
    const bool aVertical = x1 == x2;
    const bool bVertical = x3 == x4;
    if (!aVertical && !bVertical) {
        const double mA = slopeOf(x1, y1, x2, y2), cA = interceptOf(x1, y1, x2, y2);
        const double mB = slopeOf(x3, y3, x4, y4), cB = interceptOf(x3, y3, x4, y4);
        if (mA == mB) return 0; // parallel or on one line
        out->x = (cB - cA) / (mA - mB);
        out->y = mA * (cB - cA) / (mA - mB) + cA;
        return (between(out->x, x1, x2) && between(out->x, x3, x4)) ? 1 : 0;
    }
    if (aVertical && !bVertical) {
        const double mB = slopeOf(x3, y3, x4, y4), cB = interceptOf(x3, y3, x4, y4);
        out->x = x1;
        out->y = mB * x1 + cB;
        return (between(out->y, y1, y2) && between(x1, x3, x4)) ? 1 : 0;
    }
    if (bVertical && !aVertical) {
        const double mA = slopeOf(x1, y1, x2, y2), cA = interceptOf(x1, y1, x2, y2);
        out->x = x3;
        out->y = mA * x3 + cA;
        return (between(out->y, y3, y4) && between(x3, x1, x2)) ? 1 : 0;
    }
    return 0; // both vertical
}

uint8_t findCrossedSegment(int16_t ax, int16_t ay, int16_t bx, int16_t by, uint8_t set, CrossingPoint* out) {
    if (set >= kSegmentSetCount) return 255;
    const int16_t AX = wrap16(ax + stageRecord.cameraX), AY = wrap16(ay + stageRecord.cameraY);
    const int16_t BX = wrap16(bx + stageRecord.cameraX), BY = wrap16(by + stageRecord.cameraY);
    const int count = stageRecord.segmentCount[set];
    for (int i = 0; i < count; ++i) {
        const CollisionSegment& s = stageRecord.segments[set][i];
        // The box test takes the probe as running left to right and top to bottom; a reversed
        // probe finds only segments that reach past both of its ends.
        if (!((s.x1 >= AX || s.x2 >= AX) && (s.x1 <= BX || s.x2 <= BX) && (s.y1 >= AY || s.y2 >= AY) &&
              (s.y1 <= BY || s.y2 <= BY)))
            continue;
        if (segmentsIntersect(s.x1, s.y1, s.x2, s.y2, AX, AY, BX, BY, out)) return static_cast<uint8_t>(i);
    }
    return 255;
}

uint8_t findCrossedSet(int16_t ax, int16_t ay, int16_t bx, int16_t by, CrossingPoint* out) {
    for (uint8_t set = 0; set < kSegmentSetCount; ++set)
        if (findCrossedSegment(ax, ay, bx, by, set, out) != 255) return set;
    return 255;
}

int segmentTouchesRect(int16_t ax, int16_t ay, int16_t bx, int16_t by, int16_t left, int16_t top,
                       int16_t right, int16_t bottom) {
    if (left <= ax && ax <= right && top <= ay && ay <= bottom) return 1;
    CrossingPoint unused;
    if (segmentsIntersect(ax, ay, bx, by, left, top, left, bottom, &unused)) return 1;
    if (segmentsIntersect(ax, ay, bx, by, right, top, right, bottom, &unused)) return 1;
    if (segmentsIntersect(ax, ay, bx, by, left, top, right, top, &unused)) return 1;
    if (segmentsIntersect(ax, ay, bx, by, left, bottom, right, bottom, &unused)) return 1;
    return 0;
}

int16_t layerScrollX(int layer) {
    if (layer < 0 || layer >= kTileLayerCount) return 0;
    return wrap16(stageRecord.cameraX * stageRecord.layerScroll[layer] / 12);
}

int16_t layerScrollY(int layer) {
    if (layer < 0 || layer >= kTileLayerCount) return 0;
    return wrap16(stageRecord.cameraY * stageRecord.layerScroll[layer] / 12);
}

uint8_t tileAt(int16_t x, int16_t y, int layer) {
    if (layer < 0 || layer >= kTileLayerCount) return 0;
    const int X = x + layerScrollX(layer);
    const int Y = y + layerScrollY(layer);
    const int width = stageRecord.layerWidth[layer];
    const int height = stageRecord.layerHeight[layer];
    if (X >= width * 16 || Y >= height * 16) return 0;
    // From -15 to -1 the truncating division still reads row or column 0; further out the point
    // lies outside the layer.
    if (X < -15 || Y < -15) return 0;
    const int index = (Y / 16) * width + X / 16;
    if (index < 0 || index > kMaxLayerTiles) return 0;
    return stageRecord.tiles[layer][index];
}
