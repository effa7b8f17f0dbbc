// The stage record: the one room in play, its tile layers, collision segments, objects, pictures
// and blackboard; the room files it is loaded from; and the collision and tile queries.
#pragma once

#include <cstdint>

inline constexpr int kTileLayerCount = 6;
inline constexpr int kMaxLayerTiles = 15000;
inline constexpr int kSegmentSetCount = 4;
inline constexpr int kMaxSegments = 71; // per set in a room file
// Room for segments per set: the file's 71 plus what the room's actors add while it runs. The
// count is a byte, so a set never needs more; the last entry catches adds past 255.
inline constexpr int kSegmentCapacity = 256;
inline constexpr int kMaxObjects = 41;
inline constexpr int kStageFlagCount = 31;
inline constexpr int kMaxAnimatedTiles = 31;

enum SegmentSet : uint8_t {
    SegmentSetPlatform = 0,
    SegmentSetFloor = 1,
    SegmentSetSolid = 2,
    SegmentSetClimb = 3,
};
enum SegmentValue : uint8_t {
    SegmentFlat = 0,
    SegmentWall = 1,
    SegmentSlopeUp = 2,
    SegmentSlopeDown = 3,
    SegmentDamage = 4,
};

struct CollisionSegment {
    int16_t x1, y1, x2, y2;
    uint8_t value;
    uint8_t unused = 0; // kept 0: a saved state holds every byte of the stage record
};
struct StageObject {
    uint8_t kind; // 0 = none or already spawned
    uint8_t param;
    int16_t x1, y1, x2, y2;
};
struct AnimatedTile {
    uint8_t base, count, period;
};

struct StageRecord {
    uint8_t stage;
    uint8_t room;
    int16_t cameraX, cameraY;
    int16_t prevCameraX, prevCameraY;
    int8_t restartRoom;
    uint8_t unused1 = 0; // the unused fields are kept 0: a saved state holds every byte
    int16_t restartCameraX, restartCameraY;
    int16_t restartPlayerX, restartPlayerY;
    uint8_t tiles[kTileLayerCount][kMaxLayerTiles + 1];
    int16_t layerWidth[kTileLayerCount];
    int16_t layerHeight[kTileLayerCount];
    int8_t layerScroll[kTileLayerCount];
    uint8_t segmentCount[kSegmentSetCount];
    CollisionSegment segments[kSegmentSetCount][kSegmentCapacity];
    uint8_t objectCount;
    uint8_t unused2 = 0;
    StageObject objects[kMaxObjects];
    int32_t tilePicture;
    int32_t stagePicture;
    uint8_t bgmNumber;
    uint8_t unused3[7] = {};
    double stageFlagTable[kStageFlagCount];
    int32_t shakeOffset;
    int8_t continueRoom;
    AnimatedTile animatedTiles[kMaxAnimatedTiles];
    uint8_t unused4[6] = {};
};

extern StageRecord stageRecord;

// The rows that advance routeProgress when their rooms are loaded in order (row 13: stage 7).
struct RouteStep {
    uint8_t stage, room;
};
inline constexpr int kRouteStepCount = 14;
extern const RouteStep kRouteSteps[kRouteStepCount];

void loadRoom(uint8_t stage, uint8_t room);

// Collision probes take screen coordinates and add the camera; out receives world coordinates.
struct CrossingPoint {
    double x, y;
};
void addSegment(uint8_t set, int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t value);
uint8_t findCrossedSegment(int16_t ax, int16_t ay, int16_t bx, int16_t by, uint8_t set, CrossingPoint* out);
uint8_t findCrossedSet(int16_t ax, int16_t ay, int16_t bx, int16_t by, CrossingPoint* out);
int segmentsIntersect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
                      int16_t y4, CrossingPoint* out);
int segmentTouchesRect(int16_t ax, int16_t ay, int16_t bx, int16_t by, int16_t left, int16_t top,
                       int16_t right, int16_t bottom);
uint8_t tileAt(int16_t x, int16_t y, int layer);
int16_t layerScrollX(int layer);
int16_t layerScrollY(int layer);
