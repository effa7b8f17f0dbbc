// The winged flyer: it perches until the player comes near or strikes it, takes off and flies in
// loops: a swoop that climbs to the top of the screen, a hover, a dive at the player, and a turn
// when it overshoots. Its wing cells differ in width, so its x shifts with each cell to keep the
// body in place. A hit stuns it briefly.
#include "actors/stage2/winged_flyer.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/io.h"
#include "core/state.h"
#include "platform/dx.h"

using namespace winged_flyer;

namespace {

constexpr int kFlyerScore = 200;

int fullHitPoints() {
    return 6 + settings.difficulty;
}
double centreX(const ActorRecord* a) {
    return a->x + a->width / 2.0;
}
double playerCentreX() {
    return player()->x + 16;
}

void scatter(ActorRecord* a) {
    moveActorScrolled(a, 0, 0);
    rewardDefeat(kFlyerScore);
    const int bx = whole(centreX(a) - 8);
    spawnBurst(bx, a->y);
    spawnBurst(bx, a->y + 16);
    struct Bit {
        double dx;
        int speedX, speedY, flightBase, flightRand;
    };
    const Bit bits[8] = {{-4, 1, 1, 5, 20}, {-4, 1, -1, 5, 20}, {-3, -1, 1, 5, 20}, {-3, -1, -1, 5, 20},
                         {-4, 2, 1, 4, 18}, {-4, 2, -1, 4, 18}, {-3, -2, 1, 4, 18}, {-3, -2, -1, 4, 18}};
    const int by = a->y + a->hitY + 4;
    for (const Bit& b : bits) {
        const int cell = dxGetRand(3);
        const int flight = b.flightBase + dxGetRand(b.flightRand);
        spawnActor(KindScatterBit, toI16(centreX(a) + b.dx), wrap16(by), 8, 4, 110, 0, b.speedX, b.speedY,
                   flight, cell);
    }
    a->layer = LayerDead;
}

void perched(ActorRecord* a) {
    if (a->x < 176 || a->hitPoints < fullHitPoints()) {
        a->vars[FlyerState] = FlyerTakingOff;
        a->vars[FlyerClock] = 0;
        a->srcY = 104;
    }
}

void takingOff(ActorRecord* a) {
    const int t = whole(a->vars[FlyerClock]);
    if (t == 6) {
        setCell(a, 192, 208);
        a->width = 35, a->height = 32;
        a->x = wrap16(a->x - 9);
        a->y = wrap16(a->y - 4);
    } else if (t == 11) {
        a->srcY = 144;
        a->width = 39;
        a->x = wrap16(a->x - 2);
    } else if (t >= 16) {
        a->vars[FlyerClock] = 0;
        a->vars[FlyerState] = FlyerClimbing;
        playSe(assets.seWing);
        a->vars[FlyerSpeedX] = 3;
        a->vars[FlyerSpeedY] = 3;
    }
}

void climbing(ActorRecord* a) {
    if (whole(a->vars[FlyerClock]) % 6 == 0) a->vars[FlyerSpeedY] -= 1;
    if (a->y <= 32 && a->vars[FlyerSpeedY] < 0) a->vars[FlyerState] = FlyerHovering;
}

void diving(ActorRecord* a) {
    const double sx = a->vars[FlyerSpeedX];
    const bool away = (centreX(a) > playerCentreX() && sx > 0) || (centreX(a) < playerCentreX() && sx < 0);
    if (a->y < player()->y - 48 && away) {
        a->vars[FlyerState] = FlyerTurning;
        a->vars[FlyerTurnStep] = whole(sx) / 2;
    }
    if (a->y > player()->y || a->y > 170) a->vars[FlyerState] = FlyerClimbing;
}

void hovering(ActorRecord* a) {
    a->vars[FlyerSpeedX] = a->vars[FlyerSpeedY] = 0;
    if (whole(a->vars[FlyerClock]) % 60 == 0) {
        a->vars[FlyerState] = FlyerDiving;
        a->vars[FlyerSpeedY] = 2;
        a->vars[FlyerSpeedX] = centreX(a) > playerCentreX() ? -2 : 2;
    }
}

void turning(ActorRecord* a) {
    if (whole(a->vars[FlyerClock]) % 6 == 0) a->vars[FlyerSpeedX] -= a->vars[FlyerTurnStep];
    if (a->vars[FlyerSpeedX] * a->vars[FlyerSpeedX] == 9) a->vars[FlyerState] = FlyerClimbing;
}

// The wing beat: three cells of different widths; the x shifts add up to nothing over a beat.
void beatWings(ActorRecord* a) {
    a->srcX = 192;
    a->height = 32;
    a->hitY = 7, a->hitW = 13, a->hitH = 21;
    a->vars[FlyerWingPhase] = whole(a->vars[FlyerClock]) % 12;
    switch (whole(a->vars[FlyerWingPhase])) {
    case 0:
        a->srcY = 144, a->width = 39, a->x = wrap16(a->x - 2), a->hitX = 13;
        break;
    case 4:
        a->srcY = 176, a->width = 69, a->x = wrap16(a->x - 15), a->hitX = 28;
        break;
    case 8:
        a->srcY = 208, a->width = 35, a->x = wrap16(a->x + 17), a->hitX = 11;
        break;
    default:
        break;
    }
}

} // namespace

void initWingedFlyer(ActorRecord* a) {
    setBody(a, {.picture = assets.commonPicture,
                .cellX = 303,
                .cellY = 70,
                .hit = {3, 2, 11, 22},
                .hitPoints = static_cast<int16_t>(fullHitPoints()),
                .damage = 3});
}

void updateWingedFlyer(ActorRecord* a) {
    if (a->hitPoints <= 0) {
        if (a->layer != LayerDead) scatter(a);
        return;
    }
    if (a->hitFlag == 1 || a->hitTimer > 5) { // stunned: not even the clock runs
        moveActorScrolled(a, 0, 0);
        return;
    }
    moveActorScrolled(a, toI16(a->vars[FlyerSpeedX]), toI16(a->vars[FlyerSpeedY]));
    switch (whole(a->vars[FlyerState])) {
    case FlyerPerched:
        perched(a);
        break;
    case FlyerTakingOff:
        takingOff(a);
        break;
    case FlyerClimbing:
        climbing(a);
        break;
    case FlyerDiving:
        diving(a);
        break;
    case FlyerHovering:
        hovering(a);
        break;
    case FlyerTurning:
        turning(a);
        break;
    default:
        break;
    }
    // The wings beat from the frame it takes off: the state as this frame's step left it.
    if (whole(a->vars[FlyerState]) >= FlyerClimbing) beatWings(a);
    a->vars[FlyerClock] += 1;
}
