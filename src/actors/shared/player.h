// The player character (kind 0): one ActorRecord in table slot 0, read through the player's own
// names for the generic fields. Other kinds carry, hurt and freeze the player through these.
#pragma once

#include <cstdint>

#include "core/actor.h"
#include "core/stage.h"

// What the player is doing this frame; derived from the record at every update, never stored.
enum PlayerState : uint8_t {
    PlayerStateDying = 0,
    PlayerStateHurt = 1,
    PlayerStateClimbing = 2,
    PlayerStateCrouching = 3,
    PlayerStateWalking = 4,
    PlayerStateStanding = 5,
    PlayerStateAirborne = 6,
};

// The attackClock value a newly pressed button starts the swing with.
enum PlayerAction : uint8_t { PlayerActionAttack = 1, PlayerActionThrow = 6 };

// The player's names for the fields of its record.
inline int8_t& deathClock(ActorRecord& p) {
    return p.damage;
}
inline double& airClock(ActorRecord& p) {
    return p.vars[1];
}
inline double& speedX(ActorRecord& p) {
    return p.vars[2];
}
inline double& speedY(ActorRecord& p) {
    return p.vars[3];
}
inline double& contactType(ActorRecord& p) {
    return p.vars[4];
}
inline double& animClock(ActorRecord& p) {
    return p.vars[5];
}
inline double& wallContact(ActorRecord& p) {
    return p.vars[6];
}
inline double& climbSegment(ActorRecord& p) {
    return p.vars[7];
}
inline double& attackClock(ActorRecord& p) {
    return p.vars[8];
}
inline double& invulnFrames(ActorRecord& p) {
    return p.vars[VarInvulnerable];
}
inline double& probeX(ActorRecord& p) {
    return p.vars[10];
}
inline double& probeY(ActorRecord& p) {
    return p.vars[11];
}
inline int8_t& carryX(ActorRecord& p) {
    return p.hitFlag;
}
inline int32_t& carryY(ActorRecord& p) {
    return p.hitTimer;
}

// The player's hurt cell (knock-back), kept while airborne until a ground cell replaces it.
inline constexpr int16_t kPlayerHurtCellX = 168;
inline constexpr int16_t kPlayerHurtCellY = 48;
// The swing cell on which the lash strikes and the sub-weapon leaves the hand.
inline constexpr int16_t kPlayerStrikeCellX = 128;

inline bool playerShowsHurtCell(const ActorRecord& p) {
    return p.srcX == kPlayerHurtCellX && p.srcY == kPlayerHurtCellY;
}

// Hurts the player from outside combat: only while it is not invulnerable; it makes its own
// knock-back in its next update. Returns true when the hit landed.
bool hurtPlayer(int damage);

// The state the player's last update left it in, read back from its record: dying once the
// death clock runs, hurt while the hurt cell shows, then climbing, airborne, crouching, walking
// or standing.
PlayerState playerState(ActorRecord& p);

// A segment is in view when it reaches into the camera box on both axes.
bool segmentInView(const CollisionSegment& s);

void initPlayer(ActorRecord* actor);
void updatePlayer(ActorRecord* actor);
