// Headless rooms for the second stage's kinds: the stage fixture on stage 2, with a player that
// stands where the test puts it (its own behaviour switched off) and a straight shot that stays
// where it is put.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/kind_table.h"
#include "actors/shared/actor_kit.h"
#include "core/actor.h"
#include "core/kinds.h"
#include "core/room_file.h"
#include "core/stage.h"
#include "core/state.h"
#include "platform/dx.h"
#include "platform/platform.h"
#include "support/stage_fixture.h"

class Stage2Test : public StageFixture {
  protected:
    Stage2Test() : StageFixture(2) {}

    void SetUp() override {
        // The player and its straight shot are puppets: the tests place them by hand.
        standPlayer();
        registerKind(KindSubWeaponStraight, nullptr, nullptr);
        StageFixture::SetUp();
    }
};
