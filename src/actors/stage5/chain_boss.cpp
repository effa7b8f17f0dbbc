// The chain boss in the clock tower. It drops in from above the room and slams (which breaks the
// chain the player climbed), then hovers back and forth under the clock while its gauge slides
// in. It alternates two attacks: down to the floor at one side to throw its blade along the floor
// (the blade rebounds and comes back), then a chase and a swing of its chain weapon; or off to the
// side away from the player to release three hoppers. While hovering it sheds gathering shots.
// Struck down, it stops the music, breaks into remains and its head leaves the boss-clear orb.
//
// Its pose is its cell: other parts read the row and column on the blackboard (entries 0 and 1).
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/chain_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

// The x where the blade is thrown is kept in the scratch word.
int32_t& throwX(ActorRecord* a) {
    return a->scratch;
}

// The cell's corner in the stage picture, then its size. The corner doubles as the pose's
// identity, so poses may share column 256 but need different rows for is() to tell them apart.
struct Pose {
    int16_t srcX, srcY, w, h;
};
constexpr Pose kHover{8, 288, 56, 64};
constexpr Pose kWindUp{256, 0, 104, 80};
constexpr Pose kSlamRising{256, 80, 96, 96};
constexpr Pose kSlam{256, 176, 96, 64};
constexpr Pose kSlamEnd{256, 240, 96, 64};
constexpr Pose kThrowReady{256, 304, 80, 65};
constexpr Pose kThrown{256, 369, 64, 60};
constexpr Pose kSwing{384, 128, 80, 64};
constexpr Pose kRelease{336, 320, 50, 95};
constexpr Pose kStruck{368, 192, 41, 65};

constexpr int kBossHp = 108;
constexpr int kBossScore = 4000;
constexpr int kFloorLine = 208;

// Changes the cell and size but leaves x and y alone. The poses differ in size, so callers shift
// the position themselves to hold the body in place; a changed pose size means changed offsets
// beside its setPose calls.
void setPose(ActorRecord* a, const Pose& p) {
    setCell(a, p.srcX, p.srcY);
    a->width = p.w;
    a->height = p.h;
}
bool is(const ActorRecord* a, const Pose& p) {
    return a->srcX == p.srcX && a->srcY == p.srcY;
}
// Tests the row alone, because updateChainBoss keeps changing the column while the boss hovers.
// This holds as long as no other pose uses row 288.
bool hovering(const ActorRecord* a) {
    return a->srcY == kHover.srcY;
}
int centre(const ActorRecord* a) {
    // Half the hover pose's width of 56; in the wider poses this point is not the middle.
    return a->x + 28;
}
int playerCentre() {
    return player()->x + 16;
}
void changeState(ActorRecord* a, BossStateValue s) {
    a->vars[BossState] = s;
    // updateChainBoss adds 1 at the end of the same frame, so a state entered from another state's
    // handler first sees a clock of 1.
    a->vars[BossClock] = 0;
}
bool looksLeft(const ActorRecord* a) {
    return a->facing == FacingRight; // the picture looks left; facing 0 is the picture's own way
}

// A speed eased toward 0 by `step`; true once it is there.
bool easeToZero(double& v, double step) {
    // Within one step of 0 the speed snaps to exactly 0, so callers can compare it: with a step of
    // 0.2, a speed of 0.5 goes to 0.3, 0.1 and 0.
    if (v > step)
        v -= step;
    else if (v < -step)
        v += step;
    else
        v = 0;
    return v == 0;
}
void accelerate(double& v, double step, double limit) {
    // The limit is tested before the step is added, so the speed can end up to one step past it.
    // The limit must have the sign of the step.
    if (step > 0 ? v < limit : v > limit) v += step;
}
// Up and down about a height: speeding down while above it, up while below.
void bob(ActorRecord* a, int level, double limit) {
    // The speed is not cleared at the height itself, so the boss runs past it and is turned back,
    // which keeps the swing going.
    double& vy = a->vars[BossSpeedY];
    if (a->y < level) {
        if (vy < limit) vy += 0.2;
    } else if (vy > -limit) {
        vy -= 0.2;
    }
}
void backToHover(ActorRecord* a) {
    // Cleared here so that the next swing brakes first and waits afresh for the weapon to pass
    // low.
    a->vars[BossSwungLow] = a->vars[BossBraked] = 0;
    // y grows downward, so the boss first moves further away from height 48, and bob then turns it
    // round.
    a->vars[BossSpeedY] = a->y > 48 ? 3 : -3;
    a->vars[BossDelay] = dxGetRand(240) + 300;
    changeState(a, BossHovering);
}

// --- The states ---

void droppingIn(ActorRecord* a) {
    double& vy = a->vars[BossSpeedY];
    // The speed starts at 4 and loses 1 on every third clock while y is past 32, so it passes
    // through whole numbers and meets the test for 0 exactly.
    if (whole(a->vars[BossClock]) % 3 == 0 && vy > 0 && a->y > 32) vy -= 1;
    if (vy < 2) {
        // This branch runs on every frame until the speed is 0; the test on x makes the shift
        // happen once, since x is 145 afterwards. It relies on the boss dropping in at x 164. The
        // 16 pixels up keep the bottom edge level, the new pose being 80 tall instead of 64.
        if (a->x == 164) {
            a->x = wrap16(a->x - 19);
            a->y = wrap16(a->y - 16);
        }
        setPose(a, kWindUp);
    }
    if (vy == 0) changeState(a, BossEntranceSlam);
}

void entranceSlam(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    // The vertical shifts keep the bottom edge still: from 80 to 96 tall the boss goes up 16, from
    // 96 to 64 down 32.
    if (t == 10) {
        setPose(a, kSlamRising);
        a->y = wrap16(a->y - 16);
    } else if (t == 13) {
        setPose(a, kSlam);
        a->y = wrap16(a->y + 32);
        playSe(assets.seChain);
        playBgm("bgm\\boss.ptcop");
    } else if (t == 16) {
        setPose(a, kSlamEnd);
    } else if (t == 24) {
        setPose(a, kHover);
        // Gives back the 19 pixels that droppingIn took for the wind-up pose.
        a->x = wrap16(a->x + 19);
        changeState(a, BossHovering);
    }
}

void chooseAttack(ActorRecord* a) {
    a->vars[BossClock] = 0;
    a->vars[BossShedding] = 0;
    double& bias = a->vars[BossHopperBias];
    // dxGetRand includes its upper bound, so the chance of the hoppers is 1 in bias + 2: a half at
    // 0, a quarter at 2, a sixth at 4. Choosing them raises the bias and makes them less likely
    // next time.
    if (dxGetRand(whole(bias + 1)) == 1) {
        a->vars[BossState] = BossToFarSide;
        bias += 2;
        return;
    }
    a->vars[BossState] = BossToFloor;
    // Without hearts and a sub-weapon in the player's hands the bias is never lowered, so the
    // hoppers grow rarer with each release.
    if (bias > 0 && status.hearts > 0 && status.heldSubWeapon != 0) bias -= 2;
    // Later code uses just the sign: a player right of the middle sends the boss to the left side,
    // and the reverse.
    a->vars[BossSide] = playerCentre() > 160 ? -0.2 : 0.2;
}

void hoveringState(ActorRecord* a) {
    double& vx = a->vars[BossSpeedX];
    double& turnX = a->vars[BossTurnX];
    // The turning point changes after the boss has overshot it and come back. Past 240 the speed
    // falls by 0.2 a frame until the boss heads left and its next step reaches 240 again; then 24
    // becomes the target.
    if (a->x < turnX) {
        accelerate(vx, 0.2, 4);
        if (a->x + vx >= turnX) turnX = 240;
    } else {
        accelerate(vx, -0.2, -4);
        if (a->x + vx <= turnX) turnX = 24;
    }
    bob(a, 48, 3);
    const double t = a->vars[BossClock];
    // With a delay of 300, shots are shed on clocks 41 to 240, which leaves a pause before the
    // attack. The attack itself can come later than the delay, since it also waits for the boss to
    // be near the middle.
    if (t > a->vars[BossDelay] - 60)
        a->vars[BossShedding] = 0;
    else if (t > 40)
        a->vars[BossShedding] = 1;
    if (t >= a->vars[BossDelay] && centre(a) > 96 && centre(a) < 224) chooseAttack(a);
    if (status.bossGaugeY < 8 && status.bossHp > 0) status.bossGaugeY += 1;
    // Until the gauge has slid down to 8, the boss stays on the layer initChainBoss gave it.
    if (status.bossGaugeY >= 8 && !isDead(a)) a->layer = LayerEnemy;
}

void toFloor(ActorRecord* a) {
    double& vx = a->vars[BossSpeedX];
    double& vy = a->vars[BossSpeedY];
    const int c = centre(a);
    // Steers sideways and tells whether the boss is close enough to its side to go down; until
    // then it holds a height around 48.
    const bool descend = [&] {
        if (a->vars[BossSide] < 0) {
            if (c > 80)
                accelerate(vx, -0.2, -4);
            else if (vx < 0)
                vx += 0.2;
            return c < 120;
        }
        const bool ready = is(a, kThrowReady);
        // The throw pose on this side is set 24 pixels further left, so x + 52 is the same point
        // of the body as x + 28 was in the hover.
        if ((hovering(a) && c < 240) || (ready && a->x + 52 < 240))
            accelerate(vx, 0.2, 4);
        else if (vx > 0)
            vx -= 0.2;
        return (hovering(a) && c > 200) || (ready && a->x + 52 > 200);
    }();
    if (descend)
        vy += a->y + a->height < kFloorLine && vy < 2 ? 0.2 : -0.2;
    else
        vy += a->y < 48 ? 0.2 : -0.2;
    const bool goingLeft = a->vars[BossSide] < 0;
    // The pose waits until the boss really moves toward its side. FacingLeft is the mirrored
    // picture, which looks right, so from either side the boss looks into the room.
    if (hovering(a) && goingLeft && vx < 0) {
        setPose(a, kThrowReady);
        a->facing = FacingLeft;
    } else if (hovering(a) && !goingLeft && vx > 0) {
        setPose(a, kThrowReady);
        a->facing = FacingRight;
        a->x = wrap16(a->x - 24);
    }
    // The boss sinks past the floor line, is slowed by 0.2 a frame, and stops here at the moment
    // its fall has turned.
    if (a->y + a->height > kFloorLine && vy <= 0) {
        vx = vy = 0;
        changeState(a, BossBladeThrow);
    }
}

void bladeThrow(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    const bool left = looksLeft(a);
    easeToZero(a->vars[BossSpeedX], 0.2);
    if (t == 19) {
        setPose(a, kWindUp);
        a->y = wrap16(a->y - 16);
        // Mirrored, the right edge must stay still: the wind-up pose is 104 wide against 80, hence
        // 24 pixels.
        if (!left) a->x = wrap16(a->x - 24);
    } else if (t == 27) {
        playSe(assets.seThrow);
        setPose(a, kThrowReady);
        a->y = wrap16(a->y + 16);
        a->x = wrap16(a->x + (left ? 16 : 8));
    } else if (t == 30 && !isDead(a)) {
        throwX(a) = left ? a->x - 19 + 48 : a->x + 48;
        spawnActor(KindChainBossBlade, toI16(throwX(a)), wrap16(a->y + 30), 96, 32, 0, 0, 0, 0, 0, a->facing);
        setPose(a, kThrown);
        a->x = wrap16(a->x + (left ? 35 : -19));
        // The throw pushes the boss back, against the blade's flight; easeToZero above wears this
        // off in about ten frames.
        a->vars[BossSpeedX] = left ? 2 : -2;
    }
    // The blade's y entry can still hold the caught mark from an earlier throw. Waiting past clock
    // 40 gives the new blade, spawned at 30, time to overwrite it.
    if (t > 40 && is(a, kThrown) && readFlag(kFlagBladeY) == kBladeCaught) {
        setPose(a, kThrowReady);
        a->x = wrap16(a->x + (left ? -19 : 3));
    }
    // The same pose is shown before the throw, on clocks 27 to 29, so without the clock test the
    // state would end with no blade thrown.
    if (t > 40 && is(a, kThrowReady)) {
        changeState(a, BossChase);
        // A short push backwards from the catch, which the chase then works against.
        a->vars[BossSpeedX] = left ? 1.4 : -1.4;
    }
}

void chase(ActorRecord* a) {
    double& vx = a->vars[BossSpeedX];
    const int c = centre(a), px = playerCentre();
    const bool left = looksLeft(a);
    bob(a, 64, 3);
    if (left && c > px && c > 80) accelerate(vx, -0.2, -5);
    if (!left && c < px && c < 240) accelerate(vx, 0.2, 5);
    // If the player is reached sooner, the swing pose follows straight from the throw pose and
    // this step is skipped.
    if (a->vars[BossClock] == 20) {
        setPose(a, kHover);
        if (left) a->x = wrap16(a->x + 24);
    }
    // Passing the player is not enough near the starting side. Looking left with the player at
    // 190, the boss coasts on past 190 and swings once its centre is below 180; at 80 it swings
    // wherever the player is.
    const bool reached = left ? (c <= px && c < 180) || c <= 80 : (c >= px && c > 140) || c >= 240;
    if (reached) {
        setPose(a, kSwing);
        // Half the difference between the widths 80 and 56, so the middle stays put; swingState
        // adds it back.
        a->x = wrap16(a->x - 12);
        changeState(a, BossSwing);
    }
}

void swingState(ActorRecord* a) {
    double& vx = a->vars[BossSpeedX];
    // Braking and backing away need the flag between them, or the easing would cancel the new
    // speed on every frame.
    if (a->vars[BossBraked] == 0) {
        if (easeToZero(vx, 0.2)) a->vars[BossBraked] = 1;
    } else if (looksLeft(a)) {
        accelerate(vx, 0.1, 2);
    } else {
        accelerate(vx, -0.1, -2);
    }
    easeToZero(a->vars[BossSpeedY], 0.2);
    const double weaponY = readFlag(kFlagWeaponY);
    // The weapon must first have been low. Otherwise one that starts high would meet the test
    // below at once and end the swing.
    if (weaponY > 160) a->vars[BossSwungLow] = 1;
    // The swing ends when the weapon is back up at y + 28 or higher; with the boss at 64, that is
    // 92.
    if (a->vars[BossSwungLow] == 1 && is(a, kSwing) && weaponY - 44 <= a->y - 16) {
        setPose(a, kHover);
        a->x = wrap16(a->x + 12);
        backToHover(a);
    }
}

void toFarSide(ActorRecord* a) {
    double& vx = a->vars[BossSpeedX];
    const double t = a->vars[BossClock];
    if (t <= 50) {
        easeToZero(vx, 0.2);
        a->vars[BossSpeedY] += a->y < 48 ? 0.2 : -0.2;
        // The side is fixed here, after the 50 frames of slowing, by where the player stands then:
        // right of 160 gives a negative value and a move to the left. At exactly 160 the boss goes
        // right.
        if (t == 50) a->vars[BossSide] = 160 - playerCentre();
    } else {
        a->vars[BossSpeedY] = 0;
        const bool goLeft = a->vars[BossSide] < 0;
        const int c = centre(a);
        if (hovering(a) && (goLeft ? c > 64 : c < 256)) {
            accelerate(vx, goLeft ? -0.2 : 0.2, goLeft ? -4 : 4);
        } else {
            easeToZero(vx, 0.2);
            // Leaving the hover pose also makes the test above fail for good, so from here on the
            // boss just brakes.
            if (hovering(a)) {
                setPose(a, kRelease);
                a->facing = goLeft ? FacingLeft : FacingRight;
                a->y = wrap16(a->y - 26);
                a->x = wrap16(a->x + (goLeft ? 8 : -1));
            }
        }
    }
    if (is(a, kRelease) && vx > -0.2 && vx < 0.2) {
        a->vars[BossSide] = 0;
        changeState(a, BossRelease);
    }
}

void release(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    const bool left = looksLeft(a);
    // The hopper is 16 wide, so it appears flush against the edge the boss looks toward.
    if (t == 10 || t == 80 || t == 150)
        spawnActor(KindChainBossHopper, wrap16(left ? a->x - 16 : a->x + a->width), wrap16(a->y + 38), 16, 17,
                   0, 0, 0, 0, 0, a->facing);
    if (t == 220) {
        setPose(a, kHover);
        // These shifts undo the ones toFarSide made when it set the release pose.
        a->y = wrap16(a->y + 26);
        a->x = wrap16(a->x + (left ? 1 : -8));
        backToHover(a);
    }
}

// --- Every frame ---

// The pose's hitbox; a mirrored one (facing 1) starts at width - offset - hitbox width.
void poseHitbox(ActorRecord* a) {
    struct Box {
        Pose pose;
        int16_t x, y, w, h;
        bool mirrored;
    };
    static const Box kBoxes[] = {{kWindUp, 40, 24, 16, 40, true},
                                 {kThrowReady, 46, 8, 18, 44, true},
                                 {kThrown, 28, 7, 18, 40, true},
                                 {kSwing, 22, 8, 36, 40, false},
                                 {kRelease, 24, 32, 16, 48, true}};
    // The slam and struck poses have no entry below, so during them the last hitbox stays in
    // force.
    if (hovering(a)) {
        setHitbox(a, 10, 8, 36, 40);
        return;
    }
    for (const Box& b : kBoxes)
        if (is(a, b.pose)) {
            // For example, the mirrored wind-up box starts at 104 - 40 - 16 = 48. The hover and
            // swing boxes are centred in their poses, so mirroring would not move them.
            a->hitX = b.mirrored && a->facing == FacingLeft ? wrap16(a->width - b.x - b.w) : b.x;
            a->hitY = b.y, a->hitW = b.w, a->hitH = b.h;
        }
}

void shedShots(ActorRecord* a) {
    // A difficulty of 1 or 2 squares to 1 or 4, leaves 1 and gives 30 frames; 0 or 3 leaves 0 and
    // gives 40.
    const int period = 30 + 10 * (1 - (whole(std::pow(settings.difficulty, 2)) % 3));
    if (a->vars[BossShedding] != 1 || isDead(a) || whole(a->vars[BossClock]) % period != 0) return;
    const int16_t y = wrap16(a->y + a->height + dxGetRand(32));
    spawnActor(KindChainBossSpinShot, wrap16(a->x + 28), y, 20, 20, 5, 0, 1, 2);
}

// --- The strike-down ---

// A copy of the weapon falls when the pose held it in the boss's own picture.
void dropHeldWeapon(ActorRecord* a) {
    const bool f = a->facing == FacingLeft;
    int dx, dy, angle;
    if (is(a, kWindUp))
        dx = f ? 54 : 51, dy = 27, angle = f ? 225 : 135;
    else if (is(a, kThrowReady))
        dx = f ? 36 : 44, dy = 28, angle = 0;
    else if (is(a, kRelease))
        dx = f ? 7 : 44, dy = 49, angle = f ? 315 : 45;
    else
        return;
    spawnActor(KindChainBossWeapon, wrap16(a->x + dx), wrap16(a->y + dy), 104, 72, 1, 0, 0, 0, a->facing,
               angle);
}

// Where the struck-down pose stands, by the pose it replaces (facing 0 / facing 1).
void placeStruckPose(ActorRecord* a) {
    const int f = a->facing == FacingLeft ? 1 : 0;
    struct Shift {
        Pose pose;
        int dx[2], dy;
    };
    static const Shift kShifts[] = {{kSwing, {16, 23}, 0},
                                    {kWindUp, {28, 35}, 16},
                                    {kThrowReady, {30, 9}, 0},
                                    {kThrown, {11, 12}, 0},
                                    {kRelease, {9, 0}, 26}};
    if (hovering(a)) {
        a->x = wrap16(a->x + (f ? 3 : 4));
    } else {
        for (const Shift& s : kShifts)
            if (is(a, s.pose)) {
                a->x = wrap16(a->x + s.dx[f]);
                a->y = wrap16(a->y + s.dy);
            }
    }
    // Has to come after the shifts, which find the old pose by its cell.
    setPose(a, kStruck);
    a->vars[BossSpeedY] = 0;
    a->vars[BossSpeedX] = f ? -4 : 4;
}

void strikeDown(ActorRecord* a) {
    a->vars[BossClock] = 0;
    // The clock was just set to 0, a multiple of the shedding period, so a flag left at 1 would
    // release a shot in this very frame.
    a->vars[BossShedding] = 0;
    a->vars[BossState] = BossStruckDown;
    playSe(assets.seDestroy);
    status.score += kBossScore;
    pxtone_Tune_Stop();
    pxtone_Tune_Release();
    a->layer = LayerEffect;
    // The boss looks toward the player, and placeStruckPose then sends it sliding the other way.
    a->facing = player()->x + 16 > a->x + a->width / 2.0 ? FacingLeft : FacingRight;
    // Must run before placeStruckPose, which replaces the pose and position this reads.
    dropHeldWeapon(a);
    placeStruckPose(a);
}

void spawnRemains(ActorRecord* a) {
    const int f = a->facing == FacingLeft ? 1 : 0;
    auto piece = [&](int dx, int dy, int w, int h, int layer, int delay, int side, int cellX, int cellY) {
        spawnActor(KindChainBossRemains, wrap16(a->x + dx), wrap16(a->y + dy), toI16(w), toI16(h), layer,
                   delay, side, 0, cellX, cellY);
    };
    // A delay of -1 never counts down to 0, so this piece stays where it is until the boss shows
    // its collapse row.
    piece(f ? 19 : 8, 26, 14, 24, 9, -1, a->facing, 368, 258);
    for (int i = 0; i < 3; ++i) {
        // The random numbers are drawn into locals one by one, because C++ leaves the order of
        // evaluating call arguments open.
        const int x1 = (f ? 9 : 16) + dxGetRand(6);
        const int side1 = dxGetRand(1);
        piece(x1, 16, 10, 4, 10, 20 * i, side1, 401, 266);
        const int x2 = (f ? 9 : 16) + dxGetRand(12);
        const int side2 = dxGetRand(1);
        piece(x2, 14, 4, 10, 10, 20 * i + 10, side2, 401, 270);
    }
    piece(f ? 4 : 29, 28, 8, 8, 12, 90, a->facing, 401, 258);
    piece(f ? 31 : 5, 1, 5, 18, 12, 130, a->facing, 396, 258);
}

void collapseStep(ActorRecord* a, int t) {
    // Taken before the height shrinks, so the bursts sit at the old bottom edge. Four steps of 16
    // bring the height from 65 to 1.
    const int16_t by = wrap16(a->y + a->height - 18);
    for (int dx : {-1, 13, 27})
        spawnBurst(a->x + dx, by);
    a->srcY = kPoseFallenRow;
    a->layer = LayerScenery;
    a->height = wrap16(a->height - 16);
    playSe(assets.seDestroy);
    if (t == 430) {
        const int f = a->facing == FacingLeft ? 1 : 0;
        spawnActor(KindChainBossRemains, wrap16(a->x + 19 - 7 * f), wrap16(a->y + 4), 10, 11, LayerEffect, 0,
                   a->facing, -4, 384, 268);
    }
    if (t == 454) a->layer = LayerDead;
}

void struckDown(ActorRecord* a) {
    const int t = whole(a->vars[BossClock]);
    if (t > 30 && status.bossGaugeY > -32) status.bossGaugeY -= 1;
    if (t >= 61 && t <= 189) {
        if (t % 8 == 0) playSe(assets.seDestroy);
        // Two frames on one layer and two on the other make the boss flicker.
        a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
        if (t % 4 == 0) {
            const int bx = dxGetRand(a->width) + a->x - 8;
            const int by = dxGetRand(a->height) + a->y - 8;
            spawnBurst(bx, by, 0, LayerEffect);
        }
    } else if (t == 190) {
        a->layer = LayerEffect;
        a->srcX = 416;
        spawnRemains(a);
    } else if (t >= 351 && t <= 429) {
        // Publishing this row also tells the waiting remains piece to vanish.
        a->srcY = kPoseCollapseRow;
        if (t % 4 == 0) a->x = wrap16(a->x - 1);
        if (t % 4 == 2) a->x = wrap16(a->x + 1);
    } else if (t == 430 || t == 438 || t == 446 || t == 454) {
        collapseStep(a, t);
    }
    if (t > 2) {
        if (a->x < 0 || a->x + a->width > kScreenW)
            a->vars[BossSpeedX] = 0;
        else
            easeToZero(a->vars[BossSpeedX], 0.2);
    }
}

} // namespace

// --- ChainBoss -----------------------------------------------------------------------------------

void initChainBoss(ActorRecord* a) {
    a->layer = LayerAboveTile2;
    a->picture = stageRecord.stagePicture;
    setPose(a, kHover);
    a->vars[BossSpeedY] = 4;
    a->damage = 4;
    a->hitPoints = kBossHp;
    status.bossMaxHp = kBossHp;
    a->vars[BossTurnX] = 240;
    a->vars[BossDelay] = dxGetRand(240) + 300;
}

void updateChainBoss(ActorRecord* a) {
    const int state = whole(a->vars[BossState]);
    // The move uses the speeds left by the previous frame's state; what a state sets now takes
    // effect on the next frame.
    if (state <= BossEntranceSlam)
        moveActorScrolled(a, 0, toI16(a->vars[BossSpeedY]));
    else
        a->x = wrap16(a->x + whole(a->vars[BossSpeedX])), a->y = wrap16(a->y + whole(a->vars[BossSpeedY]));
    // Comes before the switch, which reads the state again, so struckDown already runs in this
    // frame with a clock of 0.
    if (a->hitPoints <= 0 && state < BossStruckDown && !isDead(a)) strikeDown(a);
    switch (whole(a->vars[BossState])) {
    case BossDropping:
        droppingIn(a);
        break;
    case BossEntranceSlam:
        entranceSlam(a);
        break;
    case BossHovering:
        hoveringState(a);
        break;
    case BossToFloor:
        toFloor(a);
        break;
    case BossBladeThrow:
        bladeThrow(a);
        break;
    case BossChase:
        chase(a);
        break;
    case BossSwing:
        swingState(a);
        break;
    case BossToFarSide:
        toFarSide(a);
        break;
    case BossRelease:
        release(a);
        break;
    case BossStruckDown:
        struckDown(a);
        break;
    default:
        break;
    }
    // The entries keep their last values once the boss is gone, so its row still reads as fallen.
    if (!isDead(a)) {
        writeFlag(kFlagBossCellY, a->srcY);
        writeFlag(kFlagBossCellX, a->srcX);
        writeFlag(kFlagBossX, a->x);
        writeFlag(kFlagBossY, a->y);
        writeFlag(kFlagBossFacing, a->facing);
    }
    shedShots(a);
    if (hovering(a)) {
        // Eight frames a cell, in the order 8, 64, 120, 64: the fourth step would be 176 and is
        // replaced by the second cell.
        const int x = 8 + 56 * ((whole(a->vars[BossClock]) / 8) % 4);
        a->srcX = toI16(x == 176 ? 64 : x);
    }
    poseHitbox(a);
    a->vars[BossClock] += 1;
    status.bossHp = a->hitPoints;
}
