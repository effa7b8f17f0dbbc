// The approach to the pole-hurling boss and its arena. An invisible director sets the room up on its
// first frame: the boss's parts, the pole it holds, four spare poles at the arena's edges and a
// field of scenery poles at two depths with heads mounted on some. While the player crosses the
// middle of the approach carrier birds fly over, and while a carry slot is free a bird brings an
// emerging brute and drops it near the player. Past world x 4384 the director fades the music,
// locks the camera and scrolls on to the room's end; a floor strip is laid and the entrance shakes,
// plays the boss's song, splashes and leaps out of the screen, which starts the fight. The poles
// are scenery until the boss takes one: a held pole follows its hand and hurts along its length,
// a hurled one flies at the player.
#include <cmath>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage4/pole_boss.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

using namespace pole_boss;

namespace {

constexpr int kLockWorldX = 4384;
// The camera's left edge must have passed this x, while kBirdsUntil is compared with the view's
// right edge, so the stretch that sends birds is one screen width shorter than the two numbers
// suggest.
constexpr int kBirdsFrom = 2176;
constexpr int kBirdsUntil = 3900;
constexpr int kBlueLightFrom = 3872;
constexpr int kFloorStripClock = 180;
constexpr Rgb kBlueLight{19, 120, 255};

bool fighting() {
    return readFlag(kFlagArena) >= kArenaFight;
}
double bodyState() {
    return readFlag(kFlagBodyState);
}
// Poles and heads both pick their layer by this test, so a held pole and its head change depth in
// the same pose.
bool turningPose() {
    return bodyState() == BodyTurning && readFlag(kFlagPoleAngle) == kTurnPoleAngle;
}
// The screen x of a point at world x `depthX` on the background's depth (tile layer 3, three
// quarters of the camera, measured from screen x 320).
int16_t atDepth(double depthX) {
    // World x 320 is the fixed point of the scaling. A depthX of 4155 gives 320 + 0.75 * 3835 =
    // 3196.25, from which the layer's own scroll is then taken.
    return toI16(320 + toSingle(9.0f / 12.0f) * (depthX - 320) - layerScrollX(3));
}
int scrolledX() {
    return stageRecord.cameraX - stageRecord.prevCameraX;
}

// --- PoleHurlerBossDirector ----------------------------------------------------------------------

void spawnPole(int x, int y, int number, int p2, int scale, int tilt, int standing, int cell = 308) {
    // The number doubles as the index of the flag through which a spare pole's state is passed, so
    // 21 to 24 must stay free for that. p2 is the depth x and matters just for standing poles
    // whose scale is not 100; scale is in hundredths and tilt in degrees.
    spawnActor(KindArenaPole, wrap16(x), wrap16(y), 4, 128, number, cell, p2, scale, tilt, standing);
}

void setUpArena() {
    spawnActor(KindPoleHurlerBoss, 32, -60, 80, 58);
    spawnActor(KindPoleHurlerBossTorso, 32, -60, 1, 1);
    spawnPole(-32, -60, 0, 0, 100, 0, 0, 304); // the boss's own
    spawnPole(4236, 160, 21, 0, 100, 0, 1);
    spawnPole(4260, 160, 22, 0, 100, 4, 1);
    spawnPole(4508, 160, 23, 0, 100, 0, 1);
    spawnPole(4532, 160, 24, 0, 100, 0, 1);
    spawnActor(KindPoleHurlerBossArm, 32, -60, 8, 16, 18, 288, 12, 13, 14, 15);
    spawnActor(KindPoleHurlerBossArm, 32, -60, 8, 20, 19, 296, 14, 15, 16, 17);
    struct Background {
        int y, depthX, tilt;
    };
    // These poles are created at x 0 because initArenaPole works out their screen x from depthX.
    constexpr Background kBackground[] = {{168, 4155, 15}, {160, 4209, 0}, {152, 4262, 5},
                                          {152, 4402, -5}, {160, 4456, 5}, {168, 4510, -12}};
    for (const Background& b : kBackground)
        spawnPole(0, b.y, 0, b.depthX, 75, b.tilt, 1);
    // The field: each step's base x in single precision, the quotient, product and sum each rounded.
    const float step = 1700.0f / 15.0f;
    // For s = 4 the base is 2853.33. The back pole gets 2853.33 + 20, cut to 2873, with y 164 and
    // tilt -5; the front pole gets 2853.33 + 28, cut to 2881, with y 172 and tilt 8. The
    // remainders stand in for random numbers, so the field is the same each time.
    for (int s = 2; s <= 15; ++s) {
        const float base = static_cast<float>(s) * step + 2400.0f;
        const float backX = static_cast<float>((13 * s) % 32) + base;
        spawnPole(0, 160 + (3 * s) % 8, 0, static_cast<int>(backX), 75, (10 * s) % 30 - 15, 1);
        // The front row begins two steps later than the back row, which leaves 14 poles behind and
        // 12 in front.
        if (s >= 4) {
            const float frontX = static_cast<float>((15 * s) % 32) + base;
            spawnPole(static_cast<int>(frontX), 160 + (7 * s) % 16, 0, 0, 100, (10 * s + 13) % 30 - 15, 1);
        }
    }
    spawnActor(KindHurtBox, 3, 250, 1, 1);
    spawnActor(KindHurtBox, 3, 260, 1, 1);
}

void lighting() {
    // Once the scroll is locked, arenaLocked and arenaAfter fade this same tint step by step;
    // setting it here as well would undo each step.
    if (play.scrollLock != 0) return;
    if (stageRecord.cameraX > kBlueLightFrom) {
        render.tileLayerAlpha[1] = 96;
        render.tileTint1 = kBlueLight;
    } else {
        render.tileLayerAlpha[1] = 0;
        render.tileTint1 = Rgb{};
    }
}

// The start at x 368 and the speed of -2 suit a bird from the right; initCarrierBird replaces both
// when it is to come from the left. A slot of 0 means that it carries nothing.
void sendBird(int fromBehind, int slot) {
    const int y = 16 + dxGetRand(80);
    spawnActor(KindCarrierBird, 368, wrap16(y), 48, 52, 0, 0, -2, 0, fromBehind, slot);
}

// Sends the carrier birds; true in a frame that sent one.
bool carriers(ActorRecord* a) {
    // The clock gains one a frame, so a bird is due at clock 1, 111, 221 and so on, as long as the
    // camera is within the stretch at that moment.
    const int camera = stageRecord.cameraX;
    if (camera <= kBirdsFrom || camera + kScreenW >= kBirdsUntil || whole(a->vars[ArenaClock]) % 110 != 1)
        return false;
    if (readFlag(kFlagSlotA) == 0) {
        // The slot is marked as taken before its bird exists, and stays so until it is released,
        // which keeps two loads from sharing the same entries.
        writeFlag(kFlagSlotA, 1);
        a->vars[ArenaSideDraw] = dxGetRand(2);
        // A bird from behind shortens the wait for the next one: at clock 111 the jump leads to
        // 181, and 221 is then 40 frames away instead of 110.
        if (a->vars[ArenaSideDraw] == 1) a->vars[ArenaClock] += 70;
        sendBird(whole(a->vars[ArenaSideDraw]), 1);
        spawnActor(KindEmergingBrute, 368, 0, 32, 42, 0, 0, 0, 0, 0, 5);
    } else if (readFlag(kFlagSlotB) == 0) {
        writeFlag(kFlagSlotB, 1);
        sendBird(0, 4);
        spawnActor(KindEmergingBrute, 368, 0, 32, 42, 0, 0, 0, 0, 0, 6);
    } else {
        // With both slots taken the bird flies over without a load, and no brute is created.
        sendBird(0, 0);
    }
    return true;
}

void layFloorStrip() {
    for (int i = 260; i < 280; ++i)
        rewriteTileAt(0, i, 56);
    for (int i = 280; i < 300; ++i)
        rewriteTileAt(0, i, 72);
}

// The branches are in order of priority: the floor strip comes at its exact clock value even if
// the camera is still moving, the light waits for the camera to stop, and the boss's end is looked
// at when none of the others applies.
void arenaLocked(ActorRecord* a) {
    const int t = whole(a->vars[ArenaClock]);
    Rgb& light = render.tileTint1;
    if (t == kFloorStripClock) {
        layFloorStrip();
        writeFlag(kFlagArena, kArenaEntrance);
    } else if (stageRecord.cameraX + kScreenW < 16 * stageRecord.layerWidth[1]) {
        stageRecord.cameraX = wrap16(stageRecord.cameraX + 1);
        // The player is moved back by the pixel the camera gains, which keeps the same world place
        // while the view slides on.
        player()->x = wrap16(player()->x - 1);
    } else if (t > 60 && t < kFloorStripClock && light.r < 255 && a->layer != LayerDead) {
        // The light turns red while the camera stands.
        light.b = static_cast<uint8_t>(light.b - 2);
        // Red climbs from 19 to exactly 255 in 118 steps, while blue falls from 255 to 19. The
        // start value must be odd: an even one would reach 254, pass the test and wrap to 0.
        light.r = static_cast<uint8_t>(light.r + 2);
        if (light.g > 60) light.g = static_cast<uint8_t>(light.g - 1);
    } else if (bodyState() == BodyGone) {
        a->vars[ArenaState] = ArenaAfter;
        a->vars[ArenaClock] = 0;
    }
}

// This runs the fade backwards to kBlueLight: red 255 to 19, green 60 to 120, blue 19 to 255. Blue
// may step from 253 to 255 but not from 254, so the limit of 254 prevents a wrap.
void arenaAfter(ActorRecord* a) {
    if (a->layer == LayerDead) return;
    Rgb& light = render.tileTint1;
    if (light.r > 19) light.r = static_cast<uint8_t>(light.r - 2);
    if (light.g < 120) light.g = static_cast<uint8_t>(light.g + 1);
    if (light.b < 254) light.b = static_cast<uint8_t>(light.b + 2);
}

} // namespace

void initPoleHurlerBossDirector(ActorRecord* a) {
    a->layer = LayerTrigger;
    constexpr AnimatedTile kTiles[] = {{80, 4, 6},  {96, 4, 6},  {84, 4, 6},  {100, 4, 6}, {118, 4, 6},
                                       {134, 4, 6}, {150, 4, 6}, {166, 4, 6}, {182, 4, 6}, {198, 4, 6},
                                       {116, 2, 6}, {132, 2, 6}, {148, 2, 6}, {164, 2, 6}};
    // Only the first 14 entries of the stage's table are replaced; any later ones keep what they
    // held.
    for (int i = 0; i < static_cast<int>(std::size(kTiles)); ++i)
        stageRecord.animatedTiles[i] = kTiles[i];
}

void updatePoleHurlerBossDirector(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    if (a->vars[ArenaSetUp] == 0) {
        setUpArena();
        a->vars[ArenaSetUp] = 1;
    }
    lighting();
    // A frame that sends a bird skips the state step, so crossing the lock line in that frame is
    // noticed one frame later.
    if (!carriers(a)) {
        switch (whole(a->vars[ArenaState])) {
        case ArenaApproaching:
            if (player()->x + stageRecord.cameraX > kLockWorldX) {
                pxtone_Tune_Fadeout(3000);
                play.scrollLock = ScrollLockX;
                a->vars[ArenaState] = ArenaLocked;
                // The locked phase times its fade and the floor strip from this zero, not from the
                // approach's running count.
                a->vars[ArenaClock] = 0;
            }
            break;
        case ArenaLocked:
            arenaLocked(a);
            break;
        default:
            arenaAfter(a);
            break;
        }
    }
    a->vars[ArenaClock] += 1;
}

// --- CarrierBird ---------------------------------------------------------------------------------

namespace {

// A slot owns three entries in a row: the taken mark, then the x and the y of the load. Callers
// check carrying() first, since slot 0 would lead to entry 9, which belongs to neither slot.
int slotEntry(const ActorRecord* a) {
    return 9 + whole(a->vars[BirdSlot]); // slot 1 is entry 10, slot 4 entry 13
}
bool carrying(const ActorRecord* a) {
    return a->vars[BirdSlot] != 0;
}

void comeFromLeft(ActorRecord* a) {
    a->x = -48;
    // The hit box is 32 wide in a 48-pixel body and starts at 0 when facing left; 48 - 32 = 16
    // mirrors it for a bird facing right.
    a->hitX = 16;
    a->vars[BirdSpeedX] = 2;
    a->facing = FacingRight;
}

// The wing cells: 52, 36 and 29 high, the body kept in place as the height changes.
void flapWings(ActorRecord* a) {
    // The fourth step would be cell 144; it shows the middle cell again, so the wings pass through
    // heights 52, 36, 29 and 36 before starting over.
    int cell = 48 * loopCell(whole(a->vars[BirdClock]), 6, 4);
    if (cell == 144) cell = 48;
    const int from = a->height;
    a->srcX = wrap16(cell);
    if (cell == 0) {
        // Each change of y is matched by the opposite change of hitY: going from 52 to 36 adds 16
        // to y and takes hitY from 31 to 15. The hit box therefore keeps its screen height, and y
        // returns to its start after a full cycle.
        if (from == 36) a->y = wrap16(a->y - 16);
        a->height = 52;
        a->hitY = 31;
    } else if (cell == 48) {
        if (from == 52) a->y = wrap16(a->y + 16);
        if (from == 29) a->y = wrap16(a->y - 15);
        a->height = 36;
        a->hitY = 15;
    } else {
        if (from == 36) a->y = wrap16(a->y + 15);
        a->height = 29;
        a->hitY = 0;
    }
}

void birdFlying(ActorRecord* a) {
    flapWings(a);
    const ActorRecord* p = player();
    // The load is let go when the bird's middle is within 64 pixels of the player's middle (x +
    // 16), or after 180 frames at the latest. At 2 pixels a frame that is about 360 pixels, so
    // with a still camera a bird from x 368 lets go before it leaves the view.
    if (carrying(a) && readFlag(slotEntry(a)) == 1) {
        const int centre = a->x + 24;
        if ((centre > p->x - 48 && centre < p->x + 80) || a->vars[BirdClock] > 180) {
            // The flag is cleared before the slot number, because slotEntry works from that
            // number.
            writeFlag(slotEntry(a), 0);
            a->vars[BirdSlot] = 0;
        } else {
            writeFlag(slotEntry(a) + 1, a->facing == FacingRight ? a->x : a->x + 16);
            // Measured from the hit box and not from y, the load's height does not bob with the
            // wing cells.
            writeFlag(slotEntry(a) + 2, a->y + a->hitY + a->hitH - 9);
        }
    }
    if ((a->facing == FacingLeft && a->x + a->width < 0) || (a->facing == FacingRight && a->x > kScreenW))
        a->layer = LayerDead;
}

// The start is the middle of the hit box less half of an 8 by 4 bit. The four faster bits are
// given shorter lives than the slower ones.
void scatterFeathers(const ActorRecord* a) {
    const int x = whole(a->x + a->hitX + toSingle(a->hitW / 2.0f) - 4);
    const int y = whole(a->y + a->hitY + toSingle(a->hitH / 2.0f) - 2);
    struct Bit {
        int vx, vy, base, spread;
    };
    constexpr Bit kBits[] = {{1, 1, 10, 20}, {1, -1, 10, 20}, {-1, 1, 10, 20}, {-1, -1, 10, 20},
                             {2, 1, 8, 18},  {2, -1, 8, 18},  {-2, 1, 8, 18},  {-2, -1, 8, 18}};
    for (const Bit& b : kBits) {
        const int first = dxGetRand(3); // drawn before the flight
        const int frames = b.base + dxGetRand(b.spread);
        spawnActor(KindScatterBit, wrap16(x), wrap16(y), 8, 4, 262, 0, b.vx, b.vy, frames, first);
    }
}

void birdDying(ActorRecord* a) {
    // Without this return the blinking below would put a finished bird back on a live layer.
    if (a->layer == LayerDead) return;
    // scratch is both the first-frame mark and the death clock: it runs from 1 to 12, with a burst
    // at 3, 6, 9 and 12.
    if (a->scratch == 0) {
        a->scratch = 1;
        rewardDefeat(100);
        a->vars[BirdSpeedX] = a->vars[BirdSpeedY] = 0;
        // A bird shot down with its load must give the slot back, or the director would go on
        // treating it as taken.
        if (carrying(a)) writeFlag(slotEntry(a), 0);
        a->vars[BirdSlot] = 0;
        scatterFeathers(a);
    }
    a->layer = a->scratch % 4 < 2 ? LayerTrigger : LayerScenery;
    if (a->scratch % 3 == 0) {
        const int by = a->y - 8 + dxGetRand(a->height); // y drawn first
        const int bx = a->x - 8 + dxGetRand(a->width);
        spawnBurst(bx, by);
    }
    // This must follow the blinking, which sets the layer anew in each of these frames.
    if (a->scratch == 12) a->layer = LayerDead;
    a->scratch += 1;
}

} // namespace

void initCarrierBird(ActorRecord* a) {
    setBody(a, {.layer = LayerEnemy,
                .picture = stageRecord.stagePicture,
                .cellX = 0,
                .cellY = 240,
                .hit = {0, 0, 32, 12},
                .hitPoints = 3,
                .damage = 3});
    // "Behind" depends on the player's facing at creation. A player facing left with a bird from
    // ahead also gets it from the left, which is why the two conditions are compared for equality.
    const bool fromBehind = a->vars[BirdFromBehind] == 1;
    // From behind is from the left while the player faces right.
    if ((player()->facing == FacingRight) == fromBehind)
        comeFromLeft(a);
    else
        a->facing = FacingLeft;
}

void updateCarrierBird(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[BirdSpeedX]), toI16(a->vars[BirdSpeedY]));
    // A slot freed elsewhere is forgotten here, so that the bird does not later write into or
    // release a slot that has been given to a newer bird.
    if (carrying(a) && readFlag(slotEntry(a)) == 0) a->vars[BirdSlot] = 0;
    if (a->hitPoints <= 0) a->vars[BirdState] = BirdDying;
    if (a->vars[BirdState] == BirdFlying)
        birdFlying(a);
    else
        birdDying(a);
    a->vars[BirdClock] += 1;
}

// --- PoleHurlerBossEntrance ----------------------------------------------------------------------

namespace {

void splash(ActorRecord* a) {
    playSe(assets.seSplash);
    constexpr int kDropX[] = {4375, 4380, 4385, 4390, 4395};
    constexpr int kDropSpeed[] = {-1, 0, 0, 1, 2};
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 5; ++k) {
            const int row = 80 + 6 * dxGetRand(1); // drawn first
            const int rise = dxGetRand(2);
            // The drops' x values are world places and need the camera taken off; three rounds of
            // five make 15 drops.
            spawnActor(KindSplashDrop, wrap16(kDropX[k] - stageRecord.cameraX), 86, 6, 6, 5, 240,
                       kDropSpeed[k], rise, row, 172);
        }
    a->srcX = 224;
    a->x = wrap16(a->x - 7);
    a->vars[EntranceSpeedY] = -10;
}

} // namespace

void initPoleHurlerBossEntrance(ActorRecord* a) {
    a->layer = LayerScenery;
    a->picture = stageRecord.stagePicture;
    setCell(a, 144, 240);
}

void updatePoleHurlerBossEntrance(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[EntranceSpeedX]), toI16(a->vars[EntranceSpeedY]));
    // The clock stands still until the director raises the flag, so all times below count from
    // that moment.
    if (readFlag(kFlagArena) != kArenaEntrance) return;
    const int t = whole(a->vars[EntranceClock]);
    // The steps +1, 0, -1, 0 cancel out, and frame 59 leaves the speed at 0, so it stands still
    // from then until the splash.
    if (t < 60) a->vars[EntranceSpeedX] = t % 4 == 0 ? 1 : t % 4 == 2 ? -1 : 0;
    if (t == 60) {
        a->srcX = 176;
        a->width = 48;
        a->x = wrap16(a->x - 9);
        playBgm("bgm\\boss.ptcop");
    }
    // This comes before the speed test so that the leap's branch already applies in the same
    // frame.
    if (t == 64) splash(a);
    if (a->vars[EntranceSpeedY] < 0) {
        a->vars[EntranceSpeedX] = -(t % 2);
        // The speed goes from -10 to 0 at clocks 66, 69 and so on to 93, which makes a rise of 155
        // pixels. Only then is the top of the screen tested.
        if (t % 3 == 0) a->vars[EntranceSpeedY] += 1;
    } else if (a->y + a->height < 0) {
        // It has leapt out of the top of the screen: the fight begins.
        a->layer = LayerDead;
        // The boss's shared entries are cleared before the fight flag is raised, since poles start
        // to follow the hand and angle entries as soon as fighting() holds.
        for (int e = kFlagBodyState; e <= kFlagPoleAngle; ++e)
            writeFlag(e, 0);
        writeFlag(kFlagArena, kArenaFight);
        // Boss hit points must be above 0 for held poles to hurt; at 0 or less, held heads lose
        // their own hit point.
        status.bossHp = kBossHitPoints;
    }
    a->vars[EntranceClock] += 1;
}

// --- ArenaPole -----------------------------------------------------------------------------------

namespace {

bool sparePole(double number) {
    return number >= kFirstSparePole && number <= kLastSparePole;
}

void mountHead(ActorRecord* a) {
    const int number = whole(a->vars[PoleNumber]);
    const int tilt = whole(a->vars[PoleTilt]);
    double ox = 0, oy = 0;
    if (sparePole(number)) {
        // The head sits 36 pixels above the pole's centre, turned with the tilt. headHeld uses the
        // same 36, so the two must be changed together.
        rotatePoint(0, -36, 0, 0, kTwoPi - a->vars[PoleAngle], &ox, &oy);
        // For poles 21 to 24 the last value gives rows 240, 176, 176 and 240, and the side
        // alternates 1, 0, 1, 0.
        spawnActor(KindArenaPoleHead, toI16(a->x + ox + scrolledX()), toI16(a->y + oy), 32, 32, number, 0,
                   number % 2, 100, tilt, 240 - 64 * ((number / 2) % 2));
        return;
    }
    // The screen x at this moment decides: x 90 gives 90 / 9 = 10, remainder 1, so row 240; x 100
    // gives 11, remainder 2, and the pole stays bare.
    if ((a->x / 9) % 3 >= 2) return;
    const int row = 176 + 64 * ((a->x / 9) % 3);
    const int side = (a->x / 7) % 2;
    if (a->layer == LayerAboveTile3) {
        rotatePoint(0, -36, 0, 0, kTwoPi - a->vars[PoleAngle], &ox, &oy);
        spawnActor(KindArenaPoleHead, toI16(a->x + ox + scrolledX()), toI16(a->y + oy), 32, 32, 0, 0, side,
                   100, tilt, row);
    } else {
        // Back poles are three quarters in size, so 36 becomes 27. The depth x is passed on
        // instead of the screen x, because the head projects it again by itself.
        rotatePoint(0, -27, 0, 0, kTwoPi - a->vars[PoleAngle], &ox, &oy);
        spawnActor(KindArenaPoleHead, toI16(a->vars[PoleDepthX] + ox + scrolledX()), toI16(a->y + oy), 32, 32,
                   0, 0, side, whole(100 * a->vars[PoleScale]), tilt, row);
    }
}

void poleStanding(ActorRecord* a) {
    // A tint of 255 marks a pole not yet darkened. Shading it changes the tint, so the head is
    // mounted just once.
    if (stageRecord.cameraX > 320 && a->tintR == 255) {
        const uint8_t shade = a->vars[PoleScale] == 1 ? 160 : 120;
        a->tintR = a->tintG = a->tintB = shade;
        mountHead(a);
    } else if (sparePole(a->vars[PoleNumber]) && readFlag(a->vars[PoleNumber]) == kPoleHeld) {
        a->vars[PoleStanding] = 0;
        // 254 and not 255: full white would count as not yet darkened, though the eye can hardly
        // tell the difference.
        a->tintR = a->tintG = a->tintB = 254;
    }
    // This replaces the x left by the ordinary scroll, which would move a distant pole as fast as
    // the foreground.
    if (a->layer == LayerAboveTile4) a->x = atDepth(a->vars[PoleDepthX]);
}

void poleHurled(ActorRecord* a) {
    const ActorRecord* p = player();
    // This latch keeps the pole flying after the boss has left the hurling state.
    a->scratch = 1;
    writeFlag(a->vars[PoleNumber], kPoleHurled);
    // The aim is taken once, while both speeds are 0; later movement of the player does not bend
    // the flight.
    if (a->vars[PoleSpeedX] == 0 && a->vars[PoleSpeedY] == 0) {
        // It flies at the player's middle x and at y 180, whatever the player's height.
        const double tx = p->x + 16, ty = 180;
        a->vars[PoleAim] = angleBetween(p->x - a->x + 16, ty - a->y, 0, 100);
        double angle = kPi - a->vars[PoleAim];
        if (a->facing == FacingLeft) angle = kTwoPi - angle;
        a->vars[PoleAngle] = angle;
        const double dx = tx - a->x, dy = ty - a->y;
        const double length = powSafe(dx * dx + dy * dy, 0.5);
        // The speed is 12 pixels a frame along the line to the target: dx -60 and dy 80 have
        // length 100 and give -7.2 and 9.6. The test avoids dividing by zero when the pole is
        // already at the target.
        if (length != 0) {
            a->vars[PoleSpeedX] = 12 * dx / length;
            a->vars[PoleSpeedY] = 12 * dy / length;
        }
    }
    // 64 is half of the pole's 128-pixel length, so it is removed once it is out of view at either
    // side or below. The top is not tested.
    if (a->x + 64 < 0 || a->x - 64 > kScreenW || a->y - 64 > kScreenH) a->layer = LayerDead;
    a->x = wrap16(a->x + whole(a->vars[PoleSpeedX]));
    a->y = wrap16(a->y + whole(a->vars[PoleSpeedY]));
}

void poleHeld(ActorRecord* a) {
    a->facing = static_cast<int16_t>(whole(readFlag(kFlagFacing)));
    if (a->layer != LayerDead) a->layer = turningPose() ? LayerEffect : LayerScenery;
    a->x = toI16(readFlag(kFlagHandX));
    a->y = toI16(readFlag(kFlagHandY));
    double angle = readFlag(kFlagPoleAngle);
    // Facing left mirrors the angle. An angle of 0 then becomes a full turn, which the next lines
    // bring back to 0.
    if (a->facing == FacingLeft) angle = kTwoPi - angle;
    if (angle >= kTwoPi)
        angle -= kTwoPi;
    else if (angle < 0)
        angle += kTwoPi;
    a->vars[PoleAngle] = angle;
}

// A held or hurled pole hurts along a 126-pixel segment through its centre.
void poleHarm(ActorRecord* a) {
    // One offset serves both ends: the segment runs from the centre minus it to the centre plus
    // it, 63 pixels each way.
    rotatePoint(0, 63, 0, 0, kTwoPi - a->vars[PoleAngle], &a->vars[PoleOffsetX], &a->vars[PoleOffsetY]);
    ActorRecord* p = player();
    const int16_t left = wrap16(p->x + p->hitX), top = wrap16(p->y + p->hitY);
    const double ox = a->vars[PoleOffsetX], oy = a->vars[PoleOffsetY];
    if (invulnFrames(*p) <= 0 &&
        segmentTouchesRect(toI16(a->x - ox), toI16(a->y - oy), toI16(a->x + ox), toI16(a->y + oy), left, top,
                           wrap16(left + p->hitW), wrap16(top + p->hitH)) == 1)
        hurtPlayer(settings.difficulty == DifficultyExpert ? 6 : 3);
}

} // namespace

void initArenaPole(ActorRecord* a) {
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    setCell(a, toI16(a->vars[PoleCell]), 192);
    a->vars[PoleScale] = a->vars[PoleSpeedY] / 100; // p3, its scale in hundredths
    // The speed field brought the scale in. Left uncleared, it would make poleHurled believe that
    // the aim had already been taken.
    a->vars[PoleSpeedY] = 0;
    a->vars[PoleAngle] = kPi * a->vars[PoleTilt] / 180;
    if (a->vars[PoleStanding] == 0) {
        a->layer = LayerScenery;
    } else if (a->vars[PoleScale] == 1) {
        a->layer = LayerAboveTile3;
    } else {
        // This layer also serves as the mark of a distant pole in poleStanding, mountHead and
        // updateArenaPole.
        a->layer = LayerAboveTile4;
        a->x = atDepth(a->vars[PoleDepthX]);
    }
}

void updateArenaPole(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    // Standing is tested first, so the boss's states do not touch a pole that has not been taken.
    // Hurling comes before holding, so a pole in flight no longer follows the hand.
    if (a->vars[PoleStanding] != 0) {
        poleStanding(a);
    } else if ((bodyState() == BodyHurl && readFlag(kFlagPoleAngle) > 10 * kPi / 18) || a->scratch == 1) {
        poleHurled(a);
    } else if (fighting() && a->layer != LayerAboveTile4) {
        poleHeld(a);
    }
    // A pole taken this frame already hurts where it stands.
    if (fighting() && status.bossHp > 0 && a->vars[PoleStanding] == 0) poleHarm(a);
}

// --- ArenaPoleHead -------------------------------------------------------------------------------

namespace {

void headKilled(ActorRecord* a) {
    if (a->vars[HeadDeathClock] == 0) {
        a->vars[HeadSpeedY] = -3;
        status.score += 20;
        a->vars[HeadSpeedX] = player()->x + 16 < a->x ? 2 : -2; // it falls away from the player
    }
    const int t = whole(a->vars[HeadDeathClock]);
    a->layer = t % 4 < 2 ? LayerScenery : LayerTrigger;
    // The fall's end is set after the blinking, which would otherwise overwrite it.
    if (a->y > kScreenH) a->layer = LayerDead;
    if (t % 3 == 0) a->vars[HeadSpeedY] += 1;
    a->vars[HeadDeathClock] += 1;
}

void headFlung(ActorRecord* a) {
    if (a->layer != LayerDead && a->layer != LayerEnemy) {
        // The change of layer also makes this start-up block run only once.
        a->layer = LayerEnemy;
        setHitbox(a, -8, -8, 16, 16);
        a->vars[HeadSpeedX] = whole(readFlag(kFlagFacing)) == FacingRight ? 5 : -5;
        a->vars[HeadSpeedY] = -4;
    }
    if (whole(a->vars[HeadClock]) % 3 == 1) a->vars[HeadSpeedY] += 1;
    if (a->y > kScreenH) a->layer = LayerDead;
}

void headHeld(ActorRecord* a) {
    const double facing = readFlag(kFlagFacing);
    // Held, it comes out of the arena's dark: lit as its pole is, whatever shade it stood in.
    a->tintR = a->tintG = a->tintB = 254;
    // The picture flips only when the boss's facing differs from the last one seen; the first
    // comparison is with the value initArenaPoleHead chose for the pole's side.
    if (a->vars[HeadLastFacing] != facing) a->facing = static_cast<int16_t>((a->facing + 1) % 2);
    const double state = bodyState();
    if (a->layer != LayerDead) {
        a->layer = turningPose() ? LayerFront : LayerHazard;
        if (state == BodySweep && a->y > 145) a->layer = LayerScenery;
    }
    double held = readFlag(kFlagPoleAngle);
    if (whole(facing) != FacingRight) held = kTwoPi - held;
    rotatePoint(0, -36, 0, 0, kTwoPi - held, &a->vars[HeadOffsetX], &a->vars[HeadOffsetY]);
    a->x = toI16(a->vars[HeadOffsetX] + readFlag(kFlagHandX));
    a->y = toI16(a->vars[HeadOffsetY] + readFlag(kFlagHandY));
    a->vars[HeadAngle] = held;
    a->vars[HeadLastFacing] = facing;
    if (status.bossHp <= 0) a->hitPoints = 0; // the heads fall with the boss
    // The unmirrored angle is used, so the head flies off at the same point of the sweep, below
    // 135 degrees, whichever way the boss faces. From the next frame headFlung takes over, unless
    // the head has been killed.
    if (state == BodySweep && readFlag(kFlagPoleAngle) < 135 * (kPi / 180)) a->vars[HeadPole] = -1;
}

void headOnPole(ActorRecord* a) {
    const double pole = a->vars[HeadPole];
    if (stageRecord.cameraX > 320 && a->tintR == 255) {
        const uint8_t shade = a->vars[HeadScale] == 1 ? 160 : 120;
        a->tintR = a->tintG = a->tintB = shade;
    } else if (sparePole(pole) && readFlag(pole) == kPoleHeld) {
        headHeld(a);
    }
}

} // namespace

void initArenaPoleHead(ActorRecord* a) {
    a->picture = stageRecord.stagePicture;
    a->drawMode = DrawModeRotated;
    a->damage = 3;
    a->hitPoints = 1;
    setHitbox(a, 0, 0, 1, 1);
    // Four fields arrive holding creation parameters and must be read before the speeds are
    // cleared and the offsets reused.
    a->facing = static_cast<int16_t>(whole(a->vars[HeadSpeedX])); // p2
    a->vars[HeadScale] = a->vars[HeadSpeedY] / 100;               // p3
    a->vars[HeadAngle] = kPi * a->vars[HeadOffsetX] / 180;        // p4, the tilt
    setCell(a, 272, toI16(a->vars[HeadOffsetY]));                 // p5, the cell's row
    // Its creation parameters are spent: it starts standing still.
    a->vars[HeadSpeedX] = a->vars[HeadSpeedY] = 0;
    // With at most 80 here, the closing step at scratch + 8 is at most 88 and still falls inside
    // the 90-frame cycle.
    a->scratch = dxGetRand(80);
    if (a->vars[HeadScale] > 0.9) {
        a->layer = LayerAboveTile2;
    } else {
        a->layer = LayerAboveTile4;
        // For a distant head the x it was created with is a depth place, not a screen place, and
        // updateArenaPoleHead projects it anew in each frame until the head is dead.
        a->vars[HeadDepthX] = a->vars[HeadAngle] < 0 ? a->x - 3 : a->x;
    }
    const double pole = a->vars[HeadPole];
    a->vars[HeadLastFacing] = (pole == 21 || pole == 22) ? 1 : 0;
}

void updateArenaPoleHead(ActorRecord* a) {
    moveActorScrolled(a, toI16(a->vars[HeadSpeedX]), toI16(a->vars[HeadSpeedY]));
    if (a->vars[HeadScale] < 0.8 && a->layer != LayerDead) a->x = atDepth(a->vars[HeadDepthX]);
    const int t = whole(a->vars[HeadClock]);
    if (bodyState() < BodyGone) {
        // The lower cell shows for eight frames in every 90, and the random start keeps the heads
        // from changing all together.
        if (t % 90 == a->scratch) a->srcY = wrap16(a->srcY + 32);
        if (t % 90 == a->scratch + 8) a->srcY = wrap16(a->srcY - 32);
    }
    if (a->hitPoints <= 0 && a->layer != LayerDead)
        headKilled(a);
    else if (a->vars[HeadPole] == -1)
        headFlung(a);
    else
        headOnPole(a);
    a->vars[HeadClock] += 1;
}
