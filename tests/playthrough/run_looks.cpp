// The looks along the recorded runs, stage by stage.
#include "run_looks.h"

#include <algorithm>

#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/turning_panels.h"
#include "actors/stage4/standalone_pieces.h"
#include "actors/stage5/climbing_rooms.h"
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
    // The events that start from where the hunter is, met on the usual way. The long hall: as the
    // view scrolls left past the boulder's place it shakes and rolls.
    {4, 2, "the rolling boulder shakes loose as the view passes it",
     [] { return anyOf(KindRollingBoulder, [](const ActorRecord& a) { return a.vars[standalone::BoulderState] != standalone::BoulderWaiting; }); }},
    // The hub shaft: the cracked wall forms as he climbs past it at the top, the lash breaks it and
    // the extra life behind it is his.
    {5, 5, "the hub shaft's cracked wall forms as the hunter climbs past it",
     [] {
         return anyOf(KindHubShaftDirector,
                      [](const ActorRecord& a) { return whole(a.vars[ClimbState]) == ShaftWall; });
     }},
    // The clockwork hall: the spitters come out as the view passes into the hall.
    {5, 6, "the fire spitters come out", [] { return anyOf(KindHoverFireSpitter, [](const ActorRecord&) { return true; }); }},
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

const char* fairCheckName(FairCheck check) {
    switch (check) {
    case FairCheck::InView:
        return "the hunter stays in the view";
    case FairCheck::BlowShown:
        return "what hurts him was on screen";
    case FairCheck::LifeKept:
        return "the run keeps every life";
    case FairCheck::WarningShown:
        return "a hazard's warning shows";
    }
    return "";
}

namespace {

// The rooms that fail a check along the run today, each until it is mended. (The lead empties this
// list as the rooms' mends come in.)
// clang-format off
const std::vector<KnownRoomFault> kKnownRoomFaults = {
    {FairCheck::WarningShown, 4, 3, "a root trap peeks out with most of it right of the view, then strikes in sight"},
    {FairCheck::WarningShown, 4, 6, "a root trap peeks out with most of it right of the view, then strikes in sight"},
    {FairCheck::WarningShown, 4, 7, "root traps peek out with most of them right of the view, then strike in sight"},
    {FairCheck::WarningShown, 6, 7, "wall spikes wind up out of the view, then reach the hunter"},
};
// clang-format on

// Cells two kinds read as one drawing: the same cell, one inside the other from its corner, or
// stretches of one strip.
// clang-format off
const std::vector<SharedDrawing> kSharedDrawings = {
    {"data/common.png", "AimedFireball", "WaveSwooperFireball", "one fireball"},
    {"data/common.png", "ArcThrowerShot", "BreakPiece", "one rock chip"},
    {"data/common.png", "GroundWalker", "GroundWalkerRise", "the rising walker shows the walker's top"},
    {"data/stage2/graphics.png", "DriftingPlatform", "FloatingPlatform", "one platform"},
    {"data/stage3/graphics.png", "HomingBlade", "RingBlade", "one blade"},
    {"data/stage3/graphics.png", "JointedGiantRockfall", "SplashDrop", "one small stone"},
    {"data/stage4/graphics.png", "BlockDebris", "ChainFlail", "one iron ball"},
    {"data/stage5/graphics.png", "BlockDebris", "HubRope", "one rope strip: a cut rope's falling piece and the hub rope"},
    {"data/stage5/graphics.png", "ChainBoss", "ChainBossFirstForm", "one body for both forms"},
    {"data/stage5/graphics.png", "FallingChain", "HurtBox", "the chain that hurts is the falling chain"},
    {"data/stage6/graphics.png", "FinalBossBody", "FinalBossHurtbox", "the hit target is part of the body"},
};
// Cells of two kinds that the sheet's layout lays over each other, so that what both must show
// lies in the same pixels and no drawing can keep them apart: each with the cells and pixels.
const std::vector<SharedDrawing> kOverlapsTheSheetForces = {
    {"data/stage3/graphics.png", "BlockDebris", "BreakableFlame", "the wall block's chip (64, 36) 14x4 lies whole in the flame's cell (64, 32) 18x14, the chips beside it in the flames' cells but for their last rows"},
    {"data/stage3/graphics.png", "BreakableWallBlock", "ChainCrusher", "the wall block's look (64, 0) 32x36 is the left two thirds of the crusher's cell (64, 0) 48x24, read whole, and what lies under it"},
    {"data/stage3/graphics.png", "BreakableWallBlock", "ShuttlePlatform", "the shuttle's cell (64, 24) 32x8 lies whole in the wall block's look (64, 0) 32x36"},
    {"data/stage3/graphics.png", "ElevatorPlatform", "TurningPanelEdge", "the elevator's cell (0, 0) 32x16 is the top of the panel's face (0, 0) 26x64 and edge (26, 0) 6x64, each read whole"},
    {"data/stage3/graphics.png", "ElevatorPlatform", "TurningWallPanel", "the elevator's cell (0, 0) 32x16 is the top of the panel's face (0, 0) 26x64 and edge (26, 0) 6x64, each read whole"},
    {"data/stage3/graphics.png", "PoolBossLeaper", "PoolBossSplash", "the spray's cell (192, 430) 32x2 lies whole in the sinking leaper's cell read at its tallest, (192, 384) 32x48"},
    {"data/stage3/graphics.png", "TrailChainHead", "TurningPanelEdge", "the chain head's cell (32, 0) 16x19 lies whole in the panel's edge (32, 0) 6x64 and face (38, 0) 26x64, each read whole"},
    {"data/stage3/graphics.png", "TrailChainHead", "TurningWallPanel", "the chain head's cell (32, 0) 16x19 lies whole in the panel's edge (32, 0) 6x64 and face (38, 0) 26x64, each read whole"},
    {"data/stage3/graphics.png", "TrailChainLink", "TurningPanelEdge", "the chain link's cell (32, 19) 22x18 lies whole in the panel's edge (32, 0) 6x64 and face (38, 0) 26x64, each read whole"},
    {"data/stage3/graphics.png", "TrailChainLink", "TurningWallPanel", "the chain link's cell (32, 19) 22x18 lies whole in the panel's edge (32, 0) 6x64 and face (38, 0) 26x64, each read whole"},
    {"data/stage4/graphics.png", "ClimbConveyor", "PoleHurlerBossTorso", "the conveyor reads its strip, one pattern every 16 rows, 48 rows from row 80 to 96 (down to row 143): a whole turn of it lies in the rider's cell (248, 128) 20x42"},
};
// Cells of two kinds that take in each other's ink today, each until the picture is mended.
const std::vector<SharedDrawing> kKnownPictureFaults = {};
// clang-format on

} // namespace

const std::vector<KnownRoomFault>& knownRoomFaults() {
    return kKnownRoomFaults;
}

const std::vector<SharedDrawing>& sharedDrawings() {
    return kSharedDrawings;
}

const std::vector<SharedDrawing>& overlapsTheSheetForces() {
    return kOverlapsTheSheetForces;
}

const std::vector<SharedDrawing>& knownPictureFaults() {
    return kKnownPictureFaults;
}
