// The collapse arena: a long hall whose far wall falls in a cut-in to let the jointed giant in.
// Its director lays out the props, locks the camera at the far end, stages an ambush of winged
// throwers bursting from windows, runs the collapse, builds the giant, pans and lowers the camera
// after it in the fight, and flashes lightning over the far background throughout.
#include "actors/stage3/collapse_arena.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage3/jointed_giant.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace arena;

namespace {

int giantPhase() {
    return whole(readFlag(giant::kFlagPhase));
}
int clockOf(const ActorRecord* a) {
    return whole(a->vars[DirectorClock]);
}

// --- The director's states ----------------------------------------------------------------------

void setUp(ActorRecord* a) {
    spawnActor(KindHurtBox, 1700, 152, kStaticSprite.w, kStaticSprite.h, -1, LayerScenery, kStaticSprite.x,
               kStaticSprite.y);
    spawnActor(KindCeilingImpaler, 1680, 16, 64, 144);
    // The values after a prop's size fill its vars from slot 0 up. For a slab, 704 lands in slot 1
    // as the landing line, the cell in slots 2 and 3, and the last value in slot 5 as the facing.
    spawnActor(KindTumblingDebris, 1832, 168, kDebrisSlab.w, kDebrisSlab.h, 0, 704, kDebrisSlab.x,
               kDebrisSlab.y, 0, 1);
    spawnActor(KindBreakableFlame, 1813, 102, kFlameA.w, kFlameA.h);
    spawnActor(KindTumblingDebris, 1592, 168, kDebrisSlab.w, kDebrisSlab.h, 0, 704, kDebrisSlab.x,
               kDebrisSlab.y, 0, 0);
    spawnActor(KindBreakableFlame, 1593, 102, kFlameA.w, kFlameA.h);
    spawnActor(KindTopplingPillar, 1696, 598, kUpperPillar.w, kUpperPillar.h, 0, 0, kUpperPillar.x,
               kUpperPillar.y);
    spawnActor(KindTopplingPillar, 1696, 664, kLowerPillar.w, kLowerPillar.h, 0, 0, kLowerPillar.x,
               kLowerPillar.y);
    spawnActor(KindHurtBox, -100, 0, 1, 1);
    a->vars[DirectorState] = DirectorAwaitEnd;
}

// Waits for the player's world x, camera plus screen x, to pass the lock point, then fixes the
// camera. At x 2352 the wall's first column, 157, stands at screen x 157 * 16 - 2352 = 160, and
// ambush counts on that.
void awaitEnd(ActorRecord* a) {
    if (stageRecord.cameraX + player()->x <= kLockPastX) return;
    play.scrollLock = ScrollLockBoth;
    stageRecord.cameraX = kLockCameraX;
    a->vars[DirectorState] = DirectorAmbush;
}

// The clock stands still while two throwers live, and from 150 on while even one does. The windows
// at 40, 100 and 120 therefore wait for kills, and the cut-in waits for an empty room.
void ambush(ActorRecord* a) {
    const double throwers = readFlag(kFlagThrowers);
    double& clock = a->vars[DirectorAmbushClock];
    if (!((throwers < 2 && clock < 150) || throwers == 0)) return;
    const int c = whole(clock);
    if (c == 40) {
        spawnActor(KindWindowBreaker, 56, 200, 1, 1, 20);
        // Keeps lightning from starting flashes of its own until fight turns it on again, so the
        // cut-in can time its flashes itself.
        a->vars[DirectorLightning] = 0;
    } else if (c == 100) {
        spawnActor(KindWindowBreaker, 104, 104, 1, 1, 20);
    } else if (c == 120) {
        // The clock runs on past 170 until a living player stands wholly left of screen x 160,
        // where the falling wall begins.
        spawnActor(KindWindowBreaker, 184, 40, 1, 1, 20);
    } else if (c >= 170 && player()->x + 32 < 160 && player()->hitPoints > 0) {
        a->vars[DirectorState] = DirectorCutIn;
        // lightning still adds one to this clock in the same frame, so the cut-in's first frame is
        // 1, not 0.
        a->vars[DirectorClock] = 0;
    }
    clock += 1;
}

// The far wall gives way: its tiles turn to rubble and open sky, and its blocks tumble down.
void collapseWall(ActorRecord* a) {
    // Rows 0 to 11 of columns 157 to 164. The two edge columns get one of two tiles at random as a
    // ragged border, and the six between are emptied in layers 2 and 4.
    for (int i = 0; i <= 7; ++i) {
        const int column = 157 + i;
        for (int row = 0; row <= 11; ++row) {
            const int at = row * kArenaRow + column;
            if (i == 0) {
                rewriteTileAt(2, at, dxGetRand(1) == 0 ? 185 : 203);
            } else if (i == 7) {
                rewriteTileAt(2, at, dxGetRand(1) == 0 ? 202 : 204);
            } else {
                rewriteTileAt(2, at, 0);
                rewriteTileAt(4, at, 0);
            }
            rewriteTileAt(3, at, 1);
            rewriteTileAt(5, at, 253);
        }
    }
    // Must follow the loop, which has just put random edge tiles in these two bottom corners.
    rewriteTileAt(2, 11 * kArenaRow + 157, 137);
    rewriteTileAt(2, 11 * kArenaRow + 164, 138);
    for (int i = 0; i <= 5; ++i) {
        const int at = 12 * kArenaRow + 158 + i;
        rewriteTileAt(2, at, static_cast<uint8_t>(186 + i));
        rewriteTileAt(3, at, 1);
        rewriteTileAt(5, at, 253);
    }
    if (!isDead(a))
        spawnActor(KindHurtBox, 191, 80, kWallBackdrop.w, kWallBackdrop.h, -1, LayerAboveTile4,
                   kWallBackdrop.x, kWallBackdrop.y);
    // Up to 13 rows of 6 blocks, made from the top down. Integer division rounds towards zero, so
    // the six columns get sideways speeds -2, -1, 0, 0, 1, 2 and the wall bursts apart evenly from
    // its middle.
    for (int j = 0; j <= 12; ++j) {
        for (int i = 0; i <= 5; ++i) {
            const int cellX = kCollapseDebrisX + 20 * dxGetRand(1);
            const int speedY = -1 - dxGetRand(1);
            const int cellY = kCollapseDebrisY + 20 * dxGetRand(5);
            spawnActor(KindBlockDebris, wrap16(174 + 16 * i), wrap16(-2 + 16 * j), 20, 20, cellX, 0,
                       (2 * i - 5) / 2, speedY, cellY, 230);
            // Stops making blocks once the actor list is this full; the lower rows are the ones
            // that go short.
            if (actorCount >= 122) return;
        }
    }
}

// Sets the bright start of a flash only. The fade comes from cutIn for layer 2 and from lightning
// for layers 5 and 3.
void flash() {
    render.tileLayerAlpha[5] = 255;
    render.tileLayerAlpha[2] = 255;
    render.tileLayerAlpha[3] = 1;
}

// A timeline on the director's clock: the collapse at 5, flashes, three pairs of jolts, the giant
// at 550 and the fight at 700.
void cutIn(ActorRecord* a) {
    const int c = clockOf(a);
    ActorRecord& p = *player();
    // Turns the player towards the wall, but not in the air or during an attack.
    if (c > 10 && c < 70 && airClock(p) == 0 && attackClock(p) == 0) p.facing = FacingRight;
    switch (c) {
    case kCutInCollapse:
        input.inputEnabled = 0;
        pxtone_Tune_Stop();
        pxtone_Tune_Release();
        playSe(assets.seCrash);
        // Layer 2 takes over layer 5's alpha here, so both dim in step after the flashes that
        // follow.
        render.tileLayerAlpha[2] = render.tileLayerAlpha[5];
        collapseWall(a);
        break;
    case 70:
    case 90:
    case 100:
    case 170:
    case 180:
    case 640:
    case 660:
        flash();
        break;
    case 340:
    case 343:
    case 410:
    case 413:
    case 480:
    case 483:
        // The offset loses one a frame, starting with this one: 340 leaves 2, 341 leaves 1, 342
        // leaves 0, and 343 jolts again. The quake sounds on the first jolt of a pair, as 343 % 10
        // is not 0.
        stageRecord.shakeOffset = 3;
        if (c % 10 == 0) playSe(assets.seQuake);
        break;
    case kCutInGiant:
        if (!isDead(a)) {
            giant::buildGiant();
            for (int n = 0; n <= 5; ++n)
                spawnActor(KindHurtBox, 340, wrap16(n), 1, 1);
        }
        break;
    case kCutInEnd:
        a->vars[DirectorState] = DirectorFight;
        a->vars[DirectorClock] = 0;
        // This slot was the ambush's clock and still holds more than 170. Without the reset the
        // camera's drop would start at that speed.
        a->vars[DirectorDropSpeed] = 0;
        break;
    default:
        break;
    }
    if (whole(a->vars[DirectorState]) != DirectorCutIn) return;
    if (stageRecord.shakeOffset > 0) stageRecord.shakeOffset -= 1;
    if (render.tileLayerAlpha[2] > kDimAlpha) render.tileLayerAlpha[2] -= 10;
}

// Moves the camera by hand while the scroll lock holds. The player's screen position is shifted
// the opposite way by the same amount, so the player keeps their place in the world.
void fight(ActorRecord* a) {
    a->vars[DirectorLightning] = 1;
    const int phase = giantPhase();
    ActorRecord& p = *player();
    if (phase >= giant::PhaseStepLeft && readFlag(giant::kFlagShoulderX) < 304 && clockOf(a) < 640) {
        stageRecord.cameraX -= 2;
        p.x = wrap16(p.x + 2);
    } else if (phase >= giant::PhaseStepLeft && clockOf(a) % 4 < 3 && stageRecord.cameraX > kPanStopX) {
        stageRecord.cameraX -= 1;
        p.x = wrap16(p.x + 1);
    } else if (phase == giant::PhaseFloorBreaks && !isDead(a) && stageRecord.cameraY < kLowerCameraY &&
               p.hitPoints > 0) {
        double& speed = a->vars[DirectorDropSpeed];
        // Cuts the last step so the camera stops at exactly 480: from 475 at speed 10 it moves 5.
        // The pillars wait for that height.
        if (stageRecord.cameraY + speed > kLowerCameraY) speed = kLowerCameraY - stageRecord.cameraY;
        stageRecord.cameraY = wrap16(stageRecord.cameraY + whole(speed));
        p.y = wrap16(p.y - whole(speed));
        if (clockOf(a) % 8 == 1 && speed < 10) speed += 1;
        // Past this height all tile layers are hidden. lightning starts no flash from 240 down, so
        // it doesn't bring them back.
        if (stageRecord.cameraY > 240) {
            for (uint8_t& alpha : render.tileLayerAlpha)
                alpha = 0;
        }
    }
}

// Runs after the state's own step in every state, starts the timed flashes, fades any flash and is
// where the director's clock advances.
void lightning(ActorRecord* a) {
    const int c = clockOf(a);
    uint8_t* alpha = render.tileLayerAlpha;
    // The flashes at 380 and 390 make a pair: the second restarts the fade before the first has
    // ended, so the two share one thunderclap.
    if (a->vars[DirectorLightning] == 1 && stageRecord.cameraY < 240 &&
        (c % 300 == 140 || c % 500 == 380 || c % 500 == 390)) {
        alpha[5] = 255;
        alpha[3] = 1;
    } else if (alpha[5] > kDimAlpha) {
        // Steps of 10 take 255 to exactly 85 in 17 frames, and the thunder plays on that equality.
        // A start value or step that misses 85 would silence it.
        alpha[5] -= 10;
        // Layer 3 goes 1, 2, 3 and then straight back to 255, so it is nearly invisible for the
        // first frames of a flash.
        alpha[3] = alpha[3] >= 3 ? 255 : alpha[3] + 1;
        if (alpha[5] == kDimAlpha) playSe(assets.seThunder);
    }
    a->vars[DirectorClock] += 1;
}

// --- The props ------------------------------------------------------------------------------------

// A turn of a few degrees a frame, either way at even chance.
double tumbleTurn(int slowest) {
    // A larger argument gives a slower turn: 120 allows 1.5 down to 0.6 degrees a frame, 180
    // allows 1 down to 0.5. A backward turn is returned as a full circle less the turn, which
    // addTurn's wrap makes equal to going back.
    const bool back = dxGetRand(1) == 0;
    const double turn = kPi / (slowest + dxGetRand(180));
    return back ? 2 * kPi - turn : turn;
}

// Swaps the pane's two by two tiles, throws nine shards and turns this actor into the opening
// window. Tiles and shards come first because they are placed from x, which may shift at the end.
void breakPane(ActorRecord* a) {
    playSe(assets.sePane);
    const int tiles3[4] = {103, 104, 254, 255};
    const int tiles4[4] = {8, 11, 41, 42};
    for (int k = 0; k < 4; ++k) {
        rewriteTileUnder(3, a->x + 16 * (k % 2), a->y + 16 * (k / 2), static_cast<uint8_t>(tiles3[k]));
        rewriteTileUnder(4, a->x + 16 * (k % 2), a->y + 16 * (k / 2), static_cast<uint8_t>(tiles4[k]));
    }
    for (int dx0 : {-4, 4, 12}) {
        for (int dy0 : {-4, 4, 12}) {
            const int row = (dy0 + 4) / 8; // 0, 1, 2
            const int cellX = whole(a->vars[WindowShardX]) + 8 * dxGetRand(1);
            int speedX = 0, speedY = 0;
            // Shards in the middle column drift at most 1 sideways. The outer ones fly away from
            // the pane at 1, 2 or 3, faster the lower they start.
            if (dx0 == 4) {
                speedX = dxGetRand(2) - 1;
                speedY = row - 1;
            } else {
                speedX = (dx0 < 0 ? -1 : 1) * (1 + row);
                speedY = row - 1 - dxGetRand(1);
            }
            const int cellY = whole(a->vars[WindowShardY]) + 8 * dxGetRand(2);
            spawnActor(KindBlockDebris, wrap16(a->x + dx0), wrap16(a->y + dy0), 8, 8, cellX, 0, speedX,
                       speedY, cellY, 220);
        }
    }
    a->layer = LayerScenery;
    a->vars[WindowState] = WindowOpening;
    setCell(a, kWindowBreaking);
    a->width = kWindowBreaking.w, a->height = kWindowBreaking.h;
    if (a->x + a->width / 2 < 160) {
        a->facing = FacingRight;
    } else {
        a->facing = FacingLeft;
        a->x = wrap16(a->x - 17);
    }
}

// The pillar's bottom corner, turned with it about its centre.
void turnCorner(ActorRecord* a) {
    rotatePoint(a->vars[PillarBaseX], a->vars[PillarBaseY], a->x, a->y, 2 * kPi - a->vars[PillarAngle],
                &a->vars[PillarCornerX], &a->vars[PillarCornerY]);
}
// Keeps the angle from 0 up to a full circle. One subtraction is enough because the turns added
// are less than a circle.
void addTurn(double& angle, double turn) {
    angle += turn;
    if (angle >= 2 * kPi) angle -= 2 * kPi;
}

} // namespace

// --- CollapseArenaDirector -------------------------------------------------------------------------

void initCollapseArenaDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    // Leaves a tune that is already playing alone instead of restarting it.
    if (pxtone_Tune_IsStreaming() == 0) playBgm("bgm\\7.ptcop");
    play.scrollLock = ScrollLockY;
    render.tileLayerAlpha[5] = kDimAlpha;
    a->x = 0, a->y = 0;
    a->vars[DirectorLightning] = 1;
}

void updateCollapseArenaDirector(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    switch (whole(a->vars[DirectorState])) {
    case DirectorSetUp:
        setUp(a);
        break;
    case DirectorAwaitEnd:
        awaitEnd(a);
        break;
    case DirectorAmbush:
        ambush(a);
        break;
    case DirectorCutIn:
        cutIn(a);
        break;
    default:
        fight(a);
        break;
    }
    lightning(a);
}

// --- WindowBreaker -----------------------------------------------------------------------------

void initWindowBreaker(ActorRecord* a) {
    a->layer = LayerTrigger;
    a->picture = stageRecord.stagePicture;
    // The reach arrives in the slot that also holds the state, so it must be copied before the
    // state is written.
    a->vars[WindowReach] = a->vars[WindowReachParam];
    a->vars[WindowState] = WindowClosed;
    const int worldX = stageRecord.cameraX + a->x;
    a->vars[WindowShardX] = worldX < 960 ? 176 : (worldX < 1184 ? 208 : 224);
    a->vars[WindowShardY] = worldX < 960 ? 168 : 192;
}

void updateWindowBreaker(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    if (whole(a->vars[WindowState]) == WindowClosed) {
        // The ambush passes a reach of 20 tiles, or 320 pixels, so its windows at 56, 104 and 184
        // break on their first update.
        if (a->x < a->vars[WindowReach] * 16) breakPane(a);
        return;
    }
    const int c = whole(a->vars[WindowClock]);
    if (c == 4) setCell(a, kWindowOpen);
    // The thrower starts from the window's shifted position, and the window is then finished.
    if (c == 8) {
        spawnActor(KindWingedThrower, a->x, a->y, 33, 28, 7, 0, 0, 0, 1);
        a->layer = LayerDead;
    }
    a->vars[WindowClock] += 1;
}

// --- TumblingDebris ----------------------------------------------------------------------------

void initTumblingDebris(ActorRecord* a) {
    // The cell is read from slots 2 and 3 before they are cleared to serve as speeds; likewise the
    // landing line leaves slot 1 before the clock takes it.
    setBody(a, {.layer = LayerAboveTile2,
                .picture = stageRecord.stagePicture,
                .cellX = static_cast<int16_t>(whole(a->vars[TumbleCellXParam])),
                .cellY = static_cast<int16_t>(whole(a->vars[TumbleCellYParam])),
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1});
    a->drawMode = DrawModeRotated;
    a->vars[TumbleSpeedX] = a->vars[TumbleSpeedY] = 0;
    a->vars[TumbleLine] = a->vars[TumbleLineParam];
    a->vars[TumbleClock] = 0;
    a->vars[TumbleTurn] = tumbleTurn(120);
    a->facing = static_cast<int16_t>(whole(a->vars[TumbleFacingParam]));
    a->vars[VarScale] = 1;
    a->vars[TumbleAngle] = 0;
    // Picks which frame of three adds gravity, so slabs released together don't fall in step.
    a->vars[TumbleGravityPhase] = dxGetRand(2);
}

void updateTumblingDebris(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, toI16(a->vars[TumbleSpeedX]), toI16(a->vars[TumbleSpeedY]));
    double& speedY = a->vars[TumbleSpeedY];
    switch (whole(a->vars[TumbleState])) {
    case TumbleResting:
        if (giantPhase() >= giant::PhaseFloorBreaks) {
            a->vars[TumbleState] = TumbleFalling;
            // Spreads the landing line from 10 above to 6 below the given one: 704 becomes 694 to
            // 710.
            a->vars[TumbleLine] += dxGetRand(16) - 10;
            a->vars[TumbleTurn] = tumbleTurn(180);
        }
        break;
    case TumbleFalling: {
        addTurn(a->vars[TumbleAngle], a->vars[TumbleTurn]);
        const double worldY = stageRecord.cameraY + a->y;
        if (a->y > 320) {
            a->layer = LayerDead;
        } else if (worldY + speedY >= a->vars[TumbleLine]) {
            a->vars[TumbleState] = TumbleLanded;
            // The speed becomes the distance left, so the next update's move ends on the line, and
            // the landed state then stops it. At 695 with a line of 700 the last move is 5.
            speedY = a->vars[TumbleLine] - worldY;
        } else if (speedY < 10 && whole(a->vars[TumbleClock]) % 3 == a->vars[TumbleGravityPhase]) {
            speedY += 1;
        }
        break;
    }
    default:
        speedY = 0;
        break;
    }
    a->vars[TumbleClock] += 1;
}

// --- TopplingPillar ----------------------------------------------------------------------------

void initTopplingPillar(ActorRecord* a) {
    setBody(a, {.layer = LayerAboveTile2,
                .picture = stageRecord.stagePicture,
                .cellX = static_cast<int16_t>(whole(a->vars[PillarCellXParam])),
                .cellY = static_cast<int16_t>(whole(a->vars[PillarCellYParam])),
                .hit = {0, 0, a->width, a->height},
                .hitPoints = 1});
    a->drawMode = DrawModeRotated;
    a->vars[VarScale] = 1;
    a->vars[PillarAngle] = 0;
    a->vars[PillarSpeedX] = a->vars[PillarSpeedY] = 0;
    a->vars[PillarRestY] = 184;
}

void updateTopplingPillar(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, toI16(a->vars[PillarSpeedX]), toI16(a->vars[PillarSpeedY]));
    // The upright corner is worked out afresh after the move, since turnCorner applies the whole
    // angle rather than one frame's turn.
    a->vars[PillarBaseX] = a->x - 18;
    a->vars[PillarBaseY] = a->y + 36;
    double& angle = a->vars[PillarAngle];
    const bool lower = stageRecord.cameraY >= kLowerCameraY;
    switch (whole(a->vars[PillarState])) {
    case PillarStanding:
        // Only the upper pillar tips, and only once: after its fall it returns to this state with
        // an angle that is no longer 0.
        if (lower && a->srcX == kUpperPillar.x && angle == 0) {
            a->vars[PillarState] = PillarTipping;
            a->vars[PillarSpeedX] = -2, a->vars[PillarSpeedY] = -1;
        } else if ((lower && a->srcX != kUpperPillar.x) || angle == kPillarLying) {
            // Pins the lower pillar, or the fallen upper one, to its rest height so that it shakes
            // with the screen.
            a->y = toI16(a->vars[PillarRestY] + stageRecord.shakeOffset);
        }
        break;
    case PillarTipping:
        // A full circle less 2 degrees, so the pillar tips back 2 degrees a frame.
        addTurn(angle, 6.248278722955556);
        turnCorner(a);
        if (a->vars[PillarCornerY] >= kPillarLine) {
            // Lifts the pillar by as much as its corner has sunk past the line, then stops its
            // travel so that it can pivot there.
            a->vars[PillarCorrection] = a->vars[PillarCornerY] - kPillarLine;
            a->vars[PillarCornerY] -= a->vars[PillarCorrection];
            a->y = toI16(a->y - a->vars[PillarCorrection]);
            a->vars[PillarState] = PillarRolling;
            a->vars[PillarSpeedX] = a->vars[PillarSpeedY] = 0;
        } else if (whole(a->vars[PillarClock]) % 4 == 2) {
            a->vars[PillarSpeedY] += 1;
        }
        a->vars[PillarClock] += 1;
        break;
    default:
        if (angle > kPillarLying) {
            // Turns back 3 degrees a frame, then moves the pillar up or down to hold the corner on
            // the line, so it rolls over that corner.
            addTurn(angle, 6.230825430433334);
            turnCorner(a);
            a->vars[PillarCorrection] = kPillarLine - a->vars[PillarCornerY];
            a->vars[PillarCornerY] += a->vars[PillarCorrection];
            a->y = toI16(a->y + a->vars[PillarCorrection]);
        } else {
            // Sets the exact constant, because the standing state compares the angle with it for
            // equality.
            angle = kPillarLying;
            a->vars[PillarRestY] = a->y;
            addSegment(SegmentSetFloor, wrap16(a->x - 20), wrap16(a->y - 18), wrap16(a->x + 28),
                       wrap16(a->y - 18), SegmentFlat);
            // The lower pillar's top, 36 above its rest height of 184, turned from world x to
            // screen x. Both floors appear only once the upper pillar lies still.
            addSegment(SegmentSetFloor, wrap16(1678 - stageRecord.cameraX), 148,
                       wrap16(1714 - stageRecord.cameraX), 148, SegmentFlat);
            a->vars[PillarState] = PillarStanding;
        }
        break;
    }
}

// --- BreakableFlame ----------------------------------------------------------------------------

void initBreakableFlame(ActorRecord* a) {
    setBody(a, {.layer = LayerBreakable,
                .picture = stageRecord.stagePicture,
                .cellX = kFlameA.x,
                .cellY = kFlameA.y,
                .hit = {1, 0, 16, a->height},
                .hitPoints = 1});
}

void updateBreakableFlame(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    moveActorScrolled(a, 0, 0);
    const int c = whole(a->vars[FlameClock]);
    // Changes between the two cells every four frames.
    a->srcX = wrap16(kFlameA.x + (kFlameB.x - kFlameA.x) * ((c / 4) % 2));
    a->vars[FlameClock] += 1;
    if (a->hitPoints <= 0) {
        spawnActor(KindItemPickup, wrap16(a->x + 1), a->y, 16, 16, 1);
        spawnBurst(a->x + 1, a->y - 1);
        a->vars[FlameDropLine] = 224;
        playSe(assets.seDestroy);
    } else if (giantPhase() == giant::PhaseLanding) {
        // The giant's landing also puts the flame out, but without the pickup, burst or sound of a
        // broken one.
        a->vars[FlameDropLine] = 1744;
    }
    // Either ending sets the line above zero. The flame dies in this same update, so its three
    // drops are thrown once, to the left, straight and to the right.
    if (a->vars[FlameDropLine] > 0) {
        a->layer = LayerDead;
        const int line = whole(a->vars[FlameDropLine]);
        spawnActor(KindSplashDrop, wrap16(a->x - 1), wrap16(a->y + 8), 4, 6, 5, 120, -1, 0, 4, line);
        spawnActor(KindSplashDrop, wrap16(a->x + 7), wrap16(a->y + 4), 4, 6, 5, 124, 0, 0, 4, line);
        spawnActor(KindSplashDrop, wrap16(a->x + 15), wrap16(a->y + 8), 4, 6, 5, 124, 1, 0, 4, line);
    }
}
