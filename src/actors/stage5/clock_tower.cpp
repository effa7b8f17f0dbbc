// The clock tower (room 10), where the chain boss is fought for real. The player climbs a chain
// that hangs from an anchor under the clock face; near the top the camera scrolls up to the room's
// top and the boss drops in from above. Its entrance slam breaks the anchor: the upper chain falls
// and the climb line leaves the room. The clock's hand shows the lives the player came in with.
#include "actors/stage5/clock_tower.h"
#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"

namespace {

constexpr uint8_t kClimbLineValue = 1;

// World y that the player's feet, 48 below p.y, must reach before the camera starts to climb.
constexpr int kTowerFeetLine = 208;
constexpr int kBossDropCamera = 48;
constexpr int kDebrisRestY = 480;

// The camera goes up 6 while the player's screen y goes down 6, so the player's world y does not
// change. The test on the feet therefore holds on the next pass too, unless the player climbs back
// down, and the scroll ends when the camera is at 0.
void scrollToTop() {
    ActorRecord& p = *player();
    int16_t& camY = stageRecord.cameraY;
    if (p.y + camY + 48 > kTowerFeetLine || camY <= 0) return;
    play.scrollLock = ScrollLockY;
    camY = wrap16(camY - 6);
    p.y = wrap16(p.y + 6);
    // The last step can overshoot: camera 4 becomes -2, so the player, already moved down 6, gets
    // 2 back and the camera rests at 0. Both have then shifted by 4.
    if (camY < 0) {
        p.y = wrap16(p.y + camY);
        camY = 0;
    }
}

// Looks the line up by its stored index at each use. An index outside the current climb set gives
// nullptr, which the caller has to test for.
CollisionSegment* climbLine(ActorRecord* a) {
    const int i = whole(a->vars[AnchorLine]);
    if (i < 0 || i >= stageRecord.segmentCount[SegmentSetClimb]) return nullptr;
    return &stageRecord.segments[SegmentSetClimb][i];
}

// Stacks three pieces under the anchor, 240, 160 and 64 high, and lays one climb line down their
// middle, from 16 below the anchor's top to 8 into the last piece.
void hangChain(ActorRecord* a) {
    const int16_t bottom = wrap16(a->y + a->height);
    spawnActor(KindFallingChain, wrap16(a->x + 44), bottom, 4, 240);
    spawnActor(KindHurtBox, wrap16(a->x + 44), wrap16(bottom + 240), 4, 160, -1, LayerScenery, 240, 128);
    spawnActor(KindHurtBox, wrap16(a->x + 38), wrap16(bottom + 400), 16, 64, -1, LayerScenery, 184, 224);
    addSegment(SegmentSetClimb, wrap16(a->x + 46), wrap16(a->y + 16), wrap16(a->x + 46), wrap16(bottom + 408),
               kClimbLineValue);
    // The new line is the last of its set, so its index has to be taken before anything else adds
    // a climb line.
    a->vars[AnchorLine] = stageRecord.segmentCount[SegmentSetClimb] - 1;
}

// The height drops from the spawned 27 to 15 and y moves down by the missing 12, so the lower edge
// stays in place. The debris is placed from the new y, so the move has to come first.
void breakAnchor(ActorRecord* a) {
    a->width = 32;
    a->height = 15;
    setCell(a, 200, 224);
    a->y = wrap16(a->y + 12);
    spawnActor(KindBlockDebris, wrap16(a->x + 32), a->y, 40, 27, 200, 0, 0, 1, 240, kDebrisRestY);
    spawnActor(KindBlockDebris, wrap16(a->x + 28), wrap16(a->y + 9), 8, 6, 224, 0, -2, -1, 160, kDebrisRestY);
    spawnActor(KindBlockDebris, wrap16(a->x + 29), wrap16(a->y + 13), 8, 6, 232, 0, 2, -1, 160, kDebrisRestY);
    if (CollisionSegment* line = climbLine(a)) line->x1 = line->x2 = 480;
    // Without this mark the anchor would sink another 12 and throw more debris on each frame the
    // slam pose lasts.
    a->vars[AnchorBroken] = 1;
}

} // namespace

// --- ClockTowerDirector --------------------------------------------------------------------------

void initClockTowerDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    for (AnimatedTile& t : stageRecord.animatedTiles)
        t.base = 0;
}

void updateClockTowerDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->layer == LayerDead) return;
    // Scrolls before camY is read, so the spawns below get their screen y from the camera as it
    // now stands.
    scrollToTop();
    const int16_t camY = stageRecord.cameraY;
    if (a->vars[TowerClock] == 0) {
        // Each life is 30 degrees, so 3 lives turn the hand to 90. The angle is set once; losing a
        // life later does not move the hand.
        spawnActor(KindClockHand, 160, wrap16(112 - camY), 16, 96, 0, 0, 0, 0, 0, status.lives * 30);
        spawnActor(KindClockChainAnchor, 153, wrap16(90 - camY), 72, 27);
    }
    if (readFlag(kFlagBossPlaced) == 0 && a->vars[TowerBossPlaced] == 0 && camY < kBossDropCamera) {
        // World y -64 with a height of 64 puts the boss's lower edge exactly at the room's top.
        spawnActor(KindChainBoss, 164, wrap16(-camY - 64), 56, 64);
        spawnActor(KindChainBossWeapon, 0, -100, 88, 72);
        for (int i = 0; i < 2; ++i)
            spawnActor(KindHurtBox, 340, 400, 1, 1);
        writeFlag(kFlagBossPlaced, 1);
        a->vars[TowerBossPlaced] = 1;
    }
    a->vars[TowerClock] += 1;
}

// --- ClockChainAnchor ----------------------------------------------------------------------------

void initClockChainAnchor(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 168, 192);
}

void updateClockChainAnchor(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const bool alive = a->layer != LayerDead;
    // The anchor polls the boss's pose row, and the falling chain polls the same entry by itself,
    // so neither needs a pointer to the other.
    const double row = readFlag(kFlagBossCellY);
    if (a->vars[AnchorClock] == 0 && alive)
        hangChain(a);
    else if (row == kPoseSlamRow && a->vars[AnchorBroken] == 0 && alive)
        breakAnchor(a);
    else if (row == kPoseStruckRow && alive)
        a->layer = LayerAboveTile2;
    a->vars[AnchorClock] += 1;
}

// --- ClockHand -----------------------------------------------------------------------------------

void initClockHand(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[VarAngle] = a->vars[HandAngleParam] * kPi / 180;
    setCell(a, 168, 224);
}

void updateClockHand(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
}

// --- FallingChain --------------------------------------------------------------------------------

void initFallingChain(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 240, 128);
    // The world y is kept so that the hanging chain can be put back in its place however far the
    // camera scrolls.
    a->vars[ChainWorldY] = stageRecord.cameraY + a->y;
}

void updateFallingChain(ActorRecord* a) {
    if (a->vars[ChainFalling] == 0) {
        a->y = toI16(a->vars[ChainWorldY] - stageRecord.cameraY);
        if (readFlag(kFlagBossCellY) == kPoseSlamRow) {
            // The pass that sees the slam pose just arms the fall. Movement starts on the next
            // pass and no longer depends on the pose.
            a->vars[ChainFalling] = 1;
            a->vars[ChainFall] = 1;
        }
        return;
    }
    moveActorScrolled(a, 0, toI16(a->vars[ChainFall]));
    // The speed grows after every fourth falling frame: four frames at 1, four at 2 and four at 3
    // make 24 pixels in the first twelve.
    if (whole(a->vars[ChainClock]) % 4 == 3) a->vars[ChainFall] += 1;
    if (a->y > 256) a->layer = LayerDead;
    a->vars[ChainClock] += 1;
}
