// The looks along the recorded runs, stage by stage.
#include "run_looks.h"

#include <algorithm>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/turning_panels.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/stage.h"
#include "core/state.h"

namespace {

// Stage 3: the kinds the hunter meets in each room along the way, and the rooms he comes into
// standing on the floor.
// clang-format off
const std::vector<StretchLook> kLooks = {
    {3, "01_gallery.txt",
     {{330, 1, {"ItemHolder", "HeavyThrower", "HeavyThrowerShot", "LeapingCrawler"}},
      {630, 1, {"DroppedWeight", "HomingBlade", "HoppingWalker", "SwingerEmergence"}},
      {750, 1, {"BladeSwinger", "HomingBlade", "EdgeExit"}}},
     {{863, 2, 208}}},
    {3, "02a_chain_floor.txt", {{779, 2, {"RoomPopulator", "ElevatorPlatform", "TrailChainHead", "TrailChainLink"}}}, {}},
    {3, "03a_ascent_corridor.txt",
     {{141, 3, {"AscentDirector", "TurningWallPanel", "TurningPanelEdge"}}, {790, 3, {"AscentElevator", "BlockDebris"}}},
     {}},
    {3, "03f_ascent_walkway.txt", {{99, 3, {"FallingRopeStrip", "PacingChaser"}}}, {}},
    {3, "03g_ascent_top.txt", {{400, 3, {"RingBlade"}}}, {}},
    {3, "03i_ascent_door.txt", {}, {{44, 4, 208}}},
    {3, "04_pool_boss.txt",
     {{19, 4, {"PoolBossTrigger", "PoolBoss", "PoolBossGateBar", "PoolBossSidePiece"}},
      {1740, 4, {"PoolBoss", "PoolBossSplash", "PoolBossLeaper", "PoolBossLeaperShot", "SplashDrop"}}}, {}},
    {3, "04b_pool_gate.txt", {{150, 4, {"TurningWallPanel"}}}, {}},
    {3, "05_caves.txt", {{650, 5, {"RoomPopulator", "BreakableWallBlock", "ChaserDropper", "FloorChaser"}}}, {{2131, 6, 208}}},
    {3, "06_crushers.txt", {{150, 6, {"ChainCrusher", "CrusherChain"}}, {700, 6, {"ChainCrusher", "ShuttlePlatform"}}},
     {{1215, 7, 144}}},
    {3, "07_lifts.txt",
     {{60, 7, {"LiftCar", "LiftMachine", "EdgeExit"}},
      {150, 7, {"LiftCar", "LiftMachine", "RoomExit"}}},
     {{174, 8, 176}}},
    {3, "08_spike_shaft.txt", {{61, 8, {"WallSpikeRoomSetup", "WallSpikeTrap", "HurtBox"}}}, {}},
    {3, "09_hall.txt", {{200, 9, {"MusicFadeTrigger", "WingedThrower"}}}, {{398, 10, 224}}},
    {3, "91_arena_run.txt", {{24, 10, {"CollapseArenaDirector", "TopplingPillar", "BreakableFlame", "CeilingImpaler"}}}, {}},
    {3, "92_ambush.txt", {{116, 10, {"WingedThrower", "WindowBreaker", "TumblingDebris"}}}, {}},
    {3, "93_giant_walks.txt", {{1620, 10, {"JointedGiant", "JointedGiantSegment"}}}, {}},
    {3, "94_giant.txt", {{2500, 10, {"JointedGiant", "JointedGiantRockfall"}}}, {}},
    {3, "95_clear.txt", {{1152, 10, {"BossClearOrb"}}, {1248, 10, {"StageClearTally"}}}, {}},
};
// clang-format on

} // namespace

const std::vector<StretchLook>& stretchLooks() {
    return kLooks;
}

namespace {

// The hunter's feet, in world pixels, and whether he stands (not in the air).
int feetX() {
    return worldXOf(player()) + 16;
}
bool standing() {
    return airClock(*player()) == 0;
}

// The lowest floor of the room in play.
int lowestFloor() {
    int lowest = -32768;
    for (int i = 0; i < stageRecord.segmentCount[SegmentSetFloor] && i < kSegmentCapacity; ++i) {
        const CollisionSegment& s = stageRecord.segments[SegmentSetFloor][i];
        if (s.y1 == s.y2) lowest = std::max<int>(lowest, s.y1);
    }
    return lowest;
}

bool anyOf(uint8_t kind, bool (*test)(const ActorRecord&)) {
    for (int i = 0; i < actorCount; ++i)
        if (actorTable[i]->kind == kind && actorTable[i]->layer != LayerDead && test(*actorTable[i]))
            return true;
    return false;
}

// clang-format off
const std::vector<RoomLook> kRoomLooks = {
    // The pool room: once the boss is beaten the panels turn open ahead of the hunter, and he walks
    // on through them.
    {3, 4, "a wall panel turns open ahead of the hunter",
     [] {
         return anyOf(KindTurningWallPanel, [](const ActorRecord& a) {
             return a.vars[panels::PanelTurn] != panels::PanelStill && worldXOf(&a) >= feetX();
         });
     }},
    // The lifts: one carries the hunter down, and he steps off onto the cave floor.
    {3, 7, "the hunter stands on the cave floor",
     [] { return standing() && worldYOf(player()) + 48 == lowestFloor(); }},
    // The spike shaft: climbing right, he brings the camera to where it creeps on by itself and
    // the sideways scroll locks.
    {6, 7, "the camera creeps on and the sideways scroll locks",
     [] { return stageRecord.room == 7 && play.scrollLock == ScrollLockX; }},
};
// clang-format on

} // namespace

const std::vector<RoomLook>& roomLooks() {
    return kRoomLooks;
}
