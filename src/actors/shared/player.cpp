// The player character: gravity, landing on the four segment sets, slopes, walls, ceilings, climb
// lines, crouching, jumping, the swing and throw timing, knock-back, the camera with its own scroll
// lock and clamps, and the player's own death, life loss and game over.
#include "actors/shared/player.h"

#include <algorithm>
#include <cmath>

#include "actors/shared/actor_kit.h"
#include "core/arith.h"
#include "core/io.h"
#include "core/kinds.h"
#include "core/render.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/pxtone.h"

namespace {

constexpr uint8_t kNoSegment = 255;

bool held(uint32_t bit) {
    return (input.inputMask & bit) != 0;
}
bool jumpPressed() {
    return newlyPressed(settings.jumpPadMask);
}

// Entries each set can hold, and its live ones; a damaged count never reads past the storage.
constexpr int kSetCapacity = sizeof(StageRecord::segments[0]) / sizeof(CollisionSegment);
int liveSegments(int set) {
    return std::min<int>(stageRecord.segmentCount[set], kSetCapacity);
}

// A probe search of one set from screen points; the crossing goes to probeX/probeY.
uint8_t probeSet(ActorRecord& p, int ax, int ay, int bx, int by, uint8_t set) {
    CrossingPoint out{probeX(p), probeY(p)};
    uint8_t found = findCrossedSegment(wrap16(ax), wrap16(ay), wrap16(bx), wrap16(by), set, &out);
    probeX(p) = out.x;
    probeY(p) = out.y;
    return found;
}

// A crossing test of one segment against a world step; the crossing goes to probeX/probeY.
bool crosses(ActorRecord& p, const CollisionSegment& s, int ax, int ay, int bx, int by) {
    CrossingPoint out{probeX(p), probeY(p)};
    int hit = segmentsIntersect(s.x1, s.y1, s.x2, s.y2, wrap16(ax), wrap16(ay), wrap16(bx), wrap16(by), &out);
    probeX(p) = out.x;
    probeY(p) = out.y;
    return hit != 0;
}

bool contactIs(ActorRecord& p, SegmentValue v) {
    return contactType(p) == static_cast<double>(v);
}

// The cell of the walk cycle: three cells of 10 frames there and back.
int16_t walkCell(ActorRecord& p) {
    return static_cast<int16_t>(168 + 32 * pingPongCell(whole(animClock(p)), 10, 3));
}

// Snaps the landing step to the crossing found by a probe that started at (startX, startY).
void snapLanding(ActorRecord& p, int startX, int startY, uint8_t value) {
    speedX(p) = probeX(p) - startX;
    speedY(p) = probeY(p) - startY;
    contactType(p) = value;
    airClock(p) = 0;
}

void landOnCentreProbe(ActorRecord& p, uint8_t set) {
    uint8_t found =
        probeSet(p, p.x + 16, p.y + 48, whole(p.x + 16 + speedX(p)), whole(p.y + 48 + speedY(p)), set);
    if (found == kNoSegment || static_cast<int>(found) >= kSetCapacity) return;
    p.scratch = found;
    snapLanding(p, worldXOf(&p) + 16, worldYOf(&p) + 48, stageRecord.segments[set][found].value);
}

// Floors of set 1 are probed from both foot corners: the right one only when the left one missed.
void landOnCornerProbes(ActorRecord& p) {
    for (p.scratch = 0; p.scratch < liveSegments(SegmentSetFloor); ++p.scratch) {
        const CollisionSegment& s = stageRecord.segments[SegmentSetFloor][p.scratch];
        if (!segmentInView(s)) continue;
        const int footY = worldYOf(&p) + 48;
        for (int cornerX : {worldXOf(&p) + p.hitX, worldXOf(&p) + p.hitX + p.hitW}) {
            if (crosses(p, s, cornerX, footY, whole(speedX(p) + cornerX), whole(speedY(p) + footY))) {
                snapLanding(p, cornerX, footY, s.value);
                break;
            }
        }
    }
}

void detectWalls(ActorRecord& p) {
    if (speedX(p) == 0.0) return;
    const bool right = speedX(p) > 0.0;
    const int edgeX = worldXOf(&p) + p.hitX + (right ? p.hitW : 0);
    const int wy = worldYOf(&p);
    const int heights[4] = {wy + p.hitY, wy + p.height - 1, wy + p.hitY + 13, wy + p.hitY + 26};
    for (p.scratch = 0; p.scratch < liveSegments(SegmentSetSolid); ++p.scratch) {
        const CollisionSegment& s = stageRecord.segments[SegmentSetSolid][p.scratch];
        if (!segmentInView(s)) continue;
        bool any = false;
        for (int h : heights)
            any = crosses(p, s, edgeX, h, whole(speedX(p) + edgeX), whole(speedY(p) + h)) || any;
        if (any && s.value == SegmentWall) wallContact(p) = right ? 1 : 2;
    }
}

// Rising: both head corners search back from their moved point; the rise is cut to the distance
// to the ceiling, the right-hand crossing winning when both find one.
void cutAtCeiling(ActorRecord& p) {
    const int headY = p.y + 8;
    const int movedY = whole(speedY(p) + p.y + 8);
    const int leftX = p.x + p.hitX + 1;
    const int rightX = p.x + p.hitX + p.hitW + 1;
    uint8_t left = probeSet(p, whole(speedX(p) + leftX), movedY, leftX, headY, SegmentSetSolid);
    const double leftCrossY = probeY(p);
    const double leftCrossX = probeX(p);
    uint8_t right = probeSet(p, whole(speedX(p) + rightX), movedY, rightX, headY, SegmentSetSolid);
    if (right != kNoSegment) {
        p.scratch = right;
        speedY(p) = probeY(p) - (worldYOf(&p) + 8);
    } else if (left != kNoSegment) {
        p.scratch = left;
        probeX(p) = leftCrossX;
        probeY(p) = leftCrossY;
        speedY(p) = leftCrossY - (worldYOf(&p) + 8);
    }
}

// A climb line is grabbed when both the chest step and the head step cross it; a later line that
// also passes replaces an earlier one. The move of this frame then centres the player on it, and
// each later line is tested with the reach that grab left.
void grabClimbLine(ActorRecord& p) {
    const int wx = worldXOf(&p);
    const int wy = worldYOf(&p);
    const int chestY = wy + p.hitY + 16;
    for (p.scratch = 0; p.scratch < liveSegments(SegmentSetClimb); ++p.scratch) {
        const CollisionSegment& s = stageRecord.segments[SegmentSetClimb][p.scratch];
        if (!segmentInView(s)) continue;
        const int reachX = whole(speedX(p) + wx + 18);
        if (!crosses(p, s, wx + 13, chestY, reachX, chestY)) continue;
        if (!crosses(p, s, wx + 13, wy, reachX, wy)) continue;
        speedX(p) = s.x1 - (wx + 16);
        speedY(p) = 0;
        contactType(p) = s.value;
        airClock(p) = -5;
        climbSegment(p) = p.scratch;
    }
}

void updateClimbing(ActorRecord& p) {
    // An index that names no stored line reads as an empty line, which the player lets go of.
    const int64_t index = whole(climbSegment(p));
    const CollisionSegment line = (index >= 0 && index < kSetCapacity)
                                      ? stageRecord.segments[SegmentSetClimb][index]
                                      : CollisionSegment{0, 0, 0, 0, 0};
    airClock(p) = -5;
    speedX(p) = 0;
    speedY(p) = 0;
    animClock(p) += 1;
    setCell(&p, 0, 192);
    p.height = 50;
    const bool free = attackClock(p) == 0.0;
    const int wy = worldYOf(&p);
    if (held(InputUp) && line.y1 < wy && free) {
        speedY(p) = -1;
        p.srcX = static_cast<int16_t>(168 + 32 * loopCell(whole(animClock(p)), 10, 2));
    } else if (held(InputDown) && free) {
        speedY(p) = 1;
        p.srcX = static_cast<int16_t>(168 + 32 * loopCell(whole(animClock(p)), 10, 2));
    }
    if (jumpPressed() && free) {
        // Climbing down while jumping off drops without rising.
        if (line.y1 >= wy) {
            if (speedY(p) != 1.0) speedY(p) = -6;
            airClock(p) = 0;
        }
        if (held(InputRight)) {
            if (speedY(p) != 1.0) speedY(p) = -6;
            speedX(p) = 1;
            airClock(p) = 0;
        } else if (held(InputLeft)) {
            if (speedY(p) != 1.0) speedY(p) = -6;
            speedX(p) = -1;
            airClock(p) = 0;
        }
    }
    if (free) {
        if (held(InputRight))
            p.facing = FacingRight;
        else if (held(InputLeft))
            p.facing = FacingLeft;
    }
    if (line.y2 < wy + p.hitY || std::abs(line.x1 - (worldXOf(&p) + 16)) > 0) airClock(p) = 0;
}

void updateOnGround(ActorRecord& p) {
    const bool free = attackClock(p) == 0.0;
    const int contact = static_cast<int>(whole(contactType(p)));
    if ((held(InputDown) && free) || (p.srcY == 48 && attackClock(p) > 0)) {
        setCell(&p, 0, 48);
        p.hitY = 20;
        p.hitH = static_cast<int16_t>(p.height - 26);
        if (free) {
            if (held(InputRight))
                p.facing = FacingRight;
            else if (held(InputLeft))
                p.facing = FacingLeft;
        }
    } else if (held(InputRight) && free) {
        p.facing = FacingRight;
        animClock(p) += 1;
        p.srcX = walkCell(p);
        if (contact == SegmentFlat) {
            speedX(p) = static_cast<double>(whole(animClock(p)) % 2 + 1);
            p.srcY = 0;
        } else if (contact == SegmentSlopeUp) {
            speedX(p) = 1;
            speedY(p) = -1;
            p.srcY = 96;
        } else if (contact == SegmentSlopeDown) {
            speedX(p) = 1;
            speedY(p) = 1;
            p.srcY = 144;
        }
    } else if (held(InputLeft) && free) {
        p.facing = FacingLeft;
        animClock(p) += 1;
        p.srcX = walkCell(p);
        if (contact == SegmentFlat) {
            speedX(p) = static_cast<double>(whole(animClock(p)) % 2 - 2);
            p.srcY = 0;
        } else if (contact == SegmentSlopeUp) {
            speedX(p) = -1;
            speedY(p) = 1;
            p.srcY = 144;
        } else if (contact == SegmentSlopeDown) {
            speedX(p) = -1;
            speedY(p) = -1;
            p.srcY = 96;
        }
    } else {
        // Standing, also while a swing runs on the ground: a swing stops the walk.
        speedX(p) = 0;
        animClock(p) = 5;
        p.srcX = 0;
        if (contact == SegmentFlat)
            p.srcY = 0;
        else if (contact == SegmentSlopeUp)
            p.srcY = p.facing == FacingRight ? 96 : 144;
        else if (contact == SegmentSlopeDown)
            p.srcY = p.facing == FacingRight ? 144 : 96;
    }
    if (jumpPressed() && free) speedY(p) = -6;
}

void clampCamera(ActorRecord& p) {
    StageRecord& st = stageRecord;
    const int limitX = st.layerWidth[1] * 16 - kScreenW;
    const int limitY = st.layerHeight[1] * 16 - kScreenH;
    // The player shifts by the whole camera movement of the frame, not only the part beyond the
    // limit.
    if (st.cameraX < 0) {
        p.x = wrap16(p.x + st.cameraX - st.prevCameraX);
        st.cameraX = 0;
    } else if (st.cameraX > limitX) {
        p.x = wrap16(p.x + st.cameraX - st.prevCameraX);
        st.cameraX = wrap16(limitX);
    }
    if (st.cameraY < 0) {
        p.y = wrap16(p.y + st.cameraY - st.prevCameraY);
        st.cameraY = 0;
    } else if (st.cameraY > limitY) {
        p.y = wrap16(p.y + st.cameraY - st.prevCameraY);
        st.cameraY = wrap16(limitY);
    }
}

// The end of a life: every other actor goes, then the room restarts or the game is over.
void endLife(ActorRecord& p) {
    StageRecord& st = stageRecord;
    pxtone_Tune_Stop();
    for (p.scratch = 1; p.scratch < actorCount; ++p.scratch)
        actorTable[p.scratch]->layer = LayerDead;
    status.bossGaugeY = -32;
    status.bossHp = 0;
    if (status.lives == 0) {
        dxWaitTimer(666);
        fadeToBlack(64);
        status.score = 0;
        status.lives = 3;
        // A damaged map file with no continue room restarts the stage at room 1.
        const bool fromStart = st.room < st.continueRoom || st.continueRoom < 1;
        loadRoom(st.stage, fromStart ? 1 : static_cast<uint8_t>(st.continueRoom));
        st.cameraX = st.prevCameraX = st.restartCameraX;
        st.cameraY = st.prevCameraY = st.restartCameraY;
        p.x = st.restartPlayerX;
        p.y = st.restartPlayerY;
        play.gameFlowRequest = GameFlowGameOverMenu;
        settings.fullRun = 0;
        playBgm("bgm\\gameover.ptcop");
        initPlayer(&p);
    } else {
        dxWaitTimer(666);
        fadeToBlack(16);
        status.lives -= 1;
        // A room file with no restart room restarts the room itself.
        loadRoom(st.stage, st.restartRoom >= 1 ? static_cast<uint8_t>(st.restartRoom) : st.room);
        st.cameraX = st.prevCameraX = st.restartCameraX;
        st.cameraY = st.prevCameraY = st.restartCameraY;
        setCell(&p, 0, 0);
        p.x = st.restartPlayerX;
        p.y = st.restartPlayerY;
        spawnActor(KindFadeIn, 0, 0, 1, 1);
        pxtone_Tune_SetLoop(1);
        playBgm(bgmPath(st.bgmNumber));
        initPlayer(&p);
    }
}

void updateDying(ActorRecord& p) {
    invulnFrames(p) = 1;
    if (deathClock(p) < 125) deathClock(p) += 1;
    if (deathClock(p) == 1) {
        pxtone_Tune_SetLoop(0);
        playBgm("bgm\\out.ptcop");
        setCell(&p, 200, 48);
        p.hitPoints = 0;
    }
    if (deathClock(p) == 31) {
        p.srcX = 232;
        p.width = 48;
        if (p.facing == FacingLeft) p.x = wrap16(p.x - 16);
    }
    if (deathClock(p) == 121) endLife(p);
}

bool isDying(ActorRecord& p) {
    return p.y > kScreenH || (p.hitPoints <= 0 && !playerShowsHurtCell(p) && invulnFrames(p) < 120);
}

// Gravity: +1 every third airborne frame up to 10, and a sideways speed of 1 or 2 alternates.
void fall(ActorRecord& p) {
    if (speedY(p) < 10 && airClock(p) > 0) {
        fallStep(speedY(p), whole(airClock(p)), 3, 1, 10);
        if (std::fabs(speedX(p)) == 1.0)
            speedX(p) = 2 * speedX(p);
        else if (std::fabs(speedX(p)) == 2.0)
            speedX(p) = static_cast<double>(whole(speedX(p)) / 2);
    }
}

// A slope of the platforms pulls the player down on its second airborne frame.
void pullOntoSlope(ActorRecord& p) {
    if (airClock(p) != 2 || speedY(p) < 0) return;
    uint8_t found = probeSet(p, p.x + 16, p.y + 48, p.x + 16, p.y + 52, SegmentSetPlatform);
    if (found != kNoSegment && static_cast<int>(found) < kSetCapacity) {
        p.scratch = found;
        if (stageRecord.segments[SegmentSetPlatform][found].value >= SegmentSlopeUp) {
            speedX(p) = 0;
            speedY(p) = 5;
        }
    }
}

void land(ActorRecord& p) {
    if (speedY(p) >= 0 && contactType(p) == 0) {
        landOnCentreProbe(p, SegmentSetPlatform);
        landOnCornerProbes(p);
        landOnCentreProbe(p, SegmentSetSolid);
    }
}

// A damaging floor hurts by the stage's standard damage, doubled for each step of difficulty.
void takeFloorDamage(ActorRecord& p) {
    if (!contactIs(p, SegmentDamage)) return;
    if (invulnFrames(p) <= 0) {
        const int loss =
            static_cast<int>(whole(powSafe(2.0, settings.difficulty) * ((stageRecord.stage + 1) / 2 + 1)));
        p.hitPoints = wrap16(p.hitPoints - loss);
        invulnFrames(p) = 120;
    }
    contactType(p) = 0;
}

// Knock-back away from where the player faces.
void knockBack(ActorRecord& p) {
    speedY(p) = -4;
    speedX(p) = -facingSign(&p);
    attackClock(p) = 0;
    airClock(p) = 0;
    contactType(p) = 0;
    setCell(&p, kPlayerHurtCellX, kPlayerHurtCellY);
}

void updateAirborne(ActorRecord& p) {
    animClock(p) = 5;
    if (!playerShowsHurtCell(p)) {
        setCell(&p, 0, 96);
    }
}

// Walls (carried moves meet them too), the ceiling and climb lines cut or redirect the step.
void meetWallsAndLines(ActorRecord& p) {
    speedX(p) += carryX(p);
    detectWalls(p);
    speedX(p) -= carryX(p);
    if (speedY(p) < 0) cutAtCeiling(p);
    if (airClock(p) > 2) grabClimbLine(p);
}

// The swing's cells, and a new swing or throw on a newly pressed button.
void swingAndThrow(ActorRecord& p) {
    if (attackClock(p) > 0 && attackClock(p) < 22) {
        const double c = attackClock(p);
        p.srcX = c < 6 ? 32 : c < 9 ? 64 : c < 12 ? 96 : kPlayerStrikeCellX;
        attackClock(p) += 1;
    }
    if (!playerShowsHurtCell(p)) {
        if (newlyPressed(settings.attackPadMask) && attackClock(p) == 0) {
            attackClock(p) = PlayerActionAttack;
            // A full table leaves a swing with no strike.
            spawnActor(KindLashStrike, p.x, p.y, 1, 1);
        } else if (newlyPressed(settings.subWeaponPadMask) && attackClock(p) == 0 && status.hearts > 0 &&
                   status.heldSubWeapon != 0 && status.subWeaponInFlight == 0) {
            attackClock(p) = PlayerActionThrow;
            // A full table leaves a swing that throws and spends nothing.
            spawnActor(KindSubWeaponThrow, p.x, p.y, 8, 8);
        }
    }
    if (attackClock(p) == 22) attackClock(p) = 0;
    status.subWeaponInFlight = 0;
}

// The move of the frame, then what it leaves behind for the next one.
void moveAndSettle(ActorRecord& p) {
    if (wallContact(p) > 0)
        moveOrScroll(&p, 0, toI16(speedY(p)));
    else
        moveOrScroll(&p, toI16(carryX(p) + speedX(p)), toI16(carryY(p) + speedY(p)));

    if ((contactIs(p, SegmentSlopeUp) || contactIs(p, SegmentSlopeDown)) && !jumpPressed()) speedX(p) = 0;
    contactType(p) = 0;
    wallContact(p) = 0;
    carryX(p) = 0;
    carryY(p) = 0;
    invulnFrames(p) -= 1;
}

// The camera follows the player except near the room's edges.
void setScrollLock(ActorRecord& p) {
    const int wx = worldXOf(&p), wy = worldYOf(&p);
    const int roomW = stageRecord.layerWidth[1] * 16, roomH = stageRecord.layerHeight[1] * 16;
    uint8_t lock = 0;
    if (wx <= 144 || wx >= roomW - 176) lock += PlayerScrollLockX;
    if (wy <= 96 || wy >= roomH - 144) lock += PlayerScrollLockY;
    play.playerScrollLock = lock;
}

void keepInView(ActorRecord& p) {
    if (p.x + p.hitX < 0)
        p.x = static_cast<int16_t>(1 - p.hitX);
    else if (p.x + p.hitX + p.hitW > kScreenW)
        p.x = static_cast<int16_t>(kScreenW - p.hitW - p.hitX - 1);
}

} // namespace

bool segmentInView(const CollisionSegment& s) {
    const int left = stageRecord.cameraX, top = stageRecord.cameraY;
    const int right = left + kScreenW, bottom = top + kScreenH;
    return (s.x1 >= left || s.x2 >= left) && (s.x1 <= right || s.x2 <= right) &&
           (s.y1 >= top || s.y2 >= top) && (s.y1 <= bottom || s.y2 <= bottom);
}

bool hurtPlayer(int damage) {
    ActorRecord* p = player();
    if (p == nullptr || invulnFrames(*p) > 0) return false;
    p->hitPoints = wrap16(p->hitPoints - damage);
    invulnFrames(*p) = 120;
    return true;
}

PlayerState playerState(ActorRecord& p) {
    if (deathClock(p) > 0 || isDying(p)) return PlayerStateDying;
    if (playerShowsHurtCell(p)) return PlayerStateHurt;
    if (airClock(p) < 0) return PlayerStateClimbing;
    if (airClock(p) > 0 || speedY(p) != 0.0) return PlayerStateAirborne;
    if (p.hitY == 20) return PlayerStateCrouching;
    if (p.srcX >= 168 && p.srcX <= 232) return PlayerStateWalking;
    return PlayerStateStanding;
}

void initPlayer(ActorRecord* actor) {
    ActorRecord& p = *actor;
    p.layer = LayerPlayer;
    p.picture = assets.playerPicture;
    p.facing = p.x >= 144 ? FacingLeft : FacingRight;
    p.hitPoints = 16;
    deathClock(p) = 0;
    p.width = 32;
    p.height = 48;
    p.hitX = 9;
    p.hitW = 14;
    status.lashLevel = 1;
    status.heldSubWeapon = 0;
    status.hearts = 5;
    carryX(p) = 0;
    carryY(p) = 0;
    for (int i = 0; i < 12; ++i)
        if (i != 5) p.vars[i] = 0;
}

void updatePlayer(ActorRecord* actor) {
    ActorRecord& p = *actor;
    if (isDying(p)) {
        updateDying(p);
        return;
    }

    p.height = 48;
    p.hitY = 8;
    p.hitH = static_cast<int16_t>(p.height - 14);
    if (airClock(p) >= 0) airClock(p) += 1;

    fall(p);
    pullOntoSlope(p);
    land(p);
    takeFloorDamage(p);
    speedX(p) = std::floor(speedX(p));
    speedY(p) = std::floor(speedY(p));

    if (invulnFrames(p) == 120)
        knockBack(p);
    else if (airClock(p) < 0)
        updateClimbing(p);
    else if (speedY(p) == 0 && airClock(p) == 0)
        updateOnGround(p);
    else
        updateAirborne(p);

    meetWallsAndLines(p);
    swingAndThrow(p);
    moveAndSettle(p);
    setScrollLock(p);
    clampCamera(p);
    keepInView(p);

    if (stageRecord.stage == 7) {
        p.width = 1;
        p.height = 1;
    }
}
