// The throne room's scene. While the hunter walks left the director guides the camera; near the
// left end it takes the controls away, pans to the room's edge, swaps the room's tile picture and
// clears a strip of tiles, dims the room to black and sets the scene: a dark backdrop, a figure that
// melts away while the boss song starts, and the drops it sheds, which flow upward and are mirrored
// on the floor. When the last marked drop has gone the room brightens, the controls come back, the
// gauge fills and the throne boss appears. Burning props run down and go when the scene begins.
// The room does not scroll during the scene: its actors never make up for camera moves.
#include "actors/stage6/throne_room.h"

#include <algorithm>

#include <initializer_list>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/stage6/throne_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

constexpr int kWalkInLockX = 672;  // left of this the camera no longer follows down
constexpr int kCatchUpFromX = 688; // between this and 784 the camera catches up with a low hunter
constexpr int kCatchUpToX = 784;
constexpr int kPanStartX = 128;     // the scene begins on the first frame the camera is this far left
constexpr int kSwapFrame = 60;      // the pan's frame that swaps the tile picture
constexpr int kEdgeWaitFrames = 90; // frames at the left edge before the room dims
constexpr int kSwarmSize = 32;

bool sceneClosing() {
    return whole(readFlag(kFlagScene)) == SceneClosing;
}

void setTileTints(int value) {
    const auto v = static_cast<uint8_t>(std::clamp(value, 0, 255));
    render.tileTint1 = {v, v, v};
    render.tileTint23 = {v, v, v};
}

void walkIn(ActorRecord* a) {
    ActorRecord* p = player();
    const int cx = stageRecord.cameraX;
    if (cx < kWalkInLockX) {
        play.scrollLock = ScrollLockY;
        if (stageRecord.cameraY > 0) {
            const int step = stageRecord.cameraY == 1 ? 1 : 2;
            stageRecord.cameraY = wrap16(stageRecord.cameraY - step);
            p->y = wrap16(p->y + step);
        }
        if (cx <= kPanStartX) {
            a->vars[ThronePhase] = ThronePan;
            a->vars[ThroneClock] = 0;
            pxtone_Tune_Fadeout(3000);
            play.scrollLock = ScrollLockBoth;
            input.inputEnabled = 0;
        }
    } else if (cx > kCatchUpFromX && cx < kCatchUpToX) {
        play.scrollLock = 0;
        if (p->y > 96) {
            stageRecord.cameraY = wrap16(stageRecord.cameraY + 2);
            p->y = wrap16(p->y - 2);
        }
    }
}

// The new tile picture and the strip of tiles cleared with it.
void swapTilePicture(ActorRecord* a) {
    dxDeleteGraph(stageRecord.tilePicture);
    stageRecord.tilePicture = loadGraphOrReport(kThroneTilePicture);
    for (a->scratch = 0; a->scratch < 20; ++a->scratch) {
        rewriteTileAt(5, a->scratch, 0);
        if (a->scratch >= 7 && a->scratch <= 12) rewriteTileAt(3, a->scratch, 0);
    }
}

// The pan: the picture is swapped at its 60th frame whatever the camera's place, then the camera
// slides to the left edge, where 90 frames are counted before the room dims.
void pan(ActorRecord* a) {
    if (stageRecord.cameraX == 0) {
        if (a->scratch == kEdgeWaitFrames) {
            writeFlag(kFlagScene, SceneSet);
            a->vars[ThroneClock] = 0;
            a->vars[ThronePhase] = ThroneDim;
        }
        a->scratch += 1;
    }
    if (a->vars[ThroneClock] == kSwapFrame) {
        swapTilePicture(a);
    } else if (a->vars[ThroneClock] > kSwapFrame && stageRecord.cameraX > 0) {
        stageRecord.cameraX = wrap16(stageRecord.cameraX - 1);
        player()->x = wrap16(player()->x + 1);
        a->scratch = 0;
    }
}

void setTheScene(ActorRecord* a) {
    for (int e : {kFlagSwarm1X, kFlagSwarm2X})
        writeFlag(e, 96);
    for (int e : {kFlagSwarm1Y, kFlagSwarm2Y})
        writeFlag(e, 112);
    writeFlag(kFlagSwarm1Mode, SwarmHidden);
    writeFlag(kFlagSwarm2Mode, SwarmHidden);
    for (int i = 0; i < kSwarmSize; ++i) {
        const bool first = i < 16;
        const int radius = i % 16 < 8 ? 320 : 640;
        spawnActor(KindRingSwarmMember, 1000, 1000, 26, 14, 0, first ? kFlagSwarm1Mode : kFlagSwarm2Mode,
                   first ? kFlagSwarm1X : kFlagSwarm2X, first ? kFlagSwarm1Y : kFlagSwarm2Y, i, radius);
    }
    spawnActor(KindThroneRoomBackdrop, 124, 128, 72, 80);
    spawnActor(KindMeltingFigure, 150, 152, 20, 48);
    a->vars[ThronePhase] = ThroneScene;
    a->vars[ThroneClock] = 0;
}

void dim(ActorRecord* a) {
    if (render.tileTint1.r > 0 && whole(a->vars[ThroneClock]) % 6 == 0) setTileTints(render.tileTint1.r - 51);
    if (render.tileTint1.r == 0) setTheScene(a);
}

void scene(ActorRecord* a) {
    if (a->vars[ThroneClock] < 51) {
        setTileTints(render.tileTint1.r + 2);
    } else if (whole(readFlag(kFlagScene)) == SceneDropsGone) {
        if (render.tileTint1.r < 210) {
            setTileTints(render.tileTint1.r + 1);
            input.inputEnabled = 1;
        } else {
            a->vars[ThronePhase] = ThroneFight;
            a->vars[ThroneClock] = 0;
            status.bossHp = kBossMaxHp;
        }
    }
}

void fight(ActorRecord* a) {
    if (whole(readFlag(kFlagScene)) < SceneBossDown) {
        if (status.bossGaugeY < 8 && status.bossHp > 0) status.bossGaugeY += 1;
        if (a->vars[ThroneClock] == 20) spawnActor(KindThroneBoss, 0, 0, 32, 80);
    } else {
        stageRecord.shakeOffset = whole(a->vars[ThroneClock]) % 3;
    }
}

// The drops' cells alternate between two rows every four frames.
void dropletRow(ActorRecord* a) {
    a->srcY = toI16(320 + 6 * ((whole(a->vars[DropletClock]) / 4) % 2));
}

void drop(ActorRecord* a) {
    if (a->vars[DropletHasMirror] == 0) {
        a->vars[DropletHasMirror] = 1;
        spawnActor(KindFlowingDroplet, a->x, a->y, 10, 6, 1, 0, whole(a->vars[DropletDriftX]), 0,
                   whole(a->vars[DropletSlot]));
    }
    if (whole(a->vars[DropletClock]) % 3 == 2) a->x = wrap16(a->x + whole(a->vars[DropletDriftX]));
    a->y = wrap16(a->y + whole(a->vars[DropletSpeedY]));
    if (a->vars[DropletSpeedY] > -2) a->vars[DropletSpeedY] -= 0.1;
    writeFlag(a->vars[DropletSlot], a->y);
    writeFlag(a->vars[DropletSlot] + 1, a->x);
    if (a->y + a->height < 0) {
        a->layer = LayerDead;
        if (a->vars[DropletSlot] == kLastDropSlot) writeFlag(kFlagScene, SceneDropsGone);
    }
}

// The mirror image of a drop on the floor: below the floor line, 0.6 times as far below as the
// drop is above, stretched wider the lower it lies, and fading in once well below the line.
void mirror(ActorRecord* a) {
    const double dropY = readFlag(a->vars[DropletSlot]), dropX = readFlag(a->vars[DropletSlot] + 1);
    a->y = toI16((kMirrorFloorY - dropY) * 18 / 30 + kMirrorFloorY - a->height - 1);
    a->vars[DropletStretch] = (2.0 * (a->y - kMirrorFloorY) + 32) / 32;
    a->vars[VarDrawW] = a->vars[DropletStretch] * a->width;
    a->x = toI16(1 + (dropX - 144) * a->vars[DropletStretch] + 119 + (25 - (a->y - kMirrorFloorY)));
    if (a->y > 192 && a->tintR < 255) {
        const auto t = static_cast<uint8_t>(std::min(255, a->tintR + 5));
        a->tintR = a->tintG = a->tintB = t;
    }
    if (a->y > kScreenH) a->layer = LayerDead;
}

struct MeltStep {
    int frame;
    int srcY, dy, height;
    struct Drop {
        int dx, y, drift, slot;
    } drops[4];
    int dropCount;
};
// clang-format off
constexpr MeltStep kMelt[] = {
    {180, 278, 6, 38, {{13, 154, 0, 1}}, 1},
    {190, 284, 6, 27, {{3, 159, -1, 3}, {13, 159, 0, 5}, {23, 159, 1, 7}}, 3},
    {200, 290, 6, 19, {{7, 165, -1, 9}, {19, 165, 1, 11}}, 2},
    {210, 295, 5, 11, {{8, 170, -1, 13}, {18, 170, 1, 15}}, 2},
    {220, 300, 5, 3, {{13, 175, 0, 17}}, 1},
    {230, 0, 0, 0, {{13, 180, 0, 19}}, 1},
};
// clang-format on

} // namespace

// --- ThroneRoomDirector ------------------------------------------------------------------------------

void initThroneRoomDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    if (pxtone_Tune_IsStreaming() == 0) playBgm("bgm\\14.ptcop");
}

void updateThroneRoomDirector(ActorRecord* a) {
    switch (whole(a->vars[ThronePhase])) {
    case ThroneWalkIn:
        walkIn(a);
        break;
    case ThronePan:
        pan(a);
        break;
    case ThroneDim:
        dim(a);
        break;
    case ThroneScene:
        scene(a);
        break;
    case ThroneFight:
        fight(a);
        break;
    default:
        break;
    }
    if (sceneClosing()) a->layer = LayerDead;
    a->vars[ThroneClock] += 1;
}

// --- ThroneRoomProp ----------------------------------------------------------------------------------

void initThroneRoomProp(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 274, 0);
}

void updateThroneRoomProp(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int t = whole(a->vars[PropClock]);
    if (a->vars[PropState] == 0) {
        const int cell = 274 + 26 * ((t / 2) % 4);
        a->srcX = toI16(cell == 352 ? 300 : cell);
        if (readFlag(kFlagScene) > 0) {
            a->vars[PropState] = 1;
            a->vars[PropClock] = 0;
            a->srcX = 326;
        }
    } else if (t % 4 == 0) {
        a->srcX = toI16(a->srcX - 26);
        if (a->srcX < 248) a->layer = LayerDead;
    }
    a->vars[PropClock] += 1;
}

// --- ThroneRoomBackdrop ------------------------------------------------------------------------------

void initThroneRoomBackdrop(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    setCell(a, 108, 160);
    a->tintR = a->tintG = a->tintB = 0;
    a->vars[BackdropY] = a->y;
}

void updateThroneRoomBackdrop(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    a->y = toI16(stageRecord.shakeOffset + a->vars[BackdropY]);
    if (a->tintR < 255) {
        const auto t = static_cast<uint8_t>(std::min(255, a->tintR + 5));
        a->tintR = a->tintG = a->tintB = t;
    }
    if (sceneClosing()) a->layer = LayerDead;
}

// --- MeltingFigure -----------------------------------------------------------------------------------

void initMeltingFigure(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 174, 272);
}

void updateMeltingFigure(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    const int t = whole(a->vars[FigureClock]);
    if (t == 128) a->srcX = 194, a->width = 28, a->x = wrap16(a->x - 4);
    if (t == 136) {
        a->srcX = 222, a->width = 36, a->x = wrap16(a->x - 4);
        playBgm("bgm\\vespern.ptcop");
    }
    for (const MeltStep& m : kMelt) {
        if (m.frame != t) continue;
        if (m.height > 0) {
            a->srcY = toI16(m.srcY);
            a->y = wrap16(a->y + m.dy);
            a->height = toI16(m.height);
        } else {
            a->layer = LayerDead;
        }
        for (int i = 0; i < m.dropCount; ++i) {
            const MeltStep::Drop& d = m.drops[i];
            spawnActor(KindFlowingDroplet, wrap16(a->x + d.dx), toI16(d.y), 10, 6, 0, 0, d.drift, 0, d.slot);
        }
    }
    a->vars[FigureClock] += 1;
}

// --- FlowingDroplet ----------------------------------------------------------------------------------

void initFlowingDroplet(ActorRecord* a) {
    a->picture = stageRecord.stagePicture;
    a->layer = LayerAboveTile2;
    a->srcY = 320;
    if (a->vars[DropletMirror] == 0) {
        a->srcX = 172;
        a->vars[DropletSpeedY] = -1;
    } else {
        a->srcX = 182;
        a->drawMode = DrawModeStretched;
        a->vars[VarDrawW] = a->width;
        a->vars[VarDrawH] = 4;
        a->tintR = a->tintG = a->tintB = 0;
    }
}

void updateFlowingDroplet(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[DropletMirror] == 0)
        drop(a);
    else
        mirror(a);
    dropletRow(a);
    a->vars[DropletClock] += 1;
}
