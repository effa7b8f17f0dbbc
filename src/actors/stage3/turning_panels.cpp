// Stage 3's wall panels that turn over like doors on a vertical axis: the drawn width narrows to
// nothing, the other face shows and it widens again, while a thin edge, the panel seen side-on,
// shows beside it. In room 3 every panel turns every 140 frames and its edge hurts; in the pool
// boss's room each pair turns once, after the boss has gone, and so opens the way on. Panels come
// in pairs: the one the room places makes its partner beside it, facing the other way. Each panel
// publishes its x and drawn width on the blackboard, from which its edge places itself.
#include "actors/stage3/turning_panels.h"

#include "actors/kind_table.h"
#include "actors/stage3/pool_boss.h"
#include "core/io.h"
#include "core/state.h"

using namespace panels;

namespace {

constexpr int kPeriodicRoom = 3;
constexpr int kPoolBossRoom = 4;

bool inPoolBossRoom() {
    return stageRecord.room == kPoolBossRoom;
}
bool inPeriodicRoom() {
    return stageRecord.room == kPeriodicRoom;
}

bool facesRight(const ActorRecord* a) {
    return a->facing == FacingRight;
}

// The face shown switches, and the picture shifts by 5 px so that the turn keeps its axis.
void switchFace(ActorRecord* a) {
    if (a->srcX == kFaceRightX) {
        a->srcX = kFaceLeftX;
        a->x = wrap16(a->x + 5);
    } else {
        a->srcX = kFaceRightX;
        a->x = wrap16(a->x - 5);
    }
}

void startTurn(ActorRecord* a) {
    const int t = whole(a->vars[PanelClock]);
    const bool periodic = t % kTurnPeriod == kTurnStart && inPeriodicRoom();
    const bool opening = a->srcX != kFaceRightX &&
                         readFlag(poolboss::kFlagProgress) == poolboss::kProgressGone && inPoolBossRoom();
    if (!periodic && !opening) return;
    a->vars[PanelTurn] = PanelNarrowFast;
    if (a->layer == LayerDead) return;
    if (facesRight(a))
        spawnActor(KindTurningPanelEdge, wrap16(a->x + a->width + cameraScrollX()), a->y, 6, kPanelHeight,
                   whole(a->vars[PanelEntry]), 0, kEdgeCellRightX);
    else
        spawnActor(KindTurningPanelEdge, wrap16(a->x + cameraScrollX()), a->y, 6, kPanelHeight,
                   whole(a->vars[PanelEntry]), 0, kEdgeCellLeftX);
}

void turnStep(ActorRecord* a) {
    double& w = a->vars[PanelDrawW];
    const double s = a->vars[PanelSpeed];
    switch (whole(a->vars[PanelTurn])) {
    case PanelStill:
        startTurn(a);
        break;
    case PanelNarrowFast:
        w -= s;
        if (!facesRight(a)) a->x = toI16(a->x + s);
        if (w <= 0) {
            w = 0;
            a->vars[PanelTurn] = PanelWidenFast;
            switchFace(a);
        }
        break;
    case PanelWidenFast:
        w += s;
        if (facesRight(a)) a->x = toI16(a->x - s);
        if (w < 15) break;
        if (inPoolBossRoom()) {
            // Turned once, it stays open and tells the trigger the way is free.
            a->vars[PanelTurn] = PanelStill;
            writeFlag(poolboss::kFlagProgress, poolboss::kProgressPanelsTurned);
            break;
        }
        w = 15;
        a->vars[PanelTurn] = PanelNarrowSlow;
        if (a->x < 352 && a->x + w > -32) playSe(assets.seQuake);
        if (!facesRight(a)) a->x = wrap16(a->x - 1);
        break;
    case PanelNarrowSlow:
        w -= 1;
        if (facesRight(a)) a->x = wrap16(a->x + 1);
        if (w <= 0) {
            w = 0;
            a->vars[PanelTurn] = PanelWidenSlow;
            switchFace(a);
        }
        break;
    case PanelWidenSlow:
        w += 1;
        if (!facesRight(a)) a->x = wrap16(a->x - 1);
        if (w >= a->width) {
            w = a->width;
            a->vars[PanelTurn] = PanelStill;
        }
        break;
    default:
        break;
    }
}

// The edge's place against its panel: beside its right end or its left end by the side it is on.
void placeEdge(ActorRecord* a, double panelX, double panelW) {
    bool rightEnd = facesRight(a);
    if (a->vars[EdgeSide] == 1) {
        a->vars[EdgePassedZero] = 1;
        rightEnd = !rightEnd;
    }
    a->x = rightEnd ? toI16(panelW + panelX) : toI16(1 + panelX - a->vars[EdgeDrawW]);
}

} // namespace

// --- TurningWallPanel --------------------------------------------------------------------------------

void initTurningWallPanel(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->drawMode = DrawModeStretched;
    a->picture = stageRecord.stagePicture;
    a->vars[PanelDrawW] = a->width;
    a->vars[PanelDrawH] = a->height;
    a->vars[PanelEntry] = a->vars[PanelTurn];
    a->vars[PanelTurn] = PanelStill;
    a->facing = toI16(a->vars[PanelFacingParam]);
    a->vars[PanelFacingParam] = 0;
    a->srcX = facesRight(a) ? kFaceRightX : kFaceLeftX;
    // It stands on the room's 16-px grid.
    a->y = wrap16((stageRecord.cameraY + a->y) / 16 * 16 - stageRecord.cameraY);
    a->vars[PanelSpeed] = inPoolBossRoom() ? 1 : 3;
}

void updateTurningWallPanel(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (readFlag(kFlagAscentStep) == 1) {
        a->layer = LayerDead;
        return;
    }
    if (a->vars[PanelPartnerMade] == 0) {
        const int entry = whole(a->vars[PanelEntry]) + 2;
        if (facesRight(a))
            spawnActor(KindTurningWallPanel, wrap16(a->x + kPanelWidth + cameraScrollX()), a->y, kPanelWidth,
                       kPanelHeight, entry, 0, FacingLeft, 1);
        else
            spawnActor(KindTurningWallPanel, wrap16(a->x - kPanelWidth + cameraScrollX()), a->y, kPanelWidth,
                       kPanelHeight, entry, 0, FacingRight, 1);
        a->vars[PanelPartnerMade] = 1;
    }
    turnStep(a);
    a->vars[PanelClock] += 1;
    writeFlag(a->vars[PanelEntry], a->x);
    writeFlag(a->vars[PanelEntry] + 1, a->vars[PanelDrawW]);
}

// --- TurningPanelEdge ----------------------------------------------------------------------------------

void initTurningPanelEdge(ActorRecord* a) {
    a->layer = inPeriodicRoom() ? LayerHazard : LayerScenery;
    a->drawMode = DrawModeStretched;
    a->picture = stageRecord.stagePicture;
    a->damage = 3;
    a->hitY = 2;
    a->hitH = 60;
    a->vars[EdgeDrawW] = 0;
    a->vars[EdgeDrawH] = a->height;
    a->vars[EdgeEntry] = a->vars[EdgeSide];
    a->vars[EdgeSide] = 0;
    a->srcX = toI16(a->vars[EdgeCellParam]);
    a->vars[EdgeCellParam] = 0;
    a->facing = a->srcX == kEdgeCellLeftX ? FacingLeft : FacingRight;
}

// From 0 px beside a panel at full width to 8 px when the panel is edge-on. In room 3 it hurts
// from the start of the turn until the slow narrowing passes a panel width of 13, and goes when
// the panel is back at full width; in the pool boss's room it stays beside the opened panel.
void updateTurningPanelEdge(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (readFlag(kFlagAscentStep) == 1) {
        a->layer = LayerDead;
        return;
    }
    const double panelX = readFlag(a->vars[EdgeEntry]);
    const double panelW = readFlag(a->vars[EdgeEntry] + 1);
    if (readFlag(poolboss::kFlagProgress) != poolboss::kProgressPanelsTurned || inPeriodicRoom()) {
        a->vars[EdgeDrawW] = 8 - 8 * (panelW / kPanelWidth);
        if (a->vars[EdgeDrawW] == 8 && a->vars[EdgeLastW] < 8)
            a->vars[EdgeSide] = (whole(a->vars[EdgeSide]) + 1) % 2;
        a->vars[EdgeLastW] = a->vars[EdgeDrawW];
        placeEdge(a, panelX, panelW);
        a->hitX = 0;
        a->hitW = toI16(a->vars[EdgeDrawW]);
        if (a->vars[EdgePassedZero] == 1 && a->vars[EdgeDrawW] == 4 && a->layer != LayerDead)
            a->layer = LayerScenery;
        if (panelW == kPanelWidth && a->vars[EdgePassedZero] == 1) a->layer = LayerDead;
    } else if (a->vars[EdgeSettled] == 0 && a->x > panelW + panelX) {
        a->x = toI16(panelW + panelX);
        a->vars[EdgeSettled] = 1;
    }
}
