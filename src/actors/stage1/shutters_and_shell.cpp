// The shutter set piece: shutters drop (or extend) as they scroll into view and raise their flag
// once closed; scenery retracts until the fifth flag; a shell falls on its flag and its middle
// piece hatches a chaser that moves in eight directions.
#include <algorithm>
#include <cmath>

#include "actors/stage1/stage1_common.h"
#include "actors/stage1/stage1_kinds.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace stage1;

namespace {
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
    moveActorScrolled(a, 0, toI16(a->vars[3]));
    const int flag = whole(a->vars[0]);
    switch (whole(a->vars[2])) {
    case 0:
        a->srcX = 32;
        a->srcY = 176;
        if ((a->x + 16 <= 272 && flag != kLateShutter) || (a->x + 16 <= 112 && flag == kLateShutter)) {
            a->vars[2] = 1;
            if (flag != kExtendingShutter) {
                // The door piece is left where the shutter stood, ahead by the player's step.
                spawnActor(KindShutterPiece, toI16(a->x + player()->vars[2]), a->y, 32, 16);
                a->srcX = 0;
            } else {
                a->y -= 6;
                a->srcY -= 6;
                a->height += 6;
            }
        }
        break;
    case 1: {
        const int grow = whole(a->vars[4]);
        a->height += grow;
        a->srcY -= grow;
        if (a->y + a->height >= 184) {
            a->vars[3] = 0;
            a->vars[4] = 0;
            a->vars[2] = 2;
            playSe(assets.seClose);
            if (flag == kExtendingShutter)
                addSegment(SegmentSetClimb, a->x + 16, 74, a->x + 16, 168, SegmentWall);
            writeFlag(a->vars[0], 1);
        } else if (whole(a->vars[1]) % 3 == 0) {
            if (flag == kExtendingShutter)
                a->vars[4] += 1;
            else
                a->vars[3] += 1;
        }
        a->vars[1] += 1;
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
    a->srcX = 0;
    a->srcY = 160;
}

void updateShutterPiece(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
}

// --- RetractingScenery -------------------------------------------------------------------------

void initRetractingScenery(ActorRecord* a) {
    a->layer = LayerAboveTile3;
    a->picture = stageRecord.stagePicture;
    a->srcX = 64;
    a->srcY = 96;
}

void updateRetractingScenery(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[0])) {
    case 0:
        if (a->x <= 272) a->vars[0] = 1;
        break;
    case 1: {
        // It loses rows at its top, faster and faster, until the fifth flag stops it; it never
        // goes below nothing.
        const int step = std::min(whole(a->vars[4]), static_cast<int>(a->height));
        a->height -= step;
        a->srcY += step;
        if (readFlag(5) == 0) {
            if (whole(a->vars[1]) % 3 == 0) a->vars[4] += 1;
        } else {
            a->vars[0] = 2;
        }
        a->vars[1] += 1;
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
    const int worldX = stageRecord.cameraX + a->x;
    if (worldX % 16 == 0) {
        a->srcX = 0;
        a->vars[5] = -dxGetRand(2);
    } else if ((worldX + a->width) % 16 == 0) {
        a->srcX = 22;
        a->vars[5] = -dxGetRand(2);
    } else {
        a->srcX = kShellMiddleCell;
        if (whole(a->vars[0]) == 3) a->facing = FacingLeft;
    }
}

void updateFallingShellPiece(ActorRecord* a) {
    moveActorScrolled(a, 0, toI16(a->vars[3]));
    switch (whole(a->vars[2])) {
    case 0:
        if (readFlag(a->vars[0]) == 1) {
            a->vars[2] = 1;
            a->vars[3] = a->vars[5]; // edge pieces jump a little as they come loose
        }
        break;
    case 1:
        if (a->y + a->height >= 224) {
            a->vars[2] = 2;
            a->vars[3] = 0;
            a->vars[4] = 0;
        } else if (whole(a->vars[4]) % 3 == 1) {
            a->vars[3] += 1;
        }
        break;
    case 2:
        if (a->layer == LayerDead) break;
        if (a->srcX == kShellMiddleCell) {
            spawnActor(KindEightWayChaser, toI16(a->x + player()->vars[2] - 3), a->y, 20, 20);
            a->layer = LayerDead;
        } else {
            a->layer = whole(a->vars[4]) % 3 == 0 ? LayerTrigger : LayerScenery;
            if (a->vars[4] > 40) a->layer = LayerDead;
        }
        break;
    default:
        break;
    }
    a->vars[4] += 1;
}

// --- EightWayChaser ----------------------------------------------------------------------------

namespace {
enum ChaserState { ChaserGrow = 0, ChaserChoose = 1, ChaserMove = 2, ChaserRecoil = 3 };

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
    a->vars[4] = vx;
    a->vars[5] = vy;
}

// A half step moves a pixel on even frames only; a whole step every frame.
double axisStep(double component, int t) {
    if (std::fabs(component) < 1) return t % 2 == 0 ? 2 * component : 0;
    return component;
}
} // namespace

void initEightWayChaser(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    a->srcX = 72;
    a->hitX = 4;
    a->hitY = 4;
    a->hitW = a->width - 8;
    a->hitH = a->height - 6;
    a->hitPoints = 10;
    a->damage = 2;
    a->drawMode = DrawModeStretched;
    a->vars[10] = 15;
    a->vars[11] = 15;
}

void updateEightWayChaser(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[2]), toI16(a->vars[3]));
    a->facing = (a->x + 10 > player()->x + 16) ? FacingRight : FacingLeft;
    const int t = whole(a->vars[1]);

    if (a->hitPoints <= 0) {
        if (a->srcY != 40) {
            playSe(assets.seDestroy);
            a->srcY = 40;
            status.score += kChaserScore;
        }
        if (a->layer != LayerDead) {
            a->layer = LayerScenery;
            if (t % 3 == 0) {
                a->vars[3] += 1;
                if (t % 2 == 0) spawnBurst(a->x + 2, a->y + 2);
            }
            if (a->y > 240) a->layer = LayerDead;
        }
        a->vars[1] += 1;
        return;
    }

    if (a->vars[6] > a->hitPoints) { // hit since the last frame
        a->vars[0] = ChaserRecoil;
        a->vars[1] = 0;
    }
    a->vars[6] = a->hitPoints;
    const int frame = whole(a->vars[1]);
    const int16_t blink = static_cast<int16_t>(20 * ((frame / 6) % 2));

    switch (whole(a->vars[0])) {
    case ChaserGrow:
        if (a->vars[10] < a->width) {
            if (frame % 2 == 1) {
                a->srcY = a->facing == FacingRight ? 40 : 60;
                a->vars[10] += 1;
                a->vars[11] += 1;
                if (whole(a->vars[10]) % 2 == 1) {
                    a->x -= 1;
                    a->y -= 1;
                }
            }
            a->vars[3] = -4; // it rises while it grows
        }
        if (a->vars[10] >= a->width) {
            a->drawMode = DrawModeSprite;
            a->srcY = 40;
            if (frame % 3 == 0) a->vars[3] += 1;
            if (a->vars[3] >= 0) {
                a->vars[0] = ChaserChoose;
                a->vars[3] = -1;
                if (a->layer != LayerDead) a->layer = LayerEnemy;
            }
        }
        break;
    case ChaserChoose:
        a->srcY = blink;
        a->vars[2] = 0;
        a->vars[3] = 0;
        if (frame % 20 == 0 || a->x < 0 || a->x + a->width > 320) {
            chooseDirection(a);
            a->vars[0] = ChaserMove;
            a->vars[1] = 0;
        }
        break;
    case ChaserMove:
        a->srcY = blink;
        if (frame % 50 == 0) {
            a->vars[0] = ChaserChoose;
            a->vars[1] = 0;
        } else {
            a->vars[2] = axisStep(a->vars[4], frame);
            a->vars[3] = axisStep(a->vars[5], frame);
        }
        break;
    case ChaserRecoil:
        a->srcY = blink;
        if (frame == 0) {
            a->vars[2] = (a->x + 10 > player()->x + 16) ? 4 : -4; // away from the player
            a->vars[3] = -3;
        } else if (frame % 4 == 3 && a->vars[2] != 0) {
            a->vars[2] += a->vars[2] > 0 ? -1 : 1;
        }
        if (a->vars[2] == 0) {
            a->vars[3] = 0;
            a->vars[0] = ChaserChoose;
        }
        break;
    default:
        break;
    }
    a->vars[1] += 1;
}
