// The actor framework: creation, the per-frame pass, removal, and the small shared routines.
#include "core/actor.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/arith.h"
#include "core/kind_table.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"

ActorRecord* actorTable[kActorTableSize];
uint8_t actorCount;
LayerList layerLists[kLayerCount];
ActorBehaviour kindTable[256] = {};

namespace {

// Every actor lives in its own zero-filled block: a small header (element count, element size and
// the destructor to run at removal) followed by the record.
struct ActorBlockHeader {
    uint32_t count;
    uint32_t size;
    void (*destructor)(ActorRecord*);
};
struct ActorBlock {
    ActorBlockHeader header;
    ActorRecord record;
};

ActorBlock* blockOf(ActorRecord* actor) {
    return reinterpret_cast<ActorBlock*>(reinterpret_cast<unsigned char*>(actor) -
                                         offsetof(ActorBlock, record));
}

void freeActor(ActorRecord* actor) {
    ActorBlock* block = blockOf(actor);
    if (block->header.destructor) block->header.destructor(actor);
    delete block;
}

// Handed to the caller of a spawn that the full table refused: it may be written freely, but it
// is never tabled, updated, drawn or freed.
ActorRecord refusedActor;
uint32_t refusedSpawns = 0;

void setConstructorFields(ActorRecord* actor, uint8_t kind, int16_t x, int16_t y, int16_t width,
                          int16_t height, int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4,
                          int32_t p5) {
    actor->kind = kind;
    actor->x = x;
    actor->y = y;
    actor->width = width;
    actor->height = height;
    actor->hitX = 0;
    actor->hitY = 0;
    actor->hitW = width;
    actor->hitH = height;
    actor->hitPoints = 1;
    actor->damage = 0;
    actor->hitTimer = 0;
    actor->tintR = actor->tintG = actor->tintB = 255;
    const int32_t params[6] = {p0, p1, p2, p3, p4, p5};
    for (int i = 0; i < 6; ++i)
        actor->vars[i] = static_cast<double>(params[i]);
    for (int i = 6; i < 12; ++i)
        actor->vars[i] = 0.0;
}

} // namespace

void constructActor(ActorRecord* actor, uint8_t kind, int16_t x, int16_t y, int16_t width, int16_t height,
                    int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5) {
    setConstructorFields(actor, kind, x, y, width, height, p0, p1, p2, p3, p4, p5);
    // The count never passes the table's size: spawnActor refuses before that.
    if (actorCount < kActorTableSize) actorCount += 1;
    runActor(actor, ActorModeInit);
}

ActorRecord* spawnActor(uint8_t kind, int16_t x, int16_t y, int16_t width, int16_t height, int32_t p0,
                        int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5) {
    if (actorCount >= kActorTableSize) {
        // The table is full: nothing is created and nothing is initialised (an initialisation may
        // add segments or load pictures). The caller still gets a record it can write to.
        refusedActor = ActorRecord{};
        setConstructorFields(&refusedActor, kind, x, y, width, height, p0, p1, p2, p3, p4, p5);
        refusedActor.layer = LayerDead;
        ++refusedSpawns;
        if ((refusedSpawns & (refusedSpawns - 1)) == 0)
            std::fprintf(stderr, "actor table full: spawn of kind %d refused (%u so far)\n", kind,
                         static_cast<unsigned>(refusedSpawns));
        return &refusedActor;
    }
    ActorBlock* block = new ActorBlock{};
    block->header.count = 1;
    block->header.size = sizeof(ActorRecord);
    block->header.destructor = actorDestructor;
    ActorRecord* actor = &block->record;
    // The new actor's slot is the one the constructor's count claims for it. Taking it before the
    // initialisation keeps the table whole even if an initialisation were to spawn as well.
    const int slot = actorCount;
    constructActor(actor, kind, x, y, width, height, p0, p1, p2, p3, p4, p5);
    actorTable[slot] = actor;
    return actor;
}

void restoreActor(const ActorRecord& record) {
    if (actorCount >= kActorTableSize) return;
    ActorBlock* block = new ActorBlock{};
    block->header.count = 1;
    block->header.size = sizeof(ActorRecord);
    block->header.destructor = actorDestructor;
    block->record = record;
    actorTable[actorCount] = &block->record;
    actorCount += 1;
}

bool spawnRefused(const ActorRecord* actor) {
    return actor == &refusedActor;
}

void runActor(ActorRecord* actor, uint8_t mode) {
    const ActorBehaviour& behaviour = kindTable[actor->kind];
    if (mode == ActorModeInit) {
        if (behaviour.init) behaviour.init(actor);
    } else if (mode == ActorModeUpdate) {
        if (behaviour.update) behaviour.update(actor);
    }
}

void updateActors() {
    for (LayerList& list : layerLists)
        list.count = 0;

    // Room objects that enter the view become actors, once per room load.
    const int16_t cx = stageRecord.cameraX;
    const int16_t cy = stageRecord.cameraY;
    const int objects = stageRecord.objectCount < kMaxObjects ? stageRecord.objectCount : kMaxObjects;
    for (int i = 0; i < objects; ++i) {
        StageObject& o = stageRecord.objects[i];
        if (o.kind == 0) continue;
        if (!rectsOverlap(cx, cy, wrap16(cx + 320), wrap16(cy + 240), o.x1, o.y1, o.x2, o.y2)) continue;
        const ActorRecord* a = spawnActor(o.kind, wrap16(o.x1 - cx), wrap16(o.y1 - cy), wrap16(o.x2 - o.x1),
                                          wrap16(o.y2 - o.y1), o.param);
        // With the table full the object stays in the list, so that an exit or a boss is not lost
        // for the rest of the room: it comes in once there is room and it is still in view.
        if (spawnRefused(a)) continue;
        o.kind = 0;
    }

    // Every actor in table order, the player first; actors spawned on the way run in this pass too.
    for (int i = 0; i < actorCount; ++i) {
        ActorRecord* actor = actorTable[i];
        runActor(actor, ActorModeUpdate);
        if (actor->hitTimer > 0) actor->hitTimer -= 1;
    }

    for (int i = 0; i < actorCount; ++i) {
        const uint8_t layer = actorTable[i]->layer;
        if (layer < kLayerCount) {
            LayerList& list = layerLists[layer];
            list.index[list.count++] = static_cast<uint8_t>(i);
        }
    }
}

void removeDeadActors() {
    int i = 0;
    while (i < actorCount) {
        if (actorTable[i]->layer == LayerDead) {
            freeActor(actorTable[i]);
            actorCount -= 1;
            actorTable[i] = actorTable[actorCount];
            actorTable[actorCount] = nullptr;
        } else {
            i += 1;
        }
    }
}

void actorDestructor(ActorRecord* actor) {
    const int32_t picture = actor->picture;
    if (picture == 0 || picture == assets.playerPicture || picture == assets.weaponsPicture ||
        picture == assets.commonPicture || picture == stageRecord.stagePicture)
        return;
    dxDeleteGraph(picture);
}

void clearActorTable() {
    for (int i = 0; i < actorCount && i < kActorTableSize; ++i) {
        if (actorTable[i]) freeActor(actorTable[i]);
        actorTable[i] = nullptr;
    }
    actorCount = 0;
    std::memset(layerLists, 0, sizeof layerLists);
}

void moveActorScrolled(ActorRecord* actor, int16_t dx, int16_t dy) {
    actor->x = wrap16(actor->x + dx - (stageRecord.cameraX - stageRecord.prevCameraX));
    actor->y = wrap16(actor->y + dy - (stageRecord.cameraY - stageRecord.prevCameraY));
}

void moveOrScroll(ActorRecord* actor, int16_t dx, int16_t dy) {
    if (play.playerScrollLock > 1 || play.scrollLock % 2 == 1)
        actor->x = wrap16(actor->x + dx);
    else
        stageRecord.cameraX = wrap16(stageRecord.cameraX + dx);
    if (play.playerScrollLock % 2 == 1 || play.scrollLock >= 2)
        actor->y = wrap16(actor->y + dy);
    else
        stageRecord.cameraY = wrap16(stageRecord.cameraY + dy);
}

int rectsOverlap(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2, int16_t bx1, int16_t by1, int16_t bx2,
                 int16_t by2) {
    return (ax1 < bx2 && ay1 < by2 && ax2 > bx1 && ay2 > by1) ? 1 : 0;
}

double actorsOverlap(uint8_t i, uint8_t j) {
    const ActorRecord* a = actorTable[i];
    const ActorRecord* b = actorTable[j];
    const int16_t ax = wrap16(a->x + a->hitX), ay = wrap16(a->y + a->hitY);
    const int16_t bx = wrap16(b->x + b->hitX), by = wrap16(b->y + b->hitY);
    return rectsOverlap(ax, ay, wrap16(ax + a->hitW), wrap16(ay + a->hitH), bx, by, wrap16(bx + b->hitW),
                        wrap16(by + b->hitH))
               ? 1.0
               : 0.0;
}

void setAimSteps(int16_t x1, int16_t y1, int16_t x2, int16_t y2, double speed, double out[6]) {
    const int16_t dx = wrap16(x2 - x1);
    const int16_t dy = wrap16(y2 - y1);
    if (dx == 0 && dy == 0) return;
    const double length = powSafe(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy, 0.5);
    const double vx = speed * dx / length;
    const double vy = speed * dy / length;
    out[0] = std::trunc(vx);
    out[1] = 2.0 * vx - out[0];
    out[2] = 3.0 * vx - out[1];
    out[3] = std::trunc(vy);
    out[4] = 2.0 * vy - out[3];
    out[5] = 3.0 * vy - out[4];
}

void rotatePoint(double px, double py, double cx, double cy, double angle, double* outX, double* outY) {
    const double dx = px - cx;
    const double dy = py - cy;
    *outX = cx + dx * std::cos(angle) + dy * std::sin(angle);
    *outY = cy + dy * std::cos(angle) - dx * std::sin(angle);
}

double angleBetween(double ax, double ay, double bx, double by) {
    const double lengths = powSafe(ax * ax + ay * ay, 0.5) * powSafe(bx * bx + by * by, 0.5);
    // A vector of no length points nowhere: call the angle 0 rather than divide by zero.
    if (lengths == 0.0) return 0.0;
    return acosClamped((ax * bx + ay * by) / lengths);
}
