// The room lifts of the single-screen lift rooms: a platform that carries the hunter or a crushing
// block, shuttling up and down or sideways between two fixed bounds and resting 96 frames at each
// end. All of them hurt to touch, a platform only from below. The rooms that hold them do not
// scroll, so a platform keeps its floor in screen coordinates.
#include "actors/stage6/room_lift.h"

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "core/state.h"

namespace {

constexpr int kRestFrames = 96;
constexpr int kLiftSpeed = 3;

bool isPlatform(const ActorRecord* a) {
    return whole(a->vars[LiftVariant]) % 2 == 0;
}
bool isVertical(const ActorRecord* a) {
    return whole(a->vars[LiftVariant]) < 2;
}

// Whether a moving lift has reached the bound of its room in its direction. Only the lift rooms
// have bounds: anywhere else, and sideways in rooms 4 and 5, a lift keeps moving once started.
bool atBound(const ActorRecord* a) {
    const int room = stageRecord.room;
    const bool wide = room == 3 || room == 6, narrow = room == 4 || room == 5;
    if (!wide && !narrow) return false;
    if (isVertical(a)) {
        const int top = wide ? 44 : 48, bottom = wide ? 188 : 160;
        return (a->vars[LiftSpeedY] < 0 && a->y <= top) || (a->vars[LiftSpeedY] > 0 && a->y >= bottom);
    }
    if (!wide) return false;
    return (a->vars[LiftSpeedX] < 0 && a->x <= 64) || (a->vars[LiftSpeedX] > 0 && a->x >= 208);
}

void rewriteFloor(const ActorRecord* a) {
    const int i = whole(a->vars[LiftSegment]);
    if (i < 0 || i >= stageRecord.segmentCount[SegmentSetFloor]) return;
    stageRecord.segments[SegmentSetFloor][i] = {a->x, wrap16(a->y + 12), wrap16(a->x + 32), wrap16(a->y + 12),
                                                SegmentFlat};
}

} // namespace

void initRoomLiftPlatform(ActorRecord* a) {
    a->layer = LayerHazard;
    a->picture = stageRecord.stagePicture;
    const int variant = whole(a->vars[LiftVariant]);
    setCell(a, isPlatform(a) ? kLiftPlatform : kLiftBlock);
    if (variant == LiftPlatformVertical)
        setHitbox(a, 2, 24, 28, 4);
    else if (variant == LiftPlatformSideways)
        setHitbox(a, 2, 20, 28, 8);
    else
        setHitbox(a, 2, 4, 28, 24);
    if (isPlatform(a)) {
        addSegment(SegmentSetFloor, a->x, wrap16(a->y + 12), wrap16(a->x + 32), wrap16(a->y + 12),
                   SegmentFlat);
        a->vars[LiftSegment] = stageRecord.segmentCount[SegmentSetFloor] - 1;
    }
    if (isVertical(a)) a->vars[LiftClock] = 72;
    const int d = settings.difficulty;
    a->damage = static_cast<int8_t>(8 - 4 * (1 - (d * d) % 3));
}

void updateRoomLiftPlatform(ActorRecord* a) {
    if (removedThisPass(a)) return;
    moveActorScrolled(a, 0, 0);
    if (a->vars[LiftMoving] == 0) {
        if (a->vars[LiftClock] == kRestFrames) {
            a->vars[LiftClock] = 0;
            a->vars[LiftMoving] = 1;
            if (isVertical(a))
                a->vars[LiftSpeedY] = a->y < 120 ? kLiftSpeed : -kLiftSpeed;
            else
                a->vars[LiftSpeedX] = a->x + 16 < 160 ? kLiftSpeed : -kLiftSpeed;
        }
    } else if (atBound(a)) {
        a->vars[LiftClock] = 0;
        a->vars[LiftMoving] = 0;
        a->vars[LiftSpeedX] = a->vars[LiftSpeedY] = 0;
    }
    ActorRecord* p = player();
    if (airClock(*p) == 0 && isPlatform(a) &&
        rectsOverlap(wrap16(a->x - 1), wrap16(a->y + 10), wrap16(a->x + a->width + 1), wrap16(a->y + 12),
                     wrap16(p->x + p->hitX), wrap16(p->y + 30), wrap16(p->x + p->hitX + p->hitW),
                     wrap16(p->y + 48))) {
        p->y = wrap16(a->y - 36 + whole(a->vars[LiftSpeedY]));
        p->x = wrap16(p->x + whole(a->vars[LiftSpeedX]));
    }
    a->x = wrap16(a->x + whole(a->vars[LiftSpeedX]));
    a->y = wrap16(a->y + whole(a->vars[LiftSpeedY]));
    if (isPlatform(a)) rewriteFloor(a);
    a->vars[LiftClock] += 1;
}
