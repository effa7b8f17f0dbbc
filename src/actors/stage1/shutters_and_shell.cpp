// The shutter set piece: shutters drop (or extend) as they scroll into view and raise their flag
// once closed; scenery retracts until the fifth flag; a shell falls on its flag and its middle
// piece hatches a chaser that moves in eight directions.
#include "actors/stage1/shutters_and_shell.h"

#include <algorithm>
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace shutters_and_shell;

namespace {
// Drives a chain of set pieces linked by blackboard flags. A shutter that finishes closing writes
// its own flag; the scenery polls flag 5 to stop shrinking, and shell pieces poll the flag in
// their slot to start falling. A landed middle piece spawns the chaser and removes itself. Each
// update first moves the actor with the speed stored earlier, then runs its state, so new speeds
// show on the next frame.
constexpr int kExtendingShutter = 5; // extends in place and leaves a climb line
constexpr int kLateShutter = 3;      // waits until further left
constexpr int kChaserScore = 100;
constexpr int kShellMiddleCell = 11;

} // namespace

// --- ClosingShutter ----------------------------------------------------------------------------

void initClosingShutter(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
}

void updateClosingShutter(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[ShutterSpeedY]));
    const int flag = whole(a->vars[ShutterFlag]);
    switch (whole(a->vars[ShutterStateSlot])) {
    case 0:
        setCell(a, 32, 176);
        // In terms of x, an ordinary shutter starts at 256 or less and the late one at 96 or less.
        if ((a->x + 16 <= 272 && flag != kLateShutter) || (a->x + 16 <= 112 && flag == kLateShutter)) {
            a->vars[ShutterStateSlot] = 1;
            if (flag != kExtendingShutter) {
                // The door piece is left where the shutter stood, ahead by the player's step.
                spawnActor(KindShutterPiece, toI16(a->x + speedX(*player())), a->y, 32, 16);
                a->srcX = 0;
            } else {
                // Moving the top up by 6 while adding 6 to the height leaves the bottom edge in
                // place. srcY moves by the same amount, so the rows already visible do not shift.
                // setCell resets srcY on each waiting frame, so this must come after it.
                a->y -= 6;
                a->srcY -= 6;
                a->height += 6;
            }
        }
        break;
    case 1: {
        const int grow = whole(a->vars[ShutterGrowth]);
        // Only the extending shutter has a growth above 0 from this code. Its top stays put and
        // its bottom edge moves down, while srcY backs up equally, so the picture's last row stays
        // on that edge and new rows appear at the top.
        a->height += grow;
        a->srcY -= grow;
        // The bottom edge is not snapped to 184, so a fast shutter can stop a few pixels lower.
        // State 2 has no case, which means the sound, segment and flag happen once.
        if (a->y + a->height >= 184) {
            a->vars[ShutterSpeedY] = 0;
            a->vars[ShutterGrowth] = 0;
            a->vars[ShutterStateSlot] = 2;
            playSe(assets.seClose);
            if (flag == kExtendingShutter)
                addSegment(SegmentSetClimb, a->x + 16, 74, a->x + 16, 168, SegmentWall);
            writeFlag(a->vars[ShutterFlag], 1);
        } else if (whole(a->vars[ShutterClock]) % 3 == 0) {
            if (flag == kExtendingShutter)
                a->vars[ShutterGrowth] += 1;
            else
                a->vars[ShutterSpeedY] += 1;
        }
        a->vars[ShutterClock] += 1;
        break;
    }
    default:
        break;
    }
}

// --- ShutterPiece ------------------------------------------------------------------------------

void initShutterPiece(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
    setCell(a, 0, 160);
}

void updateShutterPiece(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
}

// --- RetractingScenery -------------------------------------------------------------------------

void initRetractingScenery(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    setCell(a, 64, 96);
}

void updateRetractingScenery(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[RetractStateSlot])) {
    case 0:
        if (a->x <= 272) a->vars[RetractStateSlot] = 1;
        break;
    case 1: {
        // It loses rows at its top, faster and faster, until the fifth flag stops it; it never
        // goes below nothing.
        const int step = std::min(whole(a->vars[RetractStep]), static_cast<int>(a->height));
        a->height -= step;
        a->srcY += step;
        // The flag is read after the shrink, so the frame that sees it set still loses one last
        // step.
        if (readFlag(5) == 0) {
            if (whole(a->vars[RetractClock]) % 3 == 0) a->vars[RetractStep] += 1;
        } else {
            a->vars[RetractStateSlot] = 2;
        }
        a->vars[RetractClock] += 1;
        break;
    }
    default:
        break;
    }
}

// --- FallingShellPiece -------------------------------------------------------------------------

void initFallingShellPiece(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcY = 144;
    // The piece works out its place from the 16-pixel grid in world coordinates. For widths 11, 11
    // and 10 at world x 160, 171 and 182, the first starts on a multiple of 16, the last ends on
    // 192, and the second does neither and becomes the middle. srcX records the answer and is
    // tested again after landing, so it must not change in between.
    const int worldX = stageRecord.cameraX + a->x;
    if (worldX % 16 == 0) {
        a->srcX = 0;
        a->vars[ShellJump] = -dxGetRand(2);
    } else if ((worldX + a->width) % 16 == 0) {
        a->srcX = 22;
        a->vars[ShellJump] = -dxGetRand(2);
    } else {
        a->srcX = kShellMiddleCell;
        if (whole(a->vars[ShellFlag]) == 3) a->facing = FacingLeft;
    }
}

void updateFallingShellPiece(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[ShellSpeedY]));
    switch (whole(a->vars[ShellStateSlot])) {
    case 0:
        if (readFlag(a->vars[ShellFlag]) == 1) {
            a->vars[ShellStateSlot] = 1;
            a->vars[ShellSpeedY] = a->vars[ShellJump]; // edge pieces jump a little as they come loose
        }
        break;
    case 1:
        if (a->y + a->height >= 224) {
            a->vars[ShellStateSlot] = 2;
            a->vars[ShellSpeedY] = 0;
            // The restarted clock times the flicker of the edge pieces, which are removed when it
            // reaches 41.
            a->vars[ShellClock] = 0;
        } else if (whole(a->vars[ShellClock]) % 3 == 1) {
            a->vars[ShellSpeedY] += 1;
        }
        break;
    case 2:
        // Without this stop, a removed edge piece would get a visible layer again below, and a
        // removed middle piece would spawn another chaser.
        if (a->layer == LayerDead) break;
        if (a->srcX == kShellMiddleCell) {
            spawnActor(KindEightWayChaser, toI16(a->x + speedX(*player()) - 3), a->y, 20, 20);
            a->layer = LayerDead;
        } else {
            a->layer = whole(a->vars[ShellClock]) % 3 == 0 ? LayerTrigger : LayerScenery;
            if (a->vars[ShellClock] > 40) a->layer = LayerDead;
        }
        break;
    default:
        break;
    }
    a->vars[ShellClock] += 1;
}

// --- EightWayChaser ----------------------------------------------------------------------------

namespace {

// The direction toward the player, one of eight, with a main axis at 1 and the other at 0.5.
void chooseDirection(ActorRecord* a) {
    const ActorRecord* p = player();
    const double dx = a->x - p->x - 6;
    const double dy = a->y - p->y - 6;
    const bool left = a->x - 6 > p->x;
    const bool below = a->y - 6 < p->y;
    double vx, vy;
    if (left && below) {
        if (std::fabs(dy) < dx)
            vx = -1, vy = 0.5;
        else
            vx = -0.5, vy = 1;
    } else if (left) {
        if (dx > dy)
            vx = -1, vy = -0.5;
        else
            vx = -0.5, vy = -1;
    } else if (below) {
        // Both distances are zero or negative here, so the greater one is the shorter. With dx -10
        // and dy -50, the vertical axis leads.
        if (dx > dy)
            vx = 0.5, vy = 1;
        else
            vx = 1, vy = 0.5;
    } else {
        if (std::fabs(dx) > dy)
            vx = 1, vy = -0.5;
        else
            vx = 0.5, vy = -1;
    }
    a->vars[ChaserDirX] = vx;
    a->vars[ChaserDirY] = vy;
}

// A half step moves a pixel on even frames only; a whole step every frame.
double axisStep(double component, int t) {
    // The speeds reach the move through toI16, which cannot carry a half, so 0.5 becomes 1 on even
    // frames and 0 on odd ones.
    if (std::fabs(component) < 1) return t % 2 == 0 ? 2 * component : 0;
    return component;
}
} // namespace

void initEightWayChaser(ActorRecord* a) {
    setBody(a, {.layer = LayerScenery,
                .picture = stageRecord.stagePicture,
                .cellX = 72,
                .hit = {4, 4, wrap16(a->width - 8), wrap16(a->height - 6)},
                .hitPoints = 10,
                .damage = 2});
    a->drawMode = DrawModeStretched;
    a->vars[VarDrawW] = 15;
    a->vars[VarDrawH] = 15;
}

namespace {

// Struck: it drops off the screen, bursting as it goes.
void chaserSinks(ActorRecord* a, int t) {
    // srcY also marks that the score has been given: it is set to 40 before the reward, and later
    // sinking frames skip the block. ChaserSpeedX is left alone, so the fall keeps the last
    // sideways drift.
    if (a->srcY != 40) {
        a->srcY = 40;
        rewardDefeat(kChaserScore);
    }
    if (a->layer != LayerDead) {
        a->layer = LayerScenery;
        if (t % 3 == 0) {
            a->vars[ChaserSpeedY] += 1;
            // Inside the test for multiples of 3, this leaves one burst every six frames.
            if (t % 2 == 0) spawnBurst(a->x + 2, a->y + 2);
        }
        if (belowView(a)) a->layer = LayerDead;
    }
}

// It grows out of the shell while rising, then settles and can be hit.
void chaserGrows(ActorRecord* a, int frame) {
    if (a->vars[VarDrawW] < a->width) {
        if (frame % 2 == 1) {
            a->srcY = a->facing == FacingRight ? 40 : 60;
            a->vars[VarDrawW] += 1;
            a->vars[VarDrawH] += 1;
            // The drawn size grows by one, so moving the corner back on every second step keeps
            // the picture roughly centred. From 15 to 20, the corner moves at 17 and 19.
            if (whole(a->vars[VarDrawW]) % 2 == 1) {
                a->x -= 1;
                a->y -= 1;
            }
        }
        a->vars[ChaserSpeedY] = -4; // it rises while it grows
    }
    // This is not an else: the frame that completes the growth also begins the slowing. With a
    // width of 20 and a clock starting at 0, growth ends at frame 9 with the speed going from -4
    // to -3, and it reaches 0 at frame 18.
    if (a->vars[VarDrawW] >= a->width) {
        a->drawMode = DrawModeSprite;
        a->srcY = 40;
        if (frame % 3 == 0) a->vars[ChaserSpeedY] += 1;
        if (a->vars[ChaserSpeedY] >= 0) {
            a->vars[ChaserStateSlot] = ChaserChoose;
            a->vars[ChaserSpeedY] = -1;
            if (a->layer != LayerDead) a->layer = LayerEnemy;
        }
    }
}

void chaserChooses(ActorRecord* a, int frame) {
    a->vars[ChaserSpeedX] = 0;
    a->vars[ChaserSpeedY] = 0;
    // After a move the clock restarts, so the pause lasts 20 frames, but a chaser over a side edge
    // of the screen picks a direction at once.
    if (frame % 20 == 0 || a->x < 0 || a->x + a->width > kScreenW) {
        chooseDirection(a);
        a->vars[ChaserStateSlot] = ChaserMove;
        a->vars[ChaserClock] = 0;
    }
}

void chaserMoves(ActorRecord* a, int frame) {
    // The clock is zeroed on entry and then advanced by update, so the first moving frame is 1. A
    // frame of 0 would pass this test and end the move immediately.
    if (frame % 50 == 0) {
        a->vars[ChaserStateSlot] = ChaserChoose;
        a->vars[ChaserClock] = 0;
    } else {
        a->vars[ChaserSpeedX] = axisStep(a->vars[ChaserDirX], frame);
        a->vars[ChaserSpeedY] = axisStep(a->vars[ChaserDirY], frame);
    }
}

// Knocked up and away from the player, slowing to a stop.
void chaserRecoils(ActorRecord* a, int frame) {
    if (frame == 0) {
        a->vars[ChaserSpeedX] = (a->x + 10 > player()->x + 16) ? 4 : -4;
        a->vars[ChaserSpeedY] = -3;
    } else if (frame % 4 == 3 && a->vars[ChaserSpeedX] != 0) {
        a->vars[ChaserSpeedX] += a->vars[ChaserSpeedX] > 0 ? -1 : 1;
    }
    if (a->vars[ChaserSpeedX] == 0) {
        a->vars[ChaserSpeedY] = 0;
        a->vars[ChaserStateSlot] = ChaserChoose;
    }
}

} // namespace

void updateEightWayChaser(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[ChaserSpeedX]), toI16(a->vars[ChaserSpeedY]));
    // Its cells are drawn facing the other way from the rest.
    a->facing = (a->x + 10 > player()->x + 16) ? FacingRight : FacingLeft;

    if (a->hitPoints <= 0) {
        chaserSinks(a, whole(a->vars[ChaserClock]));
        a->vars[ChaserClock] += 1;
        return;
    }

    // This must run before frame is read below: the recoil gives its kick only at frame 0. Another
    // hit during a recoil starts it again.
    if (a->vars[ChaserLastHitPoints] > a->hitPoints) { // hit since the last frame
        a->vars[ChaserStateSlot] = ChaserRecoil;
        a->vars[ChaserClock] = 0;
    }
    a->vars[ChaserLastHitPoints] = a->hitPoints;
    const int frame = whole(a->vars[ChaserClock]);
    const int16_t blink = static_cast<int16_t>(20 * loopCell(frame, 6, 2));

    switch (whole(a->vars[ChaserStateSlot])) {
    case ChaserGrow:
        chaserGrows(a, frame);
        break;
    case ChaserChoose:
        a->srcY = blink;
        chaserChooses(a, frame);
        break;
    case ChaserMove:
        a->srcY = blink;
        chaserMoves(a, frame);
        break;
    case ChaserRecoil:
        a->srcY = blink;
        chaserRecoils(a, frame);
        break;
    default:
        break;
    }
    a->vars[ChaserClock] += 1;
}
