// The spike shaft: a tall room lined with timed wall spikes, climbed on a shuttle platform. Its
// director sets the room up on its first frame (on NORMAL it opens a passage the harder settings
// keep closed), runs the clock the spikes fire by, steers the camera through the shaft and fades
// the song out near the way out.
#include "actors/stage6/spike_shaft.h"

#include <algorithm>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"
#include "platform/pxtone.h"

namespace {

struct SpikePlace {
    int16_t x, y;
    int phase, delay;
};
// clang-format off
constexpr SpikePlace kSpikes[] = {
    {296, 144, 60, 0},   {360, 144, 20, 0},  {552, 224, 5, 0},    {616, 80, 170, 0},
    {616, 112, 40, 0},   {920, 192, 75, 0},  {920, 160, 195, 0},  {920, 128, 135, 180},
    {664, 96, 135, 180}, {664, 64, 20, 0},   {920, 32, 70, 0},    {920, 0, 150, 0},
};
// clang-format on
constexpr int kCreepStartX = 608; // the camera stops following sideways here
constexpr int kCreepEndX = 640;   // and creeps on to here
constexpr int kTopWorldY = 152;   // standing above this, the hunter is at the top of the shaft
constexpr int kFadeCameraX = 160; // the song fades once the camera is back this far left
constexpr int kSongStopFrame = 150;

void setUp() {
    for (const SpikePlace& s : kSpikes)
        spawnActor(KindWallSpikeTrap, s.x, s.y, 16, 8, s.phase, s.delay);
    spawnActor(KindShuttlePlatform, 720, 200, 32, 8, 0, 0, 0, 0, 0, 1);
    // The damage box lies far below the room on NORMAL.
    const int d = settings.difficulty;
    spawnActor(KindHurtBox, 624, toI16(128 + 400 * (1 - (d * d) % 3)), 48, 16, 8);
    for (int16_t x = 0; x < 3; ++x)
        spawnActor(KindHurtBox, x, 260, 1, 1);
}

void climb(ActorRecord* a) {
    ActorRecord* p = player();
    if (stageRecord.cameraX >= kCreepStartX) {
        play.scrollLock = ScrollLockX;
        if (stageRecord.cameraX < kCreepEndX) {
            stageRecord.cameraX = wrap16(stageRecord.cameraX + 1);
            p->x = wrap16(p->x - 1);
        }
    }
    if (airClock(*p) == 0 && stageRecord.cameraY + p->y < kTopWorldY) {
        a->vars[ShaftState] = ShaftTop;
        play.scrollLock = ScrollLockY;
    }
}

void atTheTop(ActorRecord* a) {
    ActorRecord* p = player();
    if (stageRecord.cameraY > 0) {
        const int step = std::min<int>(4, stageRecord.cameraY);
        stageRecord.cameraY = wrap16(stageRecord.cameraY - step);
        p->y = wrap16(p->y + step);
    }
    const uint32_t pause = settings.pausePadMask;
    const bool pausePressed = (input.inputMask & pause) != 0 && (input.prevInputMask & pause) == 0;
    if (a->vars[ShaftMusicClock] == 0 && stageRecord.cameraX <= kFadeCameraX) {
        a->vars[ShaftMusicClock] = 1;
        pxtone_Tune_Fadeout(2000);
    } else if (a->vars[ShaftMusicClock] == kSongStopFrame || (a->vars[ShaftMusicClock] > 0 && pausePressed)) {
        // Paused during the fade, the song is let go at once: nothing resumes afterwards.
        pxtone_Tune_Stop();
        pxtone_Tune_Release();
    }
    if (a->vars[ShaftMusicClock] > 0) a->vars[ShaftMusicClock] += 1;
}

} // namespace

void initWallSpikeShaftDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    play.scrollLock = ScrollLockY;
    if (settings.difficulty == DifficultyNormal) {
        for (int i = 0; i <= 4; ++i) {
            rewriteTileAt(1, 1398 + i, 0);
            rewriteTileAt(1, 1458 + i, 0);
        }
    }
}

void updateWallSpikeShaftDirector(ActorRecord* a) {
    if (removedThisPass(a)) return;
    switch (whole(a->vars[ShaftState])) {
    case ShaftSetUp:
        a->vars[ShaftState] = ShaftClimb;
        setUp();
        break;
    case ShaftClimb:
        climb(a);
        break;
    case ShaftTop:
        atTheTop(a);
        break;
    default:
        break;
    }
    writeFlag(kFlagShaftClock, readFlag(kFlagShaftClock) + 1);
}
