// The heavy thrower: a heavily built enemy that walks back and forth keeping its distance from the
// player, turns at ledges, and every so often stops to throw a spinning weapon, high or low, that
// flies out, curves and comes back to be caught. It tells its weapons where it stands through its
// blackboard entry. Beaten, it blinks, bursts and falls apart into five pieces.
#include "actors/stage3/heavy_thrower.h"

#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace thrower;

namespace {

constexpr int16_t kThrowerRow = 240;
constexpr int16_t kWalkCellX = 120;
constexpr int16_t kBeatenCellX = 120;
constexpr int kBackAwayRange = 120;

int sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

void fallApart(ActorRecord* a) {
    for (int delay : {0, -5, -10, -15}) {
        const int bx = a->x - 1 + dxGetRand(16);
        spawnBurst(bx, a->y + 4 + dxGetRand(34), delay);
    }
    // Each piece has an x offset for either facing, so the body comes apart the right way round:
    // the first starts 9 px in when he faces right and 11 when he faces left.
    struct Piece {
        int rightX, leftX, dy, w, h, spin, cellX, cellY;
    };
    static constexpr Piece kPieces[5] = {{9, 11, 5, 10, 12, -1, 0, 216},
                                         {0, 8, 33, 22, 16, 0, 12, 224},
                                         {6, 12, 24, 12, 10, -1, 0, 229},
                                         {5, 11, 15, 14, 15, 0, 34, 225},
                                         {12, 8, 23, 10, 10, -1, 38, 215}};
    // The height of his feet in world coordinates, which stays valid for the pieces while the
    // camera moves.
    const int rest = stageRecord.cameraY + a->y + a->height;
    for (const Piece& p : kPieces) {
        const int px = a->x + (a->facing == FacingRight ? p.rightX : p.leftX);
        spawnActor(KindBodyPartDebris, wrap16(px), wrap16(a->y + p.dy), wrap16(p.w), wrap16(p.h), rest,
                   a->facing, 0, p.spin, p.cellX, p.cellY);
    }
    a->layer = LayerDead;
    a->x = 3000;
    // This value stays in the entry because the update writes his x there only while his layer is
    // not LayerDead; a weapon still in flight then reads it in place of a position.
    writeFlag(a->vars[ThrowerEntry], kThrowerGone);
}

// Returns true on the first frame of the defeat, which does nothing more.
bool beaten(ActorRecord* a) {
    double& clock = a->vars[ThrowerDefeatClock];
    moveActorScrolled(a, 0, 0);
    if (clock == 0) {
        // Leaving 0 at once means the reward is paid a single time; the blinking starts on the
        // next frame, at 1.
        clock = 1;
        rewardDefeat(kThrowerScore);
        a->srcX = kBeatenCellX;
        return true;
    }
    if (a->layer != LayerDead) {
        const int c = whole(clock);
        a->layer = c % 4 < 2 ? LayerScenery : LayerTrigger;
        // Bursts come at 3, 6, 9, 12 and 15, and on the last of these he falls apart.
        if (c % 3 == 0) {
            const int bx = a->x - 1 + dxGetRand(16);
            spawnBurst(bx, a->y + 4 + dxGetRand(34));
        }
        if (clock == 15) fallApart(a);
    }
    clock += 1;
    return false;
}

bool ledgeAhead(ActorRecord* a, double direction) {
    // The probe runs level, 3 px below the feet and 15 px long, so what it can cross is the side
    // of the ground he stands on. At x 100 it covers 115 to 130 going right and 100 to 115 going
    // left. Only a crossing in the solid set counts as a ledge.
    const int feet = a->y + a->height + 3;
    CrossingPoint c{};
    uint8_t set = 255;
    if (direction > 0) {
        set = findCrossedSet(wrap16(a->x + 15), wrap16(feet), wrap16(a->x + 30), wrap16(feet), &c);
    } else if (direction < 0) {
        set = findCrossedSet(a->x, wrap16(feet), wrap16(a->x + 15), wrap16(feet), &c);
    } else {
        return false;
    }
    if (set == 255) return false;
    a->vars[ThrowerProbeX] = c.x;
    a->vars[ThrowerProbeY] = c.y;
    return set == SegmentSetSolid;
}

void walking(ActorRecord* a) {
    const ActorRecord& p = *player();
    const double t = a->vars[ThrowerClock];
    a->facing = p.x + 1 > a->x ? FacingRight : FacingLeft;
    double& direction = a->vars[ThrowerDirection];
    // The direction is chosen at clocks 0, 54 and 108 and kept in between. The first multiple of
    // 54 above 60 is 108, so that is when he throws.
    if (whole(t) % 54 == 0) {
        if (std::abs(p.x + 1 - a->x) < kBackAwayRange) {
            direction = sign(a->x - p.x + 1); // back away
        } else {
            direction = sign(p.x + 1 - a->x); // close in
        }
        if (t > 60) {
            a->vars[ThrowerState] = ThrowerThrowing;
            a->vars[ThrowerClock] = 0;
            // Either 0 or 60, which also serves throwing() as the x offset of its cells.
            a->vars[ThrowerThrowHeight] = 60 * dxGetRand(1);
        }
    }
    // The direction is a reference to its slot, so the turn lasts until the next choice.
    if (ledgeAhead(a, direction)) direction = -direction;
    if (settings.difficulty == DifficultyExpert) {
        a->vars[ThrowerStepX] = direction;
    } else {
        // 2 px in 3 frames: the remainder keeps the dividend's sign, and a step of 2 is halved.
        int step = whole(t * direction) % 3;
        if (step == 2 || step == -2) step /= 2;
        a->vars[ThrowerStepX] = step;
    }
    // The cell follows the clock as it stands now: a throw that starts this frame shows the first.
    int cell = kWalkCellX + 30 * ((whole(a->vars[ThrowerClock]) / 16) % 4);
    // The cells run 120, 150, 180 and back to 150, sixteen frames each.
    if (cell == 210) cell = 150;
    a->srcX = wrap16(cell);
    a->hitY = 6, a->hitH = 45;
}

void throwing(ActorRecord* a) {
    a->vars[ThrowerStepX] = 0;
    const int t = whole(a->vars[ThrowerClock]);
    const int height = whole(a->vars[ThrowerThrowHeight]);
    const bool left = a->facing == FacingLeft;
    if (t == 1) {
        // A high throw shows cells 90 and then 60, a low one 30 and then 0.
        a->srcX = wrap16(height + 30);
    } else if (t == 7) {
        a->srcX = wrap16(height);
    } else if (t == 16) {
        // The cell set at frame 7 tells the throws apart here: 0 means the low one. The release
        // cells are 31 px wide instead of 30, and x shifts with them; frame 28 undoes both, which
        // works because the facing does not change during a throw.
        a->srcX = a->srcX == 0 ? 241 : 210;
        a->width = 31;
        a->x = wrap16(a->x + (left ? -2 : 1));
        const int sx = a->x + 4 + 3 * a->facing;
        const int entry = whole(a->vars[ThrowerEntry]);
        const int direction = 1 - 2 * a->facing;
        if (height == 60) {
            // The high weapon starts 24 px above the low one and is handed 1 where the low one is
            // handed -1.
            spawnActor(KindHeavyThrowerShot, wrap16(sx), wrap16(a->y + 5), 20, 20, entry, 0, 0, 0, 1,
                       direction);
        } else {
            spawnActor(KindHeavyThrowerShot, wrap16(sx), wrap16(a->y + 29), 20, 20, entry, 0, 0, 0, -1,
                       direction);
        }
    } else if (t == 28) {
        a->vars[ThrowerState] = ThrowerWalking;
        a->vars[ThrowerClock] = 0;
        a->srcX = kWalkCellX;
        a->width = 30;
        a->x = wrap16(a->x + (left ? 2 : -1));
    }
    if (height == 60) {
        a->hitY = 6, a->hitH = 45;
    } else {
        // The low throw lowers the top of the hit box by 9 px and keeps its bottom at 51.
        a->hitY = 15, a->hitH = 36;
    }
}

} // namespace

// --- HeavyThrower ------------------------------------------------------------------------------

void initHeavyThrower(ActorRecord* a) {
    a->layer = LayerEnemy;
    if (settings.difficulty == DifficultyNormal) {
        a->hitPoints = 22;
        // Placed two screens below the view in the last stage's seventh room.
        if (stageRecord.stage == 6 && stageRecord.room == 7) a->y = 480;
    } else {
        a->hitPoints = 28;
    }
    a->damage = 3;
    a->picture = assets.commonPicture;
    a->srcY = kThrowerRow;
    a->hitX = 8, a->hitW = 14;
    a->facing = player()->x > a->x ? FacingRight : FacingLeft;
    a->vars[ThrowerStepX] = 1 - 2 * a->facing;
    a->vars[ThrowerEntry] = a->vars[ThrowerEntryParam];
    a->vars[ThrowerState] = ThrowerWalking;
}

void updateHeavyThrower(ActorRecord* a) {
    if (removedThisPass(a)) return;
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        // Returning here on the first frame of the defeat leaves the entry at his last position.
        if (beaten(a)) return;
    } else if ((a->hitFlag == 1 || a->hitTimer > 7) && settings.difficulty != DifficultyExpert) {
        // Neither the clock nor the state advances during the pause, so a walk or throw resumes
        // where it stopped. Expert skips the pause.
        moveActorScrolled(a, 0, 0); // the hit pause
    } else if (a->layer != LayerDead) {
        // Applies the step chosen by the previous update; walking() and throwing() set the next
        // one.
        moveActorScrolled(a, toI16(a->vars[ThrowerStepX]), 0);
        if (a->vars[ThrowerState] == ThrowerThrowing) {
            throwing(a);
        } else {
            walking(a);
        }
        a->vars[ThrowerClock] += 1;
    }
    if (a->layer != LayerDead) writeFlag(a->vars[ThrowerEntry], a->x);
}

// --- HeavyThrowerShot --------------------------------------------------------------------------

namespace {

// The x speed of the turn, by frame: out, easing off, and back the other way.
double turnStep(int t, double d) {
    // Turning starts with the clock already at 1, so t runs from 1 to 23. For d 1 the steps add up
    // to 13 px onward and then 15 px back.
    const bool even = t % 2 == 0;
    if (t < 3) return 2 * d;
    if (t < 6) return even ? d : 2 * d;
    if (t < 9) return d;
    if (t < 12) return even ? d : 0;
    if (t < 15) return even ? -d : 0;
    if (t < 18) return -d;
    if (t < 21) return even ? -d : -2 * d;
    return -2 * d;
}

} // namespace

void initHeavyThrowerShot(ActorRecord* a) {
    a->layer = LayerEnemy;
    a->hitPoints = 1;
    a->damage = 3;
    a->picture = assets.commonPicture;
    a->srcY = 196;
    a->hitX = 2, a->hitY = 2, a->hitW = 16, a->hitH = 16;
    a->vars[ShotEntry] = a->vars[ShotEntryParam];
    a->vars[ShotState] = ShotOut;
    a->facing = a->vars[ShotDirection] > 0 ? FacingRight : FacingLeft;
}

void updateHeavyThrowerShot(ActorRecord* a) {
    if (removedThisPass(a)) return;
    const double d = a->vars[ShotDirection];
    // Read once, so the spin at the end still uses this frame's count when a state change clears
    // the clock.
    const int t = whole(a->vars[ShotClock]);
    moveActorScrolled(a, toI16(a->vars[ShotSpeedX]), toI16(a->vars[ShotSpeedY]));
    if (a->hitPoints <= 0 && a->layer != LayerDead) {
        spawnBurst(a->x + 2, a->y + 2);
        status.score += kThrowerShotScore;
        a->layer = LayerDead;
    }
    switch (whole(a->vars[ShotState])) {
    case ShotOut:
        a->vars[ShotSpeedY] = 0;
        // Steps of 3 and 2 px alternate, 5 px every two frames.
        a->vars[ShotSpeedX] = t % 2 == 0 ? 3 * d : 2 * d;
        if (t == 60) {
            a->vars[ShotState] = ShotTurning;
            a->vars[ShotClock] = 0;
        }
        break;
    case ShotTurning:
        // The y speed holds for the whole turn, so the way back lies at another height than the
        // way out.
        a->vars[ShotSpeedY] = a->vars[ShotTurn];
        // The clock is not cleared here; the return needs it only for its odd and even frames and
        // the spin.
        if (t >= 24) {
            a->vars[ShotState] = ShotBack;
        } else {
            a->vars[ShotSpeedX] = turnStep(t, d);
        }
        break;
    case ShotBack: {
        a->vars[ShotSpeedY] = 0;
        a->vars[ShotSpeedX] = t % 2 == 0 ? -3 * d : -2 * d;
        // Read anew each frame, so the weapon comes back to where the thrower stands now, not to
        // where he threw it.
        const double catcher = readFlag(a->vars[ShotEntry]);
        const bool left = a->vars[ShotSpeedX] < 0;
        // The edge test looks only at the side it is flying towards, so a weapon returning from
        // beyond the other edge survives. It is caught 1 to 10 px right of the thrower's x: for
        // 100, at 101 to 110, a window its steps of 2 or 3 px do not jump.
        if ((left && a->x + a->width < 0) || (!left && a->x > kScreenW) ||
            (catcher < a->x && a->x <= catcher + 10))
            a->layer = LayerDead;
        break;
    }
    default:
        break;
    }
    // Mirrored every 6 frames, while the cell changes every 3, so the spin shows four pictures in
    // 12 frames.
    if (t % 12 == 0 || t % 12 == 6) a->facing = a->facing == FacingRight ? FacingLeft : FacingRight;
    a->srcX = wrap16(20 * ((t / 3) % 2));
    a->vars[ShotClock] += 1;
}
