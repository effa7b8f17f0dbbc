// The actor framework: the record every live thing in play is made of, the table that holds
// them, the per-layer lists, creation, the per-frame pass, removal, and the small routines every
// kind uses to move, test overlaps and aim.
#pragma once

#include <cstdint>

enum Layer : uint8_t {
    LayerPlayer = 0,
    LayerPlayerAttack = 1,
    LayerEnemy = 2,
    LayerHazard = 3,
    LayerPickup = 4,
    LayerBreakable = 5,
    LayerAboveTile5 = 6,
    LayerAboveTile4 = 7,
    LayerAboveTile3 = 8,
    LayerAboveTile2 = 9,
    LayerScenery = 10,
    LayerEffect = 11,
    LayerFront = 12,
    LayerOverlay = 13,
    LayerTrigger = 14,
    LayerDead = 15,
};

enum ActorMode : uint8_t { ActorModeInit = 0, ActorModeUpdate = 1 };
enum DrawMode : uint8_t {
    DrawModeSprite = 0,
    DrawModeStretched = 1,
    DrawModeRotated = 2,
    DrawModeCircle = 3,
    DrawModeBox = 4,
};
enum Facing : int16_t { FacingRight = 0, FacingLeft = 1 };

inline constexpr double TouchSignal = -1.0;
inline constexpr int8_t DamageNone = -100;

// --- Slots of vars the game itself reads -------------------------------------------------------
// Every kind names its own vars slots in its file; these few are read by combat and the renderer.
enum CoreVar : int {
    VarTouch = 9,        // combat writes TouchSignal here when the player touches the actor (and reads
                         // a negative value as "not hittable now")
    VarInvulnerable = 9, // the player's: the frames left in which nothing hurts it; it blinks meanwhile
    VarDrawW = 10,       // a stretched actor is drawn VarDrawW x VarDrawH pixels
    VarDrawH = 11,
    VarScale = 10, // a rotated actor is drawn at scale VarScale, turned by VarAngle radians
    VarAngle = 11,
    VarAlpha = 8,   // a circle or box is blended by VarAlpha when it is above 0,
    VarColour = 10, // drawn in colour VarColour,
    VarFill = 11,   // and filled when VarFill is not 0
};

inline constexpr int kActorVarCount = 12; // the general-purpose slots every actor has

struct ActorRecord {
    uint8_t layer;
    uint8_t drawMode;
    int16_t x, y;
    int16_t srcX, srcY;
    int16_t width, height;
    int16_t hitX, hitY;
    int16_t hitW, hitH;
    int16_t facing;
    int32_t picture;
    int16_t hitPoints;
    int8_t damage;
    uint8_t unused1 = 0; // kept 0: a saved state holds every byte of the record
    double vars[kActorVarCount];
    int8_t hitFlag;
    uint8_t kind;
    uint8_t tintR, tintG, tintB;
    uint8_t unused2[3] = {};
    int32_t scratch;
    int32_t hitTimer;
};
static_assert(sizeof(ActorRecord) == 144);

inline constexpr int kActorTableSize = 127;
inline constexpr int kLayerCount = 15;

// The table indices of one layer's actors, in table order, in index[0] to index[count - 1].
struct LayerList {
    uint8_t count;
    uint8_t index[kActorTableSize];
};

extern ActorRecord* actorTable[kActorTableSize];
extern uint8_t actorCount;
extern LayerList layerLists[kLayerCount];

// Sets the fields every actor starts with, counts it, and runs its initialisation.
void constructActor(ActorRecord* actor, uint8_t kind, int16_t x, int16_t y, int16_t width, int16_t height,
                    int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5);
// Creates an actor at a screen position and files it at the end of the table. When the table is
// full the actor is not created: the caller gets a scratch record it may write to, which is never
// tabled, updated or drawn (see spawnRefused).
ActorRecord* spawnActor(uint8_t kind, int16_t x, int16_t y, int16_t width, int16_t height, int32_t p0 = 0,
                        int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0, int32_t p4 = 0, int32_t p5 = 0);
// Files a copy of a saved actor at the end of the table as it is, without initialising it (a
// saved state being resumed). Nothing happens when the table is full.
void restoreActor(const ActorRecord& record);
// True for the scratch record handed out by a spawn that the full table refused.
bool spawnRefused(const ActorRecord* actor);

void runActor(ActorRecord* actor, uint8_t mode);
void updateActors();
void removeDeadActors();
void actorDestructor(ActorRecord* actor);
// Frees every actor, player included, and empties the table and lists (tests and shutdown).
void clearActorTable();

void moveActorScrolled(ActorRecord* actor, int16_t dx, int16_t dy);
void moveOrScroll(ActorRecord* actor, int16_t dx, int16_t dy);
int rectsOverlap(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2, int16_t bx1, int16_t by1, int16_t bx2,
                 int16_t by2);
double actorsOverlap(uint8_t i, uint8_t j);
void setAimSteps(int16_t x1, int16_t y1, int16_t x2, int16_t y2, double speed, double out[6]);
void rotatePoint(double px, double py, double cx, double cy, double angle, double* outX, double* outY);
double angleBetween(double ax, double ay, double bx, double by);

// Combat between the layer lists, once per running frame.
void resolveCombat();
// The difficulty factor that scales contact damage to the player: 1, 1, 2.
int difficultyFactor();

// The player, always in table slot 0.
inline ActorRecord* player() {
    return actorTable[0];
}
