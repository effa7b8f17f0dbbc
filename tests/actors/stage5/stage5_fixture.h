// Headless rooms for the fifth stage's kinds: the game fixture's room and loop, a player that
// stands where the test puts it (its own behaviour switched off), the stage's pictures and sounds.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "actors/shared/player.h"
#include "actors/stage5/chain_boss.h"
#include "actors/stage5/chain_boss_blade_hoppers_remains.h"
#include "actors/stage5/chain_boss_first_encounter.h"
#include "actors/stage5/chain_weapon_and_spin_shots.h"
#include "actors/stage5/climbing_rooms.h"
#include "actors/stage5/clock_tower.h"
#include "actors/stage5/pendulum_room.h"
#include "actors/stage5/rotating_hubs.h"
#include "actors/stage5/wave_flyers_and_spitters.h"
#include "core/actor.h"
#include "core/arith.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/stage_fixture.h"

// The creation parameters of shared kinds that the tests read back, as they land in vars.
inline constexpr int kHurtBoxDamage = 0; // HurtBox: its damage
inline constexpr int kOrbParamX = 0;     // BossClearOrb: its screen x and y, and 1 for the stage-clear item
inline constexpr int kOrbParamY = 1;
inline constexpr int kOrbParamItem = 5;

class Stage5Test : public StageFixture {
  protected:
    Stage5Test() : StageFixture(5) {}
    void SetUp() override {
        standPlayer();
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
        StageFixture::SetUp();
    }

    // A room of the given size in tiles with a floor at world y 208 across it, tile layer 1 filled
    // with tile 1, the given climb lines, and the stage and room numbers set.
    void room(int room, int widthTiles, int heightTiles,
              std::vector<RoomDescription::ClimbLine> climbs = {}) {
        RoomDescription r =
            makeFloorRoom(static_cast<int16_t>(widthTiles), static_cast<int16_t>(heightTiles), 208);
        r.climbLines = std::move(climbs);
        for (uint8_t& t : r.layers[1].tiles)
            t = 1;
        useRoom(r);
        stageRecord.stage = 5;
        stageRecord.room = static_cast<uint8_t>(room);
    }

    // The hub shaft's room: 20 tiles by 60, tile layer 1 filled, the floor at y 208 with a stub of
    // wall at x 176 up from it, and the room number set.
    void hubShaftRoom(int room) {
        RoomDescription r = makeFloorRoom(20, 60, 208);
        for (uint8_t& t : r.layers[1].tiles)
            t = 1;
        r.segments[2] = {{176, 160, 176, 208, SegmentWall}};
        useRoom(r);
        stageRecord.room = static_cast<uint8_t>(room);
    }

    // Room 7 as the hub shaft, seen from its foot with the player on the floor, and its director.
    ActorRecord* hubShaftFromItsFoot() {
        hubShaftRoom(7);
        stageRecord.cameraY = 720;
        placePlayer(100, 96);
        return spawn(KindHubShaftDirector, 0, 0, 16, 32);
    }

    static ActorRecord* first(uint8_t kind) {
        std::vector<ActorRecord*> all = live(kind);
        return all.empty() ? nullptr : all.front();
    }

    // One frame of a carrier under the player: how far each moved. The player's move counts the
    // carry it was handed for its next update (a platform's) as well as a move made on it (a rope's).
    struct CarryFrame {
        int carrierDx, carrierDy, playerDx, playerDy;
    };
    CarryFrame carryFrame(const ActorRecord* carrier) {
        ActorRecord* p = player();
        const int px = p->x, py = p->y, cx = carrier->x, cy = carrier->y;
        carryX(*p) = 0;
        stepFrame();
        return {carrier->x - cx, carrier->y - cy, p->x - px + whole(carryX(*p)), p->y - py};
    }

    static void placePlayer(int x, int y, double air = 0) {
        player()->x = static_cast<int16_t>(x);
        player()->y = static_cast<int16_t>(y);
        airClock(*player()) = air;
    }
};
